/*
 * Runs a window's view tree: the frame owns the native window made by the platform factory, turns
 * damage into window-pixel rectangles (sent to the window, or queued while none is open) and
 * paints dirty rectangles through a cairo draw context. Each platform event records the last mouse
 * position and buttons, goes to the subclass hook, and reaches the normal view dispatch only when
 * the hook declines. The frame keeps remembered references to the focus view and to the chain of
 * views under the mouse, diffed on each event into exit and enter calls; onViewRemoved must run
 * whenever a view leaves, so that none of these references outlive it.
 */
#include "vstgui/cframe.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace VSTGUI
{

CFrame::CFrame(const CRect& r, VSTGUIEditorInterface* e) : CViewContainer(r), editor(e)
{
    setParentFrame(this);
}

CFrame::~CFrame()
{
    // Teardown order: the pop-up goes first so its references drop, then the mouse chain gets its
    // exit calls, and only then is the window closed and deleted.
    if (popupView) hidePopupView(popupView);
    clearMouseViews(lastMousePosition, 0);
    if (platformFrame)
    {
        platformFrame->close();
        delete platformFrame;
        platformFrame = nullptr;
    }
}

void CFrame::beforeDelete()
{
    // Focus is cleared without a looseFocus call before the children are released.
    focusView = nullptr;
    removeAll();
}

bool CFrame::open(void* parent, PlatformType type)
{
    // A second open on an open frame fails and changes nothing.
    if (platformFrame) return false;
    CreatePlatformFrameFunc factory = getPlatformFrameFactory();
    if (!factory) return false;
    IPlatformFrame* pf = factory(this, size, parent, type);
    if (!pf) return false;
    platformFrame = pf;
    CView::attached(nullptr);
    setParentFrame(this);
    // Children are attached only after the frame itself is marked attached; the full-window
    // invalid then asks the new window for its first paint.
    for (size_t i = 0; i < getChildren().size(); ++i)
        getChildren()[i]->attached(this);
    invalid();
    return true;
}

void CFrame::close()
{
    if (popupView) hidePopupView(popupView);
    // Pop-up, focus and mouse chain are dropped, and all children released, while the window still
    // exists. The final forget drops the caller's reference, so the caller must not use the frame
    // afterwards.
    setFocusView(nullptr);
    clearMouseViews(lastMousePosition, 0);
    removeAll();
    if (platformFrame)
    {
        platformFrame->close();
        delete platformFrame;
        platformFrame = nullptr;
    }
    if (isAttached()) CView::removed(nullptr);
    setParentFrame(this);
    forget();
}

bool CFrame::setSize(CCoord width, CCoord height)
{
    // NaN, infinite and negative sizes are refused, while zero is allowed. The top-left is kept,
    // so left 10 with width 300 gives right 310.
    if (!std::isfinite(width) || !std::isfinite(height) || width < 0. || height < 0.) return false;
    CRect r(size.left, size.top, size.left + width, size.top + height);
    setViewSize(r, true);
    if (platformFrame) platformFrame->setSize(r);
    return true;
}

void CFrame::setViewSize(const CRect& rect, bool invalidate)
{
    // The container resizes without damaging anything itself; the frame's own invalid then damages
    // the whole window at once.
    CViewContainer::setViewSize(rect, false);
    if (invalidate) invalid();
}

namespace
{
bool anyDirty(CView* view)
{
    // Depth-first search that stops at the first dirty view found.
    if (view->isDirty()) return true;
    if (CViewContainer* c = view->asViewContainer())
        for (CView* child : c->getChildren())
            if (anyDirty(child)) return true;
    return false;
}
} // namespace

void CFrame::idle()
{
    // Keeps the frame alive until the idle pass ends, even if handling a dirty view drops the last
    // other reference.
    CBaseObjectGuard keep(this);
    // The window's damage ends at its edges; the pop-up's own window may reach beyond.
    if (popupView && platformFrame && anyDirty(popupView)) platformFrame->invalidPopup();
    invalidateDirtyViews();
}

bool CFrame::getCurrentMouseLocation(CPoint& where) const
{
    // When the window cannot report the position, the last mouse event's is used instead. The
    // point is then taken from window pixels back through the inverse zoom, so with a zoom of 2
    // the window point (200,100) becomes (100,50). The method always returns true.
    if (!platformFrame || !platformFrame->getCurrentMousePosition(where)) where = lastMousePosition;
    getTransform().inverse().transform(where);
    return true;
}

CButtonState CFrame::getCurrentMouseButtons() const
{
    CButtonState buttons;
    // The window's live button state is preferred; lastButtons answers only when the window cannot
    // tell.
    if (platformFrame && platformFrame->getCurrentMouseButtons(buttons)) return buttons;
    return lastButtons;
}

void CFrame::setFocusView(CView* view)
{
    // Setting the same view again is a no-op, so it gets no repeated lose and take calls.
    if (view == focusView) return;
    CView* old = focusView;
    focusView = view;
    // focusView changes before looseFocus runs. If the old view's looseFocus sets a different
    // focus view, the new view is not given takeFocus.
    if (old) old->looseFocus();
    if (view && focusView == view) view->takeFocus();
}

void CFrame::onViewRemoved(CView* view)
{
    // Every reference the frame holds to the view is dropped here: pop-up, held press, both mouse
    // chains and focus.
    if (view == popupView) hidePopupView(view);
    if (view == popupPressView)
    {
        popupPressView = nullptr;
        view->forget();
    }
    {
        // Chains run outermost first, so every entry after the removed view lies inside it. The
        // tail is erased before any forget runs, so a forget that re-enters sees no stale entry.
        auto at = std::find(popupMouseViews.begin(), popupMouseViews.end(), view);
        if (at != popupMouseViews.end())
        {
            std::vector<CView*> gone(at, popupMouseViews.end());
            popupMouseViews.erase(at, popupMouseViews.end());
            for (CView* v : gone)
                v->forget();
        }
    }
    if (view == focusView)
    {
        // focusView is cleared before looseFocus, so a setFocusView made from inside it does not
        // call this view again.
        focusView = nullptr;
        view->looseFocus();
    }
    auto it = std::find(mouseViews.begin(), mouseViews.end(), view);
    if (it != mouseViews.end())
    {
        // The view and everything inside it leave the chain.
        std::vector<CView*> gone(it, mouseViews.end());
        mouseViews.erase(it, mouseViews.end());
        for (CView* v : gone)
            v->forget();
    }
}

void CFrame::invalidRect(const CRect& rect)
{
    // Nothing is damaged while detached. The rectangle is converted from the children's
    // coordinates into window pixels, made integral and clipped to the window; an empty result is
    // dropped.
    if (!isAttached()) return;
    CRect r(rect);
    fromChildCoordinates(r);
    r.makeIntegral();
    r.bound(CRect(0, 0, size.getWidth(), size.getHeight()));
    if (r.isEmpty()) return;
    if (platformFrame)
        platformFrame->invalidRect(r);
    else
        pendingInvalid.push_back(r);
}

void CFrame::invalid()
{
    // Clearing the frame's own dirty flag first keeps a later idle pass from damaging it again.
    setDirty(false);
    if (!isAttached()) return;
    const CRect r(0, 0, size.getWidth(), size.getHeight());
    if (platformFrame)
        platformFrame->invalidRect(r);
    else
        pendingInvalid.push_back(r);
}

std::vector<CRect> CFrame::takeInvalidRegion()
{
    // Swapping hands over the queued rectangles and leaves the queue empty in one step.
    std::vector<CRect> r;
    r.swap(pendingInvalid);
    return r;
}

void CFrame::drawRect(CDrawContext* context, const CRect& updateRect)
{
    CViewContainer::drawRect(context, updateRect);
}

void CFrame::platformDrawRects(cairo_t* cr, const CRect* dirtyRects, size_t count)
{
    // inDraw blocks a paint that starts inside another paint, and a null cairo context is ignored.
    // Each dirty rectangle is clipped to the window and drawn under its own clip, saved and
    // restored so no clip carries over to the next one.
    if (!cr || inDraw) return;
    inDraw = true;
    CBaseObjectGuard keep(this);
    const CRect window(0, 0, size.getWidth(), size.getHeight());
    {
        CDrawContext context(cr, window);
        context.beginDraw();
        for (size_t i = 0; i < count; ++i)
        {
            CRect r(dirtyRects[i]);
            r.bound(window);
            if (r.isEmpty()) continue;
            context.saveGlobalState();
            context.setClipRect(r);
            drawRect(&context, r);
            context.restoreGlobalState();
        }
        context.endDraw();
    }
    // The draw context is destroyed at the end of its scope, before inDraw is cleared.
    inDraw = false;
}

// Hooks: nothing by default.
CMouseEventResult CFrame::hookMouseDown(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}
CMouseEventResult CFrame::hookMouseUp(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}
CMouseEventResult CFrame::hookMouseMoved(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}
CMouseEventResult CFrame::hookMouseExited(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}
bool CFrame::hookWheel(const CPoint&, const CMouseWheelAxis&, const float&, const CButtonState&)
{
    return false;
}
int32_t CFrame::hookKeyDown(VstKeyCode&)
{
    return -1;
}
int32_t CFrame::hookKeyUp(VstKeyCode&)
{
    return -1;
}

void CFrame::updateMouseViews(const CPoint& where, const CButtonState& buttons)
{
    // The chain of top-most views under the mouse, outermost first.
    scratchViews.clear();
    // At each level the children are searched from last to first, so the view drawn on top wins.
    // The descent ends at a non-container or at a level with no hit. scratchViews is a member and
    // is reused across calls.
    const CViewContainer* container = this;
    CPoint p(where);
    while (container)
    {
        container->toChildCoordinates(p);
        CView* hit = nullptr;
        const auto& kids = container->getChildren();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        {
            CView* v = *it;
            if (v->isVisible() && v->getMouseEnabled() && v->hitTest(p, buttons))
            {
                hit = v;
                break;
            }
        }
        if (!hit) break;
        scratchViews.push_back(hit);
        container = hit->asViewContainer();
    }
    // Only the part past the common prefix changes. For example, old chain [A,B,C] and new chain
    // [A,D] give common 1: C then B get exit calls, and D gets an enter call.
    size_t common = 0;
    while (common < mouseViews.size() && common < scratchViews.size() &&
           mouseViews[common] == scratchViews[common])
        ++common;
    if (common == mouseViews.size() && common == scratchViews.size()) return;

    std::vector<CView*> left(mouseViews.begin() + common, mouseViews.end());
    mouseViews.resize(common);
    std::vector<CView*> entered(scratchViews.begin() + common, scratchViews.end());
    // Entered views are remembered and put in the chain before any handler runs, so handlers
    // already see the new chain.
    for (CView* v : entered)
    {
        v->remember();
        mouseViews.push_back(v);
    }
    // Deepest first out, outermost first in.
    for (auto it = left.rbegin(); it != left.rend(); ++it)
    {
        CPoint local(where);
        (*it)->frameToLocal(local);
        (*it)->onMouseExited(local, buttons);
        (*it)->forget();
    }
    for (CView* v : entered)
    {
        // An exit handler may have removed this view; onViewRemoved then took it out of the chain,
        // so it gets no enter call.
        if (std::find(mouseViews.begin(), mouseViews.end(), v) == mouseViews.end())
            continue; // removed by an earlier handler
        CPoint local(where);
        v->frameToLocal(local);
        v->onMouseEntered(local, buttons);
    }
}

void CFrame::clearMouseViews(const CPoint& where, const CButtonState& buttons)
{
    std::vector<CView*> left;
    // The chain is swapped out before the exit calls, so handlers that remove views cannot change
    // the list being walked. Only views still attached get an exit call, and every reference is
    // dropped.
    left.swap(mouseViews);
    for (auto it = left.rbegin(); it != left.rend(); ++it)
    {
        CPoint local(where);
        (*it)->frameToLocal(local);
        if ((*it)->isAttached()) (*it)->onMouseExited(local, buttons);
        (*it)->forget();
    }
}

CMouseEventResult CFrame::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (focusView)
    {
        CPoint local(where);
        focusView->frameToLocal(local);
        // A press outside the focus view's own rectangle takes focus away before the press is
        // dispatched.
        if (!focusView->getViewSize().pointInside(local)) setFocusView(nullptr);
    }
    return CViewContainer::onMouseDown(where, buttons);
}

