/*
 * Converts between the processor's state layout and bytes. Doubles are stored little-endian by
 * building their bit pattern one byte at a time, whatever the machine's byte order. Stream reads
 * stop at the first short read and note whether it ended inside a double. isWholeProcessorState
 * and readControllerValues then decide whether to accept. The second also asks
 * keepsParameterObject, so the never-received mark passes only for ids without a parameter object.
 */
#include "ProcessorStateStream.h"

#include "ControllerParameters.h"

#include <cstdint>
#include <cstring>

namespace Brelvik
{
using namespace Steinberg;
using Steinberg::Vst::ParamID;

namespace
{
double loadDouble(const unsigned char* bytes)
{
    uint64_t bits = 0;
    // Byte 0 ends as the least significant: for 1.0 (bits 0x3FF0000000000000) the bytes are 00 00
    // 00 00 00 00 F0 3F.
    for (int b = 7; b >= 0; --b)
        bits = (bits << 8) | bytes[b];
    double value;
    std::memcpy(&value, &bits, sizeof(bits));
    return value;
}

bool isWithinUnit(double value)
{
    return value >= 0.0 && value <= 1.0;
}

void storeDouble(double value, unsigned char* bytes)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    for (int b = 0; b < 8; ++b)
        bytes[b] = static_cast<unsigned char>(bits >> (8 * b));
}
} // namespace

StateDoublesRead readStateDoubles(IBStream* stream, double* out, int maxCount)
{
    StateDoublesRead result;
    if (!stream) return result;
    for (int i = 0; i < maxCount; ++i)
    {
        unsigned char bytes[8] = {};
        int32 bytesRead = 0;
        tresult status = stream->read(bytes, 8, &bytesRead);
        if (status != kResultOk || bytesRead != 8)
        {
            // Only an OK read of 1 to 7 bytes counts as a partial tail; a failing read or zero
            // bytes is a clean end.
            result.partialTail = status == kResultOk && bytesRead > 0 && bytesRead < 8;
            break;
        }
        out[i] = loadDouble(bytes);
        ++result.count;
    }
    return result;
}

bool isWholeProcessorState(const StateDoublesRead& read, const double* values)
{
    // Examples: ten doubles ending cleanly pass; ten doubles and three stray bytes fail; eleven
    // with bypass 2.0 fail at the last line.
    if (read.count < kProcessorStateValues) return false;
    if (read.count == kProcessorStateValues && read.partialTail) return false;
    for (int i = 0; i < kProcessorStateValues; ++i)
        if (!isWithinUnit(values[i]) && values[i] != kNeverReceived) return false;
    // A partial tail after an eleventh whole double is not checked here.
    return read.count == kProcessorStateValues || isWithinUnit(values[kProcessorStateValues]);
}

bool readControllerValues(const void* data, size_t size, double (&out)[kProcessorStateDoubles])
{
    // Exactly 88 bytes: no shorter and no longer payload is read.
    if (!data || size != kProcessorStateBytes) return false;
    double values[kProcessorStateDoubles];
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (int i = 0; i < kProcessorStateDoubles; ++i)
        values[i] = loadDouble(bytes + 8 * i);
    for (int i = 0; i < kProcessorStateValues; ++i)
        if (!isWithinUnit(values[i]) &&
            (values[i] != kNeverReceived || keepsParameterObject(static_cast<ParamID>(i))))
            return false;
    // Bypass must be a real value; the never-received mark is not allowed for it.
    if (!isWithinUnit(values[kProcessorStateValues])) return false;
    // out is written only on success, so a refused message leaves the caller's values as they
    // were.
    std::memcpy(out, values, sizeof values);
    return true;
}

bool writeStateDoubles(IBStream* stream, const double* values, int count)
{
    if (!stream) return false;
    for (int i = 0; i < count; ++i)
    {
        unsigned char bytes[8];
        storeDouble(values[i], bytes);
        int32 written = 0;
        // Stops at the first short write; the doubles already written stay in the stream.
        if (stream->write(bytes, 8, &written) != kResultOk || written != 8) return false;
    }
    return true;
}

void packStateDoubles(const double (&values)[kProcessorStateDoubles],
                      unsigned char (&out)[kProcessorStateBytes])
{
    for (int i = 0; i < kProcessorStateDoubles; ++i)
        storeDouble(values[i], out + 8 * i);
}

} // namespace Brelvik
