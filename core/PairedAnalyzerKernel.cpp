// Analyzers A and B in the two halves of eight-lane vectors: the upper
// group's 12 slots of both in 3 vectors, the lower group's 20 in 5, and the
// four sections of each low-pass cascade of both in one. The two analyzers
// run at one rate but may sit at different decimation and lower-group
// phases (an analyzer the channel mode clears is not fed), so they are
// paired tick by tick: A's k-th decimated sample goes with B's k-th, and a
// tick that only one of them has moves only its half.
#include "AnalyzableSample.h"
#include "LowPassCascade.h"
#include "PairedAnalyzer.h"
#include "SlotTick.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#define QOR_INLINE inline __attribute__((always_inline))

#if defined(__x86_64__)
// Everything down to the dispatch is built for AVX-512, lambdas included,
// so that they keep their eight-lane vectors whole; nothing here runs
// unless the processor has it. The shared vector helpers come before this:
// a copy of them that some build emits on its own must run everywhere.
// No FMA: fused operations would round differently. Clang has no such
// pragma; it takes the target from the entry points below.
#if !defined(__clang__)
#pragma GCC push_options
#pragma GCC target("avx2,avx512f,avx512vl,avx512dq")
#endif
#endif


namespace
{

using namespace analyzer_kernels;

constexpr int kLanes = 8;
constexpr int kHalf = kLanes / 2; // slots of one analyzer per vector
using Real = Lanes<kLanes>::Real;
using Mask = Lanes<kLanes>::Mask;
using Slots = SlotVector<kLanes>;

constexpr double kInputScale = 0.038;
constexpr double kTickScale = 28.1838;
constexpr double kInputLowPassAbove = 80000.0;
constexpr int kLag = kLowPassSections - 1; // cascade steps from input to output
constexpr int kNoEnd = INT32_MAX;
constexpr int kPairVectors = kBandSlots / kHalf;
constexpr int kLowVectors = kLowSlots / kHalf;
constexpr int kUpperVectors = kPairVectors - kLowVectors;
static_assert(kLowVectors * kHalf == kLowSlots && kUpperVectors == 3, "whole vectors per group");

// Host frames per pass; bounds the gathered decimated and lower-group inputs.
constexpr int kChunkFrames = 512;
constexpr int kMaxDecimated = kChunkFrames + kLag + 1;
constexpr int kMaxLowTicks = kMaxDecimated / 8 + 4;

QOR_INLINE Real pairOf(double a, double b)
{
    return Real{a, a, a, a, b, b, b, b};
}

QOR_INLINE Mask halves(bool a, bool b)
{
    return pairOf(a ? 1.0 : 0.0, b ? 1.0 : 0.0) > 0.0;
}

QOR_INLINE Real loadPair(const double* pa, const double* pb)
{
    Real v;
    std::memcpy(&v, pa, sizeof(double) * kHalf);
    std::memcpy(reinterpret_cast<char*>(&v) + sizeof(double) * kHalf, pb, sizeof(double) * kHalf);
    return v;
}

QOR_INLINE void storePair(double* pa, double* pb, const Real& v)
{
    std::memcpy(pa, &v, sizeof(double) * kHalf);
    std::memcpy(pb, reinterpret_cast<const char*>(&v) + sizeof(double) * kHalf,
                sizeof(double) * kHalf);
}

using PairBank = PairedCoefficientRows;

QOR_INLINE void loadSlots(Slots& v, const SlotBank& ka, const SlotBank& kb, int slot)
{
    v.y1 = loadPair(ka.yHistory[0] + slot, kb.yHistory[0] + slot);
    v.y2 = loadPair(ka.yHistory[1] + slot, kb.yHistory[1] + slot);
    v.y3 = loadPair(ka.yHistory[2] + slot, kb.yHistory[2] + slot);
    v.y4 = loadPair(ka.yHistory[3] + slot, kb.yHistory[3] + slot);
    v.peak = loadPair(ka.heldPeak + slot, kb.heldPeak + slot);
    v.counter = (Mask)(loadPair(ka.holdCounter + slot, kb.holdCounter + slot) + kCountBias) -
                (Mask)splat<kLanes>(kCountBias);
    v.first = loadPair(ka.firstStage + slot, kb.firstStage + slot);
    v.second = loadPair(ka.secondStage + slot, kb.secondStage + slot);
}

QOR_INLINE void storeSlots(const Slots& v, SlotBank& ka, SlotBank& kb, int slot)
{
    storePair(ka.yHistory[0] + slot, kb.yHistory[0] + slot, v.y1);
    storePair(ka.yHistory[1] + slot, kb.yHistory[1] + slot, v.y2);
    storePair(ka.yHistory[2] + slot, kb.yHistory[2] + slot, v.y3);
    storePair(ka.yHistory[3] + slot, kb.yHistory[3] + slot, v.y4);
    storePair(ka.heldPeak + slot, kb.heldPeak + slot, v.peak);
    storePair(ka.holdCounter + slot, kb.holdCounter + slot,
              (Real)(v.counter + (Mask)splat<kLanes>(kCountBias)) - kCountBias);
    storePair(ka.firstStage + slot, kb.firstStage + slot, v.first);
    storePair(ka.secondStage + slot, kb.secondStage + slot, v.second);
}

// The lanes outside `moves` get their state back as it was before the tick.
QOR_INLINE void keepUnmoved(const Mask& moves, Slots& v, const Slots& old)
{
    v.y1 = select<kLanes>(moves, v.y1, old.y1);
    v.y2 = select<kLanes>(moves, v.y2, old.y2);
    v.y3 = select<kLanes>(moves, v.y3, old.y3);
    v.y4 = select<kLanes>(moves, v.y4, old.y4);
    v.peak = select<kLanes>(moves, v.peak, old.peak);
    v.first = select<kLanes>(moves, v.first, old.first);
    v.second = select<kLanes>(moves, v.second, old.second);
    v.counter = (v.counter & moves) | (old.counter & ~moves);
}

// An eighth-order low-pass of each analyzer as a cascade (see
// CascadeLowPass): lanes 0..3 are A's sections, lanes 4..7 B's.
struct PairCascade
{
    Real b0, b1, b2, a1, a2, x1, x2, y1, y2;
    Real section;