CMouseEventResult CFrame::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    return CViewContainer::onMouseUp(where, buttons);
}

CMouseEventResult CFrame::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    return CViewContainer::onMouseMoved(where, buttons);
}

CMouseEventResult CFrame::onMouseExited(CPoint& where, const CButtonState& buttons)
{
    // Leaving the window sends exit calls to the whole chain.
    clearMouseViews(where, buttons);
    return kMouseEventHandled;
}

bool CFrame::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                     const CButtonState& buttons)
{
    return CViewContainer::onWheel(where, axis, distance, buttons);
}

int32_t CFrame::onKeyDown(VstKeyCode& keyCode)
{
    if (focusView)
    {
        // Keys go only to the focus view, and the guard keeps it alive even if it removes itself
        // while handling the key; -1 means the key was not handled.
        CBaseObjectGuard keep(focusView);
        const int32_t r = focusView->onKeyDown(keyCode);
        if (r != -1) return r;
    }
    return -1;
}

int32_t CFrame::onKeyUp(VstKeyCode& keyCode)
{
    if (focusView)
    {
        CBaseObjectGuard keep(focusView);
        const int32_t r = focusView->onKeyUp(keyCode);
        if (r != -1) return r;
    }
    return -1;
}

CMouseEventResult CFrame::platformOnMouseDown(CPoint& where, const CButtonState& buttons)
{
    CBaseObjectGuard keep(this);
    lastMousePosition = where;
    lastButtons = buttons;
    CPoint p(where);
    // The hook gets a copy of the point, and p is reset before dispatch, so a hook's edits never
    // reach the views. The chain is updated before the press, so enter comes before down.
    const CMouseEventResult hooked = hookMouseDown(p, buttons);
    if (hooked != kMouseEventNotImplemented) return hooked;
    updateMouseViews(where, buttons);
    p = where;
    return onMouseDown(p, buttons);
}

