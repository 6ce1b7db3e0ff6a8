/*
 * Draws the preset bar's icon buttons from point lists and rects that each class recomputes from
 * its rect in the constructor and in setViewSize. A click becomes a value saying which half or
 * state was hit, and valueChanged then reports it. Two-part buttons keep their own hover and
 * pressed flags per half beside the base's flags. The undo and redo icon comes from a free
 * function that strokes a clipped circle and adds a head.
 */
#include "PresetBarButtons.h"

#include "BoundedText.h"
#include "PresetBarDrawing.h"
#include "QorDrawContext.h"
#include "SkinColors.h"
#include "SkinFonts.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

namespace
{
bool contains(const QorRect& r, const QorPoint& p)
{
    // Edges count as inside, so a point exactly on the centre line shared by two adjacent areas
    // lies in both.
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

QorPoint floorCentre(const QorRect& r)
{
    // Floored centre: left 0 and right 45 give x 22.
    return QorPoint{std::floor((r.left + r.right) / 2.0), std::floor((r.top + r.bottom) / 2.0)};
}

const SkinColor kArrowFrame = makeSkinColor(127, 127, 124, 200);
const SkinColor kArrowFramePressed = makeSkinColor(200, 200, 200, 200);
const SkinColor kArrowFill = makeSkinColor(127, 127, 124, 200);
} // namespace

// Previous and next arrows.

PresetBarNudgeControl::PresetBarNudgeControl(const QorRect& rect, std::int32_t tag)
    : PresetBarBasicControl(rect, tag)
{
    layoutArrows();
}

void PresetBarNudgeControl::setViewSize(const QorRect& newRect)
{
    // The rect is stored first so the arrows are laid out from the new rect; the base then updates
    // its own state and the inner rect.
    rect = newRect;
    layoutArrows();
    PresetBarBasicControl::setViewSize(newRect);
}

void PresetBarNudgeControl::layoutArrows()
{
    const QorPoint c = floorCentre(rect);
    const double cx = c.x, cy = c.y;
    leftArea = QorRect{cx - 20, cy - 10, cx, cy + 10};
    rightArea = QorRect{cx, cy - 10, cx + 20, cy + 10};
    // Eight points outline one arrow, with the first and last on the tip, 17 pixels from the
    // centre. The shaft runs from 6.2 to 9.8 and the head from 9.8 to 17, with half-heights 3.2
    // and 6.4. The same offsets, mirrored, give both arrows, each inside its 20 by 20 area.
    const double dx[8] = {17, 9.8, 9.8, 6.2, 6.2, 9.8, 9.8, 17};
    const double dy[8] = {0, -6.4, -3.2, -3.2, 3.2, 3.2, 6.4, 0};
    for (int k = 0; k < 8; ++k)
    {
        leftArrow[k] = QorPoint{cx - dx[k], cy + dy[k]};
        rightArrow[k] = QorPoint{cx + dx[k], cy + dy[k]};
    }
}

void PresetBarNudgeControl::draw(QorDrawContext* context)
{
    if (!context) return;
    drawBackground(context);
    context->setLineWidth(1.2);
    const SkinColor hoverFill = makeSkinColor(187, 187, 184, 255);
    const struct
    {
        const QorPoint* points;
        bool pressed, hovered;
    } arrows[2] = {{leftArrow, pressedLeft != 0, hoverLeft != 0},
                   {rightArrow, pressedRight != 0, hoverRight != 0}};
    for (const auto& a : arrows)
    {
        // Each arrow's frame follows its own pressed flag, and its fill its own hover flag.
        context->setFrameColor(a.pressed ? &kArrowFramePressed : &kArrowFrame);
        context->setFillColor(a.hovered ? &hoverFill : &kArrowFill);
        context->drawPolygon(a.points, 8, QorDrawFilledAndStroked);
    }
}

int PresetBarNudgeControl::onMouseDown(const QorPoint& where, QorButtonState buttons)
{
    if (!(buttons & (QorLeftButton | QorDoubleClick))) return QorMouseHandled;
    flashCounter = kFlashTicks;
    pressedLeft = pressedRight = 0;
    if (contains(leftArea, where))
    {
        pressedLeft = 1;
        value = 0.0;
    }
    // Both checks run. On the centre line both areas hold the point, the right one is tested last,
    // so the value ends at 1 with both arrows pressed.
    if (contains(rightArea, where))
    {
        pressedRight = 1;
        value = 1.0;
    }
    invalidateView();
    valueChanged();
    return QorMouseHandled;
}

void PresetBarNudgeControl::hoverFrom(const QorPoint& where)
{
    hoverLeft = contains(leftArea, where) ? 1 : 0;
    hoverRight = contains(rightArea, where) ? 1 : 0;
    invalidateView();
}

int PresetBarNudgeControl::onMouseMoved(const QorPoint& where, QorButtonState)
{
    // The base's flags are set as in PresetBarBasicControl::onMouseMoved, then each arrow's hover
    // follows the pointer.
    pressed = 0;
    highlight = 1;
    invalidateView();
    hoverFrom(where);
    return QorMouseHandled;
}

int PresetBarNudgeControl::onMouseUp(const QorPoint&, QorButtonState)
{
    pressed = 0;
    invalidateView();
    pressedLeft = pressedRight = 0;
    invalidateView();
    return QorMouseHandled;
}

int PresetBarNudgeControl::onMouseEntered(const QorPoint& where, QorButtonState)
{
    highlight = 1;
    flashCounter = 0;
    invalidateView();
    hoverFrom(where);
    return QorMouseHandled;
}

int PresetBarNudgeControl::onMouseExited(const QorPoint&, QorButtonState)
{
    pressed = highlight = 0;
    flashCounter = kFlashTicks;
    invalidateView();
    // The per-arrow flags are cleared here; countDownFlash clears only the base's pressed and
    // highlight.
    pressedLeft = pressedRight = hoverLeft = hoverRight = 0;
    invalidateView();
    return QorMouseHandled;
}

// Preset name.

PresetBarNameControl::PresetBarNameControl(const QorRect& rect, std::int32_t tag)
    : PresetBarBasicControl(rect, tag)
{
    layoutText();
    setName("Default");
}

void PresetBarNameControl::setViewSize(const QorRect& newRect)
{
    rect = newRect;
    layoutText();
    PresetBarBasicControl::setViewSize(newRect);
}

void PresetBarNameControl::layoutText()
{
    const double l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    // The text keeps 15 pixels clear on each side, and the triangle sits in the right margin
    // between r-14 and r-5.
    textRect = QorRect{l + 15, t, r - 15, b};
    // Each triangle repeats its first point to close it. The down one has its tip at t+14 below a
    // base at t+8; the up one has its tip at t+6 above a base at t+12.
    const QorPoint down[4] = {{r - 14, t + 8}, {r - 5, t + 8}, {r - 9, t + 14}, {r - 14, t + 8}};
    const QorPoint up[4] = {{r - 14, t + 12}, {r - 5, t + 12}, {r - 9, t + 6}, {r - 14, t + 12}};
    std::memcpy(downTriangle, down, sizeof down);
    std::memcpy(upTriangle, up, sizeof up);
}

void PresetBarNameControl::setName(const char* text)
{
    copyBounded(name, text, kNameSize);
}

void PresetBarNameControl::draw(QorDrawContext* context)
{
    if (!context) return;
    const SkinColor box = makeSkinColor(223, 223, 223, 255);
    context->setFrameColor(&box);
    context->setFillColor(&box);
    context->setLineWidth(1.0);
    drawRoundRect(rect, QorDrawFilledAndStroked, context, 3.0);
    context->setLineWidth(1.0);
    fitTextToWidth(name, textRect.right - textRect.left);
    const SkinColor modifiedText = makeSkinColor(100, 60, 60, 255);
    const SkinColor plainText = makeSkinColor(0, 0, 0, 255);
    context->setFont(SkinFontBar);
    context->setFontColor(modified ? &modifiedText : &plainText);
    context->drawString(name, textRect, QorAlignCenter);
    context->setLineWidth(1.0);
    const SkinColor black = makeSkinColor(0, 0, 0, 255);
    context->setFrameColor(&black);
    context->setFillColor(&black);
    // Each click toggles the value, so successive clicks alternate the triangle between down and
    // up.
    const QorPoint* triangle = value < 0.5 ? downTriangle : upTriangle;
    context->drawPolygon(triangle, 4, QorDrawFilledAndStroked);
    // Hover repaints the same triangle with a white fill while the frame stays black.
    if (highlight)
    {
        const SkinColor white = makeSkinColor(255, 255, 255, 255);
        context->setFillColor(&white);
        context->drawPolygon(triangle, 4, QorDrawFilledAndStroked);
    }
}

int PresetBarNameControl::onMouseDown(const QorPoint&, QorButtonState buttons)
{
    // Without the left button the value stays as it is; with it, the value toggles before
    // kickClick reports the click.
    if (!(buttons & QorLeftButton)) return QorMouseHandledNoMoreEvents;
    value = toggledValue(value);
    return kickClick(buttons);
}

// Undo and redo.

PresetBarUndoRedoControl::PresetBarUndoRedoControl(const QorRect& rect, std::int32_t tag)
    : PresetBarBasicControl(rect, tag)
{
    layoutHalves();
}

void PresetBarUndoRedoControl::setViewSize(const QorRect& newRect)
{
    rect = newRect;
    layoutHalves();
    PresetBarBasicControl::setViewSize(newRect);
}

void PresetBarUndoRedoControl::layoutHalves()
{
    const double l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    // Each click area is 30 pixels wide at its own edge and reaches one pixel past the rect. Both
    // icon boxes are placed from the left edge, with centres at l+19 and l+41, t+14.
    undoArea = QorRect{l - 1, t, l + 29, b};
    redoArea = QorRect{r - 29, t, r + 1, b};
    undoIconBox = QorRect{l - 7, t + 4, l + 45, t + 24};
    redoIconBox = QorRect{l + 15, t + 4, l + 67, t + 24};
}

void drawUndoRedoArrow(QorDrawContext* context, const QorRect& box, bool redo)
{
    if (!context) return;
    QorRect savedClip{};
    // The caller's clip is saved because the arc is drawn through three clips of its own, and it
    // must be restored before the head is drawn.
    context->getClipRect(savedClip);
    // Rounded to whole pixels: a box from 0 to 52 by 0 to 20 gives centre 26, 10 and a circle from
    // 20 to 32 across.
    const double cx = static_cast<int>((box.left + box.right) / 2.0 + 0.5);
    const double cy = static_cast<int>((box.top + box.bottom) / 2.0 + 0.5);
    const QorRect circle{cx - 6, cy - 6, cx + 6, cy + 6};
    // Three clips leave a 3-pixel gap below the horizontal diameter on the
    // head's side.
    const QorRect clips[3] = {
        {box.left, cy + 3, box.right, box.bottom},
        redo ? QorRect{box.left, cy, cx, cy + 3} : QorRect{cx, cy, box.right, cy + 3},
        {box.left, box.top, box.right, cy},
    };
    // With that box and redo, the band clip covers x 0 to 26 between y 10 and 13, so the arc is
    // missing only on the right between those rows.
    for (const QorRect& clip : clips)
    {
        context->setClipRect(clip);
        context->drawEllipse(circle, QorDrawStroked);
    }
    context->setClipRect(savedClip);
    const double side = redo ? 1.0 : -1.0;
    // A closed triangle over the circle's end on the diameter: a vertical edge 7 pixels from the
    // centre rising 4 pixels, and a base along the diameter back to 3 pixels. Side mirrors it to
    // the left for undo.
    const QorPoint head[4] = {
        {cx + 7 * side, cy}, {cx + 7 * side, cy - 4}, {cx + 3 * side, cy}, {cx + 7 * side, cy}};
    context->drawPolygon(head, 4, QorDrawFilledAndStroked);
}

void PresetBarUndoRedoControl::draw(QorDrawContext* context)
{
    if (!context) return;
    drawBackground(context);
    context->setLineWidth(1.5);
    // Frame and fill share each half's colour, so the head is filled in the arc's colour.
    const SkinColor* left = hoverLeft ? &SkinColorLightGrey : &SkinColorGrey;
    context->setFrameColor(left);
    context->setFillColor(left);
    drawUndoRedoArrow(context, undoIconBox, false);
    const SkinColor* right = hoverRight ? &SkinColorLightGrey : &SkinColorGrey;
    context->setFrameColor(right);
    context->setFillColor(right);
    drawUndoRedoArrow(context, redoIconBox, true);
}

void PresetBarUndoRedoControl::hoverFrom(const QorPoint& where)
{
    hoverLeft = contains(undoArea, where) ? 1 : 0;
    hoverRight = contains(redoArea, where) ? 1 : 0;
    invalidateView();
}

int PresetBarUndoRedoControl::onMouseDown(const QorPoint& where, QorButtonState buttons)
{
    if (!(buttons & (QorLeftButton | QorDoubleClick))) return QorMouseHandled;
    flashCounter = kFlashTicks;
    // A point in both areas ends at 1, from the later test.
    if (contains(undoArea, where)) value = 0.0;
    if (contains(redoArea, where)) value = 1.0;
    invalidateView();
    valueChanged();
    return QorMouseHandled;
}

int PresetBarUndoRedoControl::onMouseMoved(const QorPoint& where, QorButtonState)
{
    pressed = 0;
    highlight = 1;
    invalidateView();
    hoverFrom(where);
    return QorMouseHandled;
}

int PresetBarUndoRedoControl::onMouseUp(const QorPoint&, QorButtonState)
{
    pressed = 0;
    invalidateView();
    return QorMouseHandled;
}

int PresetBarUndoRedoControl::onMouseEntered(const QorPoint& where, QorButtonState)
{
    highlight = 1;
    flashCounter = 0;
    invalidateView();
    hoverFrom(where);
    return QorMouseHandled;
}

int PresetBarUndoRedoControl::onMouseExited(const QorPoint&, QorButtonState)
{
    pressed = highlight = 0;
    flashCounter = kFlashTicks;
    invalidateView();
    // Leaving clears both halves' hover, which countDownFlash does not touch.
    hoverLeft = hoverRight = 0;
    invalidateView();
    return QorMouseHandled;
}

// A/B switch.

ABCompPresetBarControl::ABCompPresetBarControl(const QorRect& rect, std::int32_t tag)
    : PresetBarBasicControl(rect, tag)
{
    layoutLetters();
}

void ABCompPresetBarControl::setViewSize(const QorRect& newRect)
{
    rect = newRect;
    layoutLetters();
    PresetBarBasicControl::setViewSize(newRect);
}

void ABCompPresetBarControl::layoutLetters()
{
    const QorPoint c = floorCentre(rect);
    // A 52 by 18 box around the floored centre. Each letter rect spans one half and sits one pixel
    // higher, with a 2-pixel slash on the centre line.
    box = QorRect{c.x - 26, c.y - 9, c.x + 26, c.y + 9};
    letterA = QorRect{c.x - 26, c.y - 10, c.x, c.y + 8};
    slash = QorRect{c.x - 1, c.y - 9, c.x + 1, c.y + 9};
    letterB = QorRect{c.x + 1, c.y - 10, c.x + 26, c.y + 8};
}

void ABCompPresetBarControl::draw(QorDrawContext* context)
{
    if (!context) return;
    drawBackground(context);
    context->setLineWidth(1.0);
    context->setFont(SkinFontBar);
    context->setFontColor(highlight ? &SkinColorLightGrey : &SkinColorGrey);
    context->drawString("A", letterA, QorAlignCenter);
    context->drawString("/", slash, QorAlignCenter);
    context->drawString("B", letterB, QorAlignCenter);
    // All three glyphs are drawn dim first, then the active letter is drawn again in near-white
    // over its dim copy.
    context->setFontColor(&SkinColorNearWhite);
    if (value < 0.5)
        context->drawString("A", letterA, QorAlignCenter);
    else
        context->drawString("B", letterB, QorAlignCenter);
}

int ABCompPresetBarControl::onMouseDown(const QorPoint&, QorButtonState buttons)
{
    // Unlike the nudge and undo buttons, a click without the left button is reported as not
    // handled.
    if (!(buttons & QorLeftButton)) return QorMouseNotHandled;
    value = toggledValue(value);
    pressAndNotify();
    return QorMouseHandled;
}

// A/B copy.

ABCopyPresetBarControl::ABCopyPresetBarControl(const QorRect& rect, std::int32_t tag)
    : PresetBarBasicControl(rect, tag)
{
    layoutArrow();
}

void ABCopyPresetBarControl::setViewSize(const QorRect& newRect)
{
    rect = newRect;
    layoutArrow();
    PresetBarBasicControl::setViewSize(newRect);
}

void ABCopyPresetBarControl::layoutArrow()
{
    const QorPoint c = floorCentre(rect);
    box = QorRect{c.x - 26, c.y - 9, c.x + 26, c.y + 9};
    // The same eight-point shape as the nudge arrows, smaller and pointing right: tip at +5.68,
    // head back to -1.136, shaft to -4.544, with half-heights 2.88 and 5.76.
    const double dx[8] = {5.68, -1.136, -1.136, -4.544, -4.544, -1.136, -1.136, 5.68};
    const double dy[8] = {0, -5.76, -2.88, -2.88, 2.88, 2.88, 5.76, 0};
    for (int k = 0; k < 8; ++k)
        arrow[k] = QorPoint{c.x + dx[k], c.y + dy[k]};
}

void ABCopyPresetBarControl::draw(QorDrawContext* context)
{
    if (!context) return;
    drawBackground(context);
    context->setLineWidth(1.2);
    const SkinColor hoverFill = makeSkinColor(205, 138, 138, 255);
    context->setFrameColor(pressed ? &kArrowFramePressed : &kArrowFrame);
    context->setFillColor(highlight ? &hoverFill : &kArrowFill);
    context->drawPolygon(arrow, 8, QorDrawFilledAndStroked);
    context->setFont(SkinFontBar);
    context->setFontColor(highlight ? &SkinColorLightGrey : &SkinColorGrey);
    const QorRect left{box.left + 5, box.top - 1, box.left + 15, box.bottom - 1};
    const QorRect right{box.right - 15, box.top - 1, box.right - 5, box.bottom - 1};
    // With direction set, A is drawn left of the arrow and B right, reading A to B; otherwise the
    // letters swap. The letter rects are 10 pixels wide, 5 in from the box edges and one pixel
    // higher.
    context->drawString(direction ? "A" : "B", left, QorAlignCenter);
    context->drawString(direction ? "B" : "A", right, QorAlignCenter);
}

int ABCopyPresetBarControl::onMouseDown(const QorPoint&, QorButtonState buttons)
{
    if (!(buttons & QorLeftButton)) return QorMouseNotHandled;
    // The toggled value is what the listener receives; direction changes only through
    // setDirectionAToB.
    value = toggledValue(value);
    pressAndNotify();
    return QorMouseHandled;
}

// Settings button and the settings panel's exit area.

void PresetBarConfigMenuButton::draw(QorDrawContext* context)
{
    if (!context) return;
    drawBackground(context);
    const QorPoint c = floorCentre(rect);
    // Hover overrides the open state's colour with light grey, and a press brings back near-white.
    const SkinColor* colour = value > 0.5 ? &SkinColorNearWhite : &SkinColorGrey;
    if (highlight) colour = &SkinColorLightGrey;
    if (pressed) colour = &SkinColorNearWhite;
    context->setFrameColor(colour);
    context->setLineWidth(1.0);
    // Three 14-pixel lines: at the centre and 4 pixels above and below it.
    for (double y : {c.y, c.y - 4, c.y + 4})
        context->drawLine(c.x - 7, y, c.x + 7, y);
}

int PresetBarConfigMenuButton::onMouseDown(const QorPoint&, QorButtonState buttons)
{
    // A momentary click: the value is left as it is, and pressed ends before returning.
    return kickClick(buttons);
}

void QorConfigMenuExitButton::draw(QorDrawContext*) {}

int QorConfigMenuExitButton::onMouseDown(const QorPoint&, QorButtonState buttons)
{
    return kickClick(buttons);
}
