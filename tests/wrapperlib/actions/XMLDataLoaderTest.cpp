/*
 * Drives the loader that turns a discrete parameter into a data block: each parameter value stands
 * for one XML file, and a change of value reads that file and writes its dest/src pairs as a bit
 * mask to the destination. The fixture supplies a three-value source, a six-byte destination and a
 * temporary folder for the files. Tests create a loader, edit the source through the fake manager,
 * then look at the recorded writes, the destination bytes and the log. Further tests cover
 * declarations that creation refuses.
 */
#include "ActionsTestSupport.h"

#include "tests/support/TestEnvironment.h"
#include "wrapperlib/src/actions/XMLDataLoader.h"

#include <gtest/gtest.h>

#include <limits>

namespace ActionsTest
{
namespace
{

class XMLDataLoaderTest : public ::testing::Test, public ActionFixture
{
protected:
    XMLDataLoaderTest() : mFolder(KeystrandTest::MakeTempFolder("data-loader"))
    {
        mSource = mManager.AddFloat("Algo", MakeVstParamId(0, 1), 0.0f, 3);
        // The 0xEE filler is produced by no mask in these tests, so untouched data can be told
        // from a written mask, even an all-zero one.
        mDestination = mManager.AddData("Matrix", MakeVstParamId(0, 2), std::vector<uint8_t>(6, 0xEE));
    }

    std::string Algo(const std::string& name, const std::string& body)
    {
        return WriteFile(mFolder, name, "<rootnode>" + body + "</rootnode>");
    }

    /** A loader over three files: the one under test for item 1, empty ones around it. */
    std::unique_ptr<IParamAction> MakeLoader(const std::string& item1)
    {
        // Both neighbours give an all-zero mask, so choosing the wrong file is visible whenever
        // item 1 sets a bit.
        const std::string empty = Algo("empty.xml", "");
        XmlSnippet xml(R"(<xml_data_loader src="Algo" dest="Matrix"><child path=")" + empty + R"("/><child path=")" +
                       item1 + R"("/><child path=")" + empty + R"("/></xml_data_loader>)");
        // The snippet is destroyed on return, before a test edits the source, so the loader must
        // not rely on the XML node it was created from.
        return XMLDataLoader::Create(Context(xml));
    }

