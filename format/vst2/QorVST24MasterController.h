#pragma once
// The controller-side host contract of the VST 2.4 deliverable. Owns the
// instance's preset model; carries what the product controller and the
// preset model report to the plug-in's value cache and to the host. Its
// flags are re-entrancy guards, read and written only under the
// controller-side lock.

#include "QorMasterController.h"

#include <cstdint>

class QorKestrinController;

namespace Brelvik
{

class QorVST24EffectWrapper;

class QorVST24MasterController : public QorMasterController
{
public:
    explicit QorVST24MasterController(QorVST24EffectWrapper* plugin);
    ~QorVST24MasterController() override;

    QorVST24MasterController(const QorVST24MasterController&) = delete;
    QorVST24MasterController& operator=(const QorVST24MasterController&) = delete;

    void setParameter(int index, double value) override;
    int writeSetting(int index, double value) override;
    int readSetting(int index, double* value) override;
    bool sendMessageToProcessor(const void* data, size_t size) override;
    PresetBarModel* getPresetBarModel() override { return presetBarModel; }
    QorBaseParametersController* getParametersController() override;
    QorBaseEditor* getEditor() override { return productEditor; }

    // Tells the host of a product edit: automatable indices (or any, when
    // forced) as begin, automated set and end, or as the automated set alone
    // inside a gesture; the rest straight into the plug-in. The plug-in does
    // not hand the value back to the product.
    void automateParameter(int index, double value, bool force, bool withinGesture = false);
    // The editor's user grabs (begins) or lets go of an automatable index: the
    // host hears the begin or end of its edit.
    void tellGesture(int index, bool begins);

    QorVST24EffectWrapper* plugin;
    PresetBarModel* presetBarModel = nullptr;
    bool guiEditGuard = false;
    bool inControllerCall = false;
    bool inHostAutomate = false;
    QorKestrinController* productController = nullptr;
    QorBaseEditor* productEditor = nullptr;

private:
    // Into the plug-in, and to the host when asHostEdit: as a whole edit, or
    // as the value alone inside a gesture.
    void passOn(int index, double value, bool asHostEdit, bool withinGesture = false);
};

} // namespace Brelvik
