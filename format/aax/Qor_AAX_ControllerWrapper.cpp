/*
 * Connects one plug-in instance's editor, product controller, host parameters and preset model.
 * Host parameters, below kFactoryValueCount, travel as touch/set/release to the parameters object.
 * Higher indices go to the editor and into lock-free pending slots. Those pending slots and the
 * outgoing message slot are drained by the timer thread through takePendingValues and
 * takeOutgoingMessage. Edit groups from the editor are counted, so that the host's later
 * individual updates can be rewrapped between group markers.
 */
#include "Qor_AAX_ControllerWrapper.h"

#include "AaxIdentifiers.h"
#include "AaxPrivateData.h"
#include "FactoryPresets.h"
#include "GuiNotification.h"
#include "PresetBarModel.h"
#include "QorKestrinController.h"
#include "QorMasterGraphicalEngine.h"
#include "Qor_Qokn_0x010001_AAX_Parameters_Wrapper.h"
#include "RegistrySettings.h"
#include "UnitInterval.h"

#include <cstring>

namespace
{
bool isProductIndex(int index)
{
    return index >= 0 && index < kParameterCount;
}
bool waitsForProcessor(int index)
{
    // Only indices from kFactoryValueCount up to kParameterCount - 1 travel to the processor
    // through the pending slots.
    return index >= kFactoryValueCount && index < kParameterCount;
}
bool isHostParameter(int index)
{
    return index >= 0 && index < kFactoryValueCount;
}
} // namespace

Qor_AAX_ControllerWrapper::Qor_AAX_ControllerWrapper()
{
    mailbox = new AaxMessageMailbox();
    std::memset(mailbox, 0, sizeof *mailbox);
    double presetValues[kFactoryValueCount] = {};
    // Factory preset 0 seeds the host parameters, defaults seed the rest, and every pending slot
    // starts empty.
    getFactoryPreset(0, presetValues, nullptr, nullptr);
    for (int i = 0; i < kParameterCount; ++i)
    {
        values[i] = i < kFactoryValueCount ? presetValues[i] : getParameterDefault(i);
        pending[i].store(kNoPendingValue, std::memory_order_relaxed);
    }
    productController = new QorKestrinController(this);
    presetModel = createPresetBarModel(this);
    // initialize runs last, so anything it reaches through this wrapper finds both the controller
    // and the preset model set.
    productController->initialize();
}

Qor_AAX_ControllerWrapper::~Qor_AAX_ControllerWrapper()
{
    // The product controller goes before the model it reads.
    delete productController;
    productController = nullptr;
    if (presetModel) destroyPresetBarModel(presetModel);
    presetModel = nullptr;
    delete mailbox;
    mailbox = nullptr;
    attachedEditor = nullptr;
}

QorBaseParametersController* Qor_AAX_ControllerWrapper::getParametersController()
{
    return productController;
}

QorBaseEditor* Qor_AAX_ControllerWrapper::getEditor()
{
    return attachedEditor ? attachedEditor->getEditor() : nullptr;
}

double Qor_AAX_ControllerWrapper::getValue(int index) const
{
    return isProductIndex(index) ? values[index] : kNoPendingValue;
}

void Qor_AAX_ControllerWrapper::setProductParameter(int index, double value)
{
    // If the product controller's setParameter comes back into this wrapper, the nested forward is
    // dropped rather than recursing.
    if (!productController || inProductSetParameter) return;
    inProductSetParameter = true;
    productController->setParameter(index, value);
    inProductSetParameter = false;
}

void Qor_AAX_ControllerWrapper::storeForProcessor(int index, double value)
{
    if (!waitsForProcessor(index)) return;
    pending[index].store(value, std::memory_order_relaxed);
    // The value is stored before the flag is released, so the timer's acquiring exchange of the
    // flag also sees the value.
    pendingFlag.store(true, std::memory_order_release);
}

void Qor_AAX_ControllerWrapper::setAaxParameter(int index, double value)
{
    if (index < 0 || index > kFactoryValueCount) return;
    if (parametersObject)
    {
        // A host records a touched value as the user's; the values of a
        // state it loads itself are set without. Inside the editor user's
        // gesture the touch is the gesture's.
        const bool wholeEdit = !loadingHostState && !(isHostParameter(index) && heldByGui[index]);
        const char* id = aaxParameterIds[index];
        const bool ownTouch = wholeEdit && isHostParameter(index) && !touchedHere[index];
        if (wholeEdit) parametersObject->TouchParameter(id);
        if (ownTouch) touchedHere[index] = true;
        parametersObject->SetParameterNormalizedValue(id, clampToUnit(value));
        if (ownTouch) touchedHere[index] = false;
        if (wholeEdit) parametersObject->ReleaseParameter(id);
    }
    // While an edit group is armed, preset-flagged changes do not reach the preset model.
    if (presetModel && !groupArmed && (getParameterFlags(index) & kParameterFlagPreset))
        presetModel->parameterChanged(index, value);
}

