/*
 * Supplies compile-time names for two related combo box tags, covering their XML attributes, slots
 * and signals, plus one default text and one error message. The constants are string_views over
 * literals, so they need no start-up construction and stay valid for the whole run. Code that
 * needs a std::string has to convert them explicitly.
 */
#pragma once

#include <string_view>

/** The tags, attributes, slots and signals of the local preset combo boxes. */
namespace Corvell::JuceCorvellLib::LocalPresetComboNames
{

inline constexpr std::string_view kTag = "localpresetcombobrowser";
// Begins with the whole of kTag, so the two must be told apart by comparing full strings; a prefix
// test for kTag would accept both.
inline constexpr std::string_view kControlledTag = "localpresetcombobrowser_controlled";

inline constexpr std::string_view kParam = "param";
inline constexpr std::string_view kBrowserTextColor = "browser-text-color";
inline constexpr std::string_view kBrowserHoverColor = "browser-hover-color";
inline constexpr std::string_view kBrowserHeader = "browser-header";
inline constexpr std::string_view kNoneText = "none-text";
// A value and not an attribute name, unlike its neighbours.
inline constexpr std::string_view kDefaultNoneText = "None";
inline constexpr std::string_view kShowPresetName = "show-preset-name";
inline constexpr std::string_view kShowSave = "show-save";
inline constexpr std::string_view kCustomItem = "custom-item";
inline constexpr std::string_view kTargetId = "target-id";
inline constexpr std::string_view kUseGlobal = "use-global";
/** The controlled form only. */
inline constexpr std::string_view kTargetIdOffset = "target-id-offset";

inline constexpr std::string_view kUnselectPreset = "UnselectPreset";
inline constexpr std::string_view kCloseSavePopup = "CloseSavePopup";
inline constexpr std::string_view kReloadCurrentPreset = "ReloadCurrentPreset";
inline constexpr std::string_view kSaveGlobal = "SaveGlobal";
inline constexpr std::string_view kLoadGlobal = "LoadGlobal";
inline constexpr std::string_view kSetNextItem = "SetNextItem";
inline constexpr std::string_view kSetPreviousItem = "SetPreviousItem";
inline constexpr std::string_view kCustomItemClicked = "CustomItemClicked";
inline constexpr std::string_view kGlobalPresetClicked = "GlobalPresetClicked";

// A whole sentence for reporting, not a name to be matched.
inline constexpr std::string_view kNotDiscrete = "Local Preset Combo Browser Controlled: parameter must be discrete.";

} // namespace Corvell::JuceCorvellLib::LocalPresetComboNames
