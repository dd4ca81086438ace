/*
 * Table-driven checks of free functions that turn preset names, instrument keys and stored paths
 * into one another. Each test stands alone: a row holds an input and its expected result, a loop
 * feeds every row to the function, and the text streamed after an expectation names the row that
 * failed. The path tests are the ones that touch the disk, through temporary folders. Where two
 * functions depend on one another, such as making a name and validating it, the tests pin that
 * they agree.
 */
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/Preset/PresetFolders.h"
#include "jucecorvelllib/src/PresetBrowser/NameRules.h"
#include "jucecorvelllib/src/Preset/PresetPartNames.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{

using namespace Corvell::JuceCorvellLib;
namespace fs = std::filesystem;

TEST(PresetPathNames, OnlyOnePlainComponentIsValid)
{
    // The name with a nul needs the explicit length 3: built from a plain literal it would end at
    // the nul and become "a", which is valid. "CON" and "lpt1" are device names on Windows,
    // refused here whatever their case.
    const std::pair<std::string, bool> cases[] = {
        {"Warm Pad", true},   {"Pad_2 (old)", true}, {"", false},       {".", false},
        {"..", false},        {"a/b", false},        {"a\\b", false},   {std::string("a\0b", 3), false},
        {"tab\there", false}, {"line\nbreak", false}, {" lead", false}, {"trail ", false},
        {".hidden", false},   {"end.", false},       {"CON", false},    {"lpt1", false},
    };
    for (const auto& [name, valid] : cases)
        EXPECT_EQ(IsValidPresetPathName(name), valid) << '"' << name << '"';
}

TEST(PresetPathNames, HostileNamesBecomeOneValidComponent)
{
    // Separators and control characters each become one underscore, then dots and spaces at the
    // ends go. So "../../etc" turns into ".._.._etc" and, without its leading dots, into
    // "_.._etc"; the dots in the middle stay. "  .. " has nothing left after that and takes the
    // fallback.
    const std::pair<std::string, std::string> cases[] = {
        {"Warm", "Warm"},
        {"../../etc", "_.._etc"},
        {"a/b\\c", "a_b_c"},
        {std::string("nul\0x", 5), "nul_x"},
        {"  .. ", "Fallback"},
        {"", "Fallback"},
        {"con", "con_"},
        {"\x01\x02", "__"},
        {" Pad. ", "Pad"},
    };
    for (const auto& [name, expected] : cases)
    {
        const std::string made = MakeValidPresetPathName(name, "Fallback");
        EXPECT_EQ(made, expected) << '"' << name << '"';
        // The result must pass the validator as well, so a rule added to one function has to be
        // added to the other.
        EXPECT_TRUE(IsValidPresetPathName(made)) << '"' << name << '"';
    }
}

TEST(PresetPathNames, PathsStayUnderTheirRoot)
{
    const fs::path root = KeystrandTest::MakeTempFolder("root");
    fs::create_directories(root / "inside");
    const fs::path outside = KeystrandTest::MakeTempFolder("outside");
    // By its text this link lies under the root, but it resolves to the other folder. Its row
    // fails if paths are compared without resolving links.
    fs::create_directory_symlink(outside, root / "link");

    // Folders that don't exist yet are accepted, and ".." is accepted as long as the result stays
    // below the root. The root itself isn't under itself. The "-sibling" row shares the root's
    // leading characters, so a plain string prefix test would wrongly accept it.
    const std::pair<fs::path, bool> cases[] = {
        {root / "inside" / "file", true},
        {root / "new" / "deeper" / "file", true},
        {root / "inside" / ".." / "file", true},
        {root, false},
        {root / "", false},
        {root / ".." / "other", false},
        {root / "inside" / ".." / ".." / "file", false},
        {root / "link" / "file", false},
        {fs::path(root.string() + "-sibling") / "file", false},
        {{}, false},
    };
    for (const auto& [path, under] : cases)
        EXPECT_EQ(IsPathUnderRoot(path, root), under) << path;
    EXPECT_FALSE(IsPathUnderRoot(root / "file", {}));
    // A root of "/" holds every path: it stands for no root.
    EXPECT_FALSE(IsPathUnderRoot("/etc", "/"));
    // ".." at "/" stays at "/", so enough steps up from the temporary folder arrive there. Such a
    // root must be refused just like "/" written out.
    EXPECT_FALSE(IsPathUnderRoot(root / "file", root / ".." / ".." / ".." / ".." / ".." / ".." / ".."));
}

TEST(InstrumentNames, KeysToNamesAndBack)
{
    EXPECT_EQ(GetInstrumentTableName(82), "Keystrand");
    EXPECT_EQ(GetInstrumentTableName(102), "");
    // Key 13 gives the short name "WDL", and a second call turns that into "Wendral". The way back
    // to 13 starts from "Wendral".
    EXPECT_EQ(GetInstrumentNameWithRenames(13), "WDL");
    EXPECT_EQ(GetInstrumentNameWithRenames(82), "Keystrand");
    EXPECT_EQ(GetInstrumentNameWithRenames(500), "");
    EXPECT_EQ(GetRenamedInstrumentName("WDL"), "Wendral");
    EXPECT_EQ(GetRenamedInstrumentName("Unknown"), "Unknown");
    EXPECT_EQ(GetInstrumentKeyFromName("Wendral"), 13u);
    // 0 is the answer for no match, so it can't be told apart from a real key 0.
    EXPECT_EQ(GetInstrumentKeyFromName(""), 0u);
    EXPECT_EQ(GetInstrumentKeyFromName("wendral"), 0u) << "names compare case-sensitively";
    EXPECT_EQ(GetProductName(), "Keystrand");
}

