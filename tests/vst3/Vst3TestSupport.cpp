/*
 * Implements the shared VST3 test helpers: the bundle opened once per binary, instances made from
 * its factory, signals run in blocks, band meter readings, and both halves of a state saved and
 * restored as a host does it. sharedModule opens the bundle on its first call and leaves any
 * failure in loadError, which Vst3Test's SetUp reports when no factory is there. restoreState
 * gives one processor stream to the processor and then the controller, before the controller's own
 * state.
 */
#include "Vst3TestSupport.h"

#ifndef QOR_VST3_BUNDLE_PATH
#error "QOR_VST3_BUNDLE_PATH must name the bundle under test"
#endif

namespace QorTestHost
{

std::string& Vst3Test::loadError()
{
    static std::string error;
    return error;
}

HostModule& sharedModule()
{
    static HostModule module;
    // A static is initialized only once, so open runs on the first call alone; later calls return
    // the same module whether or not it opened.
    static bool opened = module.open(QOR_VST3_BUNDLE_PATH, Vst3Test::loadError());
    (void)opened;
    return module;
}

std::unique_ptr<HostInstance> Vst3Test::makeInstance(bool connect)
{
    auto instance = std::make_unique<HostInstance>();
    std::string error;
    // EXPECT rather than ASSERT: the test goes on and still gets the instance, even when creation
    // failed.
    EXPECT_TRUE(instance->create(factory(), error, connect)) << error;
    return instance;
}

void runSignal(HostInstance& instance, const std::string& signal, double sampleRate, double seconds,
               double rightGain, int blockSize)
{
    SignalGenerator generator;
    ASSERT_TRUE(generator.configure(signal, sampleRate));
    StereoBuffers<float> buffers(blockSize);
    long remaining = static_cast<long>(seconds * sampleRate);
    while (remaining > 0)
    {
        // For example, 0.1 seconds at 48000 Hz is 4800 frames: nine blocks of 512 make 4608, and a
        // last block takes the remaining 192.
        const int frames = remaining < blockSize ? static_cast<int>(remaining) : blockSize;
        for (int i = 0; i < frames; ++i)
        {
            const double value = generator.next();
            buffers.inLeft[i] = static_cast<float>(value);
            buffers.inRight[i] = static_cast<float>(value * rightGain);
        }
        instance.processBlock(buffers.in, buffers.out, frames);
        remaining -= frames;
    }
}

double bandRmsDb(const HostInstance& instance, int slot)
{
    const double packed = instance.outputValue(kFirstBandMeterId + slot);
    // A negative packed value is reported as -200 dB rather than decoded.
    if (packed < 0.0) return -200.0;
    return levelToDb(decodeBandMeter(packed).rms);
}

int loudestBand(const HostInstance& instance)
{
    int best = 0;
    for (int slot = 1; slot < kBandCount; ++slot)
        if (bandRmsDb(instance, slot) > bandRmsDb(instance, best)) best = slot;
    return best;
}

bool meterSeesLateBurst(HostInstance& instance)
{
    constexpr int kBlock = 64;
    constexpr int kBurstStart = 40;
    constexpr int kBurstSlot = 27; // 10 kHz
    StereoBuffers<float> buffers(kBlock);
    // Forty silent blocks come first, so that the floor read next is the meters' level after
    // silence.
    for (int block = 0; block < 40; ++block)
        instance.processBlock(buffers.in, buffers.out, kBlock);
    auto peakDb = [&] {
        return levelToDb(
            decodeBandMeter(instance.outputValue(kFirstBandMeterId + kBurstSlot)).peak);
    };
    const double floorDb = peakDb();
    SignalGenerator tone;
    tone.configure("sine:10000", 48000.0, 0.5);
    // The tone fills samples 40 to 63, the last 24 of the 64-sample block.
    for (int i = kBurstStart; i < kBlock; ++i)
        buffers.inLeft[i] = static_cast<float>(tone.next());
    instance.processBlock(buffers.in, buffers.out, kBlock);
    return peakDb() > floorDb + 20.0;
}

std::vector<char> streamBytes(Steinberg::MemoryStream& stream)
{
    return std::vector<char>(stream.getData(), stream.getData() + stream.getSize());
}

SavedState saveState(HostInstance& instance)
{
    SavedState saved;
    Steinberg::MemoryStream processorStream, controllerStream;
    EXPECT_EQ(instance.component->getState(&processorStream), Steinberg::kResultOk);
    EXPECT_EQ(instance.controller->getState(&controllerStream), Steinberg::kResultOk);
    saved.processor = streamBytes(processorStream);
    saved.controller = streamBytes(controllerStream);
    return saved;
}

void restoreState(HostInstance& instance, const SavedState& saved,
                  const std::function<void()>& afterComponentState)
{
    using Steinberg::kResultOk;
    Steinberg::MemoryStream processorStream(const_cast<char*>(saved.processor.data()),
                                            static_cast<Steinberg::TSize>(saved.processor.size()));
    EXPECT_EQ(instance.component->setState(&processorStream), kResultOk);
    // The rewind lets the controller read the same bytes from their start.
    processorStream.seek(0, Steinberg::IBStream::kIBSeekSet, nullptr);
    EXPECT_EQ(instance.controller->setComponentState(&processorStream), kResultOk);
    // The hook runs after both sides took the processor state and before the controller's own
    // state.
    afterComponentState();
    if (saved.controller.empty()) return;
    Steinberg::MemoryStream controllerStream(
        const_cast<char*>(saved.controller.data()),
        static_cast<Steinberg::TSize>(saved.controller.size()));
    EXPECT_EQ(instance.controller->setState(&controllerStream), kResultOk);
}

Steinberg::MemoryStream* streamOfDoubles(const std::vector<double>& values, size_t cutBytes)
{
    auto* stream = new Steinberg::MemoryStream();
    Steinberg::int32 written = 0;
    // cutBytes drops bytes from the end: 11 doubles with cutBytes 3 write 85 bytes.
    stream->write(const_cast<double*>(values.data()),
                  static_cast<Steinberg::int32>(values.size() * 8 - cutBytes), &written);
    stream->seek(0, Steinberg::IBStream::kIBSeekSet, nullptr);
    return stream;
}

Steinberg::tresult sendControllerMessage(Steinberg::Vst::IConnectionPoint* processor,
                                         const void* data, Steinberg::uint32 size)
{
    // The false lets the IPtr adopt the new message's reference without adding one.
    Steinberg::IPtr<Steinberg::Vst::HostMessage> message(new Steinberg::Vst::HostMessage(), false);
    message->setMessageID("CntToProc");
    message->getAttributes()->setBinary("MyCntData", data, size);
    return processor->notify(message);
}

} // namespace QorTestHost
