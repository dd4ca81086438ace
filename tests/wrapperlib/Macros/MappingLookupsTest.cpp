/*
 * Checks how ParamMappingMgr answers questions about mappings: which page is current, which
 * sources drive a target and by how much, what a control finally drives and what its selector
 * shows. Tests with a manager put values into a fake host, directly or through fixture helpers,
 * then query the manager and compare ids, names or markers. Targets appear in two forms, an index
 * inside a slot and a global id that adds 1000000 per slot, so a test has to write the form its
 * family expects. Two tests build their own manager, in the order family definitions, Initialize,
 * InitializeSlot, SwapSlotMappings. The curve and preset tests need neither host nor manager and
 * call functions on plain data.
 */
#include "tests/wrapperlib/Macros/FakeMappingSelector.h"
#include "tests/wrapperlib/Macros/MappingTestSupport.h"

#include "wrapperlib/src/Macros/MappingChangeOrigin.h"
#include "wrapperlib/src/Macros/MappingCurve.h"

#include <gtest/gtest.h>

#include <map>
#include <new>
#include <stdexcept>

using namespace MappingTest;

namespace
{

//==============================================================================
// Pages.

struct PageCase
{
    int32_t type;
    int32_t loadingSlot;
    // Depends on the type: 0 for one page, the instrument key of the loading slot for per
    // instrument, the slot number itself for per slot.
    int32_t expected;
};

class MappingPageTest : public testing::TestWithParam<PageCase>
{
};

TEST_P(MappingPageTest, PageFollowsTheMappingType)
{
    MappingFixture f;
    // Both part slots hold the same instrument, so a per-instrument page cannot tell slot 1 from
    // slot 2, while a per-slot page can.
    f.mHost.mKeys[1] = kPartKey;
    f.mHost.mKeys[2] = kPartKey;
    for (uint32_t slot = 1; slot < 3; ++slot)
    {
        f.mManager.InitializeSlot(static_cast<int32_t>(slot), kPartKey);
        f.mManager.SwapSlotMappings(slot);
    }
    // Building a slot makes it the one being loaded: select another tab first, then the case's.
    const int32_t other = GetParam().loadingSlot == 1 ? 2 : 1;
    // The tab parameter is normalised over three slots, so slots 0, 1 and 2 are written as 0.0,
    // 0.5 and 1.0. For a case with slot 1 the loop writes 1.0 and then 0.5; for slots 0 and 2 it
    // passes through 0.5 first.
    for (const int32_t slot : { other, GetParam().loadingSlot })
        f.mHost.SetParamValueFromAnyThread(MappingChangeOrigin::kEditor, f.mHost.Id("MapControllerTab"),
                                           ParamValue(static_cast<float>(slot) / 2.0f));
    // Stops the case here if the tab write did not reach the manager, because the page compared
    // next depends on the loading slot.
    ASSERT_EQ(f.mManager.GetLoadingSlot(), GetParam().loadingSlot);
    EXPECT_EQ(f.mManager.GetCurrentMappingPage(GetParam().type), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Types, MappingPageTest,
                         testing::Values(PageCase { kMappingTypeOnePage, 1, 0 },
                                         PageCase { kMappingTypePerInstrument, 0, kMainKey },
                                         PageCase { kMappingTypePerInstrument, 1, kPartKey },
                                         PageCase { kMappingTypePerSlot, 2, 2 },
                                         PageCase { kMappingTypePerSlot, 0, 0 }));

TEST(MappingPages, UnknownTypeThrowsOutOfRange)
{
    MappingFixture f;
    try
    {
        f.mManager.GetCurrentMappingPage(3);
        // Reached only when the call returns normally. The try block is written out because the
        // message is compared too, which EXPECT_THROW alone does not do.
        FAIL() << "no exception";
    }
    catch (const std::out_of_range& e)
    {
        // The number follows the text without a space, and the comparison is exact.
        EXPECT_STREQ(e.what(), "unknown param mapping type3");
    }
}

struct SelectedPageCase
{
    // Normalised value of the parameter. With two steps the border lies at 0.5: 0.49 is still page
    // 0, 0.5 is page 1, and 1.0 stays on page 1 instead of running on to a page 2.
    float value;
    int32_t page;
};

class SelectedPageTest : public testing::TestWithParam<SelectedPageCase>
{
};

TEST_P(SelectedPageTest, MacroEditedStepIsThePage)
{
    MappingFixture f;
    f.mHost.Put("Macro Edited", GetParam().value);
    EXPECT_EQ(f.mManager.GetSelectedMappingPageIndex(), GetParam().page);
}

// Two macros: two steps.
INSTANTIATE_TEST_SUITE_P(Values, SelectedPageTest,
                         testing::Values(SelectedPageCase { 0.0f, 0 }, SelectedPageCase { 0.49f, 0 },
                                         SelectedPageCase { 0.5f, 1 }, SelectedPageCase { 1.0f, 1 }));

TEST(MappingPages, SelectingAPageWritesItsStep)
{
    MappingFixture f;
    // Drops the writes recorded so far, so that front() below is the first one made by
    // SelectMappingPage.
    f.mHost.mWrites.clear();
    f.mManager.SelectMappingPage(1);
    EXPECT_FLOAT_EQ(f.mHost.Get("Macro Edited"), 1.0f);
    // Has to be an ASSERT: front() on an empty container is undefined.
    ASSERT_FALSE(f.mHost.mWrites.empty());
    EXPECT_EQ(f.mHost.mWrites.front().id, f.mHost.Id("Macro Edited"));
    EXPECT_EQ(f.mHost.mWrites.front().origin, MappingChangeOrigin::kEditor);
    // Going back covers the lower end as well: with two pages, page 1 is written as 1.0 and page 0
    // as 0.0.
    f.mManager.SelectMappingPage(0);
    EXPECT_FLOAT_EQ(f.mHost.Get("Macro Edited"), 0.0f);
}

//==============================================================================
// Contributions.

TEST(MappingContributions, TargetCollectsItsMappingsInFamilyOrder)
{
    MappingFixture f;
    // Macro 2 is mapped before macro 1 on purpose for the check below: the list must come out with
    // macro 1 first, by family and not by the order in which the mappings were made.
    f.MapMacro(2, 1, "Drive", 1.0f);
    f.MapMacro(1, 4, "Drive", 1.0f);
    MappingContributionList list;
    f.mManager.FindMappingForValue(f.mHost.SId("Drive"), list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].sourceId, f.mHost.SId("__Macro1"));
    EXPECT_EQ(list[0].amountId, f.mHost.SId("Amount1_4"));
    EXPECT_EQ(list[0].minValueId, f.mHost.SId("Min1_4"));
    EXPECT_EQ(list[0].envelope.xIds.size(), static_cast<size_t>(kEnvelopePoints));
    // A fresh contribution carries -1 as source value, meaning none was given; the value is then
    // read from the source parameter, as ContributionValueTest shows.
    EXPECT_FLOAT_EQ(list[0].sourceValue, -1.0f);
    EXPECT_EQ(list[1].sourceId, f.mHost.SId("__Macro2"));
}

TEST(MappingContributions, ThirtySeventhContributionThrowsOnTheMessageThread)
{
    MappingFixture f;
    f.MapMacro(1, 1, "Drive", 1.0f);
    // The list starts out full with default entries, so the single mapping made above is already
    // the one too many. The function appends to what the caller passes in and counts those entries
    // towards the limit.
    MappingContributionList list(kMaxContributionsPerTarget);
    EXPECT_THROW(f.mManager.FindMappingForValue(f.mHost.SId("Drive"), list), std::bad_alloc);
}

TEST(MappingContributions, FindMappingSlotGivesTheNthMappingOfASource)
{
    MappingFixture f;
    int32_t mappingParam = -1;
    MappingContribution contribution;
    MappingRef ref;
    // The position counts from 0 while the parameter names count from 1, so position 2 gives
    // Macro2_Mapped3 and Amount2_3.
    ASSERT_TRUE(f.mManager.FindMappingSlot(f.mHost.SId("__Macro2"), 2, mappingParam, contribution, ref));
    EXPECT_EQ(mappingParam, f.mHost.SId("Macro2_Mapped3"));
    EXPECT_EQ(contribution.amountId, f.mHost.SId("Amount2_3"));
    EXPECT_EQ(ref.index, 2u);
    // The macro families have four mappings each, so position 3 is the last valid one and 4 is
    // refused with false.
    EXPECT_FALSE(f.mManager.FindMappingSlot(f.mHost.SId("__Macro2"), 4, mappingParam, contribution));

    // A family without amounts: the mapping parameter and a contribution without amount.
    MappingContribution mirror;
    ASSERT_TRUE(f.mManager.FindMappingSlot(f.mHost.SId("Mirror0"), 0, mappingParam, mirror));
    EXPECT_EQ(mappingParam, f.mHost.SId("__Mapped__0"));
    // An amount id of -1 marks a contribution that has no amount parameter.
    EXPECT_EQ(mirror.amountId, -1);
}

struct CurveCase
{
    const char* label;
    std::vector<std::pair<float, float>> points;
    // Normalised value that decides how many segments are active. With three points, 0.99
    // activates both segments and 0.4 only the first; 0.0 activates none.
    float pointCountValue;
    bool stepMode;
    float source;
    float expected;
};

// GoogleTest finds this overload through the argument's namespace and uses it to name the case in
// its messages; without it the struct would be shown as raw bytes. It has to stay in the same
// namespace as CurveCase.
void PrintTo(const CurveCase& c, std::ostream* os)
{
    *os << c.label;
}

class CurveTest : public testing::TestWithParam<CurveCase>
{
};

TEST_P(CurveTest, SourceThroughActiveSegments)
{
    const CurveCase& c = GetParam();
    CurvePoints points;
    for (const auto& [x, y] : c.points)
        points.push_back({ x, y });
    const size_t segments = CountActiveSegments(points.size(), c.pointCountValue);
    EXPECT_NEAR(EvaluateMappingCurve(points, segments, c.stepMode, c.source), c.expected, 1e-6f);
}

// The falling line gives 1 + 0.3 * (0 - 1) = 0.7, and the rising side of the peak 0.25 / 0.5 =
// 0.5. A source that no active segment covers comes back unchanged, as 0.75 does when only the
// segment up to 0.5 is active. Step mode holds the left point's value, so 0.75 gives 1.0 where
// interpolation would give 0.6. A segment whose points share one x has no width to divide by and
// is skipped.
INSTANTIATE_TEST_SUITE_P(
    Curves, CurveTest,
    testing::Values(CurveCase { "no points", {}, 1.0f, false, 0.3f, 0.3f },
                    CurveCase { "no active segment", { { 0.0f, 1.0f }, { 1.0f, 0.0f } }, 0.0f, false, 0.3f, 0.3f },
                    CurveCase { "falling line", { { 0.0f, 1.0f }, { 1.0f, 0.0f } }, 0.99f, false, 0.3f, 0.7f },
                    CurveCase { "peak rising", { { 0.0f, 0.0f }, { 0.5f, 1.0f }, { 1.0f, 0.2f } }, 0.99f, false, 0.25f, 0.5f },
                    CurveCase { "peak end", { { 0.0f, 0.0f }, { 0.5f, 1.0f }, { 1.0f, 0.2f } }, 0.99f, false, 1.0f, 0.2f },
                    CurveCase { "only first segment", { { 0.0f, 0.0f }, { 0.5f, 1.0f }, { 1.0f, 0.2f } }, 0.4f, false, 0.75f, 0.75f },
                    CurveCase { "step", { { 0.0f, 0.0f }, { 0.5f, 1.0f }, { 1.0f, 0.2f } }, 0.99f, true, 0.75f, 1.0f },
                    CurveCase { "vertical segment skipped", { { 0.5f, 0.0f }, { 0.5f, 1.0f } }, 0.99f, false, 0.5f, 0.5f }));

struct AmountCase
{
    // Stored from 0 to 1 with 0.5 as no effect; it is turned into a factor from -1 to 1 by (value
    // - 0.5) * 2.
    float amountValue;
    float source;
    float expected;
};

class ContributionValueTest : public testing::TestWithParam<AmountCase>
{
};

TEST_P(ContributionValueTest, CurveTimesBipolarAmount)
{
    MappingFixture f;
    f.MapMacro(1, 1, "Cutoff", GetParam().amountValue);
    f.mHost.Put("Env1_1_0", 0.0f); // no active segment: the curve passes the source through
    f.mHost.Put("__Macro1", GetParam().source);
    MappingContributionList list;
    f.mManager.FindMappingForValue(f.mHost.SId("Cutoff"), list);
    // Guards the list[0] accesses below.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_NEAR(f.mManager.GetMappingContributionValue(list[0], f.mHost.Param(f.mHost.Id("Cutoff"))),
                GetParam().expected, 1e-6f);
    // With a source of 1.0 and the curve still passing it through, the result is the bare factor:
    // an amount of 0.75 gives 0.5, whatever __Macro1 holds.
    list[0].sourceValue = 1.0f;
    EXPECT_NEAR(f.mManager.GetMappingContributionValue(list[0], f.mHost.Param(f.mHost.Id("Cutoff"))),
                (GetParam().amountValue - 0.5f) * 2.0f, 1e-6f)
        << "a given source value replaces the parameter's";
}

