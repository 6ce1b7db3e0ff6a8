/*
 * Declares a reference-counted gradient that only the static create functions can build; its
 * colour stops stay sorted by start offset.
 */
#pragma once

#include "vstgui/ccolor.h"
#include "vstgui/vstguibase.h"

#include <map>

namespace VSTGUI
{

class CGradient : public ReferenceCounted
{
public:
    using ColorStopMap = std::multimap<double, CColor>;

    static CGradient* create(double color1Start, double color2Start, const CColor& color1,
                             const CColor& color2);
    static CGradient* create(const ColorStopMap& stops);

    void addColorStop(double start, const CColor& color);
    const ColorStopMap& getColorStops() const { return colorStops; }

private:
    explicit CGradient(const ColorStopMap& stops) : colorStops(stops) {}
    // Stops with equal offsets stay in the order they were added.
    ColorStopMap colorStops;
};

} // namespace VSTGUI
