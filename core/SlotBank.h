#pragma once
// The analyzer's per-slot state as structure of arrays, and the kernels that
// tick a range of slots. Neighbouring slots are independent, so the kernels
// compute several at once; each kernel performs the same operations in the
// same order per slot and gives bit-identical results.

constexpr int kBandSlots = 32;
constexpr int kLowSlots = 20; // slots 0..19 run on the decimated low-pass

struct SlotBank
{
    alignas(32) double b0[kBandSlots];
    alignas(32) double b1[kBandSlots];
    alignas(32) double b2[kBandSlots];
    alignas(32) double b3[kBandSlots];
    alignas(32) double b4[kBandSlots];
    alignas(32) double a1[kBandSlots];
    alignas(32) double a2[kBandSlots];
    alignas(32) double a3[kBandSlots];
    alignas(32) double a4[kBandSlots];
    alignas(32) double y1[kBandSlots];
    alignas(32) double y2[kBandSlots];
    alignas(32) double y3[kBandSlots];
    alignas(32) double y4[kBandSlots];
    alignas(32) double heldPeak[kBandSlots];
    alignas(32) double firstStage[kBandSlots];
    alignas(32) double secondStage[kBandSlots];
    // Ticks since the last new peak. Kept as doubles so the whole tick stays in
    // one vector type; the counts stay far below 2^53.
    alignas(32) double holdCounter[kBandSlots];
    // The last four inputs x1..x4 of the band filters, per group: every slot
    // of a group ticks with the same input, so they share one history.
    double lowInputs[4];
    double upperInputs[4];
};

// Ticks slots [begin, end) once with the same input and shifts the input
// into their group's history; begin and end are multiples of 4.
using SlotTickFunction = void (*)(SlotBank& bank, int begin, int end, double (&inputs)[4],
                                  double input, double holdLimit, double release, double smoothing);

enum class SlotKernel
{
    Best,   // the widest the processor supports
    Scalar, // one slot at a time, portable
    Sse2,
    Avx2,
};

// Null when the kernel is not available on this processor or build.
SlotTickFunction slotTickFunction(SlotKernel kernel);
