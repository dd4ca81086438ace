/*
 * Checks how a styles section is turned into a table of named styles and how elements find their
 * style in it. Building walks the section in order, expanding loops, arrays, conditions and
 * included files, and stores the results in the shared state; lookups then read from that table.
 * Results are compared as text made from a style's attributes and child names. The remaining tests
 * cover removing a section's styles again, loading template files and the node copy that expands
 * constants.
 */
#include "tests/jucecorvelllib/DeclarativeUI/GuiTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/PredefinedStyles.h"

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;

// One styles section and its outcome: either the table it produces or, when error is not empty,
// the exact text it must throw.
struct StylesCase
{
    const char* what;
    std::string xml;
    /** "name: attributes" per style in name order, or the error's text. */
    std::vector<std::string> styles;
    std::string error;
};

class PredefinedStylesTest : public testing::TestWithParam<StylesCase>
{
protected:
    // File names in the include and template cases are resolved against the test fixtures, so this
    // has to run before a section is built.
    void SetUp() override { UseFixtureResources(); }

    std::vector<std::string> Styles() const
    {
        // The lines follow the table's iteration order, which the expectations take to be by name
        // and not by order of definition.
        std::vector<std::string> lines;
        for (const auto& [name, element] : mShared.mPredefinedStyles)
            lines.push_back(name + ": " + Describe(element));
        return lines;
    }

    SShared mShared;
};

TEST_P(PredefinedStylesTest, SectionDefinesStyles)
{
    const StylesCase& c = GetParam();
    // SKIN and TWO are there for the snippets: an attribute written as SKIN must come out as
    // "dark", and "TWO - 1" must evaluate to 1.
    mShared.mTextConstants["SKIN"] = "dark";
    mShared.mNumericConstants["TWO"] = 2;
    // Array aliases are assigned to text constants that must exist.
    mShared.mTextConstants["Q"] = "";
    auto document = ParseXml(c.xml);
    if (!c.error.empty())
    {
        EXPECT_EQ(ThrownText([&] { BuildPredefinedStylesNode(*document->mRoot, mShared); }), c.error) << c.what;
        return;
    }
    EXPECT_TRUE(BuildPredefinedStylesNode(*document->mRoot, mShared)) << c.what;
    // Styles that are copies or come from included files outlive the section's document.
    if (std::string(c.what) != "conditions read 1 and skip 0")
        document.reset();
    EXPECT_EQ(Styles(), c.styles) << c.what;
}

