#include "QorVST3EditorWrapper.h"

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
    }
    pushParameterValues();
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
        const double value = c ? c->getParamNormalized(static_cast<Vst::ParamID>(index)) : 0.0;
        QorVSTGUIEditorWrapperV4_PresetBar::parameterChanged(index, value);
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
    }
    const bool opened = QorVSTBuildEditorWrapper::open(parent, platformType);
    pushParameterValues();
    return opened;
}

void QorVST3EditorWrapper::notifyHost(int index, double value)
{
    QorVST3ControllerWrapper* c = vst3Controller();
    if (!c) return;
    const Vst::ParamID id = static_cast<Vst::ParamID>(index);
    c->beginEdit(id);
    c->setParamNormalized(id, value);
    c->performEdit(id, value);
    c->endEdit(id);
}

void QorVST3EditorWrapper::markStateDirty()
{
    if (QorVST3ControllerWrapper* c = vst3Controller()) c->setDirty(true);
}

void QorVST3EditorWrapper::idle()
{
    QorVSTGUIEditorWrapperV4_PresetBar::idle();
    QorVST3ControllerWrapper* c = vst3Controller();
    if (!c) return;
    if (QorBaseParametersController* product = c->getParametersController()) product->idle();
    watchHeartbeat(*c);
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
