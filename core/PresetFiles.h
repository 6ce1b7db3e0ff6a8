#pragma once
// Preset files "*.qor" by full path: one kind-34 block each.

#include "PresetSetup.h"

#include <cstddef>

struct PresetBarModel;

// Files never hold more record bytes than this; a header asking for more is
// refused before anything is allocated.
constexpr size_t kMaxPresetFileData = 64 * 1024;

// Reads the file into setup; false (setup unchanged) when it cannot be opened
// or is not a sound preset block.
bool readPresetFileAt(const char* path, PresetSetup* setup);

// Writes the active setup of the model to path, adding ".qor" when missing.
// The block goes to a temporary file that is renamed into place, so a failed
// save leaves an existing preset intact; a file whose owner-write bit is
// clear is not replaced. False on any failure.
bool savePresetFile(const PresetBarModel* model, const char* path);

// A default file name for a preset name: '/' and ".." removed, "current" for
// what is left empty, ".qor" appended. False when out is too short.
bool makePresetFileName(const char* presetName, char* out, size_t outSize);
