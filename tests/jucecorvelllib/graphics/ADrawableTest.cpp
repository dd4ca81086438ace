/*
 * Checks a drawable from its XML attributes through to painted pixels. InitFromXML reads the
 * attributes, optionally under a prefix such as "hover-", and the parts for background, border,
 * foreground and text hold the results. A drawable with a parent takes the values it lacks from
 * the parent's parts until it is given its own. The geometry tests look at the shapes and border
 * paths built from the area and thickness, and the pixel tests at what is painted from them. The
 * last test reads and writes the same state through the attribute table.
 */
#include "DrawableTestSupport.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"

#include "jucecorvelllib/src/graphics/ADrawable.h"

#include <cfloat>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;

TEST(ADrawableSidesTest, WordsAndNumbers)
{
    struct Case
    {
        const char* text;
        int maxLetters;
        int sides;
    };
    // The result is a bit set: top 1, bottom 2, left 4 and right 8, so "tlr" gives 1 + 4 + 8 = 13
    // and "Br" gives 2 + 8 = 10. "a" and "1" both stand for all sides, 15. Another digit such as
    // "5" gives 0 and is not read as a bit mask.
    const Case cases[] = {{"t", 2, 1}, {"tl", 2, 5}, {"a", 2, 15}, {"1", 2, 15}, {"0", 2, 0},
                          {"5", 2, 0}, {"tlr", 3, 13}, {"A", 3, 15}, {"Br", 2, 10}};
    for (const Case& c : cases)
        EXPECT_EQ(ADrawable::GetSidesFromAttribute(c.text, "d", c.maxLetters), c.sides) << c.text;
    // The letter limit is checked per call: "tlr" is accepted with a limit of 3 in the table above
    // but refused here with 2.
    EXPECT_EQ(ThrownText([] { ADrawable::GetSidesFromAttribute("tlr", "knob", 2); }),
              "Bad corner flag for drawable knob: \"tlr\".");
    EXPECT_EQ(ThrownText([] { ADrawable::GetSidesFromAttribute("tlrb", "knob", 3); }),
              "Bad corner flag for drawable knob: \"tlrb\".");
    EXPECT_EQ(ThrownText([] { ADrawable::GetSidesFromAttribute("x", "knob", 2); }),
              "Unknown Corner flag 'x' for drawable knob: \"x\".");
}

// Builds a drawable of 100 by 50 at the origin, the size behind the expected coordinates and
// pixels below. The parsed document and the BasicShared are gone once this returns, so the tests
// use what the drawable has kept for itself.
ADrawable Read(const std::string& xml, const std::string& prefix = "")
{
    auto doc = ParseXml(xml);
    ADrawable drawable("view1");
    drawable.SetArea({0, 0, 100, 50});
    drawable.InitFromXML(doc->mRoot, nullptr, BasicShared(), prefix, true);
    return drawable;
}

TEST(ADrawableXmlTest, CornersAndBorderRules)
{
    EXPECT_EQ(Read(R"(<v rounded-corners-size="6"/>)").GetRoundedCorners(), 15);
    // A corner size with no corner chosen rounds all four, and "0" counts as no corner chosen, so
    // it does not switch the rounding off.
    EXPECT_EQ(Read(R"(<v rounded-corners="0" rounded-corners-size="6"/>)").GetRoundedCorners(), 15);
    EXPECT_EQ(Read(R"(<v rounded-corners="t" rounded-corners-size="6"/>)").GetRoundedCorners(), 1);
    // A thickness is enough to turn the border on; an explicit border="0" wins over it.
    EXPECT_TRUE(Read(R"(<v border-thickness="2" border-color="white"/>)").GetBorder());
    EXPECT_FALSE(Read(R"(<v border-thickness="2" border="0"/>)").GetBorder());
    EXPECT_EQ(Read(R"(<v border-style="tlr"/>)").GetBorderStyle(), 13);
    EXPECT_EQ(Read(R"(<v/>)").GetBorderStyle(), 15);
    const std::string badCorners =
        ThrownText([] { Read(R"(<v rounded-corners="x"/>)"); });
    EXPECT_EQ(badCorners, "Unknown Corner flag 'x' for drawable view1: \"x\".");
}

