/*
 * Exercises the mapping manager through a fake controller: name parsing, the tables built for a
 * slot, the reserved parameters it follows and the base values it keeps for macro targets.
 * InitializeSlot builds tables in a staging slot and SwapSlotMappings makes them live, so tests
 * read GetStagingSlot before the swap and GetSlot after it. Values are set silently through Put,
 * or through SetParamValueFromAnyThread, which notifies the manager before it returns, so a result
 * can be checked on the next line. Instruments are registered once per process by key; a test that
 * needs another shape must take a key of its own.
 */
#include "tests/wrapperlib/Macros/MappingTestSupport.h"

#include "basictools/stlutils/CException.h"
#include "wrapperlib/src/Macros/MappingChangeOrigin.h"

#include <gtest/gtest.h>

#include <new>

using namespace MappingTest;

namespace
{

struct FamilyCase
{
    const char* name;
    const char* family;
};

class FamilyNameTest : public testing::TestWithParam<FamilyCase>
{
};

TEST_P(FamilyNameTest, CutsTrailingDigits)
{
    EXPECT_EQ(ParamMappingMgr::GetFamilyName(GetParam().name), GetParam().family);
}

// Digits inside the name stay, so "Macro1_Mapped3" gives "Macro1_Mapped". A name made up of
// digits, such as "12345", is kept whole rather than cut to nothing.
INSTANTIATE_TEST_SUITE_P(Names, FamilyNameTest,
                         testing::Values(FamilyCase { "Macro12", "Macro" }, FamilyCase { "Macro1_Mapped3", "Macro1_Mapped" },
                                         FamilyCase { "__HW_Mapped__0", "__HW_Mapped__" },
                                         FamilyCase { "__HW_Mapped__17", "__HW_Mapped__" },
                                         FamilyCase { "12345", "12345" }, FamilyCase { "Cutoff", "Cutoff" },
                                         FamilyCase { "", "" }));

// A source owns `nbMapping` parameters starting at `mappingParam`; `covers` tells whether `param`
// is one of them.
struct CoverCase
{
    const char* mappingParam;
    int32_t nbMapping;
    const char* param;
    bool covers;
};

class CoverTest : public testing::TestWithParam<CoverCase>
{
};

TEST_P(CoverTest, SourceOwnsItsRunOfMappingParameters)
{
    const CoverCase& c = GetParam();
    EXPECT_EQ(ParamMappingMgr::SourceCovers(c.mappingParam, c.nbMapping, c.param), c.covers);
}

// A run is a family name with consecutive numbers: "Macro1_Mapped1" with 4 covers 1 to 4, so 5 is
// outside, and "Macro1_Mapped3" with 2 does not reach back to 2. The family must match too, hence
// the "Macro2" case. A first name without a number counts from 0, so "Macro_Mapped" with 3 covers
// 0 to 2.
INSTANTIATE_TEST_SUITE_P(Runs, CoverTest,
                         testing::Values(CoverCase { "Macro1_Mapped1", 4, "Macro1_Mapped1", true },
                                         CoverCase { "Macro1_Mapped1", 4, "Macro1_Mapped4", true },
                                         CoverCase { "Macro1_Mapped1", 4, "Macro1_Mapped5", false },
                                         CoverCase { "Macro1_Mapped3", 2, "Macro1_Mapped2", false },
                                         CoverCase { "Macro1_Mapped1", 4, "Macro2_Mapped2", false },
                                         CoverCase { "__Mapped__0", 1, "__Mapped__0", true },
                                         CoverCase { "__Mapped__0", 1, "__Mapped__1", false },
                                         CoverCase { "Macro_Mapped", 3, "Macro_Mapped2", true },
                                         CoverCase { "Macro_Mapped", 3, "Macro_Mapped3", false }));

TEST(MappingModel, SlotZeroTablesHoldMacrosSourcesAndFamilies)
{
    MappingFixture f;
    const SlotMappingData& slot = f.mManager.GetSlot(0);
    EXPECT_EQ(slot.slotIndex, 0);
    EXPECT_EQ(slot.instrumentKey, kMainKey);
    EXPECT_EQ(slot.macroIds, (std::vector<int32_t> { f.mHost.SId("__Macro1"), f.mHost.SId("__Macro2") }));
    EXPECT_EQ(slot.macroNameIds, (std::vector<int32_t> { f.mHost.SId("Macro1_Name"), f.mHost.SId("Macro2_Name") }));
    EXPECT_EQ(slot.macroNames, (std::vector<std::string> { "", "" }));
    // Four sources: the two macros, Mirror0 and Hardware0.
    EXPECT_EQ(slot.mappableParams.size(), 4u);
    EXPECT_EQ(slot.paramSelectors.size(), 4u);

    // The lists of a family run parallel by zero-based mapping position: index 2 of mappingIds
    // belongs to Macro1_Mapped3, index 3 of amountIds to Amount1_4.
    const MappingFamilyState& macro1 = slot.families.at("Macro1_Mapped");
    ASSERT_EQ(macro1.mappingIds.size(), 4u);
    EXPECT_EQ(macro1.mappingIds[2], f.mHost.SId("Macro1_Mapped3"));
    EXPECT_EQ(macro1.ownerIds, std::vector<int32_t>(4, f.mHost.SId("__Macro1")));
    EXPECT_EQ(macro1.amountIds[3], f.mHost.SId("Amount1_4"));
    // -1 stands for no target; the fake host starts its mapping parameters with that value.
    EXPECT_EQ(macro1.targetIds, std::vector<int32_t>(4, -1));
    EXPECT_EQ(macro1.minValueIds[1], f.mHost.SId("Min1_2"));
    EXPECT_EQ(macro1.maxValueIds[1], f.mHost.SId("Max1_2"));
    // The instrument has no base value parameters, so the list keeps its length of four and holds
    // -1 in their place.
    EXPECT_EQ(macro1.baseValueIds, std::vector<int32_t>(4, -1));
    EXPECT_EQ(macro1.envelopePointCount, static_cast<size_t>(kEnvelopePoints));
    const MacroEnvelope& envelope = macro1.envelopes[1];
    // An envelope takes seven parameters here: number 0 holds the point count, 1 to 3 the x
    // values, 4 to 6 the y values. The third y of mapping 2 is therefore Env1_2_6.
    EXPECT_EQ(envelope.pointCountId, f.mHost.SId("Env1_2_0"));
    ASSERT_EQ(envelope.xIds.size(), static_cast<size_t>(kEnvelopePoints));
    ASSERT_EQ(envelope.yIds.size(), static_cast<size_t>(kEnvelopePoints));
    EXPECT_EQ(envelope.xIds[0], f.mHost.SId("Env1_2_1"));
    EXPECT_EQ(envelope.yIds[2], f.mHost.SId("Env1_2_6"));
    EXPECT_EQ(macro1.kind, kMappingTypeOnePage);
    EXPECT_EQ(macro1.targetSlot, kDestSlotAny);

    const MappingFamilyState& mirror = slot.families.at("__Mapped__");
    // FixtureFamilies declares this family as kMappingTypeOnePage, yet the built table has to
    // report it as a mirror.
    EXPECT_EQ(mirror.kind, kMappingKindMirror);
    EXPECT_EQ(mirror.ownerIds, std::vector<int32_t> { f.mHost.SId("Mirror0") });
    // Mirror0 has no amount parameter; its place is still filled, so that the lists stay parallel.
    EXPECT_EQ(mirror.amountIds, std::vector<int32_t> { -1 });
    EXPECT_EQ(slot.families.at("__HW_Mapped__").ownerIds, std::vector<int32_t> { f.mHost.SId("Hardware0") });

    // Only families with a definition are listened to; mirrors are not.
    EXPECT_EQ(slot.mappingParamRefs.size(), 8u);
    EXPECT_EQ(f.mHost.mListeners[f.mHost.Id("Macro2_Mapped4")].count(&f.mManager), 1u);
    EXPECT_EQ(f.mHost.mListeners[f.mHost.Id("__Mapped__0")].count(&f.mManager), 0u);
    // The fixture has already swapped and the live slot was empty before that, so no family is
    // left in staging.
    EXPECT_TRUE(f.mManager.GetStagingSlot(0).families.empty());
}

TEST(MappingModel, PartSlotSharesHardwareValueParametersOfSlotZero)
{
    MappingFixture f;
    // The key must be set before the slot is built: FakeHost looks names up by it and throws for
    // parameters of a slot whose key is 0.
    f.mHost.mKeys[1] = kPartKey;
    ASSERT_TRUE(f.mManager.InitializeSlot(1, kPartKey));
    const SlotMappingData& staging = f.mManager.GetStagingSlot(1);
    EXPECT_EQ(staging.instrumentKey, kPartKey);
    // Ids carry their slot, so "__Macro1" has a different id in slot 1 than in slot 0.
    EXPECT_EQ(staging.macroIds.front(), f.mHost.SId("__Macro1", 1));
    ASSERT_EQ(staging.mappableParams.count(f.mHost.SId("Mirror0", 1)), 1u);
    EXPECT_EQ(staging.mappableParams.at(f.mHost.SId("Mirror0", 1)).slot, 1);
    EXPECT_EQ(staging.families.at("Macro1_Mapped").ownerIds.front(), f.mHost.SId("__Macro1", 1));
    EXPECT_EQ(f.mManager.GetSlot(1).families.size(), 0u) << "built off to the side until the swap";
    f.mManager.SwapSlotMappings(1);
    EXPECT_EQ(f.mManager.GetSlot(1).families.size(), 4u);
}

TEST(MappingModel, SlotOutOfRangeChangesNothingAndKeyZeroIsTheProduct)
{
    MappingFixture f;
    // Slots run from 0 to 2, so 3 is the first one refused.
    EXPECT_FALSE(f.mManager.InitializeSlot(3, kMainKey));
    EXPECT_TRUE(f.mManager.GetStagingSlot(0).families.empty());
    // Key 0 is replaced by kProductInstrumentKey, and the four families below show that a complete
    // build follows.
    EXPECT_TRUE(f.mManager.InitializeSlot(0, 0));
    EXPECT_EQ(f.mManager.GetStagingSlot(0).instrumentKey, ParamMappingMgr::kProductInstrumentKey);
    EXPECT_EQ(f.mManager.GetStagingSlot(0).families.size(), 4u);
}

TEST(MappingModel, MacroCountDifferentFromPagesFailsButBuildsTables)
{
    MappingFixture f;
    SlotMappingData tables;
    // The last argument is the expected macro count. The mismatch of 2 against 3 shows in the
    // return value alone; the tables are filled all the same.
    EXPECT_FALSE(f.mManager.CollectMacros(tables, 0, kMainKey, 3));
    EXPECT_EQ(tables.macroIds.size(), 2u);
    EXPECT_EQ(tables.macroNames.size(), 2u);
    // The tables still hold the result of the first call. Those two macros must not be counted
    // again, or 4 would be compared with 2.
    EXPECT_TRUE(f.mManager.CollectMacros(tables, 0, kMainKey, 2));
}

TEST(MappingModel, MappingParameterWithoutFamilyDefinitionThrows)
{
    // MappingFixture does not fit here: its constructor builds the slot with the complete
    // definitions, while this build has to fail inside the try block.
    FakeHost host;
    ParamMappingMgr manager(host);
    std::vector<MappingFamilyDef> defs = FixtureFamilies();
    defs.erase(defs.begin() + 1); // no "Macro2_Mapped"
    manager.GetFamilyDefs() = defs;
    manager.Initialize(nullptr, kMainKey);
    try
    {
        manager.InitializeSlot(0, kMainKey);
        // FAIL returns from the test, so the checks after the handler are skipped when nothing is
        // thrown.
        FAIL() << "no exception";
    }
    catch (const Corvell::CException& e)
    {
        EXPECT_NE(std::string(e.what()).find("Can't find mapping family Macro2_Mapped"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(manager.GetSlot(0).families.empty()) << "half-built tables are not swapped in";
}

/** An instrument with one macro of two mappings, `amounts` amount parameters and two
    envelopes of `points` points. */
void EnsureUnevenInstrument(int32_t key, int amounts, int points)
{
    // The registry outlives a single test. If the key already has descriptors the function returns
    // at once and ignores `amounts` and `points`, so each shape needs its own key.
    auto* registry = InstrumentParamDescArray::GetInstance();
    registry->Add(key);
    InstrumentParamDesc& table = registry->Find(key);
    if (!table.mVstParamDescriptors.empty())
        return;
    auto add = [&](const std::string& name, uint32_t roles, int items) {
        ParameterDescriptor d;
        d.mName = name;
        d.mMappingRoles = roles;
        // Roles from 0x8 up are companions (0x8 amount, 0x10 envelope) and must name the source
        // they belong to.
        d.mMappableParam = roles >= 0x8 ? "__Macro1" : "";
        if (items > 0)
            d.AttachNewItemList(table).mItems.assign(static_cast<size_t>(items), "step");
        if (name == "__Macro1")
        {
            d.mNbMapping = 2;
            d.mMappingParam = "Macro1_Mapped1";
        }
        // The index passed is the current size, which keeps a descriptor's index equal to its
        // position; FakeHost::Param relies on that.
        table.AddDescriptor(table.mVstParamDescriptors, d, static_cast<int32_t>(table.mVstParamDescriptors.size()));
    };
    // "Macro Edited" gets one item per macro: one here, two in EnsureInstrument.
    add("Macro Edited", 0, 1);
    add("__Macro1", ParamFlags::kMappingRoleMappable, 0);
    add("Macro1_Mapped1", ParamFlags::kMappingRoleMappingParam, 0);
    add("Macro1_Mapped2", ParamFlags::kMappingRoleMappingParam, 0);
    for (int a = 0; a < amounts; ++a)
        add("Amount" + std::to_string(a), 0x8, 0);
    // Two envelopes, each with one count, `points` x values and `points` y values: 6 parameters
    // for 1 point, 134 for 33. The item count repeats `points`, as in EnsureInstrument.
    for (int e = 0; e < 2 * (2 * points + 1); ++e)
        add("Env" + std::to_string(e), 0x10, points);
}

TEST(MappingModel, AmountsAndEnvelopesThatDoNotPairThrow)
{
    // One amount faces two envelopes, so they cannot be paired. Register the instrument before the
    // build: the FakeHost constructor that takes a key registers nothing itself.
    EnsureUnevenInstrument(41, 1, 1);
    FakeHost host(41);
    ParamMappingMgr manager(host);
    manager.GetFamilyDefs() = FixtureFamilies();
    manager.Initialize(nullptr, 41);
    try
    {
        manager.InitializeSlot(0, 41);
        FAIL() << "no exception";
    }
    catch (const Corvell::CException& e)
    {
        EXPECT_NE(std::string(e.what()).find("Inconsistency between macro amount and envelopes size"), std::string::npos)
            << e.what();
    }
}

TEST(MappingModel, EnvelopeOfMoreThanThirtyTwoPointsThrowsTheContainersError)
{
    // 33 is one point above what an envelope can hold; the 32 points of key 43 below are the
    // largest size that fits.
    EnsureUnevenInstrument(42, 2, 33);
    FakeHost host(42);
    ParamMappingMgr manager(host);
    manager.GetFamilyDefs() = FixtureFamilies();
    manager.Initialize(nullptr, 42);
    EXPECT_THROW(manager.InitializeSlot(0, 42), std::bad_alloc);

    // A new key is needed because the table of key 42 keeps its 33 points for the rest of the
    // process.
    EnsureUnevenInstrument(43, 2, 32);
    FakeHost fits(43);
    ParamMappingMgr second(fits);
    second.GetFamilyDefs() = FixtureFamilies();
    second.Initialize(nullptr, 43);
    ASSERT_TRUE(second.InitializeSlot(0, 43));
    EXPECT_EQ(second.GetStagingSlot(0).families.at("Macro1_Mapped").envelopes[1].yIds.size(), 32u);
}

//==============================================================================
// Reserved parameters.

struct TabCase
{
    float value;
    int32_t slot;
};

class MapControllerTabTest : public testing::TestWithParam<TabCase>
{
};

TEST_P(MapControllerTabTest, ValueSelectsSlot)
{
    MappingFixture f;
    f.mHost.SetParamValueFromAnyThread(MappingChangeOrigin::kEditor, f.mHost.Id("MapControllerTab"),
                                       ParamValue(GetParam().value));
    EXPECT_EQ(f.mManager.GetCurrentSlot(), GetParam().slot);
    EXPECT_EQ(f.mManager.GetLoadingSlot(), GetParam().slot);
}

// The cases fit three equal parts of the range: 0.33333334 x 3 reaches 1 and 0.6666667 x 3 reaches
// 2, the lower edges of slots 1 and 2. 1.0 would give 3 and is held at the last slot.
INSTANTIATE_TEST_SUITE_P(Values, MapControllerTabTest,
                         testing::Values(TabCase { 0.0f, 0 }, TabCase { 0.33333334f, 1 }, TabCase { 0.5f, 1 },
                                         TabCase { 0.6666667f, 2 }, TabCase { 1.0f, 2 }));

TEST(MappingReserved, PresetLoadOriginLeavesTheTabAlone)
{
    MappingFixture f;
    // With the editor origin 1.0 selects slot 2, so staying at 0 shows that the origin decides,
    // not the value.
    f.mHost.SetParamValueFromAnyThread(MappingChangeOrigin::kPresetLoad, f.mHost.Id("MapControllerTab"), ParamValue(1.0f));
    EXPECT_EQ(f.mManager.GetCurrentSlot(), 0);
}

class HardwareHost : public FakeHost
{
public:
    // Accepts the request, so that the manager goes on to write the tab, and keeps the pair for
    // the tests to compare.
    bool AcceptHardwareSlotRequest(int32_t current, int32_t requested) override
    {
        mRequests.push_back({ current, requested });
        return true;
    }
    std::vector<std::pair<int32_t, int32_t>> mRequests;
};

// Builds no slot tables: the tab buttons need just the reserved parameters, which the manager
// follows once Initialize has run.
struct HardwareFixture
{
    HardwareFixture() : manager(host)
    {
        manager.GetFamilyDefs() = FixtureFamilies();
        manager.Initialize(nullptr, kMainKey);
    }
    // `k` is zero-based and equals the slot, so 1 writes ControllerTabSelect2. Adding `k` to the
    // id works because the three parameters are registered one after another.
    void Button(int k, float value)
    {
        host.SetParamValueFromAnyThread(MappingChangeOrigin::kHardware,
                                        host.Id("ControllerTabSelect1") + static_cast<uint32_t>(k), ParamValue(value));
    }
    // Declared before the manager, which is constructed with a reference to it and destroyed
    // first.
    HardwareHost host;
    ParamMappingMgr manager;
};

TEST(MappingReserved, ReleasingOnePartButtonAsksForThatSlot)
{
    HardwareFixture f;
    f.Button(1, 1.0f);
    EXPECT_TRUE(f.manager.IsTabButtonHeld(1));
    EXPECT_FLOAT_EQ(f.host.Get("SplitPointMode"), 1.0f);
    f.Button(1, 0.0f);
    EXPECT_FALSE(f.manager.IsTabButtonHeld(1));
    EXPECT_FLOAT_EQ(f.host.Get("SplitPointMode"), 0.0f);
    ASSERT_EQ(f.host.mRequests.size(), 1u);
    // The pair is current slot, then requested slot. The tab is then written as 1 x 0.5 = 0.5,
    // which selects slot 1.
    EXPECT_EQ(f.host.mRequests[0], std::make_pair(0, 1));
    EXPECT_EQ(f.manager.GetCurrentSlot(), 1) << "the accepted request writes the tab as slot x 0.5";
}

TEST(MappingReserved, BothPartButtonsTogetherSelectNoSlot)
{
    HardwareFixture f;
    f.Button(1, 1.0f);
    f.Button(2, 1.0f);
    // Neither release may ask for a slot, not even the second one, when button 2 is the last still
    // down. The combination is remembered until both are up.
    f.Button(1, 0.0f);
    f.Button(2, 0.0f);
    EXPECT_TRUE(f.host.mRequests.empty());
    // The next single press and release selects again.
    f.Button(2, 1.0f);
    f.Button(2, 0.0f);
    EXPECT_EQ(f.host.mRequests.size(), 1u);
}

TEST(MappingReserved, TabButtonDuringAssignModeOnlyRepublishesTheTab)
{
    HardwareFixture f;
    f.host.SetParamValueFromAnyThread(MappingChangeOrigin::kEditor, f.host.Id("MapAssignModeOn"), ParamValue(1.0f));
    // Drops the writes made so far, so that LastWrite can find a tab write only if the press below
    // caused it.
    f.host.mWrites.clear();
    f.Button(1, 1.0f);
    EXPECT_FALSE(f.manager.IsTabButtonHeld(1));
    const auto tab = f.host.LastWrite(f.host.Id("MapControllerTab"));
    ASSERT_TRUE(tab.has_value());
    EXPECT_EQ(tab->origin, MappingChangeOrigin::kProgram);
}

TEST(MappingReserved, ATabButtonValueThatIsNeitherPressNorReleaseChangesNothing)
{
    HardwareFixture f;
    f.Button(1, 1.0f);
    f.host.mWrites.clear();
    // 0.5 is neither 1 (press) nor 0 (release), so the button stays held from the press before.
    f.Button(1, 0.5f);
    EXPECT_TRUE(f.manager.IsTabButtonHeld(1));
    EXPECT_FALSE(f.host.LastWrite(f.host.Id("MapControllerTab")).has_value()) << "the tab is not republished";
}

TEST(MappingReserved, SettersWriteTheirReservedParameters)
{
    MappingFixture f;
    f.mManager.SetCurrentMapAssignTarget(-1);
    EXPECT_FLOAT_EQ(f.mHost.Get("CurrentMapAssignTargetParamId"), -1.0f);
    // The id is stored as a plain number, not scaled to 0..1. A float holds 1000012 exactly, since
    // whole numbers up to 16777216 fit.
    f.mManager.SetCurrentMapAssignTarget(1000012);
    EXPECT_FLOAT_EQ(f.mHost.Get("CurrentMapAssignTargetParamId"), 1000012.0f);
    f.mManager.SetMapAssignMode(true);
    EXPECT_FLOAT_EQ(f.mHost.Get("MapAssignModeOn"), 1.0f);
    EXPECT_EQ(f.mHost.LastWrite(f.mHost.Id("MapAssignModeOn"))->origin, MappingChangeOrigin::kProgram);
    const size_t writes = f.mHost.mWrites.size();
    f.mManager.SetMapAssignTargetData(5, true); // the fixture lacks "MacroAssignedParamIdChanged"
    EXPECT_EQ(f.mHost.mWrites.size(), writes);
}

struct OriginCase
{
    uint32_t origin;
    bool rebases;
};

class TargetOriginTest : public testing::TestWithParam<OriginCase>
{
};

TEST_P(TargetOriginTest, ListenedTargetRebasesOnlyForOutsideChanges)
{
    MappingFixture f;
    f.MapMacro(1, 1, "Cutoff", 1.0f);
    f.mManager.ListenToParam(f.mHost.SId("Cutoff"));
    // Put notifies no listener, so the manager must read the macro value from the host when the
    // target changes.
    f.mHost.Put("__Macro1", 0.25f);
    f.mHost.SetParamValueFromAnyThread(GetParam().origin, f.mHost.Id("Cutoff"), ParamValue(0.75f));
    const auto base = f.mManager.FindBaseValue(f.mHost.SId("Cutoff"));
    if (GetParam().rebases)
    {
        ASSERT_TRUE(base.has_value());
        // The macro at 0.25 with full amount and a linear envelope contributes 0.25, which leaves
        // 0.75 - 0.25 = 0.5 as the base.
        EXPECT_FLOAT_EQ(*base, 0.5f);
    }
    else
    {
        EXPECT_FALSE(base.has_value());
    }
}

// Changes from the host, the engine, hardware and the editor move the base; the other origins
// listed leave it unset.
INSTANTIATE_TEST_SUITE_P(Origins, TargetOriginTest,
                         testing::Values(OriginCase { MappingChangeOrigin::kHost, true },
                                         OriginCase { MappingChangeOrigin::kRestoredState, false },
                                         OriginCase { MappingChangeOrigin::kProgram, false },
                                         OriginCase { MappingChangeOrigin::kEngine, true },
                                         OriginCase { MappingChangeOrigin::kHardware, true },
                                         OriginCase { MappingChangeOrigin::kRefused, false },
                                         OriginCase { MappingChangeOrigin::kOwnWork, false },
                                         OriginCase { MappingChangeOrigin::kMapped, false },
                                         OriginCase { MappingChangeOrigin::kEditor, true }));

TEST(MappingModel, MappingParameterEditStoresItsTarget)
{
    MappingFixture f;
    f.SetTarget("Macro2_Mapped3", f.mHost.SId("Drive"));
    // Both the table and GetNthMappingTarget count from 0, so Macro2_Mapped3 is at index 2.
    EXPECT_EQ(f.mManager.GetSlot(0).families.at("Macro2_Mapped").targetIds[2], f.mHost.SId("Drive"));
    int32_t target = -1;
    EXPECT_TRUE(f.mManager.GetNthMappingTarget(f.mHost.SId("__Macro2"), target, 2));
    EXPECT_EQ(target, f.mHost.SId("Drive"));
    f.SetTarget("Macro2_Mapped3", -1);
    EXPECT_EQ(f.mManager.GetSlot(0).families.at("Macro2_Mapped").targetIds[2], -1);
}

TEST(MappingModel, ClearSlotMappingsEmptiesTablesAndStopsListening)
{
    MappingFixture f;
    f.MapMacro(1, 1, "Cutoff", 1.0f);
    f.mManager.ListenToParam(f.mHost.SId("Cutoff"));
    f.mManager.SetBaseValue(f.mHost.SId("Cutoff"), 0.3f);
    EXPECT_TRUE(f.mManager.ClearSlotMappings(0, false));
    const SlotMappingData& slot = f.mManager.GetSlot(0);
    EXPECT_TRUE(slot.families.empty());
    EXPECT_TRUE(slot.macroIds.empty());
    EXPECT_TRUE(slot.listenedTargets.empty());
    EXPECT_EQ(slot.mappableParams.size(), 4u) << "sources and selectors stay";
    // The base value set above goes with the tables, and the manager must leave the listeners of
    // targets and mapping parameters alike.
    EXPECT_FALSE(f.mManager.FindBaseValue(f.mHost.SId("Cutoff")).has_value());
    EXPECT_EQ(f.mHost.mListeners[f.mHost.Id("Cutoff")].count(&f.mManager), 0u);
    EXPECT_EQ(f.mHost.mListeners[f.mHost.Id("Macro1_Mapped1")].count(&f.mManager), 0u);
}

TEST(MappingModel, MacroQueriesLookAtTheCurrentSlot)
{
    MappingFixture f;
    // Macro indices start at 0. The instrument has two macros, so index 2 below names none and
    // must give false rather than fail.
    EXPECT_FALSE(f.mManager.MacroHasTargets(0));
    f.SetTarget("Macro1_Mapped2", f.mHost.SId("Drive"));
    EXPECT_TRUE(f.mManager.MacroHasTargets(0));
    EXPECT_FALSE(f.mManager.MacroHasTargets(1));
    EXPECT_FALSE(f.mManager.MacroHasTargets(2));
    EXPECT_FALSE(f.mManager.MacrosTargetInternalParams());
    // An id with kInternalParamIdBit set counts as internal. The cast is needed because target ids
    // are stored signed.
    f.SetTarget("Macro2_Mapped1", static_cast<int32_t>(kInternalParamIdBit | 3u));
    EXPECT_TRUE(f.mManager.MacrosTargetInternalParams());
}

} // namespace
