/*
 * Implements the test host's plug-in instance and a component handler that records every edit.
 * create makes the host context, the processor from factory class 0 and the controller whose id
 * the processor reports, gives the controller the recording handler and connects the two
 * connection points, directly or through a relay. destroy undoes these steps in reverse order and
 * runs first in each create. processBlock runs one stereo block with the queued input changes,
 * keeps the last point of each output queue in outputs, and queues those values for the
 * controller's setParamNormalized after outputsLateBy further blocks.
 */
#include "HostInstance.h"

#include "pluginterfaces/vst/ivstprocesscontext.h"

namespace QorTestHost
{
using namespace Steinberg;
using namespace Steinberg::Vst;

tresult PLUGIN_API RecordingComponentHandler::beginEdit(ParamID id)
{
    // Every call appends one entry, so tests can check the order of begin, perform and end; begin
    // and end store the value 0.
    edits.push_back({'b', id, 0.0});
    return kResultOk;
}

tresult PLUGIN_API RecordingComponentHandler::performEdit(ParamID id, ParamValue value)
{
    edits.push_back({'p', id, value});
    return kResultOk;
}

tresult PLUGIN_API RecordingComponentHandler::endEdit(ParamID id)
{
    edits.push_back({'e', id, 0.0});
    // The entry is stored before insideEnd runs, so a callback that reads edits already sees this
    // end.
    if (insideEnd) insideEnd(id);
    return kResultOk;
}

tresult PLUGIN_API RecordingComponentHandler::restartComponent(int32 flags)
{
    restarts.push_back(flags);
    return kResultOk;
}

tresult PLUGIN_API RecordingComponentHandler::queryInterface(const TUID iid, void** obj)
{
    // Only FUnknown and IComponentHandler are answered; addRef and release return 1 because the
    // handler is a member of the instance and is not reference counted.
    QUERY_INTERFACE(iid, obj, FUnknown::iid, IComponentHandler)
    QUERY_INTERFACE(iid, obj, IComponentHandler::iid, IComponentHandler)
    *obj = nullptr;
    return kNoInterface;
}

HostInstance::HostInstance()
{
    // -1 marks an id the processor never reported, because normalized values lie between 0 and 1.
    for (double& value : outputs)
        value = -1.0;
}

HostInstance::~HostInstance()
{
    destroy();
}

bool HostInstance::create(IPluginFactory* factory, std::string& error, bool connect)
{
    // A second create first releases everything the first one made, so no references are kept
    // twice.
    destroy();
    if (!factory)
    {
        error = "no factory";
        return false;
    }
    // The context comes before createComponent because both sides are initialised with it.
    hostContext = new HostApplication();
    if (!createComponent(factory, error)) return false;
    TUID controllerId;
    // The controller class comes from the processor, not from the factory's order. On any failure
    // the parts made so far stay in place until destroy releases them.
    if (component->getControllerClassId(controllerId) != kResultOk ||
        factory->createInstance(controllerId, IEditController::iid,
                                reinterpret_cast<void**>(&controller)) != kResultOk ||
        !controller)
    {
        error = "cannot create the controller";
        return false;
    }
    if (controller->initialize(hostContext) != kResultOk)
    {
        error = "controller initialize failed";
        return false;
    }
    controller->setComponentHandler(&handler);
    // The result is not checked: without IConnectionPoint the pointer stays null, and connectSides
    // then returns false.
    controller->queryInterface(IConnectionPoint::iid,
                               reinterpret_cast<void**>(&controllerConnection));
    // With connect false the sides stay apart until connectSides or connectThrough joins them.
    if (connect && !connectSides())
    {
        error = "cannot connect processor and controller";
        return false;
    }
    return true;
}

bool HostInstance::createComponent(IPluginFactory* factory, std::string& error)
{
    // The processor is the first class of the factory.
    PClassInfo info;
    if (factory->getClassInfo(0, &info) != kResultOk)
    {
        error = "no class information";
        return false;
    }
    if (factory->createInstance(info.cid, IComponent::iid, reinterpret_cast<void**>(&component)) !=
            kResultOk ||
        !component)
    {
        error = "cannot create the processor";
        return false;
    }
    if (component->initialize(hostContext) != kResultOk)
    {
        error = "processor initialize failed";
        return false;
    }
    // Both queries are optional here; a null processor makes start return false, and a null
    // connection makes connectSides fail.
    component->queryInterface(IAudioProcessor::iid, reinterpret_cast<void**>(&processor));
    component->queryInterface(IConnectionPoint::iid,
                              reinterpret_cast<void**>(&componentConnection));
    return true;
}

bool HostInstance::replaceComponent(IPluginFactory* factory, std::string& error)
{
    if (!factory || !hostContext)
    {
        error = "no instance to replace the processor of";
        return false;
    }
    // The old processor is made inactive and disconnected before it is terminated. The controller
    // and hostContext stay, so the new processor is initialised with the same context.
    stop();
    disconnectSides();
    releaseComponent();
    if (!createComponent(factory, error)) return false;
    if (!connectSides())
    {
        error = "cannot connect the new processor";
        return false;
    }
    return true;
}

void HostInstance::releaseComponent()
{
    // The connection pointer is a separate reference gained by queryInterface, so it is released
    // on its own, before the component.
    if (componentConnection) componentConnection->release();
    componentConnection = nullptr;
    if (processor) processor->release();
    processor = nullptr;
    if (component)
    {
        component->terminate();
        component->release();
        component = nullptr;
    }
}

bool HostInstance::connectSides()
{
    if (!componentConnection || !controllerConnection) return false;
    // connected is true only when both directions succeed; if the first fails, the second is not
    // tried.
    connected = componentConnection->connect(controllerConnection) == kResultOk &&
                controllerConnection->connect(componentConnection) == kResultOk;
    return connected;
}

bool HostInstance::connectThrough(IConnectionPoint* relay)
{
    // Refused while already connected, so a relay is never set on top of a direct connection.
    if (!componentConnection || !controllerConnection || !relay || connected) return false;
    connectedRelay = relay;
    // connected is set before the connect calls, so disconnectSides undoes them even if one of
    // them failed.
    connected = true;
    return componentConnection->connect(relay) == kResultOk &&
           controllerConnection->connect(relay) == kResultOk;
}

void HostInstance::disconnectSides()
{
    if (!connected) return;
    // With a relay, each side is disconnected from the relay; without one, each side is
    // disconnected from the other.
    IConnectionPoint* componentPeer = connectedRelay ? connectedRelay : controllerConnection;
    IConnectionPoint* controllerPeer = connectedRelay ? connectedRelay : componentConnection;
    componentConnection->disconnect(componentPeer);
    controllerConnection->disconnect(controllerPeer);
    connectedRelay = nullptr;
    connected = false;
}

bool HostInstance::start(double sampleRate, int32 maxBlock, bool use64Bit)
{
    if (!processor || !component) return false;
    use64 = use64Bit;
    SpeakerArrangement stereo = SpeakerArr::kStereo;
    // If the processor refuses stereo in and out, start returns before any setup and started stays
    // false.
    if (processor->setBusArrangements(&stereo, 1, &stereo, 1) != kResultOk) return false;
    ProcessSetup setup{kRealtime, use64 ? kSample64 : kSample32, maxBlock, sampleRate};
    if (processor->setupProcessing(setup) != kResultOk) return false;
    if (component->setActive(true) != kResultOk) return false;
    // The result of setProcessing is not checked; started becomes true once setActive has
    // succeeded.
    processor->setProcessing(true);
    started = true;
    return true;
}

void HostInstance::stop()
{
    // Runs only after a complete start, so stop may be called again or before any start.
    if (!started) return;
    processor->setProcessing(false);
    component->setActive(false);
    started = false;
}

void HostInstance::destroy()
{
    stop();
    disconnectSides();
    if (componentConnection) componentConnection->release();
    if (controllerConnection) controllerConnection->release();
    componentConnection = controllerConnection = nullptr;
    if (controller)
    {
        // The handler is taken away before terminate, so the controller cannot report edits to it
        // while shutting down.
        controller->setComponentHandler(nullptr);
        controller->terminate();
        controller->release();
        controller = nullptr;
    }
    // Outputs not yet handed on are dropped here, before the controller goes away.
    lateOutputs.clear();
    releaseComponent();
    // The SDK's host application is not reference counted.
    delete hostContext;
    hostContext = nullptr;
}

tresult HostInstance::processBlock(void** in, void** out, int32 frames)
{
    AudioBusBuffers inBus;
    AudioBusBuffers outBus;
    inBus.numChannels = 2;
    outBus.numChannels = 2;
    // In the SDK's AudioBusBuffers this pointer shares storage with channelBuffers64, so the same
    // assignment serves 64-bit blocks.
    inBus.channelBuffers32 = reinterpret_cast<Sample32**>(in);
    outBus.channelBuffers32 = reinterpret_cast<Sample32**>(out);
    ProcessData data;
    data.processMode = kRealtime;
    data.symbolicSampleSize = use64 ? kSample64 : kSample32;
    data.numSamples = frames;
    data.numInputs = 1;
    data.numOutputs = 1;
    data.inputs = &inBus;
    data.outputs = &outBus;
    data.inputParameterChanges = &inChanges;
    // outChanges is cleared before the block, so lastOutputChanges holds only this block's
    // changes.
    outChanges.clear();
    data.outputParameterChanges = passOutputChanges ? &outChanges : nullptr;
    const tresult result = processor->process(data);
    inChanges.clear();
    ++blocksProcessed;
    // Example: when blocksProcessed has just become 5 and outputsLateBy is 2, the entry is due
    // after block 7 and is handed on inside the call that processes block 7; with 0 it is handed
    // on at the end of this call.
    LateOutputs handed{blocksProcessed + static_cast<uint64_t>(outputsLateBy), {}};
    for (int32 q = 0; q < outChanges.getParameterCount(); ++q)
    {
        IParamValueQueue* queue = outChanges.getParameterData(q);
        int32 offset = 0;
        ParamValue value = 0.0;
        // Only the last point of each queue counts. An empty queue asks for point -1, which fails,
        // so the queue is skipped.
        if (!queue || queue->getPoint(queue->getPointCount() - 1, offset, value) != kResultOk)
            continue;
        const ParamID id = queue->getParameterId();
        // As Ardour does: an output whose value did not change is not handed on.
        const bool unchanged = id < 256 && outputs[id] == value;
        // Ids of 256 and above are not stored and always count as changed.
        if (id < 256) outputs[id] = value;
        if (deliverOutputsToController && controller && !(deliverChangesOnly && unchanged))
            handed.values.emplace_back(id, value);
    }
    // An empty entry is not queued, so outputsOnTheirWay reports only values still waiting.
    if (!handed.values.empty()) lateOutputs.push_back(std::move(handed));
    handOnOutputsDueBy(blocksProcessed);
    return result;
}

void HostInstance::handOnLateOutputs()
{
    // The largest block number makes every queued entry due.
    handOnOutputsDueBy(UINT64_MAX);
}

void HostInstance::handOnOutputsDueBy(uint64_t block)
{
    // Only the front entry is tested, so if outputsLateBy changed between blocks, an entry due
    // later still holds back the ones behind it, and block order is kept.
    for (; !lateOutputs.empty() && lateOutputs.front().dueAfterBlock <= block;
         lateOutputs.pop_front())
        for (const auto& output : lateOutputs.front().values)
            if (controller) controller->setParamNormalized(output.first, output.second);
}

void HostInstance::takeOutputsFromController()
{
    if (!controller) return;
    // The controller's current values become the baseline, so with deliverChangesOnly an output
    // equal to them is not handed on.
    for (ParamID id = 0; id < 256; ++id)
        outputs[id] = controller->getParamNormalized(id);
}

double HostInstance::outputValue(ParamID id) const
{
    // Ids outside the table give -1, the same as an id never reported.
    return id < 256 ? outputs[id] : -1.0;
}

} // namespace QorTestHost
