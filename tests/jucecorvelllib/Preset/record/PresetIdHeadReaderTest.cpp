/*
 * Holds a direct reader of a preset's identifier to the result the archive reader gives for the
 * same bytes. Freshly written records have to be taken, while edited, truncated and stored ones
 * may be declined, as long as a taken or throwing read agrees with the archive. The file tests at
 * the end write presets into a temporary folder, load a head limited to kHeadBytes, and check that
 * ReadPresetId still delivers the fields when that head is too short.
 */
#include "PresetIdComparison.h"
#include "PresetTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace Corvell::JuceCorvellLib;
using namespace PresetRecordTest;
namespace fs = std::filesystem;

namespace
{

/** The direct reader may decline any bytes; what it takes, or throws on, the archive reader
    must read the same way. */
void ExpectAgreement(const std::string& bytes)
{
    const IdReading direct = ReadIdDirectly(bytes);
    // A plain decline passes at once, so this helper cannot notice a reader that declines
    // everything. The tests on generated records and fixtures therefore check `taken` themselves.
    if (!direct.taken && !direct.threw)
        return;
    EXPECT_EQ(ReadIdThroughArchive(bytes), direct);
}

// One record to write, described as an edit of a default identifier.
struct GeneratedCase
{
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing; a
    // capturing one would not convert.
    void (*edit)(PresetDataId& id);
};

const GeneratedCase kGenerated[] = {
    { "default record", [](PresetDataId&) {} },
    { "every member away from its default", [](PresetDataId& id) { id = MakeFullPreset().mId; } },
    { "empty texts everywhere",
      [](PresetDataId& id) {
          id = PresetDataId();
          id.mLegacyType.clear();
          // Two empty texts rather than an empty list, so that items of length zero are really
          // written.
          id.mLegacyCharacteristics = { "", "" };
      } },
    { "texts that look like the layout",
      [](PresetDataId& id) {
          id = MakeFullPreset().mId;
          // Starts like the archive's own header. A reader that looks for such tokens instead of
          // counting the stated text length would lose its place here.
          id.mName = "22 serialization::archive 10 0 7";
          id.mComment = " 0 0 4 ";
          id.mSoundDesigner = "line\nbreak\ttab";
          id.mLegacyCharacteristics = { "3 Hot", " ", "\n" };
      } },
    { "bytes that are not text", [](PresetDataId& id) { id.mName = std::string("a\0b\xff", 4); } },
    { "numbers at their limits",
      [](PresetDataId& id) {
          id.mInstrumentKey = std::numeric_limits<std::uint32_t>::max();
          id.mTimeLastSave = std::numeric_limits<std::uint64_t>::max();
          id.mFlag1 = 0;
          id.mFlag2 = 255;
          id.mFlag3 = 128;
          id.mMode = std::numeric_limits<std::int32_t>::min();
          id.mVariationIndex = std::numeric_limits<std::int32_t>::max();
          // Both ends of the signed 32-bit range, with the values on either side of the sign
          // change between them.
          id.mProductIds = { std::numeric_limits<std::int32_t>::min(), 0, -1, std::numeric_limits<std::int32_t>::max() };
      } },
    { "many items",
      [](PresetDataId& id) {
          for (int i = 0; i < 300; ++i)
          {
              id.mLegacyCharacteristics.push_back("c" + std::to_string(i));
              // Runs from -1000 at i = 0 to 1093 at i = 299, so the list mixes signs and digit
              // counts.
              id.mProductIds.push_back(i * 7 - 1000);
              // The value length cycles through 0 to 4, so every fifth entry has an empty value.
              id.mMetadata["Key " + std::to_string(i)] = std::string(static_cast<size_t>(i % 5), 'v');
          }
      } },
    { "part keys and versions in the metadata",
      [](PresetDataId& id) {
          id.mMode = eMode_Multi;
          id.mInstrumentKeyPart1 = 60;
          id.mInstrumentKeyPart2 = 61;
          id.mVariationIndexPart1 = 3;
          id.mInstrumentVersionPart2 = "2.0";
          // "Genres" has no values, which puts a group with a count of zero next to a filled one.
          id.mCharacteristics = { { "Styles", { "Dark", "Warm" } }, { "Genres", {} } };
      } },
};

TEST(PresetIdHeadReader, TakesEveryWrittenRecordAndReadsWhatTheArchiveReads)
{
    for (const auto& generated : kGenerated)
    {
        SCOPED_TRACE(generated.name);
        // The record must not be const: this call picks the overload that archives it in place and
        // may change it.
        PresetData preset;
        generated.edit(preset.mId);
        const std::string bytes = ToArchiveText(preset);
        const IdReading direct = ReadIdDirectly(bytes);
        // Agreement is not enough here. Text in the written form has to be taken, or the direct
        // path would serve no purpose.
        EXPECT_TRUE(direct.taken);
        EXPECT_EQ(ReadIdThroughArchive(bytes), direct);
    }
}

// One textual edit of a valid record. The two texts may differ in length, in which case everything
// behind the edit shifts.
struct HostileCase
{
    const char* name;
    std::string_view from; // the first occurrence in the written record of every member
    std::string_view to;
};

// The patterns include neighbouring text so that the first match is the field meant: "4 Keys 60"
// is the pack name followed by the instrument key. Limits are passed narrowly where possible:
// 4294967296 is 2^32, 18446744073709551616 is 2^64, and -2147483649 is one below the 32-bit
// minimum. Raising the length of "Keys" from 4 to 9 makes the text swallow the key behind it. A
// change to MakeFullPreset can make a pattern miss.
const HostileCase kHostile[] = {
    { "older library version", "archive 10 ", "archive 9 " },
    { "newer library version", "archive 10 ", "archive 19 " },
    { "record version 10", "archive 10 0 7 0 7 ", "archive 10 0 10 0 7 " },
    { "record version 0 with its prefix", "archive 10 0 7 0 7 ", "archive 10 0 0 1 2 3 0 0 0 7 " },
    { "identifier version 8", "archive 10 0 7 0 7 ", "archive 10 0 7 0 8 " },
    { "tracked record", "archive 10 0 7 ", "archive 10 1 7 " },
    { "two blanks", " 4 Keys", "  4 Keys" },
    { "a tab", " 4 Keys", "\t4 Keys" },
    { "a line break", " 4 Keys", "\n4 Keys" },
    { "no blank after a length", " 4 Keys", " 4\nKeys" },
    { "length beyond the text", "4 Keys 60", "9 Keys 60" },
    { "length beyond the file", "4 Keys 60", "999999 Keys 60" },
    { "length beyond the bound", "4 Keys 60", "99999999999 Keys 60" },
    { "plus sign", " 60 ", " +60 " },
    { "leading zeros", " 60 ", " 0060 " },
    { "key beyond 32 bits", " 60 ", " 4294967296 " },
    { "key at the negative limit", " 60 ", " -2147483648 " },
    { "key below the negative limit", " 60 ", " -2147483649 " },
    { "minus without digits", " 60 ", " - " },
    { "hexadecimal key", " 60 ", " 0x3c " },
    { "flag beyond a byte", " 200 ", " 300 " },
    { "flag beyond a short", " 200 ", " 70000 " },
    { "negative flag", " 200 ", " -1 " },
    { "negative time", " 1700000000 ", " -5 " },
    { "time beyond 64 bits", " 1700000000 ", " 18446744073709551616 " },
    { "boolean 2", "4 Soft 0 1 9", "4 Soft 0 2 9" },
    { "boolean 01", "4 Soft 0 1 9", "4 Soft 0 01 9" },
    { "item version 1", "Acoustic 0 0 2 0 ", "Acoustic 0 0 2 1 " },
    { "collection class version 1", "Acoustic 0 0 2 0 ", "Acoustic 0 1 2 0 " },
    { "count beyond the bound", "Acoustic 0 0 2 0 ", "Acoustic 0 0 9999999 0 " },
    { "a number that is not one in the metadata", "15 InstrumentPart1 1 7", "15 InstrumentPart1 1 x" },
    { "a number beyond 32 bits in the metadata", "15 InstrumentPart1 1 7", "15 InstrumentPart1 10 9999999999" },
};

TEST(PresetIdHeadReader, HostileBytesAreDeclinedOrReadAsTheArchiveReadsThem)
{
    const std::string written = ToArchiveText(MakeFullPreset());
    for (const auto& hostile : kHostile)
    {
        SCOPED_TRACE(hostile.name);
        // Each case starts from a fresh copy, so edits do not add up.
        std::string bytes = written;
        const auto at = bytes.find(hostile.from);
        // A pattern that is not found would leave the bytes valid and test nothing. The assertion
        // ends the whole test and prints the written text, so that the pattern can be corrected.
        ASSERT_NE(at, std::string::npos) << written;
        bytes.replace(at, hostile.from.size(), hostile.to);
        ExpectAgreement(bytes);
    }
}

TEST(PresetIdHeadReader, EveryTruncationIsDeclinedOrReadAsTheArchiveReadsIt)
{
    const std::string written = ToArchiveText(MakeFullPreset());
    // Covers every prefix from zero bytes to one byte short of the whole text, so a cut falls
    // inside each number, length and text.
    for (size_t size = 0; size < written.size(); ++size)
    {
        SCOPED_TRACE(size);
        ExpectAgreement(written.substr(0, size));
    }
}

TEST(PresetIdHeadReader, FixturesOfEveryVersionAgreeAndOnlyTheWrittenOneIsTaken)
{
    for (const auto& entry : fs::directory_iterator(KEYSTRAND_TEST_FIXTURES))
    {
        const std::string name = entry.path().filename().string();
        // rfind with start position 0 can match at the beginning alone, which makes this a prefix
        // test.
        if (name.rfind("preset_v", 0) != 0)
            continue;
        SCOPED_TRACE(name);
        const std::string bytes = ReadWholeFile(entry.path());
        ExpectAgreement(bytes);
        // A new preset_v fixture joins this check by itself and is expected to be declined unless
        // it bears this one name.
        EXPECT_EQ(ReadIdDirectly(bytes).taken, name == "preset_v7_lib10");
    }
}

// Gives each test its own folder. GoogleTest runs TearDown after a failed ASSERT too, so the
// folder is removed in that case as well.
class PresetIdHeadFiles : public ::testing::Test
{
protected:
    void SetUp() override { mRoot = KeystrandTest::MakeTempFolder("presetidhead"); }
    void TearDown() override { KeystrandTest::RemoveTestPath(mRoot); }

