/*
 * Pins the rules for what a slot gets when a preset is loaded: which slots to reload, whether
 * default mappings and macros come in, and how mapping targets saved by earlier versions are
 * rewritten. The rules are free functions over a PresetDataId, so several tests are tables of
 * presets with expected answers. GetLegacyMappingFlags judges a preset by its version and part
 * instruments, while the Convert functions rewrite single target ids.
 */
#include "wrapperlib/src/Macros/SlotReloadRules.h"

#include "MappingTestSupport.h"

#include "wrapperlib/src/Macros/IMappingPresetManager.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace Corvell::WrapperLib;
using Corvell::JuceCorvellLib::PresetDataId;

namespace
{

/** The preset manager's two operations: values land in a table the test reads. */
class FakeMappingPresetManager : public IMappingPresetManager
{
public:
    void SetParamValueFromMapping(uint32_t globalId, float value) override { mValues[globalId] = value; }
    bool ControllerQueryE(int slot) override { return mQueryTrue.count(slot) != 0; }

    std::map<uint32_t, float> mValues;
    std::set<int> mQueryTrue;
};

// Builds a preset in mode 1. A part key of 0 stands for an empty part, which the plan test relies
// on.
PresetDataId Multi(const std::string& lastVersion, std::uint32_t part1, std::uint32_t part2)
{
    PresetDataId preset;
    preset.mInstrumentKey = 60;
    preset.mMode = 1;
    preset.mContainerVersionLast = lastVersion;
    preset.mInstrumentKeyPart1 = part1;
    preset.mInstrumentKeyPart2 = part2;
    return preset;
}

} // namespace

TEST(SlotReloadRules, FormulasUseTheCurrentValueAndFallBack)
{
    KeystrandTest::LogCapture log({ "parameters info" });
    // An empty formula passes the first value through. Otherwise _CUR_ takes the third argument,
    // so 0.25 * 2 gives 0.5. A formula that cannot be read gives -1, not the 0.5 passed in, and
    // logs an error.
    EXPECT_EQ(EvaluateMappingFormula("", 0.7f, 0.2f), 0.7f);
    EXPECT_FLOAT_EQ(EvaluateMappingFormula("_CUR_ * 2", 0.0f, 0.25f), 0.5f);
    EXPECT_EQ(EvaluateMappingFormula("abc", 0.5f, 0.2f), -1.0f);
    EXPECT_TRUE(log.HasLine("parameters", "error", "Invalid formula abc")) << log.AllLines();
}

TEST(SlotReloadRules, LegacyTargetsDependOnTheLastSavingVersion)
{
    const struct
    {
        const char* version;
        // The limit is 5.2.0 itself, which no longer counts as old. A preset without a version
        // does.
        bool old520;
    } cases[] = { { "5.1.9", true }, { "5.2.0", false }, { "", true }, { "6.0.0", false }, { "4.9.12", true } };
    for (const auto& test : cases)
        EXPECT_EQ(GetLegacyMappingFlags(Multi(test.version, 2, 3), 0).old520, test.old520) << test.version;

    EXPECT_FALSE(GetLegacyMappingFlags(Multi("5.1.0", 2, 3), 1).old520) << "only slot 0";
    PresetDataId converted = Multi("5.1.0", 2, 3);
    converted.mConvertedToMulti = true;
    EXPECT_FALSE(GetLegacyMappingFlags(converted, 0).old520);
    EXPECT_TRUE(GetLegacyMappingFlags(Multi("5.1.0", 22, 3), 0).old520Key22);
    EXPECT_TRUE(GetLegacyMappingFlags(Multi("5.8.4", 3, 82), 0).old585);
    EXPECT_FALSE(GetLegacyMappingFlags(Multi("5.8.5", 3, 82), 0).old585);

    // The ids fit a part step of 60000 that becomes 1000000: 70000 is 60000 + 10000 and gives
    // 1010000, 130000 is 2 * 60000 + 10000 and gives 2010000. 5 lies below part 1 and 200000 past
    // part 2, so both stay. The top bit is carried over unchanged.
    EXPECT_EQ(ConvertPre520MappingTarget(70000), 1010000);
    EXPECT_EQ(ConvertPre520MappingTarget(5), 5);
    EXPECT_EQ(ConvertPre520MappingTarget(200000), 200000);
    EXPECT_EQ(ConvertPre520MappingTarget(static_cast<int>(0x80000000u | 130000u)), static_cast<int>(0x80000000u | 2010000u));
}

