/*
 * Builds the VST3 controller's parameter list from the product's parameter table and adds a bypass
 * parameter and a read-only processing parameter. It also decides which ids keep their parameter
 * object.
 */
#include "ControllerParameters.h"

#include "ParameterTable.h"
#include "QorVST3EffectWrapper.h"
#include "QorVST3ParameterWrapper.h"

#include <cstring>

namespace Brelvik
{
using namespace Steinberg::Vst;

static Steinberg::int32 hostFlagsOf(int productFlags)
{
    // One flag wins, in this order: hidden, then read-only output, then automatable. For example,
    // a hidden automatable parameter is only hidden to the host.
    if (productFlags & kParameterFlagHidden) return ParameterInfo::kIsHidden;
    if (productFlags & kParameterFlagReadOnlyOutput) return ParameterInfo::kIsReadOnly;
    if (productFlags & kParameterFlagAutomatable) return ParameterInfo::kCanAutomate;
    return ParameterInfo::kNoFlags;
}

void registerControllerParameters(ParameterContainer& parameters,
                                  ParameterDefaultFunction defaultOf)
{
    for (int index = 0; index < kParameterCount; ++index)
    {
        const int productFlags = getParameterFlags(index);
        // Indices with no product flags get no host parameter.
        if (productFlags == 0) continue;
        char name[64] = {};
        getParameterName(index, name, sizeof(name));
        // Eight bytes hold seven characters and the terminator; "Channel" is exactly seven, so it
        // just fits.
        char shortTitle[8] = {};
        if (index == kParamIn)
            std::strcpy(shortTitle, "IN");
        else if (index == kParamChannel)
            std::strcpy(shortTitle, "Channel");
        else
            std::memcpy(shortTitle, name, 7); // cut to seven; the rest stays zero
        parameters.addParameter(
            new QorVST3ParameterWrapper(index, name, shortTitle, "", defaultOf(index),
                                        getParameterStepCount(index), hostFlagsOf(productFlags)));
    }
    // Bypass is a two-state parameter (step count 1) that starts off. Processing has step count 0
    // and is read-only.
    parameters.addParameter(
        new QorVST3PlainParameter("Bypass", BypassParameterId, 0.0, 1,
                                  ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass));
    parameters.addParameter(new QorVST3PlainParameter("Processing", ProcessingParameterId, 0.0, 0,
                                                      ParameterInfo::kIsReadOnly));
}

bool keepsParameterObject(ParamID id)
{
    // Automatable or hidden product parameters and bypass keep their object; an index with neither
    // flag does not, unless it is the bypass id.
    return (getParameterFlags(static_cast<int>(id)) &
            (kParameterFlagAutomatable | kParameterFlagHidden)) ||
           id == static_cast<ParamID>(BypassParameterId);
}

} // namespace Brelvik
