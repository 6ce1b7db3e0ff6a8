// Block processing of the product processor. The audio always passes through
// bit for bit; only what the analyzers see depends on the path.
#include "QorKestrinEffect.h"

#include "AnalyzableSample.h"

#include <algorithm>
#include <cmath>

namespace
{

enum ChannelMode : int32_t
{
    kMid = 0,
    kLeft = 1,
    kLeftAndRight = 2,
    kRight = 3,
    kSide = 4,
};

// Channel pointers of one block; a null second pointer is a mono bus.
template <typename T> struct BlockChannels
{
    const T* in0;
    const T* in1;
    T* out0;
    T* out1;

    // False for a block without buffers, which is then processed as empty.
    bool bind(const T* const* inputs, T* const* outputs)
    {
        if (inputs == nullptr || outputs == nullptr || inputs[0] == nullptr ||
            outputs[0] == nullptr)
            return false;
        in0 = inputs[0];
        in1 = inputs[1] != nullptr ? inputs[1] : in0;
        out0 = outputs[0];
        out1 = outputs[1] != nullptr ? outputs[1] : out0;
        return true;
    }

    // Keeps the raw samples for the output and gives the analyzers a safe copy.
    void load(int32_t start, int32_t n, T* rawLeft, T* rawRight, double* left, double* right) const
    {
        for (int32_t i = 0; i < n; ++i)
        {
            rawLeft[i] = in0[start + i];
            rawRight[i] = in1[start + i];
            left[i] = analyzable(static_cast<double>(rawLeft[i]));
            right[i] = analyzable(static_cast<double>(rawRight[i]));
        }
    }

    bool inPlace() const { return out0 == in0 && out1 == in1; }

    // The output straight from the input; both samples of a frame are read
    // before either is written, so swapped buffers stay right.
    void passThrough(int32_t frames) const
    {
        if (inPlace()) return;
        for (int32_t i = 0; i < frames; ++i)
        {
            const T left = in0[i];
            const T right = in1[i];
            out1[i] = right;
            out0[i] = left;
        }
    }

    // Left is written last so that a mono bus ends up with the left samples.
    void store(int32_t start, int32_t n, const T* rawLeft, const T* rawRight) const
    {
        for (int32_t i = 0; i < n; ++i)
        {
            out1[start + i] = rawRight[i];
            out0[start + i] = rawLeft[i];
        }
    }
};

} // namespace

void QorKestrinEffect::processFloat(const float* const* inputs, float* const* outputs,
                                    int32_t frames)
{
    if (in != 0)
        processAnalyzeFloat(inputs, outputs, frames);
    else
        processBypassFloat(inputs, outputs, frames);
}

void QorKestrinEffect::processDouble(const double* const* inputs, double* const* outputs,
                                     int32_t frames)
{
    if (in != 0)
        processAnalyzeDouble(inputs, outputs, frames);
    else
        processBypassDouble(inputs, outputs, frames);
}

void QorKestrinEffect::bypassFloat(const float* const* inputs, float* const* outputs,
                                   int32_t frames)
{
    processBypassFloat(inputs, outputs, frames);
}

void QorKestrinEffect::bypassDouble(const double* const* inputs, double* const* outputs,
                                    int32_t frames)
{
    processBypassDouble(inputs, outputs, frames);
}

void QorKestrinEffect::processAnalyzeFloat(const float* const* inputs, float* const* outputs,
                                           int32_t frames)
{
    analyzeBlock(inputs, outputs, frames);
}

void QorKestrinEffect::processAnalyzeDouble(const double* const* inputs, double* const* outputs,
                                            int32_t frames)
{
    analyzeBlock(inputs, outputs, frames);
}

void QorKestrinEffect::processBypassFloat(const float* const* inputs, float* const* outputs,
                                          int32_t frames)
{
    bypassBlock(inputs, outputs, frames);
}

void QorKestrinEffect::processBypassDouble(const double* const* inputs, double* const* outputs,
                                           int32_t frames)
{
    bypassBlock(inputs, outputs, frames);
}

void QorKestrinEffect::feedAnalyzers(double* left, double* right, int32_t frames)
{
    // An analyzer that the channel mode does not feed is cleared; clearing
    // once per run leaves it just as clearing on every sample would.
    switch (channel)
    {
    case kMid:
        for (int32_t i = 0; i < frames; ++i)
            left[i] = (left[i] + right[i]) * 0.5;
        a.processBlock(left, frames);
        b.clear();
        break;
    case kLeft:
        a.processBlock(left, frames);
        b.clear();
        break;
    case kLeftAndRight:
        if (runsPaired())
        {
            paired.plainFrames(a, b, left, right, frames);
            break;
        }
        a.processBlock(left, frames);
        b.processBlock(right, frames);
        break;
    case kRight:
        a.clear();
        b.processBlock(right, frames);
        break;
    case kSide:
        for (int32_t i = 0; i < frames; ++i)
            right[i] = (left[i] - right[i]) * 0.5;
        a.clear();
        b.processBlock(right, frames);
        break;
    default:
        break;
    }
}

