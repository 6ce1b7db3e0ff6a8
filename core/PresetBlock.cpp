/*
 * Builds and reads the preset container: byte-order helpers, a header writer and a header reader
 * that detects the byte order, a writer for one program's records, a whole-block writer, and two
 * record parsers. Both parsers walk the records into a copy of the target setup and copy it back
 * only when the walk succeeds, so a refused block leaves the caller's setup unchanged. The parsers
 * differ only in how they treat out-of-range values.
 */
#include "PresetBlock.h"

#include "ParameterTable.h"
#include "PresetBarModel.h"
#include "PresetRecordWalker.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

// readPresetHeader copies an unswapped header straight into host memory, and writeProgramRecords
// stores a float's raw bits. Both are only correct on a little-endian host.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "blocks are stored little-endian and read in place on the host");

// Writes the bytes one at a time, so the output does not depend on host order. For example,
// 0x02000000 becomes 00 00 00 02.
void putLe32(uint8_t* at, uint32_t value)
{
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
    at[2] = static_cast<uint8_t>(value >> 16);
    at[3] = static_cast<uint8_t>(value >> 24);
}

// The inverse of putLe32. readPresetHeader uses it on the code to tell the two byte orders apart.
uint32_t getLe32(const uint8_t* at)
{
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
           static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

void setSetupName(PresetSetup& setup, const char* text)
{
    // Zero-filled, so setups compare and store the same whatever they held.
    std::memset(setup.name, 0, sizeof setup.name);
    // snprintf stores at most sizeof name - 1 characters, so a longer text is cut off. A null text
    // gives an empty name.
    std::snprintf(setup.name, sizeof setup.name, "%s", text ? text : "");
}

bool sameSetup(const PresetSetup& a, const PresetSetup& b)
{
    // strncmp stops at the first NUL, so bytes after the terminator never matter. The values are
    // compared byte by byte, so 0.0 and -0.0 count as different.
    return std::strncmp(a.name, b.name, sizeof a.name) == 0 &&
           std::memcmp(a.values, b.values, sizeof a.values) == 0;
}

void swapPresetHeader(PresetBlockHeader* header)
{
    if (!header) return;
    uint8_t* bytes = reinterpret_cast<uint8_t*>(header);
    // The fields begin at offsets 5, 9, …, 37, which covers nine 32-bit fields from version to
    // reserved. At field 37 the last byte swapped is 40, the header's final byte.
    for (size_t field = 5; field < kPresetHeaderSize; field += 4)
    {
        std::swap(bytes[field], bytes[field + 3]);
        std::swap(bytes[field + 1], bytes[field + 2]);
    }
}

bool readPresetHeader(const uint8_t* data, size_t length, PresetBlockHeader* header, bool* swap)
{
    if (!data || !header || length < kPresetHeaderSize) return false;
    PresetBlockHeader copy;
    // The header is copied out before anything is done with it, so unaligned input is never read
    // through a struct pointer. The caller's header is written only on success.
    std::memcpy(&copy, data, sizeof copy);
    // The code a writer stores reads back as kPresetBlockCode. The same bytes stored in the
    // opposite order read as the swapped constant.
    uint32_t code = getLe32(data);
    bool swapped;
    if (code == kPresetBlockCode)
        swapped = false;
    else if (code == kPresetBlockCodeSwapped)
        swapped = true;
    else
        return false;
    if (swapped) swapPresetHeader(&copy);
    *header = copy;
    if (swap) *swap = swapped;
    return true;
}

// The offsets match PresetBlockHeader field by field. The caller must provide at least 41 bytes.
void writePresetHeader(uint8_t* at, uint8_t kind, int32_t recordCount, int32_t dataSize,
                       int32_t bypass, int32_t zoomPercent)
{
    putLe32(at, kPresetBlockCode);
    at[4] = kind;
    putLe32(at + 5, kPresetBlockVersion);
    putLe32(at + 9, kPresetBlockParameterCount);
    putLe32(at + 13, static_cast<uint32_t>(recordCount));
    putLe32(at + 17, 0); // the active setup is always written as program 0
    putLe32(at + 21, static_cast<uint32_t>(dataSize));
    putLe32(at + 25, kPresetBlockConstant);
    putLe32(at + 29, static_cast<uint32_t>(bypass));
    putLe32(at + 33, static_cast<uint32_t>(zoomPercent));
    putLe32(at + 37, 0);
}

uint8_t* writeProgramRecords(uint8_t* at, const PresetSetup& setup, int programSlot)
{
    // Zeroing the full 392 bytes makes the unused fields and the name's tail zero. This length,
    // and the block sizes, assume exactly seven flagged parameters.
    std::memset(at, 0, kProgramRecordBytes);
    putLe32(at, kNameRecordType);
    // The size excludes the 12-byte prefix: 168 - 12 = 156 here, and 32 - 12 = 20 for a parameter
    // record.
    putLe32(at + 4, kNameRecordSize - kRecordPrefixSize);
    putLe32(at + 8, static_cast<uint32_t>(programSlot));
    // Byte 23 of the name stays the terminator.
    std::memcpy(at + offsetof(PresetNameRecord, name), setup.name, kPresetNameSize - 1);
    at += kNameRecordSize;
    for (int index = 0; index < kSetupValueCount; ++index)
    {
        if (!(getParameterFlags(index) & (kParameterFlagStoredNotApplied | kParameterFlagPreset)))
            continue;
        putLe32(at, kParamRecordType);
        putLe32(at + 4, kParamRecordSize - kRecordPrefixSize);
        putLe32(at + 8, static_cast<uint32_t>(programSlot));
        putLe32(at + offsetof(PresetParamRecord, parameterIndex), static_cast<uint32_t>(index));
        uint32_t bits;
        // The float's bits are written as an integer, so the value round-trips exactly.
        std::memcpy(&bits, &setup.values[index], sizeof bits);
        putLe32(at + offsetof(PresetParamRecord, value), bits);
        at += kParamRecordSize;
    }
    return at;
}

size_t writePresetBlock(const PresetBarModel* model, const PresetSetup* setup, uint8_t* out,
                        size_t outSize)
{
    if (!setup || !out || outSize < kPresetBlockSize) return 0;
    int32_t bypass = model ? model->bypass : 0;
    int32_t zoom = model ? model->zoomPercent : 100;
    // One name record plus seven parameter records makes 8 records and 392 data bytes. With the
    // header that totals 41 + 392 = 433.
    writePresetHeader(out, kPresetKindPreset, 1 + kStoredParametersPerProgram,
                      static_cast<int32_t>(kProgramRecordBytes), bypass, zoom);
    writeProgramRecords(out + kPresetHeaderSize, *setup, 0);
    return kPresetBlockSize;
}

bool parsePresetRecords(const uint8_t* records, size_t length, const PresetBlockHeader& header,
                        bool swap, PresetSetup* setup)
{
    if (!setup) return false;
    PresetSetup result = *setup;
    bool ok = walkPresetRecords(records, length, header, swap,
                                [&](const PresetRecordView& r)
                                {
                                    if (r.type == kNameRecordType)
                                        copyRecordName(result.name, r.body);
                                    else if (r.type == kParamRecordType)
                                    {
                                        int32_t index = recordParameterIndex(r, swap);
                                        float value = recordParameterValue(r, swap);
                                        // A NaN fails both comparisons, so it also falls back to
                                        // the default. The default is looked up before the index
                                        // is checked, and an index outside the setup is then
                                        // dropped.
                                        if (!(value >= 0.0f && value <= 1.0f))
                                            value = static_cast<float>(getParameterDefault(index));
                                        if (index >= 0 && index < kSetupValueCount)
                                            result.values[index] = value;
                                    }
                                    return true;
                                });
    // When the walk fails, setup keeps what it held, name included.
    if (ok) *setup = result;
    return ok;
}

bool parsePastedRecords(const uint8_t* records, size_t length, const PresetBlockHeader& header,
                        bool swap, PresetSetup* setup)
{
    if (!setup) return false;
    PresetSetup result = *setup;
    bool ok = walkPresetRecords(records, length, header, swap,
                                [&](const PresetRecordView& r)
                                {
                                    if (r.type == kNameRecordType)
                                        copyRecordName(result.name, r.body);
                                    else if (r.type == kParamRecordType)
                                    {
                                        int32_t index = recordParameterIndex(r, swap);
                                        float value = recordParameterValue(r, swap);
                                        if (std::isnan(value)) value = 0.0f;
                                        if (index >= 0 && index < kSetupValueCount)
                                        {
                                            // The range check applies only to indices inside the
                                            // setup. For example, 1.5 at index 3 refuses the
                                            // block, while 1.5 at index 40 is ignored.
                                            if (!(value >= 0.0f && value <= 1.0f)) return false;
                                            result.values[index] = value;
                                        }
                                    }
                                    return true;
                                });
    if (ok) *setup = result;
    return ok;
}
