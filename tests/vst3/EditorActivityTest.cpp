// The spectrum of the VST3 editor under a host that, like Ardour, hands an
// output parameter to the controller only when its value changes: a steady
// sine then sends its activity and band meters once. Whatever clears the
// editor's meters (an edit group from undo, redo, A/B, a preset or paste, or
// closing and reopening the window) must not leave the plot empty while the
// processor runs; a processor that stops must still leave it empty. A host
// that hands the processor no output changes at all must get the spectrum
// too, through the module's own path from processor to controller.

#include "ConnectionRelay.h"
#include "EditorInHostFixture.h"
#include "HostSignals.h"
#include "MessageIds.h"
#include "OutputMailbox.h"
#include "PresetBarModel.h"
#include "StereoBlock.h"

#include <unistd.h>

#include <functional>
#include <string>

namespace QorTestHost
{
using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
constexpr int kOneKilohertzSlot = 17;

struct EditorActivity : EditorInHost
{
    void SetUp() override
    {
        EditorInHost::SetUp();
        ASSERT_TRUE(sine.configure("sine:1000", 48000.0, 0.5));
    }
    // The sides connected anew through a host object instead of directly.
    void connectThroughRelay()
    {
        instance.disconnectSides();
        relay.component = instance.componentConnection;
        relay.controller = instance.controllerConnection;
        ASSERT_TRUE(instance.connectThrough(&relay));
    }

    // Audio blocks with an editor idle after every second one, about the
    // rates of a host's audio thread and the editor's 30 ms timer.
    void run(double seconds, bool processing = true)
    {
        const int blocks = static_cast<int>(seconds * 48000.0 / kBlock);
        for (int b = 0; b < blocks; ++b)
        {
            if (processing)
            {
                for (int i = 0; i < kBlock; ++i)
                    buffers.inLeft[i] = buffers.inRight[i] = static_cast<float>(sine.next());
                instance.processBlock(buffers.in, buffers.out, kBlock);
            }
            if (b % 2 == 1) editor->idle();
        }
    }
    bool showsTheSine() const
    {
        const QorKestrinEditor* p = panel();
        return p && p->isActive() && p->getMeters().rms[kOneKilohertzSlot] > 0.01;
    }
    bool showsNothing() const
    {
        const QorKestrinEditor* p = panel();
        if (!p || p->isActive()) return false;
        for (int slot = 0; slot < 32; ++slot)
            if (p->getMeters().peak[slot] != 0.0 || p->getMeters().rms[slot] != 0.0) return false;
        return true;
    }

    ConnectionRelay relay;
    SignalGenerator sine;
    QorTestSupport::StereoBlock<float> buffers{kBlock};
};
} // namespace

TEST_F(EditorActivity, SpectrumReturnsAfterEveryActionThatClearsIt)
{
    run(1.5);
    ASSERT_TRUE(showsTheSine()) << "the sine never lit its band";
    PresetBarModel* model = editor->getPresetBarModel();
    ASSERT_NE(model, nullptr);

    const struct
    {
        const char* action;
        std::function<void()> perform;
    } actions[] = {
        {"GUI edit of RMS", [&] { editor->notifyHost(3, 1.0); }},
        {"undo", [&] { model->undo(); }},
        {"redo", [&] { model->redo(); }},
        {"A/B to B", [&] { model->chooseSetup(true); }},
        {"A/B back to A", [&] { model->chooseSetup(false); }},
        {"browser preset", [&] { model->selectEntry(1); }},
        // A paste ends by applying the pasted values to the active setup.
        {"paste", [&] { model->applySetup(model->activeSetup); }},
        {"close and reopen", [&] { detach(); run(0.2); attach(); }},
        {"edit group alone", [&] { editor->notifyHost(117, 1.0); editor->notifyHost(118, 1.0); }},
    };
    for (const auto& a : actions)
    {
        a.perform();
        // Within a few idles, well inside what a user notices.
        run(0.15);
        EXPECT_TRUE(showsTheSine()) << "after " << a.action;
    }
}

TEST_F(EditorActivity, StoppedProcessingKeepsThePlotEmpty)
{
    run(1.0);
    ASSERT_TRUE(showsTheSine());
    // No more blocks: the watchdog's notice clears the plot and nothing
    // brings it back while the processor stays stopped.
    run(1.0, false);
    EXPECT_TRUE(showsNothing());
    editor->getPresetBarModel()->undo();
    detach();
    attach();
    run(2.0, false);
    EXPECT_TRUE(showsNothing());
    // Processing again: the plot comes back without any output changing.
    run(0.3);
    EXPECT_TRUE(showsTheSine());
}

// A host that hands the processor no output parameter changes at all, as
// Qtractor does, still gets the spectrum in the editor, and the watchdog
// still tells a stopped processor from a running one.
TEST_F(EditorActivity, HostWithoutOutputChangesShowsTheSpectrum)
{
    instance.passOutputChanges = false;
    run(1.5);
    EXPECT_TRUE(showsTheSine());
    run(1.0, false);
    EXPECT_TRUE(showsNothing());
    run(0.3);
    EXPECT_TRUE(showsTheSine());
}

TEST_F(EditorActivity, HostThatRelaysConnectionMessagesShowsTheSpectrum)
{
    // Qtractor connects both sides to one object of its own that passes each
    // message to both, the sender included.
    connectThroughRelay();
    instance.passOutputChanges = false;
    run(1.5);
    EXPECT_TRUE(showsTheSine());
    // Disconnected, the controller lets go of what it shared.
    instance.disconnectSides();
    run(1.0);
    EXPECT_FALSE(showsTheSine());
}

TEST_F(EditorActivity, NothingIsSharedWithoutAWorkingConnection)
{
    // A host whose connection loses the messages: the editor stays as it
    // always was without outputs, and nothing breaks.
    relay.passesMessages = false;
    connectThroughRelay();
    instance.passOutputChanges = false;
    // Nor does an offer whose handle names no mailbox of ours.
    const Brelvik::OutputMailboxHandle madeUp{reinterpret_cast<uint64_t>(&relay), 0x5eed,
                                              static_cast<uint64_t>(getpid())};
    IPtr<HostMessage> offer(new HostMessage(), false);
    offer->setMessageID(Brelvik::kOutputMailboxOfferMessage);
    offer->getAttributes()->setBinary(Brelvik::kOutputMailboxData, &madeUp, sizeof madeUp);
    EXPECT_EQ(instance.controllerConnection->notify(offer), kResultFalse);
    run(1.0);
    EXPECT_FALSE(showsTheSine());
    EXPECT_FALSE(panel()->isActive());
}

TEST_F(EditorActivity, HostThatTakesOutputsKeepsItsOwnPath)
{
    // The outputs are the host's to pass on: one that takes them and passes
    // nothing on gets nothing through the module either.
    instance.deliverOutputsToController = false;
    run(1.0);
    EXPECT_FALSE(showsTheSine());
    EXPECT_FALSE(panel()->isActive());
}
} // namespace QorTestHost
