/*
 * Finds the user's Documents folder. An absolute XDG_DOCUMENTS_DIR in the environment wins.
 * Otherwise the last valid XDG_DOCUMENTS_DIR line of user-dirs.dirs in the configuration folder is
 * used, and failing that $HOME/Documents. The result reaches the caller's buffer only if it fits
 * together with its terminator.
 */
#include "UserFolders.h"

#include "FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace
{
bool copyOut(const std::string& path, char* out, size_t outSize)
{
    // Room is needed for the terminating NUL: a 10-character path needs outSize of at least 11. An
    // empty path counts as failure.
    if (path.empty() || path.size() >= outSize) return false;
    std::memcpy(out, path.c_str(), path.size() + 1);
    return true;
}

// One line of user-dirs.dirs: XDG_DOCUMENTS_DIR="$HOME/Documents". Only
// absolute paths and paths relative to $HOME are valid there.
bool parseDocumentsLine(const std::string& line, const std::string& home, std::string& path)
{
    static const char kKey[] = "XDG_DOCUMENTS_DIR=";
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, sizeof kKey - 1, kKey) != 0) return false;
    std::string value = line.substr(start + sizeof kKey - 1);
    if (value.size() < 2 || value.front() != '"') return false;
    size_t close = value.find('"', 1);
    if (close == std::string::npos) return false;
    value = value.substr(1, close - 1);
    // "$HOME" must end the value or be followed by '/', so "$HOMEX/a" is refused. With home
    // "/home/u", "$HOME/Docs" becomes "/home/u/Docs".
    if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/'))
        path = home + value.substr(5);
    else if (!value.empty() && value[0] == '/')
        path = value;
    else
        return false;
    return true;
}

// The file is a handful of short lines; only its first few KiB are looked at,
// so a huge or sparse file costs no more than a small one. A line cut off at
// that limit is ignored.
constexpr size_t kUserDirsReadLimit = 16 * 1024;

bool documentsFromUserDirs(const std::string& home, std::string& path)
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative or empty XDG_CONFIG_HOME is ignored and ~/.config is used instead.
    std::string file = (config && config[0] == '/') ? std::string(config) : home + "/.config";
    file += "/user-dirs.dirs";
    int fd = openRegularFile(file.c_str());
    if (fd < 0) return false;
    std::string text(kUserDirsReadLimit, '\0');
    size_t total = 0;
    while (total < text.size())
    {
        ssize_t n = read(fd, &text[total], text.size() - total);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        total += static_cast<size_t>(n);
    }
    close(fd);
    text.resize(total);

    bool found = false;
    // The loop runs while another newline remains. It also runs for a final line with no newline,
    // but only when the read stopped short of the limit. A line cut off by the limit therefore
    // never reaches the parser.
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos ||
                                (total < kUserDirsReadLimit && start < text.size());
         start = end + 1)
    {
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string candidate;
        if (parseDocumentsLine(line, home, candidate))
        {
            // Later matches overwrite earlier ones, so the last valid line in the file wins.
            path = candidate;
            found = true;
        }
    }
    return found;
}
} // namespace

bool getDocumentsFolder(char* out, size_t outSize)
{
    if (!out || outSize == 0) return false;
    out[0] = '\0';
    const char* fromEnv = std::getenv("XDG_DOCUMENTS_DIR");
    // An absolute environment value is final. If it does not fit, the result is false and there is
    // no fallback to the file.
    if (fromEnv && fromEnv[0] == '/') return copyOut(fromEnv, out, outSize);
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return false;
    std::string path;
    // The default is used both when the file cannot be opened and when it has no valid line.
    if (!documentsFromUserDirs(home, path)) path = std::string(home) + "/Documents";
    return copyOut(path, out, outSize);
}
