/*
 * Gives fixed table positions names at compile time and ties each one to the text expected there,
 * so a table edit that shifts an entry stops the build instead of redirecting a command. The three
 * tables are separate index spaces, and a constant has meaning only with the table it is asserted
 * against. The numbers are positions, not parameter ids; a lookup such as GetReservedParamId has
 * to turn them into ids first.
 */
#pragma once

/** The reserved parameters the controller's command dispatch reads, by vocabulary: indices
    into the tables of BaseControllerReservedParams.h, each checked against its name. */

#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"

#include <cstdint>

namespace Corvell::WrapperLib
{

// kReservedParamNames
inline constexpr uint32_t kCmdGuiSize = 6;
inline constexpr uint32_t kCmdAntiAliasing = 7;
inline constexpr uint32_t kCmdFrameLimiter = 8;
// The same number recurs in another table: 18 is MultiCore here but Oct Minus among the VST names,
// so passing a constant to the wrong table's lookup compiles and picks another parameter.
inline constexpr uint32_t kCmdMultiCore = 18;
inline constexpr uint32_t kCmdStartPage = 39;
inline constexpr uint32_t kCmdMpeEnabled = 44;
inline constexpr uint32_t kCmdMpeGlobalChannel = 45;
inline constexpr uint32_t kCmdMpeNoteChannelsNb = 46;
inline constexpr uint32_t kCmdMpeSlideCC = 47;
// 48 has no constant here. Take a new value from the table, not from the last constant plus one,
// and add its assert with it.
inline constexpr uint32_t kCmdLatencyUpdated = 49;
inline constexpr uint32_t kCmdTransposeMinus = 65;
inline constexpr uint32_t kCmdTransposePlus = 66;
// The comparison is of text, in a constant expression, so the table's elements need a type such as
// std::string_view. An index past the end of the table fails the build too.
static_assert(kReservedParamNames[kCmdGuiSize] == "GUI Size");
static_assert(kReservedParamNames[kCmdAntiAliasing] == "Anti-aliasing");
// Spelling counts exactly: this name has no space while "GUI Size" has one, so renaming a table
// entry means changing its literal here as well.
static_assert(kReservedParamNames[kCmdFrameLimiter] == "FrameLimiter");
static_assert(kReservedParamNames[kCmdMultiCore] == "MultiCore");
static_assert(kReservedParamNames[kCmdStartPage] == "StartPage");
static_assert(kReservedParamNames[kCmdMpeEnabled] == "MPE_Enabled");
static_assert(kReservedParamNames[kCmdMpeGlobalChannel] == "MPE_GlobalChannel");
static_assert(kReservedParamNames[kCmdMpeNoteChannelsNb] == "MPE_NoteChannelsNb");
static_assert(kReservedParamNames[kCmdMpeSlideCC] == "MPE_SlideCC");
static_assert(kReservedParamNames[kCmdLatencyUpdated] == "LatencyUpdated");
static_assert(kReservedParamNames[kCmdTransposeMinus] == "TransposeMinus");
static_assert(kReservedParamNames[kCmdTransposePlus] == "TransposePlus");
// This constant and the next are not defined in this header, but they index the same table and get
// the same check.
static_assert(kReservedParamNames[kReservedControllerTabSelect1] == "ControllerTabSelect1");
static_assert(kReservedParamNames[kReservedMapControllerTab] == "MapControllerTab");

// kReservedVstParamNames
inline constexpr uint32_t kCmdSelectPresetTimeout = 4;
inline constexpr uint32_t kCmdBrowsePreset = 5;
inline constexpr uint32_t kCmdValidatePreset = 6;
inline constexpr uint32_t kCmdBrowseFilter = 7;
inline constexpr uint32_t kCmdValidateFilter = 8;
inline constexpr uint32_t kCmdSelectMultiFilter = 9;
inline constexpr uint32_t kCmdClearFilters = 10;
inline constexpr uint32_t kCmdActiveFilterPreset = 11;
inline constexpr uint32_t kCmdActiveFilterCategory = 12;
inline constexpr uint32_t kCmdBrowseBack = 13;
inline constexpr uint32_t kCmdSendValuesToMIDIController = 14;
inline constexpr uint32_t kCmdPreviousPreset = 15;
inline constexpr uint32_t kCmdNextPreset = 16;
inline constexpr uint32_t kCmdHWControllerShift = 17;
inline constexpr uint32_t kCmdOctMinus = 18;
inline constexpr uint32_t kCmdOctPlus = 19;
inline constexpr uint32_t kCmdSelectMarvoxMk2Filter = 20;
// The run from 4 to 20 breaks off here; 21 and the other gaps up to 33 have no constant, so these
// values cannot be walked as one range.
inline constexpr uint32_t kCmdHardwareSaveControl = 22;
inline constexpr uint32_t kCmdHardwareDisplayControl1 = 25;
inline constexpr uint32_t kCmdHardwareBackControl = 33;
static_assert(kReservedVstParamNames[kCmdSelectPresetTimeout] == "Select Preset Timeout");
static_assert(kReservedVstParamNames[kCmdBrowsePreset] == "Browse Preset");
static_assert(kReservedVstParamNames[kCmdValidatePreset] == "Validate Preset");
static_assert(kReservedVstParamNames[kCmdBrowseFilter] == "Browse Filter");
static_assert(kReservedVstParamNames[kCmdValidateFilter] == "Validate Filter");
static_assert(kReservedVstParamNames[kCmdSelectMultiFilter] == "Select Multi Filter");
static_assert(kReservedVstParamNames[kCmdClearFilters] == "Clear Filters");
static_assert(kReservedVstParamNames[kCmdActiveFilterPreset] == "Active Filter Preset");
static_assert(kReservedVstParamNames[kCmdActiveFilterCategory] == "Active Filter Category");
static_assert(kReservedVstParamNames[kCmdBrowseBack] == "Browse Back");
static_assert(kReservedVstParamNames[kCmdSendValuesToMIDIController] == "SendValuesToMIDIController");
// If this entry and the next traded places, 15 and 16 would still be valid indices but would step
// the wrong way; the text check catches that.
static_assert(kReservedVstParamNames[kCmdPreviousPreset] == "Previous Preset");
static_assert(kReservedVstParamNames[kCmdNextPreset] == "Next Preset");
static_assert(kReservedVstParamNames[kCmdHWControllerShift] == "HW Controller Shift");
static_assert(kReservedVstParamNames[kCmdOctMinus] == "Oct Minus");
static_assert(kReservedVstParamNames[kCmdOctPlus] == "Oct Plus");
static_assert(kReservedVstParamNames[kCmdSelectMarvoxMk2Filter] == "Select MarvoxMk2 Filter");
static_assert(kReservedVstParamNames[kCmdHardwareSaveControl] == "HardwareSaveControl");
static_assert(kReservedVstParamNames[kCmdHardwareDisplayControl1] == "HardwareDisplayControl1");
static_assert(kReservedVstParamNames[kCmdHardwareBackControl] == "HardwareBackControl");

// kReservedInternalParamNames
inline constexpr uint32_t kCmdMidiTakeOverMode = 13;
// 13 is also kCmdBrowseBack in the VST table; this one belongs with the internal lookup,
// GetReservedInternalParamId.
static_assert(kReservedInternalParamNames[kCmdMidiTakeOverMode] == "MIDITakeOverMode");

} // namespace Corvell::WrapperLib
