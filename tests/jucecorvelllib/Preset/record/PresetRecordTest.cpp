/*
 * Fixes the behaviour of preset records in memory: descriptions, equality, the choice of
 * instrument keys, slot lookup, part keys, browser fields and the comparison of whole presets. The
 * tests build small records by hand and change a few fields, often from a table whose text names
 * the failing case. Where a log message belongs to the expected result, a ScopedPresetLog is
 * created before the call that should write it.
 */
#include "PresetTestSupport.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Corvell::JuceCorvellLib;
using namespace PresetRecordTest;

namespace
{

// Sets just the three members that the slot and part queries look at; the others keep their
// defaults.
PresetDataId MakeChild(std::uint32_t key, std::int32_t variation, std::string version)
{
    PresetDataId child;
    child.mInstrumentKey = key;
    child.mVariationIndex = variation;
    child.mInstrumentVersion = std::move(version);
    return child;
}

} // namespace

TEST(PresetRecord, FourTextConstructorSetsPackNameTypeAndDesigner)
{
    const PresetDataId id("Pack", "Name", "Keys", "Bob");
    EXPECT_EQ("Pack", id.mPackName);
    EXPECT_EQ("Name", id.mName);
    EXPECT_EQ("Keys", id.mType);
    EXPECT_EQ("Bob", id.mSoundDesigner);
    // From here on the values are defaults that the constructor must leave alone, since no
    // argument sets them.
    EXPECT_EQ("Unknown", id.mLegacyType);
    EXPECT_EQ("Custom", id.mFallbackType);
    EXPECT_EQ(-1, id.mVariationIndex);
}

TEST(PresetRecord, DescriptionTextOfUserSinglePreset)
{
    PresetDataId id("Mine", "Felt");
    id.mInstrumentKey = 500;
    // The expected text has nothing behind "sd :", so this value must not show up there.
    id.mSoundDesigner = "not printed";
    // Key 500 yields no instrument name, which leaves two blanks between "i :" and the variation
    // -1. With key 60 the next test gets "i : Quorra 2".
    EXPECT_EQ("p : Felt sd :  pk : Mine i :  -1 t :  st :  m : Single c : [] (User)", id.GetDescriptionText());
}

TEST(PresetRecord, DescriptionTextWithCharacteristicsAndMulti)
{
    PresetDataId id("Pk", "N", "Keys");
    id.mInstrumentKey = 60;
    id.mVariationIndex = 2;
    id.mSubtype = "Grand";
    // Mode 2 is printed as "Multi", although the choice of instrument keys below treats it as not
    // multi.
    id.mMode = 2;
    id.mIsFactory = true;
    // A group without values is still printed, as "[Genres, ]" with the separator left in.
    id.mCharacteristics = {{"Genres", {}}, {"Styles", {"Dark", "Warm"}}};
    EXPECT_EQ("p : N sd :  pk : Pk i : Quorra 2 t : Keys st : Grand m : Multi c : [ [Genres, ]  [Styles, Dark, Warm] ] "
              "(Factory)",
              id.GetDescriptionText());
}

