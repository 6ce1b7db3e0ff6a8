/*
 * A view that owns an ordered list of child views, holding one reference to each. It routes
 * drawing, invalidation and mouse events between its parent's coordinates and its children's
 * through an origin offset and a graphics transform. Later children sit on top: drawing walks
 * front to back, and hit-testing walks back to front. A child that returns kMouseEventHandled on
 * mouse-down becomes mouseDownView and receives the following moves and the mouse-up. Removing
 * that child, removing the container or a new press cancels the held press. Background painting
 * skips device pixels that opaque container children will cover.
 */
#include "vstgui/cviewcontainer.h"
#include "vstgui/cframe.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI
{

CViewContainer::CViewContainer(const CRect& r) : CView(r) {}

CViewContainer::~CViewContainer()
{
    // Normally emptied by removeAll before the last reference goes.
    for (CView* v : children)
    {
        // Drops the parent link and the reference taken by addView.
        v->setParentView(nullptr);
        v->forget();
    }
    children.clear();
}

CView* CViewContainer::getView(uint32_t index) const
{
    // An index out of range gives null.
    return index < children.size() ? children[index] : nullptr;
}

bool CViewContainer::addView(CView* view)
{
    return addView(view, nullptr);
}

bool CViewContainer::addView(CView* view, CView* before)
{
    // Rejects null, the container itself and any view that already has a parent, so a view sits in
    // at most one list. A before that is not among the children appends the view.
    if (!view || view == this || view->getParentView()) return false;
    auto pos = before ? std::find(children.begin(), children.end(), before) : children.end();
    children.insert(pos, view);
    // This reference is released by removeView or removeAll with withForget, or by the destructor.
    view->remember();
    view->setParentView(this);
    if (isAttached())
    {
        // A detached container attaches its children later, in attached.
        view->attached(this);
        view->invalid();
    }
    return true;
}

void CViewContainer::detachChild(CView* view)
{
    // A view taken out while it holds the press never hears the release:
    // what it began (an edit its host heard begin) ends here.
    if (view == mouseDownView) onMouseCancel();
    // The child is invalidated before removed, because invalid does nothing once the child's
    // attached flag is cleared.
    if (view->isAttached())
    {
        view->invalid();
        view->removed(this);
    }
    view->setParentView(nullptr);
}

bool CViewContainer::removeView(CView* view, bool withForget)
{
    auto it = std::find(children.begin(), children.end(), view);
    if (it == children.end()) return false;
    // The view leaves the list before any callback runs, so callbacks no longer find it among the
    // children.
    children.erase(it);
    detachChild(view);
    if (withForget) view->forget();
    return true;
}

bool CViewContainer::removeAll(bool withForget)
{
    // Children are taken from the back, topmost first.
    onMouseCancel();
    while (!children.empty())
    {
        CView* v = children.back();
        children.pop_back();
        detachChild(v);
        if (withForget) v->forget();
    }
    return true;
}

bool CViewContainer::isChild(CView* view, bool deep) const
{
    for (CView* v : children)
    {
        if (v == view) return true;
        if (deep)
            if (CViewContainer* c = v->asViewContainer())
                if (c->isChild(view, true)) return true;
    }
    return false;
}

CPoint& CViewContainer::toChildCoordinates(CPoint& p) const
{
    // With origin (10, 20) and an identity transform, (15, 25) becomes (5, 5). The
    // fromChildCoordinates methods apply the steps in reverse order.
    p -= getChildrenOrigin();
    if (!transform.isInvariant()) transform.inverse().transform(p);
    return p;
}

CPoint& CViewContainer::fromChildCoordinates(CPoint& p) const
{
    if (!transform.isInvariant()) transform.transform(p);
    return p += getChildrenOrigin();
}

CRect& CViewContainer::fromChildCoordinates(CRect& r) const
{
    if (!transform.isInvariant()) transform.transform(r);
    return r.offset(getChildrenOrigin());
}

CView* CViewContainer::getViewAt(const CPoint& where, bool deep, bool mustbeMouseEnabled) const
{
    // Tests mouseableArea only, not hitTest. If a deep search finds nothing inside a container
    // child, that child itself is returned.
    CPoint p(where);
    toChildCoordinates(p);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
    {
        CView* v = *it;
        if (!v->isVisible() || (mustbeMouseEnabled && !v->getMouseEnabled())) continue;
        if (!v->getMouseableArea().pointInside(p)) continue;
        if (deep)
            if (CViewContainer* c = v->asViewContainer())
                if (CView* inner = c->getViewAt(p, true, mustbeMouseEnabled)) return inner;
        return v;
    }
    return nullptr;
}

void CViewContainer::setBackgroundColor(const CColor& color)
{
    if (color == backgroundColor) return;
    backgroundColor = color;
    setDirty(true);
}

void CViewContainer::setTransform(const CGraphicsTransform& t)
{
    if (t == transform) return;
    transform = t;
    // Children are told only when autosizing is on.
    if (autosizing)
        for (CView* v : children)
            v->parentSizeChanged();
}

void CViewContainer::drawBackgroundRect(CDrawContext* context, const CRect& localRect)
{
    if (CBitmap* bitmap = getBackground())
    {
        // A bitmap is drawn over the whole area, mapped back through the inverse transform,
        // whatever localRect is; the clip limits what appears. A colour fills localRect only.
        CRect whole(0, 0, size.getWidth(), size.getHeight());
        if (!transform.isInvariant()) transform.inverse().transform(whole);
        bitmap->draw(context, whole);
        return;
    }
    context->setFillColor(backgroundColor);
    context->drawRect(localRect, kDrawFilled);
}

bool CViewContainer::paintsOpaqueBackground() const
{
    if (CBitmap* bitmap = getBackground())
    {
        // The bitmap covers the area only when it is at least as large as it.
        const PlatformBitmap* pb = bitmap->getPlatformBitmap();
        // Needs a single opaque platform bitmap that reaches the far edges of the area in local
        // coordinates; a 100 x 50 area needs a bitmap at least that large.
        if (!pb || bitmap->getNumPlatformBitmaps() != 1 || !pb->isOpaque()) return false;
        CRect whole(0, 0, size.getWidth(), size.getHeight());
        if (!transform.isInvariant()) transform.inverse().transform(whole);
        return whole.left >= 0. && whole.top >= 0. && bitmap->getWidth() >= whole.right &&
               bitmap->getHeight() >= whole.bottom;
    }
    return backgroundColor.alpha == 255;
}

namespace
{

// The device pixels wholly inside a local rectangle.
CRect wholePixelsInside(const CGraphicsTransform& toDevice, const CRect& local)
{
    CRect r(local);
    toDevice.transform(r);
    r.normalize();
    // Rounds inward: device edges 10.3 and 20.7 give 11 and 20, so partly covered pixels still get
    // background.
    return CRect(std::ceil(r.left), std::ceil(r.top), std::floor(r.right), std::floor(r.bottom));
}

// Appends what is left of r once hole is cut out: up to four rectangles.
void appendCutOut(const CRect& r, const CRect& hole, std::vector<CRect>& out)
{
    if (!r.rectOverlap(hole))
    {
        out.push_back(r);
        return;
    }
    // r (0, 0, 100, 100) less hole (20, 20, 80, 80) leaves top (0, 0, 100, 20), bottom (0, 80,
    // 100, 100), left (0, 20, 20, 80) and right (80, 20, 100, 80). Pieces that come out empty when
    // the hole passes r's edges are dropped.
    const CRect top(r.left, r.top, r.right, hole.top);
    const CRect bottom(r.left, hole.bottom, r.right, r.bottom);
    const double midTop = std::max(r.top, hole.top);
    const double midBottom = std::min(r.bottom, hole.bottom);
    const CRect left(r.left, midTop, hole.left, midBottom);
    const CRect right(hole.right, midTop, r.right, midBottom);
    for (const CRect& piece : {top, bottom, left, right})
        if (!piece.isEmpty()) out.push_back(piece);
}

// Caps the cut-out list so many children cannot make background painting expensive.
constexpr size_t kMaxBackgroundPieces = 16;

} // namespace

void CViewContainer::drawBackgroundBelowChildren(CDrawContext* context, const CRect& local)
{
    CGraphicsTransform toDevice;
    // A bitmap is drawn whole and is usually the opaque cover itself; a colour background is
    // a plain fill that children with opaque backgrounds of their own would paint over at once.
    if (getBackground() || backgroundColor.alpha == 0 || context->getGlobalAlpha() < 1.f ||
        !context->getDeviceTransform(toDevice) || !toDevice.isOnlyTranslateOrScale())
    {
        // The plain fill covers the whole local rectangle. It is used for a bitmap, a fully
        // transparent colour, global alpha below 1, or a device transform that is unavailable or
        // more than translate and scale.
        drawBackgroundRect(context, local);
        return;
    }
    CRect device(local);
    toDevice.transform(device);
    device.normalize();
    std::vector<CRect> pieces{device};
    std::vector<CRect> next;
    for (CView* v : children)
    {
        CViewContainer* c = v->asViewContainer();
        // Only visible, fully opaque container children that paint an opaque background cut holes;
        // any other child may let the background show through.
        if (!c || !v->isVisible() || v->getAlphaValue() < 1.f || !c->paintsOpaqueBackground())
            continue;
        const CRect hole = wholePixelsInside(toDevice, v->getViewSize());
        if (hole.isEmpty()) continue;
        next.clear();
        for (const CRect& p : pieces)
            appendCutOut(p, hole, next);
        // Past the cap, the previous set is kept and the remaining children are skipped. Uncut
        // areas are merely painted twice.
        if (next.size() > kMaxBackgroundPieces) break;
        pieces.swap(next);
    }
    const CGraphicsTransform toLocal = toDevice.inverse();
    for (CRect p : pieces)
        drawBackgroundRect(context, toLocal.transform(p));
}

void CViewContainer::drawRect(CDrawContext* context, const CRect& updateRect)
{
    if (!context) return;
    CRect clip(updateRect);
    // The container's own area in parent coordinates: its children origin plus its size.
    CRect own(getChildrenOrigin(), size.getSize());
    clip.bound(own);
    if (clip.isEmpty()) return;

    context->saveGlobalState();
    context->setClipRect(clip);
    CGraphicsTransform toParent = CGraphicsTransform().translate(getChildrenOrigin()) * transform;
    {
        // The guard restores the transform at the end of this block, before the outer
        // restoreGlobalState.
        CDrawContext::Transform guard(*context, toParent);
        CRect local(clip);
        toParent.inverse().transform(local);
        // Mode and alpha are captured once and reset for each child, so one child's changes do not
        // leak to the next. A child's alpha multiplies the current one: 0.5 under 0.5 draws at
        // 0.25.
        const CDrawMode mode = context->getDrawMode();
        drawBackgroundBelowChildren(context, local);
        const float alpha = context->getGlobalAlpha();
        // Children may be removed while they draw: walk by index and keep the drawing one alive.
        for (size_t i = 0; i < children.size(); ++i)
        {
            CView* v = children[i];
            if (!v->isVisible() || !v->checkUpdate(local)) continue;
            CRect childClip(local);
            childClip.bound(v->getViewSize());
            if (childClip.isEmpty()) continue;
            // Keeps the child alive while it draws, even if its drawing removes it.
            CBaseObjectGuard keep(v);
            context->saveGlobalState();
            context->setClipRect(childClip);
            context->setGlobalAlpha(alpha * v->getAlphaValue());
            context->setDrawMode(mode);
            v->drawRect(context, childClip);
            context->restoreGlobalState();
        }
    }
    context->restoreGlobalState();
    setDirty(false);
}

void CViewContainer::invalidRect(const CRect& rect)
{
    // Does nothing while detached. The child rectangle is mapped into this container's parent
    // coordinates and clipped to size, so damage outside the visible area is dropped.
    if (!isAttached()) return;
    CRect r(rect);
    fromChildCoordinates(r);
    r.bound(size);
    if (r.isEmpty()) return;
    if (CView* parent = getParentView()) parent->invalidRect(r);
}

void CViewContainer::invalidateDirtyViews()
{
    if (!isVisible()) return;
    // CView::isDirty is called directly, bypassing overrides. A dirty container invalidates its
    // whole area and skips its children.
    if (CView::isDirty())
    {
        invalid();
        return;
    }
    for (size_t i = 0; i < children.size(); ++i)
    {
        CView* v = children[i];
        if (CViewContainer* c = v->asViewContainer())
            c->invalidateDirtyViews();
        else if (v->isDirty() && v->isVisible())
            v->invalid();
    }
}

void CViewContainer::setViewSize(const CRect& rect, bool invalidate)
{
    const CRect old = size;
    CView::setViewSize(rect, invalidate);
    // Only a change of size, not a move, notifies the children.
    if (autosizing && old.getSize() != rect.getSize())
        for (CView* v : children)
            v->parentSizeChanged();
}

void CViewContainer::clearMouseDownView()
{
    mouseDownView = nullptr;
}

CMouseEventResult CViewContainer::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    // A press while a child still holds the mouse (its release lost, or a
    // second button): the held press ends before the new one begins.
    onMouseCancel();
    CPoint p(where);
    toChildCoordinates(p);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
    {
        CView* v = *it;
        if (!v->isVisible() || !v->getMouseEnabled() || !v->hitTest(p, buttons)) continue;
        CBaseObjectGuard keep(v);
        if (auto* control = dynamic_cast<CControl*>(v))
        {
            // A modifier or right-button press goes to the listener first. A non-zero answer
            // consumes the press, with no focus change and no onMouseDown.
            if (control->getListener() &&
                (buttons & (kAlt | kShift | kControl | kApple | kRButton)) &&
                control->getListener()->controlModifierClicked(control, buttons) != 0)
                return kMouseEventHandled;
        }
        // Focus is given before the child handles the press.
        if (v->wantsFocus())
            if (CFrame* frame = getFrame()) frame->setFocusView(v);
        CPoint local(p);
        const CMouseEventResult result = v->onMouseDown(local, buttons);
        // The child is recorded only for exactly kMouseEventHandled, and only if it is still a
        // child. Any other result gets no moves or mouse-up.
        if (result == kMouseEventHandled && v->getParentView() == this) mouseDownView = v;
        // The first view hit takes the click, handled or not: nothing
        // underneath sees it.
        return result;
    }
    return kMouseEventNotHandled;
}

