// The analyzer's work on a run of samples, compiled once per vector width.
// Each width runs the same operations in the same order on every slot, so all
// give the same bits; the widest one the processor supports is picked at run
// time.
#include "ThirdOctaveAnalyzer.h"

#include <climits>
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

// The larger of a and b, and b where they are equal or either is NaN; the
// x86 max instructions compute exactly this.
template <int N>
inline __attribute__((always_inline)) typename Lanes<N>::Real
maxLanes(const typename Lanes<N>::Real& a, const typename Lanes<N>::Real& b)
{
    return a > b ? a : b;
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

constexpr int kChunkSamples = 64; // input samples whose lower ticks are gathered per pass
constexpr int kHistory = 4;       // inputs x4..x1 ahead of a group's new inputs

// The state of N neighbouring slots, held in registers (or the compiler's
// spill slots) across the ticks of a pass instead of going through the slot
// bank on every tick.
template <int N> struct SlotVector
{
    using Real = typename Lanes<N>::Real;
    Real y1, y2, y3, y4, peak, counter, first, second;

    inline __attribute__((always_inline)) void load(const SlotBank& k, int i)
    {
        y1 = ::load<N>(k.yHistory[0] + i);
        y2 = ::load<N>(k.yHistory[1] + i);
        y3 = ::load<N>(k.yHistory[2] + i);
        y4 = ::load<N>(k.yHistory[3] + i);
        peak = ::load<N>(k.heldPeak + i);
        counter = ::load<N>(k.holdCounter + i);
        first = ::load<N>(k.firstStage + i);
        second = ::load<N>(k.secondStage + i);
    }

    inline __attribute__((always_inline)) void store(SlotBank& k, int i) const
    {
        ::store<N>(k.yHistory[0] + i, y1);
        ::store<N>(k.yHistory[1] + i, y2);
        ::store<N>(k.yHistory[2] + i, y3);
        ::store<N>(k.yHistory[3] + i, y4);
        ::store<N>(k.heldPeak + i, peak);
        ::store<N>(k.holdCounter + i, counter);
        ::store<N>(k.firstStage + i, first);
        ::store<N>(k.secondStage + i, second);
    }
};

// What the slots of one group share on a tick.
template <int N> struct GroupTick
{
    using Real = typename Lanes<N>::Real;
    Real s, x1, x2, x3, x4; // the input and the group's last four inputs
    Real limit;
    double release;
    double smoothing;
};

// One tick of N slots. Without a hold (limit below 1) the counter, which is
// at least 1 after its increment, is always past the limit, so the release
// needs no test; the counter is still kept for a later change of hold mode.
template <int N, bool Holding>
inline __attribute__((always_inline)) void tick(const SlotBank& k, int i, SlotVector<N>& v,
                                                const GroupTick<N>& g)
{
    using Real = typename Lanes<N>::Real;
    using Mask = typename Lanes<N>::Mask;
    Real y = load<N>(k.b0 + i) * g.s + load<N>(k.b1 + i) * g.x1 + load<N>(k.b2 + i) * g.x2 +
             load<N>(k.b3 + i) * g.x3 + load<N>(k.b4 + i) * g.x4 - load<N>(k.a1 + i) * v.y1 -
             load<N>(k.a2 + i) * v.y2 - load<N>(k.a3 + i) * v.y3 - load<N>(k.a4 + i) * v.y4;
    y = (y + kFlush) - kFlush;
    v.y4 = v.y3;
    v.y3 = v.y2;
    v.y2 = v.y1;
    v.y1 = y;

    const Real level = (Real)((Mask)y & kAbsMask) + kLevelFloor;
    const Real counter = v.counter + 1.0;
    const Real released = v.peak - v.peak * g.release;
    if constexpr (Holding)
        v.peak = select<N>(counter > g.limit, released, v.peak);
    else
        v.peak = released;
    // A value equal to the held peak also restarts the hold.
    v.counter = (Real)((Mask)counter & ~(Mask)(level >= v.peak));
    v.peak = maxLanes<N>(level, v.peak);

    v.first = v.first + (level * level - v.first) * g.smoothing;
    v.second = v.second + (v.first - v.second) * g.smoothing;
}

// Ticks Vectors x N slots from begin over gathered inputs: in[t .. t + 3] are
// x4..x1 of tick t and in[t + 4] its input.
template <int N, int Vectors, bool Holding>
inline __attribute__((always_inline)) void tickGathered(SlotBank& k, int begin, const double* in,
                                                        int ticks, double holdLimit, double release,
                                                        double smoothing)
{
    SlotVector<N> v[Vectors];
#pragma GCC unroll 16
    for (int j = 0; j < Vectors; ++j)
        v[j].load(k, begin + j * N);
    GroupTick<N> g;
    g.limit = splat<N>(holdLimit);
    g.release = release;
    g.smoothing = smoothing;
    for (int t = 0; t < ticks; ++t)
    {
        g.s = splat<N>(in[t + 4]);
        g.x1 = splat<N>(in[t + 3]);
        g.x2 = splat<N>(in[t + 2]);
        g.x3 = splat<N>(in[t + 1]);
        g.x4 = splat<N>(in[t]);
#pragma GCC unroll 16
        for (int j = 0; j < Vectors; ++j)
            tick<N, Holding>(k, begin + j * N, v[j], g);
    }
#pragma GCC unroll 16
    for (int j = 0; j < Vectors; ++j)
        v[j].store(k, begin + j * N);
}

// Vectors in flight per pass over the gathered lower ticks: enough
// independent recursions to hide each filter's latency.
template <int N, bool Holding>
inline __attribute__((always_inline)) void tickLowGroup(SlotBank& k, const double* in, int ticks,
                                                        double holdLimit, double release,
                                                        double smoothing)
{
    constexpr int kVectors = kLowSlots / N;
    constexpr int kBatch = N == 1 ? 4 : (N == 2 ? 2 : 3);
    int j = 0;
    for (; j + kBatch <= kVectors; j += kBatch)
        tickGathered<N, kBatch, Holding>(k, j * N, in, ticks, holdLimit, release, smoothing);
    if constexpr (kVectors % kBatch != 0)
        tickGathered<N, kVectors % kBatch, Holding>(k, j * N, in, ticks, holdLimit, release,
                                                    smoothing);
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
#pragma GCC unroll 4
    for (int i = 0; i < kLowPassSections; ++i)
        s = runSection(sections[i], s);
    return s;
}

// The decimated low-pass of a run, its four sections computed side by side:
// lane k of the cascade holds section k, which works on the sample k steps
// behind section 0, so each section takes the output that the section
// before it gave on the previous step. Every lane runs its section's own
// operations, so the outputs keep their bits; they only arrive three steps
// late, and the first and last three steps of a run leave the lanes that
// have no sample yet, or no more, as they are. One lane per vector is the
// plain cascade.
template <int N> struct CascadeLowPass
{
    using Real = typename Lanes<N>::Real;
    using Mask = typename Lanes<N>::Mask;
    static constexpr int kVectors = kLowPassSections / N;
    static constexpr int kLag = N == 1 ? 0 : kLowPassSections - 1;

    Real b0[kVectors], b1[kVectors], b2[kVectors], a1[kVectors], a2[kVectors];
    Real x1[kVectors], x2[kVectors], y1[kVectors], y2[kVectors];
    Real section[kVectors]; // each lane's section number
    BiquadSection plain[kLowPassSections];

    inline __attribute__((always_inline)) void begin(const BiquadSection (&q)[kLowPassSections])
    {
        if constexpr (N == 1)
        {
            std::memcpy(plain, q, sizeof(plain));
            return;
        }
        for (int v = 0; v < kVectors; ++v)
            for (int lane = 0; lane < N; ++lane)
            {
                const BiquadSection& s = q[v * N + lane];
                b0[v][lane] = s.b0;
                b1[v][lane] = s.b1;
                b2[v][lane] = s.b2;
                a1[v][lane] = s.a1;
                a2[v][lane] = s.a2;
                x1[v][lane] = s.x1;
                x2[v][lane] = s.x2;
                y1[v][lane] = s.y1;
                y2[v][lane] = s.y2;
                section[v][lane] = v * N + lane;
            }
    }

    inline __attribute__((always_inline)) void end(BiquadSection (&q)[kLowPassSections]) const
    {
        if constexpr (N == 1)
        {
            std::memcpy(q, plain, sizeof(plain));
            return;
        }
        for (int v = 0; v < kVectors; ++v)
            for (int lane = 0; lane < N; ++lane)
            {
                BiquadSection& s = q[v * N + lane];
                s.x1 = x1[v][lane];
                s.x2 = x2[v][lane];
                s.y1 = y1[v][lane];
                s.y2 = y2[v][lane];
            }
    }

    // Step `step` of the run (0-based) with `input` for section 0; only the
    // sections whose sample lies in 0 .. samples - 1 move when Edge is set.
    // Returns section 3's new output, which belongs to sample step - kLag.
    template <bool Edge>
    inline __attribute__((always_inline)) double push(double input, int step, int samples)
    {
        if constexpr (N == 1)
        {
            (void)step;
            (void)samples;
            return runSections(plain, input);
        }
        else
        {
            Real in[kVectors];
            if constexpr (N == 4)
                in[0] = __builtin_shufflevector(y1[0], splat<N>(input), 4, 0, 1, 2);
            else
            {
                in[0] = __builtin_shufflevector(y1[0], splat<N>(input), 2, 0);
                in[1] = __builtin_shufflevector(y1[1], y1[0], 3, 0);
            }
            for (int v = 0; v < kVectors; ++v)
            {
                Real y =
                    b0[v] * in[v] + b1[v] * x1[v] + b2[v] * x2[v] - a1[v] * y1[v] - a2[v] * y2[v];
                y = (y + kFlush) - kFlush;
                if constexpr (Edge)
                {
                    const Real behind = splat<N>(step) - section[v];
                    const Mask moves = (behind >= 0.0) & (behind < splat<N>(samples));
                    x2[v] = select<N>(moves, x1[v], x2[v]);
                    x1[v] = select<N>(moves, in[v], x1[v]);
                    y2[v] = select<N>(moves, y1[v], y2[v]);
                    y1[v] = select<N>(moves, y, y1[v]);
                }
                else
                {
                    x2[v] = x1[v];
                    x1[v] = in[v];
                    y2[v] = y1[v];
                    y1[v] = y;
                }
            }
            return y1[kVectors - 1][N - 1];
        }
    }
};

// The upper slots tick right in the sample loop, so their arithmetic overlaps
// the low-passes' long chains of dependent operations; the inputs of the
// lower slots' ticks are gathered and ticked after each chunk. The two groups
// share no state, so every slot still runs the same operations in the same
// order, and gives the same bits, as when ticking sample by sample.
template <int N, bool UpperHolding, bool LowHolding>
inline __attribute__((always_inline)) void processBlockWith(ThirdOctaveAnalyzer& a,
                                                            const double* samples, int32_t count)
{
    constexpr int kUpperVectors = (kBandSlots - kLowSlots) / N;
    static_assert(kUpperVectors * N == kBandSlots - kLowSlots && (kLowSlots / N) * N == kLowSlots,
                  "the groups fill whole vectors");

    // Local copies let the low-pass histories stay in registers across samples.
    BiquadSection inputLowPass[kLowPassSections];
    std::memcpy(inputLowPass, a.inputLowPass, sizeof(inputLowPass));
    CascadeLowPass<N> decimatedLowPass;
    decimatedLowPass.begin(a.decimatedLowPass);
    constexpr int kLag = CascadeLowPass<N>::kLag;
    constexpr int kNoEnd = INT32_MAX;
    int step = 0; // decimated samples of this run so far
    const bool lowPassInput = a.sampleRate > kInputLowPassAbove;
    const int32_t decimation = a.decimation;
    const int32_t lowGroupFactor = a.lowGroupFactor;
    int32_t decimationCounter = a.decimationCounter;
    int32_t lowGroupCounter = a.lowGroupCounter;
    const double referenceGain = a.referenceGain;
    double x4 = a.slots.upperInputs[0], x3 = a.slots.upperInputs[1];
    double x2 = a.slots.upperInputs[2], x1 = a.slots.upperInputs[3];

    GroupTick<N> upper;
    upper.limit = splat<N>(a.upperHoldLimit);
    upper.release = a.upperRelease;
    upper.smoothing = a.upperSmoothing;

    double low[kHistory + kChunkSamples];
    for (int32_t start = 0; start < count; start += kChunkSamples)
    {
        const int32_t chunk = count - start < kChunkSamples ? count - start : kChunkSamples;
        std::memcpy(low, a.slots.lowInputs, sizeof(a.slots.lowInputs));
        int lowTicks = 0;
        SlotVector<N> v[kUpperVectors];
#pragma GCC unroll 16
        for (int j = 0; j < kUpperVectors; ++j)
            v[j].load(a.slots, kLowSlots + j * N);
        for (int32_t n = 0; n < chunk; ++n)
        {
            double x = samples[start + n] * kInputScale;
            if (lowPassInput) x = runSections(inputLowPass, x);
            if (++decimationCounter < decimation) continue;
            decimationCounter = 0;
            const double u = step < kLag ? decimatedLowPass.template push<true>(x, step, kNoEnd)
                                         : decimatedLowPass.template push<false>(x, step, kNoEnd);
            if (step++ >= kLag && ++lowGroupCounter >= lowGroupFactor)
            {
                lowGroupCounter = 0;
                low[kHistory + lowTicks++] = u * kTickScale * referenceGain;
            }
            const double s = x * kTickScale * referenceGain;
            upper.s = splat<N>(s);
            upper.x1 = splat<N>(x1);
            upper.x2 = splat<N>(x2);
            upper.x3 = splat<N>(x3);
            upper.x4 = splat<N>(x4);
#pragma GCC unroll 16
            for (int j = 0; j < kUpperVectors; ++j)
                tick<N, UpperHolding>(a.slots, kLowSlots + j * N, v[j], upper);
            x4 = x3;
            x3 = x2;
            x2 = x1;
            x1 = s;
        }
#pragma GCC unroll 16
        for (int j = 0; j < kUpperVectors; ++j)
            v[j].store(a.slots, kLowSlots + j * N);
        if (start + chunk >= count)
        {
            // The cascade's last outputs of the run.
            const int samples = step;
            for (int lag = 0; lag < kLag; ++lag)
            {
                const double u = decimatedLowPass.template push<true>(0.0, step, samples);
                if (step++ >= kLag && step - 1 - kLag < samples &&
                    ++lowGroupCounter >= lowGroupFactor)
                {
                    lowGroupCounter = 0;
                    low[kHistory + lowTicks++] = u * kTickScale * referenceGain;
                }
            }
        }
        if (lowTicks > 0)
        {
            tickLowGroup<N, LowHolding>(a.slots, low, lowTicks, a.lowHoldLimit, a.lowRelease,
                                        a.lowSmoothing);
            std::memcpy(a.slots.lowInputs, low + lowTicks, sizeof(a.slots.lowInputs));
        }
    }

    std::memcpy(a.inputLowPass, inputLowPass, sizeof(inputLowPass));
    decimatedLowPass.end(a.decimatedLowPass);
    a.decimationCounter = decimationCounter;
    a.lowGroupCounter = lowGroupCounter;
    a.slots.upperInputs[0] = x4;
    a.slots.upperInputs[1] = x3;
    a.slots.upperInputs[2] = x2;
    a.slots.upperInputs[3] = x1;
}

// One tick of a group straight on the slot bank, for a single sample.
template <int N, bool Holding>
inline __attribute__((always_inline)) void
tickInPlace(SlotBank& k, int begin, int end, double (&inputs)[kHistory], double input,
            double holdLimit, double release, double smoothing)
{
    GroupTick<N> g;
    g.s = splat<N>(input);
    g.x1 = splat<N>(inputs[3]);
    g.x2 = splat<N>(inputs[2]);
    g.x3 = splat<N>(inputs[1]);
    g.x4 = splat<N>(inputs[0]);
    g.limit = splat<N>(holdLimit);
    g.release = release;
    g.smoothing = smoothing;
    for (int i = begin; i < end; i += N)
    {
        SlotVector<N> v;
        v.load(k, i);
        tick<N, Holding>(k, i, v, g);
        v.store(k, i);
    }
    inputs[0] = inputs[1];
    inputs[1] = inputs[2];
    inputs[2] = inputs[3];
    inputs[3] = input;
}

template <int N, bool Holding>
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
        tickInPlace<N, Holding>(a.slots, 0, kLowSlots, a.slots.lowInputs,
                                u * kTickScale * a.referenceGain, a.lowHoldLimit, a.lowRelease,
                                a.lowSmoothing);
    }
    tickInPlace<N, Holding>(a.slots, kLowSlots, kBandSlots, a.slots.upperInputs,
                            x * kTickScale * a.referenceGain, a.upperHoldLimit, a.upperRelease,
                            a.upperSmoothing);
}

