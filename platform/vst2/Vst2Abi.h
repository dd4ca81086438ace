/*
 * Describes the memory layout and the numbers shared by host and effect, which are compiled
 * separately and agree on nothing else. The host calls through the function pointers in AEffect,
 * and the effect calls back through audioMasterCallback; both use one generic argument list whose
 * meaning depends on the opcode. The records further down are what the ptr and value arguments
 * point to for particular opcodes. Field order, field width and enum values are therefore fixed: a
 * change compiles without complaint but makes the two sides read different things.
 */
#pragma once

/** The VST 2.4 binary interface: the records and numbers a VST 2.4 host and effect exchange.

    Declared from the published ABI so that hosts built against it load our module. Records use
    the natural x86_64 alignment the hosts were compiled with; the layout test keeps them there.
    Everything lives in this namespace so that it never collides with a host's own copy.
*/

#include <cstdint>

namespace Corvell::Platform::Vst2
{

using VstInt16 = std::int16_t;
using VstInt32 = std::int32_t;
using VstInt64 = std::int64_t;
using VstIntPtr = std::intptr_t;

// Declared ahead because the function types below take a pointer to the record, while the record
// itself holds pointers of those types.
struct AEffect;

using audioMasterCallback = VstIntPtr (*)(AEffect* effect, VstInt32 opcode, VstInt32 index,
                                          VstIntPtr value, void* ptr, float opt);
using AEffectDispatcherProc = VstIntPtr (*)(AEffect* effect, VstInt32 opcode, VstInt32 index,
                                            VstIntPtr value, void* ptr, float opt);
using AEffectProcessProc = void (*)(AEffect* effect, float** inputs, float** outputs, VstInt32 sampleFrames);
using AEffectProcessDoubleProc = void (*)(AEffect* effect, double** inputs, double** outputs,
                                          VstInt32 sampleFrames);
using AEffectSetParameterProc = void (*)(AEffect* effect, VstInt32 index, float parameter);
using AEffectGetParameterProc = float (*)(AEffect* effect, VstInt32 index);

/** Four characters packed as the ABI does: the first one in the highest byte. */
constexpr VstInt32 FourCharCode(const char (&text)[5]) noexcept
{
    // Each character goes through unsigned char first, so one above 0x7F is not sign-extended over
    // its neighbours, and the shifts are done unsigned to keep the top byte out of the sign bit.
    // "VstP" gives 0x56, 0x73, 0x74, 0x50, packed as 0x56737450.
    return static_cast<VstInt32>((static_cast<std::uint32_t>(static_cast<unsigned char>(text[0])) << 24)
                                 | (static_cast<std::uint32_t>(static_cast<unsigned char>(text[1])) << 16)
                                 | (static_cast<std::uint32_t>(static_cast<unsigned char>(text[2])) << 8)
                                 | static_cast<std::uint32_t>(static_cast<unsigned char>(text[3])));
}

inline constexpr VstInt32 kEffectMagic = FourCharCode("VstP");
// One decimal digit per version part, so 2400 stands for 2.4.
inline constexpr VstInt32 kVstVersion = 2400;

/** The record the host holds for each effect instance. */
struct AEffect
{
    // Four padding bytes follow on x86_64, which puts the dispatcher pointer at offset 8.
    VstInt32 magic;                     ///< kEffectMagic
    AEffectDispatcherProc dispatcher;
    AEffectProcessProc process;         ///< accumulating process, unused since 2.4
    AEffectSetParameterProc setParameter;
    AEffectGetParameterProc getParameter;
    // The counts are plain copies that the host reads directly, so the effect has to keep them
    // equal to its own numbers; setNumPrograms and setNumParams write both.
    VstInt32 numPrograms;
    VstInt32 numParams;
    VstInt32 numInputs;
    VstInt32 numOutputs;
    VstInt32 flags;                     ///< VstAEffectFlags
    VstIntPtr resvd1;
    VstIntPtr resvd2;
    VstInt32 initialDelay;              ///< latency in samples
    VstInt32 realQualities;
    VstInt32 offQualities;
    float ioRatio;
    // Set by the effect's constructor and read by each C entry that has work to do, to get from
    // the record back to its object.
    void* object;                       ///< the effect's C++ object
    void* user;                         ///< the host's
    VstInt32 uniqueID;
    VstInt32 version;
    AEffectProcessProc processReplacing;
    AEffectProcessDoubleProc processDoubleReplacing;
    // Reserved space that brings the record to 192 bytes on x86_64.
    char future[56];
};

// Bits of AEffect::flags, combined with or. An effect that replaces in both precisions and is a
// synth has 16 + 4096 + 256 = 4368.
enum VstAEffectFlags : VstInt32
{
    effFlagsHasEditor = 1 << 0,
    effFlagsCanReplacing = 1 << 4,
    effFlagsProgramChunks = 1 << 5,
    effFlagsIsSynth = 1 << 8,
    effFlagsNoSoundInStop = 1 << 9,
    effFlagsCanDoubleReplacing = 1 << 12
};

/** Opcodes the host sends to the effect's dispatcher. */
enum AEffectOpcodes : VstInt32
{
    // Numbered by position from here on: inserting, removing or reordering a name shifts all later
    // opcodes. The ones no dispatcher case handles must stay for the same reason.
    effOpen = 0,
    effClose,
    effSetProgram,
    effGetProgram,
    effSetProgramName,
    effGetProgramName,
    effGetParamLabel,
    effGetParamDisplay,
    effGetParamName,
    effGetVu,
    effSetSampleRate,
    effSetBlockSize,
    effMainsChanged,
    effEditGetRect,
    effEditOpen,
    effEditClose,
    effEditDraw,
    effEditMouse,
    effEditKey,
    effEditIdle,
    effEditTop,
    effEditSleep,
    effIdentify,
    effGetChunk,
    effSetChunk,
    // The explicit number equals the one counting would give, since effSetChunk is 24; it marks
    // where the 2.x extensions begin.
    effProcessEvents = 25,
    effCanBeAutomated,
    effString2Parameter,
    effGetNumProgramCategories,
    effGetProgramNameIndexed,
    effCopyProgram,
    effConnectInput,
    effConnectOutput,
    effGetInputProperties,
    effGetOutputProperties,
    effGetPlugCategory,
    effGetCurrentPosition,
    effGetDestinationBuffer,
    effOfflineNotify,
    effOfflinePrepare,
    effOfflineRun,
    effProcessVarIo,
    effSetSpeakerArrangement,
    effSetBlockSizeAndSampleRate,
    effSetBypass,
    effGetEffectName,
    effGetErrorText,
    effGetVendorString,
    effGetProductString,
    effGetVendorVersion,
    effVendorSpecific,
    effCanDo,
    effGetTailSize,
    effIdle,
    effGetIcon,
    effSetViewPosition,
    effGetParameterProperties,
    effKeysRequired,
    effGetVstVersion,
    effEditKeyDown,
    effEditKeyUp,
    effSetEditKnobMode,
    effGetMidiProgramName,
    effGetCurrentMidiProgram,
    effGetMidiProgramCategory,
    effHasMidiProgramsChanged,
    effGetMidiKeyName,
    effBeginSetProgram,
    effEndSetProgram,
    effGetSpeakerArrangement,
    effShellGetNextPlugin,
    effStartProcess,
    effStopProcess,
    effSetTotalSampleToProcess,
    effSetPanLaw,
    effBeginLoadBank,
    effBeginLoadProgram,
    effSetProcessPrecision,
    effGetNumMidiInputChannels,
    // Counting from 25 without a gap ends at 79, a quick check after an edit to the list.
    effGetNumMidiOutputChannels
};

/** Opcodes the effect sends to the host callback. */
enum AudioMasterOpcodes : VstInt32
{
    audioMasterAutomate = 0,
    audioMasterVersion,
    audioMasterCurrentId,
    audioMasterIdle,
    audioMasterPinConnected,
    // Number 5 is left out, so the explicit 6 is needed here; without it all later opcodes would
    // be one too low.
    audioMasterWantMidi = 6,
    audioMasterGetTime,
    audioMasterProcessEvents,
    audioMasterSetTime,
    audioMasterTempoAt,
    audioMasterGetNumAutomatableParameters,
    audioMasterGetParameterQuantization,
    audioMasterIOChanged,
    audioMasterNeedIdle,
    audioMasterSizeWindow,
    audioMasterGetSampleRate,
    audioMasterGetBlockSize,
    audioMasterGetInputLatency,
    audioMasterGetOutputLatency,
    audioMasterGetPreviousPlug,
    audioMasterGetNextPlug,
    audioMasterWillReplaceOrAccumulate,
    audioMasterGetCurrentProcessLevel,
    audioMasterGetAutomationState,
    audioMasterOfflineStart,
    audioMasterOfflineRead,
    audioMasterOfflineWrite,
    audioMasterOfflineGetCurrentPass,
    audioMasterOfflineGetCurrentMetaPass,
    audioMasterSetOutputSampleRate,
    audioMasterGetOutputSpeakerArrangement,
    audioMasterGetVendorString,
    audioMasterGetProductString,
    audioMasterGetVendorVersion,
    audioMasterVendorSpecific,
    audioMasterSetIcon,
    audioMasterCanDo,
    audioMasterGetLanguage,
    audioMasterOpenWindow,
    audioMasterCloseWindow,
    audioMasterGetDirectory,
    audioMasterUpdateDisplay,
    audioMasterBeginEdit,
    audioMasterEndEdit,
    audioMasterOpenFileSelector,
    audioMasterCloseFileSelector
};

/** Answers of audioMasterGetCurrentProcessLevel. */
enum VstProcessLevels : VstInt32
{
    // Zero is also what a host that does not handle the request normally answers, so it must be
    // treated as no information and not as a particular thread.
    kVstProcessLevelUnknown = 0,
    kVstProcessLevelUser,
    kVstProcessLevelRealtime,
    kVstProcessLevelPrefetch,
    kVstProcessLevelOffline
};

/** Text sizes, terminating zero included. */
enum VstStringConstants : VstInt32
{
    // A text in a field of 24 has at most 23 characters. The host owns the buffers passed to the
    // name and label calls and their size is not passed along, so the effect has to keep to the
    // limit itself.
    kVstMaxProgNameLen = 24,
    kVstMaxParamStrLen = 8,
    kVstMaxVendorStrLen = 64,
    kVstMaxProductStrLen = 64,
    kVstMaxEffectNameLen = 32,
    kVstMaxNameLen = 64,
    kVstMaxLabelLen = 64,
    kVstMaxShortLabelLen = 8,
    kVstMaxCategLabelLen = 24,
    kVstMaxFileNameLen = 100
};

// The dispatcher returns this number unchanged as its answer to effGetPlugCategory.
enum VstPlugCategory : VstInt32
{
    kPlugCategUnknown = 0,
    kPlugCategEffect,
    kPlugCategSynth,
    kPlugCategAnalysis,
    kPlugCategMastering,
    kPlugCategSpacializer,
    kPlugCategRoomFx,
    kPlugSurroundFx,
    kPlugCategRestoration,
    kPlugCategOfflineProcess,
    kPlugCategShell,
    kPlugCategGenerator,
    // The number of categories, 12, and not a category itself.
    kPlugCategMaxCount
};

// ---- Events ----------------------------------------------------------------------------------

enum VstEventTypes : VstInt32
{
    // The type decides which record an event pointer really refers to, so it must be read before
    // casting a VstEvent to the MIDI or sysex form.
    kVstMidiType = 1,
    kVstSysExType = 6
};

/** The common head of every event; byteSize counts the bytes after it. */
struct VstEvent
{
    VstInt32 type;
    VstInt32 byteSize;
    // Position of the event in sample frames, relative to the start of the current block.
    VstInt32 deltaFrames;
    VstInt32 flags;
    char data[16];
};

enum VstMidiEventFlags : VstInt32
{
    kVstMidiEventIsRealtime = 1 << 0
};

// Has the same 32 bytes as VstEvent, with the same four fields in front, which is what makes the
// cast between them work.
struct VstMidiEvent
{
    VstInt32 type;          ///< kVstMidiType
    VstInt32 byteSize;
    VstInt32 deltaFrames;
    VstInt32 flags;         ///< VstMidiEventFlags
    VstInt32 noteLength;
    VstInt32 noteOffset;
    // Plain char is signed on x86_64, so a status of 0x90 reads as -112. Convert to unsigned char
    // before comparing or masking.
    char midiData[4];       ///< status, two data bytes, a zero
    char detune;            ///< -64 to +63 cents
    char noteOffVelocity;
    char reserved1;
    char reserved2;
};

// Shares only the first four fields with VstEvent. The message itself is not in the record but in
// a separate block that sysexDump points to, dumpBytes long, so copying the record does not copy
// the message.
struct VstMidiSysexEvent
{
    VstInt32 type;          ///< kVstSysExType
    VstInt32 byteSize;
    VstInt32 deltaFrames;
    VstInt32 flags;
    VstInt32 dumpBytes;
    VstIntPtr resvd1;
    char* sysexDump;
    VstIntPtr resvd2;
};

/** A block of events; hosts allocate it with as many pointers as numEvents says. */
struct VstEvents
{
    VstInt32 numEvents;
    VstIntPtr reserved;
    // The 2 is only a declared minimum, so loops must run to numEvents and sizeof must not be used
    // to size a block. On x86_64 the pointers start at offset 16, so five events take 16 + 5 * 8 =
    // 56 bytes.
    VstEvent* events[2];
};

// ---- Time information ------------------------------------------------------------------------

enum VstTimeInfoFlags : VstInt32
{
    // The bits with Valid in their name tell which fields of VstTimeInfo the host filled in; the
    // others report transport and automation state. Playing with a valid tempo is 2 + 1024 = 1026.
    // The same bits serve as the filter passed to getTimeInfo.
    kVstTransportChanged = 1,
    kVstTransportPlaying = 1 << 1,
    kVstTransportCycleActive = 1 << 2,
    kVstTransportRecording = 1 << 3,
    kVstAutomationWriting = 1 << 6,
    kVstAutomationReading = 1 << 7,
    kVstNanosValid = 1 << 8,
    kVstPpqPosValid = 1 << 9,
    kVstTempoValid = 1 << 10,
    kVstBarsValid = 1 << 11,
    kVstCyclePosValid = 1 << 12,
    kVstTimeSigValid = 1 << 13,
    kVstSmpteValid = 1 << 14,
    kVstClockValid = 1 << 15
};

enum VstSmpteFrameRate : VstInt32
{
    kVstSmpte24fps = 0,
    kVstSmpte25fps = 1,
    kVstSmpte2997fps = 2,
    kVstSmpte30fps = 3,
    kVstSmpte2997dfps = 4,
    kVstSmpte30dfps = 5,
    kVstSmpteFilm16mm = 6,
    kVstSmpteFilm35mm = 7,
    // Numbers 8 and 9 are not used, so the values are written out and cannot be used as an index
    // into a dense table.
    kVstSmpte239fps = 10,
    kVstSmpte249fps = 11,
    kVstSmpte599fps = 12,
    kVstSmpte60fps = 13
};

// Filled by the host and reached through the pointer getTimeInfo returns. A field whose valid bit
// is not set may hold anything, so flags has to be looked at first.
struct VstTimeInfo
{
    double samplePos;
    double sampleRate;
    double nanoSeconds;
    // Musical positions, here and in the bar and cycle fields, count quarter notes and not
    // samples.
    double ppqPos;
    double tempo;
    double barStartPos;
    double cycleStartPos;
    double cycleEndPos;
    // Meaningful only together with the denominator and with kVstTimeSigValid set; 6 and 8 stand
    // for 6/8.
    VstInt32 timeSigNumerator;
    VstInt32 timeSigDenominator;
    VstInt32 smpteOffset;
    VstInt32 smpteFrameRate;    ///< VstSmpteFrameRate
    VstInt32 samplesToNextClock;
    VstInt32 flags;             ///< VstTimeInfoFlags
};

// ---- Pins, parameters, speakers ----------------------------------------------------------------

enum VstPinPropertiesFlags : VstInt32
{
    kVstPinIsActive = 1 << 0,
    kVstPinIsStereo = 1 << 1,
    kVstPinUseSpeaker = 1 << 2
};

// The effect fills this for one pin per call, the pin being chosen by the opcode's index. The
// record is 128 bytes, reserved tail included.
struct VstPinProperties
{
    char label[kVstMaxLabelLen];
    VstInt32 flags;             ///< VstPinPropertiesFlags
    // Used when kVstPinUseSpeaker is set in flags.
    VstInt32 arrangementType;   ///< VstSpeakerArrangementType
    char shortLabel[kVstMaxShortLabelLen];
    char future[48];
};

enum VstParameterFlags : VstInt32
{
    // Each bit states which group of fields in VstParameterProperties is filled in, so a field set
    // without its bit is not taken into account.
    kVstParameterIsSwitch = 1 << 0,
    kVstParameterUsesIntegerMinMax = 1 << 1,
    kVstParameterUsesFloatStep = 1 << 2,
    kVstParameterUsesIntStep = 1 << 3,
    kVstParameterSupportsDisplayIndex = 1 << 4,
    kVstParameterSupportsDisplayCategory = 1 << 5,
    kVstParameterCanRamp = 1 << 6
};

struct VstParameterProperties
{
    float stepFloat;
    float smallStepFloat;
    float largeStepFloat;
    char label[kVstMaxLabelLen];
    VstInt32 flags;             ///< VstParameterFlags
    // The integer range needs kVstParameterUsesIntegerMinMax; the two integer steps below have a
    // bit of their own, kVstParameterUsesIntStep.
    VstInt32 minInteger;
    VstInt32 maxInteger;
    VstInt32 stepInteger;
    VstInt32 largeStepInteger;
    char shortLabel[kVstMaxShortLabelLen];
    // Four 16-bit fields in a row fill eight bytes, so no padding comes before the category label.
    VstInt16 displayIndex;
    VstInt16 category;
    VstInt16 numParametersInCategory;
    VstInt16 reserved;
    char categoryLabel[kVstMaxCategLabelLen];
    char future[16];
};

enum VstSpeakerType : VstInt32
{
    // Kept far away from the counted values and placed first; the explicit 0 on the next line
    // restarts the numbering.
    kSpeakerUndefined = 0x7fffffff,
    kSpeakerM = 0,
    kSpeakerL,
    kSpeakerR,
    kSpeakerC,
    kSpeakerLfe,
    kSpeakerLs,
    kSpeakerRs,
    kSpeakerLc,
    kSpeakerRc,
    kSpeakerS,
    // A second name for the same number, 9. It does not use up a value, so kSpeakerSl is 10.
    kSpeakerCs = kSpeakerS,
    kSpeakerSl,
    kSpeakerSr,
    kSpeakerTm,
    kSpeakerTfl,
    kSpeakerTfc,
    kSpeakerTfr,
    kSpeakerTrl,
    kSpeakerTrc,
    kSpeakerTrr,
    kSpeakerLfe2
};

enum VstSpeakerArrangementType : VstInt32
{
    // The two negative values are special cases, which is why a field holding this type must be
    // signed and must be tested before it is used as an index.
    kSpeakerArrUserDefined = -2,
    kSpeakerArrEmpty = -1,
    kSpeakerArrMono = 0,
    kSpeakerArrStereo,
    kSpeakerArrStereoSurround,
    kSpeakerArrStereoCenter,
    kSpeakerArrStereoSide,
    kSpeakerArrStereoCLfe,
    kSpeakerArr30Cine,
    kSpeakerArr30Music,
    kSpeakerArr31Cine,
    kSpeakerArr31Music,
    kSpeakerArr40Cine,
    kSpeakerArr40Music,
    kSpeakerArr41Cine,
    kSpeakerArr41Music,
    kSpeakerArr50,
    kSpeakerArr51,
    kSpeakerArr60Cine,
    kSpeakerArr60Music,
    kSpeakerArr61Cine,
    kSpeakerArr61Music,
    kSpeakerArr70Cine,
    kSpeakerArr70Music,
    kSpeakerArr71Cine,
    kSpeakerArr71Music,
    kSpeakerArr80Cine,
    kSpeakerArr80Music,
    kSpeakerArr81Cine,
    kSpeakerArr81Music,
    kSpeakerArr102,
    // Counts the arrangements from mono upward, 29 in all; the two negative ones are not included.
    kNumSpeakerArr
};

struct VstSpeakerProperties
{
    float azimuth;
    float elevation;
    float radius;
    float reserved;
    char name[kVstMaxNameLen];
    VstInt32 type;              ///< VstSpeakerType
    char future[28];
};

/** Hosts and effects allocate larger blocks for more than 8 channels. */
struct VstSpeakerArrangement
{
    VstInt32 type;              ///< VstSpeakerArrangementType
    // Says how many entries of speakers are in use, and may exceed the declared 8 in a larger
    // block.
    VstInt32 numChannels;
    // Each entry takes 112 bytes after a head of 8, so the declared record has 904 bytes and one
    // for 10 channels needs 8 + 10 * 112 = 1128. Copying by sizeof would cut off the last two.
    VstSpeakerProperties speakers[8];
};

// ---- MIDI program names --------------------------------------------------------------------------

enum VstMidiProgramNameFlags : VstInt32
{
    kMidiIsOmni = 1
};

struct MidiProgramName
{
    VstInt32 thisProgramIndex;
    char name[kVstMaxNameLen];
    // The -1 relies on char being signed, as it is on x86_64.
    char midiProgram;           ///< -1 when none
    char midiBankMsb;
    char midiBankLsb;
    char reserved;
    // Refers to a MidiProgramCategory by its index; -1 stands for no parent.
    VstInt32 parentCategoryIndex;
    VstInt32 flags;
};

struct MidiProgramCategory
{
    VstInt32 thisCategoryIndex;
    char name[kVstMaxNameLen];
    VstInt32 parentCategoryIndex;
    VstInt32 flags;
};

// The dispatcher passes on only index and this record, so the program and the key being asked
// about have to travel inside it.
struct MidiKeyName
{
    VstInt32 thisProgramIndex;
    VstInt32 thisKeyNumber;
    char keyName[kVstMaxNameLen];
    VstInt32 reserved;
    VstInt32 flags;
};

// ---- Editor ----------------------------------------------------------------------------------------

struct ERect
{
    // The order is top, left, bottom, right, so filling it as x, y, width, height gives a wrong
    // size. An editor of 800 by 600 at the origin is 0, 0, 600, 800.
    VstInt16 top;
    VstInt16 left;
    VstInt16 bottom;
    VstInt16 right;
};

// These bits differ from key codes in that several can be set at once, so test them with a mask.
enum VstModifierKey : VstInt32
{
    MODIFIER_SHIFT = 1 << 0,
    MODIFIER_ALTERNATE = 1 << 1,
    MODIFIER_COMMAND = 1 << 2,
    MODIFIER_CONTROL = 1 << 3
};

/** A key the host forwards to the editor: effEditKeyDown passes the character in index, the
    virtual key in value and the modifiers in opt. */
struct VstKeyCode
{
    // Zero when the key has no character of its own, in which case virt identifies it.
    VstInt32 character;
    unsigned char virt;         ///< VstVirtualKey
    unsigned char modifier;     ///< VstModifierKey
};

/** The entry a VST 2.4 host looks up in the module. */
using VstPluginMainProc = AEffect* (*)(audioMasterCallback host);

} // namespace Corvell::Platform::Vst2
