/*
 * Builds and serves the process-wide preset trees held in gTrees. initPresetLibrary places the
 * user root under the documents folder, then buildFactoryTrees fills trees 0 and 1 from the
 * factory table by category and by designer, and calls scanUserPresets to rebuild tree 2 from
 * disk. Tree 2's "All" borrows entry pointers from the real folders and trades places with the
 * root's own file list between slot 0 and kUserRootFolderSlot, so each rescan and
 * freePresetLibrary swaps them back first. Lookups go by tree, folder and entry index through
 * getPresetEntry.
 */
#include "PresetLibrary.h"

#include "DebugOutput.h"
#include "FactoryPresets.h"
#include "FileSystem.h"
#include "MakerInfo.h"
#include "ParameterTable.h"
#include "PresetFiles.h"
#include "UserFolders.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Each tree owns its folders and, except tree 2's "All", their entries; slots stay null until
// filled.
PresetTree gTrees[kPresetTreeCount];
char gUserRoot[kUserPresetRootSize];
bool gBuilt = false;

constexpr char kPresetExtension[] = ".qor";
constexpr size_t kPresetExtensionLength = sizeof kPresetExtension - 1;
constexpr int kFactoryFolderLimit = 15;

void copyText(char* out, size_t size, const char* text)
{
    std::snprintf(out, size, "%s", text ? text : "");
}

PresetFolder* newFolder(const char* name)
{
    PresetFolder* folder = new PresetFolder();
    copyText(folder->name, sizeof folder->name, name);
    return folder;
}

// Unlike newFolder, this reuses a folder object already in the slot, together with its entry
// objects, and only renames it; an empty slot gets a zeroed folder.
PresetFolder* folderSlot(PresetTree& tree, int slot, const char* name)
{
    if (!tree.folders[slot]) tree.folders[slot] = new PresetFolder();
    copyText(tree.folders[slot]->name, sizeof tree.folders[slot]->name, name);
    return tree.folders[slot];
}

// Iterates every slot of the entry array, not just up to count, so entries kept from an earlier,
// longer scan are freed too; ownsEntries false is for a folder that only borrows its pointers.
void freeFolder(PresetFolder* folder, bool ownsEntries)
{
    if (!folder) return;
    if (ownsEntries)
        for (PresetEntry*& entry : folder->entries)
        {
            if (entry) delete[] entry->name;
            delete entry;
            entry = nullptr;
        }
    delete folder;
}

void freeTree(PresetTree& tree)
{
    for (PresetFolder*& folder : tree.folders)
    {
        freeFolder(folder, true);
        folder = nullptr;
    }
    tree.count = 0;
}

// Takes factory slots in slot order, skipping those with an empty name and those accept rejects;
// accept gets the category and the designer row. Once kFactoryFolderLimit entries are taken, later
// matching slots are left out, in "All" as well.
template <typename Accept> void fillFactoryFolder(PresetFolder* folder, Accept accept)
{
    folder->count = 0;
    for (int slot = 0; slot < kFactoryPresetSlots && folder->count < kFactoryFolderLimit; ++slot)
    {
        char name[kPresetNameSize];
        int categoryDesigner[2];
        getFactoryPreset(slot, nullptr, name, categoryDesigner);
        if (!name[0] || !accept(categoryDesigner[0], categoryDesigner[1])) continue;
        PresetEntry* entry = new PresetEntry{slot, nullptr, -1};
        folder->entries[folder->count++] = entry;
    }
}

// Requires at least one character before ".qor", so a file named just ".qor" is not listed.
bool hasPresetExtension(const std::string& name)
{
    return name.size() > kPresetExtensionLength &&
           name.compare(name.size() - kPresetExtensionLength, kPresetExtensionLength,
                        kPresetExtension) == 0;
}

void debugLine(const char* text)
{
    debugOutput("\n");
    debugOutput(text);
    debugOutput("\t");
}

