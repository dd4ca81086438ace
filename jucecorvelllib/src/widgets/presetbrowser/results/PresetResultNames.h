/*
 * Defines these names as inline string constants, one shared object each for all including files.
 * They sit in two namespaces because the list and the drop target both have a
 * kStartDraggingPreset: the list emits a signal of that name and the target has a slot of that
 * name. Signals and slots are looked up by text, so changing a value here also means changing the
 * XML that uses it.
 */
#pragma once

// The names the preset result list, its header and the preset drop target exchange with the
// GUI XML and the signal/slot layer.

#include <string>

namespace Corvell::JuceCorvellLib
{

namespace PresetResultNames
{
inline const std::string kListTag = "presetbrowserresultlist";
inline const std::string kHeaderTag = "presetbrowserresultlistheader";
inline const std::string kDisplayOnlyPresetName = "display-only-preset-name";
inline const std::string kDisplayOnlyTwoColumns = "display-only-two-columns";
inline const std::string kFeaturedIconOffset = "featured-icon-middle-offset-x";
// Looked up among the numeric constants, not among the attributes of the list's node.
inline const std::string kUsingPlaylistsConstant = "IS_USING_PLAYLISTS";
// Passed to JUCE as the drag description; DropPresetComponent does not look at it but tests the
// type of the source component.
inline const std::string kDragDescription = "ROW_PRESET_DRAG";
inline const std::string kIconFont = "Corvell.ttf";

inline const std::string kStartDraggingPreset = "StartDraggingPreset";
inline const std::string kStartDraggingPresetList = "StartDraggingPresetList";
inline const std::string kPresetDropped = "PresetDropped";
// Serves the list twice, as the name of a slot and of the signal that slot emits.
inline const std::string kOpenRecommendation = "OpenRecommendation";
inline const std::string kEscapePressed = "EscapePressed";
inline const std::string kCreateNewPlaylist = "CreateNewPlaylist";
inline const std::string kNbPresetsChanged = "NbPresetsChanged";
inline const std::string kNumSelectedText = "NumSelectedText";
inline const std::string kNumSelectedShowResultsText = "NumSelectedShowResultsText";

// The leading space is part of this text and of the next two.
inline const std::string kFavoritesButton = " Favorites Button";
inline const std::string kFeaturedButton = " Featured Button";
inline const std::string kRandomButton = " Random";
inline const std::string kMissingPrefix = "PRL component is missing : PRL Header";
} // namespace PresetResultNames

namespace DropPresetNames
{
inline const std::string kTag = "droppresetcomponent";
inline const std::string kSlot = "slot";
inline const std::string kDragOnly = "drag_only";
inline const std::string kFgDragColor = "fg_drag_color";
inline const std::string kSlotToLoad = "SlotToLoad";
inline const std::string kDragEnteredOnDragOnly = "DragEnteredOnDragOnly";
inline const std::string kDragEnter = "DragEnter";
inline const std::string kDragExit = "DragExit";
inline const std::string kDragIsOver = "DragIsOver";
inline const std::string kStartDraggingPreset = "StartDraggingPreset";
inline const std::string kDisableDropPreset = "DisableDropPreset";
} // namespace DropPresetNames

} // namespace Corvell::JuceCorvellLib
