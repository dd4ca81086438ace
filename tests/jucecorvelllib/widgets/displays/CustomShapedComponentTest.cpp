// The custom-shaped component built from XML: its authoring errors, the drawn border, fill
// and line ends (pixel probes), the cubic corners, and the corners no case rounds.

#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/ComponentsViewBuild.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"

#include "jucecorvelllib/src/widgets/displays/CustomShapedComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;

// The corners run clockwise on screen from the top left. They span the default 100 x 100 size of
// Built, so at that size a path coordinate and a pixel coordinate are the same number.
const std::string kSquare = R"(<point x="0" y="0"/><point x="100" y="0"/><point x="100" y="100"/><point x="0" y="100"/>)";
const juce::Colour kBlack(0xff000000);
const juce::Colour kRed(0xffff0000);
const juce::Colour kBlue(0xff0000ff);
const juce::Colour kGreen(0xff00ff00);

/** One element of a path: its kind and its points. */
struct Element
{
    juce::Path::Iterator::PathElementType type;
    std::vector<juce::Point<float>> points;
};

// Walks the path once and copies each step, so that a test can index the elements instead of
// stepping the iterator itself.
std::vector<Element> Elements(const juce::Path& path)
{
    std::vector<Element> elements;
    juce::Path::Iterator it(path);
    while (it.next())
    {
        // The points start empty and stay so for a closePath or a quadratic, so such an element
        // compares by its kind alone.
        Element e {it.elementType, {}};
        if (it.elementType == juce::Path::Iterator::startNewSubPath || it.elementType == juce::Path::Iterator::lineTo)
            e.points = {{it.x1, it.y1}};
        else if (it.elementType == juce::Path::Iterator::cubicTo)
            e.points = {{it.x1, it.y1}, {it.x2, it.y2}, {it.x3, it.y3}};
        elements.push_back(e);
    }
    return elements;
}

/** Equal but for the last bits the size round trip leaves. */
void ExpectPoints(const std::vector<juce::Point<float>>& actual, const std::vector<juce::Point<float>>& expected)
{
    // ASSERT leaves this helper only, not the calling test. It is needed before the loop, which
    // indexes both lists with the one counter.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_LT(actual[i].getDistanceFrom(expected[i]), 1e-4f) << actual[i].toString() << " vs " << expected[i].toString();
}

/** The colour, give or take the antialiasing of an edge on a fraction of a pixel. */
void ExpectColour(const juce::Image& image, int x, int y, juce::Colour expected)
{
    const juce::Colour c = image.getPixelAt(x, y);
    EXPECT_TRUE(std::abs(c.getRed() - expected.getRed()) <= 4 && std::abs(c.getGreen() - expected.getGreen()) <= 4
                && std::abs(c.getBlue() - expected.getBlue()) <= 4)
        << x << "," << y << ": " << c.toDisplayString(true) << " vs " << expected.toDisplayString(true);
}

// Measures how far a corner was cut: 0 when the path passes through the point, larger the more the
// corner is rounded. The library's getNearestPoint hands the point back through its second
// argument; the length along the path that it returns is not used.
float DistanceToPath(const juce::Path& path, juce::Point<float> point)
{
    juce::Point<float> nearest;
    path.getNearestPoint(point, nearest);
    return nearest.getDistanceFrom(point);
}

class CustomShapeTest : public ComponentsViewTest<>
{
protected:
    CustomShapeTest() : ComponentsViewTest("customshape") {}

    // Pastes its arguments into the XML as they are, so attributes must come as complete
    // name="value" pairs and points as complete elements.
    std::string View(const std::string& attributes, const std::string& points, const std::string& size) const
    {
        return R"(<custom-shaped-component title="S" x="0" y="0" )" + size + " " + attributes + ">" + points
               + "</custom-shaped-component>";
    }

    // Builds one view and returns its component, found under the fixed title S that View writes.
    CustomShapedComponent& Built(const std::string& attributes, const std::string& points = kSquare,
                                 const std::string& size = R"(w="100" h="100")")
    {
        const auto built = Build(View(attributes, points, size));
        // A gtest ASSERT can only leave a function that returns void. Throwing ends the test with
        // the build's message before a component that was never made is looked up.
        if (built.Failed())
            throw std::runtime_error(built.mError);
        return FindBuilt<CustomShapedComponent>(*mBuilder, "S");
    }
};

