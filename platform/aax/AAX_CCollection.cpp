/*
 * Records what a plug-in's description code tells the host. A collection owns effect descriptors;
 * each effect descriptor owns the components it hands out and the copies of those that are added.
 * Each component keeps its fields along with pointer views that the host reads through GetField.
 * Property maps made by NewPropertyMap stay owned by the descriptor that made them, so pointers to
 * them stay valid while it lives. Lookups are linear scans, and the indexed and keyed getters
 * return null for anything they do not hold.
 */
#include "AAX_CCollection.h"

AAX_Result AAX_CPropertyMap::AddProperty(AAX_EProperty property, AAX_CPropertyValue value)
{
    // Setting a property again replaces its value in place, so each property appears once and
    // keeps the position of its first setting.
    for (auto& entry : entries)
        if (entry.first == property)
        {
            entry.second = value;
            return AAX_SUCCESS;
        }
    entries.emplace_back(property, value);
    return AAX_SUCCESS;
}

bool AAX_CPropertyMap::GetProperty(AAX_EProperty property, AAX_CPropertyValue* value) const
{
    for (const auto& entry : entries)
        if (entry.first == property)
        {
            // A null value pointer lets a caller just test whether the property is set.
            if (value) *value = entry.second;
            return true;
        }
    return false;
}

AAX_CComponentDescriptor::AAX_CComponentDescriptor(const AAX_CComponentDescriptor& other)
    : AAX_IComponentDescriptor(), fields(other.fields), processProc(other.processProc)
{
    // The process properties are copied deeply, but maps made by the source's NewPropertyMap are
    // not carried over; refreshPointers then builds the views against this object's own fields.
    if (other.processProperties)
        processProperties = std::make_unique<AAX_CPropertyMap>(*other.processProperties);
    refreshPointers();
}

void AAX_CComponentDescriptor::refreshPointers()
{
    // Each view borrows the name and meter ids of its field, and a push into fields can move
    // those, so the views are rebuilt from scratch after every change to fields.
    views.clear();
    for (Field& field : fields)
    {
        AAX_SFieldDescription view = field.description;
        // Only MIDI nodes expose a name; every other kind reports null even if a name was stored.
        view.name =
            field.description.kind == AAX_eFieldKind_MIDINode ? field.name.c_str() : nullptr;
        view.meterIds = field.meterIds.empty() ? nullptr : field.meterIds.data();
        view.meterCount = static_cast<uint32_t>(field.meterIds.size());
        views.push_back(view);
    }
}

AAX_Result AAX_CComponentDescriptor::addField(AAX_CFieldIndex index, AAX_EFieldKind kind,
                                              uint32_t size, int32_t subType, uint32_t mask,
                                              const char* name)
{
    // Indices must be non-negative and unique within the component: adding index 3 twice fails the
    // second time and leaves the fields as they were.
    if (index < 0) return AAX_ERROR_INVALID_ARGUMENT;
    for (const Field& field : fields)
        if (field.description.index == index) return AAX_ERROR_INVALID_ARGUMENT;
    Field field{};
    field.description.index = index;
    field.description.kind = kind;
    field.description.size = size;
    field.description.subType = subType;
    field.description.mask = mask;
    if (name) field.name = name;
    fields.push_back(std::move(field));
    refreshPointers();
    return AAX_SUCCESS;
}

AAX_Result AAX_CComponentDescriptor::AddAudioIn(AAX_CFieldIndex field)
{
    return addField(field, AAX_eFieldKind_AudioIn);
}

AAX_Result AAX_CComponentDescriptor::AddAudioOut(AAX_CFieldIndex field)
{
    return addField(field, AAX_eFieldKind_AudioOut);
}

AAX_Result AAX_CComponentDescriptor::AddAudioBufferLength(AAX_CFieldIndex field)
{
    return addField(field, AAX_eFieldKind_BufferLength);
}

AAX_Result AAX_CComponentDescriptor::AddSampleRate(AAX_CFieldIndex field)
{
    return addField(field, AAX_eFieldKind_SampleRate);
}

