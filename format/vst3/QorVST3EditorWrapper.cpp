#include "QorVST3EditorWrapper.h"

#include "EditGestures.h"
#include "GuiNotification.h"
#include "ParameterTable.h"
#include "QorBaseEditor.h"
#include "QorBaseParametersController.h"
#include "QorVST3ControllerWrapper.h"

namespace Brelvik
{
using namespace Steinberg;

QorVST3EditorWrapper::QorVST3EditorWrapper(QorVST3ControllerWrapper* controller)
    : QorVSTBuildEditorWrapper(controller)
{
    if (controller)
    {
        setPresetBarModel(controller->getPresetBarModel());
        setController(controller->getParametersController());
        lastSeenHeartbeat = controller->getHeartbeat();
    }
    pushParameterValues();
}

QorVST3EditorWrapper::~QorVST3EditorWrapper()
{
    // A host may release an attached view without removing it first. The
    // window closes, and the controller forgets the editor, while it is still
    // whole: the SDK's base reports only its own destruction, later.
    if (isAttached()) removed();
}

QorVST3ControllerWrapper* QorVST3EditorWrapper::vst3Controller() const
{
    return static_cast<QorVST3ControllerWrapper*>(controller);
}

void QorVST3EditorWrapper::pushParameterValues()
{
    QorVST3ControllerWrapper* c = vst3Controller();
    for (int index = 0; index < kParameterCount; ++index)
    {
        const double value = c ? c->heldValue(static_cast<Vst::ParamID>(index)) : 0.0;
        QorVSTGUIEditorWrapperV4_PresetBar::parameterChanged(index, value);
    }
    // The output parameter objects keep their defaults, not the processor's values.
    outputsReplayDue = true;
}

void QorVST3EditorWrapper::parameterChanged(int index, double value)
{
    QorVSTGUIEditorWrapperV4_PresetBar::parameterChanged(index, value);
    switch (index)
    {
    case GuiNotification::BeginEditGroup:
    case GuiNotification::EndEditGroup:
    case GuiNotification::ProcessingStopped:
        outputsReplayDue = true;
        break;
    case kParamActivity:
        if (value < 0.5) outputsReplayDue = true;
        break;
    default:
        break;
    }
}

bool PLUGIN_API QorVST3EditorWrapper::open(void* parent, const VSTGUI::PlatformType& platformType)
{
    // Each window starts with the controller's objects as they are now: a
    // terminated controller has none left.
    if (QorVST3ControllerWrapper* c = vst3Controller())
    {
        setPresetBarModel(c->getPresetBarModel());
        setController(c->getParametersController());
        // A window opened while processing is stopped stays cleared.
        lastSeenHeartbeat = c->getHeartbeat();
    }
    opening = true;
    const bool opened = QorVSTBuildEditorWrapper::open(parent, platformType);
    opening = false;
    pushParameterValues();
    return opened;
}

const PresetBarModel* QorVST3EditorWrapper::modelOfNextOpen() const
{
    QorVST3ControllerWrapper* c = vst3Controller();
    return c ? c->getPresetBarModel() : nullptr;
}

bool QorVST3EditorWrapper::hostHoldsSize(int width, int height) const
{
    // A host that made its window from the view's answer may take no
    // request while the view opens; after the open, a request is always
    // made, as a host may not have confirmed the last one yet.
    return opening && rect.getWidth() == width && rect.getHeight() == height;
}

void QorVST3EditorWrapper::notifyHost(int index, double value)
{
    QorVST3ControllerWrapper* c = vst3Controller();
    if (!c) return;
    if (isEditGesture(index))
    {
        const int parameter = gestureParameter(value);
        if (parameter < 0) return;
        // A grab held in another window of this controller (its release
        // lost there) already opened the host's edit, or keeps it open.
        if (c->heldInOtherEditor(parameter, this)) return;
        const Vst::ParamID id = static_cast<Vst::ParamID>(parameter);
        if (index == GuiNotification::BeginGesture)
            c->beginEdit(id);
        else
            c->endEdit(id);
        return;
    }
    // A value of a control the user holds belongs to the gesture the host
    // heard begin; any other is a whole edit of its own.
    const bool wholeEdit = !isGestureOpen(index) && !c->heldInOtherEditor(index, this);
    const Vst::ParamID id = static_cast<Vst::ParamID>(index);
    if (wholeEdit) c->beginEdit(id);
    c->setParamNormalized(id, value);
    c->performEdit(id, value);
    if (wholeEdit) c->endEdit(id);
}

void QorVST3EditorWrapper::markStateDirty()
{
    if (QorVST3ControllerWrapper* c = vst3Controller()) c->setDirty(true);
}

bool QorVST3EditorWrapper::isHostLoadingState() const
{
    const QorVST3ControllerWrapper* c = vst3Controller();
    return c && c->isApplyingHostState();
}

void QorVST3EditorWrapper::idle()
{
    QorVST3ControllerWrapper* c = vst3Controller();
    // A size a loaded state brought goes to the host now, outside its load.
    if (!isHostLoadingState()) sendHeldSize();
    if (c) c->collectProcessorOutputs();
    if (c) replayOutputsWhileProcessing(*c);
    QorVSTGUIEditorWrapperV4_PresetBar::idle();
    if (!c) return;
    if (QorBaseParametersController* product = c->getParametersController()) product->idle();
    watchHeartbeat(*c);
}

void QorVST3EditorWrapper::replayOutputsWhileProcessing(QorVST3ControllerWrapper& c)
{
    // Written so that a heartbeat that is not a number counts as moving.
    const bool heartbeatMoved = !(c.heartbeat == lastSeenHeartbeat);
    lastSeenHeartbeat = c.heartbeat;
    // A stopped processor moves no heartbeat, and one that last reported no
    // activity is not shown as active: both keep their cleared meters.
    if (!outputsReplayDue || !heartbeatMoved) return;
    const DeliveredOutputs& outputs = c.getDeliveredOutputs();
    if (!reportsActivity(outputs)) return;
    outputsReplayDue = false;
    for (int k = 0; k < DeliveredOutputs::kCount; ++k)
        if (outputs.seen[k])
            QorVSTGUIEditorWrapperV4_PresetBar::parameterChanged(DeliveredOutputs::kFirst + k,
                                                                 outputs.values[k]);
}

void QorVST3EditorWrapper::watchHeartbeat(QorVST3ControllerWrapper& c)
{
    // Written so that a heartbeat that is not a number counts as moving.
    if (c.heartbeat == c.previousHeartbeat)
    {
        if (++c.idleTicks >= kStoppedProcessingTicks)
        {
            c.idleTicks = 0;
            if (QorBaseParametersController* product = c.getParametersController())
                product->setParameter(GuiNotification::ProcessingStopped, 1.0);
            c.notifyEditors(GuiNotification::ProcessingStopped, 1.0);
        }
    }
    else
    {
        c.idleTicks = 0;
    }
    c.previousHeartbeat = c.heartbeat;
}
} // namespace Brelvik
