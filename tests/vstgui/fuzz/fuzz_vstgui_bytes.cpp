// Outside bytes reach the layer as embedded PNG images and as texts (preset
// and file names). Neither may crash it or leave text cairo cannot draw.

#include "vstgui/vstgui.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace VSTGUI;

namespace
{

bool validUtf8(const std::string& s)
{
    // The sanitiser's output must survive a second pass unchanged.
    return sanitizeUTF8(s.c_str()) == s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20) return 0;
    if (auto pb = getPlatformFactory().createBitmapFromMemory(data, uint32_t(size)))
    {
        pb->setScaleFactor(2.);
        auto bitmap = makeOwned<CBitmap>(pb);
        auto c = COffscreenContext::create(nullptr, 8, 8, 1.);
        c->drawBitmap(bitmap, CRect(0, 0, 8, 8));
    }

    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string clean = sanitizeUTF8(text.c_str());
    if (!validUtf8(clean)) std::abort();
    static CFontDesc font("Arial", 12);
    auto c = COffscreenContext::create(nullptr, 64, 16, 1.);
    c->setFont(&font);
    c->setFontColor(kBlackCColor);
    c->drawString(text.c_str(), CRect(0, 0, 64, 16));
    if (c->getStringWidth(text.c_str()) < 0.) std::abort();
    return 0;
}
