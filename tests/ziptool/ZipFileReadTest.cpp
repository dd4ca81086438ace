/*
 * Reads ZIP archives back and checks both what is loaded and what is refused. Good archives are
 * produced by ZipFile itself with a fixed clock, so their byte positions and stamps are known;
 * broken ones come from patching or cutting those bytes, or from raw entries that can carry a
 * wrong header. Failures arrive as CException text, which a helper turns into a string to compare
 * by its start. Reading is all or nothing: a refused archive leaves the files and entries of the
 * ZipFile as they were.
 */
#include "ziptool/src/ZipFile.h"

#include "basictools/stlutils/CException.h"
#include "tests/support/LogCapture.h"
#include "tests/ziptool/ZipTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

using Corvell::zip::ZipFile;
using ZipTest::RawEntry;

namespace
{

std::string Archive(const std::vector<std::pair<std::string, std::string>>& files)
{
    ZipFile zip(ZipTest::FixedLocalTime);
    for (const auto& [name, content] : files)
    {
        std::istringstream in(content, std::ios::binary);
        EXPECT_TRUE(zip.AddFile(name, in));
    }
    std::ostringstream out(std::ios::binary);
    zip.Write(out);
    return out.str();
}

/** The archive of the layout example: a.txt at 0, b/c.txt at 38, directory at 80, end at 184. */
std::string ExampleArchive()
{
    return Archive({ { "a.txt", "abc" }, { "b/c.txt", "hello" } });
}

// A local record is 30 fixed bytes plus name plus content: 30 + 5 + 3 = 38 for a.txt and 30 + 7 +
// 5 = 42 for b/c.txt, which puts the directory at 80. Changing the example's names or the length
// of its contents moves these offsets.
constexpr std::size_t kSecondLocalHeader = 38;
constexpr std::size_t kDirectory = 80;
// A directory record is 46 fixed bytes plus its name, so the second starts at 80 + 46 + 5 = 131
// and ends at 131 + 46 + 7 = 184, where the 22-byte end record brings the archive to 206 bytes.
constexpr std::size_t kSecondCentralHeader = kDirectory + 46 + 5;
constexpr std::size_t kEndRecord = 184;

/** Reads `bytes`; the message of the CException it raised, or empty when it read fine. */
std::string ReadFailure(const std::string& bytes, ZipFile& zip)
{
    std::istringstream in(bytes, std::ios::binary);
    try
    {
        zip.ReadCentralDirectory(in);
    }
    catch (const Corvell::CException& e)
    {
        return e.what();
    }
    return {};
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.rfind(prefix, 0) == 0;
}

} // namespace

TEST(ZipFileRead, RoundTripGivesNamesInByteOrderWithTheirContent)
{
    // The explicit length keeps the leading zero byte, at which a plain C string would end.
    const std::string binary("\0\x01\xff\x7f zero", 9);
    const std::string bytes = Archive({ { "z.txt", "last" }, { "a/b.bin", binary }, { "M.txt", "upper" }, { "empty", "" } });

    ZipFile zip;
    ASSERT_EQ("", ReadFailure(bytes, zip));

    std::vector<std::string> names;
    for (const auto& [name, content] : zip.mFiles)
        names.push_back(name);
    EXPECT_EQ((std::vector<std::string> { "M.txt", "a/b.bin", "empty", "z.txt" }), names);
    EXPECT_EQ(binary, zip.mFiles.at("a/b.bin"));
    EXPECT_EQ("", zip.mFiles.at("empty"));
    EXPECT_EQ("last", zip.mFiles.at("z.txt"));

    // The directory keeps the archive order and every field written.
    ASSERT_EQ(4u, zip.mEntries.size());
    EXPECT_EQ("z.txt", zip.mEntries[0].mFileName);
    EXPECT_EQ("empty", zip.mEntries[3].mFileName);
    EXPECT_EQ(ZipFile::ComputeCrc32(binary), zip.mEntries[1].mCrc32);
    // DOS time packs hours, minutes and two-second steps: 13 << 11 | 45 << 5 | 15 is 0x6daf, or
    // 13:45:30.
    EXPECT_EQ(0x6dafu, zip.mEntries[2].mLastModTime);
}

