/*
 * Checks the metadata rules by damaging a preset that passes them all and comparing the complete
 * set of issue codes, with their counts, against the expected one. Validate runs the check and
 * folds both reports into one map, in which the prefixes E and W keep error and warning codes
 * apart. Further tests cover the trimming of the comment, the bound on findings from a single
 * list, the splitting of words into tokens and the spelling check against a tiny dictionary
 * written on the spot.
 */
#include "jucecorvelllib/src/debug/PresetMetadataValidation.h"

#include "jucecorvelllib/src/Preset/vocabularies/TypeVocabularies.h"
#include "jucecorvelllib/src/debug/ValidationIssueTexts.h"
#include "tests/support/TestEnvironment.h"

#include <hunspell/hunspell.hxx>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace KeystrandTest
{
using namespace Corvell::JuceCorvellLib;
namespace fs = std::filesystem;

namespace
{
// Key of the clean preset; its type tree has to accept the type "Keys" with the subtype "Bells".
constexpr std::uint32_t kKey = 82;

// Has to satisfy each rule at once: the expected maps are complete, so a finding on this baseline
// would show up in nearly every row.
PresetData CleanPreset()
{
    // The arguments are pack, name, type and designer; pack and type merely share the text "Keys".
    PresetData preset(PresetDataId("Keys", "Soft Pad", "Keys", "Adair Amsel"));
    preset.mId.mSubtype = "Bells";
    preset.mId.mInstrumentKey = kKey;
    preset.mId.mVariationIndex = 0;
    preset.mId.mIsFactory = true;
    // Thirty characters with a capital first and a dot last. The table puts the length limit
    // between 19 characters, which warn, and 20, which pass.
    preset.mId.mComment = "A comment long enough to pass.";
    return preset;
}

/** Codes found, errors as +code and warnings as "W" + code, with their counts. */
std::map<std::string, std::size_t> Validate(PresetData& preset, bool& needsSave)
{
    PresetValidationReport errors("/p");
    PresetValidationReport warnings("/p");
    // Read from the preset, since a case may have changed it; the two trees must belong to the
    // same key.
    const std::uint32_t key = preset.mId.mInstrumentKey;
    // The list in braces holds the known packs. It contains the preset's own pack, so rows about
    // pack spelling do not also report a foreign pack; only the name "Other" is swapped for "Keys"
    // to provoke E24.
    ValidatePresetMetadata(errors, warnings, preset, GetTypeTree(key), GetCharacteristicTree(key), {preset.mId.mPackName == "Other" ? "Keys" : preset.mId.mPackName}, needsSave);
    std::map<std::string, std::size_t> found;
    // A code is entered even if its list is empty, which would show as a count of 0 and not equal
    // an expected map without that code.
    for (const auto& [code, issues] : errors.mIssues)
        found["E" + std::to_string(code)] = issues.size();
    for (const auto& [code, issues] : warnings.mIssues)
        found["W" + std::to_string(code)] = issues.size();
    return found;
}

struct MetadataCase
{
    const char* label;
    std::function<void(PresetData&)> change;
    // The complete result: a code that is found but not listed fails the row too.
    std::map<std::string, std::size_t> expected;
    bool needsSave = false;
};
} // namespace

TEST(PresetMetadataValidation, FindsEachRuleOnce)
{
    const std::vector<MetadataCase> cases{
        {"clean", [](PresetData&) {}, {}},
        {"legacy key is not checked", [](PresetData& p) { p.mId.mInstrumentKey = 3; p.mId.mIsFavorite = true; p.mId.mName = "x_y"; }, {}},
        {"user preset", [](PresetData& p) { p.mId.mIsFactory = false; }, {{"E8", 1}}, true},
        {"favourite", [](PresetData& p) { p.mId.mIsFavorite = true; }, {{"E9", 1}}, true},
        {"template without subtype", [](PresetData& p) { p.mId.mType = "Template"; p.mId.mSubtype.clear(); }, {}},
        {"template with a foreign subtype", [](PresetData& p) { p.mId.mType = "Template"; }, {{"E11", 1}}},
        {"empty subtype", [](PresetData& p) { p.mId.mSubtype.clear(); }, {{"E11", 1}}},
        {"unknown type", [](PresetData& p) { p.mId.mType = "Nope"; }, {{"E21", 1}}},
        {"unknown designer", [](PresetData& p) { p.mId.mSoundDesigner = "Adair"; }, {{"E22", 1}}},
        {"empty designer", [](PresetData& p) { p.mId.mSoundDesigner.clear(); }, {{"E22", 1}}},
        {"unknown artist", [](PresetData& p) { p.mId.mArtist = "Nobody"; }, {{"E23", 1}}},
        {"Default with a type and styles", [](PresetData& p)
         {
             p.mId.mName = "Default";
             p.mId.mSubtype.clear();
             // Two categories with one value each, yet the row expects three E10 findings, so that
             // count is not simply one per category.
             p.mId.mCharacteristics = {{"Characteristics", {"Analog"}}, {"Unknown", {"X"}}};
         },
         {{"E21", 1}, {"E11", 1}, {"E10", 3}}},
        {"foreign pack", [](PresetData& p) { p.mId.mPackName = "Other"; }, {{"E24", 1}}, true},
        {"two reserved parameters", [](PresetData& p)
         { p.mStringParameters = {{"a__STATE__RESERVED__", ""}, {"b__STATE__RESERVED__", ""}}; },
         {{"W15", 1}}},
        {"one-character comment", [](PresetData& p) { p.mId.mComment = "  x "; }, {{"W19", 1}}},
        {"short comment ending with ! after a digit", [](PresetData& p) { p.mId.mComment = "3 layers of strings!"; }, {}},
        {"19 characters", [](PresetData& p) { p.mId.mComment = "3 layers of string!"; }, {{"W18", 1}}},
        {"no final dot", [](PresetData& p) { p.mId.mComment = "A comment long enough to pass"; }, {{"W1", 1}}},
        {"lower first letter", [](PresetData& p) { p.mId.mComment = "a comment long enough to pass."; }, {{"W0", 1}}},
        {".IN comment of another key", [](PresetData& p) { p.mId.mComment = ".IN comment long enough."; }, {{"W0", 1}}},
        {"pack word in lower case", [](PresetData& p) { p.mId.mPackName = "Deep house"; }, {{"E17", 1}}},
        {"pack stop words", [](PresetData& p) { p.mId.mPackName = "Drums and Bass"; }, {}},
        {"pack underscore", [](PresetData& p) { p.mId.mPackName = "Deep_House"; }, {{"E6", 1}}},
        {"trademark word", [](PresetData& p) { p.mId.mName = "Big MOOG Pad"; }, {{"E28", 1}}},
        {"pack of 24 bytes", [](PresetData& p) { p.mId.mPackName = std::string(24, 'A'); }, {}},
        {"pack of 25 bytes", [](PresetData& p) { p.mId.mPackName = std::string(25, 'A'); }, {{"E20", 1}}},
        {"name with ( and )", [](PresetData& p) { p.mId.mName = "Pad ( Soft )"; }, {{"E2", 1}, {"E3", 1}}},
        {"name underscore", [](PresetData& p) { p.mId.mName = "Soft_Pad"; }, {{"E4", 1}}},
        {"exempt name words", [](PresetData& p) { p.mId.mName = "Pad d'Amour wKeys dBs '80s (Soft) (2) 3am"; }, {}},
        {"w/ counts as lower case", [](PresetData& p) { p.mId.mName = "Pad w/ Strings"; }, {{"E5", 1}}},
        {"lower words once", [](PresetData& p) { p.mId.mName = "soft pad"; }, {{"E5", 1}}},
    };
    for (const auto& c : cases)
    {
        // Rebuilt for each row, because both the change and the check write to the preset.
        PresetData preset = CleanPreset();
        c.change(preset);
        bool needsSave = false;
        // Must run before the next line, since Validate is what sets needsSave.
        EXPECT_EQ(Validate(preset, needsSave), c.expected) << c.label;
        EXPECT_EQ(needsSave, c.needsSave) << c.label;
    }
}

TEST(PresetMetadataValidation, TheCommentIsTrimmedInPlace)
{
    PresetData preset = CleanPreset();
    // Blanks, a tab and a line break on the outside only. The empty result shows that trimming
    // happens before the rules on first letter and last character, which would otherwise give W0
    // and W1.
    preset.mId.mComment = " \t A comment long enough to pass. \n";
    bool needsSave = false;
    EXPECT_TRUE(Validate(preset, needsSave).empty());
    EXPECT_EQ(preset.mId.mComment, "A comment long enough to pass.");
}

TEST(PresetMetadataValidation, FindingsFromOneOfThePresetsListsStopAtTheBound)
{
    // Each finding carries a copy of the preset: one per value of a crafted list of a million
    // values would have asked for terabytes.
    const std::size_t many = 4 * kMaxFindingsPerList;
    PresetData preset = CleanPreset();
    // The values alternate between two unknown categories, so each category alone holds twice the
    // bound. A total of exactly the bound shows that it covers the whole list and not each
    // category.
    for (std::size_t i = 0; i < many; ++i)
        preset.mId.mCharacteristics["Unknown " + std::to_string(i % 2)].push_back("X" + std::to_string(i));
    preset.mId.mName = "Default";
    preset.mId.mType = "Template";
    preset.mId.mSubtype.clear();
    bool needsSave = false;
    const auto found = Validate(preset, needsSave);
    // Stops the test here if the code is missing; at() would throw.
    ASSERT_EQ(found.count("E10"), 1u);
    EXPECT_EQ(found.at("E10"), kMaxFindingsPerList);
}

TEST(SpellingTokens, SplitAsTheCheckReadsThem)
{
    // Enclosing punctuation is peeled off repeatedly, as "(great)." loses both its bracket and its
    // dot. A word is split at its first slash only, so "a/b/c" gives "a" and "b/c", and a slash at
    // either end stays. A single character is kept even if it is a quote mark.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
        {"(great).", {"great"}}, {"piano/organ", {"piano", "organ"}}, {"/slash", {"/slash"}}, {"end/", {"end/"}},
        {"\"quoted\"", {"quoted"}}, {"[a]", {"a"}}, {"word,", {"word"}}, {"x", {"x"}}, {"'", {"'"}},
        {"a/b/c", {"a", "b/c"}},
    };
    for (const auto& [word, tokens] : cases)
        EXPECT_EQ(SplitSpellingTokens(word), tokens) << word;
}

