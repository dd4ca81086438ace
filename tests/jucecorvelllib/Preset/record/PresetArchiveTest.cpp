/*
 * Checks how preset records are written to and read from Boost text archives. Some tests write a
 * record with ToArchiveText and compare the text with a second writer built on plain Boost
 * containers, or read it back with FromArchiveText. Others start from stored fixtures of class
 * versions 0 to 9 and edit their text to reach one rule at a time. The refusal tests go through
 * ReadMustFail, which also watches the target for changes. The metadata tests leave the archive
 * out and call the identifier's own build and update methods. Writing can change the record it is
 * given, which several tests rely on.
 */
#include "PresetTestSupport.h"

#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/utility.hpp>
#include <boost/serialization/vector.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

using namespace Corvell::JuceCorvellLib;
using namespace PresetRecordTest;

namespace
{

// The same records written with the library's own container serializers: the reference for
// the byte layout of the bounded wrappers.
struct ReferenceId
{
    // Borrowed, not owned: the identifier must be set and must outlive the write, because
    // serialize dereferences it without a check.
    const PresetDataId* mId = nullptr;

    // Works for saving only, since it streams with <<. As a template it is compiled just for the
    // archive types it is used with, so no loading form is needed.
    template <class Archive>
    void serialize(Archive& ar, unsigned)
    {
        const PresetDataId& id = *mId;
        // The key goes out as a signed 32-bit number, so a key of 4294967295 would appear in the
        // text as -1.
        const auto key = static_cast<std::int32_t>(id.mInstrumentKey);
        // The map is built from the members instead of taken from mMetadata, so the identifier
        // stays const and stale stored keys do not reach the reference text.
        const auto metadata = id.BuildMetadata();
        // The order of this chain is the file format. A text archive stores bare values without
        // names, so swapping two members here would shift what follows and break the byte
        // comparison.
        ar << id.mName << id.mPackName << key << id.mSoundDesigner << id.mLegacyType << id.mLegacyCharacteristics
           << id.mIsFactory << id.mIsFavorite << id.mComment << id.mTimeLastSave << id.mInstrumentVersion
           << id.mFlag1 << id.mFlag2 << id.mFlag3 << id.mMode << id.mVariationIndex << id.mProductIds
           << id.mVersion5Text << metadata;
    }
};

} // namespace

// Boost writes this number in front of the first ReferenceId and also as the item version of a
// vector of them, so it has to equal the version PresetDataId is written with. The macro
// specializes a Boost template and belongs at global scope, which is why the unnamed namespace is
// closed before it and reopened after it.
BOOST_CLASS_VERSION(ReferenceId, 7)

namespace
{

// Mirrors the layout of a whole preset around ReferenceId. It wraps the identifiers of children
// and slot lists in ReferenceId too, so that Boost's stock vector code writes the counts and item
// versions.
struct ReferencePreset
{
    const PresetData* mPreset = nullptr;

    template <class Archive>
    void serialize(Archive& ar, unsigned)
    {
        const auto& p = *mPreset;
        const ReferenceId id{&p.mId};
        std::vector<ReferenceId> children;
        for (const auto& child : p.mChildren)
            children.push_back({&child});
        // The nesting is kept as a vector of vectors, because Boost writes a count for the outer
        // list and another for each inner one. An empty slot list therefore still takes up its
        // place in the text.
        std::vector<std::vector<ReferenceId>> slotChildren;
        for (const auto& list : p.mSlotChildren)
        {
            slotChildren.emplace_back();
            for (const auto& child : list)
                slotChildren.back().push_back({&child});
        }
        ar << id << children << slotChildren << p.mParameters << p.mStringParameters;
    }
};

// Produces the expected text for a preset without touching it. Parameters are written as they
// stand, so a caller comparing with ToArchiveText has to prepare the record first.
std::string WriteReference(const PresetData& preset)
{
    std::ostringstream out;
    // The header is written by hand because Boost would put its own library version there. 22 is
    // the length of "serialization::archive" and 10 the library version the stored format carries.
    // The closing blank is needed, since an archive opened with no_header puts no separator before
    // its first value.
    out << "22 serialization::archive 10 ";
    {
        // The inner scope matters: the archive ends its text with a newline when it is destroyed,
        // so reading the stream while it is still alive would miss that byte.
        boost::archive::text_oarchive archive(out, boost::archive::no_header);
        const ReferencePreset reference{&preset};
        archive << reference;
    }
    return out.str();
}

} // namespace

BOOST_CLASS_VERSION(ReferencePreset, 7)

// ---------------------------------------------------------------------------------------------

TEST(PresetArchive, WritesStoredHeaderWithCurrentClassVersion)
{
    const auto text = ToArchiveText(PresetData());
    // rfind with start position 0 can match only at the beginning, so this is a prefix test. After
    // the library version 10 come the tracking flag 0 and the class version 7 of the preset.
    EXPECT_EQ(0u, text.rfind("22 serialization::archive 10 0 7 ", 0)) << text;
}

TEST(PresetArchive, WritesTheLibrarysCollectionLayoutByteForByte)
{
    auto preset = MakeFullPreset();
    // Brings the record into its archived state before both writers see it; the reference writer
    // does no preparation of its own.
    preset.PrepareForArchive();
    EXPECT_EQ(WriteReference(preset), ToArchiveText(preset));
    // The default record covers the layout of empty collections, where a count of 0 is still
    // followed by an item version.
    EXPECT_EQ(WriteReference(PresetData()), ToArchiveText(PresetData()));
}

