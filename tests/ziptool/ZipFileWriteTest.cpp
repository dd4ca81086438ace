/*
 * Exercises ZipFile in memory, from single calls to whole archives compared byte for byte. Most
 * tests feed text through AddText, which calls AddFile, then look at the return value, at mFiles
 * and mEntries, or at what Write puts into a string stream. mFiles holds content by name and
 * mEntries holds the directory records; several tests pull the two apart on purpose to pin what
 * happens when they disagree. Byte-exact tests need the fixed clock from ZipTestSupport.h, because
 * the time stamp is part of the output.
 */
#include "ziptool/src/ZipFile.h"

#include "basictools/stlutils/CException.h"
#include "tests/support/LogCapture.h"
#include "tests/ziptool/ZipTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using Corvell::zip::ZipFile;

namespace
{

// Each call writes into a new stream, so the result holds this archive alone and can be taken more
// than once per test.
std::string WriteToString(ZipFile& zip)
{
    std::ostringstream out(std::ios::binary);
    zip.Write(out);
    return out.str();
}

// Hands back AddFile's own verdict, so a test can expect a refusal as easily as a success.
bool AddText(ZipFile& zip, const std::string& name, const std::string& content)
{
    std::istringstream in(content, std::ios::binary);
    return zip.AddFile(name, in);
}

// Takes unsigned values because bytes such as 0xaf would be a narrowing error in a braced list of
// signed char. The cast keeps the low 8 bits, so values belong in 0..255.
std::string Bytes(std::initializer_list<unsigned> values)
{
    std::string bytes;
    // Appending one byte at a time keeps the zeros, where a C string would end at the first of
    // them.
    for (const unsigned value : values)
        bytes.push_back(static_cast<char>(value));
    return bytes;
}

/** a.txt ("abc") and b/c.txt ("hello"), stamped 2024-03-15 13:45:30. */
class TwoFileArchive : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AddText(zip, "a.txt", "abc"));
        ASSERT_TRUE(AddText(zip, "b/c.txt", "hello"));
    }

    ZipFile zip { ZipTest::FixedLocalTime };
};

} // namespace

// The offsets add up from fixed header sizes. A local header is 30 bytes, so a.txt takes 30 + 5 +
// 3 = 38 and b/c.txt 30 + 7 + 5 = 42, which puts the directory at 80. Its records are 46 bytes
// plus the name, 51 + 53 = 104, so the end record of 22 bytes starts at 184. Multi-byte fields are
// stored low byte first.
TEST_F(TwoFileArchive, WritesTheStoredLayoutByteForByte)
{
    // DOS time 13:45:30 = 0x6daf, DOS date 2024-03-15 = 0x586f,
    // CRC-32("abc") = 0x352441c2, CRC-32("hello") = 0x3610a686.
    std::string expected;
    // Local header of a.txt at 0.
    expected += Bytes({ 0x50, 0x4b, 0x03, 0x04, 0, 0, 0, 0, 0, 0, 0xaf, 0x6d, 0x6f, 0x58,
                        0xc2, 0x41, 0x24, 0x35, 3, 0, 0, 0, 3, 0, 0, 0, 5, 0, 0, 0 });
    expected += "a.txt";
    expected += "abc";
    // Local header of b/c.txt at 38.
    expected += Bytes({ 0x50, 0x4b, 0x03, 0x04, 0, 0, 0, 0, 0, 0, 0xaf, 0x6d, 0x6f, 0x58,
                        0x86, 0xa6, 0x10, 0x36, 5, 0, 0, 0, 5, 0, 0, 0, 7, 0, 0, 0 });
    expected += "b/c.txt";
    expected += "hello";
    // Central directory at 80.
    expected += Bytes({ 0x50, 0x4b, 0x01, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0xaf, 0x6d, 0x6f, 0x58,
                        0xc2, 0x41, 0x24, 0x35, 3, 0, 0, 0, 3, 0, 0, 0, 5, 0, 0, 0, 0, 0,
                        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 });
    expected += "a.txt";
    expected += Bytes({ 0x50, 0x4b, 0x01, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0xaf, 0x6d, 0x6f, 0x58,
                        0x86, 0xa6, 0x10, 0x36, 5, 0, 0, 0, 5, 0, 0, 0, 7, 0, 0, 0, 0, 0,
                        0, 0, 0, 0, 0, 0, 0, 0, 38, 0, 0, 0 });
    expected += "b/c.txt";
    // End record at 184: two entries, directory of 104 bytes at 80.
    expected += Bytes({ 0x50, 0x4b, 0x05, 0x06, 0, 0, 0, 0, 2, 0, 2, 0, 104, 0, 0, 0, 80, 0, 0, 0, 0, 0 });

    // Checks the hand-written bytes themselves first: 184 + 22 = 206. A miscounted zero shows up
    // here as a number, not as a long binary difference.
    ASSERT_EQ(206u, expected.size());
    EXPECT_EQ(expected, WriteToString(zip));
}

