// The VST3 editor in a host that hands an output parameter to the controller
// only when its value changes (Ardour does), while the blocks come now with
// output changes and now without, so that the outputs reach the controller
// now through the host and now through the module's mailbox. Whatever the
// order in which the two ways bring them, and across a disconnect, a switch
// off and on, a loaded state or a processor made anew, the editor shows the
// processor's newest outputs and never goes back to older ones. A host may
// also hand the outputs on late, by as much as a heartbeat cycle less a
// block: the editor then shows older outputs than the processor's newest,
// but never older ones than it has shown. A twin instance fed the same
// blocks, whose outputs the host takes every block, tells what the processor
// sends.

#include "BandMeterArrays.h"
#include "DeliveredOutputs.h"
#include "EditorInHostFixture.h"
#include "HostSignals.h"
#include "QorVST3ControllerWrapper.h"
#include "StereoBlock.h"

#include "public.sdk/source/common/memorystream.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <random>
#include <sstream>
#include <vector>

namespace QorTestHost
{
using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
constexpr double kQuiet = 0.5;
// Loud enough to hold the 1 kHz band at the top of its range, where its
// value then stays block after block: what a steady signal looks like to a
// host that hands on only changes.
constexpr double kLoud = 20.0;
constexpr bool kTimerLate = false;
// A host late by 0 to a heartbeat cycle less a block, drawn for each block.
constexpr int kRandomlyLate = -1;
using Outputs = std::array<double, DeliveredOutputs::kCount>;

struct Step
{
    enum Kind
    {
        Blocks,
        Restart,
        Disconnect,
        Reconnect,
        LoadState,
        NewProcessor
    } kind;
    bool hostTakesOutputs;
    double level;
    int count;
    // Blocks from one tick of the editor's timer to the next; 0: no tick.
    int ticksEvery;
    double sampleRate;
    // Blocks the host hands each block's outputs on late, or kRandomlyLate.
    int hostLateBy;
};

// Blocks of a 1 kHz sine whose outputs the host takes and hands on, or blocks
// it gives no output changes, whose outputs go through the mailbox. The
// editor's timer ticks after every second block, or not at all.
Step viaHost(double level, int blocks, bool timerKeepsUp = true)
{
    return {Step::Blocks, true, level, blocks, timerKeepsUp ? 2 : 0, 0.0, 0};
}
Step viaMailbox(double level, int blocks, bool timerKeepsUp = true)
{
    return {Step::Blocks, false, level, blocks, timerKeepsUp ? 2 : 0, 0.0, 0};
}
// Blocks whose outputs the host takes and hands on late; the timer ticks
// after every block, so it also reads the mailbox while they are on their way.
Step viaLateHost(double level, int blocks, int lateBy)
{
    return {Step::Blocks, true, level, blocks, 1, 0.0, lateBy};
}
// Switched off, set up at the rate and switched on again.
Step restartAt(double sampleRate)
{
    return {Step::Restart, true, 0.0, 0, 2, sampleRate, 0};
}
Step just(Step::Kind kind)
{
    return {kind, true, 0.0, 0, 2, 0.0, 0};
}

struct Scenario
{
    const char* name;
    std::vector<Step> steps;
};

void PrintTo(const Scenario& scenario, std::ostream* out)
{
    *out << scenario.name;
}

std::string nameOf(const ::testing::TestParamInfo<Scenario>& info)
{
    return info.param.name;
}

// Runs of blocks of random length and level, now through a host that hands
// their outputs on randomly late, now through the mailbox: several heartbeat
// cycles of them.
Scenario randomlyLateHost(const char* name, unsigned seed)
{
    std::mt19937 draw(seed);
    const double levels[] = {0.05, kQuiet, 2.0, kLoud};
    Scenario scenario{name, {}};
    for (int blocks = 0; blocks < 4000;)
    {
        const int count = 1 + static_cast<int>(draw() % 600);
        const double level = levels[draw() % 4];
        scenario.steps.push_back(draw() % 2 ? viaLateHost(level, count, kRandomlyLate)
                                            : viaMailbox(level, count));
        blocks += count;
    }
    return scenario;
}

struct MeterPaths : EditorInHost, ::testing::WithParamInterface<Scenario>
{
    void SetUp() override
    {
        EditorInHost::SetUp();
        controller = dynamic_cast<Brelvik::QorVST3ControllerWrapper*>(instance.controller);
        ASSERT_NE(controller, nullptr);
        instance.takeOutputsFromController();
        std::string error;
        ASSERT_TRUE(twin.create(GetPluginFactory(), error)) << error;
        twin.deliverOutputsToController = false;
        ASSERT_TRUE(twin.start(sampleRate, kBlock));
        played.push_back(shownOutputs());
    }
    void TearDown() override
    {
        twin.destroy();
        EditorInHost::TearDown();
    }

