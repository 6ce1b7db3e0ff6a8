/*
 * Keeps a fixed table of up to kMaxClasses classes, filled by registerClass and read by the host
 * through three getClassInfo forms and createInstance. Each query checks its index against
 * classCount, so only registered entries are read. The wide form reuses the narrow PClassInfo2
 * texts, widening name, vendor and versions while category and subcategories stay 8-bit.
 * createInstance finds a class by its 16 raw cid bytes and hands out the interface asked for. The
 * destructor clears gPluginFactory when it still points here.
 */
#include "PluginFactory.h"

#include <cstring>

namespace Steinberg
{

IPluginFactory* gPluginFactory = nullptr;

// Zero-fills the whole field first, so the text is terminated and no stale bytes remain; longer
// text is cut to fieldSize - 1, e.g. "Synthesizer" in a 6-byte field becomes "Synth" and one zero.
void copyPaddedText(char8* destination, const char8* source, size_t fieldSize)
{
    // Without this guard fieldSize - 1 would wrap around for an empty field.
    if (fieldSize == 0) return;
    std::memset(destination, 0, fieldSize);
    if (!source) return;
    size_t length = std::strlen(source);
    if (length > fieldSize - 1) length = fieldSize - 1;
    std::memcpy(destination, source, length);
}

// Class texts are ASCII; the wide form widens them character by character.
static void widenPaddedText(char16* destination, const char8* source, size_t fieldSize)
{
    // Stops one short of fieldSize so the last char16 keeps the zero from memset; each byte
    // becomes the code unit of the same value.
    std::memset(destination, 0, fieldSize * sizeof(char16));
    for (size_t i = 0; i + 1 < fieldSize && source[i] != 0; ++i)
        destination[i] = static_cast<char16>(static_cast<unsigned char>(source[i]));
}

CPluginFactory::CPluginFactory(const PFactoryInfo& info)
    : factoryInfo(info){FUNKNOWN_CTOR}

      CPluginFactory::~CPluginFactory()
{
    if (gPluginFactory == this) gPluginFactory = nullptr;
    FUNKNOWN_DTOR
}

IMPLEMENT_REFCOUNT(CPluginFactory)

tresult PLUGIN_API CPluginFactory::queryInterface(const TUID iid, void** obj)
{
    QUERY_INTERFACE(iid, obj, IPluginFactory::iid, IPluginFactory)
    QUERY_INTERFACE(iid, obj, IPluginFactory2::iid, IPluginFactory2)
    QUERY_INTERFACE(iid, obj, IPluginFactory3::iid, IPluginFactory3)
    QUERY_INTERFACE(iid, obj, FUnknown::iid, IPluginFactory)
    *obj = nullptr;
    return kNoInterface;
}

bool CPluginFactory::registerClass(const PClassInfo2& info, CreateInstanceFunction createFunction,
                                   void* context)
{
    // Registration fails with the table untouched when the function is null or all kMaxClasses
    // slots are taken; duplicate class IDs are accepted, and lookups then find the first.
    if (!createFunction || classCount >= kMaxClasses) return false;
    classes[classCount].info = info;
    classes[classCount].createFunction = createFunction;
    classes[classCount].context = context;
    ++classCount;
    return true;
}

bool CPluginFactory::isClassRegistered(const FUID& cid) const
{
    for (int32 i = 0; i < classCount; ++i)
        if (FUID::fromTUID(classes[i].info.cid) == cid) return true;
    return false;
}

tresult PLUGIN_API CPluginFactory::getFactoryInfo(PFactoryInfo* info)
{
    if (!info) return kInvalidArgument;
    std::memcpy(info, &factoryInfo, sizeof(PFactoryInfo));
    return kResultOk;
}

int32 PLUGIN_API CPluginFactory::countClasses()
{
    return classCount;
}

tresult PLUGIN_API CPluginFactory::getClassInfo(int32 index, PClassInfo* info)
{
    if (!info) return kInvalidArgument;
    if (index < 0 || index >= classCount) return kInvalidArgument;
    const PClassInfo2& source = classes[index].info;
    *info = PClassInfo();
    // The record starts from a default PClassInfo and takes only the cid, cardinality and cut
    // texts its smaller layout has room for.
    std::memcpy(info->cid, source.cid, sizeof(TUID));
    info->cardinality = source.cardinality;
    copyPaddedText(info->category, source.category, PClassInfo::kCategorySize);
    copyPaddedText(info->name, source.name, PClassInfo::kNameSize);
    return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfo2(int32 index, PClassInfo2* info)
{
    if (!info) return kInvalidArgument;
    if (index < 0 || index >= classCount) return kInvalidArgument;
    std::memcpy(info, &classes[index].info, sizeof(PClassInfo2));
    return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfoUnicode(int32 index, PClassInfoW* info)
{
    if (!info) return kInvalidArgument;
    if (index < 0 || index >= classCount) return kInvalidArgument;
    const PClassInfo2& source = classes[index].info;
    *info = PClassInfoW();
    std::memcpy(info->cid, source.cid, sizeof(TUID));
    info->cardinality = source.cardinality;
    copyPaddedText(info->category, source.category, PClassInfo::kCategorySize);
    widenPaddedText(info->name, source.name, PClassInfo::kNameSize);
    info->classFlags = source.classFlags;
    copyPaddedText(info->subCategories, source.subCategories, PClassInfoW::kSubCategoriesSize);
    widenPaddedText(info->vendor, source.vendor, PClassInfoW::kVendorSize);
    widenPaddedText(info->version, source.version, PClassInfoW::kVersionSize);
    widenPaddedText(info->sdkVersion, source.sdkVersion, PClassInfoW::kVersionSize);
    return kResultOk;
}

tresult PLUGIN_API CPluginFactory::createInstance(FIDString cid, FIDString iid, void** obj)
{
    if (!obj) return kInvalidArgument;
    *obj = nullptr;
    // From here on every failure leaves *obj null, as it was cleared above.
    if (!cid || !iid) return kInvalidArgument;
    for (int32 i = 0; i < classCount; ++i)
    {
        if (std::memcmp(classes[i].info.cid, cid, sizeof(TUID)) != 0) continue;
        FUnknown* instance = classes[i].createFunction(classes[i].context);
        if (!instance) return kOutOfMemory;
        tresult result = instance->queryInterface(iid, obj);
        // The creation reference is dropped once the query has run, so the factory keeps none;
        // whatever the caller holds came from queryInterface.
        instance->release();
        if (result != kResultOk) *obj = nullptr;
        return result;
    }
    // No registered class has this ID.
    return kNoInterface;
}

tresult PLUGIN_API CPluginFactory::setHostContext(FUnknown* /*context*/)
{
    return kNotImplemented;
}

} // namespace Steinberg