TEST_F(TwoFileArchive, EntriesCarryOffsetsSizesCrcAndTime)
{
    // Has to be fatal, since the references below index both entries.
    ASSERT_EQ(2u, zip.mEntries.size());
    const auto& first = zip.mEntries[0];
    const auto& second = zip.mEntries[1];
    EXPECT_EQ(0u, first.mLocalHeaderOffset);
    // The second header follows the first one's 30 header bytes, 5 name bytes and 3 content bytes.
    EXPECT_EQ(38u, second.mLocalHeaderOffset);
    EXPECT_EQ(0x352441c2u, first.mCrc32);
    EXPECT_EQ(5u, second.mCompressedSize);
    EXPECT_EQ(5u, second.mUncompressedSize);
    EXPECT_EQ(0x6dafu, first.mLastModTime);
    EXPECT_EQ(0x586fu, first.mLastModDate);
    EXPECT_EQ(0u, first.mCompressionMethod);
}

TEST_F(TwoFileArchive, RefusesAddingANameTwiceAndKeepsTheFirstContent)
{
    // The capture is set up before the refused call, so the warning that call logs can be found in
    // it.
    KeystrandTest::LogCapture log({ "common warning" });
    EXPECT_FALSE(AddText(zip, "a.txt", "other"));
    EXPECT_TRUE(log.HasLine("common", "warning", "This file a.txt is already in the ZipFile")) << log.AllLines();
    // The content is still the first one, so a refused duplicate does not overwrite what is
    // stored.
    EXPECT_EQ("abc", zip.mFiles.at("a.txt"));
    EXPECT_EQ(2u, zip.mEntries.size());
}

TEST_F(TwoFileArchive, WriteStartsAtPositionZeroOfTheStream)
{
    std::ostringstream out(std::ios::binary);
    // This text is longer than the 40 bytes compared below, so a Write that appended would leave
    // only leftover text in the compared range.
    out << "leftover bytes that a previous user of the stream wrote";
    zip.Write(out);
    // 40 bytes cover the whole first member (38 bytes) and the start of the second header. The
    // second write of the same archive also has to give the same bytes.
    EXPECT_EQ(WriteToString(zip).substr(0, 40), out.str().substr(0, 40));
}

// With no entries the counts, directory size and directory offset are all zero, which leaves the 4
// signature bytes and 18 zeros.
TEST(ZipFileWrite, EmptyArchiveIsOnlyTheEndRecord)
{
    ZipFile zip;
    EXPECT_EQ(Bytes({ 0x50, 0x4b, 0x05, 0x06, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }),
              WriteToString(zip));
}

TEST(ZipFileWrite, ReadsTheWholeStreamWhereverTheCallerLeftIt)
{
    ZipFile zip;
    std::istringstream in("line one\nline two\n");
    std::string line;
    // Reading to the end leaves the stream with its eof and fail bits set. AddFile can return the
    // full text only if it clears that state and goes back to the start.
    while (std::getline(in, line))
    {
    }
    ASSERT_TRUE(zip.AddFile("notes.txt", in));
    EXPECT_EQ("line one\nline two\n", zip.mFiles.at("notes.txt"));
}

