/*
 * Carries editor edits and state changes into the VST 2.4 master controller under the
 * controller-side lock. An edit goes first to the host through automateParameter. It then goes to
 * the product controller with guiEditGuard set, so the product's report back is taken once as a
 * host edit and not fed back to the product.
 */
#include "QorViewWrapper.h"

#include "ControllerSideLock.h"
#include "EditGestures.h"
#include "GuiNotification.h"
#include "QorKestrinController.h"
#include "QorVST24EffectWrapper.h"
#include "QorVST24MasterController.h"

namespace Brelvik
{

QorViewWrapper::QorViewWrapper(QorVST24MasterController* masterController)
    : QorVSTBuildEditorWrapper(nullptr), masterController(masterController)
{
}

void QorViewWrapper::notifyHost(int index, double value)
{
    QorVST24MasterController* master = masterController;
    if (!master) return;
    ControllerSideLock lock(master->plugin);
    // Gesture notifications carry their parameter in the value. A negative parameter is ignored,
    // and only BeginGesture counts as a begin.
    if (isEditGesture(index))
    {
        const int parameter = gestureParameter(value);
        if (parameter >= 0) master->tellGesture(parameter, index == GuiNotification::BeginGesture);
        return;
    }
    master->automateParameter(index, value, false, isGestureOpen(index));
    // Skipped while the guard is already set, so a nested call does not hand the value to the
    // product controller a second time.
    if (master->productController && !master->guiEditGuard)
    {
        // What the product controller reports back during this call reaches
        // the host through the master controller, which clears the guard.
        master->guiEditGuard = true;
        master->productController->setParameter(index, value);
        master->guiEditGuard = false;
    }
}

void QorViewWrapper::markStateDirty()
{
    QorVST24MasterController* master = masterController;
    if (!master) return;
    ControllerSideLock lock(master->plugin);
    master->inHostAutomate = true;
    if (master->plugin) master->plugin->tellHostStateChanged();
    master->inHostAutomate = false;
}

bool QorViewWrapper::isHostLoadingState() const
{
    return masterController && masterController->plugin &&
           masterController->plugin->isApplyingHostState();
}

} // namespace Brelvik
