#pragma once

#include <cairo.h>

#include <cmath>

namespace VSTGUI
{

// Whether cairo takes the matrix: finite and invertible. A cairo context handed any other
// matrix falls into an error state for good and never draws again, so such a matrix is
// checked here first and what it would have drawn (a shape collapsed to nothing) is skipped.
inline bool cairoAcceptsMatrix(const cairo_matrix_t& m)
{
    if (!std::isfinite(m.xx) || !std::isfinite(m.yx) || !std::isfinite(m.xy) ||
        !std::isfinite(m.yy) || !std::isfinite(m.x0) || !std::isfinite(m.y0))
        return false;
    cairo_matrix_t probe = m;
    return cairo_matrix_invert(&probe) == CAIRO_STATUS_SUCCESS;
}

} // namespace VSTGUI
