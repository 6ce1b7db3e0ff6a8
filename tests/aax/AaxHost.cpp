/*
 * Test host that loads or links an AAX plug-in, registers it and runs instances of one of its
 * components. Module owns the library handle, the recording host services and the registered
 * collection. Instance takes a Module's first effect and creates its parameters and direct data,
 * serving itself as controller and automation delegate. It builds the algorithm's field table from
 * the component's field descriptions and calls the process procedure on that table. Edits,
 * packets, meters and the timer's direct reads and writes of private blocks all pass through
 * Instance, which records automation calls and touch state for the tests.
 */
#include "AaxHost.h"

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>

namespace AaxTestHost
{

AAX_Result RecordingServices::HandleAssertFailure(const char* file, int32_t line, const char* note)
{
    // Null file or note pointers are recorded as empty text. The failure is recorded and reported
    // as handled, so the plug-in carries on.
    asserts.push_back(std::string(file ? file : "") + ":" + std::to_string(line) + ": " +
                      (note ? note : ""));
    return AAX_SUCCESS;
}

AAX_Result RecordingServices::Trace(int32_t, const char* message)
{
    traces.emplace_back(message ? message : "");
    return AAX_SUCCESS;
}

Module::~Module()
{
    // The collection is deleted while the library that implements it is still loaded, and before
    // shutdown runs, which itself precedes dlclose.
    delete registered;
    if (shutdownProc) shutdownProc();
    if (handle) dlclose(handle);
}

bool Module::loadBundle(const std::string& bundlePath, std::string* reason)
{
    const std::string path = bundlePath + "/Contents/x86_64-linux/Qor Kestrin.aaxplugin";
    // RTLD_NOW makes an unresolved symbol fail here rather than at first call. RTLD_LOCAL keeps
    // the module's symbols out of the global namespace.
    handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
    {
        if (reason) *reason = dlerror();
        return false;
    }
    auto startup = reinterpret_cast<AAX_CStartupProc>(symbol("ACFStartup"));
    auto registration = reinterpret_cast<AAX_CRegisterPluginProc>(symbol("ACFRegisterPlugin"));
    shutdownProc = reinterpret_cast<AAX_CShutdownProc>(symbol("ACFShutdown"));
    // All three entry points are required. On failure the handle stays open and is closed in the
    // destructor.
    if (!startup || !registration || !shutdownProc)
    {
        if (reason) *reason = "entry points missing";
        return false;
    }
    return registerWith(startup, registration);
}

bool Module::registerLinked(AAX_CStartupProc startup, AAX_CRegisterPluginProc registration,
                            AAX_CShutdownProc shutdown)
{
    shutdownProc = shutdown;
    return registerWith(startup, registration);
}

bool Module::registerWith(AAX_CStartupProc startup, AAX_CRegisterPluginProc registration)
{
    // Startup is optional, since registerLinked may pass null. Registration is always called and
    // must both succeed and yield a collection.
    if (startup) startup(&services);
    registerResult = registration(&services, &registered);
    return registerResult == AAX_SUCCESS && registered;
}

void* Module::symbol(const char* name) const
{
    return handle ? dlsym(handle, name) : nullptr;
}

const AAX_IEffectDescriptor* Module::effect() const
{
    // Only the collection's first effect is used. The result is null before registration or when
    // the collection has no effects.
    return registered && registered->GetEffectCount() > 0 ? registered->GetEffect(0) : nullptr;
}

const AAX_IComponentDescriptor* Module::component(AAX_CTypeID nativeId) const
{
    const AAX_IEffectDescriptor* described = effect();
    if (!described) return nullptr;
    for (uint32_t i = 0; i < described->GetComponentCount(); ++i)
    {
        const AAX_IComponentDescriptor* candidate = described->GetComponent(i);
        AAX_CPropertyValue id = 0;
        // A component without process properties, or without a native id property, is skipped
        // rather than matched.
        if (candidate->GetProcessProperties() &&
            candidate->GetProcessProperties()->GetProperty(AAX_eProperty_PlugInID_Native, &id) &&
            static_cast<AAX_CTypeID>(id) == nativeId)
            return candidate;
    }
    return nullptr;
}

AAX_Result Transport::GetCurrentTempo(double* bpm) const
{
    *bpm = tempo;
    return AAX_SUCCESS;
}

AAX_Result Transport::GetCurrentNativeSampleLocation(int64_t* location) const
{
    *location = sample;
    return AAX_SUCCESS;
}

AAX_Result Transport::GetCurrentTickPosition(int64_t* position) const
{
    *position = ticks;
    return AAX_SUCCESS;
}

AAX_Result Transport::IsTransportPlaying(bool* isPlaying) const
{
    *isPlaying = playing;
    return AAX_SUCCESS;
}

Instance::Instance(const Module& module, AAX_CTypeID nativeId)
{
    const AAX_IEffectDescriptor* effect = module.effect();
    const AAX_IComponentDescriptor* component = module.component(nativeId);
    // Any early return leaves parameters, directData or procedure null, and ok() then reports
    // false.
    if (!effect || !component) return;
    auto createParameters = reinterpret_cast<AAX_CCreateEffectParametersProc>(
        effect->GetProcPtr(kAAX_ProcPtrID_Create_EffectParameters));
    auto createDirectData = reinterpret_cast<AAX_CCreateEffectDirectDataProc>(
        effect->GetProcPtr(kAAX_ProcPtrID_Create_EffectDirectData));
    if (!createParameters || !createDirectData) return;
    parameters = createParameters();
    // The instance serves as both host-side interfaces. Direct data is initialised with the
    // parameters object, so it must come second.
    parameters->Initialize(this, this);
    directData = createDirectData();
    directData->Initialize(this, parameters);

    // The table has 32 slots. A field index outside 0 to 31 is skipped and its slot stays null.
    fields.assign(32, nullptr);
    for (uint32_t i = 0; i < component->GetFieldCount(); ++i)
    {
        const AAX_SFieldDescription& field = *component->GetField(i);
        if (field.index < 0 || field.index >= static_cast<AAX_CFieldIndex>(fields.size())) continue;
        void*& slot = fields[static_cast<size_t>(field.index)];
        switch (field.kind)
        {
        case AAX_eFieldKind_AudioIn:
        case AAX_eFieldKind_AudioOut:
            break; // set per block
        case AAX_eFieldKind_BufferLength:
            slot = &bufferLength;
            break;
        case AAX_eFieldKind_SampleRate:
            slot = &sampleRate;
            break;
        case AAX_eFieldKind_Meters:
            // The taps vector is not resized again, because the algorithm keeps the pointer stored
            // in this slot. resetPeakTaps and setTap therefore write in place.
            meterIds.assign(field.meterIds, field.meterIds + field.meterCount);
            taps.assign(field.meterCount, 0.0f);
            slot = taps.data();
            break;
        case AAX_eFieldKind_MIDINode:
            // A transport MIDI node is answered by Transport. Every other MIDI node gets a node
            // whose transport is null.
            slot = field.subType == AAX_eMIDINodeType_Transport
                       ? static_cast<AAX_IMIDINode*>(&transport)
                       : static_cast<AAX_IMIDINode*>(&midiInput);
            break;
        case AAX_eFieldKind_DataInPort:
            // The port buffer has exactly the field's size. PostPacket refuses packets of any
            // other length.
            ports[field.index].assign(field.size, 0);
            slot = ports[field.index].data();
            break;
        case AAX_eFieldKind_PrivateData:
        {
            // aligned_alloc needs a size that is a multiple of the alignment, so the size is
            // rounded up, for example 100 bytes to 128. The block still records the unrounded
            // size.
            const size_t rounded = (field.size + 63u) / 64u * 64u;
            auto* data = static_cast<uint8_t*>(std::aligned_alloc(64, rounded));
            // The block starts as a fixed non-zero pattern, so it does not start as whatever the
            // allocator returns before ResetFieldData writes it.
            std::memset(data, 0xA5, rounded);
            blocks[field.index] = Block{data, field.size};
            slot = data;
            break;
        }
        }
    }
    // Blocks are reset in ascending field index, the map's order, and each result is kept for the
    // tests. Coefficients are generated only after every block is reset.
    for (const auto& entry : blocks)
        resetResults.push_back(
            parameters->ResetFieldData(entry.first, entry.second.data, entry.second.size));
    parameters->GenerateCoefficients();
    procedure = component->GetProcessProc();
}

Instance::~Instance()
{
    delete directData;
    delete parameters;
    for (auto& entry : blocks)
        std::free(entry.second.data);
}

void Instance::process(const std::vector<const float*>& inputs, const std::vector<float*>& outputs,
                       int32_t frames)
{
    // The lists are copied into members so the pointer arrays stored in the field table outlive
    // the procedure call.
    inputList = inputs;
    outputList = outputs;
    fields[11] = inputList.data();
    fields[12] = outputList.data();
    bufferLength = frames;
    // The procedure receives a begin/end range of instance pointers, here a single field table.
    void* instances[1] = {fields.data()};
    procedure(instances, instances + 1);
}

AAX_Result Instance::timer()
{
    return directData->TimerWakeup(this);
}

AAX_Result Instance::userEdit(const char* id, double newValue)
{
    // The parameter counts as touched only while the update and coefficient generation run, so
    // GetTouchState reports true to the plug-in during that window.
    touched.insert(id);
    const AAX_Result result =
        parameters->UpdateParameterNormalizedValue(id, newValue, AAX_eUpdateSource_Unspecified);
    parameters->GenerateCoefficients();
    touched.erase(id);
    return result;
}

AAX_Result Instance::automate(const char* id, double newValue, AAX_EUpdateSource source)
{
    const AAX_Result result = parameters->UpdateParameterNormalizedValue(id, newValue, source);
    parameters->GenerateCoefficients();
    return result;
}

double Instance::value(const char* id) const
{
    // If the plug-in does not write the value, -1 is returned, which is outside the normalised
    // range.
    double current = -1.0;
    parameters->GetParameterNormalizedValue(id, &current);
    return current;
}

uint8_t* Instance::block(AAX_CFieldIndex field)
{
    auto found = blocks.find(field);
    return found == blocks.end() ? nullptr : found->second.data;
}

uint32_t Instance::blockSize(AAX_CFieldIndex field) const
{
    auto found = blocks.find(field);
    return found == blocks.end() ? 0 : found->second.size;
}

const uint8_t* Instance::port(AAX_CFieldIndex field) const
{
    auto found = ports.find(field);
    return found == ports.end() ? nullptr : found->second.data();
}

AAX_Result Instance::GetSignalLatency(int32_t* samples) const
{
    *samples = hostLatency;
    return AAX_SUCCESS;
}

AAX_Result Instance::SetSignalLatency(int32_t samples)
{
    hostLatency = samples;
    return AAX_SUCCESS;
}

AAX_Result Instance::GetCurrentMeterValue(AAX_CTypeID meterId, float* meterValue) const
{
    // This is a linear search over the ids recorded from the meter field. An unknown id is an
    // invalid argument and leaves *meterValue unchanged.
    for (size_t i = 0; i < meterIds.size(); ++i)
        if (meterIds[i] == meterId)
        {
            *meterValue = taps[i];
            return AAX_SUCCESS;
        }
    return AAX_ERROR_INVALID_ARGUMENT;
}

AAX_Result Instance::PostPacket(AAX_CFieldIndex field, const void* data, uint32_t size)
{
    auto found = ports.find(field);
    if (found == ports.end() || found->second.size() != size) return AAX_ERROR_INVALID_ARGUMENT;
    // The copy lands in the buffer the algorithm's DataInPort slot points to, so the next process
    // call sees it.
    std::memcpy(found->second.data(), data, size);
    return AAX_SUCCESS;
}

AAX_Result Instance::TouchParameter(AAX_CParamID id)
{
    automationCalls.push_back(std::string("touch ") + id);
    touched.insert(id);
    return AAX_SUCCESS;
}

AAX_Result Instance::ReleaseParameter(AAX_CParamID id)
{
    automationCalls.push_back(std::string("release ") + id);
    touched.erase(id);
    return AAX_SUCCESS;
}

AAX_Result Instance::PostSetValueRequest(AAX_CParamID id, double normalizedValue)
{
    // Every delegate call is logged as text in call order, so a test can compare the exact
    // sequence.
    automationCalls.push_back(std::string("set ") + id + " " + std::to_string(normalizedValue));
    // This host answers at once, as the plug-in's own update.
    const AAX_Result result = parameters->UpdateParameterNormalizedValue(
        id, normalizedValue, AAX_eUpdateSource_Unspecified);
    parameters->GenerateCoefficients();
    return result;
}

AAX_Result Instance::PostCurrentValue(AAX_CParamID id, double normalizedValue)
{
    automationCalls.push_back(std::string("current ") + id + " " + std::to_string(normalizedValue));
    // The value is only logged here and is not written back to the parameters, but coefficients
    // are regenerated.
    parameters->GenerateCoefficients();
    return AAX_SUCCESS;
}

AAX_Result Instance::GetTouchState(AAX_CParamID id, bool* isTouched)
{
    *isTouched = touched.count(id) > 0;
    return AAX_SUCCESS;
}

namespace
{
// The host's direct access copies whole aligned words, as a copy of aligned
// memory does on the machines hosts run on, so a block running on another
// thread sees each word either before or after the copy, never torn. The
// words are as wide as the offset and size allow, so a single field is one
// access of its own width. Reads acquire, writes release, as a host's copy
// through its own synchronisation would.
template <typename Word> bool fits(const uint8_t* block, size_t size)
{
    // Both the address and the size must be multiples of the word width. For example, a block
    // start plus offset 4 is 4-aligned but not 8-aligned, so 32-bit words are used.
    return reinterpret_cast<uintptr_t>(block) % sizeof(Word) == 0 && size % sizeof(Word) == 0;
}

template <typename Word> void readWords(const uint8_t* from, uint8_t* to, size_t size)
{
    for (size_t i = 0; i < size; i += sizeof(Word))
    {
        const Word word =
            __atomic_load_n(reinterpret_cast<const Word*>(from + i), __ATOMIC_ACQUIRE);
        // The destination may be unaligned, so each loaded word is copied out bytewise.
        std::memcpy(to + i, &word, sizeof word);
    }
}

template <typename Word> void writeWords(const uint8_t* from, uint8_t* to, size_t size)
{
    for (size_t i = 0; i < size; i += sizeof(Word))
    {
        Word word;
        // The source may be unaligned, so the word is assembled bytewise before the atomic store.
        std::memcpy(&word, from + i, sizeof word);
        __atomic_store_n(reinterpret_cast<Word*>(to + i), word, __ATOMIC_RELEASE);
    }
}

void readBlock(const uint8_t* block, void* buffer, size_t size)
{
    auto* to = static_cast<uint8_t*>(buffer);
    // The widest word that fits is chosen. Blocks start 64-aligned, so the offset and size decide:
    // offset 8 with size 16 gives two 64-bit loads, and offset 2 with size 6 gives six byte loads.
    if (fits<uint64_t>(block, size))
        readWords<uint64_t>(block, to, size);
    else if (fits<uint32_t>(block, size))
        readWords<uint32_t>(block, to, size);
    else
        readWords<uint8_t>(block, to, size);
}

void writeBlock(uint8_t* block, const void* buffer, size_t size)
{
    const auto* from = static_cast<const uint8_t*>(buffer);
    if (fits<uint64_t>(block, size))
        writeWords<uint64_t>(from, block, size);
    else if (fits<uint32_t>(block, size))
        writeWords<uint32_t>(from, block, size);
    else
        writeWords<uint8_t>(from, block, size);
}
} // namespace

AAX_Result Instance::ReadPortDirect(AAX_CFieldIndex field, uint32_t offset, uint32_t size,
                                    void* buffer)
{
    auto found = blocks.find(field);
    // The offset is checked before the subtraction so that size - offset cannot wrap. For a
    // 16-byte block, offset 12 with size 8 is refused because 8 > 4. Fields listed in failingReads
    // are refused as the tests choose.
    if (found == blocks.end() || failingReads.count(field) || offset > found->second.size ||
        size > found->second.size - offset)
        return AAX_ERROR_INVALID_ARGUMENT;
    readBlock(found->second.data + offset, buffer, size);
    return AAX_SUCCESS;
}

AAX_Result Instance::WritePortDirect(AAX_CFieldIndex field, uint32_t offset, uint32_t size,
                                     const void* buffer)
{
    auto found = blocks.find(field);
    // The bounds check matches ReadPortDirect's, and failingWrites refuses listed fields the same
    // way.
    if (found == blocks.end() || failingWrites.count(field) || offset > found->second.size ||
        size > found->second.size - offset)
        return AAX_ERROR_INVALID_ARGUMENT;
    writeBlock(found->second.data + offset, buffer, size);
    return AAX_SUCCESS;
}

} // namespace AaxTestHost
