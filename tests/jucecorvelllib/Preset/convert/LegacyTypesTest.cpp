/*
 * Feeds identifiers with old type words to UpdateTypesFromLegacy and checks the type, subtype and
 * characteristics that come out. A row gives the instrument key, preset name, current and old
 * words and the factory flag, because the result can depend on each of them, followed by the
 * expected values. The call returns true and sets the fallback type to "Custom" in every row, even
 * where no subtype is found.
 */
#include "tests/jucecorvelllib/Preset/convert/ConvertTestSupport.h"

#include <gtest/gtest.h>

namespace ConvertTest
{
namespace
{

using namespace Corvell::JuceCorvellLib;

constexpr std::uint32_t kSynthKey = 10;  // an analog synthesizer
constexpr std::uint32_t kDelayKey = 44;  // an effect
constexpr std::uint32_t kOwnKey = 82;    // keeps acoustic brass and wind subtypes

struct LegacyCase
{
    const char* mName;
    std::uint32_t mKey;
    // Can decide the subtype: a "Sequence" named "Arp Up" becomes an "Arpeggio".
    std::string mPresetName;
    std::string mType;
    std::string mSubtype;
    std::string mLegacyType;
    std::vector<std::string> mLegacyCharacteristics;
    // Factory presets go through further rewriting: "Woodwind" becomes "Winds Synth" for key 10
    // but "Winds Acoustic" for key 82.
    bool mIsFactory;
    CharacteristicsMap mCharacteristics;
    // Expected
    std::string mExpectedType;
    std::string mExpectedSubtype;
    CharacteristicsMap mExpectedCharacteristics;
    // Checked as well because the call may rewrite its own input: the factory list "Overdrive",
    // "Aggressive", "Dry", "Dry" ends as "Distorted", "Dry". Other presets keep their list in the
    // given order, as "Funky", "Dark" shows.
    std::vector<std::string> mExpectedLegacyCharacteristics;
};

class UpdateTypesFromLegacy : public testing::TestWithParam<LegacyCase>
{
};

TEST_P(UpdateTypesFromLegacy, DerivesTheCurrentVocabulary)
{
    const auto& c = GetParam();
    PresetDataId id = MakeId(c.mPresetName, c.mKey);
    id.mType = c.mType;
    id.mSubtype = c.mSubtype;
    id.mLegacyType = c.mLegacyType;
    id.mLegacyCharacteristics = c.mLegacyCharacteristics;
    id.mIsFactory = c.mIsFactory;
    id.mCharacteristics = c.mCharacteristics;

    EXPECT_TRUE(id.UpdateTypesFromLegacy());
    EXPECT_EQ(id.mType, c.mExpectedType);
    EXPECT_EQ(id.mSubtype, c.mExpectedSubtype);
    EXPECT_EQ(id.mCharacteristics, c.mExpectedCharacteristics);
    EXPECT_EQ(id.mLegacyCharacteristics, c.mExpectedLegacyCharacteristics);
    EXPECT_EQ(id.mFallbackType, "Custom");
}

using Words = std::vector<std::string>;

// With the old type "Unknown" and no current type, the key decides: 9 gives "Electric Piano", 38
// "Organ" and 44 "Delay". A current type outside the vocabulary, "Wobble", moves to the subtype
// under "Custom", yet stays the type when it comes from the old field. A factory pad marked
// "Ambient" is a "Classic Synth Pad", and adding "Soundtrack" makes it "Atmosphere". The last two
// rows differ in key: the instrument loses the maker word and has its first "Long Release"
// shortened to "Long", while the effect keeps both words.
INSTANTIATE_TEST_SUITE_P(
    Legacy, UpdateTypesFromLegacy,
    testing::Values(
        LegacyCase{"DefaultPresetOnlyRenamesTheType", kSynthKey, "Default", "", "", "SFX", {}, false, {},
                   "Sound Effects", "", {}, {}},
        LegacyCase{"KeysFunkyIsPlucked", kSynthKey, "Groove", "", "", "Keys", {"Funky", "Dark"}, false, {},
                   "Keys", "Plucked Keys", {{"Styles", {"Funky", "Dark"}}}, {"Funky", "Dark"}},
        LegacyCase{"KeysWithoutCharacteristicsDerivesNothing", kSynthKey, "Plain", "", "", "Keys", {}, false, {},
                   "Keys", "", {}, {}},
        LegacyCase{"UnknownTypeBecomesSubtypeOfCustom", kSynthKey, "Odd", "Wobble", "", "Unknown", {}, false, {},
                   "Custom", "Wobble", {}, {}},
        LegacyCase{"UnknownTypeEqualToLegacyStays", kSynthKey, "Odd", "", "", "Wobble", {}, false, {}, "Wobble", "",
                   {}, {}},
        LegacyCase{"ElectricPianoFromKey", 9, "Tines", "", "", "Unknown", {}, false, {}, "Electric Piano",
                   "Classic EP", {}, {}},
        LegacyCase{"OrganFromKey", 38, "Wheels", "", "", "Unknown", {}, false, {}, "Organ", "Tonewheel Organ", {}, {}},
        LegacyCase{"PianoWithoutVariationsHasNoSubtype", 16, "Felt", "", "", "Unknown", {}, false, {}, "Piano", "",
                   {}, {}},
        LegacyCase{"EffectFromKey", kDelayKey, "Echo", "", "", "Unknown", {}, false, {}, "Delay", "Tape Delay", {}, {}},
        LegacyCase{"EffectWithSubtypeKeepsIt", kDelayKey, "Echo", "", "Tape Delay", "Delay", {}, false, {}, "Delay",
                   "Tape Delay", {}, {}},
        LegacyCase{"SequenceNamedArp", kSynthKey, "Arp Up", "", "", "Sequence", {"Dark"}, false, {}, "Sequence",
                   "Arpeggio", {{"Styles", {"Dark"}}}, {"Dark"}},
        LegacyCase{"SequenceWithNoise", kSynthKey, "Pulse", "", "", "Sequence", {"Noise"}, false, {}, "Sequence",
                   "Noise Sequence", {{"Characteristics", {"Noise"}}}, {"Noise"}},
        LegacyCase{"SfxTableGivesSubtype", kSynthKey, "Hiss", "", "", "SFX", {"Noise"}, false, {}, "Sound Effects",
                   "Noise", {{"Characteristics", {"Noise"}}}, {"Noise"}},
        LegacyCase{"BrassIsSynthBrass", kSynthKey, "Stab", "", "", "Brass", {"Dark"}, false, {}, "Brass & Winds",
                   "Synth Brass", {{"Styles", {"Dark"}}}, {"Dark"}},
        LegacyCase{"FactorySynthWindsBecomeWindsSynth", kSynthKey, "Reed", "Brass & Winds", "Woodwind", "Unknown", {},
                   true, {}, "Brass & Winds", "Winds Synth", {}, {}},
        LegacyCase{"FactoryAcousticWindsKeepTableSubtype", kOwnKey, "Reed", "Brass & Winds", "Woodwind", "Unknown", {},
                   true, {}, "Brass & Winds", "Winds Acoustic", {}, {}},
        LegacyCase{"FactoryAmbientPad", kSynthKey, "Air", "", "", "Pad", {"Ambient"}, true, {}, "Pad",
                   "Classic Synth Pad", {{"Genres", {"Ambient"}}}, {"Ambient"}},
        LegacyCase{"FactoryAmbientPadForSoundtrack", kSynthKey, "Air", "", "", "Pad", {"Ambient", "Soundtrack"}, true,
                   {}, "Pad", "Atmosphere", {{"Genres", {"Ambient", "Soundtrack"}}}, {"Ambient", "Soundtrack"}},
        LegacyCase{"FactoryCharacteristicsAreRenamedSortedAndUnique", kSynthKey, "Grit", "Lead", "Hard Lead", "Lead",
                   {"Overdrive", "Aggressive", "Dry", "Dry"}, true, {}, "Lead", "Hard Lead",
                   {{"Characteristics", {"Distorted", "Dry"}}}, {"Distorted", "Dry"}},
        LegacyCase{"FactoryInstrumentLosesMakerWord", kSynthKey, "Tail", "Lead", "Hard Lead", "Lead", {}, true,
                   {{"Characteristics", {"Vorizer Factory", "Long Release", "Dry", "Long Release"}}}, "Lead",
                   "Hard Lead", {{"Characteristics", {"Long", "Dry", "Long Release"}}}, {}},
        LegacyCase{"FactoryEffectKeepsMakerWord", kDelayKey, "Tail", "Delay", "Tape Delay", "Delay", {}, true,
                   {{"Characteristics", {"Vorizer Factory", "Long Release"}}}, "Delay", "Tape Delay",
                   {{"Characteristics", {"Vorizer Factory", "Long Release"}}}, {}}),
    [](const testing::TestParamInfo<LegacyCase>& info) { return std::string(info.param.mName); });

} // namespace
} // namespace ConvertTest