// Reads the .qor files of one disk folder into a tree-2 folder, reusing its
// entry objects. Names that do not fit the 64-byte field are left out rather
// than cut, since a cut name would no longer open its file.
void scanFolderFiles(PresetFolder* folder, int slot, const std::string& path)
{
    debugLine("\nPlugin's Main Preset Folder:");
    debugLine(gUserRoot);
    debugLine("\nLooking for *.qor files in:");
    debugLine(path.c_str());
    std::vector<FolderEntry> listing;
    int count = 0;
    if (listFolder(path.c_str(), listing))
        for (const FolderEntry& item : listing)
        {
            if (item.isDirectory || !hasPresetExtension(item.name)) continue;
            // stem is the name without its extension and must stay under kFolderNameSize to leave
            // room for the NUL; example: "Pad.qor" gives stem 3.
            size_t stem = item.name.size() - kPresetExtensionLength;
            if (stem >= kFolderNameSize)
            {
                debugLine("Name too long, skipped:");
                debugLine(item.name.c_str());
                continue;
            }
            if (count >= kMaxFolderEntries)
            {
                debugLine("Folder full, further files skipped");
                break;
            }
            PresetEntry*& entry = folder->entries[count];
            if (!entry) entry = new PresetEntry{-1, nullptr, slot};
            if (!entry->name) entry->name = new char[kFolderNameSize];
            entry->factoryIndex = -1;
            entry->folder = slot;
            std::memcpy(entry->name, item.name.data(), stem);
            entry->name[stem] = '\0';
            ++count;
        }
    folder->count = count;
}

// A factory name is written into buffer, which must hold kPresetNameSize bytes or "" is returned;
// a user entry returns its own buffer and leaves buffer unused.
const char* entryShownName(const PresetEntry* entry, char* buffer, size_t size)
{
    if (entry->factoryIndex >= 0)
    {
        if (size < kPresetNameSize) return "";
        getFactoryPreset(entry->factoryIndex, nullptr, buffer, nullptr);
        return buffer;
    }
    return entry->name ? entry->name : "";
}
} // namespace

// Compares upper-cased characters until one text ends. Example: "abc" against "ABD" is true at C <
// D; "ab" against "abc" is true because the shorter text ends first; equal texts give false in
// both orders.
bool presetNameLess(const char* a, const char* b)
{
    for (;; ++a, ++b)
    {
        int ca = std::toupper(static_cast<unsigned char>(*a));
        int cb = std::toupper(static_cast<unsigned char>(*b));
        if (!*a || !*b) return !*a && *b;
        if (ca != cb) return ca < cb;
    }
}

bool isPresetLibraryBuilt()
{
    return gBuilt;
}

const char* getUserPresetRoot()
{
    return gUserRoot;
}

const PresetTree* getPresetTree(int tree)
{
    if (tree < 0 || tree >= kPresetTreeCount) return nullptr;
    return &gTrees[tree];
}

const PresetEntry* getPresetEntry(int tree, int folder, int entry)
{
    if (tree < 0 || tree >= kPresetTreeCount || folder < 0 || folder >= kMaxPresetFolders ||
        entry < 0 || entry >= kMaxFolderEntries)
        return nullptr;
    // Slots past the count may hold entries of an earlier scan, or in "All"
    // pointers to entries that are gone.
    const PresetFolder* f = gTrees[tree].folders[folder];
    return f && entry < f->count ? f->entries[entry] : nullptr;
}

bool createPresetFolder()
{
    return gUserRoot[0] && makeFolders(gUserRoot);
}

void initPresetLibrary()
{
    for (PresetTree& tree : gTrees)
        tree = PresetTree();
    gUserRoot[0] = '\0';
    char documents[kUserPresetRootSize];
    if (getDocumentsFolder(documents, sizeof documents))
    {
        int n = std::snprintf(gUserRoot, sizeof gUserRoot, "%s/%s/User Presets/Qor Kestrin",
                              documents, kMakerName);
        if (n < 0 || static_cast<size_t>(n) >= sizeof gUserRoot) gUserRoot[0] = '\0';
    }
    createPresetFolder();
    buildFactoryTrees();
    gBuilt = true;
}

void buildFactoryTrees()
{
    PresetTree& app = gTrees[kApplicationTree];
    // Slot 0 of each factory tree is "All". Named categories follow from slot 1 in order, and
    // unnamed ones leave no gap.
    app.folders[0] = newFolder("All");
    app.count = 1;
    for (int category = 0; category < kMaxPresetFolders - 1; ++category)
    {
        const char* name = getFactoryCategoryName(category);
        if (!name) continue;
        app.folders[app.count++] = newFolder(name);
        fillFactoryFolder(app.folders[app.count - 1],
                          [category](int c, int) { return c == category; });
    }
    fillFactoryFolder(app.folders[0], [](int, int) { return true; });

    PresetTree& designer = gTrees[kDesignerTree];
    designer.folders[0] = newFolder("All");
    designer.count = 1;
    for (int row = 0; row < kMaxPresetFolders - 1; ++row)
    {
        DesignerInfo info{};
        getDesignerInfo(row, &info);
        // A designer row with an empty name gets no folder; its presets can then appear only in
        // "All".
        if (!info.name[0]) continue;
        designer.folders[designer.count++] = newFolder(info.name);
        fillFactoryFolder(designer.folders[designer.count - 1],
                          [row](int, int d) { return d == row; });
    }
    fillFactoryFolder(designer.folders[0], [](int, int) { return true; });

    scanUserPresets();
}