// The last case traced: 0.75 becomes the factor (0.75 - 0.5) * 2 = 0.5, and 0.5 * 0.4 = 0.2. An
// amount of 0.0 inverts the source, so 0.3 becomes -0.3.
INSTANTIATE_TEST_SUITE_P(Amounts, ContributionValueTest,
                         testing::Values(AmountCase { 0.5f, 0.8f, 0.0f }, AmountCase { 1.0f, 0.3f, 0.3f },
                                         AmountCase { 0.0f, 0.3f, -0.3f }, AmountCase { 0.75f, 0.4f, 0.2f }));

//==============================================================================
// Lookups.

struct TargetIdCase
{
    int32_t value;
    int32_t slot;
    int32_t expected;
};

class MappedTargetIdTest : public testing::TestWithParam<TargetIdCase>
{
};

TEST_P(MappedTargetIdTest, IndexBecomesAGlobalId)
{
    EXPECT_EQ(ParamMappingMgr::GetMappedTargetId(GetParam().value, GetParam().slot), GetParam().expected);
}

// The slot is added in millions: index 12 in slot 2 becomes 2 * 1000000 + 12 = 2000012. With
// kDestSlotAny the value already is a global id and stays as it is. An unmapped -1 must stay -1
// too; adding slot 1 to it would give 999999, which looks like a real id.
INSTANTIATE_TEST_SUITE_P(Values, MappedTargetIdTest,
                         testing::Values(TargetIdCase { 12, 2, 2000012 }, TargetIdCase { 12, kDestSlotAny, 12 },
                                         TargetIdCase { -1, 1, -1 }, TargetIdCase { 12, 0, 12 },
                                         TargetIdCase { 1000007, kDestSlotAny, 1000007 }));

