#include "ShellOpen.h"

#include <cerrno>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

extern char** environ;

namespace
{
ShellOpenHandler gHandler = nullptr;

// Children still to be reaped. xdg-open hands the target on and ends at once,
// so a few slots suffice; a child that finds every slot taken is not tracked.
constexpr int kPendingSlots = 16;
pid_t gPending[kPendingSlots] = {};

void reapFinishedChildren()
{
    for (pid_t& pid : gPending)
    {
        if (pid <= 0) continue;
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid || (r < 0 && errno == ECHILD)) pid = 0;
    }
}

void rememberChild(pid_t child)
{
    for (pid_t& pid : gPending)
        if (pid <= 0)
        {
            pid = child;
            return;
        }
}

int spawnXdgOpen(const char* target)
{
    reapFinishedChildren();
    char program[] = "xdg-open";
    char* argv[] = {program, const_cast<char*>(target), nullptr};
    pid_t child = 0;
    int err = posix_spawnp(&child, program, nullptr, nullptr, argv, environ);
    if (err != 0) return err == ENOENT ? kShellOpenFileNotFound : kShellOpenNoAssociation;
    rememberChild(child);
    return kShellOpenStarted;
}
} // namespace

int shellOpen(const char* target)
{
    if (!target || !target[0] || target[0] == '-') return kShellOpenFileNotFound;
    return gHandler ? gHandler(target) : spawnXdgOpen(target);
}

void setShellOpenHandler(ShellOpenHandler handler)
{
    gHandler = handler;
}