    QOR_INLINE void begin(const BiquadSection (&qa)[kLowPassSections],
                          const BiquadSection (&qb)[kLowPassSections])
    {
        for (int s = 0; s < kLowPassSections; ++s)
            for (int half = 0; half < 2; ++half)
            {
                const BiquadSection& q = half == 0 ? qa[s] : qb[s];
                const int lane = half * kHalf + s;
                b0[lane] = q.b0;
                b1[lane] = q.b1;
                b2[lane] = q.b2;
                a1[lane] = q.a1;
                a2[lane] = q.a2;
                x1[lane] = q.x1;
                x2[lane] = q.x2;
                y1[lane] = q.y1;
                y2[lane] = q.y2;
                section[lane] = s;
            }
    }

    QOR_INLINE void end(BiquadSection (&qa)[kLowPassSections],
                        BiquadSection (&qb)[kLowPassSections]) const
    {
        for (int s = 0; s < kLowPassSections; ++s)
            for (int half = 0; half < 2; ++half)
            {
                BiquadSection& q = half == 0 ? qa[s] : qb[s];
                const int lane = half * kHalf + s;
                q.x1 = x1[lane];
                q.x2 = x2[lane];
                q.y1 = y1[lane];
                q.y2 = y2[lane];
            }
    }

    // The lanes that hold a sample of their own when A's cascade is at step
    // stepA of a run of samplesA samples, and B's likewise.
    QOR_INLINE Mask moving(int stepA, int stepB, int samplesA, int samplesB) const
    {
        const Real behind = pairOf(stepA, stepB) - section;
        return (behind >= 0.0) & (behind < pairOf(samplesA, samplesB));
    }

    template <bool Everywhere>
    QOR_INLINE void push(double inA, double inB, const Mask& moves)
    {
        const Real in = __builtin_shufflevector(y1, pairOf(inA, inB), 8, 0, 1, 2, 12, 4, 5, 6);
        Real y = b0 * in + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        y = (y + kFlush) - kFlush;
        if constexpr (Everywhere)
        {
            (void)moves;
            x2 = x1;
            x1 = in;
            y2 = y1;
            y1 = y;
        }
        else
        {
            x2 = select<kLanes>(moves, x1, x2);
            x1 = select<kLanes>(moves, in, x1);
            y2 = select<kLanes>(moves, y1, y2);
            y1 = select<kLanes>(moves, y, y1);
        }
    }