TEST(PresetRecord, EqualityIgnoresVariationPartFieldsAndMetadata)
{
    PresetDataId a("P", "N");
    PresetDataId b = a;
    // These seven changes pile up on one copy, and the records must still compare equal. Code that
    // needs to notice a new variation or part key cannot rely on operator==.
    b.mVariationIndex = 3;
    b.mInstrumentKeyPart1 = 5;
    b.mVariationIndexPart2 = 1;
    b.mMetadata["X"] = "y";
    b.mLegacyType = "Other";
    b.mProductIds = {1};
    b.mFallbackType = "Else";
    EXPECT_TRUE(a == b);

    using Change = void (*)(PresetDataId&);
    // Each entry changes one field that equality must see. It runs on a fresh copy, so a failure
    // points at that field.
    const std::vector<std::pair<const char*, Change>> changes{
        {"name", [](PresetDataId& id) { id.mName = "M"; }},
        {"designer", [](PresetDataId& id) { id.mSoundDesigner = "S"; }},
        {"artist", [](PresetDataId& id) { id.mArtist = "A"; }},
        {"subtype", [](PresetDataId& id) { id.mSubtype = "S"; }},
        {"key", [](PresetDataId& id) { id.mInstrumentKey = 3; }},
        {"favourite", [](PresetDataId& id) { id.mIsFavorite = true; }},
        {"characteristics order", [](PresetDataId& id) { id.mCharacteristics = {{"S", {"b", "a"}}}; }},
        {"comment", [](PresetDataId& id) { id.mComment = "c"; }},
        {"time", [](PresetDataId& id) { id.mTimeLastSave = 1; }},
        {"version", [](PresetDataId& id) { id.mInstrumentVersion = "1"; }},
        {"flag3", [](PresetDataId& id) { id.mFlag3 = 1; }},
        {"mode", [](PresetDataId& id) { id.mMode = 1; }},
    };
    // Set before the copies are made, so every copy starts with "a", "b". The order case then
    // differs by sequence alone, having the same values as "b", "a".
    a.mCharacteristics = {{"S", {"a", "b"}}};
    for (const auto& [what, change] : changes)
    {
        PresetDataId c = a;
        change(c);
        EXPECT_FALSE(a == c) << what;
    }
}

TEST(PresetRecord, MainAndBrowsedInstrumentKeys)
{
    // One preset setup with the main and the browsed key expected from it.
    struct Case
    {
        const char* what;
        std::uint32_t key;
        std::int32_t mode;
        std::uint32_t part1;
        std::uint32_t part2;
        std::vector<std::uint32_t> children;
        std::uint32_t main;
        std::uint32_t browsed;
    };
    // A two-part multi under key 1 or 60 has main key 82 and is browsed by its own key. Otherwise
    // the main key is the first part that is set: parts 3 and 4 give 3, parts 0 and 4 give 4.
    // Without parts it comes from the children, where an empty first child is passed over, so {0,
    // 6} gives 6. The browsed key of a container that is not multi is the first child as it
    // stands, so {0, 6} gives 0. A single child counts for neither.
    const std::vector<Case> cases{
        {"plain instrument", 7, eMode_Single, 0, 0, {}, 7, 7},
        {"key-60 multi with both parts", 60, eMode_Multi, 3, 4, {}, 82, 60},
        {"key-1 multi with both parts", 1, eMode_Multi, 3, 4, {}, 82, 1},
        {"key-60 single with both parts", 60, eMode_Single, 3, 4, {}, 3, 0},
        {"key-50 multi with both parts", 50, eMode_Multi, 3, 4, {}, 3, 50},
        {"mode 2 counts as not multi", 60, 2, 3, 4, {5, 6}, 3, 5},
        {"part 2 only", 60, eMode_Single, 0, 4, {}, 4, 0},
        {"from children", 60, eMode_Single, 0, 0, {5, 6}, 5, 5},
        {"second child when first is empty", 1, eMode_Single, 0, 0, {0, 6}, 6, 0},
        {"one child only", 60, eMode_Single, 0, 0, {5}, 0, 0},
    };
    for (const auto& c : cases)
    {
        PresetData preset;
        preset.mId.mInstrumentKey = c.key;
        preset.mId.mMode = c.mode;
        preset.mId.mInstrumentKeyPart1 = c.part1;
        preset.mId.mInstrumentKeyPart2 = c.part2;
        for (const auto key : c.children)
            preset.mChildren.push_back(MakeChild(key, -1, ""));
        EXPECT_EQ(c.main, preset.GetMainInstrumentKey()) << c.what;
        EXPECT_EQ(c.browsed, preset.GetBrowsedInstrumentKey()) << c.what;
    }
}

