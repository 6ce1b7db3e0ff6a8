/*
 * Declares the concrete description recorder behind the AAX interfaces. A property map is a list
 * of pairs, and a component descriptor stores fields with owned strings and id vectors plus a
 * parallel array of plain views for the host. An effect descriptor collects names, components,
 * procedures, resources and meters, and a collection lists effects by id. Ownership runs downward
 * through unique_ptr, and the raw pointers handed out stay valid while their owner lives.
 */
#pragma once
// The library's own recording of a description: what GetEffectDescriptions
// writes stays in these objects until the host releases the collection.

#include "AAX_IDescription.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

class AAX_CPropertyMap : public AAX_IPropertyMap
{
public:
    AAX_Result AddProperty(AAX_EProperty property, AAX_CPropertyValue value) override;
    bool GetProperty(AAX_EProperty property, AAX_CPropertyValue* value) const override;

private:
    // Insertion order is kept, and AddProperty keeps each property unique.
    std::vector<std::pair<AAX_EProperty, AAX_CPropertyValue>> entries;
};

class AAX_CComponentDescriptor : public AAX_IComponentDescriptor
{
public:
    AAX_CComponentDescriptor() = default;
    AAX_CComponentDescriptor(const AAX_CComponentDescriptor& other);
    // A plain copy would leave views pointing into the source's fields; the copy constructor
    // rebuilds them, and assignment is not offered.
    AAX_CComponentDescriptor& operator=(const AAX_CComponentDescriptor&) = delete;

    AAX_Result AddAudioIn(AAX_CFieldIndex field) override;
    AAX_Result AddAudioOut(AAX_CFieldIndex field) override;
    AAX_Result AddAudioBufferLength(AAX_CFieldIndex field) override;
    AAX_Result AddSampleRate(AAX_CFieldIndex field) override;
    AAX_Result AddMeters(AAX_CFieldIndex field, const AAX_CTypeID* ids, uint32_t count) override;
    AAX_Result AddMIDINode(AAX_CFieldIndex field, AAX_EMIDINodeType type, const char* name,
                           uint32_t channelMask) override;
    AAX_Result AddDataInPort(AAX_CFieldIndex field, uint32_t packetSize,
                             AAX_EDataInPortType type) override;
    AAX_Result AddPrivateData(AAX_CFieldIndex field, uint32_t size, uint32_t options) override;
    AAX_IPropertyMap* NewPropertyMap() override;
    AAX_Result AddProcessProc_Native(AAX_CProcessProc proc, const AAX_IPropertyMap* properties,
                                     void* instanceInitProc, void* backgroundProc) override;

    uint32_t GetFieldCount() const override { return static_cast<uint32_t>(fields.size()); }
    const AAX_SFieldDescription* GetField(uint32_t i) const override;
    AAX_CProcessProc GetProcessProc() const override { return processProc; }
    const AAX_IPropertyMap* GetProcessProperties() const override
    {
        return processProperties.get();
    }

private:
    // A field owns its name and meter ids; its description's pointer members are filled in only in
    // the matching entry of views.
    struct Field
    {
        AAX_SFieldDescription description;
        std::string name;
        std::vector<AAX_CTypeID> meterIds;
    };
    // Shared by every Add method: it checks the index, appends the field and rebuilds the views.
    AAX_Result addField(AAX_CFieldIndex field, AAX_EFieldKind kind, uint32_t size = 0,
                        int32_t subType = 0, uint32_t mask = 0, const char* name = nullptr);
    void refreshPointers();

    std::vector<Field> fields;
    // views[i] mirrors fields[i] and must be rebuilt by refreshPointers whenever fields changes.
    std::vector<AAX_SFieldDescription> views;
    // Maps from NewPropertyMap, kept alive for the descriptor's lifetime and not copied with it.
    std::vector<std::unique_ptr<AAX_CPropertyMap>> maps;
    AAX_CProcessProc processProc = nullptr;
    // The process procedure's own copy of its property map; null until AddProcessProc_Native
    // succeeds.
    std::unique_ptr<AAX_CPropertyMap> processProperties;
};

