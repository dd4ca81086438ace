/*
 * Checks the report that collects preset problems by issue code, and the table of texts that
 * belongs to those codes. Presets built in memory are added under a code, and the resulting
 * entries are read straight from the report's map of lists. Later cases remove or resolve an entry
 * and look at what is left, so the order of entries within one code matters throughout. The last
 * case walks the code range of the texts and does not use a report.
 */
#include "jucecorvelllib/src/Preset/PresetValidationReport.h"

#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/debug/ValidationIssueTexts.h"

#include <gtest/gtest.h>

#include <set>

namespace KeystrandTest
{
using namespace Corvell::JuceCorvellLib;

namespace
{
// The instrument key is fixed at 82 and the factory flag picks the "Factory" or "User" part of the
// expected path. With key 82, pack "Keys" and name "Hard", a factory preset is expected at
// /presets/<folder of 82>/Factory/Keys/Hard.
PresetData MakePreset(const std::string& pack, const std::string& name, bool factory)
{
    PresetData preset(PresetDataId(pack, name, "Keys", "Tester"));
    preset.mId.mInstrumentKey = 82;
    preset.mId.mIsFactory = factory;
    return preset;
}
} // namespace

TEST(PresetValidationReport, AddIssueRecordsThePresetsPathTwice)
{
    PresetValidationReport report("/presets");
    report.AddIssue(kIssueNameUnderscore, "detail", MakePreset("Keys", "Soft_Pad", false));
    // A second preset under the same code is appended after the first, so index 0 stays Soft_Pad
    // and index 1 is Hard.
    report.AddIssue(kIssueNameUnderscore, "other", MakePreset("Keys", "Hard", true));
    ASSERT_EQ(report.Count(kIssueNameUnderscore), 2u);
    const auto& first = report.mIssues[kIssueNameUnderscore][0];
    const std::string expected = "/presets/" + GetInstrumentFolderName(82) + "/User/Keys/Soft_Pad";
    EXPECT_EQ(first.mFilePath, expected);
    EXPECT_EQ(first.mOriginalFilePath, expected);
    EXPECT_EQ(first.mDetail, "detail");
    EXPECT_EQ(first.mCode, kIssueNameUnderscore);
    EXPECT_EQ(first.mPreset.mId.mName, "Soft_Pad");
    EXPECT_EQ(report.mIssues[kIssueNameUnderscore][1].mFilePath,
              "/presets/" + GetInstrumentFolderName(82) + "/Factory/Keys/Hard");

    // A finding appended without a preset leaves the path and the preset name empty, so readers of
    // an entry must cope with both.
    report.AppendFinding(kPresetIssueCannotOpen, "bare");
    EXPECT_EQ(report.mIssues[kPresetIssueCannotOpen][0].mFilePath, "");
    EXPECT_EQ(report.mIssues[kPresetIssueCannotOpen][0].mPreset.mId.mName, "");
}

TEST(PresetValidationReport, RemoveIssueErasesOnlyTheFirstOfTheSameFile)
{
    PresetValidationReport report("/presets");
    const PresetData preset = MakePreset("Keys", "Pad", false);
    report.AddIssue(kIssueStyles, "a", preset);
    report.AddIssue(kIssueStyles, "b", preset);
    // This has to be a copy: RemoveIssue erases from the list it came from, and a reference into
    // that list would not survive the call.
    const PresetValidationIssue issue = report.mIssues[kIssueStyles][0];

    EXPECT_TRUE(report.RemoveIssue(issue));
    ASSERT_EQ(report.Count(kIssueStyles), 1u);
    EXPECT_EQ(report.mIssues[kIssueStyles][0].mDetail, "b");
    // The same copy, whose detail is "a", now removes the entry with detail "b", so entries are
    // matched by file within the code and not by their detail.
    EXPECT_TRUE(report.RemoveIssue(issue));
    EXPECT_EQ(report.mIssues.count(kIssueStyles), 0u) << "the last issue of a code takes the code along";
    EXPECT_TRUE(report.IsEmpty());
    EXPECT_FALSE(report.RemoveIssue(issue));
}

TEST(PresetValidationReport, ResolveIssueMovesThePresetsOtherIssuesOntoTheFix)
{
    PresetValidationReport report("/presets");
    const PresetData preset = MakePreset("Keys", "soft_pad", false);
    report.AddIssue(kIssueNameUnderscore, "underscore", preset);
    report.AddIssue(kIssueNameWordCapital, "capital", preset);
    report.AddIssue(kIssueNameWordCapital, "someone else", MakePreset("Keys", "other", false));

    // Only the name and the current path are changed on the copy. Its mOriginalFilePath still
    // holds the path from before the fix, which is the path the preset's other issues were
    // recorded with.
    PresetValidationIssue fixed = report.mIssues[kIssueNameUnderscore][0];
    fixed.mPreset.mId.mName = "soft pad";
    fixed.mFilePath = "/presets/new/soft pad";
    report.ResolveIssue(fixed);

    EXPECT_EQ(report.Count(kIssueNameUnderscore), 0u);
    // The capital issue of the fixed preset is updated in place and not removed, so the code still
    // has two entries and the unrelated preset stays second.
    ASSERT_EQ(report.Count(kIssueNameWordCapital), 2u);
    const auto& moved = report.mIssues[kIssueNameWordCapital][0];
    EXPECT_EQ(moved.mPreset.mId.mName, "soft pad");
    EXPECT_EQ(moved.mFilePath, "/presets/new/soft pad");
    // The original path moves along too, so the remaining issue no longer refers to the old file
    // at all.
    EXPECT_EQ(moved.mOriginalFilePath, "/presets/new/soft pad");
    EXPECT_EQ(report.mIssues[kIssueNameWordCapital][1].mPreset.mId.mName, "other");
}

TEST(PresetValidationReport, GuidelinesNameTheInstrument)
{
    struct Case
    {
        std::uint32_t key;
        bool failure;
        std::string expected;
    };
    // Key 150 has no name in the instrument table, which leaves empty brackets in front of the
    // preset name. The closing full stop is added by the report: "check this" goes in and "check
    // this." comes out.
    const std::vector<Case> cases{
        {82, false, "[" + GetInstrumentTableName(82) + "] Pad - check this."},
        {82, true, "[" + GetInstrumentTableName(82) + "] Pad (failed). check this."},
        {150, false, "[] Pad - check this."},
    };
    for (const auto& c : cases)
    {
        // A new report for each case keeps the count at exactly one.
        PresetValidationReport report("/presets");
        PresetData preset = MakePreset("Keys", "Pad", false);
        preset.mId.mInstrumentKey = c.key;
        if (c.failure)
            report.AddGuidelineFailure(preset, "check this");
        else
            report.AddGuideline(preset, "check this");
        ASSERT_EQ(report.Count(kIssueGuideline), 1u) << c.expected;
        EXPECT_EQ(report.mIssues[kIssueGuideline][0].mDetail, c.expected);
    }
}

TEST(ValidationIssueTexts, EveryCodeButFortyHasAText)
{
    std::set<int> codes;
    for (const auto& row : kValidationIssueMessages)
    {
        // insert reports false in its second member for a code already seen, so a duplicate row
        // fails here with its number.
        EXPECT_TRUE(codes.insert(row.mCode).second) << row.mCode;
        EXPECT_FALSE(row.mText.empty()) << row.mCode;
    }
    // Codes run from 0 to 46, which is 47 numbers, and 40 is left out, so 46 remain.
    EXPECT_EQ(codes.size(), 46u);
    EXPECT_EQ(codes.count(40), 0u);
    EXPECT_EQ(*codes.begin(), 0);
    EXPECT_EQ(*codes.rbegin(), 46);
    EXPECT_EQ(GetValidationIssueMessage(28), "The preset name shouldn't contain the word \"Moog\"");
    EXPECT_EQ(GetValidationIssueMessage(40), "");

    // The loop goes one step past both ends, to -1 and 47, so codes outside the table are covered
    // as well.
    for (int code = -1; code <= 47; ++code)
    {
        // The two ranges differ on purpose in what they cover: codes 0 to 9 and 15 have an
        // automatic fix but no description of it.
        EXPECT_EQ(!GetValidationFixDescription(code).empty(), code >= 10 && code <= 14) << code;
        EXPECT_EQ(HasAutomaticFix(code), code >= 0 && code <= 15) << code;
    }
}

} // namespace KeystrandTest