TEST(SlotReloadRules, DefaultsReplaceOnlyWhatThePresetLacks)
{
    PresetDataId single;
    const struct
    {
        const char* label;
        std::function<void(PresetDataId&)> setUp;
        // part is what is being loaded and slot the one being decided. In a multi, loading part 1
        // brings defaults to slot 1 and leaves slots 0 and 2 alone.
        int part;
        int slot;
        // By the labels, the second flag says that hardware mappings exist and the third that they
        // were changed by hand, which stops a factory preset from resetting them.
        SlotReloadFacts facts;
        bool loadMappings, loadMacros;
    } cases[] = {
        { "user preset without mappings", [](auto&) {}, 0, 0, {}, true, true },
        { "user preset with both", [](auto&) {}, 0, 0, { true, true, false }, false, false },
        { "factory preset resets hardware", [](auto& p) { p.mIsFactory = true; }, 0, 0, { true, true, false }, true, false },
        { "hardware changed by hand stays", [](auto& p) { p.mIsFactory = true; }, 0, 0, { true, true, true }, false, false },
        { "initialized playlist copy keeps its mappings",
          [](auto& p) { p.mPlaylistPreset = 3; p.mPlaylistPresetMappingInitialized = true; p.mIsFactory = true; }, 0, 0,
          { false, true, false }, false, false },
        { "hardware only, no first version: no default macros", [](auto&) {}, 0, 0, { false, true, false }, false, false },
        { "multi, other part untouched", [](auto& p) { p.mMode = 1; }, 1, 2, {}, false, false },
        { "multi, unconverted main slot untouched", [](auto& p) { p.mMode = 1; }, 1, 0, {}, false, false },
        { "multi, loaded part", [](auto& p) { p.mMode = 1; }, 1, 1, {}, true, true },
    };
    for (const auto& test : cases)
    {
        PresetDataId preset = single;
        test.setUp(preset);
        const SlotReloadDecision decision = DecideSlotReload(preset, test.part, test.slot, test.facts);
        EXPECT_EQ(decision.loadMappings, test.loadMappings) << test.label;
        EXPECT_EQ(decision.loadMacros, test.loadMacros) << test.label;
    }
}

TEST(SlotReloadRules, PlanNamesTheSlotsAndTheTab)
{
    FakeMappingPresetManager presets;
    PresetDataId single;
    single.mInstrumentKey = 82;
    const SlotReloadPlan own = PlanSlotReload(single, 0, false, &presets);
    EXPECT_EQ(own.slots, (std::vector<int> { 0 }));
    EXPECT_EQ(own.currentSlot, 0);

    // With both parts filled, the part slots come before slot 0, and the vector comparison holds
    // that order fixed.
    const SlotReloadPlan both = PlanSlotReload(Multi("6.0.0", 2, 3), 0, false, &presets);
    EXPECT_EQ(both.slots, (std::vector<int> { 1, 2, 0 }));
    EXPECT_EQ(both.currentSlot, 0);

    // Part 2 is empty, so slot 2 drops out. Slot 0 drops out too, since only one part holds an
    // instrument, and the tab goes to that part even though part 2 was named.
    const SlotReloadPlan emptyPart2 = PlanSlotReload(Multi("6.0.0", 2, 0), 2, true, &presets);
    EXPECT_EQ(emptyPart2.slots, (std::vector<int> { 1 }));
    EXPECT_EQ(emptyPart2.currentSlot, 1);

    const SlotReloadPlan onePart = PlanSlotReload(Multi("6.0.0", 0, 3), 0, false, &presets);
    EXPECT_EQ(onePart.slots, (std::vector<int> { 2 }));
    EXPECT_EQ(onePart.currentSlot, 2);

    const SlotReloadPlan partLoad = PlanSlotReload(Multi("6.0.0", 2, 0), 1, false, &presets);
    EXPECT_EQ(partLoad.currentSlot, -1) << "the tab stays when the controller answers no";
    // The same load now moves the tab to slot 0, which shows that the controller is asked about
    // slot 1, the part being loaded.
    presets.mQueryTrue = { 1 };
    EXPECT_EQ(PlanSlotReload(Multi("6.0.0", 2, 0), 1, false, &presets).currentSlot, 0);
}

