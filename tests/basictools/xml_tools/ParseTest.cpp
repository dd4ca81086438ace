/*
 * Checks parsing of XML from strings and files in a default and a full mode, together with the
 * error messages and the limit on nesting. Malformed text raises a CException, whose message
 * ParseErrorOf returns whole, with the "(file:line)" at its end. Files are loaded through two
 * interfaces: LoadXmlDocument replaces a document held by a unique_ptr, while LoadDocument and
 * LoadRootNode fill a Document and a string of the caller. A missing or empty file is reported by
 * the return value, malformed text by the exception, and the tests also check what the caller's
 * objects hold afterwards.
 */
#include "basictools/xml_tools/XmlDocument.h"
#include "basictools/xml_tools/xml_tools.h"
#include "basictools/xml_tools/XmlNesting.h"

#include "basictools/stlutils/CException.h"
#include "tests/basictools/xml_tools/XmlTestFiles.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string_view>

using testing::HasSubstr;
using testing::StartsWith;

namespace
{
// The second argument selects the full mode. A text that parses gives "no error", which lets one
// comparison cover accepted and refused input alike.
std::string ParseErrorOf(const std::string& text, bool full)
{
    try
    {
        xml_tools::ParseString(text, full);
    }
    catch (const Corvell::CException& e)
    {
        return e.what();
    }
    return "no error";
}

std::string_view NameOf(const xml_tools::Element* node)
{
    // Built with the size because RapidXML names need not end in a zero.
    return { node->name(), node->name_size() };
}
} // namespace

TEST(ParseString, DefaultModeSkipsDeclarationCommentsAndInstructions)
{
    auto doc = xml_tools::ParseString("<?xml version=\"1.0\"?><!-- c --><?pi x?><rootnode/>", false);
    ASSERT_NE(nullptr, doc->mRoot);
    EXPECT_EQ("rootnode", NameOf(doc->mRoot));
    // The comment and the instruction leave no nodes behind, so the root stands alone at the top
    // level.
    EXPECT_EQ(nullptr, doc->mRoot->next_sibling());
}

TEST(ParseString, FullModeKeepsCommentsAndRootSkipsDeclaration)
{
    auto doc = xml_tools::ParseString("<?xml version=\"1.0\"?><!-- c --><rootnode/>", true);
    ASSERT_NE(nullptr, doc->mRoot);
    // The root is the first top-level node after the declaration and need not be an element: in
    // full mode a leading comment takes that place and the real element is its sibling.
    EXPECT_EQ(rapidxml::node_comment, doc->mRoot->type());
    EXPECT_EQ("rootnode", NameOf(doc->mRoot->next_sibling()));
}

TEST(ParseString, ClosingNamesAreCheckedOnlyInFullMode)
{
    // Unchecked, any closing tag closes the innermost open element.
    auto doc = xml_tools::ParseString("<a><b></c></d>", false);
    EXPECT_EQ("b", NameOf(doc->mRoot->first_node()));
    EXPECT_THAT(ParseErrorOf("<a><b></c></d>", true), HasSubstr("with message: \"invalid closing tag name\""));
    // So <a><b></a> leaves <a> unclosed.
    EXPECT_THAT(ParseErrorOf("<a><b></a>", false), HasSubstr("with message: \"unexpected end of data\""));
    // Full mode stops at the mismatched name, before it can reach the end of the data.
    EXPECT_THAT(ParseErrorOf("<a><b></a>", true), HasSubstr("with message: \"invalid closing tag name\""));
}

TEST(ParseString, KeepsWhitespaceTranslatesEntitiesAndSkipsByteOrderMark)
{
    // The three leading bytes are the UTF-8 byte order mark; they must not end up in the tree or
    // prevent the root from being found.
    auto doc = xml_tools::ParseString("\xEF\xBB\xBF<rootnode a=\"x &amp; y\">  two  </rootnode>", false);
    ASSERT_NE(nullptr, doc->mRoot);
    EXPECT_EQ("rootnode", NameOf(doc->mRoot));
    EXPECT_STREQ("x & y", xml_tools::FindAttribute(doc->mRoot, "a")->value());
    EXPECT_STREQ("  two  ", doc->mRoot->value());
}

