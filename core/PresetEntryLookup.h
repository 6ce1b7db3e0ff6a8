#pragma once
// Finds the library entry whose preset a setup still holds, for a model that
// names no entry (after a loaded state or a paste).

#include "PresetSetup.h"

// The first entry of the folder that loads into exactly this setup (same
// name, same values), or -1. Only the compiled trees are searched: user
// presets would be read from disk on every call.
int findEntryHoldingSetup(int tree, int folder, const PresetSetup& setup);
