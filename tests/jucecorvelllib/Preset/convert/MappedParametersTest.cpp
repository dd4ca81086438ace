/*
 * Exercises how PresetData::Normalise brings stored presets up to the present parameter layout:
 * rescaled values, renamed macros, rebased and remapped mapping indices, and repairs of factory
 * presets. Most tests build a record with MakeSingle or MakeContainer, plant an old value,
 * normalise, and compare what is stored afterwards. Instrument key, version text and factory flag
 * decide which conversion applies, so many case tables put versions on both sides of a limit. The
 * first two tests check the version order and the four-byte mapping format the others build on,
 * and the last two check PresetData::CopySlotFrom, which builds the record of one slot.
 */
#include "jucecorvelllib/src/Preset/MappedParameters.h"

#include "jucecorvelllib/src/Preset/PresetConversions.h"
#include "tests/jucecorvelllib/Preset/convert/ConvertTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace ConvertTest
{
namespace
{

using namespace Corvell::JuceCorvellLib;

// Builds an index with kRelativeMappingBit set, the form that rebased and remapped entries take.
// Relative(1) and plain 1 are different stored values, so a conversion that forgets the bit fails
// the comparison. The cast is there because the case tables hold signed values.
std::int32_t Relative(std::uint32_t index)
{
    return static_cast<std::int32_t>(index | kRelativeMappingBit);
}

// Fields compare as numbers, so 2.10 is above 2.9 and 1.05 equals 1.5. A field that is not a
// number ranks above one that is (0.90.1.2234 is below 0.90.1.B), and when one version runs out of
// fields first it is the lower one (1 is below 1.0). The twenty-digit field does not fit in 64
// bits and must still come out larger than 2.
TEST(CompareVersionNumbersTest, OrdersFieldsAsNumbers)
{
    struct Case
    {
        const char* mFirst;
        const char* mSecond;
        int mExpected;
    };
    const std::vector<Case> cases = {
        {"10.0.0", "4.90.0", 1},          {"2.10", "2.9", 1},           {"2.1.1.B", "2.1.1.B", 0},
        {"0.90.1.2234", "0.90.1.B", -1},  {"4.90.0", "4.90.0.B", -1},   {"", "0.1", -1},
        {"", "", 0},                      {"1.", "1.", 0},              {"1.05", "1.5", 0},
        {"0.100.0", "0.90.1.B", 1},       {"5.4.2.B", "5.4.1.B", 1},    {"2.1.1.C", "2.1.1.B", 1},
        {"99999999999999999999.1", "2.1", 1}, {"1.x", "1.2", 1},         {"1", "1.0", -1},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(CompareVersionNumbers(c.mFirst, c.mSecond), c.mExpected) << c.mFirst << " vs " << c.mSecond;
        // Swapping the arguments must flip the sign exactly, and equal versions must give 0 both
        // ways. Without this a version limit could behave differently depending on which side of
        // the call it stands.
        EXPECT_EQ(CompareVersionNumbers(c.mSecond, c.mFirst), -c.mExpected) << c.mSecond << " vs " << c.mFirst;
    }
}

// A mapping is stored as text holding four raw bytes, lowest byte first, so 0x01020304 becomes 04
// 03 02 01. Reading uses the first four bytes and ignores whatever follows, while three bytes give
// no value at all rather than a partly filled number.
TEST(MappingValueTest, HoldsFourLittleEndianBytes)
{
    EXPECT_EQ(MakeMappingValue(0x01020304), std::string("\x04\x03\x02\x01", 4));
    EXPECT_EQ(MakeMappingValue(-1), std::string(4, '\xFF'));
    EXPECT_EQ(ReadMappingValue(std::string("\x04\x03\x02\x01tail", 8)), 0x01020304);
    // The length has to be passed here: built from the bare literal, the string would end at its
    // first zero byte and be empty.
    EXPECT_EQ(ReadMappingValue(std::string("\x00\x00\x00\x80", 4)), std::numeric_limits<std::int32_t>::min());
    EXPECT_FALSE(ReadMappingValue("abc").has_value());
}

// GoogleTest builds a new fixture object for each test and for each parameter of a parameterised
// test, so records and the log member do not carry over from one to the next.
class MappedParameters : public testing::Test
{
protected:
    // Type and subtype are filled in with a valid pair so that the identifier needs no conversion
    // of its own, and a test sees just the parameter change it asks for. Key, version and factory
    // flag are what the conversions select on.
    static PresetData MakeSingle(std::uint32_t key, std::string version, bool factory = false)
    {
        PresetData preset(MakeId("Old", key, std::move(version)));
        preset.mId.mIsFactory = factory;
        preset.mId.mType = "Lead";
        preset.mId.mSubtype = "Hard Lead";
        return preset;
    }

    // A multi container whose slot 1 holds an instrument of the given key and version.
    static PresetData MakeContainer(std::uint32_t childKey, std::string childVersion, std::string ownVersion = "5.0.0")
    {
        PresetData preset(MakeId("Multi", kContainerKeySecondGeneration, std::move(ownVersion)));
        preset.mId.mMode = eMode_Multi;
        preset.mId.mType = "Lead";
        preset.mId.mSubtype = "Hard Lead";
        PresetDataId child = MakeId("Child", childKey, std::move(childVersion));
        child.mType = "Lead";
        child.mSubtype = "Hard Lead";
        preset.mChildren = {child};
        return preset;
    }

    ScopedPresetLog mLog;
};

TEST_F(MappedParameters, AlgorithmStepsMoveToTheNewScale)
{
    struct Case
    {
        float mValue;
        float mExpected;
    };
    const std::vector<Case> cases = {{3.0f / 32.0f, 3.0f / 31.0f}, {4.0f / 31.0f, 4.0f / 31.0f}, {0.0f, 0.0f},
                                     {1.0f, 1.0f}, {0.3f, 0.3f}};
    for (const auto& c : cases)
    {
        PresetData preset = MakeSingle(25, "2.0.0");
        preset.mParameters["Algorithm"] = c.mValue;
        ASSERT_TRUE(preset.Normalise());
        EXPECT_FLOAT_EQ(preset.mParameters.at("Algorithm"), c.mExpected) << c.mValue;
    }

    // The same conversion has to reach an instrument inside a container. The child's key and
    // version select it, and the parameter is found under the slot's prefix.
    PresetData container = MakeContainer(25, "2.0.0");
    container.mParameters["_Slot1_Algorithm"] = 3.0f / 32.0f;
    ASSERT_TRUE(container.Normalise());
    EXPECT_FLOAT_EQ(container.mParameters.at("_Slot1_Algorithm"), 3.0f / 31.0f);
}

// For key 25 the Algorithm parameter is required, and its absence throws instead of returning
// false. The exception must leave the record exactly as it was, both for the whole record and for
// a single slot.
TEST_F(MappedParameters, MissingAlgorithmFailsAndChangesNothing)
{
    PresetData preset = MakeSingle(25, "2.0.0");
    // An empty type next to a legacy type gives Normalise something to fill in. If it wrote the
    // converted type into the record before the exception, SameRecord would notice.
    preset.mId.mType = "";
    preset.mId.mLegacyType = "Lead";
    const PresetData before = preset;
    EXPECT_THROW(preset.Normalise(), std::out_of_range);
    EXPECT_TRUE(SameRecord(preset, before));
    EXPECT_THROW(preset.NormaliseSlot(1), std::out_of_range);
    EXPECT_TRUE(SameRecord(preset, before));
}

TEST_F(MappedParameters, CompressorGainsOfOldVersionsAreRescaled)
{
    struct Case
    {
        const char* mVersion;
        float mGain;
        float mExpected;
    };
    const std::vector<Case> cases = {{"0.90.0.B", 0.1f, 0.0f}, {"0.90.0.B", 0.6f, 0.7f}, {"0.90.1.B", 0.9f, 1.0f},
                                     {"0.90.2", 0.6f, 0.6f},   {"0.100.0", 0.6f, 0.6f}};
    for (const auto& c : cases)
    {
        PresetData preset = MakeSingle(51, c.mVersion);
        preset.mParameters["FX2_Compressor_InputGain"] = c.mGain;
        // This key has a depth conversion for old versions as well. Zero maps to zero there, so
        // the gain is the only value that can change.
        preset.mParameters["Vibrato_Depth"] = 0.0f;
        ASSERT_TRUE(preset.Normalise());
        EXPECT_FLOAT_EQ(preset.mParameters.at("FX2_Compressor_InputGain"), c.mExpected) << c.mVersion << " " << c.mGain;
    }
}

// The remapping is a curve with fixed ends: 0 and 1 stay put while 0.5 rises to about 0.8936.
// Version 0.90.6 is the first listed one that keeps its value. The looser tolerance of 1e-4 is
// there because the expected middle value is written with six digits.
TEST_F(MappedParameters, VibratoDepthOfOldVersionsIsRemapped)
{
    struct Case
    {
        const char* mVersion;
        float mDepth;
        float mExpected;
    };
    const std::vector<Case> cases = {
        {"0.90.5.B", 0.0f, 0.0f}, {"0.90.5.B", 1.0f, 1.0f}, {"0.90.5.B", 0.5f, 0.893589f}, {"0.90.6", 0.5f, 0.5f}};
    for (const auto& c : cases)
    {
        PresetData preset = MakeSingle(51, c.mVersion);
        preset.mParameters["Vibrato_Depth"] = c.mDepth;
        ASSERT_TRUE(preset.Normalise());
        EXPECT_NEAR(preset.mParameters.at("Vibrato_Depth"), c.mExpected, 1e-4) << c.mVersion << " " << c.mDepth;
    }
}

// Only container keys below version 4.90.0 are renamed. 4.5.0 counts as older because 5 is less
// than 90, and 10.0.0 as newer because 10 is more than 4. Key 16 is not a container and keeps its
// names however old it is.
TEST_F(MappedParameters, OldContainerMacrosMoveToTheirNewNames)
{
    struct Case
    {
        std::uint32_t mKey;
        const char* mVersion;
        bool mMoved;
    };
    const std::vector<Case> cases = {{60, "4.5.0", true}, {1, "1.0", true},    {60, "4.90.0", false},
                                     {60, "10.0.0", false}, {16, "1.0", false}};
    for (const auto& c : cases)
    {
        PresetData preset = MakeSingle(c.mKey, c.mVersion);
        preset.mParameters["Macro1"] = 0.3f;
        preset.mStringParameters["Macro2_Name"] = "Tone";
        ASSERT_TRUE(preset.Normalise());
        EXPECT_EQ(preset.mParameters.count("__Macro1"), c.mMoved ? 1u : 0u) << c.mKey << " " << c.mVersion;
        // Checking that the old name is gone matters as much as finding the new one: the entry is
        // moved, and a copy left behind would give the macro two values.
        EXPECT_EQ(preset.mParameters.count("Macro1"), c.mMoved ? 0u : 1u);
        EXPECT_EQ(preset.mStringParameters.count("__Macro2_Name"), c.mMoved ? 1u : 0u);
        if (c.mMoved)
        {
            EXPECT_EQ(preset.mParameters.at("__Macro1"), 0.3f);
            EXPECT_EQ(preset.mStringParameters.at("__Macro2_Name"), "Tone");
        }
    }
}

// A multi container without part keys loses the unprefixed macro mappings and a notice is logged.
// Once both part keys are set the record is a two-part preset, and the same mapping has to
// survive.
TEST_F(MappedParameters, SlotZeroMacroMappingsOfPatcheryMultiAreRemoved)
{
    PresetData multi = MakeContainer(16, "1.0");
    multi.mStringParameters["Macro1_Mapped1"] = Int32(3);
    ASSERT_TRUE(multi.Normalise());
    EXPECT_EQ(multi.mStringParameters.count("Macro1_Mapped1"), 0u);
    EXPECT_TRUE(mLog.HasLine("common", "notice", "Remove macros on slot 0 on patchery single preset"));

    PresetData twoParts = MakeContainer(16, "1.0");
    twoParts.mId.mInstrumentKeyPart1 = 16;
    twoParts.mId.mInstrumentKeyPart2 = 38;
    twoParts.mStringParameters["Macro1_Mapped1"] = Int32(3);
    ASSERT_TRUE(twoParts.Normalise());
    EXPECT_EQ(twoParts.mStringParameters.count("Macro1_Mapped1"), 1u);
}

// An absolute index inside the instrument's range becomes its distance from the start of the
// range, with the relative bit set. For key 38 the range is 369 to 386, so 370 gives 370 - 369 = 1
// and 386 gives 17, while 368 and 387 lie just outside and stay. The value -1 stands for no
// mapping and is kept.
TEST_F(MappedParameters, MappingEntriesOfOldVersionsAreRebased)
{
    struct Case
    {
        const char* mName;
        std::uint32_t mKey;
        const char* mVersion;
        bool mFactory;
        std::int32_t mValue;
        std::int32_t mExpected;
    };
    const std::vector<Case> cases = {
        {"InsideRange", 38, "2.0.0.B", false, 370, Relative(1)},
        {"RangeLow", 38, "2.0.0.B", false, 369, Relative(0)},
        {"RangeHigh", 38, "2.1.1.B", false, 386, Relative(17)},
        {"AboveRange", 38, "2.0.0.B", false, 387, 387},
        {"BelowRange", 38, "2.0.0.B", false, 368, 368},
        {"Unmapped", 38, "2.0.0.B", false, -1, -1},
        {"FactoryPresetsAreLeftAlone", 38, "2.0.0.B", true, 370, 370},
        {"NewerVersion", 38, "2.10.0", false, 370, 370},
        {"SecondInstrument", 4, "3.5.1.B", false, 1009, Relative(5)},
        {"ThirdInstrument", 11, "2.5.0", false, 108, Relative(0)},
        {"FourthInstrument", 27, "1.5.1.B", false, 255, Relative(1)},
        {"OtherInstrument", 16, "1.0", false, 370, 370},
    };
    for (const auto& c : cases)
    {
        PresetData preset = MakeSingle(c.mKey, c.mVersion, c.mFactory);
        preset.mStringParameters["__Mapped__3"] = Int32(c.mValue);
        preset.mStringParameters["__HW_Mapped__3"] = Int32(c.mValue);
        ASSERT_TRUE(preset.Normalise()) << c.mName;
        EXPECT_EQ(Int32Of(preset.mStringParameters.at("__Mapped__3")), c.mExpected) << c.mName;
        // Hardware mappings have a similar name but are not part of the rebase, so the name match
        // must not pick them up.
        EXPECT_EQ(Int32Of(preset.mStringParameters.at("__HW_Mapped__3")), c.mValue) << c.mName;

        // A second pass must change nothing. The relative bit takes a rebased value out of the old
        // range, so 370 becomes Relative(1) once and is not matched again.
        ASSERT_TRUE(preset.Normalise()) << c.mName;
        EXPECT_EQ(Int32Of(preset.mStringParameters.at("__Mapped__3")), c.mExpected) << "again: " << c.mName;
    }
}

TEST_F(MappedParameters, MappingEntriesOfARecordWithChildrenAreRebasedOnce)
{
    // The rebase follows the record's own key and version, whatever its children hold.
    PresetData preset = MakeSingle(38, "2.0.0.B");
    preset.mChildren = {MakeId("First", 38, "2.0.0.B"), MakeId("Second", 16, "1.0"), MakeId("Third", 38, "9.0")};
    preset.mStringParameters["__Mapped__1"] = Int32(370);
    preset.mStringParameters["__Mapped__4"] = Int32(386);
    preset.mStringParameters["__Mapped__2"] = Int32(387);

    // The copy is taken before normalising, so both calls start from the same data.
    // NormaliseSlot(3) has to rebase the same entries as the full pass, including the ones
    // numbered for other positions.
    PresetData oneSlot = preset;
    ASSERT_TRUE(preset.Normalise());
    ASSERT_TRUE(oneSlot.NormaliseSlot(3));
    for (const PresetData* normalised : {&preset, &oneSlot})
    {
        EXPECT_EQ(Int32Of(normalised->mStringParameters.at("__Mapped__1")), Relative(1));
        EXPECT_EQ(Int32Of(normalised->mStringParameters.at("__Mapped__4")), Relative(17));
        EXPECT_EQ(Int32Of(normalised->mStringParameters.at("__Mapped__2")), 387);
    }
}

// Values shorter than four bytes cannot be read as a mapping. Each of the three helpers has to
// skip them and leave the text as it stands, not pad it or replace it with a number.
TEST_F(MappedParameters, ShortMappingValuesAreLeftAlone)
{
    PresetData preset = MakeSingle(38, "2.0.0.B");
    preset.mStringParameters["__Mapped__1"] = "ab";
    preset.mStringParameters["Macro3_Mapped1"] = "";
    // The arguments cover nearly all 32-bit values, so if the two characters were turned into a
    // number it would almost certainly be rewritten and the test would fail.
    preset.RebaseMappedIndices(0, 0xFFFFFFFEu);
    preset.RemapMacroMappings("", "Macro3", {0x6162u}, 0);
    preset.ShiftMacroMappings("", "Macro3", {0}, {1});
    EXPECT_EQ(preset.mStringParameters.at("__Mapped__1"), "ab");
    EXPECT_EQ(preset.mStringParameters.at("Macro3_Mapped1"), "");
}

// Two kinds of conversion share this table. Remaps replace a known old relative index with a new
// one, and shifts add an amount that depends on where an absolute index lies. Both are bound to a
// key, a version limit and certain macros, and both leave -1 alone.
TEST_F(MappedParameters, MacroMappingsOfOldVersionsAreRemapped)
{
    struct Case
    {
        const char* mName;
        std::uint32_t mKey;
        const char* mVersion;
        const char* mMapping;
        std::int32_t mValue;
        std::int32_t mExpected;
    };
    // Key 35 uses a grid of every eighteenth index: 10448 + 36 is the third entry and maps to 6 +
    // 36 = 42, whereas 10449 is off the grid and stays. For key 68 the shift grows with the index:
    // 91 gets nothing, 136 gets 3 and 402 gets 5. With key 75, build 2234 is still shifted (91 to
    // 96) but B is not, as a letter ranks above a number.
    const std::vector<Case> cases = {
        {"SingleOldIndex", 15, "2.8.0.B", "Macro3_Mapped1", Relative(10514), Relative(0)},
        {"SingleOldIndexNewerVersion", 15, "2.8.1", "Macro3_Mapped1", Relative(10514), Relative(10514)},
        {"AbsoluteIndexIsNotAnOldIndex", 15, "2.8.0.B", "Macro3_Mapped1", 10514, 10514},
        {"OtherMacroUntouched", 15, "2.8.0.B", "Macro2_Mapped1", Relative(10514), Relative(10514)},
        {"Unmapped", 15, "2.8.0.B", "Macro3_Mapped36", -1, -1},
        {"AlgorithmInstrument", 25, "1.8.0.B", "Macro1_Mapped2", Relative(11390), Relative(0)},
        {"EveryEighteenth", 35, "1.4.0.B", "Macro3_Mapped5", Relative(10448 + 18 * 2), Relative(6 + 36)},
        {"NotOnTheGrid", 35, "1.4.0.B", "Macro3_Mapped5", Relative(10449), Relative(10449)},
        {"FourIndices", 36, "1.4.0.B", "Macro4_Mapped9", Relative(11033), Relative(23)},
        {"TwoListsFirst", 52, "1.1.1.B", "Macro1_Mapped1", Relative(10579), Relative(13)},
        {"TwoListsSecond", 52, "1.1.1.B", "Macro4_Mapped1", Relative(10445 + 9), Relative(22 + 10)},
        {"ShiftAcrossThresholds", 68, "0.90.0.B", "Macro2_Mapped7", 136, 139},
        {"ShiftBelowThresholds", 68, "0.90.0.B", "Macro2_Mapped7", 91, 91},
        {"ShiftAllThresholds", 68, "0.90.0.B", "Macro4_Mapped7", 402, 407},
        {"ShiftOtherInstrument", 75, "0.90.1.2234", "Macro1_Mapped3", 91, 96},
        {"ShiftNewerBuild", 75, "0.90.1.B", "Macro1_Mapped3", 91, 91},
        {"ShiftUnmapped", 75, "0.90.1.2234", "Macro1_Mapped3", -1, -1},
    };
    for (const auto& c : cases)
    {
        PresetData preset = MakeSingle(c.mKey, c.mVersion);
        // Key 25 throws without this parameter. 0.3 is not a step of the old scale, so its value
        // does not change either.
        preset.mParameters["Algorithm"] = 0.3f;
        preset.mStringParameters[c.mMapping] = Int32(c.mValue);
        ASSERT_TRUE(preset.Normalise()) << c.mName;
        EXPECT_EQ(Int32Of(preset.mStringParameters.at(c.mMapping)), c.mExpected) << c.mName;
    }
}

// The container is at 9.0.0 and the child at 2.8.0.B, so the remap can only happen if the child's
// own version is used. The entry without prefix holds the same old index and must stay, which
// shows that the prefix keeps the slots apart.
TEST_F(MappedParameters, ChildMappingsUseTheSlotPrefixAndVersion)
{
    PresetData container = MakeContainer(15, "2.8.0.B", "9.0.0");
    container.mId.mInstrumentKeyPart1 = 15; // two parts: slot 0 keeps its macro mappings
    container.mId.mInstrumentKeyPart2 = 38;
    container.mStringParameters["_Slot1_Macro3_Mapped1"] = Int32(Relative(10514));
    container.mStringParameters["Macro3_Mapped1"] = Int32(Relative(10514));
    ASSERT_TRUE(container.Normalise());
    EXPECT_EQ(Int32Of(container.mStringParameters.at("_Slot1_Macro3_Mapped1")), Relative(0));
    EXPECT_EQ(Int32Of(container.mStringParameters.at("Macro3_Mapped1")), Relative(10514));
}

// Unlike the rebase, a shift leaves no mark in the stored value, so a second pass moves it again:
// 100 becomes 102, then 104. Anyone who calls Normalise more than once on such a record has to
// reckon with this.
TEST_F(MappedParameters, ShiftsApplyAgainOnEveryNormalise)
{
    PresetData preset = MakeSingle(68, "0.90.0.B");
    preset.mStringParameters["Macro1_Mapped1"] = Int32(100);
    ASSERT_TRUE(preset.Normalise());
    EXPECT_EQ(Int32Of(preset.mStringParameters.at("Macro1_Mapped1")), 102);
    ASSERT_TRUE(preset.Normalise());
    EXPECT_EQ(Int32Of(preset.mStringParameters.at("Macro1_Mapped1")), 104);
}

// The two lists are read in pairs, a threshold with its amount. Empty lists or lists of different
// length make the call do nothing, even though the mapping 100 lies above the thresholds 1 and 2.
TEST_F(MappedParameters, ShiftNeedsListsOfEqualNonZeroLength)
{
    PresetData preset;
    preset.mStringParameters["Macro1_Mapped1"] = Int32(100);
    preset.ShiftMacroMappings("", "Macro1", {}, {});
    preset.ShiftMacroMappings("", "Macro1", {1, 2}, {5});
    EXPECT_EQ(Int32Of(preset.mStringParameters.at("Macro1_Mapped1")), 100);
    // A shift that would land on -1 leaves the mapping as it is.
    preset.mStringParameters["Macro1_Mapped2"] = Int32(-3);
    // One call meets both outcomes: 100 + 2 = 102 is stored, but -3 + 2 = -1 would turn a real
    // mapping into the value for no mapping, so that entry is skipped.
    preset.ShiftMacroMappings("", "Macro1", {0}, {2});
    EXPECT_EQ(Int32Of(preset.mStringParameters.at("Macro1_Mapped2")), -3);
    EXPECT_EQ(Int32Of(preset.mStringParameters.at("Macro1_Mapped1")), 102);
}

// Doubling depends on the version of the instrument in the slot, not on the container's own
// version 2. 0.3 becomes 0.6, and 0.7 would become 1.4 and is limited to 1.0. It applies only
// while the selector points at one particular effect. A selector of 5.0 is out of range and is
// taken as the last entry, which is a different effect.
TEST_F(MappedParameters, DryWetOfOneContainerGenerationIsDoubled)
{
    struct Case
    {
        const char* mName;
        const char* mSlotVersion;
        float mSelector;
        float mDryWet;
        float mExpected;
    };
    const std::vector<Case> cases = {
        {"Doubled", "5.4.2.B", 0.72f, 0.3f, 0.6f},     {"LimitedToOne", "5.4.1.B", 0.72f, 0.7f, 1.0f},
        {"OtherEffect", "5.4.3.B", 0.5f, 0.3f, 0.3f},  {"NewerVersion", "5.4.4.B", 0.72f, 0.3f, 0.3f},
        {"OlderVersion", "5.4.0", 0.72f, 0.3f, 0.3f},  {"LastEntryClamped", "5.4.2.B", 5.0f, 0.3f, 0.3f},
    };
    for (const auto& c : cases)
    {
        PresetData container = MakeContainer(16, c.mSlotVersion, "2");
        container.mParameters = {{"FX1_SELECTOR", c.mSelector}, {"FX1_Dry_Wet", c.mDryWet}, {"FX2_Dry_Wet", 0.4f}};
        ASSERT_TRUE(container.Normalise()) << c.mName;
        EXPECT_FLOAT_EQ(container.mParameters.at("FX1_Dry_Wet"), c.mExpected) << c.mName;
        EXPECT_FLOAT_EQ(container.mParameters.at("FX2_Dry_Wet"), 0.4f) << c.mName;
        // FX2 has a dry/wet value but no selector. Looking the selector up must not create it, as
        // indexing a std::map with a missing name would.
        EXPECT_EQ(container.mParameters.count("FX2_SELECTOR"), 0u) << c.mName;
    }
}

// One factory repair: the parameters before it and those that must hold afterwards. The expected
// map is a subset, so a repair may write more parameters than are listed. The name becomes part of
// the GoogleTest name and so has to be unique and made of letters and digits.
struct RepairCase
{
    const char* mName;
    std::uint32_t mKey;
    std::map<std::string, float> mInput;
    std::map<std::string, float> mExpectedSubset;
};

class FactoryRepairs : public MappedParameters, public testing::WithParamInterface<RepairCase>
{
};

// Each case runs twice with the same input. With the factory flag set the listed values must
// appear, and without it the whole parameter map must stay equal to the input.
TEST_P(FactoryRepairs, FixTheFactoryPreset)
{
    const auto& c = GetParam();
    PresetData preset = MakeSingle(c.mKey, "9.0.0", true);
    preset.mParameters = c.mInput;
    ASSERT_TRUE(preset.Normalise());
    for (const auto& [name, value] : c.mExpectedSubset)
    {
        ASSERT_EQ(preset.mParameters.count(name), 1u) << name;
        EXPECT_FLOAT_EQ(preset.mParameters.at(name), value) << name;
    }

    // The full map is compared here, not a subset, so even a harmless extra default written into a
    // user's preset counts as a failure.
    PresetData user = MakeSingle(c.mKey, "9.0.0", false);
    user.mParameters = c.mInput;
    ASSERT_TRUE(user.Normalise());
    EXPECT_EQ(user.mParameters, c.mInput);
}

// Several repairs look for a free place first, and a missing parameter counts as free. With key 8,
// slot 1 has a source and slot 2 has none, so slot 2 is filled. With key 36, output 0 is in use by
// source 3, so source 2 is routed to output 1. With key 3, slots 2 and 5 both match and only the
// last, slot 5, is rewritten.
INSTANTIATE_TEST_SUITE_P(
    Repairs, FactoryRepairs,
    testing::Values(
        RepairCase{"TremoloOffIsCreatedWithZeros", 11, {}, {{"Tremolo On/Off", 0}, {"Tremolo Depth", 0}, {"Tremolo Rate", 0},
                                                            {"Vibrato Depth", 0}, {"Vibrato Rate", 0}}},
        RepairCase{"TremoloOnIsKept", 11, {{"Tremolo On/Off", 1}, {"Tremolo Depth", 0.4f}, {"Vibrato On/Off", 1}},
                   {{"Tremolo Depth", 0.4f}}},
        RepairCase{"FirstFreeFilterInput", 2, {{"IN_FM2_FILTRE1", 0}, {"TRANCHE2U_4", 1}},
                   {{"IN_FM2_FILTRE1", 95.0f / 159}, {"AMOUNT_FM2_FILTRE1", 0.5f}, {"TRANCHE2U_4", 0.5f}}},
        RepairCase{"RingModulatorForFirstFilterTypes", 2,
                   {{"IN_FM2_FILTRE1", 0.1f}, {"IN_FM3_FILTRE1", 0.1f}, {"IN_FM1_FILTRE1", 0}, {"SELECT_FILTRE1", 1}},
                   {{"IN_RM1_FILTRE1", 95.0f / 159}, {"AMOUNT_RES_FILTRE1", 0.5f}, {"IN_FM1_FILTRE1", 0}}},
        RepairCase{"ModulationMatrixTakesLastMatchingSlot", 3,
                   {{"MODULATION02_INPUT", 12.0f / 15}, {"MODULATION05_INPUT", 12.0f / 15}},
                   {{"MODULATION05_INPUT", 8.0f / 15}, {"MODULATION05_AMOUNT", 0.5f}, {"MODULATION05_OUTPUT", 11.0f / 35},
                    {"MODULATION02_INPUT", 12.0f / 15}}},
        RepairCase{"ModulationSlotsFirstFree", 8, {{"Modulation 1 Source", 0.25f}},
                   {{"Modulation 1 Source", 0.25f}, {"Modulation 2 Source", 1}, {"Modulation 2 Amount", 0.5f},
                    {"Modulation 2 Destination", 8.0f / 26}}},
        RepairCase{"ResonatorOff", 12, {{"Resonator Mode", 0}},
                   {{"Resonator Cutoff 1", 0.83f}, {"Resonator Cutoff 3", 0.83f}, {"Resonator Gain 1", 1},
                    {"Resonator Gain 2", 0}}},
        RepairCase{"VoiceVibratoSwitchedOn", 13, {},
                   {{"Voice1_Osc1_Vibrato", 1}, {"Voice1_Osc2_Vibrato", 1}, {"Voice1_Filter_Vibrato", 1}}},
        RepairCase{"IndexEnvelopeSustain", 15, {{"Partial Modulation 2", 0.5f}},
                   {{"Index Envelope Sustain 1", 1}, {"Partial Modulation 2", 0.5f}}},
        RepairCase{"FifthFunctionGenerator", 27, {},
                   {{"ModEnvelope_5_FunctionGenerator_Destination", 30.0f / 84}, {"ModEnvelope_5_FunctionGenerator_PointY4", 0.5f},
                    {"ModEnvelope_5_FunctionGenerator_LastActivePointIndex", 0.2f}, {"ModEnvelopes_On", 1}}},
        RepairCase{"FifthFunctionGeneratorEnvelopesAlreadyUsed", 27, {{"ModEnvelope_2_FunctionGenerator_Destination", 0.5f}},
                   {{"ModEnvelope_5_FunctionGenerator_Amount", 0.5f}}},
        RepairCase{"ShelvesSwitchedOn", 28, {{"Equalizer High Shelf Active", 1}, {"Equalizer High Shelf Gain", 0.2f}},
                   {{"Equalizer Low Shelf Active", 1}, {"Equalizer Low Shelf Gain", 0.5f}, {"Equalizer High Shelf Gain", 0.2f}}},
        RepairCase{"SequencerRoutedToFreeOutput", 36, {{"GroupModulations_Src3_Out0_Amount", 0.9f}},
                   {{"Param2_ModDest", 6.0f / 69}, {"GroupModulations_Src2_Out1_Amount", 0.501f}}},
        RepairCase{"OrganChorus", 38, {{"Organ Chorus Type", 0.7f}}, {{"Organ Chorus Type", 0}}},
        RepairCase{"PreampAndPedal", 59, {{"PedalRack_Pedal4_ModuleType", 0.2f}},
                   {{"Preamp Vibrato Speed", 0.5f}, {"PedalRack_Pedal3_ModuleType", 9.0f / 15},
                    {"PedalRack_Pedal3_StereoPan_RateSync", 0.625f}, {"PedalRack_Pedal4_ModuleType", 0.2f}}}),
    [](const testing::TestParamInfo<RepairCase>& info) { return std::string(info.param.mName); });

// This repair uses up one free input per run. The first pass fills the FM2 input, the second finds
// it taken and goes on to FM3, so repeated normalising keeps changing a factory preset.
TEST_F(MappedParameters, FilterRepairMovesOnToTheNextFreeInput)
{
    PresetData preset = MakeSingle(2, "9.0.0", true);
    ASSERT_TRUE(preset.Normalise());
    EXPECT_FLOAT_EQ(preset.mParameters.at("IN_FM2_FILTRE1"), 95.0f / 159);
    EXPECT_EQ(preset.mParameters.count("IN_FM3_FILTRE1"), 0u);
    ASSERT_TRUE(preset.Normalise());
    EXPECT_FLOAT_EQ(preset.mParameters.at("IN_FM3_FILTRE1"), 95.0f / 159);
}

// A single preset with key 58 loses both child lists. In a multi container the rule works per
// slot: the list belonging to the child with key 58 is emptied in place, and the one for key 16
// keeps its entry, so list positions still match slot numbers.
TEST_F(MappedParameters, StaleChildListsOfTwoInstrumentsAreCleared)
{
    PresetData single = MakeSingle(58, "1.0");
    single.mChildren = {MakeId("A", 58)};
    single.mChildren[0].mType = "Lead";
    single.mChildren[0].mSubtype = "Hard Lead";
    single.mSlotChildren = {{MakeId("B", 3)}};
    ASSERT_TRUE(single.Normalise());
    EXPECT_TRUE(single.mChildren.empty());
    EXPECT_TRUE(single.mSlotChildren.empty());

    PresetData multi = MakeContainer(58, "1.0");
    multi.mChildren.push_back(multi.mChildren[0]);
    multi.mChildren[1].mInstrumentKey = 16;
    multi.mSlotChildren = {{MakeId("B", 3)}, {MakeId("C", 3)}};
    ASSERT_TRUE(multi.Normalise());
    EXPECT_TRUE(multi.mSlotChildren[0].empty());
    EXPECT_EQ(multi.mSlotChildren[1].size(), 1u);
}

// Children go through the type conversion too, not just the record's own identifier. With type and
// subtype empty, the legacy type SFX is what yields the new name.
TEST_F(MappedParameters, ChildIdentifiersGetTheCurrentVocabulary)
{
    PresetData multi = MakeContainer(10, "1.0");
    multi.mChildren[0].mType = "";
    multi.mChildren[0].mSubtype = "";
    multi.mChildren[0].mLegacyType = "SFX";
    multi.mChildren[0].mName = "Default";
    ASSERT_TRUE(multi.Normalise());
    EXPECT_EQ(multi.mChildren[0].mType, "Sound Effects");
}

// For slot 1 and up the copy keeps the container key and the other children, puts the slot
// identifier at position slot - 1, and drops all parameters. The key argument counts only for slot
// 0. A slot beyond the child list throws.
TEST(CopySlotFromTest, BuildsTheRecordOfOneSlot)
{
    PresetData source(MakeId("Source", kContainerKeySecondGeneration, "2"));
    source.mParameters["Gain"] = 0.5f;
    source.mStringParameters["Text"] = "t";
    source.mChildren = {MakeId("One", 16), MakeId("Two", 38)};
    source.mSlotChildren = {{MakeId("Inner", 4)}, {}};
    const PresetDataId slotId = MakeId("Slot", 28);

    {
        const PresetData copy = PresetData::CopySlotFrom(slotId, source, 2, 99);
        EXPECT_TRUE(copy.mParameters.empty());
        EXPECT_TRUE(copy.mStringParameters.empty());
        EXPECT_EQ(copy.mId.mName, "Slot");
        EXPECT_EQ(copy.mId.mInstrumentKey, kContainerKeySecondGeneration);
        EXPECT_EQ(copy.mId.mMode, eMode_Single);
        ASSERT_EQ(copy.mChildren.size(), 2u);
        EXPECT_TRUE(SameId(copy.mChildren[1], slotId));
        EXPECT_EQ(copy.mChildren[0].mName, "One");
        EXPECT_EQ(copy.mSlotChildren.size(), 2u);
    }
    {
        // With a multi source the copy keeps the identifier of the source, while a single source,
        // as above, takes its name from the slot identifier.
        PresetData multiSource = source;
        multiSource.mId.mMode = eMode_Multi;
        const PresetData copy = PresetData::CopySlotFrom(slotId, multiSource, 1, 99);
        EXPECT_EQ(copy.mId.mName, "Source");
        EXPECT_EQ(copy.mId.mMode, eMode_Multi);
        EXPECT_TRUE(SameId(copy.mChildren[0], slotId));
    }
    EXPECT_THROW(PresetData::CopySlotFrom(slotId, source, 3, 99), std::out_of_range);

    struct Case
    {
        std::uint32_t mKey;
        std::int32_t mSlotMode;
        std::size_t mChildren;
        std::int32_t mMode;
        bool mChildrenRewritten;
    };
    // For slot 0 the key decides how the child list is built. Key 26 gets ten children and becomes
    // multi even when the slot was single, whereas key 13 gets its twelve only if the slot was
    // multi. The other rows keep the two children of the source, the last of which has key 38.
    const std::vector<Case> cases = {
        {26, eMode_Single, 10, eMode_Multi, true}, {13, eMode_Multi, 12, eMode_Multi, true},
        {60, eMode_Multi, 2, eMode_Multi, false},  {13, eMode_Single, 2, eMode_Single, false},
        {16, eMode_Multi, 2, eMode_Multi, false},
    };
    for (const auto& c : cases)
    {
        PresetDataId id = slotId;
        id.mMode = c.mSlotMode;
        const PresetData copy = PresetData::CopySlotFrom(id, source, 0, c.mKey);
        EXPECT_EQ(copy.mId.mInstrumentKey, c.mKey);
        EXPECT_EQ(copy.mId.mName, "Slot");
        EXPECT_EQ(copy.mId.mMode, c.mMode) << c.mKey;
        ASSERT_EQ(copy.mChildren.size(), c.mChildren) << c.mKey;
        EXPECT_EQ(copy.mChildren.back().mInstrumentKey, c.mChildrenRewritten ? c.mKey : 38u) << c.mKey;
        if (c.mChildrenRewritten)
        {
            EXPECT_EQ(copy.mChildren.front().mMode, eMode_Single);
        }
    }
}

// Both flags are set on the source and on the slot identifier, because the copy can take its
// identifier from either one. Clearing them on one path only would let the other pass them on.
TEST(CopySlotFromTest, TheCopyIsNoConvertedPreset)
{
    // A preset converted to multi may not be saved as it is; the record of one slot is saved.
    PresetData source(MakeId("Source", kContainerKeySecondGeneration, "2"));
    source.mChildren = {MakeId("One", 16), MakeId("Two", 38)};
    source.mId.mConvertedToMulti = true;
    source.mId.mConvertedPartsToMulti = true;
    PresetDataId slotId = MakeId("Slot", 28);
    slotId.mConvertedToMulti = true;
    slotId.mConvertedPartsToMulti = true;

    struct Case
    {
        std::uint32_t mSlot;
        std::int32_t mSourceMode;
    };
    // The three rows cover slot 0, a multi source that supplies the identifier, and a single
    // source where the slot identifier is used.
    for (const auto& c : std::vector<Case>{{0, eMode_Multi}, {1, eMode_Multi}, {2, eMode_Single}})
    {
        source.mId.mMode = c.mSourceMode;
        const PresetData copy = PresetData::CopySlotFrom(slotId, source, c.mSlot, 82);
        EXPECT_FALSE(copy.mId.mConvertedToMulti) << c.mSlot;
        EXPECT_FALSE(copy.mId.mConvertedPartsToMulti) << c.mSlot;
    }
}

} // namespace
} // namespace ConvertTest
