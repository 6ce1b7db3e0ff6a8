#pragma once

#include "vstgui/cbitmap.h"

#include <cstdint>

// A toolkit bitmap of one skin image that decodes its PNG only when it is first
// drawn or measured. Every skin image is drawn at scale factor 2; an id the
// skin does not have becomes a blank 400 x 350 pixel bitmap.
class CQorBitmap : public VSTGUI::CBitmap
{
public:
    explicit CQorBitmap(int imageId);

    void draw(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect,
              const VSTGUI::CPoint& offset = VSTGUI::CPoint(), float alpha = 1.f) override;
    VSTGUI::CCoord getWidth() const override;
    VSTGUI::CCoord getHeight() const override;

    int getImageId() const { return imageId; }
    bool isLoaded() const { return loaded; }

    // How many images all CQorBitmaps have decoded so far.
    static std::uint64_t decodeCount();

private:
    // Size queries are const in the toolkit yet must load first; the bitmap is
    // never a const object, so loading through them is sound.
    void loadImage() const;

    mutable bool loaded = false;
    std::int32_t imageId;
};
