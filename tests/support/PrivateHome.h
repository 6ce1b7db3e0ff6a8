#pragma once
// Points HOME, XDG_CONFIG_HOME and XDG_DOCUMENTS_DIR at a fresh temporary
// folder, so that instances made by tests never read or write the real
// user's settings and presets. Call before the module is loaded; the folder
// goes when the process ends.

void usePrivateHome();

// Removes the folder now, for a process that still wrote into it after its
// exit handlers ran; it is made again if written to.
void removePrivateHome();

// The folder usePrivateHome made, or an empty text before it ran.
const char* privateHomeFolder();
