#pragma once
// The host-side objects a plug-in instance consists of, made by the proc
// pointers of its description, and the library's exported entry points.

#include "AAX.h"
#include "AAX_HostInterfaces.h"

class AAX_ICollection;

class AAX_IEffectParameters
{
public:
    virtual ~AAX_IEffectParameters() = default;
    virtual AAX_Result Initialize(AAX_IController* controller,
                                  AAX_IAutomationDelegate* automation) = 0;

    virtual int32_t GetNumberOfParameters() const = 0;
    // The id of the parameter at index, copied with its terminator.
    virtual AAX_Result GetParameterID(int32_t index, char* id, int32_t size) const = 0;
    virtual AAX_Result GetParameterName(AAX_CParamID id, char* name, int32_t size) const = 0;
    virtual AAX_Result GetParameterNormalizedValue(AAX_CParamID id, double* value) const = 0;
    virtual AAX_Result GetParameterDefaultNormalizedValue(AAX_CParamID id, double* value) const = 0;
    virtual AAX_Result GetParameterNumberOfSteps(AAX_CParamID id, int32_t* steps) const = 0;
    virtual AAX_Result GetParameterIsAutomatable(AAX_CParamID id, bool* automatable) const = 0;
    virtual AAX_Result GetParameterIsDiscrete(AAX_CParamID id, bool* discrete) const = 0;
    virtual AAX_Result GetParameterStringFromValue(AAX_CParamID id, double normalizedValue,
                                                   char* text, int32_t maxLength) const = 0;
    virtual AAX_Result UpdateParameterNormalizedValue(AAX_CParamID id, double value,
                                                      AAX_EUpdateSource source) = 0;
    // Sends the packets of changed parameters to their ports.
    virtual AAX_Result GenerateCoefficients() = 0;

    virtual AAX_Result GetNumberOfChunks(int32_t* count) const = 0;
    virtual AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkId) const = 0;
    virtual AAX_Result GetChunkSize(AAX_CTypeID chunkId, uint32_t* size) = 0;
    // chunk has room for the size GetChunkSize reported.
    virtual AAX_Result GetChunk(AAX_CTypeID chunkId, AAX_SPlugInChunk* chunk) = 0;
    virtual AAX_Result SetChunk(AAX_CTypeID chunkId, const AAX_SPlugInChunk* chunk) = 0;

    virtual AAX_Result ResetFieldData(AAX_CFieldIndex field, void* data, uint32_t size) const = 0;
};

class AAX_IEffectDirectData
{
public:
    virtual ~AAX_IEffectDirectData() = default;
    virtual AAX_Result Initialize(AAX_IController* controller,
                                  AAX_IEffectParameters* effectParameters) = 0;
    virtual AAX_Result TimerWakeup(AAX_IPrivateDataAccess* access) = 0;
};

typedef AAX_IEffectParameters* (*AAX_CCreateEffectParametersProc)();
typedef AAX_IEffectDirectData* (*AAX_CCreateEffectDirectDataProc)();

// The library's entry points, in the order a host calls them.
extern "C"
{
    typedef AAX_Result (*AAX_CStartupProc)(AAX_IHostServices* host);
    typedef AAX_Result (*AAX_CRegisterPluginProc)(AAX_IHostServices* host,
                                                  AAX_ICollection** collection);
    typedef AAX_Result (*AAX_CShutdownProc)();
}
