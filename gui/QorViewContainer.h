#pragma once

#include "QorGuiTypes.h"

#include <cstdint>

class QorBaseControl;
class QorBitmap;

// A rectangle of controls and child containers in the editor. A control added
// to a container is owned by the view built for it; taking a control or a
// child container out destroys nothing, and either can be added again.
// Rectangles are in the parent's coordinates.
class QorViewContainer
{
public:
    // Destroys the interface only: the toolkit container lives on in its
    // parent.
    virtual ~QorViewContainer() = default;

    virtual void setViewSize(const QorRect& rect) = 0;
    // All zero without a toolkit container.
    virtual QorRect getViewSize() = 0;
    virtual void setBackground(QorBitmap* bitmap) = 0;
    virtual void setBackground(std::int32_t imageId) = 0;
    virtual void setBackgroundColor(const SkinColor* color) = 0;
    // Filled over the children after they are drawn; alpha 0 fills nothing.
    virtual void setOverlayColor(const SkinColor* color) = 0;
    virtual void setAlphaValue(float alpha) = 0;
    virtual void setMouseEnabled(bool enabled) = 0;
    virtual void setMouseableArea(const QorRect& rect) = 0;
    virtual bool isVisible() = 0;
    // Sets the process-wide ContinuousContainerRedraw.
    virtual void setContinuousRedraw(bool state) = 0;
    virtual bool addContainer(QorViewContainer* child) = 0;
    virtual bool addView(QorBaseControl* control) = 0;
    virtual bool removeContainer(QorViewContainer* child) = 0;
    virtual bool removeView(QorBaseControl* control) = 0;
    // The tag of the control under the point, or -1.
    virtual std::int32_t getViewAt(const QorPoint& where, bool deep) = 0;
    virtual bool isChildContainer(QorViewContainer* child, bool deep) = 0;
    virtual bool isChildView(QorBaseControl* control, bool deep) = 0;
};
