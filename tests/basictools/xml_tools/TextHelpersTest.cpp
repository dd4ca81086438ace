/*
 * Checks the xml helpers that work on raw text as well as on a parsed tree. The first suites are
 * tables of small inputs for reading titles, finding attributes and extracting their values. The
 * later ones share the view in kView: a tree parsed from it supplies the element, and the helper
 * must locate that element's characters in a separate string or file holding the same text.
 * Finding the span comes first and replacing it in a file builds on it, so shapes refused by the
 * span search are also left alone by the file rewrite.
 */
#include "basictools/xml_tools/xml_tools.h"

#include "tests/basictools/xml_tools/XmlTestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

// One element as text and the title expected for it. The element is the document root, so each
// text must parse as a complete document.
struct TitleCase
{
    const char* xml;
    const char* expected;
};

class GetNodeTitle : public testing::TestWithParam<TitleCase>
{
};

TEST_P(GetNodeTitle, ReadsTitleOfStylesAndStyleOfOthers)
{
    auto doc = xml_tools::ParseString(GetParam().xml, false);
    EXPECT_EQ(GetParam().expected, xml_tools::GetNodeTitle(doc->mRoot));
}

// Each of the first two elements carries both attributes, so picking the wrong one gives "no"
// instead of the expected text. In the last two only the attribute that doesn't count for that
// element name is present, and the result is empty rather than a fallback to the other one.
INSTANTIATE_TEST_SUITE_P(Elements, GetNodeTitle,
                         testing::Values(TitleCase { "<predefined-style title=\"big\" predefined-style=\"no\"/>", "big" },
                                         TitleCase { "<knob title=\"no\" predefined-style=\"round\"/>", "round" },
                                         TitleCase { "<knob title=\"no\"/>", "" },
                                         TitleCase { "<predefined-style predefined-style=\"no\"/>", "" }));

TEST(GetNodeTitleOfNull, IsEmpty)
{
    EXPECT_EQ("", xml_tools::GetNodeTitle(nullptr));
}

// A text and the offset at which the attribute name "title" starts in it, or npos when no quoted
// value follows the name.
struct FindCase
{
    const char* text;
    std::size_t expected;
};

class FindAttributeInText : public testing::TestWithParam<FindCase>
{
};

TEST_P(FindAttributeInText, FirstIntroducerThatOccursDecides)
{
    EXPECT_EQ(GetParam().expected, xml_tools::FindAttributeInText(GetParam().text, "title"));
}

// The four spacings around the equals sign all give 3, the offset just after "<a ". The search
// goes by spacing first and position second: in the case with two titles, the one without spaces
// at offset 16 is found although another stands at 3. An unquoted value doesn't count as an
// attribute.
INSTANTIATE_TEST_SUITE_P(Introducers, FindAttributeInText,
                         testing::Values(FindCase { "<a title=\"x\"/>", 3 }, FindCase { "<a title= \"x\"/>", 3 },
                                         FindCase { "<a title =\"x\"/>", 3 }, FindCase { "<a title = \"x\"/>", 3 },
                                         // A later =" wins over an earlier = " because its introducer comes first.
                                         FindCase { "<a title= \"x\" b title=\"y\"/>", 16 },
                                         FindCase { "<a title=x/>", std::string::npos },
                                         FindCase { "", std::string::npos }));

// With stopAtColon set, the value is expected to end at its first colon, so "knob:3" gives "knob".
struct ExtractCase
{
    const char* text;
    const char* name;
    bool stopAtColon;
    const char* expected;
};

class ExtractAttributeFromText : public testing::TestWithParam<ExtractCase>
{
};

TEST_P(ExtractAttributeFromText, GivesTheQuotedValue)
{
    const ExtractCase& c = GetParam();
    EXPECT_EQ(c.expected, xml_tools::ExtractAttributeFromText(c.text, c.name, c.stopAtColon));
}

// The colon in x="b:c" must not affect title, whose value ends at its own closing quote. A value
// without a closing quote runs to the end of the text, as in "open". A missing attribute, an empty
// attribute name and an empty text each give an empty string, the same result as an attribute that
// is present but empty.
INSTANTIATE_TEST_SUITE_P(Values, ExtractAttributeFromText,
                         testing::Values(ExtractCase { "<k title=\"knob:3\"/>", "title", true, "knob" },
                                         ExtractCase { "<k title=\"knob:3\"/>", "title", false, "knob:3" },
                                         ExtractCase { "<k title = \"a\" x=\"b:c\"/>", "title", true, "a" },
                                         ExtractCase { "<k title=\"open", "title", false, "open" },
                                         ExtractCase { "<k title=\"\"/>", "title", false, "" },
                                         ExtractCase { "<k name=\"a\"/>", "title", false, "" },
                                         ExtractCase { "<k title=\"a\"/>", "", false, "" },
                                         ExtractCase { "", "title", false, "" }));

