#pragma once
// The process-wide preset library: tree 0 "Application" and tree 1 "Designer"
// list the factory presets, tree 2 "My presets" the preset files of the user
// preset folder and of its first level of subfolders. Built by the first
// preset model of the module, freed by the last; user-interface thread only.

#include "PresetSetup.h"

#include <cstddef>

constexpr int kPresetTreeCount = 3;
constexpr int kApplicationTree = 0;
constexpr int kDesignerTree = 1;
constexpr int kUserTree = 2;
constexpr int kMaxPresetFolders = 128;
constexpr int kMaxFolderEntries = 512;
constexpr int kFolderNameSize = 64;
// Tree 2 parks the user folder's own files here, outside the shown folders.
constexpr int kUserRootFolderSlot = 127;
// Slots 1 to 126 of tree 2 can hold subfolders.
constexpr int kMaxUserSubfolders = kUserRootFolderSlot - 1;
constexpr size_t kUserPresetRootSize = 1024;

struct PresetEntry
{
    int factoryIndex; // factory slot, or -1 for a user file
    char* name; // owned 64-byte buffer: the file name without ".qor"; null for factory entries
    int folder; // tree-2 slot of the file's folder (0: the user folder itself); -1 for factory
                // entries
};

struct PresetFolder
{
    PresetEntry* entries[kMaxFolderEntries];
    int count;
    char name[kFolderNameSize];
};

struct PresetTree
{
    PresetFolder* folders[kMaxPresetFolders];
    int count;
};

void initPresetLibrary();
void freePresetLibrary();
bool isPresetLibraryBuilt();
void buildFactoryTrees();
// Rebuilds tree 2 from disk.
void scanUserPresets();

// Null for a tree other than 0, 1 or 2 or when the library is not built.
const PresetTree* getPresetTree(int tree);
const PresetEntry* getPresetEntry(int tree, int folder, int entry);
// The root of the user preset folder; empty when it could not be placed.
const char* getUserPresetRoot();

// The folder's name, or an empty text for an empty slot; a tree other than 0,
// 1 or 2 leaves out alone.
void getFolderName(int tree, int folder, char* out, size_t outSize);
// The name an entry shows: the factory preset's name or the file name.
bool getPresetEntryName(int tree, int folder, int entry, char* out, size_t outSize);
bool loadPresetEntry(int tree, int folder, int entry, double values[kSetupValueCount]);

// Reads root/subfolder/name.qor (root/name.qor without a subfolder).
bool readPresetFile(const char* name, const char* subfolder, PresetSetup* out);
// Creates the user preset folder and its parents.
bool createPresetFolder();
// Removes every trailing ".qor" and appends one; false (name unchanged) when
// the result would not fit nameSize.
bool ensurePresetExtension(char* name, size_t nameSize);

// Name order of the library: characters compared upper-cased, a prefix first.
bool presetNameLess(const char* a, const char* b);
void sortUserFolders();
void sortFolderEntries(PresetFolder* folder);
