#pragma once
// A product state as the plug-in saves it, read field by field from the
// stored layout (little-endian; the version word at 0, the state block's
// header at 8 and program 0's records at 49, the product state's 64 doubles
// at 1225), and the damaged copies of one that hosts have handed back.

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace QorTestSupport
{
constexpr size_t kSavedStateSize = 1737;
constexpr size_t kProductStateAt = 1225;

// What a saved state gives the host: IN and Channel from the product state,
// Peak, RMS, 0dB Ref, Range and PeakHold from program 0 (the active setup),
// bypass and zoom from the header. valid is false for bytes of another size.
struct SavedState
{
    bool valid = false;
    double in = 0.0, channel = 0.0;
    float values[10] = {};
    int32_t bypass = 0, zoomPercent = 0;
};

inline uint32_t savedWord(const std::vector<uint8_t>& bytes, size_t at)
{
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

inline double savedDouble(const std::vector<uint8_t>& bytes, size_t at)
{
    const uint64_t bits = savedWord(bytes, at) | static_cast<uint64_t>(savedWord(bytes, at + 4))
                                                     << 32;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline SavedState readSavedState(const std::vector<uint8_t>& bytes)
{
    SavedState state;
    if (bytes.size() != kSavedStateSize) return state;
    state.valid = true;
    state.in = savedDouble(bytes, kProductStateAt + 8);
    state.channel = savedDouble(bytes, kProductStateAt + 16);
    state.bypass = static_cast<int32_t>(savedWord(bytes, 8 + 29));
    state.zoomPercent = static_cast<int32_t>(savedWord(bytes, 8 + 33));
    // Program 0: its name record (168 bytes), then one 32-byte record per
    // stored index, the index at 12 and the value at 24.
    for (size_t at = 49 + 168; at < 49 + 168 + 7 * 32; at += 32)
    {
        const uint32_t index = savedWord(bytes, at + 12);
        const uint32_t bits = savedWord(bytes, at + 24);
        if (index < 10) std::memcpy(&state.values[index], &bits, sizeof bits);
    }
    return state;
}

struct StateMutation
{
    std::string what;
    std::vector<uint8_t> bytes;
    // True where the state must be refused; a random change may also leave
    // a state that loads whole.
    bool mustBeRefused;
};

// From a state the plug-in saved: the version word changed, a value of the
// product state that is not a number (the marker, IN, Channel, one of the
// unused), and randomCount changes of four bytes at random places.
inline std::vector<StateMutation> stateMutations(const std::vector<uint8_t>& saved, int randomCount,
                                                 unsigned seed)
{
    std::vector<StateMutation> mutations;
    for (uint32_t version : {0x01000000u, 0x02000001u, 0x00000002u})
    {
        std::vector<uint8_t> bytes = saved;
        for (size_t b = 0; b < 4; ++b)
            bytes[b] = static_cast<uint8_t>(version >> (8 * b));
        mutations.push_back({"version word " + std::to_string(version), bytes, true});
    }
    const uint8_t quietNan[8] = {0, 0, 0, 0, 0, 0, 0xf8, 0x7f};
    for (int k : {0, 1, 2, 40})
    {
        std::vector<uint8_t> bytes = saved;
        std::memcpy(&bytes[kProductStateAt + 8 * static_cast<size_t>(k)], quietNan, 8);
        mutations.push_back(
            {"not a number in product state value " + std::to_string(k), bytes, true});
    }
    std::mt19937 random(seed);
    for (int i = 0; i < randomCount; ++i)
    {
        std::vector<uint8_t> bytes = saved;
        const size_t at = random() % (bytes.size() - 3);
        for (size_t b = 0; b < 4; ++b)
            bytes[at + b] = static_cast<uint8_t>(random());
        mutations.push_back({"four random bytes at " + std::to_string(at), bytes, false});
    }
    return mutations;
}
} // namespace QorTestSupport