    void perform(const Step& step)
    {
        switch (step.kind)
        {
        case Step::Blocks:
            lastBlocks = step;
            playBlocks(step, step.count);
            break;
        case Step::Restart:
            sampleRate = step.sampleRate;
            for (HostInstance* host : {&instance, &twin})
            {
                host->stop();
                ASSERT_TRUE(host->start(sampleRate, kBlock));
            }
            break;
        case Step::Disconnect:
            instance.disconnectSides();
            connected = false;
            break;
        case Step::Reconnect:
            ASSERT_TRUE(instance.connectSides());
            connected = true;
            break;
        case Step::LoadState:
            loadSavedState();
            break;
        case Step::NewProcessor:
            for (HostInstance* host : {&instance, &twin})
            {
                std::string error;
                ASSERT_TRUE(host->replaceComponent(GetPluginFactory(), error)) << error;
                ASSERT_TRUE(host->start(sampleRate, kBlock));
            }
            break;
        }
    }
    void playBlocks(const Step& step, int count)
    {
        instance.passOutputChanges = step.hostTakesOutputs;
        ASSERT_TRUE(sine.configure("sine:1000", sampleRate, step.level));
        for (int b = 0; b < count; ++b)
        {
            for (float& sample : signal)
                sample = static_cast<float>(sine.next());
            instance.outputsLateBy = step.hostLateBy == kRandomlyLate
                                         ? static_cast<int>(lateness() % 1000)
                                         : step.hostLateBy;
            for (HostInstance* host : {&instance, &twin})
            {
                std::copy(signal.begin(), signal.end(), buffers.inLeft.begin());
                std::copy(signal.begin(), signal.end(), buffers.inRight.begin());
                host->processBlock(buffers.in, buffers.out, kBlock);
            }
            played.push_back(processorOutputs());
            if (step.ticksEvery > 0 && b % step.ticksEvery == step.ticksEvery - 1) tick();
        }
    }
    // While the sides are connected, no tick shows older outputs than an
    // earlier one, and every tick leaves the processor's newest outputs
    // shown unless some the host took are still on their way.
    void tick()
    {
        editor->idle();
        if (!connected) return;
        if (firstOlderTick.empty()) firstOlderTick = olderThanShownBefore();
        if (!instance.outputsOnTheirWay() && firstStaleTick.empty())
            firstStaleTick = differenceFromProcessor();
    }
    // A host's session load: the processor's own state to both sides.
    void loadSavedState()
    {
        MemoryStream saved;
        ASSERT_EQ(instance.component->getState(&saved), kResultOk);
        for (HostInstance* host : {&instance, &twin})
        {
            saved.seek(0, IBStream::kIBSeekSet, nullptr);
            ASSERT_EQ(host->component->setState(&saved), kResultOk);
            saved.seek(0, IBStream::kIBSeekSet, nullptr);
            ASSERT_EQ(host->controller->setComponentState(&saved), kResultOk);
        }
    }

    // One never handed on shows the value the editor opened with, the
    // controller's.
    Outputs shownOutputs() const
    {
        const DeliveredOutputs& shown = controller->getDeliveredOutputs();
        Outputs values;
        for (int k = 0; k < DeliveredOutputs::kCount; ++k)
            values[k] = shown.seen[k] ? shown.values[k]
                                      : instance.controller->getParamNormalized(
                                            static_cast<ParamID>(DeliveredOutputs::kFirst + k));
        return values;
    }
    Outputs processorOutputs() const
    {
        Outputs values;
        for (int k = 0; k < DeliveredOutputs::kCount; ++k)
            values[k] = twin.outputValue(static_cast<ParamID>(DeliveredOutputs::kFirst + k));
        return values;
    }
    // The outputs the controller does not show as the processor sends them;
    // empty when it shows them all.
    std::string differenceFromProcessor() const
    {
        const Outputs shown = shownOutputs();
        const Outputs sent = processorOutputs();
        std::ostringstream out;
        out.precision(10);
        for (int k = 0; k < DeliveredOutputs::kCount; ++k)
            if (shown[k] != sent[k])
                out << " output " << DeliveredOutputs::kFirst + k << " shows " << shown[k]
                    << " while the processor sends " << sent[k] << ";";
        return out.str();
    }
    // The shown outputs are those of the oldest block played since the one
    // they were taken for at the last tick, if any; a steady signal sends the
    // same outputs block after block, so the oldest that fits is taken.
    // Empty when there is one.
    std::string olderThanShownBefore()
    {
        const Outputs shown = shownOutputs();
        for (size_t block = shownBlock; block < played.size(); ++block)
            if (played[block] == shown)
            {
                shownBlock = block;
                return "";
            }
        std::ostringstream out;
        out << "after the outputs of block " << shownBlock << " of " << played.size() - 1
            << ", the editor shows ";
        size_t older = shownBlock;
        while (older > 0 && played[older - 1] != shown)
            --older;
        if (older > 0)
            out << "those of block " << older - 1;
        else
            out << "outputs of no block";
        return out.str();
    }
    // The band meters the editor does not show as the processor sends them.
    std::string meterDifferenceFromProcessor() const
    {
        const QorKestrinEditor* p = panel();
        if (!p || !p->isActive()) return "no active editor";
        std::ostringstream out;
        out.precision(10);
        for (int slot = 0; slot < kBandMeterSlots; ++slot)
        {
            double peak = 0.0;
            double rms = 0.0;
            ::decodeBandMeter(twin.outputValue(static_cast<ParamID>(kFirstBandMeterId + slot)),
                              peak, rms);
            if (p->getMeters().peak[slot] != peak || p->getMeters().rms[slot] != rms)
                out << " slot " << slot << " shows " << p->getMeters().peak[slot] << "/"
                    << p->getMeters().rms[slot] << " for " << peak << "/" << rms << ";";
        }
        return out.str();
    }

