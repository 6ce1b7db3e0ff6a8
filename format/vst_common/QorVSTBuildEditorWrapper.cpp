/*
 * Handles editor sizing shared by the format editors. It keeps minimum and maximum size limits,
 * and asks the host's plug frame to resize the view. While the host loads state, a requested size
 * is held instead of sent; getSize then answers it and sendHeldSize sends it. Before a window
 * exists, getSize and checkSizeConstraint take the size from the next open's model and pin both
 * limits to it. resize goes through the host at the effective zoom with the preset bar's height
 * added, unless a zoom is being applied or a live resize defers it.
 */
#include "QorVSTBuildEditorWrapper.h"

#include "vstgui/cframe.h"

#include "pluginterfaces/gui/iplugview.h"

namespace Brelvik
{
using namespace VSTGUI;
using namespace Steinberg;

QorVSTBuildEditorWrapper::QorVSTBuildEditorWrapper(Vst::EditController* controller)
    : QorVSTGUIEditorWrapperV4_PresetBar(controller)
{
    // The flag is static, so this setting applies to every VSTGUI view in the process.
    CView::kDirtyCallAlwaysOnMainThread = false;
}

bool QorVSTBuildEditorWrapper::setSizeConstraints(const CPoint& minimum, const CPoint& maximum)
{
    // Inverted limits are refused and nothing is stored.
    if (maximum.x < minimum.x || maximum.y < minimum.y) return false;
    minWidth = minimum.x;
    minHeight = minimum.y;
    maxWidth = maximum.x;
    maxHeight = maximum.y;
    if (frame)
    {
        CRect current;
        IPlatformFrame* window = frame->getPlatformFrame();
        // Without a readable window size, the size starts at zero and is clamped up to the
        // minimum.
        if (!window || !window->getSize(current)) current = CRect();
        double width = current.getWidth();
        double height = current.getHeight();
        const double oldWidth = width;
        const double oldHeight = height;
        // With limits of 400 to 800 wide and a window 900 wide, the width becomes 800 and a resize
        // is requested.
        if (width > maxWidth)
            width = maxWidth;
        else if (width < minWidth)
            width = minWidth;
        if (height > maxHeight)
            height = maxHeight;
        else if (height < minHeight)
            height = minHeight;
        if (width != oldWidth || height != oldHeight) requestResize(CPoint(width, height));
    }
    return true;
}

bool QorVSTBuildEditorWrapper::requestResize(const CPoint& size)
{
    if (size.x < minWidth || size.x > maxWidth || size.y < minHeight || size.y > maxHeight)
        return false;
    if (!plugFrame) return false;
    // During the host's state load, the size is remembered and false is returned. Only the latest
    // request is kept.
    if (isHostLoadingState())
    {
        sizeHeld = true;
        heldWidth = static_cast<int>(size.x);
        heldHeight = static_cast<int>(size.y);
        return false;
    }
    // A request of the editor's own overtakes one still held.
    sizeHeld = false;
    // If the host already holds this size while the view opens, nothing is sent.
    if (hostHoldsSize(static_cast<int>(size.x), static_cast<int>(size.y))) return true;
    ViewRect wanted(0, 0, static_cast<int32>(size.x), static_cast<int32>(size.y));
    return plugFrame->resizeView(this, &wanted) == kResultOk;
}

bool QorVSTBuildEditorWrapper::sendHeldSize()
{
    if (!sizeHeld) return false;
    // The held size is dropped even without a plug frame. The return value tells only that a size
    // was held.
    sizeHeld = false;
    ViewRect wanted(0, 0, heldWidth, heldHeight);
    if (plugFrame) plugFrame->resizeView(this, &wanted);
    return true;
}

bool QorVSTBuildEditorWrapper::getHeldSize(int& width, int& height) const
{
    if (!sizeHeld) return false;
    width = heldWidth;
    height = heldHeight;
    return true;
}

bool QorVSTBuildEditorWrapper::sizeOfNextOpen(int& width, int& height)
{
    // Only before a window exists. An open frame keeps its own limits.
    if (frame) return false;
    openingWindowSize(modelOfNextOpen(), width, height);
    // The host sees the limits of the size it is told, as of an open window.
    minWidth = maxWidth = width;
    minHeight = maxHeight = height;
    return true;
}

tresult PLUGIN_API QorVSTBuildEditorWrapper::getSize(ViewRect* size)
{
    if (size && sizeHeld)
    {
        *size = ViewRect(0, 0, heldWidth, heldHeight);
        return kResultTrue;
    }
    int width = 0;
    int height = 0;
    if (size && sizeOfNextOpen(width, height))
    {
        // The host makes its window from this answer: from now on it is the
        // view's size as the host knows it.
        rect = ViewRect(0, 0, width, height);
        *size = rect;
        return kResultTrue;
    }
    return QorVSTGUIEditorWrapperV4_PresetBar::getSize(size);
}

tresult PLUGIN_API QorVSTBuildEditorWrapper::checkSizeConstraint(ViewRect* proposed)
{
    int width = 0;
    int height = 0;
    // The result is not needed: the call pins the limits to the next open's size so that the base
    // check judges against them.
    sizeOfNextOpen(width, height);
    return QorVSTGUIEditorWrapperV4_PresetBar::checkSizeConstraint(proposed);
}

void PLUGIN_API QorVSTBuildEditorWrapper::close()
{
    // No window is left to resize; the next one opens at the model's zoom,
    // which is the size the view answers until then.
    sizeHeld = false;
    QorVSTGUIEditorWrapperV4_PresetBar::close();
}

void QorVSTBuildEditorWrapper::resizeThroughHost(int windowWidth, int windowHeight)
{
    if (frame) frame->setSize(windowWidth, windowHeight);
    const CPoint size(windowWidth, windowHeight);
    setSizeConstraints(size, size);
    requestResize(size);
    // The view's own rectangle changes only when the host calls onSize.
    setEditorRect(rect.left, rect.top, rect.right, rect.bottom);
}

void QorVSTBuildEditorWrapper::resize(int width, int height)
{
    if (zoomBeingApplied)
    {
        resizeThroughHost(width, height);
        return;
    }
    if (liveResize)
    {
        pendingSize = normalizedRect(0.0, 0.0, width, height);
        return;
    }
    // For example, 600x400 content at zoom 1.5 asks the host for a window 900 wide and 1.5 times
    // the sum of 400 and the bar height.
    resizeThroughHost(static_cast<int>(effectiveZoom * width),
                      static_cast<int>(effectiveZoom * (height + PresetBarHeight)));
    layOutContent(width, height);
}
} // namespace Brelvik
