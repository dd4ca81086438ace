/*
 * Checks how a numeric key selects the instrument or the effect vocabulary, and what the lookups
 * over the chosen tables return. One group of tests looks at the tables themselves: which tree a
 * key gets, the order in which its rows are visited, and the size and ends of each sampled row.
 * The parameterised suites feed single words to the functions that go from subtype to type, from
 * value to category, and from a list of types to display order. Expected words are spelled out
 * here, so a change to a table has to be made in these cases as well.
 */
#include "jucecorvelllib/src/Preset/vocabularies/TypeVocabularies.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

using namespace Corvell::JuceCorvellLib;

namespace
{

constexpr std::uint32_t kInstrument = 82; // a sampler
constexpr std::uint32_t kEffect = 44;     // a delay
// Belongs to neither family by itself; the tests below expect it to be treated as an instrument.
constexpr std::uint32_t kOutside = 102;

// Copies the words into owned strings, so that a list can be compared with an expected vector and
// printed when it differs.
std::vector<std::string> Words(WordList words)
{
    return {words.begin(), words.end()};
}

// Collects the row words in the order the tree visits them, which is what the byte order test
// relies on.
std::vector<std::string> RowWords(VocabularyTree tree)
{
    std::vector<std::string> words;
    for (const auto& row : tree)
        words.emplace_back(row.mWord);
    return words;
}

TEST(TypeVocabularies, FamilyFollowsEffectCategory)
{
    // Comparing data() checks that the very same table is handed out, not just one with equal
    // content.
    EXPECT_EQ(InstrumentTypeTree.data(), GetTypeTree(kInstrument).data());
    EXPECT_EQ(EffectTypeTree.data(), GetTypeTree(kEffect).data());
    // Key 0 and the outside key name no effect, so both fall back to the instrument tables.
    EXPECT_EQ(InstrumentTypeTree.data(), GetTypeTree(0).data());
    EXPECT_EQ(InstrumentTypeTree.data(), GetTypeTree(kOutside).data());
    EXPECT_EQ(InstrumentCharacteristicTree.data(), GetCharacteristicTree(kInstrument).data());
    EXPECT_EQ(EffectCharacteristicTree.data(), GetCharacteristicTree(kEffect).data());
    EXPECT_EQ(InstrumentCharacteristicTree.data(), GetCharacteristicTree(kOutside).data());
    // The bundled vocabularies must point at the same tables as the trees, so that both ways in
    // agree.
    EXPECT_EQ(InstrumentTypeTree.data(), kTypeVocabularies.mInstrumentTypes.data());
    EXPECT_EQ(EffectTypeTree.data(), kTypeVocabularies.mEffectTypes.data());
}

TEST(TypeVocabularies, InstrumentTypeNamesAreInByteOrder)
{
    const std::vector<std::string> expected = {"Bass",  "Brass & Winds", "Custom",   "Drums",         "Electric Piano",
                                               "Keys",  "Lead",          "Organ",    "Pad",           "Piano",
                                               "Sequence", "Sound Effects", "Strings", "Template", "Vocal"};
    EXPECT_EQ(expected, Words(GetTypeNames(kInstrument)));
}

TEST(TypeVocabularies, EffectTypeNamesBeginWithUpperCaseOrder)
{
    const auto names = Words(GetTypeNames(kEffect));
    // Must stop the test on a wrong size, since begin() + 8 below would run past the end of a
    // shorter list.
    ASSERT_EQ(18u, names.size());
    // Upper case letters sort before lower case ones in byte order: "EQ" precedes "Experimental"
    // because 'Q' is less than 'x', and "FX Chain" precedes "Filter" because 'X' is less than 'i'.
    const std::vector<std::string> head = {"Custom", "Delay", "Distortion", "Dynamics",
                                           "EQ",     "Experimental", "FX Chain", "Filter"};
    EXPECT_EQ(head, std::vector<std::string>(names.begin(), names.begin() + 8));
    EXPECT_EQ("Utilities", names.back());
}

struct TreeRowCase
{
    // Points into one of the row arrays and owns nothing.
    const VocabularyTreeRow* row;
    std::string word;
    std::size_t count;
    std::string first;
    std::string last;
};

TEST(TypeVocabularies, DefinedRowsMatchTheirFirstAndLastWords)
{
    // The indexes are positions in the row arrays, not in the trees. Styles is row 1 and Genres
    // row 2 here, while the characteristic trees visit Genres before Styles. Inserting a row in an
    // array therefore shifts the cases after it.
    const std::vector<TreeRowCase> cases = {
        {&kInstrumentTypeRows.front(), "Bass", 5, "Bass Line", "Sub Bass"},
        {&kInstrumentTypeRows[2], "Keys", 7, "Classic Synth Keys", "Mallets"},
        {&kInstrumentTypeRows[3], "Lead", 9, "Solo Lead", "Synced Lead"},
        {&kInstrumentTypeRows[5], "Drums", 11, "Clap", "Drum Loop"},
        {&kInstrumentTypeRows[12], "Vocal", 3, "Real Choir", "Vocoder"},
        {&kEffectTypeRows.front(), "EQ", 9, "Classic EQ", "Vocal Presence"},
        {&kEffectTypeRows[1], "Filter", 12, "Bandpass", "Wah FX"},
        {&kEffectTypeRows[3], "Reverb", 14, "Ambience Reverb", "Studio Reverb"},
        {&kEffectTypeRows[10], "Other", 12, "Enhancer", "Vinyl"},
        {&kEffectTypeRows[15], "Experimental", 2, "Glitches", "Sci-Fi"},
        {&kInstrumentCharacteristicRows[0], "Characteristics", 46, "Acoustic", "Wah"},
        {&kInstrumentCharacteristicRows[1], "Styles", 25, "Acid", "Warm"},
        {&kInstrumentCharacteristicRows[2], "Genres", 51, "60s", "World"},
        {&kEffectCharacteristicRows[0], "Characteristics", 39, "Acoustic", "Vocals"},
        {&kEffectCharacteristicRows[1], "Styles", 27, "Airy", "Wide"},
        {&kEffectCharacteristicRows[2], "Genres", 51, "60s", "World"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.word, c.row->mWord);
        // Each expected count is above zero, so passing this ASSERT also guarantees that front()
        // and back() below have an element to read.
        ASSERT_EQ(c.count, c.row->mValues.size()) << c.word;
        EXPECT_EQ(c.first, c.row->mValues.front()) << c.word;
        EXPECT_EQ(c.last, c.row->mValues.back()) << c.word;
    }
}

TEST(TypeVocabularies, CustomAndTemplateHaveNoSubtypesInBothFamilies)
{
    for (const auto key : {kInstrument, kEffect})
        for (const std::string_view type : {"Custom", "Template"})
        {
            // The row itself has to exist: a type without subtypes is a row with an empty list,
            // which differs from an unknown type, for which the row pointer is null.
            const auto* row = VocabularyTable::FindRow(GetTypeTree(key), type);
            ASSERT_NE(nullptr, row) << type;
            EXPECT_TRUE(row->mValues.empty()) << type;
        }
}

TEST(TypeVocabularies, CategoriesAreVisitedInByteOrder)
{
    const std::vector<std::string> expected = {"Characteristics", "Genres", "Styles"};
    EXPECT_EQ(expected, RowWords(InstrumentCharacteristicTree));
    EXPECT_EQ(expected, RowWords(EffectCharacteristicTree));
}

struct SubtypeCase
{
    std::uint32_t key;
    std::string subtype;
    // Empty when the family lists the subtype under no type.
    std::optional<std::string> type;
};

void PrintTo(const SubtypeCase& c, std::ostream* os)
{
    *os << ::testing::PrintToString(c.key) << " " << ::testing::PrintToString(c.subtype) << " " << ::testing::PrintToString(c.type);
}

class FindTypeOfSubtypeTest : public ::testing::TestWithParam<SubtypeCase>
{
};

TEST_P(FindTypeOfSubtypeTest, GivesFirstTypeInByteOrder)
{
    const auto& c = GetParam();
    // The key chooses the family first, so one subtype can give different types: "Sub Bass" is
    // under "Bass" for the instrument key and under "Other" for the effect key, and "Vocoder"
    // gives "Vocal" or "Pitch".
    const auto type = FindTypeOfSubtype(c.key, c.subtype);
    // The result is turned into an optional string so that it has the same type as the expected
    // value; an empty result stays empty.
    EXPECT_EQ(c.type, type ? std::optional<std::string>(*type) : std::nullopt) << c.key << " " << c.subtype;
}

// "Template" is a type of its own in the effect family, yet as a subtype it is found under
// "Other". "Bass" is a type of the instrument family but no subtype there, so it finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Subtypes, FindTypeOfSubtypeTest,
    ::testing::Values(SubtypeCase{kInstrument, "Percussive", "Piano"}, SubtypeCase{kInstrument, "Sub Bass", "Bass"},
                      SubtypeCase{kInstrument, "Guitar", "Strings"}, SubtypeCase{kOutside, "Vocoder", "Vocal"},
                      SubtypeCase{kEffect, "Doubler", "Delay"}, SubtypeCase{kEffect, "Enhancer", "Other"},
                      SubtypeCase{kEffect, "Template", "Other"}, SubtypeCase{kEffect, "Sub Bass", "Other"},
                      SubtypeCase{kEffect, "Vocoder", "Pitch"}, SubtypeCase{kEffect, "Risers", "Transition"},
                      // Not in any list of the family.
                      SubtypeCase{kInstrument, "Ambient Pad", std::nullopt},
                      SubtypeCase{kInstrument, "Doubler", std::nullopt},
                      SubtypeCase{kEffect, "Bass Line", std::nullopt}, SubtypeCase{kInstrument, "", std::nullopt},
                      // Whole words only: no part of a subtype and no other letter case.
                      SubtypeCase{kInstrument, "Bass", std::nullopt}, SubtypeCase{kInstrument, "Bass Line ", std::nullopt},
                      SubtypeCase{kInstrument, "sub bass", std::nullopt},
                      SubtypeCase{kEffect, "High Pass", std::nullopt}));

