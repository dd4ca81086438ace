#pragma once

/** MIDI controllers as parameters: the block of 2080 helper parameters (16 channels x 130
    controllers: 0..127 continuous controllers, 128 channel pressure, 129 pitch bend), and the
    lookups of the fixed and the per-channel controller assignments that answer the host's
    MIDI-mapping query.
    @code
    int32_t index = 0;
    if (FindMidiCCAssignment(key, channel, 129, index) == kMidiMappingFound) ...
    @endcode
*/

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Corvell::WrapperLib
{

/** The result codes of the VST3 MIDI-mapping query (kResultOk, kResultFalse). */
inline constexpr int32_t kMidiMappingFound = 0;
inline constexpr int32_t kMidiMappingNotFound = 1;

inline constexpr int32_t kMidiControllersPerChannel = 130;
inline constexpr int32_t kMidiChannels = 16;
inline constexpr int32_t kMidiAftertouchController = 128;
inline constexpr int32_t kMidiPitchBendController = 129;
/** The MPE global (master) channel in the channel-controller map. */
inline constexpr int32_t kMpeGlobalChannel = -1;

/** The name of the helper of controller `controller` on channel `channel` (0-based):
    "MIDI CC helper 7 [3]" for controller 7 on channel 2. */
std::string MakeMidiCCHelperName(int32_t channel, int32_t controller);

/** The first helper index of the instrument; 0xFFFFFFFF for an unknown key or an instrument
    without helpers. */
uint32_t GetFirstMIDICCHelperIndexOrNone(int32_t instrumentKey) noexcept;

/** first <= vstIndex < first + 2080. */
constexpr bool IsMIDICCHelperParam(uint32_t firstHelperIndex, uint32_t vstIndex) noexcept
{
    return vstIndex >= firstHelperIndex
           && static_cast<uint64_t>(vstIndex) < static_cast<uint64_t>(firstHelperIndex) + kMidiChannels * kMidiControllersPerChannel;
}

/** kMidiMappingFound and the parameter index when a parameter is tied to the controller on
    every channel; kMidiMappingNotFound otherwise, also for an unknown key. */
int32_t FindFixedMidiCCAssignment(int32_t instrumentKey, int32_t controller, int32_t& outIndex) noexcept;

/** The same as FindFixedMidiCCAssignment. */
inline int32_t FindFixedCCAssignment(int32_t instrumentKey, int32_t controller, int32_t& outIndex) noexcept
{
    return FindFixedMidiCCAssignment(instrumentKey, controller, outIndex);
}

/** kMidiMappingFound and the parameter index when exactly (channel, controller) is assigned
    (channel -1: the MPE global channel); kMidiMappingNotFound otherwise. */
int32_t FindMidiCCAssignment(int32_t instrumentKey, int32_t channel, int32_t controller, int32_t& outIndex) noexcept;

struct FixedMidiCCAssignment
{
    std::string_view parameterName;
    int32_t controller;
};

/** The reserved parameters that content loading ties to a controller on every channel. */
inline constexpr std::array<FixedMidiCCAssignment, 14> kFixedMidiCCAssignments = { {
    { "VST3_PitchBend", 129 },
    { "VST3_AfterTouch", 128 },
    { "VST3_CtrlSustainOnOff", 64 },
    { "VST3_CtrlSustenutoOnOff", 66 },
    { "VST3_CtrlSoftPedalOnOff", 67 },
    { "VST3_CtrlExpression", 11 },
    { "VST3_CtrlModWheel", 1 },
    { "VST3_CtrlBreath", 2 },
    { "VST3_CtrlAllNotesOff", 123 },
    { "VST3_CtrlAllSoundsOff", 120 },
    { "VST3_CtrlOmniModeOff", 124 },
    { "VST3_CtrlOmniModeOn", 125 },
    { "VST3_CtrlPolyModeOnOff", 126 },
    { "VST3_CtrlPolyModeOn", 127 },
} };

struct ChannelMidiCCAssignment
{
    std::string_view parameterName; ///< the name itself, or its prefix when perChannel
    int32_t channel;                ///< -1: the MPE global channel; ignored when perChannel
    int32_t controller;
    bool perChannel;                ///< one parameter per channel n = 0..15, named prefix + n
};

/** The per-channel (MPE) assignments that content loading makes. */
inline constexpr std::array<ChannelMidiCCAssignment, 6> kChannelMidiCCAssignments = { {
    { "MPE_PitchBend_", 0, 129, true },
    { "MPE_Aftertouch_", 0, 128, true },
    { "MPE_Brightness_", 0, 74, true },
    { "MPE_GlobalBrightness", -1, 74, false },
    { "VST3_PitchBend", -1, 129, false },
    { "VST3_AfterTouch", -1, 128, false },
} };

class InstrumentParamDesc;

/** Registers every assignment of the two tables above in `table` (names the instrument does
    not declare are skipped). */
void AssignDefaultMidiCCs(InstrumentParamDesc& table);

} // namespace Corvell::WrapperLib