TEST(PresetArchive, RoundTripsEveryArchivedMember)
{
    auto written = MakeFullPreset();
    const auto read = FromArchiveText(ToArchiveText(written));

    EXPECT_FALSE(read.DiffersFrom(written));
    EXPECT_EQ(written.mParameters, read.mParameters);
    EXPECT_EQ(written.mStringParameters, read.mStringParameters);
    // The members are compared one by one as well, so that a failure names the member and shows
    // both values instead of a bare "differs".
    const auto& a = written.mId;
    const auto& b = read.mId;
    EXPECT_EQ(a.mLegacyType, b.mLegacyType);
    EXPECT_EQ(a.mLegacyCharacteristics, b.mLegacyCharacteristics);
    EXPECT_EQ(a.mVariationIndex, b.mVariationIndex);
    EXPECT_EQ(a.mProductIds, b.mProductIds);
    EXPECT_EQ(a.mVersion5Text, b.mVersion5Text);
    EXPECT_EQ(a.mPlaylistPreset, b.mPlaylistPreset);
    EXPECT_EQ(a.mPlaylistPresetMappingInitialized, b.mPlaylistPresetMappingInitialized);
    EXPECT_EQ(a.mHardwareVersion, b.mHardwareVersion);
    EXPECT_EQ(a.mIsInitPreset, b.mIsInitPreset);
    EXPECT_EQ(a.mOriginalPackName, b.mOriginalPackName);
    EXPECT_EQ(a.mOriginalPresetName, b.mOriginalPresetName);
    EXPECT_EQ(a.mOriginalFactory, b.mOriginalFactory);
    EXPECT_EQ(a.mInstrumentKeyPart1, b.mInstrumentKeyPart1);
    EXPECT_EQ(a.mInstrumentKeyPart2, b.mInstrumentKeyPart2);
    EXPECT_EQ(a.mVariationIndexPart1, b.mVariationIndexPart1);
    EXPECT_EQ(a.mVariationIndexPart2, b.mVariationIndexPart2);
    EXPECT_EQ(a.mContainerVersionFirst, b.mContainerVersionFirst);
    EXPECT_EQ(a.mContainerVersionLast, b.mContainerVersionLast);
    EXPECT_EQ(a.mInstrumentVersionPart1, b.mInstrumentVersionPart1);
    EXPECT_EQ(a.mInstrumentVersionPart2, b.mInstrumentVersionPart2);
    EXPECT_EQ(a.mCharacteristics, b.mCharacteristics);
    EXPECT_EQ("kept", b.mMetadata.at("Custom"));
    EXPECT_EQ("Child artist", read.mChildren.at(0).mArtist);
    // ASSERT ends the test here on a wrong size, which keeps the plain indexing below within
    // bounds. The second slot list is empty and must survive as an empty entry, or later slots
    // would move up.
    ASSERT_EQ(2u, read.mSlotChildren.size());
    EXPECT_EQ("Child B", read.mSlotChildren[0].at(0).mName);
    EXPECT_TRUE(read.mSlotChildren[1].empty());
}

TEST(PresetArchive, DefaultRecordRoundTripsWithoutMetadataKeys)
{
    PresetData preset;
    const auto read = FromArchiveText(ToArchiveText(preset));
    // Looks at the record after it was written: members at their defaults must not have added keys
    // to its own map. For the variation indexes, the hardware version and the init flag, the
    // default is -1, not 0.
    EXPECT_TRUE(preset.mId.mMetadata.empty());
    EXPECT_TRUE(read.mId.mMetadata.empty());
    EXPECT_EQ("Unknown", read.mId.mLegacyType);
    EXPECT_EQ("Custom", read.mId.mFallbackType);
    EXPECT_EQ(-1, read.mId.mVariationIndex);
    EXPECT_EQ(-1, read.mId.mVariationIndexPart1);
    EXPECT_EQ(-1, read.mId.mHardwareVersion);
    EXPECT_EQ(-1, read.mId.mIsInitPreset);
    EXPECT_FALSE(read.DiffersFrom(preset));
}

TEST(PresetArchive, WriteUpdatesTheRecordsOwnMetadata)
{
    PresetData preset;
    // Three fates for stored keys: "Tags" is dropped, "Artist" is dropped because the artist
    // member is left at its default, and "Other" belongs to no member and stays.
    preset.mId.mMetadata = {{"Tags", "old"}, {"Artist", "stale"}, {"Other", "kept"}};
    preset.mId.mType = "Keys";
    // A negative playlist preset yields no key, so the value is lost on writing and comes back as
    // 0. The variation indexes behave differently: there -2 is stored and just -1 is left out.
    preset.mId.mPlaylistPreset = -5;
    // The returned text is ignored on purpose; what counts is the change the write makes to the
    // record's metadata.
    ToArchiveText(preset);
    const std::map<std::string, std::string> expected{{"Other", "kept"}, {"Type", "Keys"}};
    EXPECT_EQ(expected, preset.mId.mMetadata);
    EXPECT_EQ(0, FromArchiveText(ToArchiveText(preset)).mId.mPlaylistPreset);
}