CMouseEventResult CViewContainer::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    if (!mouseDownView) return kMouseEventNotHandled;
    CView* v = mouseDownView;
    // Cleared before the call, so a re-entrant press or a removal during it cannot deliver the
    // mouse-up twice.
    mouseDownView = nullptr;
    CBaseObjectGuard keep(v);
    CPoint p(where);
    toChildCoordinates(p);
    return v->onMouseUp(p, buttons);
}

CMouseEventResult CViewContainer::onMouseCancel()
{
    if (!mouseDownView) return kMouseEventNotHandled;
    CView* v = mouseDownView;
    mouseDownView = nullptr;
    CBaseObjectGuard keep(v);
    return v->onMouseCancel();
}

CMouseEventResult CViewContainer::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    CPoint p(where);
    toChildCoordinates(p);
    // The view holding the press gets every move, even outside its area.
    if (mouseDownView)
    {
        CBaseObjectGuard keep(mouseDownView);
        return mouseDownView->onMouseMoved(p, buttons);
    }
    // Hovering: every view under the mouse hears it, without button bits.
    const CButtonState hover(buttons.getButtonState() & ~kAllMouseButtons & ~kDoubleClick);
    CMouseEventResult result = kMouseEventNotHandled;
    for (size_t i = children.size(); i-- > 0;)
    {
        // Children removed during a callback can shrink the list, so the index is checked again.
        if (i >= children.size()) continue;
        CView* v = children[i];
        if (!v->isVisible() || !v->getMouseEnabled() || !v->hitTest(p, hover)) continue;
        CBaseObjectGuard keep(v);
        CPoint local(p);
        if (v->onMouseMoved(local, hover) == kMouseEventHandled) result = kMouseEventHandled;
    }
    return result;
}

bool CViewContainer::onWheel(const CPoint& where, const CMouseWheelAxis& axis,
                             const float& distance, const CButtonState& buttons)
{
    CPoint p(where);
    toChildCoordinates(p);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
    {
        CView* v = *it;
        if (!v->isVisible() || !v->getMouseEnabled() || !v->hitTest(p, buttons)) continue;
        CBaseObjectGuard keep(v);
        // The deepest view first; unhandled, it bubbles up to this one.
        if (v->onWheel(p, axis, distance, buttons)) return true;
        // Only the topmost hit child is tried, with the point in child coordinates. CView::onWheel
        // always returns false.
        break;
    }
    return CView::onWheel(where, axis, distance, buttons);
}

bool CViewContainer::attached(CView* parent)
{
    // The container attaches itself first, so getFrame is set before the children copy it.
    if (!CView::attached(parent)) return false;
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->attached(this);
    return true;
}

bool CViewContainer::removed(CView* parent)
{
    if (!isAttached()) return false;
    // The held press is cancelled and the children are removed before the container itself, while
    // its frame link still holds.
    onMouseCancel();
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->removed(this);
    return CView::removed(parent);
}

} // namespace VSTGUI
