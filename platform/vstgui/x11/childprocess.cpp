/*
 * Runs a helper program with posix_spawnp and collects its standard output through a pipe. Both
 * pipe ends are close-on-exec. The child gets the write end duplicated onto stdout and /dev/null
 * opened on stdin. The parent closes its own write end at once, reads until end of file, and then
 * reaps the child, keeping the exit code only when the wait finds a normal exit.
 */
#include "childprocess.h"
#include "SpawnFileActions.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace VSTGUI
{
namespace X11
{

namespace
{

void closeQuietly(int fd)
{
    if (fd >= 0) ::close(fd);
}

void drainInto(int fd, std::size_t maxOutput, ChildProcessResult& result)
{
    char chunk[4096];
    for (;;)
    {
        ssize_t n = ::read(fd, chunk, sizeof(chunk));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        // take never exceeds room, so output never grows past maxOutput and room never underflows.
        // With maxOutput 10, 6 bytes stored and 8 bytes read, take is 4 and truncated is set. Once
        // full, later chunks are still read but thrown away.
        std::size_t room = maxOutput - result.output.size();
        std::size_t take = static_cast<std::size_t>(n) < room ? static_cast<std::size_t>(n) : room;
        result.output.append(chunk, take);
        if (take < static_cast<std::size_t>(n)) result.outputTruncated = true;
    }
}

} // namespace

ChildProcessResult runChildProcess(const std::vector<std::string>& argv, std::size_t maxOutput)
{
    ChildProcessResult result;
    if (argv.empty() || argv[0].empty()) return result;

    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    int pipeFds[2];
    // O_CLOEXEC keeps both ends out of other programs, while the dup2 in the child gives it a
    // plain stdout.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return result;

    SpawnFileActions actions;
    bool ready = actions.valid &&
                 posix_spawn_file_actions_addopen(&actions.actions, STDIN_FILENO, "/dev/null",
                                                  O_RDONLY, 0) == 0 &&
                 posix_spawn_file_actions_adddup2(&actions.actions, pipeFds[1], STDOUT_FILENO) == 0 &&
                 actions.closeAllButStandardStreams();
    pid_t pid = -1;
    if (ready &&
        ::posix_spawnp(&pid, args[0], &actions.actions, nullptr, args.data(), environ) != 0)
        pid = -1;
    // The parent's copy of the write end must close before reading, or read would never see end of
    // file.
    closeQuietly(pipeFds[1]);
    if (pid < 0)
    {
        closeQuietly(pipeFds[0]);
        return result;
    }
    result.started = true;

    drainInto(pipeFds[0], maxOutput, result);
    closeQuietly(pipeFds[0]);

    int status = 0;
    pid_t waited;
    // The wait is retried when a signal interrupts it.
    do
        waited = ::waitpid(pid, &status, 0);
    while (waited < 0 && errno == EINTR);
    // A child ended by a signal keeps the default -1. ECHILD means something else already reaped
    // it.
    if (waited == pid && WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    else if (waited < 0 && errno == ECHILD)
        result.exitCode = kExitStatusUnknown;
    return result;
}

} // namespace X11
} // namespace VSTGUI
