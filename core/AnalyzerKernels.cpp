// The analyzer's work on one sample and on a run of samples, compiled once
// per vector width. Each width runs the same operations in the same order on
// every slot, so all give the same bits; the widest one the processor
// supports is picked at run time.
#include "AnalyzableSample.h"
#include "LowPassCascade.h"
#include "SlotTick.h"
#include "ThirdOctaveAnalyzer.h"

#include <climits>
#include <cstdint>
#include <cstring>

namespace
{

using namespace analyzer_kernels;

constexpr double kInputScale = 0.038;
constexpr double kTickScale = 28.1838;
constexpr double kInputLowPassAbove = 80000.0;
constexpr int kChunkSamples = 64; // input samples whose lower ticks are gathered per pass

// A run of analyzable samples.
struct SampleRun
{
    const double* samples;

    inline __attribute__((always_inline)) double at(int32_t n) const { return samples[n]; }
};

// Host frames mixed as the channel mode asks; read once each, in order, so
// that the noise values go to the same frames as with a copied run. The mode
// is a run-time value: the branch is taken the same way for a whole block, and
// one kernel per sample type instead of one per mode keeps the build quick.
template <typename T> struct MixedFrames
{
    const T* left;
    const T* right;
    NoiseGenerator* noise;
    HostMix mix;

    inline __attribute__((always_inline)) double at(int32_t n) const
    {
        const double v = noise->next();
        if (mix == HostMix::Left) return analyzable(static_cast<double>(left[n])) + v;
        if (mix == HostMix::Right) return analyzable(static_cast<double>(right[n])) + v;
        const double l = analyzable(static_cast<double>(left[n])) + v;
        const double r = analyzable(static_cast<double>(right[n])) + v;
        if (mix == HostMix::Mid) return (l + r) * 0.5;
        return (l - r) * 0.5;
    }
};

// The upper slots tick right in the sample loop, so their arithmetic overlaps
// the low-passes' long chains of dependent operations; the inputs of the
// lower slots' ticks are gathered and ticked after each chunk. The two groups
// share no state, so every slot still runs the same operations in the same
// order, and gives the same bits, as when ticking sample by sample.
template <int N, bool UpperHolding, bool LowHolding, bool FuseUpper, typename Source>
inline __attribute__((always_inline)) void processBlockWith(ThirdOctaveAnalyzer& a,
                                                            const Source& samples, int32_t count)
{
    constexpr int kUpperVectors = (kBandSlots - kLowSlots) / N;
    static_assert(kUpperVectors * N == kBandSlots - kLowSlots && (kLowSlots / N) * N == kLowSlots,
                  "the groups fill whole vectors");

    // Both low-passes run as cascades (see CascadeLowPass), each with its own
    // count of steps in this run.
    CascadeLowPass<N> inputLowPass;
    inputLowPass.begin(a.inputLowPass);
    int inputStep = 0;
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
    upper.limit = splat<N>(a.upperHoldLimit + kCountBias);
    upper.release = a.upperRelease;
    upper.smoothing = a.upperSmoothing;

    double up[kHistory + kChunkSamples + 4];
    double low[kHistory + kChunkSamples];
    for (int32_t start = 0; start < count; start += kChunkSamples)
    {
        const int32_t chunk = count - start < kChunkSamples ? count - start : kChunkSamples;
        std::memcpy(low, a.slots.lowInputs, sizeof(a.slots.lowInputs));
        int lowTicks = 0;
        int upTicks = 0;
        up[0] = x4;
        up[1] = x3;
        up[2] = x2;
        up[3] = x1;
        SlotVector<N> v[kUpperVectors];
        if constexpr (FuseUpper)
        {
#pragma GCC unroll 16
            for (int j = 0; j < kUpperVectors; ++j)
                v[j].load(a.slots, kLowSlots + j * N);
        }
        // One decimated sample x: the cascade's step, and the upper slots' tick.
        auto decimated = [&](double x) __attribute__((always_inline))
        {
            const double u = step < kLag ? decimatedLowPass.template push<true>(x, step, kNoEnd)
                                         : decimatedLowPass.template push<false>(x, step, kNoEnd);
            if (step++ >= kLag && ++lowGroupCounter >= lowGroupFactor)
            {
                lowGroupCounter = 0;
                low[kHistory + lowTicks++] = u * kTickScale * referenceGain;
            }
            const double s = x * kTickScale * referenceGain;
            if constexpr (FuseUpper)
            {
                upper.s = splat<N>(s);
                upper.x1 = splat<N>(x1);
                upper.x2 = splat<N>(x2);
                upper.x3 = splat<N>(x3);
                upper.x4 = splat<N>(x4);
#pragma GCC unroll 16
                for (int j = 0; j < kUpperVectors; ++j)
                    tick<N, UpperHolding>(a.slots, kLowSlots + j * N, v[j], upper);
            }
            else
                up[kHistory + upTicks++] = s;
            x4 = x3;
            x3 = x2;
            x2 = x1;
            x1 = s;
        };
        int32_t n = 0;
        // Without decimation every sample ticks; four ticks in a row bring
        // the filter histories back to their own registers, so they need no
        // moves between ticks.
        if (decimation == 1 && !lowPassInput)
        {
            for (; n + 4 <= chunk; n += 4)
            {
                decimated(samples.at(start + n) * kInputScale);
                decimated(samples.at(start + n + 1) * kInputScale);
                decimated(samples.at(start + n + 2) * kInputScale);
                decimated(samples.at(start + n + 3) * kInputScale);
            }
            if (n > 0) decimationCounter = 0;
        }
        // One input sample x after the input low-pass, when that runs.
        auto filtered = [&](double x) __attribute__((always_inline))
        {
            if (++decimationCounter < decimation) return;
            decimationCounter = 0;
            decimated(x);
        };
        for (; n < chunk; ++n)
        {
            const double x = samples.at(start + n) * kInputScale;
            if (!lowPassInput)
            {
                filtered(x);
                continue;
            }
            const double y = inputStep < kLag
                                 ? inputLowPass.template push<true>(x, inputStep, kNoEnd)
                                 : inputLowPass.template push<false>(x, inputStep, kNoEnd);
            if (inputStep++ >= kLag) filtered(y);
        }
        const bool last = start + chunk >= count;
        if (last && lowPassInput)
        {
            // The input cascade's last outputs of the run.
            for (int lag = 0; lag < kLag; ++lag)
            {
                const double y = inputLowPass.template push<true>(0.0, inputStep, count);
                if (inputStep++ >= kLag && inputStep - 1 - kLag < count) filtered(y);
            }
        }
        if constexpr (FuseUpper)
        {
#pragma GCC unroll 16
            for (int j = 0; j < kUpperVectors; ++j)
                v[j].store(a.slots, kLowSlots + j * N);
        }
        else
            tickGroup<N, kLowSlots, kBandSlots, UpperHolding>(
                a.slots, up, upTicks, a.upperHoldLimit, a.upperRelease, a.upperSmoothing);
        if (last)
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
            tickGroup<N, 0, kLowSlots, LowHolding>(a.slots, low, lowTicks, a.lowHoldLimit,
                                                   a.lowRelease, a.lowSmoothing);
            std::memcpy(a.slots.lowInputs, low + lowTicks, sizeof(a.slots.lowInputs));
        }
    }

