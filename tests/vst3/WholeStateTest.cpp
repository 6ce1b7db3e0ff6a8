// States a host restores that are not whole: a controller state with its
// version word not ours, a value of its product state that is not a number,
// random damage; a processor state cut short or holding values no processor
// writes. A state is refused with kResultFalse and changes nothing on either
// side, or it reaches both: what the host reads, what the processor runs and
// what both sides save next agree. The values the controller hands the
// processor, as a host's proxy may pass them on, are run and saved whole
// or refused whole.

#include "HostInstance.h"
#include "ParameterTable.h"
#include "ProductStateBytes.h"
#include "QorVST3EffectWrapper.h"
#include "StereoBlock.h"
#include "Vst3StateSides.h"
#include "Vst3TestSupport.h"

#include "public.sdk/source/common/memorystream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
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
const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

std::vector<uint8_t> unsignedBytes(const std::vector<char>& bytes)
{
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

class WholeState : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(instance.create(GetPluginFactory(), error)) << error;
        ASSERT_TRUE(instance.start(48000.0, kBlock));
        processor = dynamic_cast<Brelvik::QorVST3EffectWrapper*>(instance.component);
        ASSERT_NE(processor, nullptr);
    }
    void TearDown() override { instance.destroy(); }

    void block()
    {
        QorTestSupport::StereoBlock<float> buffers{kBlock};
        instance.processBlock(buffers.in, buffers.out, kBlock);
    }
    // After a block, so that what the processor was handed has been applied.
    Vst3Sides sides()
    {
        block();
        return sidesOf(*processor, *instance.controller);
    }

    tresult loadController(const std::vector<uint8_t>& bytes)
    {
        MemoryStream stream(reinterpret_cast<char*>(const_cast<uint8_t*>(bytes.data())),
                            static_cast<TSize>(bytes.size()));
        return instance.controller->setState(&stream);
    }
    // The host's restore of the processor's state: the processor, then the
    // controller with the same stream. Both must answer alike.
    tresult loadComponent(const std::vector<double>& values, size_t cutBytes = 0)
    {
        std::vector<char> bytes(values.size() * 8 - cutBytes);
        std::memcpy(bytes.data(), values.data(), bytes.size());
        MemoryStream stream(bytes.data(), static_cast<TSize>(bytes.size()));
        const tresult processorResult = instance.component->setState(&stream);
        stream.seek(0, IBStream::kIBSeekSet, nullptr);
        const tresult controllerResult = instance.controller->setComponentState(&stream);
        EXPECT_EQ(processorResult, controllerResult);
        return processorResult;
    }
    // The controller's values message, bytes zero beyond the values given.
    tresult sendValues(const std::vector<double>& values, size_t size)
    {
        std::vector<char> bytes(size, 0);
        std::memcpy(bytes.data(), values.data(), std::min(size, values.size() * 8));
        IPtr<HostMessage> message(new HostMessage(), false);
        message->setMessageID("QorControllerValues");
        message->getAttributes()->setBinary("Values", bytes.data(), static_cast<uint32>(size));
        return instance.componentConnection->notify(message);
    }
    // A whole session of values unlike the defaults, bypass on.
    void restoreDistinct()
    {
        ASSERT_EQ(loadComponent({0.0, 0.25, 1.0, 0.0, 0.25, 1.0, 0.5, 0.5, 0.5, 1.0, 1.0}),
                  kResultOk);
        block();
    }

    HostInstance instance;
    Brelvik::QorVST3EffectWrapper* processor = nullptr;
};
} // namespace

TEST_F(WholeState, AControllerStateLoadsWholeOrChangesNothing)
{
    // The state to damage: another instance's, with values of its own.
    std::vector<uint8_t> saved;
    {
        HostInstance source;
        std::string error;
        ASSERT_TRUE(source.create(GetPluginFactory(), error)) << error;
        for (ParamID id : {kParamIn, kParamRange})
            source.controller->setParamNormalized(id, 0.0);
        source.controller->setParamNormalized(kParamChannel, 0.75);
        source.controller->setParamNormalized(kParamZeroDbRef, 0.75);
        MemoryStream stream;
        ASSERT_EQ(source.controller->getState(&stream), kResultOk);
        saved = unsignedBytes(streamBytes(stream));
        source.destroy();
    }
    restoreDistinct();
    const std::vector<char> distinctController = sides().controller;

    int refused = 0;
    for (const auto& m : QorTestSupport::stateMutations(saved, 60, 3))
    {
        ASSERT_EQ(loadController(unsignedBytes(distinctController)), kResultOk);
        const Vst3Sides before = sides();
        instance.handler.edits.clear();

        const tresult result = loadController(m.bytes);
        if (m.mustBeRefused)
        {
            EXPECT_EQ(result, kResultFalse) << m.what;
        }
        EXPECT_TRUE(instance.handler.edits.empty()) << m.what;
        if (result != kResultOk)
        {
            ++refused;
            EXPECT_EQ(result, kResultFalse) << m.what;
            EXPECT_TRUE(sides() == before) << m.what;
            continue;
        }
        EXPECT_EQ(disagreement(sides()), "") << m.what;
    }
    EXPECT_GE(refused, 7);
}

