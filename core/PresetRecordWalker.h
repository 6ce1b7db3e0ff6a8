#pragma once
// Walks the records of a preset or state block within the bytes actually
// present. Every count and size comes from outside, so each is checked before
// use: dataSize must fit the bytes given, every record must fit dataSize and
// be large enough for the fields its type carries. Any violation ends the
// walk with false; the visitor has then seen only records that were sound,
// and callers commit their results only after a true walk.

#include "PresetBlock.h"

#include <cmath>
#include <cstring>

struct PresetRecordView
{
    int32_t type;
    int32_t programSlot;
    const uint8_t* body; // the bytes after the 12-byte prefix
    size_t bodySize;
};

inline uint32_t readRecordWord(const uint8_t* at, bool swap)
{
    uint32_t v = getLe32(at);
    return swap ? __builtin_bswap32(v) : v;
}

inline int32_t readRecordInt(const uint8_t* at, bool swap)
{
    return static_cast<int32_t>(readRecordWord(at, swap));
}

inline float readRecordFloat(const uint8_t* at, bool swap)
{
    uint32_t bits = readRecordWord(at, swap);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Offsets within a record's body (after the 12-byte prefix): name records
// carry 24 name bytes, parameter records an index and a value.
constexpr size_t kNameFieldBytes = sizeof(PresetNameRecord::name);
constexpr size_t kParamIndexOffset =
    offsetof(PresetParamRecord, parameterIndex) - kRecordPrefixSize;
constexpr size_t kParamValueOffset = offsetof(PresetParamRecord, value) - kRecordPrefixSize;
constexpr size_t kParamFieldBytes = kParamValueOffset + sizeof(float);

inline void copyRecordName(char (&name)[kPresetNameSize], const uint8_t* body)
{
    // Only the bytes up to the first NUL count; the rest of the field is cleared.
    size_t length = strnlen(reinterpret_cast<const char*>(body), kPresetNameSize - 1);
    std::memset(name, 0, kPresetNameSize);
    std::memcpy(name, body, length);
}

// Visitor: bool (const PresetRecordView&), false stops the walk with failure.
template <typename Visitor>
bool walkPresetRecords(const uint8_t* records, size_t length, const PresetBlockHeader& header,
                       bool swap, Visitor&& visit)
{
    if (header.recordCount < 0 || header.dataSize < 0) return false;
    size_t dataSize = static_cast<size_t>(header.dataSize);
    if (dataSize > length || (dataSize > 0 && !records)) return false;
    if (static_cast<size_t>(header.recordCount) > dataSize / kRecordPrefixSize) return false;
    size_t offset = 0;
    for (int32_t i = 0; i < header.recordCount; ++i)
    {
        if (dataSize - offset < kRecordPrefixSize) return false;
        const uint8_t* at = records + offset;
        PresetRecordView record;
        record.type = readRecordInt(at, swap);
        int32_t size = readRecordInt(at + 4, swap);
        record.programSlot = readRecordInt(at + 8, swap);
        if (size < 0 || static_cast<size_t>(size) > dataSize - offset - kRecordPrefixSize)
            return false;
        record.bodySize = static_cast<size_t>(size);
        record.body = at + kRecordPrefixSize;
        if (record.type == kNameRecordType && record.bodySize < kNameFieldBytes) return false;
        if (record.type == kParamRecordType && record.bodySize < kParamFieldBytes) return false;
        if (!visit(record)) return false;
        offset += kRecordPrefixSize + record.bodySize;
    }
    return true;
}

inline int32_t recordParameterIndex(const PresetRecordView& record, bool swap)
{
    return readRecordInt(record.body + kParamIndexOffset, swap);
}

inline float recordParameterValue(const PresetRecordView& record, bool swap)
{
    return readRecordFloat(record.body + kParamValueOffset, swap);
}
