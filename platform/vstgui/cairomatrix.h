#pragma once

#include <cairo.h>

#include <cmath>

namespace VSTGUI
{

// Whether cairo takes the matrix: finite, invertible and not near singular. A cairo context handed
// any other matrix falls into an error state for good and never draws again, so such a matrix is
// checked here first and what it would have drawn (a shape collapsed to nothing) is skipped.
inline bool cairoAcceptsMatrix(const cairo_matrix_t& m)
{
    // Far beyond any zoom either way; nearer to singular, cairo's own arithmetic overflows and
    // fails the context just the same.
    constexpr double kLimit = 1e9;
    auto sane = [](const cairo_matrix_t& a)
    {
        for (double v : {a.xx, a.yx, a.xy, a.yy, a.x0, a.y0})
            if (!(std::fabs(v) <= kLimit)) return false; // also false for not a number
        return true;
    };
    if (!sane(m)) return false;
    // cairo's own test: a determinant that is finite and not zero (a tiny scale squared may
    // underflow to zero although both factors are not).
    const double det = m.xx * m.yy - m.yx * m.xy;
    if (!std::isfinite(det) || det == 0.) return false;
    cairo_matrix_t inverse = m;
    return cairo_matrix_invert(&inverse) == CAIRO_STATUS_SUCCESS && sane(inverse);
}

} // namespace VSTGUI
