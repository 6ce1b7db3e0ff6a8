#pragma once

#include "EditGestures.h"
#include "IdleUpdate_Qor_Handler.h"
#include "QorVSTGUIEditorWrapperV1.h"

#include "pluginterfaces/vst/ivstplugview.h"

namespace Brelvik
{
// Height of the strip above the product editor that holds the preset bar.
constexpr int PresetBarHeight = 28;
// The editor's own timer drives its idle.
constexpr int kEditorIdleRateMs = 30;

// V1 with the preset-bar strip above the product editor, size limits for the
// host, an idle timer of its own and control edits reported to the host.
class QorVSTGUIEditorWrapperV2 : public QorVSTGUIEditorWrapperV1,
                                 public Steinberg::Vst::IParameterFinder
{
public:
    explicit QorVSTGUIEditorWrapperV2(Steinberg::Vst::EditController* controller = nullptr);

    bool PLUGIN_API open(void* parent, const VSTGUI::PlatformType& platformType =
                                           VSTGUI::PlatformType::kDefaultNative) override;
    void PLUGIN_API close() override;

    // IParameterFinder: the editor never names a parameter under the mouse.
    Steinberg::tresult PLUGIN_API findParameter(Steinberg::int32 xPos, Steinberg::int32 yPos,
                                                Steinberg::Vst::ParamID& resultTag) override;
    // IPlugView: keeps any proposed size within the limits.
    Steinberg::tresult PLUGIN_API checkSizeConstraint(Steinberg::ViewRect* rect) override;

    // IControlListener: the user grabs a control (a drag or a reset) and lets
    // it go; the binding hears both through notifyHost, as gesture
    // notifications with the control's tag as the parameter.
    void controlBeginEdit(VSTGUI::CControl* control) override;
    void controlEndEdit(VSTGUI::CControl* control) override;
    // Whether the user holds the control of this parameter: its values then
    // belong to the gesture the host heard begin.
    bool isGestureOpen(int parameter) const { return gestures.isHeld(parameter); }
    bool anyGestureOpen() const { return gestures.anyHeld(); }
    // Lets go of every control the user still holds, as the window closes.
    void endGestures();
    // VSTGUIEditorInterface: the listener above reports the edits instead.
    void beginEdit(int32_t index) override;
    void endEdit(int32_t index) override;

    // Timer ticks run the idle, then the frame's redraws of dirty views.
    VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender,
                                  VSTGUI::IdStringPtr message) override;

    double getMinWidth() const { return minWidth; }
    double getMinHeight() const { return minHeight; }
    double getMaxWidth() const { return maxWidth; }
    double getMaxHeight() const { return maxHeight; }

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    REFCOUNT_METHODS(VSTGUIEditor)

protected:
    // The window layout shared by every build: frame, strip and content.
    bool openLayout(void* parent, const VSTGUI::PlatformType& platformType);
    void closeLayout();
    // Builds whose editors idle from the process-wide timer keep a list of
    // open editors; the others override these to do nothing.
    virtual void registerOpenEditor();
    virtual void unregisterOpenEditor();

    double minWidth = 0.0;
    double minHeight = 0.0;
    double maxWidth = 0.0;
    double maxHeight = 0.0;
    // Held while the editor exists: a host may idle it after the module's
    // static objects, the SDK's singletons among them, are gone.
    Steinberg::IPtr<IdleUpdate_Qor_Handler> idleUpdates;

private:
    EditGestures gestures;
};
} // namespace Brelvik
