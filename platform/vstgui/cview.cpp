/*
 * Base view behaviour: geometry, dirty and invalidation state, visibility and alpha, and default
 * mouse and key handlers that report not implemented or unhandled. It also keeps the links to the
 * parent view and frame, and a per-view store of byte attributes. Invalidation passes upward:
 * invalid sends the view's size to the parent's invalidRect, and nothing is sent while the view is
 * detached. attached must run parent first, because a view copies its frame from its parent at
 * that moment.
 */
#include "vstgui/cview.h"
#include "vstgui/cframe.h"
#include "vstgui/cviewcontainer.h"

#include <cmath>
#include <cstring>

namespace VSTGUI
{

// While false, setDirty only records the flag.
bool CView::kDirtyCallAlwaysOnMainThread = false;

CView::CView(const CRect& r) : size(r), mouseableArea(r) {}

CView::~CView() = default;

void CView::draw(CDrawContext* context)
{
    // The background bitmap is drawn over the whole view rectangle.
    if (background && context) background->draw(context, size);
    setDirty(false);
}

void CView::drawRect(CDrawContext* context, const CRect& updateRect)
{
    (void)updateRect;
    draw(context);
}

void CView::setDirty(bool state)
{
    // In immediate mode the flag is never left set: a dirty request invalidates at once.
    if (kDirtyCallAlwaysOnMainThread)
    {
        dirty = false;
        if (state) invalid();
        return;
    }
    dirty = state;
}

void CView::invalidRect(const CRect& rect)
{
    if (attachedFlag && parentView) parentView->invalidRect(rect);
}

void CView::invalid()
{
    // The flag is cleared because the area is now queued for repaint. Nothing happens while
    // detached.
    dirty = false;
    if (attachedFlag && parentView) parentView->invalidRect(size);
}

void CView::setBackground(CBitmap* b)
{
    background = b;
    setDirty(true);
}

void CView::setAlphaValue(float alpha)
{
    // NaN and infinity are ignored. Other values are clamped: 1.5 becomes 1 and -0.2 becomes 0. A
    // value equal to the current one does not dirty the view.
    if (!std::isfinite(alpha)) return;
    alpha = alpha < 0.f ? 0.f : (alpha > 1.f ? 1.f : alpha);
    if (alpha == alphaValue) return;
    alphaValue = alpha;
    setDirty(true);
}

void CView::setVisible(bool state)
{
    if (visible == state) return;
    if (!state) invalid(); // the area it covered must be repainted
    visible = state;
    // Invalidated after the flag changes, so the newly shown view is repainted.
    if (state) invalid();
}

CMouseEventResult CView::onMouseDown(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseUp(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseMoved(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseEntered(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseExited(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseCancel()
{
    return kMouseEventNotImplemented;
}

bool CView::onWheel(const CPoint&, const CMouseWheelAxis&, const float&, const CButtonState&)
{
    return false;
}

bool CView::hitTest(const CPoint& where, const CButtonState&)
{
    // Uses mouseableArea, which starts as the constructor rectangle; setViewSize does not move it.
    return mouseableArea.pointInside(where);
}

int32_t CView::onKeyDown(VstKeyCode&)
{
    return -1;
}

int32_t CView::onKeyUp(VstKeyCode&)
{
    return -1;
}

void CView::setViewSize(const CRect& rect, bool invalidate)
{
    if (rect == size) return;
    // Both the old and the new area are invalidated, so the vacated area and the new one are
    // repainted.
    if (invalidate) invalid();
    size = rect;
    if (invalidate) invalid();
}

bool CView::attached(CView* parent)
{
    // A second attach returns false and keeps the current parent.
    if (attachedFlag) return false;
    parentView = parent;
    // The frame comes from the parent, so the parent must already know its frame.
    parentFrame = parent ? parent->getFrame() : nullptr;
    attachedFlag = true;
    return true;
}

bool CView::removed(CView* parent)
{
    (void)parent;
    if (!attachedFlag) return false;
    // The frame is told before the link is dropped. parentView is kept here;
    // CViewContainer::detachChild clears it.
    if (parentFrame) parentFrame->onViewRemoved(this);
    attachedFlag = false;
    parentFrame = nullptr;
    return true;
}

CViewContainer* CView::getParentViewContainer() const
{
    return parentView ? parentView->asViewContainer() : nullptr;
}

CPoint& CView::localToFrame(CPoint& point) const
{
    // Each enclosing container adds its origin and transform, nearest first.
    for (CView* p = parentView; p; p = p->parentView)
        if (CViewContainer* c = p->asViewContainer()) c->fromChildCoordinates(point);
    return point;
}

CPoint& CView::frameToLocal(CPoint& point) const
{
    // Walk down from the outermost container.
    CView* chain[64];
    size_t n = 0;
    // Ancestors are collected first and then applied outermost first, the reverse of localToFrame.
    for (CView* p = parentView; p && n < 64; p = p->parentView)
        chain[n++] = p;
    while (n > 0)
        if (CViewContainer* c = chain[--n]->asViewContainer()) c->toChildCoordinates(point);
    return point;
}

bool CView::getAttributeSize(CViewAttributeID id, uint32_t& outSize) const
{
    auto it = attributes.find(id);
    if (it == attributes.end()) return false;
    outSize = static_cast<uint32_t>(it->second.size());
    return true;
}

bool CView::getAttribute(CViewAttributeID id, uint32_t inSize, void* outData,
                         uint32_t& outSize) const
{
    auto it = attributes.find(id);
    // Fails when the buffer is smaller than the stored blob (a 10-byte blob with inSize 8).
    // outSize is set only on success.
    if (it == attributes.end() || !outData || inSize < it->second.size()) return false;
    outSize = static_cast<uint32_t>(it->second.size());
    if (outSize > 0) std::memcpy(outData, it->second.data(), outSize);
    return true;
}

bool CView::setAttribute(CViewAttributeID id, uint32_t inSize, const void* inData)
{
    // Null data with a non-zero size is rejected. Null with size 0 stores an empty blob, replacing
    // any earlier one.
    if (!inData && inSize > 0) return false;
    auto& v = attributes[id];
    v.assign(static_cast<const uint8_t*>(inData), static_cast<const uint8_t*>(inData) + inSize);
    return true;
}

bool CView::removeAttribute(CViewAttributeID id)
{
    return attributes.erase(id) > 0;
}

} // namespace VSTGUI