    inputLowPass.end(a.inputLowPass);
    decimatedLowPass.end(a.decimatedLowPass);
    a.decimationCounter = decimationCounter;
    a.lowGroupCounter = lowGroupCounter;
    a.slots.upperInputs[0] = x4;
    a.slots.upperInputs[1] = x3;
    a.slots.upperInputs[2] = x2;
    a.slots.upperInputs[3] = x1;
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

template <int N, typename Source>
inline __attribute__((always_inline)) void processBlockFor(ThirdOctaveAnalyzer& a,
                                                           const Source& samples, int32_t count)
{
    // The upper slots tick in the sample loop, where their work overlaps the
    // low-passes'. With two lanes that takes more registers than there are;
    // there, when the input low-pass runs on every sample and the upper slots
    // tick only on every D-th, they are faster ticking after the loop over
    // the gathered inputs, a few vectors at a time.
    const bool fuse = N != 2 || (a.decimation == 1 && a.sampleRate <= kInputLowPassAbove);
    if (holding(a))
    {
        if (fuse)
            processBlockWith<N, true, true, true, Source>(a, samples, count);
        else if constexpr (N == 2)
            processBlockWith<N, true, true, false, Source>(a, samples, count);
    }
    else
    {
        if (fuse)
            processBlockWith<N, false, false, true, Source>(a, samples, count);
        else if constexpr (N == 2)
            processBlockWith<N, false, false, false, Source>(a, samples, count);
    }
}

template <int N>
inline __attribute__((always_inline)) void processBlockOf(ThirdOctaveAnalyzer& a,
                                                          const double* samples, int32_t count)
{
    processBlockFor<N>(a, SampleRun{samples}, count);
}

template <int N, typename T>
inline __attribute__((always_inline)) void processFramesFor(ThirdOctaveAnalyzer& a, const T* left,
                                                            const T* right, int32_t frames,
                                                            NoiseGenerator& noise, HostMix mix)
{
    processBlockFor<N>(a, MixedFrames<T>{left, right, &noise, mix}, frames);
}

// One set of entry points per vector width and target.
#define QOR_FRAME_FUNCTIONS(Name, N, Target)                                                       \
    Target void floatFrames##Name(ThirdOctaveAnalyzer& a, const float* left, const float* right,   \
                                  int32_t frames, NoiseGenerator& noise, HostMix mix)              \
    {                                                                                              \
        processFramesFor<N>(a, left, right, frames, noise, mix);                                   \
    }                                                                                              \
    Target void doubleFrames##Name(ThirdOctaveAnalyzer& a, const double* left,                     \
                                   const double* right, int32_t frames, NoiseGenerator& noise,     \
                                   HostMix mix)                                                    \
    {                                                                                              \
        processFramesFor<N>(a, left, right, frames, noise, mix);                                   \
    }

