/*
 * Tests a fader that also draws a marker where a random deviation would take its value. Most tests
 * store the four parameters with Set, build the slider from XML, announce changes through
 * HostChange and then look at single pixels or at the random state. The pixel rows follow from the
 * cursor formula, y = 5 + (1 - v) * 190, so changing the slider's size or the fader size moves
 * every expected row. The remaining tests cover hit testing, popup position, stepping, the wheel
 * and a press on the track.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/widgets/sliders/FeatureTestSupport.h"

#include "jucecorvelllib/src/widgets/sliders/features/WithFaderRandom.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace
{

namespace JCL = Corvell::JuceCorvellLib;
using JCL::WithFaderRandom;
using namespace KeystrandTest;

// Has to stay equal to the fader-color that CreateRandom puts into the XML, since the cursor
// pixels are compared with it exactly.
constexpr juce::uint32 kRed = 0xFFFF0000;

/** A 40 x 200 random fader over the plain base: value 1, amount 2, deviation 3, lock 4; a red
    10 px cursor whose centre sits at y = 5 + (1 - v) * 190. */
class RandomFaderCompositionTest : public FeatureFixture
{
protected:
    // Attributes go in as raw XML before the tag is closed. The titles of the three children
    // decide which parameter plays which role.
    std::unique_ptr<ISlider> CreateRandom(const std::string& attributes, const std::string& view = "slider")
    {
        return Create("<" + view + R"( type="randomfader" param="1" fader-size="10" fader-color="#FFFF0000" )"
                      + attributes + R"(><multiple_params param="2" title="rand-amount"/>
            <multiple_params param="3" title="deviation"/><multiple_params param="4" title="rand-lock"/></)"
                      + view + ">");
    }
    // Stores the values straight in the model without telling a slider. Tests that depend on the
    // amount, deviation or lock therefore send HostChange for them once the slider exists.
    void Set(float value, float amount, float deviation, float lock)
    {
        auto& parameters = mBench.mModel.mParameters;
        parameters[1].mValue = value;
        parameters[2].mValue = amount;
        parameters[3].mValue = deviation;
        parameters[4].mValue = lock;
    }
    // The cast to a reference throws std::bad_cast if the slider lacks the random feature, so a
    // wrong type fails the test instead of giving a null pointer.
    static WithFaderRandom& Random(ISlider& slider) { return dynamic_cast<WithFaderRandom&>(slider); }
};

TEST_F(RandomFaderCompositionTest, AReversedSliderMirrorsTheRandomParameters)
{
    Set(0.5f, 0.0f, 0.5f, 0.0f);
    const auto slider = CreateRandom(R"(reverse="1")");
    WithFaderRandom& random = Random(*slider);
    mBench.mModel.HostChange(2, 0.2f);
    EXPECT_FLOAT_EQ(random.mAmount, 0.8f);
    mBench.mModel.HostChange(3, 0.25f);
    EXPECT_FLOAT_EQ(random.mDeviation, 0.5f);
    mBench.mModel.HostChange(4, 0.4f);
    EXPECT_TRUE(random.mLocked) << "0.6 as shown";
    mBench.mModel.HostChange(4, 0.5f);
    EXPECT_FALSE(random.mLocked) << "exactly 0.5 is not locked";
}

