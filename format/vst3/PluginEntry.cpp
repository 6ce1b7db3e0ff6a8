// The module's factory as the host finds it: factory information and the two
// classes of the deliverable, processor first.

#include "KestrinUids.h"
#include "PluginFactory.h"
#include "QorVST3ControllerWrapper.h"
#include "QorVST3EffectWrapper.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"

#include <cstring>

namespace Brelvik
{
using namespace Steinberg;

namespace
{
constexpr const char* kVendor = "Brelvik";
constexpr const char* kVendorUrl = "https://www.brelvik.example";
constexpr const char* kVendorEmail = "support@brelvik.example";
constexpr const char* kClassVersion = "1.0.1";
constexpr const char* kSdkVersion = "VST 3.7.14";

// Fills one factory class entry; every text field goes through copyPaddedText with its field's
// size.
PClassInfo2 makeClassInfo(const FUID& cid, const char* category, const char* name,
                          uint32 classFlags, const char* subCategories)
{
    PClassInfo2 info{};
    cid.toTUID(info.cid);
    // kManyInstances lets the host create any number of instances of each class.
    info.cardinality = PClassInfo::kManyInstances;
    copyPaddedText(info.category, category, PClassInfo::kCategorySize);
    copyPaddedText(info.name, name, PClassInfo::kNameSize);
    info.classFlags = classFlags;
    copyPaddedText(info.subCategories, subCategories, PClassInfo2::kSubCategoriesSize);
    copyPaddedText(info.vendor, "", PClassInfo2::kVendorSize);
    copyPaddedText(info.version, kClassVersion, PClassInfo2::kVersionSize);
    copyPaddedText(info.sdkVersion, kSdkVersion, PClassInfo2::kVersionSize);
    return info;
}

// Built once for the life of the module, also when callers race.
const PClassInfo2& processorClassInfo()
{
    static const PClassInfo2 info =
        makeClassInfo(KestrinProcessorUID, kVstAudioEffectClass, "Qor Kestrin", Vst::kDistributable,
                      "Fx|Analyzer");
    return info;
}

const PClassInfo2& controllerClassInfo()
{
    static const PClassInfo2 info = makeClassInfo(
        KestrinControllerUID, kVstComponentControllerClass, "Qor KestrinController", 0, "");
    return info;
}

PFactoryInfo makeFactoryInfo()
{
    PFactoryInfo info{};
    copyPaddedText(info.vendor, kVendor, PFactoryInfo::kNameSize);
    copyPaddedText(info.url, kVendorUrl, PFactoryInfo::kURLSize);
    copyPaddedText(info.email, kVendorEmail, PFactoryInfo::kEmailSize);
    // kUnicode tells the host that this factory's class information can be read in its
    // wide-character form.
    info.flags = PFactoryInfo::kUnicode;
    return info;
}
} // namespace

} // namespace Brelvik

// Exported entry point the host calls to find the module's factory.
extern "C" __attribute__((visibility("default"))) Steinberg::IPluginFactory* GetPluginFactory()
{
    using namespace Steinberg;
    // A factory that already exists is handed out again with one more reference, so repeated calls
    // never register the classes twice.
    if (gPluginFactory)
    {
        gPluginFactory->addRef();
        return gPluginFactory;
    }
    auto* factory = new CPluginFactory(Brelvik::makeFactoryInfo());
    // The processor is registered before the controller, so it is the factory's first class.
    factory->registerClass(Brelvik::processorClassInfo(),
                           Brelvik::QorVST3EffectWrapper::createInstance);
    factory->registerClass(Brelvik::controllerClassInfo(),
                           Brelvik::QorVST3ControllerWrapper::createInstance);
    // Stored globally so later calls take the branch above.
    gPluginFactory = factory;
    return factory;
}