TEST(MappingLookups, MacroOfAParamFollowsSingleMappings)
{
    MappingFixture f;
    int32_t macro = -1;
    // A macro counts as its own macro, without any mapping being followed.
    EXPECT_TRUE(f.mManager.GetMacroOfParam(f.mHost.SId("__Macro2"), macro));
    EXPECT_EQ(macro, 2);
    // Points Mirror0 at macro 2, so the following checks have to take one step through the mirror
    // to reach the macro.
    f.SetSingleTarget("__Mapped__", "__Mapped__0", f.mHost.SId("__Macro2"), f.mHost.SId("__Macro2"));
    EXPECT_TRUE(f.mManager.GetMacroOfParam(f.mHost.SId("Mirror0"), macro));
    EXPECT_EQ(macro, 2);
    EXPECT_TRUE(f.mManager.IsMappedToMacro(f.mHost.SId("Mirror0")));
    EXPECT_FALSE(f.mManager.IsPlainMappingSource(f.mHost.SId("Mirror0")));
    // Cutoff is neither a macro nor mapped to one, so the result is false; the out value is not
    // looked at in that case.
    EXPECT_FALSE(f.mManager.GetMacroOfParam(f.mHost.SId("Cutoff"), macro));
}

TEST(MappingLookups, SourcesOfATargetAndTargetsByName)
{
    MappingFixture f;
    f.MapMacro(1, 2, "Drive", 1.0f);
    f.MapMacro(2, 1, "Drive", 1.0f);
    std::vector<int32_t> sources = f.mManager.GetSourcesOfTarget(f.mHost.SId("Drive"));
    // Sorting makes the check independent of the order in which the sources are returned. The
    // expected list is written in ascending order, which relies on __Macro1 having the lower id.
    std::sort(sources.begin(), sources.end());
    EXPECT_EQ(sources, (std::vector<int32_t> { f.mHost.SId("__Macro1"), f.mHost.SId("__Macro2") }));
    int32_t target = -1;
    // MapMacro(1, 2, ...) filled the macro's second mapping, which is position 1 here. Position 0
    // was left unmapped and therefore gives false below.
    EXPECT_TRUE(f.mManager.GetNthMappingTargetByName("__Macro1", target, 1, 0));
    EXPECT_EQ(target, f.mHost.SId("Drive"));
    EXPECT_FALSE(f.mManager.GetNthMappingTargetByName("__Macro1", target, 0, 0));
    EXPECT_FALSE(f.mManager.GetNthMappingTargetByName("__Macro1", target, 1, 1));
    EXPECT_FALSE(f.mManager.GetSingleMappingTarget(f.mHost.SId("__Macro1"), target)) << "a macro has several";
}

