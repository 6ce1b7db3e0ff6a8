#pragma once
// The AAX deliverable's editor: the V4 editor with the preset bar whose host
// side is the instance's controller adapter and the host's view container.
// It idles from the process-wide timer, so its views redraw at once.

#include "QorVSTGUIEditorWrapperV4_PresetBar.h"

class Qor_AAX_ControllerWrapper;
class Qor_Qokn_0x010001_Qor_AAXWrapper_GUI;

class Qor_AAX_EditorWrapper : public Brelvik::QorVSTGUIEditorWrapperV4_PresetBar
{
public:
    Qor_AAX_EditorWrapper();

    void setControllerAdapter(Qor_AAX_ControllerWrapper* adapter) { controllerAdapter = adapter; }
    void setGuiObject(Qor_Qokn_0x010001_Qor_AAXWrapper_GUI* gui) { guiObject = gui; }

    // The AAX host hands a native window; VSTGUI opens it as a window reference.
    bool PLUGIN_API open(void* parent, const VSTGUI::PlatformType& platformType =
                                           VSTGUI::PlatformType::kDefaultNative) override;

    void notifyHost(int index, double value) override;
    void resize(int width, int height) override;
    void onControlMouseDown(int tag, QorButtonState buttons) override;
    void markStateDirty() override {}

    // The size last given to the host: left, top, right, bottom; all -1
    // before the first.
    const QorRect& getHostViewRect() const { return hostViewRect; }
    void setHostViewRect(const QorRect& rect) { hostViewRect = rect; }

protected:
    // While open, the process-wide idle timer idles this editor.
    void registerOpenEditor() override;
    void unregisterOpenEditor() override;

private:
    Qor_AAX_ControllerWrapper* controllerAdapter = nullptr;
    Qor_Qokn_0x010001_Qor_AAXWrapper_GUI* guiObject = nullptr;
    QorRect hostViewRect{-1.0, -1.0, -1.0, -1.0};
};
