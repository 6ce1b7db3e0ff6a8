/*
 * Tests the controller's chunk save and restore by comparing getChunk output byte for byte with
 * goldenProductChunk and by feeding setChunk golden chunks in both byte orders, chunks with a
 * changed or missing state block, and truncated or bit-flipped chunks. Each test builds an
 * Instance, which pairs a RecordingMaster with a controller and model, loads bytes through
 * setChunk and then inspects what the master recorded: the parameter indices sent, the GUI
 * notifications and the one 1024-byte message. A refused chunk must leave the model, IN and
 * Channel untouched and record nothing. An accepted chunk must send the indices of kFullLoad in
 * that order.
 */
#include "ProductChunk.h"
#include "GoldenBlocks.h"
#include "ProductStateBytes.h"
#include "QorKestrinController.h"
#include "RegistrySettings.h"
#include "TestHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

namespace
{
// One plug-in instance as a binding sets it up: master, model, controller.
struct Instance
{
    // Members are initialised in declaration order, master before controller, so the address
    // handed to the controller is already a constructed master; the model is made inside the
    // master afterwards.
    Instance() : controller(&master) { master.makeModel(); }
    PresetBarModel* model() { return master.model; }
    // Copies the size bytes that getChunk exposes into a vector, so a test keeps its own copy
    // apart from the controller's buffer.
    std::vector<uint8_t> chunk()
    {
        void* data = nullptr;
        int size = controller.getChunk(&data);
        const uint8_t* bytes = static_cast<const uint8_t*>(data);
        return std::vector<uint8_t>(bytes, bytes + size);
    }
    // Passes the vector's bytes to setChunk with false as the third argument and returns whether
    // the chunk was taken; the vector itself is not written to.
    bool load(const std::vector<uint8_t>& bytes)
    {
        return controller.setChunk(bytes.data(), static_cast<int>(bytes.size()), false);
    }
    // Keeps the first element of each recorded send, in send order, which is the form kFullLoad is
    // compared in.
    std::vector<int> sentIndices() const
    {
        std::vector<int> indices;
        for (auto& s : master.sent)
            indices.push_back(s.first);
        return indices;
    }

    RecordingMaster master;
    QorKestrinController controller;
};

// Programs 1 and 2 of a fresh model are factory slots 1 and 2; program 0 is
// the active setup, whose IN and Channel start at 0.5.
const GoldenProgram kFreshPrograms[3] = {
    {"Default", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f}},
    {"Peak Curves Only", {1.0f, 0.5f, 1.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f}},
    {"RMS Bars Only", {1.0f, 0.5f, 0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f}},
};

// The indices an accepted load is expected to send: two leading indices, then 0 through 9 in turn.
const std::vector<int> kFullLoad = {76, 106, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

// Reads eight bytes at offset at as a double in host byte order; memcpy avoids an unaligned read
// inside the message buffer.
double messageDouble(const std::vector<uint8_t>& m, size_t at)
{
    double v;
    std::memcpy(&v, &m[at], 8);
    return v;
}

class ChunkTest : public ::testing::Test
{
protected:
    // Emptying the preset root and putting DefaultZoomPercent back to 100 keeps presets or a zoom
    // left by one test out of the next; the fresh golden chunk expects zoom 100.
    void SetUp() override
    {
        resetFolder(testPresetRoot());
        DefaultZoomPercent = 100;
    }
};
} // namespace

TEST_F(ChunkTest, AFreshInstanceWritesTheGoldenChunk)
{
    Instance instance;
    std::vector<uint8_t> chunk = instance.chunk();
    // The state block starts at offset 1225, so a fresh chunk carries 1737 - 1225 = 512 bytes of
    // it after the program data.
    ASSERT_EQ(chunk.size(), 1737u);
    EXPECT_EQ(chunk, goldenProductChunk(false, kFreshPrograms, 0, 100, 1.0, 0.5));
    uint64_t marker;
    std::memcpy(&marker, &chunk[1225], 8);
    EXPECT_EQ(marker, 0x416B147A20A670ADull);
}

