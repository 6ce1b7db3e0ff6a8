/*
 * Adapts the shared VSTGUI editor with a preset bar to the AAX GUI object. Edits and gesture
 * notifications from the editor go to the controller adapter. Clicks on controls that are both
 * automatable and hidden go to the GUI object as host mouse-downs with AAX modifier bits. A size
 * change is requested from the GUI object only when it differs from the last one, and each open
 * editor appears once in the process-wide list.
 */
#include "Qor_AAX_EditorWrapper.h"

#include "AaxIdentifiers.h"
#include "EditGestures.h"
#include "GuiDeliverable.h"
#include "GuiNotification.h"
#include "OpenEditorList.h"
#include "Qor_AAX_ControllerWrapper.h"
#include "Qor_Qokn_0x010001_Qor_AAXWrapper_GUI.h"

#include "vstgui/cview.h"

Qor_AAX_EditorWrapper::Qor_AAX_EditorWrapper() : QorVSTGUIEditorWrapperV4_PresetBar(nullptr)
{
    // Control views report clicks and the process-wide timer idles editors
    // only in the AAX build.
    setGuiDeliverable(GuiDeliverable::Aax);
    // This static is process-wide, so it applies to every VSTGUI view in the process from the
    // first AAX editor on.
    VSTGUI::CView::kDirtyCallAlwaysOnMainThread = true;
}

// Opens only when a product editor exists, and always as a window reference, whatever platform
// type was passed in.
bool PLUGIN_API Qor_AAX_EditorWrapper::open(void* parent, const VSTGUI::PlatformType&)
{
    if (!productEditor) return false;
    return QorVSTGUIEditorWrapperV4_PresetBar::open(parent, VSTGUI::PlatformType::kWindowRef);
}

// For gestures, value carries the parameter, and a negative result from gestureParameter drops the
// gesture. BeginGesture starts it, and any other gesture index ends it.
void Qor_AAX_EditorWrapper::notifyHost(int index, double value)
{
    if (!controllerAdapter) return;
    if (isEditGesture(index))
    {
        const int parameter = gestureParameter(value);
        if (parameter >= 0)
            controllerAdapter->gestureFromGui(parameter,
                                              index == GuiNotification::BeginGesture);
        return;
    }
    controllerAdapter->editFromGui(index, value);
}

void Qor_AAX_EditorWrapper::resize(int width, int height)
{
    QorVSTGUIEditorWrapperV4_PresetBar::resize(width, height);
    const QorRect& now = getEditorRect();
    // The host holds the size it was given last (the answer it made its
    // window from, too): that size is not asked for again.
    const bool hostHoldsIt = now.right - now.left == hostViewRect.right - hostViewRect.left &&
                             now.bottom - now.top == hostViewRect.bottom - hostViewRect.top;
    hostViewRect = now;
    if (guiObject && !hostHoldsIt)
        guiObject->requestViewSize(hostViewRect.bottom - hostViewRect.top,
                                   hostViewRect.right - hostViewRect.left);
}

// Each held key or button adds its AAX modifier bit; for example, Control with the right button
// gives Control | SecondaryButton.
void Qor_AAX_EditorWrapper::onControlMouseDown(int tag, QorButtonState buttons)
{
    if (tag < 0 || tag >= kParameterCount || !guiObject) return;
    const int flags = getParameterFlags(tag);
    if (!(flags & kParameterFlagAutomatable) || !(flags & kParameterFlagHidden)) return;
    uint32_t modifiers = AAX_eModifiers_None;
    if (buttons & QorControl) modifiers |= AAX_eModifiers_Control;
    if (buttons & QorApple) modifiers |= AAX_eModifiers_Command;
    if (buttons & QorAlt) modifiers |= AAX_eModifiers_Option;
    if (buttons & QorRightButton) modifiers |= AAX_eModifiers_SecondaryButton;
    guiObject->parameterMouseDown(aaxParameterIds[tag], modifiers);
}

void Qor_AAX_EditorWrapper::registerOpenEditor()
{
    // One entry per editor, however often it opens.
    OpenEditorList::remove(this);
    OpenEditorList::append(this);
    // Keeps the idle timer ticking now that this editor is in the list.
    if (idleUpdates) idleUpdates->keepTicking();
}

void Qor_AAX_EditorWrapper::unregisterOpenEditor()
{
    OpenEditorList::remove(this);
}
