/*
 * Saves and restores the plug-in's two chunks through the loaded bundle: the controls chunk and
 * the product's full state chunk. Most tests edit one instance through the host, read a chunk with
 * getChunk and feed it to SetChunk on a fresh instance. They then compare the listed parameter
 * values, the bytes saved again, the automation calls the host saw, or the meters after
 * processing. The hostile tests feed truncated, oversized or corrupt chunks and require the stated
 * error codes and an unchanged state.
 */
#include "AaxTestSupport.h"

#include <algorithm>
#include <cstring>

namespace AaxTestHost
{
namespace
{
using ChunkTest = AaxTest;

// These are the parameters compared after each load, in this order. valuesOf reads them into a
// vector, so two instances compare with a single equality.
const char* const kIds[] = {"MasterBypassID", "0: IN",      "1: Channel", "2: Peak",
                            "3: RMS",         "4: 0dB Ref", "5: Range",   "9: PeakHold"};

std::vector<double> valuesOf(const Instance& instance)
{
    std::vector<double> values;
    for (const char* id : kIds)
        values.push_back(instance.value(id));
    return values;
}

// Five user edits go through the host; RMS, Range and MasterBypassID keep the values a new
// instance starts with.
void edit(Instance& instance)
{
    instance.userEdit("0: IN", 0.0);
    instance.userEdit("1: Channel", 0.25);
    instance.userEdit("2: Peak", 1.0);
    instance.userEdit("4: 0dB Ref", 0.75);
    instance.userEdit("9: PeakHold", 0.5);
}

TEST_F(ChunkTest, ChunkList)
{
    Instance instance(bundle(), kStereo);
    int32_t count = 0;
    // Controls come first at index 0, and the full state is at index 1.
    instance.parameters->GetNumberOfChunks(&count);
    EXPECT_EQ(count, 2);
    // id and size start nonzero, so the checks prove that a failed lookup writes 0.
    AAX_CTypeID id = 1;
    EXPECT_EQ(instance.parameters->GetChunkIDFromIndex(0, &id), AAX_SUCCESS);
    EXPECT_EQ(id, kControlsChunk);
    EXPECT_EQ(instance.parameters->GetChunkIDFromIndex(1, &id), AAX_SUCCESS);
    EXPECT_EQ(id, kAllChunk);
    EXPECT_EQ(instance.parameters->GetChunkIDFromIndex(2, &id), AAX_ERROR_INVALID_CHUNK_INDEX);
    EXPECT_EQ(id, 0u);
    uint32_t size = 7;
    EXPECT_EQ(instance.parameters->GetChunkSize(AAX_FourCC("xxxx"), &size),
              AAX_ERROR_INVALID_CHUNK_ID);
    EXPECT_EQ(size, 0u);
    AAX_Result result;
    // For an unknown id, getChunk stops at GetChunkSize and returns that error without calling
    // GetChunk.
    getChunk(*instance.parameters, AAX_FourCC("xxxx"), &result);
    EXPECT_EQ(result, AAX_ERROR_INVALID_CHUNK_ID);
}

TEST_F(ChunkTest, BothChunksRoundTripIntoAFreshInstance)
{
    for (AAX_CTypeID id : {kControlsChunk, kAllChunk})
    {
        Instance saved(bundle(), kStereo);
        edit(saved);
        AAX_Result result;
        const std::vector<char> chunk = getChunk(*saved.parameters, id, &result);
        ASSERT_EQ(result, AAX_SUCCESS);
        if (id == kControlsChunk)
        {
            EXPECT_STREQ(asChunk(chunk)->fName, "Complete Controls State");
        }
        else
        {
            // The product state, then two words 0x300000.
            const int32_t size = asChunk(chunk)->fSize;
            // The full state must be 1745 bytes: the 1737-byte product state and the 8-byte
            // trailer compared below.
            ASSERT_EQ(size, 1737 + 8);
            const unsigned char* data =
                reinterpret_cast<const unsigned char*>(asChunk(chunk)->fData);
            const unsigned char trailer[8] = {0, 0, 0x30, 0, 0, 0, 0x30, 0};
            EXPECT_EQ(std::memcmp(data + 1737, trailer, 8), 0);
        }

        Instance restored(bundle(), kStereo);
        ASSERT_EQ(restored.parameters->SetChunk(id, asChunk(chunk)), AAX_SUCCESS);
        EXPECT_EQ(valuesOf(restored), valuesOf(saved)) << "chunk " << id;
        // Saved again, the state is the same bytes.
        const std::vector<char> again = getChunk(*restored.parameters, id, &result);
        // Both buffers are zero-filled at the same allocation size, so equal vectors mean the same
        // header, fSize and data.
        EXPECT_EQ(again, chunk) << "chunk " << id;
    }
}

// A state the host loads is no gesture of the user's: the host is asked to
// set its values, never told of a touch or a release.
TEST_F(ChunkTest, LoadedStatesSetTheHostsValuesWithoutATouch)
{
    for (AAX_CTypeID id : {kControlsChunk, kAllChunk})
    {
        Instance saved(bundle(), kStereo);
        edit(saved);
        AAX_Result result;
        const std::vector<char> chunk = getChunk(*saved.parameters, id, &result);
        ASSERT_EQ(result, AAX_SUCCESS);

        Instance restored(bundle(), kStereo);
        restored.automationCalls.clear();
        ASSERT_EQ(restored.parameters->SetChunk(id, asChunk(chunk)), AAX_SUCCESS);
        // rfind at position 0 is a prefix test, so no recorded call may begin with touch or
        // release.
        for (const std::string& call : restored.automationCalls)
            EXPECT_TRUE(call.rfind("touch ", 0) != 0 && call.rfind("release ", 0) != 0)
                << "chunk " << id << ": " << call;
        EXPECT_TRUE(restored.touched.empty()) << "chunk " << id;
        EXPECT_EQ(valuesOf(restored), valuesOf(saved)) << "chunk " << id;
    }
    // The product's state asks the host to set the values it brings.
    Instance saved(bundle(), kStereo);
    saved.userEdit("1: Channel", 0.25);
    AAX_Result result;
    const std::vector<char> chunk = getChunk(*saved.parameters, kAllChunk, &result);
    Instance restored(bundle(), kStereo);
    restored.automationCalls.clear();
    ASSERT_EQ(restored.parameters->SetChunk(kAllChunk, asChunk(chunk)), AAX_SUCCESS);
    const auto& calls = restored.automationCalls;
    // The host records a set call as the id followed by the value with six decimals, so 0.25
    // appears as 0.250000.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "set 1: Channel 0.250000"), calls.end());
}

TEST_F(ChunkTest, LoadedStateReachesTheProcessor)
{
    // Channel proven through the meters of a left-only signal: "Left" (0.25)
    // sees it, "Right" (0.75) does not.
    for (double channel : {0.25, 0.75})
    {
        Instance saved(bundle(), kStereo);
        saved.userEdit("1: Channel", channel);
        AAX_Result result;
        const std::vector<char> chunk = getChunk(*saved.parameters, kAllChunk, &result);
        ASSERT_EQ(result, AAX_SUCCESS);

        Instance restored(bundle(), kStereo);
        ASSERT_EQ(restored.parameters->SetChunk(kAllChunk, asChunk(chunk)), AAX_SUCCESS);
        // The tick hands the loaded state's message and values to the processor before the first
        // block.
        restored.timer();
        const std::vector<float> left = sine(1000.0, 48000.0, 512);
        const std::vector<float> silent(512, 0.0f);
        std::vector<float> outLeft(512), outRight(512);
        // This runs 60 blocks of 512 frames at 48000 Hz, 30720 frames in all, with a 1000 Hz sine
        // on the left input and silence on the right.
        for (int block = 0; block < 60; ++block)
            restored.process({left.data(), silent.data()}, {outLeft.data(), outRight.data()}, 512);
        // Custom meter 19 is host tap 21. Its shown value is 0.1 plus the packed value, so 0.1 is
        // taken off before decoding the peak.
        const float meter = customMeter(restored, 2 + 17);
        ASSERT_TRUE(meter >= 0.1f && meter <= 1.1f);
        if (channel < 0.5)
        {
            EXPECT_GT(packedPeak(meter - 0.1f), 0.2) << channel;
        }
        else
        {
            EXPECT_LT(packedPeak(meter - 0.1f), 0.01) << channel;
        }
    }
}

TEST_F(ChunkTest, HostileProductChunksChangeNothing)
{
    Instance instance(bundle(), kStereo);
    edit(instance);
    AAX_Result result;
    const std::vector<char> before = getChunk(*instance.parameters, kAllChunk, &result);
    const std::vector<double> values = valuesOf(instance);

    const char garbage[64] = "this is not a product state at all, only text......";
    // 11 bytes, 0 bytes and a negative fSize are all reported as too small.
    EXPECT_EQ(instance.parameters->SetChunk(kAllChunk, asChunk(makeChunk(kAllChunk, garbage, 11))),
              AAX_ERROR_CHUNK_TOO_SMALL);
    EXPECT_EQ(instance.parameters->SetChunk(kAllChunk, asChunk(makeChunk(kAllChunk, garbage, 0))),
              AAX_ERROR_CHUNK_TOO_SMALL);
    std::vector<char> negative = makeChunk(kAllChunk, garbage, 64);
    // The buffer holds 64 real bytes; only the header's size is made negative.
    reinterpret_cast<AAX_SPlugInChunk*>(negative.data())->fSize = -100;
    EXPECT_EQ(instance.parameters->SetChunk(kAllChunk, asChunk(negative)),
              AAX_ERROR_CHUNK_TOO_SMALL);
    // A size far beyond any state is refused before anything is read.
    std::vector<char> huge = makeChunk(kAllChunk, garbage, 64);
    reinterpret_cast<AAX_SPlugInChunk*>(huge.data())->fSize = 0x7fffffff;
    EXPECT_EQ(instance.parameters->SetChunk(kAllChunk, asChunk(huge)),
              AAX_ERROR_INCORRECT_CHUNK_SIZE);
    // This is plain text of a plausible length. Its result is not checked, only that the state is
    // unchanged at the end.
    instance.parameters->SetChunk(kAllChunk, asChunk(makeChunk(kAllChunk, garbage, 64)));
    // Every truncation of a real state.
    const AAX_SPlugInChunk* real = asChunk(before);
    // Truncations are tried at 12 bytes, 109 bytes, and every further 97 bytes up to the full
    // size.
    for (int32_t size = 12; size < real->fSize; size += 97)
        instance.parameters->SetChunk(kAllChunk, asChunk(makeChunk(kAllChunk, real->fData, size)));
    EXPECT_EQ(instance.parameters->SetChunk(kAllChunk, nullptr), AAX_ERROR_NULL_OBJECT);

    // After every refused or failed load, both the values and the bytes saved again must match the
    // state from before.
    EXPECT_EQ(valuesOf(instance), values);
    EXPECT_EQ(getChunk(*instance.parameters, kAllChunk, &result), before);
}

TEST_F(ChunkTest, HostileControlsChunksChangeNothing)
{
    Instance instance(bundle(), kStereo);
    edit(instance);
    AAX_Result result;
    const std::vector<char> good = getChunk(*instance.parameters, kControlsChunk, &result);
    // A fresh instance receives the corrupt chunks, so its unedited values must remain.
    Instance other(bundle(), kStereo);
    const std::vector<double> values = valuesOf(other);
    const AAX_SPlugInChunk* real = asChunk(good);
    // Every truncation fails as a whole.
    for (int32_t size = 0; size < real->fSize; ++size)
        EXPECT_EQ(other.parameters->SetChunk(kControlsChunk,
                                             asChunk(makeChunk(kControlsChunk, real->fData, size))),
                  AAX_ERROR_INCORRECT_CHUNK_SIZE)
            << size;
    // A count far beyond the data.
    std::vector<char> counted = good;
    const uint32_t count = 0xffffffffu;
    // The first four data bytes are overwritten with 0xffffffff, which the test treats as the
    // chunk's count.
    std::memcpy(reinterpret_cast<AAX_SPlugInChunk*>(counted.data())->fData, &count, 4);
    EXPECT_EQ(other.parameters->SetChunk(kControlsChunk, asChunk(counted)),
              AAX_ERROR_INCORRECT_CHUNK_SIZE);
    std::vector<char> huge = good;
    // fSize claims 0x40000000 bytes while the buffer keeps only the real chunk's size.
    reinterpret_cast<AAX_SPlugInChunk*>(huge.data())->fSize = 0x40000000;
    EXPECT_EQ(other.parameters->SetChunk(kControlsChunk, asChunk(huge)),
              AAX_ERROR_INCORRECT_CHUNK_SIZE);
    EXPECT_EQ(valuesOf(other), values);
}
} // namespace
} // namespace AaxTestHost