void scanUserPresets()
{
    PresetTree& tree = gTrees[kUserTree];
    // This undoes the swap of the previous scan: slot 0 again holds the root's own file list and
    // kUserRootFolderSlot holds "All", so both keep their entry objects.
    if (tree.folders[0] && tree.folders[kUserRootFolderSlot])
        std::swap(tree.folders[0], tree.folders[kUserRootFolderSlot]);
    folderSlot(tree, 0, "#MAIN FOLDER");
    tree.count = 1;

    std::vector<FolderEntry> listing;
    if (gUserRoot[0] && listFolder(gUserRoot, listing))
    {
        // Only the first kUserRootFolderSlot listing items are looked at, and subfolders fill
        // slots 1 to kMaxUserSubfolders; non-directories and names starting with '.' are skipped.
        size_t looked = std::min<size_t>(listing.size(), kUserRootFolderSlot);
        for (size_t i = 0; i < looked && tree.count <= kMaxUserSubfolders; ++i)
        {
            const FolderEntry& item = listing[i];
            if (!item.isDirectory || item.name[0] == '.') continue;
            if (item.name.size() >= kFolderNameSize)
            {
                debugLine("Folder name too long, skipped:");
                debugLine(item.name.c_str());
                continue;
            }
            // A folder object already in this slot is renamed and reused, and scanFolderFiles
            // overwrites its entries.
            folderSlot(tree, tree.count++, item.name.c_str());
        }
    }
    // Folders of an earlier scan that are gone from disk.
    for (int slot = tree.count; slot < kUserRootFolderSlot; ++slot)
    {
        freeFolder(tree.folders[slot], true);
        tree.folders[slot] = nullptr;
    }

    // Slot 0 reads the root itself and slot n reads the root plus that subfolder's name; without a
    // root, every folder ends up empty.
    for (int slot = 0; slot < tree.count; ++slot)
    {
        std::string path(gUserRoot);
        if (slot > 0) path.append("/").append(tree.folders[slot]->name);
        if (gUserRoot[0])
            scanFolderFiles(tree.folders[slot], slot, path);
        else
            tree.folders[slot]->count = 0;
    }

    // "All" collects pointers, not copies, from slot 0 and then each subfolder in slot order,
    // stopping at kMaxFolderEntries.
    PresetFolder* all = folderSlot(tree, kUserRootFolderSlot, "All");
    all->count = 0;
    for (int slot = 0; slot < tree.count; ++slot)
        for (int i = 0; i < tree.folders[slot]->count && all->count < kMaxFolderEntries; ++i)
            all->entries[all->count++] = tree.folders[slot]->entries[i];
    // From here on "All" is shown at slot 0, and the root's own files sit at kUserRootFolderSlot,
    // where only "All" reaches them.
    std::swap(tree.folders[0], tree.folders[kUserRootFolderSlot]);

    sortUserFolders();
    for (int slot = 0; slot < tree.count; ++slot)
        sortFolderEntries(tree.folders[slot]);
}

void sortUserFolders()
{
    PresetTree& tree = gTrees[kUserTree];
    // Two or more subfolders are needed before there is anything to order. Slot 0 ("All") always
    // stays first, and stable_sort keeps listing order for names that compare equal.
    if (tree.count > 2)
        std::stable_sort(tree.folders + 1, tree.folders + tree.count,
                         [](const PresetFolder* a, const PresetFolder* b)
                         { return presetNameLess(a->name, b->name); });
    // After sorting, each subfolder entry's folder is set to its new slot, which loadPresetEntry
    // uses to find the subfolder name; root entries keep folder 0.
    for (int slot = 1; slot < tree.count; ++slot)
        for (int i = 0; i < tree.folders[slot]->count; ++i)
            tree.folders[slot]->entries[i]->folder = slot;
}

void sortFolderEntries(PresetFolder* folder)
{
    if (!folder || folder->count < 2) return;
    std::stable_sort(folder->entries, folder->entries + folder->count,
                     [](const PresetEntry* a, const PresetEntry* b)
                     {
                         char na[kPresetNameSize], nb[kPresetNameSize];
                         return presetNameLess(entryShownName(a, na, sizeof na),
                                               entryShownName(b, nb, sizeof nb));
                     });
}