    QOR_INLINE double outA() const { return y1[kHalf - 1]; }
    QOR_INLINE double outB() const { return y1[kLanes - 1]; }
};

// The inputs of one group's ticks gathered per analyzer: in[t .. t + 3] are
// x4..x1 of tick t and in[t + 4] its input.
struct Gathered
{
    double a[kHistory + kMaxLowTicks];
    double b[kHistory + kMaxLowTicks];
    int ticksA = 0;
    int ticksB = 0;
};

// Ticks the lower slots of vectors Begin .. Begin + Count - 1 over the
// gathered inputs; where one analyzer has more ticks, its half alone moves.
template <bool Holding, int Begin, int Count>
QOR_INLINE void tickLowPass(const PairBank& bank, SlotBank& ka, SlotBank& kb, const Gathered& in,
                            const GroupTick<kLanes>& settings)
{
    Slots v[Count];
#pragma GCC unroll 8
    for (int j = 0; j < Count; ++j)
        loadSlots(v[j], ka, kb, (Begin + j) * kHalf);
    GroupTick<kLanes> g = settings;
    auto tickAt = [&](int t) __attribute__((always_inline))
    {
        g.s = pairOf(in.a[t + 4], in.b[t + 4]);
        g.x1 = pairOf(in.a[t + 3], in.b[t + 3]);
        g.x2 = pairOf(in.a[t + 2], in.b[t + 2]);
        g.x3 = pairOf(in.a[t + 1], in.b[t + 1]);
        g.x4 = pairOf(in.a[t], in.b[t]);
#pragma GCC unroll 8
        for (int j = 0; j < Count; ++j)
            tick<kLanes, Holding>(bank, (Begin + j) * kLanes, v[j], g);
    };
    const int common = std::min(in.ticksA, in.ticksB);
    int t = 0;
    for (; t + 4 <= common; t += 4)
    {
        tickAt(t);
        tickAt(t + 1);
        tickAt(t + 2);
        tickAt(t + 3);
    }
    for (; t < common; ++t)
        tickAt(t);
    const bool onlyA = in.ticksA > in.ticksB;
    const Mask moves = halves(onlyA, !onlyA);
    const double* own = onlyA ? in.a : in.b;
    for (const int ticks = std::max(in.ticksA, in.ticksB); t < ticks; ++t)
    {
        g.s = pairOf(own[t + 4], own[t + 4]);
        g.x1 = pairOf(own[t + 3], own[t + 3]);
        g.x2 = pairOf(own[t + 2], own[t + 2]);
        g.x3 = pairOf(own[t + 1], own[t + 1]);
        g.x4 = pairOf(own[t], own[t]);
#pragma GCC unroll 8
        for (int j = 0; j < Count; ++j)
        {
            const Slots old = v[j];
            tick<kLanes, Holding>(bank, (Begin + j) * kLanes, v[j], g);
            keepUnmoved(moves, v[j], old);
        }
    }
#pragma GCC unroll 8
    for (int j = 0; j < Count; ++j)
        storeSlots(v[j], ka, kb, (Begin + j) * kHalf);
}

template <typename T> struct HostFrames
{
    const T* left;
    const T* right;
    NoiseGenerator* noise;

    QOR_INLINE void frame(int32_t n, double& l, double& r) const
    {
        const double v = noise->next();
        l = analyzable(static_cast<double>(left[n])) + v;
        r = analyzable(static_cast<double>(right[n])) + v;
    }
};

struct PlainFrames
{
    const double* left;
    const double* right;

