#pragma once
// One host parameter as the effect-parameters object keeps it: identity,
// normalized value and default, steps, automation and its display text.

#include "AAX.h"

class AAX_IParameter
{
public:
    virtual ~AAX_IParameter() = default;
    virtual AAX_CParamID Identifier() const = 0;
    virtual const char* Name() const = 0;
    virtual double GetNormalizedValue() const = 0;
    // Values outside 0..1 or not numbers are limited by the parameter's taper.
    virtual void SetNormalizedValue(double value) = 0;
    virtual double GetNormalizedDefaultValue() const = 0;
    virtual int32_t GetNumberOfSteps() const = 0;
    virtual void SetNumberOfSteps(int32_t steps) = 0;
    virtual bool IsDiscrete() const = 0;
    virtual void SetDiscrete(bool discrete) = 0;
    virtual bool Automatable() const = 0;
    // False when the text does not fit.
    virtual bool GetValueString(double normalizedValue, char* text, int32_t maxLength) const = 0;
    // The 4-byte packet that carries the current value to a data-in port.
    virtual void GetSingleValuePacket(unsigned char (&packet)[4]) const = 0;
};
