/*
 * Declares the parameter change queues the test host hands to the processor. A
 * HostParameterChanges owns an array of kMaxQueues HostParamValueQueue objects and counts how many
 * are in use; each queue holds up to kMaxPoints pairs of sample offset and value. Because the
 * storage is fixed, adding beyond capacity fails instead of growing. clear only resets the count,
 * and a queue's old data is cleared by reset when it is reopened for an id.
 */
#pragma once
// Parameter change queues of our test host: fixed capacity, so handing them
// to process allocates nothing on either side.

#include "pluginterfaces/vst/ivstparameterchanges.h"

namespace QorTestHost
{

class HostParamValueQueue : public Steinberg::Vst::IParamValueQueue
{
public:
    // Capacity of one queue; addPoint fails beyond this count.
    static constexpr Steinberg::int32 kMaxPoints = 64;

    // Rebinds this queue to id and empties it; called when HostParameterChanges opens a queue.
    void reset(Steinberg::Vst::ParamID id);

    Steinberg::Vst::ParamID PLUGIN_API getParameterId() SMTG_OVERRIDE { return parameterId; }
    Steinberg::int32 PLUGIN_API getPointCount() SMTG_OVERRIDE { return pointCount; }
    Steinberg::tresult PLUGIN_API getPoint(Steinberg::int32 index, Steinberg::int32& sampleOffset,
                                           Steinberg::Vst::ParamValue& value) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API addPoint(Steinberg::int32 sampleOffset,
                                           Steinberg::Vst::ParamValue value,
                                           Steinberg::int32& index) SMTG_OVERRIDE;

    // Lives inside its owner; never counted or deleted through these.
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid,
                                                 void** obj) SMTG_OVERRIDE;
    // Lifetime belongs to the owning HostParameterChanges, so counting is a no-op that always
    // reports 1.
    Steinberg::uint32 PLUGIN_API addRef() SMTG_OVERRIDE { return 1; }
    Steinberg::uint32 PLUGIN_API release() SMTG_OVERRIDE { return 1; }

private:
    Steinberg::Vst::ParamID parameterId = 0;
    Steinberg::int32 pointCount = 0;
    // Offsets and values share an index: entry i of both arrays is point i.
    Steinberg::int32 offsets[kMaxPoints] = {};
    Steinberg::Vst::ParamValue values[kMaxPoints] = {};
};

class HostParameterChanges : public Steinberg::Vst::IParameterChanges
{
public:
    // Capacity in distinct parameter ids; addParameterData returns null once all are taken by
    // other ids.
    static constexpr Steinberg::int32 kMaxQueues = 160;

    // Only the count is reset; queues are reset again when reopened.
    void clear() { queueCount = 0; }
    // Adds a point to the queue of id, opening the queue when needed.
    bool addChange(Steinberg::Vst::ParamID id, Steinberg::int32 sampleOffset,
                   Steinberg::Vst::ParamValue value);

    Steinberg::int32 PLUGIN_API getParameterCount() SMTG_OVERRIDE { return queueCount; }
    Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData(Steinberg::int32 index)
        SMTG_OVERRIDE;
    Steinberg::Vst::IParamValueQueue* PLUGIN_API
    addParameterData(const Steinberg::Vst::ParamID& id, Steinberg::int32& index) SMTG_OVERRIDE;

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid,
                                                 void** obj) SMTG_OVERRIDE;
    // The same no-op counting as the queues: the owner of this object decides its lifetime.
    Steinberg::uint32 PLUGIN_API addRef() SMTG_OVERRIDE { return 1; }
    Steinberg::uint32 PLUGIN_API release() SMTG_OVERRIDE { return 1; }

private:
    HostParamValueQueue queues[kMaxQueues];
    // Queues [0, queueCount) are live; getParameterData returns null for any other index.
    Steinberg::int32 queueCount = 0;
};

} // namespace QorTestHost
