/*
 * Produces the host's test input and turns the processor's band meter readings back into levels.
 * configure resets all generator state and picks a sine of a given frequency or seeded pink noise,
 * and next then yields one sample per call. bandCentreHz, decodeBandMeter and levelToDb are used
 * together when printing each band slot's centre and its peak and RMS in dB.
 */
#include "HostSignals.h"

#include <cmath>
#include <cstdlib>

namespace QorTestHost
{

bool SignalGenerator::configure(const std::string& description, double sampleRate, double level)
{
    amplitude = level;
    phase = 0.0;
    // Every configure restarts the noise from the same seed, so runs give the same pink signal.
    seed = 0x2545F491u;
    for (double& state : b)
        state = 0.0;
    if (description == "pink")
    {
        pink = true;
        return true;
    }
    const std::string prefix = "sine:";
    if (description.compare(0, prefix.size(), prefix) != 0 || sampleRate <= 0.0) return false;
    char* end = nullptr;
    const double frequency = std::strtod(description.c_str() + prefix.size(), &end);
    // The whole remainder must be a number above 0 and below half the rate: at 48000 Hz,
    // "sine:24000" and "sine:1k" are refused.
    if (!end || *end != 0 || !(frequency > 0.0) || frequency >= sampleRate / 2) return false;
    pink = false;
    // Radians per sample: 1000 Hz at 48000 Hz advances about 0.1309 per sample.
    phaseStep = 2.0 * M_PI * frequency / sampleRate;
    return true;
}

double SignalGenerator::next()
{
    if (!pink)
    {
        const double value = amplitude * std::sin(phase);
        phase += phaseStep;
        // Wrapping keeps phase bounded so long runs do not lose precision in sin.
        if (phase > 2.0 * M_PI) phase -= 2.0 * M_PI;
        return value;
    }
    // White noise from a 32-bit xorshift, then the usual
    // seven-pole pink filter.
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    // Maps the 32-bit state to about [-1, 1).
    const double white = static_cast<double>(seed) / 2147483648.0 - 1.0;
    b[0] = 0.99886 * b[0] + white * 0.0555179;
    b[1] = 0.99332 * b[1] + white * 0.0750759;
    b[2] = 0.96900 * b[2] + white * 0.1538520;
    b[3] = 0.86650 * b[3] + white * 0.3104856;
    b[4] = 0.55000 * b[4] + white * 0.5329522;
    b[5] = -0.7616 * b[5] - white * 0.0168980;
    const double value = b[0] + b[1] + b[2] + b[3] + b[4] + b[5] + b[6] + white * 0.5362;
    b[6] = white * 0.115926;
    return value * amplitude * 0.25;
}

double bandCentreHz(int slot)
{
    // Bands are a third of an octave apart: each three slots double the frequency, so slot 3 is
    // twice slot 0.
    return 19.686266404607387 * std::pow(2.0, slot / 3.0);
}

BandLevel decodeBandMeter(double packed)
{
    // The value in [0, 1] is scaled to a 20-bit integer; its low 10 bits carry the peak code and
    // the upper 10 bits the RMS code.
    const long n = static_cast<long>(packed * 1048575.0 + 0.5);
    const double peakCode = static_cast<double>(n % 1024);
    const double rmsCode = static_cast<double>(n / 1024);
    // Code 1023 gives 16.0 and code 0 gives 0; for packed 1.0 both peak and RMS are 16.0, about
    // 24.1 dB.
    return {std::pow(peakCode / 1023.0, 4.0) * 16.0, std::pow(rmsCode / 1023.0, 4.0) * 16.0};
}

double levelToDb(double level)
{
    // Zero or negative levels print as -200 dB instead of minus infinity.
    return level > 0.0 ? 20.0 * std::log10(level) : -200.0;
}

} // namespace QorTestHost