// InitFromXML must let an error from an attribute reader pass through unchanged. Each row
// therefore raises the error twice, once through the XML and once by calling the reader directly,
// and compares the two messages.
TEST(ADrawableXmlTest, ReadingErrorsReachTheCallerAsTheyWereRaised)
{
    struct Case
    {
        const char* label;
        const char* xml;
        // Calls the reader with the arguments InitFromXML is expected to use. The name has to be
        // "view1" in the side rows because it becomes part of the message.
        std::function<void()> raiser;
    };
    // Parsed outside the table because the last raiser captures it by reference and runs later,
    // inside the loop. The attribute is read as a float, so the word "true" raises an error where
    // "1" is accepted.
    const auto underline = ParseXml(R"(<v underline="true"/>)");
    const Case cases[] = {
        {"corner letter", R"(<v bg-color="red" rounded-corners="x"/>)",
         [] { ADrawable::GetSidesFromAttribute("x", "view1", 2); }},
        {"too many border sides", R"(<v bg-color="red" border-style="tlrb"/>)",
         [] { ADrawable::GetSidesFromAttribute("tlrb", "view1", 3); }},
        {"underline word", R"(<v bg-color="red" underline="true"/>)",
         [&underline] { GetOptionalAttribute<float>("underline", underline->mRoot, nullptr, {}, FLT_MAX); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        auto doc = ParseXml(c.xml);
        ADrawable drawable("view1");
        // Same text and same throw site as the reader that raised it.
        EXPECT_EQ(ThrownMessage([&] { drawable.InitFromXML(doc->mRoot, nullptr, BasicShared(), "", true); }),
                  ThrownMessage(c.raiser));
        // The background is read before the faulty attribute and is not rolled back, so a caller
        // that catches the error holds a partly filled drawable.
        EXPECT_EQ(drawable.GetBackground().GetColour(), juce::Colours::red) << "earlier steps keep their effect";
    }
}

TEST(ADrawableXmlTest, PrefixedDrawablesSkipTheMainOnlyAttributes)
{
    const ADrawable hover = Read(R"(<v hover-bg-color="red" hover-rounded-corners="t" fontsize="30" uppercase="1"/>)",
                                 "hover-");
    EXPECT_EQ(hover.GetBackground().GetColour(), juce::Colours::red);
    EXPECT_EQ(hover.GetRoundedCorners(), 1);
    // The text attributes are skipped when a prefix is given, so the size stays at the default 14
    // and not the 30 in the XML.
    EXPECT_FLOAT_EQ(hover.GetTextPart().GetFontSize(), 14.0f);
    const ADrawable main = Read(R"(<v fontsize="30" uppercase="1" underline="1"/>)");
    EXPECT_FLOAT_EQ(main.GetTextPart().GetFontSize(), 30.0f);
    EXPECT_EQ(main.GetTextPart().GetCaseOption(), TextDrawable::kUpperCase);
    EXPECT_TRUE(main.GetTextPart().GetUnderline());
    EXPECT_THROW(Read(R"(<v underline="true"/>)"), Corvell::CException);
}

TEST(ADrawableXmlTest, PartsInheritFromTheParentsParts)
{
    ADrawable main = Read(R"(<v bg-color="blue" text="Play" border-color="white"/>)");
    ADrawable hover("hover");
    // The parent is held by pointer, so it has to outlive the child; here main is declared first
    // and therefore destroyed last.
    hover.SetParent(&main);
    EXPECT_EQ(hover.GetText(), "Play");
    EXPECT_EQ(hover.GetBackground().GetColour(), juce::Colours::blue);
    // Setting a colour on the child gives it a value of its own and must not write through to the
    // parent it was inheriting from.
    hover.SetBackgroundColour(juce::Colours::red);
    EXPECT_EQ(main.GetBackground().GetColour(), juce::Colours::blue);
}

TEST(ADrawableShapeTest, BorderOffsetFollowsTheGuiScale)
{
    GuiScaleHolder scale;
    scale.mScaleFactor = 2.0f;
    ADrawable drawable;
    drawable.SetScaleHolder(&scale);
    // The holder is attached before the offset is set, so 4 is taken as a value at scale 2, which
    // is 2 unscaled. Changing the holder to 1.5 then gives 2 * 1.5 = 3 without another call to the
    // drawable.
    drawable.SetBorderOffset(4.0f);
    EXPECT_FLOAT_EQ(drawable.GetBorderOffset(), 4.0f);
    scale.mScaleFactor = 1.5f;
    EXPECT_FLOAT_EQ(drawable.GetBorderOffset(), 3.0f);
}

TEST(ADrawableShapeTest, BorderPathsBySide)
{
    ADrawable all = Read(R"(<v border-thickness="2" border-color="white"/>)");
    const Shape closed = all.BuildBorderPath();
    // The path runs along the middle of the stroke, so a thickness of 2 moves it in by 1 on each
    // side: 100 - 2 = 98 wide and 50 - 2 = 48 high.
    EXPECT_EQ(closed.path.getBounds(), juce::Rectangle<float>(1, 1, 98, 48));
    ADrawable top = Read(R"(<v border-thickness="2" border-color="white" border-style="t"/>)");
    const Shape line = top.BuildBorderPath();
    // With a single side the path is an open line over the full width, still half a thickness down
    // at y = 1, and its bounds have no height.
    EXPECT_EQ(line.path.getBounds(), juce::Rectangle<float>(0, 1, 100, 0));
    EXPECT_EQ(Read(R"(<v rounded-corners-size="0"/>)").BuildShape().type, Shape::Rectangle);
    EXPECT_EQ(Read(R"(<v rounded-corners-size="5"/>)").BuildShape().type, Shape::Path);
    ADrawable noBorder = Read(R"(<v bg-color="red"/>)");
    EXPECT_EQ(noBorder.GetInnerShape().rectangle, noBorder.GetShape().rectangle);
    ADrawable bordered = Read(R"(<v border-thickness="3" border-color="white"/>)");
    // The inner shape loses the whole thickness on each side, not half of it: 100 - 2 * 3 = 94 and
    // 50 - 2 * 3 = 44.
    EXPECT_EQ(bordered.GetInnerShape().rectangle, juce::Rectangle<float>(3, 3, 94, 44));
}

TEST(ADrawablePixelTest, PartsPaintInOrder)
{
    ADrawable drawable = Read(R"(<v bg-color="ff0000ff" border-thickness="4" border-color="ffffffff"
                                   fg-color="4000ff00" border-style="t"/>)");
    juce::Image image = BlackImage(100, 50);
    juce::Graphics g(image);
    drawable.Paint(g);
    // Blue background under a quarter-opaque green foreground; white border on the top side only.
    EXPECT_TRUE(Near(image.getPixelAt(50, 30), juce::Colour(0xFF0040BFu))) << image.getPixelAt(50, 30).toString();
    // The foreground is painted after the border: white under the green tint drops to 191 in red
    // and blue and stays at 255 in green. A border painted last would leave pure white here.
    EXPECT_TRUE(Near(image.getPixelAt(50, 1), juce::Colour(0xFFBFFFBFu), 6)) << image.getPixelAt(50, 1).toString();
    EXPECT_TRUE(Near(image.getPixelAt(1, 30), juce::Colour(0xFF0040BFu))) << "no border on the left";
}

TEST(ADrawablePixelTest, OutlineAndFillHelpers)
{
    ADrawable drawable = Read(R"(<v rounded-corners-size="10"/>)");
    juce::Image image = BlackImage(100, 50);
    juce::Graphics g(image);
    drawable.FillWithColour(g, juce::Colours::white);
    EXPECT_TRUE(Near(image.getPixelAt(50, 25), juce::Colours::white));
    // The corner pixel lies outside the radius of 10, so the fill follows the rounded shape and
    // leaves the image's black.
    EXPECT_TRUE(Near(image.getPixelAt(0, 0), juce::Colours::black));
    drawable.PaintOutline(g, juce::Colours::red, 2.0f, {});
    EXPECT_TRUE(Near(image.getPixelAt(50, 0), juce::Colours::red, 10)) << image.getPixelAt(50, 0).toString();
}

} // namespace

namespace
{

// Rows of the table act on whichever drawable is passed in. Getters see inherited values, while a
// setter first gives the drawable its own gradient, copied from the parent, and then changes that
// copy.
TEST(ADrawableTableTest, PrefixedGradientRowsWriteTheOwnGradient)
{
    ADrawable main = Read(R"(<v bg-gradient="1" bg-gradient-color="0,black;1,white" bg-gradient-direction="right"/>)");
    ADrawable hover("hover");
    hover.SetParent(&main);
    RecordingRepaintHandler handler;
    hover.SetRepaintHandler(&handler);
    const auto& table = hover.GetAttributesTable();
    EXPECT_EQ(table.GetName(), "drawable");
    EXPECT_EQ(table.GetEntry("bg-gradient-direction").getter(hover).ToString(), "0.000000,0.000000,1.000000,0.000000");
    // Reading the inherited direction just above must not create an own gradient; otherwise a mere
    // look at the table would cut the child off from its parent.
    EXPECT_FALSE(hover.GetBackground().HasOwnGradient());
    table.GetEntry("bg-gradient-size").setter(hover, AttributeValue(0.5));
    EXPECT_TRUE(hover.GetBackground().HasOwnGradient());
    EXPECT_EQ(hover.GetBackground().GetGradient().stops.size(), 2u) << "copied from the inherited gradient";
    // The parent keeps its size of 1 because the 0.5 went into the child's copy.
    EXPECT_FLOAT_EQ(main.GetBackground().GetGradient().size, 1.0f);
    EXPECT_TRUE(handler.requests.empty());
    table.GetEntry("fg-gradient-color").setter(hover, AttributeValue(std::string("0,red;1,blue")));
    // Colours come back as ARGB digits and positions with six decimals, so the text read differs
    // from the text written, though it describes the same stops.
    EXPECT_EQ(table.GetEntry("fg-gradient-color").getter(hover).ToString(), "0.000000,FFFF0000;1.000000,FF0000FF");
    EXPECT_EQ(table.GetEntry("title").getter(hover).ToString(), "hover");
    EXPECT_EQ(table.GetEntry("title").flags, DeclarativeUI::kAttributeNotCopied);
    table.GetEntry("border-thickness").setter(hover, AttributeValue(3.0));
    EXPECT_FLOAT_EQ(hover.GetBorderPart().GetThickness(), 3.0f);
    // The parser just turns the attribute text into a value, here top 1 + left 4 = 5; the drawable
    // changes when that value is handed to the setter.
    EXPECT_EQ(table.GetEntry("rounded-corners").parser("tl", "hover").ToInt(), 5);
    table.GetEntry("rounded-corners").setter(hover, AttributeValue(5));
    EXPECT_EQ(hover.GetRoundedCorners(), 5);
    hover.SetArea({0, 0, 100, 50});
    // A negative text width ends up as 0 in the text bounds.
    table.GetEntry("text-w").setter(hover, AttributeValue(-3.0));
    EXPECT_FLOAT_EQ(hover.GetTextPart().GetBounds().getWidth(), 0.0f);
    table.GetEntry("uppercase").setter(hover, AttributeValue(true));
    EXPECT_TRUE(table.GetEntry("uppercase").getter(hover).ToBool());
    table.GetEntry("fontsize").setter(hover, AttributeValue(20.0));
    EXPECT_DOUBLE_EQ(table.GetEntry("fontsize").getter(hover).ToDouble(), 20.0);
}

} // namespace
