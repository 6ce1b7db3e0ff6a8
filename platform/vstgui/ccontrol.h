#pragma once

#include "vstgui/cview.h"

namespace VSTGUI
{

class CControl;

class IControlListener
{
public:
    virtual ~IControlListener() = default;
    virtual void valueChanged(CControl* control) = 0;
    // Non-zero answers a click with modifiers (Shift, Control, Alt, Apple or
    // the right button) before the control sees it.
    virtual int32_t controlModifierClicked(CControl* control, CButtonState button)
    {
        (void)control;
        (void)button;
        return 0;
    }
    virtual void controlBeginEdit(CControl* control) { (void)control; }
    virtual void controlEndEdit(CControl* control) { (void)control; }
    virtual void controlTagWillChange(CControl* control) { (void)control; }
    virtual void controlTagDidChange(CControl* control) { (void)control; }
};

class CControl : public CView
{
public:
    CControl(const CRect& size, IControlListener* listener = nullptr, int32_t tag = 0,
             CBitmap* background = nullptr);

    virtual void setValue(float val) { value = val; }
    float getValue() const { return value; }
    virtual void setMin(float val) { vmin = val; }
    float getMin() const { return vmin; }
    virtual void setMax(float val) { vmax = val; }
    float getMax() const { return vmax; }
    virtual void setDefaultValue(float val) { defaultValue = val; }
    float getDefaultValue() const { return defaultValue; }
    float getRange() const { return vmax - vmin; }
    // The value mapped to 0..1 over min..max.
    virtual void setValueNormalized(float val);
    float getValueNormalized() const;
    // Clamps the value to min..max.
    virtual void bounceValue();

    // The listener hears controlTagWillChange before and controlTagDidChange
    // after the change.
    virtual void setTag(int32_t val);
    int32_t getTag() const { return tag; }
    virtual void setListener(IControlListener* l) { listener = l; }
    IControlListener* getListener() const { return listener; }

    // Nested begin/end pairs reach the listener once.
    virtual void beginEdit();
    virtual void endEdit();
    bool isEditing() const { return editing > 0; }
    // Tells the listener about the current value.
    virtual void valueChanged();

protected:
    IControlListener* listener;
    int32_t tag;
    float value = 0.f;
    float vmin = 0.f;
    float vmax = 1.f;
    float defaultValue = 0.5f;
    int32_t editing = 0;
};

} // namespace VSTGUI