TEST(SlotReloadRules, DefaultMacrosForPartsOfSinglesAndFreshConversions)
{
    PresetDataId single;
    EXPECT_FALSE(ShouldGenerateDefaultMacros(single, 0, false, false));
    // The last flag, macros touched by the user, does not stop defaults for a part of a single
    // preset. It does for a converted multi, as the last check shows.
    EXPECT_TRUE(ShouldGenerateDefaultMacros(single, 1, false, true));
    EXPECT_FALSE(ShouldGenerateDefaultMacros(single, 1, true, false)) << "an empty part gets none";
    PresetDataId converted = Multi("6.0.0", 2, 3);
    converted.mConvertedToMulti = true;
    EXPECT_TRUE(ShouldGenerateDefaultMacros(converted, 2, false, false));
    EXPECT_FALSE(ShouldGenerateDefaultMacros(converted, 2, false, true)) << "macros the user touched stay";
}

namespace
{

/** Part instruments for the macro conversions: 22 and 71 run the fixture instrument (it has
    "__Macro1"), 77 one without it. */
void EnsurePartInstruments()
{
    MappingTest::EnsureInstrument(22);
    MappingTest::EnsureInstrument(71);
    auto* registry = InstrumentParamDescArray::GetInstance();
    registry->Add(77);
    InstrumentParamDesc& bare = registry->Find(77);
    // The registry is shared and more than one test calls this function, so the descriptor is
    // added only while the list is empty.
    if (bare.mVstParamDescriptors.empty())
    {
        ParameterDescriptor d;
        d.mName = "Cutoff";
        bare.AddDescriptor(bare.mVstParamDescriptors, d, 0);
    }
}

// Looks the macro index up in the registered instrument instead of fixing a number. With
// "__Macro1" at index n, part 2 and offset 3 give 2000000 + n + 3.
int MacroOfPart(int part, std::uint32_t key, int offset)
{
    return part * 1000000 + MappingTest::IndexOf(static_cast<int32_t>(key), "__Macro1") + offset;
}

// This is the sign bit of an int, so internal ids are negative. The value -1 has the bit set as
// well, so the "no target" cases below check that it is not taken for an internal id.
constexpr int kInternal = static_cast<int>(0x80000000u);

} // namespace

TEST(SlotReloadRules, MacroConversionsFollowTheVersionAndThePartInstruments)
{
    const struct
    {
        const char* label;
        const char* version;
        std::uint32_t part1, part2;
        int slot;
        // old520Key22 needs a version before 5.2.0 and instrument 22 in either part. old585 needs
        // a version before 5.8.5 and an instrument from a set: 71, 82 and 101 are in it, 72 and
        // 100 are not. Both can hold at once.
        bool old520Key22, old585;
    } cases[] = {
        { "5.1.9 with instrument 22 in part 1", "5.1.9", 22, 3, 0, true, false },
        { "5.1.9 with instrument 22 in part 2", "5.1.9", 3, 22, 0, true, false },
        { "5.2.0 with instrument 22", "5.2.0", 22, 3, 0, false, false },
        { "no version with instrument 22", "", 22, 3, 0, true, false },
        { "5.1.9 without instrument 22", "5.1.9", 21, 23, 0, false, false },
        { "5.8.4 with instrument 71", "5.8.4", 71, 3, 0, false, true },
        { "5.8.4 with instrument 101 in part 2", "5.8.4", 3, 101, 0, false, true },
        { "5.8.5 with instrument 71", "5.8.5", 71, 3, 0, false, false },
        { "5.8.4 with an instrument outside the set", "5.8.4", 72, 100, 0, false, false },
        { "5.1.0 with 22 and 82: both", "5.1.0", 22, 82, 0, true, true },
        { "a part slot converts nothing", "5.1.0", 22, 82, 1, false, false },
    };
    for (const auto& test : cases)
    {
        const LegacyMappingFlags flags = GetLegacyMappingFlags(Multi(test.version, test.part1, test.part2), test.slot);
        EXPECT_EQ(flags.old520Key22, test.old520Key22) << test.label;
        EXPECT_EQ(flags.old585, test.old585) << test.label;
    }
    // The same preset as the case where both flags hold, but with mode 0: a single preset sets
    // neither.
    PresetDataId single = Multi("5.1.0", 22, 82);
    single.mMode = 0;
    EXPECT_FALSE(GetLegacyMappingFlags(single, 0).old520Key22);
    EXPECT_FALSE(GetLegacyMappingFlags(single, 0).old585);
}

