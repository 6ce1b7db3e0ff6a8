/*
 * Checks what the loaded AAX bundle describes and exports: the collection's single effect, its
 * three components' plug-in ids and stem formats, the stereo component's algorithm context fields,
 * the 66 meters, the GUI object and the exported symbols. Every test reads through the shared
 * bundle() fixture. The property and field helpers report a missing entry as a failed expectation
 * or a null result rather than stopping the test, so the caller decides whether to go on.
 */
#include "AaxTestSupport.h"

#include "AAX_IEffectGUI.h"

#include <cstring>
#include <fstream>

namespace AaxTestHost
{
namespace
{
using DescriptionTest = AaxTest;

// The value starts at -12345. If the map is null or lacks id, the expectation fails and that value
// comes back, so the caller's comparison also fails and shows a recognisable number.
AAX_CPropertyValue property(const AAX_IPropertyMap* map, AAX_EProperty id)
{
    AAX_CPropertyValue value = -12345;
    EXPECT_TRUE(map && map->GetProperty(id, &value)) << "property " << id;
    return value;
}

// Searches by each field's declared index, not by its position in the list. It returns nullptr
// when no field has that index, so callers assert before dereferencing.
const AAX_SFieldDescription* field(const AAX_IComponentDescriptor& component, AAX_CFieldIndex index)
{
    for (uint32_t i = 0; i < component.GetFieldCount(); ++i)
        if (component.GetField(i)->index == index) return component.GetField(i);
    return nullptr;
}

TEST_F(DescriptionTest, OneEffectWithThreeComponents)
{
    const AAX_ICollection& collection = *bundle().collection();
    // The streamed message is only built when the expectation fails, and at that point the list
    // has a first entry to print.
    EXPECT_TRUE(bundle().services.asserts.empty()) << bundle().services.asserts.front();
    ASSERT_EQ(collection.GetEffectCount(), 1u);
    EXPECT_STREQ(collection.GetManufacturerName(), "Brelvik");
    ASSERT_EQ(collection.GetPackageNameCount(), 3u);
    EXPECT_STREQ(collection.GetPackageName(0), "Qor Kestrin - 31 band spectrum analyzer");
    EXPECT_STREQ(collection.GetPackageName(1), "Qor Kestrin");
    EXPECT_STREQ(collection.GetPackageName(2), "Qor Kestrin");
    EXPECT_EQ(collection.GetPackageVersion(), 65537u);

    const AAX_IEffectDescriptor& effect = *collection.GetEffect(0);
    ASSERT_EQ(effect.GetNameCount(), 1u);
    EXPECT_STREQ(effect.GetName(0), "Qor Kestrin");
    EXPECT_EQ(effect.GetCategory(), 0u);
    EXPECT_NE(effect.GetProcPtr(kAAX_ProcPtrID_Create_EffectParameters), nullptr);
    EXPECT_NE(effect.GetProcPtr(kAAX_ProcPtrID_Create_EffectDirectData), nullptr);
    EXPECT_STREQ(effect.GetResourceInfo(AAX_eResourceType_PageTable), "QorKestrinPageTables.xml");
    // The GUI create proc must exist exactly when the build sets QOR_AAX_WITH_GUI. Comparing two
    // booleans covers builds both with and without the editor.
    EXPECT_EQ(effect.GetProcPtr(kAAX_ProcPtrID_Create_EffectGUI) != nullptr, QOR_AAX_WITH_GUI != 0);

    struct Expected
    {
        AAX_CTypeID nativeId;
        AAX_CPropertyValue input;
        AAX_CPropertyValue output;
    } expected[] = {{kMono, 1, 1}, {kStereo, 0x10002, 0x10002}, {kMonoToStereo, 1, 0x10002}};
    ASSERT_EQ(effect.GetComponentCount(), 3u);
    for (uint32_t i = 0; i < 3; ++i)
    {
        const AAX_IPropertyMap* map = effect.GetComponent(i)->GetProcessProperties();
        EXPECT_EQ(static_cast<AAX_CTypeID>(property(map, AAX_eProperty_PlugInID_Native)),
                  expected[i].nativeId);
        EXPECT_EQ(static_cast<AAX_CTypeID>(property(map, AAX_eProperty_PlugInID_AudioSuite)),
                  AAX_FourCC("Qoka"));
        EXPECT_EQ(static_cast<AAX_CTypeID>(property(map, AAX_eProperty_ManufacturerID)),
                  AAX_FourCC("Qorv"));
        EXPECT_EQ(static_cast<AAX_CTypeID>(property(map, AAX_eProperty_ProductID)),
                  AAX_FourCC("Qokn"));
        EXPECT_EQ(property(map, AAX_eProperty_InputStemFormat), expected[i].input);
        EXPECT_EQ(property(map, AAX_eProperty_OutputStemFormat), expected[i].output);
        EXPECT_EQ(property(map, AAX_eProperty_CanBypass), 1);
    }
}

TEST_F(DescriptionTest, AlgorithmContextFields)
{
    const AAX_IComponentDescriptor* stereo = bundle().component(kStereo);
    ASSERT_NE(stereo, nullptr);
    // Field index 17 must be absent even though the component declares 24 fields.
    EXPECT_EQ(field(*stereo, 17), nullptr);
    EXPECT_EQ(stereo->GetFieldCount(), 24u);
    // The bound is inclusive, so eleven data-in ports, indices 0 through 10, each 4 bytes wide.
    for (AAX_CFieldIndex port = 0; port <= 10; ++port)
    {
        const AAX_SFieldDescription* described = field(*stereo, port);
        ASSERT_NE(described, nullptr);
        EXPECT_EQ(described->kind, AAX_eFieldKind_DataInPort);
        EXPECT_EQ(described->size, 4u);
    }
    struct Private
    {
        AAX_CFieldIndex index;
        uint32_t size;
    } privates[] = {{19, 1432}, {20, 4}, {21, 4}, {22, 61624}, {23, 2064}, {24, 2064}};
    for (const Private& p : privates)
    {
        const AAX_SFieldDescription* described = field(*stereo, p.index);
        ASSERT_NE(described, nullptr);
        EXPECT_EQ(described->kind, AAX_eFieldKind_PrivateData);
        EXPECT_EQ(described->size, p.size) << "field " << p.index;
    }
    const AAX_SFieldDescription* midi = field(*stereo, 16);
    const AAX_SFieldDescription* transport = field(*stereo, 18);
    ASSERT_TRUE(midi && transport);
    EXPECT_STREQ(midi->name, "Qor Kestrin");
    EXPECT_EQ(midi->mask, 0xffffu);
    EXPECT_STREQ(transport->name, "Transport");
    EXPECT_EQ(transport->subType, AAX_eMIDINodeType_Transport);

    const AAX_SFieldDescription* meters = field(*stereo, 15);
    ASSERT_NE(meters, nullptr);
    ASSERT_EQ(meters->meterCount, 66u);
    EXPECT_EQ(meters->meterIds[0], AAX_FourCC("mtrI"));
    EXPECT_EQ(meters->meterIds[1], AAX_FourCC("mtrO"));
    EXPECT_EQ(meters->meterIds[2], AAX_FourCC("mtcA"));
    // Custom meter ids start after the input and output meters, hence the offset of 2. For
    // example, 2 + 21 = 23 is the 22nd custom meter.
    EXPECT_EQ(meters->meterIds[2 + 21], AAX_FourCC("mtcQ"));
    EXPECT_EQ(meters->meterIds[2 + 34], AAX_FourCC("mttC"));
    EXPECT_EQ(meters->meterIds[65], AAX_FourCC("mrtF"));
    // Every id once.
    for (uint32_t i = 0; i < 66; ++i)
        for (uint32_t j = i + 1; j < 66; ++j)
            EXPECT_NE(meters->meterIds[i], meters->meterIds[j]) << i << " " << j;
}

TEST_F(DescriptionTest, MeterDescriptions)
{
    const AAX_IEffectDescriptor& effect = *bundle().effect();
    // The 66 meters are 2 fixed ones plus 64 custom ones. This matches the 66 meter ids of the
    // stereo component's meter field.
    ASSERT_EQ(effect.GetMeterCount(), 66u);
    const AAX_SMeterDescription* input = effect.GetMeter(0);
    const AAX_SMeterDescription* output = effect.GetMeter(1);
    EXPECT_STREQ(input->name, "Input");
    EXPECT_EQ(property(input->properties, AAX_eProperty_Meter_Type), AAX_eMeterType_Input);
    EXPECT_STREQ(output->name, "Output");
    EXPECT_EQ(property(output->properties, AAX_eProperty_Meter_Type), AAX_eMeterType_Output);
    // From index 2 on, every meter must be a custom meter with no decay and orientation 0.
    for (uint32_t k = 2; k < 66; ++k)
    {
        const AAX_SMeterDescription* custom = effect.GetMeter(k);
        EXPECT_STREQ(custom->name, "Custom");
        EXPECT_EQ(property(custom->properties, AAX_eProperty_Meter_Type), AAX_eMeterType_Other);
        EXPECT_EQ(property(custom->properties, AAX_eProperty_Meter_Ballistics),
                  AAX_eMeterBallisticType_NoDecay);
        EXPECT_EQ(property(custom->properties, AAX_eProperty_Meter_Orientation), 0);
    }
}

TEST_F(DescriptionTest, GuiObjectOfTheBundle)
{
    auto create = reinterpret_cast<AAX_CCreateEffectGUIProc>(
        bundle().effect()->GetProcPtr(kAAX_ProcPtrID_Create_EffectGUI));
    // Builds without the product editor skip this test instead of failing it.
    if (!create) GTEST_SKIP() << "the bundle was built without the product editor";
    Instance instance(bundle(), kStereo);
    // The second round checks that a new GUI object can be created, initialized, ticked and
    // deleted on the same instance after the first one is gone.
    for (int round = 0; round < 2; ++round)
    {
        AAX_IEffectGUI* gui = create();
        ASSERT_EQ(gui->Initialize(&instance, instance.parameters), AAX_SUCCESS);
        // The editor exists before any window: the analyzer panel and the bar.
        AAX_Point size{0.0f, 0.0f};
        ASSERT_EQ(gui->GetViewSize(&size), AAX_SUCCESS);
        EXPECT_EQ(size.horz, 778.0f);
        EXPECT_EQ(size.vert, 259.0f);
        // All 66 taps get a reading before the timer tick, so the tick has meter values to pass to
        // the editor.
        for (int k = 0; k < 66; ++k)
            instance.setTap(k, 0.5f);
        EXPECT_EQ(gui->TimerWakeup(), AAX_SUCCESS);
        EXPECT_EQ(gui->ParameterUpdated("2: Peak"), AAX_SUCCESS);
        gui->Uninitialize();
        delete gui;
    }
}

TEST_F(DescriptionTest, BundleExportsOnlyItsEntryPoints)
{
    // These entry points must resolve in the bundle, while the names in the next loop must not be
    // exported.
    for (const char* name :
         {"ACFRegisterPlugin", "ACFStartup", "ACFShutdown", "InitDll", "ExitDll"})
        EXPECT_NE(bundle().symbol(name), nullptr) << name;
    for (const char* name : {"GetEffectDescriptions", "ModuleEntry", "GetPluginFactory"})
        EXPECT_EQ(bundle().symbol(name), nullptr) << name;
    // The page table file named by the effect's resource info must be shipped in the bundle's
    // resources.
    std::ifstream pageTable(std::string(QOR_AAX_BUNDLE_PATH) +
                            "/Contents/Resources/QorKestrinPageTables.xml");
    EXPECT_TRUE(pageTable.good());
}
} // namespace
} // namespace AaxTestHost
