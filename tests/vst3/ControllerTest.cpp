/*
 * Tests the edit controller as a host sees it. The tests cover its 43 registered parameters and
 * their order, display texts, the refusal of typed values, and which ids keep a value that is set.
 * They also cover how a component state is applied and refused, and the behaviour of views and a
 * second initialize. Each test makes a fresh instance through makeInstance and talks only to its
 * IEditController; narrow turns TChar strings into std::string for comparison.
 */
#include "Vst3TestSupport.h"

#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstunits.h"

#include <cstring>
#include <limits>
#include <string>

namespace QorTestHost
{
using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// Keeps the low byte of each TChar, which is exact for the ASCII texts expected here.
std::string narrow(const TChar* text)
{
    std::string out;
    for (; *text; ++text)
        out += static_cast<char>(*text);
    return out;
}

// Fails the test if the controller gives no text, but returns the narrowed text either way.
std::string textOf(IEditController* controller, ParamID id, double value)
{
    String128 text = {};
    EXPECT_EQ(controller->getParamStringByValue(id, value, text), kResultOk);
    return narrow(text);
}

} // namespace

using ControllerTest = Vst3Test;

TEST_F(ControllerTest, RegistersFortyThreeParametersInOrder)
{
    auto instance = makeInstance();
    IEditController* controller = instance->controller;
    ASSERT_EQ(controller->getParameterCount(), 43);

    struct Expected
    {
        ParamID id;
        const char* title;
        const char* shortTitle;
        int32 flags;
        int32 steps;
        double defaultValue;
    };
    const int32 automate = ParameterInfo::kCanAutomate;
    const int32 readOnly = ParameterInfo::kIsReadOnly;
    // The seven user parameters come first in id order, skipping ids 6 to 8. A stepCount of 2
    // means three positions, and IN's stepCount of 1 means two.
    const Expected users[] = {
        {0, "IN", "IN", automate, 1, 1.0},
        {1, "Channel", "Channel", automate, 0, 0.5},
        {2, "Peak", "Peak", automate, 2, 0.5},
        {3, "RMS", "RMS", automate, 2, 0.5},
        {4, "0dB Ref", "0dB Ref", automate, 0, 0.5},
        {5, "Range", "Range", automate, 2, 0.5},
        {9, "PeakHold", "PeakHol", automate, 2, 0.0},
    };
    // Parameters are fetched by index rather than id, so index runs across all three groups and
    // checks their order.
    int32 index = 0;
    ParameterInfo info;
    for (const Expected& e : users)
    {
        ASSERT_EQ(controller->getParameterInfo(index++, info), kResultOk);
        EXPECT_EQ(info.id, e.id);
        EXPECT_EQ(narrow(info.title), e.title);
        EXPECT_EQ(narrow(info.shortTitle), e.shortTitle);
        EXPECT_EQ(narrow(info.units), "");
        EXPECT_EQ(info.flags, e.flags) << e.title;
        EXPECT_EQ(info.stepCount, e.steps) << e.title;
        EXPECT_EQ(info.defaultNormalizedValue, e.defaultValue) << e.title;
        EXPECT_EQ(info.unitId, kRootUnitId);
    }
    // Next come 34 read-only entries for ids 24 to 57, each titled with a single space except 29.
    for (ParamID id = 24; id <= 57; ++id)
    {
        ASSERT_EQ(controller->getParameterInfo(index++, info), kResultOk);
        EXPECT_EQ(info.id, id);
        EXPECT_EQ(narrow(info.title), id == 29 ? "Display" : " ");
        EXPECT_EQ(narrow(info.shortTitle), id == 29 ? "Display" : " ");
        EXPECT_EQ(info.flags, readOnly);
        EXPECT_EQ(info.stepCount, 0);
        EXPECT_EQ(info.defaultNormalizedValue, 0.0);
    }
    ASSERT_EQ(controller->getParameterInfo(index++, info), kResultOk);
    EXPECT_EQ(info.id, 76u);
    EXPECT_EQ(narrow(info.title), "Bypass");
    EXPECT_EQ(info.flags, ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass);
    EXPECT_EQ(info.stepCount, 1);
    ASSERT_EQ(controller->getParameterInfo(index++, info), kResultOk);
    EXPECT_EQ(info.id, 120u);
    EXPECT_EQ(narrow(info.title), "Processing");
    EXPECT_EQ(info.flags, readOnly);
    // Index 43 is one past the last parameter and must be refused.
    EXPECT_NE(controller->getParameterInfo(index, info), kResultOk);

    // Hosts ask the controller for its units; every parameter is in the root.
    FUnknownPtr<IUnitInfo> units(controller);
    ASSERT_TRUE(units);
    EXPECT_EQ(units->getProgramListCount(), 0);
}

