/*
 * Checks how a reader opens a file and how a range walks an element's children. Construction has
 * three outcomes: a valid reader with its root element, an invalid reader with one logged error,
 * or an exception for text that doesn't parse. The range tests use a small parsed tree and compare
 * the names visited, in order.
 */
#include "basictools/xml_tools/XMLReader.h"
#include "basictools/xml_tools/XmlDocument.h"

#include "basictools/stlutils/CException.h"
#include "tests/basictools/xml_tools/XmlTestFiles.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace
{
// Collects the names in visiting order, so one comparison checks both the choice of nodes and
// their sequence.
std::vector<std::string> NamesOf(const Corvell::XMLChildRange& range)
{
    std::vector<std::string> names;
    for (const auto* node : range)
        names.emplace_back(node->name(), node->name_size());
    return names;
}
} // namespace

class XMLReaderTest : public testing::Test
{
protected:
    std::filesystem::path mFolder = KeystrandTest::MakeTempFolder("reader");
};

TEST_F(XMLReaderTest, FindsRootnodeOfAValidFile)
{
    Corvell::XMLReader reader(XmlTest::Fixture("panel.xml"));
    ASSERT_TRUE(reader.mIsValid);
    ASSERT_NE(nullptr, reader.mRoot);
    EXPECT_EQ(std::string_view("rootnode"), reader.mRoot->name());
    EXPECT_EQ(std::vector<std::string>({ "panel" }), NamesOf(Corvell::XMLChildRange(reader.mRoot, "panel")));
}

TEST_F(XMLReaderTest, MissingFileIsLoggedAndLeavesReaderInvalidWithoutDocument)
{
    KeystrandTest::LogCapture log({ "gui error" });
    const std::string path = (mFolder / "missing.xml").string();
    Corvell::XMLReader reader(path);
    // The first count checks the channel, level and source file of the log line, the second its
    // message. Both are 1, so the error is logged once.
    EXPECT_EQ(1, log.Count("| gui         | error   | XMLReader.cpp:"));
    EXPECT_EQ(1, log.Count("]  File not found : " + path + "\n"));
    EXPECT_FALSE(reader.mIsValid);
    // A missing file leaves no document at all, unlike an empty file, which leaves a document
    // without a root.
    EXPECT_EQ(nullptr, reader.mDocument);
    EXPECT_EQ(nullptr, reader.mRoot);
}

TEST_F(XMLReaderTest, EmptyFileOrNoRootnodeIsLoggedAndLeavesReaderInvalid)
{
    KeystrandTest::LogCapture log({ "gui error" });
    // Both texts parse, but neither holds a rootnode element, so they end in the same error. The
    // file is overwritten on each turn.
    for (const char* text : { "", "<other/>" })
    {
        const std::string path = XmlTest::WriteFile(mFolder / "file.xml", text);
        Corvell::XMLReader reader(path);
        EXPECT_EQ(1, log.Count("]  Error on opening XML file : " + path + "\n")) << text;
        EXPECT_EQ(0, log.Count("File not found"));
        // Without this the first turn's message, which has the same path, would be counted again
        // in the second.
        log.Clear();
        EXPECT_FALSE(reader.mIsValid) << text;
        EXPECT_NE(nullptr, reader.mDocument) << text;
        EXPECT_EQ(nullptr, reader.mRoot) << text;
    }
}

TEST_F(XMLReaderTest, ParseErrorLeavesTheConstructor)
{
    // The attribute value has no quotes, which is a parse error. No reader object exists
    // afterwards, so callers have to catch this case instead of testing mIsValid.
    const std::string path = XmlTest::WriteFile(mFolder / "bad.xml", "<rootnode><a x=1/></rootnode>");
    EXPECT_THROW(Corvell::XMLReader reader(path), Corvell::CException);
}

class XMLChildRangeTest : public testing::Test
{
protected:
    // Mixes a text node and the longer name "knobs" between the two knobs, so the range must skip
    // other nodes and compare whole names.
    std::unique_ptr<xml_tools::XmlDocument> mDocument =
        xml_tools::ParseString("<p><knob i=\"1\"/><label/>text<knob i=\"2\"/><knobs/></p>", false);
};

TEST_F(XMLChildRangeTest, VisitsNamedChildrenInOrder)
{
    EXPECT_EQ(std::vector<std::string>({ "knob", "knob" }), NamesOf(Corvell::XMLChildRange(mDocument->mRoot, "knob")));
}

TEST_F(XMLChildRangeTest, EmptyNameVisitsEveryChildNode)
{
    // The text node has an empty name.
    EXPECT_EQ(std::vector<std::string>({ "knob", "label", "", "knob", "knobs" }),
              NamesOf(Corvell::XMLChildRange(mDocument->mRoot, "")));
}

TEST_F(XMLChildRangeTest, NoMatchOrNullElementIsEmpty)
{
    // The beginning of a name is no match, and a null element gives an empty range that can still
    // be iterated.
    EXPECT_TRUE(NamesOf(Corvell::XMLChildRange(mDocument->mRoot, "kno")).empty());
    EXPECT_TRUE(NamesOf(Corvell::XMLChildRange(nullptr, "knob")).empty());
}
