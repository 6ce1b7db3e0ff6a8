#pragma once
// The processor's state stream: the last values of product parameters 0 to
// 9 (-1.0 for a value never received) and the bypass state, eleven
// little-endian doubles, 88 bytes, no header. The controller hands the
// processor the values it holds in the same layout.

#include "pluginterfaces/base/ibstream.h"

#include <cstddef>

namespace Brelvik
{

constexpr int kProcessorStateValues = 10;
constexpr int kProcessorStateDoubles = 11;
constexpr size_t kProcessorStateBytes = kProcessorStateDoubles * 8;
// A value 0 to 9 that the processor never received.
constexpr double kNeverReceived = -1.0;

struct StateDoublesRead
{
    int count = 0;            // whole doubles read
    bool partialTail = false; // the stream ended inside a double
};

// Reads up to maxCount doubles; stops at the first read that does not give a
// whole double.
StateDoublesRead readStateDoubles(Steinberg::IBStream* stream, double* out, int maxCount);

// Whether a state read this way is one to take: all ten values, each within
// 0..1 or exactly the never-received mark, and the eleventh (bypass) either
// absent with the stream ending cleanly or read whole within 0..1. No state
// the processor saves holds another value; one taken would be saved and not
// run. The processor and the controller refuse the same streams, so a state
// reaches both or neither.
bool isWholeProcessorState(const StateDoublesRead& read, const double* values);

// Reads the values the controller hands the processor, false unless they
// are just what it sends: exactly eleven doubles, each value 0 to 9 within
// 0..1 or, where the controller keeps no parameter object, the
// never-received mark, and bypass within 0..1. Anything else would be
// cached, saved and not run, or would take missing values for ones sent.
bool readControllerValues(const void* data, size_t size, double (&out)[kProcessorStateDoubles]);

// False when any double could not be written whole.
bool writeStateDoubles(Steinberg::IBStream* stream, const double* values, int count);
// The whole state's bytes as the stream holds them.
void packStateDoubles(const double (&values)[kProcessorStateDoubles],
                      unsigned char (&out)[kProcessorStateBytes]);

} // namespace Brelvik
