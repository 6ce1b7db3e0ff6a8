#pragma once
// One plug-in instance in our test host: processor and controller created
// from the factory, initialised with a host context, connected to each other,
// set up for stereo processing and driven block by block. Output parameter
// changes go to the controller after each block, as a host's would.

#include "HostParameterChanges.h"

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstmessage.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace QorTestHost
{

// Records the edits a controller reports to its host.
class RecordingComponentHandler : public Steinberg::Vst::IComponentHandler
{
public:
    struct Edit
    {
        char kind; // 'b' begin, 'p' perform, 'e' end
        Steinberg::Vst::ParamID id;
        double value;
    };
    std::vector<Edit> edits;
    // The flags of every restartComponent.
    std::vector<Steinberg::int32> restarts;
    // What the host does inside an endEdit, after noting it.
    std::function<void(Steinberg::Vst::ParamID)> insideEnd;

    Steinberg::tresult PLUGIN_API beginEdit(Steinberg::Vst::ParamID id) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API performEdit(Steinberg::Vst::ParamID id,
                                              Steinberg::Vst::ParamValue value) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API endEdit(Steinberg::Vst::ParamID id) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API restartComponent(Steinberg::int32 flags) SMTG_OVERRIDE;

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid,
                                                 void** obj) SMTG_OVERRIDE;
    Steinberg::uint32 PLUGIN_API addRef() SMTG_OVERRIDE { return 1; }
    Steinberg::uint32 PLUGIN_API release() SMTG_OVERRIDE { return 1; }
};

class HostInstance
{
public:
    HostInstance();
    ~HostInstance();
    HostInstance(const HostInstance&) = delete;
    HostInstance& operator=(const HostInstance&) = delete;

    // Creates, initialises and connects both sides. False with a reason.
    bool create(Steinberg::IPluginFactory* factory, std::string& error, bool connect = true);
    // A new processor in place of the old one, initialised and connected to
    // the same controller, as a host does that makes the processor anew.
    // Stopped: start it again.
    bool replaceComponent(Steinberg::IPluginFactory* factory, std::string& error);
    bool connectSides();
    // Both sides connected to one object of the host's that passes messages
    // on, as some hosts do instead of connecting the sides to each other.
    bool connectThrough(Steinberg::Vst::IConnectionPoint* relay);
    void disconnectSides();
    // Stereo in and out, the given rate and sample size, active and processing.
    bool start(double sampleRate, Steinberg::int32 maxBlock, bool use64Bit = false);
    void stop();
    void destroy();

    // One block; in and out hold two channel pointers (left, right). The
    // queued input changes go with it and are cleared afterwards.
    Steinberg::tresult processBlock(void** in, void** out, Steinberg::int32 frames);
    template <typename Sample>
    Steinberg::tresult processBlock(Sample** in, Sample** out, Steinberg::int32 frames)
    {
        void* inPointers[2] = {in[0], in[1]};
        void* outPointers[2] = {out[0], out[1]};
        return processBlock(inPointers, outPointers, frames);
    }
    // The last value of each parameter id the processor reported (-1 = none).
    double outputValue(Steinberg::Vst::ParamID id) const;

    HostParameterChanges& inputChanges() { return inChanges; }
    HostParameterChanges& lastOutputChanges() { return outChanges; }

    Steinberg::Vst::IComponent* component = nullptr;
    Steinberg::Vst::IAudioProcessor* processor = nullptr;
    Steinberg::Vst::IEditController* controller = nullptr;
    Steinberg::Vst::IConnectionPoint* componentConnection = nullptr;
    Steinberg::Vst::IConnectionPoint* controllerConnection = nullptr;
    RecordingComponentHandler handler;
    bool deliverOutputsToController = true;
    // False: the blocks carry no output parameter changes at all.
    bool passOutputChanges = true;
    // Hands the controller only outputs whose value differs from the last block's.
    bool deliverChangesOnly = false;
    // A block's outputs reach the controller this many blocks later (after
    // the block that many on), in the order of their blocks, as through a
    // host's queue to its user-interface thread. Set before each block.
    int outputsLateBy = 0;
    bool outputsOnTheirWay() const { return !lateOutputs.empty(); }
    // What is still on its way reaches the controller now.
    void handOnLateOutputs();
    // Counts the values the controller reports for the outputs as handed on
    // already, as a host does that starts from them: only others are then
    // handed on.
    void takeOutputsFromController();
    bool use64 = false;

private:
    bool createComponent(Steinberg::IPluginFactory* factory, std::string& error);
    void releaseComponent();
    void handOnOutputsDueBy(uint64_t block);

    Steinberg::Vst::HostApplication* hostContext = nullptr;
    HostParameterChanges inChanges;
    HostParameterChanges outChanges;
    double outputs[256];
    struct LateOutputs
    {
        uint64_t dueAfterBlock;
        std::vector<std::pair<Steinberg::Vst::ParamID, double>> values;
    };
    std::deque<LateOutputs> lateOutputs;
    uint64_t blocksProcessed = 0;
    bool started = false;
    bool connected = false;
    Steinberg::Vst::IConnectionPoint* connectedRelay = nullptr;
};

} // namespace QorTestHost
