#pragma once
// The AAX deliverable's identifiers, the fields of its algorithm context and
// the tables built at load that description, parameters, processing and GUI
// share.

#include "AAX.h"
#include "ParameterTable.h"

constexpr AAX_CTypeID kQorManufacturerId = AAX_FourCC("Qorv");
constexpr AAX_CTypeID kQorProductId = AAX_FourCC("Qokn");
constexpr AAX_CTypeID kQorPlugInIdMono = AAX_FourCC("Qokm");
constexpr AAX_CTypeID kQorPlugInIdStereo = AAX_FourCC("Qoks");
constexpr AAX_CTypeID kQorPlugInIdMonoToStereo = AAX_FourCC("Qokx");
constexpr AAX_CTypeID kQorPlugInIdAudioSuite = AAX_FourCC("Qoka");
constexpr AAX_CTypeID kQorInputMeterId = AAX_FourCC("mtrI");
constexpr AAX_CTypeID kQorOutputMeterId = AAX_FourCC("mtrO");
constexpr AAX_CTypeID kQorProductChunkId = AAX_FourCC("All ");

constexpr char kQorEffectId[] = "com.brelvik.qor.kestrin";
constexpr char kQorPageTableFile[] = "QorKestrinPageTables.xml";
constexpr char kMasterBypassId[] = "MasterBypassID";

// AaxAlgorithmContext: one pointer per field index.
enum AaxField : AAX_CFieldIndex
{
    kFieldMasterBypass = 0,
    kFieldFirstParameterPort = 1, // product parameter i is port i + 1, for i 0 to 9
    kFieldAudioIn = 11,
    kFieldAudioOut = 12,
    kFieldBufferLength = 13,
    kFieldSampleRate = 14,
    kFieldMeterTaps = 15,
    kFieldMidiInput = 16,
    kFieldTransportNode = 18,
    kFieldParameterBlock = 19,
    kFieldLatency = 20,
    kFieldLastSampleRate = 21,
    kFieldEffect = 22,
    kFieldMailbox = 23,
    kFieldReserved = 24,
    kAlgorithmFieldCount = 25,
};

constexpr int kPortParameterCount = 10;
constexpr uint32_t kPortPacketSize = 4;
constexpr uint32_t kParameterBlockSize = 1432;
constexpr uint32_t kLatencyBlockSize = 4;
constexpr uint32_t kLastSampleRateBlockSize = 4;
constexpr uint32_t kEffectBlockSize = 61624;
constexpr uint32_t kMailboxBlockSize = 2064;
constexpr uint32_t kReservedBlockSize = 2064;

constexpr int kMeterTapCount = 66;
constexpr int kCustomMeterCount = 64;
constexpr int kAaxParameterIdSize = 32;
constexpr uint32_t kQorPackageVersion = 0x10001;

// 'mtrI', 'mtrO', then the 64 custom meters; custom meter k is tap k + 2.
extern const AAX_CTypeID aaxMeterIds[kMeterTapCount];
// Product output index carried by custom meter k, -1 from the end of the list.
extern int meterParameterIndices[kCustomMeterCount];
// True for the product indices whose port value reaches the processor.
extern bool aaxPortParameterEnabled[kPortParameterCount];
// "%d: %s" of each product index and its name: ids and names of the host
// parameters.
extern char aaxParameterIds[kParameterCount][kAaxParameterIdSize];

void fillMeterParameterIndices(int (&indices)[kCustomMeterCount]);
// The product index whose id equals the text, -1 when none.
int parameterIndexFromId(AAX_CParamID id);
