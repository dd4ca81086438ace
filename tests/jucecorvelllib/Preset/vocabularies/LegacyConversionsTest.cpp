#include "jucecorvelllib/src/Preset/vocabularies/LegacyConversions.h"
#include "jucecorvelllib/src/Preset/vocabularies/PresetArchiveVersions.h"
#include "jucecorvelllib/src/Preset/vocabularies/TypeVocabularies.h"

#include <gtest/gtest.h>

#include <ostream>

#include <set>
#include <string>
#include <vector>

using namespace Corvell::JuceCorvellLib;

namespace
{

std::optional<std::string> Text(std::optional<std::string_view> word)
{
    return word ? std::optional<std::string>(*word) : std::nullopt;
}

struct LegacySubtypeCase
{
    std::string legacyType;
    std::vector<std::string> characteristics;
    std::optional<std::string> subtype;
};

void PrintTo(const LegacySubtypeCase& c, std::ostream* os)
{
    *os << ::testing::PrintToString(c.legacyType) << " " << ::testing::PrintToString(c.characteristics) << " " << ::testing::PrintToString(c.subtype);
}

class FindLegacySubtypeTest : public ::testing::TestWithParam<LegacySubtypeCase>
{
};

TEST_P(FindLegacySubtypeTest, FirstCharacteristicInListOrderWins)
{
    const auto& c = GetParam();
    EXPECT_EQ(c.subtype, Text(FindLegacySubtype(c.legacyType, c.characteristics))) << c.legacyType;
}

INSTANTIATE_TEST_SUITE_P(
    Records, FindLegacySubtypeTest,
    ::testing::Values(
        // First and last rows of every table.
        LegacySubtypeCase{"Bass", {"Aggressive"}, "Hard Bass"}, LegacySubtypeCase{"Bass", {"Short"}, "Plucked Bass"},
        LegacySubtypeCase{"Bass", {"Digital"}, "Digital Bass"},
        LegacySubtypeCase{"Lead", {"Aggressive"}, "Hard Lead"}, LegacySubtypeCase{"Lead", {"Soft"}, "Soft Lead"},
        LegacySubtypeCase{"Pad", {"Acid"}, "Bright Pad"}, LegacySubtypeCase{"Pad", {"Soundtrack"}, "Evolving Pad"},
        LegacySubtypeCase{"Pad", {"Dark"}, "Ambient Pad"},
        LegacySubtypeCase{"SFX", {"Ambient"}, "Ambient SFX"}, LegacySubtypeCase{"SFX", {"Soundtrack"}, "Soundtrack"},
        LegacySubtypeCase{"Strings", {"Ensemble"}, "String Ensemble"},
        LegacySubtypeCase{"Strings", {"Short"}, "Plucked Strings"},
        // The list order decides, not the table order.
        LegacySubtypeCase{"Bass", {"Short", "Dark"}, "Plucked Bass"},
        LegacySubtypeCase{"Bass", {"Funky", "Dark", "Short"}, "Sub Bass"},
        // No hit keeps the subtype empty.
        LegacySubtypeCase{"Lead", {"Bright", "Long"}, std::nullopt}, LegacySubtypeCase{"Lead", {}, std::nullopt},
        // Types without a table.
        LegacySubtypeCase{"Keys", {"Dark"}, std::nullopt}, LegacySubtypeCase{"Sound Effects", {"Noise"}, std::nullopt},
        LegacySubtypeCase{"bass", {"Dark"}, std::nullopt}, LegacySubtypeCase{"Bass ", {"Dark"}, std::nullopt},
        // Whole words only.
        LegacySubtypeCase{"Bass", {"Darker", "dark", "Dark "}, std::nullopt},
        LegacySubtypeCase{"Lead", {"Soft Lead"}, std::nullopt}));

TEST(LegacySubtypeTables, EveryRowIsFoundByItsOwnWord)
{
    for (const auto& table : LegacySubtypeTables)
        for (const auto& row : table.mSubtypes)
        {
            const std::vector<std::string> characteristics = {std::string(row.mFrom)};
            EXPECT_EQ(std::optional<std::string>(row.mTo), Text(FindLegacySubtype(table.mLegacyType, characteristics)))
                << table.mLegacyType << " " << row.mFrom;
        }
}

TEST(LegacySubtypeTables, OnlyDigitalBassAndAmbientPadAreNotCurrentSubtypes)
{
    std::set<std::string> notCurrent;
    for (const auto& table : LegacySubtypeTables)
        for (const auto& row : table.mSubtypes)
            if (!FindTypeOfSubtype(0, row.mTo))
                notCurrent.emplace(row.mTo);
    EXPECT_EQ((std::set<std::string>{"Ambient Pad", "Digital Bass"}), notCurrent);
}

struct RenameCase
{
    std::string word;
    std::optional<std::string> current;
};

void PrintTo(const RenameCase& c, std::ostream* os)
{
    *os << ::testing::PrintToString(c.word) << " " << ::testing::PrintToString(c.current);
}

class LegacyTypeRenamesTest : public ::testing::TestWithParam<RenameCase>
{
};

TEST_P(LegacyTypeRenamesTest, RenamesOldTypes)
{
    EXPECT_EQ(GetParam().current, Text(FindLegacyTypeRename(GetParam().word))) << GetParam().word;
}

INSTANTIATE_TEST_SUITE_P(Types, LegacyTypeRenamesTest,
                         ::testing::Values(RenameCase{"Percussive", "Drums"}, RenameCase{"Percussion", "Drums"},
                                           RenameCase{"Brass", "Brass & Winds"}, RenameCase{"Synth Lead", "Lead"},
                                           RenameCase{"SFX", "Sound Effects"}, RenameCase{"Guitar", "Keys"},
                                           RenameCase{"Drums", std::nullopt}, RenameCase{"Lead", std::nullopt},
                                           RenameCase{"", std::nullopt}, RenameCase{"Synth", std::nullopt},
                                           RenameCase{"Brass & Winds", std::nullopt},
                                           RenameCase{"percussion", std::nullopt}));

struct SubtypeRenameCase
{
    std::string type;
    std::string subtype;
    std::optional<std::string> current;
};

void PrintTo(const SubtypeRenameCase& c, std::ostream* os)
{
    *os << ::testing::PrintToString(c.type) << " " << ::testing::PrintToString(c.subtype) << " " << ::testing::PrintToString(c.current);
}

class LegacySubtypeRenamesTest : public ::testing::TestWithParam<SubtypeRenameCase>
{
};

TEST_P(LegacySubtypeRenamesTest, RenamesWithinTheCurrentType)
{
    const auto& c = GetParam();
    EXPECT_EQ(c.current, Text(FindLegacySubtypeRename(c.type, c.subtype))) << c.type << " " << c.subtype;
}

INSTANTIATE_TEST_SUITE_P(
    Subtypes, LegacySubtypeRenamesTest,
    ::testing::Values(SubtypeRenameCase{"Piano", "Grand Piano", "Acoustic Grand"},
                      SubtypeRenameCase{"Piano", "Upright Piano", "Acoustic Upright"},
                      SubtypeRenameCase{"Piano", "Cinematic Piano", "Hybrid"},
                      SubtypeRenameCase{"Piano", "Creative Piano", "Hybrid"},
                      SubtypeRenameCase{"Brass & Winds", "Orchestral Brass", "Brass Acoustic"},
                      SubtypeRenameCase{"Brass & Winds", "Creative Brass", "Brass Hybrid"},
                      SubtypeRenameCase{"Brass & Winds", "Wind Ensemble", "Winds Hybrid"},
                      SubtypeRenameCase{"Brass & Winds", "Woodwind", "Winds Acoustic"},
                      SubtypeRenameCase{"Brass & Winds", "Synth Brass", "Brass Synth"},
                      // A subtype renames only under its own type.
                      SubtypeRenameCase{"Keys", "Grand Piano", std::nullopt},
                      SubtypeRenameCase{"Brass", "Synth Brass", std::nullopt},
                      SubtypeRenameCase{"Piano", "Acoustic Grand", std::nullopt},
                      SubtypeRenameCase{"Piano", "Grand", std::nullopt},
                      SubtypeRenameCase{"Piano", "Grand Piano ", std::nullopt}));

class LegacyCharacteristicRenamesTest : public ::testing::TestWithParam<RenameCase>
{
};

TEST_P(LegacyCharacteristicRenamesTest, RenamesDropsOrKeeps)
{
    EXPECT_EQ(GetParam().current, Text(FindLegacyCharacteristicRename(GetParam().word))) << GetParam().word;
}

INSTANTIATE_TEST_SUITE_P(
    Words, LegacyCharacteristicRenamesTest,
    ::testing::Values(RenameCase{"Soundscapes", "Soundscape"}, RenameCase{"Sequence", "Sequence/Loop"},
                      RenameCase{"Overdrive", "Distorted"}, RenameCase{"Pop/Rock", "Pop"},
                      RenameCase{"Hip Hop / Trap", "Hip Hop/Trap"}, RenameCase{"Aggressive", ""},
                      RenameCase{"Arpeggio", ""}, RenameCase{"Kick", ""}, RenameCase{"Synth Choir", ""},
                      RenameCase{"Woodwind", ""}, RenameCase{"Initial", ""}, RenameCase{"Long", ""},
                      RenameCase{"Phase", ""}, RenameCase{"Quiet", ""},
                      // No row: the word stays.
                      RenameCase{"Dark", std::nullopt}, RenameCase{"Pop", std::nullopt},
                      RenameCase{"Soundscape", std::nullopt}, RenameCase{"Pop/Rock ", std::nullopt},
                      RenameCase{"Hip Hop/Trap", std::nullopt}, RenameCase{"Long Release", std::nullopt},
                      RenameCase{"Kicks", std::nullopt}));

struct ConvertCase
{
    std::vector<std::string> legacy;
    std::vector<std::string> converted;
};

void PrintTo(const ConvertCase& c, std::ostream* os)
{
    *os << ::testing::PrintToString(c.legacy) << " " << ::testing::PrintToString(c.converted);
}

class ConvertLegacyCharacteristicsTest : public ::testing::TestWithParam<ConvertCase>
{
};

TEST_P(ConvertLegacyCharacteristicsTest, GivesSortedSetOfCurrentWords)
{
    EXPECT_EQ(GetParam().converted, ConvertLegacyCharacteristics(GetParam().legacy));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ConvertLegacyCharacteristicsTest,
    ::testing::Values(ConvertCase{{"Pop/Rock", "Kick", "Dark", "Pop"}, {"Dark", "Pop"}},
                      ConvertCase{{}, {}}, ConvertCase{{"Long", "Quiet"}, {}},
                      ConvertCase{{"Warm", "Overdrive", "Bright", "Distorted"}, {"Bright", "Distorted", "Warm"}},
                      ConvertCase{{"Soundscapes", "Sequence"}, {"Sequence/Loop", "Soundscape"}},
                      ConvertCase{{"dark", "Dark"}, {"Dark", "dark"}}));

TEST(PresetArchiveVersions, RecordsAreVersionSevenAndContainersZero)
{
    EXPECT_EQ(7u, PresetArchiveVersions::kPresetData);
    EXPECT_EQ(7u, PresetArchiveVersions::kPresetDataId);
    EXPECT_EQ(7u, PresetArchiveVersions::kPresetDataFactoryModified);
    EXPECT_EQ(1u, PresetArchiveVersions::kFileToImport);
    EXPECT_EQ(0u, PresetArchiveVersions::kPresetDataParseHelper);
    EXPECT_EQ(0u, PresetArchiveVersions::kContainers);
}

} // namespace
