/*
 * Renders the filter and LFO screens into a 64 × 64 frame and compares single pixels and the rows
 * a curve covers with values worked out by hand. A test sets parameter values in the model, makes
 * a screen from XML that binds those parameters by title, pushes the values into it with an update
 * call, and renders a frame. Pixel and CurveRows then read that frame, with row 0 at the top, so a
 * height worked out from the bottom is subtracted from 64.
 */
#include "ScreenRenderFixture.h"

#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/AlderFilterScreen.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/ElmFilterScreen.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/LfoShapeScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;

// The numbers are keys into mModel.mParameters and must match the ones the tests write to. Elm and
// Alder screens share these four roles.
const std::string kParams = R"(<multiple_params param="1" title="Cutoff"/><multiple_params param="2" title="Resonance"/>)"
                            R"(<multiple_params param="3" title="Mode"/><multiple_params param="4" title="Type"/>)";

TEST_F(ScreenRenderTest, TheLowPassCurveHasItsFillBelowAndNothingAbove)
{
    mModel.mParameters[1].mValue = 0.5f; // about 968 Hz
    mModel.mParameters[2].mValue = 0.5f;
    mModel.mParameters[3].mValue = 0.175f;
    const auto screen = Make<ElmFilterScreen>("<filterscreen_elm default-cutoff-mapping=\"1\">" + kParams
                                              + "</filterscreen_elm>");
    screen->UpdateViewFromModel(3);
    RenderFrame();
    // 0 dB of -80 .. 60 lies 64 × 80 / 140 = 36.6 rows up: row 27 from the top.
    const std::vector<int> left = CurveRows(2);
    // An assertion, because front() and back() on an empty vector would be undefined. The mean of
    // the two is the middle of the line, whatever its thickness.
    ASSERT_FALSE(left.empty()) << "the curve is drawn at the left";
    EXPECT_NEAR((left.front() + left.back()) / 2.0, 27.0, 1.5);
    // At 20 kHz the response is about -52 dB: 64 × 28 / 140 = 12.8 rows up.
    const std::vector<int> right = CurveRows(62);
    ASSERT_FALSE(right.empty()) << "the curve is drawn at the right";
    EXPECT_NEAR((right.front() + right.back()) / 2.0, 51.0, 2.5);
    EXPECT_TRUE(IsBlack(Pixel(2, 8))) << "nothing above the curve";
    const juce::Colour under = Pixel(2, 40);
    EXPECT_FALSE(IsBlack(under)) << "the fill below the curve";
    EXPECT_NE(under, kCurve);
    EXPECT_GT(under.getGreen(), under.getRed());
    // At column 60 the curve has dropped to about row 51, so the 0 dB line in row 27 is no longer
    // covered by it.
    EXPECT_EQ(Pixel(60, 27), kLine) << "the 0 dB line where the curve has fallen below it";
    EXPECT_TRUE(IsBlack(Pixel(60, 62))) << "the fill fades out towards the bottom";
}

TEST_F(ScreenRenderTest, TheGlowWidensTheCurveAndGoesWithTheContext)
{
    mModel.mParameters[1].mValue = 0.5f;
    mModel.mParameters[2].mValue = 0.5f;
    mModel.mParameters[3].mValue = 0.175f;
    juce::OpenGLContext toolkitContext; // the glow's frame buffers only need its identity
    mState.SetOpenGLContext(&toolkitContext);
    struct Case
    {
        const char* mGlow;
        bool mWide;
    };
    for (const Case& c : {Case {"0", false}, Case {"1", true}})
    {
        SCOPED_TRACE(c.mGlow);
        const auto screen = Make<ElmFilterScreen>(std::string("<filterscreen_elm default-cutoff-mapping=\"1\" ")
                                                  + "line-thickness=\"2\" draw-glow=\"" + c.mGlow + "\">" + kParams
                                                  + "</filterscreen_elm>");
        screen->UpdateViewFromModel(3);
        RenderFrame();
        // glGetError hands out one recorded error per call, so it takes a loop to leave none
        // behind for a later check.
        while (juce::gl::glGetError() != juce::gl::GL_NO_ERROR)
        {
        }
        // The curve is 2 rows thick around row 26.4; its glow three times as thick.
        EXPECT_EQ(Pixel(2, 24).getGreen() > 150, c.mWide);
        EXPECT_EQ(screen->GetGlowStrip().empty(), !c.mWide);
        // The screen gives up its GL objects while it is still alive; it is destroyed at the end
        // of this pass. Taking it out of mRoot leaves the next case to draw alone.
        screen->OnOpenGLContextClosing();
        mRoot.removeChildComponent(screen.get());
    }
    // Resources go first, while the context is still set. The pointer must then be cleared, since
    // toolkitContext is a local that ends with this test.
    mState.ReleaseOpenGLResources();
    mState.SetOpenGLContext(nullptr);
}

TEST_F(ScreenRenderTest, AlderTypeTwoLeavesOnlyTheZeroLine)
{
    mModel.mParameters[4].mItems = {"0", "1", "2"};
    // Out of three items, 0.9 lands on the last, "2".
    mModel.mParameters[4].mValue = 0.9f;
    const auto screen = Make<AlderFilterScreen>("<filterscreen_alder default-cutoff-mapping=\"1\">" + kParams
                                                + "</filterscreen_alder>");
    screen->UpdateViewFromModel(4);
    RenderFrame();
    for (const int x : {2, 30, 62})
        EXPECT_TRUE(CurveRows(x).empty()) << x;
    // The same row as in the low-pass test: 0 dB stays at row 27 even with no curve to draw.
    EXPECT_EQ(Pixel(30, 27), kLine);
}