// Both hold limits are 0 without a hold, and at least 1 with one.
inline bool holding(const ThirdOctaveAnalyzer& a)
{
    return a.upperHoldLimit >= 1.0 || a.lowHoldLimit >= 1.0;
}

template <int N>
inline __attribute__((always_inline)) void processSampleFor(ThirdOctaveAnalyzer& a, double x)
{
    if (holding(a))
        processSampleWith<N, true>(a, x);
    else
        processSampleWith<N, false>(a, x);
}

template <int N>
inline __attribute__((always_inline)) void processBlockFor(ThirdOctaveAnalyzer& a,
                                                           const double* samples, int32_t count)
{
    if (holding(a))
        processBlockWith<N, true, true>(a, samples, count);
    else
        processBlockWith<N, false, false>(a, samples, count);
}

void sampleScalar(ThirdOctaveAnalyzer& a, double x)
{
    processSampleFor<1>(a, x);
}

void blockScalar(ThirdOctaveAnalyzer& a, const double* samples, int32_t count)
{
    processBlockFor<1>(a, samples, count);
}

#if defined(__x86_64__)
void sampleSse2(ThirdOctaveAnalyzer& a, double x)
{
    processSampleFor<2>(a, x);
}

void blockSse2(ThirdOctaveAnalyzer& a, const double* samples, int32_t count)
{
    processBlockFor<2>(a, samples, count);
}

