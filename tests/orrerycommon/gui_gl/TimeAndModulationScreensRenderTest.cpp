/*
 * Draws the delay, reverb, flanger, chorus, unison and stereo screens into a 64 x 64 frame and
 * checks pixels against positions worked out by hand. A test sets parameter values in mModel,
 * builds a screen from a list of parameter ids, calls RenderFrame and reads the frame back with
 * Pixel or CurveRows. Values written before the screen is built are its starting state; later
 * changes go through HostChange and are checked after another RenderFrame. Heights count from the
 * bottom, as in OpenGL, and Row turns them into frame rows, which count from the top.
 */
#include "tests/jucecorvelllib/widgets/displays/FilterScreen_gl/ScreenRenderFixture.h"
#include "tests/orrerycommon/gui/ScreenParams.h"

#include "orrerycommon/src/gui/DelayScreens.h"
#include "orrerycommon/src/gui/ModulationScreens.h"
#include "orrerycommon/src/gui/UnisonScreen.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
using OrreryCommon::DelayScreen;
using OrreryCommon::FlangerScreen;
using OrreryCommon::PitchShiftDelayScreen;
using OrreryCommon::ReverbScreen;
using OrreryCommon::StereoPanScreen;
using OrreryCommon::UnisonScreen;
using OrreryCommon::WisteriaChorusScreen;

/** The row (from the top of the 64 x 64 frame) of pixel row y counted from the bottom. */
int Row(double glY)
{
    // The cast drops the fraction, which moves the result towards the top of the frame: 31.0 gives
    // row 32, and 57.6 would give 5.
    return static_cast<int>(63.0 - glY);
}

/** A screen that has its size but has not yet built its wave: no fill polygon to draw. */
template <typename Screen>
class Unbuilt : public Screen
{
public:
    using Screen::Screen;
    // Calls IFXScreen's version directly and so skips the one in Screen, which is the step that
    // builds the wave. Screen therefore has to derive from IFXScreen.
    void UpdateChildrenBounds() override { OrreryCommon::IFXScreen::UpdateChildrenBounds(); }
};

class TimeScreensRenderTest : public ScreenRenderTest
{
protected:
    /** Whether column x has a pixel in the curve colour between the two rows. */
    bool CurveBetween(int x, int fromRow, int toRow) const
    {
        // Both ends count. Rows grow downwards, so the higher point comes first: Row(56.0),
        // Row(40.0) is 7 to 23, and the reverse order would match nothing.
        for (const int row : CurveRows(x))
            if (row >= fromRow && row <= toRow)
                return true;
        return false;
    }
    int Brightness(int x, int y) const
    {
        const juce::Colour c = Pixel(x, y);
        return c.getRed() + c.getGreen() + c.getBlue();
    }
    GLint StackDepth() const
    {
        GLint depth = -1;
        juce::gl::glGetIntegerv(juce::gl::GL_MODELVIEW_STACK_DEPTH, &depth);
        return depth;
    }
};

TEST_F(TimeScreensRenderTest, DelayBarsStandOnTheCentreLineAndTheLowPassOnlyTintsThem)
{
    // The longest free time: two taps, at x 0 and at 64 - 2.56; no feedback, no spread.
    mModel.mParameters[1].mValue = 1.0f;
    // The ids fill the screen's parameter slots in order, and some repeat, so one model value
    // feeds two slots. Here 7 is the low-pass and 8 the spread.
    const auto screen = Make<DelayScreen>("<delayscreen>" + ScreenParams({1, 2, 1, 2, 5, 6, 6, 7, 8}) + "</delayscreen>");
    RenderFrame();
    // The centre is 32 up (margins 6.4); the first bar is half the inner height (25.6) each way.
    EXPECT_EQ(Pixel(30, Row(31.0)), kLine) << "the centre line";
    EXPECT_EQ(Pixel(1, Row(58.0)), kCurve) << "the cap on top of the left half";
    EXPECT_EQ(Pixel(1, Row(6.0)), kCurve) << "the cap under the right half";
    EXPECT_TRUE(IsBlack(Pixel(30, Row(45.0)))) << "nothing between the taps";
    // Taken before the change as the value to beat. Row 13 lies inside the upper bar, between the
    // cap at row 5 and the centre line at 32.
    const int before = Brightness(1, Row(50.0));
    EXPECT_GT(before, 0) << "the bar's gradient";

    // The flag has to be clear first, otherwise the check after HostChange would say nothing about
    // the low-pass.
    EXPECT_FALSE(screen->IsGeometryDirty());
    mModel.HostChange(7, 1.0f);
    EXPECT_FALSE(screen->IsGeometryDirty()) << "the low-pass needs no rebuild";
    RenderFrame();
    EXPECT_GT(Brightness(1, Row(50.0)), before) << "but the next frame is brighter";
}

