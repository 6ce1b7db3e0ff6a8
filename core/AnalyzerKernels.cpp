// The per-sample work of the analyzer, compiled once per vector width. Each
// width runs the same operations in the same order on every slot, so all give
// the same bits; the widest one the processor supports is picked at run time.
#include "ThirdOctaveAnalyzer.h"

#include <cstdint>
#include <cstring>

// The vector helpers below are always inlined into one kernel of the matching
// width and never called across an ABI boundary, so the note that 32-byte
// vectors would be passed differently without AVX does not apply.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace
{

constexpr double kInputScale = 0.038;
constexpr double kTickScale = 28.1838;
constexpr double kInputLowPassAbove = 80000.0;
constexpr double kFlush = 1e-30;
constexpr double kLevelFloor = 0.00017634462047391155;
constexpr int64_t kAbsMask = INT64_MAX;

// GCC/clang vector extensions: the same source becomes scalar, SSE2 or AVX2
// code depending on the lane count and the target of the calling kernel.
// Only plain IEEE operations on each lane, so every width gives the same bits.
template <int N> struct Lanes
{
    typedef double Real __attribute__((vector_size(8 * N)));
    typedef int64_t Mask __attribute__((vector_size(8 * N)));
};

template <int N> inline __attribute__((always_inline)) typename Lanes<N>::Real load(const double* p)
{
    typename Lanes<N>::Real v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}

template <int N>
inline __attribute__((always_inline)) void store(double* p, const typename Lanes<N>::Real& v)
{
    std::memcpy(p, &v, sizeof(v));
}

template <int N> inline __attribute__((always_inline)) typename Lanes<N>::Real splat(double x)
{
    typename Lanes<N>::Real v;
    for (int lane = 0; lane < N; ++lane)
        v[lane] = x;
    return v;
}

template <int N>
inline __attribute__((always_inline)) typename Lanes<N>::Real
select(const typename Lanes<N>::Mask& m, const typename Lanes<N>::Real& ifSet,
       const typename Lanes<N>::Real& ifClear)
{
    using Mask = typename Lanes<N>::Mask;
    using Real = typename Lanes<N>::Real;
    return (Real)(((Mask)ifSet & m) | ((Mask)ifClear & ~m));
}

template <int N>
inline __attribute__((always_inline)) void
tickSlots(SlotBank& k, int begin, int end, double (&inputs)[4], int& head, double input,
          double holdLimit, double release, double smoothing)
{
    using Real = typename Lanes<N>::Real;
    using Mask = typename Lanes<N>::Mask;
    const Real s = splat<N>(input);
    const int at2 = (head + 1) & 3, at3 = (head + 2) & 3, at4 = (head + 3) & 3;
    const Real x1 = splat<N>(inputs[head]), x2 = splat<N>(inputs[at2]);
    const Real x3 = splat<N>(inputs[at3]), x4 = splat<N>(inputs[at4]);
    const Real limit = splat<N>(holdLimit);
    double* h1 = k.yHistory[head];
    double* h2 = k.yHistory[at2];
    double* h3 = k.yHistory[at3];
    double* h4 = k.yHistory[at4];
    for (int i = begin; i < end; i += N)
    {
        const Real y1 = load<N>(h1 + i), y2 = load<N>(h2 + i);
        const Real y3 = load<N>(h3 + i), y4 = load<N>(h4 + i);
        Real y = load<N>(k.b0 + i) * s + load<N>(k.b1 + i) * x1 + load<N>(k.b2 + i) * x2 +
                 load<N>(k.b3 + i) * x3 + load<N>(k.b4 + i) * x4 - load<N>(k.a1 + i) * y1 -
                 load<N>(k.a2 + i) * y2 - load<N>(k.a3 + i) * y3 - load<N>(k.a4 + i) * y4;
        y = (y + kFlush) - kFlush;
        store<N>(h4 + i, y);

        const Real v = (Real)((Mask)y & kAbsMask) + kLevelFloor;
        Real counter = load<N>(k.holdCounter + i) + 1.0;
        Real peak = load<N>(k.heldPeak + i);
        const Mask released = counter > limit;
        peak = select<N>(released, peak - peak * release, peak);
        const Mask fresh = v >= peak;
        counter = (Real)((Mask)counter & ~fresh); // 0 where a new peak starts the hold
        peak = select<N>(fresh, v, peak);
        store<N>(k.holdCounter + i, counter);
        store<N>(k.heldPeak + i, peak);

        Real first = load<N>(k.firstStage + i);
        Real second = load<N>(k.secondStage + i);
        first = first + (v * v - first) * smoothing;
        second = second + (first - second) * smoothing;
        store<N>(k.firstStage + i, first);
        store<N>(k.secondStage + i, second);
    }
    inputs[at4] = input;
    head = at4;
}

inline __attribute__((always_inline)) double runSection(BiquadSection& q, double s)
{
    double y = q.b0 * s + q.b1 * q.x1 + q.b2 * q.x2 - q.a1 * q.y1 - q.a2 * q.y2;
    y = (y + kFlush) - kFlush;
    q.x2 = q.x1;
    q.x1 = s;
    q.y2 = q.y1;
    q.y1 = y;
    return y;
}

inline __attribute__((always_inline)) double
runSections(BiquadSection (&sections)[kLowPassSections], double s)
{
    for (BiquadSection& q : sections)
        s = runSection(q, s);
    return s;
}

template <int N>
inline __attribute__((always_inline)) void processSampleWith(ThirdOctaveAnalyzer& a, double x)
{
    x = x * kInputScale;
    if (a.sampleRate > kInputLowPassAbove) x = runSections(a.inputLowPass, x);
    if (++a.decimationCounter < a.decimation) return;
    a.decimationCounter = 0;
    const double u = runSections(a.decimatedLowPass, x);
    if (++a.lowGroupCounter >= a.lowGroupFactor)
    {
        a.lowGroupCounter = 0;
        tickSlots<N>(a.slots, 0, kLowSlots, a.slots.lowInputs, a.slots.lowHead,
                     u * kTickScale * a.referenceGain, a.lowHoldLimit, a.lowRelease,
                     a.lowSmoothing);
    }
    tickSlots<N>(a.slots, kLowSlots, kBandSlots, a.slots.upperInputs, a.slots.upperHead,
                 x * kTickScale * a.referenceGain, a.upperHoldLimit, a.upperRelease,
                 a.upperSmoothing);
}

void sampleScalar(ThirdOctaveAnalyzer& a, double x)
{
    processSampleWith<1>(a, x);
}

#if defined(__x86_64__)
void sampleSse2(ThirdOctaveAnalyzer& a, double x)
{
    processSampleWith<2>(a, x);
}

// AVX2 without FMA: fused operations would round differently.
__attribute__((target("avx2"))) void sampleAvx2(ThirdOctaveAnalyzer& a, double x)
{
    processSampleWith<4>(a, x);
}
#endif

} // namespace

AnalyzerSampleFunction analyzerSampleFunction(SlotKernel kernel)
{
#if defined(__x86_64__)
    __builtin_cpu_init();
    const bool hasAvx2 = __builtin_cpu_supports("avx2");
    switch (kernel)
    {
    case SlotKernel::Best:
        return hasAvx2 ? sampleAvx2 : sampleSse2;
    case SlotKernel::Scalar:
        return sampleScalar;
    case SlotKernel::Sse2:
        return sampleSse2;
    case SlotKernel::Avx2:
        return hasAvx2 ? sampleAvx2 : nullptr;
    }
    return nullptr;
#else
    return (kernel == SlotKernel::Best || kernel == SlotKernel::Scalar) ? sampleScalar : nullptr;
#endif
}
