/*
 * Exercises the behaviour the drawables have in common: how bounds follow the area, how values are
 * inherited from a parent, when a repaint is requested and how attributes are read. Filled and
 * stroked drawables stand for the base class, and lines and shapes get tests of their own. Several
 * tests change the area, the parent or the scale after a value was set, because values are worked
 * out again when they are read.
 */
#include "DrawableTestSupport.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"

#include "jucecorvelllib/src/graphics/FilledDrawable.h"
#include "jucecorvelllib/src/graphics/StrokeDrawable.h"

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
using Rect = juce::Rectangle<float>;

// Fractions times sizes round in the last bit.
testing::AssertionResult SameRect(const Rect& actual, const Rect& expected)
{
    const auto close = [](float a, float b) { return std::abs(a - b) < 1e-4f; };
    if (close(actual.getX(), expected.getX()) && close(actual.getY(), expected.getY())
        && close(actual.getWidth(), expected.getWidth()) && close(actual.getHeight(), expected.getHeight()))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual.toString() << " instead of " << expected.toString();
}

TEST(IDrawableBoundsTest, ExplicitBoundsBecomeRelativeOnceAnAreaIsKnown)
{
    FilledDrawable drawable;
    // No area is known yet, so the numbers stay pixels. The first area of 100 by 50 turns the
    // position into the fractions 0.1 and 0.2, and the zero sizes come to mean the full width and
    // height. At 200 by 100 this gives (20, 20, 200, 100).
    drawable.SetBounds({10, 10, 0, 0});
    EXPECT_TRUE(SameRect(drawable.GetBounds(), Rect(10, 10, 0, 0)));
    drawable.SetArea({0, 0, 100, 50});
    EXPECT_TRUE(SameRect(drawable.GetBounds(), Rect(10, 10, 100, 50)));
    drawable.SetArea({0, 0, 200, 100});
    EXPECT_TRUE(SameRect(drawable.GetBounds(), Rect(20, 20, 200, 100)));
}

TEST(IDrawableBoundsTest, RelativeBoundsFollowTheAreaSize)
{
    FilledDrawable drawable;
    // The origin of the area is not part of the bounds: x is 20 / 200 = 0.1 of the width and
    // becomes 40 at a width of 400, although the origin moves from 5 to 0.
    drawable.SetArea({5, 5, 200, 100});
    drawable.SetBounds({20, 10, 40, 20});
    drawable.SetArea({0, 0, 400, 200});
    EXPECT_TRUE(SameRect(drawable.GetBounds(), Rect(40, 20, 80, 40)));
}

TEST(IDrawableBoundsTest, ZeroSizedOwnerKeepsPixelsInsteadOfDividing)
{
    // One zero side is enough to keep all four numbers as pixels, including those along the side
    // that has a length.
    const Rect areas[] = {{0, 0, 0, 0}, {0, 0, 100, 0}, {0, 0, 0, 100}};
    for (const Rect& area : areas)
    {
        FilledDrawable drawable;
        drawable.SetArea(area);
        drawable.SetBounds({3, 4, 5, 6});
        const Rect bounds = drawable.GetBounds();
        // Compared exactly, since the numbers must come back without any arithmetic done on them.
        EXPECT_EQ(bounds, Rect(3, 4, 5, 6)) << area.toString();
        EXPECT_TRUE(std::isfinite(bounds.getX()) && std::isfinite(bounds.getWidth()));
    }
}

TEST(IDrawableBoundsTest, AreaAndRelativeBoundsAreInherited)
{
    FilledDrawable parent;
    parent.SetArea({0, 0, 100, 100});
    parent.SetBounds({10, 20, 30, 40});
    FilledDrawable child;
    // The child has neither an area nor bounds, so both come from the parent.
    child.SetParent(&parent);
    EXPECT_TRUE(SameRect(child.GetBounds(), Rect(10, 20, 30, 40)));
    FilledDrawable orphan;
    // With an area but no bounds anywhere, the drawable fills its area.
    orphan.SetArea({0, 0, 50, 60});
    EXPECT_TRUE(SameRect(orphan.GetBounds(), Rect(0, 0, 50, 60)));
}

TEST(IDrawableBoundsTest, BoundsFromXmlFillTheRestOfTheArea)
{
    struct Case
    {
        const char* xml;
        const char* prefix;
        Rect expected;
    };
    // A missing size is what remains after the position: x = 10 in a width of 100 leaves 90. With
    // a prefix, just the prefixed attributes count, so the plain x="1" is ignored and W/4 gives
    // 25.
    const Case cases[] = {
        {R"(<v x="10"/>)", "", {10, 0, 90, 50}},
        {R"(<v y="5" h="10"/>)", "", {0, 5, 100, 10}},
        {R"(<v bg-x="W/4" bg-w="W/2" x="1"/>)", "bg-", {25, 0, 50, 50}},
        {R"(<v other="1"/>)", "", {0, 0, 100, 50}},
    };
    BasicShared shared;
    shared.mNumericConstants["W"] = 100;
    for (const Case& c : cases)
    {
        auto doc = ParseXml(c.xml);
        FilledDrawable drawable;
        drawable.SetArea({0, 0, 100, 50});
        drawable.InitBoundsFromXML(doc->mRoot, nullptr, shared, c.prefix);
        EXPECT_TRUE(SameRect(drawable.GetBounds(), c.expected)) << c.xml;
    }
}

TEST(IDrawableBoundsTest, MalformedNumberNamesTheDrawable)
{
    auto doc = ParseXml(R"(<v thickness="2+*" color="white"/>)");
    StrokeDrawable drawable("knob1");
    const std::string text = ThrownText([&] { drawable.InitFromXML(doc->mRoot, nullptr, BasicShared(), "", false); });
    // rfind with position 0 can match at the very start only, so this checks that the message
    // begins with the drawable's name.
    EXPECT_EQ(text.rfind("knob1: ", 0), 0u) << text;
}