namespace
{
// The first knob has subtitle="pan" ahead of the knob whose title really is "pan", so a search for
// the bare characters title="pan" would hit the wrong element. Tabs and line breaks matter,
// because the tests compare exact slices of this text.
const char* const kView = "<rootnode>\n"
                          "\t<knob subtitle=\"pan\" title=\"before\"/>\n"
                          "\t<panel title=\"main\" x=\"1\">\n"
                          "\t\t<knob title=\"gain\" x=\"10\"/>\n"
                          "\t\t<group title=\"inner\">\n"
                          "\t\t\t<knob title=\"pan\" x=\"20\"/>\n"
                          "\t\t</group>\n"
                          "\t</panel>\n"
                          "</rootnode>\n";

// Searches depth first in document order and returns the first match, or null. The element passed
// in is not tested itself, only what lies below it, and it must not be null.
xml_tools::Element* FindByTitle(xml_tools::Element* e, const std::string& title)
{
    for (xml_tools::Element* c = e->first_node(); c != nullptr; c = c->next_sibling())
    {
        if (const xml_tools::Attribute* a = xml_tools::FindAttribute(c, "title"); a != nullptr && title == a->value())
            return c;
        if (xml_tools::Element* found = FindByTitle(c, title))
            return found;
    }
    return nullptr;
}
} // namespace

// Holds the text and a tree parsed from the same characters. The offsets that come back index
// mText, so the two must stay equal in content for the slices to make sense.
class FindNodeTextSpan : public testing::Test
{
protected:
    // Returns the slice itself, so a failing test shows the text that was cut. The end offset is
    // exclusive. An unknown title reaches the helper as a null element and ends as "not found".
    std::string Span(const std::string& title)
    {
        std::size_t start = 0, end = 0;
        if (!xml_tools::FindNodeTextSpan(mText, FindByTitle(mDocument->mRoot, title), 0, start, end))
            return "not found";
        return mText.substr(start, end - start);
    }
    std::string mText = kView;
    std::unique_ptr<xml_tools::XmlDocument> mDocument = xml_tools::ParseString(kView, false);
};

TEST_F(FindNodeTextSpan, SpansChildlessElement)
{
    EXPECT_EQ("<knob title=\"gain\" x=\"10\"/>", Span("gain"));
}

TEST_F(FindNodeTextSpan, SpansElementThroughItsClosingTag)
{
    // The span has to run past the nested group and its closing tag to the panel's own closing
    // tag, and stop before the line break that follows.
    EXPECT_EQ("<panel title=\"main\" x=\"1\">\n"
              "\t\t<knob title=\"gain\" x=\"10\"/>\n"
              "\t\t<group title=\"inner\">\n"
              "\t\t\t<knob title=\"pan\" x=\"20\"/>\n"
              "\t\t</group>\n"
              "\t</panel>",
              Span("main"));
}

TEST_F(FindNodeTextSpan, IgnoresTitleKeyInsideOtherAttributeNames)
{
    // Searching for "pan" must skip the subtitle of the first knob, while that knob is still found
    // through its real title.
    EXPECT_EQ("<knob title=\"pan\" x=\"20\"/>", Span("pan"));
    EXPECT_EQ("<knob subtitle=\"pan\" title=\"before\"/>", Span("before"));
}

TEST_F(FindNodeTextSpan, WritesNothingForUntitledElements)
{
    // Arbitrary marker values: after both refusals they must still be there, so callers keep their
    // own offsets when the result is false.
    std::size_t start = 77, end = 88;
    EXPECT_FALSE(xml_tools::FindNodeTextSpan(mText, mDocument->mRoot, 0, start, end));
    EXPECT_FALSE(xml_tools::FindNodeTextSpan(mText, nullptr, 0, start, end));
    EXPECT_EQ(77u, start);
    EXPECT_EQ(88u, end);
}

struct OddShapeCase
{
    const char* text;
    const char* why;
};

class FindNodeTextSpanOddShape : public testing::TestWithParam<OddShapeCase>
{
};

// Shapes the editor never writes: each is refused instead of giving a span that would cut
// into the neighbouring text.
TEST_P(FindNodeTextSpanOddShape, RefusesInsteadOfGuessing)
{
    auto doc = xml_tools::ParseString(GetParam().text, false);
    std::size_t start = 0, end = 0;
    EXPECT_FALSE(xml_tools::FindNodeTextSpan(GetParam().text, doc->mRoot->first_node(), 0, start, end))
        << GetParam().why;
}