TEST(PresetArchive, NonFiniteValuesAreWrittenAsZeroAndZeroedInMemory)
{
    PresetData preset;
    preset.mParameters = {{"Nan", std::numeric_limits<float>::quiet_NaN()},
                          {"Inf", std::numeric_limits<float>::infinity()},
                          {"NegInf", -std::numeric_limits<float>::infinity()},
                          {"Fine", 0.5f}};
    // The write zeroes the values in the preset itself as well as in the text, so the loop below
    // expects the same numbers from the written record and the one read back.
    const auto read = FromArchiveText(ToArchiveText(preset));
    // The cast gives both pointers the type const PresetData*; without it the braced list would
    // mix two pointer types and the loop could not deduce one.
    for (const PresetData* record : {static_cast<const PresetData*>(&preset), &read})
    {
        EXPECT_EQ(0.0f, record->mParameters.at("Nan"));
        EXPECT_EQ(0.0f, record->mParameters.at("Inf"));
        EXPECT_EQ(0.0f, record->mParameters.at("NegInf"));
        EXPECT_EQ(0.5f, record->mParameters.at("Fine"));
    }
}

TEST(PresetArchive, ReadsArchivesWithTheLibrarysCurrentHeader)
{
    // What the library at hand writes on its own: a newer library version in the header.
    const auto written = MakeFullPreset();
    std::ostringstream out;
    {
        // Opened without no_header, so Boost writes the signature and its own library version.
        boost::archive::text_oarchive archive(out);
        archive << static_cast<const PresetData&>(written);
    }
    // Guards the meaning of the test: if the Boost in use wrote library version 10 itself, the
    // read below would prove nothing about newer headers.
    ASSERT_EQ(std::string::npos, out.str().find("serialization::archive 10 "));
    EXPECT_FALSE(FromArchiveText(out.str()).DiffersFrom(written));
}

// ---------------------------------------------------------------------------------------------
// Hand-written archives of the older class versions, with the header of library version 10

TEST(PresetArchiveVersions, ReadsVersion0WithDerivedPackAndPrefixFlags)
{
    const auto preset = FromArchiveText(Fixture("preset_v0_lib10"));
    const auto& id = preset.mId;
    EXPECT_EQ("Felt", id.mName);
    EXPECT_EQ("Bob", id.mSoundDesigner);
    EXPECT_EQ("Piano", id.mLegacyType);
    EXPECT_TRUE(id.mIsFactory);
    // The version 0 data starts with numbers and flags, not with a pack name, so the name follows
    // from the factory flag: "Factory" when set, "User" when not.
    EXPECT_EQ("Factory", id.mPackName);
    // The version 0 text begins with 3 4 5 while 4, 3 and 5 are expected here, so the first two
    // numbers are stored in the opposite order to the member names.
    EXPECT_EQ(4, id.mFlag1);
    EXPECT_EQ(3, id.mFlag2);
    EXPECT_EQ(5, id.mFlag3);
    EXPECT_EQ(eMode_Multi, id.mMode);
    EXPECT_EQ(0u, id.mInstrumentKey);
    EXPECT_EQ(-1, id.mVariationIndex);
    EXPECT_TRUE(id.mMetadata.empty());

    // Numeric texts become float parameters; "1e999" (range error), "3 dB" and "abc" stay texts.
    const std::map<std::string, float> floats{{"Half", 0.25f}, {"Volume", 0.5f}};
    const std::map<std::string, std::string> texts{{"Gain", "3 dB"}, {"Huge", "1e999"}, {"Text", "abc"}};
    EXPECT_EQ(floats, preset.mParameters);
    EXPECT_EQ(texts, preset.mStringParameters);
}

// Replaces one parameter text in the version 0 fixture and checks which of the two maps receives
// it. "1e3" becomes the float 1000, while "0.5 " stays a text because of its trailing blank.
TEST(PresetArchiveVersions, Version0TextBecomesANumberOnlyWhenItParsesCompletely)
{
    struct Case
    {
        std::string text;
        // Empty when the text must stay a string parameter.
        std::optional<float> number;
    };
    const std::vector<Case> cases{
        {"0.5", 0.5f},   {"-2", -2.0f},         {"1e3", 1000.0f},      {"3 dB", std::nullopt},
        {"12x", std::nullopt}, {"0.5 ", std::nullopt}, {"", std::nullopt}, {"1e999", std::nullopt},
        {"abc", std::nullopt},
    };
    const auto fixture = Fixture("preset_v0_lib10");
    const std::string original = "4 Text 3 abc";
    ASSERT_NE(std::string::npos, fixture.find(original));
    for (const auto& c : cases)
    {
        auto text = fixture;
        // Strings are stored as length, blank, bytes, so the length has to be recomputed with the
        // text. "3 dB" gives "4 Text 4 3 dB"; a length left at 3 would cut the value and shift
        // everything after it.
        text.replace(text.find(original), original.size(), "4 Text " + std::to_string(c.text.size()) + " " + c.text);
        const auto preset = FromArchiveText(text);
        if (c.number)
        {
            EXPECT_EQ(*c.number, preset.mParameters.at("Text")) << c.text;
            // The key must end up in exactly one map, so its absence from the other is checked
            // too.
            EXPECT_EQ(0u, preset.mStringParameters.count("Text")) << c.text;
        }
        else
        {
            EXPECT_EQ(c.text, preset.mStringParameters.at("Text")) << c.text;
            EXPECT_EQ(0u, preset.mParameters.count("Text")) << c.text;
        }
    }
}

