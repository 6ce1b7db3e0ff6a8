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

namespace
{
template <typename Step> void forEachSkinFont(Step step)
{
    for (QorFont* font : {SkinFontEditorLarge, SkinFontEditor, SkinFontLabel, SkinFontSmall,
                          SkinFontBar, SkinFontInfo, SkinFontInitials})
        step(font);
}

// The skin fonts' own first references go back when the library is unloaded, so a host that
// loads and unloads the plug-in again and again is left with nothing. An editor still open
// then (a host's exit handler closes it later) and any other user that holds a font keep it
// alive until their own forget.
struct SkinFontRelease
{
    ~SkinFontRelease() { forgetSkinFonts(); }
} skinFontRelease;
} // namespace

void rememberSkinFonts()
{
    forEachSkinFont([](QorFont* font) { font->remember(); });
}

void forgetSkinFonts()
{
    forEachSkinFont([](QorFont* font) { font->forget(); });
}
