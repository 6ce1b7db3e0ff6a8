/*
 * Keeps owned parameters in insertion order and finds them by index or by exact id match.
 * Alongside them, it tracks which parameters' packets still need to reach the algorithm's ports. A
 * packet is dirty from registration until Dispatch posts it successfully.
 */
#include "AAX_CParameterManager.h"

#include "AAX_HostInterfaces.h"

#include <cstring>

bool AAX_CParameterManager::AddParameter(AAX_IParameter* parameter)
{
    if (!parameter) return false;
    if (GetParameterByID(parameter->Identifier()))
    {
        // A duplicate is deleted here, so the caller must not use the pointer after a false
        // return.
        delete parameter;
        return false;
    }
    parameters.emplace_back(parameter);
    return true;
}

AAX_IParameter* AAX_CParameterManager::GetParameter(int32_t index) const
{
    if (index < 0 || index >= NumParameters()) return nullptr;
    return parameters[static_cast<size_t>(index)].get();
}

AAX_IParameter* AAX_CParameterManager::GetParameterByID(AAX_CParamID id) const
{
    if (!id) return nullptr;
    for (const auto& parameter : parameters)
        if (std::strcmp(parameter->Identifier(), id) == 0) return parameter.get();
    return nullptr;
}

bool AAX_CPacketDispatcher::RegisterPacket(AAX_CParamID id, AAX_CFieldIndex port)
{
    if (!id || port < 0) return false;
    // Starts dirty so the first dispatch sends it.
    packets.push_back(Packet{id, port, true});
    return true;
}

void AAX_CPacketDispatcher::SetDirty(AAX_CParamID id)
{
    if (!id) return;
    for (Packet& packet : packets)
        if (packet.id == id) packet.dirty = true;
}

void AAX_CPacketDispatcher::SetAllDirty()
{
    for (Packet& packet : packets)
        packet.dirty = true;
}

AAX_Result AAX_CPacketDispatcher::Dispatch(const AAX_CParameterManager& parameters,
                                           AAX_IController* controller)
{
    if (!controller) return AAX_ERROR_NULL_OBJECT;
    AAX_Result result = AAX_SUCCESS;
    for (Packet& packet : packets)
    {
        if (!packet.dirty) continue;
        const AAX_IParameter* parameter = parameters.GetParameterByID(packet.id.c_str());
        // A packet whose id has no parameter is skipped and stays dirty.
        if (!parameter) continue;
        unsigned char bytes[4];
        parameter->GetSingleValuePacket(bytes);
        const AAX_Result posted = controller->PostPacket(packet.port, bytes, sizeof bytes);
        if (posted == AAX_SUCCESS)
            packet.dirty = false;
        else if (result == AAX_SUCCESS)
            result = posted;
    }
    return result;
}
