#pragma once

#include <spawn.h>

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
};
