/*
 * Covers the checks that decide whether a preset will work in Patchery, some of which also repair
 * the preset. The macro and part checks run through a PatcheryCompatibility object that adds
 * findings to a report, while the organ and string checks are free functions that may change
 * parameters and then set needsSave. The tests compare the findings with their full texts, and for
 * repairs also the parameters left behind. The last test goes through ValidatePresetMetadata to
 * show which of these checks run for which instrument and whether their findings land in errors or
 * warnings.
 */
#include "jucecorvelllib/src/debug/PatcheryCompatibility.h"

#include "jucecorvelllib/src/debug/ValidationIssueTexts.h"
#include "tests/jucecorvelllib/debug/ValidationTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace KeystrandTest
{
using namespace Corvell::JuceCorvellLib;

namespace
{
constexpr std::uint32_t kContainer = 60;
constexpr std::uint32_t kOrgan = 14;
constexpr std::uint32_t kStrings = 12;
// Findings end with this path, so it is given to the check and also appended to the expected
// texts.
const std::string kPath = "Patchery/Factory/Pack/Test Sound";

// One row of the table below: setUp edits the preset before the check object exists, check calls
// the methods under test, and expected lists the findings of both together, in order.
struct CompatibilityCase
{
    const char* label;
    std::function<void(PresetData&)> setUp;
    std::function<void(PatcheryCompatibility&)> check;
    std::vector<Finding> expected;
};
} // namespace

TEST(PatcheryCompatibility, MacroAndPartChecksReportWithTheirTexts)
{
    const std::vector<CompatibilityCase> cases{
        {"range inside the tolerance passes",
         [](PresetData& p)
         {
             p.mStringParameters["Macro1_Mapped1"] = MappingValue(3);
             // Both limits lie 0.000005 outside the range 0 to 1, which the check still accepts.
             // The next case, at 1.5, is reported.
             p.mParameters["Macro1_MinValue1"] = -0.000005f;
             p.mParameters["Macro1_MaxValue1"] = 1.000005f;
         },
         [](PatcheryCompatibility& c) { c.CheckMacroSlots(0); },
         {}},
        {"range beyond one",
         [](PresetData& p)
         {
             p.mStringParameters["Macro1_Mapped1"] = MappingValue(3);
             p.mParameters["Macro1_MaxValue1"] = 1.5f;
         },
         [](PatcheryCompatibility& c) { c.CheckMacroSlots(0); },
         {{kIssueMacroBounds, "Macro1_MaxValue1 1.500000 in " + kPath}}},
        {"an unmapped entry still has its range checked, in its slot's names",
         [](PresetData& p)
         {
             p.mStringParameters["_Slot2_Macro4_Mapped36"] = MappingValue(-1);
             p.mParameters["_Slot2_Macro4_MinValue36"] = -0.25f;
             // Out of range as well, but under the name without a prefix. CheckMacroSlots(2) looks
             // at the _Slot2_ names, so this one must not add a second finding, while slot 0
             // stands for the names without a prefix.
             p.mParameters["Macro4_MinValue36"] = -0.25f;
         },
         [](PatcheryCompatibility& c) { c.CheckMacroSlots(2); },
         {{kIssueMacroBounds, "_Slot2_Macro4_MinValue36 -0.250000 in " + kPath}}},
        {"a range without its entry is not looked at",
         [](PresetData& p) { p.mParameters["Macro2_MaxValue2"] = 3.0f; },
         [](PatcheryCompatibility& c) { c.CheckMacroSlots(0); },
         {}},
        {"part at exactly one half is off",
         [](PresetData& p) { p.mParameters["Part1_OnOff"] = 0.5f; },
         [](PatcheryCompatibility& c)
         {
             c.CheckPartOn(1);
             c.CheckPartOn(2);
         },
         {{kIssueMultiPartsOff, "Part 1 should be ON in " + kPath}}},
        {"part above one half is on",
         [](PresetData& p) { p.mParameters["Part2_OnOff"] = 0.51f; },
         [](PatcheryCompatibility& c) { c.CheckPartOn(2); },
         {}},
        {"main-slot entries: -1 passes, anything else (a short value too) is mapped",
         [](PresetData& p)
         {
             p.mStringParameters["Macro1_Mapped1"] = MappingValue(-1);
             p.mStringParameters["Macro2_Mapped5"] = MappingValue(7);
             // Three bytes are too short for a whole mapping value. Although they are all FF, they
             // must count as mapped and not be taken for -1.
             p.mStringParameters["Macro3_Mapped2"] = std::string("\xFF\xFF\xFF", 3);
         },
         [](PatcheryCompatibility& c) { c.CheckMainSlotMacros(); },
         {{kIssueMacroCorrupted, "Macro2_Mapped5 mapped in " + kPath},
          {kIssueMacroCorrupted, "Macro3_Mapped2 mapped in " + kPath}}},
        {"a two-part preset may map on the main slot",
         [](PresetData& p)
         {
             // Multi mode together with both part keys lifts the ban on main-slot mappings: the
             // same Macro2_Mapped5 value of 7 that is reported in the case above gives no finding
             // here.
             p.mId.mMode = eMode_Multi;
             p.mId.mInstrumentKeyPart1 = 2;
             p.mId.mInstrumentKeyPart2 = 3;
             p.mStringParameters["Macro2_Mapped5"] = MappingValue(7);
         },
         [](PatcheryCompatibility& c) { c.CheckMainSlotMacros(); },
         {}},
    };
    for (const auto& test : cases)
    {
        PresetData preset = CheckedPreset(kContainer);
        test.setUp(preset);
        // Preset and report are new for each case, so findings and edits do not carry over. The
        // check writes into this report, which therefore has to outlive it.
        PresetValidationReport report("/p");
        PatcheryCompatibility check{preset, report, kPath};
        test.check(check);
        EXPECT_EQ(Findings(report), test.expected) << test.label;
    }
}

TEST(PatcheryCompatibility, NamedMacroWithoutAssignmentIsAGuideline)
{
    PresetData preset = CheckedPreset(kContainer);
    preset.SetStringParameter("__Macro1_Name", "Brightness");
    preset.SetStringParameter("__Macro2_Name", "Timbre");
    // A mapping in the fourth place is the last that counts, so macro 2 has an assignment and is
    // not reported.
    preset.mStringParameters["_Slot1_Macro2_Mapped4"] = MappingValue(9);
    // Past the four mappings the rule looks at.
    preset.SetStringParameter("__Macro3_Name", "Time");
    // Macro 3 is mapped in the fifth place and therefore still counts as unassigned, which gives
    // the second finding.
    preset.mStringParameters["_Slot1_Macro3_Mapped5"] = MappingValue(9);
    // Macro 4 is given an unmapped entry but no name here, and the rule must stay silent about it.
    preset.mStringParameters["_Slot1_Macro4_Mapped1"] = MappingValue(-1);
    PresetValidationReport warnings("/p");
    CheckPatcheryMacroNames(warnings, preset);
    EXPECT_EQ(Findings(warnings),
              (std::vector<Finding>{
                  {kIssueGuideline, GuidelineText(preset, "Macro 1 has a defined name but no assigned paramaters")},
                  {kIssueGuideline, GuidelineText(preset, "Macro 3 has a defined name but no assigned paramaters")}}));

    // Key 82 has the same named macro without an assignment, yet nothing is reported: the rule
    // belongs to the container instrument.
    PresetData other = CheckedPreset(82);
    other.SetStringParameter("__Macro1_Name", "Brightness");
    PresetValidationReport none("/p");
    CheckPatcheryMacroNames(none, other);
    EXPECT_TRUE(none.IsEmpty());
}

TEST(PatcheryCompatibility, DataParameterTextEndsAtTheFirstZero)
{
    PresetData preset = CheckedPreset(kContainer);
    // The length 9 covers "Warm", the zero byte and "junk". Without it the string would be built
    // only up to the zero, and there would be nothing left for the function to cut off.
    preset.mStringParameters["Named"] = std::string("Warm\0junk", 9);
    preset.mStringParameters["Whole"] = "Cold";
    EXPECT_EQ(GetDataParameterText(preset, "Named"), "Warm");
    EXPECT_EQ(GetDataParameterText(preset, "Whole"), "Cold");
    // An absent parameter reads as empty text, so a caller cannot tell it from one that is present
    // but empty.
    EXPECT_EQ(GetDataParameterText(preset, "Absent"), "");
}

namespace
{
// Builds an organ preset whose selectors go into "FX 1", "FX 2" and so on, counted from one while
// the vector counts from zero. A selector says which effect sits in a slot; whether that effect is
// on is a separate parameter, set to 1 for the names in onFx.
PresetData Organ(const std::vector<float>& selectors, const std::vector<std::string>& onFx)
{
    PresetData preset = CheckedPreset(kOrgan);
    for (std::size_t slot = 0; slot < selectors.size(); ++slot)
        preset.mParameters["FX " + std::to_string(slot + 1)] = selectors[slot];
    for (const std::string& fx : onFx)
        preset.mParameters[fx] = 1.0f;
    return preset;
}
} // namespace

TEST(PatcheryCompatibility, OrganEffectsLeaveTheFifthSlot)
{
    const std::vector<std::string> everyFx{"Flanger On/Off", "Phaser On/Off", "Chorus On/Off", "Delay On/Off",
                                           "Overdrive On/Off"};
    {
        // With all five effects on there is no idle slot to trade places with, so the check warns
        // but leaves needsSave false.
        PresetData preset = Organ({0.0f, 0.25f, 0.5f, 0.75f, 1.0f}, everyFx);
        PresetValidationReport errors("/p"), warnings("/p");
        bool needsSave = false;
        CheckTessaroFxOrder(errors, warnings, preset, needsSave);
        EXPECT_EQ(Findings(warnings), (std::vector<Finding>{{kIssueGuideline, GuidelineText(preset, "All slots active. Knob 5 will not be accessible on Patchery")}}));
        EXPECT_TRUE(errors.IsEmpty());
        EXPECT_FALSE(needsSave);
    }
    {
        // Only the overdrive of slot 5 is on: it moves to slot 1, the others follow in table order.
        PresetData preset = Organ({0.0f, 0.25f, 0.5f, 0.75f, 1.0f}, {"Overdrive On/Off"});
        PresetValidationReport errors("/p"), warnings("/p");
        bool needsSave = false;
        CheckTessaroFxOrder(errors, warnings, preset, needsSave);
        EXPECT_EQ(Findings(warnings), (std::vector<Finding>{{kIssueGuideline, GuidelineText(preset, "FX 5 active will not be accessible on Patchery - please reorder your fx")}}));
        EXPECT_TRUE(errors.IsEmpty());
        EXPECT_TRUE(needsSave);
        // Selector 1.0 is the overdrive. It moves from slot 5 to slot 1 and the other four
        // selectors shift back by one, so an idle effect, 0.75, ends up in slot 5.
        const std::vector<float> expected{1.0f, 0.0f, 0.25f, 0.5f, 0.75f};
        for (int slot = 1; slot <= 5; ++slot)
            EXPECT_EQ(preset.mParameters["FX " + std::to_string(slot)], expected[static_cast<std::size_t>(slot - 1)]) << slot;
    }
    {
        // The same effect on in two slots has no order of five.
        PresetData preset = Organ({1.0f, 0.25f, 0.5f, 0.75f, 1.0f}, {"Overdrive On/Off"});
        // Slots 1 and 5 both select the overdrive, which is on, so the repair is given up: code 41
        // goes to the errors, needsSave stays false and FX 1 keeps its value.
        PresetValidationReport errors("/p"), warnings("/p");
        bool needsSave = false;
        CheckTessaroFxOrder(errors, warnings, preset, needsSave);
        EXPECT_EQ(Findings(errors), (std::vector<Finding>{{41, "[Tessaro] Test Sound"}}));
        EXPECT_FALSE(needsSave);
        EXPECT_EQ(preset.mParameters["FX 1"], 1.0f);
    }
    {
        // A selector of no effect: code 41 once per evaluation of the slot, and the slot is off.
        PresetData preset = Organ({0.3f, 0.25f, 0.5f, 0.75f, 1.0f}, {});
        PresetValidationReport errors("/p"), warnings("/p");
        bool needsSave = false;
        CheckTessaroFxOrder(errors, warnings, preset, needsSave);
        EXPECT_EQ(Findings(warnings), (std::vector<Finding>{{41, "[Tessaro] Test Sound"}}));
        // The check above has already added one code 41. The two calls below add one more each,
        // since the answer for a slot is not remembered, which makes the three counted at the end.
        TessaroFxSlots slots(preset, warnings);
        EXPECT_FALSE(slots.IsSlotActive(1));
        EXPECT_FALSE(slots.IsSlotActive(1));
        EXPECT_EQ(warnings.Count(41), 3u);
    }
}

TEST(PatcheryCompatibility, StringSectionsAtVolumeZeroAreSwitchedOff)
{
    {
        // A section at volume 0 is not active, so there is nothing to warn about or repair.
        PresetData preset = CheckedPreset(kStrings);
        preset.mParameters["Contrabass"] = 0.0f;
        PresetValidationReport warnings("/p");
        bool needsSave = false;
        CheckStringMachineVolumes(warnings, preset, needsSave);
        EXPECT_TRUE(warnings.IsEmpty());
        EXPECT_FALSE(needsSave);
        // Looks the names up with count, which unlike the index operator does not insert a missing
        // entry. It therefore shows that these names are present after the check, although this
        // block set only Contrabass.
        for (const char* name : {"Cello", "Bass Volume", "Upper Volume"})
            EXPECT_EQ(preset.mParameters.count(name), 1u) << name;
    }
    {
        // Bass and upper sections are judged separately, and here both have an active section
        // under a group volume of 0. Each group gets its own warning, bass first.
        PresetData preset = CheckedPreset(kStrings);
        preset.mParameters["Contrabass"] = 0.7f;
        preset.mParameters["Bass Volume"] = 0.0f;
        preset.mParameters["Horn"] = 0.2f;
        preset.mParameters["Upper Volume"] = 0.0f;
        PresetValidationReport warnings("/p");
        bool needsSave = false;
        CheckStringMachineVolumes(warnings, preset, needsSave);
        EXPECT_EQ(Findings(warnings),
                  (std::vector<Finding>{
                      {kIssueGuideline, GuidelineText(preset, "Some Bass instrument active but Bass Volume is 0 => disable Contrabass and Cello and set Bass Volume to 0.5 for QX integration")},
                      {kIssueGuideline, GuidelineText(preset, "Some Upper instrument active but Upper Volume is 0 => disable Violin, Viola, Trumpet, Choir and Horn and set Upper Volume to 0.5 for QX integration")}}));
        EXPECT_TRUE(needsSave);
        EXPECT_EQ(preset.mParameters["Bass Volume"], 0.5f);
        EXPECT_EQ(preset.mParameters["Upper Volume"], 0.5f);
        // The repair clears the whole group and not just the sections that were on: Contrabass at
        // 0.7 and Horn at 0.2 caused the warnings, but all seven must read 0. Raising the group
        // volumes to 0.5 then does not bring in sections that were silent before.
        for (const char* name : {"Contrabass", "Cello", "Violin", "Viola", "Trumpet", "Choir", "Horn"})
            EXPECT_EQ(preset.mParameters[name], 0.0f) << name;
    }
}

} // namespace KeystrandTest

