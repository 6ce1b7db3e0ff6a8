#pragma once
// Our VST 2.4 test host: loads the deliverable with dlopen as Linux hosts do,
// calls VSTPluginMain with a host callback that records what the plug-in
// asks of it, and drives effects through their records.

#include "StereoBlock.h"
#include "Vst2Abi.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace QorVst2Test
{

struct HostCall
{
    VstInt32 opcode;
    VstInt32 index;
    VstIntPtr value;
    float opt;
};

// What the host callback answers and what it was asked. One per process:
// tests reset it before they start.
struct HostState
{
    VstIntPtr version = kVstVersion;
    bool giveTime = true;
    VstTimeInfo time = {};
    // Idles the editor from inside audioMasterUpdateDisplay, as some hosts do.
    bool idleOnUpdateDisplay = false;
    std::vector<HostCall> calls;

    void reset();
    // The calls with this opcode, in order.
    std::vector<HostCall> callsOf(VstInt32 opcode) const;
};
HostState& host();

VstIntPtr hostCallback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                       float opt);

using PluginEntry = AEffect* (*)(audioMasterCallback);

class Vst2Module
{
public:
    ~Vst2Module();
    bool open(const std::string& path, std::string& error);
    void* symbol(const char* name) const;
    PluginEntry entry() const { return reinterpret_cast<PluginEntry>(symbol("VSTPluginMain")); }

private:
    void* library = nullptr;
};

// The deliverable under test, opened once per process.
Vst2Module& module();
const std::string& moduleError();

class Vst2Instance
{
public:
    explicit Vst2Instance(AEffect* effect) : effect(effect) {}
    ~Vst2Instance();
    Vst2Instance(const Vst2Instance&) = delete;
    Vst2Instance& operator=(const Vst2Instance&) = delete;

    AEffect* record() const { return effect; }
    VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0,
                       void* ptr = nullptr, float opt = 0.0f);
    // The text an opcode writes into a poisoned buffer; fails the test when
    // the plug-in writes past maxChars and its terminator.
    std::string text(VstInt32 opcode, VstInt32 index, size_t maxChars, VstIntPtr value = 0);
    void setParameter(VstInt32 index, float value) { effect->setParameter(effect, index, value); }
    float getParameter(VstInt32 index) { return effect->getParameter(effect, index); }
    std::vector<uint8_t> chunk();
    VstIntPtr setChunk(const void* data, VstIntPtr size);
    void process(float** inputs, float** outputs, VstInt32 frames)
    {
        effect->processReplacing(effect, inputs, outputs, frames);
    }
    void process(double** inputs, double** outputs, VstInt32 frames)
    {
        effect->processDoubleReplacing(effect, inputs, outputs, frames);
    }
    // Sends effClose, after which the record is gone.
    void close();

private:
    AEffect* effect;
};

// A started instance: opened, at the rate, resumed.
std::unique_ptr<Vst2Instance> openInstance(float sampleRate = 48000.0f, VstInt32 blockSize = 512);

using QorTestSupport::StereoBlock;

} // namespace QorVst2Test
