// Slot loading after a preset: mappings re-read from their parameters, default macros applied
// with their ranges, and values reaching the engine-side tables through the preset manager.

#include "MappingTestSupport.h"

#include "jucecorvelllib/src/Preset/PresetData.h"
#include "wrapperlib/src/Macros/IMappingPresetManager.h"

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
    void SetParamValueFromMapping(uint32_t globalId, float value) override { mEngineValues[globalId] = value; }
    bool ControllerQueryE(int) override { return false; }

    std::map<uint32_t, float> mEngineValues;
};

class PresetMappings : public TestableMappings
{
public:
    using TestableMappings::TestableMappings;
    Corvell::JuceCorvellLib::PresetData GetEditedPreset() const override { return mPreset; }
    Corvell::JuceCorvellLib::PresetData mPreset;
};

class SlotLoadFixture
{
public:
    SlotLoadFixture() : mManager(mHost)
    {
        mManager.GetFamilyDefs() = FixtureFamilies();
        mManager.Initialize(nullptr, kMainKey);
        mManager.InitializeSlot(0, kMainKey);
        mManager.SwapSlotMappings(0);
        mManager.SetMappingPresetManager(&mPresets);
        mManager.mPreset.mId.mInstrumentKey = kMainKey;
        mManager.SetReady(true);
    }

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

    FakeHost mHost;
    PresetMappings mManager;
    FakeMappingPresets mPresets;
};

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
    f.mHost.Put("Cutoff", c.current);
    f.AddDefaultMacro("Bright", { Def("Cutoff", c.min, c.max) });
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
    ASSERT_EQ(f.mPresets.mEngineValues.count(macro), 1u);
    EXPECT_FLOAT_EQ(f.mPresets.mEngineValues.at(macro), f.mHost.Get(macro));
    // The identity curve: the macro sits where it reproduces the target.
    EXPECT_FLOAT_EQ(f.mHost.Get(macro), 0.25f);
    uint32_t size = 0;
    const auto* name = static_cast<const char*>(f.mHost.Param(f.mHost.Id("Macro1_Name")).mValue.GetData(size));
    EXPECT_EQ(std::string(name, size), "Bright");
}

TEST(ParamMappingMgrSlotLoad, MacroWithoutDefaultIsClearedAndZeroed)
{
    SlotLoadFixture f;
    f.mHost.Put(f.mHost.Id("Macro2_Mapped1"), IntData(f.mHost.SId("Drive")));
    f.mHost.Put("__Macro2", 0.7f);
    f.mManager.LoadCurrentSlot(4, false, true, 0);
    EXPECT_EQ(f.StoredTarget("Macro2_Mapped1"), -1);
    EXPECT_FLOAT_EQ(f.mHost.Get("__Macro2"), 0.0f);
}

TEST(ParamMappingMgrSlotLoad, StoredTargetsAreReadBackWithoutDefaults)
{
    SlotLoadFixture f;
    f.mHost.Put(f.mHost.Id("Macro1_Mapped2"), IntData(f.mHost.SId("Resonance")));
    f.mManager.LoadCurrentSlot(4, false, false, 0);
    EXPECT_EQ(f.mManager.GetSlot(0).families.at("Macro1_Mapped").targetIds[1], f.mHost.SId("Resonance"));
}

TEST(ParamMappingMgrSlotLoad, IncorrectStoredIdIsCleared)
{
    SlotLoadFixture f;
    f.mHost.Put(f.mHost.Id("Macro1_Mapped1"), IntData(3000000));
    f.mManager.LoadCurrentSlot(4, false, false, 0);
    EXPECT_EQ(f.StoredTarget("Macro1_Mapped1"), -1);
    EXPECT_EQ(f.mManager.GetSlot(0).families.at("Macro1_Mapped").targetIds[0], -1);
}

TEST(ParamMappingMgrSlotLoad, TwoDefaultMacrosSharingATargetKeepOnlyTheLater)
{
    SlotLoadFixture f;
    f.AddDefaultMacro("One", { Def("Cutoff") });
    f.AddDefaultMacro("Two", { Def("Cutoff") });
    f.mManager.LoadCurrentSlot(4, false, true, 0);
    EXPECT_EQ(f.StoredTarget("Macro1_Mapped1"), -1);
    EXPECT_EQ(f.StoredTarget("Macro2_Mapped1"), f.mHost.SId("Cutoff"));
}

TEST(ParamMappingMgrSlotLoad, MacroOnSeveralTargetsMovesThemWithTheirCurvesAfterAReload)
{
    SlotLoadFixture f;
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
    ASSERT_EQ(f.StoredTarget("Macro1_Mapped1"), f.mHost.SId("Cutoff"));
    ASSERT_EQ(f.StoredTarget("Macro1_Mapped2"), f.mHost.SId("Resonance"));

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
    f.mManager.SetReady(false);
    f.mManager.OnPresetLoaded(0);
    f.mManager.SetReady(true);
    f.mManager.SetRestoringState(true);
    f.mManager.OnPresetLoaded(0);
    EXPECT_TRUE(f.mPresets.mEngineValues.empty());
    EXPECT_FALSE(f.mManager.IsInPresetLoaded());
}

} // namespace
} // namespace MappingTest