CMouseEventResult CFrame::platformOnMouseUp(CPoint& where, const CButtonState& buttons)
{
    CBaseObjectGuard keep(this);
    lastMousePosition = where;
    // A release clears the recorded buttons.
    lastButtons = 0;
    CPoint p(where);
    const CMouseEventResult hooked = hookMouseUp(p, buttons);
    if (hooked != kMouseEventNotImplemented) return hooked;
    p = where;
    const CMouseEventResult result = onMouseUp(p, buttons);
    // The chain is updated after the release with modifiers only. While a view holds the mouse,
    // moves leave the chain alone, so the chain catches up here.
    updateMouseViews(where, buttons.getModifierState());
    return result;
}

CMouseEventResult CFrame::platformOnMouseMoved(CPoint& where, const CButtonState& buttons)
{
    CBaseObjectGuard keep(this);
    // A move with no button held while a view holds the mouse: its release
    // went elsewhere (the window was hidden or lost the grab meanwhile).
    if (getMouseDownView() && !(buttons.getButtonState() & kAllMouseButtons))
        platformOnMouseCancel();
    lastMousePosition = where;
    lastButtons = buttons;
    CPoint p(where);
    const CMouseEventResult hooked = hookMouseMoved(p, buttons);
    if (hooked != kMouseEventNotImplemented) return hooked;
    p = where;
    const CMouseEventResult result = onMouseMoved(p, buttons);
    // The chain stays frozen while a view holds the mouse.
    if (!getMouseDownView()) updateMouseViews(where, buttons.getModifierState());
    return result;
}

