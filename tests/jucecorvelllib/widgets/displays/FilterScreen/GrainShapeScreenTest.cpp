// The grain shape screen without a display: the nine shapes at fixed points, the
// "shape-order" list and its errors, the layout and the curve it builds, and the vertical
// drag with its pointer handling.

#include "ScreenTestSupport.h"

#include "tests/jucecorvelllib/widgets/GestureChecks.h"

#include "jucecorvelllib/src/widgets/displays/FilterScreen/GrainShapeScreen.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using namespace KeystrandTest;
using namespace Corvell::JuceCorvellLib;

// Parameter ids, in the order Params() lists them: the first picks the shape, the second sets the
// amount and the third is the one a drag moves.
constexpr int kShape = 1, kAmount = 2, kEdited = 3;
constexpr float kPi = 3.14159265f;

/** Records what the screen asks of the pointer instead of moving it. */
class PointerRecorder : public IPointerControl
{
public:
    // A constant origin, so the 50,40 expected after a drag is the position of the press and not a
    // value read from here.
    juce::Point<float> GetScreenPosition(const juce::MouseInputSource&) const override { return {}; }
    void SetUnboundedMovement(juce::MouseInputSource&, bool unbounded) override
    {
        mCalls.push_back(unbounded ? "unbounded on" : "unbounded off");
    }
    // Rounding to whole pixels lets a test compare the recorded call as plain text, such as "place
    // 50,40".
    void SetScreenPosition(juce::MouseInputSource&, juce::Point<float> position) override
    {
        mCalls.push_back("place " + std::to_string(juce::roundToInt(position.x)) + ","
                         + std::to_string(juce::roundToInt(position.y)));
    }
    // Calls stay in the order they came, so one comparison checks the sequence as well as the
    // content.
    std::vector<std::string> mCalls;
};

class GrainShapeScreenTest : public ScreenFixture
{
protected:
    // Tests start from index 0 of nine. The edited parameter begins halfway, which leaves a drag
    // room in both directions.
    GrainShapeScreenTest()
    {
        SetDiscrete(kShape, 0, 9);
        mModel.mParameters[kEdited].mValue = 0.5f;
    }
    static std::string Params()
    {
        return R"(<multiple_params param="1"/><multiple_params param="2"/><multiple_params param="3"/>)";
    }
    // The attributes go into the tag as raw XML text. The screen reads the model while it is
    // built, so a test sets its parameters before calling this.
    std::unique_ptr<GrainShapeScreen> MakeGrain(const std::string& attributes = "", int width = 100, int height = 80)
    {
        return Make<GrainShapeScreen>("<grainshapescreen " + attributes + ">" + Params() + "</grainshapescreen>", width,
                                      height);
    }
};

