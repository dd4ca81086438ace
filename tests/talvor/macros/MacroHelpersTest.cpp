// What the controller and the preset manager answer about macros, through the real objects on
// the macro instrument: assigned macros and internal targets, default macros, slot reloads,
// the current part and the mapping tabs, range fixes, the parameters a preset keeps only once
// the user changed a macro, and the reserved parameters the preset manager writes.

#include "tests/talvor/macros/MacroInstance.h"

#include "wrapperlib/src/Params/BaseParameter.h"
#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

namespace
{
using namespace KeystrandTest::Macros;
using Corvell::JuceCorvellLib::PresetData;
using Corvell::JuceCorvellLib::PresetDataId;
using Corvell::JuceCorvellLib::PresetLoadRequest;

/** The mapping-parameter value that names `target`. */
ParamValue TargetValue(int32_t target)
{
    // The parameter holds the target's id as raw bytes, four of them, not as a float.
    return ParamValue(&target, sizeof target);
}

// One mapping of the macro and the two answers expected for it. A host target counts as assigned
// but not as internal, so the two flags can differ.
struct AssignedCase
{
    const char* label;
    const char* target; ///< null: nothing mapped
    bool assigned;
    bool internal;
};

TEST(MacroHelpers, AssignedMacrosAndInternalTargetsAsMapped)
{
    const AssignedCase cases[] = {
        { "nothing mapped", nullptr, false, false },
        { "a host parameter", "Volume", true, false },
        { "an internal parameter", "Brightness", true, true },
    };
    for (const AssignedCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        // A new instance for each case, so that a mapping made by one cannot answer for the next.
        Instance instance;
        if (c.target != nullptr)
            RunOnMessageThread([&] { instance.Mappings().SetMapping(instance.Param(u"__Macro1"), IdOf(c.target), 0); });
        EXPECT_EQ(RunOnMessageThread([&] { return instance.mController->HasAssignedMacro(); }), c.assigned);
        EXPECT_EQ(RunOnMessageThread([&] { return instance.mController->HasMacroTargetingInternalParam(); }), c.internal);
    }
}

// An absent index asks for all macros. This instrument has a single one, so index 0 is the last
// that is accepted and 1 the first refused.
TEST(MacroHelpers, DefaultMacrosPastTheLastMacroAreRefused)
{
    struct Case
    {
        const char* label;
        // 64 bits wide on purpose: the largest value would turn into -1 if narrowed to a 32-bit
        // int, and a check against the upper bound alone would then let it through.
        std::optional<uint64_t> index;
        bool made;
    };
    const Case cases[] = {
        { "every macro", std::nullopt, true },
        { "the only macro", 0, true },
        { "past the last", 1, false },
        { "past every int", std::numeric_limits<uint64_t>::max(), false },
    };
    Instance instance;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(RunOnMessageThread([&] { return instance.mController->GenerateDefaultMacros(0, c.index); }), c.made);
    }
    // The preset manager's own entry point, with a default request, has to succeed as well.
    EXPECT_TRUE(RunOnMessageThread([&] { return instance.Presets().GenerateDefaultMacros(0, PresetLoadRequest {}); }));
}

