/*
 * Checks the curve editor with its three draggable points: a start level at x 0, a free middle
 * point and an end level at x 1. Make binds it to parameters 1 to 4 and fixes its size, and At
 * turns a value point into the mouse event at its pixel. A press picks a point and opens its
 * gestures, drags write the parameters, and the release closes the gestures; the tests read that
 * back from the model's values and events. HostChange covers the opposite direction, and the paint
 * tests probe single pixels of the paint stage.
 */
#include "tests/jucecorvelllib/widgets/editors/curves/CurveTestSupport.h"

#include "jucecorvelllib/src/widgets/editors/curves/ModulationCurve.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::ModulationCurve;
using Corvell::JuceCorvellLib::ModulationCurveAttributes;

// Both colours must match the line-color and background-color strings in the paint test, which
// compares pixels with them exactly.
constexpr std::uint32_t kLine = 0xFFFF0000u;
constexpr std::uint32_t kBackground = 0xFF000080u;

/** A curve 111 x 121 pixels, so that value x is pixel 6 + 100 x and value y pixel 110 - 100 y,
    over parameters 1 (start level), 2 (middle x), 3 (middle y) and 4 (end level). */
class ModulationCurveTest : public CurveWidgetTest
{
protected:
    std::unique_ptr<ModulationCurve> Make(float start, float middleX, float middleY, float end,
                                          const std::string& colours = "")
    {
        // All four parameters are overwritten on each call, so one test can build several curves
        // in turn. Their order in the element decides their roles.
        AddValue(1, start);
        AddValue(2, middleX);
        AddValue(3, middleY);
        AddValue(4, end);
        auto curve = ModulationCurve::Create(Xml("<modulation-curve " + colours + ">" + Params(4) + "</modulation-curve>"),
                                             "M", mShared);
        // Another size would move the pixels that the paint tests probe.
        curve->setBounds(0, 0, 111, 121);
        TakeEvents();
        return curve;
    }
    static std::string Params(int count)
    {
        std::string text;
        for (int id = 1; id <= count; ++id)
            text += R"(<multiple_params param=")" + std::to_string(id) + R"("/>)";
        return text;
    }
    /** A mouse event at the pixel of value point (x, y). */
    static juce::MouseEvent At(ModulationCurve& curve, float x, float y)
    {
        // The position is rounded to a whole pixel, so a value read back from the mouse can be off
        // by about 0.01. This is why the tests allow 0.011.
        const juce::Point<int> pixel = curve.PixelOf(x, y);
        return Mouse(curve, static_cast<float>(pixel.x), static_cast<float>(pixel.y));
    }
    static juce::Colour Colour(std::uint32_t argb) { return juce::Colour(argb); }
    /** Strokes a pixel wide are smoothed: mostly red is the line, mostly green the arrows. */
    static bool IsLine(const juce::Image& image, int x, int y) { return image.getPixelAt(x, y).getRed() > 100; }
    // Red must be low as well, so a pixel where the curve crosses an arrow counts as line and not
    // as arrow.
    static bool IsArrow(const juce::Image& image, int x, int y)
    {
        const juce::Colour c = image.getPixelAt(x, y);
        return c.getGreen() > 100 && c.getRed() < 50;
    }
};

TEST_F(ModulationCurveTest, PixelsAndMouseValuesFollowTheViewWindow)
{
    const auto curve = Make(0.0f, 0.5f, 0.5f, 1.0f);
    EXPECT_EQ(curve->PixelOf(0.0f, 0.0f), juce::Point<int>(6, 110));
    EXPECT_EQ(curve->PixelOf(1.0f, 1.0f), juce::Point<int>(106, 10));
    EXPECT_EQ(curve->PixelOf(0.5f, 0.5f), juce::Point<int>(56, 60));
    // The view reaches past the unit square, so points on its border can be drawn and grabbed in
    // full. It spans 1.1 in x over 111 pixels and 1.2 in y over 121, which is about 0.0099 a pixel
    // on both axes. y runs downwards in pixels, so the top left corner has the largest value.
    const juce::Point<float> origin = curve->ValueAt({0, 0});
    EXPECT_NEAR(origin.x, -0.055f, 1e-6f);
    EXPECT_NEAR(origin.y, 1.1f, 1e-6f);
    const juce::Point<float> corner = curve->ValueAt({111, 121});
    EXPECT_NEAR(corner.x, 1.045f, 1e-6f);
    EXPECT_NEAR(corner.y, -0.1f, 1e-6f);
}

