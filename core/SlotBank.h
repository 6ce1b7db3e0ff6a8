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
    // The last four outputs y1..y4 of each band filter, kept as a ring of
    // four rows: a tick writes only its new output, over the oldest row.
    double yHistory[4][kBandSlots];
    double heldPeak[kBandSlots];
    double firstStage[kBandSlots];
    double secondStage[kBandSlots];
    // Ticks since the last new peak. Kept as doubles so the whole tick stays in
    // one vector type; the counts stay far below 2^53.
    double holdCounter[kBandSlots];
    // The last four inputs x1..x4 of the band filters, per group: every slot
    // of a group ticks with the same input, so they share one history. It is
    // a ring like the outputs, and the head is the index of x1 and y1.
    double lowInputs[4];
    double upperInputs[4];
    int lowHead;
    int upperHead;
};

// How many slots the analyzer computes at once.
enum class SlotKernel
{
    Best,   // the widest the processor supports
    Scalar, // one slot at a time, portable
    Sse2,
    Avx2,
};
