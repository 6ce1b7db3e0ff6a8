#pragma once
// The copy buffer shared by every instance and deliverable of the user: one
// kind-34 preset block stored as the settings value "MemoA". The last copy
// wins; a paste reads whatever is stored at that moment.

struct PresetBarModel;

// The active setup, named "clipboard " and the time of day, becomes the
// model's copy-buffer setup and the stored value. The active setup, the name
// shown and the undo history stay. False when nothing could be stored.
bool copyActiveSetupToClipboard(PresetBarModel* model);

// Reads the stored value into the copy-buffer setup and makes it the active
// setup (saved, not modified, no library entry) and sends it. False, with
// nothing changed, when no sound preset block is stored.
bool pasteClipboardIntoActiveSetup(PresetBarModel* model);
