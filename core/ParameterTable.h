#pragma once
// The product's flat range of 76 normalized parameters: names, display texts,
// defaults, flags and step counts. Stateless; safe from any thread.

#include <cstddef>
#include <cstdint>

constexpr int kParameterCount = 76;

// Indices of the user and output parameters.
enum ParameterIndex : int
{
    kParamIn = 0,
    kParamChannel = 1,
    kParamPeak = 2,
    kParamRms = 3,
    kParamZeroDbRef = 4,
    kParamRange = 5,
    kParamPeakHold = 9,
    kParamSampleRateOut = 24,
    kParamActivity = 25,
    kParamFirstBandMeter = 26,
    kParamLastBandMeter = 57,
    kParamDisplay = 29,
};

// ParameterFlag bits.
enum ParameterFlag : int
{
    kParameterFlagAutomatable = 0x01,
    kParameterFlagReadOnlyOutput = 0x02,
    kParameterFlagStoredNotApplied = 0x04,
    kParameterFlagPreset = 0x08,
    kParameterFlagHidden = 0x10,
    kParameterFlagNotAax = 0x20,
};

// The discrete steps of each parameter that the bindings report to their
// hosts and the knob control uses: 1 for IN (two positions), 2 for Peak, RMS,
// Range and PeakHold (three), 0 (continuous) everywhere else.
extern const int32_t ParameterStepCount[kParameterCount];
// ParameterStepCount by index; 0 for an index outside the table.
int32_t getParameterStepCount(int index);

// Each writer takes the size of its output buffer and always NUL-terminates
// within it (when outSize > 0). The display of a value outside 0..1 (or NaN)
// is the text of the value limited to 0..1.
void getParameterName(int index, char* out, size_t outSize);
void getParameterDisplay(int index, double value, char* out, size_t outSize);
double getParameterDefault(int index);
int getParameterFlags(int index);

// Text of a number with one decimal digit, halves away from zero ("-12.5", "0.0").
// Writes at most eight characters and the terminator; leaves out unwritten for
// magnitudes it cannot show (more than six integer digits, five when negative).
void formatDecimal(float value, char* out, size_t outSize);
