// The AAX description of the product: one effect with its mono, stereo and
// mono-to-stereo components, their algorithm context, the factories of the
// host-side objects, the page table and the meters.

#include "AAX_HostServices.h"
#include "AAX_IDescription.h"
#include "AaxIdentifiers.h"
#include "AaxProcessProcs.h"
#include "Qor_AAX_DirectData.h"
#include "Qor_Qokn_0x010001_AAX_Parameters_Wrapper.h"
#if QOR_AAX_WITH_GUI
#include "Qor_Qokn_0x010001_Qor_AAXWrapper_GUI.h"
#endif

namespace
{
// Passed to AAX_ASSERT_IN by every check in this file. The checks only assert and never stop the
// description, so a failed step lets the later steps run.
constexpr char kSourceName[] = "format/aax/Qor_AAX_Describe.cpp";
#define QOR_DESCRIBE_ASSERT(condition) AAX_ASSERT_IN(kSourceName, condition)

// One row per processing component: its input and output stem formats, the native plug-in ID it is
// registered under, and the process procedure the host calls for it.
struct ComponentLayout
{
    AAX_EStemFormat input;
    AAX_EStemFormat output;
    AAX_CTypeID plugInId;
    AAX_CProcessProc proc;
};

// describeEffect describes each row as a separate component: mono to mono, stereo to stereo, and
// mono to stereo. Each row needs its own plug-in ID, because that ID becomes the component's
// native ID.
const ComponentLayout kComponents[] = {
    {AAX_eStemFormat_Mono, AAX_eStemFormat_Mono, kQorPlugInIdMono, processProcMono},
    {AAX_eStemFormat_Stereo, AAX_eStemFormat_Stereo, kQorPlugInIdStereo, processProcStereo},
    {AAX_eStemFormat_Mono, AAX_eStemFormat_Stereo, kQorPlugInIdMonoToStereo,
     processProcMonoToStereo},
};

// Fills one component's algorithm context: audio in and out, buffer length, sample rate, meter
// taps, two MIDI nodes, the bypass and parameter data ports, and six private data blocks. It then
// registers the native process procedure with the layout's properties.
void describeComponent(AAX_IComponentDescriptor& component, const ComponentLayout& layout)
{
    AAX_Result err = component.AddAudioIn(kFieldAudioIn);
    QOR_DESCRIBE_ASSERT(err == AAX_SUCCESS);
    err = component.AddAudioOut(kFieldAudioOut);
    QOR_DESCRIBE_ASSERT(err == AAX_SUCCESS);
    err = component.AddAudioBufferLength(kFieldBufferLength);
    QOR_DESCRIBE_ASSERT(err == AAX_SUCCESS);
    err = component.AddSampleRate(kFieldSampleRate);
    QOR_DESCRIBE_ASSERT(err == AAX_SUCCESS);
    err = component.AddMeters(kFieldMeterTaps, aaxMeterIds, kMeterTapCount);
    QOR_DESCRIBE_ASSERT(err == AAX_SUCCESS);

    // The last argument is the channel mask; 0xffff sets 16 bits, one for each MIDI channel.
    err =
        component.AddMIDINode(kFieldMidiInput, AAX_eMIDINodeType_LocalInput, "Qor Kestrin", 0xffff);
    QOR_DESCRIBE_ASSERT(err == 0);
    err = component.AddMIDINode(kFieldTransportNode, AAX_eMIDINodeType_Transport, "Transport",
                                0xffff);
    QOR_DESCRIBE_ASSERT(err == 0);

    err =
        component.AddDataInPort(kFieldMasterBypass, kPortPacketSize, AAX_eDataInPortType_Buffered);
    QOR_DESCRIBE_ASSERT(err == AAX_SUCCESS);
    // There is one buffered port for each parameter index below kPortParameterCount, and these
    // results are not checked. EffectInit registers a packet at kFieldFirstParameterPort + i for
    // the same range, so both loops must cover the same indices.
    for (int i = 0; i < kPortParameterCount; ++i)
        component.AddDataInPort(kFieldFirstParameterPort + i, kPortPacketSize,
                                AAX_eDataInPortType_Buffered);

    // The direct-data timer reads and writes the parameter block, the latency field and the
    // mailbox through these fields while blocks may run.
    err = component.AddPrivateData(kFieldParameterBlock, kParameterBlockSize, 0);
    QOR_DESCRIBE_ASSERT(err == AAX_SUCCESS);
    err = component.AddPrivateData(kFieldLastSampleRate, kLastSampleRateBlockSize, 0);
    QOR_DESCRIBE_ASSERT(err == AAX_SUCCESS);
    err = component.AddPrivateData(kFieldLatency, kLatencyBlockSize, 0);
    QOR_DESCRIBE_ASSERT(err == AAX_SUCCESS);
    err = component.AddPrivateData(kFieldEffect, kEffectBlockSize, 0);
    QOR_DESCRIBE_ASSERT(err == AAX_SUCCESS);
    err = component.AddPrivateData(kFieldMailbox, kMailboxBlockSize, 0);
    QOR_DESCRIBE_ASSERT(err == AAX_SUCCESS);
    err = component.AddPrivateData(kFieldReserved, kReservedBlockSize, 0);
    QOR_DESCRIBE_ASSERT(err == AAX_SUCCESS);

    // A null map ends this component without a process procedure. describeEffect still adds the
    // component to the effect afterwards.
    AAX_IPropertyMap* properties = component.NewPropertyMap();
    if (!properties)
    {
        QOR_DESCRIBE_ASSERT(properties != nullptr);
        return;
    }
    properties->AddProperty(AAX_eProperty_ManufacturerID, static_cast<int32_t>(kQorManufacturerId));
    properties->AddProperty(AAX_eProperty_ProductID, static_cast<int32_t>(kQorProductId));
    // Bypass is declared on every layout, in line with the master bypass port above and the Master
    // Bypass parameter that EffectInit creates.
    properties->AddProperty(AAX_eProperty_CanBypass, 1);
    properties->AddProperty(AAX_eProperty_InputStemFormat, layout.input);
    properties->AddProperty(AAX_eProperty_OutputStemFormat, layout.output);
    // The native ID differs per row, but all three rows share one AudioSuite ID.
    properties->AddProperty(AAX_eProperty_PlugInID_Native, static_cast<int32_t>(layout.plugInId));
    properties->AddProperty(AAX_eProperty_PlugInID_AudioSuite,
                            static_cast<int32_t>(kQorPlugInIdAudioSuite));
    err = component.AddProcessProc_Native(layout.proc, properties, nullptr, nullptr);
    QOR_DESCRIBE_ASSERT(err == AAX_SUCCESS);
}

// Builds one meter on a fresh property map. Only a missing map is returned as an error. The result
// of AddMeterDescription is only asserted, and AAX_SUCCESS is returned either way. When noDecay is
// false, no ballistics property is set.
AAX_Result addMeter(AAX_IEffectDescriptor& effect, AAX_CTypeID id, const char* name,
                    AAX_EMeterType type, bool noDecay)
{
    AAX_IPropertyMap* properties = effect.NewPropertyMap();
    if (!properties) return AAX_ERROR_NULL_OBJECT;
    properties->AddProperty(AAX_eProperty_Meter_Type, type);
    properties->AddProperty(AAX_eProperty_Meter_Orientation, AAX_eMeterOrientation_Default);
    if (noDecay)
        properties->AddProperty(AAX_eProperty_Meter_Ballistics, AAX_eMeterBallisticType_NoDecay);
    AAX_Result err = effect.AddMeterDescription(id, name, properties);
    QOR_DESCRIBE_ASSERT(err == AAX_SUCCESS);
    return AAX_SUCCESS;
}

// Describes the effect in a fixed order: name and category, the three components, the factories
// for the parameters and direct-data objects (and the GUI object when built with one), the page
// table, then the meters. It stops early only when a descriptor or property map cannot be made;
// every other failed step is asserted and passed over.
AAX_Result describeEffect(AAX_IEffectDescriptor& effect)
{
    AAX_Result err = effect.AddName("Qor Kestrin");
    QOR_DESCRIBE_ASSERT(err == AAX_SUCCESS);
    err = effect.AddCategory(0);
    QOR_DESCRIBE_ASSERT(err == AAX_SUCCESS);

    // Each component is described on a fresh descriptor; the effect keeps a
    // copy of it.
    for (const ComponentLayout& layout : kComponents)
    {
        AAX_IComponentDescriptor* component = effect.NewComponentDescriptor();
        if (!component) return AAX_ERROR_NULL_OBJECT;
        describeComponent(*component, layout);
        err = effect.AddComponent(component);
        QOR_DESCRIBE_ASSERT(err == AAX_SUCCESS);
    }

    // The direct-data object later reaches this object through EffectParameters() and a
    // dynamic_cast to this wrapper type. A different factory here would make its timer skip values
    // and messages.
    err = effect.AddProcPtr(
        reinterpret_cast<void*>(&Qor_Qokn_0x010001_AAX_Parameters_Wrapper::createInstance),
        kAAX_ProcPtrID_Create_EffectParameters);
    QOR_DESCRIBE_ASSERT(err == AAX_SUCCESS);
    err = effect.AddResourceInfo(AAX_eResourceType_PageTable, kQorPageTableFile);
    QOR_DESCRIBE_ASSERT(err == AAX_SUCCESS);
    err = effect.AddProcPtr(reinterpret_cast<void*>(&Qor_AAX_DirectData::createInstance),
                            kAAX_ProcPtrID_Create_EffectDirectData);
    QOR_DESCRIBE_ASSERT(err == AAX_SUCCESS);
#if QOR_AAX_WITH_GUI
    // The GUI factory's result is not checked.
    effect.AddProcPtr(
        reinterpret_cast<void*>(&Qor_Qokn_0x010001_Qor_AAXWrapper_GUI::createInstance),
        kAAX_ProcPtrID_Create_EffectGUI);
#endif

    if (addMeter(effect, kQorInputMeterId, "Input", AAX_eMeterType_Input, false) != AAX_SUCCESS)
        return AAX_ERROR_NULL_OBJECT;
    if (addMeter(effect, kQorOutputMeterId, "Output", AAX_eMeterType_Output, false) != AAX_SUCCESS)
        return AAX_ERROR_NULL_OBJECT;
    // Custom meter k uses aaxMeterIds[k + 2], so k = 0 takes the third entry; this loop skips the
    // first two entries.
    for (int k = 0; k < kCustomMeterCount; ++k)
        if (addMeter(effect, aaxMeterIds[k + 2], "Custom", AAX_eMeterType_Other, true) !=
            AAX_SUCCESS)
            return AAX_ERROR_NULL_OBJECT;
    return AAX_SUCCESS;
}
} // namespace

// Builds the one effect and registers it under kQorEffectId only if its description succeeded. The
// manufacturer, package names and version are set even when it failed, and the host receives the
// description result.
AAX_Result GetEffectDescriptions(AAX_ICollection* collection)
{
    if (!collection) return AAX_ERROR_NULL_OBJECT;
    AAX_IEffectDescriptor* effect = collection->NewDescriptor();
    if (!effect) return AAX_ERROR_NULL_OBJECT;
    AAX_Result result = describeEffect(*effect);
    if (result == AAX_SUCCESS) result = collection->AddEffect(kQorEffectId, effect);
    QOR_DESCRIBE_ASSERT(result == AAX_SUCCESS);

    collection->SetManufacturerName("Brelvik");
    collection->AddPackageName("Qor Kestrin - 31 band spectrum analyzer");
    collection->AddPackageName("Qor Kestrin");
    collection->AddPackageName("Qor Kestrin");
    collection->SetPackageVersion(kQorPackageVersion);
    return result;
}