struct CategoryCase
{
    std::uint32_t key;
    std::string value;
    // A plain string, not an optional: the lookup always names a category, with "Characteristics"
    // standing in for values that no category lists.
    std::string category;
};

void PrintTo(const CategoryCase& c, std::ostream* os)
{
    *os << ::testing::PrintToString(c.key) << " " << ::testing::PrintToString(c.value) << " " << ::testing::PrintToString(c.category);
}

class FindCategoryOfValueTest : public ::testing::TestWithParam<CategoryCase>
{
};

TEST_P(FindCategoryOfValueTest, GivesListingCategoryOrCharacteristics)
{
    const auto& c = GetParam();
    // A result of "Characteristics" does not tell a listed value from an unknown one. "Wah" is
    // listed there and "Nonsense" is not, yet both give the same answer.
    EXPECT_EQ(c.category, FindCategoryOfValue(c.key, c.value)) << c.key << " \"" << c.value << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Values, FindCategoryOfValueTest,
    ::testing::Values(CategoryCase{kInstrument, "Warm", "Styles"}, CategoryCase{kEffect, "Warm", "Styles"},
                      CategoryCase{kInstrument, "Experimental", "Genres"}, CategoryCase{kEffect, "Experimental", "Genres"},
                      CategoryCase{kInstrument, "Wah", "Characteristics"}, CategoryCase{kEffect, "LFO", "Characteristics"},
                      CategoryCase{kInstrument, "Nonsense", "Characteristics"}, CategoryCase{kInstrument, "", "Characteristics"},
                      // The blank of " Ad Libs" is part of the word.
                      CategoryCase{kInstrument, " Ad Libs", "Characteristics"},
                      // Each family spells these genres its own way.
                      CategoryCase{kInstrument, "Hip Hop/Trap", "Genres"}, CategoryCase{kEffect, "Hip Hop / Trap", "Genres"},
                      CategoryCase{kInstrument, "Hip Hop / Trap", "Characteristics"},
                      CategoryCase{kEffect, "Hip Hop/Trap", "Characteristics"},
                      CategoryCase{kInstrument, "Neo-Classical", "Characteristics"},
                      CategoryCase{kEffect, "Neo-Classical", "Genres"},
                      // Whole words only.
                      CategoryCase{kInstrument, "warm", "Characteristics"}, CategoryCase{kInstrument, "Warmer", "Characteristics"}));