// In a title such as "small:knob" the new name comes first and the base second. The result takes
// h=48 and the drawable from the base, uses its own w=32 in place of 48, adds its text child and
// carries no title. The base must already be defined, so order within the section matters. Loop
// bounds are inclusive: 1 to 2 gives slot_1 and slot_2, while 0 to 5000 exceeds the limit of 4096
// passes. A condition accepts only 0 or 1 unless positive_or_negative is present, which lets 2
// through.
INSTANTIATE_TEST_SUITE_P(Snippets, PredefinedStylesTest, testing::Values(
    StylesCase { "inheritance overrides and drops the title",
                 R"(<s><predefined-style title="knob" w="48" h="48"><drawable/></predefined-style>
                    <predefined-style title="small:knob" w="32"><text/></predefined-style></s>)",
                 { "knob: title=knob w=48 h=48 [drawable]", "small: h=48 w=32 [drawable] [text]" }, "" },
    StylesCase { "loops make expanded copies",
                 R"(<s><for src="J" from="1" to="2"><predefined-style title="slot_J" x="J" skin="SKIN"/></for></s>)",
                 { "slot_1: title=slot_1 x=1 skin=dark", "slot_2: title=slot_2 x=2 skin=dark" }, "" },
    StylesCase { "arrays make expanded copies",
                 R"(<s><array><replace src="Q" from="1" to="2"/><predefined-styles><predefined-style title="row_Q"/></predefined-styles></array></s>)",
                 { "row_1: title=row_1", "row_2: title=row_2" }, "" },
    StylesCase { "conditions read 1 and skip 0",
                 R"(<s><if constant="TWO - 1"><predefined-style title="on"/></if><if constant="0"><predefined-style title="off"/></if>
                    <if constant="TWO" positive_or_negative=""><predefined-style title="positive"/></if></s>)",
                 { "on: title=on", "positive: title=positive" }, "" },
    StylesCase { "included files keep their documents",
                 R"(<s><predef-xml-file filename="gui_xml\styles.xml"/><predefined-style title="mine:included-big" w="1"/></s>)",
                 { "included: title=included w=STYLE_W h=12", "included-big: w=STYLE_W h=24", "mine: h=24 w=1" }, "" },
    StylesCase { "includes stay inside the resource folders",
                 R"(<s><predef-xml-file filename="../fixtures/gui_xml/styles.xml"/><predef-xml-file filename="/etc/hostname"/></s>)",
                 {}, "" },
    StylesCase { "a missing include is skipped",
                 R"(<s><predef-xml-file filename="gui_xml/absent.xml"/></s>)", {}, "" },
    StylesCase { "runaway loop", R"(<s><for src="J" from="0" to="5000"><predefined-style title="s_J"/></for></s>)", {},
                 "<for>: more than 4096 passes" },
    StylesCase { "if in styles takes only 0 or 1", R"(<s><if constant="TWO"/></s>)", {},
                 "<if>: constant must evaluate to 0 or 1." },
    StylesCase { "if needs its constant", R"(<s><if/></s>)", {}, "if: Attribute (constant) required not defined" },
    StylesCase { "unknown child", R"(<s><knob/></s>)", {}, "predefined-styles    - Node not existing    knob" },
    StylesCase { "untitled style", R"(<s><predefined-style w="1"/></s>)", {}, "Attribute (title) required not defined" },
    StylesCase { "base defined later", R"(<s><predefined-style title="a:b"/><predefined-style title="b"/></s>)", {},
                 "Style    b not found in predefined styles so a can't inherits from" },
    StylesCase { "defined twice", R"(<s><predefined-style title="a"/><predefined-style title="a"/></s>)", {},
                 "Style    a already found    in predefined styles" },
    StylesCase { "array copy without styles", R"(<s><array><replace src="Q" from="1" to="1"/><x/></array></s>)", {},
                 "Node (predefined-styles) required not defined " },
    StylesCase { "include without filename", R"(<s><predef-xml-file/></s>)", {},
                 "Attribute (filename) required not defined" },
    StylesCase { "include without rootnode", R"(<s><predef-xml-file filename="gui_xml/no_root.xml"/></s>)", {},
                 "Node (rootnode in file gui_xml/no_root.xml) required not defined " }));

// Uses the parameterised fixture without a parameter, so GetParam must not be called here.
TEST_F(PredefinedStylesTest, LookupsExpandTheNameAndRefuseUnknownStyles)
{
    auto document = ParseXml(R"(<s><predefined-style title="knob_dark" w="4"/></s>)");
    BuildPredefinedStylesNode(*document->mRoot, mShared);
    // Set only after the style was built: the name in the element is expanded at lookup time, so
    // "knob_SKIN" finds "knob_dark". An element without the attribute gives null, while one naming
    // an unknown style throws.
    mShared.mTextConstants["SKIN"] = "dark";
    auto elements = ParseXml(R"(<r><a predefined-style="knob_SKIN"/><b/><c predefined-style="none"/></r>)");
    const XmlNode* a = elements->mRoot->first_node("a");
    EXPECT_EQ(Describe(GetPredefinedStyleNode(mShared, a)), "title=knob_dark w=4");
    EXPECT_EQ(GetPredefinedStyleNode(mShared, elements->mRoot->first_node("b")), nullptr);
    EXPECT_EQ(ThrownText([&] { GetPredefinedStyleNode(mShared, elements->mRoot->first_node("c")); }),
              "Style none not existing");
    // The styled-attribute lookup takes the value as written.
    EXPECT_EQ(ThrownText([&] { GetStyledAttribute(a->first_attribute("predefined-style"), mShared.mPredefinedStyles); }),
              "Style knob_SKIN not existing");
}