TEST(InstrumentNames, DisplayNames)
{
    struct Case
    {
        std::uint32_t mKey;
        bool mWithGeneration;
        const char* mExpected;
    };
    // Without the generation, key 28 keeps the space before the dropped number: "Brindle 2"
    // becomes "Brindle ". Key 16 has that same text even with the generation, so "Brindle " maps
    // back to 16 and never to 28.
    const Case cases[] = {
        {0, true, ""},          {102, true, ""},           {1000, false, ""},
        {28, true, "Brindle 2"}, {28, false, "Brindle "},  {16, true, "Brindle "},
        {15, true, "Halcyra Suite"}, {22, true, "Ossory Works"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetInstrumentDisplayName(c.mKey, c.mWithGeneration), c.mExpected) << c.mKey;
    EXPECT_EQ(GetInstrumentKeyFromDisplayName("Brindle 2"), 28u);
    EXPECT_EQ(GetInstrumentKeyFromDisplayName("Brindle "), 16u) << "the first key of that display name";
    EXPECT_EQ(GetInstrumentKeyFromDisplayName("Nothing"), 0u);
}

TEST(InstrumentNames, PartParameterNames)
{
    struct Case
    {
        std::uint32_t mPart;
        std::uint32_t mKey;
        const char* mPrefix;
        const char* mLabel;
    };
    // Where both carry a number, the Patch and Voice prefixes count from 0 and their labels from
    // 1: part 11 of key 13 is "Voice11_" and "Voice 12". The Slot names use the part number
    // unchanged, and part 0 of key 60 has no name. Part 3 of key 50 gets a name although that key
    // has two slots.
    const Case cases[] = {
        {0, 60, "", ""},           {1, 60, "_Slot1_", "Part 1"}, {2, 1, "_Slot2_", "Part 2"},
        {3, 50, "_Slot3_", "Part 3"}, {0, 4, "Patch0_", "Patch 1"}, {0, 7, "PROG0_", "Upper"},
        {1, 7, "PROG1_", "Lower"}, {11, 13, "Voice11_", "Voice 12"}, {9, 26, "Voice9_", "Voice 10"},
        {1, 82, "", ""},
    };
    for (const Case& c : cases)
    {
        const auto [prefix, label] = MakePartParameterName(c.mPart, c.mKey);
        EXPECT_EQ(prefix, c.mPrefix) << c.mPart << " " << c.mKey;
        EXPECT_EQ(label, c.mLabel) << c.mPart << " " << c.mKey;
    }
    const std::pair<std::uint32_t, std::uint32_t> slots[] = {{1, 2}, {7, 2}, {50, 2}, {60, 2},
                                                             {13, 12}, {26, 10}, {82, 0}, {0, 0}};
    for (const auto& [key, count] : slots)
        EXPECT_EQ(GetContainerSlotCount(key), count) << key;
}

TEST(InstrumentNames, VariationEntries)
{
    EXPECT_EQ(CountVariationEntries({}), 1) << "key 0 alone";
    // Entries are compared as numbers, so " 13" with its leading space equals "13". The set is 0
    // and 13, hence 2.
    EXPECT_EQ(CountVariationEntries({"13", "13", " 13"}), 2) << "a repeated key counts once";
    EXPECT_EQ(CountVariationEntries({"82", "13"}), 3);
    // The index follows ascending keys and not the order of the list: 0, 13, 82 puts 82 at 2 and
    // 13 at 1.
    EXPECT_EQ(GetVariationEntry({"82", "13"}, 82), (std::pair<std::int32_t, std::string>{2, "Keystrand"}));
    EXPECT_EQ(GetVariationEntry({"82", "13"}, 13), (std::pair<std::int32_t, std::string>{1, "Wendral"}));
    EXPECT_EQ(GetVariationEntry({"82"}, 13), (std::pair<std::int32_t, std::string>{0, ""}));
    EXPECT_THROW(CountVariationEntries({"x"}), std::invalid_argument);
    EXPECT_THROW(CountVariationEntries({"99999999999"}), std::out_of_range);
    try
    {
        CountVariationEntries({"abc"});
    }
    catch (const std::invalid_argument& error)
    {
        // The standard leaves the text of this exception open, so the exact wording is pinned
        // here.
        EXPECT_STREQ(error.what(), "invalid stoi argument");
    }
}

TEST(GroupSuffix, StrippedByItsPatternWhateverTheNumberOfDigits)
{
    // A suffix is a space and at least one digit in brackets, after a name that isn't empty. Just
    // the last one goes, so "A (1) (2)" keeps its "(1)".
    const std::pair<std::string, std::string> cases[] = {
        {"Strings (3)", "Strings"}, {"Strings (12)", "Strings"}, {"Strings (104)", "Strings"},
        {"Strings", "Strings"},     {"Strings (x)", "Strings (x)"}, {"Strings ()", "Strings ()"},
        {"Strings(3)", "Strings(3)"}, {"(3)", "(3)"},           {"A (1) (2)", "A (1)"},
        {"", ""},
    };
    for (const auto& [name, stripped] : cases)
    {
        EXPECT_EQ(StripGroupSuffix(name), stripped) << name;
        EXPECT_EQ(HasGroupSuffix(name), name != stripped) << name;
    }
    // An existing suffix is replaced and not added to, also when the number of digits changes.
    EXPECT_EQ(SetGroupSuffix("Strings (9)", 10), "Strings (10)");
    EXPECT_EQ(SetGroupSuffix("Strings (10)", 2), "Strings (2)");
    EXPECT_EQ(SetGroupSuffix("Strings", 0), "Strings (0)");
}

} // namespace