// Empty text is no parse error: a document is returned, and its root pointer is null.
TEST(ParseString, EmptyTextHasNoRoot)
{
    EXPECT_EQ(nullptr, xml_tools::ParseString("", false)->mRoot);
}

TEST(ParseError, MessageNamesSourceParserMessageAndLocation)
{
    // After the attribute x the parser expects the end of the tag and meets "<y/>" instead, so the
    // location starts there.
    const std::string message = ParseErrorOf("<rootnode><knob x=\"1\" <y/></rootnode>", false);
    EXPECT_THAT(message, StartsWith("Failed to parse file: <string>\nwith message: \"expected >\"\n"
                                    "at location: "));
    // The excerpt ends with the first ">", and the parenthesis of the throw site follows without a
    // space.
    EXPECT_THAT(message, HasSubstr("at location: <y/>("));
}

struct ExcerptCase
{
    std::string text;
    std::string expectedExcerpt;
};

class ParseErrorExcerpt : public testing::TestWithParam<ExcerptCase>
{
};

TEST_P(ParseErrorExcerpt, QuotesTheTextAtTheErrorPosition)
{
    const std::string message = ParseErrorOf(GetParam().text, false);
    const std::string marker = "at location: ";
    const std::size_t at = message.find(marker);
    ASSERT_NE(std::string::npos, at) << message;
    // The tail is the excerpt plus "(file:line)", so cutting at the last parenthesis leaves the
    // excerpt alone.
    const std::string tail = message.substr(at + marker.size());
    // The excerpt is followed directly by the "(file:line)" of the throw site.
    EXPECT_EQ(GetParam().expectedExcerpt, tail.substr(0, tail.rfind('(')));
}

// In the first three rows the error lies at the "<" after the attribute c, where the tag should
// have ended. The first row gives that "<" and 99 letters, 100 characters in all. In the last row
// the text ends inside the tag, so nothing is left to quote.
INSTANTIATE_TEST_SUITE_P(
    Excerpts, ParseErrorExcerpt,
    testing::Values(
        // At most 100 characters of a long single line.
        ExcerptCase { "<a><b c=\"1\" <" + std::string(300, 'x'), "<" + std::string(99, 'x') },
        // Stops after the first ">" (kept).
        ExcerptCase { "<a><b c=\"1\" <d> tail text", "<d>" },
        // Stops before a line break.
        ExcerptCase { "<a><b c=\"1\" <dd\nnext line", "<dd" },
        // Never past the end of the text.
        ExcerptCase { "<a><b", "" }));

TEST(XmlDocument, ParseErrorNamesTheFileWithSlashes)
{
    const auto folder = KeystrandTest::MakeTempFolder("xmldoc");
    // The final ">" is missing, which makes the closing tag malformed.
    const std::string path = XmlTest::WriteFile(folder / "bad.xml", "<rootnode><a></rootnode");
    std::unique_ptr<xml_tools::XmlDocument> doc;
    try
    {
        xml_tools::LoadXmlDocument(path, doc);
        FAIL() << "parse error expected";
    }
    catch (const Corvell::CException& e)
    {
        EXPECT_THAT(e.what(), StartsWith("Failed to parse file: " + path + "\n"));
    }
    // The exception leaves the caller's pointer as it was, here null.
    EXPECT_EQ(nullptr, doc);
}

class LoadXmlDocument : public testing::Test
{
protected:
    std::filesystem::path mFolder = KeystrandTest::MakeTempFolder("loadxml");
    // Filled beforehand, so the tests can tell a replaced document from one that was kept.
    std::unique_ptr<xml_tools::XmlDocument> mDocument = xml_tools::ParseString("<previous/>", false);
};

TEST_F(LoadXmlDocument, ReplacesTheHeldDocument)
{
    EXPECT_TRUE(xml_tools::LoadXmlDocument(XmlTest::Fixture("panel.xml"), mDocument));
    ASSERT_NE(nullptr, mDocument->mRoot);
    EXPECT_EQ("rootnode", NameOf(mDocument->mRoot));
}