TEST(TypeVocabularies, AdLibsIsFoundOnlyWithItsLeadingBlank)
{
    // The list is searched directly because FindCategoryOfValue would answer "Characteristics"
    // with or without the blank, and so could not show the difference.
    const auto values = FindCategoryValues(kInstrument, "Characteristics");
    ASSERT_TRUE(values.has_value());
    EXPECT_TRUE(VocabularyTable::Contains(*values, " Ad Libs"));
    EXPECT_FALSE(VocabularyTable::Contains(*values, "Ad Libs"));
}

TEST(TypeVocabularies, UnknownCategoryHasNoValues)
{
    // Unlike the search by value, this one has no fallback: an unknown category, or "genres" in
    // the wrong letter case, gives an empty optional.
    EXPECT_FALSE(FindCategoryValues(kInstrument, "Moods").has_value());
    EXPECT_FALSE(FindCategoryValues(kEffect, "genres").has_value());
    EXPECT_TRUE(FindCategoryValues(kEffect, "Genres").has_value());
}

// With no value in two categories, the answer of FindCategoryOfValue does not depend on the order
// in which the categories are visited.
TEST(TypeVocabularies, NoValueIsInTwoCategoriesOfOneFamily)
{
    // Both trees are converted to VocabularyTree so that the braced list has a single element type
    // to loop over.
    for (const auto tree : {VocabularyTree{InstrumentCharacteristicTree}, VocabularyTree{EffectCharacteristicTree}})
        for (const auto& row : tree)
            for (const auto& other : tree)
            {
                // Rows are told apart by address, and a row would of course contain its own
                // values. Each remaining pair is checked in both directions.
                if (&row == &other)
                    continue;
                for (const auto value : row.mValues)
                    EXPECT_FALSE(VocabularyTable::Contains(other.mValues, value)) << value;
            }
}