class AAX_CEffectDescriptor : public AAX_IEffectDescriptor
{
public:
    AAX_IComponentDescriptor* NewComponentDescriptor() override;
    AAX_Result AddComponent(AAX_IComponentDescriptor* component) override;
    AAX_Result AddName(const char* name) override;
    AAX_Result AddCategory(uint32_t category) override;
    AAX_Result AddProcPtr(void* proc, AAX_EProcPtrID id) override;
    AAX_Result AddResourceInfo(AAX_EResourceType type, const char* file) override;
    AAX_IPropertyMap* NewPropertyMap() override;
    AAX_Result AddMeterDescription(AAX_CTypeID id, const char* name,
                                   const AAX_IPropertyMap* properties) override;

    uint32_t GetNameCount() const override { return static_cast<uint32_t>(names.size()); }
    const char* GetName(uint32_t i) const override;
    uint32_t GetCategory() const override { return category; }
    uint32_t GetComponentCount() const override { return static_cast<uint32_t>(components.size()); }
    const AAX_IComponentDescriptor* GetComponent(uint32_t i) const override;
    void* GetProcPtr(AAX_EProcPtrID id) const override;
    const char* GetResourceInfo(AAX_EResourceType type) const override;
    uint32_t GetMeterCount() const override { return static_cast<uint32_t>(meters.size()); }
    const AAX_SMeterDescription* GetMeter(uint32_t i) const override;

private:
    std::vector<std::string> names;
    uint32_t category = 0;
    // Descriptors handed out by NewComponentDescriptor, owned here whether or not they are added.
    std::vector<std::unique_ptr<AAX_CComponentDescriptor>> newComponents;
    // Copies made by AddComponent; these are what GetComponent returns.
    std::vector<std::unique_ptr<AAX_CComponentDescriptor>> components;
    std::vector<std::pair<AAX_EProcPtrID, void*>> procs;
    std::vector<std::pair<AAX_EResourceType, std::string>> resources;
    std::vector<std::unique_ptr<AAX_CPropertyMap>> maps;
    // A deque, so that adding a name never moves earlier ones, which meters point into.
    std::deque<std::string> meterNames;
    std::vector<AAX_SMeterDescription> meters;
};

class AAX_CCollection : public AAX_ICollection
{
public:
    AAX_IEffectDescriptor* NewDescriptor() override;
    AAX_Result AddEffect(const char* effectId, AAX_IEffectDescriptor* descriptor) override;
    AAX_Result SetManufacturerName(const char* name) override;
    AAX_Result AddPackageName(const char* name) override;
    AAX_Result SetPackageVersion(uint32_t version) override;

    uint32_t GetEffectCount() const override { return static_cast<uint32_t>(effects.size()); }
    const char* GetEffectID(uint32_t i) const override;
    const AAX_IEffectDescriptor* GetEffect(uint32_t i) const override;
    const char* GetManufacturerName() const override { return manufacturer.c_str(); }
    uint32_t GetPackageNameCount() const override
    {
        return static_cast<uint32_t>(packageNames.size());
    }
    const char* GetPackageName(uint32_t i) const override;
    uint32_t GetPackageVersion() const override { return packageVersion; }

private:
    // Owns every descriptor from NewDescriptor, whether or not it is added as an effect.
    std::vector<std::unique_ptr<AAX_CEffectDescriptor>> descriptors;
    // Pairs of an id and a borrowed descriptor pointer, in the order AddEffect was called.
    std::vector<std::pair<std::string, AAX_CEffectDescriptor*>> effects;
    // Empty until SetManufacturerName is called, so GetManufacturerName returns an empty string
    // before then.
    std::string manufacturer;
    std::vector<std::string> packageNames;
    uint32_t packageVersion = 0;
};