// A source instance is changed through both the model and the controller, and its chunk must equal
// the golden one with program 0 "Mine", bypass 1, zoom 150, IN 0 and Channel 0.75. The same
// content is then loaded in both byte orders into fresh targets.
TEST_F(ChunkTest, BothByteOrdersRestoreAnotherInstance)
{
    const GoldenProgram programs[3] = {
        {"Mine", {0.5f, 0.5f, 1.0f, 0.0f, 0.25f, 1.0f, 0.5f, 0.5f, 0.5f, 0.5f}},
        kFreshPrograms[1],
        kFreshPrograms[2],
    };
    Instance source;
    source.model()->parameterChanged(kParamPeak, 1.0);
    source.model()->parameterChanged(kParamRms, 0.0);
    source.model()->parameterChanged(kParamZeroDbRef, 0.25);
    source.model()->parameterChanged(kParamRange, 1.0);
    source.model()->parameterChanged(kParamPeakHold, 0.5);
    setSetupName(*source.model()->activeSetup, "Mine");
    source.model()->bypass = 1;
    // A zoom factor of 1.5 is stored in the chunk as 150 and is sent back as 1.5 with ZoomChanged
    // on load.
    source.model()->setZoom(1.5);
    source.controller.setParameter(kParamIn, 0.0);
    source.controller.setParameter(kParamChannel, 0.75);
    std::vector<uint8_t> written = source.chunk();
    ASSERT_EQ(written, goldenProductChunk(false, programs, 1, 150, 0.0, 0.75));

    for (bool big : {false, true})
    {
        Instance target;
        const std::vector<uint8_t> chunk = goldenProductChunk(big, programs, 1, 150, 0.0, 0.75);
        // Loading from a copy lets the next check show that setChunk left the caller's bytes as
        // they were.
        std::vector<uint8_t> hostCopy = chunk;
        EXPECT_TRUE(target.load(hostCopy)) << big;
        EXPECT_EQ(hostCopy, chunk) << "the host's bytes are read-only";

        EXPECT_EQ(target.sentIndices(), kFullLoad);
        EXPECT_EQ(target.master.lastSent(GuiNotification::Bypass), 1.0);
        EXPECT_EQ(target.master.lastSent(GuiNotification::ZoomChanged), 1.5);
        EXPECT_EQ(target.master.lastSent(kParamIn), 0.0);
        EXPECT_EQ(target.master.lastSent(kParamChannel), 0.75);
        EXPECT_EQ(target.master.lastSent(kParamZeroDbRef), 0.25);
        EXPECT_EQ(target.master.lastSent(kParamPeakHold), 0.5);
        PresetBarModel* m = target.model();
        EXPECT_STREQ(m->setupA.name, "Mine");
        // After a load, setups A and B both hold the restored program 0 byte for byte, and entry
        // is -1.
        EXPECT_EQ(0, std::memcmp(&m->setupA, &m->setupB, sizeof(PresetSetup)));
        EXPECT_STREQ(m->programs[2].name, "RMS Bars Only");
        EXPECT_EQ(m->entry, -1);

        // The load sends exactly one message of 1024 bytes: it starts with the NUL-terminated text
        // "_chunk_" and carries IN as a double at offset 18 and Channel at offset 34.
        ASSERT_EQ(target.master.messages.size(), 1u);
        const std::vector<uint8_t>& message = target.master.messages[0];
        ASSERT_EQ(message.size(), 1024u);
        EXPECT_STREQ(reinterpret_cast<const char*>(message.data()), "_chunk_");
        EXPECT_EQ(message[8], 2);
        EXPECT_EQ(messageDouble(message, 18), 0.0);
        EXPECT_EQ(message[26], 1);
        EXPECT_EQ(messageDouble(message, 34), 0.75);

        // Written again, it is the same chunk, little-endian.
        EXPECT_EQ(target.chunk(), written) << big;
    }
}

