/*
 * Checks the MD5 of a stream and the comparison of a file on disk with a stream. VerifyFileMD5
 * first compares the file's size with the size passed in, and goes on to the contents only when
 * they agree.
 */
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"

#include <sstream>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;

TEST(FileMD5Test, DigestsKnownTexts)
{
    struct Case
    {
        std::string text;
        const char* digest;
    };
    const Case cases[] = {
        { "", "d41d8cd98f00b204e9800998ecf8427e" },
        { "abc", "900150983cd24fb0d6963f7d28e17f72" },
        { "The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6" },
        // Longer than one read block: a million "a".
        { std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21" },
    };
    for (const Case& c : cases)
    {
        std::istringstream stream(c.text);
        EXPECT_EQ(ComputeFileMD5(stream), c.digest) << c.text.size();
    }
}

TEST(FileMD5Test, DigestStartsAtTheStreamPosition)
{
    std::istringstream stream("xxabc");
    stream.seekg(2);
    // Same digest as for "abc" in the table above, so the two skipped characters do not count and
    // the stream is not rewound.
    EXPECT_EQ(ComputeFileMD5(stream), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(FileMD5Test, VerifyComparesSizeThenDigest)
{
    const auto folder = MakeTempFolder("md5");
    const auto path = folder / "sample.bin";
    const std::string content(20000, 'q');
    WriteFile(path, content);

    std::istringstream same(content);
    EXPECT_TRUE(VerifyFileMD5(path, same, content.size()));

    std::string changed = content;
    // One byte differs and the size stays the same, so only the digest can tell the two apart.
    changed[12345] = 'r';
    std::istringstream other(changed);
    EXPECT_FALSE(VerifyFileMD5(path, other, content.size()));
}

TEST(FileMD5Test, VerifyReadsNothingWhenSizesDiffer)
{
    const auto folder = MakeTempFolder("md5size");
    const auto path = folder / "sample.bin";
    WriteFile(path, "abc");
    std::istringstream stream("abc");
    // The file has 3 bytes and the size passed in is 4. The untouched read position shows that the
    // answer came from the sizes alone.
    EXPECT_FALSE(VerifyFileMD5(path, stream, 4));
    EXPECT_EQ(stream.tellg(), std::streampos(0));
}

TEST(FileMD5Test, VerifyOfAMissingFileRaisesTheFileSystemError)
{
    const auto folder = MakeTempFolder("md5missing");
    std::istringstream stream("abc");
    // A missing file is not reported as false, so a caller has to be ready for the exception.
    EXPECT_THROW(VerifyFileMD5(folder / "absent.bin", stream, 3), std::filesystem::filesystem_error);
}

} // namespace
