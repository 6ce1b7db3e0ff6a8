// Two threads setting one parameter at the same moment: automation on the
// audio thread against the UI thread, a control surface or the editor's own
// edit. Whichever write comes last, the processor must run with the value
// the host reads back once both calls have returned, or a saved session
// holds one value while the plug-in plays another.

#include "OffscreenWindows.h"
#include "OpenedWrapper.h"
#include "ParameterValueCache.h"
#include "QorKestrinEffect.h"
#include "QorVST24EditorWrapper.h"
#include "QorViewWrapper.h"
#include "SimultaneousRounds.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>

namespace
{
using QorVst2Test::RoundLimits;
using QorVst2Test::runSimultaneousRounds;
using std::chrono::milliseconds;

constexpr int kReference = 4;

VstIntPtr quietHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float)
{
    return opcode == audioMasterVersion ? kVstVersion : 0;
}

struct Instance : QorVst2Test::OpenedWrapper
{
    Instance() : OpenedWrapper(quietHost) {}
    QorKestrinEffect& processor()
    {
        return *static_cast<QorKestrinEffect*>(object->getProductProcessor());
    }
    // The processor's owner takes its next call: a block without audio.
    void emptyBlock()
    {
        float* none[2] = {nullptr, nullptr};
        object->processReplacing(none, none, 0);
    }
};

// Each round's two values differ from both of the round before, so that
// neither write is ever one of a value already held.
float firstValue(int round) { return round % 2 ? 0.3f : 0.2f; }
float secondValue(int round) { return round % 2 ? 0.7f : 0.9f; }

// The reference gain a processor runs with for each of those host values.
std::map<float, double> referenceGains()
{
    std::map<float, double> gains;
    Instance reference;
    for (float value : {0.2f, 0.3f, 0.7f, 0.9f})
    {
        reference.object->setParameter(kReference, value);
        reference.emptyBlock();
        gains[value] = reference.processor().referenceGain();
    }
    return gains;
}

// Counts the rounds after which the processor and the host disagree.
struct Agreement
{
    explicit Agreement(Instance& plugin) : plugin(plugin) {}
    Instance& plugin;
    const std::map<float, double> gains = referenceGains();
    int diverged = 0;
    std::string example;

    void check(int round)
    {
        plugin.emptyBlock();
        const float host = plugin.object->getParameter(kReference);
        const double running = plugin.processor().referenceGain();
        const auto expected = gains.find(host);
        if (expected != gains.end() && expected->second == running) return;
        if (diverged++ == 0)
            example = "round " + std::to_string(round) + ": the host holds " +
                      std::to_string(host) + ", the processor runs with gain " +
                      std::to_string(running);
    }
};

class ParameterRaceTest : public ::testing::Test
{
protected:
    qortest::OffscreenWindows windows;
};

TEST_F(ParameterRaceTest, TwoHostThreadsLeaveTheProcessorWithTheValueTheHostReads)
{
    Instance plugin;
    Agreement agreement(plugin);
    // The audio thread's automation and the UI thread's (or a control
    // surface's) edit, both through effSetParameter.
    const int rounds = runSimultaneousRounds(
        RoundLimits{200, 5000, milliseconds(3000)},
        [&](int round) { plugin.object->setParameter(kReference, firstValue(round)); },
        [&](int round) { plugin.object->setParameter(kReference, secondValue(round)); },
        [&](int round) { agreement.check(round); });
    EXPECT_EQ(agreement.diverged, 0) << "of " << rounds << " rounds; " << agreement.example;
}

TEST_F(ParameterRaceTest, AnEditorEditAgainstAutomationLeavesBothOnOneValue)
{
    Instance plugin;
    static int parent = 0;
    ASSERT_EQ(plugin.dispatch(effEditOpen, 0, 0, &parent), 1);
    Brelvik::QorViewWrapper* view =
        static_cast<Brelvik::QorVST24EditorWrapper*>(plugin.object->getEditor())->getView();
    ASSERT_NE(view, nullptr);
    Agreement agreement(plugin);
    // The editor's edit runs longer before it stores its value than a
    // host's setParameter, so the two meet less often: more rounds.
    const int rounds = runSimultaneousRounds(
        RoundLimits{200, 10000, milliseconds(4000)},
        [&](int round) { view->notifyHost(kReference, firstValue(round)); },
        [&](int round) { plugin.object->setParameter(kReference, secondValue(round)); },
        [&](int round) { agreement.check(round); });
    EXPECT_EQ(agreement.diverged, 0) << "of " << rounds << " rounds; " << agreement.example;
    plugin.dispatch(effEditClose);
}

// The cache alone, in two cases: automation on the audio thread, which takes
// its block's changes and then sets the value, against the controller side
// storing either a host edit or a value of the product's. Whichever write
// completes last decides: after a host edit the processor runs with the
// host's value limited to 0..1; after a product value with that value, while
// the host keeps its own. Nothing a writer marked is lost to the processor.
TEST(ParameterValueCacheRaceTest, TheLastWriteDecidesForTheHostAndTheProcessorAlike)
{
    constexpr int kIndex = 4;
    for (const bool productSecond : {false, true})
    {
        SCOPED_TRACE(productSecond ? "host edit against product value" : "two host edits");
        Brelvik::ParameterValueCache cache;
        // What the processor runs with, as the audio thread took it.
        double running = cache.processorValue(kIndex);
        auto takeChanges = [&]
        {
            Brelvik::TakenValues taken;
            cache.takeDspChanges(taken);
            if (taken.taken[kIndex]) running = taken.values[kIndex];
        };
        // Out-of-range values show that the processor's value is the host's limited.
        auto automation = [](int round) { return round % 2 ? 0.3f : 1.5f; };
        auto hostEdit = [](int round) { return round % 2 ? 0.7f : -0.25f; };
        auto productValue = [](int round) { return round % 2 ? 0.6 : 0.1; };
        int wrong = 0;
        std::string example;
        const int rounds = runSimultaneousRounds(
            RoundLimits{200, 10000, milliseconds(3000)},
            [&](int round)
            {
                takeChanges();
                cache.storeHostValue(kIndex, automation(round));
            },
            [&](int round)
            {
                if (productSecond)
                    cache.storeProductValue(kIndex, productValue(round));
                else
                    cache.storeHostValue(kIndex, hostEdit(round));
            },
            [&](int round)
            {
                takeChanges();
                const float host = cache.hostValue(kIndex);
                const double processor = cache.processorValue(kIndex);
                const double hostLimited = limitNormalized(host);
                const bool serial =
                    productSecond
                        ? host == automation(round) &&
                              (processor == hostLimited ||
                               processor == static_cast<float>(productValue(round)))
                        : (host == automation(round) || host == hostEdit(round)) &&
                              processor == hostLimited;
                if (serial && running == processor) return;
                if (wrong++ == 0)
                    example = "round " + std::to_string(round) + ": host " +
                              std::to_string(host) + ", processor " +
                              std::to_string(processor) + ", taken " + std::to_string(running);
            });
        EXPECT_EQ(wrong, 0) << "of " << rounds << " rounds; " << example;
    }
}

} // namespace
