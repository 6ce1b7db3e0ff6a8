// The frame's pop-up: one view of the tree shown in a window of its own above the screen, with
// the mouse and keyboard routed to it while it is open.
#include "vstgui/cdrawcontext.h"
#include "vstgui/cframe.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace VSTGUI
{

namespace
{
// Normalizes so that left and right (and top and bottom) are in order, then grows the rectangle to
// whole pixels that cover it: (1.5,2.2,3.1,4) becomes (1,2,4,4).
CRect outward(CRect r)
{
    r.normalize();
    return CRect(std::floor(r.left), std::floor(r.top), std::ceil(r.right), std::ceil(r.bottom));
}
} // namespace

CRect CFrame::windowRectOf(const CView* view) const
{
    // The view's rectangle lies in its parent's coordinates; its top-left and bottom-right corners
    // are taken to window pixels and then grown to whole pixels.
    const CRect& r = view->getViewSize();
    CPoint a(r.left, r.top);
    CPoint b(r.right, r.bottom);
    view->localToFrame(a);
    view->localToFrame(b);
    return outward(CRect(a.x, a.y, b.x, b.y));
}

CRect CFrame::visibleWindowRectOf(const CView* view) const
{
    // What the tree itself shows of the view: its containers clip their children to
    // themselves, and the frame to its window.
    CRect shown = windowRectOf(view);
    // Every ancestor up to the frame bounds the result with its own window rectangle.
    for (const CView* p = view->getParentView(); p && p != this; p = p->getParentView())
        shown.bound(windowRectOf(p));
    shown.bound(CRect(0, 0, size.getWidth(), size.getHeight()));
    return shown;
}

bool CFrame::showPopupView(CView* view, IPopupOwner* owner)
{
    // Refused without a window, for the frame itself, and for views not attached to this frame.
    if (!platformFrame || !view || view == this || !view->isAttached() || view->getFrame() != this)
        return false;
    // Any earlier pop-up is hidden first, even when the new one then fails to show.
    if (popupView) hidePopupView(popupView);
    const CRect wanted = windowRectOf(view);
    if (wanted.isEmpty()) return false;
    CRect placed(wanted);
    // The window may move placed to fit the screen. The view is remembered only once the window
    // has opened.
    if (!platformFrame->openPopup(placed)) return false;
    view->remember();
    popupView = view;
    popupOwner = owner;
    popupArea = placed;
    if (placed.left != wanted.left || placed.top != wanted.top)
    {
        // The screen pushed the window aside: the view follows, so the window shows all of it.
        CPoint from(wanted.left, wanted.top);
        CPoint to(placed.left, placed.top);
        view->frameToLocal(from);
        view->frameToLocal(to);
        CRect r = view->getViewSize();
        r.offset(to.x - from.x, to.y - from.y);
        view->setViewSize(r);
        view->setMouseableArea(r);
    }
    platformFrame->invalidPopup();
    return true;
}

void CFrame::hidePopupView(CView* view)
{
    // Only the shown pop-up can be hidden. All fields are cleared before the window closes and
    // before any exit or forget call, so calls that re-enter see no pop-up. The view's own
    // reference is dropped last.
    if (!view || view != popupView) return;
    popupView = nullptr;
    popupOwner = nullptr;
    popupArea = CRect();
    if (platformFrame) platformFrame->closePopup();
    clearPopupMouseViews(lastMousePosition, 0);
    if (popupPressView)
    {
        popupPressView->forget();
        popupPressView = nullptr;
    }
    view->forget();
}

void CFrame::updatePopupMouseViews(const CPoint& where, const CButtonState& buttons)
{
    // As the frame's own chain, but rooted at the pop-up, which may lie outside every
    // container's area.
    std::vector<CView*> chain;
    if (popupView)
    {
        CPoint p(where);
        popupView->frameToLocal(p);
        // The root is hit-tested without the mouse-enabled check its children get. The chain is
        // then diffed and updated as in the frame's own chain.
        CView* hit = popupView->isVisible() && popupView->hitTest(p, buttons) ? popupView : nullptr;
        while (hit)
        {
            chain.push_back(hit);
            const CViewContainer* c = hit->asViewContainer();
            if (!c) break;
            c->toChildCoordinates(p);
            hit = nullptr;
            const auto& kids = c->getChildren();
            for (auto it = kids.rbegin(); it != kids.rend(); ++it)
                if ((*it)->isVisible() && (*it)->getMouseEnabled() && (*it)->hitTest(p, buttons))
                {
                    hit = *it;
                    break;
                }
        }
    }
    size_t common = 0;
    while (common < popupMouseViews.size() && common < chain.size() &&
           popupMouseViews[common] == chain[common])
        ++common;
    std::vector<CView*> left(popupMouseViews.begin() + common, popupMouseViews.end());
    popupMouseViews.resize(common);
    std::vector<CView*> entered(chain.begin() + common, chain.end());
    for (CView* v : entered)
    {
        v->remember();
        popupMouseViews.push_back(v);
    }
    for (auto it = left.rbegin(); it != left.rend(); ++it)
    {
        CPoint local(where);
        (*it)->frameToLocal(local);
        if ((*it)->isAttached()) (*it)->onMouseExited(local, buttons);
        (*it)->forget();
    }
    for (CView* v : entered)
    {
        if (std::find(popupMouseViews.begin(), popupMouseViews.end(), v) == popupMouseViews.end())
            continue;
        CPoint local(where);
        v->frameToLocal(local);
        v->onMouseEntered(local, buttons);
    }
}

void CFrame::clearPopupMouseViews(const CPoint& where, const CButtonState& buttons)
{
    std::vector<CView*> left;
    left.swap(popupMouseViews);
    for (auto it = left.rbegin(); it != left.rend(); ++it)
    {
        CPoint local(where);
        (*it)->frameToLocal(local);
        if ((*it)->isAttached()) (*it)->onMouseExited(local, buttons);
        (*it)->forget();
    }
}

void CFrame::platformOnPopupMouseDown(CPoint& where, const CButtonState& buttons)
{
    CBaseObjectGuard keep(this);
    // With no pop-up shown, this is an ordinary press on the frame.
    if (!popupView)
    {
        platformOnMouseDown(where, buttons);
        return;
    }
    lastMousePosition = where;
    lastButtons = buttons;
    if (platformFrame) platformFrame->invalidPopup();
    CView* view = popupView;
    CBaseObjectGuard keepView(view);
    CPoint p(where);
    view->frameToLocal(p);
    // A press inside goes to the pop-up view. If handled, and the pop-up is still the same view,
    // that view holds the mouse and is remembered for the moves and the release that follow.
    if (view->isVisible() && view->hitTest(p, buttons))
    {
        updatePopupMouseViews(where, buttons);
        const CMouseEventResult result = view->onMouseDown(p, buttons);
        if (result == kMouseEventHandled && popupView == view && !popupPressView)
        {
            popupPressView = view;
            view->remember();
        }
        return;
    }
    // A press outside dismisses the pop-up and does nothing else, unless it completes a
    // double-click: the first click opened the pop-up, so the second belongs to what was
    // clicked then.
    if (popupOwner) popupOwner->popupDismissed(view);
    hidePopupView(view);
    // A double-click outside the frame's window is dropped.
    if (buttons.isDoubleClick() && CRect(0, 0, size.getWidth(), size.getHeight()).pointInside(where))
        platformOnMouseDown(where, buttons);
}

void CFrame::platformOnPopupMouseUp(CPoint& where, const CButtonState& buttons)
{
    CBaseObjectGuard keep(this);
    if (!popupPressView)
    {
        // The release of the press that opened the pop-up belongs to the view that took it.
        platformOnMouseUp(where, buttons);
        return;
    }
    lastMousePosition = where;
    lastButtons = 0;
    CView* view = popupPressView;
    // The press is cleared before onMouseUp, so a handler that hides the pop-up does not release
    // the view a second time; the guard keeps the view alive through the call.
    popupPressView = nullptr;
    CBaseObjectGuard keepView(view);
    view->forget();
    CPoint p(where);
    view->frameToLocal(p);
    view->onMouseUp(p, buttons);
    if (popupView) updatePopupMouseViews(where, buttons.getModifierState());
    if (platformFrame) platformFrame->invalidPopup();
}

void CFrame::platformOnPopupMouseMoved(CPoint& where, const CButtonState& buttons)
{
    CBaseObjectGuard keep(this);
    // With neither a pop-up nor a held press, this is an ordinary move on the frame.
    if (!popupView && !popupPressView)
    {
        platformOnMouseMoved(where, buttons);
        return;
    }
    lastMousePosition = where;
    lastButtons = buttons;
    if (platformFrame) platformFrame->invalidPopup();
    // The holding view gets every move, wherever the mouse is.
    if (CView* pressed = popupPressView)
    {
        CBaseObjectGuard keepView(pressed);
        CPoint p(where);
        pressed->frameToLocal(p);
        pressed->onMouseMoved(p, buttons);
        return;
    }
    CView* view = popupView;
    CBaseObjectGuard keepView(view);
    // Button and double-click bits are stripped, so enter and move handlers see a plain hover.
    const CButtonState hover(buttons.getButtonState() & ~kAllMouseButtons & ~kDoubleClick);
    updatePopupMouseViews(where, hover);
    CPoint p(where);
    view->frameToLocal(p);
    // Enter handlers may have hidden the pop-up, so the view is checked again before the move.
    if (popupView == view && view->hitTest(p, hover)) view->onMouseMoved(p, hover);
}

void CFrame::platformOnPopupKeyDown(VstKeyCode& keyCode)
{
    CBaseObjectGuard keep(this);
    // Only Escape acts; any other key is swallowed while a pop-up is shown. The owner is told
    // before the pop-up is hidden.
    if (!popupView || keyCode.virt != VKEY_ESCAPE) return;
    CView* view = popupView;
    CBaseObjectGuard keepView(view);
    if (popupOwner) popupOwner->popupDismissed(view);
    hidePopupView(view);
}

void CFrame::platformDrawPopup(cairo_t* cr, const CRect& area)
{
    // inDraw is shared with platformDrawRects, so neither paints inside the other.
    if (!cr || inDraw || !popupView) return;
    inDraw = true;
    CBaseObjectGuard keep(this);
    CView* view = popupView;
    CBaseObjectGuard keepView(view);

    // Black fills the pop-up surface, then the translation makes window-pixel coordinates land on
    // it.
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0., 0., 0.);
    cairo_paint(cr);
    cairo_translate(cr, -area.left, -area.top);

    // Where the window lies under the pop-up, the frame as it is, the pop-up included.
    const CRect window(0, 0, size.getWidth(), size.getHeight());
    CRect inWindow(area);
    inWindow.bound(window);
    if (!inWindow.isEmpty())
    {
        CDrawContext context(cr, area);
        context.beginDraw();
        context.setClipRect(inWindow);
        drawRect(&context, inWindow);
        context.endDraw();
    }

    // Elsewhere the pop-up alone, which the tree cuts off there.
    const CRect shown = visibleWindowRectOf(view);
    // Two rectangles with the even-odd rule clip to the area minus what the tree already shows, so
    // that part is not drawn twice; the default fill rule is restored right after.
    cairo_new_path(cr);
    cairo_rectangle(cr, area.left, area.top, area.getWidth(), area.getHeight());
    if (!shown.isEmpty())
        cairo_rectangle(cr, shown.left, shown.top, shown.getWidth(), shown.getHeight());
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    {
        CDrawContext context(cr, area);
        context.beginDraw();
        // The ancestors' origin and zoom transforms are pushed outermost first, so the view draws
        // where it lies in the tree; the same number are popped afterwards.
        std::vector<const CViewContainer*> chain;
        for (const CView* p = view->getParentView(); p; p = p->getParentView())
            if (const CViewContainer* c = const_cast<CView*>(p)->asViewContainer())
                chain.push_back(c);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            context.pushTransform(CGraphicsTransform().translate((*it)->getChildrenOrigin()) *
                                  (*it)->getTransform());
        view->drawRect(&context, view->getViewSize());
        for (size_t i = 0; i < chain.size(); ++i)
            context.popTransform();
        context.endDraw();
    }
    cairo_restore(cr);
    inDraw = false;
}

} // namespace VSTGUI