TEST(ZipFileRead, ArchiveReadBackWritesTheSameBytes)
{
    const std::string bytes = ExampleArchive();
    // No fixed clock is given here, so equal bytes mean the stamps are taken over from the
    // archive.
    ZipFile zip;
    ASSERT_EQ("", ReadFailure(bytes, zip));
    std::ostringstream out(std::ios::binary);
    zip.Write(out);
    EXPECT_EQ(bytes, out.str());
}

TEST(ZipFileRead, ReadsAStreamLeftAtItsEnd)
{
    std::istringstream in(ExampleArchive(), std::ios::binary);
    in.seekg(0, std::ios::end);
    in.get(); // sets eof and fail
    ZipFile zip;
    // The read has to clear the stream's state and go back to the start by itself, since a seek on
    // a failed stream does nothing.
    zip.ReadCentralDirectory(in);
    EXPECT_EQ(2u, zip.mFiles.size());
}

TEST(ZipFileRead, ArchivesWithoutEntriesLoadNothing)
{
    // An archive with only an end record, an empty input, one shorter than a signature and plain
    // text end in a warning, not an exception.
    for (const std::string& bytes : { Archive({}), std::string(), std::string("PK"), std::string("not a zip file") })
    {
        KeystrandTest::LogCapture log({ "common warning" });
        ZipFile zip;
        EXPECT_EQ("", ReadFailure(bytes, zip));
        EXPECT_TRUE(zip.mFiles.empty());
        EXPECT_TRUE(zip.mEntries.empty());
        EXPECT_TRUE(log.HasLine("common", "warning", "there is no data in this zip, or it is corrupted")) << log.AllLines();
    }
}

TEST(ZipFileRead, DirectoryOffsetMismatchIsLoggedAndTheParsedStartWins)
{
    std::string bytes = ExampleArchive();
    // Field 16 of the end record is the offset of the directory, 80 in truth; 12 is ignored in
    // favour of the place found by parsing.
    ZipTest::PatchU32(bytes, kEndRecord + 16, 12);
    KeystrandTest::LogCapture log({ "common warning" });
    ZipFile zip;
    EXPECT_EQ("", ReadFailure(bytes, zip));
    EXPECT_TRUE(log.HasLine("common", "error", "the position of the central directory computed by parsing the file and "
                                           "the one using the end central dir are different"))
        << log.AllLines();
    EXPECT_EQ("hello", zip.mFiles.at("b/c.txt"));
}

TEST(ZipFileRead, NameMetTwiceKeepsItsFirstContent)
{
    const std::string bytes = ZipTest::BuildRawArchive({
        { "twice.txt", "first", ZipFile::ComputeCrc32("first") },
        { "twice.txt", "second", ZipFile::ComputeCrc32("second") },
    });
    ZipFile zip;
    ASSERT_EQ("", ReadFailure(bytes, zip));
    EXPECT_EQ(2u, zip.mEntries.size());
    EXPECT_EQ("first", zip.mFiles.at("twice.txt"));
}

TEST(ZipFileRead, ReportsTheLocalHeaderMismatchFieldByField)
{
    const std::string bytes = ZipTest::BuildRawArchive({
        { "real.txt", "abc", ZipFile::ComputeCrc32("abc"), 0, "fake.txt" },
    });
    ZipFile zip;
    const std::string crc = std::to_string(ZipFile::ComputeCrc32("abc"));
    // Each pair shows one header's value with the other's in brackets; only the name differs here.
    // The text goes on after the last bracket, so only its start is compared.
    const std::string expected = "incorrect local header always 0[0]\n" + std::string(284, ' ')
                                 + "crc32, compressedsize, uncompressed, compressmethod, filename \n" + crc + "[" + crc
                                 + "]\n3[3]\n3[3]\n0[0]\nfake.txt[real.txt]\n(";
    const std::string message = ReadFailure(bytes, zip);
    EXPECT_TRUE(StartsWith(message, expected)) << message;
}

