#pragma once

#include "QorVSTBuildEditorWrapper.h"

namespace Brelvik
{
class QorVST3ControllerWrapper;

// Idle ticks without a moving heartbeat after which processing counts as stopped.
constexpr Steinberg::int32 kStoppedProcessingTicks = 16;

// The editor view of the VST3 deliverable, one per createView("editor"). It
// holds a counted reference on the controller that made it, reports edits to
// the host through it and watches the processor's heartbeat on its idle.
class QorVST3EditorWrapper : public QorVSTBuildEditorWrapper
{
public:
    explicit QorVST3EditorWrapper(QorVST3ControllerWrapper* controller);
    // Removed from its window first when the host releases it still attached.
    ~QorVST3EditorWrapper() override;

    bool PLUGIN_API open(void* parent, const VSTGUI::PlatformType& platformType =
                                           VSTGUI::PlatformType::kDefaultNative) override;

    // Every id, notifications included, goes to the host as a whole edit.
    void notifyHost(int index, double value) override;
    void markStateDirty() override;
    void idle() override;
    void parameterChanged(int index, double value) override;

    // Every product parameter's current value to the product editor and the bar.
    void pushParameterValues();

protected:
    // The host's own setState or setComponentState on the controller.
    bool isHostLoadingState() const override;
    // The controller's model as it is now, as the next open takes it.
    const PresetBarModel* modelOfNextOpen() const override;
    // While the view opens: the size the host gave the view (its answer
    // before, or the host's onSize).
    bool hostHoldsSize(int width, int height) const override;

private:
    QorVST3ControllerWrapper* vst3Controller() const;
    void watchHeartbeat(QorVST3ControllerWrapper& controller);
    // Shows the outputs the host delivered last again once the heartbeat
    // proves that the processor runs, after something cleared the meters.
    void replayOutputsWhileProcessing(QorVST3ControllerWrapper& controller);

    // Set when the window's meters and activity were cleared or overwritten
    // by values that are not the processor's latest.
    bool outputsReplayDue = true;
    double lastSeenHeartbeat = 0.0;
    // Set while the host attaches the view.
    bool opening = false;
};
} // namespace Brelvik