AAX_Result AAX_CComponentDescriptor::AddMeters(AAX_CFieldIndex field, const AAX_CTypeID* ids,
                                               uint32_t count)
{
    // The ids are checked before the field is added, so a rejected call adds nothing.
    if (!ids || count == 0) return AAX_ERROR_INVALID_ARGUMENT;
    AAX_Result result = addField(field, AAX_eFieldKind_Meters);
    if (result != AAX_SUCCESS) return result;
    // back() is the field addField just appended; its meter ids change afterwards, so the views
    // are rebuilt again.
    fields.back().meterIds.assign(ids, ids + count);
    refreshPointers();
    return AAX_SUCCESS;
}

AAX_Result AAX_CComponentDescriptor::AddMIDINode(AAX_CFieldIndex field, AAX_EMIDINodeType type,
                                                 const char* name, uint32_t channelMask)
{
    // The node type goes in subType and the channel mask in mask; a null name is stored as an
    // empty one.
    return addField(field, AAX_eFieldKind_MIDINode, 0, type, channelMask, name ? name : "");
}

AAX_Result AAX_CComponentDescriptor::AddDataInPort(AAX_CFieldIndex field, uint32_t packetSize,
                                                   AAX_EDataInPortType type)
{
    if (packetSize == 0) return AAX_ERROR_INVALID_ARGUMENT;
    return addField(field, AAX_eFieldKind_DataInPort, packetSize, type);
}

AAX_Result AAX_CComponentDescriptor::AddPrivateData(AAX_CFieldIndex field, uint32_t size,
                                                    uint32_t options)
{
    if (size == 0) return AAX_ERROR_INVALID_ARGUMENT;
    // The options are kept in the subType slot.
    return addField(field, AAX_eFieldKind_PrivateData, size, static_cast<int32_t>(options));
}

AAX_IPropertyMap* AAX_CComponentDescriptor::NewPropertyMap()
{
    maps.push_back(std::make_unique<AAX_CPropertyMap>());
    return maps.back().get();
}

AAX_Result AAX_CComponentDescriptor::AddProcessProc_Native(AAX_CProcessProc proc,
                                                           const AAX_IPropertyMap* properties,
                                                           void*, void*)
{
    // Only this library's own property maps are accepted. The map is copied, so later changes to
    // the caller's map do not reach the component, and a second call replaces both the procedure
    // and its properties. The init and background procedures are ignored.
    auto* map = dynamic_cast<const AAX_CPropertyMap*>(properties);
    if (!proc || !map) return AAX_ERROR_NULL_OBJECT;
    processProc = proc;
    processProperties = std::make_unique<AAX_CPropertyMap>(*map);
    return AAX_SUCCESS;
}

const AAX_SFieldDescription* AAX_CComponentDescriptor::GetField(uint32_t i) const
{
    return i < views.size() ? &views[i] : nullptr;
}

AAX_IComponentDescriptor* AAX_CEffectDescriptor::NewComponentDescriptor()
{
    // Components handed out here stay owned by the effect but are not part of it until they are
    // passed to AddComponent.
    newComponents.push_back(std::make_unique<AAX_CComponentDescriptor>());
    return newComponents.back().get();
}