TEST_F(RandomFaderCompositionTest, WithoutColourAmountOrWithALockOnlyTheFaderIsDrawn)
{
    struct Row
    {
        const char* attributes;
        float amount, lock;
    };
    const Row rows[] = {
        {R"(rand-default-value="0.3")", 0.3f, 0.0f}, // no "rand-color"
        {R"(rand-color="#FF0000FF")", 0.0f, 0.0f},
        {R"(rand-color="#FF0000FF")", 0.3f, 1.0f},
    };
    for (const Row& row : rows)
    {
        Set(0.5f, row.amount, 0.5f, row.lock);
        const auto slider = CreateRandom(row.attributes);
        mBench.mModel.HostChange(2, row.amount);
        mBench.mModel.HostChange(4, row.lock);
        // At value 0.5 the cursor's centre is at 5 + 0.5 x 190 = 100. The rows 60 and 140 stand
        // for about 0.71 and 0.29, inside the band that would be drawn if one were.
        EXPECT_EQ(PixelAt(*slider, 20, 100).getARGB(), kRed) << row.attributes;
        // Inside the band an amount of 0.3 would give (0.2 .. 0.8), away from the cursor.
        EXPECT_EQ(PixelAt(*slider, 20, 60).getARGB(), 0u) << row.attributes << " " << row.amount;
        EXPECT_EQ(PixelAt(*slider, 20, 140).getARGB(), 0u) << row.attributes << " " << row.amount;
    }
}

TEST_F(RandomFaderCompositionTest, TheMarkerSitsAtTheRandomisedValue)
{
    struct Row
    {
        const char* attributes;
        float value, amount, deviation; // parameter values; deviation 1 is the parameter at 1
        int markerY;                    // a row inside the 2 px marker
    };
    // The deviation parameter is first spread to -1 to 1, so 1 pushes fully up and 0.25 gives
    // -0.5. With scaling on, a full push at amount 0.5 adds 0.5; with it off it adds a whole 1.0.
    // The row then follows from the cursor formula: 0.7 gives 5 + 0.3 x 190 = 62.
    const Row rows[] = {
        {R"(scaled-rand-amount="1")", 0.2f, 0.5f, 1.0f, 61},  // 0.2 + 0.5: centre 62
        {R"(scaled-rand-amount="0")", 0.2f, 0.5f, 1.0f, 4},   // 1.2 clamped to 1: centre 5
        // the triangle's top end, 0.5 x (1 - 0.5), scaled: 0.625, centre 76.25
        {R"(triangle-random="1")", 0.5f, 0.5f, 1.0f, 76},
        {R"(scaled-rand-amount="1")", 0.5f, 0.5f, 0.25f, 147}, // -0.5 x 0.5: 0.25, centre 147.5
    };
    for (const Row& row : rows)
    {
        Set(row.value, row.amount, row.deviation, 0.0f);
        // The background band is switched off so that the probed pixel holds the marker alone.
        const auto slider = CreateRandom(std::string(R"(rand-color="#FF0000FF" show-random-background="0" )")
                                         + row.attributes);
        mBench.mModel.HostChange(2, row.amount);
        mBench.mModel.HostChange(3, row.deviation);
        const juce::Colour marker = PixelAt(*slider, 20, row.markerY);
        // The fader colour at alpha 0.3 (76) over nothing.
        EXPECT_NEAR(marker.getAlpha(), 76, 2) << row.attributes << " " << row.value;
        // The rand-color is blue, so a red pixel without blue shows that the marker takes the
        // fader's colour. Red may fall a little short of 255 because of rounding at low alpha.
        EXPECT_GT(marker.getRed(), 200) << row.attributes << " " << row.value;
        EXPECT_EQ(marker.getBlue(), 0) << row.attributes << " " << row.value;
    }
}

TEST_F(RandomFaderCompositionTest, OnADiscreteParameterTheMarkerSnapsToAValue)
{
    mBench.mModel.mParameters[1].mItems = {"a", "b", "c", "d", "e"};
    Set(0.1f, 0.5f, 1.0f, 0.0f);
    // No scaled-rand-amount is given, and the expected 0.1 + 0.5 shows that scaling is on by
    // default.
    const auto slider = CreateRandom(R"(rand-color="#FF0000FF" show-random-background="0")");
    mBench.mModel.HostChange(2, 0.5f);
    mBench.mModel.HostChange(3, 1.0f);
    // 0.1 + 0.5 = 0.6 lies in value 3 of 5, drawn at 0.75: centre 52.5, not at 0.6 (centre 81).
    EXPECT_NEAR(PixelAt(*slider, 20, 52).getAlpha(), 76, 2);
    EXPECT_EQ(PixelAt(*slider, 20, 81).getAlpha(), 0);
}

TEST_F(RandomFaderCompositionTest, AValueOrDeviationThatIsNoNumberDrawsNoMarker)
{
    // On a discrete parameter the marker's position is snapped through an integer: a NaN there
    // came out as the first value, drawn at the bottom (centre 195).
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Row
    {
        float value, deviation;
    };
    // One NaN in either input is enough to spoil the sum, so each is tried alone. In the second
    // row the cursor's own value is NaN, and the pixel must stay clear of the cursor as well.
    const Row rows[] = {{0.5f, kNaN}, {kNaN, 1.0f}};
    mBench.mModel.mParameters[1].mItems = {"a", "b", "c", "d", "e"};
    for (const Row& row : rows)
    {
        Set(row.value, 0.5f, row.deviation, 0.0f);
        const auto slider = CreateRandom(R"(rand-color="#FF0000FF" show-random-background="0")");
        mBench.mModel.HostChange(2, 0.5f);
        mBench.mModel.HostChange(3, row.deviation);
        EXPECT_EQ(PixelAt(*slider, 20, 195).getAlpha(), 0) << row.value << " " << row.deviation;
    }
}

TEST_F(RandomFaderCompositionTest, TheFaderAnswersTheHitTestTheTooltipAndNothingElse)
{
    Set(0.5f, 0.0f, 0.5f, 0.0f);
    // With the attribute set, only the cursor takes hits. At 0.5 it covers y = 95 to 105, so 100
    // hits and 30 misses until mSkipAlphaHitTest turns the check off.
    const auto cursorOnly = CreateRandom(R"(enable-hit-test="1")");
    EXPECT_TRUE(cursorOnly->hitTest(20, 100)) << "on the cursor";
    EXPECT_FALSE(cursorOnly->hitTest(20, 30)) << "on the track only";
    cursorOnly->mSkipAlphaHitTest = true;
    EXPECT_TRUE(cursorOnly->hitTest(20, 30)) << "the switch lets every point hit";

    const auto plain = Create(R"(<slider param="1"/>)");
    const auto untracked = CreateRandom("");
    EXPECT_EQ(untracked->GetPopupPosition(), plain->GetPopupPosition());
    // Tracking moves the popup to the cursor's centre, 5 + 0.5 x 190 = 100. Without it the
    // position equals that of a plain slider.
    const auto tracked = CreateRandom(R"(fader-tooltip-tracking="1")");
    EXPECT_EQ(tracked->GetPopupPosition().second, 100) << "at the cursor's centre";

    ISlider& base = *untracked;
    // A drag step is plain addition, 0.3 + 0.25 = 0.55, with no new anchor asked for, and the
    // wheel below is left unhandled.
    const JCL::DragStepResult step = base.ValueAfterDragStep(0.3f, 0.25f, 1);
    EXPECT_FLOAT_EQ(step.value, 0.55f);
    EXPECT_FALSE(step.reanchor);
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = 0.5f;
    int paramRef = 1;
    EXPECT_FALSE(base.OnMouseWheel(At(*untracked, 20.0f, 100.0f), wheel, paramRef));
}

TEST_F(RandomFaderCompositionTest, APressOnTheTrackJumpsToThePressedValue)
{
    Set(0.5f, 0.0f, 0.5f, 0.0f);
    const auto slider = CreateRandom("");
    slider->mouseDown(At(*slider, 20.0f, 150.0f, LeftButton()));
    slider->mouseUp(At(*slider, 20.0f, 150.0f, LeftButton()));
    // A press is mapped over the full height, 1 - 150 / 200 = 0.25. The drawing formula, which
    // leaves out half a cursor at each end, would give about 0.237 for the same row, and the
    // tolerance tells the two apart.
    EXPECT_NEAR(mBench.mModel.mParameters[1].mValue, 0.25f, 1e-6);
}

} // namespace
