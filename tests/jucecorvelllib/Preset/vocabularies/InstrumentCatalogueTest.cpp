#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCategoryNames.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentRenames.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentShortNames.h"
#include "jucecorvelllib/src/Preset/vocabularies/ModelFxSelectorDefaults.h"
#include "jucecorvelllib/src/Preset/vocabularies/SupersededInstrumentKeys.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdint>
#include <limits>
#include <set>
#include <string>

using namespace Corvell::JuceCorvellLib;

namespace
{

constexpr std::uint32_t kFirstKeyOutside = 102;
constexpr std::uint32_t kLargestKey = std::numeric_limits<std::uint32_t>::max();

TEST(InstrumentCatalogue, HoldsExactlyOneEntryPerKeyBelow102)
{
    EXPECT_EQ(102u, InstrumentCatalogue.size());
    EXPECT_NE(nullptr, FindInstrumentCatalogueEntry(0));
    EXPECT_NE(nullptr, FindInstrumentCatalogueEntry(101));
    EXPECT_EQ(nullptr, FindInstrumentCatalogueEntry(kFirstKeyOutside));
    EXPECT_EQ(nullptr, FindInstrumentCatalogueEntry(kLargestKey));
}

TEST(InstrumentCatalogue, KeyZeroIsNoInstrument)
{
    EXPECT_EQ("", GetInstrumentBaseName(0));
    EXPECT_EQ(0, GetInstrumentGeneration(0));
    EXPECT_EQ("", GetInstrumentProductId(0));
    EXPECT_EQ(std::optional<std::int32_t>(0), GetInstrumentCategory(0));
    EXPECT_EQ("", GetInstrumentNameSuffix(0));
    EXPECT_EQ("", GetInstrumentFolderId(0));
    EXPECT_EQ("", GetInstrumentFullName(0, true));
}

TEST(InstrumentCatalogue, KeysOutsideHaveNoNamesAndNoCategory)
{
    for (const std::uint32_t key : {kFirstKeyOutside, 1000u, kLargestKey})
    {
        EXPECT_EQ("", GetInstrumentBaseName(key));
        EXPECT_EQ(0, GetInstrumentGeneration(key));
        EXPECT_EQ("", GetInstrumentProductId(key));
        EXPECT_FALSE(GetInstrumentCategory(key).has_value());
        EXPECT_EQ("", GetInstrumentNameSuffix(key));
        EXPECT_EQ("", GetInstrumentFolderId(key));
        EXPECT_EQ("", GetInstrumentFullName(key, true));
    }
}

TEST(InstrumentCatalogue, EveryEntryButTheFirstIsComplete)
{
    std::set<std::string_view> productIds;
    for (std::uint32_t key = 1; key < kInstrumentCatalogueSize; ++key)
    {
        const auto& entry = InstrumentCatalogue[key];
        EXPECT_FALSE(entry.mBaseName.empty()) << key;
        EXPECT_GE(entry.mGeneration, 1) << key;
        EXPECT_FALSE(entry.mNameSuffix.empty()) << key;
        EXPECT_FALSE(GetInstrumentCategoryName(entry.mCategory).empty()) << key;
        EXPECT_TRUE(productIds.insert(entry.mProductId).second) << "product id twice: " << entry.mProductId;
        for (const char c : entry.mProductId)
            EXPECT_FALSE(c >= 'A' && c <= 'Z') << entry.mProductId;
        for (const char c : entry.mFolderId)
            EXPECT_FALSE((c >= 'A' && c <= 'Z') || c == ' ') << entry.mFolderId;
    }
}

TEST(InstrumentCatalogue, ProductIsASamplerAtKey82)
{
    EXPECT_EQ("Keystrand", GetInstrumentBaseName(kOwnInstrumentKey));
    EXPECT_EQ(std::optional<std::int32_t>(7), GetInstrumentCategory(kOwnInstrumentKey));
    EXPECT_FALSE(IsEffectInstrument(kOwnInstrumentKey));
}

struct EffectCase
{
    std::uint32_t key;
    bool isEffect;
};

void PrintTo(const EffectCase& c, std::ostream* os)
{
    *os << ::testing::PrintToString(c.key) << " " << ::testing::PrintToString(c.isEffect);
}

class IsEffectInstrumentTest : public ::testing::TestWithParam<EffectCase>
{
};

TEST_P(IsEffectInstrumentTest, FollowsCategoryNine)
{
    EXPECT_EQ(GetParam().isEffect, IsEffectInstrument(GetParam().key)) << GetParam().key;
}

// The keys that carry the effect variations and the effect conversions are effects; containers,
// pianos and organs are not; nothing outside the catalogue is.
INSTANTIATE_TEST_SUITE_P(Keys, IsEffectInstrumentTest,
                         ::testing::Values(EffectCase{0, false}, EffectCase{1, false}, EffectCase{16, false},
                                           EffectCase{20, true}, EffectCase{29, true}, EffectCase{43, true},
                                           EffectCase{49, true}, EffectCase{50, false}, EffectCase{56, true},
                                           EffectCase{60, false}, EffectCase{82, false}, EffectCase{95, true},
                                           EffectCase{100, true}, EffectCase{101, false},
                                           EffectCase{kFirstKeyOutside, false}, EffectCase{kLargestKey, false}));

TEST(InstrumentCatalogue, EveryKeyWithStereoVariationsIsAnEffect)
{
    for (const std::uint32_t key : {20u, 29u, 30u, 33u, 40u, 41u, 42u, 44u, 45u, 46u, 54u, 55u, 56u, 61u, 63u, 64u,
                                    79u, 90u, 99u, 95u, 100u})
        EXPECT_TRUE(IsEffectInstrument(key)) << key;
}

struct BaseNameCase
{
    std::string name;
    std::uint32_t key;
};

void PrintTo(const BaseNameCase& c, std::ostream* os)
{
    *os << ::testing::PrintToString(c.name) << " " << ::testing::PrintToString(c.key);
}

class KeyFromBaseNameTest : public ::testing::TestWithParam<BaseNameCase>
{
};

TEST_P(KeyFromBaseNameTest, GivesFirstExactMatch)
{
    EXPECT_EQ(GetParam().key, GetInstrumentKeyFromBaseName(GetParam().name)) << '"' << GetParam().name << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Names, KeyFromBaseNameTest,
    ::testing::Values(BaseNameCase{"", 0}, // entry 0 has the empty base name
                      BaseNameCase{"Quorra", 1}, BaseNameCase{"Aurelis", 101}, BaseNameCase{"Keystrand", 82},
                      // Three generations share the name: the lowest key wins.
                      BaseNameCase{"Brindle", 16},
                      // Whole names only, byte for byte.
                      BaseNameCase{"Brin", 0}, BaseNameCase{"Brindle 2", 0}, BaseNameCase{"brindle", 0},
                      BaseNameCase{" Brindle", 0}, BaseNameCase{"Unknown", 0}));

struct FullNameCase
{
    std::uint32_t key;
    bool withGeneration;
    std::string name;
};

void PrintTo(const FullNameCase& c, std::ostream* os)
{
    *os << ::testing::PrintToString(c.key) << " " << ::testing::PrintToString(c.withGeneration) << " " << ::testing::PrintToString(c.name);
}

class InstrumentFullNameTest : public ::testing::TestWithParam<FullNameCase>
{
};

TEST_P(InstrumentFullNameTest, JoinsBaseSuffixAndGeneration)
{
    EXPECT_EQ(GetParam().name, GetInstrumentFullName(GetParam().key, GetParam().withGeneration));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, InstrumentFullNameTest,
    ::testing::Values(FullNameCase{28, true, "Brindle 2"}, FullNameCase{73, true, "Brindle 3"},
                      FullNameCase{28, false, "Brindle "}, FullNameCase{16, true, "Brindle "},
                      // These five never show their generation.
                      FullNameCase{60, true, "Quorra Nexus"}, FullNameCase{60, false, "Quorra Nexus"},
                      FullNameCase{15, true, "Halcyra Suite"}, FullNameCase{22, true, "Ossory Works"},
                      FullNameCase{48, true, "Orrery Lab"}, FullNameCase{66, true, "Marrowind Legacy"},
                      FullNameCase{101, true, "Aurelis "}, FullNameCase{kFirstKeyOutside, false, ""}));

TEST(InstrumentCatalogue, GenerationIsNeverShownForFiveKeys)
{
    std::set<std::uint32_t> keys;
    for (std::uint32_t key = 0; key < kInstrumentCatalogueSize + 2; ++key)
        if (IsGenerationNeverShown(key))
            keys.insert(key);
    EXPECT_EQ((std::set<std::uint32_t>{15, 22, 48, 60, 66}), keys);
}

TEST(InstrumentCategoryNames, MapsNumbersZeroToTen)
{
    EXPECT_EQ(11u, std::size(InstrumentCategoryNames));
    EXPECT_EQ("No Category", GetInstrumentCategoryName(0));
    EXPECT_EQ("Pianos", GetInstrumentCategoryName(3));
    EXPECT_EQ("Effects", GetInstrumentCategoryName(kEffectsCategory));
    EXPECT_EQ("Companion", GetInstrumentCategoryName(10));
    EXPECT_EQ("", GetInstrumentCategoryName(-1));
    EXPECT_EQ("", GetInstrumentCategoryName(11));
}

TEST(SupersededInstrumentKeys, HoldsTheTenReplacements)
{
    const std::pair<std::uint32_t, std::uint32_t> expected[] = {{1, 60}, {3, 94}, {4, 72},   {6, 68},   {7, 58},
                                                                {9, 88}, {16, 28}, {17, 59}, {18, 38}, {28, 73}};
    ASSERT_EQ(std::size(expected), std::size(SupersededInstrumentKeys));
    for (const auto& [older, newer] : expected)
        EXPECT_EQ(std::optional<std::uint32_t>(newer), FindSupersedingInstrumentKey(older)) << older;
}

TEST(SupersededInstrumentKeys, LookupTakesOneStepOnly)
{
    EXPECT_EQ(std::optional<std::uint32_t>(28), FindSupersedingInstrumentKey(16));
    EXPECT_EQ(std::optional<std::uint32_t>(73), FindSupersedingInstrumentKey(28));
}

TEST(SupersededInstrumentKeys, NewestAndUnknownKeysAreNotSuperseded)
{
    for (const std::uint32_t key : {0u, 2u, 60u, 73u, 82u, 101u, kFirstKeyOutside, kLargestKey})
        EXPECT_FALSE(FindSupersedingInstrumentKey(key).has_value()) << key;
}

TEST(InstrumentShortNames, ShortNameReplacesBaseName)
{
    EXPECT_EQ(10u, std::size(InstrumentShortNames));
    EXPECT_EQ("WDL", GetInstrumentShortName(13));   // first row
    EXPECT_EQ("Vault", GetInstrumentShortName(99)); // last row
    EXPECT_EQ("Keystrand", GetInstrumentShortName(82));
    EXPECT_EQ("", GetInstrumentShortName(0));
    EXPECT_EQ("", GetInstrumentShortName(kFirstKeyOutside));
}

struct ShortNameCase
{
    std::string name;
    std::string baseName;
};

void PrintTo(const ShortNameCase& c, std::ostream* os)
{
    *os << ::testing::PrintToString(c.name) << " " << ::testing::PrintToString(c.baseName);
}

class ShortNameToBaseNameTest : public ::testing::TestWithParam<ShortNameCase>
{
};

TEST_P(ShortNameToBaseNameTest, MapsOnlyExactShortNames)
{
    EXPECT_EQ(GetParam().baseName, ShortNameToBaseName(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Names, ShortNameToBaseNameTest,
                         ::testing::Values(ShortNameCase{"WDL", "Wendral"}, ShortNameCase{"Vault", "Vaultverb"},
                                           ShortNameCase{"Keystrand", "Keystrand"}, ShortNameCase{"", ""},
                                           // Neither part of a short name nor a longer word maps back.
                                           ShortNameCase{"Vau", "Vau"}, ShortNameCase{"Vaults", "Vaults"},
                                           ShortNameCase{"vault", "vault"}));

TEST(InstrumentShortNames, EveryShortNameRoundTripsToItsBaseName)
{
    for (const auto& row : InstrumentShortNames)
        EXPECT_EQ(GetInstrumentBaseName(row.mInstrumentKey), ShortNameToBaseName(GetInstrumentShortName(row.mInstrumentKey)));
}

TEST(InstrumentRenames, MapsFormerDisplayNames)
{
    EXPECT_EQ(3u, std::size(InstrumentRenames));
    EXPECT_EQ(std::optional<std::string_view>("Brindle"), FindInstrumentRename("Brindle Grand"));
    EXPECT_EQ(std::optional<std::string_view>("Sampra"), FindInstrumentRename("Sampra Vintage"));
    EXPECT_FALSE(FindInstrumentRename("Brindle").has_value());
    EXPECT_FALSE(FindInstrumentRename("Brindle Grand ").has_value());
    EXPECT_FALSE(FindInstrumentRename("").has_value());
}

TEST(ModelFxSelectorDefaults, GivesTheRowOfAKnownModel)
{
    EXPECT_EQ(12u, std::size(ModelFxSelectorDefaults));
    EXPECT_EQ((std::pair<std::int32_t, std::int32_t>{2, 7}), GetModelFxSelectorDefaults("Ardent"));
    EXPECT_EQ((std::pair<std::int32_t, std::int32_t>{11, 0}), GetModelFxSelectorDefaults("Tesserine"));
}

TEST(ModelFxSelectorDefaults, UnknownModelsGetFiveAndSeven)
{
    for (const std::string_view name : {"", "Keystrand", "ardent", "Ardent ", "Arden"})
        EXPECT_EQ((std::pair<std::int32_t, std::int32_t>{5, 7}), GetModelFxSelectorDefaults(name)) << name;
    // A child of a key outside the catalogue is looked up by the empty name.
    EXPECT_EQ((std::pair<std::int32_t, std::int32_t>{5, 7}),
              GetModelFxSelectorDefaults(GetInstrumentBaseName(kFirstKeyOutside)));
}

} // namespace
