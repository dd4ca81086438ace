/*
 * Checks the exact bytes that the frame writers send for an action and a parameter value. Small
 * helpers build the actions for a table of cases, FindFrameWriter picks the writer by action type
 * and protocol version, and the writer sends into a sink that keeps its messages as hex text for
 * comparison. Further tests cover the length limit of text frames, the masking of text to seven
 * bits and which type and version pairs have a writer.
 */
#include "wrapperlib/src/Midi/ControllerFrameWriters.h"
#include "MidiTestDoubles.h"

#include <gtest/gtest.h>

using namespace Corvell::WrapperLib;

namespace
{

// Both send paths end in the one mSent list, so a test compares content and order without knowing
// which path a writer took. The port reports open and sending reports success, so no failure path
// runs through this sink.
class RecordingSink : public IFrameSink
{
public:
    void SendMIDIMessage(const juce::MidiMessage& message) override { mSent.push_back(MidiTest::Hex(message)); }
    bool SendDirect(const juce::MidiMessage* messages, size_t count) override
    {
        for (size_t i = 0; i < count; ++i)
            mSent.push_back(MidiTest::Hex(messages[i]));
        return true;
    }
    bool IsPortOpen() const override { return true; }
    int32_t GetPatchIdSetValues() const override { return mPatchSet; }
    int32_t GetPatchIdGlobal() const override { return mPatchGlobal; }

