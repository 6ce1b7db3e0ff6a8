#include "CQorFontWrapper.h"

#include "SafeText.h"

namespace Brelvik
{
CQorFontWrapper::CQorFontWrapper(const char* name, double size, int style)
    : font(name ? new CQorFontDesc(SafeText(name).get(), size, style) : nullptr)
{
}

CQorFontWrapper::~CQorFontWrapper()
{
    if (font) font->forget();
}

void CQorFontWrapper::remember()
{
    if (font) font->remember();
    ++refCount;
}

void CQorFontWrapper::forget()
{
    // The last reference of the wrapper is its own hold on the description,
    // which the destructor gives back.
    if (refCount == 1)
    {
        delete this;
        return;
    }
    if (font) font->forget();
    --refCount;
}

const char* CQorFontWrapper::getName()
{
    return font ? font->getName().get() : nullptr;
}

double CQorFontWrapper::getSize()
{
    return font ? font->getSize() : 0.0;
}
} // namespace Brelvik
