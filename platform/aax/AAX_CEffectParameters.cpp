/*
 * The host's queries about parameters go to the parameter manager, and each value change marks
 * that parameter's packets dirty. GenerateCoefficients later sends the dirty packets to the
 * algorithm's ports. State is saved and restored as one controls chunk built from every
 * parameter's id and normalized value. Edits the plug-in makes itself go through the host's
 * automation when a delegate was given at Initialize, and are applied directly otherwise.
 */
#include "AAX_CEffectParameters.h"

#include <cstring>
#include <string>

namespace
{
// The controls chunk, little-endian: a 32-bit count, then per parameter a
// byte with the id's length, the id's bytes and the normalized value as a
// 64-bit double.
void appendBytes(std::vector<char>& out, const void* data, size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    // Copies raw bytes in memory order, so multi-byte values land in the machine's own byte order.
    out.insert(out.end(), bytes, bytes + size);
}

AAX_Result copyText(const char* text, char* out, int32_t size)
{
    // A null buffer or a size below one leaves no room even for the terminator, so it is refused.
    if (!out || size <= 0) return AAX_ERROR_INVALID_ARGUMENT;
    const size_t room = static_cast<size_t>(size - 1);
    size_t length = std::strlen(text);
    // Longer text is cut to fit and still terminated: with size 4, "Gain Level" becomes "Gai".
    if (length > room) length = room;
    std::memcpy(out, text, length);
    out[length] = '\0';
    return AAX_SUCCESS;
}
} // namespace

AAX_Result AAX_CEffectParameters::Initialize(AAX_IController* controller,
                                             AAX_IAutomationDelegate* automation)
{
    mController = controller;
    mAutomation = automation;
    const AAX_Result result = EffectInit();
    // The algorithm's ports start from the parameters' current values.
    mPacketDispatcher.SetAllDirty();
    // Packets are marked dirty after EffectInit, so ones it registered are covered too, and the
    // next GenerateCoefficients posts every packet.
    return result;
}

AAX_Result AAX_CEffectParameters::GetParameterID(int32_t index, char* id, int32_t size) const
{
    const AAX_IParameter* parameter = mParameterManager.GetParameter(index);
    // An index outside 0..NumParameters()-1 finds nothing and is reported as an unknown id.
    if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
    return copyText(parameter->Identifier(), id, size);
}

AAX_Result AAX_CEffectParameters::GetParameterName(AAX_CParamID id, char* name, int32_t size) const
{
    const AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
    if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
    return copyText(parameter->Name(), name, size);
}

AAX_Result AAX_CEffectParameters::GetParameterNormalizedValue(AAX_CParamID id, double* value) const
{
    return readParameter(id, value, [](const AAX_IParameter& p) { return p.GetNormalizedValue(); });
}

AAX_Result AAX_CEffectParameters::GetParameterDefaultNormalizedValue(AAX_CParamID id,
                                                                     double* value) const
{
    return readParameter(id, value,
                         [](const AAX_IParameter& p) { return p.GetNormalizedDefaultValue(); });
}

AAX_Result AAX_CEffectParameters::GetParameterNumberOfSteps(AAX_CParamID id, int32_t* steps) const
{
    return readParameter(id, steps, [](const AAX_IParameter& p) { return p.GetNumberOfSteps(); });
}

AAX_Result AAX_CEffectParameters::GetParameterIsAutomatable(AAX_CParamID id,
                                                            bool* automatable) const
{
    return readParameter(id, automatable, [](const AAX_IParameter& p) { return p.Automatable(); });
}

AAX_Result AAX_CEffectParameters::GetParameterIsDiscrete(AAX_CParamID id, bool* discrete) const
{
    return readParameter(id, discrete, [](const AAX_IParameter& p) { return p.IsDiscrete(); });
}