struct DisplayOrderCase
{
    std::vector<std::string> types;
    // What is left of types after sorting; it may be shorter than the input.
    std::vector<std::string> ordered;
};

void PrintTo(const DisplayOrderCase& c, std::ostream* os)
{
    *os << ::testing::PrintToString(c.types) << " " << ::testing::PrintToString(c.ordered);
}

class SortTypesByDisplayOrderTest : public ::testing::TestWithParam<DisplayOrderCase>
{
};

TEST_P(SortTypesByDisplayOrderTest, KeepsOnlyInstrumentTypesInDisplayOrder)
{
    // Names that are no instrument type are dropped without an error, and a repeated name comes
    // out once.
    EXPECT_EQ(GetParam().ordered, SortTypesByDisplayOrder(GetParam().types));
}

// In the first case "EQ" is an effect type and disappears, and the other three are reordered. In
// the fourth, "Keys" given twice yields one "Keys", and "bass" is dropped for its letter case. The
// last shows that display order is not byte order: "Piano" comes before "Electric Piano", and
// "Custom" near the end.
INSTANTIATE_TEST_SUITE_P(
    Lists, SortTypesByDisplayOrderTest,
    ::testing::Values(DisplayOrderCase{{"Template", "Bass", "EQ", "Keys"}, {"Bass", "Keys", "Template"}},
                      DisplayOrderCase{{}, {}}, DisplayOrderCase{{"EQ", "Reverb"}, {}},
                      DisplayOrderCase{{"Keys", "Keys", "bass"}, {"Keys"}},
                      DisplayOrderCase{{"Custom", "Template", "Sound Effects", "Piano", "Electric Piano"},
                                       {"Piano", "Electric Piano", "Sound Effects", "Custom", "Template"}}));

TEST(TypeVocabularies, DisplayOrderListsEveryInstrumentTypeOnce)
{
    std::vector<std::string> all(std::begin(InstrumentTypeOrder), std::end(InstrumentTypeOrder));
    // The names go in by byte order and must come out exactly as InstrumentTypeOrder lists them.
    // An entry of that order which names no instrument type would be missing from the result and
    // fail the comparison.
    EXPECT_EQ(all, SortTypesByDisplayOrder(Words(GetTypeNames(kInstrument))));
    EXPECT_EQ("Bass", all.front());
    EXPECT_EQ("Template", all.back());
}

} // namespace
