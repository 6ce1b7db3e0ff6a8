/*
 * Draws the configuration menu's rows and handles the mouse on them: a labelled button, a version
 * line that reuses that row, a two-option switch that splits the button area in half, and a
 * two-tab page selector. Each control works out its sub-rectangles from rect when it is built and
 * again in setViewSize. Drawing and hit tests read only those stored rectangles. A left press
 * changes value and calls valueChanged, pointer movement changes only the hover fields, and each
 * handler asks for a redraw through invalidateView.
 */
#include "ConfigMenuControls.h"

#include "BoundedText.h"
#include "PresetBarDrawing.h"
#include "QorDrawContext.h"
#include "SkinColors.h"
#include "SkinFonts.h"

#include <cmath>
#include <cstdio>

namespace
{
// The row and hover fills are translucent (alpha 100), so whatever lies below shows through. The
// button, frame, selection, text and underline colours are opaque.
const SkinColor kRowFill = makeSkinColor(44, 44, 47, 100);
const SkinColor kButtonFill = makeSkinColor(44, 44, 47, 255);
const SkinColor kButtonFrame = makeSkinColor(33, 32, 31, 255);
const SkinColor kHoverFill = makeSkinColor(101, 101, 107, 100);
const SkinColor kSelectedFill = makeSkinColor(101, 101, 107, 255);
const SkinColor kBrightText = makeSkinColor(245, 246, 249, 255);
const SkinColor kUnderline = makeSkinColor(50, 88, 141, 255);

// Half-open test: a point on the right or bottom edge counts as outside, so two rectangles that
// share an edge, such as the switch's two halves, never both claim it.
bool contains(const QorRect& r, const QorPoint& p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Every shape here uses 4-pixel rounded corners; the fill colour stays set on the context
// afterwards.
void fillRound(QorDrawContext* context, const QorRect& r, const SkinColor& colour)
{
    context->setFillColor(&colour);
    drawRoundRect(r, QorDrawFilled, context, 4.0);
}

// Font and colour are set on every call because the context keeps whatever the previous drawing
// step left.
void drawText(QorDrawContext* context, const char* text, const QorRect& r, const SkinColor& colour,
              QorFont* font, int alignment)
{
    context->setFont(font);
    context->setFontColor(&colour);
    context->drawString(text, r, alignment);
}
} // namespace

// Labelled button row.

QorConfigMenuKickButton::QorConfigMenuKickButton(const QorRect& rect, std::int32_t tag,
                                                 const char* label, const char* button)
    : PresetBarBasicControl(rect, tag)
{
    // The texts are copied into the control's own arrays, so the caller's strings need not outlive
    // it.
    copyBounded(labelText, label, sizeof labelText);
    copyBounded(buttonText, button, sizeof buttonText);
    layoutRow();
}

void QorConfigMenuKickButton::setViewSize(const QorRect& newRect)
{
    // The base goes first so that rect holds the new size before the label and button areas are
    // worked out from it.
    PresetBarBasicControl::setViewSize(newRect);
    layoutRow();
}

void QorConfigMenuKickButton::layoutRow()
{
    // Each half is one pixel short of half the width, floored. A 300-wide row gives g = 149: the
    // label runs from left+20 to left+149 and the button covers the right 149 pixels, leaving 2
    // pixels between them.
    const double g = std::floor((rect.right - rect.left) / 2.0 - 1.0);
    labelRect = QorRect{rect.left + 20.0, rect.top, rect.left + g, rect.bottom};
    buttonRect = QorRect{rect.right - g, rect.top, rect.right, rect.bottom};
}

// Draws the row background and the left label; the version line and the two-way switch reuse this
// and draw their own right side.
void QorConfigMenuKickButton::drawRow(QorDrawContext* context)
{
    context->setLineWidth(1.0);
    fillRound(context, rect, kRowFill);
    drawText(context, labelText, labelRect, SkinColorGrey, SkinFontBar, QorAlignLeft);
}

void QorConfigMenuKickButton::draw(QorDrawContext* context)
{
    if (!context) return;
    drawRow(context);
    // The plain button is drawn first; on hover, the translucent fill and bright text are laid
    // over it.
    fillRound(context, buttonRect, kButtonFill);
    drawText(context, buttonText, buttonRect, SkinColorGrey, SkinFontBar, QorAlignCenter);
    if (highlight)
    {
        fillRound(context, buttonRect, kHoverFill);
        drawText(context, buttonText, buttonRect, kBrightText, SkinFontBar, QorAlignCenter);
    }
}

int QorConfigMenuKickButton::onMouseDown(const QorPoint& where, QorButtonState buttons)
{
    // Presses with other buttons are swallowed without any effect.
    if (!(buttons & QorLeftButton)) return QorMouseHandledNoMoreEvents;
    // pressed and the redraw request are set before the value fires and cleared after it, all
    // within this one call.
    pressed = 1;
    flashCounter = kFlashTicks;
    invalidateView();
    if (contains(buttonRect, where))
    {
        // Momentary: a listener called from valueChanged reads 1, and the control then rests at 0
        // again, so every click sends the same 1. A press on the label side sends nothing.
        value = 1.0;
        valueChanged();
        value = 0.0;
    }
    pressed = 0;
    invalidateView();
    return QorMouseHandledNoMoreEvents;
}

int QorConfigMenuKickButton::onMouseMoved(const QorPoint& where, QorButtonState)
{
    // Movement cancels the pressed look; the highlight follows the pointer only while it is over
    // the button.
    pressed = 0;
    highlight = contains(buttonRect, where) ? 1 : 0;
    invalidateView();
    return QorMouseHandled;
}

// Version line.

void QorConfigPluginInfoText::draw(QorDrawContext* context)
{
    if (!context) return;
    drawRow(context);
    // No button fill or hover look: buttonText appears right-aligned in the button area, in the
    // smaller info font.
    drawText(context, buttonText, buttonRect, SkinColorGrey, SkinFontInfo, QorAlignRight);
}

// Two-way switch row.

QorConfigMenu2waySwitch::QorConfigMenu2waySwitch(const QorRect& rect, std::int32_t tag,
                                                 const char* label, const char* left,
                                                 const char* right)
    : QorConfigMenuKickButton(rect, tag, label, "")
{
    // The base was built with an empty button text and laid out only the label and button; the
    // call below is the first to fill optionRects.
    copyBounded(optionTexts[0], left, sizeof optionTexts[0]);
    copyBounded(optionTexts[1], right, sizeof optionTexts[1]);
    layoutRow();
}

void QorConfigMenu2waySwitch::layoutRow()
{
    QorConfigMenuKickButton::layoutRow();
    const double g = buttonRect.right - buttonRect.left;
    // m is the horizontal middle of the button. With g = 149, m = buttonRect.left + 74.5, and both
    // options span the full height of the row.
    const double m = rect.right - g + g / 2.0;
    optionRects[0] = QorRect{buttonRect.left, rect.top, m, rect.bottom};
    optionRects[1] = QorRect{m, rect.top, rect.right, rect.bottom};
}

void QorConfigMenu2waySwitch::draw(QorDrawContext* context)
{
    if (!context) return;
    drawRow(context);
    fillRound(context, buttonRect, kButtonFill);
    for (int k = 0; k < 2; ++k)
        drawText(context, optionTexts[k], optionRects[k], SkinColorGrey, SkinFontBar,
                 QorAlignCenter);
    // The hover look lasts while the pointer is on the row.
    if (highlight && (hoveredOption == 1 || hoveredOption == 2))
    {
        const int k = hoveredOption - 1;
        fillRound(context, optionRects[k], kHoverFill);
        drawText(context, optionTexts[k], optionRects[k], kBrightText, SkinFontBar, QorAlignCenter);
    }
    // The selection is drawn last, so it covers the hover look when the pointer is on the chosen
    // option. A value above 0.5 selects the right option.
    const int selected = value > 0.5 ? 1 : 0;
    fillRound(context, optionRects[selected], kSelectedFill);
    drawText(context, optionTexts[selected], optionRects[selected], kBrightText, SkinFontBar,
             QorAlignCenter);
}

int QorConfigMenu2waySwitch::onMouseDown(const QorPoint& where, QorButtonState buttons)
{
    if (!(buttons & QorLeftButton)) return QorMouseHandledNoMoreEvents;
    pressed = 1;
    flashCounter = kFlashTicks;
    invalidateView();
    // The right half is tested first. Unlike the button row, value stays at the chosen option's
    // index.
    if (contains(optionRects[1], where))
    {
        value = 1.0;
        valueChanged();
    }
    else if (contains(optionRects[0], where))
    {
        value = 0.0;
        valueChanged();
    }
    pressed = 0;
    invalidateView();
    return QorMouseHandledNoMoreEvents;
}

int QorConfigMenu2waySwitch::onMouseMoved(const QorPoint& where, QorButtonState)
{
    // hoveredOption counts from 1 and is 0 outside both options; highlight stays on anywhere on
    // the row.
    hoveredOption = contains(optionRects[0], where) ? 1 : (contains(optionRects[1], where) ? 2 : 0);
    highlight = 1;
    invalidateView();
    return QorMouseHandled;
}

// Page tabs.

QorConfigMenuGroupSwitch::QorConfigMenuGroupSwitch(const QorRect& rect, std::int32_t tag)
    : QorHorizontalSwitch(rect, tag, nullptr, 3)
{
    // Starts on the first tab.
    value = 0.0;
    layoutTabs();
}

void QorConfigMenuGroupSwitch::setViewSize(const QorRect& newRect)
{
    QorHorizontalSwitch::setViewSize(newRect);
    layoutTabs();
}

void QorConfigMenuGroupSwitch::layoutTabs()
{
    const double L = rect.left, T = rect.top;
    const double W = rect.right - rect.left, H = rect.bottom - rect.top;
    // Truncated to whole pixels. W = 300 and H = 30 give c = 146 and h = 22, so tab 0 spans L+4 to
    // L+150 and tab 1 spans L+151 to L+297, one pixel apart, both from T+4 to T+26.
    const double c = static_cast<int>(std::floor((W - 8.0) / 2.0));
    const double h = static_cast<int>(H - 8.0);
    tabs[0] = QorRect{L + 4.0, T + 4.0, L + 4.0 + c, T + 4.0 + h};
    tabs[1] = QorRect{L + c + 5.0, T + 4.0, L + 2.0 * c + 5.0, T + 4.0 + h};
    // The hit areas keep each tab's columns but reach down to T+4+H, deeper than the drawn tab.
    for (int k = 0; k < 2; ++k)
        hits[k] = QorRect{tabs[k].left, tabs[k].top, tabs[k].right, T + 4.0 + H};
}

int QorConfigMenuGroupSwitch::tabAt(const QorPoint& where) const
{
    // Returns -1 for the one-pixel gap between the tabs and anywhere outside them.
    for (int k = 0; k < 2; ++k)
        if (contains(hits[k], where)) return k;
    return -1;
}

int QorConfigMenuGroupSwitch::onMouseDown(const QorPoint& where, QorButtonState buttons)
{
    // Unlike the rows, presses with other buttons are left to other handlers.
    if (!(buttons & QorLeftButton)) return QorMouseNotHandled;
    const int tab = tabAt(where);
    if (tab >= 0)
    {
        // value becomes the tab index, 0 or 1. endEdit and the redraw follow every left press,
        // whether it hits a tab or not.
        value = tab;
        valueChanged();
    }
    endEdit();
    invalidateView();
    return QorMouseHandledNoMoreEvents;
}

int QorConfigMenuGroupSwitch::onMouseMoved(const QorPoint& where, QorButtonState)
{
    hoveredTab = tabAt(where);
    invalidateView();
    return QorMouseHandled;
}

int QorConfigMenuGroupSwitch::onMouseEntered(const QorPoint& where, QorButtonState buttons)
{
    hover = 1;
    return onMouseMoved(where, buttons);
}

int QorConfigMenuGroupSwitch::onMouseExited(const QorPoint&, QorButtonState)
{
    hover = 0;
    // Clearing hoveredTab removes the hover fill on the next draw.
    hoveredTab = -1;
    invalidateView();
    return QorMouseHandled;
}

bool QorConfigMenuGroupSwitch::onWheel(const QorPoint&, float, QorButtonState)
{
    // Reports the wheel as handled without touching value, so scrolling never switches pages.
    return true;
}

void QorConfigMenuGroupSwitch::draw(QorDrawContext* context)
{
    if (!context) return;
    static const char* const kTabNames[2] = {"Global settings", "Plugin settings"};
    context->setLineWidth(1.0);
    context->setFillColor(&kButtonFill);
    context->setFrameColor(&kButtonFrame);
    drawRoundRect(rect, QorDrawFilledAndStroked, context, 4.0);
    for (int k = 0; k < 2; ++k)
        drawText(context, kTabNames[k], tabs[k], SkinColorGrey, SkinFontBar, QorAlignCenter);
    if (hoveredTab == 0 || hoveredTab == 1)
    {
        fillRound(context, tabs[hoveredTab], kHoverFill);
        drawText(context, kTabNames[hoveredTab], tabs[hoveredTab], kBrightText, SkinFontBar,
                 QorAlignCenter);
    }
    const int selected = getSelectedTab();
    // Any index other than 0 or 1 draws no selection.
    if (selected != 0 && selected != 1) return;
    const QorRect& tab = tabs[selected];
    fillRound(context, tab, kSelectedFill);
    QorRect savedClip{};
    // The underline clip is the tab's bottom band intersected with the current clip, so nothing is
    // painted outside what the context already allowed. With the tab's bottom at T+26, the band is
    // T+23 to T+26.
    context->getClipRect(savedClip);
    // Only the tab's bottom 3 pixels of the same shape: an underline that
    // follows its rounded corners.
    context->setClipRect(
        QorRect{std::fmax(tab.left, savedClip.left), std::fmax(tab.bottom - 3.0, savedClip.top),
                std::fmin(tab.right, savedClip.right), std::fmin(tab.bottom, savedClip.bottom)});
    fillRound(context, tab, kUnderline);
    // The clip is restored before the label so the text is not cut to the underline band.
    context->setClipRect(savedClip);
    drawText(context, kTabNames[selected], tab, kBrightText, SkinFontBar, QorAlignCenter);
}
