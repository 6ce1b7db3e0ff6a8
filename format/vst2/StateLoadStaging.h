#pragma once
// What a state load writes for the processor, held back until the load
// ends: the values the product reports and the messages it sends. The load
// then hands them over in one short publication, so that a block takes all
// of a state or none of it, and the audio thread is kept from its values
// only for that moment, not for the whole load. Used under the
// controller-side lock.

#include "MessageRing.h"

#include <cstddef>

namespace Brelvik
{

struct ParameterValueCache;

class StateLoadStaging
{
public:
    // Far more than one state holds: a load reports about twenty values and
    // sends one message.
    static constexpr int kMaxValues = 256;
    static constexpr int kMaxMessages = 4;

    // A value as the host would set it (host value and processor value) or
    // as the product reports it back (processor value only). False when full.
    bool addHostValue(int index, float value);
    bool addProductValue(int index, double value);
    // False when the message is too long or no room is left.
    bool addMessage(const void* data, size_t size);

    // Replays the values into the cache in the order they came and queues
    // the messages; then forgets them. Returns false when the ring had no
    // room for a message.
    bool handOver(ParameterValueCache& cache, MessageRing& ring);
    void clear();

private:
    struct Value
    {
        int index;
        bool fromHost;
        double value;
    };
    struct Message
    {
        size_t size;
        unsigned char data[kMaxMessageBytes];
    };
    Value values[kMaxValues];
    int valueCount = 0;
    Message messages[kMaxMessages];
    int messageCount = 0;
};

} // namespace Brelvik
