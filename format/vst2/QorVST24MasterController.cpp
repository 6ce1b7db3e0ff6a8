#include "QorVST24MasterController.h"

#include "ParameterTable.h"
#include "PresetBarModel.h"
#include "QorKestrinController.h"
#include "QorVST24EffectWrapper.h"
#include "RegistrySettings.h"

namespace Brelvik
{

QorVST24MasterController::QorVST24MasterController(QorVST24EffectWrapper* plugin) : plugin(plugin)
{
}

QorVST24MasterController::~QorVST24MasterController()
{
    if (presetBarModel) destroyPresetBarModel(presetBarModel);
    presetBarModel = nullptr;
}

QorBaseParametersController* QorVST24MasterController::getParametersController()
{
    return productController;
}

void QorVST24MasterController::setParameter(int index, double value)
{
    ++reportCount;
    if (guiEditGuard)
    {
        guiEditGuard = false;
        automateParameter(index, value, false);
        return;
    }
    if (!plugin) return;
    if (inControllerCall)
    {
        // The product answers a host edit that is still running: the
        // processor and the GUI follow it, the host's own value stays.
        plugin->storeProductValue(index, value);
        plugin->notifyProductSide(index, value);
        return;
    }
    const float hostValue = static_cast<float>(value);
    if (getParameterFlags(index) & kParameterFlagAutomatable)
    {
        plugin->beginEdit(index);
        plugin->setParameterAutomated(index, hostValue);
        plugin->endEdit(index);
    }
    else
    {
        plugin->setParameter(index, hostValue);
    }
}

void QorVST24MasterController::automateParameter(int index, double value, bool force)
{
    inHostAutomate = true;
    if (plugin)
    {
        const float hostValue = static_cast<float>(value);
        if (force || (getParameterFlags(index) & kParameterFlagAutomatable))
        {
            plugin->beginEdit(index);
            plugin->setParameterAutomated(index, hostValue);
            plugin->endEdit(index);
        }
        else
        {
            plugin->setParameter(index, hostValue);
        }
    }
    inHostAutomate = false;
}

int QorVST24MasterController::writeSetting(int index, double value)
{
    return ::writeSetting(index, value);
}

int QorVST24MasterController::readSetting(int index, double* value)
{
    return ::readSetting(index, value);
}

bool QorVST24MasterController::sendMessageToProcessor(const void* data, size_t size)
{
    return plugin && plugin->getProductProcessor() && plugin->postToProcessor(data, size);
}

} // namespace Brelvik
