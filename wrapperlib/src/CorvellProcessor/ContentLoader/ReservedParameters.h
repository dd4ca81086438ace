#pragma once

/** The parameters every instrument gets besides the ones its description declares: host
    program changes, preset-browser and hardware-controller controls, MPE controls, MIDI CC
    helpers (main instrument only) and the internal parameters of MIDI learn, mapping slots,
    hardware displays and polyphony. ContentLoader::AddVstReservedParameters and
    ContentLoader::AddInternalReservedParameters append them after the declared ones;
    ContentLoader::CheckMandatoryParameters checks what the shell cannot do without.

    The tables below are the data of those rows, in insertion order.
*/

#include <array>
#include <cstdint>
#include <string_view>

namespace Corvell::WrapperLib::ContentLoading
{

/** One reserved control of the preset browser or a hardware controller (vst, read-only, not
    transmitted, not saved, ignored on load). */
struct BrowserControlRow
{
    std::string_view mName;
    std::string_view mDisplayName; ///< empty: the name
    float mInitialValue;
    bool mMidiAssignable;
};

inline constexpr std::array<BrowserControlRow, 29> kBrowserControls = { {
    { "Select Preset Timeout", "", 0.5f, false },
    { "Browse Preset", "Navigate through presets", 0.5f, true },
    { "Validate Preset", "Select Preset", 0.5f, true },
    { "Browse Filter", "Navigate through filters", 0.5f, true },
    { "Validate Filter", "Add/Remove selected filter", 0.5f, true },
    { "Select Multi Filter", "", 0.5f, false },
    { "Clear Filters", "", 0.5f, false },
    { "Active Filter Preset", "", 0.5f, false },
    { "Active Filter Category", "", 0.5f, false },
    { "Browse Back", "", 0.5f, false },
    { "SendValuesToMIDIController", "", 0.5f, false },
    { "Previous Preset", "", 0.0f, true },
    { "Next Preset", "", 0.0f, true },
    { "HW Controller Shift", "", 0.0f, false },
    { "Select MarvoxMk2 Filter", "", 0.0f, false },
    { "Oct Minus", "", 0.0f, false },
    { "Oct Plus", "", 0.0f, false },
    { "HardwareSaveControl", "Saves the current preset", 0.0f, true },
    { "HardwareUndoControl", "Undo the last action", 0.0f, true },
    { "HardwareRedoControl", "Redo the last action", 0.0f, true },
    { "HardwareDisplayControl1", "", 0.0f, false },
    { "HardwareDisplayControl2", "", 0.0f, false },
    { "HardwareDisplayControl3", "", 0.0f, false },
    { "HardwareDisplayControl4", "", 0.0f, false },
    { "HardwareDisplayControl5", "", 0.0f, false },
    { "HardwareDisplayControl6", "", 0.0f, false },
    { "HardwareDisplayControl7", "", 0.0f, false },
    { "HardwareDisplayControl8", "", 0.0f, false },
    { "HardwareBackControl", "", 0.0f, false },
} };

/** Rows of kBrowserControls renamed (and not MIDI assignable) for one instrument. */
inline constexpr size_t kPreviousPresetRow = 11;
inline constexpr size_t kNextPresetRow = 12;
inline constexpr std::string_view kRenamingInstrumentFile = "Brevik";
inline constexpr std::string_view kPreviousPresetPlaceholder = "Unused";
inline constexpr std::string_view kNextPresetPlaceholder = "Unused2";

/** Reserved vst parameters: 16 program changes, the browser controls, 49 MPE controls. */
inline constexpr size_t kNbProgramChangeParams = 16;
inline constexpr size_t kNbMpeParams = 3 * 16 + 1;
inline constexpr size_t kNbReservedVstParams = kNbProgramChangeParams + kBrowserControls.size() + kNbMpeParams;
static_assert(kNbReservedVstParams == 94);

/** MIDI messages beyond the controller numbers 0 to 127. */
inline constexpr int32_t kMidiMessageChannelPressure = 128;
inline constexpr int32_t kMidiMessagePitchBend = 129;
inline constexpr int32_t kMidiControllerBrightness = 74;
inline constexpr int32_t kAnyMidiChannel = -1;
inline constexpr int32_t kMidiChannels = 16;
inline constexpr int32_t kMidiMessagesPerChannel = 130;

/** Reserved internal rows that a description may declare itself (kept, with a warning). */
inline constexpr std::array<std::string_view, 5> kOverridableInternalParams = {
    "CPU", "MIDI Channel", "MIDI Assign", "ParamIdMidiAssignmentChanged", "CurrentParamIdSelectedForMidiCCAssignment",
};

/** Number of mapping slots of "__Mapped__" and "__HW_Mapped__". */
inline constexpr int kNbMappingSlots = 20;

/** Reserved internal parameters: 62, or 22 without the mapping slots. */
inline constexpr size_t kNbReservedInternalParams = 62;
inline constexpr size_t kNbReservedInternalParamsWithoutMappingSlots = 22;

/** Item texts of "PluginHostType", in host-type order. */
inline constexpr std::array<std::string_view, 48> kHostTypeNames = {
    "Unknown Host", "Ableton Live 6", "Ableton Live 7", "Ableton Live 8", "Ableton Live", "Adobe Audition",
    "Adobe Premiere", "Apple Logic", "Ardour", "Standalone Corvell", "Bitwig Studio", "Cakewalk Sonar 8",
    "Cakewalk Sonar", "ProTools", "DigitalPerformer", "FruityLoops", "Garage Band", "Magix Samplitude",
    "Main Stage", "Pyramix", "Muse Receptor", "Reaper", "Steinberg Cubase 4", "Steinberg Cubase 5",
    "Steinberg Cubase 5 Bridged", "Steinberg Cubase 6", "Steinberg Cubase 7", "Steinberg Cubase",
    "Steinberg Nuendo 3", "Steinberg Nuendo 4", "Steinberg Nuendo 5", "Steinberg Nuendo", "Steinberg Wavelab 5",
    "Steinberg Wavelab 6", "Steinberg Wavelab 7", "Steinberg Wavelab 8", "Steinberg Wavelab", "Steinberg TestHost",
    "Studio One", "Tracktion 3", "Tracktion", "WaveBurner", "VBVSTScanner", "Mixbus", "Reason",
    "Komplete Kontrol", "Maschine", "Waveform",
};

/** Series the keyboard and note-colour displays need complete when their first is declared. */
inline constexpr int kNbKeyboardNotes = 128;

} // namespace Corvell::WrapperLib::ContentLoading
