/*
 * Checks the rules for one instrument's presets: the number of highlighted parameters, the
 * assignment of the wheel and four macros, and the FX setup. A helper builds a preset that breaks
 * no rule, a table row edits a fresh one, and the findings in the warnings and errors reports are
 * compared with the row's texts. Further tests cover parameter names of a megabyte and the
 * version-dependent layout that turns a float into a source index.
 */
#include "jucecorvelllib/src/debug/TinctoPresetCheck.h"

#include "jucecorvelllib/src/debug/ValidationIssueTexts.h"
#include "tests/jucecorvelllib/debug/ValidationTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace KeystrandTest
{
using namespace Corvell::JuceCorvellLib;

namespace
{
constexpr std::uint32_t kTincto = 22;
const std::string kNoHighlights = ": Invalid number (2-8) of highlighted parameters. Current: ";

// Tier 3 (from "3.1.2"): 31 sources, the wheel at 22, the macros at 16 to 19.
float Source(int index) { return (static_cast<float>(index) + 0.5f) / 31.0f; }

// Two highlights, the wheel, four macros and both FX: nothing to say.
PresetData CompleteTincto()
{
    PresetData preset = CheckedPreset(kTincto);
    // "3.2.0" sorts after "3.1.2", which selects the 31-source layout that Source() assumes; under
    // an older layout the same floats could land on other indices.
    preset.mId.mInstrumentVersion = "3.2.0";
    preset.SetStringParameter("Highlight_Cutoff", "1");
    preset.SetStringParameter("Highlight_Drive", "1");
    // Source(22) is 22.5 / 31, about 0.726: the middle of the slot, so float rounding cannot tip
    // it into a neighbour.
    preset.mParameters["VCA_Source"] = Source(22);
    // Parameter names count from 0 but findings from 1: Combinate2_Source holds index 18 and, once
    // cleared, is reported as Macro3.
    for (int macro = 0; macro < 4; ++macro)
        preset.mParameters["Combinate" + std::to_string(macro) + "_Source"] = Source(16 + macro);
    preset.mParameters["FX1_ModuleType"] = 0.2f;
    preset.mParameters["FX2_ModuleType"] = 0.2f;
    return preset;
}

struct TinctoCase
{
    const char* label;
    std::function<void(PresetData&)> change;
    std::vector<std::string> guidelines;
    std::vector<std::string> failures = {};
};
} // namespace

TEST(TinctoPresetCheck, RulesOfHighlightsWheelMacrosAndFx)
{
    // The complete preset already has two highlights, so adding six gives the allowed maximum of 8
    // and adding seven gives 9.
    const std::vector<TinctoCase> cases{
        {"complete", [](PresetData&) {}, {}},
        {"eight highlights pass", [](PresetData& p) { for (int i = 0; i < 6; ++i) p.SetStringParameter("Highlight_" + std::to_string(i), "1"); }, {}},
        {"nine highlights", [](PresetData& p) { for (int i = 0; i < 7; ++i) p.SetStringParameter("Highlight_" + std::to_string(i), "1"); },
         {kNoHighlights + "9"}},
        {"one highlight; a name with the word elsewhere does not count",
         [](PresetData& p) { p.mStringParameters.erase("Highlight_Drive"); p.SetStringParameter("No_Highlight_X", "1"); },
         {kNoHighlights + "1"}},
        {"wheel amount counts as the wheel", [](PresetData& p) { p.mParameters["VCA_Source"] = 0.0f; p.mParameters["Modulations_Env_MW_Amount2"] = 0.0f; }, {}},
        {"no wheel", [](PresetData& p) { p.mParameters["VCA_Source"] = 0.0f; }, {": Modwheel is not assigned"}},
        {"a macro amount counts whatever its value",
         [](PresetData& p) { p.mParameters["Combinate2_Source"] = 0.0f; p.mParameters["Modulations_Lfo_Macro 3_Amount"] = 0.0f; }, {}},
        {"macro 3 unused: no blank before the digit", [](PresetData& p) { p.mParameters["Combinate2_Source"] = 0.0f; },
         {": Macro3 is not assigned"}},
        {"a source must end the name", [](PresetData& p) { p.mParameters.erase("VCA_Source"); p.mParameters["Modulations_A_SideChain_X"] = Source(22); },
         {": Modwheel is not assigned"}},
        {"a side chain is a source", [](PresetData& p) { p.mParameters.erase("VCA_Source"); p.mParameters["Modulations_A_SideChain"] = Source(22); }, {}},
        {"a line break inside a name matches no pattern",
         [](PresetData& p) { p.mParameters.erase("VCA_Source"); p.mParameters["Modulations_A\n_MW_Amount"] = 0.0f;
                             // With an ordinary character in place of the break, the first name
                             // would count as a wheel amount and this one as a source set to the
                             // wheel. Neither \n nor \r is accepted.
                             p.mParameters["Combinate\r_Source"] = Source(22); },
         {": Modwheel is not assigned"}},
        {"the first macro word of a name counts",
         [](PresetData& p) { p.mParameters["Combinate1_Source"] = 0.0f; p.mParameters["Combinate2_Source"] = 0.0f;
                             // Macro 5 is outside 1 to 4 and is passed over, so this name counts
                             // for macro 2; the later Macro 3 in it is ignored.
                             p.mParameters["Modulations_A_Macro 5_Amount_Macro 2_Amount_Macro 3_Amount"] = 0.0f;
                             p.mParameters["Modulations_A_Macro 3_Amoun"] = 0.0f; },
         {": Macro3 is not assigned"}},
        {"fx 1 off", [](PresetData& p) { p.mParameters["FX1_ModuleType"] = 0.0f; p.mParameters["FX2_ModuleType"] = 0.5f; },
         {": Invalid FX configuration"}},
        {"version 3.1.10 is below 3.1.2 byte-wise: tier 2 puts the wheel at 20",
         [](PresetData& p) { p.mId.mInstrumentVersion = "3.1.10"; p.mParameters["VCA_Source"] = 20.5f / 29.0f;
                             // The fifth character decides: '1' is below '2'. This tier has 29
                             // sources, with the macros at 14 to 17. Read with 31 sources, 20.5 /
                             // 29 would be slot 21 and miss the wheel.
                             for (int m = 0; m < 4; ++m) p.mParameters["Combinate" + std::to_string(m) + "_Source"] = (14.5f + m) / 29.0f; },
         {}},
        {"version 10.0 is tier 1: the wheel at 18",
         [](PresetData& p) { p.mId.mInstrumentVersion = "10.0"; p.mParameters["VCA_Source"] = 18.5f / 27.0f;
                             // Compared by bytes, "10.0" is above "1.2" because '0' follows '.',
                             // and below "2.81.1" because '1' precedes '2'. That gives 27 sources,
                             // with the macros at 12 to 15.
                             for (int m = 0; m < 4; ++m) p.mParameters["Combinate" + std::to_string(m) + "_Source"] = (12.5f + m) / 27.0f; },
         {}},
        {"no version: sources count for nothing",
         [](PresetData& p) { p.mId.mInstrumentVersion.clear(); },
         {": Modwheel is not assigned", ": Macro1 is not assigned", ": Macro2 is not assigned", ": Macro3 is not assigned",
          ": Macro4 is not assigned"},
         {"ERROR : No Tincto version in the preset"}},
        {"no parameters at all",
         [](PresetData& p) { p.mParameters.clear(); p.mStringParameters.clear(); },
         {kNoHighlights + "0", ": Modwheel is not assigned", ": Macro1 is not assigned", ": Macro2 is not assigned",
          ": Macro3 is not assigned", ": Macro4 is not assigned", ": Invalid FX configuration"}},
        {"Default is not checked", [](PresetData& p) { p.mId.mName = "Default"; p.mParameters.clear(); }, {}},
        {"other instruments are not checked", [](PresetData& p) { p.mId.mInstrumentKey = 82; p.mParameters.clear(); }, {}},
    };
    for (const auto& test : cases)
    {
        PresetData preset = CompleteTincto();
        test.change(preset);
        const PresetData before = preset;
        PresetValidationReport errors("/p"), warnings("/p");
        CheckTinctoPreset(errors, warnings, preset);
        // Vectors compare in order, so the findings must come as highlights, wheel, macros 1 to 4,
        // then FX.
        std::vector<Finding> guidelines, failures;
        for (const std::string& text : test.guidelines)
            guidelines.emplace_back(kIssueGuideline, GuidelineText(preset, text));
        for (const std::string& text : test.failures)
            failures.emplace_back(kIssueGuideline, FailureText(preset, text));
        EXPECT_EQ(Findings(warnings), guidelines) << test.label;
        EXPECT_EQ(Findings(errors), failures) << test.label;
        EXPECT_EQ(preset.mParameters, before.mParameters) << test.label;
    }
}

TEST(TinctoPresetCheck, NamesFarLongerThanAnyInstrumentsAreStillMatched)
{
    // A preset file may hold names of megabytes; matching them once recursed per character.
    const std::string longPart(1 << 20, 'x');
    PresetData preset = CompleteTincto();
    // Each long name below takes over from a short one that met a rule. Without Highlight_Drive
    // the count would be 1, so an empty report proves the long name was matched.
    preset.mStringParameters.erase("Highlight_Drive");
    preset.SetStringParameter("Highlight_" + longPart, "1");
    preset.mParameters.erase("VCA_Source");
    preset.mParameters["Modulations_" + longPart + "_SideChain"] = Source(22);
    preset.mParameters.erase("Combinate0_Source");
    preset.mParameters["Modulations_" + longPart + "_Macro 1_Amount" + longPart] = 0.0f;
    preset.mParameters["Combinate" + longPart + "_Mod"] = 0.0f;
    PresetValidationReport errors("/p"), warnings("/p");
    CheckTinctoPreset(errors, warnings, preset);
    EXPECT_TRUE(warnings.IsEmpty()) << Findings(warnings).size();
    EXPECT_TRUE(errors.IsEmpty());
}

TEST(TinctoPresetCheck, SourceIndexFollowsTheVersionTier)
{
    struct Row
    {
        const char* version;
        int count;
    };
    // The rows sit on both sides of the limits 1.2, 2.81.1 and 3.1.2. An empty version still
    // yields a layout, the 26-source one, although the check itself ignores sources then.
    for (const Row row : {Row{"", 26}, Row{"1.1.9", 26}, Row{"1.2", 27}, Row{"2.81.0", 27}, Row{"2.81.1", 29},
                          Row{"3.1.10", 29}, Row{"3.1.2", 31}, Row{"10.0", 27}})
        EXPECT_EQ(GetTinctoSourceLayout(row.version).mSourceCount, row.count) << row.version;
    const TinctoSourceLayout& tier3 = GetTinctoSourceLayout("3.1.2");
    EXPECT_EQ(GetTinctoSourceIndex(tier3, 0.7f), 21);
    // 1.0 * 31 would be 31, one past the last index, so the result is held at 30.
    EXPECT_EQ(GetTinctoSourceIndex(tier3, 1.0f), 30);
    EXPECT_EQ(GetTinctoSourceIndex(tier3, -0.2f), 0);
    // Converting NaN to an integer is undefined in C++, so this input needs a defined answer of
    // its own: index 0.
    EXPECT_EQ(GetTinctoSourceIndex(tier3, NAN), 0);
}

} // namespace KeystrandTest
