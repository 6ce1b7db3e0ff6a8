// Counts every allocation made through operator new while the processor runs
// its blocks. The executable exports its operator new, so the loaded module's
// allocations land here as well.

#include "Vst3TestSupport.h"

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

namespace QorTestHost
{
using namespace Steinberg;
using namespace Steinberg::Vst;

using AllocationTest = Vst3Test;

TEST_F(AllocationTest, ProcessAllocatesNothing)
{
    // The counter sees the module's own allocations: creating an instance
    // inside the module is counted.
    counting = true;
    auto instance = makeInstance();
    counting = false;
    ASSERT_GT(allocations.load(), 0);
    for (bool use64 : {false, true})
    {
        ASSERT_TRUE(instance->start(48000.0, 256, use64));
        // A state and a message wait for the audio thread, so the hand-off
        // is part of what is counted.
        MemoryStream state;
        ASSERT_EQ(instance->component->getState(&state), kResultOk);
        state.seek(0, IBStream::kIBSeekSet, nullptr);
        ASSERT_EQ(instance->component->setState(&state), kResultOk);

        StereoBuffers<double> buffers(256);
        instance->deliverOutputsToController = false;
        allocations = 0;
        for (int block = 0; block < 50; ++block)
        {
            instance->inputChanges().addChange(1, 0, 0.25);
            instance->inputChanges().addChange(1, 128, 0.75);
            instance->inputChanges().addChange(76, 0, block % 2 ? 1.0 : 0.0);
            counting = true;
            instance->processBlock(buffers.in, buffers.out, 256);
            counting = false;
        }
        EXPECT_EQ(allocations.load(), 0) << (use64 ? "64-bit" : "32-bit");
        EXPECT_GE(instance->outputValue(120), 0.0);
        instance->stop();
    }
}

} // namespace QorTestHost
