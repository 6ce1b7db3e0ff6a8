#include "QorVST3ControllerWrapper.h"

#include "ControllerParameters.h"
#include "ParameterTable.h"
#include "ProcessorStateStream.h"
#include "QorVST3EffectWrapper.h"
#include "QorVST3ParameterWrapper.h"

namespace Brelvik
{
using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
constexpr int kBeginEditGroup = 117;
constexpr int kEndEditGroup = 118;

double hostDefaultOf(int index) { return getParameterDefault(index); }
} // namespace

QorVST3ControllerWrapper::QorVST3ControllerWrapper() = default;

QorVST3ControllerWrapper::~QorVST3ControllerWrapper() = default;

FUnknown* QorVST3ControllerWrapper::createInstance(void* /*context*/)
{
    return static_cast<IEditController*>(new QorVST3ControllerWrapper());
}

tresult PLUGIN_API QorVST3ControllerWrapper::initialize(FUnknown* context)
{
    // A second initialize is refused before anything is touched.
    tresult result = EditController::initialize(context);
    if (result != kResultOk)
        return result;
    registerControllerParameters(parameters, hostDefaultOf);
    heartbeat = 0.0;
    previousHeartbeat = 0.0;
    idleTicks = 0;
    return kResultOk;
}

tresult PLUGIN_API QorVST3ControllerWrapper::terminate()
{
    return EditController::terminate();
}

tresult PLUGIN_API QorVST3ControllerWrapper::setComponentState(IBStream* stream)
{
    if (!stream)
        return kResultOk;
    double values[kProcessorStateDoubles];
    const StateDoublesRead read = readStateDoubles(stream, values, kProcessorStateDoubles);
    setParamNormalized(kBeginEditGroup, 1.0);
    for (int i = 0; i < read.count && i < kProcessorStateValues; ++i)
        if (values[i] >= 0.0 && values[i] <= 1.0)
            setParamNormalized(static_cast<ParamID>(i), values[i]);
    if (read.count == kProcessorStateDoubles && values[kProcessorStateValues] >= 0.0 &&
        values[kProcessorStateValues] <= 1.0)
        setParamNormalized(BypassParameterId, values[kProcessorStateValues]);
    setParamNormalized(kEndEditGroup, 1.0);
    return kResultOk;
}

tresult PLUGIN_API QorVST3ControllerWrapper::setParamNormalized(ParamID id, ParamValue value)
{
    tresult result = kResultOk;
    const int index = static_cast<int>(id);
    const int productFlags = getParameterFlags(index);
    if ((productFlags & (kParameterFlagAutomatable | kParameterFlagHidden)) ||
        id == static_cast<ParamID>(BypassParameterId))
    {
        if (Parameter* parameter = getParameterObject(id))
            parameter->setNormalized(limitNormalized(value));
        else
            result = kResultFalse;
    }
    if (id == static_cast<ParamID>(ProcessingParameterId))
    {
        heartbeat = value;
        return result;
    }
    return result;
}

tresult PLUGIN_API QorVST3ControllerWrapper::getParameterInfo(int32 paramIndex,
                                                             ParameterInfo& info)
{
    if (paramIndex < 0 || paramIndex >= parameters.getParameterCount())
        return kInvalidArgument;
    return EditController::getParameterInfo(paramIndex, info);
}

IPlugView* PLUGIN_API QorVST3ControllerWrapper::createView(FIDString /*name*/) { return nullptr; }

} // namespace Brelvik
