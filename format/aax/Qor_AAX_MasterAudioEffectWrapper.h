#pragma once
// The processor-side host contract of the AAX deliverable. It lives in the
// algorithm's private data, so it owns no memory and holds its transport
// record and one outgoing message in place.

#include "QorMasterAudioProcessor.h"
#include "QorMasterController.h"

#include <cstdint>

class Qor_AAX_MasterAudioEffectWrapper : public QorMasterAudioProcessor
{
public:
    VstTimeInfo* getTimeInfo() override { return &timeInfo; }
    // 1 to 1024 bytes; replaces a message not collected yet.
    bool sendMessageToController(const void* data, size_t size) override;

    VstTimeInfo timeInfo = {};
    uint8_t outgoing[kMaxControllerMessageSize] = {};
    uint64_t outgoingLength = 0;
};
