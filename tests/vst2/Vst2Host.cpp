/*
 * Implements a VST 2.4 test host. A process-wide HostState answers and records every host-callback
 * request. module() dlopens the plug-in once and never unloads it, and openInstance passes
 * hostCallback to the plug-in's entry point and starts the effect it returns. Vst2Instance wraps
 * one effect record: it forwards dispatcher calls, checks text writes against a poisoned buffer
 * and closes the effect when destroyed. Because HostState lives for the whole process, each test
 * resets it first.
 */
#include "Vst2Host.h"

#include <gtest/gtest.h>

#include <cstring>
#include <dlfcn.h>

#ifndef QOR_VST2_MODULE_PATH
#error "QOR_VST2_MODULE_PATH must name the module under test"
#endif

namespace QorVst2Test
{

void HostState::reset()
{
    version = kVstVersion;
    giveTime = true;
    idleOnUpdateDisplay = false;
    time = {};
    // The time block is zeroed, then given a rate and tempo, but only the tempo is flagged valid.
    time.sampleRate = 48000.0;
    time.tempo = 120.0;
    time.flags = kVstTempoValid;
    calls.clear();
}

std::vector<HostCall> HostState::callsOf(VstInt32 opcode) const
{
    std::vector<HostCall> found;
    for (const HostCall& call : calls)
        if (call.opcode == opcode) found.push_back(call);
    return found;
}

HostState& host()
{
    static HostState state;
    return state;
}

VstIntPtr hostCallback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void*,
                       float opt)
{
    HostState& state = host();
    // Every request is logged before it is answered, unknown opcodes included, so callsOf can
    // count them.
    state.calls.push_back({opcode, index, value, opt});
    switch (opcode)
    {
    case audioMasterVersion:
        return state.version;
    case audioMasterGetTime:
        // The pointer stays valid because state is static. With giveTime false the plug-in gets 0
        // and must manage without time info.
        return state.giveTime ? reinterpret_cast<VstIntPtr>(&state.time) : 0;
    case audioMasterGetSampleRate:
        // This is fixed at 48000, whatever rate openInstance set.
        return 48000;
    case audioMasterUpdateDisplay:
        if (state.idleOnUpdateDisplay && effect)
            effect->dispatcher(effect, effEditIdle, 0, 0, nullptr, 0.0f);
        return 0;
    case audioMasterBeginEdit:
    case audioMasterEndEdit:
    case audioMasterSizeWindow:
        return 1;
    default:
        return 0;
    }
}

// The module stays loaded for the life of the process, as in most hosts:
// its skin fonts and colours are made when it loads and are meant to live
// as long as the process.
Vst2Module::~Vst2Module() = default;

bool Vst2Module::open(const std::string& path, std::string& error)
{
    // RTLD_NOW resolves every symbol here, so a missing one fails the load rather than a later
    // call.
    library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
    {
        const char* reason = dlerror();
        error = reason ? reason : "dlopen failed";
        return false;
    }
    return true;
}

void* Vst2Module::symbol(const char* name) const
{
    return library ? dlsym(library, name) : nullptr;
}

namespace
{
std::string& errorText()
{
    static std::string error;
    return error;
}
} // namespace

Vst2Module& module()
{
    static Vst2Module loaded;
    // The static initializer opens the module only once. On failure, library stays null, symbol()
    // returns nullptr and errorText keeps the reason.
    static bool opened = loaded.open(QOR_VST2_MODULE_PATH, errorText());
    (void)opened;
    return loaded;
}

const std::string& moduleError()
{
    return errorText();
}

Vst2Instance::~Vst2Instance()
{
    close();
}

void Vst2Instance::close()
{
    if (effect) effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
    // Clearing the pointer stops the destructor from sending a second effClose after an explicit
    // close().
    effect = nullptr;
}

VstIntPtr Vst2Instance::dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                 float opt)
{
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
}

std::string Vst2Instance::text(VstInt32 opcode, VstInt32 index, size_t maxChars, VstIntPtr value)
{
    char buffer[512];
    // For example, with maxChars 8, bytes 0 to 8 hold the text and its terminator, and bytes 9 to
    // 511 must keep the 0x5a fill.
    std::memset(buffer, 0x5a, sizeof buffer);
    dispatch(opcode, index, value, buffer);
    for (size_t i = maxChars + 1; i < sizeof buffer; ++i)
        if (buffer[i] != 0x5a)
        {
            ADD_FAILURE() << "opcode " << opcode << " wrote past " << maxChars
                          << " characters and the terminator";
            break;
        }
    // The terminator must fall within the first maxChars+1 bytes.
    const void* end = std::memchr(buffer, 0, maxChars + 1);
    if (!end)
    {
        ADD_FAILURE() << "opcode " << opcode << " left its text unterminated";
        return std::string(buffer, maxChars);
    }
    return std::string(buffer);
}

std::vector<uint8_t> Vst2Instance::chunk()
{
    void* data = nullptr;
    // The plug-in owns the data, so it is copied at once.
    const VstIntPtr size = dispatch(effGetChunk, 0, 0, &data);
    if (size <= 0 || !data) return {};
    const auto* bytes = static_cast<const uint8_t*>(data);
    return std::vector<uint8_t>(bytes, bytes + size);
}

VstIntPtr Vst2Instance::setChunk(const void* data, VstIntPtr size)
{
    return dispatch(effSetChunk, 0, size, const_cast<void*>(data));
}

std::unique_ptr<Vst2Instance> openInstance(float sampleRate, VstInt32 blockSize)
{
    PluginEntry entry = module().entry();
    if (!entry)
    {
        ADD_FAILURE() << "no VSTPluginMain: " << moduleError();
        return nullptr;
    }
    AEffect* effect = entry(hostCallback);
    if (!effect)
    {
        ADD_FAILURE() << "VSTPluginMain gave no effect";
        return nullptr;
    }
    auto instance = std::make_unique<Vst2Instance>(effect);
    // The instance is opened, given its rate and block size, then resumed with effMainsChanged 1.
    instance->dispatch(effOpen);
    instance->dispatch(effSetSampleRate, 0, 0, nullptr, sampleRate);
    instance->dispatch(effSetBlockSize, 0, blockSize);
    instance->dispatch(effMainsChanged, 0, 1);
    return instance;
}

} // namespace QorVst2Test
