// Counts every allocation made through operator new while the processor runs
// its blocks. The executable exports its operator new, so the loaded module's
// allocations land here as well.

#include "AllocationCounter.h"
#include "Vst3TestSupport.h"

#include <cstring>

namespace QorTestHost
{
using namespace Steinberg;
using namespace Steinberg::Vst;

using namespace QorTestSupport;

using AllocationTest = Vst3Test;

TEST_F(AllocationTest, ProcessAllocatesNothing)
{
    // The counter sees the module's own allocations: creating an instance
    // inside the module is counted.
    setAllocationCounting(true);
    auto instance = makeInstance();
    setAllocationCounting(false);
    ASSERT_GT(allocationCount(), 0);
    for (bool use64 : {false, true})
    {
        ASSERT_TRUE(instance->start(48000.0, 256, use64));
        // A state waits for the audio thread, so its hand-off is counted.
        MemoryStream state;
        ASSERT_EQ(instance->component->getState(&state), kResultOk);
        state.seek(0, IBStream::kIBSeekSet, nullptr);
        ASSERT_EQ(instance->component->setState(&state), kResultOk);

        // The controller's message of a loaded state, sent between blocks
        // so that its hand-off is counted too.
        unsigned char message[1024] = {};
        std::memcpy(message, "_chunk_", 8);
        message[8] = 2;

        StereoBuffers<double> buffers(256);
        instance->deliverOutputsToController = false;
        resetAllocationCount();
        for (int block = 0; block < 50; ++block)
        {
            instance->inputChanges().addChange(1, 0, 0.25);
            instance->inputChanges().addChange(1, 128, 0.75);
            instance->inputChanges().addChange(76, 0, block % 2 ? 1.0 : 0.0);
            // Without the host's output changes the outputs go to the mailbox.
            instance->passOutputChanges = block % 3 != 0;
            if (block % 10 == 0)
            {
                ASSERT_EQ(sendControllerMessage(instance->componentConnection, message, 1024),
                          kResultOk);
            }
            setAllocationCounting(true);
            instance->processBlock(buffers.in, buffers.out, 256);
            setAllocationCounting(false);
        }
        EXPECT_EQ(allocationCount(), 0) << (use64 ? "64-bit" : "32-bit");
        EXPECT_GE(instance->outputValue(120), 0.0);
        instance->stop();
    }
}

} // namespace QorTestHost
