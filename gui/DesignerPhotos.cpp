#include "FactoryPresets.h"
#include "SkinBitmaps.h"

// The designer credits name their pictures by image id; once the skin bitmaps
// exist (at load), the credits resolve them through the skin.
namespace
{
const bool photosInstalled = (setDesignerPhotoLookup(findSkinBitmap), true);
}