    // The two ids differ so that a frame shows which one its writer asked for: ValueV2Sub carries
    // 05 after 7F 42 02, while LedV2 carries 06 in the same place.
    int32_t mPatchSet = 0x05;
    int32_t mPatchGlobal = 0x06;
    std::vector<std::string> mSent;
};

ControllerAction Action(ActionType type, int32_t version, int32_t item)
{
    ControllerAction action;
    action.mType = type;
    action.mVersion = version;
    action.mItemId = item;
    return action;
}

// The explicit size keeps NUL bytes: a zero byte followed by B reaches the writer as two bytes,
// where a plain C string would end at the first one.
ParamValue Text(const std::string& bytes)
{
    return ParamValue(bytes.data(), bytes.size());
}

struct FrameCase
{
    const char* mName;
    ControllerAction mAction;
    ParamValue mValue;
    std::vector<std::string> mFrames;
};

ControllerAction WithItems(ControllerAction action, std::vector<uint32_t> items, bool multiple = false)
{
    action.mItems = std::move(items);
    action.mUseMultipleItems = multiple;
    return action;
}

// With a count of 5 the value becomes a step from 0 to 4: 1.0 sends 04, and 0.39 sends 01, so the
// fraction is dropped (0.39 * 4 = 1.56 would round to 2).
ControllerAction WithCount(ControllerAction action, int32_t count)
{
    action.mDiscreteValueCount = count;
    return action;
}

ControllerAction WithValues(ControllerAction action, std::vector<std::string> values)
{
    action.mValues = std::move(values);
    return action;
}

ControllerAction WithSub(ControllerAction action, int32_t sub)
{
    action.mSubCommandId = sub;
    return action;
}

// The scaling can be traced by hand. A step value runs from 0 to 127, so 0.5 gives 63.5, rounded
// to 64 or 40 hex. A wide value has 14 bits, so 0.5 gives 8192, sent as 40 00. Item 200 is C8 hex
// and keeps its low seven bits, 48. Rpn item 300 is 2 * 128 + 44, sent as 2C and then 02. Protocol
// 3 colours halve a channel, FF to 7F and 80 to 40, but 00 goes out as 01.
std::vector<FrameCase> Cases()
{
    // The bytes that open the SysEx cases. The Rpn and Nrpn cases do without it, as they expect
    // plain three-byte controller messages.
    const std::string m = "F0 00 21 7D";
    // In the value lists an item of 0 is skipped but still takes part in the choice: for 3, 0, 5
    // the value 0.5 picks the middle entry, so 3 and 5 go off and nothing goes on. For 3 and 4
    // with 1.0, both go off before 4 goes on. The colour list lights its non-zero item even at
    // 0.0, and the property list sends item 0 too, but only when multiple items are allowed.
    return {
        { "StepValueFull", Action(kActionSetValue, 1, 3), ParamValue(1.0f), { m + " 02 02 03 03 7F F7" } },
        { "StepValueHalf", Action(kActionSetValue, 1, 3), ParamValue(0.5f), { m + " 02 02 03 03 40 F7" } },
        { "StepValueNegative", Action(kActionSetValue, 1, 3), ParamValue(-0.2f), { m + " 02 02 03 03 00 F7" } },
        { "StepDiscreteTop", WithCount(Action(kActionSetValue, 1, 3), 5), ParamValue(1.0f), { m + " 02 02 03 03 04 F7" } },
        { "StepDiscrete039", WithCount(Action(kActionSetValue, 1, 3), 5), ParamValue(0.39f), { m + " 02 02 03 03 01 F7" } },
        { "ItemMaskedV1", Action(kActionSetValue, 1, 200), ParamValue(0.0f), { m + " 02 02 03 48 00 F7" } },
        // Data bytes stay below 0x80 in protocol 2 as well.
        { "ItemMaskedV2", Action(kActionSetValue, 2, 200), ParamValue(0.0f), { m + " 7F 42 02 05 00 48 00 F7" } },
        { "ValueV2Sub", WithSub(Action(kActionSetValue, 2, 9), 4), ParamValue(1.0f), { m + " 7F 42 02 05 04 09 7F F7" } },
        { "LedAtHalfIsOff", Action(kActionSetLed, 1, 2), ParamValue(0.5f), { m + " 02 08 03 02 00 F7" } },
        { "LedAboveHalfIsOn", Action(kActionSetLed, 1, 2), ParamValue(0.51f), { m + " 02 08 03 02 7F F7" } },
        { "LedV2", Action(kActionSetLed, 2, 2), ParamValue(1.0f), { m + " 7F 42 02 06 10 02 7F F7" } },
        { "LedColour", Action(kActionSetLedColor, 2, 2), ParamValue(1.0f), { m + " 7F 42 02 06 11 02 7F F7" } },
        { "WideFull", Action(kActionSetValueWide, 2, 1), ParamValue(1.0f), { m + " 7F 42 0A 05 00 01 7F 7F F7" } },
        { "WideHalf", Action(kActionSetValueWide, 2, 1), ParamValue(0.5f), { m + " 7F 42 0A 05 00 01 40 00 F7" } },
        { "ListSelectsAllOff", WithItems(Action(kActionSetValue, 1, -1), { 3, 0, 5 }), ParamValue(0.5f),
          { m + " 02 02 03 03 00 F7", m + " 02 02 03 05 00 F7" } },
        { "ListSelectsLast", WithItems(Action(kActionSetValue, 1, -1), { 3, 4 }), ParamValue(1.0f),
          { m + " 02 02 03 03 00 F7", m + " 02 02 03 04 00 F7", m + " 02 02 03 04 7F F7" } },
        { "ListWithMultipleItemsSendsNothing", WithItems(Action(kActionSetValue, 1, -1), { 3, 4 }, true),
          ParamValue(1.0f), {} },
        { "WideList", WithItems(Action(kActionSetValueWide, 2, -1), { 1, 2 }), ParamValue(0.0f),
          { m + " 7F 42 0A 05 00 01 00 00 F7", m + " 7F 42 0A 05 00 02 00 00 F7", m + " 7F 42 0A 05 00 01 00 7F F7" } },
        { "ColourListAllNonZero", WithItems(Action(kActionSetLedColor, 2, -1), { 0, 7 }), ParamValue(0.0f),
          { m + " 7F 42 02 06 11 07 7F F7" } },
        { "DisplayEmpty", Action(kActionLcd, 2, -1), Text(""), {} },
        { "DisplayOneNul", Action(kActionLcd, 2, -1), Text(std::string(1, '\0')), {} },
        { "DisplayTwoNuls", Action(kActionLcd, 2, -1), Text(std::string(2, '\0')), {} },
        { "DisplayNumber", Action(kActionLcd, 2, -1), ParamValue(0.5f), {} },
        { "DisplaySecondLine", Action(kActionLcd, 2, -1), Text(std::string("\0B", 2)),
          { m + " 7F 42 04 06 60 00 42 F7" } },
        // Each byte of a text keeps its low 7 bits, those of a UTF-8 character too.
        { "DisplayMasksHighBytes", Action(kActionLcd, 2, -1), Text("a\xC3\xA9" "b\xFF"),
          { m + " 7F 42 04 06 60 61 43 29 62 7F F7" } },
        { "LcdV3MasksNumberBytes", Action(kActionLcd, 3, -1), ParamValue(1.0f), { m + " 7F 42 00 06 7F 00 00 00 3F F7" } },
        { "LcdV3Text", WithSub(Action(kActionLcd, 3, -1), 2), Text("\xE2\x82\xAC" "1"), { m + " 7F 42 00 06 02 62 02 2C 31 F7" } },
        { "ColourStringV3", WithValues(Action(kActionSetLedColorString, 3, 4), { "FF8000" }), ParamValue(0.0f),
          { m + " 7F 42 00 06 03 04 7F 40 01 00 F7" } },
        { "ColourStringV3WithCount", WithValues(Action(kActionSetLedColorString, 3, 4), { "#00ff00,3" }), ParamValue(0.0f),
          { m + " 7F 42 00 06 03 04 01 7F 01 03 F7" } },
        { "ColourStringV3BadCount", WithValues(Action(kActionSetLedColorString, 3, 4), { "FF0000,x" }), ParamValue(0.0f), {} },
        { "ColourStringWithoutValues", Action(kActionSetLedColorString, 2, 4), ParamValue(0.0f), {} },
        { "ColourStringSelectsByValue", WithValues(Action(kActionSetLedColorString, 2, 4), { "red", "blue" }),
          ParamValue(1.0f), { m + " 7F 42 04 06 16 04 62 6C 75 65 F7" } },
        { "ColourStringRawBytesMasked", WithValues(Action(kActionSetLedColorString, 2, 4), { std::string("\xFF\x80\x00", 3) }),
          ParamValue(0.0f), { m + " 7F 42 04 06 16 04 7F 00 00 F7" } },
        { "Connect", WithSub(Action(kActionConnect, 3, 8), 1), ParamValue(0.0f), { m + " 7F 42 00 06 01 08 F7" } },
        { "ConnectDefaultSub", Action(kActionConnect, 3, 8), ParamValue(0.0f), { m + " 7F 42 00 06 7F 08 F7" } },
        // Protocol 3 sends no sub-command as the low bits of -1, 7F; the state is the number truncated.
        { "SoftConnectBelowOne", Action(kActionSoftConnect, 3, -1), ParamValue(0.99f), { m + " 7F 42 00 06 7F 00 F7" } },
        { "SoftConnectOne", Action(kActionSoftConnect, 3, -1), ParamValue(1.0f), { m + " 7F 42 00 06 7F 01 F7" } },
        { "SoftConnectAboveOne", Action(kActionSoftConnect, 3, -1), ParamValue(7.9f), { m + " 7F 42 00 06 7F 07 F7" } },
        { "SoftConnectNaN", Action(kActionSoftConnect, 3, -1), ParamValue(std::nanf("")), { m + " 7F 42 00 06 7F 00 F7" } },
        { "SoftConnectNegativeSubKeepsItsLowBits", WithSub(Action(kActionSoftConnect, 3, -1), -129), ParamValue(1.0f),
          { m + " 7F 42 00 06 7F 01 F7" } },
        { "SoftConnectSub", WithSub(Action(kActionSoftConnect, 3, -1), 5), ParamValue(1.0f), { m + " 7F 42 00 06 05 01 F7" } },
        { "SoftConnectWideSubMasked", WithSub(Action(kActionSoftConnect, 3, -1), 0x1FF), ParamValue(0.0f),
          { m + " 7F 42 00 06 7F 00 F7" } },
        { "PropertyIgnoresOnValue", [] { auto a = Action(kActionSetProperty, 3, 2); a.mOnValue = 9; a.mIndex = 3; return a; }(),
          ParamValue(1.0f), { m + " 7F 42 00 05 7F 02 03 7F 00 F7" } },
        { "PropertyListNeedsMultiple", WithItems(Action(kActionSetProperty, 3, -1), { 1, 2 }), ParamValue(0.0f), {} },
        { "PropertyListAllItems", WithItems(Action(kActionSetProperty, 3, -1), { 0, 2 }, true), ParamValue(0.0f),
          { m + " 7F 42 00 05 7F 00 00 00 00 F7", m + " 7F 42 00 05 7F 02 00 00 00 F7" } },
        { "Rpn", Action(kActionRpn, 1, 300), ParamValue(1.0f), { "B0 64 2C", "B0 65 02", "B0 26 7F", "B0 06 7F" } },
        { "Nrpn", Action(kActionNrpn, 1, 300), ParamValue(1.0f), { "B0 62 2C", "B0 63 02", "B0 26 7F", "B0 06 7F" } },
        { "RpnClampsNaN", Action(kActionRpn, 1, 1), ParamValue(std::nanf("")), { "B0 64 01", "B0 65 00", "B0 26 00", "B0 06 00" } },
    };
}

} // namespace

