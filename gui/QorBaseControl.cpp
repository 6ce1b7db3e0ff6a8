/*
 * Holds the state every control shares and forwards it to the control's view when there is one, so
 * a control still works, minus the notifications, before it has a view. Edits are counted, so only
 * the first begin and its matching end reach the view and nested pairs in between are absorbed.
 * Values arriving through setValue are clamped and dropped while an edit is held; a linked control
 * follows each call.
 */
#include "QorBaseControl.h"

#include "BoundedText.h"
#include "FactoryPresets.h"
#include "ParameterTable.h"
#include "QorEngineView.h"
#include "QorResource.h"
#include "UnitInterval.h"

#include <cmath>
#include <cstring>

namespace
{
double initialValueOf(std::int32_t tag)
{
    // Tags of the ten preset parameters start where factory preset 0 puts them.
    if (static_cast<std::uint32_t>(tag) < static_cast<std::uint32_t>(kFactoryValueCount))
    {
        double values[kFactoryValueCount] = {};
        getFactoryPreset(0, values, nullptr, nullptr);
        return values[tag];
    }
    return getParameterDefault(tag);
}

} // namespace

QorBaseControl::QorBaseControl(const QorRect& rect, std::int32_t tag, QorBitmap* bitmap,
                               std::int32_t typeCode)
    : bitmap(bitmap), rect(rect), mouseableArea(rect), value(initialValueOf(tag)), tag(tag),
      typeCode(typeCode), defaultValue(getParameterDefault(tag)), unzoomedRect(rect)
{
    // One reference per control, given back in the destructor or when setBitmap replaces the
    // bitmap.
    if (bitmap) bitmap->remember();
}

QorBaseControl::~QorBaseControl()
{
    // Deleted by someone other than its view: the view must not reach it again.
    if (view) view->detachControl();
    delete[] tooltip;
    if (bitmap) bitmap->forget();
}

void QorBaseControl::setValue(double newValue)
{
    // While editing, an incoming value is dropped so it does not overwrite the one being dragged;
    // NaN is always dropped.
    if (!editing && !std::isnan(newValue))
    {
        value = clampToUnit(newValue);
        passValueToView();
    }
    if (linkedControl)
    {
        // The linked control gets this control's value, which is the old one when the new one was
        // dropped.
        linkedControl->setValue(value);
        linkedControl->invalidateView();
    }
}

void QorBaseControl::setTag(std::int32_t newTag)
{
    if (newTag < 0) return;
    tag = newTag;
    if (view) view->setTag(newTag);
}

void QorBaseControl::beginEdit()
{
    // Only the grab itself reaches the view: a handler that begins again
    // while the user holds the control (a wheel notch mid-drag) joins the
    // held edit, and its own end ends nothing.
    if (editing)
    {
        ++nestedEdits;
        return;
    }
    editing = 1;
    if (view) view->beginEdit();
}

void QorBaseControl::valueChanged()
{
    if (view) view->valueChanged();
}

void QorBaseControl::endEdit()
{
    if (nestedEdits > 0)
    {
        --nestedEdits;
        return;
    }
    // Every mouse-up ends an edit, also of a control that never began one.
    if (!editing) return;
    editing = 0;
    if (view) view->endEdit();
}

bool QorBaseControl::isEditing()
{
    return editing != 0;
}

void QorBaseControl::setDefaultValue(double newDefault)
{
    defaultValue = newDefault;
}

double QorBaseControl::getDefaultValue()
{
    return defaultValue;
}

void QorBaseControl::setViewSize(const QorRect& newRect)
{
    rect = newRect;
    if (view) view->setViewSize(newRect);
    // Every resize resets the mouseable area to the new rectangle, losing any area set before.
    setMouseableArea(newRect);
}

void QorBaseControl::setZoom(double factor)
{
    const double width = (unzoomedRect.right - unzoomedRect.left) * factor;
    const double height = (unzoomedRect.bottom - unzoomedRect.top) * factor;
    // An unzoomed 100 by 40 control at factor 1.5 becomes 150 by 60, anchored at its current
    // top-left.
    setViewSize(QorRect{rect.left, rect.top, rect.left + width, rect.top + height});
}

void QorBaseControl::draw(QorDrawContext*) {}

void QorBaseControl::setBitmap(QorBitmap* newBitmap)
{
    if (!newBitmap) return;
    // Kept balanced with the destructor's forget.
    newBitmap->remember();
    // Remembering before forgetting keeps a bitmap passed in again from losing its last reference
    // in between.
    if (bitmap) bitmap->forget();
    bitmap = newBitmap;
    invalidateView();
}

int QorBaseControl::onMouseDown(const QorPoint&, QorButtonState)
{
    return QorMouseHandled;
}

int QorBaseControl::onMouseMoved(const QorPoint&, QorButtonState)
{
    return QorMouseHandled;
}

int QorBaseControl::onMouseUp(const QorPoint&, QorButtonState)
{
    // Ends the edit a handler began on mouse-down.
    endEdit();
    return QorMouseHandled;
}

int QorBaseControl::onMouseEntered(const QorPoint&, QorButtonState)
{
    hover = 1;
    invalidateView();
    return QorMouseHandled;
}

int QorBaseControl::onMouseExited(const QorPoint&, QorButtonState)
{
    hover = 0;
    invalidateView();
    return QorMouseHandled;
}

bool QorBaseControl::onWheel(const QorPoint&, float, QorButtonState)
{
    return true;
}

void QorBaseControl::setMouseableArea(const QorRect& area)
{
    mouseableArea = area;
    if (view) view->setMouseableArea(area);
}

QorRect QorBaseControl::getMouseableArea()
{
    return mouseableArea;
}

void QorBaseControl::setValueAndNotify(double newValue)
{
    setValue(newValue);
    // valueChanged runs even when setValue dropped the value during an edit.
    valueChanged();
}

void QorBaseControl::setTooltipText(const char* text)
{
    if (!text)
    {
        delete[] tooltip;
        tooltip = nullptr;
        return;
    }
    // Allocated once and reused for each later text.
    if (!tooltip) tooltip = new char[QorTooltipSize];
    copyBounded(tooltip, text, QorTooltipSize);
    if (view) view->setTooltipText(tooltip);
}

void QorBaseControl::invalidateView()
{
    if (view) view->invalidate();
}

void QorBaseControl::passValueToView()
{
    if (view) view->setValue(value);
}