// Puts the parameters and the mapping tables out of step, then checks that a reload through either
// route makes the tables follow the parameters.
TEST(MacroHelpers, AReloadTakesTheTargetsTheMappingParametersHold)
{
    using Reload = std::function<bool(Instance&)>;
    struct Case
    {
        const char* label;
        Reload reload;
    };
    const Case cases[] = {
        { "the controller", [](Instance& instance) {
             // This call reports no result, so the lambda returns true and the target comparison
             // at the end is the real check for this route.
             instance.mController->ReloadCurrentSlotMapping(0, std::nullopt);
             return true;
         } },
        { "the preset manager", [](Instance& instance) {
             return instance.Presets().ReloadSlotMapping(0, PresetLoadRequest {});
         } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        Instance instance;
        // Gives the slot a mapping first, so the reload has an old target to replace.
        MapMacro(instance);
        // Written without telling the listeners: the tables do not follow until the reload.
        const auto waveform = static_cast<int32_t>(instance.Param(u"Waveform"));
        RunOnMessageThread([&] {
            // The cast to a reference throws if the parameter is of another type, which fails the
            // test instead of writing through a wrong pointer.
            auto& parameter = dynamic_cast<Corvell::WrapperLib::BaseParameter&>(
                instance.mController->GetParamInterface(IdOf(kMappingParams[0])));
            parameter.SetValueAndNotify(TargetValue(waveform), Corvell::WrapperLib::ChangeSource::kShell, false);
        });
        EXPECT_TRUE(RunOnMessageThread([&] { return c.reload(instance); }));
        // at() throws for a missing family or target, where operator[] on a map would quietly add
        // an empty entry.
        EXPECT_EQ(RunOnMessageThread([&] {
                      return instance.Mappings().GetSlot(0).families.at("Macro1_Mapped").targetIds.at(0);
                  }),
                  waveform);
    }
}

// The parts run from 0 to 2, so -1 and 3 are the nearest values outside either end.
TEST(MacroHelpers, ThePresetManagerReloadsNoPartThatDoesNotExist)
{
    Instance instance;
    for (const int32_t part : { -1, 3 })
        EXPECT_FALSE(RunOnMessageThread([&] { return instance.Presets().ReloadSlotMapping(part, PresetLoadRequest {}); }))
            << part;
}

// Assign mode is switched on first and must survive the move to part 2. Only then does its end at
// part 0 show that the part number, not just any change of part, is the cause.
TEST(MacroHelpers, TheCurrentPartIsTheMappingTabsSlotAndPartZeroEndsAssignMode)
{
    Instance instance;
    auto& mappings = instance.Mappings();
    RunOnMessageThread([&] { mappings.SetMapAssignMode(true); });
    ASSERT_TRUE(RunOnMessageThread([&] { return mappings.IsMapAssignModeOn(); }));

    RunOnMessageThread([&] { instance.Presets().SetCurrentPart(2); });
    EXPECT_EQ(instance.Presets().GetCurrentPart(), 2);
    EXPECT_EQ(mappings.GetCurrentSlot(), 2);
    EXPECT_TRUE(RunOnMessageThread([&] { return mappings.IsMapAssignModeOn(); })) << "only part 0 ends it";

    RunOnMessageThread([&] { instance.Presets().SetCurrentPart(0); });
    EXPECT_EQ(mappings.GetCurrentSlot(), 0);
    EXPECT_FALSE(RunOnMessageThread([&] { return mappings.IsMapAssignModeOn(); }));
}

TEST(MacroHelpers, TheMapControllerTabIsSlotZerosReservedParameter)
{
    Instance instance;
    ASSERT_TRUE(instance.mController->GetReservedParamId(Corvell::WrapperLib::kReservedMapControllerTab, 0));
    RunOnMessageThread([&] { instance.Presets().SetMapControllerTab(0.5f); });
    // The value reads back as written: selecting slot 1 does not snap 0.5 to that slot's own
    // third, 0.33333334.
    EXPECT_FLOAT_EQ(RunOnMessageThread([&] { return instance.Presets().GetMapControllerTab(); }), 0.5f);
    EXPECT_EQ(instance.Mappings().GetCurrentSlot(), 1) << "the tab selects slot int(0.5 x 3)";
}

// The case with nothing to repair: the query must answer no, and the mapping and its targets must
// still work after it.
TEST(MacroHelpers, RangesInsideTheUnitNeedNoFix)
{
    Instance instance;
    MapMacro(instance);
    EXPECT_FALSE(RunOnMessageThread([&] { return instance.Presets().HasMacroChanges(); }));
    EXPECT_TRUE(instance.HoldsTheMapping());
    ExpectTargetsFollow(instance);
}

// The resting state: with no load requested, each of the three busy queries has to answer false.
TEST(MacroHelpers, NoLoadIsRunningWhenIdle)
{
    Instance instance;
    EXPECT_FALSE(RunOnMessageThread([&] { return instance.Presets().IsControllerLoadingPreset(); }));
    EXPECT_FALSE(RunOnMessageThread([&] { return instance.Presets().IsControllerBusy(); }));
    EXPECT_FALSE(RunOnMessageThread([&] { return instance.mController->IsPresetManagerBusy(); }));
}

// The search goes by the shown name alone. "Brightness" is a parameter's real name but is shown as
// "Tone brightness", so looking it up gives an empty string, as does an empty input.
TEST(MacroHelpers, AParameterIsFoundByTheNameItIsShownUnder)
{
    struct Case
    {
        const char* shown;
        const char* name;
    };
    const Case cases[] = {
        { "Tone brightness", "Brightness" },
        { "Volume", "Volume" },
        { "Brightness", "" },
        { "", "" },
    };
    Instance instance;
    for (const Case& c : cases)
        EXPECT_EQ(RunOnMessageThread([&] { return instance.Presets().GetParamNameFromDisplayName(c.shown); }), c.name)
            << '"' << c.shown << '"';
}

/** The float an internal or host parameter of slot 0 holds. */
float ValueOfId(Instance& instance, std::optional<uint32_t> id)
{
    // EXPECT does not stop the function, so the id is tested again before use. A missing one
    // yields -1, which none of the callers expects as a value.
    EXPECT_TRUE(id.has_value());
    return RunOnMessageThread([&] { return id ? instance.mController->GetParamInterface(*id).GetValue().GetFloat() : -1.0f; });
}

// The index is cut to a whole number, held within 0 to 9 and divided by 9, since ten names span
// nine steps. So 2.7 becomes 2 and is stored as 2/9, about 0.222, while 12 is held at 9 and stored
// as 1.
TEST(PresetManagerReserved, TheFilterDisplayTakesTheTruncatedIndexOfItsTenNames)
{
    struct Case
    {
        float index;
        float value;
    };
    // Not a number needs its own row: it compares false with both limits, and converting it to an
    // integer is undefined in C++. It has to end up as 0.
    const Case cases[] = {
        { 3.0f, 3.0f / 9.0f }, { 2.7f, 2.0f / 9.0f }, { 0.0f, 0.0f }, { 9.0f, 1.0f },
        { -1.0f, 0.0f }, { 12.0f, 1.0f }, { std::numeric_limits<float>::quiet_NaN(), 0.0f },
    };
    Instance instance;
    const auto id = instance.mController->GetReservedInternalParamId(
        Corvell::WrapperLib::kReservedInternalHardwareFilterDisplay, 0);
    for (const Case& c : cases)
    {
        RunOnMessageThread([&] { instance.Presets().SetHardwareFilterDisplay(c.index); });
        EXPECT_FLOAT_EQ(ValueOfId(instance, id), c.value) << c.index;
    }
}

TEST(PresetManagerReserved, FilterModeAndPreviewGoToTheirParameters)
{
    Instance instance;
    auto& controller = *instance.mController;
    RunOnMessageThread([&] { instance.Presets().SetHardwareFilterMode(1.0f); });
    EXPECT_FLOAT_EQ(
        ValueOfId(instance, controller.GetReservedInternalParamId(Corvell::WrapperLib::kReservedInternalHardwareFilterMode, 0)),
        1.0f);

    // The browser's own writes reach the same parameter.
    for (const float value : { 0.0f, 1.0f })
    {
        // The 0 comes first because the parameter still holds 1 from the check above; each write
        // is thus a visible change.
        RunOnMessageThread([&] { instance.Presets().SetBrowserParameter(value); });
        EXPECT_FLOAT_EQ(ValueOfId(instance, controller.GetReservedInternalParamId(
                                                Corvell::WrapperLib::kReservedInternalHardwareFilterMode, 0)),
                        value);
    }

    const auto preview = controller.GetReservedParamId(Corvell::WrapperLib::kReservedUrlAudioStreamerPlay, 0);
    ASSERT_TRUE(preview);
    // Set to playing first, so that the 0 read after StopAudioPreview comes from that call and not
    // from the initial value.
    instance.SetId(*preview, ParamValue(1.0f));
    RunOnMessageThread([&] { instance.Presets().StopAudioPreview(); });
    EXPECT_FLOAT_EQ(ValueOfId(instance, preview), 0.0f);
}

TEST(PresetManagerReserved, PresetModeFollowsTheInstalledPreset)
{
    Instance instance;
    const auto mode = instance.mController->GetReservedParamId(Corvell::WrapperLib::kReservedPresetMode, 0);
    // Multi comes before single, so the parameter has to rise to 1 and then fall back to 0; a
    // value that is set once and stays would fail the second round.
    for (const int32_t presetMode : { Corvell::JuceCorvellLib::eMode_Multi, Corvell::JuceCorvellLib::eMode_Single })
    {
        // Starts from a copy of the edited preset, so the name and mode are all that is changed by
        // hand.
        PresetData preset = instance.Presets().GetEditedPresetData();
        preset.mId.mName = "Mode";
        preset.mId.mMode = presetMode;
        RunOnMessageThread([&] { instance.Presets().SetCurrentPreset(preset, 0); });
        EXPECT_FLOAT_EQ(ValueOfId(instance, mode), presetMode == Corvell::JuceCorvellLib::eMode_Multi ? 1.0f : 0.0f);
    }
}

// Both rounds write 0.6 to the macro, but only the one that also maps it counts as a user's
// change. The plain write alone must leave the macro out of the file.
TEST(MacroHelpers, AMacroValueIsSavedOnlyOnceTheUserChangedAMacro)
{
    const std::filesystem::path folder = KeystrandTest::MakeTempFolder("macro-saved");
    for (const bool mapped : { false, true })
    {
        SCOPED_TRACE(mapped ? "mapped" : "never mapped");
        Instance instance;
        if (mapped)
            MapMacro(instance);
        instance.Set(u"__Macro1", 0.6f);
        // Each round has its own file name, so the second cannot pass by reading what the first
        // one wrote.
        const std::string path = (folder / (mapped ? "mapped" : "plain")).string();
        ASSERT_TRUE(RunOnMessageThread(
            [&] { return instance.Presets().SavePresetToFile(path, PresetDataId("Bank", "Saved", "Keys", "Tester")); }));
        PresetData saved;
        // Checks what reached the disk by reading it into a fresh preset, not what the manager
        // holds in memory.
        ASSERT_TRUE(PresetData::ReadPresetFile(path, saved, 0));
        EXPECT_EQ(saved.mParameters.count("__Macro1"), mapped ? 1u : 0u);
        EXPECT_EQ(saved.mParameters.count("Volume"), 1u) << "other values are saved either way";
    }
}

} // namespace