struct DisplayCase
{
    const char* label;
    bool mapped;
    // Places the final target in slot 1 instead of slot 0, which is what can bring the "P1 "
    // prefix into the name.
    bool partTarget;
    bool withPrefix;
    const char* expected;
};

void PrintTo(const DisplayCase& c, std::ostream* os)
{
    *os << c.label;
}

class DisplayNameTest : public testing::TestWithParam<DisplayCase>
{
};

TEST_P(DisplayNameTest, HardwareControlShowsWhatItsMirrorDrives)
{
    const DisplayCase& c = GetParam();
    // Host and manager are set up by hand because the mirror family is altered, and the altered
    // definitions go in before Initialize and before the slot is built.
    FakeHost host;
    host.mKeys[1] = kPartKey;
    TestableMappings manager(host);
    std::vector<MappingFamilyDef> defs = FixtureFamilies();
    for (MappingFamilyDef& def : defs)
        if (def.name == "__Mapped__")
            def.destSlot = kDestSlotAny; // the mirror holds global ids
    manager.GetFamilyDefs() = defs;
    manager.Initialize(nullptr, kMainKey);
    manager.InitializeSlot(0, kMainKey);
    manager.SwapSlotMappings(0);
    if (c.mapped)
    {
        // The hardware family keeps its own destination slot, so its value is an index inside the
        // slot, whereas the mirror's value below is a full global id. Swapping the two forms would
        // break the chain Hardware0, Mirror0, Cutoff.
        host.Put(host.Id("__HW_Mapped__0"), IntData(static_cast<int32_t>(GetIndexInSlot(host.Id("Mirror0")))));
        const uint32_t cutoff = host.Id("Cutoff", c.partTarget ? 1 : 0);
        host.Put(host.Id("__Mapped__0"), IntData(static_cast<int32_t>(cutoff)));
    }
    EXPECT_EQ(manager.GetMappingDisplayName(host.SId("Hardware0"), c.withPrefix), c.expected);
}

