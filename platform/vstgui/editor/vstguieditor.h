#pragma once

#include "public.sdk/source/vst/vsteditcontroller.h"

#include "vstgui/cframe.h"
#include "vstgui/cvstguitimer.h"

#include <memory>

namespace Steinberg
{
namespace Vst
{

class HostRunLoop;

// The plug-in view of an editor built on our VSTGUI layer. Subclasses make the frame in
// `open` and destroy it in `close`; this base runs them when the host attaches and removes
// the view, drives a timer while attached, and forwards the host's size, key and wheel
// calls to the frame. On Linux the host's run loop, when its plug frame offers one, runs
// the window's events and every timer while the view is attached.
class VSTGUIEditor : public EditorView,
                     public VSTGUI::VSTGUIEditorInterface,
                     public VSTGUI::CBaseObject
{
public:
    // controller may be null; the base then keeps no controller.
    VSTGUIEditor(EditController* controller, ViewRect* size = nullptr);
    ~VSTGUIEditor() override;

    virtual bool PLUGIN_API open(void* parent, const VSTGUI::PlatformType& platformType =
                                                   VSTGUI::PlatformType::kDefaultNative) = 0;
    virtual void PLUGIN_API close() = 0;

    // The timer's interval while attached (100 ms unless set).
    void setIdleRate(int32 millisec);
    VSTGUI::CVSTGUITimer* getTimer() const { return timer; }

    // IPlugView
    tresult PLUGIN_API isPlatformTypeSupported(FIDString type) override;
    tresult PLUGIN_API attached(void* parent, FIDString type) override;
    tresult PLUGIN_API removed() override;
    tresult PLUGIN_API onSize(ViewRect* newSize) override;
    tresult PLUGIN_API onKeyDown(char16 key, int16 keyMsg, int16 modifiers) override;
    tresult PLUGIN_API onKeyUp(char16 key, int16 keyMsg, int16 modifiers) override;
    tresult PLUGIN_API onWheel(float distance) override;

    // VSTGUIEditorInterface
    void beginEdit(int32_t index) override;
    void endEdit(int32_t index) override;
    int32_t getKnobMode() const override;

    // Timer ticks: the frame's idle turns views marked dirty into redraws, unless views
    // redraw at once anyway.
    VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender,
                                  VSTGUI::IdStringPtr message) override;

    OBJ_METHODS(VSTGUIEditor, EditorView)

protected:
    VSTGUI::CVSTGUITimer* timer;

private:
    std::unique_ptr<HostRunLoop> hostRunLoop;
};

} // namespace Vst
} // namespace Steinberg
