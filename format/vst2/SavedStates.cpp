#include "SavedStates.h"

namespace Brelvik
{

SavedStates::Buffer& SavedStates::bufferOfThisThread()
{
    const std::thread::id self = std::this_thread::get_id();
    Buffer* oldest = &buffers[0];
    for (Buffer& buffer : buffers)
    {
        if (buffer.saver == self) return buffer;
        // A buffer never used has no saver and the lowest save count.
        if (buffer.lastSave < oldest->lastSave) oldest = &buffer;
    }
    oldest->saver = self;
    return *oldest;
}

const uint8_t* SavedStates::keep(const void* bytes, size_t size)
{
    Buffer& buffer = bufferOfThisThread();
    buffer.lastSave = ++saves;
    const auto* first = static_cast<const uint8_t*>(bytes);
    buffer.bytes.assign(first, first + size);
    return buffer.bytes.data();
}

} // namespace Brelvik
