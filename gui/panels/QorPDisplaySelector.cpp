/*
 * Implements the spectrum display control. Drawing goes to drawSpectrumDisplay with the state the
 * editor fills in. The mouse handlers only keep pressed and hover flags, the last point and a
 * tooltip chosen by the area under the pointer, redrawing after each change.
 */
#include "QorPDisplaySelector.h"

#include "EditorTag.h"
#include "QorEngineView.h"
#include "SpectrumPlot.h"

QorPDisplaySelector::QorPDisplaySelector(const QorRect& rect)
    : QorAnimKnob(rect, EditorTag::Display, nullptr, 10, 1), lastMousePoint{rect.left, rect.top}
{
}

void QorPDisplaySelector::setValue(double value)
{
    QorBaseControl::setValue(value);
}

void QorPDisplaySelector::draw(QorDrawContext* context)
{
    if (!context) return;
    // tickSource is the clock for the held RMS decay, so replacing it changes how that decay is
    // timed.
    drawSpectrumDisplay(*context, rect, spectrum, tickSource());
}

void QorPDisplaySelector::redraw()
{
    if (view) view->invalidate();
}

int QorPDisplaySelector::onMouseDown(const QorPoint& where, QorButtonState buttons)
{
    if (!(buttons & QorLeftButton)) return QorMouseNotHandled;
    pressed = true;
    mouseDownPoint = where;
    redraw();
    return QorMouseHandled;
}

int QorPDisplaySelector::onMouseUp(const QorPoint&, QorButtonState)
{
    pressed = false;
    return QorMouseHandled;
}

int QorPDisplaySelector::onMouseEntered(const QorPoint&, QorButtonState)
{
    hovered = true;
    redraw();
    return QorMouseHandled;
}

int QorPDisplaySelector::onMouseExited(const QorPoint&, QorButtonState)
{
    hovered = false;
    redraw();
    return QorMouseHandled;
}

bool QorPDisplaySelector::onWheel(const QorPoint&, float, QorButtonState)
{
    return false;
}

QorPDisplaySelector::TooltipArea QorPDisplaySelector::areaAt(const QorPoint& p) const
{
    const SpectrumPlotArea plot = spectrumPlotArea(rect);
    // Inner plot size: one pixel narrower and two pixels shorter than the plot area.
    const int innerWidth = static_cast<int>(plot.right - plot.left - 1);
    const int innerHeight = static_cast<int>(plot.bottom - plot.top - 2);
    const bool inRows = p.y >= plot.top && p.y <= plot.top + innerHeight;
    // Strips are 21 pixels wide with both bounds included: with plot.left 10 and an inner width of
    // 600, the left strip is x 10..30 and the right one 590..610.
    if (inRows && p.x >= plot.left && p.x <= plot.left + 20) return TooltipArea::LeftStrip;
    if (inRows && p.x >= plot.left + innerWidth - 20 && p.x <= plot.left + innerWidth)
        return TooltipArea::RightStrip;
    return TooltipArea::General;
}

int QorPDisplaySelector::onMouseMoved(const QorPoint& where, QorButtonState)
{
    lastMousePoint = where;
    const TooltipArea area = areaAt(where);
    // The text is replaced only when the area changes, though the view redraws on every move.
    if (area != heldTooltip)
    {
        heldTooltip = area;
        // Order matches TooltipArea: LeftStrip, RightStrip, General.
        static const char* const texts[] = {
            "Equalizer's gain scale.",
            "Analyzer's scale.",
            "Display: Displays the equalization curve and the spectrum",
        };
        setTooltipText(texts[static_cast<int>(area)]);
    }
    redraw();
    return QorMouseHandled;
}

void QorPDisplaySelector::setRangeMode(int mode)
{
    setSpectrumRangeMode(spectrum, mode);
}