// AVX2 without FMA: fused operations would round differently.
__attribute__((target("avx2"))) void sampleAvx2(ThirdOctaveAnalyzer& a, double x)
{
    processSampleFor<4>(a, x);
}

__attribute__((target("avx2"))) void blockAvx2(ThirdOctaveAnalyzer& a, const double* samples,
                                               int32_t count)
{
    processBlockFor<4>(a, samples, count);
}
#endif

} // namespace

AnalyzerKernel analyzerKernel(SlotKernel kernel)
{
#if defined(__x86_64__)
    __builtin_cpu_init();
    const bool hasAvx2 = __builtin_cpu_supports("avx2");
    switch (kernel)
    {
    case SlotKernel::Best:
        return hasAvx2 ? AnalyzerKernel{sampleAvx2, blockAvx2}
                       : AnalyzerKernel{sampleSse2, blockSse2};
    case SlotKernel::Scalar:
        return {sampleScalar, blockScalar};
    case SlotKernel::Sse2:
        return {sampleSse2, blockSse2};
    case SlotKernel::Avx2:
        return hasAvx2 ? AnalyzerKernel{sampleAvx2, blockAvx2} : AnalyzerKernel{};
    }
    return {};
#else
    return (kernel == SlotKernel::Best || kernel == SlotKernel::Scalar)
               ? AnalyzerKernel{sampleScalar, blockScalar}
               : AnalyzerKernel{};
#endif
}
