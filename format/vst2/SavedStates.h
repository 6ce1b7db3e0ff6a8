#pragma once
// The states effGetChunk hands to the host, one buffer per saving thread. A
// host may save from several threads at once (a backup timer and the user's
// save), and each copies the bytes after the call returns: a buffer stays
// unchanged until its thread saves again. Threads that end leave their
// buffer behind; when every buffer is taken, the one saved longest ago is
// used again, so memory stays bounded. Used under the controller-side lock.

#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

namespace Brelvik
{

class SavedStates
{
public:
    // Far more threads than any host saves from.
    static constexpr int kBuffers = 8;

    // The calling thread's buffer, now holding a copy of the bytes.
    const uint8_t* keep(const void* bytes, size_t size);

private:
    struct Buffer
    {
        std::thread::id saver;
        uint64_t lastSave = 0;
        std::vector<uint8_t> bytes;
    };
    Buffer& bufferOfThisThread();

    Buffer buffers[kBuffers];
    uint64_t saves = 0;
};

} // namespace Brelvik