// Varies the start of the version 0 data. The fourth number is the mode: values above 1 are
// brought down to 1, so 7 becomes 1, while -4 passes through unchanged. The last number is the
// factory flag, which also decides the pack name.
TEST(PresetArchiveVersions, Version0UserPresetAndModesAboveOne)
{
    struct Case
    {
        std::string prefix;
        bool factory;
        std::string pack;
        std::int32_t mode;
    };
    const std::vector<Case> cases{
        {"3 4 5 1 1 0 0 4 Felt 3 Bob 5 Piano 0", false, "User", 1},
        {"3 4 5 0 1 0 0 4 Felt 3 Bob 5 Piano 1", true, "Factory", 0},
        {"3 4 5 7 1 0 0 4 Felt 3 Bob 5 Piano 1", true, "Factory", 1},
        {"3 4 5 -4 1 0 0 4 Felt 3 Bob 5 Piano 1", true, "Factory", -4},
    };
    auto text = Fixture("preset_v0_lib10");
    const std::string original = "3 4 5 1 1 0 0 4 Felt 3 Bob 5 Piano 1";
    const auto at = text.find(original);
    ASSERT_NE(std::string::npos, at);
    for (const auto& c : cases)
    {
        auto variant = text;
        // The offset found once stays valid for each case, because the replacement is made in a
        // fresh copy and the source text is never changed.
        variant.replace(at, original.size(), c.prefix);
        const auto id = FromArchiveText(variant).mId;
        EXPECT_EQ(c.factory, id.mIsFactory) << c.prefix;
        EXPECT_EQ(c.pack, id.mPackName) << c.prefix;
        EXPECT_EQ(c.mode, id.mMode) << c.prefix;
    }
}

TEST(PresetArchiveVersions, ReadsVersion1)
{
    const auto preset = FromArchiveText(Fixture("preset_v1_lib10"));
    const auto& id = preset.mId;
    EXPECT_EQ("Mine", id.mPackName);
    EXPECT_EQ(7u, id.mInstrumentKey);
    EXPECT_EQ(std::vector<std::string>{"Hot"}, id.mLegacyCharacteristics);
    // The factory flag is set although the pack is "Mine": from version 1 on the pack is not
    // derived from the flag as it is for version 0.
    EXPECT_TRUE(id.mIsFactory);
    EXPECT_TRUE(id.mIsFavorite);
    EXPECT_EQ("comment", id.mComment);
    EXPECT_EQ(1600000000u, id.mTimeLastSave);
    EXPECT_EQ("1.0", id.mInstrumentVersion);
    EXPECT_EQ(0, id.mFlag1);
    EXPECT_EQ(eMode_Single, id.mMode);
    EXPECT_EQ(0.5f, preset.mParameters.at("Volume"));
    EXPECT_EQ("abc", preset.mStringParameters.at("Text"));
}

TEST(PresetArchiveVersions, ReadsVersion4WithChildrenAndSlotChildren)
{
    const auto preset = FromArchiveText(Fixture("preset_v4_children_lib10"));
    EXPECT_EQ(60u, preset.mId.mInstrumentKey);
    EXPECT_EQ(1, preset.mId.mFlag1);
    EXPECT_EQ(2, preset.mId.mFlag2);
    EXPECT_EQ(3, preset.mId.mFlag3);
    EXPECT_EQ(eMode_Multi, preset.mId.mMode);
    EXPECT_EQ(2, preset.mId.mVariationIndex);
    ASSERT_EQ(2u, preset.mChildren.size());
    EXPECT_EQ("C1", preset.mChildren[0].mName);
    EXPECT_EQ(7u, preset.mChildren[0].mInstrumentKey);
    EXPECT_EQ("2.0", preset.mChildren[0].mInstrumentVersion);
    EXPECT_EQ(1, preset.mChildren[0].mVariationIndex);
    EXPECT_EQ(9u, preset.mChildren[1].mInstrumentKey);
    ASSERT_EQ(2u, preset.mSlotChildren.size());
    ASSERT_EQ(1u, preset.mSlotChildren[0].size());
    EXPECT_EQ("C2", preset.mSlotChildren[0][0].mName);
    EXPECT_TRUE(preset.mSlotChildren[1].empty());
    EXPECT_EQ(0.5f, preset.mParameters.at("Volume"));
}

// Runs one set of expectations over three class versions and lets the table hold what differs.
// Members a version does not store must come out at their defaults: no slot children before
// version 3, variation -1 before version 4, no product ids and an empty text before version 5.
TEST(PresetArchiveVersions, ReadsVersions2To5OfThePresetAndItsIdentifiers)
{
    struct Case
    {
        const char* mFixture;
        bool mHasSlotChildren;      ///< from version 3
        std::int32_t mVariation;    ///< from version 4; -1 before
        std::size_t mProductIds;    ///< from version 5
        const char* mVersion5Text;
    };
    const Case cases[] = {
        {"preset_v2_children_lib10", false, -1, 0, ""},
        {"preset_v3_children_lib10", true, -1, 0, ""},
        {"preset_v5_children_lib10", true, 2, 2, "five"},
    };
    for (const Case& c : cases)
    {
        const auto preset = FromArchiveText(Fixture(c.mFixture));
        EXPECT_EQ("Felt", preset.mId.mName) << c.mFixture;
        EXPECT_EQ("Mine", preset.mId.mPackName) << c.mFixture;
        EXPECT_EQ(60u, preset.mId.mInstrumentKey) << c.mFixture;
        EXPECT_EQ(3, preset.mId.mFlag3) << c.mFixture;
        EXPECT_EQ(eMode_Multi, preset.mId.mMode) << c.mFixture;
        EXPECT_EQ(c.mVariation, preset.mId.mVariationIndex) << c.mFixture;
        EXPECT_EQ(c.mProductIds, preset.mId.mProductIds.size()) << c.mFixture;
        EXPECT_EQ(c.mVersion5Text, preset.mId.mVersion5Text) << c.mFixture;
        ASSERT_EQ(2u, preset.mChildren.size()) << c.mFixture;
        EXPECT_EQ("C1", preset.mChildren[0].mName) << c.mFixture;
        EXPECT_EQ("2.0", preset.mChildren[0].mInstrumentVersion) << c.mFixture;
        EXPECT_EQ(9u, preset.mChildren[1].mInstrumentKey) << c.mFixture;
        if (c.mHasSlotChildren)
        {
            ASSERT_EQ(2u, preset.mSlotChildren.size()) << c.mFixture;
            ASSERT_EQ(1u, preset.mSlotChildren[0].size()) << c.mFixture;
            EXPECT_EQ("C2", preset.mSlotChildren[0][0].mName) << c.mFixture;
        }
        else
        {
            EXPECT_TRUE(preset.mSlotChildren.empty()) << c.mFixture;
        }
        EXPECT_EQ(0.5f, preset.mParameters.at("Volume")) << c.mFixture;

        // Written back as the current version and read again: the same record.
        PresetData copy = preset;
        EXPECT_EQ(preset.mId, FromArchiveText(ToArchiveText(copy)).mId) << c.mFixture;
    }
    const auto v5 = FromArchiveText(Fixture("preset_v5_children_lib10"));
    EXPECT_EQ((std::vector<std::int32_t>{11, 22}), v5.mId.mProductIds);
}

