/*
 * Tests reading and writing the binary preset block against golden blocks in both byte orders. A
 * block is a 41-byte header followed by records: a 168-byte name record and seven 32-byte
 * parameter records, each with its size at byte 4. Every parse goes through readPresetHeader and
 * then either parsePresetRecords, the file reader, or parsePastedRecords, the copy-buffer reader.
 * The tests check that a refused parse leaves the target setup byte for byte as it was, so both
 * readers must validate before they write.
 */
#include "PresetBlock.h"
#include "GoldenBlocks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

namespace
{
PresetSetup factoryDefault()
{
    PresetSetup setup{};
    GoldenProgram p = goldenDefaultProgram();
    setSetupName(setup, p.name);
    std::memcpy(setup.values, p.values, sizeof setup.values);
    return setup;
}

// Values cycle 0, 0.125 ... 0.875, 0, 0.125, so any slot a parse overwrites or keeps can be seen.
PresetSetup marked()
{
    PresetSetup setup{};
    setSetupName(setup, "before");
    for (int i = 0; i < 10; ++i)
        setup.values[i] = 0.125f * static_cast<float>(i % 8);
    return setup;
}

// A fixed snapshot of marked(), used with memcmp to prove that a refused parse changed nothing.
const PresetSetup reference = marked();

using Parser = bool (*)(const uint8_t*, size_t, const PresetBlockHeader&, bool, PresetSetup*);

// Header and records of a block as the readers get them; false when the
// header itself is refused.
bool parseBlock(const std::vector<uint8_t>& block, Parser parser, PresetSetup* setup)
{
    PresetBlockHeader header;
    bool swap = false;
    if (!readPresetHeader(block.data(), block.size(), &header, &swap)) return false;
    // The records start right after the header, with the header's length taken off the byte count.
    return parser(block.data() + kPresetHeaderSize, block.size() - kPresetHeaderSize, header, swap,
                  setup);
}

// Sets the value field of the n-th parameter record (0: IN ... 6: PeakHold).
void setRecordValue(std::vector<uint8_t>& block, bool bigEndian, int record, float value)
{
    GoldenWriter w{block, bigEndian};
    // 41 header bytes, then the 168-byte name record, then 32 bytes per parameter record, with the
    // value 24 bytes into the record.
    w.f32(41 + 168 + 32 * record + 24, value);
}
} // namespace

TEST(PresetBlock, WritesTheGoldenDefaultBlock)
{
    PresetSetup setup = factoryDefault();
    // Eight spare bytes show that the writer returns the block length, 433, and not the buffer
    // size.
    uint8_t out[kPresetBlockSize + 8];
    ASSERT_EQ(writePresetBlock(nullptr, &setup, out, sizeof out), 433u);
    std::vector<uint8_t> golden = goldenDefaultPresetBlock(false);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 433), golden);
    const uint8_t start[] = {'n', 'k', 'o', 'Q', 34, 0, 0, 0, 2, 10, 0, 0, 0, 8};
    EXPECT_EQ(0, std::memcmp(golden.data(), start, sizeof start));

    EXPECT_EQ(writePresetBlock(nullptr, nullptr, out, sizeof out), 0u);
    // One byte short of 433 is refused, with nothing reported written.
    EXPECT_EQ(writePresetBlock(nullptr, &setup, out, 432), 0u);
}

TEST(PresetBlock, BothByteOrdersReadBackTheSameSetup)
{
    for (bool big : {false, true})
        for (Parser parser : {&parsePresetRecords, &parsePastedRecords})
        {
            PresetSetup setup = marked();
            ASSERT_TRUE(parseBlock(goldenDefaultPresetBlock(big), parser, &setup)) << big;
            PresetSetup expected = factoryDefault();
            EXPECT_STREQ(setup.name, "Default");
            for (int i : {0, 1, 2, 3, 4, 5, 9})
                EXPECT_EQ(setup.values[i], expected.values[i]);
            // Placeholders are not stored: the target keeps its own.
            for (int i : {6, 7, 8})
                EXPECT_EQ(setup.values[i], marked().values[i]);
        }
}

// The header is declared in packed form, so it is copied out of the byte vector with memcpy and
// not read through a cast pointer.
TEST(PresetBlock, SwappingTheHeaderTwiceRestoresItAndLeavesCodeAndKind)
{
    std::vector<uint8_t> big = goldenDefaultPresetBlock(true);
    PresetBlockHeader header;
    std::memcpy(&header, big.data(), sizeof header);
    PresetBlockHeader original = header;
    swapPresetHeader(&header);
    // Packed fields are read by value; a reference to one would be misaligned.
    EXPECT_EQ(uint32_t{header.code}, uint32_t{original.code});
    EXPECT_EQ(int{header.kind}, 34);
    EXPECT_EQ(int32_t{header.recordCount}, 8);
    // 392 is the 433-byte block less its 41-byte header: 168 bytes of name record plus 7 × 32
    // bytes of parameter records, which makes 8 records.
    EXPECT_EQ(int32_t{header.dataSize}, 392);
    EXPECT_EQ(int32_t{header.zoomPercent}, 100);
    swapPresetHeader(&header);
    EXPECT_EQ(0, std::memcmp(&header, &original, sizeof header));
}

