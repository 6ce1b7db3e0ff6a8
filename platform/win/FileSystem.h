#pragma once
// Files and folders by full path. Nothing here changes the process's current
// directory: hosts run many threads and a directory change would race with
// all of them.

#include <cstddef>
#include <string>
#include <vector>

struct FolderEntry
{
    std::string name;
    bool isDirectory = false;
};

// Creates one folder; an existing folder counts as success.
bool makeFolder(const char* path);
// Creates the folder and any missing parents.
bool makeFolders(const char* path);

// The entries of a folder without "." and "..", ordered by name ignoring case
// (then by bytes), so every scan of the same folder sees the same order.
// False when the folder cannot be listed.
bool listFolder(const char* path, std::vector<FolderEntry>& entries);

// Writes a temporary file next to path and renames it into place, so readers
// see either the old or the new content, never a torn one, and a failed write
// leaves the old file as it was. With keepReadOnly, an existing file whose
// owner-write bit is clear is refused. Returns 0 or an errno value.
int writeFileAtomically(const char* path, const void* data, size_t size, unsigned mode,
                        bool keepReadOnly);

// Opens a regular file for reading and returns its descriptor, or -1 with
// errno set (EINVAL for anything that is not a regular file). A pipe or a
// device under a preset or settings name would otherwise block the caller,
// which is the host's user-interface thread, until something writes to it.
int openRegularFile(const char* path);

// Reads a whole file into data. Returns 0 or an errno value: ENOENT when it
// does not exist, EFBIG when it holds more than capacity bytes.
int readWholeFile(const char* path, void* data, size_t capacity, size_t* size);

// Joins parts with '/' into out; false (out emptied) when it does not fit.
bool joinPath(char* out, size_t outSize, const char* first, const char* second);
