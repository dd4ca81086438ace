#pragma once

/** The chunk record a host hands to GetChunk and SetChunk: a 56-byte header, then the data.
    fSize counts the whole record, header included. */

#include "platform/aax/AAXTypes.h"

#include <cstddef>

struct AAX_SPlugInChunkHeader
{
    int32_t fSize;
    int32_t fVersion;
    AAX_CTypeID fManufacturerID;
    AAX_CTypeID fProductID;
    AAX_CTypeID fPlugInID;
    AAX_CTypeID fChunkID;
    char fName[32];
};

struct AAX_SPlugInChunk
{
    int32_t fSize;
    int32_t fVersion;
    AAX_CTypeID fManufacturerID;
    AAX_CTypeID fProductID;
    AAX_CTypeID fPlugInID;
    AAX_CTypeID fChunkID;
    char fName[32];
    unsigned char fData[1];  ///< fSize - 56 bytes
};

inline constexpr int32_t AAX_kChunkHeaderSize = 56;
static_assert(offsetof(AAX_SPlugInChunk, fData) == AAX_kChunkHeaderSize);
static_assert(sizeof(AAX_SPlugInChunkHeader) == AAX_kChunkHeaderSize);

/** The controls chunk every effect offers: the values of all its parameters. */
inline constexpr AAX_CTypeID AAX_kControlsChunkID = AAX_FourCC("elck");
inline constexpr const char* AAX_kControlsChunkName = "Complete Controls State";
inline constexpr int32_t AAX_kControlsChunkVersion = 1;
