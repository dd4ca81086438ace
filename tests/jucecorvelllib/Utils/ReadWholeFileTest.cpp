// The raw reader of whole files: what the output holds after each way a read can end, and what
// is logged for it.

#include "jucecorvelllib/src/Utils/ReadWholeFile.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{

namespace fs = std::filesystem;
using Corvell::JuceCorvellLib::Utils::ReadWholeFile;
using KeystrandTest::LogCapture;

class ReadWholeFileTest : public testing::Test
{
protected:
    std::string Write(const std::string& name, const std::string& bytes)
    {
        const fs::path path = mFolder / fs::path(std::u8string(name.begin(), name.end()));
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    fs::path mFolder = KeystrandTest::MakeTempFolder("readwholefile");
};

TEST_F(ReadWholeFileTest, ReadsEveryByteOfAFileWithAUtf8Name)
{
    LogCapture log({"sample error"});
    const std::string bytes("RIFF\0\x01\xff\r\n", 9);
    const std::string path = Write("Fl\xc3\xbcgel \xf0\x9f\x8e\xb9.wav", bytes);
    std::string out = "earlier content";
    ReadWholeFile(path, out);
    EXPECT_EQ(out, bytes);
    EXPECT_EQ(log.Count("| error"), 0u) << log.AllLines();
}

TEST_F(ReadWholeFileTest, AnEmptyFileGivesAnEmptyOutput)
{
    const std::string path = Write("empty.wav", "");
    std::string out = "earlier content";
    ReadWholeFile(path, out);
    EXPECT_EQ(out, "");
}

TEST_F(ReadWholeFileTest, AMissingFileLeavesTheOutputAndLogsNothing)
{
    LogCapture log({"sample error"});
    std::string out = "earlier content";
    ReadWholeFile((mFolder / "missing.wav").string(), out);
    ReadWholeFile((mFolder / "missing" / "below.wav").string(), out);
    EXPECT_EQ(out, "earlier content");
    EXPECT_EQ(log.Count("| error"), 0u) << log.AllLines();
}

// sysfs files report a size of a page and deliver far fewer bytes: a real short read. The
// rest of the output must not be zeros that a sample reader takes for data.
TEST_F(ReadWholeFileTest, AShortReadKeepsOnlyTheBytesThatArrivedAndIsLogged)
{
    const char* sysfsFile = "/sys/kernel/uevent_seqnum";
    std::error_code error;
    if (!fs::is_regular_file(sysfsFile, error) || fs::file_size(sysfsFile, error) < 64)
        GTEST_SKIP() << "no sysfs file that reads short here";
    std::string expected;
    {
        std::ifstream in(sysfsFile, std::ios::binary);
        expected.assign(std::istreambuf_iterator<char>(in), {});
    }
    LogCapture log({"sample error"});
    std::string out;
    ReadWholeFile(sysfsFile, out);
    EXPECT_EQ(out, expected);
    EXPECT_EQ(out.find('\0'), std::string::npos);
    EXPECT_EQ(log.Count(std::string("| error   | Unexpected end of file while reading: ") + sysfsFile), 1u)
        << log.AllLines();
    EXPECT_EQ(log.Count("| sample "), 1u) << log.AllLines();
}

TEST_F(ReadWholeFileTest, WhatExistsButCannotBeReadGivesNothingAndIsLogged)
{
    struct Case
    {
        const char* mName;
        std::string mPath;
        const char* mText;
    };
    // A sparse file past the 2 GiB bound takes no disk space.
    const std::string large = Write("large.wav", "");
    fs::resize_file(large, (std::uintmax_t {1} << 31) + 16);
    std::vector<Case> cases = {
        {"a folder", mFolder.string(), "Error reading: "},
        {"a file of 2 GiB or more", large, "File too large to read: "},
    };
    const std::string locked = Write("locked.wav", "secret");
    fs::permissions(locked, fs::perms::none);
    // Root reads whatever the permissions say.
    if (::access(locked.c_str(), R_OK) != 0)
        cases.push_back({"a file without read permission", locked, "Error reading: "});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        LogCapture log({"sample error"});
        std::string out = "earlier content";
        ReadWholeFile(c.mPath, out);
        EXPECT_EQ(out, "");
        EXPECT_EQ(log.Count(std::string("| error   | ") + c.mText + c.mPath), 1u) << log.AllLines();
        EXPECT_EQ(log.Count("| sample "), 1u) << log.AllLines();
    }
    fs::permissions(locked, fs::perms::owner_all);
}

} // namespace

// The library's own names for the conversions, as callers across the program spell them.
TEST(PathUtilsTest, TheLibrarysNamesConvertBothWays)
{
    namespace Utils = Corvell::JuceCorvellLib::Utils;
    EXPECT_EQ(Utils::ToGenericPath(Utils::Utf8ToPath("C:\\Samples\\\\Piano\\")), "C:/Samples//Piano/");
    EXPECT_EQ(Utils::ToGenericPath(Utils::Utf8ToPath("/already/forward")), "/already/forward");
    const std::string beyondThePlane = "Fl\xc3\xbcgel \xf0\x9f\x8e\xb9.wav";
    EXPECT_EQ(Utils::ToGenericPath(Utils::Utf8ToPath(beyondThePlane)), beyondThePlane);
}
