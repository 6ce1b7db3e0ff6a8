// A host that restores only an instance's two saved states, the
// processor's and the controller's, and hands the processor none of its own
// values, with halves that differ as saved halves do: the processor's saved
// before a host edit reached it, one the plug-in refuses, halves of two
// saves. In each order a host calls the processor's setState and the
// controller's setComponentState and setState, the processor then runs what
// the host reads from the controller, and the states saved next agree.

#include "HostInstance.h"
#include "ParameterTable.h"
#include "QorVST3EffectWrapper.h"
#include "StereoBlock.h"
#include "Vst3StateSides.h"
#include "Vst3TestSupport.h"

#include "public.sdk/source/common/memorystream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

extern "C" Steinberg::IPluginFactory* GetPluginFactory();

namespace QorTestHost
{
using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
constexpr int kBlock = 64;
using Values = std::map<ParamID, double>;

// Each unlike the others in every value. The last edit sets 0dB Ref back
// to its default.
const Values kDelivered = {
    {kParamIn, 0.0},         {kParamChannel, 0.25}, {kParamPeak, 1.0},     {kParamRms, 0.0},
    {kParamZeroDbRef, 0.25}, {kParamRange, 0.0},    {kParamPeakHold, 1.0}, {76, 1.0}};
const Values kLastEdit = {
    {kParamIn, 1.0},        {kParamChannel, 0.75}, {kParamPeak, 0.0},     {kParamRms, 1.0},
    {kParamZeroDbRef, 0.5}, {kParamRange, 1.0},    {kParamPeakHold, 0.5}, {76, 0.0}};
const Values kRunningBefore = {
    {kParamIn, 1.0},         {kParamChannel, 1.0}, {kParamPeak, 0.5},     {kParamRms, 0.5},
    {kParamZeroDbRef, 0.75}, {kParamRange, 0.5},   {kParamPeakHold, 0.0}, {76, 0.0}};

void block(HostInstance& instance)
{
    QorTestSupport::StereoBlock<float> buffers{kBlock};
    instance.processBlock(buffers.in, buffers.out, kBlock);
}

// A running instance whose processor was handed these values.
void runWith(HostInstance& instance, const Values& values)
{
    for (const auto& entry : values)
    {
        instance.inputChanges().addChange(entry.first, 0, entry.second);
        instance.controller->setParamNormalized(entry.first, entry.second);
    }
    block(instance);
}

// The states an instance saves after running with delivered, and then
// taking edited on the controller alone, as a host's edits while its engine
// stands still.
SavedState savedAfter(const Values* delivered, const Values* edited)
{
    HostInstance source;
    std::string error;
    EXPECT_TRUE(source.create(GetPluginFactory(), error)) << error;
    EXPECT_TRUE(source.start(48000.0, kBlock));
    if (delivered) runWith(source, *delivered);
    if (edited)
        for (const auto& entry : *edited)
            source.controller->setParamNormalized(entry.first, entry.second);
    const SavedState saved = saveState(source);
    source.destroy();
    return saved;
}

struct Halves
{
    const char* what;
    SavedState saved;
};

std::vector<Halves> halvesThatDiffer()
{
    const SavedState editNotHanded = savedAfter(&kDelivered, &kLastEdit);
    SavedState refused = editNotHanded;
    refused.processor.resize(9 * 8);
    SavedState twoSaves = savedAfter(&kDelivered, nullptr);
    twoSaves.controller = savedAfter(&kLastEdit, nullptr).controller;
    SavedState neverHanded = savedAfter(nullptr, nullptr);
    neverHanded.controller = editNotHanded.controller;
    return {{"a host edit the processor was not handed before the save", editNotHanded},
            {"a processor state of nine values", refused},
            {"halves of two saves", twoSaves},
            {"a processor that was never handed a value", neverHanded},
            {"halves that agree", savedAfter(&kLastEdit, nullptr)}};
}

Values hostReads(IEditController& controller)
{
    Values read;
    for (ParamID id : kStateIds)
        read[id] = controller.getParamNormalized(id);
    return read;
}

// What the host reads once the steps have run: each state the controller
// takes sets what it holds, a processor state only the values it has.
Values readAfter(const std::string& steps, const SavedState& saved, Values read)
{
    std::vector<double> processor(saved.processor.size() / 8);
    std::memcpy(processor.data(), saved.processor.data(), processor.size() * 8);
    for (char step : steps)
    {
        if (step == 'C') read = kLastEdit; // every controller half here holds the last edit
        if (step != 'S' || processor.size() != 11) continue;
        for (const auto& entry : read)
        {
            const double value = processor[entry.first == 76 ? 10 : entry.first];
            if (value >= 0.0 && value <= 1.0) read[entry.first] = value;
        }
    }
    return read;
}

// A session reopened: a new instance restored before it is started. A
// running instance: one that ran with values of its own.
void restoreInOrder(const SavedState& saved, const std::string& order, bool reopened)
{
    HostInstance instance;
    std::string error;
    ASSERT_TRUE(instance.create(GetPluginFactory(), error)) << error;
    if (!reopened)
    {
        ASSERT_TRUE(instance.start(48000.0, kBlock));
        runWith(instance, kRunningBefore);
    }
    auto* processor = dynamic_cast<Brelvik::QorVST3EffectWrapper*>(instance.component);
    ASSERT_NE(processor, nullptr);
    const Values expected = readAfter(order, saved, hostReads(*instance.controller));

    MemoryStream processorStream(const_cast<char*>(saved.processor.data()),
                                 static_cast<TSize>(saved.processor.size()));
    MemoryStream controllerStream(const_cast<char*>(saved.controller.data()),
                                  static_cast<TSize>(saved.controller.size()));
    for (char step : order)
    {
        processorStream.seek(0, IBStream::kIBSeekSet, nullptr);
        if (step == 'P') instance.component->setState(&processorStream);
        if (step == 'S') instance.controller->setComponentState(&processorStream);
        if (step == 'C')
        {
            EXPECT_EQ(instance.controller->setState(&controllerStream), kResultOk);
        }
    }
    if (reopened)
    {
        ASSERT_TRUE(instance.start(48000.0, kBlock));
    }
    block(instance);

    const Vst3Sides sides = sidesOf(*processor, *instance.controller);
    EXPECT_EQ(disagreement(sides), "");
    for (size_t k = 0; k < kStateIdCount; ++k)
        EXPECT_EQ(sides.hostValues[k], expected.at(kStateIds[k])) << "parameter " << kStateIds[k];
    EXPECT_TRUE(instance.handler.edits.empty());
    instance.destroy();
}
} // namespace

TEST(RestoredHalves, TheProcessorRunsWhatTheHostReadsInEachRestoreOrder)
{
    // P: the processor's setState, S: the controller's setComponentState with
    // the same stream, C: the controller's setState. A processor state a host
    // hands over last, after the controller's own and with no
    // setComponentState after it, stays the host's to tell the controller of.
    const char* const orders[] = {"PSC", "PCS", "SPC", "CPS", "CSP", "PS", "C"};
    for (const Halves& halves : halvesThatDiffer())
        for (const char* order : orders)
            for (bool reopened : {false, true})
            {
                const std::string what =
                    std::string(halves.what) + ", order " + order +
                    (reopened ? ", a session reopened" : ", a running instance");
                SCOPED_TRACE(what);
                restoreInOrder(halves.saved, order, reopened);
            }
}
} // namespace QorTestHost