TEST(PresetArchiveVersions, Version6SampleDurationBecomesMetadataWhenNotZero)
{
    const auto text = Fixture("preset_v6_lib10");
    EXPECT_EQ("12345", FromArchiveText(text).mId.mMetadata.at("SampleDuration"));

    auto zero = text;
    // The blanks on both sides make the search match a whole value, and 7 is the length of " 12345
    // " with them. Putting " 0 " in its place keeps the separators, so the values after it still
    // line up.
    zero.replace(zero.find(" 12345 "), 7, " 0 ");
    EXPECT_TRUE(FromArchiveText(zero).mId.mMetadata.empty());
}

TEST(PresetArchiveVersions, ReadsVersion7MembersFromMetadata)
{
    const auto preset = FromArchiveText(Fixture("preset_v7_lib10"));
    const auto& id = preset.mId;
    EXPECT_EQ("Keys", id.mType);
    EXPECT_EQ("Ann", id.mArtist);
    EXPECT_EQ(7u, id.mInstrumentKeyPart1);
    EXPECT_EQ(0u, id.mInstrumentKeyPart2);
    EXPECT_TRUE(id.mOriginalFactory);
    EXPECT_EQ(-1, id.mVariationIndexPart1);
    EXPECT_EQ(-1, id.mHardwareVersion);
    EXPECT_EQ((std::vector<std::int32_t>{5, 6}), id.mProductIds);
    EXPECT_EQ("v5", id.mVersion5Text);
    // A group without values keeps its name: "Genres" must be present with an empty list and not
    // be missing.
    const CharacteristicsMap characteristics{{"Genres", {}}, {"Styles", {"Dark", "Warm"}}};
    EXPECT_EQ(characteristics, id.mCharacteristics);
    // Keys stay in the map after the members were filled.
    EXPECT_EQ("x", id.mMetadata.at("Custom"));
    EXPECT_EQ("Keys", id.mMetadata.at("Type"));
    EXPECT_EQ("abc", preset.mStringParameters.at("Text"));
}

TEST(PresetArchiveVersions, ReadsVersions8And9)
{
    const auto v8 = FromArchiveText(Fixture("preset_v8_lib10"));
    EXPECT_EQ("Keys", v8.mId.mType);
    // Versions 8 and 9 are above the 7 that is written, yet both must be readable. The playlist
    // preset is expected as 0 from the version 8 fixture and as 3 from the version 9 one.
    EXPECT_EQ(0, v8.mId.mPlaylistPreset);
    const auto v9 = FromArchiveText(Fixture("preset_v9_lib10"));
    EXPECT_EQ("Keys", v9.mId.mType);
    EXPECT_EQ(3, v9.mId.mPlaylistPreset);
}

TEST(PresetArchiveVersions, OldVersionRewrittenAsCurrentVersionReadsBackEqual)
{
    for (const char* name : {"preset_v0_lib10", "preset_v1_lib10", "preset_v4_children_lib10", "preset_v6_lib10",
                             "preset_v7_lib10", "preset_v9_lib10"})
    {
        // Not const, since the write below may update this record; the comparison at the end then
        // uses it in that state.
        auto old = FromArchiveText(Fixture(name));
        const auto text = ToArchiveText(old);
        // The prefix carries two pairs of tracking flag and class version, the first for the
        // preset and the second for its identifier. Both must be 7 whatever version was read,
        // including version 9.
        EXPECT_EQ(0u, text.rfind("22 serialization::archive 10 0 7 0 7 ", 0)) << name;
        EXPECT_FALSE(FromArchiveText(text).DiffersFrom(old)) << name;
    }
}

// ---------------------------------------------------------------------------------------------
// Refused archives: the error text, and nothing applied to the target

