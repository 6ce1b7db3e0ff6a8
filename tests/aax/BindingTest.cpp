/*
 * Drives the plug-in's AAX binding through the linked module and checks its internals directly:
 * the id and meter tables, the reset of each private data block, what one processing block takes
 * from the parameter block, and the timer tick that moves pending values and mailbox messages
 * between controller and processor. A recording editor stands in for an open GUI to see what the
 * controller adapter forwards. Values set on the adapter wait until timer() writes them into the
 * parameter block, and the next processed block consumes them, so most tests alternate timer() and
 * silence() in that order.
 */
#include "BindingSupport.h"

#include "AaxProcessProcs.h"
#include "GuiNotification.h"
#include "PresetBarModel.h"
#include "PresetLibrary.h"
#include "ProductChunk.h"
#include "QorMasterGraphicalEngine.h"

#include <cmath>
#include <cstring>

namespace AaxTestHost
{
namespace
{
// An open editor as far as the adapter sees it: what reaches it.
class RecordingEditor : public QorMasterGraphicalEngine
{
public:
    // Every (index, value) pair that parameterChanged receives, in arrival order. The other
    // overrides do nothing or return empty values, so only this call is observable.
    std::vector<std::pair<int, double>> changes;
    void parameterChanged(int index, double value) override { changes.emplace_back(index, value); }
    QorBaseEditor* getEditor() override { return nullptr; }

