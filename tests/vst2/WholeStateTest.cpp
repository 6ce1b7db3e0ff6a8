// States a host hands back that are not whole: the version word not ours,
// a value of the product state that is not a number, random damage. Such a
// state fails (-1) and changes nothing the host, the processor or the
// editor sees; one that loads reaches all of them, and they agree with what
// the plug-in saves next.

#include "OffscreenWindows.h"
#include "OpenedWrapper.h"
#include "ParameterTable.h"
#include "ProcessorRuns.h"
#include "ProductStateBytes.h"
#include "QorKestrinEffect.h"
#include "QorVST24EditorWrapper.h"
#include "QorViewWrapper.h"
#include "ShownSettings.h"
#include "Vst2Host.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace QorVst2Test
{
namespace
{
using QorTestSupport::ProcessorRuns;

struct Plugin : OpenedWrapper
{
    Plugin() : OpenedWrapper(hostCallback) {}

    bool openEditor()
    {
        static int parent = 0; // stands for the host's window
        return dispatch(effEditOpen, 0, 0, &parent) == 1;
    }
    std::map<int, double> shown() const
    {
        auto* adapter = static_cast<Brelvik::QorVST24EditorWrapper*>(object->getEditor());
        Brelvik::QorViewWrapper* view = adapter->getView();
        return shownSettings(view ? view->getEditor() : nullptr);
    }
    // After a block, so that the processor has taken what it was handed.
    ProcessorRuns runs()
    {
        float* none[2] = {nullptr, nullptr};
        object->processReplacing(none, none, 0);
        return QorTestSupport::runsOf(
            *static_cast<QorKestrinEffect*>(object->getProductProcessor()));
    }
    std::vector<float> hostValues()
    {
        std::vector<float> values;
        for (int i = 0; i < 10; ++i)
            values.push_back(object->getParameter(i));
        return values;
    }
};

// Everything a load may change.
struct Seen
{
    std::vector<uint8_t> saved;
    std::vector<float> hostValues;
    ProcessorRuns runs;
    std::map<int, double> shown;
    std::string programName;

    bool operator==(const Seen& o) const
    {
        return saved == o.saved && hostValues == o.hostValues && runs == o.runs &&
               shown == o.shown && programName == o.programName;
    }
};

Seen seen(Plugin& plugin)
{
    plugin.dispatch(effEditIdle);
    char name[kVstMaxProgNameLen + 1] = {};
    plugin.dispatch(effGetProgramName, 0, 0, name);
    return {plugin.chunk(), plugin.hostValues(), plugin.runs(), plugin.shown(), name};
}

class WholeStateTest : public ::testing::Test
{
protected:
    void SetUp() override { host().reset(); }
    qortest::OffscreenWindows windows;
};
} // namespace

TEST_F(WholeStateTest, AStateLoadsWholeOrChangesNothing)
{
    std::vector<uint8_t> saved;
    {
        Plugin source;
        const float values[10] = {0.0f, 0.25f, 1.0f, 0.0f, 0.25f, 1.0f, 0.5f, 0.5f, 0.5f, 1.0f};
        for (VstInt32 i = 0; i < 10; ++i)
            source.object->setParameter(i, values[i]);
        saved = source.chunk();
    }
    Plugin plugin;
    ASSERT_TRUE(plugin.openEditor());
    plugin.object->setParameter(kParamChannel, 0.75f);
    plugin.object->setParameter(kParamZeroDbRef, 0.75f);
    const std::vector<uint8_t> start = plugin.chunk();

    int refused = 0;
    for (const auto& m : QorTestSupport::stateMutations(saved, 60, 11))
    {
        ASSERT_EQ(plugin.load(start), 0);
        const Seen before = seen(plugin);
        const size_t callsBefore = host().calls.size();

        const VstIntPtr result = plugin.load(m.bytes);
        if (m.mustBeRefused)
        {
            EXPECT_EQ(result, -1) << m.what;
        }
        if (result != 0)
        {
            ++refused;
            EXPECT_EQ(result, -1) << m.what;
            EXPECT_EQ(host().calls.size(), callsBefore) << m.what;
            EXPECT_TRUE(seen(plugin) == before) << m.what;
            continue;
        }
        const Seen after = seen(plugin);
        const std::vector<float>& v = after.hostValues;
        const QorTestSupport::SavedState next = QorTestSupport::readSavedState(after.saved);
        ASSERT_TRUE(next.valid) << m.what;
        EXPECT_EQ(v[kParamIn], static_cast<float>(next.in)) << m.what;
        EXPECT_EQ(v[kParamChannel], static_cast<float>(next.channel)) << m.what;
        for (int index : {kParamPeak, kParamRms, kParamZeroDbRef, kParamRange, kParamPeakHold})
        {
            EXPECT_EQ(v[index], next.values[index]) << m.what << " parameter " << index;
            EXPECT_EQ(after.shown.at(index), v[index]) << m.what << " parameter " << index;
        }
        EXPECT_EQ(after.runs, QorTestSupport::runsFor(v[kParamIn], v[kParamChannel],
                                                      v[kParamZeroDbRef], v[kParamPeakHold]))
            << m.what;
    }
    EXPECT_GE(refused, 7);
}
} // namespace QorVst2Test
