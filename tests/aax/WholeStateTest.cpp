// Chunks a host hands back that are not whole: a product state with its
// version word not ours, a value of it that is not a number, random damage;
// a controls chunk with a value no parameter can hold. A chunk is refused
// with an error and changes nothing, or it reaches everything: what the host
// reads, what the processor runs and what both chunks save next agree.

#include "AaxStateSides.h"
#include "BindingSupport.h"

#include <limits>

namespace AaxTestHost
{
namespace
{
// A state unlike the defaults in every value that the product state carries.
std::vector<uint8_t> distinctProductState()
{
    BindingInstance source;
    for (const char* id : {"0: IN", "5: Range"})
        source.userEdit(id, 0.0);
    source.userEdit("1: Channel", 0.75);
    source.userEdit("4: 0dB Ref", 0.75);
    source.userEdit("9: PeakHold", 1.0);
    return sidesOf(source).product;
}

TEST(AaxWholeState, AProductStateLoadsWholeOrChangesNothing)
{
    const std::vector<uint8_t> saved = distinctProductState();
    BindingInstance instance;
    instance.userEdit("2: Peak", 1.0);
    instance.userEdit("1: Channel", 0.25);
    const std::vector<uint8_t> start = productChunkData(sidesOf(instance).product);

    int refused = 0;
    for (const auto& m : QorTestSupport::stateMutations(saved, 60, 5))
    {
        ASSERT_EQ(loadChunkData(*instance.parameters, kProductChunk, start), AAX_SUCCESS);
        const AaxSides before = sidesOf(instance);
        ASSERT_EQ(disagreement(before), "");
        const size_t callsBefore = instance.automationCalls.size();

        const AAX_Result result =
            loadChunkData(*instance.parameters, kProductChunk, productChunkData(m.bytes));
        if (m.mustBeRefused)
        {
            EXPECT_NE(result, AAX_SUCCESS) << m.what;
        }
        if (result != AAX_SUCCESS)
        {
            ++refused;
            EXPECT_EQ(instance.automationCalls.size(), callsBefore) << m.what;
            EXPECT_TRUE(sidesOf(instance) == before) << m.what;
            continue;
        }
        EXPECT_EQ(disagreement(sidesOf(instance)), "") << m.what;
    }
    EXPECT_GE(refused, 7);
}

TEST(AaxWholeState, AControlsChunkLoadsWholeOrChangesNothing)
{
    BindingInstance source;
    source.userEdit("4: 0dB Ref", 0.25);
    source.userEdit("1: Channel", 0.75);
    const std::vector<uint8_t> saved = sidesOf(source).controls;
    const std::map<std::string, double> values = controlsValues(saved);
    ASSERT_FALSE(values.empty());

    // The same chunk with one value replaced, written as the plug-in writes it.
    auto withValue = [&](const std::string& id, double value)
    {
        std::vector<uint8_t> bytes(saved.begin(), saved.begin() + 4);
        for (const auto& entry : values)
        {
            bytes.push_back(static_cast<uint8_t>(entry.first.size()));
            bytes.insert(bytes.end(), entry.first.begin(), entry.first.end());
            const double v = entry.first == id ? value : entry.second;
            const auto* raw = reinterpret_cast<const uint8_t*>(&v);
            bytes.insert(bytes.end(), raw, raw + 8);
        }
        return bytes;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        const char* what;
        std::vector<uint8_t> bytes;
        bool taken;
    } cases[] = {
        {"as saved", withValue("", 0.0), true},
        {"Peak not a number", withValue("2: Peak", nan), false},
        {"0dB Ref above 1", withValue("4: 0dB Ref", 1.5), false},
        {"bypass below 0", withValue(kMasterBypassId, -1.0), false},
    };
    for (const auto& c : cases)
    {
        BindingInstance instance;
        instance.userEdit("2: Peak", 1.0);
        const AaxSides before = sidesOf(instance);
        const AAX_Result result = loadChunkData(*instance.parameters, kControlsChunkId, c.bytes);
        EXPECT_EQ(result == AAX_SUCCESS, c.taken) << c.what;
        const AaxSides after = sidesOf(instance);
        if (!c.taken)
        {
            EXPECT_TRUE(after == before) << c.what;
            continue;
        }
        EXPECT_EQ(after.controls, saved) << c.what;
        EXPECT_EQ(disagreement(after, false), "") << c.what;
    }
}
} // namespace
} // namespace AaxTestHost
