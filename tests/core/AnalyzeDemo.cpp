// Runs a generated signal (sines at 100 Hz, 1 kHz and 10 kHz over quiet
// noise) through the product processor in stereo at 48 kHz and prints the
// measured levels of the 31 third-octave bands.
#include "BandpassDesign.h"
#include "QorKestrinEffect.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

int main()
{
    constexpr double kRate = 48000.0;
    constexpr int kBlock = 512;
    constexpr int kSeconds = 3;
    constexpr double kPi = 3.14159265358979323846;

    auto effect = std::make_unique<QorKestrinEffect>();
    effect->setSampleRate(kRate);

    std::vector<float> left(kBlock), right(kBlock);
    // Inputs and outputs point at the same buffers, so the effect processes in place.
    const float* inputs[2] = {left.data(), right.data()};
    float* outputs[2] = {left.data(), right.data()};
    uint32_t seed = 12345;
    long n = 0;
    // The bound 3 * 48000 / 512 is 281.25, so blocks 0 to 281 run: 282 blocks.
    for (int block = 0; block < kSeconds * kRate / kBlock; ++block)
    {
        for (int i = 0; i < kBlock; ++i, ++n)
        {
            // A linear congruential step; seed / 2^32 lies in [0, 1), so the noise stays within
            // plus or minus 0.001.
            seed = seed * 1664525u + 1013904223u;
            const double noise = (seed / 4294967296.0 - 0.5) * 0.002;
            const double t = n / kRate;
            // Left carries 100 Hz at 0.25 and 1 kHz at 0.1; right carries 10 kHz at 0.05, so the
            // levels shown are of both channels together.
            left[i] = static_cast<float>(0.25 * std::sin(2 * kPi * 100 * t) +
                                         0.1 * std::sin(2 * kPi * 1000 * t) + noise);
            right[i] = static_cast<float>(0.05 * std::sin(2 * kPi * 10000 * t) + noise);
        }
        effect->processFloat(inputs, outputs, kBlock);
    }

    std::printf("Qor Kestrin: 31 third-octave bands, %.0f Hz, channel L+R\n", kRate);
    std::printf("%4s %10s %10s %10s\n", "band", "centre Hz", "peak dB", "RMS dB");
    const double* peak = effect->peakLevels();
    const double* rms = effect->rmsLevels();
    // Slots are printed from 1; a level of exactly zero prints as minus infinity dB.
    for (int slot = 0; slot < 31; ++slot)
        std::printf("%4d %10.1f %10.2f %10.2f\n", slot + 1, thirdOctaveCentre(slot),
                    20.0 * std::log10(peak[slot]), 20.0 * std::log10(rms[slot]));
    return 0;
}
