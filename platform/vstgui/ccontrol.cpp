/*
 * Maps a control's value between its min..max range and 0..1, clamps it, and passes edit, tag and
 * value changes to the listener; each call is skipped when there is no listener.
 */
#include "vstgui/ccontrol.h"

#include <cmath>

namespace VSTGUI
{

CControl::CControl(const CRect& size, IControlListener* l, int32_t t, CBitmap* background)
    : CView(size), listener(l), tag(t)
{
    if (background) setBackground(background);
    setDirty(false);
}

void CControl::setValueNormalized(float val)
{
    // NaN or infinity leaves the value as it was. Otherwise the input is clamped and mapped: with
    // min 10 and max 20, 0.25 gives 12.5.
    if (!std::isfinite(val)) return;
    val = val < 0.f ? 0.f : (val > 1.f ? 1.f : val);
    setValue(vmin + val * getRange());
}

float CControl::getValueNormalized() const
{
    const float range = getRange();
    // A zero range would divide by zero.
    if (range == 0.f) return 0.f;
    const float v = (value - vmin) / range;
    // A reversed range still maps: with min 1 and max 0, a value of 0.25 gives 0.75.
    return v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
}

void CControl::bounceValue()
{
    // The bounds are ordered, so a reversed range still clamps.
    const float lo = vmin < vmax ? vmin : vmax;
    const float hi = vmin < vmax ? vmax : vmin;
    if (value > hi)
        value = hi;
    else if (value < lo)
        value = lo;
}

void CControl::setTag(int32_t val)
{
    if (listener) listener->controlTagWillChange(this);
    tag = val;
    if (listener) listener->controlTagDidChange(this);
}

void CControl::beginEdit()
{
    if (editing++ == 0 && listener) listener->controlBeginEdit(this);
}

void CControl::endEdit()
{
    // An unmatched endEdit is ignored, so the counter never goes negative.
    if (editing == 0) return;
    if (--editing == 0 && listener) listener->controlEndEdit(this);
}

void CControl::valueChanged()
{
    if (listener) listener->valueChanged(this);
}

} // namespace VSTGUI