// An unmapped control gives an empty name, not its own. The prefix needs both a target outside
// slot 0 and withPrefix, as the second and last cases show.
INSTANTIATE_TEST_SUITE_P(Names, DisplayNameTest,
                         testing::Values(DisplayCase { "unmapped", false, false, true, "" },
                                         DisplayCase { "slot 0 target", true, false, true, "Cutoff shown" },
                                         DisplayCase { "part target with prefix", true, true, true, "P1 Cutoff shown" },
                                         DisplayCase { "part target without prefix", true, true, false, "Cutoff shown" }));

TEST(MappingLookups, ListMappingsLeavesOutSeparatorsHiddenEntriesAndMacros)
{
    MappingFixture f;
    const std::vector<MappingListEntry> list = f.mManager.ListMappings("Mirror0", true);
    // Must hold before the entries are indexed. Each entry carries the parameter's name and,
    // separately, the text shown for it.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "Cutoff");
    EXPECT_EQ(list[0].text, "Cutoff shown");
    EXPECT_EQ(list[0].slot, 0);
    EXPECT_EQ(list[1].name, "Resonance");
    EXPECT_TRUE(f.mManager.ListMappings("Cutoff", true).empty()) << "not a source";
}

TEST(MappingLookups, MappedParamsOfSlotCountRunsOfHardwareOwners)
{
    MappingFixture f;
    // Fills the second mapping of macro 1. As that macro's four records come first, this one is
    // found at index 1, and its position within the owner is also 1.
    f.SetTarget("Macro1_Mapped2", 12);
    const std::vector<MappedParamRecord> records = f.mManager.GetMappedParamsOfSlot();
    // Two macro families of four, then the hardware family; the mirror family is left out.
    ASSERT_EQ(records.size(), 9u);
    EXPECT_EQ(records[1].owner, f.mHost.SId("__Macro1"));
    EXPECT_EQ(records[1].target, 12);
    EXPECT_EQ(records[1].position, 1);
    // Records 0 to 3 belong to macro 1 and 4 to 7 to macro 2, which leaves index 8 for the
    // hardware control. It is listed although unmapped, with -1 as target.
    EXPECT_EQ(records[8].owner, f.mHost.SId("Hardware0"));
    EXPECT_EQ(records[8].target, -1);
}