namespace
{

/** Reads into a record holding a marker; the read must throw and leave the marker. */
std::string ReadMustFail(const std::string& text)
{
    PresetData target;
    target.mId.mName = "untouched";
    target.mParameters["marker"] = 1.0f;
    std::istringstream in(text);
    std::string message;
    try
    {
        PresetData::FromTextArchive(target, in);
        message = "<no error>";
    }
    catch (const std::exception& e)
    {
        message = e.what();
    }
    // A read that failed halfway must not leave parts behind: both the identifier and the
    // parameter map have to be as they were before the call.
    EXPECT_EQ("untouched", target.mId.mName);
    EXPECT_EQ(1u, target.mParameters.size());
    return message;
}

// Edits the first occurrence of a piece of fixture text. A missing piece is reported as a failure,
// because an unedited fixture would otherwise be read as if it were the broken case. EXPECT is
// used since gtest's ASSERT macros cannot stand in a function that returns a value.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const auto at = text.find(from);
    EXPECT_NE(std::string::npos, at) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

TEST(PresetArchiveRefusal, RefusesClassVersionsFrom10)
{
    const auto v9 = Fixture("preset_v9_lib10");
    // In "10 0 9 0 9 " the 10 is the library version, the first 9 the class version of the preset
    // and the second 9 that of its identifier. Changing one at a time shows that each is checked
    // and named in its own message.
    EXPECT_EQ("PresetData version 10 is too high. Can't read preset.",
              ReadMustFail(Replaced(v9, "10 0 9 0 9 ", "10 0 10 0 9 ")));
    EXPECT_EQ("PresetData version 200 is too high. Can't read preset.",
              ReadMustFail(Replaced(v9, "10 0 9 0 9 ", "10 0 200 0 9 ")));
    EXPECT_EQ("PresetDataId version 10 is too high. Can't read preset.",
              ReadMustFail(Replaced(v9, "10 0 9 0 9 ", "10 0 9 0 10 ")));
}

TEST(PresetArchiveRefusal, RefusesHugeCountsAndLengthsBeforeAllocating)
{
    struct Case
    {
        const char* what;
        std::string from;
        std::string to;
        const char* message;
    };
    // The replaced number is the count or length in front of the data, while the data itself stays
    // short. In "2 0 5 6 2 v5", for example, 2 is the count, 0 the item version, and 5 and 6 are
    // the entries; only the count becomes 2000000.
    const std::vector<Case> cases{
        {"text list", "0 0 1 0 3 Hot", "0 0 4294967295 0 3 Hot", "collection of 4294967295 entries refused"},
        {"negative count", "0 0 1 0 3 Hot", "0 0 -1 0 3 Hot", "entries refused"},
        {"metadata map", "0 0 6 0 0 0 6 Artist", "0 0 100000000000 0 0 0 6 Artist", "entries refused"},
        {"int list", "2 0 5 6 2 v5", "2000000 0 5 6 2 v5", "entries refused"},
        {"children", "0 0 0 7 0 0 0 0", "0 0 99999999 7 0 0 0 0", "entries refused"},
        {"name", "4 Felt", "99999999999 Felt", "text of 99999999999 bytes refused"},
        {"value text", "4 Text 3 abc", "4 Text 4000000000 abc", "bytes refused"},
    };
    const auto v7 = Fixture("preset_v7_lib10");
    for (const auto& c : cases)
        EXPECT_NE(std::string::npos, ReadMustFail(Replaced(v7, c.from, c.to)).find(c.message)) << c.what;
}

TEST(PresetArchiveRefusal, RefusesEveryTruncation)
{
    const auto text = ToArchiveText(MakeFullPreset());
    // The final newline and the last value's digits may go; anything shorter must fail.
    const auto lastToken = text.find_last_of(' ');
    for (std::size_t length = 0; length < lastToken; ++length)
    {
        // ReadMustFail does not know which prefix it was given, so the trace adds the length to
        // its failure output.
        SCOPED_TRACE(length);
        // The returned message is not used; the marker checks inside the helper decide whether
        // this prefix passes.
        ReadMustFail(text.substr(0, length));
    }
}

TEST(PresetArchiveRefusal, RefusesWrongSignatureAndNonNumericMetadata)
{
    const auto v7 = Fixture("preset_v7_lib10");
    EXPECT_NE("<no error>", ReadMustFail(Replaced(v7, "22 serialization::archive", "22 serialization:archive!")));
    // The edits change the value's length together with its text: "2 x7", "11 99999999999", "3
    // 12x". The last one matters because std::stoi alone would accept it as 12 and stop at the x;
    // the reader has to refuse the rest and reports it with the same text.
    EXPECT_EQ("stoi", ReadMustFail(Replaced(v7, "15 InstrumentPart1 1 7", "15 InstrumentPart1 2 x7")));
    EXPECT_EQ("stoi", ReadMustFail(Replaced(v7, "15 InstrumentPart1 1 7", "15 InstrumentPart1 11 99999999999")));
    EXPECT_EQ("stoi", ReadMustFail(Replaced(v7, "15 InstrumentPart1 1 7", "15 InstrumentPart1 3 12x")));
}

TEST(PresetArchiveRefusal, RefusesHeadersWithoutAllocatingTheirDeclaredLength)
{
    // The header's first number is the length of the signature text that follows it: a
    // stream of digits must be refused as a signature, not read as gigabytes of text.
    struct Case
    {
        const char* what;
        std::string text;
        const char* message;
    };
    const auto v7 = Fixture("preset_v7_lib10");
    // A wrong length and a wrong text both end in "invalid signature". The last two cases get past
    // the signature and must fail on the library version instead, one because it is absent and one
    // because 9999 is too high.
    const std::vector<Case> cases{
        {"ten digits", "5555555555", "invalid signature"},
        {"eleven digits, then the signature", Replaced(v7, "22 serialization", "22222222222 serialization"),
         "invalid signature"},
        {"negative length", Replaced(v7, "22 serialization", "-1 serialization"), "invalid signature"},
        {"length of another text", Replaced(v7, "22 serialization", "21 serialization"), "invalid signature"},
        {"no blank after the length", Replaced(v7, "22 serialization", "22serialization"), "invalid signature"},
        {"signature cut short", "22 serialization::arch", "invalid signature"},
        {"empty stream", "", "invalid signature"},
        {"no library version", "22 serialization::archive ", "input stream error"},
        {"library version too new", Replaced(v7, "serialization::archive 10 ", "serialization::archive 9999 "),
         "unsupported version"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.message, ReadMustFail(c.text)) << c.what;
}

TEST(PresetArchiveRefusal, HeaderReadKeepsTheLibraryVersionOfTheFile)
{
    // Collections of library versions up to 3 carry no item version: the reader must know
    // the version the file was written with, not assume its own.
    for (const unsigned version : {3u, 7u, 10u})
    {
        std::istringstream in("22 serialization::archive " + std::to_string(version) + " 0");
        // Constructing the archive already consumes the header, so the version can be asked for
        // without reading a record.
        PresetTextIArchive archive(in);
        EXPECT_EQ(version, static_cast<unsigned>(archive.get_library_version()));
    }
    // Leading white space is skipped as the archive's own reader does.
    const auto v7 = Fixture("preset_v7_lib10");
    EXPECT_FALSE(FromArchiveText("\n " + v7).DiffersFrom(FromArchiveText(v7)));
}

// ---------------------------------------------------------------------------------------------
// Metadata rules

TEST(PresetMetadata, CharacteristicsTextEdgeCases)
{
    struct Case
    {
        std::string packed;
        CharacteristicsMap expected;
    };
    // Groups are separated by ';', the name is split from its values by ',' and the values from
    // each other by '|'. Empty pieces are skipped, so ",x" gives a group named x without values.
    // When a name occurs twice the later group replaces the earlier one:
    // "Styles,Dark;Styles,Warm;" keeps just "Warm".
    const std::vector<Case> cases{
        {"Styles;", {{"Styles", {}}}},
        {";;Styles,Dark||Warm;;", {{"Styles", {"Dark", "Warm"}}}},
        {"Styles,Dark;Styles,Warm;", {{"Styles", {"Warm"}}}},
        {",x", {{"x", {}}}},
        {"Styles,,Dark|Warm;", {{"Styles", {"Dark", "Warm"}}}},
        {"A,x|y;;B", {{"A", {"x", "y"}}, {"B", {}}}},
    };
    for (const auto& c : cases)
    {
        PresetDataId id;
        id.mMetadata["Characteristics"] = c.packed;
        id.UpdateMembersFromMetadata();
        EXPECT_EQ(c.expected, id.mCharacteristics) << c.packed;
    }
}

TEST(PresetMetadata, ReadReplacesTheCharacteristicsWithTheText)
{
    PresetDataId id;
    // "Genres" does not occur in the text below, so it must vanish; merging the text into the old
    // map would keep it.
    id.mCharacteristics = {{"Genres", {"Jazz"}}, {"Styles", {"Old"}}};
    id.mMetadata["Characteristics"] = "Styles,New;";
    id.UpdateMembersFromMetadata();
    const CharacteristicsMap expected{{"Styles", {"New"}}};
    EXPECT_EQ(expected, id.mCharacteristics);

    // A missing key counts as no characteristics, so the member is emptied and does not keep the
    // values of the previous update.
    id.mMetadata.erase("Characteristics");
    id.UpdateMembersFromMetadata();
    EXPECT_TRUE(id.mCharacteristics.empty());
}

TEST(PresetMetadata, CharacteristicsWithoutAValueAreWrittenWithTheirComma)
{
    PresetDataId id;
    id.mMetadata["Characteristics"] = "A,x|y;;B";
    id.UpdateMembersFromMetadata();
    // Writing normalizes the text: the doubled ';' goes, the last group gets a closing ';', and B
    // keeps a comma although no value follows.
    EXPECT_EQ("A,x|y;B,;", id.BuildMetadata().at("Characteristics"));
}

TEST(PresetMetadata, IntegerKeysMustHoldAWholeDecimalNumber)
{
    struct Case
    {
        const char* key;
        std::string text;
        bool read;
    };
    // The whole text must be a number that fits, so "3 ", "7 8", "1.5" and an empty text are
    // refused, and 99999999999 is too large for a 32-bit integer. The keys behind boolean members
    // follow the same rule, hence "1yes" fails.
    const std::vector<Case> cases{
        {"PlaylistPreset", "12", true},        {"PlaylistPreset", "12x", false},
        {"HardwareVersion", "-1", true},       {"HardwareVersion", "1.5", false},
        {"IsInitPreset", "3 ", false},         {"InstrumentPart2", "7", true},
        {"InstrumentPart2", "7 8", false},     {"InstrumentPart1VariationIdx", "", false},
        {"OriginalFactory", "1yes", false},    {"PlaylistPresetMappingInitialized", "1", true},
        {"InstrumentPart1", "99999999999", false},
    };
    for (const auto& c : cases)
    {
        // A new identifier for each case, so that a bad key from one case cannot make the next one
        // throw.
        PresetDataId id;
        id.mMetadata[c.key] = c.text;
        if (c.read)
            EXPECT_NO_THROW(id.UpdateMembersFromMetadata()) << c.key << " " << c.text;
        else
            EXPECT_ANY_THROW(id.UpdateMembersFromMetadata()) << c.key << " " << c.text;
    }
}

TEST(PresetMetadata, MembersWriteTheirKeysOnlyAwayFromTheirDefaults)
{
    PresetDataId id;
    id.mInstrumentKeyPart2 = 12;
    // The empty text is written as a key of its own, so it is not the default of this member: what
    // counts is being different from the default, not being empty.
    id.mInstrumentVersionPart2 = "";
    // 0 is a real variation index and must be written; -1 is the value that stands for no key.
    id.mVariationIndexPart1 = 0;
    id.mIsInitPreset = 1;
    id.mPlaylistPresetMappingInitialized = true;
    const std::map<std::string, std::string> expected{{"InstVersionPart2", ""},
                                                      {"InstrumentPart1VariationIdx", "0"},
                                                      {"InstrumentPart2", "12"},
                                                      {"IsInitPreset", "1"},
                                                      {"PlaylistPresetMappingInitialized", "1"}};
    EXPECT_EQ(expected, id.BuildMetadata());
}

// Holds BuildMetadata and UpdateMetadataFromMembers to the same result: one returns the map, the
// other puts it into the identifier. Cases start from maps with foreign, stale or outdated keys,
// because the rules for keeping and removing differ by key.
TEST(PresetMetadata, UpdatingInPlaceLeavesWhatTheBuiltMapHolds)
{
    struct Case
    {
        const char* name;
        std::function<void(PresetDataId&)> setUp;
        std::map<std::string, std::string> expected;
    };
    const std::vector<Case> cases{
        {"empty", [](PresetDataId&) {}, {}},
        {"foreign keys stay, tags go",
         [](PresetDataId& id) {
             id.mMetadata = {{"Tags", "a;b"}, {"Zeta", "z"}, {"Alpha", ""}};
         },
         {{"Alpha", ""}, {"Zeta", "z"}}},
        {"stale member keys go",
         [](PresetDataId& id) {
             // The members are left at their defaults here, so the keys that belong to them are
             // removed. "SampleDuration" is treated like a foreign key and stays.
             id.mMetadata = {{"Artist", "Old"}, {"InstrumentPart1", "4"}, {"InstVersionPart1", "1.0"},
                             {"HardwareVersion", "3"}, {"OriginalFactory", "1"}, {"SampleDuration", "12"}};
         },
         {{"SampleDuration", "12"}}},
        {"present members overwrite what was stored",
         [](PresetDataId& id) {
             id.mMetadata = {{"Artist", "Old"}, {"PlaylistPreset", "9"}, {"Type", "Keys"}};
             id.mArtist = "New";
             id.mPlaylistPreset = 2;
             id.mType = "Pads";
         },
         {{"Artist", "New"}, {"PlaylistPreset", "2"}, {"Type", "Pads"}}},
        {"every member",
         [](PresetDataId& id) {
             id.mPlaylistPreset = 1;
             id.mPlaylistPresetMappingInitialized = true;
             id.mInstrumentKeyPart1 = 11;
             id.mInstrumentVersionPart1 = "1.2";
             id.mInstrumentKeyPart2 = 12;
             id.mInstrumentVersionPart2 = "2.1";
             id.mVariationIndexPart1 = 3;
             // Negative but not the default -1, so it has to be written; a test for values below
             // zero would lose it.
             id.mVariationIndexPart2 = -2;
             id.mContainerVersionFirst = "f";
             id.mContainerVersionLast = "l";
             id.mOriginalPackName = "Pack";
             id.mOriginalPresetName = "Preset";
             id.mOriginalFactory = true;
             id.mArtist = "Someone";
             id.mSubtype = "Sub";
             id.mType = "Type";
             // Zero differs from the default -1 for this member and the next, so both keys are
             // expected with the value "0".
             id.mHardwareVersion = 0;
             id.mIsInitPreset = 0;
         },
         {{"Artist", "Someone"}, {"HardwareVersion", "0"}, {"InstVersionPart1", "1.2"}, {"InstVersionPart2", "2.1"},
          {"InstrumentPart1", "11"}, {"InstrumentPart1VariationIdx", "3"}, {"InstrumentPart2", "12"},
          {"InstrumentPart2VariationIdx", "-2"}, {"IsInitPreset", "0"}, {"OriginalFactory", "1"},
          {"OriginalPackName", "Pack"}, {"OriginalPresetName", "Preset"}, {"PlaylistPreset", "1"},
          {"PlaylistPresetMappingInitialized", "1"}, {"QXVersionFirst", "f"}, {"QXVersionLast", "l"},
          {"Subtype", "Sub"}, {"Type", "Type"}}},
    };
    for (const Case& c : cases)
    {
        PresetDataId id;
        c.setUp(id);
        // Copied before either method runs, to show that BuildMetadata works on its own map. It is
        // also called before the update, so it has to cope with the stale keys itself.
        const auto stored = id.mMetadata;
        EXPECT_EQ(c.expected, id.BuildMetadata()) << c.name;
        EXPECT_EQ(stored, id.mMetadata) << c.name << ": building leaves the identifier as it was";
        id.UpdateMetadataFromMembers();
        EXPECT_EQ(c.expected, id.mMetadata) << c.name;
        id.UpdateMetadataFromMembers();
        EXPECT_EQ(c.expected, id.mMetadata) << c.name << ": a second update changes nothing";
    }
}
