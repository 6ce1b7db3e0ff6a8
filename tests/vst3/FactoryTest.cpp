/*
 * Tests the plug-in module's factory as a host meets it, through the module and factory the
 * Vst3Test fixture provides: that a second GetPluginFactory call counts a reference on the same
 * object, the factory and class information in narrow and wide form, that the processor names the
 * controller class, that unknown classes and interfaces are refused, which symbols the module
 * exports, and how InitDll, ExitDll and ModuleEntry keep the module's user count. Each test
 * releases every interface it creates or queries, so the shared factory's count is unchanged after
 * it.
 */
#include "Vst3TestSupport.h"

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <cstring>

namespace QorTestHost
{
using namespace Steinberg;
using namespace Steinberg::Vst;

using FactoryTest = Vst3Test;

TEST_F(FactoryTest, SecondCallReturnsTheSameFactoryWithOneMoreReference)
{
    using FactoryFunction = IPluginFactory* (*)();
    // The entry point is looked up by name in the loaded module, as a host does, so the exported
    // symbol is what gets tested.
    auto getFactory = reinterpret_cast<FactoryFunction>(sharedModule().symbol("GetPluginFactory"));
    ASSERT_NE(getFactory, nullptr);
    IPluginFactory* again = getFactory();
    // Equal pointers show the module hands out one factory object and does not make a new one per
    // call.
    EXPECT_EQ(again, factory());
    // The shared module holds one reference, this call added the second.
    EXPECT_EQ(again->addRef(), 3u);
    // Two releases undo the addRef and this call's reference, so the count goes 3, 2, 1 and leaves
    // only the module's own reference.
    again->release();
    EXPECT_EQ(again->release(), 1u);
}

TEST_F(FactoryTest, FactoryInformationNamesTheMakerAndAllowsWideClassInformation)
{
    PFactoryInfo info;
    ASSERT_EQ(factory()->getFactoryInfo(&info), kResultOk);
    EXPECT_STREQ(info.vendor, "Brelvik");
    // The flag must be exactly kUnicode, and it is what lets a host ask for the PClassInfoW used
    // in the class list test below.
    EXPECT_EQ(info.flags, PFactoryInfo::kUnicode);
}

TEST_F(FactoryTest, ClassListHoldsProcessorThenController)
{
    IPluginFactory3* factory3 = nullptr;
    // The test stops here if the factory does not offer the third factory interface, since
    // countClasses and the wide queries below need it.
    ASSERT_EQ(factory()->queryInterface(IPluginFactory3::iid, reinterpret_cast<void**>(&factory3)),
              kResultOk);
    ASSERT_EQ(factory3->countClasses(), 2);

    // One row per class index in the factory's order: index 0 is the processor and index 1 is the
    // controller.
    struct Expected
    {
        const char* category;
        const char* name;
        uint32 flags;
        const char* subCategories;
    } expected[] = {{"Audio Module Class", "Qor Kestrin", 1, "Fx|Analyzer"},
                    {"Component Controller Class", "Qor KestrinController", 0, ""}};
    for (int i = 0; i < 2; ++i)
    {
        PClassInfo2 info;
        ASSERT_EQ(factory3->getClassInfo2(i, &info), kResultOk);
        EXPECT_EQ(info.cardinality, PClassInfo::kManyInstances);
        EXPECT_STREQ(info.category, expected[i].category);
        EXPECT_STREQ(info.name, expected[i].name);
        EXPECT_EQ(info.classFlags, expected[i].flags);
        EXPECT_STREQ(info.subCategories, expected[i].subCategories);
        // The class entries carry no vendor of their own; the maker's name is checked in the
        // factory information.
        EXPECT_STREQ(info.vendor, "");
        EXPECT_STREQ(info.version, "1.0.1");
        EXPECT_STREQ(info.sdkVersion, "VST 3.7.14");
        // Fields are padded with zero bytes after the text.
        for (size_t k = std::strlen(info.name); k < sizeof(info.name); ++k)
            ASSERT_EQ(info.name[k], 0);

        PClassInfoW wide;
        ASSERT_EQ(factory3->getClassInfoUnicode(i, &wide), kResultOk);
        EXPECT_EQ(std::memcmp(wide.cid, info.cid, sizeof(TUID)), 0);
        // The loop runs up to and including the terminating zero, so the wide name must also end
        // where the narrow one ends.
        for (size_t k = 0; k <= std::strlen(info.name); ++k)
            ASSERT_EQ(wide.name[k], static_cast<char16>(info.name[k]));
        // "VST " fills indices 0 to 3, so index 4 is the first digit of the version, checked here
        // in the wide field.
        EXPECT_EQ(wide.sdkVersion[4], static_cast<char16>('3'));
    }
    PClassInfo2 beyond;
    // Index 2 is one past the two classes, so the factory must report an error for it.
    EXPECT_NE(factory3->getClassInfo2(2, &beyond), kResultOk);
    factory3->release();
}

TEST_F(FactoryTest, ProcessorNamesTheControllerClassThatTheFactoryCreates)
{
    PClassInfo processorInfo, controllerInfo;
    ASSERT_EQ(factory()->getClassInfo(0, &processorInfo), kResultOk);
    ASSERT_EQ(factory()->getClassInfo(1, &controllerInfo), kResultOk);
    EXPECT_NE(std::memcmp(processorInfo.cid, controllerInfo.cid, sizeof(TUID)), 0);

    IComponent* component = nullptr;
    ASSERT_EQ(factory()->createInstance(processorInfo.cid, IComponent::iid,
                                        reinterpret_cast<void**>(&component)),
              kResultOk);
    TUID controllerId;
    // The processor reports its controller's class id, and it must be that of class 1; this is the
    // id HostInstance::create uses to make the controller.
    ASSERT_EQ(component->getControllerClassId(controllerId), kResultOk);
    EXPECT_EQ(std::memcmp(controllerId, controllerInfo.cid, sizeof(TUID)), 0);
    component->release();

    IEditController* controller = nullptr;
    ASSERT_EQ(factory()->createInstance(controllerInfo.cid, IEditController::iid,
                                        reinterpret_cast<void**>(&controller)),
              kResultOk);
    ASSERT_NE(controller, nullptr);
    controller->release();
}

TEST_F(FactoryTest, UnknownClassOrInterfaceIsRefused)
{
    TUID unknown = {};
    // The out pointer starts non-null, so the check after the call shows that a refusal sets it to
    // null.
    void* object = reinterpret_cast<void*>(1);
    EXPECT_NE(factory()->createInstance(unknown, IComponent::iid, &object), kResultOk);
    EXPECT_EQ(object, nullptr);

    PClassInfo controllerInfo;
    ASSERT_EQ(factory()->getClassInfo(1, &controllerInfo), kResultOk);
    object = reinterpret_cast<void*>(1);
    // A known class asked for an interface it does not implement must also be refused with a null
    // result.
    EXPECT_NE(factory()->createInstance(controllerInfo.cid, IAudioProcessor::iid, &object),
              kResultOk);
    EXPECT_EQ(object, nullptr);
}

TEST_F(FactoryTest, ModuleExportsOnlyItsEntryPoints)
{
    for (const char* name : {"GetPluginFactory", "ModuleEntry", "ModuleExit", "InitDll", "ExitDll"})
        EXPECT_NE(sharedModule().symbol(name), nullptr) << name;
    // Our own and the SDK's classes stay inside the module.
    EXPECT_EQ(sharedModule().symbol("_ZN9Steinberg14gPluginFactoryE"), nullptr);
    EXPECT_EQ(sharedModule().symbol("_ZN9Steinberg8FUnknown3iidE"), nullptr);
}

TEST_F(FactoryTest, InitAndExitKeepOneUserCount)
{
    // InitDll and ExitDll are looked up by name, as a host would look them up.
    auto init = reinterpret_cast<bool (*)()>(sharedModule().symbol("InitDll"));
    auto exit = reinterpret_cast<bool (*)()>(sharedModule().symbol("ExitDll"));
    ASSERT_TRUE(init && exit);
    // An init and then an exit leave the count where it was before the pair.
    EXPECT_TRUE(init());
    EXPECT_TRUE(exit());
    // The host's ModuleEntry is still counted, so one more exit is accepted
    // and a further one refused; entering again restores the host's user.
    EXPECT_TRUE(exit());
    EXPECT_FALSE(exit());
    auto entry = reinterpret_cast<bool (*)(void*)>(sharedModule().symbol("ModuleEntry"));
    // Entering with a null argument leaves the module counted as entered, as the fixture had it
    // before this test.
    EXPECT_TRUE(entry(nullptr));
}

} // namespace QorTestHost
