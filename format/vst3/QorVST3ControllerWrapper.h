#pragma once
// The edit controller of the VST3 deliverable: registers the host
// parameters, keeps the product controller and the instance's preset model,
// stores and restores the product state and exchanges messages with the
// processor.

#include "public.sdk/source/vst/vsteditcontroller.h"

namespace Brelvik
{

class QorVST3ControllerWrapper : public Steinberg::Vst::EditController
{
public:
    QorVST3ControllerWrapper();
    ~QorVST3ControllerWrapper() override;

    static Steinberg::FUnknown* createInstance(void* context);

    Steinberg::tresult PLUGIN_API initialize(Steinberg::FUnknown* context) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API terminate() SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API setComponentState(Steinberg::IBStream* stream) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API setParamNormalized(Steinberg::Vst::ParamID id,
                                                     Steinberg::Vst::ParamValue value)
        SMTG_OVERRIDE;
    // Indices outside the list are refused here: the SDK's container would
    // throw across the host interface.
    Steinberg::tresult PLUGIN_API getParameterInfo(Steinberg::int32 paramIndex,
                                                   Steinberg::Vst::ParameterInfo& info)
        SMTG_OVERRIDE;
    Steinberg::IPlugView* PLUGIN_API createView(Steinberg::FIDString name) SMTG_OVERRIDE;

    double getHeartbeat() const { return heartbeat; }

private:
    double heartbeat = 0.0;
    double previousHeartbeat = 0.0;
    Steinberg::int32 idleTicks = 0;
};

} // namespace Brelvik
