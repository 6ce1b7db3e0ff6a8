/*
 * Builds the host-facing parameter descriptions and their display texts. Both classes fill a
 * ParameterInfo through makeInfo, which widens the ASCII titles and units to UTF-16 and clamps the
 * default into range. Product parameters ask the product's table for their text by index and
 * refuse typed input. The plain parameters format switches as On or Off and other values as
 * fixed-point numbers at the parameter's precision.
 */
#include "QorVST3ParameterWrapper.h"

#include "ParameterTable.h"

#include <cmath>
#include <cstdio>

namespace Brelvik
{
using namespace Steinberg;
using namespace Steinberg::Vst;

void widenAscii(const char* text, String128 out)
{
    // Null text gives an empty string. Stopping at 127 characters leaves room for the terminator
    // in out[127].
    int i = 0;
    if (text)
        for (; i < 127 && text[i] != 0; ++i)
            out[i] = static_cast<TChar>(static_cast<unsigned char>(text[i]));
    out[i] = 0;
}

static ParameterInfo makeInfo(ParamID id, const char* title, const char* shortTitle,
                              const char* units, double defaultValue, int32 stepCount, int32 flags)
{
    ParameterInfo info = {};
    info.id = id;
    widenAscii(title, info.title);
    widenAscii(shortTitle, info.shortTitle);
    widenAscii(units, info.units);
    info.stepCount = stepCount;
    // The default is clamped into the normalized range before the host sees it.
    info.defaultNormalizedValue = limitNormalized(defaultValue);
    info.unitId = kRootUnitId;
    info.flags = flags;
    return info;
}

QorVST3ParameterWrapper::QorVST3ParameterWrapper(int index, const char* title,
                                                 const char* shortTitle, const char* units,
                                                 double defaultValue, int32 stepCount, int32 flags)
    : Parameter(makeInfo(static_cast<ParamID>(index), title, shortTitle, units, defaultValue,
                         stepCount, flags)),
      productIndex(index)
{
    setPrecision(4);
}

void QorVST3ParameterWrapper::toString(ParamValue valueNormalized, String128 string) const
{
    // The table leaves the text unwritten for codes it has no word for, so
    // start from an empty one.
    char text[256] = {};
    // The value is clamped before the table lookup, so a host value outside 0..1 still finds a
    // text.
    getParameterDisplay(productIndex, limitNormalized(valueNormalized), text, sizeof(text));
    widenAscii(text, string);
}

bool QorVST3ParameterWrapper::fromString(const TChar* /*string*/,
                                         ParamValue& /*valueNormalized*/) const
{
    // Typed text never converts, so the host keeps the current value.
    return false;
}

QorVST3PlainParameter::QorVST3PlainParameter(const char* title, ParamID id, double defaultValue,
                                             int32 stepCount, int32 flags)
    : Parameter(makeInfo(id, title, "", "", defaultValue, stepCount, flags))
{
    setPrecision(4);
}

void QorVST3PlainParameter::toString(ParamValue valueNormalized, String128 string) const
{
    const double value = limitNormalized(valueNormalized);
    char text[32];
    // A step count of 1 marks a two-state switch. Exactly 0.5 reads Off because On needs more than
    // 0.5.
    if (info.stepCount == 1)
        std::snprintf(text, sizeof(text), "%s", value > 0.5 ? "On" : "Off");
    else
        std::snprintf(text, sizeof(text), "%.*f", static_cast<int>(precision), value);
    widenAscii(text, string);
}

} // namespace Brelvik
