/*
 * Builds the tables that the AAX code shares: the host type ids of the meter taps, the product
 * output index behind each custom meter, which port parameters reach the processor, and the text
 * id of every host parameter. A namespace-scope object fills the three mutable tables in its
 * constructor during static initialization. parameterIndexFromId then maps a host id back to a
 * product index by a linear search of aaxParameterIds.
 */
#include "AaxIdentifiers.h"

#include <cstdio>
#include <cstring>

const AAX_CTypeID aaxMeterIds[kMeterTapCount] = {
    AAX_FourCC("mtrI"), AAX_FourCC("mtrO"), AAX_FourCC("mtcA"), AAX_FourCC("mtcB"),
    AAX_FourCC("mtcC"), AAX_FourCC("mtcD"), AAX_FourCC("mtcE"), AAX_FourCC("mtcF"),
    AAX_FourCC("mtcG"), AAX_FourCC("mtcH"), AAX_FourCC("mtcI"), AAX_FourCC("mtcJ"),
    AAX_FourCC("mtcK"), AAX_FourCC("mtcL"), AAX_FourCC("mtcM"), AAX_FourCC("mtcN"),
    AAX_FourCC("mtcO"), AAX_FourCC("mtcP"), AAX_FourCC("mtcR"), AAX_FourCC("mtcS"),
    AAX_FourCC("mtcT"), AAX_FourCC("mtcU"), AAX_FourCC("mtcW"), AAX_FourCC("mtcQ"),
    AAX_FourCC("mtcX"), AAX_FourCC("mtcY"), AAX_FourCC("mtcZ"), AAX_FourCC("mtcV"),
    AAX_FourCC("mrcA"), AAX_FourCC("mrcB"), AAX_FourCC("mrcC"), AAX_FourCC("mrcD"),
    AAX_FourCC("mrcE"), AAX_FourCC("mrcF"), AAX_FourCC("mttA"), AAX_FourCC("mttB"),
    AAX_FourCC("mttC"), AAX_FourCC("mttD"), AAX_FourCC("mttE"), AAX_FourCC("mttF"),
    AAX_FourCC("mttG"), AAX_FourCC("mttH"), AAX_FourCC("mttI"), AAX_FourCC("mttJ"),
    AAX_FourCC("mttK"), AAX_FourCC("mttL"), AAX_FourCC("mttM"), AAX_FourCC("mttN"),
    AAX_FourCC("mttO"), AAX_FourCC("mttP"), AAX_FourCC("mttR"), AAX_FourCC("mttS"),
    AAX_FourCC("mttT"), AAX_FourCC("mttU"), AAX_FourCC("mttW"), AAX_FourCC("mttQ"),
    AAX_FourCC("mttX"), AAX_FourCC("mttY"), AAX_FourCC("mttZ"), AAX_FourCC("mttV"),
    AAX_FourCC("mrtA"), AAX_FourCC("mrtB"), AAX_FourCC("mrtC"), AAX_FourCC("mrtD"),
    AAX_FourCC("mrtE"), AAX_FourCC("mrtF"),
};

int meterParameterIndices[kCustomMeterCount];
bool aaxPortParameterEnabled[kPortParameterCount];
char aaxParameterIds[kParameterCount][kAaxParameterIdSize];

void fillMeterParameterIndices(int (&indices)[kCustomMeterCount])
{
    // Every entry starts at -1. The processing stops its custom-meter loop at the first -1.
    for (int& index : indices)
        index = -1;
    // Fills consecutive entries from kParamSampleRateOut. If kParamLastBandMeter is 3 above it,
    // entries 0 to 3 get kParamSampleRateOut to kParamSampleRateOut + 3. The span has to stay
    // below kCustomMeterCount.
    for (int k = 0; k <= kParamLastBandMeter - kParamSampleRateOut; ++k)
        indices[k] = kParamSampleRateOut + k;
}

int parameterIndexFromId(AAX_CParamID id)
{
    if (!id) return -1;
    // Each stored id is NUL-terminated within 32 bytes, so a match needs the whole text to be
    // equal. The first, lowest index wins.
    for (int i = 0; i < kParameterCount; ++i)
        if (std::strncmp(aaxParameterIds[i], id, kAaxParameterIdSize) == 0) return i;
    return -1;
}

namespace
{
// The tables are complete before the host's first call.
struct TablesAtLoad
{
    TablesAtLoad()
    {
        fillMeterParameterIndices(meterParameterIndices);
        for (int i = 0; i < kPortParameterCount; ++i)
            aaxPortParameterEnabled[i] = i <= kParamRange || i == kParamPeakHold;
        for (int i = 0; i < kParameterCount; ++i)
        {
            char name[64];
            getParameterName(i, name, sizeof name);
            char id[96];
            // Index 7 with name N gives "7: N".
            std::snprintf(id, sizeof id, "%d: %s", i, name);
            // Cut to 31 characters and the terminator.
            std::memset(aaxParameterIds[i], 0, kAaxParameterIdSize);
            // Two ids that agree in their first 31 characters become identical, and
            // parameterIndexFromId then returns the lower index.
            std::memcpy(aaxParameterIds[i], id, strnlen(id, kAaxParameterIdSize - 1));
        }
    }
};
const TablesAtLoad tablesAtLoad;
} // namespace
