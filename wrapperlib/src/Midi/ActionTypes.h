#pragma once

/** The action vocabulary of controller definition files: the 12 type names in file order
    (the position is the stored type), with what each type accepts and the protocol versions
    that have a frame writer. */

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Corvell::WrapperLib
{

enum ActionType : uint64_t
{
    kActionSetValue = 0,
    kActionSetLed = 1,
    kActionSetLedColor = 2,
    kActionLcd = 3,
    kActionSendCurrentValues = 4,
    kActionRpn = 5,
    kActionNrpn = 6,
    kActionSetValueWide = 7,
    kActionSetLedColorString = 8,
    kActionConnect = 9,
    kActionSetProperty = 10,
    kActionSoftConnect = 11,
    kActionTypeCount = 12
};

struct ActionTypeInfo
{
    std::string_view mName;
    /** Bit v set: protocol version v has a writer (bits 1 to 3). */
    uint8_t mVersions;
    /** The version attribute is read; otherwise the version is 1. */
    bool mReadsVersion;
    bool mAllowsOnValue;
    /** Items (itemid, item, multiple_item) are required; otherwise refused. */
    bool mNeedsItems;
    bool mAllowedAtInit;
};

inline constexpr std::array<ActionTypeInfo, kActionTypeCount> kActionTypes { {
    { "set_value", 0b0110, true, true, true, true },
    { "set_led", 0b0110, true, true, true, true },
    { "set_led_color", 0b0100, true, true, true, true },
    { "lcd", 0b1100, true, false, false, false },
    { "send_current_values", 0b0000, false, false, false, true },
    { "rpn", 0b1110, false, true, true, true },
    { "nrpn", 0b1110, false, true, true, true },
    { "set_value_wide", 0b0100, true, true, true, true },
    { "set_led_color_string", 0b1100, true, false, true, true },
    { "connect", 0b1000, true, true, true, true },
    { "set_property", 0b1000, true, true, true, true },
    { "soft_connect", 0b1000, true, false, false, false },
} };

inline constexpr int32_t kMaxProtocolVersion = 3;

/** The type of a name (exact match); none for an unknown name. */
constexpr std::optional<ActionType> FindActionType(std::string_view name) noexcept
{
    for (size_t i = 0; i < kActionTypes.size(); ++i)
        if (kActionTypes[i].mName == name)
            return static_cast<ActionType>(i);
    return std::nullopt;
}

constexpr bool HasWriterFor(uint64_t type, int32_t version) noexcept
{
    return type < kActionTypeCount && version >= 1 && version <= kMaxProtocolVersion
        && (kActionTypes[type].mVersions & (1u << version)) != 0;
}

} // namespace Corvell::WrapperLib
