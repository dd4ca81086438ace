#include "tests/jucecorvelllib/widgets/editors/adsr/ADSREnvelopeTestSupport.h"

#include "jucecorvelllib/src/Utils/InterpolateCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;

// Without glow and fill, so that only the line and the dot light pixels.
const std::string kPlain = R"(fg-color="ff00ff00" draw-glow="0" fill-below="0" )";

/** Within `tolerance` of `expected` in each channel. */
bool Near(juce::Colour actual, juce::Colour expected, int tolerance = 3)
{
    return std::abs(actual.getRed() - expected.getRed()) <= tolerance
           && std::abs(actual.getGreen() - expected.getGreen()) <= tolerance
           && std::abs(actual.getBlue() - expected.getBlue()) <= tolerance;
}

TEST_F(AdsrEnvelopeTest, CurvedSegmentsFollowTheirCurvatureAndStraightOnesDoNot)
{
    // The decay runs from (72, 32) to (112, 91); its middle column is x 92.
    struct Case
    {
        const char* mName;
        std::string mAttributes;
        float mDecayCurve; // the curvature the decay is drawn with
    };
    const Case cases[] {
        {"straight", "", 0.0f},
        {"fake decay curve", R"(fake-decay-release-curve="-6")", -6.0f},
        {"fake release curve only", R"(fake-release-curve="-6")", 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        ASSERT_FALSE(Build(kPlain + c.mAttributes).Failed());
        const juce::Image image = PaintStage(*mEnvelope);
        const int y = static_cast<int>(std::lround(
            Corvell::JuceCorvellLib::Utils::InterpolateCurve(72.0f, 32.0f, 112.0f, 91.0f, 92.0f, c.mDecayCurve)));
        EXPECT_TRUE(IsLit(image, 92, y)) << "y " << y;
        // The straight line's middle is dark under a bent segment.
        if (c.mDecayCurve != 0.0f)
        {
            EXPECT_FALSE(IsLit(image, 92, 61));
        }
    }
}

TEST_F(AdsrEnvelopeTest, TheStateChoosesColourFillAndGlow)
{
    // A full sustain makes the decay flat on y 32 from x 72 to 112: its top half lies outside the fill.
    AddValue(kSustainId, 1.0f);
    struct Case
    {
        int mState;
        juce::Colour mLine;  // just above the decay line, over black
        juce::Colour mBelow; // under the attack, away from the line and its glow
        bool mGlow;
    };
    const juce::Colour black(0xFF000000u);
    const Case cases[] {
        // The default colour 0x6551D0 at 0.3, no fill.
        {0, black.overlaidWith(juce::Colour(0x4C6551D0u)), black, false},
        // The foreground at alpha 76, its fill at 0.2.
        {1, black.overlaidWith(juce::Colour(0x4C00FF00u)), black.overlaidWith(juce::Colour(0x3300FF00u)), false},
        // The highlight colour at alpha 153, its fill at 0.2.
        {2, black.overlaidWith(juce::Colour(0x990000A8u)), black.overlaidWith(juce::Colour(0x330000A8u)), false},
        // Editing: the foreground itself with its glow, the fill at 0.1.
        {3, juce::Colour(0xFF00FF00u), black.overlaidWith(juce::Colour(0x1A00FF00u)), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mState);
        ASSERT_FALSE(Build(R"(fg-color="ff00ff00" hl-color="ff0000a8" index="1")").Failed());
        GetSlotOf<void(int, int)>(*mEnvelope, "adsrenvelope_status")(0, c.mState);
        const juce::Image image = PaintStage(*mEnvelope);
        EXPECT_TRUE(Near(image.getPixelAt(92, 31), c.mLine)) << ColourText(image.getPixelAt(92, 31));
        EXPECT_TRUE(Near(image.getPixelAt(62, 145), c.mBelow)) << ColourText(image.getPixelAt(62, 145));
        EXPECT_EQ(IsLit(image, 92, 20), c.mGlow);
        EXPECT_FALSE(IsLit(image, 422, 5));
    }
}

TEST_F(AdsrEnvelopeTest, PrettyAlphaFadesTheFillDownwards)
{
    ASSERT_FALSE(Build(R"(fg-color="ff00ff00" draw-glow="0" pretty-alpha="1" pretty-alpha-amount="1")").Failed());
    const juce::Image image = PaintStage(*mEnvelope);
    // Under the decay, at about half and at 0.9 of the height.
    const int upper = image.getPixelAt(92, 85).getGreen();
    const int lower = image.getPixelAt(92, 164).getGreen();
    EXPECT_GT(upper, lower + 20);
    EXPECT_LT(lower, 10);
}

TEST_F(AdsrEnvelopeTest, TheVoiceDotShowsWhereAVoiceIsOnTheEnvelope)
{
    // Without a delay the phase parameter counts from the attack: stage 2 is its item 1.
    const auto phase = [](int stage) { return (static_cast<float>(stage == 0 ? 0 : stage - 1) + 0.5f) / 5.0f; };
    struct Case
    {
        const char* mName;
        int mStage;
        std::vector<std::string> mRoles;
        float mFeedback; // position in the stage, or the voice's level
        int mX, mY;      // the dot's centre; -1: no dot
    };
    const std::vector<Case> cases {
        // Half way through the attack from (32, 150) to (72, 32).
        {"attack by position", 2, {"feedback_current_phase", "feedback_phase_position"}, 0.5f, 52, 91},
        // At level 0.75, 88.5 px up: half way down the decay from (72, 32) to (112, 91).
        {"decay by level", 3, {"feedback_current_phase", "feedback_value"}, 0.75f, 92, 61},
        // A sustained voice at another level than the sustain point: at the point's x.
        {"sustain by level", 4, {"feedback_current_phase", "feedback_value"}, 0.9f, 112, 44},
        {"no stage", 0, {"feedback_current_phase", "feedback_phase_position"}, 0.5f, -1, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        AddValue(kPhaseId, phase(c.mStage), {"Off", "Attack", "Decay", "Sustain", "Release"});
        AddValue(kPhasePositionId, c.mFeedback);
        AddValue(kFeedbackValueId, c.mFeedback);
        ASSERT_FALSE(Build(kPlain, c.mRoles).Failed());
        const juce::Image image = PaintStage(*mEnvelope);
        if (c.mX < 0)
        {
            EXPECT_FALSE(IsLit(image, 46, 91));
            continue;
        }
        // The dot is 25.6 px wide: lit 10 px on each side of its centre, not 16 px away.
        EXPECT_TRUE(IsLit(image, c.mX, c.mY));
        EXPECT_TRUE(IsLit(image, c.mX - 10, c.mY));
        EXPECT_TRUE(IsLit(image, c.mX + 10, c.mY));
        EXPECT_FALSE(IsLit(image, c.mX + 16, c.mY - 16));
    }
}

TEST_F(AdsrEnvelopeTest, BeforeItsFirstLayoutTheEditorDrawsNoStageAndNoCurve)
{
    // Scaled handles above 64 pixels stop the first layout: the positions the host has not
    // sent yet are not computed, and the paint must not take their unset marks as values.
    ASSERT_FALSE(Build(R"(widgets-scale="2")", {"att_curve", "feedback_current_phase"}).Failed());
    const juce::Image image = PaintStage(*mEnvelope);
    EXPECT_FALSE(IsLit(image, 232, 75));
    EXPECT_FALSE(IsLit(image, 52, 91));
}

} // namespace
