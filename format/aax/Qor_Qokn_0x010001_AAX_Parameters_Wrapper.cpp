/*
 * Implements the effect-parameters object of one AAX instance. EffectInit creates the master
 * bypass and a host parameter for each product parameter that is automatable or hidden, and wires
 * the first kPortParameterCount of them to data ports. Host edits made on a touched control are
 * passed to the controller adapter, with a guard against their own write-back. Two chunks are
 * offered: the base class's controls chunk, and the product chunk, which holds the controller's
 * state followed by an 8-byte trailer. GetChunkSize must come before GetChunk, because GetChunk
 * refuses any size that differs from the last one reported.
 */
#include "Qor_Qokn_0x010001_AAX_Parameters_Wrapper.h"

#include "AAX_CParameter.h"
#include "AaxIdentifiers.h"
#include "FactoryPresets.h"
#include "QorBaseParametersController.h"

#include <cstring>

namespace
{
// copyName writes this into the name field of every controls chunk; the name is truncated and
// zero-filled to fit.
constexpr char kControlsChunkName[] = "Complete Controls State";
// The two words that follow the product state in an 'All ' chunk.
constexpr uint32_t kProductChunkTrailer = 0x300000;
// The trailer is kProductChunkTrailer written twice, 4 bytes each, low byte first.
constexpr uint32_t kProductChunkTrailerSize = 8;
// A chunk of this size still leaves 4 bytes of state in front of the 8-byte trailer.
constexpr int32_t kSmallestProductChunk = 12;

// Writes low byte first whatever the platform's byte order, so 0x300000 always becomes the bytes
// 00 00 30 00.
void writeLe32(char* out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

// Each byte is widened through unsigned char, so a byte of 0x80 or more does not sign-extend into
// the higher bits.
uint32_t readLe32(const char* in)
{
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(static_cast<unsigned char>(in[i])) << (8 * i);
    return value;
}

// Start value of a host parameter: indices below kFactoryValueCount take factory preset 0, and the
// rest take the parameter default. The preset array is refilled on every call.
double initialValueOf(int index)
{
    if (index < kFactoryValueCount)
    {
        double values[kFactoryValueCount] = {};
        getFactoryPreset(0, values, nullptr, nullptr);
        return values[index];
    }
    return getParameterDefault(index);
}

// The memset clears the bytes after a short name, and copying at most size - 1 bytes always leaves
// a terminating zero, even for a long name.
void copyName(char (&out)[kAAX_ChunkNameSize], const char* name)
{
    std::memset(out, 0, sizeof out);
    std::strncpy(out, name, sizeof out - 1);
}
} // namespace

// The adapter is linked to this instance from construction on, so its calls back reach this
// object.
Qor_Qokn_0x010001_AAX_Parameters_Wrapper::Qor_Qokn_0x010001_AAX_Parameters_Wrapper()
{
    adapter.setParametersObject(this);
}

Qor_Qokn_0x010001_AAX_Parameters_Wrapper::~Qor_Qokn_0x010001_AAX_Parameters_Wrapper()
{
    // The adapter calls back into this object while it ends; it must find
    // no link any more.
    adapter.setParametersObject(nullptr);
}

AAX_IEffectParameters* Qor_Qokn_0x010001_AAX_Parameters_Wrapper::createInstance()
{
    return new Qor_Qokn_0x010001_AAX_Parameters_Wrapper();
}

// Each parameter is added only if its ID is not present yet, so a repeated call creates nothing
// twice.
AAX_Result Qor_Qokn_0x010001_AAX_Parameters_Wrapper::EffectInit()
{
    if (!mParameterManager.GetParameterByID(kMasterBypassId))
    {
        auto* bypass = new AAX_CParameter<bool>(
            kMasterBypassId, "Master Bypass", false, AAX_CBinaryTaperDelegate<bool>(),
            AAX_CBinaryDisplayDelegate<bool>("bypass", "on"), true);
        bypass->SetDiscrete(true);
        bypass->SetNumberOfSteps(2);
        mParameterManager.AddParameter(bypass);
        mPacketDispatcher.RegisterPacket(kMasterBypassId, kFieldMasterBypass);
    }

    for (int i = 0; i < kParameterCount; ++i)
    {
        // No host parameter is made for parameters flagged not-for-AAX, or for those that are
        // neither automatable nor hidden. A hidden one is still created, but with its automatable
        // argument false.
        const int flags = getParameterFlags(i);
        if ((flags & kParameterFlagNotAax) ||
            !(flags & (kParameterFlagAutomatable | kParameterFlagHidden)))
            continue;
        if (mParameterManager.GetParameterByID(aaxParameterIds[i])) continue;
        // The ID string serves as both ID and name. Values are normalized to 0..1 on a linear
        // taper.
        auto* parameter = new AAX_CParameter<float>(
            aaxParameterIds[i], aaxParameterIds[i], static_cast<float>(initialValueOf(i)),
            AAX_CLinearTaperDelegate<float>(0.0f, 1.0f), AAX_CNumberDisplayDelegate<float>(),
            !(flags & kParameterFlagHidden));
        // A step count n above 0 makes the parameter discrete with n + 1 steps; for example, 3
        // gives SetNumberOfSteps(4). A count of 0 or less keeps it continuous.
        const int32_t steps = getParameterStepCount(i);
        parameter->SetDiscrete(steps > 0);
        parameter->SetNumberOfSteps(steps > 0 ? steps + 1 : 0);
        mParameterManager.AddParameter(parameter);
        // Only these parameters travel to the processor through data ports. The direct-data timer
        // writes the indices from kPortParameterCount up into the parameter block.
        if (i < kPortParameterCount)
            mPacketDispatcher.RegisterPacket(aaxParameterIds[i], kFieldFirstParameterPort + i);
    }
    return AAX_SUCCESS;
}

// The text comes from getParameterDisplay into a 256-byte buffer and is cut to maxLength - 1 bytes
// plus a terminator. For example, maxLength 8 and a 12-character display give the first 7
// characters. The ID is checked before the buffer.
AAX_Result Qor_Qokn_0x010001_AAX_Parameters_Wrapper::GetParameterStringFromValue(
    AAX_CParamID id, double normalizedValue, char* text, int32_t maxLength) const
{
    const int index = parameterIndexFromId(id);
    if (index < 0) return AAX_ERROR_INVALID_PARAMETER_ID;
    if (!text || maxLength <= 0) return AAX_ERROR_NULL_OBJECT;
    char display[256];
    getParameterDisplay(index, normalizedValue, display, sizeof display);
    const size_t room = static_cast<size_t>(maxLength - 1);
    size_t length = std::strlen(display);
    if (length > room) length = room;
    std::memcpy(text, display, length);
    text[length] = '\0';
    return AAX_SUCCESS;
}

// The base class stores the value first. The adapter gets a host edit only when the store
// succeeded, no edit is already being passed on, the index is below kFactoryValueCount, the source
// is not a parameter, chunk or delay update, and the host reports the control as touched.
AAX_Result Qor_Qokn_0x010001_AAX_Parameters_Wrapper::UpdateParameterNormalizedValue(
    AAX_CParamID id, double value, AAX_EUpdateSource source)
{
    const AAX_Result result =
        AAX_CEffectParameters::UpdateParameterNormalizedValue(id, value, source);
    if (result != AAX_SUCCESS || !id || passingHostEdit) return result;
    const int index = parameterIndexFromId(id);
    if (index < 0 || index >= kFactoryValueCount) return result;
    if (source == AAX_eUpdateSource_Parameter || source == AAX_eUpdateSource_Chunk ||
        source == AAX_eUpdateSource_Delay)
        return result;
    bool touched = false;
    AAX_IAutomationDelegate* automation = AutomationDelegate();
    if (!automation || automation->GetTouchState(id, &touched) != AAX_SUCCESS || !touched)
        return result;
    // The value as the parameter took it, limited to 0..1.
    double taken = value;
    // If this read fails, taken keeps the value the host passed.
    GetParameterNormalizedValue(id, &taken);
    // The flag stays set for the whole hostEdit call, so an update on any parameter that the
    // adapter causes during it returns early.
    passingHostEdit = true;
    adapter.hostEdit(index, taken);
    passingHostEdit = false;
    return result;
}

// Index 0 is the controls chunk and index 1 is the product chunk, matching GetChunkIDFromIndex.
AAX_Result Qor_Qokn_0x010001_AAX_Parameters_Wrapper::GetNumberOfChunks(int32_t* count) const
{
    if (!count) return AAX_ERROR_NULL_OBJECT;
    *count = 2;
    return AAX_SUCCESS;
}

AAX_Result Qor_Qokn_0x010001_AAX_Parameters_Wrapper::GetChunkIDFromIndex(int32_t index,
                                                                         AAX_CTypeID* chunkId) const
{
    if (!chunkId) return AAX_ERROR_NULL_OBJECT;
    switch (index)
    {
    case 0:
        *chunkId = kAAX_ControlsChunkID;
        return AAX_SUCCESS;
    case 1:
        *chunkId = kQorProductChunkId;
        return AAX_SUCCESS;
    default:
        *chunkId = 0;
        return AAX_ERROR_INVALID_CHUNK_INDEX;
    }
}

// A non-positive size, null data, or a size above kAAX_MaxChunkBytes all count as no state.
int Qor_Qokn_0x010001_AAX_Parameters_Wrapper::productStateSize(void** data)
{
    *data = nullptr;
    QorBaseParametersController* controller = adapter.getParametersController();
    if (!controller) return 0;
    const int size = controller->getChunk(data);
    if (size <= 0 || !*data || size > kAAX_MaxChunkBytes)
    {
        *data = nullptr;
        return 0;
    }
    return size;
}

// The product chunk is reported as the state size plus the 8-byte trailer, so an instance with no
// state reports 8. Both sizes are stored here for GetChunk to check against.
AAX_Result Qor_Qokn_0x010001_AAX_Parameters_Wrapper::GetChunkSize(AAX_CTypeID chunkId,
                                                                  uint32_t* size)
{
    if (!size) return AAX_ERROR_NULL_OBJECT;
    *size = 0;
    if (chunkId == kQorProductChunkId)
    {
        void* data = nullptr;
        *size = static_cast<uint32_t>(productStateSize(&data)) + kProductChunkTrailerSize;
        productChunkSize = *size;
        return AAX_SUCCESS;
    }
    if (chunkId == kAAX_ControlsChunkID)
    {
        controlsChunkSize = BuildControlsChunk();
        if (controlsChunkSize < 0) return AAX_ERROR_INCORRECT_CHUNK_SIZE;
        *size = static_cast<uint32_t>(controlsChunkSize);
        return AAX_SUCCESS;
    }
    return AAX_ERROR_INVALID_CHUNK_ID;
}

// Rebuilds the data and refuses it if its size differs from the last GetChunkSize. For example,
// 100 bytes of state give fSize 108, with the two trailer words at offsets 100 and 104.
AAX_Result Qor_Qokn_0x010001_AAX_Parameters_Wrapper::GetChunk(AAX_CTypeID chunkId,
                                                              AAX_SPlugInChunk* chunk)
{
    if (!chunk) return AAX_ERROR_NULL_OBJECT;
    if (chunkId == kQorProductChunkId)
    {
        void* data = nullptr;
        const int stateSize = productStateSize(&data);
        // The host's buffer was sized by the last GetChunkSize.
        if (static_cast<uint32_t>(stateSize) + kProductChunkTrailerSize != productChunkSize)
            return AAX_ERROR_INCORRECT_CHUNK_SIZE;
        chunk->fSize = stateSize + static_cast<int32_t>(kProductChunkTrailerSize);
        chunk->fChunkID = chunkId;
        if (stateSize > 0) std::memcpy(chunk->fData, data, static_cast<size_t>(stateSize));
        writeLe32(chunk->fData + stateSize, kProductChunkTrailer);
        writeLe32(chunk->fData + stateSize + 4, kProductChunkTrailer);
        return AAX_SUCCESS;
    }
    if (chunkId == kAAX_ControlsChunkID)
    {
        const int32_t size = BuildControlsChunk();
        if (size <= 0 || size != controlsChunkSize) return AAX_ERROR_INCORRECT_CHUNK_SIZE;
        chunk->fSize = size;
        chunk->fVersion = kAAX_ControlsChunkVersion;
        chunk->fChunkID = chunkId;
        copyName(chunk->fName, kControlsChunkName);
        std::memcpy(chunk->fData, ControlsChunkData().data(), static_cast<size_t>(size));
        return AAX_SUCCESS;
    }
    return AAX_ERROR_INVALID_CHUNK_ID;
}

// Only the product chunk is handled here; every other ID goes to the base class. The adapter's
// loading flag is set just for the duration of the controller's setChunk and is cleared whatever
// the result.
AAX_Result Qor_Qokn_0x010001_AAX_Parameters_Wrapper::SetChunk(AAX_CTypeID chunkId,
                                                              const AAX_SPlugInChunk* chunk)
{
    if (chunkId != kQorProductChunkId) return AAX_CEffectParameters::SetChunk(chunkId, chunk);
    if (!chunk) return AAX_ERROR_NULL_OBJECT;
    // The size is checked before the trailer is read. At the minimum fSize of 12, the trailer sits
    // at bytes 4 to 11 and 4 bytes of state are passed on.
    if (chunk->fSize < kSmallestProductChunk) return AAX_ERROR_CHUNK_TOO_SMALL;
    if (chunk->fSize > kAAX_MaxChunkBytes) return AAX_ERROR_INCORRECT_CHUNK_SIZE;
    // Every 'All ' chunk ends with its trailer; one that does not was cut
    // short and would load as a different, older state.
    const char* trailer = chunk->fData + chunk->fSize - kProductChunkTrailerSize;
    if (readLe32(trailer) != kProductChunkTrailer || readLe32(trailer + 4) != kProductChunkTrailer)
        return AAX_ERROR_INCORRECT_CHUNK_SIZE;
    QorBaseParametersController* controller = adapter.getParametersController();
    if (!controller) return AAX_ERROR_INVALID_ARGUMENT;
    adapter.setLoadingHostState(true);
    const bool taken = controller->setChunk(
        chunk->fData, chunk->fSize - static_cast<int32_t>(kProductChunkTrailerSize), false);
    adapter.setLoadingHostState(false);
    return taken ? AAX_SUCCESS : AAX_ERROR_INVALID_ARGUMENT;
}
