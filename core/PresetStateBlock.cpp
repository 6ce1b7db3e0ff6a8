// The model's programs in the host state: the kind-56 state block and the
// first part of the product chunk.

#include "PresetBarModel.h"
#include "PresetRecordWalker.h"
#include "ProductChunk.h"

#include <cstring>

// Program 0 is refreshed from the active setup first, so the stored state carries the setup being
// edited. Each program then writes one name record and kStoredParametersPerProgram parameter
// records. Returns 0 when out is too small or programs is missing.
size_t PresetBarModel::writeStateBlock(uint8_t* out, size_t outSize)
{
    if (!out || outSize < kStateBlockSize || !programs) return 0;
    programs[0] = *activeSetup;
    writePresetHeader(
        out, kPresetKindState, kStateBlockPrograms * (1 + kStoredParametersPerProgram),
        static_cast<int32_t>(kStateBlockPrograms * kProgramRecordBytes), bypass, zoomPercent);
    uint8_t* at = out + kPresetHeaderSize;
    for (int program = 0; program < kStateBlockPrograms; ++program)
        at = writeProgramRecords(at, programs[program], program);
    return kStateBlockSize;
}

bool PresetBarModel::acceptsStateBlock(const uint8_t* records, size_t length,
                                       const PresetBlockHeader& header, bool swap) const
{
    // The loader takes every record that fits: only the block's shape refuses it.
    return records && header.recordCount >= 0 && programs &&
           walkPresetRecords(records, length, header, swap,
                             [](const PresetRecordView&) { return true; });
}

bool PresetBarModel::readStateBlock(const uint8_t* records, size_t length,
                                    const PresetBlockHeader* header, bool swap)
{
    if (!header || !acceptsStateBlock(records, length, *header, swap)) return false;
    // All records are applied to a copy, so programs stays untouched when the walk fails part way.
    PresetSetup table[kProgramCount];
    std::memcpy(table, programs, sizeof table);
    bool ok = walkPresetRecords(records, length, *header, swap,
                                [&](const PresetRecordView& r)
                                {
                                    // Records for programs outside the table are skipped and not
                                    // treated as errors.
                                    if (r.programSlot < 0 || r.programSlot >= kProgramCount)
                                        return true;
                                    PresetSetup& program = table[r.programSlot];
                                    if (r.type == kNameRecordType)
                                    {
                                        // A name record resets its program to defaultProgram, so a
                                        // parameter record takes effect only when it comes after
                                        // its program's name record; an empty name keeps the
                                        // default name.
                                        program = defaultProgram;
                                        if (r.body[0]) copyRecordName(program.name, r.body);
                                    }
                                    else if (r.type == kParamRecordType)
                                    {
                                        int32_t index = recordParameterIndex(r, swap);
                                        float value = recordParameterValue(r, swap);
                                        // NaN fails the comparison and becomes 0; example: -0.5
                                        // gives 0 and 1.7 gives 1.
                                        if (!(value >= 0.0f)) value = 0.0f;
                                        if (value > 1.0f) value = 1.0f;
                                        if (index >= 0 && index < kSetupValueCount)
                                            program.values[index] = value;
                                    }
                                    return true;
                                });
    if (!ok) return false;

    std::memcpy(programs, table, sizeof table);
    // bypass is stored as 0 or 1 whatever the header holds, and a zoom of 0 or less keeps the
    // current zoom.
    bypass = header->bypass != 0 ? 1 : 0;
    if (header->zoomPercent > 0) zoomPercent = header->zoomPercent;
    // An out-of-range current program falls back to program 0.
    int program = header->currentProgram >= 0 && header->currentProgram < kProgramCount
                      ? header->currentProgram
                      : 0;
    // Both A and B start from the loaded program and count as saved and unmodified; entry is then
    // set to -1, so no library entry is named.
    setupA = programs[program];
    savedA = setupA;
    modifiedA = 0;
    setupB = setupA;
    savedB = setupA;
    modifiedB = 0;
    chooseSetup(false);
    entry = -1;
    // The loaded state replaces everything the old steps were taken against;
    // undoing one of them now would overwrite the loaded setup with nothing
    // to redo it from.
    oldest = newest = current = 0;
    switchPending = 0;
    updateUndoState();
    return true;
}

int PresetBarModel::writeHostChunk(const uint8_t** out)
{
    // The whole buffer is cleared so that every byte not written below reads as zero.
    if (!chunkBuffer) return 0;
    std::memset(chunkBuffer, 0, kHostChunkBufferSize);
    putLe32(chunkBuffer, kProductChunkVersion);
    putLe32(chunkBuffer + 4, kPresetBlockCode);
    size_t state =
        writeStateBlock(chunkBuffer + kChunkPrefixSize, kHostChunkBufferSize - kChunkPrefixSize);
    if (state == 0) return 0;
    // The size is kept in chunkSize as well as returned; 0 means no chunk.
    chunkSize = static_cast<int>(kChunkPrefixSize + state);
    if (out) *out = chunkBuffer;
    return chunkSize;
}
