/*
 * Moves single presets between disk and a PresetSetup. readPresetFileAt checks the block header
 * before sizing a buffer from it, then hands the records to parsePresetRecords. savePresetFile
 * serializes the model's active setup with writePresetBlock and writes it in one atomic step.
 * makePresetFileName turns a preset name into a file name, and all three rely on
 * ensurePresetExtension for the ".qor" suffix.
 */
#include "PresetFiles.h"

#include "FileSystem.h"
#include "PresetBarModel.h"
#include "PresetBlock.h"
#include "PresetLibrary.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

bool readPresetFileAt(const char* path, PresetSetup* setup)
{
    if (!path || !setup) return false;
    // Read-only access: a preset the user protected must still load.
    int fd = openRegularFile(path);
    if (fd < 0) return false;
    // Once fdopen succeeds the stream owns fd, so the fclose below closes it; only this failure
    // branch closes fd by hand.
    FILE* file = fdopen(fd, "rb");
    if (!file)
    {
        close(fd);
        return false;
    }
    uint8_t headerBytes[kPresetHeaderSize];
    PresetBlockHeader header;
    bool swap = false;
    bool ok = std::fread(headerBytes, 1, sizeof headerBytes, file) == sizeof headerBytes &&
              readPresetHeader(headerBytes, sizeof headerBytes, &header, &swap) &&
              header.kind == kPresetKindPreset && header.dataSize >= 0 &&
              static_cast<size_t>(header.dataSize) <= kMaxPresetFileData;
    if (ok)
    {
        std::vector<uint8_t> records(static_cast<size_t>(header.dataSize));
        ok = std::fread(records.data(), 1, records.size(), file) == records.size() &&
             parsePresetRecords(records.data(), records.size(), header, swap, setup);
    }
    std::fclose(file);
    return ok;
}

bool savePresetFile(const PresetBarModel* model, const char* path)
{
    if (!model || !model->activeSetup || !path) return false;
    char target[kUserPresetRootSize];
    // The path is copied so the extension can be appended in place; a path that would be cut is
    // refused rather than saved under a shorter name.
    int n = std::snprintf(target, sizeof target, "%s", path);
    if (n < 0 || static_cast<size_t>(n) >= sizeof target) return false;
    if (!ensurePresetExtension(target, sizeof target)) return false;
    uint8_t block[kPresetBlockSize];
    size_t size = writePresetBlock(model, model->activeSetup, block, sizeof block);
    // A short result from writePresetBlock counts as failure, so only full-size blocks reach the
    // file.
    return size == kPresetBlockSize && writeFileAtomically(target, block, size, 0644, true) == 0;
}

bool makePresetFileName(const char* presetName, char* out, size_t outSize)
{
    if (!out || outSize == 0) return false;
    std::string name;
    const char* text = presetName ? presetName : "";
    // At most kPresetNameSize - 1 source characters are read, slashes included, before the slashes
    // are dropped.
    for (size_t i = 0; text[i] && i < kPresetNameSize - 1; ++i)
        if (text[i] != '/') name += text[i];
    // Removing one ".." can join two dots into another.
    for (size_t at; (at = name.find("..")) != std::string::npos;)
        name.erase(at, 2);
    size_t length = name.size();
    // Example: "a/..b" becomes "a..b" and then "ab"; "//" leaves nothing and gives "current";
    // ".qor" is appended after either.
    int n = std::snprintf(out, outSize, "%s", length ? name.c_str() : "current");
    if (n < 0 || static_cast<size_t>(n) >= outSize) return false;
    return ensurePresetExtension(out, outSize);
}
