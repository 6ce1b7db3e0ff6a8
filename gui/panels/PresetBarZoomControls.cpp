/*
 * Provides two controls: a zoom button that shows the zoom factor as a percentage, and a hatched
 * corner. The button holds the factor in `zoom`, and `value` is 1 while the menu is open.
 * userChange is set only by mouse or wheel input, and setZoomFactor() clears it, so a factor set
 * by code is not treated as a user change. Clicks are also passed to the menu handler. The corner
 * draws its shading and claims every mouse and wheel event without acting on them.
 */
#include "PresetBarZoomControls.h"

#include "PresetBarZoomMenu.h"
#include "QorDrawContext.h"
#include "SkinColors.h"
#include "ZoomRange.h"

#include <cstdio>

PresetBarScaleMenuButton::PresetBarScaleMenuButton(const QorRect& rect)
    : PresetBarMenuButton(rect, kZoomTag, "100%")
{
    value = 0.0;
    // The button starts with the menu closed and its label showing the factor 1.0.
    setZoomFactor(1.0);
}

void PresetBarScaleMenuButton::clampZoom()
{
    zoom = ZoomRange(zoom);
}

void PresetBarScaleMenuButton::setZoomFactor(double newZoom)
{
    zoom = newZoom;
    char text[kLabelSize];
    // Factors reach here already limited; anything else still prints sanely.
    const double percent = newZoom * 100.0 + 0.5;
    // Example: 1.234 becomes 123.9, which prints as "123%". NaN or a huge factor prints as 0.
    const int shown = percent > -1e6 && percent < 1e6 ? static_cast<int>(percent) : 0;
    std::snprintf(text, sizeof text, "%d%%", shown);
    setLabel(text);
    userChange = 0;
}

void PresetBarScaleMenuButton::draw(QorDrawContext* context)
{
    if (!context) return;
    drawBackground(context);
    context->setFont(font);
    if (value > 0.5)
    {
        // A soft halo of faint copies around the label while the menu is open.
        const SkinColor halo = makeSkinColor(208, 224, 238, 30);
        context->setFontColor(&halo);
        // The offsets form two rings of eight copies each, at a distance of 2 and of 1 pixel, all
        // drawn with alpha 30.
        static const int offsets[16][2] = {{2, 0},  {2, 2},   {0, 2},  {-2, 2}, {-2, 0}, {-2, -2},
                                           {0, -2}, {2, -2},  {1, 0},  {1, 1},  {0, 1},  {-1, 1},
                                           {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
        for (const auto& d : offsets)
        {
            const QorRect moved{rect.left + d[0], rect.top + d[1], rect.right + d[0],
                                rect.bottom + d[1]};
            context->drawString(label, moved, QorAlignCenter);
        }
        context->setFontColor(&SkinColorNearWhite);
        context->drawString(label, rect, QorAlignCenter);
    }
    else
    {
        context->setFontColor(&SkinColorGrey);
    }
    if (highlight) context->setFontColor(&SkinColorLightGrey);
    if (pressed) context->setFontColor(&SkinColorNearWhite);
    context->drawString(label, rect, QorAlignCenter);
}

int PresetBarScaleMenuButton::onMouseDown(const QorPoint& where, QorButtonState buttons)
{
    // A double click, or a click with Ctrl or Alt, resets the zoom to 1.0 and closes the menu
    // instead of toggling it.
    if (buttons & (QorDoubleClick | QorControl | QorAlt))
    {
        userChange = 1;
        zoom = 1.0;
        value = 0.0;
        valueChanged();
        invalidateView();
        if (menuHandler) menuHandler->closeMenu();
        // Reported as not handled, so the view passes the click on.
        return 4;
    }
    userChange = 0;
    if (buttons & QorLeftButton)
    {
        // A left click toggles whether the menu is open. The menu handler still receives every
        // click that is not a reset.
        value = toggledValue(value);
        pressAndNotify();
    }
    if (menuHandler) menuHandler->onMouseDown(where, buttons);
    return QorMouseHandled;
}

bool PresetBarScaleMenuButton::onWheel(const QorPoint&, float distance, QorButtonState buttons)
{
    userChange = 1;
    double d = distance;
    // Beyond ±0.1 the wheel distance becomes one step, and smaller distances are used as they are.
    // Example: at 1.00, one step up gives 1.05, or 1.01 with Shift, before clampZoom() applies
    // ZoomRange.
    if (d > 0.1)
        d = 1.0;
    else if (d < -0.1)
        d = -1.0;
    zoom += d * ((buttons & QorShift) ? 0.01 : 0.05);
    clampZoom();
    valueChanged();
    invalidateView();
    return true;
}

void PresetBarScaleCornerControl::draw(QorDrawContext* context)
{
    if (!context) return;
    const double l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    context->setLineWidth(1.0);
    const SkinColor shade = makeSkinColor(0, 0, 0, 50);
    context->setFillColor(&shade);
    context->setFrameColor(&shade);
    // The filled triangle covers the lower-right half of the control.
    const QorPoint triangle[4] = {{l, b}, {r, b}, {r, t}, {l, b}};
    context->drawPolygon(triangle, 4, QorDrawFilled);
    context->setLineWidth(2.0);
    const SkinColor hatch = makeSkinColor(255, 255, 255, 100);
    context->setFillColor(&hatch);
    context->setFrameColor(&hatch);
    // Six diagonal lines, 4 pixels apart, run from the bottom edge at l + 4k to the right edge at
    // t + 4k.
    for (int k = 0; k <= 5; ++k)
    {
        context->moveTo(QorPoint{l + 4.0 * k, b});
        context->lineTo(QorPoint{r, t + 4.0 * k});
    }
}

int PresetBarScaleCornerControl::onMouseDown(const QorPoint&, QorButtonState)
{
    // Each mouse handler reports the event as handled without acting, so the corner claims clicks,
    // drags and wheel turns over its area.
    return QorMouseHandled;
}

int PresetBarScaleCornerControl::onMouseMoved(const QorPoint&, QorButtonState)
{
    return QorMouseHandled;
}

int PresetBarScaleCornerControl::onMouseUp(const QorPoint&, QorButtonState)
{
    return QorMouseHandled;
}

bool PresetBarScaleCornerControl::onWheel(const QorPoint&, float, QorButtonState)
{
    return true;
}
