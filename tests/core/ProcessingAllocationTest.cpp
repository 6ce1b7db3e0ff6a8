// Nothing on the processing path may touch the heap: every operation a
// binding calls per block runs here under a counting operator new.
#include "QorKestrinEffect.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

// GCC sees the replaced operators pair malloc with free through operator new
// and delete and takes it for a mismatch; here it is the point.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace
{
// Counts every call of the replaced allocating operators. It is atomic because allocation may
// happen on any thread of the test binary.
std::atomic<long> gAllocations{0};
}

// Replaces the global operator new for the whole test binary. A size of zero is raised to one byte
// because malloc(0) may return null, which would throw here by mistake.
void* operator new(std::size_t size)
{
    ++gAllocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

// aligned_alloc needs a size that is a multiple of the alignment, so the size is rounded up: 40
// bytes at alignment 32 becomes 64.
void* operator new(std::size_t size, std::align_val_t align)
{
    ++gAllocations;
    const std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

// Every delete form releases with free, matching both malloc and aligned_alloc above.
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}

namespace
{

TEST(ProcessingAllocation, NoAllocationWhileProcessing)
{
    // Both bypass feeds must process without allocating.
    for (BypassFeed feed : {BypassFeed::ClearAnalyzers, BypassFeed::DelayedInput})
    {
        const long atStart = gAllocations.load();
        auto effect = std::make_unique<QorKestrinEffect>(feed);
        // Building the effect has to raise the count. Otherwise the zero check below would pass
        // even if the counting operator were not linked in.
        ASSERT_GT(gAllocations.load(), atStart) << "the counting operator new is not in use";
        effect->setSampleRate(96000);
        std::vector<float> fl(333, 0.25f), fr(333, -0.25f);
        std::vector<double> dl(333, 0.5), dr(333, -0.5);
        const float* fin[2] = {fl.data(), fr.data()};
        float* fout[2] = {fl.data(), fr.data()};
        // The double path runs with a null right channel, so mono handling is covered as well.
        const double* din[2] = {dl.data(), nullptr};
        double* dout[2] = {dl.data(), nullptr};
        std::vector<unsigned char> message(1024, 0);
        message[8] = 2;

        // Counting starts only after every buffer is built. Nothing in the fifty blocks may change
        // the count.
        const long before = gAllocations.load();
        for (int block = 0; block < 50; ++block)
        {
            // Each block cycles the channel mode through its five values, turns IN off every third
            // block and resets two more parameters, so changes made between blocks are covered
            // too.
            effect->setParameter(1, (block % 5) * 0.25);
            effect->setParameter(0, block % 3 == 0 ? 0.0 : 1.0);
            effect->setParameter(4, 0.3);
            effect->setParameter(9, 0.5);
            effect->processFloat(fin, fout, 333);
            effect->processDouble(din, dout, 333);
            effect->bypassFloat(fin, fout, 17);
            // A zero-frame bypass covers the empty block.
            effect->bypassDouble(din, dout, 0);
            // Reads every output parameter from 24 to 57, as a host polling meters would.
            for (int32_t index = 24; index <= 57; ++index)
            {
                double v = 0;
                effect->getOutputParameter(index, &v);
            }
            effect->receiveMessage(message.data(), message.size());
        }
        EXPECT_EQ(gAllocations.load() - before, 0);
    }
}

} // namespace