TEST_F(CustomShapeTest, TooFewPointsBadCoordinatesAndUnknownLineEndsFailTheBuild)
{
    // Two points are enough for an open line but not for a closed shape. The first row gives no
    // closed-shape attribute and still asks for three, so shapes are closed by default.
    const std::string two = R"(<point x="0" y="0"/><point x="10" y="10"/>)";
    const struct
    {
        std::string attributes;
        std::string points;
        const char* error; // empty: built
    } rows[] = {
        {"", two, "CustomShapedComponent S needs at least 2 points to be drawn, 3 points if closed"},
        {R"(closed-shape="0")", R"(<point x="0" y="0"/>)", "CustomShapedComponent S needs at least 2 points to be drawn, 3 points if closed"},
        {R"(closed-shape="0")", two, ""},
        {R"(closed-shape="0" end-cap-style="wavy")", two, "CustomShapedComponent S has invalid end-cap-style : wavy"},
        {R"(end-cap-style="wavy")", kSquare, ""}, // read for open shapes only
        {R"(closed-shape="0" end-cap-style="")", two, ""},
        {R"(closed-shape="0")", R"(<point x="0"/><point x="1" y="1"/>)", "Attribute (y) required not defined"},
        {R"(closed-shape="0")", R"(<point y="0"/><point x="1" y="1"/>)", "Attribute (x) required not defined"},
        {R"(closed-shape="0")", R"(<point x="1000000000000 * 1000000000000 * 1000000000000 * 1000000000000" y="0"/><point x="1" y="1"/>)",
         "too big"},
        {"", R"(<for src="I" from="0" to="2"><point x="I * 10" y="I * I"/></for>)", ""},
    };
    for (const auto& row : rows)
    {
        // The expected text is searched for inside the message, so the builder may put context
        // around it. An empty expectation means that the build has to succeed.
        const auto built = Build(View(row.attributes, row.points, R"(w="100" h="100")"));
        if (*row.error == '\0')
            EXPECT_FALSE(built.Failed()) << row.attributes << row.points << ": " << built.mError;
        else
            EXPECT_NE(built.mError.find(row.error), std::string::npos) << row.attributes << row.points << ": " << built.mError;
    }
}

TEST_F(CustomShapeTest, AClosedSquareShowsItsBorderInsideAndStretchesWithTheComponent)
{
    // The border lies wholly inside the outline: with a thickness of 2 on 100 pixels, columns 0,
    // 1, 98 and 99 are red, and the fill starts at 2 and ends at 97.
    CustomShapedComponent& shape = Built(R"(bg-color="ff0000ff" border-thickness="2" border-color="ffff0000")");
    const juce::Image image = PaintOverBlack(shape);
    for (const auto& [x, y] : {std::pair {0, 50}, {1, 50}, {98, 50}, {99, 50}, {50, 0}, {50, 1}, {50, 99}})
        ExpectColour(image, x, y, kRed);
    for (const auto& [x, y] : {std::pair {2, 50}, {97, 50}, {50, 2}, {50, 50}})
        ExpectColour(image, x, y, kBlue);

    // Only the path stretches with the component, not the border. At twice the width it is still 2
    // pixels thick, so 198 and 199 are red and 197 is already fill.
    shape.setSize(200, 100);
    const juce::Image wide = PaintOverBlack(shape);
    for (const auto& [x, y] : {std::pair {199, 50}, {198, 50}, {100, 1}})
        ExpectColour(wide, x, y, kRed);
    for (const auto& [x, y] : {std::pair {197, 50}, {100, 2}, {150, 50}})
        ExpectColour(wide, x, y, kBlue);
}

// The foreground is painted after the border: an opaque one hides it, and one with alpha 00 leaves
// the border's red as it was.
TEST_F(CustomShapeTest, AnOpaqueForegroundCoversTheBorderAndATransparentOneLeavesIt)
{
    const struct
    {
        const char* foreground;
        juce::Colour edge;
    } rows[] = {{"00ffffff", kRed}, {"ff00ff00", kGreen}};
    for (const auto& row : rows)
    {
        CustomShapedComponent& shape = Built(std::string(R"(bg-color="ff0000ff" border-thickness="2" border-color="ffff0000" fg-color=")")
                                             + row.foreground + "\"");
        EXPECT_EQ(PaintOverBlack(shape).getPixelAt(0, 50), row.edge) << row.foreground;
    }
}