TEST(ControllerFrameWriters, FramesByteForByte)
{
    for (const FrameCase& c : Cases())
    {
        SCOPED_TRACE(c.mName);
        RecordingSink sink;
        const FrameWriter writer = FindFrameWriter(c.mAction.mType, c.mAction.mVersion);
        // The writer is called right below, so a null one has to end the test here, while the
        // EXPECT checks let the loop go on to the next case.
        ASSERT_NE(writer, nullptr);
        writer(sink, c.mAction, c.mValue);
        EXPECT_EQ(sink.mSent, c.mFrames);
        // Only the frame's own F0 and F7 may have the high bit: a data byte of 0x80 or more
        // would end the frame early on the device.
        for (const std::string& frame : sink.mSent)
        {
            if (frame.rfind("F0 ", 0) != 0)
                continue;
            // A byte takes three characters with its space, so n bytes give a length of 3n - 1.
            // Starting at 3 skips F0, and the bound leaves out F7: for 11 bytes the length is 32,
            // the last data byte is at 27, and F7 at 30 fails 30 + 3 < 32.
            for (size_t at = 3; at + 3 < frame.size(); at += 3)
                EXPECT_LT(std::stoi(frame.substr(at, 2), nullptr, 16), 0x80) << frame;
        }
    }
}