template <typename T>
void QorKestrinEffect::feedHostFrames(const T* left, const T* right, int32_t frames)
{
    // As feedAnalyzers on the whole block, for the modes that feed one
    // analyzer. Every frame draws its noise value whichever analyzer it feeds.
    switch (channel)
    {
    case kMid:
        a.processFrames(left, right, frames, noise, HostMix::Mid);
        b.clear();
        break;
    case kLeft:
        a.processFrames(left, right, frames, noise, HostMix::Left);
        b.clear();
        break;
    case kRight:
        a.clear();
        b.processFrames(left, right, frames, noise, HostMix::Right);
        break;
    case kSide:
        a.clear();
        b.processFrames(left, right, frames, noise, HostMix::Side);
        break;
    default:
        for (int32_t i = 0; i < frames; ++i)
            noise.next();
        break;
    }
}

void QorKestrinEffect::pairedHostFrames(const float* left, const float* right, int32_t frames)
{
    paired.floatFrames(a, b, left, right, frames, noise);
}

void QorKestrinEffect::pairedHostFrames(const double* left, const double* right, int32_t frames)
{
    paired.doubleFrames(a, b, left, right, frames, noise);
}

void QorKestrinEffect::ringStep(double left, double right, double& leftDelayed,
                                double& rightDelayed)
{
    constexpr int32_t mask = kRingSize - 1;
    ringLeft[ringIndex] = left;
    ringRight[ringIndex] = right;
    ringIndex = (ringIndex - 1) & mask;
    ringLeft[ringIndex] = left;
    ringRight[ringIndex] = right;
    const int32_t read = (ringIndex - 63) & mask;
    leftDelayed = ringLeft[read];
    rightDelayed = ringRight[read];
    ringIndex = (ringIndex - 1) & mask;
}

void QorKestrinEffect::updateBandResults()
{
    const double* peakA = a.getPeakLevels();
    const double* rmsA = a.getRmsLevels();
    const double* peakB = b.getPeakLevels();
    const double* rmsB = b.getRmsLevels();
    for (int slot = 0; slot < kBandSlots; ++slot)
    {
        switch (channel)
        {
        case kMid:
        case kLeft:
            peaks[slot] = peakA[slot];
            rmss[slot] = rmsA[slot];
            break;
        case kLeftAndRight:
            peaks[slot] = std::max(peakA[slot], peakB[slot]);
            rmss[slot] = std::max(rmsA[slot], rmsB[slot]);
            break;
        default:
            peaks[slot] = peakB[slot];
            rmss[slot] = rmsB[slot];
            break;
        }
    }
}

template <typename T>
void QorKestrinEffect::analyzeBlock(const T* const* inputs, T* const* outputs, int32_t frames)
{
    countBlock();
    BlockChannels<T> io;
    const bool bound = frames > 0 && io.bind(inputs, outputs);
    const bool pairs = channel == kLeftAndRight && runsPaired();
    if (bound && (pairs || channel != kLeftAndRight))
    {
        // The analyzers run over the whole block straight from the host's
        // buffers; the output is written only after they are read.
        if (pairs)
            pairedHostFrames(io.in0, io.in1, frames);
        else
            feedHostFrames(io.in0, io.in1, frames);
        io.passThrough(frames);
    }
    else if (bound)
    {
        // "L+R" without the paired kernel: two one-analyzer runs over the
        // whole block measured no faster than these chunks, and slower at
        // 96 kHz. Copies of the chunk's input make in-place processing safe;
        // the output is written from the copies in the host's own sample
        // type, so it equals the input bit for bit.
        T rawLeft[kChunkFrames];
        T rawRight[kChunkFrames];
        for (int32_t start = 0; start < frames; start += kChunkFrames)
        {
            const int32_t n = std::min<int32_t>(kChunkFrames, frames - start);
            io.load(start, n, rawLeft, rawRight, chunkLeft, chunkRight);
            for (int32_t i = 0; i < n; ++i)
            {
                const double v = noise.next();
                chunkLeft[i] = chunkLeft[i] + v;
                chunkRight[i] = chunkRight[i] + v;
            }
            feedAnalyzers(chunkLeft, chunkRight, n);
            io.store(start, n, rawLeft, rawRight);
        }
    }
    updateBandResults();
}

template <typename T>
void QorKestrinEffect::bypassBlock(const T* const* inputs, T* const* outputs, int32_t frames)
{
    countBlock();
    BlockChannels<T> io;
    if (frames > 0 && io.bind(inputs, outputs))
    {
        constexpr int32_t mask = kDelaySize - 1;
        const int32_t halfDelay = delayLen / 2;
        T rawLeft[kChunkFrames];
        T rawRight[kChunkFrames];
        for (int32_t start = 0; start < frames; start += kChunkFrames)
        {
            const int32_t n = std::min<int32_t>(kChunkFrames, frames - start);
            io.load(start, n, rawLeft, rawRight, chunkLeft, chunkRight);
            for (int32_t i = 0; i < n; ++i)
            {
                double leftDelayed = 0.0;
                double rightDelayed = 0.0;
                ringStep(chunkLeft[i], chunkRight[i], leftDelayed, rightDelayed);
                delayLeft[delayWrite] = leftDelayed;
                delayRight[delayWrite] = rightDelayed;
                // The analyzers take the delayed input in place of the chunk's.
                const int32_t read = (delayWrite - halfDelay) & mask;
                chunkLeft[i] = delayLeft[read];
                chunkRight[i] = delayRight[read];
                delayWrite = (delayWrite + 1) & mask;
            }
            if (feed == BypassFeed::DelayedInput)
            {
                feedAnalyzers(chunkLeft, chunkRight, n);
            }
            else
            {
                a.clear();
                b.clear();
            }
            io.store(start, n, rawLeft, rawRight);
        }
    }
    updateBandResults();
}