TEST(MappingLookups, SelectorsOfASourceAreRelabelled)
{
    MappingFixture f;
    // The argument is the mapping position a selector stands for: -1 for the source as a whole, 1
    // for the second mapping of a macro.
    FakeSelector single(-1);
    FakeSelector macroRow(-1);
    FakeSelector macroMapping(1);
    f.mManager.RecordParamSelector("Mirror0", &single);
    f.mManager.RecordParamSelector("__Macro1", &macroRow);
    f.mManager.RecordParamSelector("__Macro1", &macroMapping);
    f.mManager.RecordParamSelector("Nowhere", &single); // logged, ignored

    f.SetSingleTarget("__Mapped__", "__Mapped__0", f.mHost.SId("Cutoff"), f.mHost.SId("Cutoff"));
    // Changing the target does not relabel by itself in this test; the refresh is told the source,
    // the new target and the position within the source.
    f.mManager.RefreshMappingLabels(f.mHost.Id("Mirror0"), f.mHost.Id("Cutoff"), 0);
    EXPECT_EQ(single.mLabel, "Cutoff shown");
    EXPECT_TRUE(single.mMapped);

    f.MapMacro(1, 2, "Drive", 1.0f);
    // Position 1 matches the second mapping set just above, so macroMapping takes the target's
    // name while macroRow, recorded for the same source, keeps the macro's.
    f.mManager.RefreshMappingLabels(f.mHost.Id("__Macro1"), f.mHost.Id("Drive"), 1);
    EXPECT_EQ(macroMapping.mLabel, "Drive shown");
    EXPECT_EQ(macroRow.mLabel, "__Macro1 shown") << "the macro's row shows the macro";

    // The mode is switched through the host, so this also covers the way from a parameter change
    // to the recorded selectors.
    f.mHost.SetParamValueFromAnyThread(MappingChangeOrigin::kEditor, f.mHost.Id("MapAssignModeOn"), ParamValue(1.0f));
    EXPECT_TRUE(macroRow.mHighlight);

    f.mManager.UnrecordParamSelector("__Macro1", &macroRow);
    // Here there is no target and no single position: kNoParamId and -1 refresh the source as a
    // whole.
    f.mManager.RefreshMappingLabels(f.mHost.Id("__Macro1"), kNoParamId, -1);
    EXPECT_EQ(macroRow.mLabel, "__Macro1 shown");
    // Clearing the slot removes Mirror0's target, and the selector still recorded for it is
    // relabelled to an empty text.
    f.mManager.ClearSlotMappings(0, false);
    EXPECT_EQ(single.mLabel, "");
    EXPECT_EQ(macroRow.mLabel, "__Macro1 shown") << "unrecorded";
}

