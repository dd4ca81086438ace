/*
 * Keeps the panel's lookup keys, signal and slot names, and spoken texts as compile-time
 * constants, so code that shares a name can share one spelling. The compiler checks the
 * identifiers but not the text behind them: a changed string still builds and simply stops
 * matching its counterpart. The constants are inline, so several source files can include them
 * without duplicate definitions. Two arrays at the end of the signal and slot groups gather the
 * names for registration, and their order matters as well as their content.
 */
#pragma once

// The names the preset browser panel exchanges with the GUI XML, the signal/slot layer and the
// preferences.

#include <array>
#include <string_view>

namespace Corvell::JuceCorvellLib::PresetBrowserNames
{

inline constexpr std::string_view kTag = "presetbrowser";
// The leading underscore is part of the text, so it can be appended without a separator:
// "presetbrowser" becomes "presetbrowser_Listener".
inline constexpr std::string_view kListenerSuffix = "_Listener";

// Children, looked up by name among all descendants.
inline constexpr const char* kFilterButton = "filter_button";
// Child names mix lower case with underscores and capitalised words with spaces. Copy them
// exactly; a name that matches no child makes FindDescendant return null instead of failing the
// build.
inline constexpr const char* kClearSearchButton = "clear_searchbar_button";
inline constexpr const char* kResultList = "PRL Body";
inline constexpr const char* kResultHeader = "PRL Header";
inline constexpr const char* kSearchBar = "searchbar";
inline constexpr const char* kLikedSoundsButton = "Liked Sounds Button";
inline constexpr const char* kAllSoundsButton = "All Sounds Button";
inline constexpr const char* kSoundBanksButton = "Browser Sound Banks Button";
inline constexpr const char* kHomePageButton = "Home Page Button";
inline constexpr const char* kHomePanel = "Home Panel";
inline constexpr const char* kUserFilterButton = "User Filter Button";
inline constexpr const char* kCurrentTagTitle = "Browse Panel Title Current Tag";
inline constexpr const char* kGridFilterPanel = "Grid Filter Panel";
inline constexpr const char* kListFiltersContainer = "List Filters Container";
// The designers list has a visibility slot in kSlots but no button name among these constants,
// unlike variations, types, characteristics and packs.
inline constexpr const char* kVariationsFilterButton = "Variations Filter Button";
inline constexpr const char* kTypesFilterButton = "Types Filter Button";
inline constexpr const char* kCharacteristicsFilterButton = "Characteristics Filter Button";
inline constexpr const char* kPacksFilterButton = "Packs Filter Button";

// Shared components of the whole view.
inline constexpr const char* kMessagePopup = "MessagePopup";
inline constexpr const char* kInfoBeautyShot = "Info Beauty Shot";
// This is a folder path, not a component name. Its trailing slash lets a file name be appended
// directly. The double-underscore words sit inside a string literal, so the preprocessor leaves
// them as they are.
inline constexpr const char* kBeautyShotFolder = "__SHARED__/images/zy8_images/bmp/__SIZE__/instruments/";

// Preferences of the result list (slot 0, float values).
inline constexpr const char* kColumn2TypePreference = "Pref_presetbrowserresultlist_column2_type";
inline constexpr const char* kFavoritesPreference = "Pref_presetbrowserresultlist_favorites";
inline constexpr const char* kFeaturedPreference = "Pref_presetbrowserresultlist_featured";
// Used by the store page and the sound-design export.
inline constexpr const char* kPacksViewedCountPreference = "Pref_Tonebazaar_PacksViewedCount";
// Unlike the other preference keys here, this one has no "Pref_" prefix. Changing the text of a
// key makes values stored under the old text unreachable.
inline constexpr const char* kSoundDesignExportFolderPreference = "SoundDesign_export_folder_path";

// Signals, in registration order.
inline constexpr const char* kNewPresetToDisplay = "NewPresetToDisplay";
// Plain C strings fit the Emit overloads, which take const char*. Compare such names by content,
// since == on two pointers compares addresses.
inline constexpr const char* kResultListSelectionChanged = "ResultListSelectionChanged";
inline constexpr const char* kShowHideBanksPanel = "ShowHideBanksPanel";
inline constexpr const char* kShowHideSearchAndFiltersPanel = "ShowHideSearchAndFiltersPanel";
inline constexpr const char* kSetBankName = "SetBankName";
inline constexpr const char* kSetBankImage = "SetBankImage";
inline constexpr const char* kCloseFilterPanels = "CloseFilterPanels";
inline constexpr const char* kOpenGuiPageLibrary = "OpenGuiPageLibrary";
inline constexpr const char* kOpenGuiPageExplore = "OpenGuiPageExplore";
inline constexpr const char* kOpenGuiPageInstrument = "OpenGuiPageInstrument";
inline constexpr const char* kShowHideResultButton = "ShowHideResultButton";
inline constexpr const char* kOpenSidePanelSettings = "OpenSidePanelSettings";
inline constexpr const char* kCloseSidePanelSettings = "CloseSidePanelSettings";
inline constexpr const char* kHideShowMidiAssignPanel = "HideShowMidiAssignPanel";

// The size is written out, so it must change with the list. A fifteenth name with the size left at
// 14 does not compile, but removing one name does, and leaves a null pointer in the last element.
inline constexpr std::array<const char*, 14> kSignals = {
    kNewPresetToDisplay,    kResultListSelectionChanged, kShowHideBanksPanel,   kShowHideSearchAndFiltersPanel,
    kSetBankName,           kSetBankImage,               kCloseFilterPanels,    kOpenGuiPageLibrary,
    kOpenGuiPageExplore,    kOpenGuiPageInstrument,      kShowHideResultButton, kOpenSidePanelSettings,
    kCloseSidePanelSettings, kHideShowMidiAssignPanel,
};

// Slots, in registration order.
inline constexpr std::array<const char*, 25> kSlots = {
    "SetSelectedPreset",
    "ClearAllFilters",
    "UpdateSearchBar",
    "UpdateResultListToCurrentPreset",
    "SelectPackInBrowser",
    "SelectVariation",
    "ScrollToCurrentPresetOnResultList",
    "SetRandomPresetMode",
    "SwitchToFilterModePreset",
    "SetHomeMode",
    "SetExploreMode",
    "SetLikedMode",
    "SetTagsMode",
    "ToggleUserMode",
    "SelectFirstPreset",
    "FocusResultList",
    "FocusSearchBar",
    "HandleTabSwitch",
    "SetVariationsFilterVisible",
    "SetTypesFilterVisible",
    "SetCharacteristicsFilterVisible",
    "SetPacksFilterVisible",
    "SetDesignersFilterVisible",
    "SetCurrentTag",
    "SelectMidiController",
};

// Accessible texts.
inline constexpr const char* kLikedSoundsTitle = "Liked presets";
inline constexpr const char* kLikedSoundsDescription = "Opens the liked presets tab";
// Each user filter title states the current state and then what Enter will do, so the On text
// offers all presets and the Off text only the user's. The title has to follow the button's state,
// or both halves are wrong.
inline constexpr const char* kUserFilterOnTitle =
    "User Filter: On. Currently filters only the user's presets. Press Enter to filter all presets.";
inline constexpr const char* kUserFilterOffTitle =
    "User Filter: Off. Currently filters all presets. Press Enter to filter only the user's presets.";
// Text with spaces for announcing, distinct from the slot name "ClearAllFilters"; the two are not
// interchangeable.
inline constexpr const char* kClearAllFiltersAnnouncement = "Clear all filters";

} // namespace Corvell::JuceCorvellLib::PresetBrowserNames
