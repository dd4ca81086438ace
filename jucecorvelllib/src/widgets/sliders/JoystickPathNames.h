#pragma once

#include <array>
#include <cstdint>
#include <string_view>

/** The names the joystick path exchanges with the GUI XML and the signal/slot layer. */
namespace Corvell::JuceCorvellLib::JoystickPathNames
{

inline constexpr std::string_view kTag = "joystick-path";

inline constexpr std::string_view kGenerateRandomPathSlot = "GenerateRandomPath";
inline constexpr std::string_view kResetPathSlot = "ResetPath";

inline constexpr std::string_view kNbPoints = "nb-points";
inline constexpr std::string_view kMinPoints = "min-points";
inline constexpr std::string_view kPointImageIndex = "pt-img-index";
inline constexpr std::string_view kSegmentColor = "segment-color";
inline constexpr std::uint32_t kDefaultSegmentColour = 0xff358abeu;

/** Where a role's parameter goes in the path's layout: a block of one id per point (the
    role's id and the ones after it), or one single entry after the four blocks. */
struct RoleSlot
{
    std::string_view mRole;
    bool mBlock;
    /** The block's number (0 X, 1 Y, 2 rate synced, 3 rate unsynced) or the single entry's
        offset after the blocks. */
    int mPosition;
};

/** Tested in this order; the first role a parameter's title contains decides. */
inline constexpr std::array<RoleSlot, 12> kRoleSlots {{
    {"First Point X", true, 0},
    {"First Point Y", true, 1},
    {"First Point Rate Synced", true, 2},
    {"First Point Rate UnSynced", true, 3},
    {"Last Active Point Index", false, 0},
    {"Edited Point", false, 3},
    {"Edited X", false, 4},
    {"Edited Y", false, 5},
    {"Edited Rate Synced", false, 6},
    {"Edited Rate UnSynced", false, 7},
    {"Feedback Next Point", false, 1},
    {"Feedback Position In Segment", false, 2},
}};

inline constexpr std::string_view kMissingXYError = "JoystickPath mandatory X or Y param missing";
inline constexpr std::string_view kMissingFeedbackError = "JoystickPath mandatory feedback param missing";

} // namespace Corvell::JuceCorvellLib::JoystickPathNames
