#pragma once
// The kernels' helpers as they were before both analyzers ran side by
// side, for the processor benchmark's second yardstick.
// Vectors of doubles for the analyzer's kernels; only the kernels include this.

#include <cstdint>
#include <cstring>

// The vector helpers below are always inlined into one kernel of the matching
// width and never called across an ABI boundary, so the note that 32-byte
// vectors would be passed differently without AVX does not apply.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace today_kernels
{

// Added to and taken from every recursive filter output, which flushes
// denormal values to zero.
constexpr double kFlush = 1e-30;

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

} // namespace today_kernels
