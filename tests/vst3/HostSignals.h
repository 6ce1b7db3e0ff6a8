#pragma once
// Test signals and the decoding of the processor's band meters.

#include <cstdint>
#include <string>

namespace QorTestHost
{

// A sine of a fixed frequency or pink noise from a fixed seed.
class SignalGenerator
{
public:
    // "sine:<Hz>" or "pink"; false for anything else.
    bool configure(const std::string& description, double sampleRate, double amplitude = 0.1);
    double next();

private:
    bool pink = false;
    double phase = 0.0;
    double phaseStep = 0.0;
    double amplitude = 0.1;
    uint32_t seed = 0x2545F491u;
    double b[7] = {};
};

constexpr int kBandCount = 31;
constexpr int kFirstBandMeterId = 26;
constexpr int kSampleRateOutputId = 24;
constexpr int kActivityOutputId = 25;

// Centre frequency of band slot i.
double bandCentreHz(int slot);

struct BandLevel
{
    double peak; // linear amplitude
    double rms;
};

// A packed meter value back to peak and RMS levels.
BandLevel decodeBandMeter(double packed);
double levelToDb(double level);

} // namespace QorTestHost
