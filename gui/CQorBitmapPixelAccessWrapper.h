#pragma once

#include "HeldReference.h"
#include "QorResource.h"

#include "vstgui/cbitmap.h"

namespace Brelvik
{
// A QorBitmapPixelAcces over a toolkit pixel access, which may be null when the
// bitmap had no pixels yet: then every query answers false or 0.
class CQorBitmapPixelAccessWrapper : public QorBitmapPixelAcces
{
public:
    // Adopts the maker's reference to `access`.
    explicit CQorBitmapPixelAccessWrapper(VSTGUI::CBitmapPixelAccess* access) : held(access) {}
    ~CQorBitmapPixelAccessWrapper() override = default;
    CQorBitmapPixelAccessWrapper(const CQorBitmapPixelAccessWrapper&) = delete;
    CQorBitmapPixelAccessWrapper& operator=(const CQorBitmapPixelAccessWrapper&) = delete;

    void remember() override;
    void forget() override;
    bool setPosition(unsigned x, unsigned y) override;
    bool nextPixel() override;
    bool previousPixel() override;
    unsigned getX() override;
    unsigned getY() override;
    void getColor(unsigned char* rgba) override;
    void setColor(const unsigned char* rgba) override;

private:
    VSTGUI::CBitmapPixelAccess* pixels() const { return held.get(); }

    HeldReference<VSTGUI::CBitmapPixelAccess> held;
};
} // namespace Brelvik