const std::string kLfoParams = R"(<multiple_params param="11" title="Shape"/>)"
                               R"(<multiple_params param="12" title="Symmetry"/>)"
                               R"(<multiple_params param="13" title="Setting"/>)"
                               R"(<multiple_params param="14" title="Fade"/>)"
                               R"(<multiple_params param="15" title="PhaseFeedback"/>)"
                               R"(<multiple_params param="16" title="ValueFeedback"/>)";

// Gives the LFO tests a centred symmetry and three setting names, so that a value of 0.9 for
// parameter 13 selects the last one, "Fade".
class LfoRenderTest : public ScreenRenderTest
{
protected:
    void SetUp() override
    {
        ScreenRenderTest::SetUp();
        mModel.mParameters[12].mValue = 0.5f;
        mModel.mParameters[13].mItems = {"Smooth", "KeyTrack", "Fade"};
    }
    // Parameter values are pushed into the screen here, so a test sets them before the call. The
    // caller owns the screen and keeps it until its last frame is rendered.
    std::unique_ptr<LfoShapeScreen> MakeLfo(const std::string& attributes)
    {
        auto screen = Make<LfoShapeScreen>("<lfoscreen " + attributes + ">" + kLfoParams + "</lfoscreen>");
        screen->UpdateViewFromModelAll();
        return screen;
    }
};

TEST_F(LfoRenderTest, ASquareDrawsItsTwoLevelsTheAxisAndTheFillTowardsIt)
{
    const auto screen = MakeLfo(R"(waveforms="Square")");
    RenderFrame();
    // Margin 6.4, amplitude 51.2: +1 lies 57.6 rows up (row 6), -1 6.4 rows up (row 57).
    const std::vector<int> high = CurveRows(12);
    ASSERT_FALSE(high.empty());
    EXPECT_NEAR((high.front() + high.back()) / 2.0, 6.0, 1.5);
    // Column 12 lies in the first half of the period and column 52 in the second, well away from
    // the jump between them at column 32.
    const std::vector<int> low = CurveRows(52);
    ASSERT_FALSE(low.empty());
    EXPECT_NEAR((low.front() + low.back()) / 2.0, 57.0, 1.5);
    // Half height is row 32. Taking the brightest of four rows lets the thin axis fall on or
    // between rows without failing the check.
    int axisBlue = 0;
    for (int row = 30; row <= 33; ++row)
        axisBlue = std::max(axisBlue, static_cast<int>(Pixel(12, row).getBlue()));
    EXPECT_GT(axisBlue, 150) << "the bipolar axis at half height";
    EXPECT_FALSE(IsBlack(Pixel(12, 14))) << "the fill between the curve and the axis";
    EXPECT_TRUE(IsBlack(Pixel(12, 1))) << "nothing above the curve";
    EXPECT_TRUE(IsBlack(Pixel(12, 50))) << "nothing on the other side of the axis";
}

TEST_F(LfoRenderTest, OnSampleAndHoldWithoutDrawSnhOnlyTheDotAndTheFadeShow)
{
    mModel.mParameters[11].mValue = 1.0f; // the last of Sine, Triangle, Square, SampleAndHold
    mModel.mParameters[13].mValue = 0.9f; // the setting selects Fade
    mModel.mParameters[14].mValue = 0.5f;
    mModel.mParameters[15].mValue = 0.5f;
    mModel.mParameters[16].mValue = 0.75f;
    const auto screen = MakeLfo(R"(draw-snh="0" fade-color="ffff0000")");
    // The slot is created by name here and fetched by the same name further down, after the first
    // frame.
    ASSERT_TRUE(screen->CreateSlot("DisplayFadeCurve"));
    screen->RebuildCurve();
    ASSERT_FLOAT_EQ(screen->GetSampleAndHoldAmount(), 1.0f);
    RenderFrame();
    // The dot: x = 0.5 × 64; y = ((2 × 0.75 - 1) × 51.2 + 64) / 2 = 44.8 rows up (row 19).
    EXPECT_EQ(Pixel(32, 19), kCurve);
    // These columns keep clear of the dot at column 32, which is drawn in the curve's colour and
    // would be counted as curve.
    for (const int x : {8, 24, 48})
        EXPECT_TRUE(CurveRows(x).empty()) << "no curve at " << x;

    // The overlay is switched on only after the first frame, so the dot was checked without it.
    GetSlotOf<void()>(*screen, "DisplayFadeCurve")();
    RenderFrame();
    // The overlay covers what lies right of the line from the bottom left to the top middle.
    EXPECT_EQ(Pixel(60, 32), juce::Colour(0xffff0000));
    // The line runs from (0, 64) to (32, 0). At row 8 it passes x = 28, so column 4 lies left of
    // it and stays uncovered; at row 32 it passes x = 16, so column 60 is covered.
    EXPECT_NE(Pixel(4, 8), juce::Colour(0xffff0000));
}

} // namespace