// Each case patches the marker at offset 1225 and sometimes the layout word, cuts the chunk to a
// size and loads it into a fresh target. The load is accepted in every case and still sends the
// full index list and one message. IN and Channel come from the block only in the full-size case
// with the expected marker and the newer layout, where -3 and 7 are limited to 0 and 1. Every
// other case reports the defaults 1.0 and 0.5.
TEST_F(ChunkTest, StateBlockVariants)
{
    struct Case
    {
        const char* what;
        size_t size;
        double marker, in, channel;
        bool olderLayout;
        double expectIn, expectChannel;
    };
    const Case cases[] = {
        {"state values in range", 1737, 14197713.0203174, 0.0, 0.25, false, 0.0, 0.25},
        {"values limited to 0..1", 1737, 14197713.0203174, -3.0, 7.0, false, 0.0, 1.0},
        {"another marker", 1737, 1.0, 0.0, 0.25, false, 1.0, 0.5},
        {"no state block", 1225, 0, 0, 0, false, 1.0, 0.5},
        {"a state block of the wrong size", 1736, 14197713.0203174, 0.0, 0.25, false, 1.0, 0.5},
        {"older layout", 1737, 14197713.0203174, 0.0, 0.25, true, 1.0, 0.5},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> chunk =
            goldenProductChunk(false, kFreshPrograms, 0, 100, c.in, c.channel);
        GoldenWriter w{chunk, false};
        w.f64(1225, c.marker);
        // Rewrites the little-endian word at offset 8 + 5 for the older-layout case; that chunk
        // still loads, but its state block is not used.
        if (c.olderLayout) w.u32(8 + 5, 0x01080000);
        // A size of 1225 drops the state block entirely, and 1736 leaves it one byte short.
        chunk.resize(c.size);
        Instance target;
        EXPECT_TRUE(target.load(chunk)) << c.what;
        EXPECT_EQ(target.sentIndices(), kFullLoad) << c.what;
        EXPECT_EQ(target.master.lastSent(kParamIn), c.expectIn) << c.what;
        EXPECT_EQ(target.master.lastSent(kParamChannel), c.expectChannel) << c.what;
        EXPECT_EQ(target.controller.getIn(), c.expectIn) << c.what;
        EXPECT_EQ(target.master.messages.size(), 1u) << c.what;
    }
}

// setParameter stores values limited to 0..1, with NaN stored as 0, so chunks written after
// NaN/0.25 and -2/5 read back as 0/0.25 and 0/1 on another instance.
TEST_F(ChunkTest, IncomingValuesAreStoredWithinRangeSoTheStateReadsBack)
{
    const struct
    {
        double in, channel, expectIn, expectChannel;
    } cases[] = {{NAN, 0.25, 0.0, 0.25}, {-2.0, 5.0, 0.0, 1.0}, {0.0, 0.75, 0.0, 0.75}};
    for (const auto& c : cases)
    {
        Instance source;
        source.controller.setParameter(kParamIn, c.in);
        source.controller.setParameter(kParamChannel, c.channel);
        Instance target;
        target.load(source.chunk());
        EXPECT_EQ(target.sentIndices(), kFullLoad) << c.in;
        EXPECT_EQ(target.master.lastSent(kParamIn), c.expectIn) << c.in;
        EXPECT_EQ(target.master.lastSent(kParamChannel), c.expectChannel) << c.in;
    }
}

