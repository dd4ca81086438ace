// The text layout built from XML: its authoring errors, how text, line breaks, nested fonts
// and loops become runs, and parameter runs that follow their values.

#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/ComponentsViewBuild.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"

#include "jucecorvelllib/src/widgets/text/TextLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;

// Each test writes a small piece of XML, has the base class build it into a view, and reads the
// resulting runs from the layout's attributed text.
class TextLayoutTest : public ComponentsViewTest<>
{
protected:
    TextLayoutTest() : ComponentsViewTest("textlayout")
    {
        // Parameters 1 to 3 show "v1" to "v3", so the text of a run tells which parameter it is
        // bound to.
        for (int id = 1; id <= 3; ++id)
        {
            mModel.mParameters[id].mName = "P" + std::to_string(id);
            mModel.mParameters[id].mValueText = "v" + std::to_string(id);
        }
    }

    // The content goes in unescaped, so a test can pass elements as well as text. Extra attributes
    // follow the fixed ones and must not repeat them, since XML forbids duplicate attributes in a
    // tag.
    std::string View(const std::string& content, const std::string& attributes = {}) const
    {
        return R"(<text-layout title="T" x="0" y="0" w="200" h="60" text-color="ff00ff00" fontsize="12" )" + attributes + ">"
               + content + "</text-layout>";
    }

    // Throws on a failed build, so the test ends with the builder's message and not with a
    // component that cannot be found.
    TextLayout& Built(const std::string& content, const std::string& attributes = {})
    {
        const auto built = Build(View(content, attributes));
        if (built.Failed())
            throw std::runtime_error(built.mError);
        return FindBuilt<TextLayout>(*mBuilder, "T");
    }

    static std::string Text(const TextLayout& layout) { return layout.GetAttributedText().getText().toStdString(); }
};

// A text child of a break is refused like an element, and the message quotes the text itself:
// "Found x". The check needs no separate test for failure, as an empty error contains none of the
// expected texts.
TEST_F(TextLayoutTest, UnknownElementsAndChildrenOfBreaksOrParametersFailWithTheirTexts)
{
    const struct
    {
        const char* content;
        const char* error;
    } rows[] = {
        {"<content><span/></content>", "[TextLayout] found unknown node <span> !"},
        {"<content><font><b>x</b></font></content>", "[TextLayout] found unknown node <b> !"},
        {"<content><br><b/></br></content>", "[TextLayout] node <br> can't have child nodes ! (Found b)"},
        {"<content><br>x</br></content>", "[TextLayout] node <br> can't have child nodes ! (Found x)"},
        {R"(<content><param param="1"><br/></param></content>)", "[TextLayout] node <param> can't have child nodes ! (Found br)"},
        {"<content><param/></content>", "Attribute (param) required not defined"},
    };
    for (const auto& row : rows)
    {
        const auto built = Build(View(row.content));
        EXPECT_NE(built.mError.find(row.error), std::string::npos) << row.content << ": " << built.mError;
    }
}

// A newline in the XML vanishes together with the indent after it, and no space takes its place:
// "over" and "two" become "overtwo". Spaces that do not follow such a newline stay, as in "  kept"
// or after a br element. Separate content elements are joined directly.
TEST_F(TextLayoutTest, LinesWrittenInTheXmlJoinAndBreaksBreak)
{
    const struct
    {
        const char* content;
        const char* text;
    } rows[] = {
        {"<content>One line</content>", "One line"},
        {"<content>\n      Written over\n      two lines\n    </content>", "Written overtwo lines"},
        {"<content>  kept\n  cut</content>", "  keptcut"},
        {"<content>First<br/>  second</content>", "First\n  second"},
        {"<content>A</content><content>B</content>", "AB"},
        {"<content>Hello <font text-color=\"ffff0000\">red</font> world</content>", "Hello red world"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Text(Built(row.content)), row.text) << row.content;
}

// Run "c" sets only its size, so it keeps the red of the font around it. Run "d" comes after both
// fonts have closed and is back to the layout's own colour and size.
TEST_F(TextLayoutTest, AnInnerFontInheritsTheOuterStyleAndOverridesWhatItSets)
{
    const TextLayout& layout = Built(R"(<content>a<font text-color="ffff0000" fontsize="20">b<font fontsize="10">c</font></font>d</content>)");
    const juce::AttributedString& text = layout.GetAttributedText();
    // Must hold before the loop below asks for runs 0 to 3 by index.
    ASSERT_EQ(text.getNumAttributes(), 4);
    // Unset runs take the text drawable's font: its "fontsize" is a height, a run's a point size.
    const float fallback = layout.GetTextPart().GetFont().getHeightInPoints();
    EXPECT_NEAR(fallback, juce::Font(12.0f).getHeightInPoints(), 1e-3f);
    const struct
    {
        juce::Colour colour;
        float points;
    } expected[] = {{juce::Colour(0xff00ff00), fallback}, {juce::Colour(0xffff0000), 20.0f},
                    {juce::Colour(0xffff0000), 10.0f}, {juce::Colour(0xff00ff00), fallback}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(text.getAttribute(i).colour, expected[i].colour) << i;
        EXPECT_NEAR(text.getAttribute(i).font.getHeightInPoints(), expected[i].points, 1e-3f) << i;
    }
}

// The run shows the model's value text and not the number passed to HostChange, so 0.4 appears
// nowhere. The new text is put in the model first, ready for when the change is announced.
TEST_F(TextLayoutTest, AParameterRunFollowsTheParametersValue)
{
    TextLayout& layout = Built(R"(<content>Level <param param="2"/> dB</content>)");
    EXPECT_EQ(layout.GetBoundParameters().size(), 1u);
    EXPECT_EQ(Text(layout), "Level v2 dB");
    mModel.mParameters[2].mValueText = "-6.0";
    mModel.HostChange(2, 0.4f);
    EXPECT_EQ(Text(layout), "Level -6.0 dB");
}

TEST_F(TextLayoutTest, ALoopInsideTheContentMakesItsRunsWhereItStands)
{
    TextLayout& layout = Built(R"(<content>[<for src="I" from="1" to="3"><param param="I"/></for>]</content>)");
    EXPECT_EQ(layout.GetBoundParameters().size(), 3u);
    EXPECT_EQ(Text(layout), "[v1v2v3]");
}

// The table has the layout's own name, yet an entry such as "bg-color" can still be found in it.
TEST_F(TextLayoutTest, ItListsTheSmartComponentAttributesUnderItsOwnName)
{
    const TextLayout& layout = Built("<content>x</content>");
    EXPECT_EQ(layout.GetAttributesTable().GetName(), "text-layout");
    EXPECT_NE(layout.GetAttributesTable().FindEntry("bg-color"), nullptr);
}

// The layout's default text colour is green, so red pixels can come only from the run's own
// colour. Large, wide letters give well over the 200 pixels asked for.
TEST_F(TextLayoutTest, ItDrawsTheTextInItsRunsColours)
{
    TextLayout& layout = Built(R"(<content><font text-color="ffff0000" fontsize="40">WWWW</font></content>)",
                               R"(justification="left")");
    const juce::Image image = PaintOverBlack(layout);
    int red = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (const juce::Colour c = image.getPixelAt(x, y); c.getRed() > 200 && c.getGreen() < 50)
                ++red;
    EXPECT_GT(red, 200);
}

} // namespace
