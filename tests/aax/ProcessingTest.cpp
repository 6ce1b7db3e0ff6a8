/*
 * Tests of the AAX processing path: audio passes through every stem layout bit for bit with and
 * without bypass, a sine lights its band on the custom meters, either way of switching off clears
 * the analyzers, odd block lengths, bad sample rates and non-finite samples keep the meters in
 * range, and the host transport fills the time info. run feeds a signal in fixed blocks and
 * compares every output with it; bandPeak reads one analyzer band back from a custom meter.
 */
#include "AaxTestSupport.h"

#include <cstring>

namespace AaxTestHost
{
namespace
{
using ProcessingTest = AaxTest;

// run drops any tail of the signal shorter than one block.
constexpr int kBlock = 512;
constexpr int kOneKilohertzSlot = 17;
// Besides the 0.1..1.1 range, the one exact meter value the range checks below also accept.
constexpr float kNoValue = 1.2345679f;

// Runs the signal through the component in blocks: the same signal on every
// input, every output checked against it.
void run(Instance& instance, int inputs, int outputs, const std::vector<float>& signal,
         bool* bitExact = nullptr)
{
    // Two output buffers, reused for every block, so at most two outputs can be checked.
    std::vector<float> out[2] = {std::vector<float>(kBlock), std::vector<float>(kBlock)};
    bool exact = true;
    for (size_t at = 0; at + kBlock <= signal.size(); at += kBlock)
    {
        // Every input pointer points at the same slice of the signal.
        std::vector<const float*> in(static_cast<size_t>(inputs), signal.data() + at);
        std::vector<float*> outs;
        for (int c = 0; c < outputs; ++c)
            outs.push_back(out[c].data());
        instance.process(in, outs, kBlock);
        // Bytewise comparison: once one block differs, exact stays false for the rest of the run.
        for (int c = 0; c < outputs; ++c)
            exact = exact &&
                    std::memcmp(out[c].data(), signal.data() + at, kBlock * sizeof(float)) == 0;
    }
    if (bitExact) *bitExact = exact;
}

double bandPeak(const Instance& instance, int slot)
{
    // Band slot s sits on custom meter 2 + s, after the rate and activity meters; a meter in
    // 0.1..1.1 is shifted down by 0.1 and unpacked, any other yields -1 so it never ranks as
    // loudest.
    const float meter = customMeter(instance, 2 + slot);
    return meter >= 0.1f && meter <= 1.1f ? packedPeak(meter - 0.1f) : -1.0;
}

TEST_F(ProcessingTest, EveryComponentPassesAudioThroughBitExact)
{
    struct Case
    {
        AAX_CTypeID id;
        int inputs;
        int outputs;
    } cases[] = {{kMono, 1, 1}, {kStereo, 2, 2}, {kMonoToStereo, 1, 2}};
    // Eight blocks of noise from seed 7, so the whole signal is processed.
    const std::vector<float> signal = noise(kBlock * 8, 7);
    for (const Case& c : cases)
    {
        for (double bypass : {0.0, 1.0})
        {
            // A fresh instance for each layout and bypass state, so no state carries between
            // cases.
            Instance instance(bundle(), c.id);
            ASSERT_TRUE(instance.ok());
            for (AAX_Result result : instance.resetResults)
                EXPECT_EQ(result, AAX_SUCCESS);
            instance.automate("MasterBypassID", bypass, AAX_eUpdateSource_Unspecified);
            bool exact = false;
            run(instance, c.inputs, c.outputs, signal, &exact);
            EXPECT_TRUE(exact) << "component " << c.id << " bypass " << bypass;
        }
    }
}

TEST_F(ProcessingTest, SineLightsItsBandOnTheCustomMeters)
{
    Instance instance(bundle(), kStereo);
    // One second at 48 kHz is 93 full blocks (48000 / 512 = 93.75); the last 384 samples are not
    // run.
    run(instance, 2, 2, sine(1000.0, 48000.0, 48000));
    // Custom meter 0 carries the sample rate output, 1 the activity.
    EXPECT_NEAR(customMeter(instance, 0), 0.048f + 0.1f, 1e-6);
    EXPECT_FLOAT_EQ(customMeter(instance, 1), 1.1f);
    int loudest = 0;
    // loudest starts at slot 0 and slots 1 to 31 are compared against it, covering the 32 band
    // meters 2 to 33.
    for (int slot = 1; slot < 32; ++slot)
        if (bandPeak(instance, slot) > bandPeak(instance, loudest)) loudest = slot;
    EXPECT_EQ(loudest, kOneKilohertzSlot);
    EXPECT_GT(bandPeak(instance, kOneKilohertzSlot), 0.2);
    // Meters past the product's outputs are described but never fed.
    for (int k = 34; k < 64; ++k)
        EXPECT_EQ(customMeter(instance, k), 0.0f) << k;
    // Input and output peaks.
    EXPECT_NEAR(instance.tap(0), 0.5f, 1e-3);
    EXPECT_NEAR(instance.tap(1), 0.5f, 1e-3);
}

TEST_F(ProcessingTest, BypassClearsTheAnalyzers)
{
    for (const char* off : {"MasterBypassID", "0: IN"})
    {
        Instance instance(bundle(), kStereo);
        run(instance, 2, 2, sine(1000.0, 48000.0, 24000));
        ASSERT_GT(bandPeak(instance, kOneKilohertzSlot), 0.2);
        // The bypass switches off at 1.0, IN at 0.0; the first letter tells which one is being
        // tried.
        instance.automate(off, off[0] == 'M' ? 1.0 : 0.0, AAX_eUpdateSource_Unspecified);
        bool exact = false;
        // After switching off, a further half second must pass bit for bit and leave every band at
        // 0.
        run(instance, 2, 2, sine(1000.0, 48000.0, 24000), &exact);
        EXPECT_TRUE(exact);
        for (int slot = 0; slot < 32; ++slot)
            EXPECT_EQ(bandPeak(instance, slot), 0.0) << off << " slot " << slot;
    }
}

TEST_F(ProcessingTest, OddBlocksAndRates)
{
    Instance instance(bundle(), kStereo);
    const std::vector<float> signal = noise(1000, 3);
    std::vector<float> left(1000), right(1000);
    // Each length compares frames * 4 bytes, four being the size of a float; 0 compares nothing.
    for (int frames : {0, 1, 3, 17, 1000})
    {
        instance.process({signal.data(), signal.data()}, {left.data(), right.data()}, frames);
        EXPECT_EQ(std::memcmp(left.data(), signal.data(), static_cast<size_t>(frames) * 4), 0);
    }
    // A negative length renders nothing; missing buffers are not touched.
    instance.process({signal.data(), signal.data()}, {left.data(), right.data()}, -5);
    instance.process({signal.data(), nullptr}, {left.data(), right.data()}, 64);
    // Each rate, including 1, a negative one and NaN, must still pass audio unchanged over all
    // 1000 frames and keep meters 0 to 33 in range.
    for (float rate : {44100.0f, 192000.0f, 1.0f, -48000.0f, std::nanf("")})
    {
        instance.sampleRate = rate;
        instance.process({signal.data(), signal.data()}, {left.data(), right.data()}, 1000);
        EXPECT_EQ(std::memcmp(left.data(), signal.data(), 4000), 0) << rate;
        for (int k = 0; k < 34; ++k)
        {
            const float meter = customMeter(instance, k);
            EXPECT_TRUE((meter >= 0.1f && meter <= 1.1f) || meter == kNoValue) << rate << " " << k;
        }
    }
}

TEST_F(ProcessingTest, NonFiniteAudioKeepsMetersInRange)
{
    Instance instance(bundle(), kStereo);
    std::vector<float> signal = sine(1000.0, 48000.0, 4096);
    // One NaN and one infinity inside an otherwise plain sine.
    signal[100] = std::nanf("");
    signal[2000] = INFINITY;
    run(instance, 2, 2, signal);
    for (int k = 0; k < 34; ++k)
    {
        const float meter = customMeter(instance, k);
        EXPECT_TRUE((meter >= 0.1f && meter <= 1.1f) || meter == kNoValue) << k;
    }
}

TEST_F(ProcessingTest, TransportFillsTheTimeInfo)
{
    Instance instance(bundle(), kMono);
    const std::vector<float> signal(64, 0.0f);
    std::vector<float> out(64);
    auto timeInfo = [&]
    {
        // The parameter block: 76 floats, then the master wrapper's vtable
        // pointer and its time info.
        VstTimeInfoView view;
        // Block 19 is the parameter block; the view starts 76 * 4 + 8 = 312 bytes into it.
        std::memcpy(&view, instance.block(19) + 76 * 4 + 8, sizeof view);
        return view;
    };
    // A stopped transport at tempo 97 and sample 4800, with no ticks.
    instance.transport.tempo = 97.0;
    instance.transport.sample = 4800;
    instance.transport.ticks = 0;
    instance.process({signal.data()}, {out.data()}, 64);
    VstTimeInfoView stopped = timeInfo();
    EXPECT_EQ(stopped.tempo, 97.0);
    EXPECT_EQ(stopped.samplePos, 4800.0);
    // While stopped the flags hold only 0x400.
    EXPECT_EQ(stopped.flags, 0x400);

    instance.transport.playing = true;
    // Three times 960000 ticks must read as ppqPos 3.0, so 960000 ticks make one quarter note
    // here.
    instance.transport.ticks = 960000 * 3;
    instance.process({signal.data()}, {out.data()}, 64);
    VstTimeInfoView playing = timeInfo();
    EXPECT_EQ(playing.flags, 0x400 | 0x200 | 0x2 | 0x1);
    EXPECT_EQ(playing.ppqPos, 3.0);

    instance.transport.playing = false;
    instance.transport.ticks = 0;
    instance.process({signal.data()}, {out.data()}, 64);
    // Unlike the first stopped block, stopping after playing leaves 0x1 set as well.
    EXPECT_EQ(timeInfo().flags, 0x400 | 0x1);
}
} // namespace
} // namespace AaxTestHost