TEST_F(CustomShapeTest, AnOpenLineEndsAsItsEndCapSays)
{
    // The stroke is 10 thick around y = 50, so it covers 45 to 55, and without caps it runs from x
    // = 10 to 90. A square or round cap adds half the thickness, reaching x = 5 and 95.
    const std::string line = R"(<point x="10" y="50"/><point x="90" y="50"/>)";
    const struct
    {
        const char* cap;
        bool beyondEnd;  // (7, 50): 3 pixels past the end
        bool atCorner;   // (5, 45): past the end and off the axis, outside a round end
    } rows[] = {{"butt", false, false}, {"", false, false}, {"square", true, true}, {"rounded", true, false}};
    // The corner probe tells square from round. The centre of pixel (5, 45) is 4.5 away from the
    // line's end on both axes, about 6.4 in all. That is outside a round cap of radius 5 but
    // inside a square one. An empty style behaves as butt.
    for (const auto& row : rows)
    {
        // Names the cap in each failure message below, since all rows share the same probes.
        SCOPED_TRACE(row.cap);
        CustomShapedComponent& shape = Built(std::string(R"(closed-shape="0" border-thickness="10" border-color="ffff0000" bg-color="ff0000ff" end-cap-style=")")
                                                 + row.cap + "\"",
                                             line);
        const juce::Image image = PaintOverBlack(shape);
        EXPECT_EQ(image.getPixelAt(50, 50), kRed);
        EXPECT_EQ(image.getPixelAt(50, 40), kBlack); // an open shape has no fill
        EXPECT_EQ(image.getPixelAt(7, 50), row.beyondEnd ? kRed : kBlack);
        EXPECT_EQ(image.getPixelAt(93, 50), row.beyondEnd ? kRed : kBlack);
        EXPECT_EQ(image.getPixelAt(5, 45), row.atCorner ? kRed : kBlack);
    }
}

TEST_F(CustomShapeTest, CubicCornersRunFromTheCornerSizeBeforeToTheCornerSizeAfter)
{
    // Each corner is replaced by a cubic that leaves the incoming edge 10 before the corner and
    // meets the outgoing edge 10 after it. The control points lie 4.5 from the corner, which is
    // 0.45 of the corner size.
    const CustomShapedComponent& shape = Built(R"(rounded-corners-size="10" cubic-rounded-corners="1")");
    const std::vector<Element> elements = Elements(shape.GetPath());
    using It = juce::Path::Iterator;
    // The count is asserted because the lines below index up to element 8.
    ASSERT_EQ(elements.size(), 9u); // start, cubic, then line and cubic three times, close
    EXPECT_EQ(elements[0].type, It::startNewSubPath);
    // The path starts on the left edge, 10 below the first corner, and not at the corner itself.
    // The final close can then run straight up that edge.
    ExpectPoints(elements[0].points, {{0, 10}});
    EXPECT_EQ(elements[1].type, It::cubicTo);
    ExpectPoints(elements[1].points, {{0, 4.5f}, {4.5f, 0}, {10, 0}});
    EXPECT_EQ(elements[2].type, It::lineTo);
    ExpectPoints(elements[2].points, {{90, 0}});
    ExpectPoints(elements[3].points, {{95.5f, 0}, {100, 4.5f}, {100, 10}});
    EXPECT_EQ(elements[8].type, It::closePath);
    // Halfway along the cubic both coordinates are (3 * 4.5 + 10) / 8 = 2.9375, which is the point
    // nearest to the corner. The distance is that times the root of 2, about 4.15.
    EXPECT_NEAR(DistanceToPath(shape.GetPath(), {0, 0}), std::sqrt(2.0f) * 2.9375f, 0.05f);
}