    Brelvik::QorVST3ControllerWrapper* controller = nullptr;
    HostInstance twin;
    double sampleRate = 48000.0;
    bool connected = true;
    SignalGenerator sine;
    std::vector<float> signal = std::vector<float>(kBlock);
    QorTestSupport::StereoBlock<float> buffers{kBlock};
    Step lastBlocks = viaHost(kQuiet, 0);
    std::string firstStaleTick;
    std::string firstOlderTick;
    // The outputs of every block played, by number from 1; at 0 those the
    // editor opened with.
    std::vector<Outputs> played;
    size_t shownBlock = 0;
    std::mt19937 lateness{20};
};

TEST_P(MeterPaths, TheEditorShowsTheNewestOutputs)
{
    for (const Step& step : GetParam().steps)
    {
        perform(step);
        if (HasFatalFailure()) return;
    }
    // The host hands on what it still holds, and the editor's timer catches up.
    instance.handOnLateOutputs();
    tick();
    tick();
    EXPECT_EQ(differenceFromProcessor(), "");
    EXPECT_EQ(meterDifferenceFromProcessor(), "");
    // And the processor goes on as it last did, long enough for a host that
    // hands on only changes to have handed on every one.
    playBlocks(lastBlocks, 1000);
    instance.handOnLateOutputs();
    tick();
    EXPECT_EQ(differenceFromProcessor(), "") << "1000 blocks later";
    EXPECT_EQ(meterDifferenceFromProcessor(), "") << "1000 blocks later";
    EXPECT_EQ(firstStaleTick, "") << "the first tick that left older outputs shown";
    EXPECT_EQ(firstOlderTick, "") << "the first tick that went back to older outputs";
}

// Blocks with output changes and blocks without them, in either order.
INSTANTIATE_TEST_SUITE_P(
    PathSwitch, MeterPaths,
    ::testing::Values(
        // The timer's next tick comes only after the host has handed on the
        // newer outputs: the mailbox's are older by then.
        Scenario{"ToTheHostBeforeTheTimersTick",
                 {viaHost(kQuiet, 100), viaMailbox(kQuiet, 100, kTimerLate),
                  viaHost(kLoud, 300, kTimerLate)}},
        Scenario{"ToTheHostWithTheTimerKeepingUp",
                 {viaHost(kQuiet, 100), viaMailbox(kQuiet, 100), viaHost(kLoud, 300)}},
        // The mailbox is newer than what the host handed on last.
        Scenario{"ToTheMailboxBeforeTheTimersTick",
                 {viaHost(kLoud, 200), viaMailbox(kQuiet, 100, kTimerLate)}},
        Scenario{"ToTheMailboxWithTheTimerKeepingUp",
                 {viaHost(kLoud, 200), viaMailbox(kQuiet, 100)}},
        // Back on the host's way, the sample rate is the one the host handed
        // on before the mailbox's: a host that hands on only changes has
        // nothing to hand on.
        Scenario{"BackToTheHostsUnchangedValues",
                 {viaHost(kQuiet, 100), restartAt(44100.0), viaMailbox(kQuiet, 100),
                  restartAt(48000.0), viaHost(kQuiet, 100)}},
        Scenario{"TakingTurns",
                 {viaHost(kQuiet, 30), viaMailbox(kLoud, 7), viaHost(kQuiet, 13, kTimerLate),
                  viaMailbox(kLoud, 5, kTimerLate), viaHost(kLoud, 1), viaMailbox(kQuiet, 3),
                  viaHost(kLoud, 50)}}),
    nameOf);

// The controller lets go of the mailbox at a disconnect and takes it up again
// at the reconnect; what it showed from it stays shown, not shown again.
INSTANTIATE_TEST_SUITE_P(
    Reconnect, MeterPaths,
    ::testing::Values(
        Scenario{"AfterTheTimerKeptUp",
                 {viaHost(kQuiet, 100), viaMailbox(kQuiet, 100), viaHost(kLoud, 300),
                  just(Step::Disconnect), just(Step::Reconnect)}},
        Scenario{"AfterTheTimerFellBehind",
                 {viaHost(kQuiet, 100), viaMailbox(kQuiet, 100, kTimerLate),
                  just(Step::Disconnect), viaHost(kLoud, 300), just(Step::Reconnect)}},
        Scenario{"WithMailboxBlocksWhileDisconnected",
                 {viaHost(kLoud, 100), just(Step::Disconnect), viaMailbox(kQuiet, 100),
                  viaHost(kQuiet, 50), just(Step::Reconnect)}},
        Scenario{"IntoMailboxBlocks",
                 {viaHost(kLoud, 300), viaMailbox(kQuiet, 100), just(Step::Disconnect),
                  just(Step::Reconnect), viaMailbox(kLoud, 100)}}),
    nameOf);

// Whatever restarts the processor, its newer outputs are shown: the numbers
// that order them never hold new values back. More than a heartbeat cycle
// of blocks comes first.
INSTANTIATE_TEST_SUITE_P(
    Restart, MeterPaths,
    ::testing::Values(
        Scenario{"SwitchedOffAndOn",
                 {viaMailbox(kQuiet, 1200), restartAt(48000.0), viaMailbox(kLoud, 200)}},
        Scenario{"SwitchedOffAndOnOnTheHostsWay",
                 {viaHost(kQuiet, 1200), restartAt(48000.0), viaMailbox(kLoud, 100),
                  viaHost(kQuiet, 100)}},
        Scenario{"StateLoaded",
                 {viaMailbox(kQuiet, 1200), just(Step::LoadState), viaMailbox(kLoud, 200)}},
        Scenario{"ProcessorMadeAnew",
                 {viaMailbox(kQuiet, 1200), just(Step::NewProcessor), viaMailbox(kLoud, 200)}},
        Scenario{"ProcessorMadeAnewOnTheHostsWay",
                 {viaHost(kQuiet, 1200), just(Step::NewProcessor), viaMailbox(kLoud, 100),
                  viaHost(kQuiet, 100)}}),
    nameOf);

// A host that hands the outputs on late. In each, while the outputs of the
// host's newest blocks are still on their way, the heartbeat it handed on
// last lies a cycle or more behind the newest block it took, where the
// heartbeat comes round again.
INSTANTIATE_TEST_SUITE_P(
    LateHost, MeterPaths,
    ::testing::Values(
        // A cycle less one block through the mailbox, then one block whose
        // outputs the host hands on after the next.
        Scenario{"OneBlockLateAfterACycleLessOneOfMailboxBlocks",
                 {viaHost(kLoud, 100), viaMailbox(kQuiet, 999), viaLateHost(kQuiet, 1, 1),
                  viaMailbox(kQuiet, 10)}},
        Scenario{"TenBlocksLateAcrossTheCycle",
                 {viaHost(kLoud, 100), viaMailbox(kQuiet, 995), viaLateHost(kQuiet, 20, 10)}},
        Scenario{"TenBlocksLateAcrossTwoCycles",
                 {viaHost(kLoud, 100), viaMailbox(kQuiet, 1995), viaLateHost(kQuiet, 20, 10)}},
        Scenario{"LateOnBothSidesOfTheMailboxBlocks",
                 {viaLateHost(kLoud, 300, 200), viaMailbox(kQuiet, 950),
                  viaLateHost(kQuiet, 300, 200)}},
        // The first run's last outputs arrive among the mailbox's blocks; the
        // next run's stay on their way for nearly a cycle.
        Scenario{"ACycleLessOneLate",
                 {viaLateHost(kLoud, 200, 999), viaMailbox(kQuiet, 900),
                  viaLateHost(kQuiet, 300, 999)}},
        // Seeds whose runs the placement on every read got wrong.
        randomlyLateHost("RandomlyLateSeed1", 1), randomlyLateHost("RandomlyLateSeed6", 6),
        randomlyLateHost("RandomlyLateSeed7", 7)),
    nameOf);
} // namespace
} // namespace QorTestHost
