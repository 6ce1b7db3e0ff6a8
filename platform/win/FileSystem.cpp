/*
 * Path-based file helpers built directly on POSIX calls, reporting failures as false or as an
 * errno value. Folder creation walks a path one prefix at a time, listing returns entries sorted
 * by name ignoring case, and writes go to a temporary file that is then renamed over the target.
 * Reads go through openRegularFile, so only regular files are read, and they stop at a fixed
 * capacity.
 */
#include "FileSystem.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
bool isFolder(const char* path)
{
    struct stat st
    {
    };
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

// Uppercased bytes decide first, then the shorter name, then raw bytes: "Abc" and "abc" tie until
// 'A' (65) sorts before 'a' (97), so the order is total and repeatable.
bool lessIgnoringCase(const FolderEntry& a, const FolderEntry& b)
{
    size_t n = std::min(a.name.size(), b.name.size());
    for (size_t i = 0; i < n; ++i)
    {
        int ca = std::toupper(static_cast<unsigned char>(a.name[i]));
        int cb = std::toupper(static_cast<unsigned char>(b.name[i]));
        if (ca != cb) return ca < cb;
    }
    if (a.name.size() != b.name.size()) return a.name.size() < b.name.size();
    return a.name < b.name;
}

// write may accept fewer bytes than asked, so the loop continues from where it stopped and retries
// after EINTR.
int writeAll(int fd, const void* data, size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0)
    {
        ssize_t n = write(fd, p, size);
        if (n < 0)
        {
            if (errno == EINTR) continue;
            return errno;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return 0;
}
} // namespace

bool makeFolder(const char* path)
{
    if (!path || !path[0]) return false;
    if (mkdir(path, 0755) == 0) return true;
    // An existing non-folder at path still fails.
    return errno == EEXIST && isFolder(path);
}

bool makeFolders(const char* path)
{
    if (!path || !path[0]) return false;
    std::string partial(path);
    // Starting at 1 skips the leading '/' of an absolute path; "/a/b/c" creates "/a", then "/a/b",
    // then "/a/b/c" below.
    for (size_t i = 1; i < partial.size(); ++i)
    {
        if (partial[i] != '/') continue;
        partial[i] = '\0';
        if (!makeFolder(partial.c_str())) return false;
        partial[i] = '/';
    }
    return makeFolder(path);
}

bool listFolder(const char* path, std::vector<FolderEntry>& entries)
{
    entries.clear();
    if (!path) return false;
    DIR* dir = opendir(path);
    if (!dir) return false;
    std::string full;
    while (dirent* d = readdir(dir))
    {
        if (std::strcmp(d->d_name, ".") == 0 || std::strcmp(d->d_name, "..") == 0) continue;
        FolderEntry entry;
        entry.name = d->d_name;
        // Some filesystems report DT_UNKNOWN, and a link's type is its own, so stat follows these;
        // a link to a folder counts as a folder, a broken link as a file.
        if (d->d_type == DT_DIR)
            entry.isDirectory = true;
        else if (d->d_type == DT_UNKNOWN || d->d_type == DT_LNK)
        {
            full.assign(path).append("/").append(d->d_name);
            entry.isDirectory = isFolder(full.c_str());
        }
        entries.push_back(std::move(entry));
    }
    closedir(dir);
    std::sort(entries.begin(), entries.end(), lessIgnoringCase);
    return true;
}

int writeFileAtomically(const char* path, const void* data, size_t size, unsigned mode,
                        bool keepReadOnly)
{
    // Null data is allowed only together with size 0, which writes an empty file.
    if (!path || !path[0] || (!data && size)) return EINVAL;
    struct stat st
    {
    };
    if (stat(path, &st) == 0)
    {
        if (S_ISDIR(st.st_mode)) return EISDIR;
        // Only the owner-write bit is looked at.
        if (keepReadOnly && !(st.st_mode & S_IWUSR)) return EACCES;
    }
    std::string temp(path);
    // mkstemp fills in the six X's; the temporary file sits in the target's folder, so rename
    // stays within one filesystem.
    temp += ".XXXXXX";
    int fd = mkstemp(&temp[0]);
    if (fd < 0) return errno;
    int err = writeAll(fd, data, size);
    // mode is applied explicitly, since mkstemp creates the file 0600; fsync runs before rename so
    // the new name never points at unwritten data.
    if (!err && fchmod(fd, mode) != 0) err = errno;
    if (!err && fsync(fd) != 0) err = errno;
    if (close(fd) != 0 && !err) err = errno;
    if (!err && rename(temp.c_str(), path) != 0) err = errno;
    // On any failure the temporary file is removed and the old file stays untouched.
    if (err) unlink(temp.c_str());
    return err;
}

int openRegularFile(const char* path)
{
    if (!path)
    {
        errno = EINVAL;
        return -1;
    }
    // Non-blocking only for the open itself: opening a pipe without a writer
    // would wait for one.
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st
    {
    };
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    {
        close(fd);
        errno = EINVAL;
        return -1;
    }
    int flags = fcntl(fd, F_GETFL);
    // Clearing O_NONBLOCK after the check lets later reads block normally.
    if (flags != -1) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

int readWholeFile(const char* path, void* data, size_t capacity, size_t* size)
{
    if (size) *size = 0;
    if (!path || (!data && capacity)) return EINVAL;
    int fd = openRegularFile(path);
    if (fd < 0) return errno;
    size_t total = 0;
    char* p = static_cast<char*>(data);
    int err = 0;
    for (;;)
    {
        char extra;
        // Once data is full, one byte goes to a scratch char to tell an exact fit from an overlong
        // file: with capacity 4, a 4-byte file ends with a read of 0, a 5-byte file returns 1 and
        // gives EFBIG.
        char* target = total < capacity ? p + total : &extra;
        size_t want = total < capacity ? capacity - total : 1;
        ssize_t n = read(fd, target, want);
        if (n < 0)
        {
            if (errno == EINTR) continue;
            err = errno;
            break;
        }
        if (n == 0) break;
        if (total >= capacity)
        {
            err = EFBIG;
            break;
        }
        total += static_cast<size_t>(n);
    }
    close(fd);
    // On error *size stays 0.
    if (!err && size) *size = total;
    return err;
}

bool joinPath(char* out, size_t outSize, const char* first, const char* second)
{
    if (!out || outSize == 0) return false;
    // A null part counts as empty: first null and second "x" give "/x". snprintf returns the full
    // length, so n >= outSize means truncated.
    int n = std::snprintf(out, outSize, "%s/%s", first ? first : "", second ? second : "");
    if (n < 0 || static_cast<size_t>(n) >= outSize)
    {
        out[0] = '\0';
        return false;
    }
    return true;
}