    QOR_INLINE void frame(int32_t n, double& l, double& r) const
    {
        l = left[n];
        r = right[n];
    }
};

// One run over a host block: the state of both analyzers is taken into
// registers and locals at the start and written back at the end.
template <bool Holding, typename Source>
QOR_INLINE void runPair(ThirdOctaveAnalyzer& a, ThirdOctaveAnalyzer& b, const Source& source,
                        int32_t frames)
{
    const PairBank& bank = *a.pairedRows;

    const Real gain = pairOf(a.referenceGain, b.referenceGain);
    const double referenceGainA = a.referenceGain;
    const double referenceGainB = b.referenceGain;
    const int32_t decimation = a.decimation;
    const int32_t lowGroupFactor = a.lowGroupFactor;
    const bool lowPassInput = a.sampleRate > kInputLowPassAbove;
    int32_t decimationA = a.decimationCounter;
    int32_t decimationB = b.decimationCounter;
    int32_t lowGroupA = a.lowGroupCounter;
    int32_t lowGroupB = b.lowGroupCounter;

    PairCascade inputLowPass;
    if (lowPassInput) inputLowPass.begin(a.inputLowPass, b.inputLowPass);
    int inputStep = 0;
    PairCascade decimatedLowPass;
    decimatedLowPass.begin(a.decimatedLowPass, b.decimatedLowPass);
    int stepA = 0; // decimated samples of this run
    int stepB = 0;

    GroupTick<kLanes> upper;
    upper.limit = pairOf(a.upperHoldLimit, b.upperHoldLimit) + kCountBias;
    upper.release = a.upperRelease;
    upper.smoothing = a.upperSmoothing;
    GroupTick<kLanes> low;
    low.limit = pairOf(a.lowHoldLimit, b.lowHoldLimit) + kCountBias;
    low.release = a.lowRelease;
    low.smoothing = a.lowSmoothing;
    Real x4 = pairOf(a.slots.upperInputs[0], b.slots.upperInputs[0]);
    Real x3 = pairOf(a.slots.upperInputs[1], b.slots.upperInputs[1]);
    Real x2 = pairOf(a.slots.upperInputs[2], b.slots.upperInputs[2]);
    Real x1 = pairOf(a.slots.upperInputs[3], b.slots.upperInputs[3]);

    Slots up[kUpperVectors];
#pragma GCC unroll 8
    for (int j = 0; j < kUpperVectors; ++j)
        loadSlots(up[j], a.slots, b.slots, kLowSlots + j * kHalf);
    Gathered lows;
    std::memcpy(lows.a, a.slots.lowInputs, sizeof(a.slots.lowInputs));
    std::memcpy(lows.b, b.slots.lowInputs, sizeof(b.slots.lowInputs));

    auto gatherLow = [&](bool forA, double u) __attribute__((always_inline))
    {
        if (forA)
        {
            if (++lowGroupA >= lowGroupFactor)
            {
                lowGroupA = 0;
                lows.a[kHistory + lows.ticksA++] = u * kTickScale * referenceGainA;
            }
        }
        else if (++lowGroupB >= lowGroupFactor)
        {
            lowGroupB = 0;
            lows.b[kHistory + lows.ticksB++] = u * kTickScale * referenceGainB;
        }
    };

    // The k-th decimated sample of both analyzers: a cascade step, and a tick
    // of the upper slots, which overlaps the cascade's chain of dependent
    // operations.
    auto decimatedBoth = [&](double xA, double xB) __attribute__((always_inline))
    {
        if (stepA >= kLag && stepB >= kLag)
            decimatedLowPass.push<true>(xA, xB, Mask{});
        else
            decimatedLowPass.push<false>(
                xA, xB, decimatedLowPass.moving(stepA, stepB, kNoEnd, kNoEnd));
        if (stepA++ >= kLag) gatherLow(true, decimatedLowPass.outA());
        if (stepB++ >= kLag) gatherLow(false, decimatedLowPass.outB());
        const Real s = pairOf(xA, xB) * kTickScale * gain;
        upper.s = s;
        upper.x1 = x1;
        upper.x2 = x2;
        upper.x3 = x3;
        upper.x4 = x4;
#pragma GCC unroll 8
        for (int j = 0; j < kUpperVectors; ++j)
            tick<kLanes, Holding>(bank, (kLowVectors + j) * kLanes, up[j], upper);
        x4 = x3;
        x3 = x2;
        x2 = x1;
        x1 = s;
    };

    // A decimated sample that only one analyzer has.
    auto decimatedOne = [&](bool forA, double x) __attribute__((always_inline))
    {
        const Mask moves = halves(forA, !forA);
        decimatedLowPass.push<false>(
            x, x, decimatedLowPass.moving(stepA, stepB, kNoEnd, kNoEnd) & moves);
        int& step = forA ? stepA : stepB;
        if (step++ >= kLag)
            gatherLow(forA, forA ? decimatedLowPass.outA() : decimatedLowPass.outB());
        const Real s = pairOf(x, x) * kTickScale * gain;
        upper.s = s;
        upper.x1 = x1;
        upper.x2 = x2;
        upper.x3 = x3;
        upper.x4 = x4;
#pragma GCC unroll 8
        for (int j = 0; j < kUpperVectors; ++j)
        {
            const Slots old = up[j];
            tick<kLanes, Holding>(bank, (kLowVectors + j) * kLanes, up[j], upper);
            keepUnmoved(moves, up[j], old);
        }
        x4 = select<kLanes>(moves, x3, x4);
        x3 = select<kLanes>(moves, x2, x3);
        x2 = select<kLanes>(moves, x1, x2);
        x1 = select<kLanes>(moves, s, x1);
    };

    double decimatedA[kMaxDecimated];
    double decimatedB[kMaxDecimated];
    for (int32_t start = 0; start < frames; start += kChunkFrames)
    {
        const int32_t chunk = std::min<int32_t>(kChunkFrames, frames - start);
        const bool last = start + chunk >= frames;
        if (decimation == 1 && !lowPassInput)
        {
            // Every sample ticks, so both analyzers are at the same phase.
            // Four ticks in a row bring the filter histories back to their
            // own registers.
            auto frame = [&](int32_t n) __attribute__((always_inline))
            {
                double l, r;
                source.frame(n, l, r);
                decimatedBoth(l * kInputScale, r * kInputScale);
            };
            int32_t n = start;
            for (; n + 4 <= start + chunk; n += 4)
            {
                frame(n);
                frame(n + 1);
                frame(n + 2);
                frame(n + 3);
            }
            for (; n < start + chunk; ++n)
                frame(n);
            decimationA = decimationB = 0;
        }
        else
        {
            int countA = 0;
            int countB = 0;
            auto decimate = [&](double yA, double yB) __attribute__((always_inline))
            {
                if (++decimationA >= decimation)
                {
                    decimationA = 0;
                    decimatedA[countA++] = yA;
                }
                if (++decimationB >= decimation)
                {
                    decimationB = 0;
                    decimatedB[countB++] = yB;
                }
            };
            for (int32_t n = 0; n < chunk; ++n)
            {
                double l, r;
                source.frame(start + n, l, r);
                const double xA = l * kInputScale;
                const double xB = r * kInputScale;
                if (!lowPassInput)
                {
                    decimate(xA, xB);
                    continue;
                }
                if (inputStep < kLag)
                    inputLowPass.push<false>(
                        xA, xB, inputLowPass.moving(inputStep, inputStep, kNoEnd, kNoEnd));
                else
                    inputLowPass.push<true>(xA, xB, Mask{});
                if (inputStep++ >= kLag) decimate(inputLowPass.outA(), inputLowPass.outB());
            }
            if (last && lowPassInput)
            {
                // The input cascade's last outputs of the run.
                for (int lag = 0; lag < kLag; ++lag)
                {
                    inputLowPass.push<false>(
                        0.0, 0.0, inputLowPass.moving(inputStep, inputStep, frames, frames));
                    if (inputStep++ >= kLag && inputStep - 1 - kLag < frames)
                        decimate(inputLowPass.outA(), inputLowPass.outB());
                }
            }
            const int common = std::min(countA, countB);
            int k = 0;
            for (; k < common; ++k)
                decimatedBoth(decimatedA[k], decimatedB[k]);
            for (int kA = k; kA < countA; ++kA)
                decimatedOne(true, decimatedA[kA]);
            for (int kB = k; kB < countB; ++kB)
                decimatedOne(false, decimatedB[kB]);
        }
        if (last)
        {
            // The decimated cascade's last outputs of the run.
            const int samplesA = stepA;
            const int samplesB = stepB;
            for (int lag = 0; lag < kLag; ++lag)
            {
                decimatedLowPass.push<false>(
                    0.0, 0.0, decimatedLowPass.moving(stepA, stepB, samplesA, samplesB));
                if (stepA++ >= kLag && stepA - 1 - kLag < samplesA)
                    gatherLow(true, decimatedLowPass.outA());
                if (stepB++ >= kLag && stepB - 1 - kLag < samplesB)
                    gatherLow(false, decimatedLowPass.outB());
            }
        }
        if (lows.ticksA > 0 || lows.ticksB > 0)
        {
            tickLowPass<Holding, 0, kLowVectors>(bank, a.slots, b.slots, lows, low);
            std::memmove(lows.a, lows.a + lows.ticksA, sizeof(double) * kHistory);
            std::memmove(lows.b, lows.b + lows.ticksB, sizeof(double) * kHistory);
            lows.ticksA = lows.ticksB = 0;
        }
    }

#pragma GCC unroll 8
    for (int j = 0; j < kUpperVectors; ++j)
        storeSlots(up[j], a.slots, b.slots, kLowSlots + j * kHalf);
    std::memcpy(a.slots.lowInputs, lows.a, sizeof(a.slots.lowInputs));
    std::memcpy(b.slots.lowInputs, lows.b, sizeof(b.slots.lowInputs));
    for (int i = 0; i < kHistory; ++i)
    {
        const Real& x = i == 0 ? x4 : i == 1 ? x3 : i == 2 ? x2 : x1;
        a.slots.upperInputs[i] = x[0];
        b.slots.upperInputs[i] = x[kHalf];
    }
    if (lowPassInput) inputLowPass.end(a.inputLowPass, b.inputLowPass);
    decimatedLowPass.end(a.decimatedLowPass, b.decimatedLowPass);
    a.decimationCounter = decimationA;
    b.decimationCounter = decimationB;
    a.lowGroupCounter = lowGroupA;
    b.lowGroupCounter = lowGroupB;
}

// Both hold limits are 0 without a hold, and at least 1 with one.
QOR_INLINE bool holding(const ThirdOctaveAnalyzer& x)
{
    return x.upperHoldLimit >= 1.0 || x.lowHoldLimit >= 1.0;
}

template <typename Source>
QOR_INLINE void runPairFor(ThirdOctaveAnalyzer& a, ThirdOctaveAnalyzer& b, const Source& source,
                           int32_t frames)
{
    if (frames <= 0) return;
    if (holding(a) || holding(b))
        runPair<true>(a, b, source, frames);
    else
        runPair<false>(a, b, source, frames);
}

#if defined(__x86_64__)
#define QOR_PAIRED_TARGET __attribute__((target("avx2,avx512f,avx512vl,avx512dq")))

QOR_PAIRED_TARGET void pairFloat(ThirdOctaveAnalyzer& a, ThirdOctaveAnalyzer& b, const float* left,
                                 const float* right, int32_t frames, NoiseGenerator& noise)
{
    runPairFor(a, b, HostFrames<float>{left, right, &noise}, frames);
}

QOR_PAIRED_TARGET void pairDouble(ThirdOctaveAnalyzer& a, ThirdOctaveAnalyzer& b,
                                  const double* left, const double* right, int32_t frames,
                                  NoiseGenerator& noise)
{
    runPairFor(a, b, HostFrames<double>{left, right, &noise}, frames);
}

QOR_PAIRED_TARGET void pairPlain(ThirdOctaveAnalyzer& a, ThirdOctaveAnalyzer& b,
                                 const double* left, const double* right, int32_t frames)
{
    runPairFor(a, b, PlainFrames{left, right}, frames);
}
#endif

} // namespace

#if defined(__x86_64__) && !defined(__clang__)
#pragma GCC pop_options
#endif

PairedAnalyzerKernel pairedAnalyzerKernel()
{
#if defined(__x86_64__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx512f") &&
        __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512dq"))
        return {pairFloat, pairDouble, pairPlain};
#endif
    return {};
}

bool canRunPaired(const ThirdOctaveAnalyzer& a, const ThirdOctaveAnalyzer& b)
{
    return a.sampleRate == b.sampleRate && a.pairedRows == b.pairedRows &&
           a.decimation == b.decimation && a.lowGroupFactor == b.lowGroupFactor && a.upperRelease == b.upperRelease &&
           a.upperSmoothing == b.upperSmoothing && a.lowRelease == b.lowRelease &&
           a.lowSmoothing == b.lowSmoothing;
}
