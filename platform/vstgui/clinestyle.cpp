/*
 * Builds line styles, copying any dash pattern into the style's own vector, and defines the solid
 * and on-off dash presets.
 */
#include "vstgui/clinestyle.h"

namespace VSTGUI
{

CLineStyle::CLineStyle(LineCap c, LineJoin j, CCoord phase, uint32_t dashCount,
                       const CCoord* lengths)
    : cap(c), join(j), dashPhase(phase)
{
    // A null array or a zero count leaves the dash list empty.
    if (lengths && dashCount > 0) dashLengths.assign(lengths, lengths + dashCount);
}

CLineStyle::CLineStyle(LineCap c, LineJoin j, CCoord phase, const CoordVector& lengths)
    : cap(c), join(j), dashPhase(phase), dashLengths(lengths)
{
}

namespace
{
const CCoord kOnOffDashLengths[] = {1., 1.};
}

const CLineStyle kLineSolid;
const CLineStyle kLineOnOffDash(CLineStyle::kLineCapButt, CLineStyle::kLineJoinMiter, 0., 2,
                                kOnOffDashLengths);

} // namespace VSTGUI
