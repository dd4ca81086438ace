/*
 * Names shared as plain text: two element tags, the role list, XML attribute names with two type
 * values, and signal or slot names. Being const at namespace scope in a header, the objects have
 * internal linkage, so an including source file gets its own copies, built during that file's
 * initialisation. Compare them by content, not by address.
 */
#pragma once

#include <string>
#include <vector>

/** The names the piano rolls exchange with the GUI XML and the signal/slot layer. */
namespace Corvell::JuceCorvellLib::PianoRollNames
{

const std::string kTag = "pianoroll";
const std::string kVelocityRollTag = "velocityroll";

/** The roles in their index order. */
const std::vector<std::string> kRoleNames {"IsRunning",        "PositionPointerCurrentStep", "PositionPointerInStep",
                                           "SequencerState",   "SequencerParam1State",       "SequencerParam2State",
                                           "TrackLength",      "SequencerPolyrhythm",        "OnOff"};

const std::string kParamType = "param-type";
const std::string kTypeData = "data";
const std::string kTypeFloat = "float";
// PianoRollWithFloatParams.cpp spells "rows-count", "steps-count", "edit" and
// "max-steps-per-column" as literals of its own, so a new spelling here has to be repeated there.
const std::string kRowsCount = "rows-count";
const std::string kStepsCount = "steps-count";
const std::string kEdit = "edit";
const std::string kMaxStepsPerColumn = "max-steps-per-column";
const std::string kBgDark = "bg-dark";
const std::string kBgLight = "bg-light";
// The text carries a "col-" prefix that the other colour attributes lack, and XML has to match the
// text, not the constant's name.
const std::string kInactiveColor = "col-inactive-color";
const std::string kLinesColor = "lines-color";
const std::string kStepsColor = "steps-color";
const std::string kEditedNoteColor = "edited-note-color";
const std::string kTrackLengthColor = "track-length-color";
const std::string kPlaybackLineColor = "playback-line-color";
const std::string kEnableStepEdit = "enable-step-edit";
const std::string kShowParamInStep = "show-param-in-step";
const std::string kShowSelectedStep = "show-selected-step";
const std::string kShowParam1AsNote = "show-param1-as-note";
const std::string kShowParam2AsVelocity = "show-param2-as-velocity";
const std::string kResetParam2 = "reset-param2";
const std::string kParam1DefaultVal = "param1-default-val";
const std::string kParam2DefaultVal = "param2-default-val";
const std::string kParam1Sensitivity = "param1-sensitivity";
const std::string kParam2Sensitivity = "param2-sensitivity";
const std::string kColorKeyRows = "color-key-rows";
const std::string kColorKeyRowsOffset = "color-key-rows-offset";
const std::string kMultiSelect = "multi-select";
const std::string kFreeDraw = "free-draw";
const std::string kEnableDragTopStep = "enable-drag-top-step";
const std::string kLengthInHalfSteps = "length-in-half-steps";
const std::string kEnableDelKey = "enable-del-key";
const std::string kEnableSelectAll = "enable-select-all";
const std::string kEnableNotesResizing = "enable-notes-resizing";

// Length, param1 and param2 occur both bare and with a "Changed" suffix. These are distinct keys,
// and mixing up a pair still compiles because both are strings; the mistake would show up at run
// time.
const std::string kCurrentStepChanged = "CurrentStepChanged";
const std::string kCurrentEditedNoteOn = "CurrentEditedNoteOn";
const std::string kCurrentEditedLength = "CurrentEditedLength";
const std::string kCurrentEditedParam1 = "CurrentEditedParam1";
const std::string kCurrentEditedParam2 = "CurrentEditedParam2";
const std::string kCurrentEditedStepInfo = "CurrentEditedStepInfo";
const std::string kCurrentEditedLengthChanged = "CurrentEditedLengthChanged";
const std::string kCurrentEditedParam1Changed = "CurrentEditedParam1Changed";
const std::string kCurrentEditedParam2Changed = "CurrentEditedParam2Changed";
const std::string kParam1TrackChanged = "Param1TrackChanged";

} // namespace Corvell::JuceCorvellLib::PianoRollNames
