#include "OutputMailbox.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <random>
#include <type_traits>
#include <vector>

namespace Brelvik
{

namespace
{
static_assert(std::atomic<double>::is_always_lock_free, "lock-free doubles needed");

// The live blocks of this module. Taken only off the audio thread: when a
// block is created, when a handle is honoured and when a reference goes.
// Neither is a static object with a destructor: a host may release its last
// instance after the module's static objects are gone (from an exit handler,
// or from a static object of its own). The list is made with the first block
// and goes with the last, so an unloaded module leaves nothing behind.
static_assert(std::is_trivially_destructible<std::mutex>::value, "a lock that outlives exit");
std::mutex liveLock;
std::vector<OutputMailbox*>* liveBlocks = nullptr;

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
    std::lock_guard<std::mutex> guard(liveLock);
    if (!liveBlocks) liveBlocks = new std::vector<OutputMailbox*>();
    liveBlocks->push_back(mailbox);
    return mailbox;
}

OutputMailbox* OutputMailbox::retain(const OutputMailboxHandle& handle)
{
    if (handle.process != thisProcess() || handle.key == 0) return nullptr;
    std::lock_guard<std::mutex> guard(liveLock);
    if (!liveBlocks) return nullptr;
    // The address is compared as a number, never followed, until it is
    // known to be one of ours.
    for (OutputMailbox* mailbox : *liveBlocks)
        if (reinterpret_cast<uint64_t>(mailbox) == handle.address && mailbox->key == handle.key)
        {
            ++mailbox->references;
            return mailbox;
        }
    return nullptr;
}

void OutputMailbox::release()
{
    {
        std::lock_guard<std::mutex> guard(liveLock);
        if (--references > 0) return;
        liveBlocks->erase(std::remove(liveBlocks->begin(), liveBlocks->end(), this),
                          liveBlocks->end());
        if (liveBlocks->empty())
        {
            delete liveBlocks;
            liveBlocks = nullptr;
        }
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
