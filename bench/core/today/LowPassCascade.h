#pragma once
// The kernels' helpers as they were before both analyzers ran side by
// side, for the processor benchmark's second yardstick.
// The analyzer's eighth-order low-passes: four biquad sections in a row, run
// one after the other or side by side. For the analyzer's kernels only.

#include "BandpassDesign.h"
#include "SlotLanes.h"

namespace today_kernels
{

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

// A low-pass over a run of samples, its four sections computed side by side:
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

} // namespace today_kernels
