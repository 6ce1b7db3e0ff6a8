#include "ShellOpen.h"
#include "SpawnFileActions.h"

#include <atomic>
#include <cerrno>
#include <mutex>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

extern char** environ;

namespace
{
std::atomic<ShellOpenHandler> gHandler{nullptr};

// Openers still running. xdg-open hands the target on and ends soon, so a
// few slots suffice; a child that finds every slot taken is not tracked and
// counts as started.
struct PendingOpen
{
    pid_t pid;
    ShellOpenOutcome outcome;
};
constexpr int kPendingSlots = 16;
PendingOpen gPending[kPendingSlots] = {};
std::atomic<int> gPendingCount{0};
// Hosts call the editor from more than one thread; the table is tiny and
// never touched by the audio thread.
std::mutex gPendingLock;

// xdg-open's documented exit codes: 1 bad command line, 2 file not found,
// 3 a required tool is missing, 4 the action failed. The manual's existence
// is checked before it is opened, so a failure on an existing file means the
// desktop has nothing that opens it; the desktop openers (gio and the like)
// report that as 4, the generic fallback as 3.
int resultOfExit(int status)
{
    if (!WIFEXITED(status)) return kShellOpenFailed;
    switch (WEXITSTATUS(status))
    {
    case 0:
        return kShellOpenStarted;
    case 2:
        return kShellOpenFileNotFound;
    case 3:
    case 4:
        return kShellOpenNoAssociation;
    default:
        return kShellOpenFailed;
    }
}

int spawnXdgOpen(const char* target, ShellOpenOutcome outcome)
{
    collectShellOpens();
    char program[] = "xdg-open";
    char* argv[] = {program, const_cast<char*>(target), nullptr};
    pid_t child = 0;
    // The opener hands the target on to a viewer that may outlive the host.
    SpawnFileActions spawn;
    if (!spawn.inheritNothing() ||
        posix_spawnp(&child, program, &spawn.actions, nullptr, argv, environ) != 0)
    {
        if (outcome) outcome(kShellOpenFailed);
        return kShellOpenFailed;
    }
    std::lock_guard<std::mutex> lock(gPendingLock);
    for (PendingOpen& slot : gPending)
        if (slot.pid <= 0)
        {
            slot = PendingOpen{child, outcome};
            gPendingCount.fetch_add(1);
            break;
        }
    return kShellOpenStarted;
}
} // namespace

int shellOpen(const char* target)
{
    return shellOpenReporting(target, nullptr);
}

int shellOpenReporting(const char* target, ShellOpenOutcome outcome)
{
    if (!target || !target[0] || target[0] == '-')
    {
        if (outcome) outcome(kShellOpenFileNotFound);
        return kShellOpenFileNotFound;
    }
    if (ShellOpenHandler handler = gHandler.load())
    {
        const int result = handler(target);
        if (outcome) outcome(result);
        return result;
    }
    return spawnXdgOpen(target, outcome);
}

void collectShellOpens()
{
    if (gPendingCount.load() == 0) return;
    struct Finished
    {
        ShellOpenOutcome outcome;
        int result;
    } finished[kPendingSlots];
    int count = 0;
    {
        std::lock_guard<std::mutex> lock(gPendingLock);
        for (PendingOpen& slot : gPending)
        {
            if (slot.pid <= 0) continue;
            int status = 0;
            const pid_t r = waitpid(slot.pid, &status, WNOHANG);
            if (r == 0 || (r < 0 && errno == EINTR)) continue;
            // ECHILD: the host reaped it (or ignores SIGCHLD); its status is
            // gone and nothing says it failed.
            const int result = r == slot.pid ? resultOfExit(status) : kShellOpenStarted;
            if (slot.outcome) finished[count++] = Finished{slot.outcome, result};
            slot = PendingOpen{};
            gPendingCount.fetch_sub(1);
        }
    }
    // Outside the lock: an outcome may show a modal message or open again.
    for (int i = 0; i < count; ++i)
        finished[i].outcome(finished[i].result);
}

int pendingShellOpens()
{
    return gPendingCount.load();
}

void setShellOpenHandler(ShellOpenHandler handler)
{
    gHandler.store(handler);
}
