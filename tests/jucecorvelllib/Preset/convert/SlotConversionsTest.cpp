/*
 * Checks the conversions between a single-instrument preset and a slot of a container, in both
 * directions, along with replacing and removing slots and moving a part within one instrument.
 * Entries of a slot carry its prefix, such as _Slot2_, so a conversion adds, strips or deletes
 * prefixed names and keeps the child lists and part fields in step. Hardware mappings of slot 2
 * are stored 20 higher when a single preset is converted into it, and extraction takes the 20 off
 * again. A refused call must return false, log its reason and leave the whole record unchanged,
 * which is why many tests compare against a copy made beforehand.
 */
#include "jucecorvelllib/src/Preset/PresetConversions.h"

#include "tests/jucecorvelllib/Preset/convert/ConvertTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace ConvertTest
{
namespace
{

using namespace Corvell::JuceCorvellLib;

constexpr std::uint32_t kPianoKey = 16;

// Supplies one preset of each shape plus a log that the tests search for messages. The helpers
// return fresh records, so a test can bend a field into an invalid state without affecting others.
class SlotConversions : public testing::Test
{
protected:
    // A single piano preset with one float, one text and one hardware mapping.
    static PresetData MakeSingle(std::int32_t hardwareMapping = 5)
    {
        PresetData single(MakeId("Felt", kPianoKey, "1.2.0", 1));
        single.mParameters["Volume"] = 0.7f;
        single.mStringParameters["Label"] = "warm";
        single.mStringParameters["__HW_Mapped__3"] = Int32(hardwareMapping);
        return single;
    }

    // A key-60 multi container holding a piano in slot 1 and an organ in slot 2.
    static PresetData MakeContainer()
    {
        PresetData container(MakeId("Both", kContainerKeySecondGeneration, "2"));
        container.mId.mMode = eMode_Multi;
        container.mChildren = {MakeId("Felt", kPianoKey, "1.2.0", 1), MakeId("Drawbars", 38, "2.0.0", 0)};
        // The outer list runs parallel to the children: position 0 belongs to slot 1 and has no
        // entries, position 1 belongs to slot 2.
        container.mSlotChildren = {{}, {MakeId("Inner", 7)}};
        container.mId.mInstrumentKeyPart1 = kPianoKey;
        container.mId.mInstrumentKeyPart2 = 38;
        container.mParameters = {{"Master", 0.1f}, {"_Slot1_Volume", 0.7f}, {"_Slot2_Volume", 0.2f}};
        // The stored 27 stands for index 7 in the instrument itself, as slot 2 adds 20. The
        // entries Own and Master have no slot prefix and belong to the container.
        container.mStringParameters = {{"_Slot1_Label", "warm"}, {"_Slot2___HW_Mapped__1", Int32(27)}, {"Own", "x"}};
        return container;
    }

    ScopedPresetLog mLog;
};

// Every entry gets the prefix of slot 2, and the hardware mapping goes from 5 to 25. Slot 1 is
// filled with a default identifier so that the child list reaches position 2. Only the part 2
// fields are written, which is why the 33 in part 1 has to survive.
TEST_F(SlotConversions, SingleIntoSlotTwoPrefixesAndShiftsHardwareMappings)
{
    PresetData preset = MakeSingle();
    preset.mId.mInstrumentKeyPart1 = 33;
    // The conversion overwrites the record's identifier with that of the container, so the
    // original has to be copied first to check that it became the child.
    const PresetDataId original = preset.mId;

    ASSERT_TRUE(preset.ConvertPresetToPatcherySlot(2, eMode_Multi));

    EXPECT_EQ(preset.mParameters, (std::map<std::string, float>{{"_Slot2_Volume", 0.7f}}));
    ASSERT_EQ(preset.mStringParameters.size(), 2u);
    EXPECT_EQ(preset.mStringParameters.at("_Slot2_Label"), "warm");
    EXPECT_EQ(Int32Of(preset.mStringParameters.at("_Slot2___HW_Mapped__3")), 25);
    ASSERT_EQ(preset.mChildren.size(), 2u);
    EXPECT_TRUE(SameId(preset.mChildren[1], original));
    EXPECT_TRUE(SameId(preset.mChildren[0], PresetDataId()));
    ASSERT_EQ(preset.mSlotChildren.size(), 2u);
    EXPECT_TRUE(preset.mSlotChildren[0].empty() && preset.mSlotChildren[1].empty());
    EXPECT_EQ(preset.mId.mInstrumentKey, kContainerKeySecondGeneration);
    EXPECT_EQ(preset.mId.mMode, eMode_Multi);
    EXPECT_EQ(preset.mId.mInstrumentKeyPart2, kPianoKey);
    EXPECT_EQ(preset.mId.mVariationIndexPart2, 1);
    EXPECT_EQ(preset.mId.mInstrumentVersionPart2, "1.2.0");
    EXPECT_EQ(preset.mId.mInstrumentKeyPart1, 33u);
    EXPECT_EQ(preset.mId.mInstrumentVersion, GetPatcheryContainerVersion());
    EXPECT_EQ(preset.mId.mInstrumentVersion, "2");
    EXPECT_EQ(preset.mId.mName, "Felt");
    EXPECT_TRUE(mLog.HasLocatedError("ConvertPresetToPatcherySlot", "VERSION_STRING not defined !"));
}

// The mode argument is stored as given, with no check against the known modes. Mode 2 shows that
// it is not forced to multi, and such a record does not count as a two-part preset.
TEST_F(SlotConversions, ModeIsStoredAsPassed)
{
    PresetData preset = MakeSingle();
    ASSERT_TRUE(preset.ConvertPresetToPatcherySlot(1, 2));
    EXPECT_EQ(preset.mId.mMode, 2);
    EXPECT_FALSE(preset.mId.IsTwoPartPreset());
}

// The slot and hardware mapping to start with, and the value expected while the preset sits inside
// the container. Checking the middle state matters, because a missing shift in both directions
// would still give a perfect round trip.
struct RoundTripCase
{
    const char* mName;
    std::uint32_t mSlot;
    std::int32_t mHardwareMapping;
    std::int32_t mInContainer;
};

class SlotRoundTrip : public SlotConversions, public testing::WithParamInterface<RoundTripCase>
{
};

// Into a slot and out again must give back the same parameters, texts and identifier. The
// container values are checked in between, before the second call strips the prefix. The single
// preset has no children, so both child lists end up empty.
TEST_P(SlotRoundTrip, ExtractingTheSlotGivesBackTheSinglePreset)
{
    const auto& c = GetParam();
    const PresetData single = MakeSingle(c.mHardwareMapping);
    PresetData preset = single;

    ASSERT_TRUE(preset.ConvertPresetToPatcherySlot(c.mSlot, eMode_Multi));
    const std::string prefix = MakeSlotPrefix(c.mSlot);
    EXPECT_EQ(Int32Of(preset.mStringParameters.at(prefix + "__HW_Mapped__3")), c.mInContainer);

    ASSERT_TRUE(preset.ConvertPatcherySlotToPluginSingle(c.mSlot, false));
    EXPECT_EQ(preset.mParameters, single.mParameters);
    EXPECT_EQ(preset.mStringParameters, single.mStringParameters);
    EXPECT_TRUE(SameId(preset.mId, single.mId));
    EXPECT_TRUE(preset.mChildren.empty());
    EXPECT_TRUE(preset.mSlotChildren.empty());
}

// Slot 1 stores mappings as they are. In slot 2 an unmapped -1 becomes 19 and comes back as 19 -
// 20 = -1. The largest index shows that the sum wraps: the maximum plus 20 is the minimum plus 19,
// and subtracting 20 wraps back to the start.
INSTANTIATE_TEST_SUITE_P(Slots, SlotRoundTrip,
                         testing::Values(RoundTripCase{"SlotOneIsNotShifted", 1, 5, 5},
                                         RoundTripCase{"SlotOneKeepsUnmapped", 1, -1, -1},
                                         RoundTripCase{"SlotTwoShiftsBy20", 2, 5, 25},
                                         RoundTripCase{"SlotTwoUnmappedRoundTrips", 2, -1, 19},
                                         RoundTripCase{"SlotTwoLargestIndexWrapsBack", 2,
                                                       std::numeric_limits<std::int32_t>::max(),
                                                       std::numeric_limits<std::int32_t>::min() + 19}),
                         [](const testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.mName); });

// Shifting for slot 2 needs a readable number, and two bytes are too few, so the entry is dropped.
// Slot 1 needs no arithmetic and copies the text unread.
TEST_F(SlotConversions, ShortHardwareMappingIsDroppedOnlyForSlotTwo)
{
    for (const std::uint32_t slot : {1u, 2u})
    {
        PresetData preset = MakeSingle();
        preset.mStringParameters["__HW_Mapped__4"] = "ab";
        ASSERT_TRUE(preset.ConvertPresetToPatcherySlot(slot, eMode_Multi));
        const std::string name = MakeSlotPrefix(slot) + "__HW_Mapped__4";
        if (slot == 1)
        {
            EXPECT_EQ(preset.mStringParameters.at(name), "ab");
        }
        else
        {
            EXPECT_EQ(preset.mStringParameters.count(name), 0u);
        }
    }
}

// The children of the converted preset cannot stay in the child list, since that now holds the
// slots. They move to the list for their slot and come back when the slot is extracted.
TEST_F(SlotConversions, ChildrenOfTheConvertedPresetAreKeptForItsSlot)
{
    PresetData preset = MakeSingle();
    preset.mChildren = {MakeId("A", 4), MakeId("B", 5)};
    const auto ownChildren = preset.mChildren;

    ASSERT_TRUE(preset.ConvertPresetToPatcherySlot(1, eMode_Multi));
    ASSERT_EQ(preset.mSlotChildren.size(), 2u);
    EXPECT_TRUE(SameIds(preset.mSlotChildren[0], ownChildren));
    EXPECT_TRUE(preset.mSlotChildren[1].empty());

    ASSERT_TRUE(preset.ConvertPatcherySlotToPluginSingle(1, false));
    EXPECT_TRUE(SameIds(preset.mChildren, ownChildren));
    // After extraction this outer list has one place for each child of the new record, two here,
    // instead of one for each slot of the old container.
    EXPECT_EQ(preset.mSlotChildren.size(), 2u);
}

// A slot number that cannot be filled, with the log level and text expected. Slot 0 is reported as
// info while numbers above 2 are errors, so the level is part of what is checked.
struct IntoSlotRefusal
{
    const char* mName;
    std::uint32_t mSlot;
    const char* mLevel;
    const char* mText;
};

class IntoSlotRefusals : public SlotConversions, public testing::WithParamInterface<IntoSlotRefusal>
{
};

// Two operations are tried with each bad slot number: converting a single preset and replacing a
// slot in an existing container. Both have to refuse before they change anything.
TEST_P(IntoSlotRefusals, LeaveTheRecordUnchanged)
{
    const auto& c = GetParam();
    PresetData preset = MakeSingle();
    const PresetData before = preset;
    // The message ends with the description of the preset, so the text is taken while the
    // identifier is known to be in its original state.
    const std::string description = preset.mId.GetDescriptionText();

    EXPECT_FALSE(preset.ConvertPresetToPatcherySlot(c.mSlot, eMode_Multi));
    EXPECT_TRUE(SameRecord(preset, before));
    EXPECT_TRUE(mLog.HasLine("preset", c.mLevel, std::string(c.mText) + description));

    PresetData container = MakeContainer();
    const PresetData containerBefore = container;
    EXPECT_FALSE(container.ReplacePatcherySlotWithPluginSingle(c.mSlot, before));
    EXPECT_TRUE(SameRecord(container, containerBefore));
}

// Besides the neighbours 0 and 3, the largest unsigned value is tried. It would slip past a check
// that first adds 1, which wraps to 0, or one that converts to a signed number, which gives -1.
INSTANTIATE_TEST_SUITE_P(
    Slots, IntoSlotRefusals,
    testing::Values(IntoSlotRefusal{"SlotZero", 0, "info", "Cannot load a preset on slot 0 "},
                    IntoSlotRefusal{"SlotThree", 3, "error", "Cannot convert on slot bigger than 2 (patchery slots nb)"},
                    IntoSlotRefusal{"HugeSlot", std::numeric_limits<std::uint32_t>::max(), "error",
                                    "Cannot convert on slot bigger than 2 (patchery slots nb)"}),
    [](const testing::TestParamInfo<IntoSlotRefusal>& info) { return std::string(info.param.mName); });

// Only entries prefixed with _Slot2_ survive, with the prefix removed, so both the values of slot
// 1 and the container's own ones disappear. The stored 27 becomes 27 - 20 = 7.
TEST_F(SlotConversions, ExtractingSlotTwoKeepsOnlyThatSlotAndUnshifts)
{
    PresetData container = MakeContainer();
    // These two must not be reduced by 20. An explicit -1 means no mapping and stays -1, and a
    // value too short to read is kept as text, unlike in the other direction, where it is dropped.
    container.mStringParameters["_Slot2___HW_Mapped__2"] = Int32(-1);
    container.mStringParameters["_Slot2___HW_Mapped__5"] = "ab";

    ASSERT_TRUE(container.ConvertPatcherySlotToPluginSingle(2, false));

    EXPECT_EQ(container.mParameters, (std::map<std::string, float>{{"Volume", 0.2f}}));
    ASSERT_EQ(container.mStringParameters.size(), 3u);
    EXPECT_EQ(Int32Of(container.mStringParameters.at("__HW_Mapped__1")), 7);
    EXPECT_EQ(Int32Of(container.mStringParameters.at("__HW_Mapped__2")), -1);
    EXPECT_EQ(container.mStringParameters.at("__HW_Mapped__5"), "ab");
    EXPECT_EQ(container.mId.mName, "Drawbars");
    EXPECT_EQ(container.mId.mInstrumentKey, 38u);
    ASSERT_EQ(container.mChildren.size(), 1u);
    EXPECT_EQ(container.mChildren[0].mName, "Inner");
    EXPECT_EQ(container.mSlotChildren.size(), 1u);
}

struct KeepNameCase
{
    const char* mName;
    std::uint32_t mPart2Key;
    bool mKeepName;
    const char* mExpectedName;
};

class ExtractKeepName : public SlotConversions, public testing::WithParamInterface<KeepNameCase>
{
};

// Keeping the name works only for a container that is not a two-part preset. MakeContainer already
// sets the part 1 key, so the part 2 key alone decides: with 38 the child's name Felt wins even
// when the caller asks to keep Both.
TEST_P(ExtractKeepName, TakesTheRightName)
{
    const auto& c = GetParam();
    PresetData container = MakeContainer();
    container.mId.mInstrumentKeyPart2 = c.mPart2Key;
    ASSERT_TRUE(container.ConvertPatcherySlotToPluginSingle(1, c.mKeepName));
    EXPECT_EQ(container.mId.mName, c.mExpectedName);
}

INSTANTIATE_TEST_SUITE_P(Names, ExtractKeepName,
                         testing::Values(KeepNameCase{"TwoPartPresetGivesChildName", 38, true, "Felt"},
                                         KeepNameCase{"OtherContainerKeepsItsName", 0, true, "Both"},
                                         KeepNameCase{"WithoutKeepNameChildName", 0, false, "Felt"}),
                         [](const testing::TestParamInfo<KeepNameCase>& info) { return std::string(info.param.mName); });

// The record still has two children, so the refusal for slot 2 comes from the single mode and not
// from a missing child. Slot 1 stays available, and extracting it works on the same record because
// the failed call changed nothing.
TEST_F(SlotConversions, SingleModeContainerOffersOnlySlotOne)
{
    PresetData container = MakeContainer();
    container.mId.mInstrumentKey = kContainerKeyOther;
    container.mId.mMode = eMode_Single;
    const PresetData before = container;

    EXPECT_FALSE(container.ConvertPatcherySlotToPluginSingle(2, false));
    EXPECT_TRUE(SameRecord(container, before));
    EXPECT_TRUE(mLog.HasLocatedError("ConvertPatcherySlotToPluginSingle",
                                     "Cannot convert slot 2 as the current slot is a Single - "
                                         + before.mId.GetDescriptionText()));

    EXPECT_TRUE(container.ConvertPatcherySlotToPluginSingle(1, false));
    EXPECT_EQ(container.mId.mName, "Felt");
}

// Slot 2 would look at position 1 of a list that is empty here. The conversion has to treat the
// missing list as no children and still succeed.
TEST_F(SlotConversions, ExtractingFromRecordWithoutSlotChildListsGivesNoChildren)
{
    // Files written before the per-slot child lists existed have children but no such lists.
    PresetData container = MakeContainer();
    container.mSlotChildren.clear();
    ASSERT_TRUE(container.ConvertPatcherySlotToPluginSingle(2, false));
    EXPECT_TRUE(container.mChildren.empty());
    EXPECT_TRUE(container.mSlotChildren.empty());
}

// A call that must be refused. The located flag tells which kind of log entry to expect: an error
// that names the method, or a plain info line.
struct ExtractRefusal
{
    const char* mName;
    std::uint32_t mKey;
    std::uint32_t mSlot;
    std::size_t mChildren;
    bool mLocated;
    std::string mText;
};

class ExtractRefusals : public SlotConversions, public testing::WithParamInterface<ExtractRefusal>
{
};

TEST_P(ExtractRefusals, LeaveTheRecordUnchanged)
{
    const auto& c = GetParam();
    PresetData container = MakeContainer();
    container.mId.mInstrumentKey = c.mKey;
    // Cutting the child list down makes a slot number invalid that would otherwise be fine. The
    // copy for the comparison is made after this, so it includes the shortened list.
    container.mChildren.resize(c.mChildren);
    const PresetData before = container;
    const std::string text = c.mText + before.mId.GetDescriptionText();

    EXPECT_FALSE(container.ConvertPatcherySlotToPluginSingle(c.mSlot, true));
    EXPECT_TRUE(SameRecord(container, before));
    if (c.mLocated)
    {
        EXPECT_TRUE(mLog.HasLocatedError("ConvertPatcherySlotToPluginSingle", text));
    }
    else
    {
        EXPECT_TRUE(mLog.HasLine("preset", "info", text));
    }
}

// Each row breaks one condition. Slot 0 is refused on its own grounds and only as info, key 16 is
// no container, and the rest ask for a slot beyond the children. The number appears in full in the
// message, so the largest slot must print as 4294967295 and not as -1.
INSTANTIATE_TEST_SUITE_P(
    Extract, ExtractRefusals,
    testing::Values(
        ExtractRefusal{"SlotZero", 60, 0, 2, false, "Cannot convert slot 0 (Not supported) - "},
        ExtractRefusal{"NotAContainer", 16, 1, 2, true, "Can convert ONLY patchery - "},
        ExtractRefusal{"MissingChild", 60, 2, 1, true, "Trying to extract slot 2 to single when preset only has 1 children - "},
        ExtractRefusal{"NoChildren", 1, 1, 0, true, "Trying to extract slot 1 to single when preset only has 0 children - "},
        ExtractRefusal{"HugeSlot", 60, std::numeric_limits<std::uint32_t>::max(), 2, true,
                       "Trying to extract slot 4294967295 to single when preset only has 2 children - "}),
    [](const testing::TestParamInfo<ExtractRefusal>& info) { return std::string(info.param.mName); });

// Slot 2 does not exist yet, so both the child list and the list of slot children have to grow to
// two. Old entries with the prefix of slot 2 are removed first: the mapping numbered 1 has no
// counterpart in the source and must not linger. Slot 1, unprefixed entries and the container
// version stay untouched.
TEST_F(SlotConversions, ReplacingSlotTwoOfOneChildContainerGrowsIt)
{
    PresetData container = MakeContainer();
    container.mChildren.resize(1);
    container.mSlotChildren.resize(1);
    const PresetDataId firstChild = container.mChildren[0];
    // The mapping is 3, so a shift would show up as 23. Replacing copies hardware mappings as they
    // are, unlike ConvertPresetToPatcherySlot, which adds 20 for slot 2.
    PresetData source = MakeSingle(3);
    source.mId = MakeId("Bright", 28, "3.1", 2);
    source.mChildren = {MakeId("Deep", 5)};

    ASSERT_TRUE(container.ReplacePatcherySlotWithPluginSingle(2, source));

    ASSERT_EQ(container.mChildren.size(), 2u);
    EXPECT_TRUE(SameId(container.mChildren[0], firstChild));
    EXPECT_TRUE(SameId(container.mChildren[1], source.mId));
    ASSERT_EQ(container.mSlotChildren.size(), 2u);
    EXPECT_TRUE(SameIds(container.mSlotChildren[1], source.mChildren));
    EXPECT_EQ(container.mParameters,
              (std::map<std::string, float>{{"Master", 0.1f}, {"_Slot1_Volume", 0.7f}, {"_Slot2_Volume", 0.7f}}));
    EXPECT_EQ(container.mStringParameters.at("_Slot1_Label"), "warm");
    EXPECT_EQ(container.mStringParameters.at("Own"), "x");
    EXPECT_EQ(Int32Of(container.mStringParameters.at("_Slot2___HW_Mapped__3")), 3); // copied unshifted
    EXPECT_EQ(container.mStringParameters.count("_Slot2___HW_Mapped__1"), 0u);
    EXPECT_EQ(container.mId.mInstrumentKeyPart2, 28u);
    EXPECT_EQ(container.mId.mVariationIndexPart2, 2);
    EXPECT_EQ(container.mId.mInstrumentVersionPart2, "3.1");
    EXPECT_EQ(container.mId.mInstrumentKeyPart1, kPianoKey);
    EXPECT_EQ(container.mId.mInstrumentVersion, "2");
}

// Growing the list to reach the slot must not turn into resizing it to a fixed two, which would
// cut off the third child.
TEST_F(SlotConversions, ReplacingKeepsLongerChildLists)
{
    PresetData container = MakeContainer();
    container.mChildren.push_back(MakeId("Third", 9));
    ASSERT_TRUE(container.ReplacePatcherySlotWithPluginSingle(1, MakeSingle()));
    EXPECT_EQ(container.mChildren.size(), 3u);
    EXPECT_EQ(container.mChildren[2].mName, "Third");
}

// A container and source that do not fit together. Key and mode of the container and key of the
// source can be set separately, so a row can break more than one rule and show which is checked
// first.
struct ReplaceRefusal
{
    const char* mName;
    std::uint32_t mContainerKey;
    std::int32_t mMode;
    std::uint32_t mSourceKey;
    const char* mText;
};

class ReplaceRefusals : public SlotConversions, public testing::WithParamInterface<ReplaceRefusal>
{
};

TEST_P(ReplaceRefusals, LeaveTheRecordUnchanged)
{
    const auto& c = GetParam();
    PresetData container = MakeContainer();
    container.mId.mInstrumentKey = c.mContainerKey;
    container.mId.mMode = c.mMode;
    const PresetData before = container;
    PresetData source = MakeSingle();
    source.mId.mInstrumentKey = c.mSourceKey;

    EXPECT_FALSE(container.ReplacePatcherySlotWithPluginSingle(1, source));
    EXPECT_TRUE(SameRecord(container, before));
    EXPECT_TRUE(mLog.HasLocatedError("ReplacePatcherySlotWithPluginSingle",
                                     std::string(c.mText) + before.mId.GetDescriptionText()));
}

// The second row is wrong twice, with a container as source and mode 0, and expects the message
// about the source, so that check comes before the one on the mode. Mode 2 is refused as well,
// which means that only multi will do. Key 50 is not accepted here, although RemoveSlot takes it.
INSTANTIATE_TEST_SUITE_P(
    Replace, ReplaceRefusals,
    testing::Values(
        ReplaceRefusal{"NotPatchery", 50, 1, 16, "Cannot replace a slot in a preset that is not an patchery preset."},
        ReplaceRefusal{"SourceIsPatcheryBeforeModeCheck", 60, 0, 60,
                       "Must replace an patchery slot with a single instrument preset data source."},
        ReplaceRefusal{"SingleModeContainer", 60, 0, 16, "Patchery presets must have eMode_Multi."},
        ReplaceRefusal{"TemporarySlotRecord", 60, 2, 16, "Patchery presets must have eMode_Multi."}),
    [](const testing::TestParamInfo<ReplaceRefusal>& info) { return std::string(info.param.mName); });

// Removing a slot empties it but does not erase its position. Otherwise the third child would move
// up to slot 2 and no longer match entries named after slot 3.
TEST_F(SlotConversions, RemovingSlotTwoOfThreeResetsOnlyThatChild)
{
    PresetData container = MakeContainer();
    container.mChildren.push_back(MakeId("Third", 9));
    container.mId.mVariationIndexPart2 = 4;
    container.mId.mInstrumentVersionPart2 = "2.0.0";

    ASSERT_TRUE(container.RemoveSlot(2));

    ASSERT_EQ(container.mChildren.size(), 3u);
    EXPECT_EQ(container.mChildren[0].mName, "Felt");
    EXPECT_TRUE(SameId(container.mChildren[1], PresetDataId()));
    EXPECT_EQ(container.mChildren[2].mName, "Third");
    ASSERT_EQ(container.mSlotChildren.size(), 2u);
    EXPECT_TRUE(container.mSlotChildren[1].empty());
    EXPECT_EQ(container.mId.mInstrumentKeyPart2, 0u);
    // The cleared part fields go back to 0, -1 and an empty text. The variation and version were
    // set before the call so that a field left out of the reset would be noticed.
    EXPECT_EQ(container.mId.mVariationIndexPart2, -1);
    EXPECT_EQ(container.mId.mInstrumentVersionPart2, "");
    EXPECT_EQ(container.mId.mInstrumentKeyPart1, kPianoKey);
    EXPECT_EQ(container.mParameters, (std::map<std::string, float>{{"Master", 0.1f}, {"_Slot1_Volume", 0.7f}}));
    EXPECT_EQ(container.mStringParameters.count("_Slot2___HW_Mapped__1"), 0u);
    EXPECT_EQ(container.mStringParameters.size(), 2u);
}

// There are part fields for slots 1 and 2 only, so removing slot 3 must leave the record's
// identifier alone and just reset the child and drop its entries.
TEST_F(SlotConversions, RemovingSlotThreeChangesNoPartField)
{
    PresetData container = MakeContainer();
    container.mChildren.push_back(MakeId("Third", 9));
    // Without this list there is nothing to clear for slot 3, and the call must neither fail nor
    // read past the end.
    container.mSlotChildren.clear(); // no per-slot lists at all
    container.mParameters["_Slot3_Gain"] = 1.0f;
    const PresetDataId before = container.mId;

    ASSERT_TRUE(container.RemoveSlot(3));
    EXPECT_TRUE(SameId(container.mId, before));
    EXPECT_TRUE(SameId(container.mChildren[2], PresetDataId()));
    EXPECT_EQ(container.mParameters.count("_Slot3_Gain"), 0u);
    EXPECT_EQ(container.mParameters.count("_Slot1_Volume"), 1u);
}

struct RemoveRefusal
{
    const char* mName;
    std::uint32_t mKey;
    std::uint32_t mSlot;
    std::string mText;
};

class RemoveRefusals : public SlotConversions, public testing::WithParamInterface<RemoveRefusal>
{
};

// The container has two children and is otherwise valid, so the key or the slot number of the row
// is the only reason to refuse. The expected message ends with the description of the unchanged
// record.
TEST_P(RemoveRefusals, LeaveTheRecordUnchanged)
{
    const auto& c = GetParam();
    PresetData container = MakeContainer();
    container.mId.mInstrumentKey = c.mKey;
    const PresetData before = container;

    EXPECT_FALSE(container.RemoveSlot(c.mSlot));
    EXPECT_TRUE(SameRecord(container, before));
    EXPECT_TRUE(mLog.HasLocatedError("RemoveSlot", c.mText + before.mId.GetDescriptionText()));
}

// The last row uses key 50 and still gets the message about the number of children, which shows
// that this key passes the container check.
INSTANTIATE_TEST_SUITE_P(
    Remove, RemoveRefusals,
    testing::Values(RemoveRefusal{"SlotZero", 60, 0, "This preset is a Single - cannot remove slot - "},
                    RemoveRefusal{"NotAContainer", 16, 1, "Can remove slot ONLY on patchery - "},
                    RemoveRefusal{"PastTheChildren", 60, 3, "Trying to remove slot 3 when preset only has 2 children - "},
                    RemoveRefusal{"HugeSlot", 50, std::numeric_limits<std::uint32_t>::max(),
                                  "Trying to remove slot 4294967295 when preset only has 2 children - "}),
    [](const testing::TestParamInfo<RemoveRefusal>& info) { return std::string(info.param.mName); });

// Source and target part counted from 0, while the parameter names count from 1: moving from 0 to
// 1 turns Patch1_ into Patch2_.
struct PartMoveCase
{
    const char* mName;
    std::uint32_t mKey;
    std::int32_t mFrom;
    std::int32_t mTo;
    std::map<std::string, float> mParameters;
    std::map<std::string, float> mExpected;
};

class PartMoves : public SlotConversions, public testing::WithParamInterface<PartMoveCase>
{
};

// The source part takes over the target's names, and everything else goes, including the target's
// old values and parameters that belong to no part. Patch1_Cutoff at 0.3 replaces the 0.9 under
// Patch2_Cutoff, and Global disappears.
TEST_P(PartMoves, RenameThePartAndDropTheRest)
{
    const auto& c = GetParam();
    PresetData preset(MakeId("Split", c.mKey));
    preset.mParameters = c.mParameters;
    preset.mStringParameters = {{"Patch1_Name", "a"}, {"Other", "b"}};

    ASSERT_TRUE(preset.ConvertPresetChildXToChildY(c.mFrom, c.mTo));
    EXPECT_EQ(preset.mParameters, c.mExpected);
    // The texts are the same for every row and name only the first patch, so they say something
    // about the move just for key 4 starting from part 0.
    if (c.mKey == 4 && c.mFrom == 0)
    {
        EXPECT_EQ(preset.mStringParameters, (std::map<std::string, std::string>{{"Patch2_Name", "a"}}));
    }
}

// The voice row holds Voice10_Pan next to Voice1_Pan. The prefix has to be compared with its
// underscore, or moving voice 1 would pick up voice 10 too.
INSTANTIATE_TEST_SUITE_P(
    Parts, PartMoves,
    testing::Values(
        PartMoveCase{"PatchOneToTwo", 4, 0, 1, {{"Patch1_Cutoff", 0.3f}, {"Patch2_Cutoff", 0.9f}, {"Global", 1.0f}},
                     {{"Patch2_Cutoff", 0.3f}}},
        PartMoveCase{"PatchTwoToOne", 4, 1, 0, {{"Patch1_Cutoff", 0.3f}, {"Patch2_Cutoff", 0.9f}},
                     {{"Patch1_Cutoff", 0.9f}}},
        PartMoveCase{"ProgramParts", 7, 1, 0, {{"PROG2_Level", 0.4f}, {"PROG1_Level", 0.1f}}, {{"PROG1_Level", 0.4f}}},
        PartMoveCase{"VoiceParts", 13, 0, 11, {{"Voice1_Pan", 0.5f}, {"Voice10_Pan", 0.2f}}, {{"Voice12_Pan", 0.5f}}}),
    [](const testing::TestParamInfo<PartMoveCase>& info) { return std::string(info.param.mName); });

// Identical parts are reported as info, and a negative number on either side is refused. The
// smallest possible integer is included so that the check has to hold for every negative value and
// not only for -1.
TEST_F(SlotConversions, PartMoveRefusalsLeaveTheRecordUnchanged)
{
    PresetData parts(MakeId("Split", 4));
    parts.mParameters["Patch1_Cutoff"] = 0.3f;
    const PresetData partsBefore = parts;

    EXPECT_FALSE(parts.ConvertPresetChildXToChildY(0, 0));
    EXPECT_TRUE(mLog.HasLine("preset", "info", "Do not convert when src and dest are identical"));
    EXPECT_FALSE(parts.ConvertPresetChildXToChildY(-1, 0));
    EXPECT_FALSE(parts.ConvertPresetChildXToChildY(0, std::numeric_limits<std::int32_t>::min()));
    EXPECT_TRUE(SameRecord(parts, partsBefore));

    // Containers divide into slots and key 16 has no parts, so none of them has part names to
    // move. All four keys get the same message.
    for (const std::uint32_t key : {1u, 50u, 60u, 16u})
    {
        PresetData preset = MakeContainer();
        preset.mId.mInstrumentKey = key;
        const PresetData before = preset;
        EXPECT_FALSE(preset.ConvertPresetChildXToChildY(0, 1));
        EXPECT_TRUE(SameRecord(preset, before));
        EXPECT_TRUE(mLog.HasLocatedError("ConvertPresetChildXToChildY",
                                         "Cannot convert slot when no instrument specified - "
                                             + before.mId.GetDescriptionText()));
    }
}

// For containers the number is a slot counted from 1, and 0 gives empty texts. For instruments
// with parts it counts from 0: the prefix uses the number as it is, and the display name adds 1,
// as in Voice11_ and Voice 12. Key 7 has fixed words instead of numbers.
TEST_F(SlotConversions, PartNamesFollowTheInstrument)
{
    struct Case
    {
        std::uint32_t mPart;
        std::uint32_t mKey;
        std::pair<std::string, std::string> mExpected;
    };
    // In the last row the display number is 4294967296, one more than 32 bits can hold, so the
    // addition has to be done in a wider type or it would give Patch 0.
    const std::vector<Case> cases = {
        {0, 60, {"", ""}},           {2, 60, {"_Slot2_", "Part 2"}}, {1, 1, {"_Slot1_", "Part 1"}},
        {3, 50, {"_Slot3_", "Part 3"}}, {0, 4, {"Patch0_", "Patch 1"}}, {0, 7, {"PROG0_", "Upper"}},
        {1, 7, {"PROG1_", "Lower"}},  {11, 13, {"Voice11_", "Voice 12"}}, {9, 26, {"Voice9_", "Voice 10"}},
        {1, 16, {"", ""}},           {4294967295u, 4, {"Patch4294967295_", "Patch 4294967296"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakePartParameterName(c.mPart, c.mKey), c.mExpected) << c.mPart << " " << c.mKey;

    // Keys without slots or parts, including 0 for no instrument, have to give 0 and not a default
    // of two.
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> counts = {{1, 2}, {7, 2}, {50, 2}, {60, 2},
                                                                         {13, 12}, {26, 10}, {16, 0}, {0, 0}};
    for (const auto& [key, count] : counts)
        EXPECT_EQ(GetContainerSlotCount(key), count) << key;
}

} // namespace
} // namespace ConvertTest
