#pragma once

#include <string_view>

namespace Corvell::JuceCorvellLib
{

/** Attribute, signal and menu words of the preset loader widget. */
namespace PresetLoaderWords
{
inline constexpr std::string_view kModeAttribute = "mode";                           ///< a PresetLoaderModes word
inline constexpr std::string_view kDisplayMultiChildAttribute = "display-multi-child"; ///< boolean, default true
inline constexpr std::string_view kDisplayPresetNameAttribute = "display-preset-name"; ///< boolean, default true
inline constexpr bool kDisplayMultiChildDefault = true;
inline constexpr bool kDisplayPresetNameDefault = true;
inline constexpr std::string_view kOpenPopupSignal = "PresetLoader_OpenPopup";
inline constexpr std::string_view kCurrentPresetNameHoveredSignal = "CurrentPresetNameHovered";
inline constexpr std::string_view kAllPresetsMenu = "All Presets";
inline constexpr std::string_view kAllPacksMenu = "All Packs";
inline constexpr std::string_view kFilterMenu = "Filter";
} // namespace PresetLoaderWords

/** Attribute, signal and slot words of the multi-slot preset loader widget. */
namespace MultiSlotLoaderWords
{
inline constexpr std::string_view kNbChildAttribute = "nb-child"; ///< required: no widget without it
inline constexpr std::string_view kSingleTypeAttribute = "single-type";
inline constexpr std::string_view kSingleTypeDefault = "single";
inline constexpr std::string_view kResetPresetNameAttribute = "reset-preset-name";
inline constexpr std::string_view kResetPresetNameDefault = "";
inline constexpr std::string_view kChildrenStateChangedSignal = "Children_State_Changed";
inline constexpr std::string_view kCurrentGroupChangedPresetNameSignal = "CurrentGroupChanged_PresetName";
inline constexpr std::string_view kCurrentGroupChangedIdSignal = "CurrentGroupChanged_Id";
inline constexpr std::string_view kSingleWasResetSignal = "SingleWasReset";
inline constexpr std::string_view kPresetChangedSlot = "presetchanged";
inline constexpr std::string_view kPresetModifiedSlot = "presetmodified";
inline constexpr std::string_view kEditPreviousGroupSlot = "EditPreviousGroup";
inline constexpr std::string_view kEditNextGroupSlot = "EditNextGroup";
inline constexpr std::string_view kSetSingleNameSlot = "SetSingleName";
} // namespace MultiSlotLoaderWords

} // namespace Corvell::JuceCorvellLib
