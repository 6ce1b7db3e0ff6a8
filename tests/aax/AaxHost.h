#pragma once
// Our AAX test host: loads the bundle (or takes a registration entry linked
// in), reads the description, and runs plug-in instances: the parameters
// object with the host's automation, an algorithm instance of one component
// with its ports, meters, transport and private blocks, and the direct-data
// timer. process and timer may run on two threads at once, as in a real
// host: the timer's direct reads and writes of the private blocks copy whole
// aligned words (see ReadPortDirect).

#include "AAX_IDescription.h"
#include "AAX_IEffect.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace AaxTestHost
{

class RecordingServices : public AAX_IHostServices
{
public:
    AAX_Result HandleAssertFailure(const char* file, int32_t line, const char* note) override;
    AAX_Result Trace(int32_t priority, const char* message) override;
    std::vector<std::string> asserts;
    std::vector<std::string> traces;
};

class Module
{
public:
    ~Module();
    // Opens the module inside a bundle and registers it. False with a reason.
    bool loadBundle(const std::string& bundlePath, std::string* reason);
    // Registers through entry points linked into the test itself.
    bool registerLinked(AAX_CStartupProc startup, AAX_CRegisterPluginProc registration,
                        AAX_CShutdownProc shutdown);
    void* symbol(const char* name) const;

    const AAX_ICollection* collection() const { return registered; }
    const AAX_IEffectDescriptor* effect() const;
    // The component whose native plug-in id is given, or null.
    const AAX_IComponentDescriptor* component(AAX_CTypeID nativeId) const;
    AAX_Result registrationResult() const { return registerResult; }
    RecordingServices services;

private:
    bool registerWith(AAX_CStartupProc startup, AAX_CRegisterPluginProc registration);
    void* handle = nullptr;
    AAX_ICollection* registered = nullptr;
    AAX_CShutdownProc shutdownProc = nullptr;
    AAX_Result registerResult = AAX_SUCCESS;
};

class Transport : public AAX_ITransport, public AAX_IMIDINode
{
public:
    AAX_Result GetCurrentTempo(double* bpm) const override;
    AAX_Result GetCurrentNativeSampleLocation(int64_t* sample) const override;
    AAX_Result GetCurrentTickPosition(int64_t* ticks) const override;
    AAX_Result IsTransportPlaying(bool* playing) const override;
    AAX_ITransport* GetTransport() override { return this; }

    double tempo = 120.0;
    int64_t sample = 0;
    int64_t ticks = 0;
    bool playing = false;
};

class Instance : public AAX_IController,
                 public AAX_IAutomationDelegate,
                 public AAX_IPrivateDataAccess
{
public:
    // Creates the parameters object and direct data of the module's effect
    // and an algorithm instance of the component with the given native id.
    Instance(const Module& module, AAX_CTypeID nativeId);
    ~Instance() override;
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    bool ok() const { return parameters && directData && procedure; }

    // One block of the component; outputs hold its result.
    void process(const std::vector<const float*>& inputs, const std::vector<float*>& outputs,
                 int32_t frames);
    AAX_Result timer();

    // A user edit at the host's own control: touch, update, release.
    AAX_Result userEdit(const char* id, double value);
    // Automation playback: an update without touch.
    AAX_Result automate(const char* id, double value, AAX_EUpdateSource source);
    double value(const char* id) const;

    // The algorithm's private block of a field, or null.
    uint8_t* block(AAX_CFieldIndex field);
    uint32_t blockSize(AAX_CFieldIndex field) const;
    // The port's last packet.
    const uint8_t* port(AAX_CFieldIndex field) const;
    float tap(int index) const { return taps[static_cast<size_t>(index)]; }
    void resetPeakTaps() { taps[0] = taps[1] = 0.0f; }
    void setTap(int index, float value) { taps[static_cast<size_t>(index)] = value; }

    // AAX_IController
    AAX_Result GetSignalLatency(int32_t* samples) const override;
    AAX_Result SetSignalLatency(int32_t samples) override;
    AAX_Result GetCurrentMeterValue(AAX_CTypeID meterId, float* value) const override;
    AAX_Result PostPacket(AAX_CFieldIndex port, const void* data, uint32_t size) override;
    // AAX_IAutomationDelegate
    AAX_Result TouchParameter(AAX_CParamID id) override;
    AAX_Result ReleaseParameter(AAX_CParamID id) override;
    AAX_Result PostSetValueRequest(AAX_CParamID id, double normalizedValue) override;
    AAX_Result PostCurrentValue(AAX_CParamID id, double normalizedValue) override;
    AAX_Result GetTouchState(AAX_CParamID id, bool* touched) override;
    // AAX_IPrivateDataAccess
    AAX_Result ReadPortDirect(AAX_CFieldIndex field, uint32_t offset, uint32_t size,
                              void* buffer) override;
    AAX_Result WritePortDirect(AAX_CFieldIndex field, uint32_t offset, uint32_t size,
                               const void* buffer) override;

    AAX_IEffectParameters* parameters = nullptr;
    AAX_IEffectDirectData* directData = nullptr;
    Transport transport;
    float sampleRate = 48000.0f;
    int32_t hostLatency = 0;
    std::vector<std::string> automationCalls;
    std::set<std::string> touched;
    // Fields whose direct reads or writes the host refuses.
    std::set<AAX_CFieldIndex> failingReads;
    std::set<AAX_CFieldIndex> failingWrites;
    std::vector<AAX_Result> resetResults;

private:
    struct Block
    {
        uint8_t* data;
        uint32_t size;
    };
    AAX_CProcessProc procedure = nullptr;
    std::vector<AAX_CTypeID> meterIds;
    std::vector<float> taps;
    std::map<AAX_CFieldIndex, Block> blocks;
    std::map<AAX_CFieldIndex, std::vector<uint8_t>> ports;
    std::vector<void*> fields;
    int32_t bufferLength = 0;
    struct SilentNode : AAX_IMIDINode
    {
        AAX_ITransport* GetTransport() override { return nullptr; }
    } midiInput;
    std::vector<const float*> inputList;
    std::vector<float*> outputList;
};

} // namespace AaxTestHost
