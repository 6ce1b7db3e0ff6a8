#pragma once
// The user's Documents folder: XDG_DOCUMENTS_DIR from the environment or from
// user-dirs.dirs in the configuration folder, else $HOME/Documents.

#include <cstddef>

// False when no home is known or the path does not fit out.
bool getDocumentsFolder(char* out, size_t outSize);
