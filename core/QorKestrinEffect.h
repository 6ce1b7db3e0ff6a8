#pragma once
// The product processor: passes audio through unchanged, feeds two band
// analyzers by the Channel parameter and publishes sample rate, activity and
// one packed band meter per slot as output parameters 24 to 57.

#include "BypassFeed.h"
#include "NoiseGenerator.h"
#include "PairedAnalyzer.h"
#include "QorBaseAudioProcessor.h"
#include "QorMasterAudioProcessor.h"
#include "ThirdOctaveAnalyzer.h"
#include "TickCount.h"

#include <atomic>
#include <cstdint>

class QorKestrinEffect : public QorBaseAudioProcessor
{
public:
    // Ready to process at 48000 Hz with the default parameters, with the
    // bypass variant of the deliverable being built.
    QorKestrinEffect() : QorKestrinEffect(kDeliverableBypassFeed) {}
    explicit QorKestrinEffect(BypassFeed bypassFeed);
    ~QorKestrinEffect() override = default;

    QorKestrinEffect(const QorKestrinEffect&) = delete;
    QorKestrinEffect& operator=(const QorKestrinEffect&) = delete;

    void processFloat(const float* const* inputs, float* const* outputs, int32_t frames) override;
    void processDouble(const double* const* inputs, double* const* outputs,
                       int32_t frames) override;
    void bypassFloat(const float* const* inputs, float* const* outputs, int32_t frames) override;
    void bypassDouble(const double* const* inputs, double* const* outputs, int32_t frames) override;

    int32_t getLatencySamples() override { return 0; }
    int32_t getTailSamples() override { return 2 * getLatencySamples(); }

    bool setSampleRate(double rate) override;
    void reset() override;

    bool canProcessFloat() override { return true; }
    bool canProcessDouble() override { return true; }

    void setParameter(int32_t index, double value) override;
    bool getOutputParameter(int32_t index, double* value) override;
    bool receiveMessage(const void* data, size_t size) override;

    void processAnalyzeFloat(const float* const* inputs, float* const* outputs, int32_t frames);
    void processAnalyzeDouble(const double* const* inputs, double* const* outputs, int32_t frames);
    void processBypassFloat(const float* const* inputs, float* const* outputs, int32_t frames);
    void processBypassDouble(const double* const* inputs, double* const* outputs, int32_t frames);

    // Chooses how both analyzers compute their slots; Best and Avx512 also
    // run them side by side in "L+R" where the processor can. Every choice
    // gives the same bits.
    void setSlotKernel(SlotKernel kernel);

    // The binding's side of the instance; kept, never called.
    void setMaster(QorMasterAudioProcessor* m) { master = m; }
    // Lets tests drive the activity output with their own clock.
    void setTickSource(TickSource source) { tickSource = source; }

    BypassFeed bypassFeed() const { return feed; }
    double sampleRate() const { return rate; }
    int32_t channelMode() const { return channel; }
    int32_t inState() const { return in; }
    double referenceGain() const { return refGain; }
    int32_t holdMode() const { return hold; }
    int32_t delayLength() const { return delayLen; }
    const double* peakLevels() const { return peaks; }
    const double* rmsLevels() const { return rmss; }
    // Lets tests reproduce the analyzers' feed.
    const NoiseGenerator& noiseState() const { return noise; }
    ThirdOctaveAnalyzer& analyzerA() { return a; }
    ThirdOctaveAnalyzer& analyzerB() { return b; }

    static constexpr int kRingSize = 128;
    // Differs from any count a first reading can find.
    static constexpr uint32_t kUnseenBlockCount = 0xFFFFFFFFu;
    static constexpr int kDelaySize = 1024;
    static constexpr int kChunkFrames = 64;

private:
    template <typename T>
    void analyzeBlock(const T* const* inputs, T* const* outputs, int32_t frames);
    template <typename T>
    void bypassBlock(const T* const* inputs, T* const* outputs, int32_t frames);
    void feedAnalyzers(double* left, double* right, int32_t frames);
    template <typename T> void feedHostFrames(const T* left, const T* right, int32_t frames);
    bool runsPaired() const { return paired.plainFrames != nullptr && canRunPaired(a, b); }
    void pairedHostFrames(const float* left, const float* right, int32_t frames);
    void pairedHostFrames(const double* left, const double* right, int32_t frames);
    void ringStep(double left, double right, double& leftDelayed, double& rightDelayed);
    void updateBandResults();
    // One writer: a plain load and store, no locked instruction on the audio thread.
    void countBlock()
    {
        blockCount.store(blockCount.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    }

    QorMasterAudioProcessor* master = nullptr;
    double rate = 48000.0;
    // Counted by the processing thread; a VST 2.4 host has the activity read on its
    // user-interface thread. Wraps; only compared for change.
    std::atomic<uint32_t> blockCount{0};
    // The reader's: set only where the activity is read.
    uint32_t lastSeenBlockCount = kUnseenBlockCount;
    uint32_t lastActivityTick = 0;
    NoiseGenerator noise;
    int32_t ringIndex = 0;
    int32_t delayWrite = 0;
    int32_t delayLen = 0;
    double inValue = 1.0;
    int32_t in = 1;
    double channelValue = 0.5;
    int32_t channel = 2;
    ThirdOctaveAnalyzer a;
    ThirdOctaveAnalyzer b;
    PairedAnalyzerKernel paired = pairedAnalyzerKernel();
    double peaks[kBandSlots];
    double rmss[kBandSlots];
    double zeroDbRefValue = 0.5;
    double refGain = 10.0;
    int32_t hold = 0;
    const BypassFeed feed;
    TickSource tickSource = monotonicTickCount;
    // Last, away from the state that every analyzed block touches: the
    // bypass path's rings and delay lines and the chunk copies, which the
    // whole-block paths do not use.
    double chunkLeft[kChunkFrames];
    double chunkRight[kChunkFrames];
    double ringLeft[kRingSize];
    double ringRight[kRingSize];
    double delayLeft[kDelaySize];
    double delayRight[kDelaySize];
};