TEST_F(TimeScreensRenderTest, DelaySpreadEmptiesTheLeftHalfOfTheFirstBar)
{
    mModel.mParameters[1].mValue = 1.0f;
    mModel.mParameters[8].mValue = 1.0f;
    const auto screen = Make<DelayScreen>("<delayscreen>" + ScreenParams({1, 2, 1, 2, 5, 6, 6, 7, 8}) + "</delayscreen>");
    RenderFrame();
    EXPECT_TRUE(IsBlack(Pixel(1, Row(50.0)))) << "no left half";
    EXPECT_EQ(Pixel(1, Row(6.0)), kCurve) << "the right half stays";
}

TEST_F(TimeScreensRenderTest, PitchShiftEchoesLieOnTheMiddleLineAndTheOffsetWidensTheirHalos)
{
    // Half shift: the base line through the middle, grid lines at both edges; full feedback: opaque dots.
    mModel.mParameters[1].mValue = 1.0f;
    mModel.mParameters[6].mValue = 1.0f;
    mModel.mParameters[7].mValue = 0.5f;
    // 0.5 is the neutral point of the offset: no halo is expected here, while 1.0 further down
    // gives one.
    mModel.mParameters[8].mValue = 0.5f;
    const auto screen = Make<PitchShiftDelayScreen>("<pitchshiftdelayscreen>" + ScreenParams({1, 2, 1, 2, 5, 6, 7, 7, 8})
                                                    + "</pitchshiftdelayscreen>");
    RenderFrame();
    EXPECT_EQ(Pixel(32, Row(32.0)), kLine) << "the base line";
    EXPECT_EQ(Pixel(32, Row(5.0)), kLine) << "the grid line at the bottom margin";
    EXPECT_EQ(Pixel(32, Row(57.0)), kLine) << "the grid line at the top margin";
    EXPECT_EQ(Pixel(1, Row(32.0)), kCurve) << "the first echo";
    EXPECT_EQ(Pixel(63, Row(32.0)), kCurve) << "the last echo at the right edge";
    EXPECT_TRUE(IsBlack(Pixel(1, Row(34.0)))) << "no halo without an offset";

    mModel.HostChange(8, 1.0f);
    EXPECT_FALSE(screen->IsGeometryDirty()) << "the offset needs no rebuild";
    RenderFrame();
    EXPECT_FALSE(IsBlack(Pixel(1, Row(34.0)))) << "the halo reaches above the dot";
}

TEST_F(TimeScreensRenderTest, ReverbTailFallsToTheFloorAtThirtyPercentOverADampedFill)
{
    // 64 x 64: margins 5.12 and 9.6, a drawing area of 53.76 x 44.8. Size 1, decay 0, damping 1.
    mModel.mParameters[1].mValue = 1.0f;
    mModel.mParameters[4].mValue = 1.0f;
    const auto screen = Make<ReverbScreen>("<reverbscreen>" + ScreenParams({1, 2, 2, 4}) + "</reverbscreen>");
    RenderFrame();
    const std::vector<int> floor = CurveRows(40);
    ASSERT_FALSE(floor.empty());
    // The tail ends at 5.12 + 0.3 * 53.76 = 21.2, so column 40 is well past it and the curve there
    // lies on the floor.
    EXPECT_NEAR((floor.front() + floor.back()) / 2.0, 63.0 - 9.6, 1.5) << "past the tail: on the floor";
    EXPECT_TRUE(CurveBetween(7, Row(56.0), Row(40.0))) << "the tail starts near the top";
    EXPECT_FALSE(IsBlack(Pixel(8, Row(38.0)))) << "the fill under the tail";
    EXPECT_GT(Pixel(8, Row(38.0)).getGreen(), Pixel(8, Row(14.0)).getGreen()) << "fading towards the floor";
    EXPECT_TRUE(IsBlack(Pixel(40, Row(30.0)))) << "nothing above the floor past the tail";
}

