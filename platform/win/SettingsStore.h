#pragma once
// The per-user settings store: one folder per key under $XDG_CONFIG_HOME
// (default ~/.config), one file per value holding the value's bytes. Every
// process of the user shares it; writes replace whole values, so the last
// writer wins and nobody ever reads half a value.

#include <cstddef>

// The folder of keyPath ("Maker/Product") in out; false when no home is known
// or the path does not fit.
bool getSettingsFolder(const char* keyPath, char* out, size_t outSize);

// Stores a value, creating the key's folder when needed. Returns 0 or an errno
// value.
int writeSettingValue(const char* keyPath, const char* valueName, const void* data, size_t size);

// Reads a value of at most capacity bytes. Returns 0 or an errno value: ENOENT
// for a missing key or value, EFBIG for a longer value.
int readSettingValue(const char* keyPath, const char* valueName, void* data, size_t capacity,
                     size_t* size);
