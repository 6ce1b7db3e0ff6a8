#pragma once
// The edit controller of the VST3 deliverable: registers the host
// parameters, keeps the product controller and the instance's preset model,
// stores and restores the product state and exchanges messages with the
// processor. Every call comes from the host's main thread.

#include "DeliveredOutputs.h"
#include "OutputPaths.h"
#include "QorMasterController.h"

#include "pluginterfaces/base/smartpointer.h"

#include "public.sdk/source/vst/vsteditcontroller.h"

#include <cstdint>
#include <vector>

class QorKestrinController;
struct PresetBarModel;

namespace Brelvik
{
class OutputMailbox;
struct OutputMailboxHandle;
struct OutputSnapshot;
class QorVST3EditorWrapper;

// A controller state above this size is not ours; the product's is 1737 bytes.
constexpr Steinberg::int64 kMaxControllerStateBytes = 256 * 1024;
// Messages kept until processor and controller are connected.
constexpr size_t kMaxPendingMessages = 8;

class QorVST3ControllerWrapper : public Steinberg::Vst::EditControllerEx1,
                                 public QorMasterController
{
public:
    QorVST3ControllerWrapper();
    ~QorVST3ControllerWrapper() override;

    static Steinberg::FUnknown* createInstance(void* context);

    Steinberg::tresult PLUGIN_API initialize(Steinberg::FUnknown* context) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API terminate() SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API connect(Steinberg::Vst::IConnectionPoint* other) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API disconnect(Steinberg::Vst::IConnectionPoint* other)
        SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API notify(Steinberg::Vst::IMessage* message) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API setComponentState(Steinberg::IBStream* stream) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API setState(Steinberg::IBStream* stream) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API getState(Steinberg::IBStream* stream) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API
    setParamNormalized(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value) SMTG_OVERRIDE;
    // The SDK's, noting a host that reads the values back after setComponentState.
    Steinberg::Vst::ParamValue PLUGIN_API getParamNormalized(Steinberg::Vst::ParamID id)
        SMTG_OVERRIDE;
    // The same value for the plug-in's own readers (editors, the processor's
    // copy), which must not count as the host reading it.
    Steinberg::Vst::ParamValue heldValue(Steinberg::Vst::ParamID id);
    // Indices outside the list are refused here: the SDK's container would
    // throw across the host interface.
    Steinberg::tresult PLUGIN_API getParameterInfo(
        Steinberg::int32 paramIndex, Steinberg::Vst::ParameterInfo& info) SMTG_OVERRIDE;
    Steinberg::IPlugView* PLUGIN_API createView(Steinberg::FIDString name) SMTG_OVERRIDE;

    // QorMasterController
    void setParameter(int index, double value) override;
    int writeSetting(int index, double value) override;
    int readSetting(int index, double* value) override;
    bool sendMessageToProcessor(const void* data, size_t size) override;
    PresetBarModel* getPresetBarModel() override { return presetBarModel; }
    QorBaseParametersController* getParametersController() override;
    // The product editor of the first attached editor view, or null.
    QorBaseEditor* getEditor() override;

    // The SDK's editor base reports the host's attach and remove of a view,
    // and its destruction (when only the base is left of it).
    void editorAttached(Steinberg::Vst::EditorView* editor) SMTG_OVERRIDE;
    void editorRemoved(Steinberg::Vst::EditorView* editor) SMTG_OVERRIDE;
    void editorDestroyed(Steinberg::Vst::EditorView* editor) SMTG_OVERRIDE;
    // A value or notification to every attached editor, in attach order.
    void notifyEditors(int id, double value);
    // Whether an attached editor other than this one holds the parameter's
    // gesture: the host hears one edit for the controller, however many
    // windows it shows.
    bool heldInOtherEditor(int parameter, const QorVST3EditorWrapper* editor) const;

    // What the processor left in the shared mailbox, passed on as the host
    // would pass its output changes when it is newer than what was shown.
    // Does nothing while the host hands the outputs on itself.
    void collectProcessorOutputs();

    // True while the host's own setState or setComponentState applies a state.
    bool isApplyingHostState() const { return applyingHostState; }
    double getHeartbeat() const { return heartbeat; }
    const DeliveredOutputs& getDeliveredOutputs() const { return deliveredOutputs; }

    OBJ_METHODS(QorVST3ControllerWrapper, EditControllerEx1)
    REFCOUNT_METHODS(EditControllerEx1)

private:
    // The editors' idle watches the heartbeat through these fields.
    friend class QorVST3EditorWrapper;

    void releaseProductObjects();
    // The attached editors as they stand, each kept alive until the caller
    // is done with it: a host may remove or release any view from inside
    // what a call on one of them reports to it.
    std::vector<Steinberg::IPtr<QorVST3EditorWrapper>> editorsNow() const;
    bool isOpen(const QorVST3EditorWrapper* editor) const;
    // The processor runs what the host reads here: after each state the
    // controller takes, the processor gets the values it now holds (at the
    // connection, when there is none yet).
    void handValuesToProcessor();
    void forgetEditor(Steinberg::Vst::EditorView* editor);
    bool adoptOutputMailbox(const OutputMailboxHandle& handle);
    void dropOutputMailbox();
    // The steps of setParamNormalized after the parameter object: the product
    // controller, the preset model and the editors.
    void passOn(int index, double value);
    // A heartbeat the host handed on: placed at once among the mailbox's
    // blocks, and, while the mailbox's values are shown, maybe newer.
    void followHostHeartbeat(double value);
    void showNewerOutputs(NewerOutputs newer, const OutputSnapshot* mailbox);
    // Those of the values that differ from what was shown; known null: all.
    void showOutputs(const double* values, const bool* known);

    QorKestrinController* productController = nullptr;
    PresetBarModel* presetBarModel = nullptr;
    bool inSetParameter = false;
    // What a state the host restores brings is the host's own, not an edit
    // to report: hosts that record automation or keep an undo history would
    // take it for the user's.
    bool applyingHostState = false;
    // From the end of the host's setComponentState until its setState or a
    // value set in between; and whether the host read values back meanwhile.
    // Only the host's own reads count (getParamNormalized): the plug-in's own
    // go through heldValue, so a view made in between asks for no restart.
    bool componentStateJustSet = false;
    bool hostReadComponentState = false;
    bool valuesDueAtConnection = false;
    double heartbeat = 0.0;
    double previousHeartbeat = 0.0;
    Steinberg::int32 idleTicks = 0;
    // The outputs as shown, whichever way they came.
    DeliveredOutputs deliveredOutputs{};
    OutputPaths outputPaths{};
    std::vector<std::vector<unsigned char>> pendingMessages;
    // An attached editor, known also by the base the SDK reports it with: a
    // destroyed one is matched by that alone.
    struct OpenEditor
    {
        Steinberg::Vst::EditorView* view;
        QorVST3EditorWrapper* editor;
    };
    std::vector<OpenEditor> openEditors;
    OutputMailbox* outputMailbox = nullptr;
};

} // namespace Brelvik
