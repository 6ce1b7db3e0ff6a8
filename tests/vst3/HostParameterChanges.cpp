/*
 * Implements the fixed-capacity parameter change queues declared in HostParameterChanges.h.
 * HostParameterChanges keeps at most one queue per parameter id, found by a linear search in
 * addParameterData and opened by reset when the id is new. addChange is the host's shortcut: it
 * finds or opens the queue and appends one point. Both the queue and the point storage are fixed
 * arrays, so running out of room is reported as failure rather than handled by allocating.
 */
#include "HostParameterChanges.h"

namespace QorTestHost
{
using namespace Steinberg;
using namespace Steinberg::Vst;

void HostParamValueQueue::reset(ParamID id)
{
    parameterId = id;
    // Earlier offsets and values are left in the arrays; pointCount alone decides what is
    // readable.
    pointCount = 0;
}

tresult PLUGIN_API HostParamValueQueue::getPoint(int32 index, int32& sampleOffset,
                                                 ParamValue& value)
{
    if (index < 0 || index >= pointCount) return kInvalidArgument;
    sampleOffset = offsets[index];
    value = values[index];
    return kResultOk;
}

tresult PLUGIN_API HostParamValueQueue::addPoint(int32 sampleOffset, ParamValue value, int32& index)
{
    // A full queue returns kResultFalse and leaves index unset.
    if (pointCount >= kMaxPoints) return kResultFalse;
    offsets[pointCount] = sampleOffset;
    values[pointCount] = value;
    index = pointCount++;
    return kResultOk;
}

tresult PLUGIN_API HostParamValueQueue::queryInterface(const TUID iid, void** obj)
{
    // No addRef follows a match, since these objects are not reference counted.
    QUERY_INTERFACE(iid, obj, FUnknown::iid, IParamValueQueue)
    QUERY_INTERFACE(iid, obj, IParamValueQueue::iid, IParamValueQueue)
    *obj = nullptr;
    return kNoInterface;
}

bool HostParameterChanges::addChange(ParamID id, int32 sampleOffset, ParamValue value)
{
    int32 index = 0;
    IParamValueQueue* queue = addParameterData(id, index);
    int32 pointIndex = 0;
    // False when all kMaxQueues queues hold other ids or the id's queue already has kMaxPoints
    // points; the queue index is not needed here.
    return queue && queue->addPoint(sampleOffset, value, pointIndex) == kResultOk;
}

IParamValueQueue* PLUGIN_API HostParameterChanges::getParameterData(int32 index)
{
    if (index < 0 || index >= queueCount) return nullptr;
    return &queues[index];
}

IParamValueQueue* PLUGIN_API HostParameterChanges::addParameterData(const ParamID& id, int32& index)
{
    // Reusing an existing queue keeps one queue per id, so repeated changes to a parameter become
    // points of one queue.
    for (int32 i = 0; i < queueCount; ++i)
    {
        if (queues[i].getParameterId() == id)
        {
            index = i;
            return &queues[i];
        }
    }
    if (queueCount >= kMaxQueues) return nullptr;
    queues[queueCount].reset(id);
    index = queueCount;
    return &queues[queueCount++];
}

tresult PLUGIN_API HostParameterChanges::queryInterface(const TUID iid, void** obj)
{
    QUERY_INTERFACE(iid, obj, FUnknown::iid, IParameterChanges)
    QUERY_INTERFACE(iid, obj, IParameterChanges::iid, IParameterChanges)
    *obj = nullptr;
    return kNoInterface;
}

} // namespace QorTestHost
