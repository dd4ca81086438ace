/*
 * Checks reading whole files into strings, through a string path and through a filesystem path. A
 * failure raises no exception; an optional flag tells a complete read from a missing or shortened
 * one, and the tests start it at the opposite value so that an unwritten flag is noticed.
 */
#include "basictools/xml_tools/xml_tools.h"

#include "tests/basictools/xml_tools/XmlTestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

class ReadFile : public testing::Test
{
protected:
    fs::path mFolder = KeystrandTest::MakeTempFolder("readfile");
};

TEST_F(ReadFile, ReadsWholeFileInBinary)
{
    // The length is given because the text holds a zero byte, at which the plain constructor would
    // stop after 4 of the 7 bytes.
    const std::string contents("a\r\nb\0c\xff", 7);
    const std::string path = XmlTest::WriteFile(mFolder / "data.bin", contents);
    bool complete = false;
    EXPECT_EQ(contents, xml_tools::ReadFileToString(path, &complete));
    EXPECT_TRUE(complete);
    // The flag may be left out.
    EXPECT_EQ(contents, xml_tools::ReadFileToString(path));
}

TEST_F(ReadFile, MissingFileGivesEmptyIncompleteText)
{
    bool complete = true;
    EXPECT_EQ("", xml_tools::ReadFileToString((mFolder / "none.xml").string(), &complete));
    EXPECT_FALSE(complete);
}

// The text is empty as for a missing file; the flag alone tells the two apart.
TEST_F(ReadFile, EmptyFileIsReadCompletely)
{
    const std::string path = XmlTest::WriteFile(mFolder / "empty.xml", "");
    bool complete = false;
    EXPECT_EQ("", xml_tools::ReadFileToString(path, &complete));
    EXPECT_TRUE(complete);
}

// On Linux a folder can be opened for reading although reading it fails, so a successful open is
// not enough.
TEST_F(ReadFile, DirectoryGivesEmptyText)
{
    bool complete = true;
    EXPECT_EQ("", xml_tools::ReadFileToString(mFolder.string(), &complete));
    EXPECT_FALSE(complete);
}

// sysfs files report a size of a page and deliver far fewer bytes: a real short read.
TEST_F(ReadFile, ShortReadGivesOnlyTheBytesReadAndIsIncomplete)
{
    const char* sysfsFile = "/sys/kernel/uevent_seqnum";
    std::error_code error;
    if (!fs::is_regular_file(sysfsFile, error))
        GTEST_SKIP() << "no sysfs here";
    const std::string expected = XmlTest::ReadFile(sysfsFile);
    bool complete = true;
    const std::string text = xml_tools::ReadFileToString(sysfsFile, &complete);
    EXPECT_FALSE(complete);
    // The number in the file may change between the two reads, so the lengths are compared and not
    // the texts.
    EXPECT_EQ(expected.size(), text.size());
    // A buffer sized by the reported page must be cut to the bytes delivered, or zeros would fill
    // the rest.
    EXPECT_EQ(std::string::npos, text.find('\0'));
}

TEST_F(ReadFile, BufferReaderTakesUtf8Paths)
{
    // The name holds UTF-8 sequences of two and three bytes.
    const fs::path path = mFolder / "Fl\xc3\xbcgel \xe2\x99\xab.xml";
    XmlTest::WriteFile(path, "<rootnode/>");
    bool complete = false;
    EXPECT_EQ("<rootnode/>", xml_tools::ReadFileToBuffer(path, &complete));
    EXPECT_TRUE(complete);
    EXPECT_EQ("", xml_tools::ReadFileToBuffer(mFolder / "missing.xml", &complete));
    EXPECT_FALSE(complete);
}
