/*
 * Builds skin bitmaps lazily. The constructor only records the id. The first draw or size query
 * then looks up the embedded PNG, decodes it through the platform factory and attaches it at scale
 * factor 2. A counter shared by the whole file counts every PNG that was found and handed to the
 * decoder, whether or not decoding succeeded.
 */
#include "CQorBitmap.h"

#include "EmbeddedImageTable.h"

namespace
{
constexpr double SkinScaleFactor = 2.0;
std::uint64_t decodedImages = 0;
} // namespace

CQorBitmap::CQorBitmap(int id)
    : VSTGUI::CBitmap(VSTGUI::CResourceDescription(static_cast<std::int32_t>(id))), imageId(id)
{
}

void CQorBitmap::loadImage() const
{
    // The flag is set even when only the blank bitmap could be made, so a missing image is looked
    // up once rather than on every draw.
    if (loaded) return;
    auto* self = const_cast<CQorBitmap*>(this);
    const VSTGUI::PlatformFactory& factory = VSTGUI::getPlatformFactory();
    int size = 0;
    const unsigned char* png =
        imageId >= 0 ? findEmbeddedImage(static_cast<std::uint32_t>(imageId), &size) : nullptr;
    VSTGUI::PlatformBitmapPtr bitmap;
    if (png)
    {
        bitmap = factory.createBitmapFromMemory(png, static_cast<std::uint32_t>(size));
        ++decodedImages;
    }
    // An unknown id, or an image the platform cannot read, still gives a
    // bitmap of a known size that draws nothing visible.
    if (!bitmap) bitmap = factory.createBitmap(VSTGUI::CPoint(400, 350));
    if (bitmap)
    {
        // At scale 2 a 400 x 350 pixel image measures 200 x 175 in view coordinates.
        bitmap->setScaleFactor(SkinScaleFactor);
        self->addBitmap(bitmap);
    }
    loaded = true;
}

void CQorBitmap::draw(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect,
                      const VSTGUI::CPoint& offset, float alpha)
{
    loadImage();
    VSTGUI::CBitmap::draw(context, rect, offset, alpha);
}

VSTGUI::CCoord CQorBitmap::getWidth() const
{
    loadImage();
    return VSTGUI::CBitmap::getWidth();
}

VSTGUI::CCoord CQorBitmap::getHeight() const
{
    loadImage();
    return VSTGUI::CBitmap::getHeight();
}

std::uint64_t CQorBitmap::decodeCount()
{
    return decodedImages;
}
