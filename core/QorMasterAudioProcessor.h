#pragma once
// What a binding offers back to the product processor: the host transport
// and a channel for messages to the controller side.

#include "VstTimeInfo.h"

#include <cstddef>

class QorMasterAudioProcessor
{
public:
    virtual ~QorMasterAudioProcessor() = default;

    // The host's transport for the current block, or null when it gives none.
    virtual VstTimeInfo* getTimeInfo() = 0;
    // Messages are at most 1024 bytes long.
    virtual bool sendMessageToController(const void* data, size_t size) = 0;

    // Only the VST 2.4 binding answers these from its bus layout; nothing in
    // the product asks them.
    virtual bool isInputStereo() { return true; }
    virtual bool isOutputStereo() { return true; }
};
