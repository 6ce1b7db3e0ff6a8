#pragma once
// The unit of A/B, undo, programs and the copy buffer: a name and the ten
// normalized values of parameters 0 to 9.

#include "FactoryPresets.h"

constexpr int kSetupValueCount = 10;

struct PresetSetup
{
    char name[kPresetNameSize]; // NUL-terminated, at most 23 characters
    float values[kSetupValueCount];
};
static_assert(sizeof(PresetSetup) == 64, "a setup is 64 bytes without gaps");

// Copies text into the setup's name, cut to 23 characters.
void setSetupName(PresetSetup& setup, const char* text);
// Same name and bit-identical values.
bool sameSetup(const PresetSetup& a, const PresetSetup& b);