TEST_F(CustomShapeTest, CornersThatNoCaseRoundsStaySharp)
{
    // (50, 0) lies on the straight top edge; (100, 100) is given twice.
    const std::string points = R"(<point x="0" y="0"/><point x="50" y="0"/><point x="100" y="0"/><point x="100" y="100"/>)"
                               R"(<point x="100" y="100"/><point x="0" y="100"/>)";
    const CustomShapedComponent& shape = Built(R"(rounded-corners-size="10" cubic-rounded-corners="1")", points);
    // The repeated point makes an edge of length 0. Dividing by that length would give NaN
    // coordinates, which isfinite catches; the range test catches a corner thrown outside the
    // square.
    for (const Element& element : Elements(shape.GetPath()))
        for (const juce::Point<float>& p : element.points)
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && p.x >= 0 && p.x <= 100 && p.y >= 0 && p.y <= 100)
                << p.toString();
    // Both odd points must still lie on the outline: a corner in a straight edge and a doubled
    // corner are passed through, not cut.
    EXPECT_LT(DistanceToPath(shape.GetPath(), {50, 0}), 1e-3f);
    EXPECT_LT(DistanceToPath(shape.GetPath(), {100, 100}), 1e-3f);
    EXPECT_GT(DistanceToPath(shape.GetPath(), {0, 0}), 2.0f); // a real corner is still rounded
    // The bounds stay the full square, because rounding removes area at the corners while the
    // straight parts still touch all four sides.
    EXPECT_EQ(shape.GetPath().getBounds(), juce::Rectangle<float>(0, 0, 100, 100));
}

TEST_F(CustomShapeTest, WithoutCubicRoundingTheToolkitRoundsTheCorners)
{
    // Leaves out the cubic attribute. Only distances are checked here, since the exact curve is
    // the library's own: the corner is cut by more than 2, and the middle of the top edge is
    // untouched.
    const CustomShapedComponent& shape = Built(R"(rounded-corners-size="10")");
    EXPECT_GT(DistanceToPath(shape.GetPath(), {0, 0}), 2.0f);
    EXPECT_LT(DistanceToPath(shape.GetPath(), {50, 0}), 1e-3f);
}

TEST_F(CustomShapeTest, AComponentWithoutSizeAtLoadHasNoPath)
{
    // The builder refuses a zero size in XML; a layout can still give one.
    CustomShapedComponent shape("S", {{0, 0}, {100, 0}, {100, 100}}, true);
    // The order matters: the size has to be 0 before UpdateAfterChildrenLoading, the step that
    // turns the points into paths. A width of 0 cannot be used to normalize them, so both paths
    // stay empty.
    shape.setSize(0, 100);
    shape.UpdateAfterChildrenLoading();
    EXPECT_TRUE(shape.GetPath().isEmpty());
    EXPECT_TRUE(shape.GetNormalizedPath().isEmpty());
    // A later size does not bring the shape back, and painting has to cope with an empty path.
    shape.setSize(50, 50);
    EXPECT_TRUE(shape.GetPath().isEmpty());
    EXPECT_NO_THROW(PaintOverBlack(shape));
}

TEST_F(CustomShapeTest, TheOutlineIsThePathOrTheStrokedLine)
{
    const std::string line = R"(<point x="10" y="50"/><point x="90" y="50"/>)";
    // A closed shape's outline is its path, whatever the border.
    EXPECT_EQ(Built("").GetShape().path.getBounds(), juce::Rectangle<float>(0, 0, 100, 100));
    // An open line has no area of its own, so without a border thickness both its outline and its
    // inner outline are empty.
    EXPECT_TRUE(Built(R"(closed-shape="0")", line).GetShape().path.isEmpty());
    EXPECT_TRUE(Built(R"(closed-shape="0")", line).GetInnerShape().path.isEmpty());
    // With a thickness the outline is the stroke. Half of 4 is added on each side and, through the
    // square caps, at each end: x from 10 - 2 to 90 + 2 and y from 50 - 2 to 50 + 2.
    const Shape stroked = Built(R"(closed-shape="0" border-thickness="4" end-cap-style="square")", line).GetShape();
    const juce::Rectangle<float> bounds = stroked.path.getBounds();
    ExpectPoints({bounds.getTopLeft(), bounds.getBottomRight()}, {{8, 48}, {92, 52}});
}

} // namespace