TEST(ZipFileWrite, RefusesUnsafeNames)
{
    // The names cover parent steps, an absolute path, a backslash, a drive prefix, an empty name
    // and an embedded zero. The last one needs its explicit length, because the literal alone
    // would be read as "a".
    for (const std::string& name : std::vector<std::string> { "../x", "a/../b", "/abs", "a\\b", "C:x", "", std::string("a\0b", 3) })
    {
        SCOPED_TRACE(name);
        // A new archive per name ties the emptiness checks to that one refusal.
        ZipFile zip;
        EXPECT_FALSE(AddText(zip, name, "data"));
        EXPECT_TRUE(zip.mFiles.empty());
        EXPECT_TRUE(zip.mEntries.empty());
    }
}

// Pins both sides of the limit: one character over is refused, and a name of exactly
// kMaxNameLength is accepted.
TEST(ZipFileWrite, RefusesOverlongNames)
{
    ZipFile zip;
    EXPECT_FALSE(AddText(zip, std::string(ZipFile::kMaxNameLength + 1, 'n'), "data"));
    EXPECT_TRUE(AddText(zip, std::string(ZipFile::kMaxNameLength, 'n'), "data"));
}

TEST(ZipFileWrite, RefusesAStreamThatCannotBeMeasured)
{
    ZipFile zip;
    // A stream without a buffer starts with its bad bit set, so tellg reports -1 and no size can
    // be taken.
    std::istream unseekable(nullptr);
    EXPECT_FALSE(zip.AddFile("x.txt", unseekable));
    EXPECT_TRUE(zip.mFiles.empty());
}

TEST(ZipFileWrite, ClockFailureLeavesTheContentWithoutAnEntry)
{
    KeystrandTest::LogCapture log({ "common warning" });
    // The clock reports failure through its return value. The checks below show that the content
    // is already in mFiles at that point while the entry is not yet made.
    ZipFile zip([](std::tm&) { return false; });
    EXPECT_FALSE(AddText(zip, "a.txt", "abc"));
    EXPECT_TRUE(log.HasLine("common", "error", "error retrieving localtime ZipFile.cpp:")) << log.AllLines();
    // Checked apart from the text before it, so whatever stands between "ZipFile.cpp:" and the
    // function name is not pinned.
    EXPECT_TRUE(log.HasLine("common", "error", " [AddFile]")) << log.AllLines();
    EXPECT_EQ(1u, zip.mFiles.count("a.txt"));
    EXPECT_TRUE(zip.mEntries.empty());
    // A second attempt under the same name fails as well.
    EXPECT_FALSE(AddText(zip, "a.txt", "abc"));

    // The orphaned content is left out of the archive.
    const std::string archive = WriteToString(zip);
    // Write goes by mEntries, so content without an entry adds no bytes and only the end record
    // remains.
    EXPECT_EQ(ZipFile::kEndRecordSize, archive.size());
}

TEST(ZipFileWrite, AnEntryWithoutContentRefusesFurtherFiles)
{
    ZipFile zip(ZipTest::FixedLocalTime);
    ASSERT_TRUE(AddText(zip, "a.txt", "abc"));
    // Empties the content behind the archive's back while the entry for a.txt stays.
    zip.mFiles.clear();
    KeystrandTest::LogCapture log({ "common warning" });
    // The new name is b.txt, yet the warning is about a.txt: AddFile checks the entries already
    // present and not just the name it is given.
    EXPECT_FALSE(AddText(zip, "b.txt", "def"));
    EXPECT_TRUE(log.HasLine("common", "warning", "This file a.txt is in the directories entry but not in the data map"))
        << log.AllLines();
    EXPECT_EQ(1u, zip.mEntries.size());
}

