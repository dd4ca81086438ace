// Slot loading after a preset: mappings re-read from their parameters, default macros applied
// with their ranges, and values reaching the engine-side tables through the preset manager.

#include "MappingTestSupport.h"

#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/Preset/PresetData.h"
#include "wrapperlib/src/Macros/IMappingPresetManager.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <map>

namespace MappingTest
{
namespace
{

/** Stands for the engine-side value tables the preset manager writes. */
class FakeMappingPresets : public IMappingPresetManager
{
public:
    // Keeps the last value for each id. An id that is absent from the map was never written, which
    // the tests use to tell whether a load did anything.
    void SetParamValueFromMapping(uint32_t globalId, float value) override { mEngineValues[globalId] = value; }
    bool ControllerQueryE(int) override { return false; }

    std::map<uint32_t, float> mEngineValues;
};

// The manager asks GetEditedPreset() for the preset being loaded. The override copies mPreset at
// each call, so a test can still change the preset after the fixture is built.
class PresetMappings : public TestableMappings
{
public:
    using TestableMappings::TestableMappings;
    Corvell::JuceCorvellLib::PresetData GetEditedPreset() const override { return mPreset; }
    Corvell::JuceCorvellLib::PresetData mPreset;
};

// Builds a manager that is ready to load slot 0. Tests then set host values, default macros or
// preset fields and start the load themselves, either directly with LoadCurrentSlot() or through
// OnPresetLoaded().
class SlotLoadFixture
{
public:
    explicit SlotLoadFixture(Corvell::JuceCorvellLib::IPresetManager* presetManager = nullptr) : mManager(mHost)
    {
        // The family definitions go in before Initialize() and InitializeSlot(), which set up the
        // mappings from them.
        mManager.GetFamilyDefs() = FixtureFamilies();
        mManager.Initialize(presetManager, kMainKey);
        mManager.InitializeSlot(0, kMainKey);
        mManager.SwapSlotMappings(0);
        mManager.SetMappingPresetManager(&mPresets);
        // The same key under which AddDefaultMacro() files its macros, so the preset and its
        // defaults belong to one instrument.
        mManager.mPreset.mId.mInstrumentKey = kMainKey;
        // Comes last because OnPresetLoaded() does nothing until the manager is ready.
        mManager.SetReady(true);
    }

    // The order of the calls decides the macro number: the first macro added goes to Macro1, the
    // second to Macro2.
    void AddDefaultMacro(const std::string& name, std::vector<MappedParamDef> params)
    {
        DefaultMappingMacro macro;
        macro.name = name;
        macro.params = std::move(params);
        mManager.GetDefaultMacros()[kMainKey].push_back(macro);
    }
    int32_t StoredTarget(const std::string& mappingParam) const
    {
        return mManager.GetMappedTargetIdOfParam(mHost.SId(mappingParam), 0);
    }

