#pragma once

#include "QorResource.h"

// The process-wide skin fonts, made at load and given back at unload. A user that
// keeps one remembers it while it keeps it and forgets it when done.
// SkinFontEditor and SkinFontLabel are equal yet distinct objects, as are
// SkinFontSmall and SkinFontInfo; each user keeps to its own.
extern QorFont* const SkinFontEditorLarge; // Arial 22
extern QorFont* const SkinFontEditor;      // Arial 12
extern QorFont* const SkinFontLabel;       // Arial 12
extern QorFont* const SkinFontSmall;       // Arial 10
extern QorFont* const SkinFontBar;         // Arial 14
extern QorFont* const SkinFontInfo;        // Arial 10
extern QorFont* const SkinFontInitials;    // Comic Sans MS 32

// Every skin font at once. Editors remember them all while they exist: their
// panels draw with them by name, and a host may have an open editor paint
// after the module's static objects, and with them the fonts' own
// references, are gone.
void rememberSkinFonts();
void forgetSkinFonts();
