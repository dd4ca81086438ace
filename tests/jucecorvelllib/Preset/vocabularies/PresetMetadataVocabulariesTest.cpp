#include "jucecorvelllib/src/Preset/vocabularies/CharacteristicsText.h"
#include "jucecorvelllib/src/Preset/vocabularies/FactoryPacks.h"
#include "jucecorvelllib/src/Preset/vocabularies/PresetFolderWords.h"
#include "jucecorvelllib/src/Preset/vocabularies/PresetLoaderModes.h"
#include "jucecorvelllib/src/Preset/vocabularies/PresetMetadataKeys.h"

#include "basictools/stlutils/utils.h"

#include <gtest/gtest.h>

#include <ostream>

#include <set>
#include <string>
#include <vector>

using namespace Corvell::JuceCorvellLib;

namespace
{

std::vector<std::string> Words(WordList words)
{
    return {words.begin(), words.end()};
}

TEST(PresetFolderWords, RootsAreFactoryThenUser)
{
    ASSERT_EQ(2u, PresetRoots.size());
    EXPECT_EQ("Factory", PresetRoots[0]);
    EXPECT_EQ("User", PresetRoots[1]);
    EXPECT_EQ("Factory", GetBankWord(true));
    EXPECT_EQ("User", GetBankWord(false));
}

struct FactoryPacksCase
{
    std::uint32_t key;
    std::vector<std::string> packs;
};

void PrintTo(const FactoryPacksCase& c, std::ostream* os)
{
    *os << ::testing::PrintToString(c.key) << " " << ::testing::PrintToString(c.packs);
}

class GetFactoryPacksTest : public ::testing::TestWithParam<FactoryPacksCase>
{
};

TEST_P(GetFactoryPacksTest, ChoosesOwnEffectOrDefaultList)
{
    EXPECT_EQ(GetParam().packs, Words(GetFactoryPacks(GetParam().key))) << GetParam().key;
}

const std::vector<std::string> kDefaultPacks = {"Factory", "Vorizer Factory"};
const std::vector<std::string> kEffectPacks = {"Factory", "Mono", "Stereo", "MonoToStereo"};

INSTANTIATE_TEST_SUITE_P(
    Keys, GetFactoryPacksTest,
    ::testing::Values(FactoryPacksCase{0, kDefaultPacks}, FactoryPacksCase{82, kDefaultPacks},
                      FactoryPacksCase{44, kEffectPacks}, FactoryPacksCase{100, kEffectPacks},
                      FactoryPacksCase{101, kDefaultPacks}, FactoryPacksCase{102, kDefaultPacks},
                      FactoryPacksCase{0xFFFFFFFFu, kDefaultPacks},
                      FactoryPacksCase{22,
                                       {"Factory", "Ossory 1.0", "Ossory 1.5", "Ossory 1.9", "Ossory 1.10", "Ossory 2.0",
                                        "Vorizer Factory"}},
                      FactoryPacksCase{48, {"Factory", "Belmar 1.2", "Corran 2.0"}},
                      FactoryPacksCase{60, {"Factory", "Quorra 1.5", "Quorra 1.9", "Quorra 1.10"}},
                      FactoryPacksCase{66, {"Factory", "Marrowind 3.2", "Vorizer Factory"}}));

TEST(FactoryPacks, VersionedPacksAreInNumericVersionOrder)
{
    for (const auto& row : InstrumentSpecificFactoryPacks)
    {
        std::vector<std::string> versioned;
        for (const auto pack : row.mPacks)
            if (pack != "Factory" && pack != "Vorizer Factory")
                versioned.emplace_back(pack);
        for (std::size_t i = 1; i < versioned.size(); ++i)
            EXPECT_TRUE(Corvell::NaturalLess(versioned[i - 1], versioned[i]))
                << versioned[i - 1] << " before " << versioned[i];
    }
}

TEST(PresetMetadataKeys, ListsEveryKeyOnceInTableOrder)
{
    ASSERT_EQ(21u, std::size(PresetMetadataKeys::kAll));
    EXPECT_EQ("PlaylistPreset", PresetMetadataKeys::kAll[0]);
    EXPECT_EQ("SampleDuration", PresetMetadataKeys::kAll[20]);
    EXPECT_EQ("Tags", PresetMetadataKeys::kAll[19]);
    EXPECT_EQ("QXVersionFirst", PresetMetadataKeys::kQXVersionFirst);
    EXPECT_EQ("InstrumentPart2VariationIdx", PresetMetadataKeys::kInstrumentPart2VariationIdx);
    const std::set<std::string_view> unique(std::begin(PresetMetadataKeys::kAll), std::end(PresetMetadataKeys::kAll));
    EXPECT_EQ(21u, unique.size());
}

TEST(CharacteristicsText, PacksCategoriesInByteOrder)
{
    const CharacteristicsMap map = {{"Styles", {"Dark", "Warm"}}, {"Genres", {}}};
    EXPECT_EQ("Genres,;Styles,Dark|Warm;", PackCharacteristics(map));
}

TEST(CharacteristicsText, PacksEmptyMapToEmptyText)
{
    EXPECT_EQ("", PackCharacteristics({}));
    EXPECT_TRUE(UnpackCharacteristics("").empty());
}

struct UnpackCase
{
    std::string text;
    CharacteristicsMap map;
};

void PrintTo(const UnpackCase& c, std::ostream* os)
{
    *os << ::testing::PrintToString(c.text) << " " << ::testing::PrintToString(c.map);
}

class UnpackCharacteristicsTest : public ::testing::TestWithParam<UnpackCase>
{
};

TEST_P(UnpackCharacteristicsTest, SkipsEmptyPartsAndKeepsLastList)
{
    EXPECT_EQ(GetParam().map, UnpackCharacteristics(GetParam().text)) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, UnpackCharacteristicsTest,
    ::testing::Values(UnpackCase{"Genres,;Styles,Dark|Warm;", {{"Genres", {}}, {"Styles", {"Dark", "Warm"}}}},
                      UnpackCase{"Styles,Dark||Warm;;", {{"Styles", {"Dark", "Warm"}}}},
                      UnpackCase{"Genres", {{"Genres", {}}}}, UnpackCase{"Styles;", {{"Styles", {}}}},
                      UnpackCase{"Styles,Dark;Styles,Warm;", {{"Styles", {"Warm"}}}},
                      UnpackCase{";;,;", {}}, UnpackCase{"|", {{"|", {}}}},
                      UnpackCase{",x", {{"x", {}}}}, UnpackCase{",x|y;Styles,Dark;", {{"x|y", {}}, {"Styles", {"Dark"}}}},
                      UnpackCase{",,Styles,,Dark", {{"Styles", {"Dark"}}}}, UnpackCase{"Styles,,Dark;", {{"Styles", {"Dark"}}}},
                      UnpackCase{"Styles,,Dark|Warm;", {{"Styles", {"Dark", "Warm"}}}},
                      UnpackCase{"A,x|y;;B", {{"A", {"x", "y"}}, {"B", {}}}},
                      UnpackCase{"Styles,Dark,Ignored|Too;", {{"Styles", {"Dark"}}}},
                      UnpackCase{"Styles,|Dark|", {{"Styles", {"Dark"}}}},
                      UnpackCase{" Styles , Dark ", {{" Styles ", {" Dark "}}}}));

TEST(CharacteristicsText, RoundTripsVocabularyWords)
{
    const CharacteristicsMap map = {{"Characteristics", {" Ad Libs", "Multi/Split", "Sequence/Loop"}},
                                    {"Genres", {"Drum & Bass", "Soul / R&B"}},
                                    {"Styles", {"Warm", "Dark", "Warm"}}};
    EXPECT_EQ(map, UnpackCharacteristics(PackCharacteristics(map)));
}

TEST(CharacteristicsText, ValuesHoldingSeparatorsDoNotSurvive)
{
    const CharacteristicsMap map = {{"Styles", {"Dark;Warm", "A,B", "C|D"}}};
    EXPECT_NE(map, UnpackCharacteristics(PackCharacteristics(map)));
}

struct LoaderModeCase
{
    std::optional<std::string> word;
    std::int32_t number;
};

void PrintTo(const LoaderModeCase& c, std::ostream* os)
{
    *os << ::testing::PrintToString(c.word) << " " << ::testing::PrintToString(c.number);
}

class ParseLoaderModeTest : public ::testing::TestWithParam<LoaderModeCase>
{
};

TEST_P(ParseLoaderModeTest, MatchesWholeWordsElseAll)
{
    const auto& word = GetParam().word;
    EXPECT_EQ(GetParam().number,
              ParseLoaderMode(word ? std::optional<std::string_view>(*word) : std::nullopt))
        << word.value_or("<missing>");
}

INSTANTIATE_TEST_SUITE_P(Words, ParseLoaderModeTest,
                         ::testing::Values(LoaderModeCase{"single", 0}, LoaderModeCase{"multi", 1},
                                           LoaderModeCase{"all", 2}, LoaderModeCase{std::nullopt, 2},
                                           LoaderModeCase{"Multi", 2}, LoaderModeCase{"", 2},
                                           LoaderModeCase{"singles", 2}, LoaderModeCase{"sing", 2},
                                           LoaderModeCase{" multi", 2}));

} // namespace
