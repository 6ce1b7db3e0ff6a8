/*
 * Exposes one reference-counted toolkit font description to the engine and keeps the wrapper's
 * lifetime tied to the reference it holds.
 */
#include "CQorFontWrapper.h"

#include "SafeText.h"

namespace Brelvik
{
CQorFontWrapper::CQorFontWrapper(const char* name, double size, int style)
    : font(name ? new CQorFontDesc(SafeText(name).get(), size, style) : nullptr)
{
}

void CQorFontWrapper::remember()
{
    font.remember();
}

void CQorFontWrapper::forget()
{
    // The wrapper deletes itself together with its last reference to the font description.
    if (font.forget()) delete this;
}

const char* CQorFontWrapper::getName()
{
    return font.get() ? font.get()->getName().get() : nullptr;
}

double CQorFontWrapper::getSize()
{
    return font.get() ? font.get()->getSize() : 0.0;
}
} // namespace Brelvik
