/*
 * Holds nothing but text constants, usable at compile time and with no initialisation order to
 * mind. They fall into two kinds that must not be mixed up: names by which tags and components are
 * identified, where each character counts, and wording for the user.
 */
#pragma once

/** The words of the MIDI configuration menu: its tag, the components it finds, the menu
    entries and the texts of its questions. */

#include <string_view>

namespace Corvell::JuceCorvellLib::MidiConfigToolbarNames
{

// MidiComponentTags.cpp spells the same tag as a literal in its table, so a change here has to be
// made there too.
inline constexpr std::string_view kTag = "toolbar_midiconfig";
inline constexpr std::string_view kExtension = "extension";

// Some component names join their parts with underscores and others with blanks, so no spelling
// can be derived from another; each has to match the name its component carries.
inline constexpr std::string_view kMenuButton = "Toolbar_MidiConfig_MidiMenu";
inline constexpr std::string_view kConfigName = "Toolbar_MidiConfig_ConfigName";
inline constexpr std::string_view kSavePopup = "MidiSavePopup";
inline constexpr std::string_view kDiscardButton = "MidiConfig Save Buttons Discard";
inline constexpr std::string_view kCancelButton = "MidiConfig Save Buttons Cancel";
inline constexpr std::string_view kOkButton = "MidiConfig Save Buttons Ok";
inline constexpr std::string_view kSaveTitle = "MidiConfig_Save_Title";
inline constexpr std::string_view kSaveNameLabel = "Save MidiConfig Name Label";
inline constexpr std::string_view kNameEditor = "Save MidiConfig Name Editor";
inline constexpr std::string_view kControllerCombobox = "Midi_Settings_Select_MidiController";
inline constexpr std::string_view kMessagePopup = "MessagePopup";

inline constexpr std::string_view kShowHideFader = "ShowHideFader";
inline constexpr std::string_view kShowHideMidiAssign = "ShowHideMidiAssign";

inline constexpr std::string_view kMenuTitle = "MIDI Controller Configs";
// The trailing blank is part of the text and counts when the entry is compared.
inline constexpr std::string_view kSaveAs = "Save Current Config As... ";
inline constexpr std::string_view kSave = "Save Current Config";
inline constexpr std::string_view kDeleteConfig = "Delete Current Config";
inline constexpr std::string_view kSetDefault = "Set User Config As Default";
inline constexpr std::string_view kResetDefault = "Reset Factory Default Config";
inline constexpr std::string_view kImport = "Import Config";
inline constexpr std::string_view kExport = "Export Current Config";
inline constexpr std::string_view kFactorySection = "Factory";
inline constexpr std::string_view kUserSection = "User";
// Begins with a blank, so it can be appended to a name as it stands: "Studio" becomes "Studio
// (default)".
inline constexpr std::string_view kDefaultSuffix = " (default)";

inline constexpr std::string_view kEnterName = "Please enter a name for this config";
inline constexpr std::string_view kNameInUse = "This config name is already in use. Overwrite ?";
inline constexpr std::string_view kOverwrite = "Overwrite";
// Wording for a button, whereas kCancelButton is the name of a component. kOk and kOkButton, and
// kDiscard and kDiscardButton, differ in the same way.
inline constexpr std::string_view kCancel = "Cancel";
inline constexpr std::string_view kOk = "Ok";
inline constexpr std::string_view kDeleteQuestion = "Are you sure you want to delete this config?";
inline constexpr std::string_view kUnsavedTitle = "Unsaved changes on the current MIDI config will be lost.";
inline constexpr std::string_view kUnsavedQuestion = "Would you like to save your current MIDI config ?";
inline constexpr std::string_view kSaveAsButton = "Save As";
inline constexpr std::string_view kDiscard = "Discard";
inline constexpr std::string_view kImportTitle = "Import MIDI Configuration File ";
inline constexpr std::string_view kExportTitle = "Export MIDI Configuration";
inline constexpr std::string_view kCannotSave = "Cannot save MIDI configs";
inline constexpr std::string_view kNoWidget = "No widgets contains the event";

} // namespace Corvell::JuceCorvellLib::MidiConfigToolbarNames
