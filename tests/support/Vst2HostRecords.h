#pragma once

/** Host-owned VST2 records at the smallest sizes hosts declare them, and a guarded buffer to hand
    an effect in their place.

    Linux hosts compile against Debian's fst header, whose records can be smaller than the
    documented ones (the pin record ends after its short label). An effect writes only inside
    these sizes; the layout test checks the sizes against that header.
    @code
    GuardedHostRecord pin(Vst2HostSizes::kPinProperties);
    effect.Dispatch(effGetOutputProperties, 0, 0, pin.data());
    EXPECT_TRUE(pin.GuardIntact());
    EXPECT_TRUE(pin.TextIsClean(0, kVstMaxLabelLen));
    @endcode
*/

#include "platform/vst2/Vst2Abi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace KeystrandTest
{

namespace Vst2HostSizes
{

namespace Vst2 = Corvell::Platform::Vst2;

// Records as fst declares them.
constexpr size_t kPinProperties = 80;   ///< label, flags, arrangement type, short label
constexpr size_t kRect = 8;
constexpr size_t kSpeakerProperties = 112;
constexpr size_t kSpeakerArrangementHead = 8;  ///< type and channel count before the speakers

// Text buffers the host gives, terminating zero included.
constexpr size_t kProgramName = Vst2::kVstMaxProgNameLen;
constexpr size_t kParamText = Vst2::kVstMaxParamStrLen;  ///< label and display
constexpr size_t kParamName = 32;
constexpr size_t kEffectName = Vst2::kVstMaxEffectNameLen;
constexpr size_t kVendorString = Vst2::kVstMaxVendorStrLen;
constexpr size_t kProductString = Vst2::kVstMaxProductStrLen;

// Records fst does not declare: the documented record up to the last field an effect fills.
constexpr size_t kParameterPropertiesFilled = offsetof(Vst2::VstParameterProperties, shortLabel) + Vst2::kVstMaxShortLabelLen;
constexpr size_t kMidiProgramName = sizeof(Vst2::MidiProgramName);
constexpr size_t kMidiProgramCategory = sizeof(Vst2::MidiProgramCategory);
constexpr size_t kMidiKeyName = sizeof(Vst2::MidiKeyName);

// What the host hands for an effect to store one value in.
constexpr size_t kClassId = 16;
constexpr size_t kPointer = sizeof(void*);

} // namespace Vst2HostSizes

/** A host record of `size` bytes, filled with a pattern as uninitialised host memory would be,
    and followed by guard bytes. */
class GuardedHostRecord
{
public:
    static constexpr unsigned char kPattern = 0xA5;
    static constexpr size_t kGuardBytes = 256;

    explicit GuardedHostRecord(size_t size) : mSize(size), mBytes(size + kGuardBytes, kPattern) {}

    void* data() { return mBytes.data(); }
    unsigned char* bytes() { return mBytes.data(); }
    size_t size() const { return mSize; }

    /** Fails with the first changed byte after the record. */
    ::testing::AssertionResult GuardIntact() const
    {
        for (size_t index = mSize; index < mBytes.size(); ++index)
            if (mBytes[index] != kPattern)
                return ::testing::AssertionFailure() << "byte " << index << " past the host's " << mSize
                                                     << " bytes was written";
        return ::testing::AssertionSuccess();
    }

    /** Keeps the record as it is now, for Changed. */
    void Snapshot() { mSnapshot = mBytes; }
    /** Whether any byte differs from the snapshot (from the pattern without one). */
    bool Changed() const
    {
        if (mSnapshot.empty())
            return std::any_of(mBytes.begin(), mBytes.end(), [](unsigned char byte) { return byte != kPattern; });
        return mBytes != mSnapshot;
    }

    /** Passes when the text field at `offset` holds a terminating zero within `capacity` bytes
        and the bytes after that zero are as the host left them. */
    ::testing::AssertionResult TextIsClean(size_t offset, size_t capacity) const
    {
        size_t end = 0;
        while (end < capacity && mBytes[offset + end] != 0)
            ++end;
        if (end == capacity)
            return ::testing::AssertionFailure() << "no terminating zero in the text at " << offset << " ("
                                                 << capacity << " bytes)";
        for (size_t index = end + 1; index < capacity; ++index)
            if (mBytes[offset + index] != kPattern)
                return ::testing::AssertionFailure() << "byte " << index << " after the text at " << offset
                                                     << " was written";
        return ::testing::AssertionSuccess();
    }

    std::string Text(size_t offset, size_t capacity) const
    {
        const char* start = reinterpret_cast<const char*>(mBytes.data() + offset);
        return std::string(start, strnlen(start, capacity));
    }

private:
    size_t mSize;
    std::vector<unsigned char> mBytes;
    std::vector<unsigned char> mSnapshot;
};

/** One dispatcher call that writes into host memory: the record handed as `ptr` (and, for the
    speaker-arrangement pair, a second one handed as `value`), the text fields inside it, and
    what is set in it before the call. */
struct HostRecordCase
{
    struct TextField
    {
        size_t offset;
        size_t capacity;
    };
    enum class Outcome
    {
        Writes,            ///< writes into the record, whatever it answers
        AnswersAndWrites,  ///< answers non-zero and writes
        MayWrite,          ///< depends on what the effect holds; checked only where it wrote
        LeavesAlone        ///< reads the record at most: every byte stays as it was
    };

    std::string name;
    Corvell::Platform::Vst2::VstInt32 opcode;
    Corvell::Platform::Vst2::VstInt32 index = 0;
    size_t size = 0;
    Outcome outcome = Outcome::Writes;
    std::vector<TextField> texts;
    Corvell::Platform::Vst2::VstIntPtr value = 0;
    /** Size of a record handed as `value` in place of the number above; 0 for none. */
    size_t valueRecordSize = 0;
    std::function<void(unsigned char*)> prepare;
};

/** Runs `item` through `dispatch` (opcode, index, value, ptr) with guarded records and checks
    every byte the effect must not write. */
template <typename Dispatch>
void ExpectWritesInsideTheHostRecord(const HostRecordCase& item, Dispatch&& dispatch)
{
    using Outcome = HostRecordCase::Outcome;
    namespace Vst2 = Corvell::Platform::Vst2;
    SCOPED_TRACE(item.name);
    GuardedHostRecord record(item.size);
    GuardedHostRecord valueRecord(item.valueRecordSize);
    if (item.prepare)
        item.prepare(record.bytes());
    record.Snapshot();
    const auto value = item.valueRecordSize > 0 ? reinterpret_cast<Vst2::VstIntPtr>(valueRecord.data()) : item.value;
    const Vst2::VstIntPtr answer = dispatch(item.opcode, item.index, value, record.data());

    EXPECT_TRUE(record.GuardIntact());
    if (item.valueRecordSize > 0)
    {
        EXPECT_TRUE(valueRecord.GuardIntact()) << "the record handed as value";
    }
    switch (item.outcome)
    {
        case Outcome::AnswersAndWrites:
            EXPECT_NE(answer, 0);
            [[fallthrough]];
        case Outcome::Writes:
            EXPECT_TRUE(record.Changed()) << "the effect wrote nothing";
            break;
        case Outcome::MayWrite:
            break;
        case Outcome::LeavesAlone:
            EXPECT_FALSE(record.Changed()) << "the effect wrote into a record it may only read";
            EXPECT_FALSE(item.valueRecordSize > 0 && valueRecord.Changed()) << "the record handed as value";
            break;
    }
    if (record.Changed())
    {
        for (const auto& text : item.texts)
        {
            EXPECT_TRUE(record.TextIsClean(text.offset, text.capacity));
        }
    }
}

/** What the cases below need to know of an effect. */
struct Vst2EffectShape
{
    int params = 0;
    int programs = 0;
    int inputs = 0;   ///< audio input channels (the pins)
    int outputs = 0;
    bool midiProgramNames = false;  ///< answers "midiProgramNames"
    /** Whether every call that can answer must answer; false where the effect's content (an
        editor size, MIDI programs with categories and key names) decides. */
    bool strict = false;
};

/** Every dispatcher call of a VST2 effect that is handed host memory, once per parameter, pin and
    program of `shape` and once just outside them. */
inline std::vector<HostRecordCase> Vst2HostRecordCases(const Vst2EffectShape& shape)
{
    namespace Vst2 = Corvell::Platform::Vst2;
    namespace Sizes = Vst2HostSizes;
    using Outcome = HostRecordCase::Outcome;
    using Text = HostRecordCase::TextField;
    const auto name = [](const char* opcode, int index) { return std::string(opcode) + " " + std::to_string(index); };
    const Outcome optional = shape.strict ? Outcome::AnswersAndWrites : Outcome::MayWrite;

    std::vector<HostRecordCase> cases;
    const auto add = [&cases](std::string caseName, Vst2::VstInt32 opcode, Vst2::VstInt32 index, size_t size,
                              Outcome outcome, std::vector<Text> texts = {}) -> HostRecordCase& {
        HostRecordCase item;
        item.name = std::move(caseName);
        item.opcode = opcode;
        item.index = index;
        item.size = size;
        item.outcome = outcome;
        item.texts = std::move(texts);
        cases.push_back(std::move(item));
        return cases.back();
    };

    add("effGetProgramName", Vst2::effGetProgramName, 0, Sizes::kProgramName, Outcome::Writes, {{0, Sizes::kProgramName}});
    for (int index = 0; index <= shape.programs; ++index)
        add(name("effGetProgramNameIndexed", index), Vst2::effGetProgramNameIndexed, index, Sizes::kProgramName,
            Outcome::Writes, {{0, Sizes::kProgramName}});

    for (int index = 0; index <= shape.params; ++index)
    {
        add(name("effGetParamLabel", index), Vst2::effGetParamLabel, index, Sizes::kParamText, Outcome::Writes,
            {{0, Sizes::kParamText}});
        add(name("effGetParamDisplay", index), Vst2::effGetParamDisplay, index, Sizes::kParamText, Outcome::Writes,
            {{0, Sizes::kParamText}});
        add(name("effGetParamName", index), Vst2::effGetParamName, index, Sizes::kParamName, Outcome::Writes,
            {{0, Sizes::kParamName}});
        add(name("effGetParameterProperties", index), Vst2::effGetParameterProperties, index,
            Sizes::kParameterPropertiesFilled, index < shape.params ? Outcome::AnswersAndWrites : Outcome::LeavesAlone,
            {{offsetof(Vst2::VstParameterProperties, label), Vst2::kVstMaxLabelLen},
             {offsetof(Vst2::VstParameterProperties, shortLabel), Vst2::kVstMaxShortLabelLen}});
    }

    const std::vector<Text> pinTexts = {{offsetof(Vst2::VstPinProperties, label), Vst2::kVstMaxLabelLen},
                                        {offsetof(Vst2::VstPinProperties, shortLabel), Vst2::kVstMaxShortLabelLen}};
    for (int index = 0; index <= shape.inputs; ++index)
        add(name("effGetInputProperties", index), Vst2::effGetInputProperties, index, Sizes::kPinProperties,
            index < shape.inputs ? Outcome::AnswersAndWrites : Outcome::LeavesAlone, pinTexts);
    for (int index = 0; index <= shape.outputs; ++index)
        add(name("effGetOutputProperties", index), Vst2::effGetOutputProperties, index, Sizes::kPinProperties,
            index < shape.outputs ? Outcome::AnswersAndWrites : Outcome::LeavesAlone, pinTexts);

    add("effGetEffectName", Vst2::effGetEffectName, 0, Sizes::kEffectName, Outcome::AnswersAndWrites,
        {{0, Sizes::kEffectName}});
    add("effGetVendorString", Vst2::effGetVendorString, 0, Sizes::kVendorString, Outcome::AnswersAndWrites,
        {{0, Sizes::kVendorString}});
    add("effGetProductString", Vst2::effGetProductString, 0, Sizes::kProductString, Outcome::LeavesAlone);
    add("effShellGetNextPlugin", Vst2::effShellGetNextPlugin, 0, Sizes::kEffectName, Outcome::LeavesAlone);

    for (const Vst2::VstInt32 request : {Vst2::FourCharCode("stCA"), Vst2::FourCharCode("stCa")})
        add(name("effVendorSpecific FUID of", request), Vst2::effVendorSpecific, request, Sizes::kClassId,
            Outcome::AnswersAndWrites)
            .value = Vst2::FourCharCode("FUID");

    add("effEditGetRect", Vst2::effEditGetRect, 0, Sizes::kPointer, optional);
    add("effGetChunk bank", Vst2::effGetChunk, 0, Sizes::kPointer, Outcome::AnswersAndWrites);
    add("effGetChunk program", Vst2::effGetChunk, 1, Sizes::kPointer, Outcome::AnswersAndWrites);
    add("effGetSpeakerArrangement", Vst2::effGetSpeakerArrangement, 0, Sizes::kPointer, Outcome::AnswersAndWrites)
        .valueRecordSize = Sizes::kPointer;

    // MIDI program names: the host sets the index it asks for.
    const auto setInt32 = [](size_t offset, Vst2::VstInt32 number) {
        return [offset, number](unsigned char* bytes) { std::memcpy(bytes + offset, &number, sizeof number); };
    };
    const Outcome midi = shape.midiProgramNames ? Outcome::AnswersAndWrites : Outcome::LeavesAlone;
    add("effGetMidiProgramName", Vst2::effGetMidiProgramName, 0, Sizes::kMidiProgramName, midi,
        {{offsetof(Vst2::MidiProgramName, name), Vst2::kVstMaxNameLen}})
        .prepare = setInt32(offsetof(Vst2::MidiProgramName, thisProgramIndex), 0);
    add("effGetCurrentMidiProgram", Vst2::effGetCurrentMidiProgram, 0, Sizes::kMidiProgramName,
        shape.midiProgramNames ? Outcome::Writes : Outcome::LeavesAlone,
        {{offsetof(Vst2::MidiProgramName, name), Vst2::kVstMaxNameLen}});
    add("effGetMidiProgramCategory", Vst2::effGetMidiProgramCategory, 0, Sizes::kMidiProgramCategory,
        shape.midiProgramNames ? optional : Outcome::LeavesAlone,
        {{offsetof(Vst2::MidiProgramCategory, name), Vst2::kVstMaxNameLen}})
        .prepare = setInt32(offsetof(Vst2::MidiProgramCategory, thisCategoryIndex), 0);
    add("effGetMidiKeyName", Vst2::effGetMidiKeyName, 0, Sizes::kMidiKeyName,
        shape.midiProgramNames ? optional : Outcome::LeavesAlone,
        {{offsetof(Vst2::MidiKeyName, keyName), Vst2::kVstMaxNameLen}})
        .prepare = [setInt32](unsigned char* bytes) {
            setInt32(offsetof(Vst2::MidiKeyName, thisProgramIndex), 0)(bytes);
            setInt32(offsetof(Vst2::MidiKeyName, thisKeyNumber), 60)(bytes);
        };

    // Records the host hands to be read: the effect leaves them as they are.
    const auto setText = [](const char* text) {
        return [text](unsigned char* bytes) { std::memcpy(bytes, text, std::strlen(text) + 1); };
    };
    add("effSetProgramName", Vst2::effSetProgramName, 0, Sizes::kProgramName, Outcome::LeavesAlone).prepare =
        setText("Renamed");
    add("effString2Parameter", Vst2::effString2Parameter, 0, 4, Outcome::LeavesAlone).prepare = setText("0.5");
    add("effCanDo", Vst2::effCanDo, 0, 7, Outcome::LeavesAlone).prepare = setText("bypass");
    add("effSetChunk", Vst2::effSetChunk, 0, 64, Outcome::LeavesAlone).value = 64;
    const size_t stereoArrangement = Sizes::kSpeakerArrangementHead + 2 * Sizes::kSpeakerProperties;
    add("effSetSpeakerArrangement", Vst2::effSetSpeakerArrangement, 0, stereoArrangement, Outcome::LeavesAlone)
        .valueRecordSize = stereoArrangement;
    return cases;
}

} // namespace KeystrandTest
