/*
 * Creates gradients and adds stops to them. Stops live in a multimap keyed by start offset, so a
 * repeated offset adds a second stop rather than replacing the first.
 */
#include "vstgui/cgradient.h"

namespace VSTGUI
{

CGradient* CGradient::create(double color1Start, double color2Start, const CColor& color1,
                             const CColor& color2)
{
    ColorStopMap stops;
    stops.emplace(color1Start, color1);
    stops.emplace(color2Start, color2);
    return new CGradient(stops);
}

CGradient* CGradient::create(const ColorStopMap& stops)
{
    return new CGradient(stops);
}

void CGradient::addColorStop(double start, const CColor& color)
{
    colorStops.emplace(start, color);
}

} // namespace VSTGUI
