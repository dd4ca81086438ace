/*
 * Checks how ParseActionsNode searches an actions XML tree for a samplesmanager declaration,
 * follows included files and collects constants. The fixture keeps one result and one constants
 * holder, which repeated Parse calls within a test share. Included files are written to a
 * temporary folder first, and their full paths are then placed in the XML.
 */
#include "ActionsTestSupport.h"

#include "wrapperlib/src/actions/ParseActionsNode.h"

#include <gtest/gtest.h>

namespace ActionsTest
{
namespace
{

class ParseActionsNodeTest : public ::testing::Test
{
protected:
    ParseActionsNodeTest() : mFolder(KeystrandTest::MakeTempFolder("parse-actions-node")) {}

    std::string File(const std::string& name, const std::string& text) { return WriteFile(mFolder, name, text); }

    // Returns the message of a thrown exception, or an empty string on success. Tests therefore
    // compare with "" to show that nothing was thrown, and read what was found from mResult.
    std::string Parse(const std::string& xml)
    {
        XmlSnippet snippet(xml);
        return ThrownMessage([&] {
            ParseActionsNode(mResult, snippet.Root(), mHolder, 82, [](int32_t) { return std::string("Piano"); });
        });
    }

    static std::string SamplesManager(const std::string& param)
    {
        return R"(<samplesmanager><sample param=")" + param + R"(" processor_param="Path"/></samplesmanager>)";
    }

    std::filesystem::path mFolder;
    Corvell::JuceCorvellLib::BasicShared mHolder;
    ActionsNodeSamplesDeclaration mResult;
};

TEST_F(ParseActionsNodeTest, FindsTheLastDeclarationAndIgnoresOtherActions)
{
    // Within one file a later declaration replaces an earlier one, and an unknown tag is passed
    // over without an error.
    EXPECT_EQ(Parse("<rootnode><unknown_action/>" + SamplesManager("First") + SamplesManager("Second") + "</rootnode>"),
              "");
    ASSERT_TRUE(mResult.mFound);
    EXPECT_EQ(mResult.mParameters.mSampleParams, (std::vector<std::string> { "Second" }));
}

TEST_F(ParseActionsNodeTest, NoDeclarationIsMarkedAbsent)
{
    // Set beforehand to show that a parse without a declaration clears the old state instead of
    // leaving it.
    mResult.mFound = true;
    EXPECT_EQ(Parse("<rootnode><param_reseter/></rootnode>"), "");
    EXPECT_FALSE(mResult.mFound);
}

TEST_F(ParseActionsNodeTest, FollowsIncludesUntilADeclarationIsFound)
{
    const std::string inner = File("inner.xml", "<rootnode>" + SamplesManager("Included") + "</rootnode>");
    const std::string other = File("other.xml", "<rootnode>" + SamplesManager("NotRead") + "</rootnode>");
    // Among includes the first file with a declaration ends the search, unlike declarations within
    // one file, where the last one wins.
    EXPECT_EQ(Parse(R"(<rootnode><xmlfile_actions filename=")" + inner + R"("/><xmlfile_actions filename=")" + other +
                    R"("/></rootnode>)"),
              "");
    ASSERT_TRUE(mResult.mFound);
    EXPECT_EQ(mResult.mParameters.mSampleParams, (std::vector<std::string> { "Included" }));
}

TEST_F(ParseActionsNodeTest, IncludeFailures)
{
    const std::string noRoot = File("noroot.xml", "<other/>");
    const std::string missing = (mFolder / "missing.xml").string();
    KeystrandTest::LogCapture log({ "description notice" });
    // A file that cannot be read is only logged, while a readable file without a rootnode and an
    // include without a filename both throw.
    EXPECT_EQ(Parse(R"(<rootnode><xmlfile_actions filename=")" + missing + R"("/></rootnode>)"), "");
    EXPECT_EQ(log.Count("[XML] Could not get file: " + missing), 1u);
    EXPECT_EQ(Parse(R"(<rootnode><xmlfile_actions filename=")" + noRoot + R"("/></rootnode>)")
                  .rfind("Node (rootnode) required not defined (", 0),
              0u);
    EXPECT_EQ(Parse(R"(<rootnode><xmlfile_actions/></rootnode>)").rfind("Attribute (filename) required not defined(", 0),
              0u);
}

TEST_F(ParseActionsNodeTest, IncludeCycleIsNotFollowed)
{
    // Both paths are needed before either file is written, because each file names the other.
    const std::string a = (mFolder / "a.xml").string();
    const std::string b = (mFolder / "b.xml").string();
    File("a.xml", R"(<rootnode><xmlfile_actions filename=")" + b + R"("/></rootnode>)");
    File("b.xml", R"(<rootnode><xmlfile_actions filename=")" + a + R"("/></rootnode>)");
    KeystrandTest::LogCapture log({ "description notice" });
    EXPECT_EQ(Parse(R"(<rootnode><xmlfile_actions filename=")" + a + R"("/></rootnode>)"), "");
    EXPECT_FALSE(mResult.mFound);
    // The chain is a, b, then a again. The second visit to a is refused and logged once, and the
    // parse ends without an exception.
    EXPECT_EQ(log.Count("[XML] Actions file includes itself, not read again: " + a), 1u) << log.AllLines();
}

TEST_F(ParseActionsNodeTest, ReadsTheConstantsIntoTheHolder)
{
    // Constants go to the holder and not to the result, so they are available even when no
    // declaration is found.
    EXPECT_EQ(Parse(R"(<rootnode><constants><double name="N" value="2"/></constants></rootnode>)"), "");
    EXPECT_DOUBLE_EQ(mHolder.mNumericConstants.at("N"), 2.0);
}

} // namespace
} // namespace ActionsTest