TEST(PresetBlock, ValueRulesOfFileAndCopyBuffer)
{
    struct Case
    {
        float stored;
        float fromFile; // Peak's default is 0.5
        bool pasteTakesIt;
        float fromPaste;
    };
    // The file reader keeps values in 0 to 1 and puts Peak's default of 0.5 in place of any other.
    // The paste reader refuses the whole block for values out of range or infinite, but takes NaN
    // as 0.
    const Case cases[] = {
        {0.25f, 0.25f, true, 0.25f}, {1.5f, 0.5f, false, 0.0f},     {-0.1f, 0.5f, false, 0.0f},
        {NAN, 0.5f, true, 0.0f},     {INFINITY, 0.5f, false, 0.0f},
    };
    for (bool big : {false, true})
        for (const Case& c : cases)
        {
            std::vector<uint8_t> block = goldenDefaultPresetBlock(big);
            setRecordValue(block, big, 2, c.stored); // Peak
            PresetSetup file = marked();
            ASSERT_TRUE(parseBlock(block, parsePresetRecords, &file));
            EXPECT_EQ(file.values[2], c.fromFile) << c.stored;
            EXPECT_STREQ(file.name, "Default");

            PresetSetup paste = marked();
            bool taken = parseBlock(block, parsePastedRecords, &paste);
            EXPECT_EQ(taken, c.pasteTakesIt) << c.stored;
            if (taken)
                EXPECT_EQ(paste.values[2], c.fromPaste) << c.stored;
            else
                EXPECT_EQ(0, std::memcmp(&paste, &reference, sizeof paste)) << c.stored;
        }
}

TEST(PresetBlock, NamesStayInsideTheirField)
{
    std::vector<uint8_t> block = goldenDefaultPresetBlock(false);
    // Fills the name record from byte 12 up to its 168-byte end.
    std::memset(&block[41 + 12], 'A', 156); // no terminator anywhere in the record
    PresetSetup setup = marked();
    ASSERT_TRUE(parseBlock(block, parsePresetRecords, &setup));
    // The name is cut to 23 characters plus its terminator.
    EXPECT_EQ(std::strlen(setup.name), 23u);
}

TEST(PresetBlock, BrokenStructureIsRefusedAndChangesNothing)
{
    struct Mutation
    {
        const char* what;
        size_t offset;
        uint32_t value;
    };
    // Each mutation writes one 32-bit field: the record count at byte 13, the data size at 21, or
    // a record size at byte 4 of a record. 393 is one more than the 392 data bytes.
    const Mutation mutations[] = {
        {"record count past the data", 13, 1000},
        {"negative record count", 13, 0xFFFFFFFFu},
        {"data size past the bytes", 21, 393},
        {"negative data size", 21, 0x80000000u},
        {"name record too small for its name", 41 + 4, 20},
        {"negative record size", 41 + 4, 0xFFFFFFF0u},
        {"record size past the end", 41 + 168 + 4, 1000},
        {"parameter record too small for its value", 41 + 168 + 4, 12},
    };
    for (bool big : {false, true})
        for (const Mutation& m : mutations)
            for (Parser parser : {&parsePresetRecords, &parsePastedRecords})
            {
                // A fresh golden block for each case, so only one field differs.
                std::vector<uint8_t> block = goldenDefaultPresetBlock(big);
                GoldenWriter{block, big}.u32(m.offset, m.value);
                PresetSetup setup = marked();
                EXPECT_FALSE(parseBlock(block, parser, &setup)) << m.what;
                EXPECT_EQ(0, std::memcmp(&setup, &reference, sizeof setup)) << m.what;
            }
}

TEST(PresetBlock, TruncatedBlocksAreRefused)
{
    std::vector<uint8_t> block = goldenDefaultPresetBlock(false);
    // Tries every prefix shorter than the full 433 bytes, from 0 up to 432.
    for (size_t length = 0; length < block.size(); ++length)
    {
        // A copy of exactly that length, so a read past it is caught.
        std::vector<uint8_t> cut(block.begin(), block.begin() + static_cast<long>(length));
        PresetSetup setup = marked();
        EXPECT_FALSE(parseBlock(cut, parsePresetRecords, &setup)) << length;
        EXPECT_EQ(0, std::memcmp(&setup, &reference, sizeof setup)) << length;
    }
}

TEST(PresetBlock, UnknownCodesAndRecordTypes)
{
    std::vector<uint8_t> block = goldenDefaultPresetBlock(false);
    block[0] = 'x';
    PresetSetup setup = marked();
    EXPECT_FALSE(parseBlock(block, parsePresetRecords, &setup));

    // An unknown record type is skipped by its size; the rest still loads.
    block = goldenDefaultPresetBlock(false);
    // Gives the IN record an unknown type, so the reader skips it; its value keeps the marked 0,
    // and PeakHold still loads as 0.
    GoldenWriter{block, false}.u32(41 + 168, 7); // the IN record
    setup = marked();
    ASSERT_TRUE(parseBlock(block, parsePresetRecords, &setup));
    EXPECT_EQ(setup.values[0], marked().values[0]);
    EXPECT_EQ(setup.values[9], 0.0f);
}

TEST(PresetBlock, FlippedAndRandomBytesNeverReadOutside)
{
    std::mt19937 random(1234);
    std::vector<uint8_t> golden = goldenDefaultPresetBlock(false);
    for (int round = 0; round < 3000; ++round)
    {
        std::vector<uint8_t> block = golden;
        // One to four bit flips per round, and up to two bytes cut from the end.
        int flips = 1 + round % 4;
        for (int f = 0; f < flips; ++f)
            block[random() % block.size()] ^= static_cast<uint8_t>(1u << (random() % 8));
        block.resize(block.size() - random() % 3);
        PresetSetup setup = marked();
        // Odd rounds use the paste reader and even rounds the file reader.
        if (!parseBlock(block, round % 2 ? parsePastedRecords : parsePresetRecords, &setup))
        {
            EXPECT_EQ(0, std::memcmp(&setup, &reference, sizeof setup));
        }
        // The last byte of the 24-byte name stays a terminator whether the parse succeeded or not.
        EXPECT_EQ(setup.name[23], '\0');
    }
}