// Fake host in which one chosen parameter reports a MIDI assignment and every other one an empty
// list.
class LearntHost : public FakeHost
{
public:
    std::vector<std::pair<int32_t, int32_t>> FindMidiAssignmentsOfParam(uint32_t id) const override
    {
        if (id == mLearnt)
            return { { 0, 74 } };
        return {};
    }
    // Starts as no parameter, so nothing counts as learnt until a test picks one.
    uint32_t mLearnt = kNoParamId;
};

struct IndicatorCase
{
    const char* label;
    bool learnt;
    // Puts "Switch", the end of the chain, on the instrument's list of bipolar parameters.
    bool bipolarListed;
    bool bipolar;
    bool toggle;
};

void PrintTo(const IndicatorCase& c, std::ostream* os)
{
    *os << c.label;
}

class SelectorIndicatorTest : public testing::TestWithParam<IndicatorCase>
{
};

TEST_P(SelectorIndicatorTest, LearntHardwareControlShowsWhatItFinallyDrives)
{
    const IndicatorCase& c = GetParam();
    LearntHost host;
    ParamMappingMgr manager(host);
    manager.GetFamilyDefs() = FixtureFamilies();
    manager.Initialize(nullptr, kMainKey);
    manager.InitializeSlot(0, kMainKey);
    manager.SwapSlotMappings(0);
    // The list belongs to the instrument, so it is filled under kMainKey, the key slot 0 was built
    // with.
    if (c.bipolarListed)
        manager.GetInstrumentData()[kMainKey].bipolarParams = { "Switch" };
    if (c.learnt)
        host.mLearnt = host.Id("Hardware0");
    // Hardware0 -> Mirror0 -> Switch (two steps).
    host.Put(host.Id("__HW_Mapped__0"), IntData(static_cast<int32_t>(GetIndexInSlot(host.Id("Mirror0")))));
    // The mirror family is unaltered here, so it holds an index inside the slot, unlike in
    // DisplayNameTest where it holds a global id.
    host.Put(host.Id("__Mapped__0"), IntData(static_cast<int32_t>(GetIndexInSlot(host.Id("Switch")))));
    FakeSelector selector(-1);
    selector.mLabel.clear();
    manager.RecordParamSelector("Hardware0", &selector);
    // Called last, once the mapping, the assignment and the selector are all in place, since the
    // markers depend on all three.
    manager.RefreshSelectorIndicators();
    EXPECT_EQ(selector.mBipolar, c.bipolar);
    EXPECT_EQ(selector.mToggle, c.toggle);
}

// Without an assignment both markers stay off, even though Switch has two steps and is listed as
// bipolar. Once learnt, the toggle marker follows from the two steps and the bipolar marker from
// the list.
INSTANTIATE_TEST_SUITE_P(Markers, SelectorIndicatorTest,
                         testing::Values(IndicatorCase { "not learnt", false, true, false, false },
                                         IndicatorCase { "learnt, two steps", true, false, false, true },
                                         IndicatorCase { "learnt, bipolar", true, true, true, true }));

class PresetValues : public IPresetValueLookup
{
public:
    std::optional<float> GetNumericValue(const std::string& name) const override
    {
        const auto found = mNumbers.find(name);
        return found != mNumbers.end() ? std::optional<float>(found->second) : std::nullopt;
    }
    std::optional<int32_t> GetIntDataValue(const std::string& name) const override
    {
        const auto found = mInts.find(name);
        return found != mInts.end() ? std::optional<int32_t>(found->second) : std::nullopt;
    }
    std::map<std::string, float> mNumbers;
    std::map<std::string, int32_t> mInts;
};

struct PresetCase
{
    const char* label;
    std::map<std::string, float> numbers;
    std::map<std::string, int32_t> ints;
    // Parts 1 and 2 read names prefixed with "_Slot1_" or "_Slot2_"; part 0 reads the bare names.
    int32_t part;
    bool macros;
    bool hardware;
};

void PrintTo(const PresetCase& c, std::ostream* os)
{
    *os << c.label;
}

class PresetMappingsTest : public testing::TestWithParam<PresetCase>
{
};

