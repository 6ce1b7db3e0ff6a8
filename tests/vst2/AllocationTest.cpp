// Processing allocates nothing, also in a block that first takes changed
// parameters and a loaded state. Its own binary: it replaces operator new.

#include "AllocationCounter.h"
#include "QorVST24EffectWrapper.h"
#include "Vst2Host.h"

#include <gtest/gtest.h>

namespace QorVst2Test
{
namespace
{
using namespace QorTestSupport;

TEST(AllocationTest, ProcessingAllocatesNothing)
{
    host().reset();
    auto* plugin = new Brelvik::QorVST24EffectWrapper(hostCallback);
    AEffect* record = plugin->getAeffect();
    record->dispatcher(record, effSetSampleRate, 0, 0, nullptr, 48000.0f);
    record->dispatcher(record, effMainsChanged, 0, 1, nullptr, 0.0f);

    void* data = nullptr;
    const VstIntPtr size = record->dispatcher(record, effGetChunk, 0, 0, &data, 0.0f);
    const std::vector<uint8_t> saved(static_cast<uint8_t*>(data),
                                     static_cast<uint8_t*>(data) + size);
    StereoBlock<float> block32(512);
    StereoBlock<double> block64(512);

    for (int round = 0; round < 4; ++round)
    {
        // Changed values and a queued state wait for the next block.
        for (VstInt32 i = 0; i < 10; ++i)
            record->setParameter(record, i, (round + i) % 3 * 0.5f);
        record->dispatcher(record, effSetChunk, 0, size, const_cast<uint8_t*>(saved.data()), 0.0f);
        setAllocationCounting(true);
        record->processReplacing(record, block32.in, block32.out, 512);
        record->setParameter(record, 4, 0.1f * round);
        record->processDoubleReplacing(record, block64.in, block64.out, 512);
        setAllocationCounting(false);
    }
    EXPECT_EQ(allocationCount(), 0);
    record->dispatcher(record, effClose, 0, 0, nullptr, 0.0f);
}

} // namespace
} // namespace QorVst2Test
