#pragma once
// The effect-parameters object's list of parameters, found by id.

#include "AAX_IParameter.h"

#include <memory>
#include <string>
#include <vector>

class AAX_CParameterManager
{
public:
    // Takes ownership; refuses a null parameter or one whose id is present.
    bool AddParameter(AAX_IParameter* parameter);
    int32_t NumParameters() const { return static_cast<int32_t>(parameters.size()); }
    AAX_IParameter* GetParameter(int32_t index) const;
    AAX_IParameter* GetParameterByID(AAX_CParamID id) const;

private:
    std::vector<std::unique_ptr<AAX_IParameter>> parameters;
};

// Sends each registered parameter's packet to its data-in port once the
// parameter changed.
class AAX_IController;

class AAX_CPacketDispatcher
{
public:
    bool RegisterPacket(AAX_CParamID id, AAX_CFieldIndex port);
    void SetDirty(AAX_CParamID id);
    void SetAllDirty();
    AAX_Result Dispatch(const AAX_CParameterManager& parameters, AAX_IController* controller);

private:
    struct Packet
    {
        std::string id;
        AAX_CFieldIndex port;
        bool dirty;
    };
    std::vector<Packet> packets;
};