QOR_FRAME_FUNCTIONS(Scalar, 1, )
#if defined(__x86_64__)
QOR_FRAME_FUNCTIONS(Sse2, 2, )
QOR_FRAME_FUNCTIONS(Avx2, 4, __attribute__((target("avx2"))))
QOR_FRAME_FUNCTIONS(Avx512, 4, __attribute__((target("avx2,avx512f,avx512vl"))))
#endif

void sampleScalar(ThirdOctaveAnalyzer& a, double x)
{
    processSampleFor<1>(a, x);
}

void blockScalar(ThirdOctaveAnalyzer& a, const double* samples, int32_t count)
{
    processBlockOf<1>(a, samples, count);
}

#if defined(__x86_64__)
void sampleSse2(ThirdOctaveAnalyzer& a, double x)
{
    processSampleFor<2>(a, x);
}

void blockSse2(ThirdOctaveAnalyzer& a, const double* samples, int32_t count)
{
    processBlockOf<2>(a, samples, count);
}

// AVX2 without FMA: fused operations would round differently.
__attribute__((target("avx2"))) void sampleAvx2(ThirdOctaveAnalyzer& a, double x)
{
    processSampleFor<4>(a, x);
}

__attribute__((target("avx2"))) void blockAvx2(ThirdOctaveAnalyzer& a, const double* samples,
                                               int32_t count)
{
    processBlockOf<4>(a, samples, count);
}

// Still four lanes, but with AVX-512's 32 vector registers the upper slots'
// whole state stays in registers over a run instead of spilling.
__attribute__((target("avx2,avx512f,avx512vl"))) void sampleAvx512(ThirdOctaveAnalyzer& a, double x)
{
    processSampleFor<4>(a, x);
}

__attribute__((target("avx2,avx512f,avx512vl"))) void
blockAvx512(ThirdOctaveAnalyzer& a, const double* samples, int32_t count)
{
    processBlockOf<4>(a, samples, count);
}
#endif

} // namespace

AnalyzerKernel analyzerKernel(SlotKernel kernel)
{
#if defined(__x86_64__)
    __builtin_cpu_init();
    const bool hasAvx2 = __builtin_cpu_supports("avx2");
    const bool hasAvx512 =
        hasAvx2 && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl");
    switch (kernel)
    {
    case SlotKernel::Best:
        if (hasAvx512) return {sampleAvx512, blockAvx512, floatFramesAvx512, doubleFramesAvx512};
        return hasAvx2 ? AnalyzerKernel{sampleAvx2, blockAvx2, floatFramesAvx2, doubleFramesAvx2}
                       : AnalyzerKernel{sampleSse2, blockSse2, floatFramesSse2, doubleFramesSse2};
    case SlotKernel::Scalar:
        return {sampleScalar, blockScalar, floatFramesScalar, doubleFramesScalar};
    case SlotKernel::Sse2:
        return {sampleSse2, blockSse2, floatFramesSse2, doubleFramesSse2};
    case SlotKernel::Avx2:
        return hasAvx2 ? AnalyzerKernel{sampleAvx2, blockAvx2, floatFramesAvx2, doubleFramesAvx2}
                       : AnalyzerKernel{};
    case SlotKernel::Avx512:
        return hasAvx512 ? AnalyzerKernel{sampleAvx512, blockAvx512, floatFramesAvx512,
                                          doubleFramesAvx512}
                         : AnalyzerKernel{};
    }
    return {};
#else
    return (kernel == SlotKernel::Best || kernel == SlotKernel::Scalar)
               ? AnalyzerKernel{sampleScalar, blockScalar, floatFramesScalar, doubleFramesScalar}
               : AnalyzerKernel{};
#endif
}
