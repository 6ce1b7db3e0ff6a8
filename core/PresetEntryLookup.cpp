#include "PresetEntryLookup.h"

#include "PresetBarModel.h"
#include "PresetLibrary.h"

int findEntryHoldingSetup(int tree, int folder, const PresetSetup& setup)
{
    if (tree == kUserTree) return -1;
    const PresetTree* presets = getPresetTree(tree);
    if (!presets || folder < 0 || folder >= kMaxPresetFolders || !presets->folders[folder])
        return -1;
    for (int entry = 0; entry < presets->folders[folder]->count; ++entry)
    {
        // Loaded over a copy, so that the values no preset carries compare equal.
        PresetSetup loaded = setup;
        if (loadEntryIntoSetup(tree, folder, entry, &loaded) && sameSetup(loaded, setup))
            return entry;
    }
    return -1;
}
