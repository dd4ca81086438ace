#pragma once

/** The words of the MIDI assignment list: its tags and attributes, the column titles, the
    row menu and the names of the row editors. */

#include <array>
#include <string_view>

namespace Corvell::JuceCorvellLib::MidiAssignmentNames
{

inline constexpr std::string_view kListTag = "midiassignmentresultlist";
inline constexpr std::string_view kHeaderTag = "midiassignmentresultlistheader";

inline constexpr std::string_view kSliderMargin = "slider-margin";
inline constexpr std::string_view kSliderEmptyColour = "slider-empty-color";
inline constexpr std::string_view kSliderFillColour = "slider-fill-color";
inline constexpr std::string_view kSliderBorderColour = "slider-border-color";
inline constexpr std::string_view kSliderBorderThickness = "slider-border-thickness";
inline constexpr std::string_view kSliderTextColour = "slider-text-color";
inline constexpr std::string_view kSliderBackgroundTransparency = "slider-background-transparency";
inline constexpr std::string_view kControllerEditMode = "controller-edit-mode";

/** The shared button that picks the learn target from the parameter chooser. */
inline constexpr std::string_view kAssignButton = "Midi Assign From List";

struct ColumnSpec
{
    std::string_view mTitle;
    float mWidth;
    int mJustification;       ///< in the list
    int mHeaderJustification; ///< of the header's title
};

// 36: centred; 33: centred left.
inline constexpr std::array<ColumnSpec, 5> kColumns = { {
    { "Ch", 0.10f, 36, 36 },
    { "CC", 0.15f, 36, 36 },
    { "Control", 0.35f, 33, 33 },
    { "Min", 0.20f, 36, 33 },
    { "Max", 0.20f, 36, 33 },
} };

inline constexpr std::string_view kNone = "-";
inline constexpr std::string_view kBadColumn = "Out of bound column index in MidiAssignmentResultList";

inline constexpr std::string_view kAbsolute = "Absolute";
inline constexpr std::string_view kRelative = "Relative";
inline constexpr std::string_view kDelete = "Delete";
inline constexpr std::string_view kChangeParameter = "Change Parameter";
inline constexpr std::string_view kSetRelativeLog = "Right-Click - Set Absolute/Relative";

inline constexpr std::string_view kChannelSelectorPrefix = "Channel_Selector_";
inline constexpr std::string_view kCcSelectorPrefix = "CC_Selector_";

} // namespace Corvell::JuceCorvellLib::MidiAssignmentNames