// A state is checked whole before any of it is taken: one that fails a
// check leaves the model (programs, setups, undo history, bypass and zoom),
// IN and Channel as they were and reports nothing; one that passes reports
// every value it brought, and those are the values saved next.
TEST_F(ChunkTest, AStateIsTakenWholeOrNotAtAll)
{
    const GoldenProgram programs[3] = {
        {"Mine", {0.0f, 0.25f, 1.0f, 0.0f, 0.25f, 1.0f, 0.5f, 0.5f, 0.5f, 1.0f}},
        kFreshPrograms[1],
        kFreshPrograms[2],
    };
    const std::vector<uint8_t> saved = goldenProductChunk(false, programs, 1, 150, 0.0, 0.25);
    // Each mutation carries changed bytes, a description and whether it has to be refused; two
    // hand-made big-endian cases are added below.
    std::vector<QorTestSupport::StateMutation> mutations =
        QorTestSupport::stateMutations(saved, 300, 20);
    // The same checks in the other byte order.
    std::vector<uint8_t> big = goldenProductChunk(true, programs, 1, 150, 0.0, 0.25);
    // A little-endian version word in front of big-endian contents must be refused rather than
    // read in either order.
    GoldenWriter{big, false}.u32(0, 0x02000000);
    mutations.push_back({"big-endian with a little-endian version word", big, true});
    big = goldenProductChunk(true, programs, 1, 150, 0.0, 0.25);
    // NaN stored in a chunk for Channel is refused, whereas NaN passed to setParameter is only
    // limited.
    GoldenWriter{big, true}.f64(1225 + 16, NAN);
    mutations.push_back({"big-endian with Channel not a number", big, true});

    // The chunk of a temporary fresh instance is the reset point for every round.
    const std::vector<uint8_t> fresh = Instance().chunk();
    Instance target;
    int refused = 0;
    for (const QorTestSupport::StateMutation& m : mutations)
    {
        // Each change starts from a fresh state with one edit to undo.
        ASSERT_TRUE(target.load(fresh));
        target.model()->parameterChanged(kParamPeak, 0.0);
        target.controller.setParameter(kParamChannel, 0.75);
        ASSERT_TRUE(target.model()->canUndo);
        target.master.sent.clear();
        target.master.messages.clear();
        // Snapshots of the chunk and of setup B before the load, compared again only if the load
        // is refused.
        const std::vector<uint8_t> before = target.chunk();
        const PresetSetup setupB = target.model()->setupB;

        const bool taken = target.load(m.bytes);
        if (m.mustBeRefused)
        {
            EXPECT_FALSE(taken) << m.what;
        }
        if (!taken)
        {
            ++refused;
            EXPECT_TRUE(target.master.sent.empty()) << m.what;
            EXPECT_TRUE(target.master.messages.empty()) << m.what;
            EXPECT_EQ(target.chunk(), before) << m.what;
            EXPECT_EQ(0, std::memcmp(&target.model()->setupB, &setupB, sizeof setupB)) << m.what;
            EXPECT_TRUE(target.model()->canUndo) << m.what;
            EXPECT_EQ(target.controller.getChannel(), 0.75) << m.what;
            continue;
        }
        // An accepted load must report every value, and readSavedState on the chunk written
        // afterwards shows that the values reported are the ones that persist.
        EXPECT_EQ(target.sentIndices(), kFullLoad) << m.what;
        ASSERT_EQ(target.master.messages.size(), 1u) << m.what;
        const QorTestSupport::SavedState next = QorTestSupport::readSavedState(target.chunk());
        ASSERT_TRUE(next.valid);
        EXPECT_EQ(target.master.lastSent(kParamIn), next.in) << m.what;
        EXPECT_EQ(target.master.lastSent(kParamChannel), next.channel) << m.what;
        EXPECT_EQ(messageDouble(target.master.messages[0], 18), next.in) << m.what;
        EXPECT_EQ(messageDouble(target.master.messages[0], 34), next.channel) << m.what;
        for (int index : {kParamPeak, kParamRms, kParamZeroDbRef, kParamRange, kParamPeakHold})
            EXPECT_EQ(target.master.lastSent(index), next.values[index]) << m.what << " " << index;
        EXPECT_EQ(target.master.lastSent(GuiNotification::Bypass), next.bypass) << m.what;
    }
    // Most random changes fall on names and values, which load.
    EXPECT_GT(refused, 7);
    // The upper bound makes sure at least one mutation loads, so the accepted branch is run as
    // well.
    EXPECT_LT(refused, static_cast<int>(mutations.size()));
}

TEST_F(ChunkTest, ProgramSlotsAndCurrentProgram)
{
    std::vector<uint8_t> chunk = goldenProductChunk(false, kFreshPrograms, 0, 100, 1.0, 0.5);
    // w writes into chunk itself, so both rewrites below and the later ones are seen by the loads
    // that follow.
    GoldenWriter w{chunk, false};
    w.u32(8 + 17, 20); // currentProgram out of range: program 0
    w.u32(49 + 8, 99); // a name record of slot 99 is skipped
    Instance target;
    target.load(chunk);
    EXPECT_STREQ(target.model()->setupA.name, "Default");
    EXPECT_EQ(target.model()->setupA.values[kParamPeak], 0.5f);

    w.u32(49 + 8, 0);
    w.u32(8 + 17, 2); // program 2 becomes A
    Instance second;
    second.load(chunk);
    EXPECT_STREQ(second.model()->setupA.name, "RMS Bars Only");
}

