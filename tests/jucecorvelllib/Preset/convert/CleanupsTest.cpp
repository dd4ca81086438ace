/*
 * Checks the clean-up operations on presets and their identifiers: removing macro parameters,
 * mappings and reserved texts, and rewriting fields that follow from others, such as effect
 * selectors, the variation index or the type. A typical test fills the float map, the text map or
 * an identifier, makes one call, then compares the returned flag and what is left, so that
 * removing too much fails just like removing too little. Near-miss names are mixed into the input
 * for that reason. The flag does not mean the same everywhere: the removals return whether
 * something went, while resetting macro names returns true even if nothing was written.
 */
#include "jucecorvelllib/src/Preset/PresetCleanups.h"

#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"
#include "tests/jucecorvelllib/Preset/convert/ConvertTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace ConvertTest
{
namespace
{

using namespace Corvell::JuceCorvellLib;

class Cleanups : public testing::Test
{
protected:
    // GoogleTest builds a new fixture object for each test, so a capture lasts for one test only.
    ScopedPresetLog mLog;
};

TEST(MacroParameterNamesTest, CoverEveryMacroDestinationAndEnvelopePoint)
{
    const auto all = BuildMacroParameterNames("", std::nullopt);
    // A macro has 2 names of its own and 71 for each of 36 destinations, so 2 + 36 * 71 = 2558,
    // and four macros make 10232. The other 40 texts belong to no single macro and fit two
    // families, "__HW_Mapped__" and "__Mapped__", numbered 0 to 19.
    EXPECT_EQ(all.mFloatNames.size() + all.mTextNames.size(), 4u * (2 + 36 * 71) + 40);
    EXPECT_EQ(all.mFloatNames.size(), 4u * (1 + 36 * 70));
    EXPECT_EQ(all.mTextNames.size(), 4u * (1 + 36) + 40);
    const auto has = [](const std::vector<std::string>& names, const std::string& name) {
        return std::ranges::find(names, name) != names.end();
    };
    EXPECT_TRUE(has(all.mFloatNames, "Macro4_Env36_PointY32"));
    EXPECT_TRUE(has(all.mFloatNames, "Macro1_TotalValue36"));
    EXPECT_TRUE(has(all.mTextNames, "__HW_Mapped__19"));
    EXPECT_TRUE(has(all.mTextNames, "__Mapped__0"));
    EXPECT_FALSE(has(all.mTextNames, "__Mapped__20"));

    // The index counts from 0 but the names count from 1, so index 2 yields Macro3. Asking for one
    // macro leaves out the 40 shared texts, and the slot prefix goes in front of the whole name,
    // which gives "_Slot2___Macro3".
    const auto third = BuildMacroParameterNames("_Slot2_", 2u);
    EXPECT_EQ(third.mFloatNames.size() + third.mTextNames.size(), 2u + 36 * 71);
    EXPECT_TRUE(has(third.mFloatNames, "_Slot2___Macro3"));
    EXPECT_TRUE(has(third.mTextNames, "_Slot2_Macro3_Mapped1"));
    EXPECT_FALSE(has(third.mTextNames, "_Slot2___HW_Mapped__0"));

    // Only 0 to 3 are macros; an index past them yields no names rather than an error.
    EXPECT_TRUE(BuildMacroParameterNames("", 4u).mFloatNames.empty());
}

struct RemoveMacrosCase
{
    const char* mName;
    std::uint32_t mKey;
    std::int32_t mSlot;
    // Counts from 0; empty selects all four macros and the shared mapped texts as well.
    std::optional<std::uint32_t> mMacroIndex;
    bool mResult;
    std::map<std::string, float> mFloatsLeft;
    // Listed in the map's byte order, where capitals sort before the underscore: "Macro4..." comes
    // before "_Slot1..." and that before "__HW...".
    std::vector<std::string> mTextsLeft;
};

class RemoveMacros : public Cleanups, public testing::WithParamInterface<RemoveMacrosCase>
{
};

TEST_P(RemoveMacros, EraseOnlyTheMacroNamesOfThePart)
{
    const auto& c = GetParam();
    PresetData preset(MakeId("M", c.mKey));
    preset.mParameters = {{"__Macro1", 0.1f},           {"Macro3_Env2_PointY32", 0.2f}, {"Volume", 0.3f},
                          {"_Slot1___Macro3", 0.4f},    {"_Slot1_Macro3_Amount36", 0.5f}};
    for (const char* name : {"__HW_Mapped__19", "__Mapped__0", "Macro4_Mapped36", "__Macro3_Name", "_Slot1_Macro1_Mapped1"})
        preset.mStringParameters[name] = Int32(1);

    EXPECT_EQ(preset.RemoveMacrosParameters(c.mSlot, c.mMacroIndex), c.mResult);
    EXPECT_EQ(preset.mParameters, c.mFloatsLeft);
    std::vector<std::string> texts;
    for (const auto& entry : preset.mStringParameters)
        texts.push_back(entry.first);
    EXPECT_EQ(texts, c.mTextsLeft);
}

// Index 2 removes "Macro3_Env2_PointY32" and "__Macro3_Name" but keeps "__Macro1" and the shared
// mapped texts. Slot 0 leaves the "_Slot1_" names alone, and slot 1 of the container with key 60
// removes just those. Slot -1 matches no name, so nothing changes and the result is false.
INSTANTIATE_TEST_SUITE_P(
    Macros, RemoveMacros,
    testing::Values(
        RemoveMacrosCase{"AllOfSlotZero", 16, 0, std::nullopt, true,
                         {{"Volume", 0.3f}, {"_Slot1___Macro3", 0.4f}, {"_Slot1_Macro3_Amount36", 0.5f}},
                         {"_Slot1_Macro1_Mapped1"}},
        RemoveMacrosCase{"MacroThreeOnly", 16, 0, 2u, true,
                         {{"Volume", 0.3f}, {"_Slot1___Macro3", 0.4f}, {"_Slot1_Macro3_Amount36", 0.5f},
                          {"__Macro1", 0.1f}},
                         {"Macro4_Mapped36", "_Slot1_Macro1_Mapped1", "__HW_Mapped__19", "__Mapped__0"}},
        RemoveMacrosCase{"ContainerSlotOne", 60, 1, std::nullopt, true,
                         {{"Macro3_Env2_PointY32", 0.2f}, {"Volume", 0.3f}, {"__Macro1", 0.1f}},
                         {"Macro4_Mapped36", "__HW_Mapped__19", "__Macro3_Name", "__Mapped__0"}},
        RemoveMacrosCase{"NegativeSlotNamesNothing", 60, -1, std::nullopt, false,
                         {{"Macro3_Env2_PointY32", 0.2f}, {"Volume", 0.3f}, {"_Slot1___Macro3", 0.4f},
                          {"_Slot1_Macro3_Amount36", 0.5f}, {"__Macro1", 0.1f}},
                         {"Macro4_Mapped36", "_Slot1_Macro1_Mapped1", "__HW_Mapped__19", "__Macro3_Name", "__Mapped__0"}}),
    [](const testing::TestParamInfo<RemoveMacrosCase>& info) { return std::string(info.param.mName); });

// A refused index must leave the record as it was and log the index it was given; the copy taken
// before the call proves the first.
TEST_F(Cleanups, MacroIndexAboveThreeIsRefused)
{
    PresetData preset(MakeId("M", 16));
    preset.mParameters["__Macro1"] = 0.5f;
    const PresetData before = preset;
    EXPECT_FALSE(preset.RemoveMacrosParameters(0, 4u));
    EXPECT_TRUE(SameRecord(preset, before));
    EXPECT_TRUE(mLog.HasLocatedError("RemoveMacrosParameters", "Cannot remove macro at index 4"));
}

TEST_F(Cleanups, RemoveParametersReportsWhetherAnythingWent)
{
    PresetData preset;
    preset.mParameters["A"] = 1.0f;
    preset.mStringParameters["B"] = "b";
    // The first list applies to floats and the second to texts. "B" exists only as a text and "A"
    // only as a float, so with the lists swapped nothing matches.
    EXPECT_FALSE(preset.RemoveParameters({"B", "Z"}, {"A"}));
    EXPECT_TRUE(preset.RemoveParameters({"A"}, {"B"}));
    EXPECT_TRUE(preset.mParameters.empty());
    EXPECT_TRUE(preset.mStringParameters.empty());
}

// Mapped names run to 36 and macros to 4, so "Macro1_Mapped37" and "Macro5_Mapped1" stay. A float
// with a matching name stays too, and the second call returns false because no match is left.
TEST_F(Cleanups, RemoveMacroMappingsTouchesOnlyUnprefixedTexts)
{
    PresetData preset;
    preset.mStringParameters = {{"Macro1_Mapped1", "a"}, {"Macro4_Mapped36", "b"}, {"_Slot1_Macro1_Mapped1", "c"},
                                {"Macro1_Mapped37", "d"}, {"Macro5_Mapped1", "e"}};
    preset.mParameters["Macro1_Mapped1"] = 1.0f;
    EXPECT_TRUE(preset.RemoveMacroMappings());
    EXPECT_EQ(preset.mStringParameters, (std::map<std::string, std::string>{
                                            {"Macro1_Mapped37", "d"}, {"Macro5_Mapped1", "e"}, {"_Slot1_Macro1_Mapped1", "c"}}));
    EXPECT_EQ(preset.mParameters.size(), 1u);
    EXPECT_FALSE(preset.RemoveMacroMappings());
}

TEST_F(Cleanups, ResetMacroNamesWritesDefaults)
{
    struct Case
    {
        std::optional<std::uint32_t> mIndex;
        std::map<std::string, std::string> mExpected;
    };
    // An index writes its own default and no other: 0 adds "__Macro1_Name" and keeps "Mine" for
    // macro 3, while no index overwrites that as well. Index 7 writes nothing, and slot names are
    // never touched.
    const std::vector<Case> cases = {
        {std::nullopt,
         {{"__Macro1_Name", "Brightness"}, {"__Macro2_Name", "Timbre"}, {"__Macro3_Name", "Time"},
          {"__Macro4_Name", "Movement"}, {"_Slot1___Macro1_Name", "Mine"}}},
        {0u, {{"__Macro1_Name", "Brightness"}, {"__Macro3_Name", "Mine"}, {"_Slot1___Macro1_Name", "Mine"}}},
        {3u, {{"__Macro3_Name", "Mine"}, {"__Macro4_Name", "Movement"}, {"_Slot1___Macro1_Name", "Mine"}}},
        {7u, {{"__Macro3_Name", "Mine"}, {"_Slot1___Macro1_Name", "Mine"}}},
    };
    for (const auto& c : cases)
    {
        PresetData preset;
        preset.mStringParameters = {{"__Macro3_Name", "Mine"}, {"_Slot1___Macro1_Name", "Mine"}};
        EXPECT_TRUE(preset.ResetMacroNames(c.mIndex));
        // Prints 99 for the row without an index.
        EXPECT_EQ(preset.mStringParameters, c.mExpected) << c.mIndex.value_or(99);
    }
}

TEST_F(Cleanups, ReservedStateTextsAreRemovedWherever)
{
    PresetData preset;
    // The marker counts anywhere in a name, so text around it does not protect an entry. The third
    // name has a single underscore between STATE and RESERVED and must stay.
    preset.mStringParameters = {{"a__STATE__RESERVED__b", "x"}, {"__STATE__RESERVED__", "y"}, {"__STATE_RESERVED__", "z"}};
    preset.mParameters["a__STATE__RESERVED__b"] = 1.0f;
    EXPECT_TRUE(preset.RemoveReservedStateParams());
    EXPECT_EQ(preset.mStringParameters, (std::map<std::string, std::string>{{"__STATE_RESERVED__", "z"}}));
    EXPECT_EQ(preset.mParameters.size(), 1u);
    EXPECT_FALSE(preset.RemoveReservedStateParams());
}

TEST_F(Cleanups, FxSelectorsFollowTheFirstChild)
{
    struct Case
    {
        const char* mName;
        std::uint32_t mKey;
        std::optional<std::uint32_t> mChildKey;
        bool mResult;
        float mFirst;
        float mSecond;
    };
    // Selectors start at -1, so a row that returns false shows they were not written. An empty
    // first child sets both to 0. Key 7 has its own pair, 2 and 7 steps, while a key without one,
    // even outside the catalogue, gets 5 and 7.
    const std::vector<Case> cases = {
        {"NoChildren", 60, std::nullopt, false, -1.0f, -1.0f},
        {"NotPatchery", 1, 7u, false, -1.0f, -1.0f},
        {"EmptyChild", 60, 0u, true, 0.0f, 0.0f},
        {"ModelWithRow", 60, 7u, true, 2 * kFxSelectorStep, 7 * kFxSelectorStep},
        {"ModelWithoutRow", 60, 16u, true, 5 * kFxSelectorStep, 7 * kFxSelectorStep},
        {"KeyOutsideCatalogue", 60, 150u, true, 5 * kFxSelectorStep, 7 * kFxSelectorStep},
    };
    // The row for key 7 relies on this catalogue name, so a changed catalogue stops the test here
    // instead of showing up as a puzzling selector value.
    ASSERT_EQ(GetInstrumentBaseName(7), "Ardent");
    for (const auto& c : cases)
    {
        PresetData preset(MakeId("Fx", c.mKey));
        preset.mParameters = {{"FX1_SELECTOR", -1.0f}, {"FX2_SELECTOR", -1.0f}};
        if (c.mChildKey)
            preset.mChildren = {MakeId("Child", *c.mChildKey), MakeId("Second", 2)};
        EXPECT_EQ(preset.SetFxSelectorsFromFirstChild(), c.mResult) << c.mName;
        EXPECT_EQ(preset.mParameters.at("FX1_SELECTOR"), c.mFirst) << c.mName;
        EXPECT_EQ(preset.mParameters.at("FX2_SELECTOR"), c.mSecond) << c.mName;
    }
}

TEST_F(Cleanups, InstrumentVariationComesFromTheVariationParameter)
{
    struct Case
    {
        const char* mName;
        std::uint32_t mKey;
        std::optional<float> mValue;
        bool mResult;
        std::int32_t mIndex;
    };
    // Key 79 has three variations, key 20 two; key 16 has none.
    const std::vector<Case> cases = {
        {"One", 79, 1.0f, true, 2},        {"AlmostOne", 79, 0.999f, true, 2}, {"AboveOne", 79, 1.5f, true, 2},
        {"Negative", 79, -0.5f, true, 0},  {"Middle", 20, 0.5f, true, 1},      {"JustBelowHalf", 20, 0.49f, true, 0},
        {"Missing", 20, std::nullopt, false, 0}, {"NoVariations", 16, 0.7f, true, 0},
    };
    for (const auto& c : cases)
    {
        // Starts at index 5, which no row expects, so the 0 for a missing parameter or a key
        // without variations shows that the index was really reset.
        PresetData preset(MakeId("V", c.mKey, {}, 5));
        if (c.mValue)
            preset.mParameters["Variations"] = *c.mValue;
        // The rows fit value times count, rounded down and held within range: 0.999 * 3 = 2.997
        // gives 2, and 1.0 * 3 = 3 is held at 2.
        EXPECT_EQ(preset.ComputeInstrumentVariation(), c.mResult) << c.mName;
        EXPECT_EQ(preset.mId.mVariationIndex, c.mIndex) << c.mName;
    }

    // A two-part identifier is also turned into a single one, and its index goes from -1 to 0.
    PresetData twoParts(MakeId("Split", 7));
    twoParts.mId.mMode = eMode_Multi;
    EXPECT_TRUE(twoParts.ComputeInstrumentVariation());
    EXPECT_EQ(twoParts.mId.mVariationIndex, 0);
    EXPECT_EQ(twoParts.mId.mMode, eMode_Single);
}

TEST_F(Cleanups, CharacteristicsKeepOnlyKnownValues)
{
    PresetDataId id = MakeId("C", 16);
    id.mCharacteristics = {{"Characteristics", {"Analog", "Wobbly", "Analog", "Dry"}},
                           {"Styles", {"Nope"}},
                           {"Moods", {"Happy"}}};
    EXPECT_TRUE(id.FilterCharacteristics());
    // Unknown words go, while order and the repeated "Analog" are kept. "Styles" loses its only
    // word but stays as an empty group.
    EXPECT_EQ(id.mCharacteristics, (CharacteristicsMap{{"Characteristics", {"Analog", "Analog", "Dry"}},
                                                       {"Moods", {"Happy"}},
                                                       {"Styles", {}}}));
}

TEST_F(Cleanups, TypeFollowsTheSubtype)
{
    struct Case
    {
        const char* mType;
        const char* mSubtype;
        bool mResult;
        const char* mExpectedType;
    };
    // The subtype decides and the type follows, so "Sub Bass" turns "Lead" into "Bass". A type
    // that is already right, or an unknown subtype, changes nothing and returns false.
    const std::vector<Case> cases = {
        {"Lead", "Sub Bass", true, "Bass"},
        {"Bass", "Sub Bass", false, "Bass"},
        {"Lead", "No Such Subtype", false, "Lead"},
        {"", "Tonewheel Organ", true, "Organ"},
    };
    for (const auto& c : cases)
    {
        PresetDataId id = MakeId("T", 16);
        id.mType = c.mType;
        id.mSubtype = c.mSubtype;
        EXPECT_EQ(id.FixTypeFromSubtype(), c.mResult) << c.mSubtype;
        EXPECT_EQ(id.mType, c.mExpectedType) << c.mSubtype;
    }
}

} // namespace
} // namespace ConvertTest
