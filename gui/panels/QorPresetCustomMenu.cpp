/*
 * A scrollable list control: `layout` turns the control's rectangle into a list area, a scrollbar
 * track, a column count and a visible row count. `placeCells` then lays the cells out from those
 * values, filling each column from top to bottom. `updateScroll` turns `scrollPosition`, a value
 * from 0 to 1, into the content offset and the thumb rectangle. The mouse and wheel handlers
 * change the selection or the scroll position. A pick, or a click beside the cells, is reported
 * through `valueChanged`, and `clickedOutside` tells the two apart. `draw` paints the cells
 * shifted by the content offset.
 */
#include "QorPresetCustomMenu.h"

#include "PresetBarDrawing.h"
#include "QorDrawContext.h"
#include "SkinColors.h"
#include "SkinFonts.h"
#include "UnitInterval.h"

#include <algorithm>
#include <cmath>

namespace
{
bool contains(const QorRect& r, const QorPoint& p)
{
    // Right and bottom edges are excluded, so a point on the border between two cells belongs only
    // to the lower or right one.
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

const SkinColor kListFrame = makeSkinColor(208, 224, 238, 200);
const SkinColor kListFill = makeSkinColor(22, 23, 26, 150);
const SkinColor kCellText = makeSkinColor(184, 184, 184, 255);
const SkinColor kSelectedText = makeSkinColor(245, 246, 249, 255);
const SkinColor kOuterFrame = makeSkinColor(184, 184, 184, 255);
const SkinColor kTrackFill = makeSkinColor(0, 0, 0, 60);
} // namespace

QorPresetCustomMenu::QorPresetCustomMenu(const QorRect& rect, std::int32_t tag)
    : QorCustomControl(rect, tag, nullptr, ControlTypeCustom, 0.5),
      highlightColor(makeSkinColor(50, 88, 141, 255))
{
    for (Cell& cell : cells)
        cell = Cell{QorRect{0, 0, 0, 0}, -1};
    // Called from the constructor, the virtual `layout` and `rebuildList` resolve to this class's
    // own versions, which place no cells.
    layout();
}

void QorPresetCustomMenu::setViewSize(const QorRect& newRect)
{
    QorCustomControl::setViewSize(newRect);
    layout();
}

void QorPresetCustomMenu::layout()
{
    listArea = rect;
    if (scrollbarShown)
    {
        // The track is 16 pixels wide, but the list stops 19 pixels from the right edge, which
        // leaves a 3-pixel gap. The 10-pixel thumb here is only a placeholder until `updateScroll`
        // sizes it.
        trackRect = QorRect{rect.right - kScrollbarWidth, rect.top, rect.right, rect.bottom};
        thumbRect = QorRect{trackRect.left, rect.top, trackRect.right, rect.top + 10.0};
        listArea.right = rect.right - kScrollbarGap;
    }
    const double listWidth = listArea.right - listArea.left;
    const double listHeight = listArea.bottom - listArea.top;
    // Cells are 200 pixels wide, or narrower if the list is. A list 181 wide gets one 181-pixel
    // column; a list 450 wide gets two 200-pixel columns.
    cellWidth = 200;
    if (listWidth < cellWidth) cellWidth = static_cast<int>(listWidth);
    // A list narrower than a pixel still gets cells one pixel wide, so that no
    // rule below divides by zero.
    if (cellWidth < 1) cellWidth = 1;
    columnCount = std::max(1, static_cast<int>(listWidth / cellWidth));
    // With 20-pixel cells, a list 100 pixels high shows 5 rows; it always counts at least one.
    visibleRows = std::max(1, static_cast<int>(listHeight / cellHeight));
    scrollPosition = 0.0;
    contentOffset = 0.0;
    rebuildList();
}

void QorPresetCustomMenu::rebuildList()
{
    placeCells(0);
}

void QorPresetCustomMenu::getCellText(int, char out[kCellTextSize])
{
    out[0] = '\0';
}

void QorPresetCustomMenu::placeCells(int count)
{
    cellCount = std::max(0, std::min(count, kMaxCells));
    // Rows per column round up: 7 cells in 2 columns need 4 rows.
    rowsPerColumn = (cellCount + columnCount - 1) / columnCount;
    // A short list is stretched to one row fewer than fits. With `visibleRows` at 1 this gives 0,
    // and the loop below then leaves every cell empty.
    if (rowsPerColumn < visibleRows) rowsPerColumn = visibleRows - 1;
    for (int i = 0; i < kMaxCells; ++i)
    {
        if (i >= cellCount || rowsPerColumn <= 0)
        {
            cells[i] = Cell{QorRect{0, 0, 0, 0}, -1};
            continue;
        }
        // Filling goes down a column first: with 4 rows per column, cell 5 lands in column 1, row
        // 1.
        const int column = i / rowsPerColumn;
        const int row = i % rowsPerColumn;
        const double left = listArea.left + marginX + column * cellWidth;
        const double top = listArea.top + marginY + row * cellHeight;
        cells[i] = Cell{QorRect{left, top, left + cellWidth, top + cellHeight}, i};
    }
    // A selection or hover past the new count no longer names a cell, so it drops to -1.
    if (selectedCell >= cellCount) selectedCell = -1;
    if (hoveredCell >= cellCount) hoveredCell = -1;
    updateScroll();
}

void QorPresetCustomMenu::updateScroll()
{
    // This is how far the content can move up. With 5 visible rows and 12 rows per column, low is
    // -140; a list that fits gives a positive value, which becomes 0, so it cannot scroll.
    const double low = static_cast<double>(visibleRows - rowsPerColumn) * cellHeight;
    scrollRangeLow = low > 0.0 ? 0.0 : low;
    scrollRangeHigh = 0.0;
    scrollPosition = clampToUnit(scrollPosition);
    // A position of 0.5 with a range of -140 gives an offset of -70.
    contentOffset = -scrollPosition * std::fabs(scrollRangeLow);
    contentOffset = std::min(scrollRangeHigh, std::max(scrollRangeLow, contentOffset));

    const double trackHeight = trackRect.bottom - trackRect.top;
    // The thumb shows the visible share of the rows: 5 of 12 rows on a 120-pixel track gives a
    // 50-pixel thumb with 70 pixels of travel.
    const double shown =
        rowsPerColumn > 0 ? clampToUnit(static_cast<double>(visibleRows) / rowsPerColumn) : 1.0;
    const double thumbLength = trackHeight * shown;
    thumbTravel = trackHeight - thumbLength;
    const double top = trackRect.top + scrollPosition * thumbTravel;
    thumbRect = QorRect{trackRect.left, top, trackRect.right, top + thumbLength};
}

void QorPresetCustomMenu::setScrollPosition(double position)
{
    scrollPosition = clampToUnit(position);
    updateScroll();
    invalidateView();
}

int QorPresetCustomMenu::getSelectedItem() const
{
    return selectedCell >= 0 && selectedCell < cellCount ? cells[selectedCell].item : -1;
}

int QorPresetCustomMenu::cellAt(const QorPoint& where) const
{
    if (!contains(listArea, where)) return -1;
    // Cell rectangles are stored unscrolled, so the point is moved into content coordinates before
    // it is tested.
    const QorPoint content{where.x, where.y - contentOffset};
    for (int i = 0; i < cellCount; ++i)
        if (cells[i].item >= 0 && contains(cells[i].rect, content)) return i;
    return -1;
}

bool QorPresetCustomMenu::inTrack(const QorPoint& where) const
{
    return scrollbarShown && contains(trackRect, where);
}

void QorPresetCustomMenu::selectCell(int cell)
{
    selectedCell = cell >= 0 && cell < cellCount ? cell : -1;
    if (selectedCell >= 0) scrollCellIntoView(selectedCell);
    invalidateView();
}

void QorPresetCustomMenu::scrollCellIntoView(int cell)
{
    // Nothing is done when the content cannot scroll.
    if (cell < 0 || cell >= cellCount || scrollRangeLow >= 0.0) return;
    const QorRect& r = cells[cell].rect;
    double offset = contentOffset;
    // A cell above the list gets its top aligned with the list's top; a cell below it gets its
    // bottom aligned with the list's bottom. For example, a bottom at 164 against a list bottom of
    // 100 gives an offset of -64, which is a position of 64/140.
    if (r.top + offset < listArea.top)
        offset = listArea.top - r.top;
    else if (r.bottom + offset > listArea.bottom)
        offset = listArea.bottom - r.bottom;
    else
        return;
    offset = std::min(scrollRangeHigh, std::max(scrollRangeLow, offset));
    scrollPosition = clampToUnit(-offset / std::fabs(scrollRangeLow));
    updateScroll();
}

int QorPresetCustomMenu::onMouseDown(const QorPoint& where, QorButtonState buttons)
{
    // Buttons other than the left one are taken without any change.
    if (!(buttons & QorLeftButton)) return QorMouseHandled;
    clickedOutside = 0;
    if (contains(listArea, where))
    {
        // A click on empty space inside the list counts as a click outside. Unlike `selectCell`, a
        // pick here does not scroll.
        const int cell = cellAt(where);
        if (cell >= 0)
        {
            selectedCell = cell;
            value = 0.0;
        }
        else
            clickedOutside = 1;
        invalidateView();
        valueChanged();
        // The pick may have closed the browser: this click wants nothing more.
        return QorMouseHandledNoMoreEvents;
    }
    if (inTrack(where))
    {
        if (buttons & QorControl)
        {
            // A Control-click centres the thumb on the pointer: on a track at 0 with a 50-pixel
            // thumb and 70 pixels of travel, a click at y 60 gives a position of 35/70, which is
            // 0.5.
            const double thumbLength = thumbRect.bottom - thumbRect.top;
            if (thumbTravel > 0.0)
                setScrollPosition((where.y - trackRect.top - thumbLength / 2.0) / thumbTravel);
        }
        else
        {
            // A plain click in the track starts a relative drag from this height, wherever the
            // thumb is.
            dragging = 1;
            dragButtons = buttons;
            lastY = where.y;
        }
        scrollbarHovered = 1;
        invalidateView();
        return QorMouseHandled;
    }
    // A click outside both the list and the track is reported too, so the panel can close.
    clickedOutside = 1;
    valueChanged();
    return QorMouseHandledNoMoreEvents;
}

int QorPresetCustomMenu::onMouseMoved(const QorPoint& where, QorButtonState buttons)
{
    // The scrollbar stays highlighted throughout a drag, even after the pointer leaves the track.
    scrollbarHovered = (dragging || inTrack(where)) ? 1 : 0;
    if (dragging && (buttons & QorLeftButton))
    {
        if (thumbTravel > 0.0)
        {
            // Movement is measured against the thumb's travel: 7 pixels out of 70 moves the
            // position by 0.1, or by 0.01 with Shift held.
            double step = (where.y - lastY) / thumbTravel;
            if (buttons & QorShift) step *= fineDragFactor;
            scrollPosition = clampToUnit(scrollPosition + step);
            updateScroll();
        }
        lastY = where.y;
    }
    hoveredCell = cellAt(where);
    invalidateView();
    return QorMouseHandled;
}

int QorPresetCustomMenu::onMouseUp(const QorPoint&, QorButtonState)
{
    // Releasing the button ends a drag, wherever the pointer is.
    dragging = 0;
    dragButtons = 0;
    invalidateView();
    return QorMouseHandled;
}

int QorPresetCustomMenu::onMouseExited(const QorPoint&, QorButtonState)
{
    hoveredCell = -1;
    scrollbarHovered = 0;
    hover = 0;
    invalidateView();
    return QorMouseHandled;
}

bool QorPresetCustomMenu::onWheel(const QorPoint& where, float distance, QorButtonState buttons)
{
    const bool overList = contains(listArea, where);
    if (overList && (buttons & QorShift))
    {
        // With Shift held, the wheel steps the selection: a turn up selects the cell above. Turns
        // of 0.1 or less are ignored. From no selection, either direction lands on cell 0.
        int cell = selectedCell;
        if (distance > 0.1f)
            cell = cell - 1;
        else if (distance < -0.1f)
            cell = cell + 1;
        else
            return true;
        // An empty list leaves the selection as it is.
        if (cellCount == 0) return true;
        cell = std::max(0, std::min(cellCount - 1, cell));
        selectedCell = cell;
        value = 0.0;
        scrollCellIntoView(cell);
        invalidateView();
        valueChanged();
        return true;
    }
    // A plain wheel turn moves 0.08 of the scroll range, however large the turn. Every wheel event
    // is taken, even one away from the list.
    if (overList || inTrack(where))
    {
        if (distance > 0.0f)
            setScrollPosition(scrollPosition - kWheelStep);
        else if (distance < 0.0f)
            setScrollPosition(scrollPosition + kWheelStep);
    }
    return true;
}

void QorPresetCustomMenu::draw(QorDrawContext* context)
{
    if (!context) return;
    context->setLineWidth(2.0);
    context->setFrameColor(&kListFrame);
    context->setFillColor(&kListFill);
    context->drawRect(rect, QorDrawFilledAndStroked);

    context->setFont(SkinFontBar);
    char text[kCellTextSize];
    for (int i = 0; i < cellCount; ++i)
    {
        const Cell& cell = cells[i];
        if (cell.item < 0) continue;
        const QorRect r{cell.rect.left, cell.rect.top + contentOffset, cell.rect.right,
                        cell.rect.bottom + contentOffset};
        // Cells that are only partly inside the list area are skipped, not clipped.
        if (r.top < listArea.top || r.bottom > listArea.bottom) continue;
        text[0] = '\0';
        getCellText(cell.item, text);
        // The last byte is forced to a terminator, so `fitTextToWidth` gets a terminated string
        // even if `getCellText` filled all 64 bytes.
        text[kCellTextSize - 1] = '\0';
        fitTextToWidth(text, cellWidth);
        if (i == selectedCell)
        {
            context->setFillColor(&highlightColor);
            drawRoundRect(r, QorDrawFilled, context, 4.0);
        }
        // The hover outline is drawn after the selection fill, so it stays visible on the selected
        // cell.
        if (i == hoveredCell)
        {
            context->setFrameColor(&kListFrame);
            drawRoundRect(r, QorDrawStroked, context, 4.0);
        }
        context->setFontColor(i == selectedCell ? &kSelectedText : &kCellText);
        const QorRect textRect{r.left + textInset, r.top + textShift, r.right,
                               r.bottom + textShift};
        context->drawString(text, textRect, QorAlignLeft);
    }

    // A soft shadow under the top edge and over the bottom edge of the list.
    static const std::uint8_t shadowAlpha[] = {225, 175, 125, 75, 25};
    context->setLineWidth(1.5);
    // Five one-pixel lines at each edge, fading from alpha 225 at the border to 25 further in.
    for (int i = 0; i < 5; ++i)
    {
        const SkinColor shade = makeSkinColor(0, 0, 0, shadowAlpha[i]);
        context->setFrameColor(&shade);
        const double top = rect.top + 1.0 + i;
        const double bottom = rect.bottom - 1.0 - i;
        context->drawLine(listArea.left, top, listArea.right, top);
        context->drawLine(listArea.left, bottom, listArea.right, bottom);
    }
    context->setLineWidth(2.0);
    context->setFrameColor(&kOuterFrame);
    context->drawRect(rect, QorDrawStroked);

    if (!scrollbarShown) return;
    context->setFillColor(&kTrackFill);
    context->drawRect(QorRect{trackRect.left + 1.0, trackRect.top + 2.0, trackRect.right - 1.0,
                              trackRect.bottom - 2.0},
                      QorDrawFilled);
    // The thumb doubles its alpha, from 100 to 200, while it is hovered or dragged.
    const SkinColor thumb =
        makeSkinColor(208, 224, 238, (scrollbarHovered || dragging) ? 200 : 100);
    context->setFillColor(&thumb);
    context->setFrameColor(&thumb);
    context->setLineWidth(1.0);
    drawRoundRect(QorRect{thumbRect.left + 3.0, thumbRect.top + 2.0, thumbRect.right - 3.0,
                          thumbRect.bottom - 2.0},
                  QorDrawFilledAndStroked, context, 4.0);
}