    void setBackground(QorBitmap*) override {}
    void setBackground(int) override {}
    void addContainer(QorViewContainer*) override {}
    void removeContainer(QorViewContainer*) override {}
    QorViewContainer* createViewContainer(const QorRect&) override { return nullptr; }
    bool isChildContainer(QorViewContainer*) override { return false; }
    QorBitmap* createBitmap(int, int) override { return nullptr; }
    QorPoint getMousePosition() override { return QorPoint{}; }
    QorButtonState getMouseButtons() override { return 0; }
    void setKnobMouseMode(int) override {}
    void notifyHost(int, double) override {}
    void resize(int, int) override {}
    void setLiveResize(bool) override {}
    void invalidateFrame() override {}
    QorBaseParametersController* getController() override { return nullptr; }
    bool setFramePosition(double, double) override { return false; }
    bool getFramePosition(double&, double&) override { return false; }
    void onControlMouseDown(int, QorButtonState) override {}
    void addPresetBarContainer(QorViewContainer*) override {}
    void markStateDirty() override {}
    void idle() override {}
    void setPresetBarModel(PresetBarModel*) override {}
    void setController(QorBaseParametersController*) override {}
    double getZoom() override { return 1.0; }
};

TEST(AaxTables, IdsMetersAndPorts)
{
    // Each id is the parameter index, a colon and a space, then a name; unnamed slots such as 6
    // and 75 keep a blank name.
    EXPECT_STREQ(aaxParameterIds[0], "0: IN");
    EXPECT_STREQ(aaxParameterIds[2], "2: Peak");
    EXPECT_STREQ(aaxParameterIds[29], "29: Display");
    EXPECT_STREQ(aaxParameterIds[6], "6:  ");
    EXPECT_STREQ(aaxParameterIds[75], "75:  ");
    for (const auto& id : aaxParameterIds)
        EXPECT_LT(std::strlen(id), 32u);
    // The index is read from the id's leading number; an id without one, or a null pointer, gives
    // -1.
    EXPECT_EQ(parameterIndexFromId("9: PeakHold"), 9);
    EXPECT_EQ(parameterIndexFromId("MasterBypassID"), -1);
    EXPECT_EQ(parameterIndexFromId(nullptr), -1);
    // Meter k sits at parameter 24 + k for the first 34 meters, so k = 0 gives 24 and k = 33 gives
    // 57; slots 34 to 63 map to -1.
    for (int k = 0; k < 64; ++k)
        EXPECT_EQ(meterParameterIndices[k], k < 34 ? 24 + k : -1) << k;
    // Entries 6, 7 and 8 are the only false ones.
    const bool enabled[10] = {true, true, true, true, true, true, false, false, false, true};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(aaxPortParameterEnabled[i], enabled[i]) << i;
}

TEST(AaxTables, CustomMeterValues)
{
    struct Case
    {
        bool has;
        double value;
        float shown;
    } cases[] = {{false, 0.5, 1.2345679f}, {true, 2.0, 1.1f},      {true, NAN, 0.1f},
                 {true, -0.5, 0.1f},       {true, INFINITY, 0.1f}, {true, 0.25, 0.35f}};
    // Whenever has is false the tap is 1.2345679f. Otherwise it is 0.1 plus the value kept within
    // 0 to 1: 0.25 gives 0.35 and 2.0 gives 1.1, while NaN, negatives and infinity all give 0.1.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(customMeterTap(c.has, c.value), c.shown) << c.value;
}

TEST(AaxFieldReset, BlocksStartAsDescribed)
{
    BindingInstance instance;
    for (AAX_Result result : instance.resetResults)
        EXPECT_EQ(result, AAX_SUCCESS);
    for (float entry : instance.parameterBlock().cache)
        EXPECT_EQ(entry, -1.666f);
    EXPECT_EQ(instance.parameterBlock().master.outgoingLength, 0u);
    // Both 4-byte fields are copied out with memcpy, so the test assumes nothing about the
    // alignment of the block's bytes.
    int32_t latency;
    std::memcpy(&latency, instance.block(kFieldLatency), 4);
    EXPECT_EQ(latency, -1);
    float rate;
    std::memcpy(&rate, instance.block(kFieldLastSampleRate), 4);
    EXPECT_EQ(rate, -1.666f);
    EXPECT_EQ(instance.mailbox().toProcessorLength, 0u);
    EXPECT_EQ(instance.mailbox().toControllerLength, 0u);
    const uint8_t* reserved = instance.block(kFieldReserved);
    for (uint32_t i = 0; i < kReservedBlockSize; ++i)
        ASSERT_EQ(reserved[i], 0) << i;
    // A fresh effect starts by clearing its analyzers on the bypass feed.
    EXPECT_EQ(instance.effect().bypassFeed(), BypassFeed::ClearAnalyzers);
}

TEST(AaxFieldReset, WrongBlocksAreRefusedUntouched)
{
    BindingInstance instance;
    // The buffer is 64-byte aligned with 64 spare bytes, so block + 4 gives an offset address
    // while every listed size still fits inside it.
    alignas(64) uint8_t block[kEffectBlockSize + 64];
    // Each case gives its field a size it refuses, a null data pointer, or an address four bytes
    // off the aligned buffer.
    struct Case
    {
        AAX_CFieldIndex field;
        void* data;
        uint32_t size;
    } cases[] = {{19, block, 1431},  {19, nullptr, 1432},    {20, block, 8},   {21, block, 0},
                 {22, block, 61623}, {22, block + 4, 61624}, {23, block, 2065}};
    for (const Case& c : cases)
    {
        // Refilling with 0x5A before each call lets the loop below prove that the refused reset
        // wrote no byte.
        std::memset(block, 0x5A, sizeof block);
        EXPECT_EQ(instance.parameters->ResetFieldData(c.field, c.data, c.size),
                  AAX_ERROR_PRIVATE_DATA_SIZE)
            << c.field << " " << c.size;
        for (uint8_t byte : block)
            ASSERT_EQ(byte, 0x5A);
    }
}

TEST(AaxBlockSteps, FirstBlockTakesRateAndPortsAndNeverTheUnusedPorts)
{
    BindingInstance instance;
    instance.sampleRate = 44100.0f;
    // Channel 0.0 must land in cache slot 1 and set channel mode 0 on the first block, alongside
    // the host's 44100 rate.
    instance.automate("1: Channel", 0.0, AAX_eUpdateSource_Unspecified);
    // Ports 7 to 9 carry no parameter; whatever arrives there is ignored.
    const float stray = 0.9f;
    // After the block, cache entries 6 to 8 must still hold their reset value.
    for (AAX_CFieldIndex port : {7, 8, 9})
        instance.PostPacket(port, &stray, 4);
    instance.silence();
    EXPECT_EQ(instance.effect().sampleRate(), 44100.0);
    EXPECT_EQ(instance.parameterBlock().cache[1], 0.0f);
    EXPECT_EQ(instance.effect().channelMode(), 0);
    EXPECT_EQ(instance.parameterBlock().cache[0], 1.0f);
    for (int i : {6, 7, 8})
        EXPECT_EQ(instance.parameterBlock().cache[i], -1.666f) << i;
    float lastRate;
    std::memcpy(&lastRate, instance.block(kFieldLastSampleRate), 4);
    EXPECT_EQ(lastRate, 44100.0f);
    int32_t latency;
    std::memcpy(&latency, instance.block(kFieldLatency), 4);
    // The first block replaces the latency sentinel -1 with the effect's latency, here 0.
    EXPECT_EQ(latency, 0);
}

TEST(AaxBlockSteps, PendingValuesReachTheProcessorThroughTheTimer)
{
    BindingInstance instance;
    instance.silence();
    // setParameter only queues values in the adapter; the cache entry keeps its reset value until
    // a timer tick writes it.
    instance.adapter().setParameter(30, 0.7);
    instance.adapter().setParameter(75, 0.2);
    EXPECT_EQ(instance.parameterBlock().cache[30], -1.666f);
    ASSERT_EQ(instance.timer(), AAX_SUCCESS);
    EXPECT_EQ(instance.parameterBlock().cache[30], 0.7f);
    EXPECT_EQ(instance.parameterBlock().cache[75], 0.2f);
    instance.silence();
    // A processed block consumes the written values and leaves -1.0f in their entries, which
    // differs from the reset value -1.666f.
    EXPECT_EQ(instance.parameterBlock().cache[30], -1.0f);
    EXPECT_EQ(instance.parameterBlock().cache[75], -1.0f);
    // Nothing new: the next tick writes nothing.
    instance.parameterBlock().cache[40] = -7.0f;
    instance.timer();
    EXPECT_EQ(instance.parameterBlock().cache[40], -7.0f);
    // A failed write keeps the values for the next tick.
    instance.adapter().setParameter(31, 0.4);
    // failingWrites makes the host refuse writes to the parameter block field. The tick reports an
    // error, and the adapter keeps 31 queued until the next successful tick.
    instance.failingWrites.insert(kFieldParameterBlock);
    EXPECT_NE(instance.timer(), AAX_SUCCESS);
    instance.failingWrites.clear();
    EXPECT_EQ(instance.timer(), AAX_SUCCESS);
    EXPECT_EQ(instance.parameterBlock().cache[31], 0.4f);
}

TEST(AaxBlockSteps, LatencyReportedToTheHost)
{
    BindingInstance instance;
    instance.hostLatency = 99;
    instance.timer();
    EXPECT_EQ(instance.hostLatency, 99); // no block yet: -1 is not a latency
    // After one block the field holds the effect's latency 0, and the next tick passes it on to
    // the host.
    instance.silence();
    instance.timer();
    EXPECT_EQ(instance.hostLatency, 0);
}

// The message that applies a loaded state: IN off, Channel "Right" (0.75).
std::vector<uint8_t> chunkMessage(double in, double channel)
{
    // writeChunkMessage fills exactly kChunkMessageSize bytes, which are copied into a vector the
    // caller owns.
    uint8_t message[kChunkMessageSize];
    writeChunkMessage(message, in, channel);
    return std::vector<uint8_t>(message, message + sizeof message);
}

TEST(AaxMailbox, ControllerMessageReachesTheProcessor)
{
    BindingInstance instance;
    instance.silence();
    ASSERT_EQ(instance.effect().inState(), 1);
    const auto first = chunkMessage(0.0, 0.0);
    const auto second = chunkMessage(1.0, 1.0);
    // The second message carries IN 1.0 and channel 1.0, which the block turns into channel mode
    // 4.
    ASSERT_TRUE(instance.adapter().sendMessageToProcessor(first.data(), first.size()));
    ASSERT_TRUE(instance.adapter().sendMessageToProcessor(second.data(), second.size()));
    ASSERT_EQ(instance.timer(), AAX_SUCCESS);
    // A tick with nothing new keeps a message no block has read yet.
    ASSERT_EQ(instance.timer(), AAX_SUCCESS);
    instance.silence();
    // Only the later of two messages in one period arrives.
    EXPECT_EQ(instance.effect().channelMode(), 4);
    // Reading the message in the block empties the controller-to-processor length.
    EXPECT_EQ(instance.mailbox().toProcessorLength, 0u);

    // Too long, or no bytes for a length: refused, nothing queued.
    std::vector<uint8_t> tooLong(1025, 0);
    // Lengths above 1024, and a null pointer with a nonzero length, are refused; the following
    // tick finds nothing to deliver.
    EXPECT_FALSE(instance.adapter().sendMessageToProcessor(tooLong.data(), tooLong.size()));
    EXPECT_FALSE(instance.adapter().sendMessageToProcessor(nullptr, 16));
    instance.timer();
    EXPECT_EQ(instance.mailbox().toProcessorLength, 0u);
}

TEST(AaxMailbox, ProcessorMessageReachesTheControllerAndHostileLengthsAreBounded)
{
    BindingInstance instance;
    Qor_AAX_MasterAudioEffectWrapper& master = instance.parameterBlock().master;
    // The processor side refuses a zero length, a null pointer and more than 1024 bytes; a valid
    // message waits in master.outgoingLength.
    EXPECT_FALSE(master.sendMessageToController("x", 0));
    EXPECT_FALSE(master.sendMessageToController(nullptr, 4));
    std::vector<uint8_t> tooLong(1025, 1);
    EXPECT_FALSE(master.sendMessageToController(tooLong.data(), tooLong.size()));
    ASSERT_TRUE(master.sendMessageToController("hello", 5));
    // The block moves the five bytes from the master wrapper into the mailbox field, and the next
    // tick hands them to the controller and clears the length.
    instance.silence();
    EXPECT_EQ(instance.mailbox().toControllerLength, 5u);
    EXPECT_EQ(master.outgoingLength, 0u);
    EXPECT_EQ(instance.timer(), AAX_SUCCESS);
    EXPECT_EQ(instance.mailbox().toControllerLength, 0u);

    // Lengths found in the block beyond a message's size read no further.
    instance.mailbox().toProcessorLength = uint64_t(1) << 40;
    instance.mailbox().toControllerLength = ~uint64_t(0);
    instance.silence();
    EXPECT_EQ(instance.timer(), AAX_SUCCESS);
    EXPECT_EQ(instance.mailbox().toProcessorLength, 0u);
    EXPECT_EQ(instance.mailbox().toControllerLength, 0u);

    // A failed mailbox read ends the tick with its result.
    instance.failingReads.insert(kFieldMailbox);
    EXPECT_NE(instance.timer(), AAX_SUCCESS);
}

TEST(AaxControllerAdapter, NotificationsAndTheEditor)
{
    BindingInstance instance;
    Qor_AAX_ControllerWrapper& adapter = instance.adapter();
    RecordingEditor editor;
    // Read before any change, so the later comparison against 0.25 proves that setParameter
    // changed the value.
    const double before = adapter.getValue(30);

    // The bypass notification of a state load: editor yes, values and pending no.
    adapter.attachEditor(&editor);
    adapter.setParameter(GuiNotification::Bypass, 1.0);
    ASSERT_EQ(editor.changes.size(), 1u);
    EXPECT_EQ(editor.changes[0].first, GuiNotification::Bypass);
    // A loaded zoom stays with the product controller.
    adapter.setParameter(GuiNotification::ZoomChanged, 1.5);
    EXPECT_EQ(editor.changes.size(), 1u);
    // Outputs and placeholders reach the editor, the values and the processor.
    adapter.setParameter(30, 0.25);
    EXPECT_EQ(editor.changes.back(), std::make_pair(30, 0.25));
    EXPECT_EQ(adapter.getValue(30), 0.25);
    // Once detached, the old editor must receive nothing further.
    adapter.attachEditor(nullptr);
    adapter.setParameter(GuiNotification::ZoomChanged, 1.5);
    instance.timer();
    EXPECT_EQ(instance.parameterBlock().cache[30], 0.25f);
    // Every other entry from 10 to 75 is still negative, so the tick wrote only parameter 30, and
    // neither notification became a pending value.
    for (int i = 10; i < 76; ++i)
    {
        if (i != 30)
        {
            EXPECT_LT(instance.parameterBlock().cache[i], 0.0f) << i;
        }
    }
    EXPECT_NE(before, 0.25);
    EXPECT_EQ(adapter.getEditor(), nullptr);
}

TEST(AaxControllerAdapter, GuiEditGroupFramesTheHostUpdates)
{
    BindingInstance instance;
    Qor_AAX_ControllerWrapper& adapter = instance.adapter();
    // The preset bar model records GUI edits into activeSetup and tracks whether there is anything
    // to undo.
    PresetBarModel& model = *adapter.getPresetBarModel();
    ASSERT_FALSE(model.canUndo);

    // A GUI edit outside a group reaches the host, comes back and is recorded.
    adapter.editFromGui(2, 1.0);
    EXPECT_EQ(instance.value("2: Peak"), 1.0);
    EXPECT_EQ(adapter.getValue(2), 1.0);
    EXPECT_EQ(model.activeSetup->values[2], 1.0f);

    // Inside a group nothing is recorded, and the group closes with the
    // host's last update.
    const bool undoBefore = model.canUndo;
    const float rmsBefore = model.activeSetup->values[3];
    adapter.editFromGui(GuiNotification::BeginEditGroup, 1.0);
    adapter.editFromGui(3, 1.0);
    adapter.editFromGui(5, 0.0);
    adapter.editFromGui(GuiNotification::EndEditGroup, 1.0);
    EXPECT_EQ(instance.value("3: RMS"), 1.0);
    EXPECT_EQ(instance.value("5: Range"), 0.0);
    EXPECT_EQ(model.activeSetup->values[3], rmsBefore);
    EXPECT_EQ(model.canUndo, undoBefore);
    // The host delivers the two updates later, touched by the user's edit.
    instance.userEdit("3: RMS", 1.0);
    instance.userEdit("5: Range", 0.0);
    EXPECT_EQ(adapter.getValue(3), 1.0);
    EXPECT_EQ(adapter.getValue(5), 0.0);
    // The group is over: the next edit is recorded again.
    adapter.editFromGui(9, 1.0);
    EXPECT_EQ(model.activeSetup->values[9], 1.0f);
}

TEST(AaxLifecycle, InstancesComeAndGo)
{
    // Every instance owns its product controller, model and mailbox; the
    // sanitizer build sees any that stays behind.
    for (int round = 0; round < 4; ++round)
    {
        // Each round creates a mono and a mono-to-stereo instance; one processes a block and the
        // other only ticks.
        BindingInstance first(AAX_FourCC("Qokm"));
        BindingInstance second(AAX_FourCC("Qokx"));
        first.silence();
        second.timer();
        // Initialize is called again on an instance that is already initialized, and the round
        // must survive it.
        second.parameters->Initialize(&second, &second);
        // While any instance lives, the process-wide preset library stays built.
        EXPECT_TRUE(isPresetLibraryBuilt());
    }
    // The last instance to go frees the process-wide preset trees.
    EXPECT_FALSE(isPresetLibraryBuilt());
}
} // namespace
} // namespace AaxTestHost