// Every prefix shorter than 1225 bytes, a changed code byte at offset 4, null data, a negative
// size and a record size of 0x7FFFFFFF must be refused with nothing sent and setup A and Channel
// unchanged. Then 2000 random damages must always leave setup A's ten values within 0..1.
TEST_F(ChunkTest, HostileChunksChangeNothing)
{
    const std::vector<uint8_t> golden =
        goldenProductChunk(false, kFreshPrograms, 1, 100, 0.0, 0.25);
    Instance target;
    target.model()->parameterChanged(kParamPeak, 1.0);
    target.controller.setParameter(kParamChannel, 0.75);
    const PresetSetup before = target.model()->setupA;

    // Compares against the state set up before any load: setup A after Peak was set to 1.0, and
    // Channel 0.75.
    auto unchanged = [&](const char* what, size_t n)
    {
        EXPECT_TRUE(target.master.sent.empty()) << what << " " << n;
        EXPECT_EQ(0, std::memcmp(&target.model()->setupA, &before, sizeof before)) << what << n;
        EXPECT_EQ(target.controller.getChannel(), 0.75) << what << " " << n;
    };
    // Lengths run from 0 to 1224, every cut that removes the whole state block or more.
    for (size_t length = 0; length < 1225; ++length)
    {
        std::vector<uint8_t> cut(golden.begin(), golden.begin() + static_cast<long>(length));
        EXPECT_FALSE(target.load(cut)) << length;
        unchanged("truncated", length);
    }
    std::vector<uint8_t> code = golden;
    code[4] = 'x';
    EXPECT_FALSE(target.load(code));
    unchanged("unknown code", 0);
    EXPECT_FALSE(target.controller.setChunk(nullptr, 1737, false));
    EXPECT_FALSE(target.controller.setChunk(golden.data(), -5, false));
    unchanged("no data", 0);

    std::vector<uint8_t> broken = golden;
    // Overwrites the size field of the record at offset 49 + 168 with 0x7FFFFFFF.
    GoldenWriter{broken, false}.u32(49 + 168 + 4, 0x7FFFFFFF);
    EXPECT_FALSE(target.load(broken));
    unchanged("record size", 0);

    // The fixed seed 99 makes the 2000 rounds the same on every run.
    std::mt19937 random(99);
    for (int round = 0; round < 2000; ++round)
    {
        std::vector<uint8_t> bytes = golden;
        // Round r flips 1 + r % 5 bits, so the rounds cycle through 1 to 5 flipped bits.
        for (int f = 0; f < 1 + round % 5; ++f)
            bytes[random() % bytes.size()] ^= static_cast<uint8_t>(1u << (random() % 8));
        // Every third round also cuts the bytes to a random length below the full size, mixing
        // truncation with flips.
        if (round % 3 == 0) bytes.resize(random() % bytes.size());
        target.load(bytes);
        for (int i = 0; i < 10; ++i)
        {
            float v = target.model()->setupA.values[i];
            EXPECT_TRUE(v >= 0.0f && v <= 1.0f);
        }
    }
}

// Without makeModel the controller has no model: getChunk returns 0 and leaves the out pointer at
// its 0x1 sentinel, and setChunk refuses a valid chunk without sending anything.
TEST(ChunkWithoutModel, GivesNothing)
{
    RecordingMaster master;
    QorKestrinController controller(&master);
    void* data = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(controller.getChunk(&data), 0);
    EXPECT_EQ(data, reinterpret_cast<void*>(0x1));
    std::vector<uint8_t> chunk = goldenProductChunk(false, kFreshPrograms, 0, 100, 1.0, 0.5);
    EXPECT_FALSE(controller.setChunk(chunk.data(), 1737, false));
    EXPECT_TRUE(master.sent.empty());
}
