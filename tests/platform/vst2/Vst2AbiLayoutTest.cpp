// Our VST 2.4 records must match what hosts were built with. Debian's independent header of the
// same ABI is the reference here, and only here.
// Its "#warning" lines are notes to its own authors (silenced for this file in the build).
#include <pluginterfaces/fst/fst.h>

// The reference spells the version as a macro; ours is a constant of the same name.
constexpr int kReferenceVstVersion = kVstVersion;
#undef kVstVersion

#include "platform/vst2/Vst2Abi.h"
#include "platform/vst2/AudioEffectX.h"
#include "tests/support/Vst2HostRecords.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace
{

namespace Ours = Corvell::Platform::Vst2;

// Takes the two field names separately because the headers do not always agree on them. The
// stringized arguments name the field in the failure message, and EXPECT lets the remaining fields
// be checked after a mismatch.
#define EXPECT_SAME_OFFSET(ourType, ourField, refType, refField) \
    EXPECT_EQ(offsetof(ourType, ourField), offsetof(refType, refField)) << #ourType "::" #ourField

// Host and effect share this record as plain memory, each compiled against its own header. A field
// at another offset would make one side call the wrong function pointer or read the wrong number,
// with no error from the compiler.
TEST(Vst2AbiLayout, EffectRecordMatchesReference)
{
    EXPECT_SAME_OFFSET(Ours::AEffect, magic, ::AEffect, magic);
    EXPECT_SAME_OFFSET(Ours::AEffect, dispatcher, ::AEffect, dispatcher);
    EXPECT_SAME_OFFSET(Ours::AEffect, process, ::AEffect, process);
    EXPECT_SAME_OFFSET(Ours::AEffect, setParameter, ::AEffect, setParameter);
    EXPECT_SAME_OFFSET(Ours::AEffect, getParameter, ::AEffect, getParameter);
    EXPECT_SAME_OFFSET(Ours::AEffect, numPrograms, ::AEffect, numPrograms);
    EXPECT_SAME_OFFSET(Ours::AEffect, numParams, ::AEffect, numParams);
    EXPECT_SAME_OFFSET(Ours::AEffect, numInputs, ::AEffect, numInputs);
    EXPECT_SAME_OFFSET(Ours::AEffect, numOutputs, ::AEffect, numOutputs);
    EXPECT_SAME_OFFSET(Ours::AEffect, flags, ::AEffect, flags);
    EXPECT_SAME_OFFSET(Ours::AEffect, resvd1, ::AEffect, resvd1);
    EXPECT_SAME_OFFSET(Ours::AEffect, resvd2, ::AEffect, resvd2);
    EXPECT_SAME_OFFSET(Ours::AEffect, initialDelay, ::AEffect, initialDelay);
    // The same slot under two names: the reference calls it float1.
    EXPECT_SAME_OFFSET(Ours::AEffect, ioRatio, ::AEffect, float1);
    EXPECT_SAME_OFFSET(Ours::AEffect, object, ::AEffect, object);
    EXPECT_SAME_OFFSET(Ours::AEffect, user, ::AEffect, user);
    EXPECT_SAME_OFFSET(Ours::AEffect, uniqueID, ::AEffect, uniqueID);
    EXPECT_SAME_OFFSET(Ours::AEffect, version, ::AEffect, version);
    EXPECT_SAME_OFFSET(Ours::AEffect, processReplacing, ::AEffect, processReplacing);
    EXPECT_SAME_OFFSET(Ours::AEffect, processDoubleReplacing, ::AEffect, processDoubleReplacing);
    // The reference stops after the last entry; ours keeps the 56 reserved bytes hosts may zero.
    EXPECT_EQ(offsetof(Ours::AEffect, future), sizeof(::AEffect));
    // Together with the offset above, this fixes the tail: the reserved bytes start exactly where
    // the reference ends and take up all of the remaining 56 bytes, with no padding added.
    EXPECT_EQ(sizeof(Ours::AEffect), sizeof(::AEffect) + 56);
    EXPECT_EQ(Ours::kEffectMagic, 0x56737450);
    // The reference value was copied into a constant before its macro was undefined. With the
    // macro still active, the preprocessor would also replace the name after Ours:: and this
    // comparison could not be written.
    EXPECT_EQ(Ours::kVstVersion, kReferenceVstVersion);
}

// Events cross the boundary in both directions, so the list header and both event kinds have to
// agree.
TEST(Vst2AbiLayout, EventRecordsMatchReference)
{
    // Only the offsets are compared for the list, not its size: what matters is where the count is
    // and where the event pointers begin.
    EXPECT_SAME_OFFSET(Ours::VstEvents, numEvents, ::VstEvents, numEvents);
    EXPECT_SAME_OFFSET(Ours::VstEvents, events, ::VstEvents, events);

    // Equal sizes also cover the fields after midiData, which are not compared one by one.
    EXPECT_EQ(sizeof(Ours::VstMidiEvent), sizeof(::VstMidiEvent));
    EXPECT_SAME_OFFSET(Ours::VstMidiEvent, type, ::VstMidiEvent, type);
    EXPECT_SAME_OFFSET(Ours::VstMidiEvent, byteSize, ::VstMidiEvent, byteSize);
    EXPECT_SAME_OFFSET(Ours::VstMidiEvent, deltaFrames, ::VstMidiEvent, deltaFrames);
    EXPECT_SAME_OFFSET(Ours::VstMidiEvent, flags, ::VstMidiEvent, flags);
    EXPECT_SAME_OFFSET(Ours::VstMidiEvent, midiData, ::VstMidiEvent, midiData);

    EXPECT_EQ(sizeof(Ours::VstMidiSysexEvent), sizeof(::VstMidiSysexEvent));
    EXPECT_SAME_OFFSET(Ours::VstMidiSysexEvent, dumpBytes, ::VstMidiSysexEvent, dumpBytes);
    EXPECT_SAME_OFFSET(Ours::VstMidiSysexEvent, resvd1, ::VstMidiSysexEvent, resvd1);
    EXPECT_SAME_OFFSET(Ours::VstMidiSysexEvent, sysexDump, ::VstMidiSysexEvent, sysexDump);
    EXPECT_SAME_OFFSET(Ours::VstMidiSysexEvent, resvd2, ::VstMidiSysexEvent, resvd2);

    // The output block holds 48-byte slots: room for the largest event.
    EXPECT_LE(sizeof(Ours::VstMidiEvent), 48u);
    // The sysex event fills a slot exactly, so a field added to it would no longer fit; the MIDI
    // event only has to stay within the 48 bytes.
    EXPECT_EQ(sizeof(Ours::VstMidiSysexEvent), 48u);
    // The type value tells the receiver which of the two records an event pointer really leads to,
    // so it is fixed here as a literal number.
    EXPECT_EQ(Ours::kVstMidiType, 1);
    EXPECT_EQ(Ours::kVstSysExType, 6);
}

// Covers the fields both headers place alike by comparison and the SMPTE fields by literal
// offsets, since the reference cannot serve as a measure for those.
TEST(Vst2AbiLayout, TimeInfoMatchesReferenceWhereBothAgree)
{
    EXPECT_SAME_OFFSET(Ours::VstTimeInfo, samplePos, ::VstTimeInfo, samplePos);
    EXPECT_SAME_OFFSET(Ours::VstTimeInfo, sampleRate, ::VstTimeInfo, sampleRate);
    EXPECT_SAME_OFFSET(Ours::VstTimeInfo, nanoSeconds, ::VstTimeInfo, nanoSeconds);
    EXPECT_SAME_OFFSET(Ours::VstTimeInfo, ppqPos, ::VstTimeInfo, ppqPos);
    EXPECT_SAME_OFFSET(Ours::VstTimeInfo, tempo, ::VstTimeInfo, tempo);
    EXPECT_SAME_OFFSET(Ours::VstTimeInfo, barStartPos, ::VstTimeInfo, barStartPos);
    EXPECT_SAME_OFFSET(Ours::VstTimeInfo, cycleStartPos, ::VstTimeInfo, cycleStartPos);
    EXPECT_SAME_OFFSET(Ours::VstTimeInfo, cycleEndPos, ::VstTimeInfo, cycleEndPos);
    EXPECT_SAME_OFFSET(Ours::VstTimeInfo, timeSigNumerator, ::VstTimeInfo, timeSigNumerator);
    EXPECT_SAME_OFFSET(Ours::VstTimeInfo, timeSigDenominator, ::VstTimeInfo, timeSigDenominator);
    EXPECT_SAME_OFFSET(Ours::VstTimeInfo, samplesToNextClock, ::VstTimeInfo, samplesToNextClock);
    EXPECT_SAME_OFFSET(Ours::VstTimeInfo, flags, ::VstTimeInfo, flags);
    // The reference marks its SMPTE fields as guesses placed after the flags; the documented
    // record keeps them at 72 and 76 and ends at 88, inside the reference's 96 bytes, so a host
    // built either way hands us a block we read within.
    EXPECT_EQ(offsetof(Ours::VstTimeInfo, smpteOffset), 72u);
    // From 76 to the end at 88 there are 12 bytes: the frame rate and room for two more 32-bit
    // fields.
    EXPECT_EQ(offsetof(Ours::VstTimeInfo, smpteFrameRate), 76u);
    EXPECT_EQ(sizeof(Ours::VstTimeInfo), 88u);
    EXPECT_LE(sizeof(Ours::VstTimeInfo), sizeof(::VstTimeInfo));

    // These bits in flags say which fields the host has filled in. With a wrong bit the effect
    // would take a stale tempo or position for a valid one, or ignore a good one.
    EXPECT_EQ(Ours::kVstTransportPlaying, ::kVstTransportPlaying);
    EXPECT_EQ(Ours::kVstTempoValid, ::kVstTempoValid);
    EXPECT_EQ(Ours::kVstPpqPosValid, ::kVstPpqPosValid);
    EXPECT_EQ(Ours::kVstTimeSigValid, ::kVstTimeSigValid);
}

TEST(Vst2AbiLayout, SmallRecordsMatchReference)
{
    // No size check for this record here: ours is larger than the reference's, which the guard
    // size test below relies on.
    EXPECT_SAME_OFFSET(Ours::VstPinProperties, label, ::VstPinProperties, label);
    EXPECT_SAME_OFFSET(Ours::VstPinProperties, flags, ::VstPinProperties, flags);
    EXPECT_SAME_OFFSET(Ours::VstPinProperties, arrangementType, ::VstPinProperties, arrangementType);
    EXPECT_SAME_OFFSET(Ours::VstPinProperties, shortLabel, ::VstPinProperties, shortLabel);
    // Equal size together with the offsets of bottom and right leaves no room for a different
    // field width.
    EXPECT_EQ(sizeof(Ours::ERect), sizeof(::ERect));
    EXPECT_SAME_OFFSET(Ours::ERect, bottom, ::ERect, bottom);
    EXPECT_SAME_OFFSET(Ours::ERect, right, ::ERect, right);
    // As with the event list, the count and the start of the array are what both sides must agree
    // on.
    EXPECT_SAME_OFFSET(Ours::VstSpeakerArrangement, numChannels, ::VstSpeakerArrangement, numChannels);
    EXPECT_SAME_OFFSET(Ours::VstSpeakerArrangement, speakers, ::VstSpeakerArrangement, speakers);
    EXPECT_EQ(sizeof(Ours::VstSpeakerProperties), sizeof(::VstSpeakerProperties));
    // Arrangement types travel as plain numbers, so a different value would select another speaker
    // layout without any error.
    EXPECT_EQ(Ours::kSpeakerArrStereo, ::kSpeakerArrStereo);
    EXPECT_EQ(Ours::kSpeakerArr102, ::kSpeakerArr102);
}

// Ties the size constants in Vst2HostRecords.h to the reference header. Tests that use them then
// work with the buffer sizes of a host built with that header, not with sizes taken from our own
// records.
TEST(Vst2AbiLayout, HostRecordSizesOfTheGuardTestsAreTheReferences)
{
    namespace Sizes = KeystrandTest::Vst2HostSizes;
    EXPECT_EQ(Sizes::kPinProperties, sizeof(::VstPinProperties));
    // Because the host's record may be the shorter one, clearing or copying a whole
    // Ours::VstPinProperties into it would write past its end.
    EXPECT_LT(Sizes::kPinProperties, sizeof(Ours::VstPinProperties)) << "the reference has no reserved bytes";
    EXPECT_EQ(Sizes::kRect, sizeof(::ERect));
    EXPECT_EQ(Sizes::kSpeakerProperties, sizeof(::VstSpeakerProperties));
    // The head is everything before the first speaker, so its size equals the offset of the array.
    EXPECT_EQ(Sizes::kSpeakerArrangementHead, offsetof(::VstSpeakerArrangement, speakers));
    EXPECT_EQ(Sizes::kParamText, static_cast<size_t>(::kVstMaxParamStrLen));
    // Where the reference allows more, the documented smaller buffer is the one to fill.
    EXPECT_LE(Sizes::kProgramName, static_cast<size_t>(::kVstMaxProgNameLen));
    // At most, not equal: a constant above the reference's limit would allow more text than a host
    // built with that header has room for.
    EXPECT_LE(Sizes::kVendorString, static_cast<size_t>(::kVstMaxVendorStrLen));
    EXPECT_LE(Sizes::kProductString, static_cast<size_t>(::kVstMaxProductStrLen));
    // What a host may write into a product string buffer the effect gives it.
    EXPECT_GT(Corvell::Platform::Vst2::AudioEffectX::kHostStringBufferSize, static_cast<size_t>(::kVstMaxProductStrLen));
}

TEST(Vst2AbiLayout, OpcodesMatchReference)
{
    // Both values are stored as int because they come from unrelated enums, and the name is kept
    // since two bare numbers would not tell which entry failed.
    struct Case { int ours; int reference; const char* name; };
    // Three kinds of number share the table: opcodes sent to the effect, opcodes sent to the host
    // (audioMaster) and the bits of the record's flags field. The leading :: picks the reference's
    // name, which would otherwise look just like ours.
    const Case cases[] = {
        {Ours::effOpen, ::effOpen, "effOpen"},
        {Ours::effClose, ::effClose, "effClose"},
        {Ours::effGetParamDisplay, ::effGetParamDisplay, "effGetParamDisplay"},
        {Ours::effMainsChanged, ::effMainsChanged, "effMainsChanged"},
        {Ours::effEditGetRect, ::effEditGetRect, "effEditGetRect"},
        {Ours::effEditIdle, ::effEditIdle, "effEditIdle"},
        {Ours::effGetChunk, ::effGetChunk, "effGetChunk"},
        {Ours::effProcessEvents, ::effProcessEvents, "effProcessEvents"},
        {Ours::effGetPlugCategory, ::effGetPlugCategory, "effGetPlugCategory"},
        {Ours::effSetSpeakerArrangement, ::effSetSpeakerArrangement, "effSetSpeakerArrangement"},
        {Ours::effCanDo, ::effCanDo, "effCanDo"},
        {Ours::effGetVstVersion, ::effGetVstVersion, "effGetVstVersion"},
        {Ours::effGetSpeakerArrangement, ::effGetSpeakerArrangement, "effGetSpeakerArrangement"},
        {Ours::effSetProcessPrecision, ::effSetProcessPrecision, "effSetProcessPrecision"},
        {Ours::audioMasterAutomate, ::audioMasterAutomate, "audioMasterAutomate"},
        {Ours::audioMasterVersion, ::audioMasterVersion, "audioMasterVersion"},
        {Ours::audioMasterGetTime, ::audioMasterGetTime, "audioMasterGetTime"},
        {Ours::audioMasterProcessEvents, ::audioMasterProcessEvents, "audioMasterProcessEvents"},
        {Ours::audioMasterSizeWindow, ::audioMasterSizeWindow, "audioMasterSizeWindow"},
        {Ours::audioMasterGetCurrentProcessLevel, ::audioMasterGetCurrentProcessLevel, "audioMasterGetCurrentProcessLevel"},
        {Ours::audioMasterGetProductString, ::audioMasterGetProductString, "audioMasterGetProductString"},
        {Ours::audioMasterCanDo, ::audioMasterCanDo, "audioMasterCanDo"},
        {Ours::audioMasterBeginEdit, ::audioMasterBeginEdit, "audioMasterBeginEdit"},
        {Ours::audioMasterEndEdit, ::audioMasterEndEdit, "audioMasterEndEdit"},
        {Ours::effFlagsHasEditor, ::effFlagsHasEditor, "effFlagsHasEditor"},
        {Ours::effFlagsCanReplacing, ::effFlagsCanReplacing, "effFlagsCanReplacing"},
        {Ours::effFlagsProgramChunks, ::effFlagsProgramChunks, "effFlagsProgramChunks"},
        {Ours::effFlagsIsSynth, ::effFlagsIsSynth, "effFlagsIsSynth"},
        {Ours::effFlagsCanDoubleReplacing, ::effFlagsCanDoubleReplacing, "effFlagsCanDoubleReplacing"},
    };
    // EXPECT keeps the loop going, so one run lists every number that differs.
    for (const Case& c : cases)
        EXPECT_EQ(c.ours, c.reference) << c.name;
    // Numbers the reference does not know but the documented ABI fixes.
    EXPECT_EQ(Ours::audioMasterIOChanged, 13);
    EXPECT_EQ(Ours::audioMasterVendorSpecific, 35);
    EXPECT_EQ(Ours::audioMasterUpdateDisplay, 42);
    // From here on the numbers are opcodes for the effect. They are counted apart from the
    // audioMaster ones above, because each direction has its own entry function; the same number
    // may mean one thing to the host and another to the effect.
    EXPECT_EQ(Ours::effSetBypass, 44);
    EXPECT_EQ(Ours::effGetTailSize, 52);
    EXPECT_EQ(Ours::effGetParameterProperties, 56);
    EXPECT_EQ(Ours::effEditKeyDown, 59);
    EXPECT_EQ(Ours::effGetNumMidiOutputChannels, 79);
}

} // namespace