/** A hostile or broken archive, and the beginning of the message that refuses it. */
struct HostileCase
{
    const char* name;
    std::function<std::string()> build;
    std::string messageStart;
};

class ZipFileRefusesHostileArchive : public ::testing::TestWithParam<HostileCase>
{
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HostileCase. Without it the parameter would be printed as raw bytes.
void PrintTo(const HostileCase& c, std::ostream* os)
{
    *os << c.name;
}

TEST_P(ZipFileRefusesHostileArchive, RaisesAndLoadsNothing)
{
    KeystrandTest::LogCapture log({ "common warning" });
    ZipFile zip;
    const std::string message = ReadFailure(GetParam().build(), zip);
    EXPECT_TRUE(StartsWith(message, GetParam().messageStart)) << message;
    std::string logged = GetParam().messageStart;
    // The exception text carries an open bracket and more after the logged part, so the bracket is
    // dropped: "... is 7(" is looked up as "... is 7".
    if (!logged.empty() && logged.back() == '(')
        logged.pop_back();
    EXPECT_TRUE(log.HasLine("common", "error", logged)) << log.AllLines();
    EXPECT_TRUE(zip.mFiles.empty());
    EXPECT_TRUE(zip.mEntries.empty());
}

namespace
{

std::function<std::string()> Patched(std::function<void(std::string&)> patch)
{
    // The archive is built when the test calls this, not while the case list is made, so the
    // checks in Archive count towards that test.
    return [patch] {
        std::string bytes = ExampleArchive();
        patch(bytes);
        return bytes;
    };
}

std::function<std::string()> Truncated(std::size_t length)
{
    return [length] { return ExampleArchive().substr(0, length); };
}

std::function<std::string()> Raw(std::vector<RawEntry> entries)
{
    return [entries] { return ZipTest::BuildRawArchive(entries); };
}

RawEntry Stored(const std::string& name, const std::string& content)
{
    return { name, content, ZipFile::ComputeCrc32(content) };
}

const std::string kPastTheEnd = "incorrect file format, ";

/** A raw archive whose second central directory entry points at `offset` instead of its own record. */
std::function<std::string()> SecondEntryAt(std::vector<RawEntry> entries, std::uint32_t offset)
{
    return [entries, offset] {
        std::string bytes = ZipTest::BuildRawArchive(entries);
        const std::string signature("PK\x01\x02", 4);
        // The second search begins behind the first signature; the entries' content must not
        // contain these four bytes, or the wrong place is patched.
        const std::size_t second = bytes.find(signature, bytes.find(signature) + 4);
        ZipTest::PatchU32(bytes, second + 42, offset);
        return bytes;
    };
}

/** The local record of "b.txt" holding "xyz", to hide inside another entry's content. */
std::string InnerRecord()
{
    // Cutting after header, name and content, 30 + 5 + 3 = 38 bytes, drops the directory, whose
    // signature would otherwise mislead SecondEntryAt.
    return ZipTest::BuildRawArchive({ Stored("b.txt", "xyz") }).substr(0, 30 + 5 + 3);
}

const std::string kOverlap = "incorrect file format, the local record of ";

std::vector<HostileCase> HostileCases()
{
    // The cuts fall at 10, inside the first 30-byte header; 37, one byte short of the first
    // record; 100, inside the directory; 200, inside the end record; and 205, one byte short of
    // the full 206.
    return {
        { "TruncatedInFirstHeader", Truncated(10), kPastTheEnd },
        { "TruncatedInFirstContent", Truncated(37), kPastTheEnd },
        { "TruncatedInDirectory", Truncated(100), kPastTheEnd },
        { "TruncatedInEndRecord", Truncated(200), kPastTheEnd },
        { "EndRecordCut", Truncated(205), kPastTheEnd },
        { "WrongCrcInBothHeaders",
          Patched([](std::string& b) {
              // Offset 14 of the local header and 16 of the directory record both hold the CRC.
              // They get the same wrong value so that the headers agree and only the comparison
              // with the content fails.
              ZipTest::PatchU32(b, 14, 0x12345678);
              ZipTest::PatchU32(b, kDirectory + 16, 0x12345678);
          }),
          "incorrect file format, CRC-32 of a.txt in zip file is " },
        { "ContentDoesNotMatchCrc", Patched([](std::string& b) { b[kSecondLocalHeader + 37] ^= 0x20; }),
          "incorrect file format, CRC-32 of b/c.txt in zip file is " },
        { "CentralCrcDisagreesWithLocal",
          Patched([](std::string& b) { ZipTest::PatchU32(b, kSecondCentralHeader + 16, 1); }),
          "incorrect local header always " },
        { "LocalOffsetPastTheEnd",
          Patched([](std::string& b) { ZipTest::PatchU32(b, kSecondCentralHeader + 42, 0xffffff00u); }),
          kPastTheEnd },
        { "LocalOffsetIntoTheMiddle",
          Patched([](std::string& b) { ZipTest::PatchU32(b, kSecondCentralHeader + 42, 2); }),
          "incorrect file format, signature of local header in zip file is " },
        { "LocalOffsetInLastBytes",
          Patched([](std::string& b) { ZipTest::PatchU32(b, kSecondCentralHeader + 42, 204); }),
          kPastTheEnd },
        { "HugeCompressedSize",
          Patched([](std::string& b) {
              // The compressed size sits at 18 locally and at 20 in the directory; both change
              // together, or the mismatch between headers could be reported first.
              ZipTest::PatchU32(b, 18, 0xfffffff0u);
              ZipTest::PatchU32(b, kDirectory + 20, 0xfffffff0u);
          }),
          kPastTheEnd },
        { "HugeEntryCount",
          Patched([](std::string& b) {
              // Fields 8 and 10 count the entries on this disk and in total, and must agree to
              // pass the disk check. The reader then looks for a third entry at 184 and meets the
              // end record's signature, 0x06054b50 = 101010256.
              ZipTest::PatchU16(b, kEndRecord + 8, 0xffff);
              ZipTest::PatchU16(b, kEndRecord + 10, 0xffff);
          }),
          "incorrect file format, signature of dir central in zip file is 101010256(" },
        { "HugeCentralNameLength",
          Patched([](std::string& b) { ZipTest::PatchU16(b, kSecondCentralHeader + 28, 0xffff); }),
          kPastTheEnd },
        { "BadEndRecordSignature", Patched([](std::string& b) { ZipTest::PatchU32(b, kEndRecord, 7); }),
          "incorrect file format, signature of end dir central in zip file is 7(" },
        { "SpansDisks", Patched([](std::string& b) { ZipTest::PatchU16(b, kEndRecord + 4, 1); }),
          "We dont support more than one disk, this disk id is 1the central dir records start on disk 0(" },
        { "DirectoryOnAnotherDisk", Patched([](std::string& b) { ZipTest::PatchU16(b, kEndRecord + 6, 3); }),
          "We dont support more than one disk, this disk id is 0the central dir records start on disk 3(" },
        { "CountsDiffer", Patched([](std::string& b) { ZipTest::PatchU16(b, kEndRecord + 8, 1); }),
          "We dont support more than one disk, this disk id is (" },
        { "LocalExtraField", Raw({ { "a.txt", "abcdef", ZipFile::ComputeCrc32("abcdef"), 0, "", "XXXX" } }),
          "incorrect file format, signature of end dir central in zip file is " },
        { "CompressedEntry", Raw({ { "a.txt", "\x4b\x4c\x4a\x06\x00", ZipFile::ComputeCrc32("abc"), 8 } }),
          "incorrect file format, a.txt in zip file is compressed with method 8" },
        { "ParentFolderName", Raw({ Stored("../x", "evil") }), "incorrect file format, unsafe file name in zip file: ../x(" },
        { "NestedParentName", Raw({ Stored("a/../../x", "evil") }), "incorrect file format, unsafe file name in zip file: " },
        { "AbsoluteName", Raw({ Stored("/abs", "evil") }), "incorrect file format, unsafe file name in zip file: /abs(" },
        { "DriveLetterName", Raw({ Stored("C:evil", "evil") }), "incorrect file format, unsafe file name in zip file: " },
        { "BackslashName", Raw({ Stored("a\\b", "evil") }), "incorrect file format, unsafe file name in zip file: a\\b(" },
        { "EmptyName", Raw({ Stored("", "evil") }), "incorrect file format, unsafe file name in zip file: (" },
        { "UnsafeNameAfterAGoodOne", Raw({ Stored("good.txt", "fine"), Stored("../x", "evil") }),
          "incorrect file format, unsafe file name in zip file: ../x(" },
        { "OverlongName", Raw({ Stored(std::string(ZipFile::kMaxNameLength + 1, 'n'), "x") }),
          "incorrect file format, a file name of 4097 bytes in zip file is longer than 4096(" },
        { "TwoEntriesShareOneRecord", SecondEntryAt({ Stored("a.txt", "abc"), Stored("a.txt", "abc") }, 0),
          kOverlap + "a.txt at offset 0 overlaps another entry of the zip file(" },
        { "RecordHiddenInAnotherEntrysContent",
          SecondEntryAt({ Stored("a.txt", InnerRecord()), Stored("b.txt", "xyz") }, 30 + 5),
          kOverlap + "b.txt at offset 35 overlaps another entry of the zip file(" },
    };
}

} // namespace

// The empty prefix leaves the case name as the varying part, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(, ZipFileRefusesHostileArchive, ::testing::ValuesIn(HostileCases()),
                         [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

TEST(ZipFileRead, EveryTruncationIsRefusedOrReadsAsNoData)
{
    const std::string bytes = ExampleArchive();
    for (std::size_t length = 0; length < bytes.size(); ++length)
    {
        ZipFile zip;
        const std::string message = ReadFailure(bytes.substr(0, length), zip);
        // Fewer than four bytes can't hold a signature and count as no data; from four on a local
        // header has begun and the archive must be complete.
        if (length < 4)
            EXPECT_EQ("", message) << length;
        else
            EXPECT_FALSE(message.empty()) << length;
        EXPECT_TRUE(zip.mFiles.empty()) << length;
    }
}

TEST(ZipFileRead, FailedReadKeepsWhatWasThereBefore)
{
    ZipFile zip(ZipTest::FixedLocalTime);
    std::istringstream mine("mine");
    ASSERT_TRUE(zip.AddFile("own.txt", mine));
    // The acceptable entry comes first, so keeping entries before the whole archive has passed
    // would show up in the counts.
    const std::string bytes = ZipTest::BuildRawArchive({ Stored("good.txt", "fine"), Stored("../x", "evil") });
    EXPECT_FALSE(ReadFailure(bytes, zip).empty());
    EXPECT_EQ(1u, zip.mFiles.size());
    EXPECT_EQ(1u, zip.mEntries.size());
}

TEST(ZipFileRead, ReadDirectoryEntryRefusesAWrongSignature)
{
    std::istringstream in(ExampleArchive(), std::ios::binary);
    ZipFile zip;
    try
    {
        zip.ReadDirectoryEntry(in);
        FAIL() << "a local header was read as a directory entry";
    }
    catch (const Corvell::CException& e)
    {
        // 67324752 is 0x04034b50, the signature of the local header at the start of the archive.
        EXPECT_TRUE(StartsWith(e.what(), "incorrect file format, signature of dir central in zip file is 67324752("))
            << e.what();
    }
}
