#pragma once
// What a VST3 host holds of an instance's state, and whether its parts
// agree: both states as the plug-in saves them, the values the host reads
// from the controller and what the processor runs. Shared by the state
// tests and the state fuzzer.

#include "ParameterTable.h"
#include "ProcessorRuns.h"
#include "ProductStateBytes.h"
#include "QorKestrinEffect.h"
#include "QorVST3EffectWrapper.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "public.sdk/source/common/memorystream.h"

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace QorTestHost
{
// The values a state carries that the host reads: the user parameters, then bypass.
constexpr Steinberg::Vst::ParamID kStateIds[] = {
    kParamIn,        kParamChannel, kParamPeak,     kParamRms,
    kParamZeroDbRef, kParamRange,   kParamPeakHold, 76};
constexpr size_t kStateIdCount = sizeof kStateIds / sizeof kStateIds[0];

struct Vst3Sides
{
    std::vector<char> component, controller;
    std::vector<double> hostValues; // of kStateIds
    QorTestSupport::ProcessorRuns runs;
    bool bypassed = false;

    bool operator==(const Vst3Sides& o) const
    {
        return component == o.component && controller == o.controller &&
               hostValues == o.hostValues && runs == o.runs && bypassed == o.bypassed;
    }
};

inline std::vector<char> bytesOf(Steinberg::MemoryStream& stream)
{
    return std::vector<char>(stream.getData(), stream.getData() + stream.getSize());
}

// Taken after a block, so that what the processor was handed has been applied.
inline Vst3Sides sidesOf(Brelvik::QorVST3EffectWrapper& processor,
                         Steinberg::Vst::IEditController& controller)
{
    Vst3Sides sides;
    Steinberg::MemoryStream component, controllerState;
    processor.getState(&component);
    controller.getState(&controllerState);
    sides.component = bytesOf(component);
    sides.controller = bytesOf(controllerState);
    for (Steinberg::Vst::ParamID id : kStateIds)
        sides.hostValues.push_back(controller.getParamNormalized(id));
    sides.runs = QorTestSupport::runsOf(
        *static_cast<const QorKestrinEffect*>(processor.getProductProcessor()));
    sides.bypassed = processor.isBypassed();
    return sides;
}

// Empty when the processor runs what the host reads, the controller saves
// it, and the processor saves it wherever it saves a value as received;
// otherwise what differs.
inline std::string disagreement(const Vst3Sides& s)
{
    std::ostringstream why;
    const std::vector<double>& v = s.hostValues;
    const QorTestSupport::ProcessorRuns shown = QorTestSupport::runsFor(v[0], v[1], v[4], v[6]);
    if (s.runs != shown)
        why << "the processor runs " << s.runs << ", the host reads " << shown << "; ";
    const bool hostBypass = v[7] >= 0.5;
    if (s.bypassed != hostBypass)
        why << "the processor runs bypass " << s.bypassed << ", the host reads " << v[7] << "; ";

    const QorTestSupport::SavedState next = QorTestSupport::readSavedState(
        std::vector<uint8_t>(s.controller.begin(), s.controller.end()));
    if (!next.valid)
    {
        why << "no controller state saved; ";
    }
    else
    {
        if (next.in != v[0] || next.channel != v[1])
            why << "the controller saves IN " << next.in << " Channel " << next.channel
                << ", the host reads " << v[0] << " " << v[1] << "; ";
        for (size_t k = 2; k < 7; ++k)
            if (next.values[kStateIds[k]] != static_cast<float>(v[k]))
                why << "the controller saves " << next.values[kStateIds[k]] << " for "
                    << kStateIds[k] << ", the host reads " << v[k] << "; ";
        if ((next.bypass != 0) != hostBypass) why << "the controller saves another bypass; ";
    }

    if (s.component.size() != 88)
    {
        why << "the processor saves " << s.component.size() << " bytes; ";
        return why.str();
    }
    double saved[11];
    std::memcpy(saved, s.component.data(), sizeof saved);
    for (size_t k = 0; k < 7; ++k)
    {
        const double value = saved[kStateIds[k]];
        if (value >= 0.0 && value <= 1.0 && value != v[k])
            why << "the processor saves " << value << " for " << kStateIds[k] << ", the host reads "
                << v[k] << "; ";
    }
    for (int i = 0; i < 10; ++i)
        if (!(saved[i] >= 0.0 && saved[i] <= 1.0) && saved[i] != -1.0)
            why << "the processor saves " << saved[i] << " for " << i << ", which it cannot run; ";
    if ((saved[10] != 0.0) != hostBypass) why << "the processor saves another bypass; ";
    return why.str();
}

// Empty when the processor runs the values a controller values message
// handed it and saves them, and the controller is as it was; otherwise what
// differs.
inline std::string messageDisagreement(const Vst3Sides& before, const Vst3Sides& after,
                                       const double (&sent)[11])
{
    std::ostringstream why;
    const QorTestSupport::ProcessorRuns handed = QorTestSupport::runsFor(
        sent[kParamIn], sent[kParamChannel], sent[kParamZeroDbRef], sent[kParamPeakHold]);
    if (after.runs != handed)
        why << "the processor runs " << after.runs << ", it was handed " << handed << "; ";
    const bool bypass = sent[10] >= 0.5;
    if (after.bypassed != bypass)
        why << "the processor runs bypass " << after.bypassed << ", it was handed " << sent[10]
            << "; ";
    double expected[11];
    std::memcpy(expected, sent, sizeof expected);
    expected[10] = bypass ? 1.0 : 0.0;
    // A slot the values leave without one keeps what the processor saved.
    for (int i = 0; i < 10; ++i)
        if (sent[i] == -1.0 && before.component.size() == sizeof expected)
            std::memcpy(&expected[i], before.component.data() + 8 * i, 8);
    if (after.component.size() != sizeof expected ||
        std::memcmp(after.component.data(), expected, sizeof expected) != 0)
        why << "the processor saves other values than it was handed; ";
    if (after.controller != before.controller || after.hostValues != before.hostValues)
        why << "the controller changed; ";
    return why.str();
}
} // namespace QorTestHost