TEST_F(LoadXmlDocument, KeepsThePreviousDocumentWhenFileIsEmptyOrMissing)
{
    const xml_tools::XmlDocument* previous = mDocument.get();
    EXPECT_FALSE(xml_tools::LoadXmlDocument(XmlTest::WriteFile(mFolder / "empty.xml", ""), mDocument));
    EXPECT_FALSE(xml_tools::LoadXmlDocument(mFolder / "missing.xml", mDocument));
    // The same address shows that the object was not exchanged, and the name that its contents are
    // intact.
    EXPECT_EQ(previous, mDocument.get());
    EXPECT_EQ("previous", NameOf(mDocument->mRoot));
}

class LoadDocument : public testing::Test
{
protected:
    std::filesystem::path mFolder = KeystrandTest::MakeTempFolder("loaddoc");
    xml_tools::Document mDocument;
    std::string mText = "old";
};

// A file that is missing or empty is an ordinary outcome for the caller: it gives false or null,
// and nothing is written to the enabled log categories.
TEST_F(LoadDocument, FailsForMissingAndEmptyFilesWithoutMessage)
{
    KeystrandTest::LogCapture log({ "description error", "gui error" });
    EXPECT_FALSE(xml_tools::LoadDocument((mFolder / "missing.xml").string(), mDocument, mText));
    EXPECT_FALSE(xml_tools::LoadDocument(XmlTest::WriteFile(mFolder / "empty.xml", ""), mDocument, mText));
    EXPECT_EQ(nullptr, xml_tools::LoadRootNode((mFolder / "missing.xml").string(), mDocument, mText));
    EXPECT_TRUE(log.Lines().empty());
}

// sysfs files report a page and deliver a few bytes: the document must not be built from a
// short read.
TEST_F(LoadDocument, ShortReadIsLoggedAndFails)
{
    const char* sysfsFile = "/sys/kernel/uevent_seqnum";
    if (!std::filesystem::is_regular_file(sysfsFile))
        GTEST_SKIP() << "no sysfs here";
    KeystrandTest::LogCapture log({ "description error" });
    EXPECT_FALSE(xml_tools::LoadDocument(sysfsFile, mDocument, mText));
    std::unique_ptr<xml_tools::XmlDocument> doc;
    EXPECT_FALSE(xml_tools::LoadXmlDocument(sysfsFile, doc));
    // Each of the two loaders logs the message once, hence 2.
    EXPECT_EQ(2, log.Count("| description | error   | Unexpected end of file while reading: " + std::string(sysfsFile)));
}

// The element "other" is passed over although it comes first, and of the two matching elements the
// earlier one, with id 1, is returned.
TEST_F(LoadDocument, RootNodeIsFirstTopLevelRootnodeElement)
{
    const std::string path = XmlTest::WriteFile(mFolder / "two.xml", "<other/><rootnode id=\"1\"/><rootnode id=\"2\"/>");
    const xml_tools::Element* root = xml_tools::LoadRootNode(path, mDocument, mText);
    ASSERT_NE(nullptr, root);
    EXPECT_STREQ("1", xml_tools::FindAttribute(root, "id")->value());
}

// The search covers the top level and does not descend, so a rootnode inside another element is
// not found.
TEST_F(LoadDocument, NoRootnodeGivesNull)
{
    const std::string path = XmlTest::WriteFile(mFolder / "other.xml", "<other><rootnode/></other>");
    EXPECT_EQ(nullptr, xml_tools::LoadRootNode(path, mDocument, mText));
}

// The parser has already created nodes when it meets the broken end of the text. They must be gone
// afterwards, so that the caller does not mistake a partial tree for a document.
TEST_F(LoadDocument, ParseErrorLeavesNoNodesBehind)
{
    const std::string path = XmlTest::WriteFile(mFolder / "bad.xml", "<rootnode><a></rootnode");
    EXPECT_THROW(xml_tools::LoadDocument(path, mDocument, mText), Corvell::CException);
    EXPECT_EQ(nullptr, mDocument.first_node());
}