TEST(ControllerFrameWriters, TextFramesStopAtTheirLimit)
{
    RecordingSink sink;
    DisplayString(sink, Action(kActionLcd, 2, -1), Text(std::string(150, 'x')));
    ASSERT_EQ(sink.mSent.size(), 1u);
    // Nine header bytes up to 60, 99 bytes of text and F7 make 109 bytes, or 326 characters. The
    // rest of the 150 characters is cut, not sent in a second frame.
    EXPECT_EQ(sink.mSent[0].size(), (9 + 99 + 1) * 3 - 1);

    sink.mSent.clear();
    // The header is one byte longer here, as it also holds the item id, so within the same 109
    // bytes only 98 of the 120 characters fit.
    SetLedColorString(sink, WithValues(Action(kActionSetLedColorString, 2, 4), { std::string(120, 'y') }), ParamValue(0.0f));
    ASSERT_EQ(sink.mSent.size(), 1u);
    EXPECT_EQ(sink.mSent[0].size(), 109u * 3 - 1);
}

TEST(ControllerFrameWriters, SysExTextBytesAreMaskedToSevenBits)
{
    struct Case
    {
        std::string mInput;
        size_t mLimit;
        std::string mExpected;
    };
    // The limit counts bytes, not characters: at 3, two copies of C3 A9 give 43 29 43, which cuts
    // the second character in half. The literal ending in 9z is written in two pieces because the
    // hex escape before it would otherwise take the 9 as a further digit.
    const Case cases[] = {
        { "abc", 2, "ab" },
        { "\xC3\xA9\xC3\xA9x", 3, "C)C" },
        { "\xF0\x9F\x8E\xB9z", 5, "p\x1F\x0E" "9z" },
        { "\xFF\x80", 5, std::string("\x7F\0", 2) }, // NUL separators stay, as NULs do
        { std::string("a\0b", 3), 5, std::string("a\0b", 3) },
    };
    for (const Case& c : cases)
    {
        std::string out;
        AppendSysExText(out, reinterpret_cast<const uint8_t*>(c.mInput.data()), c.mInput.size(), c.mLimit);
        EXPECT_EQ(out, c.mExpected) << c.mInput;
        for (char byte : out)
            EXPECT_LT(static_cast<uint8_t>(byte), 0x80);
    }
}

TEST(ControllerFrameWriters, WriterTableFollowsTheVersions)
{
    EXPECT_EQ(FindFrameWriter(kActionSetLed, 3), nullptr);
    EXPECT_EQ(FindFrameWriter(kActionSendCurrentValues, 1), nullptr);
    EXPECT_EQ(FindFrameWriter(kActionSetValue, 4), nullptr);
    EXPECT_EQ(FindFrameWriter(12, 1), nullptr);
    // Holds the lookup to HasWriterFor for versions 1 to 3. kActionSendCurrentValues is left out
    // of the comparison; that it has no writer is checked above for version 1.
    for (uint64_t type = 0; type < kActionTypeCount; ++type)
        for (int32_t version = 1; version <= 3; ++version)
        {
            if (type != kActionSendCurrentValues)
            {
                EXPECT_EQ(FindFrameWriter(type, version) != nullptr, HasWriterFor(type, version)) << type << " v" << version;
            }
        }
}
