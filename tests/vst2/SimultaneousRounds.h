#pragma once
// Two writers that act at the same moment, round after round. Both wait,
// spinning, until the round is let go, so that their calls overlap as often
// as the machine allows; the check of a round runs once both calls have
// returned and before the next round starts. However slow the machine, the
// check only ever sees finished calls: a round in which the two happened not
// to overlap checks the plain case.

#include <atomic>
#include <chrono>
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

// Rounds go on up to maxRounds, and past minRounds only while the time
// budget lasts: on a busy machine each round waits for the scheduler to run
// both writers, and a slow round proves as much as a fast one. The verdict
// never depends on the machine; only how many rounds it gets to see does.
struct RoundLimits
{
    int minRounds;
    int maxRounds;
    std::chrono::milliseconds budget;
};

// first(round) and second(round) on two threads at the same moment, then
// check(round) on the calling thread, for rounds 1, 2, ...; the number of
// rounds run.
template <typename First, typename Second, typename Check>
int runSimultaneousRounds(RoundLimits limits, First first, Second second, Check check)
{
    const auto deadline = std::chrono::steady_clock::now() + limits.budget;
    std::atomic<int> ready{0}, go{0}, done{0};
    std::atomic<bool> finished{false};
    auto writer = [&](auto& write)
    {
        for (int round = 1;; ++round)
        {
            ready.fetch_add(1, std::memory_order_acq_rel);
            spinUntil(go, round);
            if (finished.load(std::memory_order_acquire)) return;
            write(round);
            done.fetch_add(1, std::memory_order_acq_rel);
        }
    };
    std::thread a([&] { writer(first); });
    std::thread b([&] { writer(second); });
    int round = 1;
    for (;; ++round)
    {
        const bool more = round <= limits.maxRounds &&
                          (round <= limits.minRounds || std::chrono::steady_clock::now() < deadline);
        spinUntil(ready, 2);
        ready.store(0, std::memory_order_relaxed);
        if (!more) finished.store(true, std::memory_order_relaxed);
        go.store(round, std::memory_order_release);
        if (!more) break;
        spinUntil(done, 2);
        done.store(0, std::memory_order_relaxed);
        check(round);
    }
    a.join();
    b.join();
    return round - 1;
}

} // namespace QorVst2Test