TEST(CommentSpelling, RecordsEachMisspelledTokenWithSuggestions)
{
    const fs::path folder = MakeTempFolder("dictionary");
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before Hunspell opens it. The TRY letters are those Hunspell tries when it builds
    // suggestions; the "a" turns "orgn" into "organ".
    std::ofstream(folder / "en_US.aff") << "SET UTF-8\nTRY esianrtolcdugmphbyfvkwz\n";
    // The first line of a .dic file is its word count, here 4.
    std::ofstream(folder / "en_US.dic") << "4\nwarm\npad\npiano\norgan\n";
    Hunspell checker((folder / "en_US.aff").string().c_str(), (folder / "en_US.dic").string().c_str());

    PresetData preset = CleanPreset();
    // "Warm" passes as the capitalised form of "warm", and "piano/orgn" is judged in halves, of
    // which only the second is wrong. Nothing in the dictionary is close to "qqqq", so its finding
    // has no arrow.
    preset.mId.mComment = "Warm padd, piano/orgn qqqq.";
    PresetValidationReport report("/p");
    CheckCommentSpelling(report, preset, checker);
    // ASSERT, because the next lines index the list. The findings follow the order of the words in
    // the comment.
    ASSERT_EQ(report.Count(43), 3u);
    EXPECT_EQ(report.mIssues[43][0].mDetail, "Soft Pad: padd -> (pad)");
    EXPECT_EQ(report.mIssues[43][1].mDetail, "Soft Pad: orgn -> (organ)");
    EXPECT_EQ(report.mIssues[43][2].mDetail, "Soft Pad: qqqq");

    std::string longComment;
    // The same wrong word twice as often as the bound allows: repeats are recorded one by one
    // until the bound stops them.
    for (std::size_t i = 0; i < 2 * kMaxFindingsPerList; ++i)
        longComment += "qqqq ";
    preset.mId.mComment = longComment;
    PresetValidationReport bounded("/p");
    CheckCommentSpelling(bounded, preset, checker);
    EXPECT_EQ(bounded.Count(43), kMaxFindingsPerList);

    // The comment still consists of wrong words, so the empty report can only come from the key
    // being skipped.
    preset.mId.mInstrumentKey = 16;
    PresetValidationReport skipped("/p");
    CheckCommentSpelling(skipped, preset, checker);
    EXPECT_TRUE(skipped.IsEmpty());
}

} // namespace KeystrandTest
