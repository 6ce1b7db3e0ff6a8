#pragma once
// What the host implements and hands to the plug-in: its services, its
// controller for one plug-in instance, its automation of parameters, direct
// access to an instance's private data and the transport of a MIDI node.

#include "AAX.h"

class AAX_IHostServices
{
public:
    virtual ~AAX_IHostServices() = default;
    virtual AAX_Result HandleAssertFailure(const char* file, int32_t line, const char* note) = 0;
    virtual AAX_Result Trace(int32_t priority, const char* message) = 0;
};

class AAX_IController
{
public:
    virtual ~AAX_IController() = default;
    virtual AAX_Result GetSignalLatency(int32_t* samples) const = 0;
    virtual AAX_Result SetSignalLatency(int32_t samples) = 0;
    virtual AAX_Result GetCurrentMeterValue(AAX_CTypeID meterId, float* value) const = 0;
    // Delivers a packet to a data-in port of every algorithm instance.
    virtual AAX_Result PostPacket(AAX_CFieldIndex port, const void* data, uint32_t size) = 0;
};

class AAX_IAutomationDelegate
{
public:
    virtual ~AAX_IAutomationDelegate() = default;
    virtual AAX_Result TouchParameter(AAX_CParamID id) = 0;
    virtual AAX_Result ReleaseParameter(AAX_CParamID id) = 0;
    // Asks the host to set the value; the host answers with an update.
    virtual AAX_Result PostSetValueRequest(AAX_CParamID id, double normalizedValue) = 0;
    // Tells the host a value the plug-in has already taken.
    virtual AAX_Result PostCurrentValue(AAX_CParamID id, double normalizedValue) = 0;
    virtual AAX_Result GetTouchState(AAX_CParamID id, bool* touched) = 0;
};

class AAX_IPrivateDataAccess
{
public:
    virtual ~AAX_IPrivateDataAccess() = default;
    virtual AAX_Result ReadPortDirect(AAX_CFieldIndex field, uint32_t offset, uint32_t size,
                                      void* buffer) = 0;
    virtual AAX_Result WritePortDirect(AAX_CFieldIndex field, uint32_t offset, uint32_t size,
                                       const void* buffer) = 0;
};

// Read on the audio thread: implementations must not block.
class AAX_ITransport
{
public:
    virtual ~AAX_ITransport() = default;
    virtual AAX_Result GetCurrentTempo(double* bpm) const = 0;
    virtual AAX_Result GetCurrentNativeSampleLocation(int64_t* sample) const = 0;
    virtual AAX_Result GetCurrentTickPosition(int64_t* ticks) const = 0;
    virtual AAX_Result IsTransportPlaying(bool* playing) const = 0;
};

class AAX_IMIDINode
{
public:
    virtual ~AAX_IMIDINode() = default;
    // Null for nodes that carry no transport.
    virtual AAX_ITransport* GetTransport() = 0;
};
