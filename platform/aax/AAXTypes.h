#pragma once

/** The basic values of the AAX plug-in interface as this project uses it: result codes,
    four-character identifiers, stem formats, property and notification identifiers, the
    view container types and the point record of view sizes.

    Our own declarations for Linux, where no AAX library exists; the numbers are those the
    bridge and its hosts exchange.
*/

#include <cstdint>

using AAX_Result = int32_t;
using AAX_CTypeID = uint32_t;
using AAX_CParamID = const char*;
using AAX_CFieldIndex = int32_t;
using AAX_CPropertyValue = int32_t;
using AAX_CProcPtrID = int32_t;

inline constexpr AAX_Result AAX_SUCCESS = 0;
inline constexpr AAX_Result AAX_ERROR_UNKNOWN_PARAMETER = -20001;
inline constexpr AAX_Result AAX_ERROR_NO_OBJECT = -20004;
inline constexpr AAX_Result AAX_ERROR_CHUNK_INDEX = -20006;
inline constexpr AAX_Result AAX_ERROR_CHUNK_ID = -20007;
inline constexpr AAX_Result AAX_ERROR_CHUNK_SIZE = -20008;

/** Four characters as one 32-bit value, the first in the most significant byte. */
constexpr AAX_CTypeID AAX_FourCC(const char (&text)[5]) noexcept
{
    return (static_cast<AAX_CTypeID>(static_cast<unsigned char>(text[0])) << 24)
        | (static_cast<AAX_CTypeID>(static_cast<unsigned char>(text[1])) << 16)
        | (static_cast<AAX_CTypeID>(static_cast<unsigned char>(text[2])) << 8)
        | static_cast<AAX_CTypeID>(static_cast<unsigned char>(text[3]));
}

/** Channel layouts of the effect's input and output. */
enum AAX_EStemFormat : int32_t
{
    AAX_eStemFormat_None = 0,
    AAX_eStemFormat_Mono = 1,
    AAX_eStemFormat_Stereo = 0x00010002
};

/** Plug-in categories of an effect description. */
inline constexpr uint32_t AAX_ePlugInCategory_SWGenerators = 0x00000800;

/** Property identifiers of an algorithm's property map. */
enum AAX_EProperty : int32_t
{
    AAX_eProperty_ManufacturerID = 11,
    AAX_eProperty_ProductID = 12,
    AAX_eProperty_PlugInID_Native = 13,
    AAX_eProperty_InputStemFormat = 51,
    AAX_eProperty_OutputStemFormat = 52,
    AAX_eProperty_SupportedSampleRates = 58,
    AAX_eProperty_CanBypass = 60,
    AAX_eProperty_Unspecified116 = 116,
    AAX_eProperty_Unspecified151 = 151
};

inline constexpr AAX_CPropertyValue AAX_eSampleRateMask_All = 0x7FFFFFFF;

/** Kinds of MIDI node a render context field can be. */
enum AAX_EMIDINodeType : int32_t
{
    AAX_eMIDINodeType_LocalInput = 0,
    AAX_eMIDINodeType_LocalOutput = 1,
    AAX_eMIDINodeType_Transport = 3
};

/** Notifications a host sends to an effect's data model. */
inline constexpr AAX_CTypeID AAX_eNotificationEvent_EnteringOfflineMode = AAX_FourCC("AXof");
inline constexpr AAX_CTypeID AAX_eNotificationEvent_ExitingOfflineMode = AAX_FourCC("AXox");
inline constexpr AAX_CTypeID AAX_eNotificationEvent_PreviewState = AAX_FourCC("ASPv");

/** What the native pointer of a view container is. X11 is this platform's own addition. */
enum AAX_EViewContainerType : int32_t
{
    AAX_eViewContainer_Type_NULL = 0,
    AAX_eViewContainer_Type_NSView = 1,
    AAX_eViewContainer_Type_HIView = 2,
    AAX_eViewContainer_Type_HWND = 3,
    AAX_eViewContainer_Type_X11Window = 4
};

/** A view extent, vertical first. */
struct AAX_Point
{
    float vert = 0.0f;
    float horz = 0.0f;
};

/** Procedure-pointer ids of the two per-instance factories of an effect. */
inline constexpr AAX_CProcPtrID AAX_ProcPtrID_Create_EffectParameters = 0;
inline constexpr AAX_CProcPtrID AAX_ProcPtrID_Create_EffectGUI = 1;

/** Who caused a parameter update. */
enum AAX_EUpdateSource : int32_t
{
    AAX_eUpdateSource_Unspecified = 0,
    AAX_eUpdateSource_Parameter = 1,
    AAX_eUpdateSource_Chunk = 2
};
