#pragma once
// The description a plug-in gives at registration: a collection of effects,
// each with components (algorithm context and process procedure), proc
// pointers, resources and meters. The plug-in writes it through these
// interfaces; the host reads it back through the same ones.

#include "AAX.h"

#include <cstddef>

class AAX_IPropertyMap
{
public:
    virtual ~AAX_IPropertyMap() = default;
    virtual AAX_Result AddProperty(AAX_EProperty property, AAX_CPropertyValue value) = 0;
    // False when the property was never added.
    virtual bool GetProperty(AAX_EProperty property, AAX_CPropertyValue* value) const = 0;
};

// A process procedure: runs one block for every instance context from begin
// up to end.
typedef void (*AAX_CProcessProc)(void* const instancesBegin[], const void* instancesEnd);

enum AAX_EFieldKind : int32_t
{
    AAX_eFieldKind_AudioIn,
    AAX_eFieldKind_AudioOut,
    AAX_eFieldKind_BufferLength,
    AAX_eFieldKind_SampleRate,
    AAX_eFieldKind_Meters,
    AAX_eFieldKind_MIDINode,
    AAX_eFieldKind_DataInPort,
    AAX_eFieldKind_PrivateData,
};

// One described field of an algorithm context, as the host reads it.
struct AAX_SFieldDescription
{
    AAX_CFieldIndex index;
    AAX_EFieldKind kind;
    uint32_t size;    // packet or private-data bytes
    int32_t subType;  // MIDI node type or data-in port type
    uint32_t mask;    // MIDI channel mask
    const char* name; // MIDI node name
    const AAX_CTypeID* meterIds;
    uint32_t meterCount;
};

class AAX_IComponentDescriptor
{
public:
    virtual ~AAX_IComponentDescriptor() = default;
    virtual AAX_Result AddAudioIn(AAX_CFieldIndex field) = 0;
    virtual AAX_Result AddAudioOut(AAX_CFieldIndex field) = 0;
    virtual AAX_Result AddAudioBufferLength(AAX_CFieldIndex field) = 0;
    virtual AAX_Result AddSampleRate(AAX_CFieldIndex field) = 0;
    virtual AAX_Result AddMeters(AAX_CFieldIndex field, const AAX_CTypeID* ids, uint32_t count) = 0;
    virtual AAX_Result AddMIDINode(AAX_CFieldIndex field, AAX_EMIDINodeType type, const char* name,
                                   uint32_t channelMask) = 0;
    virtual AAX_Result AddDataInPort(AAX_CFieldIndex field, uint32_t packetSize,
                                     AAX_EDataInPortType type) = 0;
    virtual AAX_Result AddPrivateData(AAX_CFieldIndex field, uint32_t size, uint32_t options) = 0;
    // Owned by this descriptor.
    virtual AAX_IPropertyMap* NewPropertyMap() = 0;
    virtual AAX_Result AddProcessProc_Native(AAX_CProcessProc proc,
                                             const AAX_IPropertyMap* properties,
                                             void* instanceInitProc, void* backgroundProc) = 0;

    virtual uint32_t GetFieldCount() const = 0;
    virtual const AAX_SFieldDescription* GetField(uint32_t i) const = 0;
    virtual AAX_CProcessProc GetProcessProc() const = 0;
    virtual const AAX_IPropertyMap* GetProcessProperties() const = 0;
};

struct AAX_SMeterDescription
{
    AAX_CTypeID id;
    const char* name;
    const AAX_IPropertyMap* properties;
};

class AAX_IEffectDescriptor
{
public:
    virtual ~AAX_IEffectDescriptor() = default;
    // Owned by this descriptor until added; null when none can be made.
    virtual AAX_IComponentDescriptor* NewComponentDescriptor() = 0;
    // Takes a copy of the component's description.
    virtual AAX_Result AddComponent(AAX_IComponentDescriptor* component) = 0;
    virtual AAX_Result AddName(const char* name) = 0;
    virtual AAX_Result AddCategory(uint32_t category) = 0;
    virtual AAX_Result AddProcPtr(void* proc, AAX_EProcPtrID id) = 0;
    virtual AAX_Result AddResourceInfo(AAX_EResourceType type, const char* file) = 0;
    // Owned by this descriptor; null when none can be made.
    virtual AAX_IPropertyMap* NewPropertyMap() = 0;
    virtual AAX_Result AddMeterDescription(AAX_CTypeID id, const char* name,
                                           const AAX_IPropertyMap* properties) = 0;

    virtual uint32_t GetNameCount() const = 0;
    virtual const char* GetName(uint32_t i) const = 0;
    virtual uint32_t GetCategory() const = 0;
    virtual uint32_t GetComponentCount() const = 0;
    virtual const AAX_IComponentDescriptor* GetComponent(uint32_t i) const = 0;
    virtual void* GetProcPtr(AAX_EProcPtrID id) const = 0;
    // Null when no resource of the type was added.
    virtual const char* GetResourceInfo(AAX_EResourceType type) const = 0;
    virtual uint32_t GetMeterCount() const = 0;
    virtual const AAX_SMeterDescription* GetMeter(uint32_t i) const = 0;
};

class AAX_ICollection
{
public:
    virtual ~AAX_ICollection() = default;
    // Owned by the collection; null when none can be made.
    virtual AAX_IEffectDescriptor* NewDescriptor() = 0;
    virtual AAX_Result AddEffect(const char* effectId, AAX_IEffectDescriptor* descriptor) = 0;
    virtual AAX_Result SetManufacturerName(const char* name) = 0;
    virtual AAX_Result AddPackageName(const char* name) = 0;
    virtual AAX_Result SetPackageVersion(uint32_t version) = 0;

    virtual uint32_t GetEffectCount() const = 0;
    virtual const char* GetEffectID(uint32_t i) const = 0;
    virtual const AAX_IEffectDescriptor* GetEffect(uint32_t i) const = 0;
    virtual const char* GetManufacturerName() const = 0;
    virtual uint32_t GetPackageNameCount() const = 0;
    virtual const char* GetPackageName(uint32_t i) const = 0;
    virtual uint32_t GetPackageVersion() const = 0;
};