TEST_F(ModulationCurveTest, FewerThanFourParametersAreRefused)
{
    for (int count = 1; count <= 3; ++count)
    {
        const std::string text = ThrownText([&] {
            ModulationCurve::Create(Xml("<modulation-curve>" + Params(count) + "</modulation-curve>"), "M", mShared);
        });
        // The whole text is compared, with the widget's name and the number of parameters found,
        // so a change of wording has to be made here too.
        EXPECT_EQ(text, "[ModulationCurve] M: needs 4 parameters (start level, middle x, middle y, end level), got "
                            + std::to_string(count));
    }
}

TEST_F(ModulationCurveTest, ColoursComeFromTheElementOrItsStyleAndDefaultToTransparentBlack)
{
    const auto style = ParseXml(R"(<predefined-style title="s" line-color="ff112233" arrow-color="ff445566"/>)");
    mShared.mPredefinedStyles["s"] = style->mRoot;
    struct Case
    {
        const char* xml;
        ModulationCurveAttributes expected;
    };
    // The last case mixes all three sources: the line colour on the element beats the style's, the
    // arrow colour comes from the style, and the background is in neither and stays 0.
    const Case cases[] = {
        {"<modulation-curve/>", {0, 0, 0}},
        {R"(<modulation-curve line-color="ffff0000" arrow-color="8000ff00" background-color="ff000080"/>)",
         {0xFFFF0000u, 0x8000FF00u, 0xFF000080u}},
        {R"(<modulation-curve predefined-style="s" line-color="ff010203"/>)", {0xFF010203u, 0xFF445566u, 0}},
    };
    for (const Case& c : cases)
    {
        const ModulationCurveAttributes a = ModulationCurve::GetModulationCurveAttribute(Xml(c.xml), mShared);
        EXPECT_EQ(a.mLineColour, c.expected.mLineColour) << c.xml;
        EXPECT_EQ(a.mArrowColour, c.expected.mArrowColour) << c.xml;
        EXPECT_EQ(a.mBackgroundColour, c.expected.mBackgroundColour) << c.xml;
    }
}

TEST_F(ModulationCurveTest, TheAttributeTableListsTheColours)
{
    const auto curve = Make(0.0f, 0.5f, 0.5f, 1.0f);
    const auto& table = curve->GetAttributesTable();
    EXPECT_EQ(table.GetName(), "modulation-curve");
    EXPECT_NO_THROW(table.GetEntry("bg-color")) << "the component's own rows stay";
    // The setter has to reach both the stored attributes and the painting. Pixel (106, 10) is the
    // dot of the end point at (1, 1).
    table.GetEntry("line-color").setter(*curve, juce::Colour(kLine));
    EXPECT_EQ(curve->GetAttributes().mLineColour, kLine);
    EXPECT_EQ(PaintStage(*curve).getPixelAt(106, 10), Colour(kLine)) << "drawn in the new colour";
    for (const char* name : {"arrow-color", "background-color"})
        EXPECT_EQ(table.GetEntry(name).getter(*curve).ToColour(), juce::Colour(0u)) << name;
}

