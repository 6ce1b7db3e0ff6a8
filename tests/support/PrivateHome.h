#pragma once
// Points HOME, XDG_CONFIG_HOME and XDG_DOCUMENTS_DIR at a fresh temporary
// folder, so that instances made by tests never read or write the real
// user's settings and presets. Call before the module is loaded; the folder
// goes when the process ends.

void usePrivateHome();

// The folder usePrivateHome made, or an empty text before it ran.
const char* privateHomeFolder();