// Removal looks styles up by their title as written. "base" and "local" match their entries and
// go, but "derived:base" is stored as "derived" and therefore stays. It remains readable after its
// base is gone, and it is empty because inheriting drops the title.
TEST_F(PredefinedStylesTest, IncludedComponentFileForgetsItsOwnStylesButNotInheritingOnes)
{
    auto document = ParseXml(R"(<s><predefined-style title="base"/><predefined-style title="local"/>
                                   <predefined-style title="derived:base"/></s>)");
    BuildPredefinedStylesNode(*document->mRoot, mShared);
    RemoveIncludedPredefinedStyles(*document->mRoot, mShared);
    EXPECT_EQ(Styles(), (std::vector<std::string> { "derived: " }));
    // The include is passed over without an error, although its styles are not what is tested; the
    // unknown child after it is what throws.
    auto bad = ParseXml(R"(<s><predef-xml-file filename="x"/><knob/></s>)");
    EXPECT_EQ(ThrownText([&] { RemoveIncludedPredefinedStyles(*bad->mRoot, mShared); }),
              "predefined-styles    - Node not existing    knob");
}

// The file name is expanded first, so "DIR/templates.xml" is found under gui_xml. The builder
// receives the built-in section before the templates, and the file's own constants end up in the
// shared ones. A missing file is an error here, whereas a missing style include is skipped.
TEST_F(PredefinedStylesTest, TemplateFilesHandTheirTemplatesToTheBuilder)
{
    RecordingSections sections;
    mShared.mBuilderSections = &sections;
    mShared.mTextConstants["DIR"] = "gui_xml";
    auto document = ParseXml(R"(<r><a filename="DIR/templates.xml"/><b filename="gui_xml/no_templates.xml"/>
                                   <c filename="gui_xml/absent.xml"/></r>)");
    LoadTemplateXmlFile(*document->mRoot->first_node("a"), mShared);
    EXPECT_EQ(sections.mCalls, (std::vector<std::string> { "builtins", "templates id=row" }));
    EXPECT_EQ(mShared.mTextConstants["TEMPLATE_SKIN"], "grey");
    EXPECT_EQ(ThrownText([&] { LoadTemplateXmlFile(*document->mRoot->first_node("b"), mShared); }),
              "template-xml-file: No node templates found");
    EXPECT_EQ(ThrownText([&] { LoadTemplateXmlFile(*document->mRoot->first_node("c"), mShared); }),
              "template-xml-file: File gui_xml/absent.xml not found");
}

TEST(CopyNodeWithConstantsTest, CopiesDeeplyWithEveryValueExpanded)
{
    auto document = ParseXml(R"(<a x="W" y="${W}"><b z="W_2"/></a>)");
    const Corvell::TextConstants constants { { "W", "10" }, { "W_2", "20" } };
    // The copies are allocated in this pool, so it must live as long as they are used.
    rapidxml::memory_pool<char> pool;
    // The node takes the new name "copy". With the flag false, names are replaced wherever they
    // occur, so "${W}" becomes "${10}" with its braces kept. "W_2" becomes 20 and not "10_2": the
    // longer constant name wins over the W inside it.
    const XmlNode* plain = CopyNodeWithConstants("copy", nullptr, *document->mRoot, constants, false, pool);
    EXPECT_EQ(std::string(plain->name()), "copy");
    EXPECT_EQ(Describe(plain), "x=10 y=${10} [b]");
    EXPECT_EQ(Describe(plain->first_node()), "z=20");
    // With the flag true, "${W}" is replaced as a whole, giving "10px", and a name that is not
    // defined throws instead of staying as text.
    auto strict = ParseXml(R"(<a y="${W}px"/>)");
    EXPECT_EQ(Describe(CopyNodeWithConstants("a", nullptr, *strict->mRoot, constants, true, pool)), "y=10px");
    auto unknown = ParseXml(R"(<a y="${H}"/>)");
    EXPECT_EQ(ThrownText([&] { CopyNodeWithConstants("a", nullptr, *unknown->mRoot, constants, true, pool); }),
              "In string \"${H}\", constant not found: H");
}

} // namespace