CMouseEventResult CFrame::platformOnMouseExited(CPoint& where, const CButtonState& buttons)
{
    CBaseObjectGuard keep(this);
    lastButtons = 0;
    CPoint p(where);
    const CMouseEventResult hooked = hookMouseExited(p, buttons);
    if (hooked != kMouseEventNotImplemented) return hooked;
    p = where;
    return onMouseExited(p, buttons);
}

void CFrame::platformOnMouseCancel()
{
    CBaseObjectGuard keep(this);
    lastButtons = 0;
    onMouseCancel();
}

bool CFrame::platformOnMouseWheel(const CPoint& where, const CMouseWheelAxis& axis,
                                  const float& distance, const CButtonState& buttons)
{
    CBaseObjectGuard keep(this);
    lastMousePosition = where;
    // The position is recorded even for a non-finite distance, which is then dropped before any
    // hook sees it.
    if (!std::isfinite(distance)) return false;
    if (hookWheel(where, axis, distance, buttons)) return true;
    return onWheel(where, axis, distance, buttons);
}

int32_t CFrame::platformOnKeyDown(VstKeyCode& keyCode)
{
    CBaseObjectGuard keep(this);
    const int32_t hooked = hookKeyDown(keyCode);
    if (hooked != -1) return hooked;
    return onKeyDown(keyCode);
}

int32_t CFrame::platformOnKeyUp(VstKeyCode& keyCode)
{
    CBaseObjectGuard keep(this);
    const int32_t hooked = hookKeyUp(keyCode);
    if (hooked != -1) return hooked;
    return onKeyUp(keyCode);
}

void CFrame::platformOnActivate(bool state)
{
    // Deactivation drops the focus; activation does nothing.
    if (!state) setFocusView(nullptr);
}

void CFrame::platformOnSizeChanged(const CPoint& newSize)
{
    // Same checks as setSize, but only the view side changes, since the window has already resized
    // itself.
    if (!std::isfinite(newSize.x) || !std::isfinite(newSize.y) || newSize.x < 0. || newSize.y < 0.)
        return;
    setViewSize(CRect(size.getTopLeft(), newSize), true);
}

} // namespace VSTGUI
