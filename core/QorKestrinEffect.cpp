/*
 * Handles the processor's set-up, parameters, output parameters and messages; block processing
 * lives elsewhere. Construction seeds the noise, applies every default through setParameter and
 * resets at 48000 Hz. A rate change always ends in reset, which clears the bypass path's rings and
 * delay lines, sizes its delay from the rate, sets both analyzers' rate and counts a block.
 * Parameters are limited to 0..1, then rounded to integer modes or turned into analyzer settings.
 * Messages carry two index and value pairs that go through the same setParameter.
 */
#include "QorKestrinEffect.h"

#include "PackedBandMeter.h"
#include "ParameterTable.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{

constexpr double kLowestRate = 44100.0;
constexpr double kHighestRate = 400000.0;
// A rate above kHighestRate is stored as this lower rate, not as kHighestRate.
constexpr double kRateAboveRange = 384000.0;
constexpr double kInitialBandLevel = 0.0001;
constexpr uint32_t kActivityTimeoutMs = 250;
constexpr double kInactive = 1e-15;
constexpr double kLowestReferenceGain = 0.001;
constexpr double kHighestReferenceGain = 1000.0;

constexpr size_t kMessageCountOffset = 8;
// Each entry holds an int32 index at its start and a double value 8 bytes in: 10 + 2 * 16 = 42.
constexpr size_t kMessageEntriesEnd = 42; // two entries of 16 bytes from offset 10
constexpr size_t kMessageIndexOffset = 10;
constexpr size_t kMessageValueOffset = 18;
constexpr size_t kMessageEntryStride = 16;

double limitToUnit(double value)
{
    // A NaN fails the comparison and becomes 0.
    if (!(value >= 0.0)) return 0.0;
    return value > 1.0 ? 1.0 : value;
}

} // namespace

QorKestrinEffect::QorKestrinEffect(BypassFeed bypassFeed) : feed(bypassFeed)
{
    seedNoiseFromTime(noise);
    reset();
    // Indices 0..kParamPeakHold; setParameter ignores any index without a case.
    for (int32_t index = 0; index <= kParamPeakHold; ++index)
        setParameter(index, getParameterDefault(index));
    rate = 48000.0;
    reset();
}

void QorKestrinEffect::setSlotKernel(SlotKernel kernel)
{
    a.setSlotKernel(kernel);
    b.setSlotKernel(kernel);
    const bool pairs = kernel == SlotKernel::Best || kernel == SlotKernel::Avx512;
    paired = pairs ? pairedAnalyzerKernel() : PairedAnalyzerKernel{};
}

bool QorKestrinEffect::setSampleRate(double newRate)
{
    bool accepted = true;
    // NaN, infinities and rates below 44100 all become 44100 and report false.
    if (!std::isfinite(newRate) || newRate < kLowestRate)
    {
        newRate = kLowestRate;
        accepted = false;
    }
    else if (newRate > kHighestRate)
    {
        newRate = kRateAboveRange;
        accepted = false;
    }
    rate = newRate;
    reset();
    return accepted;
}

void QorKestrinEffect::reset()
{
    std::memset(ringLeft, 0, sizeof(ringLeft));
    std::memset(ringRight, 0, sizeof(ringRight));
    std::memset(delayLeft, 0, sizeof(delayLeft));
    std::memset(delayRight, 0, sizeof(delayRight));
    // Both write positions start at the last slot and wrap by mask.
    ringIndex = kRingSize - 1;
    delayWrite = kDelaySize - 1;
    // Always odd: 48000 / 1500 = 32 becomes 33; 44100 gives 29.4, truncated to 29, already odd.
    delayLen = static_cast<int32_t>(rate / 1500.0);
    if (delayLen % 2 == 0) delayLen += 1;

    // Limited again because the constructor sets rate without going through setSampleRate.
    const double analyzerRate = std::min(std::max(rate, kLowestRate), kHighestRate);
    a.setSampleRate(analyzerRate);
    b.setSampleRate(analyzerRate);

    std::fill(peaks, peaks + kBandSlots, kInitialBandLevel);
    std::fill(rmss, rmss + kBandSlots, kInitialBandLevel);

    // Counts as activity, so the next reading shows it. What the reading
    // keeps is the reader's: a VST 2.4 host has it read on its
    // user-interface thread while another thread resets.
    countBlock();
}

