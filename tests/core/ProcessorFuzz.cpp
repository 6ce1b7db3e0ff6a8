// Drives the product processor with whatever the fuzzer makes up: messages of
// any size and content, any rate, any parameter index and value, blocks of
// any samples and length. Audio must pass through bit for bit, outputs stay
// in 0..1 and the measured levels stay finite.
#include "QorKestrinEffect.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{

// Hands out the fuzzer's bytes front to back. When fewer bytes remain than a type needs, take
// copies only those and leaves the rest zero. Once the bytes run out, every take returns zero.
struct Reader
{
    const uint8_t* data;
    size_t size;

    template <typename T> T take()
    {
        T value{};
        const size_t n = size < sizeof(T) ? size : sizeof(T);
        std::memcpy(&value, data, n);
        data += n;
        size -= n;
        return value;
    }
};

// Aborting ends the run so that libFuzzer records the input as a failure.
void check(bool condition)
{
    if (!condition) std::abort();
}

template <typename T> void processBlock(QorKestrinEffect& effect, Reader& in, bool bypass)
{
    // Blocks hold 0 to 69 frames, so a byte of 200 gives 60.
    const int32_t frames = in.take<uint8_t>() % 70;
    const bool mono = in.take<uint8_t>() & 1;
    std::vector<T> left(frames), right(frames);
    for (int32_t i = 0; i < frames; ++i)
    {
        left[i] = in.take<T>();
        right[i] = in.take<T>();
    }
    std::vector<T> outLeft(frames), outRight(frames);
    // In mono the second channel pointers are null, and the right channel goes unchecked.
    const T* inputs[2] = {left.data(), mono ? nullptr : right.data()};
    T* outputs[2] = {outLeft.data(), mono ? nullptr : outRight.data()};
    if constexpr (sizeof(T) == 4)
        bypass ? effect.bypassFloat(inputs, outputs, frames)
               : effect.processFloat(inputs, outputs, frames);
    else
        bypass ? effect.bypassDouble(inputs, outputs, frames)
               : effect.processDouble(inputs, outputs, frames);
    // An empty block is skipped, since its vectors may have no storage to compare.
    check(frames == 0 || std::memcmp(left.data(), outLeft.data(), frames * sizeof(T)) == 0);
    check(mono || frames == 0 ||
          std::memcmp(right.data(), outRight.data(), frames * sizeof(T)) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Reader in{data, size};
    // The low bit of the first byte picks the bypass feed for the whole run.
    const BypassFeed feed =
        (in.take<uint8_t>() & 1) ? BypassFeed::DelayedInput : BypassFeed::ClearAnalyzers;
    QorKestrinEffect effect(feed);
    // At most 64 actions run, and the loop stops early once the bytes are used up.
    for (int step = 0; step < 64 && in.size > 0; ++step)
    {
        switch (in.take<uint8_t>() % 6)
        {
        case 0:
        {
            // The size handed over never exceeds the bytes left: a length of 1000 with 300 left
            // passes 300. With nothing left it passes null and 0.
            const size_t length = in.take<uint16_t>() % 1500;
            const size_t n = length < in.size ? length : in.size;
            effect.receiveMessage(n ? in.data : nullptr, length <= in.size ? length : n);
            in.data += n;
            in.size -= n;
            break;
        }
        case 1:
            effect.setSampleRate(in.take<double>());
            // Whatever double arrives, NaN included, the stored rate must stay inside the
            // supported range.
            check(effect.sampleRate() >= 44100.0 && effect.sampleRate() <= 400000.0);
            break;
        case 2:
        {
            const int32_t index = in.take<int32_t>();
            effect.setParameter(index, in.take<double>());
            break;
        }
        case 3:
            // The bypass bit is taken before processBlock reads its frame count.
            processBlock<float>(effect, in, in.take<uint8_t>() & 1);
            break;
        case 4:
            processBlock<double>(effect, in, in.take<uint8_t>() & 1);
            break;
        case 5:
        {
            double value = in.take<double>();
            // A negative int32 keeps its sign under % 80, so indices -79..79 are tried. The value
            // is checked only when the call reports one.
            if (effect.getOutputParameter(in.take<int32_t>() % 80, &value))
                check(value >= 0.0 && value <= 1.0);
            break;
        }
        }
    }
    // After every action sequence, each slot's peak and RMS level must still be finite.
    for (int slot = 0; slot < kBandSlots; ++slot)
        check(std::isfinite(effect.peakLevels()[slot]) && std::isfinite(effect.rmsLevels()[slot]));
    return 0;
}
