#pragma once
// Two writers that act at the same moment, round after round. Both wait,
// spinning, until the round is let go, so that their calls overlap as often
// as the machine allows; the check of a round runs once both calls have
// returned and before the next round starts. However slow the machine, the
// check only ever sees finished calls: a round in which the two happened not
// to overlap checks the plain case.

#include <atomic>
#include <thread>

namespace QorVst2Test
{

inline void spinUntil(const std::atomic<int>& counter, int value)
{
    // Busy for a while, so that both writers leave at once; then polite, so
    // that a writer waiting on a busy machine does not starve the other.
    for (int n = 0; counter.load(std::memory_order_acquire) != value; ++n)
        if (n % 64 == 63) std::this_thread::yield();
}

// first(round) and second(round) on two threads at the same moment, then
// check(round) on the calling thread; rounds 1 to rounds.
template <typename First, typename Second, typename Check>
void runSimultaneousRounds(int rounds, First first, Second second, Check check)
{
    std::atomic<int> ready{0}, go{0}, done{0};
    auto writer = [&](auto& write)
    {
        for (int round = 1; round <= rounds; ++round)
        {
            ready.fetch_add(1, std::memory_order_acq_rel);
            spinUntil(go, round);
            write(round);
            done.fetch_add(1, std::memory_order_acq_rel);
        }
    };
    std::thread a([&] { writer(first); });
    std::thread b([&] { writer(second); });
    for (int round = 1; round <= rounds; ++round)
    {
        spinUntil(ready, 2);
        ready.store(0, std::memory_order_relaxed);
        go.store(round, std::memory_order_release);
        spinUntil(done, 2);
        done.store(0, std::memory_order_relaxed);
        check(round);
    }
    a.join();
    b.join();
}

} // namespace QorVst2Test
