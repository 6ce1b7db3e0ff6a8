// The product state through effGetChunk and effSetChunk: a round trip
// between instances, what the host hears while a state loads, and hostile
// states that fail with nothing changed.

#include "Vst2Host.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace QorVst2Test
{
namespace
{

class ChunkTest : public ::testing::Test
{
protected:
    // Every test starts with an empty call log. It stops with the module's load error if the
    // module has no entry point.
    void SetUp() override
    {
        host().reset();
        ASSERT_NE(module().entry(), nullptr) << moduleError();
    }

    // The ten host parameters 0 to 9, compared whole between instances.
    static std::vector<float> hostValues(Vst2Instance& instance)
    {
        std::vector<float> values;
        for (VstInt32 i = 0; i < 10; ++i)
            values.push_back(instance.getParameter(i));
        return values;
    }
};

// A state that differs from the defaults in every user parameter.
void makeDistinct(Vst2Instance& instance)
{
    // Each value differs from its default. Indices 6 to 8 take 0.5, and the expected automate list
    // at 545 holds no report for them.
    const float values[10] = {0.0f, 0.75f, 1.0f, 0.0f, 0.25f, 1.0f, 0.5f, 0.5f, 0.5f, 1.0f};
    for (VstInt32 i = 0; i < 10; ++i)
        instance.setParameter(i, values[i]);
    char name[] = "Round trip";
    instance.dispatch(effSetProgramName, 0, 0, name);
}

TEST_F(ChunkTest, StateTravelsBetweenInstances)
{
    auto source = openInstance();
    makeDistinct(*source);
    // 1737 bytes, the size of every saved state.
    const std::vector<uint8_t> saved = source->chunk();
    ASSERT_EQ(saved.size(), 1737u);

    auto target = openInstance();
    // Cleared so that only the calls made during the load are heard.
    host().calls.clear();
    EXPECT_EQ(target->setChunk(saved.data(), static_cast<VstIntPtr>(saved.size())), 0);
    EXPECT_EQ(hostValues(*target), hostValues(*source));
    EXPECT_EQ(target->text(effGetProgramName, 0, kVstMaxProgNameLen), "Round trip");
    // Saving again right after the load must give back the same bytes.
    EXPECT_EQ(target->chunk(), saved);

    // A load is no edit: the running plug-in reports each value it changed
    // by automate alone, and once that its state changed.
    std::vector<std::pair<VstInt32, float>> automated;
    for (const HostCall& call : host().callsOf(audioMasterAutomate))
        automated.emplace_back(call.index, call.opt);
    std::vector<std::pair<VstInt32, float>> changed;
    // Only the indices whose value the load changed may be automated, in index order.
    for (VstInt32 index : {0, 1, 2, 3, 4, 5, 9})
        changed.emplace_back(index, source->getParameter(index));
    EXPECT_EQ(automated, changed);
    EXPECT_TRUE(host().callsOf(audioMasterBeginEdit).empty());
    EXPECT_TRUE(host().callsOf(audioMasterEndEdit).empty());
    EXPECT_EQ(host().callsOf(audioMasterUpdateDisplay).size(), 1u);
}

TEST_F(ChunkTest, HostileStatesFailWithNothingChanged)
{
    auto source = openInstance();
    makeDistinct(*source);
    const std::vector<uint8_t> valid = source->chunk();
    ASSERT_EQ(valid.size(), 1737u);

    auto target = openInstance();
    // Index 3 moves away from its default, so a refused load that fell back to defaults would
    // show.
    target->setParameter(3, 1.0f);
    const std::vector<uint8_t> before = target->chunk();
    const std::vector<float> valuesBefore = hostValues(*target);

    std::vector<uint8_t> garbage(1737);
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<uint8_t>(i * 37 + 11);
    std::vector<uint8_t> badCode = valid;
    // Byte 4 follows the four-byte version word. Flipping it keeps the size right and changes only
    // the block code.
    badCode[4] ^= 0xff;
    struct Case
    {
        const char* what;
        const void* data;
        VstIntPtr size;
    } cases[] = {{"null data", nullptr, 1737},
                 {"empty", valid.data(), 0},
                 {"negative size", valid.data(), -1},
                 {"header only", valid.data(), 8},
                 {"half", valid.data(), 800},
                 {"garbage", garbage.data(), static_cast<VstIntPtr>(garbage.size())},
                 {"wrong block code", badCode.data(), static_cast<VstIntPtr>(badCode.size())},
                 // A size far beyond the bytes: refused before anything is read.
                 {"huge size", valid.data(), VstIntPtr(1) << 40},
                 {"size past the bound", valid.data(), 300 * 1024}};
    // All cases hit the same target in turn. Each must return -1 with host values and saved bytes
    // exactly as before, which also catches a partial change left by an earlier case.
    for (const Case& c : cases)
    {
        EXPECT_EQ(target->setChunk(c.data, c.size), -1) << c.what;
        EXPECT_EQ(hostValues(*target), valuesBefore) << c.what;
        EXPECT_EQ(target->chunk(), before) << c.what;
    }
    // A valid state still loads afterwards.
    EXPECT_EQ(target->setChunk(valid.data(), static_cast<VstIntPtr>(valid.size())), 0);
    EXPECT_EQ(hostValues(*target), hostValues(*source));
}

TEST_F(ChunkTest, HostValuesOutsideTheRangeAreStoredLimited)
{
    auto source = openInstance();
    // NaN, 7 and -2 are outside 0..1. They are saved limited to 0, 1 and 0, and the target saves
    // the same bytes again.
    source->setParameter(0, std::numeric_limits<float>::quiet_NaN());
    source->setParameter(1, 7.0f);
    source->setParameter(4, -2.0f);
    const std::vector<uint8_t> saved = source->chunk();
    ASSERT_EQ(saved.size(), 1737u);

    auto target = openInstance();
    EXPECT_EQ(target->setChunk(saved.data(), static_cast<VstIntPtr>(saved.size())), 0);
    EXPECT_EQ(target->getParameter(0), 0.0f);
    EXPECT_EQ(target->getParameter(1), 1.0f);
    EXPECT_EQ(target->getParameter(4), 0.0f);
    EXPECT_EQ(target->chunk(), saved);
}

TEST_F(ChunkTest, ChunksHandedOutStayValidUntilTheNextCall)
{
    auto instance = openInstance();
    void* first = nullptr;
    // The returned size and pointer are the plug-in's own buffer, which the test reads before the
    // next call.
    const VstIntPtr size = instance->dispatch(effGetChunk, 0, 0, &first);
    ASSERT_EQ(size, 1737);
    ASSERT_NE(first, nullptr);
    const std::vector<uint8_t> copy(static_cast<uint8_t*>(first),
                                    static_cast<uint8_t*>(first) + size);
    // The host may hand our own bytes straight back.
    EXPECT_EQ(instance->setChunk(first, size), 0);
    EXPECT_EQ(instance->chunk(), copy);
    // Preset chunks are the same state.
    void* preset = nullptr;
    // Index 1 asks for a preset chunk instead of a bank, and it has the same 1737 bytes.
    EXPECT_EQ(instance->dispatch(effGetChunk, 1, 0, &preset), 1737);
}

} // namespace
} // namespace QorVst2Test