TEST(PresetRecord, TwoPartPresetNeedsKey1Or60MultiAndBothParts)
{
    PresetDataId id;
    id.mMode = eMode_Multi;
    id.mInstrumentKeyPart1 = 3;
    id.mInstrumentKeyPart2 = 4;
    // Both container keys are accepted while mode and parts stay the same.
    for (const std::uint32_t key : {1u, 60u})
    {
        id.mInstrumentKey = key;
        EXPECT_TRUE(id.IsTwoPartPreset()) << key;
    }
    // Key 50 acts as a container for RefreshPartKeys, but does not make a two-part preset even
    // with both parts set.
    id.mInstrumentKey = 50;
    EXPECT_FALSE(id.IsTwoPartPreset());
    // The key goes back to an accepted value, so the missing second part is the sole reason for
    // the refusal.
    id.mInstrumentKey = 60;
    id.mInstrumentKeyPart2 = 0;
    EXPECT_FALSE(id.IsTwoPartPreset());
}

TEST(PresetRecord, SlotQueriesAndTheirOutOfRangeAnswers)
{
    // Must exist before the queries, because the message for slot 3 is looked up in it at the end.
    ScopedPresetLog log;
    PresetData preset;
    preset.mId.mInstrumentKey = 60;
    preset.mId.mInstrumentVersion = "1.0";
    // Slot 0 is the preset itself and slot n is child n - 1, so two children make slot 2 the last
    // valid one.
    preset.mChildren = {MakeChild(7, -1, "2.0"), MakeChild(9, 3, "3.0")};

    EXPECT_EQ(60u, preset.GetSlotInstrumentKey(0));
    EXPECT_EQ(-1, preset.GetSlotVariationIndex(0));
    EXPECT_EQ("1.0", preset.GetSlotInstrumentVersion(0));
    EXPECT_EQ(7u, preset.GetSlotInstrumentKey(1));
    // The child holds -1, but a child slot reports 0 instead. Slot 0 above hands out its -1
    // unchanged.
    EXPECT_EQ(0, preset.GetSlotVariationIndex(1));
    EXPECT_EQ(3, preset.GetSlotVariationIndex(2));
    EXPECT_EQ("3.0", preset.GetSlotInstrumentVersion(2));

    // One past the last child answers with key 0, variation -1 and an empty version instead of
    // throwing. The count of 2 in the message covers the children and leaves out slot 0.
    EXPECT_EQ(0u, preset.GetSlotInstrumentKey(3));
    EXPECT_EQ(-1, preset.GetSlotVariationIndex(3));
    EXPECT_EQ("", preset.GetSlotInstrumentVersion(3));
    EXPECT_TRUE(log.HasLine("preset", "info", "Cannot get instrument on slot 3 - only 2 slots availables")) << log.AllLines();
}

TEST(PresetRecord, RefreshPartKeysOnlyForContainerKeys)
{
    PresetData single;
    single.mId.mInstrumentKey = 7;
    single.mChildren = {MakeChild(3, 1, "x")};
    // Key 7 is no container, so the call returns false and part 1 stays 0 despite the child.
    EXPECT_FALSE(single.RefreshPartKeys());
    EXPECT_EQ(0u, single.mId.mInstrumentKeyPart1);

    PresetData container;
    container.mId.mInstrumentKey = 50;
    // The negative variation -4 must arrive in part 1 as 0.
    container.mChildren = {MakeChild(3, -4, "2.1")};
    EXPECT_TRUE(container.RefreshPartKeys());
    EXPECT_EQ(3u, container.mId.mInstrumentKeyPart1);
    EXPECT_EQ(0, container.mId.mVariationIndexPart1);
    EXPECT_EQ("2.1", container.mId.mInstrumentVersionPart1);
    // With no second child, part 2 reads as key 0, variation -1 and an empty version.
    EXPECT_EQ(0u, container.mId.mInstrumentKeyPart2);
    EXPECT_EQ(-1, container.mId.mVariationIndexPart2);
    EXPECT_EQ("", container.mId.mInstrumentVersionPart2);
}

