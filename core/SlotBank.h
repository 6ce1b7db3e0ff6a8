#pragma once
// The analyzer's per-slot state as structure of arrays. Neighbouring slots
// are independent, so the kernels compute several at once.

constexpr int kBandSlots = 32;
constexpr int kLowSlots = 20; // slots 0..19 run on the decimated low-pass

// No over-alignment: the AAX host places the processor in memory of its own,
// and the kernels load and store unaligned anyway.
struct SlotBank
{
    double b0[kBandSlots];
    double b1[kBandSlots];
    double b2[kBandSlots];
    double b3[kBandSlots];
    double b4[kBandSlots];
    double a1[kBandSlots];
    double a2[kBandSlots];
    double a3[kBandSlots];
    double a4[kBandSlots];
    // The last four outputs of each band filter: row 0 holds y1, row 3 y4.
    double yHistory[4][kBandSlots];
    double heldPeak[kBandSlots];
    double firstStage[kBandSlots];
    double secondStage[kBandSlots];
    // Ticks since the last new peak. Kept as doubles so the whole tick stays in
    // one vector type; the counts stay far below 2^53.
    double holdCounter[kBandSlots];
    // The last four inputs of the band filters per group, oldest first (x4,
    // x3, x2, x1): every slot of a group ticks with the same input, so they
    // share one history.
    double lowInputs[4];
    double upperInputs[4];
};

// The coefficient rows of two analyzers at one rate, laid out for the paired
// kernel: each run of eight holds four slots of the first analyzer and then
// the same four of the second. Analyzers at one rate read one coefficient
// family, so each family's layout is built once and only read by blocks.
struct PairedCoefficientRows
{
    double b0[kBandSlots * 2];
    double b1[kBandSlots * 2];
    double b2[kBandSlots * 2];
    double b3[kBandSlots * 2];
    double b4[kBandSlots * 2];
    double a1[kBandSlots * 2];
    double a2[kBandSlots * 2];
    double a3[kBandSlots * 2];
    double a4[kBandSlots * 2];
};

// How many slots the analyzer computes at once.
enum class SlotKernel
{
    Best,   // the widest the processor supports
    Scalar, // one slot at a time, portable
    Sse2,
    Avx2,
    Avx512, // four lanes like AVX2, with twice the registers
};