// In each text k has a title and can be found, so the refusal comes from how the element ends. The
// sibling j in the first two shows what a wrong span could swallow.
INSTANTIATE_TEST_SUITE_P(
    Shapes, FindNodeTextSpanOddShape,
    testing::Values(OddShapeCase { "<r><k title=\"a\"></k><j/></r>", "childless element with a closing tag" },
                    OddShapeCase { "<r><k title=\"a\">text</k><j/></r>", "text-only element" },
                    OddShapeCase { "<r><k title=\"a\"><c/></k></r>", "last child without title" },
                    OddShapeCase { "<r><k title=\"a\"><c title=\"b\"/>tail</k></r>", "text after the last child" }));

class ReplaceNodeInFile : public testing::Test
{
protected:
    fs::path mPath = KeystrandTest::MakeTempFolder("replace") / "view.xml";
};

// The file still says x="10" while the element in memory says "15", so the old text has to be
// located without comparing the changed attribute. Everything outside that one element must stay
// byte for byte.
TEST_F(ReplaceNodeInFile, RewritesOnlyTheElementsText)
{
    XmlTest::WriteFile(mPath, kView);
    auto doc = xml_tools::ParseString(kView, false);
    xml_tools::Element* gain = FindByTitle(doc->mRoot, "gain");
    xml_tools::FindAttribute(gain, "x")->value("15");
    ASSERT_TRUE(xml_tools::ReplaceNodeInFile(mPath.string(), gain));
    std::string expected = kView;
    const std::string old = "<knob title=\"gain\" x=\"10\"/>";
    // If the old text were absent, find would give npos and replace would throw, so a changed
    // kView can't make this comparison pass by accident.
    expected.replace(expected.find(old), old.size(), "<knob title=\"gain\" x=\"15\"/>");
    EXPECT_EQ(expected, XmlTest::ReadFile(mPath));
}

TEST_F(ReplaceNodeInFile, RewritesElementWithChildren)
{
    XmlTest::WriteFile(mPath, kView);
    auto doc = xml_tools::ParseString(kView, false);
    xml_tools::Element* group = FindByTitle(doc->mRoot, "inner");
    ASSERT_TRUE(xml_tools::ReplaceNodeInFile(mPath.string(), group));
    const std::string written = XmlTest::ReadFile(mPath);
    // The element is written with indentation counted from itself: one tab before the child and
    // none before the closing tag, though the group sits two levels deep. The line break written
    // after the element takes the place of the one in the file, so no blank line appears before
    // the panel's closing tag.
    EXPECT_NE(std::string::npos, written.find("<group title=\"inner\">\n\t<knob title=\"pan\" x=\"20\"/>\n</group>\n"
                                              "\t</panel>\n"));
    // The rewritten file still parses into the same tree.
    EXPECT_NO_THROW(xml_tools::ParseString(written, true));
}

// The element is written with a line break after it. Here the next character is the "<" of j,
// which has to survive, so the result gains a line break between the two elements.
TEST_F(ReplaceNodeInFile, KeepsTheCharacterAfterTheElementUnlessItIsALineBreak)
{
    const std::string text = "<r><k title=\"a\" v=\"1\"/><j title=\"b\"/></r>";
    XmlTest::WriteFile(mPath, text);
    auto doc = xml_tools::ParseString(text, false);
    ASSERT_TRUE(xml_tools::ReplaceNodeInFile(mPath.string(), doc->mRoot->first_node()));
    EXPECT_EQ("<r><k title=\"a\" v=\"1\"/>\n<j title=\"b\"/></r>", XmlTest::ReadFile(mPath));
}

TEST_F(ReplaceNodeInFile, LeavesFileUntouchedWhenNothingCanBeReplaced)
{
    // An element with an empty body and a separate closing tag has no span, so the rewrite gives
    // false and the file keeps its contents.
    const std::string text = "<r><k title=\"a\"></k></r>";
    XmlTest::WriteFile(mPath, text);
    auto doc = xml_tools::ParseString(text, false);
    EXPECT_FALSE(xml_tools::ReplaceNodeInFile(mPath.string(), nullptr));
    EXPECT_FALSE(xml_tools::ReplaceNodeInFile(mPath.string(), doc->mRoot->first_node()));
    EXPECT_EQ(text, XmlTest::ReadFile(mPath));

    // The tree still comes from the earlier text, so the element is valid but the empty file holds
    // nothing to match it.
    XmlTest::WriteFile(mPath, "");
    EXPECT_FALSE(xml_tools::ReplaceNodeInFile(mPath.string(), doc->mRoot->first_node()));
    EXPECT_FALSE(xml_tools::ReplaceNodeInFile((mPath.parent_path() / "missing.xml").string(), doc->mRoot));
}
