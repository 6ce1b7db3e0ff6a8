#pragma once
// Both analyzers of a stereo feed computed together: A's slots in the low
// and B's in the high half of each eight-lane vector, so one instruction
// serves a slot of each. Every lane runs the same operations in the same
// order as the one-analyzer kernels, so the results keep their bits.

#include "NoiseGenerator.h"
#include "ThirdOctaveAnalyzer.h"

#include <cstdint>

struct PairedAnalyzerKernel
{
    // Host samples: each frame draws one noise value, which is added to both
    // channels after they are made analyzable; A takes left, B right.
    void (*floatFrames)(ThirdOctaveAnalyzer& a, ThirdOctaveAnalyzer& b, const float* left,
                        const float* right, int32_t frames, NoiseGenerator& noise) = nullptr;
    void (*doubleFrames)(ThirdOctaveAnalyzer& a, ThirdOctaveAnalyzer& b, const double* left,
                         const double* right, int32_t frames, NoiseGenerator& noise) = nullptr;
    // Samples that are analyzable already, without noise.
    void (*plainFrames)(ThirdOctaveAnalyzer& a, ThirdOctaveAnalyzer& b, const double* left,
                        const double* right, int32_t frames) = nullptr;
};

// Null functions where the processor lacks 512-bit vectors.
PairedAnalyzerKernel pairedAnalyzerKernel();

// The kernel shares the rate-derived settings between the halves, so both
// analyzers must run at one rate.
bool canRunPaired(const ThirdOctaveAnalyzer& a, const ThirdOctaveAnalyzer& b);