TEST_P(PresetMappingsTest, StoredValuesTellWhetherAPresetMaps)
{
    const PresetCase& c = GetParam();
    PresetValues values;
    values.mNumbers = c.numbers;
    values.mInts = c.ints;
    EXPECT_EQ(ParamMappingMgr::PresetHasMacroMappings(values, c.part), c.macros);
    EXPECT_EQ(ParamMappingMgr::PresetHasHardwareMappings(values, c.part), c.hardware);
}

/** Answers nothing and keeps every name it was asked, in order. */
class AskedNames : public IPresetValueLookup
{
public:
    std::optional<float> GetNumericValue(const std::string& name) const override
    {
        mAsked.push_back("number " + name);
        return std::nullopt;
    }
    std::optional<int32_t> GetIntDataValue(const std::string& name) const override
    {
        mAsked.push_back("data " + name);
        return std::nullopt;
    }
    // Mutable because the lookup methods that record into it are const.
    mutable std::vector<std::string> mAsked;
};

TEST(PresetMappings, MacroLookupsAskForTheNamesTheConcatenationsWrote)
{
    // Includes 3 and -1, which lie outside the two parts with a prefix and must ask for the same
    // bare names as part 0.
    for (const int32_t part : { 0, 1, 2, 3, -1 })
    {
        const std::string prefix = part == 1 || part == 2 ? "_Slot" + std::to_string(part) + "_" : std::string();
        // Built in the exact order of the lookups: each macro's own value, then its 32 targets, so
        // 4 * (1 + 32) = 132 names. As no lookup finds anything, the search has to go through all
        // of them. For part 1 the first entry is "number _Slot1___Macro1", whose three underscores
        // come from joining the prefix and the name.
        std::vector<std::string> expected;
        for (int i = 1; i <= 4; ++i)
        {
            expected.push_back("number " + prefix + "__Macro" + std::to_string(i));
            for (int j = 1; j <= 32; ++j)
                expected.push_back("data " + prefix + "Macro" + std::to_string(i) + "_Mapped" + std::to_string(j));
        }
        AskedNames values;
        EXPECT_FALSE(ParamMappingMgr::PresetHasMacroMappings(values, part));
        EXPECT_EQ(values.mAsked, expected) << "part " << part;
    }
}

// A macro value of 0.1 is enough to count even with no target stored, while a stored target of -1
// means unmapped and does not count. Names must match the part: the same macro target counts for
// part 1 only with its prefix. Hardware mappings count for part 2 but not for part 0.
INSTANTIATE_TEST_SUITE_P(
    Presets, PresetMappingsTest,
    testing::Values(PresetCase { "empty", {}, {}, 0, false, false },
                    PresetCase { "macro value", { { "__Macro3", 0.1f } }, {}, 0, true, false },
                    PresetCase { "macro target", {}, { { "Macro4_Mapped32", 7 } }, 0, true, false },
                    PresetCase { "unmapped target", {}, { { "Macro1_Mapped1", -1 } }, 0, false, false },
                    PresetCase { "part 1 names", {}, { { "_Slot1_Macro2_Mapped1", 3 } }, 1, true, false },
                    PresetCase { "part 1 ignores slot 0 names", {}, { { "Macro2_Mapped1", 3 } }, 1, false, false },
                    PresetCase { "hardware of part 0 never counts", {}, { { "__HW_Mapped__3", 4 } }, 0, false, false },
                    PresetCase { "hardware of part 2", {}, { { "_Slot2___HW_Mapped__19", 4 } }, 2, false, true }));

TEST(MappingLookups, DumpNamesTheSingleMappingChain)
{
    MappingFixture f;
    f.SetSingleTarget("__Mapped__", "__Mapped__0", f.mHost.SId("Cutoff"), f.mHost.SId("Cutoff"));
    // The text is compared exactly, including the uneven spacing around the colons. The first line
    // describes the source, which is mappable, and the "Mapped" lines its target Cutoff, which is
    // not.
    EXPECT_EQ(f.mManager.DumpParamMappingInfo(f.mHost.SId("Mirror0")),
              "ParamName: Mirror0 mappable : 1\nMapped: Cutoff\nMapped - NbMapping: 1\nMapped - Mappable:0\n");
}

} // namespace
