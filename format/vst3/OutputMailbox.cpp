#include "OutputMailbox.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <random>
#include <vector>

namespace Brelvik
{

namespace
{
static_assert(std::atomic<double>::is_always_lock_free, "lock-free doubles needed");

// The live blocks of this module. Taken only off the audio thread: when a
// block is created, when a handle is honoured and when a reference goes.
struct LiveMailboxes
{
    std::mutex lock;
    std::vector<OutputMailbox*> blocks;
};

LiveMailboxes& liveMailboxes()
{
    static LiveMailboxes live;
    return live;
}

uint64_t freshKey()
{
    uint64_t key = 0;
    try
    {
        std::random_device device;
        key = (static_cast<uint64_t>(device()) << 32) ^ device();
    }
    catch (...)
    {
    }
    // Without a random source the clock still keeps keys apart.
    key ^= static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return key != 0 ? key : 1;
}

uint64_t thisProcess()
{
    return static_cast<uint64_t>(getpid());
}
} // namespace

OutputMailbox* OutputMailbox::create()
{
    auto* mailbox = new OutputMailbox();
    mailbox->key = freshKey();
    LiveMailboxes& live = liveMailboxes();
    std::lock_guard<std::mutex> guard(live.lock);
    live.blocks.push_back(mailbox);
    return mailbox;
}

OutputMailbox* OutputMailbox::retain(const OutputMailboxHandle& handle)
{
    if (handle.process != thisProcess() || handle.key == 0) return nullptr;
    LiveMailboxes& live = liveMailboxes();
    std::lock_guard<std::mutex> guard(live.lock);
    // The address is compared as a number, never followed, until it is
    // known to be one of ours.
    for (OutputMailbox* mailbox : live.blocks)
        if (reinterpret_cast<uint64_t>(mailbox) == handle.address && mailbox->key == handle.key)
        {
            ++mailbox->references;
            return mailbox;
        }
    return nullptr;
}

void OutputMailbox::release()
{
    LiveMailboxes& live = liveMailboxes();
    {
        std::lock_guard<std::mutex> guard(live.lock);
        if (--references > 0) return;
        live.blocks.erase(std::remove(live.blocks.begin(), live.blocks.end(), this),
                          live.blocks.end());
    }
    delete this;
}

OutputMailboxHandle OutputMailbox::handle() const
{
    return {reinterpret_cast<uint64_t>(this), key, thisProcess()};
}

static_assert(std::atomic<uint64_t>::is_always_lock_free, "lock-free block numbers needed");

void OutputMailbox::publish(const double* newValues, double newHeartbeat)
{
    const uint32_t start = sequence.begin();
    for (int k = 0; k < DeliveredOutputs::kCount; ++k)
        values[k].store(newValues[k], std::memory_order_relaxed);
    heartbeat.store(newHeartbeat, std::memory_order_relaxed);
    block.store(++blocksSeen, std::memory_order_relaxed);
    sequence.end(start);
}

void OutputMailbox::noteHostBlock(double newHeartbeat)
{
    const uint32_t start = sequence.begin();
    hostBlock.store(++blocksSeen, std::memory_order_relaxed);
    hostHeartbeat.store(newHeartbeat, std::memory_order_relaxed);
    sequence.end(start);
}

bool OutputMailbox::read(OutputSnapshot& out) const
{
    uint32_t start = 0;
    if (!sequence.startReading(start)) return false;
    for (int k = 0; k < DeliveredOutputs::kCount; ++k)
        out.values[k] = values[k].load(std::memory_order_relaxed);
    out.heartbeat = heartbeat.load(std::memory_order_relaxed);
    out.block = block.load(std::memory_order_relaxed);
    out.hostBlock = hostBlock.load(std::memory_order_relaxed);
    out.hostHeartbeat = hostHeartbeat.load(std::memory_order_relaxed);
    return sequence.readWasWhole(start);
}

} // namespace Brelvik
