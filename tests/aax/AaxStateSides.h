#pragma once
// What an instance of our AAX test host holds of a state, and whether its
// parts agree: both chunks as the plug-in saves them, the values the host
// reads and what the processor runs. Shared by the state tests and the
// chunk fuzzer.

#include "AaxHost.h"
#include "AaxIdentifiers.h"
#include "ProcessorRuns.h"
#include "ProductStateBytes.h"
#include "QorKestrinEffect.h"

#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace AaxTestHost
{
constexpr AAX_CTypeID kProductChunk = AAX_FourCC("All ");
constexpr AAX_CTypeID kControlsChunkId = AAX_FourCC("elck");
// The two words that close an 'All ' chunk.
constexpr uint8_t kProductTrailer[8] = {0, 0, 0x30, 0, 0, 0, 0x30, 0};
constexpr int kStateIndices[] = {kParamIn,        kParamChannel, kParamPeak,    kParamRms,
                                 kParamZeroDbRef, kParamRange,   kParamPeakHold};

struct AaxSides
{
    std::vector<uint8_t> product;   // the 'All ' data without its trailer
    std::vector<uint8_t> controls;  // the 'elck' data
    std::vector<double> hostValues; // of kStateIndices, then the master bypass
    QorTestSupport::ProcessorRuns runs;

    bool operator==(const AaxSides& o) const
    {
        return product == o.product && controls == o.controls && hostValues == o.hostValues &&
               runs == o.runs;
    }
};

inline std::vector<uint8_t> savedChunkData(AAX_IEffectParameters& parameters, AAX_CTypeID id)
{
    uint32_t size = 0;
    if (parameters.GetChunkSize(id, &size) != AAX_SUCCESS) return {};
    std::vector<char> chunk(AAX_ChunkAllocationSize(size));
    auto* header = reinterpret_cast<AAX_SPlugInChunk*>(chunk.data());
    if (parameters.GetChunk(id, header) != AAX_SUCCESS || header->fSize < 0) return {};
    return std::vector<uint8_t>(header->fData, header->fData + header->fSize);
}

inline AAX_Result loadChunkData(AAX_IEffectParameters& parameters, AAX_CTypeID id,
                                const std::vector<uint8_t>& data)
{
    std::vector<char> chunk(AAX_ChunkAllocationSize(static_cast<uint32_t>(data.size())));
    auto* header = reinterpret_cast<AAX_SPlugInChunk*>(chunk.data());
    header->fSize = static_cast<int32_t>(data.size());
    header->fChunkID = id;
    if (!data.empty()) std::memcpy(header->fData, data.data(), data.size());
    return parameters.SetChunk(id, header);
}

// An 'All ' chunk's data for a product state.
inline std::vector<uint8_t> productChunkData(const std::vector<uint8_t>& state)
{
    std::vector<uint8_t> data = state;
    data.insert(data.end(), kProductTrailer, kProductTrailer + sizeof kProductTrailer);
    return data;
}

// Once the timer and a block have carried what was set to the processor.
inline AaxSides sidesOf(Instance& instance)
{
    instance.timer();
    std::vector<float> in(64), left(64), right(64);
    instance.process({in.data(), in.data()}, {left.data(), right.data()}, 64);
    AaxSides sides;
    sides.product = savedChunkData(*instance.parameters, kProductChunk);
    if (sides.product.size() >= sizeof kProductTrailer)
        sides.product.resize(sides.product.size() - sizeof kProductTrailer);
    sides.controls = savedChunkData(*instance.parameters, kControlsChunkId);
    for (int index : kStateIndices)
        sides.hostValues.push_back(instance.value(aaxParameterIds[index]));
    sides.hostValues.push_back(instance.value(kMasterBypassId));
    sides.runs = QorTestSupport::runsOf(
        *reinterpret_cast<const QorKestrinEffect*>(instance.block(kFieldEffect)));
    return sides;
}

// The values of a controls chunk by parameter id; empty when it does not parse.
inline std::map<std::string, double> controlsValues(const std::vector<uint8_t>& data)
{
    std::map<std::string, double> values;
    if (data.size() < 4) return values;
    uint32_t count;
    std::memcpy(&count, data.data(), 4);
    size_t at = 4;
    for (uint32_t i = 0; i < count; ++i)
    {
        if (at >= data.size()) return {};
        const size_t length = data[at++];
        if (data.size() - at < length + 8) return {};
        const std::string id(reinterpret_cast<const char*>(&data[at]), length);
        double value;
        std::memcpy(&value, &data[at + length], 8);
        values[id] = value;
        at += length + 8;
    }
    return values;
}

// Empty when the processor runs what the host reads and the controls chunk
// saves it, and with withProductState the product state too; otherwise what
// differs. (A controls chunk the host loads sets the host's values only, as
// the host's own updates from a chunk do: the product state keeps its own.)
inline std::string disagreement(const AaxSides& s, bool withProductState = true)
{
    std::ostringstream why;
    const auto& v = s.hostValues;
    const QorTestSupport::ProcessorRuns shown = QorTestSupport::runsFor(v[0], v[1], v[4], v[6]);
    if (s.runs != shown)
        why << "the processor runs " << s.runs << ", the host shows " << shown << "; ";
    const QorTestSupport::SavedState product = QorTestSupport::readSavedState(s.product);
    if (!product.valid)
        why << "no product state saved; ";
    else if (withProductState)
    {
        if (static_cast<float>(product.in) != static_cast<float>(v[0]) ||
            static_cast<float>(product.channel) != static_cast<float>(v[1]))
            why << "the product state saves IN " << product.in << " Channel " << product.channel
                << ", the host shows " << v[0] << " " << v[1] << "; ";
        for (size_t k = 2; k < 7; ++k)
            if (product.values[kStateIndices[k]] != static_cast<float>(v[k]))
                why << "the product state saves " << product.values[kStateIndices[k]] << " for "
                    << kStateIndices[k] << ", the host shows " << v[k] << "; ";
    }
    const std::map<std::string, double> controls = controlsValues(s.controls);
    for (size_t k = 0; k < 7; ++k)
    {
        const auto found = controls.find(aaxParameterIds[kStateIndices[k]]);
        if (found == controls.end() || found->second != v[k])
            why << "the controls chunk saves another value for " << kStateIndices[k] << "; ";
    }
    return why.str();
}
} // namespace AaxTestHost
