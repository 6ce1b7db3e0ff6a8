#include "xvfbserver.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{
// A server started beside a parallel sanitizer test run may take well over
// ten seconds to accept connections; a test skipped for that is lost.
constexpr int kReadyTimeoutMs = 60000;
constexpr int kDisplayFdInChild = 3;
} // namespace

XvfbServer::XvfbServer(int width, int height)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
    {
        why = "pipe failed";
        return;
    }
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::vector<std::string> argv{"Xvfb",      "-displayfd", std::to_string(kDisplayFdInChild),
                                  "-screen",   "0",          screen,
                                  "-nolisten", "tcp",        "-noreset"};
    std::vector<char*> args;
    for (std::string& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], kDisplayFdInChild);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Nothing of the test's output may stay open in the server: a reader of the test's
    // output would otherwise wait for the server too.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    int rc = ::posix_spawnp(&pid, "Xvfb", &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0)
    {
        pid = -1;
        ::close(fds[0]);
        why = "Xvfb is not installed";
        return;
    }

    // Xvfb writes its display number and a newline once it accepts connections.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (number.find('\n') == std::string::npos)
    {
        int ready = ::poll(&p, 1, kReadyTimeoutMs);
        if (ready < 0 && errno == EINTR) continue;
        char buf[32];
        ssize_t n = ready > 0 ? ::read(fds[0], buf, sizeof(buf)) : 0;
        if (n <= 0) break;
        number.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    if (number.find('\n') == std::string::npos)
    {
        why = "Xvfb did not start";
        return;
    }
    number.erase(number.find('\n'));
    display = ":" + number;
}

XvfbServer::~XvfbServer()
{
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR)
    {
    }
}
