/*
 * Feeds single preset findings to the controller's FixIssue and checks its answer together with
 * what it leaves in the issue. A table of rows drives the first test: a row shapes a common issue,
 * FixIssue works on that same object, and the row's check reads the outcome from it. The macro
 * test needs a manager that can apply, repair and return a preset, so it uses its own stub. The
 * last test pins the title case check that decides whether a text counts as repaired.
 */
#include "jucecorvelllib/src/debug/SoundDesignerModeController.h"

#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/debug/PresetTitleCase.h"
#include "jucecorvelllib/src/debug/ValidationIssueTexts.h"

#include <gtest/gtest.h>

#include <functional>

namespace KeystrandTest
{
using namespace Corvell::JuceCorvellLib;

namespace
{
// Overrides nothing, so FixIssue meets the base manager's own behaviour. The macro bounds row
// relies on this and expects false.
class PlainManager : public IPresetManager
{
};

// One row of the table. The check runs whether or not the fix is expected to succeed, so rows that
// expect false also pin down what is left in the issue.
struct FixCase
{
    const char* label;
    int code;
    std::function<void(PresetValidationIssue&)> prepare;
    // False does not mean that nothing changed: "Pad (  soft)" loses one of its two blanks, and
    // the answer is still false because one remains.
    bool result;
    std::function<void(const PresetValidationIssue&)> check;
};

// The path ends in the pack folder and the preset name, so a fix that renames either one must show
// up there too. The original path starts out equal to it.
PresetValidationIssue MakeIssue(int code)
{
    PresetValidationIssue issue;
    issue.mCode = code;
    issue.mPreset = PresetData(PresetDataId("Keys", "Soft Pad", "Keys", "Tester"));
    issue.mPreset.mId.mInstrumentKey = 82;
    issue.mFilePath = "/root/Inst/User/Keys/Soft Pad";
    issue.mOriginalFilePath = issue.mFilePath;
    return issue;
}

auto Comment(const char* text)
{
    // Captures only the pointer, so the text must outlive the row. The string literals used in the
    // table do.
    return [text](PresetValidationIssue& issue) { issue.mPreset.mId.mComment = text; };
}
auto Name(const char* text)
{
    return [text](PresetValidationIssue& issue)
    {
        // Name and path change together here. A path left at "Soft Pad" would make ExpectName fail
        // even after a correct repair.
        issue.mPreset.mId.mName = text;
        issue.mFilePath = std::string("/root/Inst/User/Keys/") + text;
    };
}
auto ExpectComment(const char* text)
{
    return [text](const PresetValidationIssue& issue) { EXPECT_EQ(issue.mPreset.mId.mComment, text); };
}
auto ExpectName(const char* text)
{
    return [text](const PresetValidationIssue& issue)
    {
        // The name and the last path segment must agree after the fix, also in the rows where no
        // repair takes place.
        EXPECT_EQ(issue.mPreset.mId.mName, text);
        EXPECT_EQ(issue.mFilePath, std::string("/root/Inst/User/Keys/") + text);
    };
}
} // namespace

TEST(FixIssue, RepairsTheFindingInMemory)
{
    // A repaired text can still be refused: "pad (soft)" becomes "Pad (Soft)", but its second word
    // starts with a parenthesis, so the answer is false. Codes without a repair answer true and
    // leave the text alone.
    const std::vector<FixCase> cases{
        {"comment capital", kIssueCommentCapital, Comment("warm pad"), true, ExpectComment("Warm pad")},
        {"comment digit", kIssueCommentCapital, Comment("3 layers"), true, ExpectComment("3 layers")},
        {"comment dash", kIssueCommentCapital, Comment("-soft"), false, ExpectComment("-soft")},
        {"comment .IN of key 26", kIssueCommentCapital,
         [](PresetValidationIssue& issue)
         {
             // The leading ".IN" is accepted for key 26 only. The next row uses the same text with
             // key 82 and expects false. The text stays unchanged in both.
             issue.mPreset.mId.mComment = ".IN start";
             issue.mPreset.mId.mInstrumentKey = 26;
         },
         true, ExpectComment(".IN start")},
        {"comment .IN of another key", kIssueCommentCapital, Comment(".IN start"), false, ExpectComment(".IN start")},
        {"final dot", kIssueCommentFinalDot, Comment("Nice sound "), true, ExpectComment("Nice sound.")},
        {"final dot twice", kIssueCommentFinalDot, Comment("Nice sound. "), true, ExpectComment("Nice sound..")},
        {"open parenthesis", kIssueNameOpenParenthesisSpace, Name("Pad ( soft)"), true, ExpectName("Pad (soft)")},
        {"open parenthesis two blanks", kIssueNameOpenParenthesisSpace, Name("Pad (  soft)"), false,
         ExpectName("Pad ( soft)")},
        {"close parenthesis", kIssueNameCloseParenthesisSpace, Name("Pad (soft )"), true, ExpectName("Pad (soft)")},
        {"underscore", kIssueNameUnderscore, Name("Soft_Pad_2"), true, ExpectName("Soft Pad 2")},
        {"title case", kIssueNameWordCapital, Name("warm pad with strings"), true, ExpectName("Warm Pad with Strings")},
        {"title case parenthesis", kIssueNameWordCapital, Name("pad (soft)"), false, ExpectName("Pad (Soft)")},
        {"title case exception words", kIssueNameWordCapital, Name("and of"), true, ExpectName("and of")},
        {"title case keeps spacing", kIssueNameWordCapital, Name("two  blanks"), true, ExpectName("Two  Blanks")},
        {"pack underscore", kIssuePackUnderscore,
         [](PresetValidationIssue& issue)
         {
             // Underscores at the ends must vanish instead of leaving blanks: "_My_Keys_" becomes
             // "My Keys", in the pack name and in the folder.
             issue.mPreset.mId.mPackName = "_My_Keys_";
             issue.mFilePath = "/root/Inst/User/_My_Keys_/Soft Pad";
         },
         true,
         [](const PresetValidationIssue& issue)
         {
             EXPECT_EQ(issue.mPreset.mId.mPackName, "My Keys");
             EXPECT_EQ(issue.mFilePath, "/root/Inst/User/My Keys/Soft Pad");
         }},
        {"pack title case", kIssuePackWordCapital,
         [](PresetValidationIssue& issue)
         {
             issue.mPreset.mId.mPackName = "my bank of sounds";
             issue.mFilePath = "/root/Inst/User/my bank of sounds/Soft Pad";
         },
         true,
         [](const PresetValidationIssue& issue)
         {
             // "of" keeps its small letter between capitalised words, and the folder segment
             // follows the new pack name while the preset's file name stays.
             EXPECT_EQ(issue.mPreset.mId.mPackName, "My Bank of Sounds");
             EXPECT_EQ(issue.mFilePath, "/root/Inst/User/My Bank of Sounds/Soft Pad");
         }},
        {"factory flag", kIssueFactoryFlag, [](PresetValidationIssue&) {}, true,
         [](const PresetValidationIssue& issue)
         {
             // Setting the flag also moves the path from the User folder to the Factory folder.
             EXPECT_TRUE(issue.mPreset.mId.mIsFactory);
             EXPECT_EQ(issue.mFilePath, "/root/Inst/Factory/Keys/Soft Pad");
         }},
        {"favourite flag", kIssueFavoriteFlag, [](PresetValidationIssue& issue) { issue.mPreset.mId.mIsFavorite = true; },
         true, [](const PresetValidationIssue& issue) { EXPECT_FALSE(issue.mPreset.mId.mIsFavorite); }},
        {"parts on", kIssueMultiPartsOff,
         [](PresetValidationIssue& issue)
         {
             // Key 60 gets its parts switched on. The next row keeps key 82, where Part2_OnOff
             // stays at 0 although the answer is true.
             issue.mPreset.mId.mInstrumentKey = 60;
             // One part is already on at 0.7 and must keep that value; only the part at 0 is
             // raised to 1.
             issue.mPreset.mParameters = {{"Part1_OnOff", 0.7f}, {"Part2_OnOff", 0.0f}};
         },
         true,
         [](const PresetValidationIssue& issue)
         {
             EXPECT_EQ(issue.mPreset.mParameters.at("Part1_OnOff"), 0.7f);
             EXPECT_EQ(issue.mPreset.mParameters.at("Part2_OnOff"), 1.0f);
         }},
        {"parts of another key untouched", kIssueMultiPartsOff,
         [](PresetValidationIssue& issue) { issue.mPreset.mParameters = {{"Part2_OnOff", 0.0f}}; }, true,
         [](const PresetValidationIssue& issue) { EXPECT_EQ(issue.mPreset.mParameters.at("Part2_OnOff"), 0.0f); }},
        {"reserved state parameters", kIssueReservedStateParam,
         [](PresetValidationIssue& issue)
         { issue.mPreset.mStringParameters = {{"Name", "x"}, {"x__STATE__RESERVED__1", "y"}}; },
         true,
         [](const PresetValidationIssue& issue)
         {
             EXPECT_EQ(issue.mPreset.mStringParameters.size(), 1u);
             EXPECT_EQ(issue.mPreset.mStringParameters.count("Name"), 1u);
         }},
        {"macro bounds need a running instrument", kIssueMacroBounds, [](PresetValidationIssue&) {}, false,
         [](const PresetValidationIssue&) {}},
        {"guideline has no repair", kIssueGuideline, Name("soft_pad"), true, ExpectName("soft_pad")},
        {"code above 17 has no repair", 30, Name("soft_pad"), true, ExpectName("soft_pad")},
        {"empty name", kIssueNameUnderscore, Name(""), false, ExpectName("")},
        {"empty pack", kIssueFavoriteFlag,
         [](PresetValidationIssue& issue)
         {
             // With an empty pack name the fix is refused before the flag is cleared, so the
             // favourite flag must still be set afterwards.
             issue.mPreset.mId.mPackName.clear();
             issue.mPreset.mId.mIsFavorite = true;
         },
         false, [](const PresetValidationIssue& issue) { EXPECT_TRUE(issue.mPreset.mId.mIsFavorite); }},
    };

    // One controller with key 82 serves all rows. The rows for keys 26 and 60 still get their own
    // treatment, so the key in the issue decides.
    PlainManager manager;
    SoundDesignerModeController controller(&manager, 82);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        PresetValidationIssue issue = MakeIssue(c.code);
        c.prepare(issue);
        // Copied after prepare and before the fix, so the comparison below uses a value the fix
        // cannot reach.
        const std::string original = issue.mOriginalFilePath;
        EXPECT_EQ(controller.FixIssue(issue), c.result);
        c.check(issue);
        EXPECT_EQ(issue.mOriginalFilePath, original) << "fixes never change the recorded path";
    }
}

