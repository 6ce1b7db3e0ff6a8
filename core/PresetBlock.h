#pragma once
// The preset and state container: a 41-byte header, then records. Writers
// store little-endian; readers accept either byte order. Every reader takes
// a pointer and a length and never reads outside them; a block that does not
// hold together is refused as a whole and its target is left as it was.

#include "PresetSetup.h"

#include <cstddef>
#include <cstdint>

struct PresetBarModel;

// 'Qokn' with its first character in the most significant byte.
constexpr uint32_t kPresetBlockCode = 0x516F6B6Eu;
constexpr uint32_t kPresetBlockCodeSwapped = 0x6E6B6F51u;
constexpr uint8_t kPresetKindPreset = 34;
constexpr uint8_t kPresetKindState = 56;
constexpr int32_t kPresetBlockVersion = 0x02000000;
constexpr int32_t kPresetBlockConstant = 13;
constexpr int kPresetBlockParameterCount = 10;

constexpr size_t kPresetHeaderSize = 41;
constexpr int32_t kNameRecordType = 0;
constexpr int32_t kParamRecordType = 1;

// The two record layouts. Every record starts with type, size (the bytes
// after these three fields) and program slot; the next record follows at its
// start + 12 + size. All fields little-endian as written.
#pragma pack(push, 1)
struct PresetNameRecord
{
    int32_t type; // 0
    int32_t size; // 156
    int32_t programSlot;
    char name[24]; // NUL-terminated, at most 23 characters
    uint8_t unused[132];
};
struct PresetParamRecord
{
    int32_t type; // 1
    int32_t size; // 20
    int32_t programSlot;
    int32_t parameterIndex; // 0 to 9
    int32_t unused1;
    int32_t unused2;
    float value; // normalized 0..1
    int32_t unused3;
};
#pragma pack(pop)
static_assert(sizeof(PresetNameRecord) == 168, "a name record is 168 bytes");
static_assert(sizeof(PresetParamRecord) == 32, "a parameter record is 32 bytes");

constexpr size_t kRecordPrefixSize = offsetof(PresetNameRecord, name); // 12
constexpr size_t kNameRecordSize = sizeof(PresetNameRecord);
constexpr size_t kParamRecordSize = sizeof(PresetParamRecord);
// Each program stores the parameters flagged 0x04 or 0x08: 0 to 5 and 9.
constexpr int kStoredParametersPerProgram = 7;
constexpr size_t kProgramRecordBytes =
    kNameRecordSize + kStoredParametersPerProgram * kParamRecordSize;        // 392
constexpr size_t kPresetBlockSize = kPresetHeaderSize + kProgramRecordBytes; // 433
constexpr int kStateBlockPrograms = 3;
constexpr size_t kStateBlockSize =
    kPresetHeaderSize + kStateBlockPrograms * kProgramRecordBytes; // 1217

#pragma pack(push, 1)
struct PresetBlockHeader
{
    uint32_t code;
    uint8_t kind;
    int32_t version;
    int32_t parameterCount;
    int32_t recordCount;
    int32_t currentProgram;
    int32_t dataSize;
    int32_t constant;
    int32_t bypass;
    int32_t zoomPercent;
    int32_t reserved;
};
#pragma pack(pop)
static_assert(sizeof(PresetBlockHeader) == kPresetHeaderSize, "the header is packed");

// Reverses the byte order of the fields from version to reserved in place;
// code and kind stay.
void swapPresetHeader(PresetBlockHeader* header);

// Copies the header out of the first 41 bytes and brings it into host order.
// False when there are fewer bytes or the code is unknown in either order;
// swap tells whether the records must be reversed as they are read.
bool readPresetHeader(const uint8_t* data, size_t length, PresetBlockHeader* header, bool* swap);

// A kind-34 block of the setup as program 0, with the model's bypass and zoom
// (0 and 100 % without a model). Returns 433, or 0 for a null setup or an out
// buffer shorter than that.
size_t writePresetBlock(const PresetBarModel* model, const PresetSetup* setup, uint8_t* out,
                        size_t outSize);

// A preset file's records into setup: a value that is not a number or lies
// outside 0..1 loads the parameter's default.
bool parsePresetRecords(const uint8_t* records, size_t length, const PresetBlockHeader& header,
                        bool swap, PresetSetup* setup);

// The copy buffer's records into setup: a value that is not a number loads 0;
// a value outside 0..1 refuses the whole block.
bool parsePastedRecords(const uint8_t* records, size_t length, const PresetBlockHeader& header,
                        bool swap, PresetSetup* setup);

// Building blocks shared by the writers.
void putLe32(uint8_t* at, uint32_t value);
uint32_t getLe32(const uint8_t* at);
uint8_t* writeProgramRecords(uint8_t* at, const PresetSetup& setup, int programSlot);
void writePresetHeader(uint8_t* at, uint8_t kind, int32_t recordCount, int32_t dataSize,
                       int32_t bypass, int32_t zoomPercent);
