/*
 * Routes the product's parameter edits into the VST 2.4 plug-in wrapper and, for automatable
 * indices, to the host as begin, automate and end notifications. Every entry that touches the
 * flags takes the controller-side lock first. guiEditGuard lets the product controller's first
 * report during an editor edit pass as a host edit. inControllerCall keeps the host's value while
 * the product answers a running host edit. inHostAutomate is raised while the host is being told
 * of an edit.
 */
#include "QorVST24MasterController.h"

#include "ControllerSideLock.h"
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
    // The preset model is destroyed here, so this object owns it; the pointer is cleared
    // afterwards.
    if (presetBarModel) destroyPresetBarModel(presetBarModel);
    presetBarModel = nullptr;
}

QorBaseParametersController* QorVST24MasterController::getParametersController()
{
    return productController;
}

void QorVST24MasterController::setParameter(int index, double value)
{
    ControllerSideLock lock(plugin);
    // The view wrapper sets the guard around its call into the product controller. The first
    // report back clears it and goes through automateParameter unforced, so later reports in that
    // call take the normal path.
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
    // Outside both guards, only automatable indices reach the host; the others go straight into
    // the plug-in.
    passOn(index, value, (getParameterFlags(index) & kParameterFlagAutomatable) != 0);
}

void QorVST24MasterController::automateParameter(int index, double value, bool force,
                                                 bool withinGesture)
{
    ControllerSideLock lock(plugin);
    inHostAutomate = true;
    if (plugin)
        passOn(index, value, force || (getParameterFlags(index) & kParameterFlagAutomatable),
               withinGesture);
    inHostAutomate = false;
}

void QorVST24MasterController::tellGesture(int index, bool begins)
{
    ControllerSideLock lock(plugin);
    if (!plugin || !(getParameterFlags(index) & kParameterFlagAutomatable)) return;
    plugin->tellHost(begins ? audioMasterBeginEdit : audioMasterEndEdit, index);
}

void QorVST24MasterController::passOn(int index, double value, bool asHostEdit,
                                      bool withinGesture)
{
    // The host's value type is float, so the double is narrowed once, and the plug-in and the host
    // get the same value.
    const float hostValue = static_cast<float>(value);
    if (!asHostEdit)
    {
        plugin->takeEdit(index, hostValue);
        return;
    }
    // The host hears of it as a whole edit, once the controller side lets go;
    // inside a gesture the begin and end are the gesture's.
    if (!withinGesture) plugin->tellHost(audioMasterBeginEdit, index);
    plugin->takeEdit(index, hostValue);
    plugin->tellHost(audioMasterAutomate, index, 0, hostValue);
    if (!withinGesture) plugin->tellHost(audioMasterEndEdit, index);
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
    // False without a wrapper or without a product processor; otherwise the wrapper's posting
    // result decides.
    return plugin && plugin->getProductProcessor() && plugin->postToProcessor(data, size);
}

} // namespace Brelvik
