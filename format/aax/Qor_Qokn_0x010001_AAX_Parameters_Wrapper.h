#pragma once
// The effect-parameters object of one AAX plug-in instance: the master
// bypass and the product's host parameters, the chunks 'elck' and 'All ',
// the initial contents of the algorithm's private data, and the instance's
// controller adapter.

#include "AAX_CEffectParameters.h"
#include "Qor_AAX_ControllerWrapper.h"

class Qor_Qokn_0x010001_AAX_Parameters_Wrapper : public AAX_CEffectParameters
{
public:
    Qor_Qokn_0x010001_AAX_Parameters_Wrapper();
    ~Qor_Qokn_0x010001_AAX_Parameters_Wrapper() override;

    static AAX_IEffectParameters* createInstance();

    AAX_Result EffectInit() override;
    AAX_Result GetParameterStringFromValue(AAX_CParamID id, double normalizedValue, char* text,
                                           int32_t maxLength) const override;
    AAX_Result UpdateParameterNormalizedValue(AAX_CParamID id, double value,
                                              AAX_EUpdateSource source) override;

    AAX_Result GetNumberOfChunks(int32_t* count) const override;
    AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkId) const override;
    AAX_Result GetChunkSize(AAX_CTypeID chunkId, uint32_t* size) override;
    AAX_Result GetChunk(AAX_CTypeID chunkId, AAX_SPlugInChunk* chunk) override;
    AAX_Result SetChunk(AAX_CTypeID chunkId, const AAX_SPlugInChunk* chunk) override;

    AAX_Result ResetFieldData(AAX_CFieldIndex field, void* data, uint32_t size) const override;

    Qor_AAX_ControllerWrapper& controllerWrapper() { return adapter; }

private:
    // Size of the product state, 0 without one; data receives the bytes.
    int productStateSize(void** data);

    Qor_AAX_ControllerWrapper adapter;
    int32_t controlsChunkSize = 0;
    // The 'All ' size last reported, which the host's buffer holds.
    uint32_t productChunkSize = 0;
    // Set while a host edit is passed on, so its own write-back is not
    // passed on a second time.
    bool passingHostEdit = false;
};
