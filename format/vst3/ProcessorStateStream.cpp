#include "ProcessorStateStream.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace Brelvik
{
using namespace Steinberg;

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
            result.partialTail = status == kResultOk && bytesRead > 0 && bytesRead < 8;
            break;
        }
        uint64_t bits = 0;
        for (int b = 7; b >= 0; --b)
            bits = (bits << 8) | bytes[b];
        std::memcpy(&out[i], &bits, sizeof(bits));
        ++result.count;
    }
    return result;
}

bool isWholeProcessorState(const StateDoublesRead& read, const double* values)
{
    if (read.count < kProcessorStateValues) return false;
    if (read.count == kProcessorStateValues && read.partialTail) return false;
    for (int i = 0; i < read.count; ++i)
        if (std::isnan(values[i])) return false;
    return read.count == kProcessorStateValues ||
           (values[kProcessorStateValues] >= 0.0 && values[kProcessorStateValues] <= 1.0);
}

bool writeStateDoubles(IBStream* stream, const double* values, int count)
{
    if (!stream) return false;
    for (int i = 0; i < count; ++i)
    {
        uint64_t bits = 0;
        std::memcpy(&bits, &values[i], sizeof(bits));
        unsigned char bytes[8];
        for (int b = 0; b < 8; ++b)
            bytes[b] = static_cast<unsigned char>(bits >> (8 * b));
        int32 written = 0;
        if (stream->write(bytes, 8, &written) != kResultOk || written != 8) return false;
    }
    return true;
}

} // namespace Brelvik