TEST(ZipFileWrite, WriteRaisesForAnEntryWithoutContent)
{
    ZipFile zip(ZipTest::FixedLocalTime);
    ASSERT_TRUE(AddText(zip, "a.txt", "abc"));
    zip.mFiles.clear();
    KeystrandTest::LogCapture log({ "common warning" });
    std::ostringstream out;
    try
    {
        zip.Write(out);
        // Reached only if Write returns normally. FAIL leaves the test at once, so the log check
        // at the end is then skipped.
        FAIL() << "Write accepted an entry without content";
    }
    catch (const Corvell::CException& e)
    {
        // rfind with position 0 can match only at the very start, so this is a prefix test and the
        // text after the bracket stays open.
        EXPECT_EQ(0u, std::string(e.what()).rfind("ZipFile is corrupted, a directory entry does not exist in datas(", 0))
            << e.what();
    }
    EXPECT_TRUE(log.HasLine("common", "error", "ZipFile is corrupted, a directory entry does not exist in datas"));
}

TEST(ZipFileWrite, DosTimeAndDateFollowTheFormat)
{
    struct Case
    {
        int year, month, day, hour, minute, second;
        std::uint16_t time, date;
    };
    // Time packs hour, minute and half seconds as 5, 6 and 5 bits; date packs years since 1980,
    // month and day as 7, 4 and 5 bits. The first day of 1980 is therefore 1 * 32 + 1 = 33. For
    // 2108 the year is 128, and 128 * 512 = 65536 drops out of 16 bits, which leaves 33 again.
    const std::vector<Case> cases {
        { 1980, 1, 1, 0, 0, 0, 0, 33 },
        { 2024, 3, 15, 13, 45, 30, 0x6daf, 0x586f },
        { 2024, 3, 15, 13, 45, 31, 0x6daf, 0x586f }, // odd seconds round down
        { 2107, 12, 31, 23, 59, 59, 0xbf7d, 0xff9f },
        { 2108, 1, 1, 0, 0, 0, 0, 33 },              // the year no longer fits 7 bits: truncated
    };
    for (const auto& c : cases)
    {
        std::tm tm {};
        // std::tm counts years from 1900 and months from 0, while the table uses calendar numbers.
        tm.tm_year = c.year - 1900;
        tm.tm_mon = c.month - 1;
        tm.tm_mday = c.day;
        tm.tm_hour = c.hour;
        tm.tm_min = c.minute;
        tm.tm_sec = c.second;
        EXPECT_EQ(c.time, ZipFile::ToDosTime(tm)) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(c.date, ZipFile::ToDosDate(tm)) << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(ZipFileWrite, Crc32IsTheZipOne)
{
    // The usual check value of CRC-32 over the nine ASCII digits; a different polynomial or bit
    // order would miss it.
    EXPECT_EQ(0xcbf43926u, ZipFile::ComputeCrc32("123456789"));
    EXPECT_EQ(0u, ZipFile::ComputeCrc32(""));
}

TEST(ZipFileNames, SafeNamesStayInsideTheirFolder)
{
    struct Case
    {
        std::string name;
        bool safe;
    };
    // Two dots are refused only as a whole path segment: "a..b/c" splits into "a..b" and "c" and
    // passes, while "a/.." does not. A trailing slash is allowed, but a backslash or a drive
    // prefix is refused wherever the rest of the name leads.
    const std::vector<Case> cases {
        { "a.txt", true },
        { "Bank/Preset.xml", true },
        { "Wow...", true },
        { "a..b/c", true },
        { "folder/", true },
        { "..", false },
        { "../x", false },
        { "a/../b", false },
        { "a/..", false },
        { "/abs", false },
        { "a\\b", false },
        { "..\\x", false },
        { "C:x", false },
        { "z:/x", false },
        { "", false },
        { std::string("a\0b", 3), false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.safe, ZipFile::IsSafeEntryName(c.name)) << c.name;
}
