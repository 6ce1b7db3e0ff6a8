#pragma once

#include <fcntl.h>
#include <initializer_list>
#include <spawn.h>
#include <unistd.h>

// The file actions of a posix_spawn call, released with the object. `valid` is
// false when the C library could not set them up; nothing may be added then.
struct SpawnFileActions
{
    posix_spawn_file_actions_t actions;
    bool valid = false;
    SpawnFileActions() { valid = posix_spawn_file_actions_init(&actions) == 0; }
    ~SpawnFileActions()
    {
        if (valid) posix_spawn_file_actions_destroy(&actions);
    }
    SpawnFileActions(const SpawnFileActions&) = delete;
    SpawnFileActions& operator=(const SpawnFileActions&) = delete;

    // For a child that may outlive the call (a dialog, the desktop's opener):
    // it gets nothing of the host, neither its terminal (standard input,
    // output and error go to /dev/null) nor (where the C library can say so)
    // its open files, sockets and devices. False when the actions could not
    // be added.
    bool inheritNothing()
    {
        if (!valid) return false;
        for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
            if (posix_spawn_file_actions_addopen(&actions, fd, "/dev/null",
                                                 fd == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0) != 0)
                return false;
        return closeAllButStandardStreams();
    }

    // Closes in the child every descriptor above standard error (where the C
    // library can say so), so the host's files, sockets and devices stay the
    // host's. False when the action could not be added.
    bool closeAllButStandardStreams()
    {
        if (!valid) return false;
        // Nested: a C library without the glibc version macro would make the
        // whole #if line an error, not merely false.
#if defined(__GLIBC__) && defined(__GLIBC_PREREQ)
#if __GLIBC_PREREQ(2, 34)
        if (posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1) != 0)
            return false;
#endif
#endif
        return true;
    }
};