    fs::path mRoot;
};

TEST_F(PresetIdHeadFiles, ReadPresetIdFallsBackWhenTheHeadDoesNotFitTheFirstRead)
{
    // The first comment is tiny, the second leaves 2000 bytes of the head for the other identifier
    // fields, and the third is longer than the head all by itself.
    for (const size_t commentSize : { size_t{10}, PresetIdHeadReader::kHeadBytes - 2000, PresetIdHeadReader::kHeadBytes + 10 })
    {
        SCOPED_TRACE(commentSize);
        PresetData preset = MakeFullPreset();
        preset.mId.mPackName = "Bank";
        preset.mId.mName = "Long";
        preset.mId.mComment.assign(commentSize, 'c');
        const fs::path file = mRoot / "Bank" / "Long";
        ASSERT_TRUE(PresetData::WritePresetFile(file.string(), preset));

        PresetIdHeadReader::FileHead head;
        ASSERT_TRUE(PresetIdHeadReader::ReadFileHead(file.string(), head));
        // A short file gives a head of its own size; a long one is capped at kHeadBytes.
        EXPECT_EQ(head.mSize, std::min<size_t>(fs::file_size(file), PresetIdHeadReader::kHeadBytes));
        PresetDataId direct;
        // True for the first two sizes and false for the third, where the comment runs past the
        // end of the head.
        EXPECT_EQ(PresetIdHeadReader::Read(head.View(), direct), commentSize < PresetIdHeadReader::kHeadBytes);

        PresetDataId id;
        // Must succeed for the third size as well, although the head was declined just above.
        ASSERT_TRUE(PresetData::ReadPresetId(file.string(), id, 0));
        EXPECT_EQ(DescribeIdFields(id), ReadIdThroughArchive(ReadWholeFile(file)).fields);
    }
}

TEST_F(PresetIdHeadFiles, FileHeadOfMissingFileOrFolderFails)
{
    PresetIdHeadReader::FileHead head;
    EXPECT_FALSE(PresetIdHeadReader::ReadFileHead((mRoot / "missing").string(), head));
    // A folder exists, and on some platforms it can even be opened, so success must depend on more
    // than finding the path.
    EXPECT_FALSE(PresetIdHeadReader::ReadFileHead(mRoot.string(), head));
    PresetDataId id;
    EXPECT_FALSE(PresetData::ReadPresetId(mRoot.string(), id, 0));
}

} // namespace
