#pragma once
// A host object that both sides of an instance connect to instead of to each
// other: it passes every message to both sides, the sender included, as some
// Linux hosts do. With passesMessages false it swallows them all.

#include "pluginterfaces/vst/ivstmessage.h"

namespace QorTestHost
{

class ConnectionRelay : public Steinberg::Vst::IConnectionPoint
{
public:
    Steinberg::Vst::IConnectionPoint* component = nullptr;
    Steinberg::Vst::IConnectionPoint* controller = nullptr;
    bool passesMessages = true;

    Steinberg::tresult PLUGIN_API connect(Steinberg::Vst::IConnectionPoint* other) override
    {
        return other ? Steinberg::kResultOk : Steinberg::kInvalidArgument;
    }
    Steinberg::tresult PLUGIN_API disconnect(Steinberg::Vst::IConnectionPoint* other) override
    {
        return other ? Steinberg::kResultOk : Steinberg::kInvalidArgument;
    }
    Steinberg::tresult PLUGIN_API notify(Steinberg::Vst::IMessage* message) override
    {
        if (!passesMessages) return Steinberg::kResultOk;
        if (component) component->notify(message);
        if (controller) controller->notify(message);
        return Steinberg::kResultOk;
    }

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override
    {
        QUERY_INTERFACE(iid, obj, Steinberg::FUnknown::iid, IConnectionPoint)
        QUERY_INTERFACE(iid, obj, IConnectionPoint::iid, IConnectionPoint)
        *obj = nullptr;
        return Steinberg::kNoInterface;
    }
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }
};

} // namespace QorTestHost
