// The module's entry, the effect record and what the dispatcher tells a host
// about the plug-in, its parameters and its program.

#include "Vst2Host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace QorVst2Test
{
namespace
{

// Every test starts from a reset shared host and a loaded module entry; a failed ASSERT in SetUp
// skips the test body, so no test runs against a missing entry.
class EffectRecordTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // host() is shared by all tests, so it is reset before each one; otherwise the version of
        // 0 set at the end of the first test would make every later entry call return null.
        host().reset();
        // moduleError() carries the loader's reason, so a module that did not load is reported
        // here rather than as a crash in the first dispatch.
        ASSERT_NE(module().entry(), nullptr) << moduleError();
    }
};

TEST_F(EffectRecordTest, BothEntryNamesMakeAnEffectAndRefuseAHostWithoutVersion)
{
    // The legacy export "main" must build the same kind of record as the regular entry, so both go
    // through the same magic check below.
    auto legacy = reinterpret_cast<PluginEntry>(module().symbol("main"));
    ASSERT_NE(legacy, nullptr);
    for (PluginEntry entry : {module().entry(), legacy})
    {
        // Each Vst2Instance lives only for one loop pass, so the first record is torn down before
        // the second entry is called.
        Vst2Instance instance(entry(hostCallback));
        ASSERT_NE(instance.record(), nullptr);
        EXPECT_EQ(instance.record()->magic, vstFourCharCode('V', 's', 't', 'P'));
    }
    EXPECT_NE(module().symbol("InitDll"), nullptr);
    EXPECT_NE(module().symbol("ExitDll"), nullptr);
    // Nothing else of the module is visible to the host.
    for (const char* hidden : {"ModuleEntry", "GetPluginFactory", "createEffect", "copyVstString"})
        EXPECT_EQ(module().symbol(hidden), nullptr) << hidden;

    // With version 0 the host answers audioMasterVersion with 0, and the entry must refuse it by
    // returning null; a null callback must be refused the same way.
    host().version = 0;
    EXPECT_EQ(module().entry()(hostCallback), nullptr);
    EXPECT_EQ(module().entry()(nullptr), nullptr);
}

