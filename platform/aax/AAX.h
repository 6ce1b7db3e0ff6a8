#pragma once
// The basic types of our AAX layer: result codes, four-character ids, field
// indices, property ids and the enumerations that descriptions carry. Shared
// by the plug-in library and the hosts that load it.

#include <cstdint>

typedef int32_t AAX_Result;
typedef uint32_t AAX_CTypeID;
typedef int32_t AAX_CFieldIndex;
typedef int32_t AAX_CPropertyValue;
typedef const char* AAX_CParamID;

enum AAX_EError : int32_t
{
    AAX_SUCCESS = 0,
    AAX_ERROR_INVALID_PARAMETER_ID = -20001,
    AAX_ERROR_NULL_OBJECT = -20004,
    AAX_ERROR_INVALID_CHUNK_INDEX = -20006,
    AAX_ERROR_INVALID_CHUNK_ID = -20007,
    AAX_ERROR_INCORRECT_CHUNK_SIZE = -20008,
    AAX_ERROR_CHUNK_TOO_SMALL = -20011,
    AAX_ERROR_PRIVATE_DATA_SIZE = -20016,
    AAX_ERROR_INVALID_ARGUMENT = -20020,
    AAX_ERROR_UNIMPLEMENTED = -20021,
};

// A four-character code in the usual multi-character order: the first
// character is the most significant byte.
constexpr AAX_CTypeID AAX_FourCC(const char (&code)[5])
{
    return (static_cast<AAX_CTypeID>(static_cast<unsigned char>(code[0])) << 24) |
           (static_cast<AAX_CTypeID>(static_cast<unsigned char>(code[1])) << 16) |
           (static_cast<AAX_CTypeID>(static_cast<unsigned char>(code[2])) << 8) |
           static_cast<AAX_CTypeID>(static_cast<unsigned char>(code[3]));
}

enum AAX_EProperty : int32_t
{
    AAX_eProperty_ManufacturerID = 11,
    AAX_eProperty_ProductID = 12,
    AAX_eProperty_PlugInID_Native = 13,
    AAX_eProperty_PlugInID_AudioSuite = 14,
    AAX_eProperty_InputStemFormat = 51,
    AAX_eProperty_OutputStemFormat = 52,
    AAX_eProperty_CanBypass = 60,
    AAX_eProperty_Meter_Type = 200,
    AAX_eProperty_Meter_Orientation = 201,
    AAX_eProperty_Meter_Ballistics = 202,
};

enum AAX_EStemFormat : int32_t
{
    AAX_eStemFormat_Mono = 1,
    AAX_eStemFormat_Stereo = 0x10002,
};

enum AAX_EProcPtrID : int32_t
{
    kAAX_ProcPtrID_Create_EffectParameters = 0,
    kAAX_ProcPtrID_Create_EffectGUI = 1,
    kAAX_ProcPtrID_Create_EffectDirectData = 5,
};

enum AAX_EResourceType : int32_t
{
    AAX_eResourceType_PageTable = 1,
};

enum AAX_EMeterType : int32_t
{
    AAX_eMeterType_Input = 0,
    AAX_eMeterType_Output = 1,
    AAX_eMeterType_Other = 5,
};

enum AAX_EMeterOrientation : int32_t
{
    AAX_eMeterOrientation_Default = 0,
};

enum AAX_EMeterBallisticType : int32_t
{
    AAX_eMeterBallisticType_Host = 0,
    AAX_eMeterBallisticType_NoDecay = 1,
};

enum AAX_EMIDINodeType : int32_t
{
    AAX_eMIDINodeType_LocalInput = 0,
    AAX_eMIDINodeType_Transport = 3,
};

enum AAX_EDataInPortType : int32_t
{
    AAX_eDataInPortType_Buffered = 0,
};

// Where a parameter update comes from.
enum AAX_EUpdateSource : int32_t
{
    AAX_eUpdateSource_Unspecified = 0,
    AAX_eUpdateSource_Parameter = 1,
    AAX_eUpdateSource_Chunk = 2,
    AAX_eUpdateSource_Delay = 3,
};

enum AAX_EAssertPriority : int32_t
{
    AAX_eTracePriority_Normal = 3,
};

// A value the library keeps for the length of a chunk's name field.
constexpr int32_t kAAX_ChunkNameSize = 32;

// A chunk as the host and the plug-in exchange it: this header, then fSize
// bytes of data in fData. The host allocates header and data together.
struct AAX_SPlugInChunk
{
    int32_t fSize; // bytes of fData
    int32_t fVersion;
    AAX_CTypeID fManID;
    AAX_CTypeID fProdID;
    AAX_CTypeID fPlugID;
    AAX_CTypeID fChunkID;
    char fName[kAAX_ChunkNameSize];
    char fData[1];
};

// Bytes a chunk of dataSize bytes needs, header included.
constexpr uint32_t AAX_ChunkAllocationSize(uint32_t dataSize)
{
    return static_cast<uint32_t>(sizeof(AAX_SPlugInChunk)) + dataSize;
}
