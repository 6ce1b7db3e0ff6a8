// White-box checks of binding pieces that the host interface cannot reach:
// the audio-thread hand-off, the product-side parameter path of the
// controller and the transport conversion.

#include "AudioThreadHandoff.h"
#include "HostInstance.h"
#include "PluginFactory.h"
#include "QorVST3ControllerWrapper.h"
#include "QorVST3EffectWrapper.h"
#include "QorVST3MasterAudioEffect.h"

#include "pluginterfaces/vst/ivstprocesscontext.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

// Checks binding pieces directly, without a host. It covers the audio-thread hand-off, which
// merges published value slots with a ring of messages, and the controller's product-side
// setParameter path with its edit bracketing. It also covers the master effect's conversion of a
// process context into a VST 2.4 time info, and the reference counting of the module's plug-in
// factory. The hand-off tests feed publishValues and pushMessage, then drain through two callbacks
// and compare what comes out and in what order. The controller test installs a handler that calls
// back into the controller during performEdit. Each test builds its own objects, so the tests
// share no state.
extern "C" Steinberg::IPluginFactory* GetPluginFactory();

namespace Brelvik
{
using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// One drained item flattened to a label and a number, so that values and messages can be compared
// in a single ordered list; messages carry 0.0.
struct Event
{
    std::string what;
    double value;
};

// Drains once and appends each callback as it fires, so the vector keeps the order in which drain
// interleaves values and messages; a value is labelled by its slot, a message by its raw bytes.
std::vector<Event> drainAll(AudioThreadHandoff& handoff)
{
    std::vector<Event> events;
    handoff.drain(
        [&](int slot, double value) {
            events.push_back({"value " + std::to_string(slot), value});
        },
        [&](const void* data, size_t size) {
            events.push_back({"message " + std::string(static_cast<const char*>(data), size), 0.0});
        });
    return events;
}
} // namespace

TEST(AudioThreadHandoffTest, ReplaysValuesAndMessagesInTheOrderTheyCame)
{
    AudioThreadHandoff handoff;
    double values[kHandoffValueCount] = {};
    values[0] = 0.25;
    // The mask selects which entries of values are published; bit 0 alone publishes only slot 0.
    handoff.publishValues(1u << 0, values);
    ASSERT_TRUE(handoff.pushMessage("a", 1));
    values[0] = 0.75;
    values[1] = 0.5;
    // Bits 0 and 1 publish both slots while slot 0's earlier 0.25 is still pending.
    handoff.publishValues((1u << 0) | (1u << 1), values);
    ASSERT_TRUE(handoff.pushMessage("b", 1));

    const std::vector<Event> events = drainAll(handoff);
    // The first value of slot 0 was overwritten before the drain; the
    // newer one still follows message "a".
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].what, "message a");
    EXPECT_EQ(events[1].what, "value 0");
    EXPECT_EQ(events[1].value, 0.75);
    EXPECT_EQ(events[2].what, "value 1");
    EXPECT_EQ(events[3].what, "message b");
    EXPECT_TRUE(drainAll(handoff).empty()) << "nothing is applied twice";
}

TEST(AudioThreadHandoffTest, ConcurrentDrainsNeverApplyANewerValueBeforeAnOlderMessage)
{
    // The main thread alternates a message and a value, each carrying its
    // place in the sequence; whatever the audio thread takes, block by
    // block, must arrive in that order.
    constexpr int kRounds = 20000;
    AudioThreadHandoff handoff;
    std::atomic<bool> done{false};
    std::thread producer(
        [&]
        {
            double values[kHandoffValueCount] = {};
            for (int k = 1; k <= kRounds; ++k)
            {
                // Messages carry even places 2k and values odd places 2k+1, so one rising sequence
                // orders both kinds; for k = 3 the message is 6.0 and the value 7.0.
                const double message = 2.0 * k;
                // A full ring refuses the push, so the producer waits for the consumer instead of
                // losing a place.
                while (!handoff.pushMessage(&message, sizeof(message)))
                    std::this_thread::yield();
                values[0] = 2.0 * k + 1.0;
                // A later publish may replace a value not yet drained, so the consumer may skip
                // places but must never see one go backwards.
                handoff.publishValues(1u, values);
            }
            done = true;
        });
    double last = 0.0;
    long outOfOrder = 0;
    // Counts only places lower than the last one seen; skipped places are allowed.
    auto take = [&](double place)
    {
        if (place < last) ++outOfOrder;
        last = place;
    };
    for (bool finished = false; !finished;)
    {
        // done is read before the drain, so one full drain still follows the producer's last
        // publish before the loop ends.
        finished = done.load();
        handoff.drain([&](int, double value) { take(value); },
                      [&](const void* data, size_t)
                      {
                          double place = 0.0;
                          std::memcpy(&place, data, sizeof(place));
                          take(place);
                      });
    }
    producer.join();
    EXPECT_EQ(outOfOrder, 0);
    // For 20000 rounds the last place must be 40001.0, the final value published.
    EXPECT_EQ(last, 2.0 * kRounds + 1.0);
}