TEST_F(GrainShapeScreenTest, TheShapesAtFixedPoints)
{
    struct Case
    {
        int mShape;
        float mA, mP, mV;
    };
    // Exponential scaled to run from 0 at u = 0 to 1 at u = 1. At g = 0 it would be 0 / 0; the
    // offset in g = 9.99 p + 0.01 keeps clear of that, giving 10 at p = 1 and 0.01, almost a
    // straight line, at p = 0.
    const auto e = [](float g, float u) { return (std::exp(g * u) - 1.0f) / (std::exp(g) - 1.0f); };
    const float g1 = 9.99f + 0.010000001f;
    const float g0 = 0.010000001f;
    // Trapezoid at p = 0.5 has edges of 0.25, so a = 0.9 is 0.1 from the end and gives 0.1 / 0.25
    // = 0.4; at p = 0 the edges vanish and a = 0.3 is already on the top. Shape 7 keeps a rise of
    // 0.25 when p goes from 0.5 to 1: a = 0.625 is (0.625 - 0.25) / 0.75 = 0.5 into the fall.
    // Indexes outside 0 to 8 give 0 instead of an error.
    const Case cases[] = {
        // triangle: the apex at l = 0.998 p + 0.001
        {0, 0.25f, 0.5f, 0.5f}, {0, 0.5f, 0.5f, 1.0f}, {0, 0.75f, 0.5f, 0.5f}, {0, 1.0f, 0.5f, 0.0f},
        {0, 0.0005f, 0.0f, 0.5f},
        // trapezoid: edges of 0.5 p
        {1, 0.125f, 0.5f, 0.5f}, {1, 0.5f, 0.5f, 1.0f}, {1, 0.9f, 0.5f, 0.4f}, {1, 0.3f, 0.0f, 1.0f},
        // raised-cosine edges
        {2, 0.0f, 1.0f, 0.0f}, {2, 0.25f, 1.0f, 0.5f}, {2, 0.5f, 1.0f, 1.0f}, {2, 0.75f, 1.0f, 0.5f},
        // Gaussian: a standard deviation of 0.25 at p = 1
        {3, 0.5f, 1.0f, 1.0f}, {3, 0.75f, 1.0f, std::exp(-0.5f)}, {3, 0.25f, 1.0f, std::exp(-0.5f)},
        // windowed sinc: 1 at the centre, half the window 0.05 from an edge
        {4, 0.5f, 0.3f, 1.0f},
        {4, 0.05f, 0.0f, std::sin(-0.45f * kPi) * 0.5f / (-0.45f * kPi)},
        // exponentials
        {5, 0.5f, 1.0f, e(g1, 0.5f)}, {5, 0.5f, 0.0f, e(g0, 0.5f)}, {6, 0.25f, 1.0f, e(g1, 0.75f)},
        // attack then fall, and its mirror
        {7, 0.1f, 0.5f, 0.4f}, {7, 0.25f, 0.5f, 1.0f}, {7, 1.0f, 0.5f, 0.0f},
        {7, 0.625f, 1.0f, e(g1, 0.5f)},
        {8, 0.9f, 0.5f, 0.4f}, {8, 0.0f, 0.5f, 0.0f},
        // beyond the nine
        {9, 0.5f, 0.5f, 0.0f}, {-1, 0.5f, 0.5f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(GrainShapeScreen::ShapeValue(c.mShape, c.mA, c.mP), c.mV, 2e-5f)
            << "shape " << c.mShape << " a " << c.mA << " p " << c.mP;
}

TEST_F(GrainShapeScreenTest, TheShapeOrderMapsTheIndexOrFailsWithItsText)
{
    // The same text covers a list that is too long and one that ends up with no entries.
    const std::string countError = "[GrainShapeScreen] grainshapescreen should declare at most 9 shape indexes "
                                   "separated by ',' in the shape-order attribute";
    struct Case
    {
        std::string mOrder;
        std::vector<int> mShapes;
        // Empty when the order is accepted, otherwise the start of the expected message.
        std::string mError;
    };
    // Empty and blank parts are dropped, so ",2,,3," leaves two entries while " , " leaves none
    // and fails. A part without a leading integer is kept as 0, as "two" shows. The limit counts
    // entries, not distinct shapes: a tenth entry fails even though it repeats 0.
    const Case cases[] = {
        {"", {0, 1, 2, 3, 4, 5, 6, 7, 8}, ""},
        {R"(shape-order="2,0,1")", {2, 0, 1}, ""},
        {R"(shape-order=",2,,3,")", {2, 3}, ""},
        {R"(shape-order="8,7,6,5,4,3,2,1,0")", {8, 7, 6, 5, 4, 3, 2, 1, 0}, ""},
        {R"(shape-order="0,1,2,3,4,5,6,7,8,0")", {}, countError},
        {R"(shape-order="")", {}, countError},
        {R"(shape-order=" , ")", {}, countError},
        // Each part is read for its leading integer.
        {R"(shape-order="1,two, 3x")", {1, 0, 3}, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mOrder);
        if (c.mError.empty())
        {
            EXPECT_EQ(MakeGrain(c.mOrder)->GetShapeOrder(), c.mShapes);
            continue;
        }
        try
        {
            MakeGrain(c.mOrder);
            ADD_FAILURE() << "no error";
        }
        catch (const std::exception& error)
        {
            // rfind with position 0 can match only at the start, so this is a prefix test and the
            // message may go on after it.
            EXPECT_EQ(std::string(error.what()).rfind(c.mError, 0), 0u) << error.what();
        }
    }
    SetDiscrete(kShape, 0, 9);
    EXPECT_EQ(MakeGrain(R"(shape-order="2,0,1")")->GetShapeNumber(), 2) << "index 0 draws shape 2";
}

TEST_F(GrainShapeScreenTest, TheParametersChooseTheShapeAndTheAmount)
{
    // Index 3 of the nine steps looks up the fourth entry of the list below, which is shape 4.
    SetDiscrete(kShape, 3, 9);
    mModel.mParameters[kAmount].mValue = 0.25f;
    const auto screen = MakeGrain(R"(shape-order="0,1,2,4")", 100, 80);
    EXPECT_EQ(screen->GetShapeNumber(), 4) << "read when built";
    EXPECT_FLOAT_EQ(screen->GetAmount(), 0.25f);
    // The sinc has its own vertical layout.
    EXPECT_FLOAT_EQ(screen->GetMargin(), 16.0f);
    // With a height of 80 the sinc peaks at 16 + 56 = 72, the same level as the other layout
    // checked at the end, 8 + 64 = 72. Only the baseline moves up.
    EXPECT_FLOAT_EQ(screen->GetAmplitude(), 56.0f);
    struct Step
    {
        int mId;
        float mValue;
        // True demands a dirty screen after the change; with false only the shape number is
        // compared.
        bool mDirty;
        int mShape;
    };
    // The steps run in order on one screen, so the shape carries over. Values such as 1.5 / 9 sit
    // in the middle of an index's range, away from rounding at its borders. An index past the list
    // keeps the previous shape, here 1.
    const Step steps[] = {
        {kAmount, 0.25f, false, 4},
        {kAmount, 0.5f, true, 4},
        {kShape, 0.5f / 9.0f, true, 0},
        {kShape, 1.5f / 9.0f, true, 1},
        {kShape, 8.5f / 9.0f, false, 1}, // index 8 is outside the four-entry list
        {kEdited, 0.9f, false, 1},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(std::to_string(step.mId) + " to " + std::to_string(step.mValue));
        screen->BuildCurve();
        // Clear the flag as a frame would.
        mModel.HostChange(step.mId, step.mValue);
        EXPECT_EQ(screen->GetShapeNumber(), step.mShape);
        if (step.mDirty)
        {
            EXPECT_TRUE(screen->IsDirty());
        }
    }
    EXPECT_FLOAT_EQ(screen->GetMargin(), 8.0f);
    EXPECT_FLOAT_EQ(screen->GetAmplitude(), 64.0f);
}

TEST_F(GrainShapeScreenTest, TheCurveSpansTheWidthInsideItsMarginsAndClosesOnTheBaseline)
{
    SetDiscrete(kShape, 1, 9);
    mModel.mParameters[kAmount].mValue = 0.0f; // a flat top
    const auto screen = MakeGrain("", 100, 80);
    // A margin of 3 on both sides of 100 leaves 94, so the shape runs from x = 3 to x = 97 and the
    // points at 2 and 98 lie outside it.
    EXPECT_FLOAT_EQ(screen->GetLeft(), 3.0f);
    EXPECT_FLOAT_EQ(screen->GetUsableWidth(), 94.0f);
    screen->BuildCurve();
    const auto& points = screen->GetCurvePoints();
    // One point per pixel column plus the right border: x = 0 to 100.
    ASSERT_EQ(points.size(), 101u);
    EXPECT_EQ(points[0], juce::Point<float>(0.0f, 8.0f)) << "outside the margin: the baseline";
    EXPECT_EQ(points[2], juce::Point<float>(2.0f, 8.0f));
    EXPECT_EQ(points[50], juce::Point<float>(50.0f, 72.0f)) << "the top: margin + amplitude";
    EXPECT_EQ(points[98], juce::Point<float>(98.0f, 8.0f));
    const auto& fill = screen->GetFillPolygon();
    // The polygon is a flat list of x, y pairs: 101 curve points and one closing vertex at (0, 8)
    // make 204 floats.
    ASSERT_EQ(fill.size(), 2 * points.size() + 2);
    EXPECT_FLOAT_EQ(fill[fill.size() - 2], 0.0f);
    EXPECT_FLOAT_EQ(fill[fill.size() - 1], 8.0f);
    EXPECT_FALSE(screen->GetStrokeVertices().empty());
}

TEST_F(GrainShapeScreenTest, AScreenNarrowerThanItsMarginsDrawsAFiniteBaseline)
{
    // Two margins of 3 use up a width of 6 exactly, and the smaller widths leave a negative
    // remainder. Dividing by that remainder to place a point would give NaN or infinity at zero.
    for (const int width : {6, 2, 0})
    {
        SCOPED_TRACE(width);
        SetDiscrete(kShape, 3, 9);
        const auto screen = MakeGrain("", width, 40);
        screen->BuildCurve();
        for (const auto& point : screen->GetCurvePoints())
        {
            ASSERT_TRUE(std::isfinite(point.y));
            EXPECT_FLOAT_EQ(point.y, screen->GetMargin());
        }
    }
}

TEST_F(GrainShapeScreenTest, AVerticalDragMovesTheThirdParameterAndPutsThePointerBack)
{
    struct Case
    {
        const char* mName;
        std::vector<int> mYs;
        float mValue;
    };
    // The press is at y = 40 and smaller y is up. Moves add up: 30 then 0 is 10 + 30 = 40 px, and
    // 45 then 70 is 5 + 25 = 30 px the other way.
    const Case cases[] = {
        {"up 40 px", {30, 0}, 0.5f + 40.0f * GrainShapeScreen::kDragStep},
        {"down 30 px", {45, 70}, 0.5f - 30.0f * GrainShapeScreen::kDragStep},
        {"clamped", {-1000}, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        mModel.mParameters[kEdited].mValue = 0.5f;
        const auto screen = MakeGrain();
        PointerRecorder pointer;
        screen->SetPointerControl(&pointer);
        // Drops the events from building the screen, so the checks below see this drag alone.
        mModel.mEvents.clear();
        screen->mouseDown(Mouse(*screen, 50, 40));
        for (const int y : c.mYs)
            screen->mouseDrag(Mouse(*screen, 50, static_cast<float>(y), juce::ModifierKeys::leftButtonModifier, {50, 40}));
        // The release is at x = 80, yet the pointer must go back to the press at 50,40.
        screen->mouseUp(Mouse(*screen, 80, static_cast<float>(c.mYs.back()), juce::ModifierKeys::leftButtonModifier,
                              {50, 40}));
        EXPECT_NEAR(mModel.mParameters[kEdited].mValue, c.mValue, 1e-5f);
        EXPECT_EQ(pointer.mCalls, (std::vector<std::string> {"unbounded on", "unbounded off", "place 50,40"}));
        ExpectGesturesBalanced(mModel.mEvents);
        // Without this the loop below would pass on an empty list. Its prefix test then shows that
        // the drag writes to parameter 3 and not to the shape or the amount.
        ASSERT_FALSE(Performs().empty());
        for (const std::string& line : Performs())
            EXPECT_EQ(line.rfind("perform 3 ", 0), 0u) << line;
    }
}

} // namespace
