#pragma once

#include "QorVSTGUIEditorWrapperV4_PresetBar.h"

namespace Brelvik
{
// The editor as the VST3 and VST 2.4 deliverables build it. The host owns the
// window's size: every change is asked of the host's plug frame within size
// constraints that always equal the current zoomed size. Each editor idles on
// its own timer, so views marked dirty wait for the frame idle after it.
class QorVSTBuildEditorWrapper : public QorVSTGUIEditorWrapperV4_PresetBar
{
public:
    explicit QorVSTBuildEditorWrapper(Steinberg::Vst::EditController* controller = nullptr);

    // False, and nothing stored, when the maximum is below the minimum.
    bool setSizeConstraints(const VSTGUI::CPoint& minimum, const VSTGUI::CPoint& maximum);
    // Asks the host for a window of this size when it lies within the limits;
    // true when the host agreed.
    bool requestResize(const VSTGUI::CPoint& size);

    void resize(int width, int height) override;

protected:
    void registerOpenEditor() override {}
    void unregisterOpenEditor() override {}

private:
    void resizeThroughHost(int windowWidth, int windowHeight);
};
} // namespace Brelvik
