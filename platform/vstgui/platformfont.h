#pragma once
// Text on pango-cairo: realised fonts and shaped layouts. Internal to the
// layer.

#include "vstgui/cfont.h"

#include <pango/pangocairo.h>

#include <cstdint>

namespace VSTGUI
{

struct PlatformFont
{
    PangoFontDescription* description = nullptr;
    uint64_t serial = 0; // tells realised fonts apart in the layout cache
    double ascent = 0.;
    double descent = 0.;
    double capHeight = 0.;
};

// A shaped line of text, valid until the next call into the cache.
struct ShapedText
{
    PangoLayout* layout = nullptr;
    double width = 0.;
    double baseline = 0.; // from the layout's top
};

// Shapes UTF-8 text (already sanitised) in a font, reusing earlier work for
// texts drawn again. Null layout when the font cannot be realised.
// With a scale, the text is laid out at that many device pixels per unit: the
// font at its zoomed size, glyph positions on whole device pixels (widths and
// baseline are then in device pixels too).
ShapedText shapeText(const PlatformFont& font, const std::string& utf8, double scale = 1.);

// Width of text in a font, 0 for no text; -1 when the font cannot be
// realised.
CCoord measureStringWidth(const CFontDesc* font, UTF8StringPtr text);

} // namespace VSTGUI
