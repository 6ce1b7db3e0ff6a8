#pragma once
// The controller side of one AAX plug-in instance: owns the product
// controller and the preset model, passes edits from the GUI, the product and
// the host on to each other, and keeps the values and the message that the
// direct-data timer carries to the processor.
//
// Every call comes from the host's user-interface thread except the two
// take... calls, which the host's timer thread makes; what they share is
// handed over without locks.

#include "FactoryPresets.h"
#include "LatestMessageSlot.h"
#include "ParameterTable.h"
#include "QorMasterController.h"

#include <atomic>
#include <cstdint>

class QorMasterGraphicalEngine;
class Qor_Qokn_0x010001_AAX_Parameters_Wrapper;
struct AaxMessageMailbox;

constexpr double kNoPendingValue = -1.0;

class Qor_AAX_ControllerWrapper : public QorMasterController
{
public:
    Qor_AAX_ControllerWrapper();
    ~Qor_AAX_ControllerWrapper() override;
    Qor_AAX_ControllerWrapper(const Qor_AAX_ControllerWrapper&) = delete;
    Qor_AAX_ControllerWrapper& operator=(const Qor_AAX_ControllerWrapper&) = delete;

    void setParametersObject(Qor_Qokn_0x010001_AAX_Parameters_Wrapper* object)
    {
        parametersObject = object;
    }

    void setParameter(int index, double value) override;
    int writeSetting(int index, double value) override;
    int readSetting(int index, double* value) override;
    bool sendMessageToProcessor(const void* data, size_t size) override;
    PresetBarModel* getPresetBarModel() override { return presetModel; }
    QorBaseParametersController* getParametersController() override;
    QorBaseEditor* getEditor() override;

    // Indices 0 to 10 to the host (touch, set, release; only the set while
    // the host loads a state or the editor's user holds the index) and to
    // the preset model.
    void setAaxParameter(int index, double value);
    // Set while the host's SetChunk hands a state to the product controller.
    void setLoadingHostState(bool loading) { loadingHostState = loading; }
    // The editor's edits: edit-group markers, host parameters, the rest.
    void editFromGui(int index, double value);
    // The editor's user grabs (touch) or lets go of (release) index 0 to 9.
    void gestureFromGui(int index, bool begins);
    // A host update of index 0 to 9 that the user made at the host.
    void hostEdit(int index, double value);

    void attachEditor(QorMasterGraphicalEngine* editor) { attachedEditor = editor; }
    QorMasterGraphicalEngine* getAttachedEditor() const { return attachedEditor; }
    double getValue(int index) const;

    // Timer thread: the values of 10 to 75 set since the last take (others
    // kNoPendingValue); false when there are none.
    bool takePendingValues(double (&values)[kParameterCount]);
    // Timer thread: the message sent since the last take.
    bool takeOutgoingMessage(uint8_t (&bytes)[kMaxControllerMessageSize], uint64_t& length);
    // The timer's own copy of the processor mailbox.
    AaxMessageMailbox* getMailbox() { return mailbox; }

private:
    void setProductParameter(int index, double value);
    void storeForProcessor(int index, double value);

    Qor_Qokn_0x010001_AAX_Parameters_Wrapper* parametersObject = nullptr;
    QorBaseParametersController* productController = nullptr;
    bool inProductSetParameter = false;
    // What a state the host loads brings is no gesture of the user's.
    bool loadingHostState = false;
    PresetBarModel* presetModel = nullptr;
    // The indices whose touch the editor's user holds.
    bool heldByGui[kFactoryValueCount] = {};
    // The indices this adapter touched for a whole edit, until it sets their
    // value: a host that answers the set at once sees the touch still held.
    bool touchedHere[kFactoryValueCount] = {};
    bool groupArmed = false;
    bool counting = false;
    int batchSize = 0;
    int guiEditCounter = 0;
    int batchCounter = 0;
    QorMasterGraphicalEngine* attachedEditor = nullptr;
    double values[kParameterCount];
    std::atomic<double> pending[kParameterCount];
    std::atomic<bool> pendingFlag{false};
    AaxMessageMailbox* mailbox = nullptr;
    LatestMessageSlot outgoing;
};
