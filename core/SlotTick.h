#pragma once
// One tick of the band slots, N neighbouring slots at a time, and the passes
// of a group over many ticks. For the analyzer's kernels only.

#include "SlotBank.h"
#include "SlotLanes.h"

namespace analyzer_kernels
{

constexpr double kLevelFloor = 0.00017634462047391155;
constexpr int64_t kAbsMask = INT64_MAX;
// 2^52: below 2^52 the sum of a whole number and this bias has the number
// in its low mantissa bits, so counts convert between doubles and integers
// exactly, and a biased count compares like the count.
constexpr double kCountBias = 4503599627370496.0;
constexpr int kHistory = 4; // inputs x4..x1 ahead of a group's new inputs

// The state of N neighbouring slots, held in registers (or the compiler's
// spill slots) across the ticks of a pass instead of going through the slot
// bank on every tick.
template <int N> struct SlotVector
{
    using Real = typename Lanes<N>::Real;
    using Mask = typename Lanes<N>::Mask;
    Real y1, y2, y3, y4, peak, first, second;
    // The hold counters as integers, so counting takes no floating-point
    // operation.
    Mask counter;

    inline __attribute__((always_inline)) void load(const SlotBank& k, int i)
    {
        y1 = analyzer_kernels::load<N>(k.yHistory[0] + i);
        y2 = analyzer_kernels::load<N>(k.yHistory[1] + i);
        y3 = analyzer_kernels::load<N>(k.yHistory[2] + i);
        y4 = analyzer_kernels::load<N>(k.yHistory[3] + i);
        peak = analyzer_kernels::load<N>(k.heldPeak + i);
        counter = (Mask)(analyzer_kernels::load<N>(k.holdCounter + i) + kCountBias) -
                  (Mask)splat<N>(kCountBias);
        first = analyzer_kernels::load<N>(k.firstStage + i);
        second = analyzer_kernels::load<N>(k.secondStage + i);
    }

    inline __attribute__((always_inline)) void store(SlotBank& k, int i) const
    {
        analyzer_kernels::store<N>(k.yHistory[0] + i, y1);
        analyzer_kernels::store<N>(k.yHistory[1] + i, y2);
        analyzer_kernels::store<N>(k.yHistory[2] + i, y3);
        analyzer_kernels::store<N>(k.yHistory[3] + i, y4);
        analyzer_kernels::store<N>(k.heldPeak + i, peak);
        analyzer_kernels::store<N>(k.holdCounter + i,
                                   (Real)(counter + (Mask)splat<N>(kCountBias)) - kCountBias);
        analyzer_kernels::store<N>(k.firstStage + i, first);
        analyzer_kernels::store<N>(k.secondStage + i, second);
    }
};

// What the slots of one group share on a tick.
template <int N> struct GroupTick
{
    using Real = typename Lanes<N>::Real;
    Real s, x1, x2, x3, x4; // the input and the group's last four inputs
    Real limit;             // biased like the counts
    double release;
    double smoothing;
};

// One tick of N slots. Without a hold (limit below 1) the counter, which is
// at least 1 after its increment, is always past the limit, so the release
// needs no test; the counter is still kept for a later change of hold mode.
// Bank is anything with the coefficient rows of a SlotBank.
template <int N, bool Holding, typename Bank = SlotBank>
inline __attribute__((always_inline)) void tick(const Bank& k, int i, SlotVector<N>& v,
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
    const Mask counter = v.counter + 1;
    const Real released = v.peak - v.peak * g.release;
    if constexpr (Holding)
        v.peak =
            select<N>((Real)(counter | (Mask)splat<N>(kCountBias)) > g.limit, released, v.peak);
    else
        v.peak = released;
    // A value equal to the held peak also restarts the hold.
    v.counter = counter & ~(Mask)(level >= v.peak);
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
    g.limit = splat<N>(holdLimit + kCountBias);
    g.release = release;
    g.smoothing = smoothing;
    auto tickAt = [&](int t) __attribute__((always_inline))
    {
        g.s = splat<N>(in[t + 4]);
        g.x1 = splat<N>(in[t + 3]);
        g.x2 = splat<N>(in[t + 2]);
        g.x3 = splat<N>(in[t + 1]);
        g.x4 = splat<N>(in[t]);
#pragma GCC unroll 16
        for (int j = 0; j < Vectors; ++j)
            tick<N, Holding>(k, begin + j * N, v[j], g);
    };
    // Four ticks in a row bring the filter histories back to their own
    // registers, so they need no moves between ticks.
    int t = 0;
    for (; t + 4 <= ticks; t += 4)
    {
        tickAt(t);
        tickAt(t + 1);
        tickAt(t + 2);
        tickAt(t + 3);
    }
    for (; t < ticks; ++t)
        tickAt(t);
#pragma GCC unroll 16
    for (int j = 0; j < Vectors; ++j)
        v[j].store(k, begin + j * N);
}

// Ticks the slots Begin .. End - 1 over gathered inputs, with enough vectors
// in flight per pass that their independent recursions hide each filter's latency.
template <int N, int Begin, int End, bool Holding>
inline __attribute__((always_inline)) void tickGroup(SlotBank& k, const double* in, int ticks,
                                                     double holdLimit, double release,
                                                     double smoothing)
{
    constexpr int kVectors = (End - Begin) / N;
    constexpr int kBatch = N == 1 ? 4 : (N == 2 ? 2 : 3);
    int j = 0;
    for (; j + kBatch <= kVectors; j += kBatch)
        tickGathered<N, kBatch, Holding>(k, Begin + j * N, in, ticks, holdLimit, release,
                                         smoothing);
    if constexpr (kVectors % kBatch != 0)
        tickGathered<N, kVectors % kBatch, Holding>(k, Begin + j * N, in, ticks, holdLimit, release,
                                                    smoothing);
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
    g.limit = splat<N>(holdLimit + kCountBias);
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

} // namespace analyzer_kernels
