#pragma once

#include "vstgui/ccontrol.h"
#include "vstgui/cview.h"

#include <vector>

namespace VSTGUI
{

// Holds child views, draws them in order clipped to their sizes and hands
// mouse events to them. Children's sizes are relative to the container's top
// left, mapped through the container's transform.
class CViewContainer : public CView
{
public:
    using ViewList = std::vector<CView*>;

    explicit CViewContainer(const CRect& size);
    ~CViewContainer() override;

    CViewContainer* asViewContainer() override { return this; }

    // Children. addView takes a reference on the view.
    virtual bool addView(CView* view);
    virtual bool addView(CView* view, CView* before);
    // withForget false leaves the caller the container's reference.
    virtual bool removeView(CView* view, bool withForget = true);
    virtual bool removeAll(bool withForget = true);
    bool isChild(CView* view) const { return isChild(view, false); }
    bool isChild(CView* view, bool deep) const;
    uint32_t getNbViews() const { return static_cast<uint32_t>(children.size()); }
    CView* getView(uint32_t index) const;
    const ViewList& getChildren() const { return children; }
    // The top-most visible child under the point (in this container's parent
    // coordinates); deep descends into child containers and answers the
    // innermost view found there.
    virtual CView* getViewAt(const CPoint& where, bool deep = false,
                             bool mustbeMouseEnabled = false) const;

    // Look. A background bitmap wins over the colour; the colour is filled
    // whatever its alpha.
    virtual void setBackgroundColor(const CColor& color);
    CColor getBackgroundColor() const { return backgroundColor; }
    virtual void drawBackgroundRect(CDrawContext* context, const CRect& localRect);
    // Whether the background covers every pixel of the container's area with opaque colour,
    // so that nothing below it shows. A subclass that draws its background otherwise says so.
    virtual bool paintsOpaqueBackground() const;

    void setTransform(const CGraphicsTransform& t);
    const CGraphicsTransform& getTransform() const { return transform; }
    void setAutosizingEnabled(bool state) { autosizing = state; }
    bool getAutosizingEnabled() const { return autosizing; }

    // Maps a point from the parent's coordinates into the children's and back.
    CPoint& toChildCoordinates(CPoint& p) const;
    CPoint& fromChildCoordinates(CPoint& p) const;
    CRect& fromChildCoordinates(CRect& r) const;

    // Turns dirty children into damage (the frame's idle calls it).
    virtual void invalidateDirtyViews();

    // CView
    void drawRect(CDrawContext* context, const CRect& updateRect) override;
    void invalidRect(const CRect& rect) override;
    void setViewSize(const CRect& rect, bool invalidate = true) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    // Passes the cancel on to the child that holds the mouse, which then
    // holds it no more.
    CMouseEventResult onMouseCancel() override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;
    bool attached(CView* parent) override;
    bool removed(CView* parent) override;

    // The child that took the mouse-down, while it holds the mouse.
    CView* getMouseDownView() const { return mouseDownView; }

protected:
    // The origin of the children's coordinates in this view's own parent
    // coordinates (the frame uses window pixels throughout).
    virtual CPoint getChildrenOrigin() const { return size.getTopLeft(); }
    void clearMouseDownView();
    friend class CFrame;

private:
    void detachChild(CView* view);
    // The background, left out where an opaque child container paints over it anyway.
    void drawBackgroundBelowChildren(CDrawContext* context, const CRect& localRect);

    ViewList children;
    CColor backgroundColor = kBlackCColor;
    CGraphicsTransform transform;
    CView* mouseDownView = nullptr;
    bool autosizing = true;
};

} // namespace VSTGUI
