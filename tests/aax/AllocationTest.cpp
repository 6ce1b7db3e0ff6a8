// Counts every allocation made through operator new while the processing
// procedures run. The executable exports its operator new, so the loaded
// module's allocations land here as well.

#include "AaxTestSupport.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* countedAllocate(std::size_t size)
{
    if (counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size)
{
    return countedAllocate(size);
}
void* operator new[](std::size_t size)
{
    return countedAllocate(size);
}
void operator delete(void* memory) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace AaxTestHost
{
namespace
{
using AllocationTest = AaxTest;

TEST_F(AllocationTest, ProcessingProceduresAllocateNothing)
{
    // The counter sees the module's own allocations.
    counting = true;
    Instance instance(bundle(), kStereo);
    counting = false;
    ASSERT_GT(allocations.load(), 0);

    const std::vector<float> signal = sine(1000.0, 48000.0, 256);
    std::vector<float> left(256), right(256);
    const std::vector<const float*> inputs = {signal.data(), signal.data()};
    const std::vector<float*> outputs = {left.data(), right.data()};
    instance.process(inputs, outputs, 256);
    allocations = 0;
    for (int block = 0; block < 200; ++block)
    {
        if (block % 20 == 0)
        {
            // A state load between blocks puts a message and new values on
            // their way, so the blocks take them in.
            AAX_Result result;
            const std::vector<char> chunk = getChunk(*instance.parameters, kAllChunk, &result);
            instance.parameters->SetChunk(kAllChunk, asChunk(chunk));
            instance.automate("MasterBypassID", block % 40 == 0 ? 1.0 : 0.0,
                              AAX_eUpdateSource_Unspecified);
            instance.timer();
            instance.transport.playing = !instance.transport.playing;
            instance.sampleRate = block % 40 == 0 ? 44100.0f : 48000.0f;
        }
        counting = true;
        instance.process(inputs, outputs, 256);
        counting = false;
    }
    EXPECT_EQ(allocations.load(), 0);
}
} // namespace
} // namespace AaxTestHost
