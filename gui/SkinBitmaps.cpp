#include "SkinBitmaps.h"

#include "CQorBitmap.h"

#include <atomic>

namespace
{
// A skin bitmap's wrapper, counted: the holder's reference and one for each
// control that remembers it.
class SharedSkinBitmap : public Brelvik::CQorBitmapWrapper
{
public:
    explicit SharedSkinBitmap(int imageId) : CQorBitmapWrapper(imageId) {}
    void remember() override { references.fetch_add(1, std::memory_order_relaxed); }
    void forget() override
    {
        if (references.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }

private:
    std::atomic<int> references{1};
};
} // namespace

QorBitmapAutoReleaseHandler::QorBitmapAutoReleaseHandler(int imageId)
    : wrapper(new SharedSkinBitmap(imageId))
{
}

QorBitmapAutoReleaseHandler::~QorBitmapAutoReleaseHandler()
{
    if (wrapper) wrapper->forget();
    wrapper = nullptr;
}

int QorBitmapAutoReleaseHandler::imageId() const
{
    // A handler's wrapper always holds the CQorBitmap made for its id.
    const auto* bitmap = wrapper ? static_cast<const CQorBitmap*>(wrapper->getCBitmap()) : nullptr;
    return bitmap ? bitmap->getImageId() : -1;
}

QorBitmapAutoReleaseHandler SkinBitmaps[SkinBitmapCount] = {
    90001, 91001, 90014, 90015, 90029, 90032, 90063, 90064, // designer credits
    12140, 12175, 19910, 19925, 19928,                      // analyzer editor
};

QorBitmap* findSkinBitmap(int imageId)
{
    for (const QorBitmapAutoReleaseHandler& handler : SkinBitmaps)
        if (handler.imageId() == imageId) return handler.wrapper;
    return nullptr;
}