TEST_F(ModulationCurveTest, APressTakesTheNearestPointWithinReach)
{
    struct Case
    {
        const char* label;
        float start, middleX, middleY, end;
        float pressX, pressY;
        std::int32_t taken;
        std::vector<std::string> gestures;
    };
    // The middle point opens two gestures, since its x and y are separate parameters, while a
    // level opens one. "near the middle" presses 0.05 off on each axis. When two points coincide
    // the start wins, and a press out of reach takes no point and opens no gesture.
    const Case cases[] = {
        {"on the start", 0.3f, 0.5f, 0.5f, 0.7f, 0.0f, 0.3f, ModulationCurve::kStartPoint, {"begin 1"}},
        {"near the middle", 0.3f, 0.5f, 0.5f, 0.7f, 0.55f, 0.45f, ModulationCurve::kMiddlePoint, {"begin 2", "begin 3"}},
        {"near the end", 0.3f, 0.5f, 0.5f, 0.7f, 0.95f, 0.75f, ModulationCurve::kEndPoint, {"begin 4"}},
        {"start and middle together: the start wins", 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
         ModulationCurve::kStartPoint, {"begin 1"}},
        {"0.2 from every point", 0.0f, 0.5f, 1.0f, 0.0f, 0.2f, 0.5f, ModulationCurve::kNoPoint, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const auto curve = Make(c.start, c.middleX, c.middleY, c.end);
        curve->mouseDown(At(*curve, c.pressX, c.pressY));
        EXPECT_EQ(curve->GetDraggedPoint(), c.taken);
        EXPECT_EQ(GestureEvents(TakeEvents()), c.gestures);
    }
}

TEST_F(ModulationCurveTest, APressOnAPointMovesNothingVisibly)
{
    const auto curve = Make(0.3f, 0.4f, 0.6f, 0.7f);
    curve->mouseDown(At(*curve, 0.4f, 0.6f));
    // The point jumps to the mouse on the press. x 0.4 is pixel 46, which reads back as 46 * 1.1 /
    // 111 - 0.055 = 0.401, a change too small to see.
    EXPECT_NEAR(Value(2), 0.4f, 0.011f);
    EXPECT_NEAR(Value(3), 0.6f, 0.011f);
    // The quiet writes below do not refresh the view, so the curve has to take over the new values
    // itself.
    EXPECT_NEAR(curve->GetMiddleX(), Value(2), 1e-6f) << "the view shows what it wrote";
    const std::vector<std::string> events = TakeEvents();
    // Both gestures open before the first write. The fatal size check also protects the indexing
    // that follows.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[2].rfind("quiet 2 ", 0), 0u) << "written without a refresh";
    EXPECT_EQ(events[3].rfind("quiet 3 ", 0), 0u);
}

TEST_F(ModulationCurveTest, DragsMoveByTheMouseTravelWithinTheValues)
{
    const auto curve = Make(0.5f, 0.5f, 0.5f, 0.5f);
    // The start, pressed a little off its point: it jumps to the mouse, then moves by the travel.
    curve->mouseDown(At(*curve, 0.0f, 0.55f));
    // The level takes the height of the mouse on the press, 0.55 instead of 0.5.
    EXPECT_NEAR(Value(1), 0.55f, 0.011f);
    curve->mouseDrag(At(*curve, 0.3f, 0.75f));
    EXPECT_NEAR(Value(1), 0.75f, 0.011f) << "x travel leaves a level alone";
    curve->mouseDrag(At(*curve, 0.0f, 1.1f));
    // A value of 1.1 is above the square and is clamped to 1. Pixel row 500, far below the
    // component, likewise gives 0.
    EXPECT_FLOAT_EQ(Value(1), 1.0f);
    curve->mouseDrag(Mouse(*curve, 0.0f, 500.0f));
    EXPECT_FLOAT_EQ(Value(1), 0.0f);
    curve->mouseUp(Mouse(*curve, 0.0f, 500.0f));
    EXPECT_EQ(curve->GetDraggedPoint(), ModulationCurve::kNoPoint);
    // Four drags still make a single gesture: it stays open from the press to the release.
    EXPECT_EQ(GestureEvents(TakeEvents()), (std::vector<std::string> {"begin 1", "end 1"}));

    // The middle point moves both ways and stays within the square.
    curve->mouseDown(At(*curve, 0.5f, 0.5f));
    curve->mouseDrag(At(*curve, 0.7f, 0.4f));
    EXPECT_NEAR(Value(2), 0.7f, 0.011f);
    EXPECT_NEAR(Value(3), 0.4f, 0.011f);
    curve->mouseDrag(Mouse(*curve, -300.0f, -300.0f));
    // 300 pixels left of the component clamps x to 0, and 300 above it clamps y to 1. The two axes
    // are clamped separately.
    EXPECT_FLOAT_EQ(Value(2), 0.0f);
    EXPECT_FLOAT_EQ(Value(3), 1.0f);
    curve->mouseUp(Mouse(*curve, -300.0f, -300.0f));
    EXPECT_EQ(GestureEvents(TakeEvents()), (std::vector<std::string> {"begin 2", "begin 3", "end 2", "end 3"}));
    EXPECT_FLOAT_EQ(Value(4), 0.5f) << "the end level untouched";
}

TEST_F(ModulationCurveTest, ADisabledCurveTakesNoPoint)
{
    const auto curve = Make(0.5f, 0.5f, 0.5f, 0.5f);
    curve->setEnabled(false);
    // The handlers are called directly, so the refusal must come from the curve itself. As the
    // press takes no point, the drag and the release have nothing to move or close.
    curve->mouseDown(At(*curve, 0.0f, 0.5f));
    curve->mouseDrag(At(*curve, 0.0f, 0.9f));
    curve->mouseUp(At(*curve, 0.0f, 0.9f));
    EXPECT_EQ(TakeEvents(), std::vector<std::string> {});
    EXPECT_FLOAT_EQ(Value(1), 0.5f);
}

TEST_F(ModulationCurveTest, ValuesFromElsewhereAreShown)
{
    const auto curve = Make(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_FLOAT_EQ(curve->GetEndLevel(), 0.4f);
    mModel.HostChange(4, 0.9f);
    mModel.HostChange(2, 0.6f);
    // The getters follow the two changed parameters, and the start level keeps its value.
    EXPECT_FLOAT_EQ(curve->GetEndLevel(), 0.9f);
    EXPECT_FLOAT_EQ(curve->GetMiddleX(), 0.6f);
    EXPECT_FLOAT_EQ(curve->GetStartLevel(), 0.1f);
}

TEST_F(ModulationCurveTest, PaintsTheBackgroundArrowsDotsAndCurve)
{
    const std::string colours = R"(line-color="ffff0000" arrow-color="ff00ff00" background-color="ff000080")";
    // A straight chord from (0, 0) to (1, 1): the middle point on it is met by the curve.
    const auto straight = Make(0.0f, 0.5f, 0.5f, 1.0f, colours);
    const juce::Image chord = PaintStage(*straight);
    // This pixel lies in the margin outside the unit square, clear of the axes, dots and curve.
    EXPECT_EQ(chord.getPixelAt(109, 2), Colour(kBackground));
    EXPECT_TRUE(IsArrow(chord, 6, 35)) << "the vertical axis at y 0.75";
    EXPECT_TRUE(IsArrow(chord, 80, 60)) << "the horizontal axis at y 0.5";
    EXPECT_FALSE(IsArrow(chord, 80, 40));
    // x 0.25 is pixel 31 and y 0.25 is pixel 85. The probe sits one row higher, within the
    // smoothed stroke.
    EXPECT_TRUE(IsLine(chord, 31, 84)) << "the curve at (0.25, 0.25)";
    EXPECT_FALSE(IsLine(chord, 31, 70));
    EXPECT_EQ(chord.getPixelAt(106, 10), Colour(kLine)) << "the end dot";

    // Start and end at 0 with the control point at (0.5, 1): the curve peaks at y 0.5 and the
    // point's dot sits above it, alone.
    const auto bent = Make(0.0f, 0.5f, 1.0f, 0.0f, colours);
    const juce::Image image = PaintStage(*bent);
    EXPECT_EQ(image.getPixelAt(56, 10), Colour(kLine)) << "the middle dot";
    // y 0.75 is halfway between the apex and the control point. A curve drawn through the middle
    // point would come close to this pixel.
    EXPECT_EQ(image.getPixelAt(56, 35), Colour(kBackground)) << "the curve does not reach its control point";
    // Halfway along, the height is 0.25 * 0 + 0.5 * 1 + 0.25 * 0 = 0.5, which is row 60. The
    // horizontal axis runs through the same row, so the curve has to be painted over the arrows to
    // show red here.
    EXPECT_TRUE(IsLine(image, 56, 60)) << "the apex of the curve";
}

TEST_F(ModulationCurveTest, WithoutColoursNothingIsDrawn)
{
    const auto curve = Make(0.0f, 0.5f, 0.5f, 1.0f);
    const juce::Image image = PaintStage(*curve);
    // The probes are places that are painted when colours are given: the vertical axis, the curve
    // at 0.25, the end dot and the middle point. With the colours left at transparent black they
    // have to stay dark.
    for (const auto& [x, y] : {std::pair {6, 35}, {31, 84}, {106, 10}, {56, 60}})
        EXPECT_FALSE(IsLit(image, x, y)) << x << "," << y;
}

} // namespace