AAX_Result AAX_CEffectDescriptor::AddComponent(AAX_IComponentDescriptor* component)
{
    auto* source = dynamic_cast<AAX_CComponentDescriptor*>(component);
    if (!source) return AAX_ERROR_NULL_OBJECT;
    // A component without a process procedure is rejected; an accepted one is copied, so edits
    // made to it afterwards are not seen.
    if (!source->GetProcessProc()) return AAX_ERROR_INVALID_ARGUMENT;
    components.push_back(std::make_unique<AAX_CComponentDescriptor>(*source));
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectDescriptor::AddName(const char* name)
{
    if (!name) return AAX_ERROR_NULL_OBJECT;
    names.emplace_back(name);
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectDescriptor::AddCategory(uint32_t newCategory)
{
    // Categories accumulate as bits: adding 0x1 and then 0x4 leaves 0x5.
    category |= newCategory;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectDescriptor::AddProcPtr(void* proc, AAX_EProcPtrID id)
{
    if (!proc) return AAX_ERROR_NULL_OBJECT;
    // A second pointer for the same id replaces the first.
    for (auto& entry : procs)
        if (entry.first == id)
        {
            entry.second = proc;
            return AAX_SUCCESS;
        }
    procs.emplace_back(id, proc);
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectDescriptor::AddResourceInfo(AAX_EResourceType type, const char* file)
{
    if (!file) return AAX_ERROR_NULL_OBJECT;
    // Resources of the same type are all kept, but GetResourceInfo returns the first one.
    resources.emplace_back(type, file);
    return AAX_SUCCESS;
}

AAX_IPropertyMap* AAX_CEffectDescriptor::NewPropertyMap()
{
    maps.push_back(std::make_unique<AAX_CPropertyMap>());
    return maps.back().get();
}

AAX_Result AAX_CEffectDescriptor::AddMeterDescription(AAX_CTypeID id, const char* name,
                                                      const AAX_IPropertyMap* properties)
{
    if (!name || !properties) return AAX_ERROR_NULL_OBJECT;
    // meterNames is a deque, so adding a name leaves earlier names in place and the name pointers
    // in meters stay valid. The properties pointer itself is kept, so that map must outlive the
    // effect.
    meterNames.emplace_back(name);
    meters.push_back(AAX_SMeterDescription{id, meterNames.back().c_str(), properties});
    return AAX_SUCCESS;
}

const char* AAX_CEffectDescriptor::GetName(uint32_t i) const
{
    return i < names.size() ? names[i].c_str() : nullptr;
}

const AAX_IComponentDescriptor* AAX_CEffectDescriptor::GetComponent(uint32_t i) const
{
    return i < components.size() ? components[i].get() : nullptr;
}

void* AAX_CEffectDescriptor::GetProcPtr(AAX_EProcPtrID id) const
{
    for (const auto& entry : procs)
        if (entry.first == id) return entry.second;
    return nullptr;
}

const char* AAX_CEffectDescriptor::GetResourceInfo(AAX_EResourceType type) const
{
    for (const auto& entry : resources)
        if (entry.first == type) return entry.second.c_str();
    return nullptr;
}

const AAX_SMeterDescription* AAX_CEffectDescriptor::GetMeter(uint32_t i) const
{
    return i < meters.size() ? &meters[i] : nullptr;
}

AAX_IEffectDescriptor* AAX_CCollection::NewDescriptor()
{
    descriptors.push_back(std::make_unique<AAX_CEffectDescriptor>());
    return descriptors.back().get();
}

AAX_Result AAX_CCollection::AddEffect(const char* effectId, AAX_IEffectDescriptor* descriptor)
{
    auto* effect = dynamic_cast<AAX_CEffectDescriptor*>(descriptor);
    if (!effectId || !effect) return AAX_ERROR_NULL_OBJECT;
    // The collection keeps only the pointer; the effect descriptor stays owned by whoever created
    // it, which is the collection itself when it came from NewDescriptor. Effect ids are not
    // checked for duplicates.
    effects.emplace_back(effectId, effect);
    return AAX_SUCCESS;
}

AAX_Result AAX_CCollection::SetManufacturerName(const char* name)
{
    if (!name) return AAX_ERROR_NULL_OBJECT;
    manufacturer = name;
    return AAX_SUCCESS;
}

AAX_Result AAX_CCollection::AddPackageName(const char* name)
{
    if (!name) return AAX_ERROR_NULL_OBJECT;
    packageNames.emplace_back(name);
    return AAX_SUCCESS;
}

AAX_Result AAX_CCollection::SetPackageVersion(uint32_t version)
{
    packageVersion = version;
    return AAX_SUCCESS;
}

const char* AAX_CCollection::GetEffectID(uint32_t i) const
{
    return i < effects.size() ? effects[i].first.c_str() : nullptr;
}

const AAX_IEffectDescriptor* AAX_CCollection::GetEffect(uint32_t i) const
{
    return i < effects.size() ? effects[i].second : nullptr;
}

const char* AAX_CCollection::GetPackageName(uint32_t i) const
{
    return i < packageNames.size() ? packageNames[i].c_str() : nullptr;
}
