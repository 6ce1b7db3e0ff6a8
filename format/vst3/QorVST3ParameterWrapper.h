#pragma once
// Host parameters of the VST3 controller. Product parameters show the
// product's display texts and cannot be set by typing; the binding's own
// parameters show plain numbers.

#include "NormalizedValue.h"

#include "public.sdk/source/vst/vstparameters.h"

namespace Brelvik
{

class QorVST3ParameterWrapper : public Steinberg::Vst::Parameter
{
public:
    // Title, short title and units are ASCII.
    QorVST3ParameterWrapper(int productIndex, const char* title, const char* shortTitle,
                            const char* units, double defaultValue, Steinberg::int32 stepCount,
                            Steinberg::int32 flags);

    void toString(Steinberg::Vst::ParamValue valueNormalized,
                  Steinberg::Vst::String128 string) const SMTG_OVERRIDE;
    bool fromString(const Steinberg::Vst::TChar* string,
                    Steinberg::Vst::ParamValue& valueNormalized) const SMTG_OVERRIDE;

private:
    int productIndex;
};

// "Bypass" and "Processing": switches read On and Off, other values a number
// with four decimals.
class QorVST3PlainParameter : public Steinberg::Vst::Parameter
{
public:
    QorVST3PlainParameter(const char* title, Steinberg::Vst::ParamID id, double defaultValue,
                          Steinberg::int32 stepCount, Steinberg::int32 flags);

    void toString(Steinberg::Vst::ParamValue valueNormalized,
                  Steinberg::Vst::String128 string) const SMTG_OVERRIDE;
};

// ASCII into a UTF-16 field of 128 units, at most 127 characters and a terminator.
void widenAscii(const char* text, Steinberg::Vst::String128 out);

} // namespace Brelvik
