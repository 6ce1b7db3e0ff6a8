#pragma once

#include "QorVSTGUIEditorWrapperV4_PresetBar.h"

namespace Brelvik
{
// The editor as the VST3 and VST 2.4 deliverables build it. The host owns the
// window's size: every change is asked of the host's plug frame within size
// constraints that always equal the current zoomed size. Each editor idles on
// its own timer, so views marked dirty wait for the frame idle after it.
//
// A size change that arrives while the host loads a state of its own (a zoom
// the state brings) is held instead: a host that takes the request inside
// its load may act on it after it has closed the window (Audacity queues it,
// then cancels its dialog by loading the state it kept and closes the
// dialog). The editor shows the held size at once and answers it as its
// size; the binding asks the host for it from the editor's next idle, and a
// close before that drops it, leaving it as the size the next window opens at.
class QorVSTBuildEditorWrapper : public QorVSTGUIEditorWrapperV4_PresetBar
{
public:
    explicit QorVSTBuildEditorWrapper(Steinberg::Vst::EditController* controller = nullptr);

    // False, and nothing stored, when the maximum is below the minimum.
    bool setSizeConstraints(const VSTGUI::CPoint& minimum, const VSTGUI::CPoint& maximum);
    // Asks the host for a window of this size when it lies within the limits;
    // true when the host agreed. Held, and false, while the host loads a state.
    bool requestResize(const VSTGUI::CPoint& size);
    // Asks the host for a held size now; true when one was held.
    bool sendHeldSize();
    // The held size, when one waits.
    bool getHeldSize(int& width, int& height) const;

    void resize(int width, int height) override;
    void PLUGIN_API close() override;
    // A held size is the view's size. Without a window the view answers the
    // size its next open makes, the size a host makes its window from.
    Steinberg::tresult PLUGIN_API getSize(Steinberg::ViewRect* size) override;
    // Without a window, a proposed size keeps to the size the next open makes.
    Steinberg::tresult PLUGIN_API checkSizeConstraint(Steinberg::ViewRect* rect) override;

protected:
    void registerOpenEditor() override {}
    void unregisterOpenEditor() override {}
    // True while the host's own state load runs; the binding knows.
    virtual bool isHostLoadingState() const { return false; }
    // The preset model whose zoom the next open applies.
    virtual const PresetBarModel* modelOfNextOpen() const { return presetBarModel; }
    // True when the host is known to hold a window of this size: it is not
    // asked for it again.
    virtual bool hostHoldsSize(int /*width*/, int /*height*/) const { return false; }

private:
    void resizeThroughHost(int windowWidth, int windowHeight);
    // Without a window: the size the next open makes, which the size limits
    // take as well. False while a window is open.
    bool sizeOfNextOpen(int& width, int& height);

    bool sizeHeld = false;
    int heldWidth = 0;
    int heldHeight = 0;
};
} // namespace Brelvik
