#pragma once
// Shared pieces of the VST3 tests: the deliverable's bundle loaded once per
// test binary, memory streams and audio buffers.

#include "HostInstance.h"
#include "HostModule.h"
#include "HostSignals.h"
#include "StereoBlock.h"

#include "public.sdk/source/common/memorystream.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace QorTestHost
{

// The module stays loaded for the whole binary, as hosts keep it.
HostModule& sharedModule();

class Vst3Test : public ::testing::Test
{
public:
    static std::string& loadError();

protected:
    void SetUp() override
    {
        if (!sharedModule().factory()) GTEST_SKIP() << "bundle not loadable: " << loadError();
    }
    Steinberg::IPluginFactory* factory() { return sharedModule().factory(); }

    // A created and connected instance; fails the test when it cannot be made.
    std::unique_ptr<HostInstance> makeInstance(bool connect = true);
};

// Stereo blocks of one sample type, channel pointers ready for processBlock.
template <typename Sample> using StereoBuffers = QorTestSupport::StereoBlock<Sample>;

// Runs seconds of signal through the instance in blocks; rightGain scales
// the right channel (0 gives a left-only signal).
void runSignal(HostInstance& instance, const std::string& signal, double sampleRate, double seconds,
               double rightGain = 1.0, int blockSize = 512);

// The RMS level in dB that the processor last reported for a band slot.
double bandRmsDb(const HostInstance& instance, int slot);
// The slot with the highest reported RMS level.
int loudestBand(const HostInstance& instance);

// With IN on and no host bypass the analyzers see the input at once;
// otherwise they see it about 48 samples later (at 48000 Hz). True when a
// burst in the last 24 samples of a block after silence shows in that
// block's meters, which tells the analyze path from the bypass path.
bool meterSeesLateBurst(HostInstance& instance);

std::vector<char> streamBytes(Steinberg::MemoryStream& stream);

// What a host saves of an instance: the processor's state and the controller's.
struct SavedState
{
    std::vector<char> processor;
    std::vector<char> controller;
};
SavedState saveState(HostInstance& instance);
// Restores the way hosts do: the processor's state, the same stream to the
// controller, then the controller's own state (when there is one); between
// the last two, whatever the host does there.
void restoreState(HostInstance& instance, const SavedState& saved,
                  const std::function<void()>& afterComponentState = [] {});
// A new stream holding the values as doubles, less cutBytes at the end, read
// from its start.
Steinberg::MemoryStream* streamOfDoubles(const std::vector<double>& values, size_t cutBytes = 0);

// Hands the processor a controller message ("CntToProc") carrying these
// bytes, as the controller or a host's connection proxy does.
Steinberg::tresult sendControllerMessage(Steinberg::Vst::IConnectionPoint* processor,
                                         const void* data, Steinberg::uint32 size);

} // namespace QorTestHost