TEST(AudioThreadHandoffTest, RingRefusesWhenFullOrTooLong)
{
    AudioThreadHandoff handoff;
    // One byte over kMaxMessageBytes is refused, as is a null pointer with a nonzero size.
    std::vector<char> longMessage(kMaxMessageBytes + 1, 'x');
    EXPECT_FALSE(handoff.pushMessage(longMessage.data(), longMessage.size()));
    EXPECT_FALSE(handoff.pushMessage(nullptr, 4));
    // Exactly kMessageRingSlots messages fit; the next one is refused until a drain frees the
    // ring.
    for (int i = 0; i < kMessageRingSlots; ++i)
        ASSERT_TRUE(handoff.pushMessage("m", 1));
    EXPECT_FALSE(handoff.pushMessage("m", 1));
    EXPECT_EQ(drainAll(handoff).size(), static_cast<size_t>(kMessageRingSlots));
    EXPECT_TRUE(handoff.pushMessage("m", 1)) << "room again after a drain";
}

namespace
{
// Calls back into the controller while the host records an edit, as a
// product that reacts to a value by setting another would.
class NestingHandler : public QorTestHost::RecordingComponentHandler
{
public:
    // Must be set before the handler is installed, since performEdit dereferences it.
    QorVST3ControllerWrapper* controller = nullptr;
    // Records the edit first, then sets parameter 3 from inside it; the test expects that nested
    // call to be dropped, so 3 keeps its 0.5 and only id 2 appears in the records.
    tresult PLUGIN_API performEdit(ParamID id, ParamValue value) SMTG_OVERRIDE
    {
        RecordingComponentHandler::performEdit(id, value);
        controller->setParameter(3, 0.9);
        return kResultOk;
    }
};
} // namespace

TEST(ControllerProductPathTest, ProductEditReachesTheHostOnceAndNestedCallsAreDropped)
{
    HostApplication context;
    IPtr<QorVST3ControllerWrapper> controller(new QorVST3ControllerWrapper(), false);
    ASSERT_EQ(controller->initialize(&context), kResultOk);
    NestingHandler handler;
    handler.controller = controller;
    controller->setComponentHandler(&handler);

    // A single product-side set must reach the handler as three records of kinds 'b', 'p' and 'e',
    // in that order, all with id 2.
    controller->setParameter(2, 0.3);
    ASSERT_EQ(handler.edits.size(), 3u);
    EXPECT_EQ(handler.edits[0].kind, 'b');
    EXPECT_EQ(handler.edits[1].kind, 'p');
    EXPECT_EQ(handler.edits[1].value, 0.3);
    EXPECT_EQ(handler.edits[2].kind, 'e');
    for (const auto& edit : handler.edits)
        EXPECT_EQ(edit.id, 2u);
    EXPECT_EQ(controller->getParamNormalized(2), 0.3);
    EXPECT_EQ(controller->getParamNormalized(3), 0.5);

    // Outputs and notifications only pass on; the host hears nothing.
    handler.edits.clear();
    controller->setParameter(30, 0.4);
    controller->setParameter(106, 1.5);
    EXPECT_TRUE(handler.edits.empty());

    // The handler lives on the stack, so it is removed before terminate and before it goes out of
    // scope.
    controller->setComponentHandler(nullptr);
    controller->terminate();
}

TEST(MasterAudioEffectTest, TransportReachesTheProductInTheVst24Layout)
{
    // Built with a null argument; until a process context is set, getTimeInfo gives null.
    QorVST3MasterAudioEffect master(nullptr);
    EXPECT_EQ(master.getTimeInfo(), nullptr);
    ProcessContext context = {};
    // Only the playing and tempo-valid states are set, so the expected flags hold exactly two
    // bits.
    context.state = ProcessContext::kPlaying | ProcessContext::kTempoValid;
    context.sampleRate = 48000.0;
    context.projectTimeSamples = 96000;
    context.tempo = 120.0;
    context.timeSigNumerator = 7;
    context.timeSigDenominator = 8;
    context.frameRate.framesPerSecond = 25;
    master.setProcessContext(&context);
    const VstTimeInfo* info = master.getTimeInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->samplePos, 96000.0);
    EXPECT_EQ(info->sampleRate, 48000.0);
    EXPECT_EQ(info->tempo, 120.0);
    EXPECT_EQ(info->timeSigNumerator, 7);
    EXPECT_EQ(info->timeSigDenominator, 8);
    EXPECT_EQ(info->smpteFrameRate, 25);
    EXPECT_EQ(info->flags, 2 | 0x400);
    master.setProcessContext(nullptr);
    EXPECT_EQ(master.getTimeInfo(), nullptr);
    // This master, built with a null argument, refuses to send a message to the controller.
    EXPECT_FALSE(master.sendMessageToController("x", 1));
}

TEST(PluginFactoryTest, LastReleaseDestroysTheFactoryAndTheModuleForgetsIt)
{
    // Both calls return the same factory, so the first release leaves 1 and the second 0, which
    // must clear gPluginFactory; the next call then makes a new factory.
    IPluginFactory* first = GetPluginFactory();
    IPluginFactory* second = GetPluginFactory();
    ASSERT_EQ(first, second);
    EXPECT_EQ(first->release(), 1u);
    EXPECT_EQ(second->release(), 0u);
    EXPECT_EQ(gPluginFactory, nullptr);

    IPluginFactory* fresh = GetPluginFactory();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->countClasses(), 2);
    EXPECT_EQ(fresh->release(), 0u);
}

} // namespace Brelvik