void Qor_AAX_ControllerWrapper::setParameter(int index, double value)
{
    setProductParameter(index, value);
    setAaxParameter(index, value);
    if (index >= kFactoryValueCount)
    {
        if (attachedEditor)
        {
            // A zoom the model loaded is the editor's own business already.
            if (index == GuiNotification::ZoomChanged) return;
            attachedEditor->parameterChanged(index, value);
        }
        storeForProcessor(index, value);
    }
    if (isProductIndex(index)) values[index] = value;
}

void Qor_AAX_ControllerWrapper::gestureFromGui(int index, bool begins)
{
    // A repeated begin or end for the same index is ignored, so the host never sees a doubled
    // touch or release.
    if (!isHostParameter(index) || heldByGui[index] == begins) return;
    heldByGui[index] = begins;
    if (!parametersObject) return;
    const char* id = aaxParameterIds[index];
    if (begins)
        parametersObject->TouchParameter(id);
    else
        parametersObject->ReleaseParameter(id);
}

void Qor_AAX_ControllerWrapper::editFromGui(int index, double value)
{
    // Every call counts while counting is on, including the closing marker. With three edits
    // between the markers the counter reaches 4, and batchSize becomes 2.
    if (counting) ++guiEditCounter;
    if (index == GuiNotification::BeginEditGroup)
    {
        groupArmed = true;
        counting = true;
        guiEditCounter = 0;
        batchCounter = 0;
    }
    else if (index == GuiNotification::EndEditGroup)
    {
        counting = false;
        batchSize = guiEditCounter - 2;
        guiEditCounter = -1;
    }
    else if (index >= 0 && index < kFactoryValueCount)
    {
        // The host hands the edit back as its own update.
        setAaxParameter(index, value);
        return;
    }
    setProductParameter(index, value);
    if (index >= kFactoryValueCount)
    {
        if (attachedEditor) attachedEditor->parameterChanged(index, value);
        storeForProcessor(index, value);
    }
    if (isProductIndex(index)) values[index] = value;
}

void Qor_AAX_ControllerWrapper::hostEdit(int index, double value)
{
    // An update arriving while the editor's user or a whole edit holds the index is treated as an
    // echo. Only the product and values take it.
    if (isHostParameter(index) && (heldByGui[index] || touchedHere[index]))
    {
        // Under the plug-in's own touch (the editor's user's, or a whole
        // edit this adapter is making) this is the host answering the
        // plug-in's value: the product takes it, the host has it already.
        setProductParameter(index, value);
        values[index] = value;
        return;
    }
    // With batchSize 2, three host edits follow: the first is wrapped in BeginEditGroup, the
    // second is plain, and the third adds EndEditGroup and clears batchSize and groupArmed.
    if (batchSize < 1)
    {
        setParameter(index, value);
    }
    else if (batchCounter == 0)
    {
        setParameter(GuiNotification::BeginEditGroup, 1.0);
        setParameter(index, value);
        ++batchCounter;
    }
    else if (batchCounter < batchSize)
    {
        setParameter(index, value);
        ++batchCounter;
    }
    else
    {
        setParameter(index, value);
        setParameter(GuiNotification::EndEditGroup, 1.0);
        batchSize = 0;
        groupArmed = false;
    }
}

int Qor_AAX_ControllerWrapper::writeSetting(int index, double value)
{
    return ::writeSetting(index, value);
}

int Qor_AAX_ControllerWrapper::readSetting(int index, double* value)
{
    return ::readSetting(index, value);
}

bool Qor_AAX_ControllerWrapper::sendMessageToProcessor(const void* data, size_t size)
{
    if (!mailbox) return false;
    // The mailbox is only checked for existence. The message goes into the outgoing slot, where a
    // newer one replaces any not yet taken.
    return outgoing.publish(data, size);
}

bool Qor_AAX_ControllerWrapper::takePendingValues(double (&taken)[kParameterCount])
{
    for (double& value : taken)
        value = kNoPendingValue;
    // Clearing the flag before draining means a store racing with the drain raises the flag again
    // instead of being lost.
    if (!pendingFlag.exchange(false, std::memory_order_acquire)) return false;
    // A value stored after the flag was taken sets the flag again, so it is
    // collected on the next tick at the latest.
    for (int i = kFactoryValueCount; i < kParameterCount; ++i)
        taken[i] = pending[i].exchange(kNoPendingValue, std::memory_order_relaxed);
    return true;
}

bool Qor_AAX_ControllerWrapper::takeOutgoingMessage(uint8_t (&bytes)[kMaxControllerMessageSize],
                                                    uint64_t& length)
{
    return outgoing.take(bytes, length);
}
