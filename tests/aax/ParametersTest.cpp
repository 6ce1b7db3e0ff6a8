/*
 * Tests of the host-facing parameter interface of one AAX instance: the ids, names, defaults,
 * discreteness and steps of its eight parameters, their display texts for out-of-range values and
 * short buffers, how host automation reaches the processing ports, and how a user's edit at the
 * host is passed on and kept in the saved product state. Each test builds an Instance from the
 * bundle with a stem layout (kStereo or kMono) and drives it through its AAX_IEffectParameters
 * interface.
 */
#include "AaxTestSupport.h"

#include <cstring>

namespace AaxTestHost
{
namespace
{
using ParametersTest = AaxTest;

TEST_F(ParametersTest, HostParametersOfTheProduct)
{
    Instance instance(bundle(), kStereo);
    ASSERT_TRUE(instance.ok());
    AAX_IEffectParameters& parameters = *instance.parameters;
    ASSERT_EQ(parameters.GetNumberOfParameters(), 8);

    // One row per parameter in the host's index order; steps is 0 for the continuous parameters, 2
    // for the on/off ones and 3 for the three-way ones.
    struct Expected
    {
        const char* id;
        double defaultValue;
        bool discrete;
        int32_t steps;
    } expected[] = {{"MasterBypassID", 0.0, true, 2}, {"0: IN", 1.0, true, 2},
                    {"1: Channel", 0.5, false, 0},    {"2: Peak", 0.5, true, 3},
                    {"3: RMS", 0.5, true, 3},         {"4: 0dB Ref", 0.5, false, 0},
                    {"5: Range", 0.5, true, 3},       {"9: PeakHold", 0.0, true, 3}};
    // The index i serves both as the host's parameter index and as the table row, so the table's
    // order must match the host's.
    for (int i = 0; i < 8; ++i)
    {
        const Expected& e = expected[i];
        char id[64] = {};
        ASSERT_EQ(parameters.GetParameterID(i, id, sizeof id), AAX_SUCCESS);
        EXPECT_STREQ(id, e.id);
        char name[64] = {};
        parameters.GetParameterName(e.id, name, sizeof name);
        // Only the bypass shows a name other than its id; every other parameter's name is its id.
        EXPECT_STREQ(name, i == 0 ? "Master Bypass" : e.id);
        double value = -1.0;
        parameters.GetParameterDefaultNormalizedValue(e.id, &value);
        EXPECT_DOUBLE_EQ(value, e.defaultValue) << e.id;
        // instance.value reads what the host currently holds, so a fresh instance must already
        // start at each default.
        EXPECT_DOUBLE_EQ(instance.value(e.id), e.defaultValue) << e.id;
        // Each output starts opposite to or outside the expected value (discrete inverted, steps
        // -1, automatable false), so a call that writes nothing fails its check.
        bool discrete = !e.discrete;
        parameters.GetParameterIsDiscrete(e.id, &discrete);
        EXPECT_EQ(discrete, e.discrete) << e.id;
        int32_t steps = -1;
        parameters.GetParameterNumberOfSteps(e.id, &steps);
        EXPECT_EQ(steps, e.steps) << e.id;
        bool automatable = false;
        parameters.GetParameterIsAutomatable(e.id, &automatable);
        EXPECT_TRUE(automatable) << e.id;
    }
    // A second initialisation adds nothing.
    parameters.Initialize(&instance, &instance);
    EXPECT_EQ(parameters.GetNumberOfParameters(), 8);
}

TEST_F(ParametersTest, DisplayTexts)
{
    Instance instance(bundle(), kMono);
    AAX_IEffectParameters& parameters = *instance.parameters;
    char text[64];
    // The bypass has no value text: it answers with the same error as an id that does not exist.
    EXPECT_EQ(parameters.GetParameterStringFromValue("MasterBypassID", 1.0, text, sizeof text),
              AAX_ERROR_INVALID_PARAMETER_ID);
    EXPECT_EQ(parameters.GetParameterStringFromValue("no such id", 0.5, text, sizeof text),
              AAX_ERROR_INVALID_PARAMETER_ID);

    // Values outside 0..1 show the limited value's text.
    char limited[64];
    // For each of these parameters, 7.5 must read as 1.0 does and -3.0 as 0.0 does.
    for (const char* id : {"4: 0dB Ref", "1: Channel", "5: Range"})
    {
        ASSERT_EQ(parameters.GetParameterStringFromValue(id, 7.5, text, sizeof text), AAX_SUCCESS);
        parameters.GetParameterStringFromValue(id, 1.0, limited, sizeof limited);
        EXPECT_STREQ(text, limited) << id;
        parameters.GetParameterStringFromValue(id, -3.0, text, sizeof text);
        parameters.GetParameterStringFromValue(id, 0.0, limited, sizeof limited);
        EXPECT_STREQ(text, limited) << id;
    }
    // Cut to the host's length, always terminated.
    parameters.GetParameterStringFromValue("4: 0dB Ref", 0.5, limited, sizeof limited);
    // A 3-byte buffer holds at most two characters and the terminator, so the text must be the
    // first min(2, full length) characters of the full text.
    char shortText[3] = {'x', 'x', 'x'};
    ASSERT_EQ(parameters.GetParameterStringFromValue("4: 0dB Ref", 0.5, shortText, 3), AAX_SUCCESS);
    EXPECT_EQ(std::strlen(shortText), std::min<size_t>(2, std::strlen(limited)));
    EXPECT_EQ(std::strncmp(shortText, limited, std::strlen(shortText)), 0);
}

TEST_F(ParametersTest, PortsCarryTheParameterValues)
{
    Instance instance(bundle(), kStereo);
    // Port packets are read as raw bytes, as an int32 for the bypass field and as a float for the
    // others.
    auto portFloat = [&](AAX_CFieldIndex field)
    {
        float value;
        std::memcpy(&value, instance.port(field), sizeof value);
        return value;
    };
    auto portInt = [&](AAX_CFieldIndex field)
    {
        int32_t value;
        std::memcpy(&value, instance.port(field), sizeof value);
        return value;
    };
    // Initial packets carry the defaults.
    EXPECT_EQ(portInt(0), 0);
    // Field 1 carries IN's default 1.0 and field 2 Channel's 0.5; across these checks a field
    // index is the parameter's leading number plus one (Channel 1 to 2, 0dB Ref 4 to 5, PeakHold 9
    // to 10).
    EXPECT_EQ(portFloat(1), 1.0f);
    EXPECT_EQ(portFloat(2), 0.5f);

    instance.automate("MasterBypassID", 1.0, AAX_eUpdateSource_Unspecified);
    instance.automate("1: Channel", 0.25, AAX_eUpdateSource_Unspecified);
    instance.automate("9: PeakHold", 1.0, AAX_eUpdateSource_Unspecified);
    EXPECT_EQ(portInt(0), 1);
    EXPECT_EQ(portFloat(2), 0.25f);
    EXPECT_EQ(portFloat(10), 1.0f);
    // Out-of-range host values reach the port limited.
    instance.automate("4: 0dB Ref", 3.0, AAX_eUpdateSource_Unspecified);
    // 3.0 from the host arrives at field 5 as 1.0.
    EXPECT_EQ(portFloat(5), 1.0f);
    EXPECT_EQ(instance.automate("no such id", 0.5, AAX_eUpdateSource_Unspecified),
              AAX_ERROR_INVALID_PARAMETER_ID);
}

TEST_F(ParametersTest, TouchedHostEditIsWrittenBackAndKept)
{
    Instance instance(bundle(), kStereo);
    // Automation playback and chunk restores are not edits to pass on.
    instance.automate("2: Peak", 1.0, AAX_eUpdateSource_Unspecified);
    instance.automate("2: Peak", 0.0, AAX_eUpdateSource_Chunk);
    EXPECT_TRUE(instance.automationCalls.empty());

    // The user's own edit at the host: passed on, written back once.
    ASSERT_EQ(instance.userEdit("2: Peak", 1.0), AAX_SUCCESS);
    // The edit is recorded as touch, set with six decimals, release, in that order, and nothing
    // more.
    const std::vector<std::string> expected = {"touch 2: Peak", "set 2: Peak 1.000000",
                                               "release 2: Peak"};
    EXPECT_EQ(instance.automationCalls, expected);
    EXPECT_EQ(instance.value("2: Peak"), 1.0);

    // The preset model recorded the edit: the product state carries it.
    Instance fresh(bundle(), kStereo);
    AAX_Result result;
    // The edited instance's 'All ' chunk, loaded into a fresh instance, must bring Peak at 1.0
    // with it.
    std::vector<char> chunk = getChunk(*instance.parameters, kAllChunk, &result);
    ASSERT_EQ(result, AAX_SUCCESS);
    ASSERT_EQ(fresh.parameters->SetChunk(kAllChunk, asChunk(chunk)), AAX_SUCCESS);
    EXPECT_EQ(fresh.value("2: Peak"), 1.0);
}
} // namespace
} // namespace AaxTestHost
