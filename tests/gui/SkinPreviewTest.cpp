// Composes the analyzer panel from the skin images as the editor places them,
// through our own draw context, and leaves the result in the build tree
// (analyzer-panel.png) for a person to look at.
#include "CQorBitmapWrapper.h"
#include "CQorOffscreenContextWrapper.h"
#include "PixelCanvas.h"
#include "SkinFonts.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <string>

namespace
{
struct Placed
{
    int imageId;
    QorRect rect;
    QorPoint frameOffset; // selects the film-strip frame
};

struct Label
{
    const char* text;
    QorRect rect;
};

QorRect inRightPanel(QorRect r)
{
    return QorRect{r.left + 690, r.top + 13, r.right + 690, r.bottom + 13};
}
} // namespace

TEST(SkinPreview, AnalyzerPanelComposesFromTheSkin)
{
    const Placed controls[] = {
        {19910, {0, 0, 778, 231}, {0, 0}},
        {12140, {39, 34, 71, 66}, {0, 0}},                               // PeakHold off
        {12140, {39, 99, 71, 131}, {0, 32}},                             // Peak markers
        {12140, {39, 164, 71, 196}, {0, 32}},                            // RMS bars
        {12175, inRightPanel({22.25, 27, 43.25, 48}), {8 * 21, 7 * 21}}, // frame 143: straight up
        {12140, inRightPanel({17, 86, 49, 118}), {0, 32}},               // Range 32
        {19928, inRightPanel({13, 158 + 1 / 3.0, 52, 177 + 1 / 3.0}), {0, 19}}, // IN on
        {19925, {334, 209, 449, 226}, {0, 2 * 17}},                             // L+R
    };
    const Label labels[] = {
        {"PeakHld", {35, 25, 75, 39}},
        {"off", {15, 60, 55, 74}},
        {"2s", {35, 60, 75, 74}},
        {"10s", {55, 60, 95, 74}},
        {"Peak", {35, 90, 75, 104}},
        {"off", {15, 125, 55, 139}},
        {"mrk", {35, 125, 75, 139}},
        {"crv", {55, 125, 95, 139}},
        {"RMS", {35, 155, 75, 169}},
        {"off", {15, 190, 55, 204}},
        {"bar", {35, 190, 75, 204}},
        {"crv", {55, 190, 95, 204}},
        {"0dB ref", inRightPanel({12.25, 10, 52.25, 24})},
        {"0.0", inRightPanel({12.25, 49.75, 52.25, 63.75})},
        {"Range", inRightPanel({13, 76 + 1 / 3.0, 53, 90 + 1 / 3.0})},
        {"24", inRightPanel({-7, 112, 33, 126})},
        {"32", inRightPanel({13, 112, 53, 126})},
        {"48", inRightPanel({33, 112, 73, 126})},
    };

    auto toolkit = VSTGUI::COffscreenContext::create(nullptr, 778, 231, 2.0);
    ASSERT_TRUE(toolkit);
    Brelvik::CQorOffscreenContextWrapper context(toolkit.get());
    for (const Placed& p : controls)
    {
        Brelvik::CQorBitmapWrapper bitmap(p.imageId);
        // Straight onto the toolkit context: the wrapper's drawBitmap would
        // double the destination.
        Brelvik::DrawOperations::drawBitmap(toolkit.get(), &bitmap, p.rect, p.frameOffset, 1.0f);
    }
    const SkinColor labelColour = makeSkinColor(230, 230, 230, 240);
    context.setFont(SkinFontSmall);
    context.setFontColor(&labelColour);
    for (const Label& l : labels)
        context.drawString(l.text, l.rect, QorAlignCenter);

    cairo_surface_t* surface = toolkit->getBitmap()->getPlatformBitmap()->getSurface();
    const std::string path = std::string(QOR_PREVIEW_DIR) + "/analyzer-panel.png";
    EXPECT_EQ(cairo_surface_write_to_png(surface, path.c_str()), CAIRO_STATUS_SUCCESS);

    // Plot area: dark and opaque; the knob's pointer column holds light pixels.
    const Rgba8 plot = pixelOf(surface, 2 * 300, 2 * 100);
    EXPECT_EQ(plot.a, 255);
    EXPECT_LT(plot.r + plot.g + plot.b, 60);
    const Rgba8 title = pixelOf(surface, 2 * 387, 2 * 3);
    EXPECT_EQ(title.a, 255);
}
