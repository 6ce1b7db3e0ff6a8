#pragma once
// A short name that one writer keeps current and any thread copies without a
// lock and without waiting for the writer, the audio thread included. Each
// change goes to the next of a few slots and is then published; a copy holds
// when the writer did not come round to its slot meanwhile, which takes more
// changes during one copy than a name ever sees (the copy is then taken again).

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Brelvik
{

class PublishedName
{
public:
    // Room for a VST 2.4 program name and its terminator.
    static constexpr size_t kCapacity = 32;

    // Writer only: longer names are cut to kCapacity - 1 characters.
    void publish(const char* name);
    // Any thread: copies the name, cut to outSize - 1 characters.
    void copyTo(char* out, size_t outSize) const;

private:
    static constexpr uint32_t kSlots = 4;
    static constexpr size_t kWords = kCapacity / sizeof(uint64_t);

    std::atomic<uint64_t> slots[kSlots][kWords] = {};
    std::atomic<uint32_t> latest{0};
};

} // namespace Brelvik
