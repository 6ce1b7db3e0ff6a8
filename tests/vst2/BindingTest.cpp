// The binding inside the test process: what reaches the product processor,
// the product controller and the preset model, on which thread and when.

#include "HostSignals.h"
#include "OpenedWrapper.h"
#include "PresetBarModel.h"
#include "PresetLibrary.h"
#include "QorKestrinEffect.h"
#include "QorVST24MasterAudioEffect.h"
#include "QorVST24MasterController.h"
#include "Vst2Host.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace QorVst2Test
{
namespace
{

// Band slot that the 1 kHz sine should light. bandRmsDb reads it as output parameter 26 + 17 = 43.
constexpr int kOwnBand = 17; // 1 kHz

// One plug-in object made and closed the way a host does it.
struct Plugin : OpenedWrapper
{
    // Opens the wrapper with the test host's callback. It keeps the product processor as a
    // QorKestrinEffect so tests can read its channel mode, IN state and band meters.
    Plugin()
        : OpenedWrapper(hostCallback),
          effect(static_cast<QorKestrinEffect*>(object->getProductProcessor()))
    {
    }

    // A 1 kHz sine on the left, the right silent or the same.
    void runSine(double seconds, bool rightToo)
    {
        // Runs whole 512-frame blocks until at least `seconds` of audio at 48 kHz has passed. For
        // 1.0 s that is 94 blocks (48128 frames). A failed ASSERT here returns from runSine only,
        // not from the test.
        QorTestHost::SignalGenerator generator;
        ASSERT_TRUE(generator.configure("sine:1000", 48000.0));
        StereoBlock<float> block(512);
        for (long done = 0; done < static_cast<long>(seconds * 48000.0); done += 512)
        {
            for (int i = 0; i < 512; ++i)
            {
                block.inLeft[i] = static_cast<float>(generator.next());
                // With rightToo false only the left carries the sine, so the channel mode decides
                // whether anything reaches the meters.
                block.inRight[i] = rightToo ? block.inLeft[i] : 0.0f;
            }
            object->processReplacing(block.in, block.out, 512);
        }
    }

    double bandRmsDb(int slot)
    {
        double packed = 0.0;
        // A refused meter index reads as -200 dB. That fails every "louder than" check and passes
        // every "quieter than" check.
        if (!effect->getOutputParameter(26 + slot, &packed)) return -200.0;
        return QorTestHost::levelToDb(QorTestHost::decodeBandMeter(packed).rms);
    }

    QorKestrinEffect* effect;
};

class BindingTest : public ::testing::Test
{
protected:
    void SetUp() override { host().reset(); }
};

TEST_F(BindingTest, SineOfOneKilohertzLightsItsOwnBandAlsoWithInOff)
{
    // Each round makes a fresh plug-in, so the IN 0 round starts from the defaults and not from
    // the IN 1 round's state.
    for (float in : {1.0f, 0.0f})
    {
        Plugin plugin;
        plugin.object->setParameter(0, in);
        plugin.runSine(1.0, true);
        const double own = plugin.bandRmsDb(kOwnBand);
        EXPECT_GT(own, -20.0) << "IN " << in;
        for (int slot = 0; slot < QorTestHost::kBandCount; ++slot)
        {
            // Slots 15 to 19 sit within two slots of the own band and are not checked. Every other
            // slot must be at least 20 dB under it.
            if (std::abs(slot - kOwnBand) > 2)
            {
                EXPECT_LT(plugin.bandRmsDb(slot), own - 20.0) << "slot " << slot << " IN " << in;
            }
        }
    }
}

TEST_F(BindingTest, ChannelFromTheHostAndFromAStateReachesTheProcessor)
{
    Plugin right;
    // The sine is on the left only, so the right channel setting must leave the own band below -40
    // dB.
    right.object->setParameter(1, 0.75f); // "Right"
    right.runSine(0.5, false);
    EXPECT_LT(right.bandRmsDb(kOwnBand), -40.0);

    // The same setting through a stored state.
    void* data = nullptr;
    // The returned pointer belongs to the plug-in, so the bytes are copied before any further
    // call.
    const VstIntPtr size = right.dispatch(effGetChunk, 0, 0, &data);
    const std::vector<uint8_t> saved(static_cast<uint8_t*>(data),
                                     static_cast<uint8_t*>(data) + size);
    Plugin loaded;
    ASSERT_EQ(loaded.dispatch(effSetChunk, 0, size, const_cast<uint8_t*>(saved.data())), 0);
    loaded.runSine(0.5, false);
    // Read after runSine, since a loaded state reaches the processor only at a block.
    EXPECT_EQ(loaded.effect->channelMode(), 3);
    EXPECT_LT(loaded.bandRmsDb(kOwnBand), -40.0);

    Plugin left;
    left.object->setParameter(1, 0.25f);
    left.runSine(0.5, false);
    EXPECT_GT(left.bandRmsDb(kOwnBand), -20.0);
}

// The source sets IN and Channel to 0, so its state differs from the processor's 1 and 2 that
// `running` shows right after the load.
TEST_F(BindingTest, AStateLoadedWhileProcessingReachesTheProcessorAtTheNextBlock)
{
    Plugin source;
    source.object->setParameter(0, 0.0f);
    source.object->setParameter(1, 0.0f);
    void* data = nullptr;
    const VstIntPtr size = source.dispatch(effGetChunk, 0, 0, &data);
    const std::vector<uint8_t> saved(static_cast<uint8_t*>(data),
                                     static_cast<uint8_t*>(data) + size);

    Plugin running;
    ASSERT_EQ(running.dispatch(effSetChunk, 0, size, const_cast<uint8_t*>(saved.data())), 0);
    // The audio thread owns the processor while the host processes.
    EXPECT_EQ(running.effect->inState(), 1);
    EXPECT_EQ(running.effect->channelMode(), 2);
    float* none[2] = {nullptr, nullptr};
    // A zero-frame block with null channel pointers is enough to hand the queued state to the
    // processor. No sample is read.
    running.object->processReplacing(none, none, 0);
    EXPECT_EQ(running.effect->inState(), 0);
    EXPECT_EQ(running.effect->channelMode(), 0);

    // Switched off, no block runs: the controller side still leaves the
    // processor alone, since the host may switch it on from another thread
    // at any moment. The state goes over when the plug-in is switched on.
    Plugin suspended;
    // Opcode value 0 switches the plug-in off. The value 1 at 348 switches it on, and that call
    // alone carries the state over without a block.
    suspended.dispatch(effMainsChanged, 0, 0);
    ASSERT_EQ(suspended.dispatch(effSetChunk, 0, size, const_cast<uint8_t*>(saved.data())), 0);
    EXPECT_EQ(suspended.effect->inState(), 1);
    EXPECT_EQ(suspended.effect->channelMode(), 2);
    suspended.dispatch(effMainsChanged, 0, 1);
    EXPECT_EQ(suspended.effect->inState(), 0);
    EXPECT_EQ(suspended.effect->channelMode(), 0);
}

TEST_F(BindingTest, HostEditsReachTheProductAtTheNextControllerSideCall)
{
    Plugin plugin;
    PresetBarModel* model = plugin.object->getPresetBarModel();
    ASSERT_NE(model, nullptr);
    // Default of index 2 in the active setup, so the later 1.0 is visibly an edit.
    ASSERT_FLOAT_EQ(model->activeSetup->values[2], 0.5f);

    // The edit comes from another thread. The host value changes at once, while the model keeps
    // 0.5 until a controller-side call.
    std::thread audio([&] { plugin.object->setParameter(2, 1.0f); });
    audio.join();
    EXPECT_EQ(plugin.object->getParameter(2), 1.0f);
    EXPECT_FLOAT_EQ(model->activeSetup->values[2], 0.5f)
        << "the host's setParameter, on whatever thread, never touches the model";

    plugin.dispatch(effEditIdle);
    EXPECT_FLOAT_EQ(model->activeSetup->values[2], 1.0f);

    // Any call that reaches the controller side takes the edits first.
    plugin.object->setParameter(3, 0.0f);
    ERect* rect = nullptr;
    // effEditGetRect is a controller-side call other than idle, and it also drains the pending
    // edits.
    plugin.dispatch(effEditGetRect, 0, 0, &rect);
    EXPECT_FLOAT_EQ(model->activeSetup->values[3], 0.0f);

    // A state saved after an edit from the audio thread holds that edit.
    std::thread automation([&] { plugin.object->setParameter(1, 1.0f); });
    automation.join();
    void* data = nullptr;
    ASSERT_EQ(plugin.dispatch(effGetChunk, 0, 0, &data), 1737);
    double channel = 0.0;
    // Offset 1225 + 2 * 8 = 1241 is product state value 2, the Channel double. The chunk is saved
    // without an idle, so getChunk itself must take the audio-thread edit.
    std::memcpy(&channel, static_cast<uint8_t*>(data) + 1225 + 2 * sizeof(double), sizeof channel);
    EXPECT_EQ(channel, 1.0);
}

TEST_F(BindingTest, ProductEditsReachTheHost)
{
    Plugin plugin;
    Brelvik::QorVST24MasterController* master = plugin.object->getMasterController();
    // Cleared so that only the calls caused by the master controller's edits are counted.
    host().calls.clear();

    // Automatable: begin, automated set and end, and the host value follows.
    master->setParameter(4, 0.25);
    ASSERT_EQ(host().calls.size(), 3u);
    EXPECT_EQ(host().calls[0].opcode, audioMasterBeginEdit);
    EXPECT_EQ(host().calls[1].opcode, audioMasterAutomate);
    EXPECT_EQ(host().calls[1].index, 4);
    EXPECT_FLOAT_EQ(host().calls[1].opt, 0.25f);
    EXPECT_EQ(host().calls[2].opcode, audioMasterEndEdit);
    EXPECT_FLOAT_EQ(plugin.object->getParameter(4), 0.25f);

    // Not automatable: straight into the plug-in, the host hears nothing.
    host().calls.clear();
    // Index 30 lies beyond the host's parameters. The plug-in still stores it and answers
    // getParameter for it.
    master->setParameter(30, 0.125);
    EXPECT_TRUE(host().calls.empty());
    EXPECT_FLOAT_EQ(plugin.object->getParameter(30), 0.125f);

    // A report while the plug-in's own setParameter runs keeps the host's value.
    master->inControllerCall = true;
    master->setParameter(3, 0.875);
    master->inControllerCall = false;
    EXPECT_FLOAT_EQ(plugin.object->getParameter(3), 0.5f);
    EXPECT_DOUBLE_EQ(plugin.object->getValueCache().processorValue(3), 0.875);
    EXPECT_TRUE(host().calls.empty());
}

TEST_F(BindingTest, ALoadedStateAsksTheGuiForARefresh)
{
    Plugin plugin;
    void* data = nullptr;
    const VstIntPtr size = plugin.dispatch(effGetChunk, 0, 0, &data);
    const std::vector<uint8_t> saved(static_cast<uint8_t*>(data),
                                     static_cast<uint8_t*>(data) + size);
    // Clears any notification left from construction, so the flag at 426 can come only from the
    // load.
    plugin.object->updateEditor();
    EXPECT_FALSE(plugin.object->getValueCache().notificationPending.load());
    ASSERT_EQ(plugin.dispatch(effSetChunk, 0, size, const_cast<uint8_t*>(saved.data())), 0);
    EXPECT_TRUE(plugin.object->getValueCache().notificationPending.load());
    plugin.object->updateEditor();
    EXPECT_FALSE(plugin.object->getValueCache().notificationPending.load());
    // The refresh leaves no parameter marked dirty for the GUI.
    for (int i = 0; i < kParameterCount; ++i)
        EXPECT_FALSE(plugin.object->getValueCache().guiDirty[i].load()) << i;
}

TEST_F(BindingTest, ClosingEveryInstanceReleasesThePresetLibrary)
{
    const int before = getPresetModelCount();
    {
        Plugin a, b, c;
        EXPECT_EQ(getPresetModelCount(), before + 3);
    }
    EXPECT_EQ(getPresetModelCount(), before);
    // The library's release is checked only when no other instance was alive before. Instances
    // from elsewhere in the process could keep it built.
    if (before == 0)
    {
        EXPECT_FALSE(isPresetLibraryBuilt());
    }
    // Repeated make and close must return the count to its start each time.
    for (int round = 0; round < 5; ++round)
    {
        Plugin again;
        EXPECT_EQ(getPresetModelCount(), before + 1);
    }
    EXPECT_EQ(getPresetModelCount(), before);
}

TEST_F(BindingTest, TransportComesFromTheHostWhenItHasOne)
{
    Plugin plugin;
    Brelvik::QorVST24MasterAudioEffect* master = plugin.object->getMasterAudioEffect();
    host().time.tempo = 97.5;
    VstTimeInfo* info = master->getTimeInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->tempo, 97.5);
    // The processor gets a copy of the host's time record, not the host's own. With giveTime
    // false, getTimeInfo returns null.
    EXPECT_NE(info, &host().time) << "the processor gets its own copy";
    host().giveTime = false;
    EXPECT_EQ(master->getTimeInfo(), nullptr);

    EXPECT_TRUE(master->isInputStereo());
    VstSpeakerArrangement in{}, out{};
    in.numChannels = 1;
    out.numChannels = 2;
    // The input arrangement travels in the value argument and the output in ptr. Mono in with
    // stereo out is accepted.
    plugin.dispatch(effSetSpeakerArrangement, 0, reinterpret_cast<VstIntPtr>(&in), &out);
    EXPECT_FALSE(master->isInputStereo());
    EXPECT_TRUE(master->isOutputStereo());
    out.numChannels = 1;
    in.numChannels = 2;
    // Stereo in with mono out is refused, and the input falls back to stereo.
    plugin.dispatch(effSetSpeakerArrangement, 0, reinterpret_cast<VstIntPtr>(&in), &out);
    EXPECT_TRUE(master->isInputStereo()) << "a refused pair returns to stereo";
}

} // namespace
} // namespace QorVst2Test