void freePresetLibrary()
{
    gBuilt = false;
    PresetTree& user = gTrees[kUserTree];
    // This swaps "All" back to kUserRootFolderSlot so it can be freed without its borrowed entries
    // before freeTree deletes the folders that own them.
    if (user.folders[0] && user.folders[kUserRootFolderSlot])
        std::swap(user.folders[0], user.folders[kUserRootFolderSlot]);
    // "All" only borrows the entries of the other folders.
    if (user.folders[kUserRootFolderSlot])
    {
        freeFolder(user.folders[kUserRootFolderSlot], false);
        user.folders[kUserRootFolderSlot] = nullptr;
    }
    for (PresetTree& tree : gTrees)
        freeTree(tree);
    gUserRoot[0] = '\0';
}

void getFolderName(int tree, int folder, char* out, size_t outSize)
{
    if (tree < 0 || tree >= kPresetTreeCount || !out || outSize == 0) return;
    const PresetFolder* f =
        folder >= 0 && folder < kMaxPresetFolders ? gTrees[tree].folders[folder] : nullptr;
    copyText(out, outSize, f ? f->name : "");
}

bool getPresetEntryName(int tree, int folder, int entry, char* out, size_t outSize)
{
    const PresetEntry* e = getPresetEntry(tree, folder, entry);
    if (!e || !out || outSize == 0) return false;
    char buffer[kPresetNameSize];
    copyText(out, outSize, entryShownName(e, buffer, sizeof buffer));
    return true;
}

bool loadPresetEntry(int tree, int folder, int entry, double values[kSetupValueCount])
{
    if (!values) return false;
    const PresetEntry* e = getPresetEntry(tree, folder, entry);
    if (!e) return false;
    if (e->factoryIndex >= 0)
    {
        getFactoryPreset(e->factoryIndex, values, nullptr, nullptr);
        return true;
    }
    if (!e->name) return false;
    const char* subfolder = nullptr;
    // Folder 0 is the root itself; any higher folder must still exist in tree 2 so that its name
    // can form the path.
    if (e->folder >= 1)
    {
        const PresetFolder* f =
            e->folder < kMaxPresetFolders ? gTrees[kUserTree].folders[e->folder] : nullptr;
        if (!f) return false;
        subfolder = f->name;
    }
    PresetSetup setup{};
    for (int i = 0; i < kSetupValueCount; ++i)
        setup.values[i] = static_cast<float>(getParameterDefault(i));
    // A file that never sets IN did not load.
    setup.values[kParamIn] = -1.0f;
    // The caller's values are written only after a successful read, as doubles converted from the
    // setup's floats.
    if (!readPresetFile(e->name, subfolder, &setup) || setup.values[kParamIn] < 0.0f) return false;
    for (int i = 0; i < kSetupValueCount; ++i)
        values[i] = setup.values[i];
    return true;
}

bool readPresetFile(const char* name, const char* subfolder, PresetSetup* out)
{
    if (!name || !out || !gUserRoot[0]) return false;
    // There is room for the root, a subfolder and a name of kFolderNameSize each, plus two
    // slashes, the extension and the NUL; a longer result is refused.
    char path[kUserPresetRootSize + 2 * kFolderNameSize + 8];
    int n = subfolder
                ? std::snprintf(path, sizeof path, "%s/%s/%s%s", gUserRoot, subfolder, name,
                                kPresetExtension)
                : std::snprintf(path, sizeof path, "%s/%s%s", gUserRoot, name, kPresetExtension);
    if (n < 0 || static_cast<size_t>(n) >= sizeof path) return false;
    return readPresetFileAt(path, out);
}

bool ensurePresetExtension(char* name, size_t nameSize)
{
    if (!name || nameSize == 0) return false;
    size_t length = strnlen(name, nameSize);
    if (length == nameSize) return false;
    // Every trailing ".qor" is stripped by moving length only, so the buffer stays untouched until
    // the fit check passes; example: "x.qor.qor" becomes "x.qor".
    while (length >= kPresetExtensionLength &&
           std::memcmp(name + length - kPresetExtensionLength, kPresetExtension,
                       kPresetExtensionLength) == 0)
        length -= kPresetExtensionLength;
    // One byte must remain for the NUL: with nameSize 8, "abc" fits as "abc.qor", which is 7
    // characters plus the NUL.
    if (length + kPresetExtensionLength >= nameSize) return false;
    std::memcpy(name + length, kPresetExtension, kPresetExtensionLength + 1);
    return true;
}
