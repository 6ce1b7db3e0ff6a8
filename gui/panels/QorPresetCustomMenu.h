#pragma once
// The scrollable list of the preset browser: text cells laid out column by
// column, a vertical scrollbar of its own, a picked cell reported through
// valueChanged. The folder column and the preset list derive from it and say
// what the cells hold.

#include "QorBaseControl.h"

#include <cstdint>

class QorPresetCustomMenu : public QorCustomControl
{
public:
    static constexpr int kMaxCells = 512;
    static constexpr int kCellTextSize = 64;
    static constexpr int kCellHeight = 20;
    static constexpr double kScrollbarWidth = 16.0;
    // The list area ends this far left of the control's right edge.
    static constexpr double kScrollbarGap = 19.0;
    static constexpr double kWheelStep = 0.08;

    struct Cell
    {
        QorRect rect;
        int item; // -1: empty
    };

    QorPresetCustomMenu(const QorRect& rect, std::int32_t tag);

    void setViewSize(const QorRect& rect) override;
    void draw(QorDrawContext* context) override;
    int onMouseDown(const QorPoint& where, QorButtonState buttons) override;
    int onMouseMoved(const QorPoint& where, QorButtonState buttons) override;
    int onMouseUp(const QorPoint& where, QorButtonState buttons) override;
    int onMouseExited(const QorPoint& where, QorButtonState buttons) override;
    bool onWheel(const QorPoint& where, float distance, QorButtonState buttons) override;

    // Areas, cell grid and scrolling from the control's rectangle; back to the
    // top.
    virtual void layout();
    // Takes the cells anew from whatever the list shows; the bare list shows
    // nothing.
    virtual void rebuildList();
    // The text of one item, at most 63 characters.
    virtual void getCellText(int index, char out[kCellTextSize]);

    // -1 for none; the cell is scrolled into view.
    void selectCell(int cell);
    int getSelectedCell() const { return selectedCell; }
    // The item of the selected cell, or -1.
    int getSelectedItem() const;
    int getHoveredCell() const { return hoveredCell; }
    int getCellCount() const { return cellCount; }
    const Cell& getCell(int index) const { return cells[index]; }
    // The cell under a point, after scrolling; -1 for none.
    int cellAt(const QorPoint& where) const;
    void scrollCellIntoView(int cell);

    // Set by a click beside the cells; the panel reads it and closes.
    bool wasClickedOutside() const { return clickedOutside != 0; }
    void clearClickedOutside() { clickedOutside = 0; }

    const QorRect& getListArea() const { return listArea; }
    const QorRect& getTrackRect() const { return trackRect; }
    const QorRect& getThumbRect() const { return thumbRect; }
    int getColumnCount() const { return columnCount; }
    int getVisibleRows() const { return visibleRows; }
    int getRowsPerColumn() const { return rowsPerColumn; }
    double getScrollPosition() const { return scrollPosition; }
    double getContentOffset() const { return contentOffset; }
    bool isScrollbarHovered() const { return scrollbarHovered != 0; }
    void setScrollPosition(double position);
    void setHighlightColor(const SkinColor& color) { highlightColor = color; }
    const SkinColor& getHighlightColor() const { return highlightColor; }

protected:
    // Places `count` cells with items 0 to count - 1 and clears the rest.
    void placeCells(int count);

private:
    void updateScroll();
    bool inTrack(const QorPoint& where) const;

    QorRect listArea{};
    QorRect trackRect{};
    QorRect thumbRect{};
    std::uint8_t scrollbarShown = 1;
    int cellWidth = 200;
    int cellHeight = kCellHeight;
    double marginX = 4.0;
    double marginY = 4.0;
    double textInset = 5.0;
    double textShift = -1.0;
    int columnCount = 1;
    int visibleRows = 1;
    int rowsPerColumn = 0;
    int cellCount = 0;
    Cell cells[kMaxCells];
    int selectedCell = -1;
    int hoveredCell = -1;
    double scrollPosition = 0.0;
    double scrollRangeLow = 0.0; // the most negative content offset
    double scrollRangeHigh = 0.0;
    double contentOffset = 0.0;
    double thumbTravel = 0.0;
    QorButtonState dragButtons = 0;
    double lastY = 0.0;
    std::uint8_t dragging = 0;
    std::uint8_t scrollbarHovered = 0;
    double fineDragFactor = 0.1;
    SkinColor highlightColor;
    std::uint8_t clickedOutside = 0;
};
