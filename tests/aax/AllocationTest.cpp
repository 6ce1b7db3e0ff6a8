// Counts every allocation made through operator new while the processing
// procedures run. The executable exports its operator new, so the loaded
// module's allocations land here as well.

#include "AaxTestSupport.h"
#include "AllocationCounter.h"

namespace AaxTestHost
{
namespace
{
using namespace QorTestSupport;

using AllocationTest = AaxTest;

TEST_F(AllocationTest, ProcessingProceduresAllocateNothing)
{
    // The counter sees the module's own allocations.
    setAllocationCounting(true);
    Instance instance(bundle(), kStereo);
    setAllocationCounting(false);
    ASSERT_GT(allocationCount(), 0);

    const std::vector<float> signal = sine(1000.0, 48000.0, 256);
    std::vector<float> left(256), right(256);
    const std::vector<const float*> inputs = {signal.data(), signal.data()};
    const std::vector<float*> outputs = {left.data(), right.data()};
    instance.process(inputs, outputs, 256);
    resetAllocationCount();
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
        setAllocationCounting(true);
        instance.process(inputs, outputs, 256);
        setAllocationCounting(false);
    }
    EXPECT_EQ(allocationCount(), 0);
}
} // namespace
} // namespace AaxTestHost