TEST(PresetRecord, BrowserFieldsAndRelativePath)
{
    PresetDataId user("Keys", "Soft", "Piano");
    user.mInstrumentKey = 28;
    EXPECT_EQ("Brindle 2/User/Keys/Soft", user.GetRelativePath());
    const auto fields = user.GetBrowserFields();
    EXPECT_EQ("Brindle 2/User/Keys/Soft", fields.at("path"));
    EXPECT_EQ("Soft", fields.at("preset_name"));
    EXPECT_EQ("Piano", fields.at("type_name"));
    // The instrument name lacks the "2" that the folder in the path carries, so the two texts are
    // not interchangeable.
    EXPECT_EQ("Brindle", fields.at("instrument_name"));

    PresetDataId factory = user;
    factory.mIsFactory = true;
    const auto factoryFields = factory.GetBrowserFields();
    // A factory preset yields the path and nothing else; looking up "type_name" with at() would
    // throw here.
    EXPECT_EQ(1u, factoryFields.size());
    EXPECT_EQ("Brindle 2/Factory/Keys/Soft", factoryFields.at("path"));

    PresetDataId outside = user;
    outside.mInstrumentKey = 102;
    // The entry is present but empty for key 102, so at() still works.
    EXPECT_EQ("", outside.GetBrowserFields().at("instrument_name"));
}

TEST(PresetRecord, AddCharacteristicValueAppendsWithoutDuplicateCheck)
{
    CharacteristicsMap map;
    AddCharacteristicValue("Dark", "Styles", map);
    // The repeated call must leave a second "Dark" in the list, so a caller that wants unique
    // values has to check first.
    AddCharacteristicValue("Dark", "Styles", map);
    AddCharacteristicValue("Jazz", "Genres", map);
    const CharacteristicsMap expected{{"Genres", {"Jazz"}}, {"Styles", {"Dark", "Dark"}}};
    EXPECT_EQ(expected, map);
}

TEST(PresetRecord, DiffersFromToleratesTinyFloatDifferences)
{
    PresetData a;
    a.mParameters = {{"A", 0.5f}};
    PresetData b = a;
    // A difference of about 0.000004 is tolerated, while the 0.00002 used below counts, so the
    // tolerance lies between the two.
    b.mParameters["A"] = 0.500004f;
    EXPECT_FALSE(b.DiffersFrom(a));

    ScopedPresetLog log;
    b.mParameters["A"] = 0.50002f;
    EXPECT_TRUE(b.DiffersFrom(a));
    // The record the method is called on comes first in the message, the argument second.
    EXPECT_TRUE(log.HasLine("preset", "info", "Preset are different A : 0.50002 =/= A : 0.5")) << log.AllLines();

    using Change = void (*)(PresetData&);
    // The extra parameter counts even with the value 0. The renamed one keeps the number of
    // entries at one, so comparing sizes would miss it.
    const std::vector<std::pair<const char*, Change>> changes{
        {"extra parameter", [](PresetData& p) { p.mParameters["B"] = 0.0f; }},
        {"renamed parameter", [](PresetData& p) { p.mParameters = {{"Z", 0.5f}}; }},
        {"text value", [](PresetData& p) { p.mStringParameters["T"] = "x"; }},
        {"child", [](PresetData& p) { p.mChildren.emplace_back(); }},
        {"slot child", [](PresetData& p) { p.mSlotChildren.emplace_back(); }},
        {"identifier", [](PresetData& p) { p.mId.mName = "other"; }},
    };
    for (const auto& [what, change] : changes)
    {
        PresetData c = a;
        change(c);
        EXPECT_TRUE(c.DiffersFrom(a)) << what;
    }
}
