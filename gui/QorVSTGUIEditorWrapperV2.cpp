/*
 * Extends V1 with a preset-bar strip above the product editor, a fixed window size, its own 30 ms
 * idle timer and gesture notifications. open lays out frame and content, then registers the
 * editor. close ends held gestures, unregisters and then tears down the layout. Each timer message
 * runs idle, then the frame's redraws.
 */
#include "QorVSTGUIEditorWrapperV2.h"

#include "GuiNotification.h"
#include "QorBaseEditor.h"
#include "QorFrame.h"

#include "vstgui/cview.h"
#include "vstgui/cvstguitimer.h"

#include <cstring>

namespace Brelvik
{
using namespace VSTGUI;
using namespace Steinberg;

QorVSTGUIEditorWrapperV2::QorVSTGUIEditorWrapperV2(Vst::EditController* controller)
    : QorVSTGUIEditorWrapperV1(controller)
{
    setIdleRate(kEditorIdleRateMs);
    // The process-wide idle timer lives from the first editor on.
    idleUpdates = IdleUpdate_Qor_Handler::instance();
    double width = 0.0;
    double height = 0.0;
    if (productEditor)
    {
        // Truncated to whole pixels, plus the strip: a right edge of 640.7 and a bottom of 400
        // give 640 by 428; equal min and max then pin the window to that size.
        width = static_cast<int>(productEditor->getRect().right);
        height = static_cast<int>(productEditor->getRect().bottom);
    }
    height += PresetBarHeight;
    rect = ViewRect(0, 0, static_cast<int32>(width), static_cast<int32>(height));
    minWidth = maxWidth = width;
    minHeight = maxHeight = height;
    setEditorRect(0.0, 0.0, width, height);
}

tresult PLUGIN_API QorVSTGUIEditorWrapperV2::queryInterface(const TUID iid, void** obj)
{
    QUERY_INTERFACE(iid, obj, Vst::IParameterFinder::iid, Vst::IParameterFinder)
    return VSTGUIEditor::queryInterface(iid, obj);
}

tresult PLUGIN_API QorVSTGUIEditorWrapperV2::findParameter(int32, int32, Vst::ParamID&)
{
    return kResultFalse;
}

tresult PLUGIN_API QorVSTGUIEditorWrapperV2::checkSizeConstraint(ViewRect* proposed)
{
    if (!proposed) return kInvalidArgument;
    const double width = proposed->getWidth();
    const double height = proposed->getHeight();
    // Each dimension is clamped into [min, max]: with both at 640, a proposed width of 800 becomes
    // 640, measured from the proposed left edge.
    const double newWidth = width < minWidth ? minWidth : std::min(width, maxWidth);
    const double newHeight = height < minHeight ? minHeight : std::min(height, maxHeight);
    if (newWidth != width || newHeight != height)
    {
        proposed->right = proposed->left + static_cast<int32>(newWidth);
        proposed->bottom = proposed->top + static_cast<int32>(newHeight);
    }
    return kResultTrue;
}

void QorVSTGUIEditorWrapperV2::controlBeginEdit(CControl* control)
{
    if (!control) return;
    const int parameter = control->getTag();
    // The host hears a begin only when gestures.begin reports true, with the tag passed as the
    // value.
    if (gestures.begin(parameter)) notifyHost(GuiNotification::BeginGesture, parameter);
}

void QorVSTGUIEditorWrapperV2::controlEndEdit(CControl* control)
{
    if (!control) return;
    const int parameter = control->getTag();
    if (gestures.end(parameter)) notifyHost(GuiNotification::EndGesture, parameter);
}

void QorVSTGUIEditorWrapperV2::endGestures()
{
    // The mouse-up of a control whose window closes never comes.
    for (int parameter = 0; parameter < kParameterCount; ++parameter)
        if (gestures.end(parameter)) notifyHost(GuiNotification::EndGesture, parameter);
}

void QorVSTGUIEditorWrapperV2::beginEdit(int32_t) {}
void QorVSTGUIEditorWrapperV2::endEdit(int32_t) {}

CMessageResult QorVSTGUIEditorWrapperV2::notify(CBaseObject*, IdStringPtr message)
{
    // Pointer equality is tried before strcmp; any other message is reported as unknown.
    if (!message || (message != kMsgTimer && std::strcmp(message, kMsgTimer) != 0))
        return kMessageUnknown;
    // idle runs before frame->idle, so views it marks dirty are drawn in the same tick.
    idle();
    // A hidden window keeps its dirty views for the full paint when it shows again.
    if (frame && !CView::kDirtyCallAlwaysOnMainThread && isWindowViewable()) frame->idle();
    return kMessageNotified;
}

bool QorVSTGUIEditorWrapperV2::openLayout(void* parent, const PlatformType& platformType)
{
    frame = nullptr;
    if (!productEditor) return false;
    const QorEditorRect& r = productEditor->getRect();
    // The frame is taller by the strip and the content sits below it: an editor rect of (0, 0,
    // 640, 400) gives a frame of (0, 0, 640, 428) and content of (0, 28, 640, 428).
    const CRect frameRect(r.left, r.top, r.right, r.bottom + PresetBarHeight);
    const CRect contentRect(r.left, r.top + PresetBarHeight, r.right, r.bottom + PresetBarHeight);
    if (!openFrame(parent, platformType, frameRect, contentRect)) return false;
    setEditorRect(r.left, r.top, r.right, r.bottom + PresetBarHeight);
    return true;
}

void QorVSTGUIEditorWrapperV2::closeLayout()
{
    if (productEditor) productEditor->close();
    closeFrame();
    mouseInside = false;
}

bool PLUGIN_API QorVSTGUIEditorWrapperV2::open(void* parent, const PlatformType& platformType)
{
    if (!openLayout(parent, platformType)) return false;
    // Registration follows a successful layout only, so a failed open leaves nothing registered.
    registerOpenEditor();
    return true;
}

void PLUGIN_API QorVSTGUIEditorWrapperV2::close()
{
    // Gestures end first, while the product editor and its frame are still open.
    endGestures();
    unregisterOpenEditor();
    closeLayout();
}

// The process-wide open-editor list comes with the idle timer.
void QorVSTGUIEditorWrapperV2::registerOpenEditor() {}
void QorVSTGUIEditorWrapperV2::unregisterOpenEditor() {}
} // namespace Brelvik