    std::filesystem::path mFolder;
    uint32_t mSource = 0;
    uint32_t mDestination = 0;
};

struct MaskCase
{
    const char* label;
    const char* body;
    // Eight dests of six srcs fill the 48 bits: the bit is dest * 6 + (src - 1), counted from the
    // lowest bit of the first byte.
    std::vector<uint8_t> mask;
};

class XMLDataLoaderMaskTest : public XMLDataLoaderTest, public ::testing::WithParamInterface<MaskCase>
{
};

TEST_P(XMLDataLoaderMaskTest, WritesTheMaskOfTheChosenFile)
{
    const auto& c = GetParam();
    auto loader = MakeLoader(Algo("algo.xml", c.body));
    // With three files, 0.5 * 3 = 1.5 falls on index 1, the file under test.
    mManager.Edit(mSource, ParamValue(0.5f), 0);
    ASSERT_EQ(mManager.mWrites.size(), 1u);
    EXPECT_EQ(mManager.mWrites[0].mSource, 2u);
    EXPECT_EQ(mManager.mWrites[0].mId, mDestination);
    EXPECT_EQ(mManager.Data(mDestination), c.mask);
}

// Traced with dest * 6 + src - 1: FirstPairs sets bits 0 and 7, giving 0x81; LastBit sets 47, the
// top of the sixth byte; SeveralSources sets 12, 14 and 17, giving 0x50 and 0x02. NoDest still
// writes, so the mask replaces the old bytes rather than merging into them.
INSTANTIATE_TEST_SUITE_P(
    Files, XMLDataLoaderMaskTest,
    ::testing::Values(
        MaskCase { "FirstPairs", R"(<dest id="0"><src id="1"/></dest><dest id="1"><src id="2"/></dest>)",
                   { 0x81, 0, 0, 0, 0, 0 } },
        MaskCase { "LastBit", R"(<dest id="7"><src id="6"/></dest>)", { 0, 0, 0, 0, 0, 0x80 } },
        MaskCase { "NoDest", "", { 0, 0, 0, 0, 0, 0 } },
        MaskCase { "SeveralSources", R"(<dest id="2"><src id="1"/><src id="3"/><src id="6"/></dest>)",
                   { 0, 0x50, 0x02, 0, 0, 0 } }),
    [](const auto& info) { return std::string(info.param.label); });

struct RejectedFileCase
{
    const char* label;
    const char* body;  ///< null: the file is removed before the change
    const char* category;
    // The start of the logged line; the file's path is appended before comparing.
    const char* logged;
};

class XMLDataLoaderRejectTest : public XMLDataLoaderTest, public ::testing::WithParamInterface<RejectedFileCase>
{
};

TEST_P(XMLDataLoaderRejectTest, LogsAndLeavesTheDestination)
{
    const auto& c = GetParam();
    const std::string path = Algo("algo.xml", c.body == nullptr ? "" : c.body);
    auto loader = MakeLoader(path);
    // Creation counts only files that exist, so the file has to be there for MakeLoader and can go
    // only afterwards.
    if (c.body == nullptr)
        KeystrandTest::RemoveTestPath(path);
    KeystrandTest::LogCapture log({ "description notice", "midi notice" });
    EXPECT_NO_THROW(mManager.Edit(mSource, ParamValue(0.5f), 0));
    EXPECT_TRUE(mManager.mWrites.empty());
    EXPECT_EQ(mManager.Data(mDestination), std::vector<uint8_t>(6, 0xEE));
    EXPECT_TRUE(log.HasLine(c.category, "error", std::string(c.logged) + path)) << log.AllLines();
}

// The accepted ranges are dest 0 to 7 and src 1 to 6, so dest 8 and -1 and src 0 and 7 are the
// nearest values outside. A file that is gone is logged with another text than one whose content
// is wrong.
INSTANTIATE_TEST_SUITE_P(
    Files, XMLDataLoaderRejectTest,
    ::testing::Values(
        RejectedFileCase { "FileGone", nullptr, "description", "[XML] Error on parse algorithm file " },
        RejectedFileCase { "IdNotANumber", R"(<dest id="x"><src id="1"/></dest>)", "description",
                           "[XML] Error on parse XML data file " },
        RejectedFileCase { "DestWithoutId", R"(<dest><src id="1"/></dest>)", "description",
                           "[XML] Error on parse XML data file " },
        RejectedFileCase { "SrcWithoutId", R"(<dest id="1"><src/></dest>)", "description",
                           "[XML] Error on parse XML data file " },
        RejectedFileCase { "DestAboveMatrix", R"(<dest id="8"><src id="1"/></dest>)", "description",
                           "[XML] Error on parse XML data file " },
        RejectedFileCase { "NegativeDest", R"(<dest id="-1"><src id="1"/></dest>)", "description",
                           "[XML] Error on parse XML data file " },
        RejectedFileCase { "SrcZero", R"(<dest id="0"><src id="0"/></dest>)", "description",
                           "[XML] Error on parse XML data file " },
        RejectedFileCase { "SrcAboveMatrix", R"(<dest id="0"><src id="7"/></dest>)", "description",
                           "[XML] Error on parse XML data file " }),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(XMLDataLoaderTest, FileWithoutRootNodeIsLoggedUnderMidi)
{
    const std::string path = WriteFile(mFolder, "noroot.xml", "<other/>");
    // Creation succeeds with this file, so its missing root is first noticed when the value
    // changes.
    auto loader = MakeLoader(path);
    KeystrandTest::LogCapture log({ "midi notice" });
    mManager.Edit(mSource, ParamValue(0.5f), 0);
    EXPECT_TRUE(mManager.mWrites.empty());
    EXPECT_TRUE(log.HasLine("midi", "error", " Error on opening XML file : algorithm = " + path)) << log.AllLines();
}

TEST_F(XMLDataLoaderTest, SameValueReadsTheFileOnce)
{
    auto loader = MakeLoader(Algo("algo.xml", R"(<dest id="0"><src id="1"/></dest>)"));
    mManager.Edit(mSource, ParamValue(0.5f), 0);
    mManager.Edit(mSource, ParamValue(0.5f), 0);
    EXPECT_EQ(mManager.mWrites.size(), 1u);
    mManager.Edit(mSource, ParamValue(0.0f), 0);
    EXPECT_EQ(mManager.mWrites.size(), 2u);
}

TEST_F(XMLDataLoaderTest, ValuesOutsideTheRangeChooseTheEndFiles)
{
    const std::string first = Algo("first.xml", R"(<dest id="0"><src id="1"/></dest>)");
    const std::string last = Algo("last.xml", R"(<dest id="7"><src id="6"/></dest>)");
    const std::string middle = Algo("middle.xml", "");
    XmlSnippet xml(R"(<xml_data_loader src="Algo" dest="Matrix"><child path=")" + first + R"("/><child path=")" +
                   middle + R"("/><child path=")" + last + R"("/></xml_data_loader>)");
    auto loader = XMLDataLoader::Create(Context(xml));
    // The edits alternate between the two ends, so each must rewrite the data to pass: 7 * 3 = 21
    // is held to index 2, and -3 * 3 = -9 to index 0.
    mManager.Edit(mSource, ParamValue(7.0f), 0);
    EXPECT_EQ(mManager.Data(mDestination), (std::vector<uint8_t> { 0, 0, 0, 0, 0, 0x80 }));
    mManager.Edit(mSource, ParamValue(-3.0f), 0);
    EXPECT_EQ(mManager.Data(mDestination), (std::vector<uint8_t> { 1, 0, 0, 0, 0, 0 }));
    // Three times the value is past what an int holds: still the last file.
    mManager.Edit(mSource, ParamValue(1.0e10f), 0);
    EXPECT_EQ(mManager.Data(mDestination), (std::vector<uint8_t> { 0, 0, 0, 0, 0, 0x80 }));
    // NaN fails every ordered comparison, so it needs a defined outcome before any conversion to
    // an integer; here it takes the first file.
    mManager.Edit(mSource, ParamValue(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(mManager.Data(mDestination), (std::vector<uint8_t> { 1, 0, 0, 0, 0, 0 }));
}

TEST_F(XMLDataLoaderTest, OtherParametersAreIgnored)
{
    auto loader = MakeLoader(Algo("algo.xml", R"(<dest id="0"><src id="1"/></dest>)"));
    // The notification goes straight to the loader with the id it writes to, which must not set
    // off another load.
    loader->ParamChangedNotification(mDestination, ParamValue(0.5f), 0);
    EXPECT_TRUE(mManager.mWrites.empty());
}

struct DeclarationCase
{
    const char* label;
    const char* xml; ///< EXISTING stands for an existing file, MISSING for a missing one
    const char* error;
};

TEST_F(XMLDataLoaderTest, RefusesInvalidDeclarations)
{
    mManager.AddFloat("Continuous", MakeVstParamId(0, 3), 0.0f);
    // An unknown source name fails the discrete check with an empty name in the message, and three
    // children with one missing file are reported as 2 against 3 values.
    const std::vector<DeclarationCase> cases = {
        { "NotDiscrete", R"(<xml_data_loader src="Continuous" dest="Matrix"/>)",
          "[XMLDataLoader] SrcParam must be discrete: Continuous(" },
        { "UnknownSourceIsNotDiscrete", R"(<xml_data_loader src="Nope" dest="Matrix"/>)",
          "[XMLDataLoader] SrcParam must be discrete: (" },
        { "OtherChild", R"(<xml_data_loader src="Algo" dest="Matrix"><file path="EXISTING"/></xml_data_loader>)",
          "[XMLDataLoader] Unknown node file(" },
        { "ChildWithoutPath", R"(<xml_data_loader src="Algo" dest="Matrix"><child/></xml_data_loader>)",
          "Attribute (path) required not defined(" },
        { "TooFewChildren",
          R"(<xml_data_loader src="Algo" dest="Matrix"><child path="EXISTING"/><child path="EXISTING"/></xml_data_loader>)",
          "[XMLDataLoader] Number of child:  2 != Numbers of param values: 3(" },
        { "MissingFileCountsAsAbsent",
          R"(<xml_data_loader src="Algo" dest="Matrix"><child path="EXISTING"/><child path="EXISTING"/><child path="MISSING"/></xml_data_loader>)",
          "[XMLDataLoader] Number of child:  2 != Numbers of param values: 3(" },
    };
    const std::string existing = Algo("exists.xml", "");
    const std::string missing = (mFolder / "missing.xml").string();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        std::string text = c.xml;
        // The loop runs until no token is left, so the inserted path must not contain the token
        // itself or it would never end. 8 and 7 are the token lengths.
        for (std::size_t at; (at = text.find("EXISTING")) != std::string::npos;)
            text.replace(at, 8, existing);
        for (std::size_t at; (at = text.find("MISSING")) != std::string::npos;)
            text.replace(at, 7, missing);
        XmlSnippet xml(text);
        KeystrandTest::LogCapture log;
        const std::string error = ThrownMessage([&] { XMLDataLoader::Create(Context(xml)); });
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

TEST_F(XMLDataLoaderTest, SourceNameUsesTheConstants)
{
    mConstants.mTextConstants["ALGO_PARAM"] = "Algo";
    const std::string empty = Algo("empty.xml", "");
    XmlSnippet xml(R"(<xml_data_loader src="ALGO_PARAM" dest="Matrix"><for src="I" from="1" to="3"><child path=")" +
                   empty + R"("/></for></xml_data_loader>)");
    // The for node expands to three children, one for each value of Algo, and repeating the same
    // path is allowed.
    auto loader = XMLDataLoader::Create(Context(xml));
    EXPECT_EQ(static_cast<XMLDataLoader&>(*loader).GetFiles().size(), 3u);
}

} // namespace
} // namespace ActionsTest
