#pragma once

/** The names the shell reacts to when an instrument declares a parameter of that name, one
    table per vocabulary. The per-slot ids they resolve to are in ReservedParamTable.

    A reserved parameter is addressed by its vocabulary and its index in it; several names
    begin a run of consecutive parameters (one per MIDI note or channel), whose users add the
    offset to the id of the first.
    @code
    if (auto cpu = controller.GetReservedInternalParamId(kReservedInternalCpu, 0)) ...
    @endcode
*/

#include <array>
#include <cstdint>
#include <string_view>

namespace Corvell::WrapperLib
{

inline constexpr std::array<std::string_view, 67> kReservedParamNames = {
    "KeyboardNote1", "NoteColor1", "SlotActive1", "ControllerTabSelect1", "PresetLoading", "PresetMode",
    "GUI Size", "Anti-aliasing", "FrameLimiter", "Mono", "MonoInput", "MonoOutput", "MapAssignModeOn",
    "MapControllerTab", "Macro Edited", "CurrentMapAssignTargetParamId", "MacroAssignedParamIdChanged",
    "FirstPlayableNote", "MultiCore", "StandaloneTempo", "StandaloneTempoExternalSync", "Split Mode",
    "Split Point", "Bass On/Off", "Grey Keys", "Lower Split", "Upper Split", "MIDI Mode", "Piano Model",
    "Slot1_LowNote", "Slot1_HighNote", "Slot1_MidiChannel", "Slot1_Transpose", "Slot1_TransposeOctave",
    "Slot2_LowNote", "Slot2_HighNote", "Slot2_MidiChannel", "Slot2_Transpose", "Slot2_TransposeOctave",
    "StartPage", "SplitPointMode", "SplitPointSwap", "SplitOnOff", "ParamTransferAssignModeOn",
    "MPE_Enabled", "MPE_GlobalChannel", "MPE_NoteChannelsNb", "MPE_SlideCC", "MPE_SlideMode",
    "LatencyUpdated", "Firmware Update", "HardwarePartLEDControl", "HardwareDisplayLEDControl1",
    "HardwareDisplayLEDControl2", "HardwareDisplayLEDControl3", "HardwareDisplayLEDControl4",
    "UrlAudioStreamerPlay", "HardwareSaveLEDControl", "HardwareUndoLEDControl", "HardwareRedoLEDControl",
    "ControlPartShortcuts", "HWOctaveMinusLEDColor", "HWOctavePlusLEDColor", "HWTransposeMinusLEDColor",
    "HWTransposePlusLEDColor", "TransposeMinus", "TransposePlus",
};

inline constexpr std::array<std::string_view, 34> kReservedVstParamNames = {
    "MPE_PitchBend_0", "MPE_Aftertouch_0", "MPE_Brightness_0", "VST_ProgramChange_0", "Select Preset Timeout",
    "Browse Preset", "Validate Preset", "Browse Filter", "Validate Filter", "Select Multi Filter",
    "Clear Filters", "Active Filter Preset", "Active Filter Category", "Browse Back",
    "SendValuesToMIDIController", "Previous Preset", "Next Preset", "HW Controller Shift", "Oct Minus",
    "Oct Plus", "Select MarvoxMk2 Filter", "MPE_GlobalBrightness", "HardwareSaveControl",
    "HardwareUndoControl", "HardwareRedoControl", "HardwareDisplayControl1", "HardwareDisplayControl2",
    "HardwareDisplayControl3", "HardwareDisplayControl4", "HardwareDisplayControl5",
    "HardwareDisplayControl6", "HardwareDisplayControl7", "HardwareDisplayControl8", "HardwareBackControl",
};

/** Index 10 is kept free: nothing reads it. */
inline constexpr std::array<std::string_view, 24> kReservedInternalParamNames = {
    "__Mapped__0", "__HW_Mapped__0", "MIDI Assign", "CurrentParamIdSelectedForMidiCCAssignment",
    "ParamIdMidiAssignmentChanged", "MIDI Channel", "CPU", "MIDI Controller", "MidiControllerName",
    "Hardware Display", "", "Hardware MarvoxMk2 Filter Mode", "Hardware MarvoxMk2 Filter Display",
    "MIDITakeOverMode", "GUI Visible", "PluginHostType", "PolyLimiter", "PolyBudget", "PolyMaxAllowedCPU",
    "HardwareMappingChanged", "EnableAccessibility", "HardwareReceiveSoftConnect", "HardwareSendSoftConnect",
    "WarnSafetyClip",
};

inline constexpr std::array<std::string_view, 14> kReservedVst3ControllerParamNames = {
    "VST3_PitchBend", "VST3_AfterTouch", "VST3_CtrlSustainOnOff", "VST3_CtrlSustenutoOnOff",
    "VST3_CtrlSoftPedalOnOff", "VST3_CtrlExpression", "VST3_CtrlModWheel", "VST3_CtrlBreath",
    "VST3_CtrlAllNotesOff", "VST3_CtrlAllSoundsOff", "VST3_CtrlOmniModeOff", "VST3_CtrlOmniModeOn",
    "VST3_CtrlPolyModeOnOff", "VST3_CtrlPolyModeOn",
};

// Indices the controller itself uses.
inline constexpr uint32_t kReservedKeyboardNote1 = 0;
inline constexpr uint32_t kReservedSlotActive1 = 2;
inline constexpr uint32_t kReservedPresetLoading = 4;
inline constexpr uint32_t kReservedVstProgramChange0 = 3;
inline constexpr uint32_t kReservedInternalMidiAssign = 2;
inline constexpr uint32_t kReservedInternalMidiChannel = 5;
inline constexpr uint32_t kReservedInternalCpu = 6;
inline constexpr uint32_t kReservedInternalMidiController = 7;
inline constexpr uint32_t kReservedInternalMidiControllerName = 8;
inline constexpr uint32_t kReservedInternalEnableAccessibility = 20;

// Indices the keyboard light guide reads.
inline constexpr uint32_t kReservedNoteColor1 = 1;
inline constexpr uint32_t kReservedFirstPlayableNote = 17;
inline constexpr uint32_t kReservedSplitMode = 21;
inline constexpr uint32_t kReservedSplitPoint = 22;
inline constexpr uint32_t kReservedBassOnOff = 23;
inline constexpr uint32_t kReservedGreyKeys = 24;
inline constexpr uint32_t kReservedLowerSplit = 25;
inline constexpr uint32_t kReservedUpperSplit = 26;
inline constexpr uint32_t kReservedMidiMode = 27;
static_assert(kReservedParamNames[kReservedNoteColor1] == "NoteColor1");
static_assert(kReservedParamNames[kReservedFirstPlayableNote] == "FirstPlayableNote");
static_assert(kReservedParamNames[kReservedSplitMode] == "Split Mode");
static_assert(kReservedParamNames[kReservedSplitPoint] == "Split Point");
static_assert(kReservedParamNames[kReservedBassOnOff] == "Bass On/Off");
static_assert(kReservedParamNames[kReservedGreyKeys] == "Grey Keys");
static_assert(kReservedParamNames[kReservedLowerSplit] == "Lower Split");
static_assert(kReservedParamNames[kReservedUpperSplit] == "Upper Split");
static_assert(kReservedParamNames[kReservedMidiMode] == "MIDI Mode");

// Indices the mapping manager uses.
inline constexpr uint32_t kReservedControllerTabSelect1 = 3;
inline constexpr uint32_t kReservedMapAssignModeOn = 12;
inline constexpr uint32_t kReservedMapControllerTab = 13;
inline constexpr uint32_t kReservedMacroEdited = 14;
inline constexpr uint32_t kReservedCurrentMapAssignTarget = 15;
inline constexpr uint32_t kReservedMacroAssignedParamIdChanged = 16;
inline constexpr uint32_t kReservedSplitPointMode = 40;
inline constexpr uint32_t kReservedInternalSelectedForMidiCC = 3;
inline constexpr uint32_t kReservedInternalMidiAssignmentChanged = 4;
inline constexpr uint32_t kReservedInternalHardwareMappingChanged = 19;
static_assert(kReservedParamNames[kReservedControllerTabSelect1] == "ControllerTabSelect1");
static_assert(kReservedParamNames[kReservedMapControllerTab] == "MapControllerTab");

// Indices the preset manager writes.
inline constexpr uint32_t kReservedPresetMode = 5;
inline constexpr uint32_t kReservedUrlAudioStreamerPlay = 56;
inline constexpr uint32_t kReservedInternalHardwareFilterMode = 11;
inline constexpr uint32_t kReservedInternalHardwareFilterDisplay = 12;

// Indices the hardware controller manager uses.
inline constexpr uint32_t kReservedSlot1LowNote = 29;
inline constexpr uint32_t kReservedSlot1HighNote = 30;
inline constexpr uint32_t kReservedSlot1MidiChannel = 31;
inline constexpr uint32_t kReservedSlot1TransposeOctave = 33;
inline constexpr uint32_t kReservedSlot2LowNote = 34;
inline constexpr uint32_t kReservedSlot2HighNote = 35;
inline constexpr uint32_t kReservedSlot2MidiChannel = 36;
inline constexpr uint32_t kReservedSlot2TransposeOctave = 38;
inline constexpr uint32_t kReservedSlot1Transpose = 32;
inline constexpr uint32_t kReservedSlot2Transpose = 37;
inline constexpr uint32_t kReservedHardwarePartLed = 51;
inline constexpr uint32_t kReservedHardwareDisplayLed1 = 52;
inline constexpr uint32_t kReservedHardwareDisplayLedCount = 4;
inline constexpr uint32_t kReservedHardwareSaveLed = 57;
inline constexpr uint32_t kReservedControlPartShortcuts = 60;
inline constexpr uint32_t kReservedOctaveMinusLedColor = 61;
inline constexpr uint32_t kReservedOctavePlusLedColor = 62;
inline constexpr uint32_t kReservedTransposeMinusLedColor = 63;
inline constexpr uint32_t kReservedTransposePlusLedColor = 64;
static_assert(kReservedParamNames[kReservedSlot1Transpose] == "Slot1_Transpose");
static_assert(kReservedParamNames[kReservedSlot2Transpose] == "Slot2_Transpose");
static_assert(kReservedParamNames[kReservedHardwarePartLed] == "HardwarePartLEDControl");
static_assert(kReservedParamNames[kReservedHardwareDisplayLed1] == "HardwareDisplayLEDControl1");
static_assert(kReservedParamNames[kReservedHardwareDisplayLed1 + kReservedHardwareDisplayLedCount - 1]
              == "HardwareDisplayLEDControl4");
static_assert(kReservedParamNames[kReservedHardwareSaveLed] == "HardwareSaveLEDControl");
static_assert(kReservedParamNames[kReservedControlPartShortcuts] == "ControlPartShortcuts");
static_assert(kReservedParamNames[kReservedOctaveMinusLedColor] == "HWOctaveMinusLEDColor");
static_assert(kReservedParamNames[kReservedOctavePlusLedColor] == "HWOctavePlusLEDColor");
static_assert(kReservedParamNames[kReservedTransposeMinusLedColor] == "HWTransposeMinusLEDColor");
static_assert(kReservedParamNames[kReservedTransposePlusLedColor] == "HWTransposePlusLEDColor");
inline constexpr uint32_t kReservedHardwareUndoLed = 58;
inline constexpr uint32_t kReservedHardwareRedoLed = 59;
inline constexpr uint32_t kReservedVstHardwareUndoControl = 23;
inline constexpr uint32_t kReservedVstHardwareRedoControl = 24;
inline constexpr uint32_t kReservedInternalHardwareDisplay = 9;
inline constexpr uint32_t kReservedInternalReceiveSoftConnect = 21;
inline constexpr uint32_t kReservedInternalSendSoftConnect = 22;
static_assert(kReservedParamNames[kReservedSlot1LowNote] == "Slot1_LowNote");
static_assert(kReservedParamNames[kReservedSlot1HighNote] == "Slot1_HighNote");
static_assert(kReservedParamNames[kReservedSlot1MidiChannel] == "Slot1_MidiChannel");
static_assert(kReservedParamNames[kReservedSlot1TransposeOctave] == "Slot1_TransposeOctave");
static_assert(kReservedParamNames[kReservedSlot2LowNote] == "Slot2_LowNote");
static_assert(kReservedParamNames[kReservedSlot2HighNote] == "Slot2_HighNote");
static_assert(kReservedParamNames[kReservedSlot2MidiChannel] == "Slot2_MidiChannel");
static_assert(kReservedParamNames[kReservedSlot2TransposeOctave] == "Slot2_TransposeOctave");
static_assert(kReservedParamNames[kReservedHardwareUndoLed] == "HardwareUndoLEDControl");
static_assert(kReservedParamNames[kReservedHardwareRedoLed] == "HardwareRedoLEDControl");
static_assert(kReservedVstParamNames[kReservedVstHardwareUndoControl] == "HardwareUndoControl");
static_assert(kReservedVstParamNames[kReservedVstHardwareRedoControl] == "HardwareRedoControl");
static_assert(kReservedInternalParamNames[kReservedInternalHardwareDisplay] == "Hardware Display");
static_assert(kReservedInternalParamNames[kReservedInternalReceiveSoftConnect] == "HardwareReceiveSoftConnect");
static_assert(kReservedInternalParamNames[kReservedInternalSendSoftConnect] == "HardwareSendSoftConnect");

// Indices the controller's command dispatch reads.
inline constexpr uint32_t kReservedGuiSize = 6;
inline constexpr uint32_t kReservedAntiAliasing = 7;
inline constexpr uint32_t kReservedFrameLimiter = 8;
inline constexpr uint32_t kReservedMultiCore = 18;
inline constexpr uint32_t kReservedStartPage = 39;
inline constexpr uint32_t kReservedMpeEnabled = 44;
inline constexpr uint32_t kReservedMpeGlobalChannel = 45;
inline constexpr uint32_t kReservedMpeNoteChannelsNb = 46;
inline constexpr uint32_t kReservedMpeSlideCC = 47;
inline constexpr uint32_t kReservedLatencyUpdated = 49;
inline constexpr uint32_t kReservedTransposeMinus = 65;
inline constexpr uint32_t kReservedTransposePlus = 66;
static_assert(kReservedParamNames[kReservedGuiSize] == "GUI Size");
static_assert(kReservedParamNames[kReservedAntiAliasing] == "Anti-aliasing");
static_assert(kReservedParamNames[kReservedFrameLimiter] == "FrameLimiter");
static_assert(kReservedParamNames[kReservedMultiCore] == "MultiCore");
static_assert(kReservedParamNames[kReservedStartPage] == "StartPage");
static_assert(kReservedParamNames[kReservedMpeEnabled] == "MPE_Enabled");
static_assert(kReservedParamNames[kReservedMpeGlobalChannel] == "MPE_GlobalChannel");
static_assert(kReservedParamNames[kReservedMpeNoteChannelsNb] == "MPE_NoteChannelsNb");
static_assert(kReservedParamNames[kReservedMpeSlideCC] == "MPE_SlideCC");
static_assert(kReservedParamNames[kReservedLatencyUpdated] == "LatencyUpdated");
static_assert(kReservedParamNames[kReservedTransposeMinus] == "TransposeMinus");
static_assert(kReservedParamNames[kReservedTransposePlus] == "TransposePlus");

inline constexpr uint32_t kReservedVstSelectPresetTimeout = 4;
inline constexpr uint32_t kReservedVstBrowsePreset = 5;
inline constexpr uint32_t kReservedVstValidatePreset = 6;
inline constexpr uint32_t kReservedVstBrowseFilter = 7;
inline constexpr uint32_t kReservedVstValidateFilter = 8;
inline constexpr uint32_t kReservedVstSelectMultiFilter = 9;
inline constexpr uint32_t kReservedVstClearFilters = 10;
inline constexpr uint32_t kReservedVstActiveFilterPreset = 11;
inline constexpr uint32_t kReservedVstActiveFilterCategory = 12;
inline constexpr uint32_t kReservedVstBrowseBack = 13;
inline constexpr uint32_t kReservedVstSendValuesToMIDIController = 14;
inline constexpr uint32_t kReservedVstPreviousPreset = 15;
inline constexpr uint32_t kReservedVstNextPreset = 16;
inline constexpr uint32_t kReservedVstHWControllerShift = 17;
inline constexpr uint32_t kReservedVstOctMinus = 18;
inline constexpr uint32_t kReservedVstOctPlus = 19;
inline constexpr uint32_t kReservedVstSelectMarvoxMk2Filter = 20;
inline constexpr uint32_t kReservedVstHardwareSaveControl = 22;
inline constexpr uint32_t kReservedVstHardwareDisplayControl1 = 25;
inline constexpr uint32_t kReservedVstHardwareBackControl = 33;
static_assert(kReservedVstParamNames[kReservedVstSelectPresetTimeout] == "Select Preset Timeout");
static_assert(kReservedVstParamNames[kReservedVstBrowsePreset] == "Browse Preset");
static_assert(kReservedVstParamNames[kReservedVstValidatePreset] == "Validate Preset");
static_assert(kReservedVstParamNames[kReservedVstBrowseFilter] == "Browse Filter");
static_assert(kReservedVstParamNames[kReservedVstValidateFilter] == "Validate Filter");
static_assert(kReservedVstParamNames[kReservedVstSelectMultiFilter] == "Select Multi Filter");
static_assert(kReservedVstParamNames[kReservedVstClearFilters] == "Clear Filters");
static_assert(kReservedVstParamNames[kReservedVstActiveFilterPreset] == "Active Filter Preset");
static_assert(kReservedVstParamNames[kReservedVstActiveFilterCategory] == "Active Filter Category");
static_assert(kReservedVstParamNames[kReservedVstBrowseBack] == "Browse Back");
static_assert(kReservedVstParamNames[kReservedVstSendValuesToMIDIController] == "SendValuesToMIDIController");
static_assert(kReservedVstParamNames[kReservedVstPreviousPreset] == "Previous Preset");
static_assert(kReservedVstParamNames[kReservedVstNextPreset] == "Next Preset");
static_assert(kReservedVstParamNames[kReservedVstHWControllerShift] == "HW Controller Shift");
static_assert(kReservedVstParamNames[kReservedVstOctMinus] == "Oct Minus");
static_assert(kReservedVstParamNames[kReservedVstOctPlus] == "Oct Plus");
static_assert(kReservedVstParamNames[kReservedVstSelectMarvoxMk2Filter] == "Select MarvoxMk2 Filter");
static_assert(kReservedVstParamNames[kReservedVstHardwareSaveControl] == "HardwareSaveControl");
static_assert(kReservedVstParamNames[kReservedVstHardwareDisplayControl1] == "HardwareDisplayControl1");
static_assert(kReservedVstParamNames[kReservedVstHardwareBackControl] == "HardwareBackControl");

inline constexpr uint32_t kReservedInternalMidiTakeOverMode = 13;
static_assert(kReservedInternalParamNames[kReservedInternalMidiTakeOverMode] == "MIDITakeOverMode");

} // namespace Corvell::WrapperLib