AAX_Result AAX_CEffectParameters::GetParameterStringFromValue(AAX_CParamID id,
                                                              double normalizedValue, char* text,
                                                              int32_t maxLength) const
{
    const AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
    if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
    if (!text || maxLength <= 0) return AAX_ERROR_NULL_OBJECT;
    // The boolean GetValueString returns for cut text is not passed on; the result is success
    // either way.
    parameter->GetValueString(normalizedValue, text, maxLength);
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::UpdateParameterNormalizedValue(AAX_CParamID id, double value,
                                                                 AAX_EUpdateSource)
{
    AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
    if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
    const double before = parameter->GetNormalizedValue();
    parameter->SetNormalizedValue(value);
    mPacketDispatcher.SetDirty(id);
    // The parameter may clamp or snap the value, so the count compares the stored value before and
    // after. A switch already at 1.0 set to 0.8 stores 1.0 again and counts nothing, though its
    // packets are still marked dirty.
    if (parameter->GetNormalizedValue() != before) ++mNumPlugInChanges;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GenerateCoefficients()
{
    // Sends only packets marked dirty since they were last posted; ones the controller refused
    // stay dirty for the next call.
    return mPacketDispatcher.Dispatch(mParameterManager, mController);
}

AAX_Result AAX_CEffectParameters::GetNumberOfChunks(int32_t* count) const
{
    if (!count) return AAX_ERROR_NULL_OBJECT;
    *count = 1;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkId) const
{
    if (!chunkId) return AAX_ERROR_NULL_OBJECT;
    *chunkId = index == 0 ? kAAX_ControlsChunkID : 0;
    // Only index 0 exists; any other index writes 0 and fails.
    return index == 0 ? AAX_SUCCESS : AAX_ERROR_INVALID_CHUNK_INDEX;
}

AAX_Result AAX_CEffectParameters::GetChunkSize(AAX_CTypeID chunkId, uint32_t* size)
{
    if (!size) return AAX_ERROR_NULL_OBJECT;
    *size = 0;
    if (chunkId != kAAX_ControlsChunkID) return AAX_ERROR_INVALID_CHUNK_ID;
    *size = static_cast<uint32_t>(BuildControlsChunk());
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChunk(AAX_CTypeID chunkId, AAX_SPlugInChunk* chunk)
{
    if (!chunk) return AAX_ERROR_NULL_OBJECT;
    if (chunkId != kAAX_ControlsChunkID) return AAX_ERROR_INVALID_CHUNK_ID;
    const int32_t size = BuildControlsChunk();
    chunk->fSize = size;
    chunk->fVersion = kAAX_ControlsChunkVersion;
    chunk->fChunkID = chunkId;
    // The caller's fData must have room for the size just built.
    std::memcpy(chunk->fData, mControlsChunk.data(), static_cast<size_t>(size));
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::SetChunk(AAX_CTypeID chunkId, const AAX_SPlugInChunk* chunk)
{
    if (!chunk) return AAX_ERROR_NULL_OBJECT;
    if (chunkId != kAAX_ControlsChunkID) return AAX_ERROR_INVALID_CHUNK_ID;
    return SetControlsChunk(chunk);
}

AAX_Result AAX_CEffectParameters::ResetFieldData(AAX_CFieldIndex, void* data, uint32_t size) const
{
    if (!data) return AAX_ERROR_NULL_OBJECT;
    // Zeros the whole block whatever the field index.
    std::memset(data, 0, size);
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::TouchParameter(AAX_CParamID id)
{
    if (!mParameterManager.GetParameterByID(id)) return AAX_ERROR_INVALID_PARAMETER_ID;
    // With no automation delegate there is no one to tell, so it succeeds doing nothing.
    return mAutomation ? mAutomation->TouchParameter(id) : AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::SetParameterNormalizedValue(AAX_CParamID id, double value)
{
    if (!mParameterManager.GetParameterByID(id)) return AAX_ERROR_INVALID_PARAMETER_ID;
    // With a host the value comes back as its update; without one it is
    // taken at once.
    if (mAutomation) return mAutomation->PostSetValueRequest(id, value);
    return UpdateParameterNormalizedValue(id, value, AAX_eUpdateSource_Unspecified);
}

AAX_Result AAX_CEffectParameters::ReleaseParameter(AAX_CParamID id)
{
    if (!mParameterManager.GetParameterByID(id)) return AAX_ERROR_INVALID_PARAMETER_ID;
    return mAutomation ? mAutomation->ReleaseParameter(id) : AAX_SUCCESS;
}

int32_t AAX_CEffectParameters::BuildControlsChunk()
{
    mControlsChunk.clear();
    const uint32_t count = static_cast<uint32_t>(mParameterManager.NumParameters());
    // For one parameter "gain" at 0.5 the chunk is 4 + 1 + 4 + 8 = 17 bytes.
    appendBytes(mControlsChunk, &count, sizeof count);
    for (uint32_t i = 0; i < count; ++i)
    {
        const AAX_IParameter* parameter = mParameterManager.GetParameter(static_cast<int32_t>(i));
        const size_t idLength = std::strlen(parameter->Identifier());
        // The length byte holds at most 255, so a longer id is written cut to its first 255 bytes.
        const unsigned char length = static_cast<unsigned char>(idLength > 255 ? 255 : idLength);
        appendBytes(mControlsChunk, &length, 1);
        appendBytes(mControlsChunk, parameter->Identifier(), length);
        const double value = parameter->GetNormalizedValue();
        appendBytes(mControlsChunk, &value, sizeof value);
    }
    return static_cast<int32_t>(mControlsChunk.size());
}

AAX_Result AAX_CEffectParameters::SetControlsChunk(const AAX_SPlugInChunk* chunk)
{
    // At least 4 bytes are needed for the count; the upper bound keeps a chunk of outside size
    // from being read at all.
    if (chunk->fSize < 4 || chunk->fSize > kAAX_MaxChunkBytes)
        return AAX_ERROR_INCORRECT_CHUNK_SIZE;
    const unsigned char* data = reinterpret_cast<const unsigned char*>(chunk->fData);
    const size_t size = static_cast<size_t>(chunk->fSize);
    uint32_t count = 0;
    std::memcpy(&count, data, sizeof count);
    // Every record is read and checked before any value is taken.
    std::vector<std::pair<std::string, double>> values;
    size_t at = sizeof count;
    for (uint32_t i = 0; i < count; ++i)
    {
        // Written as size - at rather than adding to at, so the check cannot overflow; at never
        // passes size here.
        if (size - at < 1) return AAX_ERROR_INCORRECT_CHUNK_SIZE;
        const size_t length = data[at++];
        // Room is needed for the whole id and its double before either is read.
        if (size - at < length + sizeof(double)) return AAX_ERROR_INCORRECT_CHUNK_SIZE;
        std::string id(reinterpret_cast<const char*>(data + at), length);
        at += length;
        double value = 0.0;
        std::memcpy(&value, data + at, sizeof value);
        at += sizeof value;
        // A parameter this instance does not have is passed over; a value of
        // one it has that lies outside 0..1 (or is not a number) refuses the
        // whole chunk, so that no part of it is taken.
        if (!mParameterManager.GetParameterByID(id.c_str())) continue;
        if (!(value >= 0.0 && value <= 1.0)) return AAX_ERROR_INVALID_ARGUMENT;
        values.emplace_back(std::move(id), value);
    }
    // Bytes left over after the counted records mean the chunk does not have the expected shape,
    // so it is refused and nothing is taken.
    if (at != size) return AAX_ERROR_INCORRECT_CHUNK_SIZE;
    for (const auto& entry : values)
    {
        // Goes through the normal update, so the value is clamped, its packets are marked dirty
        // and the change is counted.
        UpdateParameterNormalizedValue(entry.first.c_str(), entry.second, AAX_eUpdateSource_Chunk);
        // The host is told a value already taken, rather than asked to set it.
        if (mAutomation) mAutomation->PostCurrentValue(entry.first.c_str(), entry.second);
    }
    return AAX_SUCCESS;
}