TEST_F(TimeScreensRenderTest, FlangerCopiesAreTheMinimumGapApartWithoutDelayAndTheWaveGapAtFull)
{
    // 64 wide: wave gap 19.2, minimum gap 3.2, a period of 44.8 whose crest is 11.2 in.
    struct Case
    {
        float delay;
        int firstCrest;
        int secondCrest;
        // A column where neither copy comes near the top. At delay 0 it is to the right of both
        // crests, not between them.
        int between;
    };
    // The pair stays centred on 20.8: with a gap of 3.2 the crests are at 19.2 and 22.4, with a
    // gap of 19.2 at 11.2 and 30.4.
    const Case cases[] = {{0.0f, 19, 22, 40}, {1.0f, 11, 30, 20}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.delay);
        mModel.mParameters[1].mValue = c.delay;
        const auto screen = Make<FlangerScreen>("<flangerscreen>" + ScreenParams({1, 1, 2, 2}) + "</flangerscreen>");
        RenderFrame();
        EXPECT_TRUE(CurveBetween(c.firstCrest, 3, 8)) << "the first copy's crest";
        EXPECT_TRUE(CurveBetween(c.secondCrest, 3, 8)) << "the second copy's crest";
        EXPECT_FALSE(CurveBetween(c.between, 3, 8));
    }
}

TEST_F(TimeScreensRenderTest, FlangerAndChorusLeaveTheMatrixStackLevelWithOrWithoutAFill)
{
    mModel.mParameters[1].mValue = 1.0f; // a crest at x 11 for both
    const std::vector<std::int32_t> ids {1, 1, 2, 2, 5, 6, 6};
    for (const bool built : {false, true})
        for (const bool chorus : {false, true})
        {
            SCOPED_TRACE(std::string(chorus ? "chorus" : "flanger") + (built ? " with its wave" : " without a wave"));
            // The base pointer can hold both kinds, as the chorus screen derives from the flanger.
            // The unbuilt branch needs its cast because neither Unbuilt type converts to the
            // other, which leaves ?: without a common type.
            std::unique_ptr<FlangerScreen> screen;
            if (built)
                screen = chorus ? std::make_unique<WisteriaChorusScreen>("S", &mModel, ids)
                                : std::make_unique<FlangerScreen>("S", &mModel, ids);
            else
                screen = chorus ? std::unique_ptr<FlangerScreen>(std::make_unique<Unbuilt<WisteriaChorusScreen>>("S", &mModel, ids))
                                : std::make_unique<Unbuilt<FlangerScreen>>("S", &mModel, ids);
            // The screen is made without Make, so the model's values and the curve colour have to
            // be put in by hand before it is shown.
            screen->UpdateViewFromModelAll();
            screen->GetForeground().SetColour(kCurve);
            Show(*screen);
            // The depth is compared with the one before drawing rather than with a fixed number;
            // two frames let a leaked push add up.
            const GLint before = StackDepth();
            RenderFrame();
            RenderFrame();
            EXPECT_EQ(StackDepth(), before) << "every push popped";
            EXPECT_EQ(CurveBetween(11, 3, 8), built) << "the wave is drawn once it is built";
        }
}