    // Must stay above mManager, which is constructed from it.
    FakeHost mHost;
    PresetMappings mManager;
    FakeMappingPresets mPresets;
};

// The range ends are formulas held as text, not numbers. Left empty, they give the full range from
// 0 to 1.
MappedParamDef Def(const std::string& name, const std::string& min = {}, const std::string& max = {})
{
    MappedParamDef def;
    def.name = name;
    def.range.min = min;
    def.range.max = max;
    return def;
}

struct RangeCase
{
    const char* name;
    // The two ends may be inverted, with min above max, and may refer to the current value through
    // _CUR_.
    const char* min;
    const char* max;
    float current;
    float storedMin;
    float storedMax;
};

class DefaultMacroRange : public ::testing::TestWithParam<RangeCase>
{
};

TEST_P(DefaultMacroRange, IsWidenedToHoldTheTargetsValue)
{
    const RangeCase& c = GetParam();
    SlotLoadFixture f;
    // The target's value has to be in place before the load, since the range is evaluated and
    // widened from it.
    f.mHost.Put("Cutoff", c.current);
    f.AddDefaultMacro("Bright", { Def("Cutoff", c.min, c.max) });
    // The third argument asks for the default macros; with false, the mappings are read back from
    // their parameters instead.
    f.mManager.LoadCurrentSlot(4, false, true, 0);

    EXPECT_EQ(f.StoredTarget("Macro1_Mapped1"), f.mHost.SId("Cutoff"));
    EXPECT_FLOAT_EQ(f.mHost.Get("Min1_1"), c.storedMin);
    EXPECT_FLOAT_EQ(f.mHost.Get("Max1_1"), c.storedMax);
}

INSTANTIATE_TEST_SUITE_P(Cases, DefaultMacroRange,
                         ::testing::Values(RangeCase { "Inside", "0.2", "0.8", 0.5f, 0.2f, 0.8f },
                                           RangeCase { "Above", "0.2", "0.8", 0.9f, 0.2f, 0.9f },
                                           RangeCase { "InvertedBelow", "0.8", "0.2", 0.1f, 0.8f, 0.1f },
                                           RangeCase { "EmptyFormulasFullRange", "", "", 0.3f, 0.0f, 1.0f },
                                           RangeCase { "FormulaOfCurrent", "_CUR_/2", "1", 0.6f, 0.3f, 1.0f }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParamMappingMgrSlotLoad, DefaultMacroValueReachesTheEngineTable)
{
    SlotLoadFixture f;
    f.mHost.Put("Cutoff", 0.25f);
    f.AddDefaultMacro("Bright", { Def("Cutoff") });
    f.mManager.LoadCurrentSlot(4, false, true, 0);

    const auto macro = f.mHost.Id("__Macro1");
    // An assertion rather than an expectation, because at() on the next line would throw if the
    // macro had not been written.
    ASSERT_EQ(f.mPresets.mEngineValues.count(macro), 1u);
    EXPECT_FLOAT_EQ(f.mPresets.mEngineValues.at(macro), f.mHost.Get(macro));
    // The identity curve: the macro sits where it reproduces the target.
    EXPECT_FLOAT_EQ(f.mHost.Get(macro), 0.25f);
    // GetData() fills in the size, and the name is built from exactly that many bytes.
    uint32_t size = 0;
    const auto* name = static_cast<const char*>(f.mHost.Param(f.mHost.Id("Macro1_Name")).mValue.GetData(size));
    EXPECT_EQ(std::string(name, size), "Bright");
}

TEST(ParamMappingMgrSlotLoad, MacroWithoutDefaultIsClearedAndZeroed)
{
    SlotLoadFixture f;
    // Macro 2 starts with a stored target and a value of 0.7, and no default macro is registered,
    // so the load has to wipe both rather than leave remains of an earlier preset.
    f.mHost.Put(f.mHost.Id("Macro2_Mapped1"), IntData(f.mHost.SId("Drive")));
    f.mHost.Put("__Macro2", 0.7f);
    f.mManager.LoadCurrentSlot(4, false, true, 0);
    EXPECT_EQ(f.StoredTarget("Macro2_Mapped1"), -1);
    EXPECT_FLOAT_EQ(f.mHost.Get("__Macro2"), 0.0f);
}

TEST(ParamMappingMgrSlotLoad, StoredTargetsAreReadBackWithoutDefaults)
{
    SlotLoadFixture f;
    // Writing the parameter directly bypasses SetMapping(), so the family state doesn't know this
    // target until the load reads it.
    f.mHost.Put(f.mHost.Id("Macro1_Mapped2"), IntData(f.mHost.SId("Resonance")));
    f.mManager.LoadCurrentSlot(4, false, false, 0);
    // Index 1 because the state counts from 0 while Macro1_Mapped2 counts from 1.
    EXPECT_EQ(f.mManager.GetSlot(0).families.at("Macro1_Mapped").targetIds[1], f.mHost.SId("Resonance"));
}

TEST(ParamMappingMgrSlotLoad, IncorrectStoredIdIsCleared)
{
    SlotLoadFixture f;
    f.mHost.Put(f.mHost.Id("Macro1_Mapped1"), IntData(3000000));
    f.mManager.LoadCurrentSlot(4, false, false, 0);
    EXPECT_EQ(f.StoredTarget("Macro1_Mapped1"), -1);
    // The state must be cleared along with the parameter, otherwise the macro would still hold a
    // target that its parameter no longer names.
    EXPECT_EQ(f.mManager.GetSlot(0).families.at("Macro1_Mapped").targetIds[0], -1);
}

TEST(ParamMappingMgrSlotLoad, TwoDefaultMacrosSharingATargetKeepOnlyTheLater)
{
    SlotLoadFixture f;
    f.AddDefaultMacro("One", { Def("Cutoff") });
    f.AddDefaultMacro("Two", { Def("Cutoff") });
    // The macros are applied in order, so "Two" takes Cutoff away from "One", just as a manual
    // assignment to another macro would.
    f.mManager.LoadCurrentSlot(4, false, true, 0);
    EXPECT_EQ(f.StoredTarget("Macro1_Mapped1"), -1);
    EXPECT_EQ(f.StoredTarget("Macro2_Mapped1"), f.mHost.SId("Cutoff"));
}

TEST(ParamMappingMgrSlotLoad, MacroOnSeveralTargetsMovesThemWithTheirCurvesAfterAReload)
{
    SlotLoadFixture f;
    // Two targets are needed here: a macro with a single mapping follows its target, while one
    // with several has to move each of them along its own curve.
    f.mManager.SetMapping(f.mHost.Id("__Macro1"), f.mHost.Id("Cutoff"), 0);
    f.mManager.SetMapping(f.mHost.Id("__Macro1"), f.mHost.Id("Resonance"), 1);
    // Resonance falls as the macro rises.
    f.mHost.Put("Env1_2_0", 0.99f);
    f.mHost.Put("Env1_2_1", 0.0f);
    f.mHost.Put("Env1_2_2", 1.0f);
    f.mHost.Put("Env1_2_3", 1.0f);
    f.mHost.Put("Env1_2_4", 1.0f);
    f.mHost.Put("Env1_2_5", 0.0f);
    f.mHost.Put("Env1_2_6", 0.0f);
    f.mHost.Put("Amount1_2", 1.0f);
    // As a preset stores it: the macro at 0 gives Resonance the top of its curve.
    f.mHost.Put("__Macro1", 0.0f);
    f.mHost.Put("Resonance", 1.0f);

    // The preset manager's reload after a preset that keeps the mappings: no defaults.
    f.mManager.LoadCurrentSlot(4, false, false, 0);
    // Checked before the macro is moved, so that a lost mapping isn't mistaken for a wrong curve.
    ASSERT_EQ(f.StoredTarget("Macro1_Mapped1"), f.mHost.SId("Cutoff"));
    ASSERT_EQ(f.StoredTarget("Macro1_Mapped2"), f.mHost.SId("Resonance"));

    // Sets the macro and returns what Cutoff and Resonance became. Only the directions are
    // compared below, so the test doesn't depend on exact curve values.
    const auto move = [&](float value) {
        f.mManager.SetMacroValue(f.mHost.SId("__Macro1"), ParamValue(value));
        return std::pair { f.mHost.Get("Cutoff"), f.mHost.Get("Resonance") };
    };
    const auto low = move(0.2f);
    const auto high = move(0.8f);
    EXPECT_GT(high.first, low.first);
    EXPECT_LT(high.second, low.second);
}

TEST(ParamMappingMgrSlotLoad, NothingHappensBeforeReadyOrWhileRestoring)
{
    SlotLoadFixture f;
    f.AddDefaultMacro("Bright", { Def("Cutoff") });
    // The two conditions are tried one at a time: first not ready, then ready but restoring.
    // Either must be enough to stop the load.
    f.mManager.SetReady(false);
    f.mManager.OnPresetLoaded(0);
    f.mManager.SetReady(true);
    f.mManager.SetRestoringState(true);
    f.mManager.OnPresetLoaded(0);
    // The default macro added above would have sent a value to this table if a load had run, so an
    // empty table proves that none did.
    EXPECT_TRUE(f.mPresets.mEngineValues.empty());
    EXPECT_FALSE(f.mManager.IsInPresetLoaded());
}

struct LegacyMacroCase
{
    const char* name;
    const char* lastVersion;
    int32_t part1Key, part2Key;
    // Also selects the part whose __Macro1 the converted id is measured from.
    int part;     ///< the part the stored id points into
    int32_t local; ///< the stored id within that part (bit 31 for internal ids)
    bool converts;
    // In the cases that don't convert, it only forms the id that must not turn up.
    int offset;   ///< past "__Macro1" when converted
    // GoogleTest finds this function when it prints a parameter, so a failure shows the case name
    // instead of the raw bytes of the struct.
    friend void PrintTo(const LegacyMacroCase& c, std::ostream* os) { *os << c.name; }
};

class LegacyMacroTarget : public ::testing::TestWithParam<LegacyMacroCase>
{
};

TEST_P(LegacyMacroTarget, IsConvertedOnlyForOldPresetsOfTheNamedInstruments)
{
    const LegacyMacroCase& c = GetParam();
    // Both instrument keys used by the cases must exist before the manager is set up.
    EnsureInstrument(22);
    EnsureInstrument(71);
    SlotLoadFixture f;
    // The part keys are given both to the host and to the preset below, so the two agree on what
    // each part holds.
    f.mHost.mKeys[1] = c.part1Key;
    f.mHost.mKeys[2] = c.part2Key;
    auto& preset = f.mManager.mPreset.mId;
    preset.mMode = 1;
    preset.mContainerVersionLast = c.lastVersion;
    preset.mInstrumentKeyPart1 = static_cast<uint32_t>(c.part1Key);
    preset.mInstrumentKeyPart2 = static_cast<uint32_t>(c.part2Key);
    // The internal bit is bit 31, the sign bit of a signed id. It is split off in unsigned
    // arithmetic and put back afterwards, so that adding the part's offset works on the plain
    // index alone.
    const auto internal = static_cast<uint32_t>(c.local) & kInternalParamIdBit;
    // Part 1 with local id 1180 gives 1 * 1000000 + 1180 = 1001180; part 2 with 1183 gives
    // 2001183.
    const auto stored = static_cast<int32_t>(internal | (static_cast<uint32_t>(c.part) * kParamIdsPerSlot
                                                         + (static_cast<uint32_t>(c.local) & ~kInternalParamIdBit)));
    f.mHost.Put(f.mHost.Id("Macro1_Mapped1"), IntData(stored));

    f.mManager.LoadCurrentSlot(4, false, false, 0);

    // The macros have consecutive ids, so the old ids 1180 to 1183 map to offsets 0 to 3 from
    // __Macro1 of the same part.
    const int32_t macro = f.mHost.SId("__Macro1", static_cast<uint32_t>(c.part)) + c.offset;
    if (c.converts)
    {
        // As after an assignment, parameter and family state must both hold the new id.
        EXPECT_EQ(f.StoredTarget("Macro1_Mapped1"), macro);
        EXPECT_EQ(f.mManager.GetSlot(0).families.at("Macro1_Mapped").targetIds[0], macro);
    }
    else
    {
        // Says only that no macro id was produced. Whether the old id stays or is cleared as
        // incorrect is left open here.
        EXPECT_NE(f.StoredTarget("Macro1_Mapped1"), macro);
    }
}

// The cast lets the bit be combined with a local id in the signed field of the cases; such ids are
// negative.
constexpr int32_t kInternalId = static_cast<int32_t>(kInternalParamIdBit);

INSTANTIATE_TEST_SUITE_P(
    Cases, LegacyMacroTarget,
    ::testing::Values(LegacyMacroCase { "Key22Before520", "5.1.9", 22, kPartKey, 1, 1180, true, 0 },
                      LegacyMacroCase { "Key22InPart2Before520", "5.1.9", kPartKey, 22, 2, 1183, true, 3 },
                      LegacyMacroCase { "Key22WithoutVersion", "", 22, kPartKey, 1, 1181, true, 1 },
                      LegacyMacroCase { "Key22At520", "5.2.0", 22, kPartKey, 1, 1180, false, 0 },
                      LegacyMacroCase { "Key22IdOfTheOtherPart", "5.1.9", kPartKey, 22, 1, 1180, false, 0 },
                      LegacyMacroCase { "InternalMacroBefore585", "5.8.4", 71, kPartKey, 1, kInternalId | 142, true, 0 },
                      LegacyMacroCase { "InternalMacroInPart2Before585", "5.2.1", kPartKey, 71, 2, kInternalId | 145, true, 3 },
                      LegacyMacroCase { "InternalMacroAt585", "5.8.5", 71, kPartKey, 1, kInternalId | 142, false, 0 },
                      LegacyMacroCase { "InternalMacroOfAnUnlistedInstrument", "5.8.4", kPartKey, 71, 1, kInternalId | 143, false, 1 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParamMappingMgrSlotLoad, ConvertedPresetKeepsItsMacroTargets)
{
    EnsureInstrument(22);
    SlotLoadFixture f;
    f.mHost.mKeys[1] = 22;
    auto& preset = f.mManager.mPreset.mId;
    preset.mMode = 1;
    preset.mInstrumentKeyPart1 = 22;
    // A single preset just converted to multi holds today's ids already.
    preset.mConvertedToMulti = true;
    // Key, mode and id equal those of the case Key22Before520, which does convert.
    f.mHost.Put(f.mHost.Id("Macro1_Mapped1"), IntData(1001180));
    f.mManager.LoadCurrentSlot(4, false, false, 0);
    EXPECT_NE(f.StoredTarget("Macro1_Mapped1"), f.mHost.SId("__Macro1", 1));
}

TEST(ParamMappingMgrSlotLoad, TimingLineIsWrittenWhenTheLogTakesIt)
{
    {
        // The inner scope closes this capture before the second one opens with a different level.
        KeystrandTest::LogCapture log({ "timing debug" });
        SlotLoadFixture f;
        f.mManager.LoadCurrentSlot(4, false, true, 0);
        // The (0) and (1) are the second and third arguments of the call: mappings not requested,
        // macros requested.
        EXPECT_TRUE(log.HasLine("timing", "debug", "LoadCurrentSlot 0 Mappings (0) and macros (1) : ")) << log.AllLines();
    }
    KeystrandTest::LogCapture log({ "timing info" });
    SlotLoadFixture f;
    // The timing line has debug level, so a log that takes only info must stay free of it.
    f.mManager.LoadCurrentSlot(4, true, false, 0);
    EXPECT_EQ(log.Count("LoadCurrentSlot"), 0u) << log.AllLines();
}

struct MissingPageCase
{
    const char* name;
    int kind;
    // How many pages the definition is left with; both cases leave too few for the lookup to
    // succeed.
    size_t pages;
    // The end of the expected message, which names the instrument or the slot depending on the
    // kind.
    std::string where;
    friend void PrintTo(const MissingPageCase& c, std::ostream* os) { *os << c.name; }
};

class MissingMappingPage : public ::testing::TestWithParam<MissingPageCase>
{
};

TEST_P(MissingMappingPage, NamesWhereThePageWasLookedFor)
{
    const MissingPageCase& c = GetParam();
    KeystrandTest::LogCapture log({ "parameters debug" });
    SlotLoadFixture f;
    // The definitions are changed after the fixture has set up its slot, so setup runs on complete
    // ones and only the load below meets the missing page.
    for (MappingFamilyDef& def : f.mManager.GetFamilyDefs())
        if (def.name == "__Mapped__")
        {
            def.kind = c.kind;
            def.pages.resize(c.pages);
        }
    f.mManager.LoadCurrentSlot(4, true, false, 0);
    EXPECT_TRUE(log.HasLine("parameters", "error", "No mapping for param __Mapped__" + c.where)) << log.AllLines();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MissingMappingPage,
    ::testing::Values(MissingPageCase { "PerInstrument", kMappingTypePerInstrument, 1,
                                        " in instrument " + Corvell::JuceCorvellLib::GetInstrumentTableName(kMainKey) },
                      MissingPageCase { "PerSlot", kMappingTypePerSlot, 0, " in slot 0" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParamMappingMgrSlotLoad, FamilyWithoutDefinitionIsNoticedAndSkipped)
{
    KeystrandTest::LogCapture log({ "parameters debug" });
    SlotLoadFixture f;
    // Renamed, not erased: the sources keep pointing at their definition.
    for (MappingFamilyDef& def : f.mManager.GetFamilyDefs())
        if (def.name == "__HW_Mapped__")
            def.name = "__HW_Renamed__";
    // The family's state still carries the old name, so the lookup by name fails. The load must
    // report that and go on with the other families.
    f.mManager.LoadCurrentSlot(4, true, false, 0);
    EXPECT_TRUE(log.HasLine("parameters", "notice", "Can't find mapping family __HW_Mapped__")) << log.AllLines();
}

/** Records the tab the mapping manager reports after a preset load. */
class TabRecordingBrowser : public Corvell::JuceCorvellLib::PresetBrowserController
{
public:
    // The preset manager takes ownership of the browser, so the tabs are recorded in a vector that
    // belongs to the test and can be read after the load.
    explicit TabRecordingBrowser(std::vector<int>& tabs) : mTabs(tabs) {}
    bool OnTabChanged(int slot) override
    {
        mTabs.push_back(slot);
        return false;
    }
    std::vector<int>& mTabs;
};

struct TabCase
{
    const char* name;
    uint32_t instrumentKey;
    int mode;
    uint32_t part1Key, part2Key;
    // The part passed to OnPresetLoaded(); 0 in the cases that load a whole preset.
    int part;
    int expectedTab;
    friend void PrintTo(const TabCase& c, std::ostream* os) { *os << c.name; }
};

class TabAfterPresetLoad : public ::testing::TestWithParam<TabCase>
{
};

TEST_P(TabAfterPresetLoad, IsReportedToThePresetBrowser)
{
    const TabCase& c = GetParam();
    Corvell::JuceCorvellLib::IPresetManager presets;
    std::vector<int> tabs;
    // Set before the load, which reports its tab to this controller.
    presets.SetPresetBrowserController(std::make_unique<TabRecordingBrowser>(tabs));
    SlotLoadFixture f(&presets);
    auto& preset = f.mManager.mPreset;
    preset.mId.mInstrumentKey = c.instrumentKey;
    preset.mId.mMode = c.mode;
    preset.mId.mInstrumentKeyPart1 = c.part1Key;
    preset.mId.mInstrumentKeyPart2 = c.part2Key;
    // One child for each part, carrying the same key as the preset's own id, so both descriptions
    // of the container match.
    preset.mChildren.resize(2);
    preset.mChildren[0].mInstrumentKey = c.part1Key;
    preset.mChildren[1].mInstrumentKey = c.part2Key;

    f.mManager.OnPresetLoaded(c.part);

    // Comparing the whole vector also proves that the tab is reported exactly once.
    EXPECT_EQ(tabs, (std::vector<int> { c.expectedTab }));
    EXPECT_EQ(f.mManager.GetCurrentSlot(), c.expectedTab);
    // The tab is stored as a parameter value in steps of one third: tab 1 gives about 0.333 and
    // tab 2 about 0.667.
    EXPECT_FLOAT_EQ(f.mHost.Get("MapControllerTab"), static_cast<float>(c.expectedTab) * 0.33333334f);
}

// Loading an empty instrument into part 2 can't show part 2, so the tab goes to part 1, the one
// that is filled. A container with only part 2 filled opens on tab 2.
INSTANTIATE_TEST_SUITE_P(Cases, TabAfterPresetLoad,
                         ::testing::Values(TabCase { "SinglePreset", static_cast<uint32_t>(kMainKey), 0, 0, 0, 0, 0 },
                                           TabCase { "PartIntoEmptyPart2", 60, 1, static_cast<uint32_t>(kPartKey), 0, 2, 1 },
                                           TabCase { "ContainerWithOnlyPart2", 60, 1, 0, static_cast<uint32_t>(kPartKey), 0, 2 }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParamMappingMgrSlotLoad, MissingPresetBrowserIsLoggedAndTheLoadStillEnds)
{
    KeystrandTest::LogCapture log({ "common error" });
    Corvell::JuceCorvellLib::IPresetManager presets;
    SlotLoadFixture f(&presets);
    // Raised beforehand so that the check after the load can see it being lowered.
    f.mManager.SetMappingsModified(true);
    f.mManager.OnPresetLoaded(0);
    EXPECT_TRUE(log.HasLine("common", "error", "The preset Browser Controller hasn't been created yet")) << log.AllLines();
    EXPECT_FALSE(f.mManager.AreMappingsModified()) << "the flags after the tab are still set";
    // The marker for a running load must be taken down even though no browser could be told about
    // the tab.
    EXPECT_FALSE(f.mManager.IsInPresetLoaded());
}

} // namespace
} // namespace MappingTest