namespace
{
// An instrument that takes every preset and answers that it repaired the macros, whatever the
// repair left in its state.
class RepairingManager : public IPresetManager
{
public:
    // Keeps the preset, so that the repair and the later read work on the one under test.
    bool ApplyPresetData(const PresetData& preset) override
    {
        mRunning = preset;
        return true;
    }
    // Sets each parameter with "_MaxValue" in its name to mRepairedMax and reports success even
    // when that is 1.25. The answer alone therefore proves nothing to the caller.
    bool RepairMacroValues() override
    {
        for (auto& [name, value] : mRunning.mParameters)
            if (name.find("_MaxValue") != std::string::npos)
                value = mRepairedMax;
        return true;
    }
    PresetData GetCurrentPresetData() override { return mRunning; }

    PresetData mRunning;
    float mRepairedMax = 1.0f;
};
} // namespace

// FixIssue has to judge the state it reads back from the manager. At 1.25 the manager says true,
// yet the fix must answer false.
TEST(FixIssue, AMacroRepairCountsOnlyWhenNoRangeIsLeftOutOfBounds)
{
    const struct
    {
        const char* label;
        float repairedMax;
        bool result;
    } cases[] = {{"brought into bounds", 1.0f, true}, {"still out of bounds", 1.25f, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        RepairingManager manager;
        manager.mRepairedMax = c.repairedMax;
        SoundDesignerModeController controller(&manager, 82);
        PresetValidationIssue issue = MakeIssue(kIssueMacroBounds);
        // 1.5 differs from both repaired values, so the last expectation can only hold if the
        // manager's state was copied back into the issue.
        issue.mPreset.mParameters = {{"Macro1_MaxValue1", 1.5f}};
        issue.mPreset.mStringParameters = {{"Macro1_Mapped1", "1234"}};
        EXPECT_EQ(controller.FixIssue(issue), c.result);
        EXPECT_EQ(issue.mPreset.mParameters.at("Macro1_MaxValue1"), c.repairedMax);
    }
}

// A word that starts with a digit passes ("3rd Take"), one that starts with a parenthesis fails,
// and an empty text passes. "w", "and" and "m7" may stay small, but "pad" may not.
TEST(PresetTitleCase, ReCheckFailsOnWordsThatCannotStartWithACapital)
{
    const std::vector<std::pair<std::string, bool>> cases{
        {"Warm Pad", true}, {"warm", false}, {"(Soft)", false}, {"3rd Take", true}, {"3rd take", false}, {"", true}, {"(", false},
        {"pad w and m7", false}, {"Pad w and m7", true},
    };
    for (const auto& [text, clean] : cases)
        EXPECT_EQ(IsTitleCasePresetText(text), clean) << text;
    // There is no letter to raise, so the text must come back unchanged, although the check above
    // calls it not clean.
    std::string lone = "(";
    TitleCasePresetText(lone);
    EXPECT_EQ(lone, "(");
}

} // namespace KeystrandTest