TEST(SlotReloadRules, Pre520MacrosOfInstrument22BecomeItsMacroIds)
{
    EnsurePartInstruments();
    const struct
    {
        const char* label;
        std::uint32_t part1, part2;
        // Only 1180 to 1183 within a part are macro ids, and the part named by the target must
        // itself run instrument 22. So 2001181 is part 2 with offset 1181 - 1180 = 1, its second
        // macro.
        int target;
        int expected; ///< -2: unchanged
    } cases[] = {
        { "first macro of part 1", 22, 3, 1001180, MacroOfPart(1, 22, 0) },
        { "last macro of part 1", 22, 3, 1001183, MacroOfPart(1, 22, 3) },
        { "second macro of part 2", 3, 22, 2001181, MacroOfPart(2, 22, 1) },
        { "below the macro ids", 22, 3, 1001179, -2 },
        { "above the macro ids", 22, 3, 1001184, -2 },
        { "part 2 id while only part 1 runs 22", 22, 3, 2001180, -2 },
        { "slot 0 id", 22, 22, 1180, -2 },
        { "internal id", 22, 3, kInternal | 1001180, -2 },
        { "instrument 22 elsewhere, this part without it", 3, 22, 1001180, -2 },
        { "no target", 22, 22, -1, -2 },
    };
    for (const auto& test : cases)
    {
        // The marker is -2 because -1 is itself one of the targets.
        const int expected = test.expected == -2 ? test.target : test.expected;
        EXPECT_EQ(ConvertPre520Key22MacroTarget(Multi("5.1.0", test.part1, test.part2), test.target), expected)
            << test.label;
    }
}

TEST(SlotReloadRules, Pre585InternalMacrosBecomeTheMacroIdsOfThePart)
{
    EnsurePartInstruments();
    const struct
    {
        const char* label;
        std::uint32_t part1, part2;
        // Ids 142 to 145 of a part convert, but only with the top bit set, and the result loses
        // that bit. For part 2, 145 - 142 = 3 gives the fourth macro. The new id is found through
        // "__Macro1", so an instrument without that parameter keeps the old target.
        int target;
        int expected; ///< -2: unchanged
    } cases[] = {
        { "first internal macro of part 1", 71, 3, kInternal | 1000142, MacroOfPart(1, 71, 0) },
        { "last internal macro of part 2", 3, 71, kInternal | 2000145, MacroOfPart(2, 71, 3) },
        { "below the range", 71, 3, kInternal | 1000141, -2 },
        { "above the range", 71, 3, kInternal | 1000146, -2 },
        { "not internal", 71, 3, 1000142, -2 },
        { "part outside the set", 72, 71, kInternal | 1000142, -2 },
        { "instrument without __Macro1", 77, 3, kInternal | 1000142, -2 },
        { "slot 0 internal id", 71, 71, kInternal | 142, -2 },
        { "no target", 71, 71, -1, -2 },
    };
    for (const auto& test : cases)
    {
        const int expected = test.expected == -2 ? test.target : test.expected;
        EXPECT_EQ(ConvertPre585InternalMacroTarget(Multi("5.8.0", test.part1, test.part2), test.target), expected)
            << test.label;
    }
}