TEST_F(ControllerTest, DisplayTextsComeFromTheProductAndFromLimitedValues)
{
    auto instance = makeInstance();
    IEditController* controller = instance->controller;
    // Values outside 0..1 are limited before the text is made, so parameter 4 at 2.0 reads like 4
    // at 1.0, and Processing at 3.0 reads 1.0000. A NaN for Channel reads Mid, like 0.0.
    struct Case
    {
        ParamID id;
        double value;
        const char* text;
    } cases[] = {
        {0, 0.0, "Off"},
        {0, 1.0, "On"},
        {1, 0.75, "Right"},
        {1, 0.0, "Mid"},
        {4, 0.5, "-20.0"},
        {4, 1.0, "0.0"},
        {5, 1.0, "48dB"},
        {9, 0.5, "2s"},
        {2, 7.0, "line"},
        {2, -3.0, "off"},
        {4, 2.0, "0.0"},
        {4, -1.0, "-40.0"},
        {1, std::numeric_limits<double>::quiet_NaN(), "Mid"},
        {76, 1.0, "On"},
        {120, 0.5, "0.5000"},
        {120, 3.0, "1.0000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textOf(controller, c.id, c.value), c.text) << c.id << " at " << c.value;
}

TEST_F(ControllerTest, ProductParametersCannotBeSetByTyping)
{
    auto instance = makeInstance();
    ParamValue value = 0.25;
    String128 on = {'O', 'n', 0};
    // Neither the On text nor a plain number converts back to a value for these ids.
    EXPECT_NE(instance->controller->getParamValueByString(0, on, value), kResultOk);
    String128 number = {'0', '.', '5', 0};
    EXPECT_NE(instance->controller->getParamValueByString(4, number, value), kResultOk);
}

TEST_F(ControllerTest, HostValuesReachOnlyTheParametersThatKeepThem)
{
    auto instance = makeInstance();
    IEditController* controller = instance->controller;
    // The heartbeat leaves "Processing" alone.
    EXPECT_EQ(controller->setParamNormalized(120, 0.5), kResultOk);
    EXPECT_EQ(controller->getParamNormalized(120), 0.0);
    // A band meter passes on without touching its parameter object.
    EXPECT_EQ(controller->setParamNormalized(30, 0.4), kResultOk);
    EXPECT_EQ(controller->getParamNormalized(30), 0.0);
    // Bypass and user parameters keep their values, limited to 0..1.
    EXPECT_EQ(controller->setParamNormalized(76, 0.6), kResultOk);
    EXPECT_EQ(controller->getParamNormalized(76), 0.6);
    // 1.5 is stored as 1.0 and NaN as 0.0, so a kept value never lies outside 0..1.
    EXPECT_EQ(controller->setParamNormalized(4, 1.5), kResultOk);
    EXPECT_EQ(controller->getParamNormalized(4), 1.0);
    EXPECT_EQ(controller->setParamNormalized(4, std::numeric_limits<double>::quiet_NaN()),
              kResultOk);
    EXPECT_EQ(controller->getParamNormalized(4), 0.0);
    // Unregistered indices and notifications pass without failing.
    EXPECT_EQ(controller->setParamNormalized(7, 0.3), kResultOk);
    EXPECT_EQ(controller->setParamNormalized(117, 1.0), kResultOk);
}

TEST_F(ControllerTest, ComponentStateAppliesWhatLiesInRange)
{
    auto instance = makeInstance();
    IEditController* controller = instance->controller;
    // Eleven doubles, one per slot; -1.0 in slot 1 marks Channel as never set, so it keeps its
    // 0.5.
    std::unique_ptr<MemoryStream> stream(
        streamOfDoubles({0.0, -1.0, 1.0, 0.0, 0.25, 1.0, 0.5, 0.5, 0.5, 1.0, 1.0}));
    EXPECT_EQ(controller->setComponentState(stream.get()), kResultOk);
    EXPECT_EQ(controller->getParamNormalized(0), 0.0);
    EXPECT_EQ(controller->getParamNormalized(1), 0.5) << "-1.0 means never set";
    EXPECT_EQ(controller->getParamNormalized(2), 1.0);
    EXPECT_EQ(controller->getParamNormalized(4), 0.25);
    EXPECT_EQ(controller->getParamNormalized(9), 1.0);
    EXPECT_EQ(controller->getParamNormalized(76), 1.0);

    // A stream the processor refuses is refused here too, with nothing
    // applied; a null stream is accepted.
    std::unique_ptr<MemoryStream> cut(streamOfDoubles({0.75, 7.0, 0.0}));
    EXPECT_EQ(controller->setComponentState(cut.get()), kResultFalse);
    EXPECT_EQ(controller->getParamNormalized(0), 0.0);
    EXPECT_EQ(controller->getParamNormalized(2), 1.0);
    EXPECT_EQ(controller->getParamNormalized(76), 1.0);
    EXPECT_EQ(controller->setComponentState(nullptr), kResultOk);
}

TEST_F(ControllerTest, SecondInitializeIsRefusedAndOnlyTheEditorViewExists)
{
    auto instance = makeInstance();
    Vst::HostApplication context;
    // initialize on a controller that is already initialized fails, and the registered parameters
    // stay as they were.
    EXPECT_NE(instance->controller->initialize(&context), kResultOk);
    EXPECT_EQ(instance->controller->getParameterCount(), 43);
    // View names are matched case-sensitively: only "editor" gives a view, which the caller
    // releases.
    EXPECT_EQ(instance->controller->createView("Editor"), nullptr);
    IPlugView* view = instance->controller->createView("editor");
    ASSERT_NE(view, nullptr);
    view->release();
}

} // namespace QorTestHost
