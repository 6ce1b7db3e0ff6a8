#include "SkinFonts.h"

#include "CQorFontWrapper.h"

namespace
{
QorFont* makeSkinFont(const char* name, double size)
{
    return new Brelvik::CQorFontWrapper(name, size, 0);
}
} // namespace

QorFont* const SkinFontEditorLarge = makeSkinFont("Arial", 22);
QorFont* const SkinFontEditor = makeSkinFont("Arial", 12);
QorFont* const SkinFontLabel = makeSkinFont("Arial", 12);
QorFont* const SkinFontSmall = makeSkinFont("Arial", 10);
QorFont* const SkinFontBar = makeSkinFont("Arial", 14);
QorFont* const SkinFontInfo = makeSkinFont("Arial", 10);
QorFont* const SkinFontInitials = makeSkinFont("Comic Sans MS", 32);