namespace
{
// Writes depth opening tags, the inner text and as many closing tags: depth 2 with "<a>" and "x"
// gives "<a><a>x</a></a>". The opening tag may carry attributes but must be named a, or full mode
// would refuse the closing names.
std::string Nested(std::size_t depth, const std::string& open, const std::string& inner = "")
{
    std::string text;
    // The 4 is the length of "</a>".
    text.reserve(depth * (open.size() + 4) + inner.size());
    for (std::size_t i = 0; i < depth; ++i)
        text += open;
    text += inner;
    for (std::size_t i = 0; i < depth; ++i)
        text += "</a>";
    return text;
}

struct NestingCase
{
    const char* name;
    std::string text;
    bool refused;
};

// gtest finds this function through the type's namespace and prints the case name instead of the
// bytes of the object.
void PrintTo(const NestingCase& c, std::ostream* out)
{
    *out << c.name;
}

class ElementNesting : public testing::TestWithParam<NestingCase>
{
};

// The quoted location begins at an opening tag of the nested elements.
const std::string kDeepMessage = "Failed to parse file: <string>\nwith message: \"elements nested too deeply\"\n"
                                 "at location: <a";
} // namespace

// The parser descends one call per element: a crafted file nested deep enough would overflow
// the reading thread's stack instead of being reported.
TEST_P(ElementNesting, DeepDocumentsAreRefusedAsParseErrorsInBothModes)
{
    // The limit must hold in both modes, since either one descends into the elements.
    for (const bool full : { false, true })
    {
        const std::string message = ParseErrorOf(GetParam().text, full);
        if (GetParam().refused)
            EXPECT_THAT(message, StartsWith(kDeepMessage)) << "full " << full;
        else
            EXPECT_EQ("no error", message) << "full " << full;
    }
}

// A document exactly kMaxElementDepth deep passes and one level more is refused. Cases built with
// one level less leave room for a single inner element, so a tag wrongly counted inside a comment
// or a quoted value would exceed the limit. In the last case, taking the quoted "/>" for the end
// of the element would hide the nesting and the refusal would not come.
INSTANTIATE_TEST_SUITE_P(
    Cases, ElementNesting,
    testing::Values(
        NestingCase { "AtTheLimit", Nested(xml_tools::kMaxElementDepth, "<a>"), false },
        NestingCase { "OneBeyond", Nested(xml_tools::kMaxElementDepth + 1, "<a>"), true },
        NestingCase { "FarBeyondTheStack", Nested(1000000, "<a>"), true },
        NestingCase { "SiblingsDoNotNest", Nested(xml_tools::kMaxElementDepth - 1, "<a>", [] {
                          std::string siblings;
                          // These elements sit exactly at the limit. If the depth did not go down
                          // again after "</b>" or "<c/>", the next sibling would already be
                          // refused.
                          for (int i = 0; i < 100000; ++i)
                              siblings += "<b></b><c/>";
                          return siblings;
                      }()),
                      false },
        // Markup inside comments, sections, instructions and quoted values opens nothing.
        NestingCase { "MarkupThatOpensNothing",
                      Nested(xml_tools::kMaxElementDepth - 1, "<a>",
                             "<!-- <a><a> --><![CDATA[<a><a>]]><?pi <a> ?><b x=\"<a>\" y='>'/>"),
                      false },
        // A document type's internal subset holds markup of its own.
        NestingCase { "DocumentTypeOpensNothing",
                      "<!DOCTYPE a [<!ELEMENT a ANY><!ATTLIST a x CDATA \"<a>\">]>"
                          + Nested(xml_tools::kMaxElementDepth, "<a>"),
                      false },
        // A quoted "/>" does not close the element.
        NestingCase { "QuotedSelfClosingMarkOpens", Nested(xml_tools::kMaxElementDepth + 1, "<a x=\"/>\">"), true }));

// The limit applies to both file loaders as well: the caller's Document is left without nodes and
// the unique_ptr stays null.
TEST_F(LoadDocument, DeeplyNestedFileIsAParseError)
{
    const std::string path = XmlTest::WriteFile(mFolder / "deep.xml", Nested(1000000, "<a>"));
    EXPECT_THROW(xml_tools::LoadDocument(path, mDocument, mText), Corvell::CException);
    EXPECT_EQ(nullptr, mDocument.first_node());
    std::unique_ptr<xml_tools::XmlDocument> doc;
    EXPECT_THROW(xml_tools::LoadXmlDocument(path, doc), Corvell::CException);
    EXPECT_EQ(nullptr, doc);
}
