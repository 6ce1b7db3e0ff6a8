/*
 * Maps a key path and value name onto a file under the user's config folder and hands reads and
 * writes to the FileSystem helpers. Writes create the key's folder first and replace the value
 * file atomically with mode 0600; reads report a missing folder or file as ENOENT. Value names are
 * checked before any path is built.
 */
#include "SettingsStore.h"

#include "FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr size_t kPathSize = 4096;

// Rejects names that would climb out of the key's folder or point into a subfolder.
bool validValueName(const char* name)
{
    return name && name[0] && !std::strchr(name, '/') && std::strcmp(name, ".") != 0 &&
           std::strcmp(name, "..") != 0;
}

bool valuePath(const char* keyPath, const char* valueName, char* out, size_t outSize)
{
    char folder[kPathSize];
    return validValueName(valueName) && getSettingsFolder(keyPath, folder, sizeof folder) &&
           joinPath(out, outSize, folder, valueName);
}
} // namespace

bool getSettingsFolder(const char* keyPath, char* out, size_t outSize)
{
    if (!out || outSize == 0 || !keyPath || !keyPath[0]) return false;
    out[0] = '\0';
    const char* config = std::getenv("XDG_CONFIG_HOME");
    int n;
    // XDG_CONFIG_HOME counts only when absolute; otherwise HOME=/home/u and "Maker/Product" give
    // "/home/u/.config/Maker/Product".
    if (config && config[0] == '/')
        n = std::snprintf(out, outSize, "%s/%s", config, keyPath);
    else
    {
        const char* home = std::getenv("HOME");
        if (!home || home[0] != '/') return false;
        n = std::snprintf(out, outSize, "%s/.config/%s", home, keyPath);
    }
    if (n < 0 || static_cast<size_t>(n) >= outSize)
    {
        out[0] = '\0';
        return false;
    }
    return true;
}

int writeSettingValue(const char* keyPath, const char* valueName, const void* data, size_t size)
{
    char folder[kPathSize];
    char path[kPathSize];
    if (!validValueName(valueName) || !getSettingsFolder(keyPath, folder, sizeof folder) ||
        !joinPath(path, sizeof path, folder, valueName))
        return EINVAL;
    // A failure that leaves errno at 0 still returns a nonzero code.
    if (!makeFolders(folder)) return errno ? errno : EIO;
    return writeFileAtomically(path, data, size, 0600, false);
}

int readSettingValue(const char* keyPath, const char* valueName, void* data, size_t capacity,
                     size_t* size)
{
    // Zeroed first so a name rejected before readWholeFile runs also reports size 0.
    if (size) *size = 0;
    char path[kPathSize];
    if (!valuePath(keyPath, valueName, path, sizeof path)) return EINVAL;
    return readWholeFile(path, data, capacity, size);
}
