/*
 * Checks the fixed lists of designer, artist, bank and version names and the lookups over them.
 * Plain tests read the lists directly for size, content and order. The parameterised suite goes
 * through GetCheckedBankNames, which turns a numeric key into an optional list, and then asks
 * VocabularyTable::Contains whether a name is in it. Lookups take whole names only, so many of the
 * rejected inputs are near misses of a listed name.
 */
#include "jucecorvelllib/src/Preset/vocabularies/ProductVersionNames.h"
#include "jucecorvelllib/src/Preset/vocabularies/SampledBankNames.h"
#include "jucecorvelllib/src/Preset/vocabularies/SoundDesignNameSets.h"
#include "jucecorvelllib/src/Preset/vocabularies/SoundDesignerNames.h"
#include "jucecorvelllib/src/Preset/vocabularies/TributeArtistNames.h"

#include "basictools/stlutils/utils.h"

#include <gtest/gtest.h>

#include <ostream>

#include <set>
#include <string>
#include <vector>

using namespace Corvell::JuceCorvellLib;

namespace
{

TEST(SoundDesignNameSets, HaveTheirSizes)
{
    EXPECT_EQ(250u, std::size(SoundDesignerNames));
    EXPECT_EQ(80u, std::size(TributeArtistNames));
    EXPECT_EQ(5u, std::size(OssoryVersionNames));
    EXPECT_EQ(1u, std::size(MarrowindVersionNames));
    EXPECT_EQ(32u, SampledBankNames.size());
}

TEST(SoundDesignNameSets, DesignersMatchWholeNamesOnly)
{
    EXPECT_TRUE(IsKnownSoundDesigner(SoundDesignerNames[0]));
    // Index 249 is the last of the 250 entries, so a lookup that misses either end of the table
    // fails here.
    EXPECT_TRUE(IsKnownSoundDesigner(SoundDesignerNames[249]));
    const std::string first{SoundDesignerNames[0]};
    for (const std::string& name : {first.substr(0, first.size() - 1), first + " ", first + "s", std::string{},
                                    std::string{"Nobody Known"}})
        EXPECT_FALSE(IsKnownSoundDesigner(name)) << '"' << name << '"';
}

TEST(SoundDesignNameSets, TributeArtistsEndInTributeAndMatchWhole)
{
    for (const auto name : TributeArtistNames)
    {
        EXPECT_TRUE(name.ends_with(" Tribute")) << name;
        EXPECT_TRUE(IsTributeArtist(name)) << name;
        // " Tribute" is 8 characters with its blank, so this cuts the name down to the bare
        // artist, which must not match.
        EXPECT_FALSE(IsTributeArtist(name.substr(0, name.size() - 8))) << name;
    }
    EXPECT_FALSE(IsTributeArtist("Tribute"));
    EXPECT_FALSE(IsTributeArtist(""));
}

TEST(SoundDesignNameSets, SampledBanksHoldTheThirtyTwoNames)
{
    const std::set<std::string> expected = {
        "ANALOG",   "BELLS",   "CYMBALS1", "DRUMS2",   "EFFECTS3", "GUITARS2", "HUMANS2",   "LOSTRING",
        "MODE1",    "PIANO",   "STRINGS3", "ANIMALS",  "BRASS1",   "CYMBALS2", "EFFECTS1",  "EFFECTS4",
        "HISTRING", "KEYBOARD1", "MACHINES", "PERCUSN1", "REEDS1", "WIND",     "BASS",      "BRASS2",
        "DRUMS1",   "EFFECTS2", "GUITARS1", "HUMANS1",  "KEYBOARD2", "MALLETS", "PERCUSN2", "REEDS2"};
    // A set hides order and duplicates. The size test's count of 32 rules out duplicates, and
    // front and back below pin the two ends.
    const std::set<std::string> actual(SampledBankNames.begin(), SampledBankNames.end());
    EXPECT_EQ(expected, actual);
    EXPECT_EQ("ANALOG", SampledBankNames.front());
    EXPECT_EQ("WIND", SampledBankNames.back());
}

struct BankCase
{
    std::uint32_t key;
    std::string bank;
    bool accepted;
};

void PrintTo(const BankCase& c, std::ostream* os)
{
    *os << ::testing::PrintToString(c.key) << " " << ::testing::PrintToString(c.bank) << " " << ::testing::PrintToString(c.accepted);
}

class CheckedBankNamesTest : public ::testing::TestWithParam<BankCase>
{
};

TEST_P(CheckedBankNamesTest, AcceptsOnlyListedBanks)
{
    const auto& c = GetParam();
    const auto names = GetCheckedBankNames(c.key);
    // Must be an ASSERT: the next line dereferences the optional, which is undefined when it is
    // empty.
    ASSERT_TRUE(names.has_value()) << c.key;
    EXPECT_EQ(c.accepted, VocabularyTable::Contains(*names, c.bank)) << c.key << " " << c.bank;
}

// "DRUMS" is only a prefix of "DRUMS1", and "Ossory 1.1" only a prefix of "Ossory 1.10", so both
// are refused. The last case asks for a name that key 22 accepts under key 66.
INSTANTIATE_TEST_SUITE_P(
    Banks, CheckedBankNamesTest,
    ::testing::Values(BankCase{26, "ANALOG", true}, BankCase{26, "REEDS2", true}, BankCase{26, "analog", false},
                      BankCase{26, "DRUMS", false}, BankCase{26, "DRUMS12", false}, BankCase{22, "Ossory 1.0", true},
                      BankCase{22, "Ossory 1.10", true}, BankCase{22, "Ossory 2.0", true},
                      BankCase{22, "Ossory 1.1", false}, BankCase{22, "Ossory", false},
                      BankCase{66, "Marrowind 3.2", true}, BankCase{66, "Marrowind 3.20", false},
                      BankCase{66, "Ossory 1.0", false}));

TEST(SoundDesignNameSets, OtherKeysHaveNoCheckedBanks)
{
    // 21, 23, 65 and 67 are the direct neighbours of the accepted keys 22 and 66.
    for (const std::uint32_t key : {0u, 21u, 23u, 65u, 67u, 82u, 102u})
        EXPECT_FALSE(GetCheckedBankNames(key).has_value()) << key;
}

TEST(SoundDesignNameSets, VersionNamesAreInNumericOrder)
{
    const std::vector<std::string> names(std::begin(OssoryVersionNames), std::end(OssoryVersionNames));
    for (std::size_t i = 1; i < names.size(); ++i)
        EXPECT_TRUE(Corvell::NaturalLess(names[i - 1], names[i])) << names[i - 1] << " before " << names[i];
    // Byte order would put "1.10" before "1.9".
    EXPECT_EQ("Ossory 1.9", names[2]);
    EXPECT_EQ("Ossory 1.10", names[3]);
}

} // namespace
