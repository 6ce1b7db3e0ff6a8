#pragma once
// The base of a plug-in's effect-parameters object: parameter manager,
// packets to the algorithm's ports, the controls chunk 'elck' that holds
// every parameter's value, and the host's automation.

#include "AAX_CParameterManager.h"
#include "AAX_IEffect.h"

#include <vector>

constexpr AAX_CTypeID kAAX_ControlsChunkID = AAX_FourCC("elck");
constexpr int32_t kAAX_ControlsChunkVersion = 1;
// No chunk of ours comes near this; a larger size is not ours to read.
constexpr int32_t kAAX_MaxChunkBytes = 256 * 1024;

class AAX_CEffectParameters : public AAX_IEffectParameters
{
public:
    AAX_CEffectParameters() = default;
    AAX_CEffectParameters(const AAX_CEffectParameters&) = delete;
    AAX_CEffectParameters& operator=(const AAX_CEffectParameters&) = delete;

    AAX_Result Initialize(AAX_IController* controller,
                          AAX_IAutomationDelegate* automation) override;
    // The plug-in's own set-up of parameters and packets.
    virtual AAX_Result EffectInit() { return AAX_SUCCESS; }

    int32_t GetNumberOfParameters() const override { return mParameterManager.NumParameters(); }
    AAX_Result GetParameterID(int32_t index, char* id, int32_t size) const override;
    AAX_Result GetParameterName(AAX_CParamID id, char* name, int32_t size) const override;
    AAX_Result GetParameterNormalizedValue(AAX_CParamID id, double* value) const override;
    AAX_Result GetParameterDefaultNormalizedValue(AAX_CParamID id, double* value) const override;
    AAX_Result GetParameterNumberOfSteps(AAX_CParamID id, int32_t* steps) const override;
    AAX_Result GetParameterIsAutomatable(AAX_CParamID id, bool* automatable) const override;
    AAX_Result GetParameterIsDiscrete(AAX_CParamID id, bool* discrete) const override;
    AAX_Result GetParameterStringFromValue(AAX_CParamID id, double normalizedValue, char* text,
                                           int32_t maxLength) const override;
    AAX_Result UpdateParameterNormalizedValue(AAX_CParamID id, double value,
                                              AAX_EUpdateSource source) override;
    AAX_Result GenerateCoefficients() override;

    AAX_Result GetNumberOfChunks(int32_t* count) const override;
    AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkId) const override;
    AAX_Result GetChunkSize(AAX_CTypeID chunkId, uint32_t* size) override;
    AAX_Result GetChunk(AAX_CTypeID chunkId, AAX_SPlugInChunk* chunk) override;
    AAX_Result SetChunk(AAX_CTypeID chunkId, const AAX_SPlugInChunk* chunk) override;

    // Fills the block with zeros.
    AAX_Result ResetFieldData(AAX_CFieldIndex field, void* data, uint32_t size) const override;

    // Edits the plug-in makes itself, through the host's automation.
    AAX_Result TouchParameter(AAX_CParamID id);
    AAX_Result SetParameterNormalizedValue(AAX_CParamID id, double value);
    AAX_Result ReleaseParameter(AAX_CParamID id);

    AAX_IController* Controller() const { return mController; }
    AAX_IAutomationDelegate* AutomationDelegate() const { return mAutomation; }
    int32_t NumPlugInChanges() const { return mNumPlugInChanges; }

protected:
    // Builds the controls chunk's data from the current values; returns its
    // size in bytes.
    int32_t BuildControlsChunk();
    const std::vector<char>& ControlsChunkData() const { return mControlsChunk; }
    // Restores the values of a controls chunk; a malformed chunk changes
    // nothing.
    AAX_Result SetControlsChunk(const AAX_SPlugInChunk* chunk);

    AAX_CParameterManager mParameterManager;
    AAX_CPacketDispatcher mPacketDispatcher;

private:
    // One property of the parameter with the id into out: the errors of an
    // unknown id and of no out place, else the value.
    template <typename T, typename Read>
    AAX_Result readParameter(AAX_CParamID id, T* out, Read read) const
    {
        const AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
        if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
        if (!out) return AAX_ERROR_NULL_OBJECT;
        *out = read(*parameter);
        return AAX_SUCCESS;
    }

    AAX_IController* mController = nullptr;
    AAX_IAutomationDelegate* mAutomation = nullptr;
    int32_t mNumPlugInChanges = 0;
    std::vector<char> mControlsChunk;
};