#include "jucecorvelllib/src/Preset/vocabularies/TypeVocabularies.h"
#include "jucecorvelllib/src/debug/PresetMetadataValidation.h"

namespace KeystrandTest
{

// Plants one problem per check in a container preset and expects each to be found once: part 1
// off, a mapped main-slot entry and a slot 1 range of 2.0. The first two belong in the errors, the
// range in the warnings.
TEST(PatcheryCompatibility, MetadataValidationRunsTheContainerChecks)
{
    PresetData preset = CheckedPreset(60);
    // Multi mode is set, but no part keys are assigned here, and the main-slot mapping is still
    // reported below.
    preset.mId.mMode = eMode_Multi;
    preset.mParameters["Part1_OnOff"] = 0.0f;
    preset.mParameters["Part2_OnOff"] = 1.0f;
    preset.mStringParameters["Macro1_Mapped1"] = MappingValue(2);
    // The same mapping under the slot 1 name is allowed. It must be there because a range is
    // checked only when its entry exists.
    preset.mStringParameters["_Slot1_Macro1_Mapped1"] = MappingValue(2);
    preset.mParameters["_Slot1_Macro1_MaxValue1"] = 2.0f;
    PresetValidationReport errors("/p"), warnings("/p");
    bool needsSave = false;
    ValidatePresetMetadata(errors, warnings, preset, GetTypeTree(60), GetCharacteristicTree(60), {"Pack"}, needsSave);
    // The validator builds the path for its messages itself, so the expected one is put together
    // from the instrument folder and the preset's file path.
    const std::string path = GetInstrumentFolderName(60) + "/" + BuildPresetFilePath(preset.mId, "", false);
    EXPECT_EQ(errors.Count(kIssueMultiPartsOff), 1u);
    // Has to hold before the first issue is read on the next line.
    ASSERT_EQ(errors.Count(kIssueMacroCorrupted), 1u);
    EXPECT_EQ(errors.mIssues[kIssueMacroCorrupted][0].mDetail, "Macro1_Mapped1 mapped in " + path);
    ASSERT_EQ(warnings.Count(kIssueMacroBounds), 1u);
    EXPECT_EQ(warnings.mIssues[kIssueMacroBounds][0].mDetail, "_Slot1_Macro1_MaxValue1 2.000000 in " + path);

    // Another instrument: only its main slot's ranges.
    PresetData single = CheckedPreset(82);
    single.mParameters["Part1_OnOff"] = 0.0f;
    single.mStringParameters["Macro1_Mapped1"] = MappingValue(2);
    single.mStringParameters["_Slot1_Macro1_Mapped1"] = MappingValue(2);
    // The same out-of-range value as above, but for key 82 the _Slot1_ names are not examined, so
    // no bounds warning may appear.
    single.mParameters["_Slot1_Macro1_MaxValue1"] = 2.0f;
    PresetValidationReport singleErrors("/p"), singleWarnings("/p");
    ValidatePresetMetadata(singleErrors, singleWarnings, single, GetTypeTree(82), GetCharacteristicTree(82), {"Pack"}, needsSave);
    // Neither the part that is off nor the mapped main-slot entry is an error outside the
    // container. Counts cannot be negative, so a sum of 0 proves both are 0.
    EXPECT_EQ(singleErrors.Count(kIssueMultiPartsOff) + singleErrors.Count(kIssueMacroCorrupted), 0u);
    EXPECT_EQ(singleWarnings.Count(kIssueMacroBounds), 0u);
}

} // namespace KeystrandTest
