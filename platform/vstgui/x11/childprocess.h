#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace VSTGUI
{
namespace X11
{

// What a finished helper program left behind. `started` is false when the program could
// not be launched at all; `exitCode` is -1 when it ended through a signal, and
// kExitStatusUnknown when someone else collected it first (a host that reaps every child
// from its own SIGCHLD handler, or ignores SIGCHLD).
constexpr int kExitStatusUnknown = -2;

struct ChildProcessResult
{
    bool started = false;
    int exitCode = -1;
    std::string output;
    bool outputTruncated = false;
};

// Runs `argv[0]` (looked up on PATH) with the given argument vector, never through a shell,
// and waits for it. Its standard output is collected up to `maxOutput` bytes; anything beyond
// is read and thrown away so the child never blocks on a full pipe. Standard input is
// /dev/null; standard error is inherited.
ChildProcessResult runChildProcess(const std::vector<std::string>& argv, std::size_t maxOutput);

} // namespace X11
} // namespace VSTGUI