TEST_F(WholeState, AProcessorStateReachesBothSidesOrNeither)
{
    const struct
    {
        const char* what;
        std::vector<double> values;
        size_t cutBytes;
        bool taken;
    } cases[] = {
        {"nine values", {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.0}, 16, false},
        {"a cut bypass value", {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.0}, 3, false},
        {"IN not a number", {kNan, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.0}, 0, false},
        {"bypass not a number", {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, kNan}, 0, false},
        {"bypass 5", {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 5.0}, 0, false},
        {"bypass -1", {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, -1.0}, 0, false},
        // Ten values switch bypass off on both sides.
        {"ten values", {1.0, 0.5, 0.5, 0.5, 0.75, 0.5, 0.5, 0.5, 0.5, 0.0, 0.0}, 8, true},
        // A value the processor never received keeps what both sides had.
        {"Channel never set", {1.0, -1.0, 0.5, 0.5, 0.75, 0.5, 0.5, 0.5, 0.5, 0.0, 1.0}, 0, true},
        // No processor saves a value 0 to 9 outside 0..1 other than the mark.
        {"out of range", {7.0, -3.0, 0.5, 0.5, 1e308, 0.5, 0.5, 0.5, 0.5, 0.0, 0.0}, 0, false},
        {"0dB Ref infinite", {1.0, 0.5, 0.5, 0.5, kInf, 0.5, 0.5, 0.5, 0.5, 0.0, 0.0}, 0, false},
    };
    for (const auto& c : cases)
    {
        restoreDistinct();
        const Vst3Sides before = sides();
        const tresult result = loadComponent(c.values, c.cutBytes);
        EXPECT_EQ(result, c.taken ? kResultOk : kResultFalse) << c.what;
        const Vst3Sides after = sides();
        if (!c.taken)
        {
            EXPECT_TRUE(after == before) << c.what;
            continue;
        }
        EXPECT_EQ(disagreement(after), "") << c.what;
        // The host reads the values the state holds; where it holds none,
        // what it read before.
        std::vector<double> stateValues = c.values;
        if (c.cutBytes == 8) stateValues[10] = 0.0;
        for (size_t k = 0; k < kStateIdCount; ++k)
        {
            const double value = stateValues[k < 7 ? kStateIds[k] : 10];
            const bool held = value >= 0.0 && value <= 1.0;
            EXPECT_EQ(after.hostValues[k], held ? value : before.hostValues[k])
                << c.what << " parameter " << kStateIds[k];
        }
    }
}

TEST_F(WholeState, TheControllersValuesAreRunAndSavedWholeOrRefusedWhole)
{
    // As the controller sends them: the never-received mark only where no
    // host parameter is, every other value unlike restoreDistinct's.
    const std::vector<double> sent = {1.0, 0.75, 0.0, 1.0, 0.75, 0.0, -1.0, -1.0, -1.0, 0.0, 0.0};
    const auto with = [&sent](size_t at, double value)
    {
        std::vector<double> values = sent;
        values[at] = value;
        return values;
    };
    const struct
    {
        const char* what;
        std::vector<double> values;
        size_t bytes;
    } refused[] = {
        {"0dB Ref +inf", with(kParamZeroDbRef, kInf), 88},
        {"IN -inf", with(kParamIn, -kInf), 88},
        {"Channel 1.5", with(kParamChannel, 1.5), 88},
        {"PeakHold -0.5", with(kParamPeakHold, -0.5), 88},
        {"Range 1e300", with(kParamRange, 1e300), 88},
        {"Peak not a number", with(kParamPeak, kNan), 88},
        {"the mark for 0dB Ref", with(kParamZeroDbRef, -1.0), 88},
        {"-2 where no host parameter is", with(7, -2.0), 88},
        {"bypass the mark", with(10, -1.0), 88},
        {"bypass 1.5", with(10, 1.5), 88},
        {"ten values", sent, 80},
        {"a byte short", sent, 87},
        {"a byte more", sent, 89},
        {"twelve values", sent, 96},
        {"1024 bytes", sent, 1024},
    };
    for (const auto& c : refused)
    {
        restoreDistinct();
        const Vst3Sides before = sides();
        EXPECT_EQ(sendValues(c.values, c.bytes), kResultFalse) << c.what;
        EXPECT_TRUE(sides() == before) << c.what;
    }

    const struct
    {
        const char* what;
        std::vector<double> values;
    } taken[] = {
        {"as the controller sends them", sent},
        {"the ends of the range, values where no host parameter is",
         {1.0, 1.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.5, 1.0, 0.0, 1.0}},
    };
    for (const auto& c : taken)
    {
        restoreDistinct();
        const Vst3Sides before = sides();
        EXPECT_EQ(sendValues(c.values, 88), kResultOk) << c.what;
        double values[11];
        std::copy(c.values.begin(), c.values.end(), values);
        EXPECT_EQ(messageDisagreement(before, sides(), values), "") << c.what;
    }
}
} // namespace QorTestHost