TEST(IDrawableValuesTest, SettersRepaintOnlyOnChangeThroughTheNearestHandler)
{
    RecordingRepaintHandler handler;
    FilledDrawable parent;
    parent.SetRepaintHandler(&handler);
    FilledDrawable child;
    child.SetParent(&parent);
    // The child has no handler and reaches the parent's, but it passes itself as the drawable to
    // repaint. Setting the same colour again adds no request.
    child.SetColour(juce::Colours::red);
    child.SetColour(juce::Colours::red);
    ASSERT_EQ(handler.requests.size(), 1u);
    EXPECT_EQ(handler.requests.front(), &child);

    FilledDrawable alone;
    // Without a handler anywhere up the chain, the setter still stores the colour.
    alone.SetColour(juce::Colours::blue);
    EXPECT_EQ(alone.GetColour(), juce::Colours::blue);
}

TEST(IDrawableValuesTest, UnsetValuesComeFromTheParentThenTheDefault)
{
    StrokeDrawable parent;
    StrokeDrawable child;
    child.SetParent(&parent);
    EXPECT_EQ(child.GetColour(), juce::Colour(0x00000000u));
    // Set after the two were linked, so the child must look the colour up on each read and not
    // copy it in SetParent.
    parent.SetColour(juce::Colours::green);
    EXPECT_EQ(child.GetColour(), juce::Colours::green);

    auto doc = ParseXml(R"(<v border-color="red"/>)");
    child.InitFromXML(doc->mRoot, nullptr, BasicShared(), "border-", false);
    EXPECT_EQ(child.GetColour(), juce::Colours::red);
    // Reading XML again without the attribute drops the child's own red, and the parent's green
    // shows through once more.
    auto without = ParseXml(R"(<v/>)");
    child.InitFromXML(without->mRoot, nullptr, BasicShared(), "border-", false);
    EXPECT_EQ(child.GetColour(), juce::Colours::green);
}

TEST(IDrawableValuesTest, ThicknessFollowsTheGuiScaleAndDashDoesNot)
{
    GuiScaleHolder scale;
    scale.mScaleFactor = 2.0f;
    StrokeDrawable root;
    root.SetScaleHolder(&scale);
    StrokeDrawable child;
    child.SetParent(&root);
    // The scale is found through the parent. A thickness of 4 set at scale 2 amounts to 2 at scale
    // 1, which is what is read after the scale changes, while the dash length stays at 4.
    child.SetThickness(4.0f);
    child.SetDashLength(4.0f);
    EXPECT_FLOAT_EQ(child.GetThickness(), 4.0f);
    EXPECT_FLOAT_EQ(child.GetDashLength(), 4.0f);
    scale.mScaleFactor = 1.0f;
    EXPECT_FLOAT_EQ(child.GetThickness(), 2.0f);
    EXPECT_FLOAT_EQ(child.GetDashLength(), 4.0f);
}

TEST(IDrawableValuesTest, AttributeTableReadsAndWritesTheDrawable)
{
    FilledDrawable drawable;
    const auto& table = drawable.GetAttributesTable();
    EXPECT_EQ(table.GetName(), "filled-drawable");
    // Entries take the drawable as an argument, so the table holds no link to a particular one.
    table.GetEntry("color").setter(drawable, AttributeValue(juce::Colour(0xFF112233u)));
    EXPECT_EQ(drawable.GetColour(), juce::Colour(0xFF112233u));
    EXPECT_EQ(table.GetEntry("gradient").getter(drawable).ToBool(), false);
    EXPECT_THROW(table.GetEntry("nope"), std::out_of_range);
}

TEST(DrawableLineTest, EndPointsAreFractionsOfTheAreaAtLoadTime)
{
    auto doc = ParseXml(R"(<line x1="0" y1="10" x2="100" y2="10" line-thickness="2" line-color="white"/>)");
    DrawableLine line;
    line.SetArea({0, 0, 100, 20});
    // The given prefix has no effect on a line. With an area of 100 by 20, y1 = 10 becomes 10 / 20
    // = 0.5 and x2 = 100 becomes 1.
    line.InitFromXML(doc->mRoot, nullptr, BasicShared(), "ignored-", true);
    EXPECT_EQ(line.GetLine(), (DrawableLine::LinePoints {0.0f, 0.5f, 1.0f, 0.5f}));
    EXPECT_FLOAT_EQ(line.GetThickness(), 2.0f);

    DrawableLine empty;
    // Without an area there is nothing to divide by, and the end points come out as zeros.
    empty.InitFromXML(doc->mRoot, nullptr, BasicShared(), "", false);
    EXPECT_EQ(empty.GetLine(), (DrawableLine::LinePoints {0, 0, 0, 0}));
}

TEST(ShapeTest, ComparesByKindRectangleAndPathElements)
{
    Shape a;
    Shape b;
    EXPECT_FALSE(a != b);
    b.rectangle = {0, 0, 1, 1};
    EXPECT_TRUE(a != b);
    Shape p1;
    p1.type = Shape::Path;
    p1.path.addRectangle(0, 0, 5, 5);
    // A copy compares equal until its path gets another element, so the contents of the paths are
    // compared.
    Shape p2 = p1;
    EXPECT_FALSE(p1 != p2);
    p2.path.lineTo(7, 7);
    EXPECT_TRUE(p1 != p2);
    Shape e;
    e.type = Shape::Ellipse;
    e.rectangle = {0, 0, 10, 10};
    EXPECT_EQ(e.ToPath().getBounds(), Rect(0, 0, 10, 10));
}

} // namespace