// Each press moves one slot on, 0 to 1 to 2 and back to 0, and the tab parameter and the current
// slot must agree after it.
TEST(MacroHelpers, ThePartButtonCyclesLivePartOnePartTwoOfATwoPartPreset)
{
    Instance instance;
    const auto tab = instance.mController->GetReservedParamId(Corvell::WrapperLib::kReservedMapControllerTab, 0);
    ASSERT_TRUE(tab);
    PresetData preset = instance.Presets().GetEditedPresetData();
    preset.mId.mName = "Two parts";
    preset.mId.mMode = Corvell::JuceCorvellLib::eMode_Multi;
    // A container key with an instrument key for each part is what makes this a two-part preset;
    // the assertion below confirms it before the cycling starts.
    preset.mId.mInstrumentKey = Corvell::JuceCorvellLib::kContainerKeySecondGeneration;
    preset.mId.mInstrumentKeyPart1 = BaseController::kProductInstrumentKey;
    preset.mId.mInstrumentKeyPart2 = BaseController::kProductInstrumentKey;
    RunOnMessageThread([&] { instance.Presets().SetCurrentPreset(preset, 0); });
    ASSERT_TRUE(RunOnMessageThread([&] { return instance.Presets().GetCurrentPresetState().mPreset.mId.IsTwoPartPreset(); }));
    // An instance without a browser controller skips the test instead of failing it.
    if (RunOnMessageThread([&] { return instance.Presets().FindPresetBrowserController(); }) == nullptr)
        GTEST_SKIP() << "no browser controller in this instance";

    struct Case
    {
        const char* label;
        float tabBefore;
        int32_t slotAfter;
    };
    // The tab value stands for slot int(value x 3): 0.33333334 gives 1 and 0.6666667 gives 2. The
    // value 1.0 must count as part 2 as well, although the product is 3.
    const Case cases[] = {
        { "live moves to part 1", 0.0f, 1 },
        { "part 1 moves to part 2", 0.33333334f, 2 },
        { "part 2 in thirds moves back to live", 0.6666667f, 0 },
        { "part 2 in halves moves back to live", 1.0f, 0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Sets the starting tab for each case, so no row depends on where the previous press
        // ended.
        RunOnMessageThread([&] { instance.Presets().SetMapControllerTab(c.tabBefore); });
        RunOnMessageThread([&] { instance.mController->CycleControlledPart(); });
        const float after = RunOnMessageThread([&] { return instance.Presets().GetMapControllerTab(); });
        // The result is always written in thirds, whichever form the start had: slot 1 reads
        // 0.33333334 and slot 0 reads 0.
        EXPECT_FLOAT_EQ(after, static_cast<float>(c.slotAfter) * 0.33333334f);
        EXPECT_EQ(instance.Mappings().GetCurrentSlot(), c.slotAfter);
    }
}
