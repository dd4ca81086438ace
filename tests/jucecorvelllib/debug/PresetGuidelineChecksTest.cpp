/*
 * Runs small presets through RunGuidelineChecks and compares the warnings, the errors, the save
 * flag and the repaired values with a table of expectations. A row starts from CheckedPreset for
 * its instrument key, gets its whole parameter map replaced, may be altered by a callback, and is
 * then checked once. Expected texts pass through GuidelineText and FailureText and are compared as
 * ordered lists, so the order of texts in a row matters. A second test pins the exact float
 * comparison of choice values, which is why the table builds many values as products instead of
 * rounded decimals.
 */
#include "jucecorvelllib/src/debug/PresetGuidelineChecks.h"

#include "jucecorvelllib/src/debug/ValidationIssueTexts.h"
#include "tests/jucecorvelllib/debug/ValidationTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

namespace KeystrandTest
{
using namespace Corvell::JuceCorvellLib;

namespace
{
using Values = std::map<std::string, float>;

// One table row. Rows fill the fields by position and may stop after the failures, since the last
// three have defaults; a field inserted in the middle would shift the existing rows.
struct GuidelineCase
{
    const char* label;
    // Goes to CheckedPreset and so decides which instrument's rules the row meets.
    std::uint32_t key;
    // Becomes the complete parameter map of the preset: a parameter not named here is absent, not
    // at some default.
    Values values;
    std::vector<std::string> guidelines; ///< warnings, in order
    std::vector<std::string> failures;   ///< errors, in order
    // True in the rows whose check also changes the preset. A rule that only warns, such as the
    // mod wheel one, leaves it false.
    bool needsSave = false;
    Values after = {}; ///< values the preset must end with
    // Changes what the value map cannot express: the preset's identity, its children or its string
    // parameters. Left empty in rows that need none of these.
    std::function<void(PresetData&)> setUp = {};
};

// The smallest float above 0.8f. A slot holding it counts as free while one holding 0.8f does not,
// so the pair pins the boundary to a single float step.
const float kFreeFirInput = std::nextafter(0.8f, 1.0f);
// Source choices are multiples of 0.037037037f: envelope e is multiple 10 + e, so envelope 1 is
// about 0.4074, and LFO 1 is multiple 16, about 0.5926. The product is kept in the code because a
// rounded literal could differ in its last bit.
const float kEnvelope1 = 11.0f * 0.037037037f;
const float kEnvelope2 = 12.0f * 0.037037037f;
const float kLfo1 = 16.0f * 0.037037037f;

// Puts envelopes 1 to 5 on slots 1 to 5 as sources 11 to 15 without setting a destination. No
// envelope is then left to assign, and none reaches the filter, so the row expects failures in
// place of a repair.
Values CedarAllEnvelopesUsed()
{
    Values values;
    for (int e = 1; e <= 5; ++e)
        values["Voice1_ModSlot" + std::to_string(e) + "_src"] = static_cast<float>(10 + e) * 0.037037037f;
    return values;
}

// Entries of b replace those of a with the same name. Since a is taken by value, the shared
// constants stay unchanged for later rows.
Values Merge(Values a, const Values& b)
{
    for (const auto& [name, value] : b)
        a[name] = value;
    return a;
}

// Baseline without findings for key 3: the routed row uses it unchanged and expects empty lists.
const Values kHealthyFir{{"MODULATION01_INPUT", 0.53333336f}, {"MODULATION01_OUTPUT", 0.31428573f}, {"TRAPPE_MODUL", 1.0f}};
// Holds the wheel routing and the two FX slots whose absence gives five errors in the row without
// them. Polyphony rows merge their own values over it, so that only the comparison of poly and
// unison can report.
const Values kHealthyPoly{{"ModMatrixAmount_Src8_Dest5", 0.7f}, {"ModMatrixDest5", 0.2f}, {"FX1_ModuleType", 0.3f},
                          {"FX1_Bypass", 1.0f}, {"FX2_ModuleType", 0.3f}, {"FX2_Bypass", 1.0f}, {"Polyphony", 0.9f}};
// Envelope 1, envelope 2 and LFO 1 on slots 1 to 3. The repair row moves slot 1's destination to
// 0.9, which breaks the filter routing but keeps envelopes 1 and 2 in use; envelope 3 is therefore
// the first unused one and lands on slot 4 as 13 * 0.037037037f.
const Values kCedarRouted{{"Voice1_ModSlot1_src", kEnvelope1}, {"Voice1_ModSlot1_dest", 0.17021276f},
                          {"Voice1_ModSlot2_src", kEnvelope2}, {"Voice1_ModSlot2_dest", 0.212766f},
                          {"Voice1_ModSlot3_src", kLfo1}, {"Voice1_ModSlot3_dest", 0.148936f}};
} // namespace

TEST(PresetGuidelineChecks, EachInstrumentRuleReportsRepairsAndFails)
{
    // Some rows hide a detail. The suggested poly is the product of both counts: unison 5 with
    // poly 2 gives 10, unison 3 with poly 1 gives 3. The macro name is built with length 12
    // because its text has 11 characters and the trailing NUL must stay in the string; without the
    // length it would be cut off.
    const std::vector<GuidelineCase> cases{
        // Fir
        {"fir routed", 3, kHealthyFir, {}, {}},
        {"fir: free slots 2 and 6, the highest is used", 3,
         {{"MODULATION02_INPUT", kFreeFirInput}, {"MODULATION06_INPUT", kFreeFirInput}, {"TRAPPE_MODUL", 1.0f}},
         {"LFO must be connected on CUTOFF on modulation matrix (Slot 6 Available)"}, {}, true,
         {{"MODULATION06_INPUT", 0.53333336f}, {"MODULATION06_AMOUNT", 0.5f}, {"MODULATION06_OUTPUT", 0.31428573f},
          {"MODULATION02_INPUT", kFreeFirInput}}},
        {"fir: 0.8 itself is not a free slot; matrix off; mod wheel", 3,
         {{"MODULATION03_INPUT", 0.8f}, {"VST3_CtrlModWheel", 1.0f}},
         {"LFO must be connected on CUTOFF on modulation matrix", "Modulation Matrix OFF", "Mod Wheel activated 1.000000"},
         {}, false, {{"MODULATION03_INPUT", 0.8f}}},
        {"fir template is not checked", 3, {}, {}, {}, false, {}, [](PresetData& p) { p.mId.mType = "Template"; }},
        // Key 7
        {"mod wheel of key 7", 7, {{"VST3_CtrlModWheel", 0.25f}}, {"Mod Wheel activated 0.250000"}, {}},
        {"key 7 template", 7, {{"VST3_CtrlModWheel", 0.25f}}, {}, {}, false, {}, [](PresetData& p) { p.mId.mType = "Template"; }},
        // Elm
        {"elm routed by a matrix source at 1.0", 8, {{"Modulation 3 Source", 1.0f}}, {}, {}},
        {"elm routed by the filter", 8, {{"VCF Modulation Source", 0.1f}}, {}, {}},
        {"elm vco1 at its neutral mix is not routed; slot 3 takes the LFO", 8,
         {{"VCO1 Modulation Source", 0.3f}, {"VCO1 Mix", 0.5f}, {"Modulation 1 Source", 0.5f}, {"Modulation 2 Source", 0.5f}},
         {"LFO not connected on modulation matrix / filter / vco1 / vco2"}, {}, true,
         {{"Modulation 3 Source", 0.875f}, {"Modulation 3 Amount", 0.5f}, {"Modulation 3 Destination", 0.30769232f},
          {"Modulation 4 Source", 0.0f}}},
        {"elm without an empty slot", 8,
         {{"Modulation 1 Source", 0.5f}, {"Modulation 2 Source", 0.5f}, {"Modulation 3 Source", 0.5f},
          {"Modulation 4 Source", 0.5f}, {"Modulation 5 Source", 0.5f}, {"Modulation 6 Source", 0.5f},
          {"Modulation 7 Source", 0.5f}, {"Modulation 8 Source", 0.5f}},
         {"LFO not connected on modulation matrix / filter / vco1 / vco2"}, {"LFO not connected - no empty slot"}},
        // Hazel
        {"hazel LFO off in synth mode", 6, {{"SYNTH_MODE", 1.0f}, {"MATRIX_AMOUNT1", 0.4f}}, {"LFO not connected"}, {}, true,
         {{"MATRIX_LINE_1", 64.0f}, {"MATRIX_AMOUNT1", 0.0f}}},
        {"hazel outside synth mode", 6, {{"SYNTH_MODE", 0.0f}}, {}, {}},
        // Juniper
        {"juniper sustain without pedal", 4, {{"SUSTAIN_TIME", 0.4f}, {"DEPTH_CHORUS", 0.1f}},
         {"Sustain Time defined but Pedal not activated"}, {}},
        {"juniper sustain time 0 is repaired; chorus all off", 4, {},
         {"Sustain Time = 0, No Sustain Effect",
          "Chorus Off / Tremolo Off / Depth = 0. Set the depth to a value > 0 to improve efficiency into Patchery"},
         {}, true, {{"SUSTAIN_TIME", 1.0f}, {"PEDALE_SUSTAIN_ON", 1.0f}}},
        // Key 5
        {"envelope amounts empty", 5, {}, {"Amount ADSR empty"}, {}},
        {"an envelope amount set", 5, {{"AMOUNT_AM_EXP_VCA", 0.2f}}, {}, {}},
        // Cedar
        {"cedar fully routed", 13, kCedarRouted, {}, {}},
        {"cedar: the first unused envelope goes to an empty slot", 13,
         Merge(kCedarRouted, {{"Voice1_ModSlot1_dest", 0.9f}, {"Voice1_LFO2_Input", 0.0f}}),
         {"No Envelope assigned to filter"}, {}, true,
         // Envelopes 1 and 2 feed slots 1 and 2; slot 4 is the first empty one.
         {{"Voice1_ModSlot4_src", 13.0f * 0.037037037f}, {"Voice1_ModSlot4_dest", 0.14893617f},
          {"Voice1_ModSlot4_amount", 0.5f}, {"Voice1_Env3_Decay", 0.41269842f}, {"Voice1_Env3_Amp", 1.0f},
          {"Voice1_Env3_Attack", 0.0f}}},
        {"cedar with every envelope in use", 13, CedarAllEnvelopesUsed(),
         {"No Envelope assigned to filter", "No LFO as input of CUTOFF on modulation"},
         {"No Env mapped on Filter Freq/Res - no Env available", "No Env mapped on VCA2"}},
        // Larch
        {"larch with nine voices among ten slots", 26, {}, {"More than 8 Voices defined, cannot access all voices level in Patchery (8 faders available)"}, {},
         false, {}, [](PresetData& p) { p.mChildren.assign(10, PresetDataId("Pack", "Voice")); p.mChildren[3].mName = "Empty"; }},
        {"larch with nine slots is not checked", 26, {}, {}, {}, false, {},
         [](PresetData& p) { p.mChildren.assign(9, PresetDataId("Pack", "Voice")); }},
        // Key 25
        {"default macro names", 25, {}, {"Default Macro. Probably no real effect => please make sure the macros are well connected and update the name to what the macro do"}, {},
         false, {}, [](PresetData& p) { p.SetStringParameter("Macro 4 Name", std::string("Mods Env RM\0", 12)); }},
        {"own macro names", 25, {}, {}, {}, false, {}, [](PresetData& p) { p.SetStringParameter("Macro 3 Name", "Carr Env"); }},
        // Piano
        {"piano: band 2 at neutral gain gets Q 0.1, an active band with gain is left alone", 28,
         {{"Equalizer Low Shelf Active", 1.0f}, {"Equalizer High Shelf Active", 1.0f},
          {"Equalizer Band 1 Gain", 0.7f}, {"Equalizer Band 1 Active", 1.0f}, {"Equalizer Band 1 Q", 0.3f},
          {"Equalizer Band 2 Gain", 0.5f}, {"Equalizer Band 2 Q", 0.3f},
          {"Equalizer Band 3 Gain", 0.7f}, {"Equalizer Band 3 Active", 1.0f}},
         {"Bad Equalizer Band 2 Q default value -> set to 0.1f"}, {}, true,
         {{"Equalizer Band 2 Q", 0.1f}, {"Equalizer Band 1 Q", 0.3f}}},
        {"piano shelves off", 28,
         {{"Equalizer Band 1 Q", 0.1f}, {"Equalizer Band 2 Q", 0.1f}, {"Equalizer Band 3 Q", 0.1f}},
         {"Equalizer Low Shelf Not Active", "Equalizer High Shelf Not Active"}, {}, true,
         {{"Equalizer Low Shelf Active", 1.0f}, {"Equalizer Low Shelf Gain", 0.5f}, {"Equalizer High Shelf Gain", 0.5f}}},
        // Key 59
        {"stereo pan on pedal 1", 59, {{"Stavrok_Pedal1_ModuleType", 0.6f}}, {}, {}},
        {"no stereo pan", 59, {{"Stavrok_Pedal2_ModuleType", 0.5f}}, {"No Stereo Pan defined as FW (needed for macro Movement"}, {}},
        // Key 51
        {"poly 2 under unison 5", 51, Merge(kHealthyPoly, {{"Polyphony", 0.15f}, {"UnisonNb", 0.5f}}),
         {"Uni = 5 and poly = 2. You should consider changing the poly to 10"}, {}},
        {"poly 10 is not compared", 51, Merge(kHealthyPoly, {{"UnisonNb", 1.0f}}), {}, {}},
        {"poly and unison 4 without unison", 51, Merge(kHealthyPoly, {{"Polyphony", 0.35f}, {"UnisonNb", 0.375f}}),
         {"Poly and unison are equal to 4. Maybe switch to 8/8 configuration"}, {}},
        {"a non-finite polyphony counts as the lowest", 51, Merge(kHealthyPoly, {{"Polyphony", NAN}, {"UnisonNb", 0.25f}}),
         {"Uni = 3 and poly = 1. You should consider changing the poly to 3"}, {}},
        {"poly preset without wheel and FX", 51, {{"Polyphony", 0.9f}}, {},
         {": Modwheel is not assigned", ": No FX is selected on slot 1", ": FX 1 is bypassed",
          ": No FX is selected on slot 2", ": FX 2 is bypassed"}},
        {"poly default preset", 51, {}, {}, {}, false, {}, [](PresetData& p) { p.mId.mName = "Default"; }},
        // Another instrument
        {"no rule for the product", 82, {}, {}, {}},
    };

    for (const auto& test : cases)
    {
        // A fresh preset for each row, because the check repairs the preset it is given.
        PresetData preset = CheckedPreset(test.key);
        // Must come before setUp, which works on the finished preset.
        preset.mParameters = test.values;
        // Calling an empty std::function would throw.
        if (test.setUp)
            test.setUp(preset);
        // Separate reports for errors and warnings, passed on in this order. Both kinds of finding
        // carry kIssueGuideline, so only the report they land in tells them apart.
        PresetValidationReport errors("/p"), warnings("/p");
        bool needsSave = false;
        RunGuidelineChecks(errors, warnings, preset, needsSave);
        std::vector<Finding> guidelines, failures;
        for (const std::string& text : test.guidelines)
            guidelines.emplace_back(kIssueGuideline, GuidelineText(preset, text));
        for (const std::string& text : test.failures)
            failures.emplace_back(kIssueGuideline, FailureText(preset, text));
        // Vector equality also catches an extra, missing or reordered finding. EXPECT with the
        // label lets the remaining rows run after a failure.
        EXPECT_EQ(Findings(warnings), guidelines) << test.label;
        EXPECT_EQ(Findings(errors), failures) << test.label;
        EXPECT_EQ(needsSave, test.needsSave) << test.label;
        // Only the listed names are checked. operator[] yields 0.0f for an absent parameter, so an
        // expected 0.0f, as for "Modulation 4 Source", holds whether the entry is zero or not
        // there.
        for (const auto& [name, value] : test.after)
            EXPECT_EQ(preset.mParameters[name], value) << test.label << ": " << name;
    }
}

// Guards against replacing the exact comparison with a tolerance, which would also accept
// neighbouring floats.
TEST(PresetGuidelineChecks, ChoiceValuesAreComparedBitForBit)
{
    // The same product computed twice gives the same bits, so the second choice matches. The zeros
    // fill the list up to five.
    EXPECT_TRUE(IsOneOfFiveValues(12.0f * 0.037037037f, {11.0f * 0.037037037f, 12.0f * 0.037037037f, 0, 0, 0}));
    // One float step above 0.5f, about 0.50000006, must already be refused.
    EXPECT_FALSE(IsOneOfFiveValues(std::nextafter(0.5f, 1.0f), {0.5f, 0, 0, 0, 0}));
}

} // namespace KeystrandTest