TEST_F(EffectRecordTest, RecordDescribesATwoInTwoOutAnalyzerWithChunks)
{
    Vst2Instance instance(module().entry()(hostCallback));
    const AEffect& e = *instance.record();
    EXPECT_EQ(e.uniqueID, vstFourCharCode('Q', 'o', 'k', 'n'));
    // The literal pins the byte order of vstFourCharCode: the first character, 'Q' (0x51), lands
    // in the top byte.
    EXPECT_EQ(e.uniqueID, 0x516f6b6e);
    EXPECT_EQ(e.numInputs, 2);
    EXPECT_EQ(e.numOutputs, 2);
    EXPECT_EQ(e.numParams, 10);
    EXPECT_EQ(e.numPrograms, 1);
    EXPECT_EQ(e.version, 1);
    EXPECT_EQ(e.initialDelay, 0);
    EXPECT_EQ(e.ioRatio, 1.0f);
    // These are the exact flags before a sample rate is set: effFlagsNoSoundInStop is not among
    // them here, but it is checked after effSetSampleRate below.
    EXPECT_EQ(e.flags, effFlagsCanReplacing | effFlagsCanDoubleReplacing | effFlagsProgramChunks |
                           effFlagsHasEditor);
    EXPECT_NE(e.processReplacing, nullptr);
    EXPECT_NE(e.processDoubleReplacing, nullptr);

    // The editor's rectangle is known before it opens: the analyzer panel
    // below the preset bar.
    ERect* rect = nullptr;
    ASSERT_EQ(instance.dispatch(effEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->top, 0);
    EXPECT_EQ(rect->left, 0);
    EXPECT_EQ(rect->right, 778);
    EXPECT_EQ(rect->bottom, 231 + 28);
    // A null rectangle pointer gets 0 and nothing written, so a host that passes no out-pointer is
    // answered without a crash.
    EXPECT_EQ(instance.dispatch(effEditGetRect, 0, 0, nullptr), 0);
    EXPECT_EQ(instance.dispatch(effEditKeyDown, 'a', 0), 0) << "no open editor takes keys";

    // The sample rate travels in the float argument; after it the record gains
    // effFlagsNoSoundInStop, and the latency stays 0.
    instance.dispatch(effSetSampleRate, 0, 0, nullptr, 44100.0f);
    EXPECT_EQ(instance.record()->flags & effFlagsNoSoundInStop, effFlagsNoSoundInStop);
    EXPECT_EQ(instance.record()->initialDelay, 0);
}

TEST_F(EffectRecordTest, ProductTextsAreBoundedToTheirHostBuffers)
{
    auto instance = openInstance();
    // text() reads through a buffer of the SDK's maximum length for each opcode, so a name that
    // overran its bound would fail these comparisons.
    EXPECT_EQ(instance->text(effGetEffectName, 0, kVstMaxEffectNameLen), "Qor Kestrin");
    EXPECT_EQ(instance->text(effGetVendorString, 0, kVstMaxVendorStrLen), "Brelvik");
    EXPECT_EQ(instance->text(effGetProductString, 0, kVstMaxProductStrLen),
              "Qor Kestrin - 31 band spectrum analyzer");
    EXPECT_EQ(instance->dispatch(effGetVendorVersion), 65537);
    EXPECT_EQ(instance->dispatch(effCanDo, 0, 0, const_cast<char*>("receiveVstEvents")), 0);
    EXPECT_EQ(instance->dispatch(effGetTailSize), 0);
    EXPECT_EQ(instance->dispatch(effSetBypass, 0, 1), 0);
    // 2400 is the VST 2.4 version number that hosts expect from effGetVstVersion.
    EXPECT_EQ(instance->dispatch(effGetVstVersion), 2400);
    // Opcodes that write into a host buffer do nothing without one.
    for (VstInt32 opcode :
         {effGetEffectName, effGetParamName, effGetParamDisplay, effGetProgramName,
          effGetProgramNameIndexed, effGetChunk, effGetParameterProperties, effSetProgramName})
        EXPECT_EQ(instance->dispatch(opcode, 0, 0, nullptr), 0) << "opcode " << opcode;
}

TEST_F(EffectRecordTest, ParametersShowTheirNamesDisplaysAndAutomation)
{
    auto instance = openInstance();
    struct Case
    {
        const char* name;
        const char* display; // of the initial value
        bool automatable;
    } cases[10] = {{"IN", "On", true},       {"Channel", "L+R", true},   {"Peak", "marks", true},
                   {"RMS", "bars", true},    {"0dB Ref", "-20.0", true}, {"Range", "32dB", true},
                   {" ", " ", false},        {" ", " ", false},          {" ", " ", false},
                   {"PeakHold", "off", true}};
    // All ten indices are checked: 6 to 8 answer a single space for both name and display and
    // cannot be automated, and no parameter has a unit label.
    for (VstInt32 i = 0; i < 10; ++i)
    {
        EXPECT_EQ(instance->text(effGetParamName, i, kVstMaxParamStrLen), cases[i].name) << i;
        EXPECT_EQ(instance->text(effGetParamDisplay, i, kVstMaxParamStrLen), cases[i].display) << i;
        EXPECT_EQ(instance->text(effGetParamLabel, i, kVstMaxParamStrLen), "") << i;
        EXPECT_EQ(instance->dispatch(effCanBeAutomated, i), cases[i].automatable ? 1 : 0) << i;
    }
}

TEST_F(EffectRecordTest, SetAndGetParameterKeepTheHostValue)
{
    auto instance = openInstance();
    // Index 2 starts at 0.5, which displays "marks"; a set of 1.0 is read back unchanged and
    // displays "line".
    EXPECT_FLOAT_EQ(instance->getParameter(2), 0.5f);
    instance->setParameter(2, 1.0f);
    EXPECT_EQ(instance->getParameter(2), 1.0f);
    EXPECT_EQ(instance->text(effGetParamDisplay, 2, kVstMaxParamStrLen), "line");
    // Index 4 shows "-20.0" by default, and 0.0 moves it to "-40.0".
    instance->setParameter(4, 0.0f);
    EXPECT_EQ(instance->text(effGetParamDisplay, 4, kVstMaxParamStrLen), "-40.0");
    // Outside the host's range: the index answers 0 and nothing breaks.
    instance->setParameter(-1, 0.3f);
    instance->setParameter(5000, 0.3f);
    EXPECT_EQ(instance->getParameter(-1), 0.0f);
    // Index 76 lies past the ten parameters, so it reads 0 just as -1 does.
    EXPECT_EQ(instance->getParameter(76), 0.0f);
    // Out-of-range names answer " ", the same text as the unused slots 6 to 8.
    EXPECT_EQ(instance->text(effGetParamName, 500, kVstMaxParamStrLen), " ");
}

TEST_F(EffectRecordTest, DisplaysOfValuesOutsideTheRangeShowTheLimitedValue)
{
    auto instance = openInstance();
    struct Case
    {
        VstInt32 index;
        float value;
        const char* display;
    } cases[] = {{2, 5.0f, "line"},
                 {2, -3.0f, "off"},
                 {5, 1.7f, "48dB"},
                 {9, std::numeric_limits<float>::quiet_NaN(), "off"},
                 {4, std::numeric_limits<float>::infinity(), "0.0"},
                 {1, -0.5f, "Mid"}};
    for (const Case& c : cases)
    {
        instance->setParameter(c.index, c.value);
        EXPECT_EQ(instance->text(effGetParamDisplay, c.index, kVstMaxParamStrLen), c.display)
            << "index " << c.index << " value " << c.value;
    }
}

TEST_F(EffectRecordTest, ParameterPropertiesGiveStepsAndShortLabels)
{
    auto instance = openInstance();
    struct Case
    {
        VstInt32 index;
        VstInt32 flags;
        float step;
        const char* label;
    } cases[] = {{0, kVstParameterIsSwitch | kVstParameterUsesFloatStep, 1.0f, "IN"},
                 {1, kVstParameterUsesFloatStep, 0.001f, "Channel"},
                 {2, kVstParameterUsesFloatStep, 0.5f, "Peak"},
                 {4, kVstParameterUsesFloatStep, 0.001f, "0dB Ref"},
                 {5, kVstParameterUsesFloatStep, 0.5f, "Range"},
                 {7, kVstParameterUsesFloatStep, 0.001f, " "},
                 {9, kVstParameterUsesFloatStep, 0.5f, "PeakHol"}};
    for (const Case& c : cases)
    {
        VstParameterProperties p;
        // The 0x5a fill means any field the dispatcher leaves unwritten fails the checks, instead
        // of passing by chance on a zeroed struct.
        std::memset(&p, 0x5a, sizeof p);
        EXPECT_EQ(instance->dispatch(effGetParameterProperties, c.index, 0, &p), 1);
        EXPECT_EQ(p.flags, c.flags) << c.index;
        EXPECT_FLOAT_EQ(p.stepFloat, c.step) << c.index;
        EXPECT_FLOAT_EQ(p.smallStepFloat, c.step) << c.index;
        EXPECT_FLOAT_EQ(p.largeStepFloat, c.step) << c.index;
        // Both labels carry the same text, so "PeakHold" comes back as the seven-character
        // "PeakHol" in each.
        EXPECT_STREQ(p.label, c.label) << c.index;
        EXPECT_STREQ(p.shortLabel, c.label) << c.index;
    }
}

TEST_F(EffectRecordTest, TheSingleProgramShowsThePresetModelsName)
{
    auto instance = openInstance();
    EXPECT_EQ(instance->dispatch(effGetProgram), 0);
    instance->dispatch(effSetProgram, 0, 0);
    EXPECT_EQ(instance->dispatch(effGetProgram), 0);
    const std::string initial = instance->text(effGetProgramName, 0, kVstMaxProgNameLen);
    EXPECT_FALSE(initial.empty());

    // The 30-character name is cut to 23 characters when read back, which fits the 24-byte
    // program-name buffer with its terminator.
    char longName[] = "A name of thirty characters!!!";
    ASSERT_EQ(std::strlen(longName), 30u);
    instance->dispatch(effSetProgramName, 0, 0, longName);
    EXPECT_EQ(instance->text(effGetProgramName, 0, kVstMaxProgNameLen), std::string(longName, 23));
    char shortName[] = "Mix";
    instance->dispatch(effSetProgramName, 0, 0, shortName);
    EXPECT_EQ(instance->text(effGetProgramName, 0, kVstMaxProgNameLen), "Mix");

    struct Case
    {
        VstInt32 index;
        const char* name;
    } cases[] = {{0, "Default"}, {14, "Curves Lrg Rng Hold 10s"},
                 {15, "Init"},   {16, ""},
                 {20, ""},       {600, ""},
                 {-1, ""}};
    // Indices 0 to 15 have names; 16 and beyond, and negative indices, write an empty string and
    // still answer 1. A null buffer answers 0 for every index.
    for (const Case& c : cases)
    {
        EXPECT_EQ(instance->dispatch(effGetProgramNameIndexed, c.index, 0, nullptr), 0);
        char text[64];
        // The 0x5a fill shows that the terminator is written even when the name is empty.
        std::memset(text, 0x5a, sizeof text);
        EXPECT_EQ(instance->dispatch(effGetProgramNameIndexed, c.index, 0, text), 1) << c.index;
        EXPECT_STREQ(text, c.name) << c.index;
    }
    // The factory presets between "Default" and "Init" must all have names.
    for (VstInt32 i = 1; i < 15; ++i)
        EXPECT_FALSE(instance->text(effGetProgramNameIndexed, i, kVstMaxProgNameLen).empty())
            << "factory preset " << i;
}

TEST_F(EffectRecordTest, SpeakerArrangementsAcceptMonoAndStereoOnly)
{
    auto instance = openInstance();
    struct Case
    {
        VstInt32 in, out;
        bool accepted;
    } cases[] = {{1, 1, true},  {1, 2, true},  {2, 2, true},  {2, 1, false},
                 {0, 2, false}, {6, 6, false}, {-1, 2, false}};
    for (const Case& c : cases)
    {
        // The input arrangement goes through the value argument as an integer and the output
        // through ptr. Only mono or stereo input to an output at least as wide is accepted: 2 in
        // to 1 out, zero channels, six channels and negative counts are all refused.
        VstSpeakerArrangement in{};
        VstSpeakerArrangement out{};
        in.numChannels = c.in;
        out.numChannels = c.out;
        EXPECT_EQ(
            instance->dispatch(effSetSpeakerArrangement, 0, reinterpret_cast<VstIntPtr>(&in), &out),
            c.accepted ? 1 : 0)
            << c.in << " in, " << c.out << " out";
    }
    // With neither arrangement given, the call refuses instead of reading through a null pointer.
    EXPECT_EQ(instance->dispatch(effSetSpeakerArrangement, 0, 0, nullptr), 0);
}

} // namespace
} // namespace QorVst2Test
