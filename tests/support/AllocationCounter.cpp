/*
 * Replaces the global operator new and delete family, counting each new and new[] while a shared
 * flag is on. Allocation goes to malloc and every delete to free, so the two always pair. The flag
 * and the count are relaxed atomics shared by all threads, switched, reset and read through the
 * three functions.
 */
#include "AllocationCounter.h"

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
    // malloc may return null for a size of zero, so a one-byte block is asked for instead. Real
    // exhaustion throws bad_alloc, as operator new must.
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
} // namespace

namespace QorTestSupport
{
void setAllocationCounting(bool on)
{
    counting.store(on, std::memory_order_relaxed);
}

void resetAllocationCount()
{
    allocations.store(0, std::memory_order_relaxed);
}

long allocationCount()
{
    return allocations.load(std::memory_order_relaxed);
}
} // namespace QorTestSupport

void* operator new(std::size_t size)
{
    return countedAllocate(size);
}
void* operator new[](std::size_t size)
{
    return countedAllocate(size);
}
// Frees are not counted; only allocations add to the count.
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