void QorKestrinEffect::setParameter(int32_t index, double value)
{
    const double v = limitToUnit(value);
    switch (index)
    {
    case kParamIn:
        inValue = v;
        in = static_cast<int32_t>(v + 0.5);
        break;
    case kParamChannel:
        channelValue = v;
        // Five modes 0..4; 0.5 gives 2 ("L+R"), 0.3 gives 1.7, truncated to 1.
        channel = static_cast<int32_t>(4.0 * v + 0.5);
        break;
    case kParamZeroDbRef:
    {
        zeroDbRefValue = v;
        // 100^(1 - v): v = 0 gives 100, v = 0.5 gives 10, v = 1 gives 1.
        refGain = std::pow(100.0, 1.0 - v);
        const double gain =
            std::min(std::max(refGain, kLowestReferenceGain), kHighestReferenceGain);
        a.setReferenceGain(gain);
        b.setReferenceGain(gain);
        break;
    }
    case kParamPeakHold:
    {
        // 0.75 gives 2.0, truncated to mode 2.
        hold = static_cast<int32_t>(2.0 * v + 0.5);
        const int32_t mode = std::min(std::max(hold, 0), 2);
        a.setHoldMode(mode);
        b.setHoldMode(mode);
        break;
    }
    default:
        break;
    }
}

bool QorKestrinEffect::getOutputParameter(int32_t index, double* value)
{
    if (value == nullptr) return false;

    bool available = false;
    if (index == kParamSampleRateOut)
    {
        *value = rate * 1e-6;
        available = true;
    }
    else if (index == kParamActivity)
    {
        // Unsigned subtraction keeps the timeout right across a tick wrap.
        const uint32_t now = tickSource();
        const uint32_t blocks = blockCount.load(std::memory_order_relaxed);
        if (blocks != lastSeenBlockCount)
        {
            lastActivityTick = now;
            *value = 1.0;
            available = true;
        }
        else if (now - lastActivityTick > kActivityTimeoutMs)
        {
            *value = kInactive;
            available = true;
        }
        // Starting from kUnseenBlockCount, the first reading always sees a change.
        lastSeenBlockCount = blocks;
    }
    else if (index >= kParamFirstBandMeter && index <= kParamLastBandMeter)
    {
        const int slot = index - kParamFirstBandMeter;
        *value = packBandMeter(peaks[slot], rmss[slot]);
        available = true;
    }

    // A negative value reads as kInactive, not 0.
    if (*value < 0.0)
        *value = kInactive;
    else if (*value > 1.0)
        *value = 1.0;
    return available;
}

bool QorKestrinEffect::receiveMessage(const void* data, size_t size)
{
    // Short or null messages are ignored but still report true.
    if (data == nullptr || size < kMessageEntriesEnd) return true;
    // Everything read lies within the first kMessageEntriesEnd bytes checked above.
    const unsigned char* message = static_cast<const unsigned char*>(data);
    if (message[kMessageCountOffset] != 2) return true;
    for (size_t k = 0; k < 2; ++k)
    {
        int32_t index = 0;
        double value = 0.0;
        // memcpy reads the unaligned fields in the machine's own byte order.
        std::memcpy(&index, message + kMessageIndexOffset + kMessageEntryStride * k, sizeof(index));
        std::memcpy(&value, message + kMessageValueOffset + kMessageEntryStride * k, sizeof(value));
        setParameter(index, value);
    }
    return true;
}