TEST_F(TimeScreensRenderTest, ChorusFaintCopiesSpreadWithTheDepthInTheDepthColour)
{
    // The second wave's crest at 19.2 + 11.2; at full depth the copies are 2.69 apart.
    mModel.mParameters[1].mValue = 1.0f;
    const std::string xml = R"(<wisteriachorusscreen depth-color="FFFF0000">)" + ScreenParams({1, 2, 1, 2, 5, 6, 6})
                            + "</wisteriachorusscreen>";
    const auto screen = Make<WisteriaChorusScreen>(xml);
    // Looks for a clearly red pixel near the top of the frame, where a crest is; the limit of 100
    // leaves room for the copies being faint.
    const auto redAt = [this](int x) {
        for (int y = 2; y <= 9; ++y)
            if (Pixel(x, y).getRed() > 100 && Pixel(x, y).getRed() > Pixel(x, y).getGreen())
                return true;
        return false;
    };
    RenderFrame();
    EXPECT_FALSE(redAt(41)) << "no depth: the copies lie on the second wave";
    EXPECT_TRUE(CurveBetween(11, 3, 8)) << "the first wave at x offset 0";
    mModel.HostChange(6, 1.0f);
    RenderFrame();
    // The second crest is at 30.4 and four steps are 4 * 2.69 = 10.8, which gives about 41.2 and
    // 19.6.
    EXPECT_TRUE(redAt(41)) << "four steps to the right of the second crest";
    EXPECT_TRUE(redAt(19)) << "four steps to the left";
}

TEST_F(TimeScreensRenderTest, UnisonBarsRiseTowardsTheMiddleAndTheBlendRaisesThemAll)
{
    // One voice, full detune: bars at 2.84, 31 and 59.16, three pixels wide; the outer ones a
    // fifth of 58.88 high, the middle one full.
    mModel.mParameters[2].mValue = 1.0f;
    const auto screen = Make<UnisonScreen>("<unison-screen>" + ScreenParams({1, 1, 2, 2, 3}) + "</unison-screen>");
    RenderFrame();
    EXPECT_FALSE(IsBlack(Pixel(32, Row(30.0)))) << "the middle bar";
    // Column 4 lies in the outer bar from 2.84 to 5.84. A fifth of 58.88 is 11.8, so height 8 is
    // inside the bar and height 30 far above it.
    EXPECT_FALSE(IsBlack(Pixel(4, Row(8.0)))) << "the foot of an outer bar";
    EXPECT_TRUE(IsBlack(Pixel(4, Row(30.0)))) << "above an outer bar";
    EXPECT_TRUE(IsBlack(Pixel(16, Row(8.0)))) << "between the bars";
    EXPECT_GT(Pixel(32, Row(8.0)).getGreen(), Pixel(32, Row(50.0)).getGreen()) << "fading upwards";
    mModel.HostChange(3, 1.0f);
    RenderFrame();
    EXPECT_FALSE(IsBlack(Pixel(4, Row(30.0)))) << "full blend: every bar full";
}

TEST_F(TimeScreensRenderTest, StereoFanWidensFromASliverToAHalfEllipse)
{
    // Bottom centre (32, 12.8), radii 26.88 and 38.4.
    const auto screen = Make<StereoPanScreen>("<stereopanscreen>" + ScreenParams({1, 1}) + "</stereopanscreen>");
    RenderFrame();
    EXPECT_EQ(Pixel(31, Row(2.0)), kLine) << "the centre line over the full height";
    EXPECT_TRUE(IsBlack(Pixel(12, Row(16.0)))) << "a sliver";
    mModel.HostChange(1, 1.0f);
    RenderFrame();
    // Inside the ellipse: 20 left and 3.2 up gives (20 / 26.88)^2 + (3.2 / 38.4)^2 = 0.56, below
    // 1. Height 8 is under the base at 12.8.
    EXPECT_FALSE(IsBlack(Pixel(12, Row(16.0)))) << "the fill";
    EXPECT_TRUE(IsBlack(Pixel(12, Row(8.0)))) << "nothing under the fan's base";
    // At 8 right of the centre the arc is 12.8 + 38.4 * sqrt(1 - (8 / 26.88)^2) = 49.5 high,
    // between the two limits.
    EXPECT_TRUE(CurveBetween(40, Row(52.0), Row(47.0))) << "the arc near its top";
}

} // namespace
