#pragma once
// One plug-in object inside the test process, opened, set to 48 kHz and
// switched on the way a host does it (unless told to leave it off), and
// closed again when it goes (the object deletes itself on close).

#include "QorVST24EffectWrapper.h"

#include <cstdint>
#include <vector>

namespace QorVst2Test
{
struct OpenedWrapper
{
    explicit OpenedWrapper(audioMasterCallback callback, bool switchOn = true)
        : object(new Brelvik::QorVST24EffectWrapper(callback))
    {
        dispatch(effOpen);
        dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
        if (switchOn) dispatch(effMainsChanged, 0, 1);
    }
    ~OpenedWrapper() { dispatch(effClose); }
    OpenedWrapper(const OpenedWrapper&) = delete;
    OpenedWrapper& operator=(const OpenedWrapper&) = delete;

    VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0,
                       void* ptr = nullptr, float opt = 0.0f)
    {
        AEffect* record = object->getAeffect();
        return record->dispatcher(record, opcode, index, value, ptr, opt);
    }

    // The state as the host saves it (effGetChunk); empty when none is given.
    std::vector<uint8_t> chunk()
    {
        void* data = nullptr;
        const VstIntPtr size = dispatch(effGetChunk, 0, 0, &data);
        if (size <= 0 || !data) return {};
        return std::vector<uint8_t>(static_cast<uint8_t*>(data),
                                    static_cast<uint8_t*>(data) + size);
    }
    // Loads a state as the host does when it restores one.
    VstIntPtr load(const std::vector<uint8_t>& state)
    {
        return dispatch(effSetChunk, 0, static_cast<VstIntPtr>(state.size()),
                        const_cast<uint8_t*>(state.data()));
    }

    Brelvik::QorVST24EffectWrapper* object;
};
} // namespace QorVst2Test
