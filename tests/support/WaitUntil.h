#pragma once
// Waiting for what another process, thread or the X server brings: the
// condition is polled until it holds. The deadline only bounds a failing
// test; a sanitizer build on a machine busy with a parallel test run may
// need a good part of it.

#include <chrono>
#include <functional>
#include <thread>

namespace qortest
{
constexpr std::chrono::seconds kPatience{30};

// True once `done` holds; `between` runs before each further look.
inline bool waitUntil(const std::function<bool()>& done, const std::function<void()>& between = {},
                      std::chrono::milliseconds poll = std::chrono::milliseconds(10))
{
    const auto end = std::chrono::steady_clock::now() + kPatience;
    while (!done())
    {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(poll);
        if (between) between();
    }
    return true;
}
} // namespace qortest
