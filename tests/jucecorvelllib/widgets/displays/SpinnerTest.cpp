/*
 * Builds spinners from XML and checks their period, timer, angle and painted result. The period
 * gives an angle step, a tick adds that step to the rotation held by the text part, and painting
 * applies the rotation to the text or, when there is no text, to the background picture. The tests
 * call timerCallback themselves, so a tick happens exactly when a test asks for one and no message
 * loop has to run. Angles are in radians, and pixel tests take snapshots of a 40 x 40 component.
 */
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/actions/ActionsTestSupport.h"
#include "tests/jucecorvelllib/widgets/sliders/SliderImageFolder.h"
#include "tests/support/LogCapture.h"

#include "jucecorvelllib/src/widgets/displays/Spinner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;

constexpr float kPi = juce::MathConstants<float>::pi;

// The angle is kept in the text part even when the spinner shows only a picture, so this one
// reading serves both cases.
float Angle(Spinner& spinner)
{
    return spinner.GetTextPart().GetRotationAngle();
}

class SpinnerTest : public ::testing::Test
{
protected:
    // The attributes are pasted in front of the closing slash, so they must be well-formed XML. A
    // failed build is reported without stopping here, because a function returning a reference
    // cannot use a fatal assertion.
    Spinner& Build(const std::string& attributes)
    {
        const auto built = mView.Build("<spinner title=\"S\" x=\"0\" y=\"0\" w=\"40\" h=\"40\" " + attributes + "/>", "");
        EXPECT_FALSE(built.Failed()) << built.mError;
        return mView.Find<Spinner>("S");
    }

    // Declared before the view so that JUCE is initialised before any component exists and shut
    // down after the last one is gone.
    juce::ScopedJuceInitialiser_GUI mJuce;
    ActionsView mView;
};

// The step is 2 pi x 0.02 s / period. A period of 2 * 0.25 = 0.5 s gives 0.2513, and 4 s gives
// 0.0314 even though that spinner stands still: the step does not depend on spinning.
TEST_F(SpinnerTest, ThePeriodSetsTheStepOfEachTick)
{
    struct Row
    {
        const char* attributes;
        bool spinning;
        float step;
    };
    const Row rows[] = {
        // One turn a second: 2 pi x 20 ms.
        {"period=\"1\"", true, 0.12566371f},
        {"period=\"2 * 0.25\" spinning=\"1\"", true, 0.25132742f},
        {"period=\"4\" spinning=\"false\"", false, 0.031415928f},
        // Backwards.
        {"period=\"-1\" spinning=\"true\"", true, -0.12566371f},
    };
    for (const Row& row : rows)
    {
        // A new view for each row keeps the title S unique and carries no state over from the row
        // before.
        ActionsView view;
        const auto built = view.Build(std::string("<spinner title=\"S\" x=\"0\" y=\"0\" w=\"40\" h=\"40\" ") + row.attributes + "/>", "");
        ASSERT_FALSE(built.Failed()) << built.mError;
        const Spinner& spinner = view.Find<Spinner>("S");
        EXPECT_EQ(spinner.IsSpinning(), row.spinning) << row.attributes;
        EXPECT_FLOAT_EQ(spinner.GetAngleStep(), row.step) << row.attributes;
    }
}

// The period has no default, and giving another attribute does not make up for its absence. It is
// read as an expression, so "1 +" fails in the parser.
TEST_F(SpinnerTest, BadAttributesStopTheBuild)
{
    struct Row
    {
        const char* attributes;
        const char* error;
    };
    const Row rows[] = {
        {"", "Attribute (period) required not defined"},
        {"spinning=\"1\"", "Attribute (period) required not defined"},
        {"period=\"1\" spinning=\"maybe\"", "Invalid argument for attribute spinning"},
        {"period=\"1 +\"", "Unexpected end in expression"},
    };
    for (const Row& row : rows)
    {
        ActionsView view;
        const auto built = view.Build(std::string("<spinner title=\"S\" x=\"0\" y=\"0\" w=\"40\" h=\"40\" ") + row.attributes + "/>", "");
        ASSERT_TRUE(built.Failed()) << row.attributes;
        EXPECT_NE(built.mError.find(row.error), std::string::npos) << built.mError;
    }
}

TEST_F(SpinnerTest, EachTickTurnsTheDrawableAndWrapsAtAFullTurn)
{
    Spinner& spinner = Build("period=\"1\"");
    spinner.timerCallback();
    spinner.timerCallback();
    EXPECT_NEAR(Angle(spinner), 2.0f * 0.12566371f, 1e-6f);
    EXPECT_EQ(spinner.GetTextPart().GetRotationType(), 0);
    // 6.2 + 0.1257 = 6.3257 passes 2 pi (6.2832), so the tick must leave about 0.0425 and not the
    // running sum.
    spinner.GetTextPart().SetRotationAngle(6.2f);
    spinner.timerCallback();
    EXPECT_NEAR(Angle(spinner), 6.2f + 0.12566371f - 2.0f * kPi, 1e-5f);
}

TEST_F(SpinnerTest, AZeroPeriodLeavesTheDrawableStill)
{
    // The capture has to exist before the build, since the message is expected without a single
    // tick having run.
    LogCapture log({"gui error"});
    Spinner& spinner = Build("period=\"0\"");
    EXPECT_EQ(spinner.GetAngleStep(), 0.0f);
    EXPECT_TRUE(log.HasLine("gui", "error", "S: a spinner period of 0 s cannot turn")) << log.AllLines();
    for (int tick = 0; tick < 3; ++tick)
        spinner.timerCallback();
    EXPECT_EQ(Angle(spinner), 0.0f) << "an infinite step would leave no angle at all";
}

TEST_F(SpinnerTest, StoppingShowsTheDrawableUprightAndStartingWaitsForVisibility)
{
    Spinner& spinner = Build("period=\"1\"");
    const auto setSpinning = GetSlotOf<void(int)>(spinner, "SetSpinning");
    ASSERT_TRUE(setSpinning);
    spinner.timerCallback();
    // A type other than 0 is set on purpose, so that the check after stopping shows that the type
    // is reset along with the angle.
    spinner.GetTextPart().SetRotationType(1);
    ASSERT_NE(Angle(spinner), 0.0f);

    setSpinning(0);
    EXPECT_FALSE(spinner.IsSpinning());
    EXPECT_FALSE(spinner.isTimerRunning());
    EXPECT_EQ(Angle(spinner), 0.0f);
    EXPECT_EQ(spinner.GetTextPart().GetRotationType(), 0);

    // The wish to spin and the running timer are separate states: a hidden spinner records the
    // first and leaves the second off.
    spinner.setVisible(false);
    setSpinning(1);
    EXPECT_TRUE(spinner.IsSpinning());
    EXPECT_FALSE(spinner.isTimerRunning()) << "hidden: nothing starts";
    spinner.setVisible(true);
    setSpinning(1);
    EXPECT_TRUE(spinner.isTimerRunning());
    // Hiding stops the timer and keeps the angle.
    spinner.timerCallback();
    // One tick after the restart has moved the angle away from 0, so equality after hiding tells
    // keeping from resetting.
    const float angle = Angle(spinner);
    spinner.setVisible(false);
    EXPECT_FALSE(spinner.isTimerRunning());
    EXPECT_EQ(Angle(spinner), angle);
}

TEST_F(SpinnerTest, AQuarterTurnStandsTheGlyphUpright)
{
    Spinner& spinner = Build("period=\"1\" text=\"------\" text-fontsize=\"16\" text-color=\"FFFFFFFF\"");
    // The limit of 100 on alpha accepts antialiased edges of the white dashes while ignoring faint
    // traces.
    const auto lit = [&spinner](int x, int y) {
        return spinner.createComponentSnapshot(spinner.getLocalBounds()).getPixelAt(x, y).getAlpha() > 100;
    };
    // Counts hits at eight places, 6 to 34 in steps of 4, along the middle row or column. Three
    // neighbouring pixels are tried at each place, so a glyph lying one pixel off centre still
    // counts.
    const auto litAcross = [&](bool horizontal) {
        int count = 0;
        for (int d = 6; d <= 34; d += 4)
            count += (horizontal ? lit(d, 20) || lit(d, 21) || lit(d, 19) : lit(20, d) || lit(21, d) || lit(19, d)) ? 1 : 0;
        return count;
    };
    // Up to two hits are allowed across the dashes, because the line of text itself passes through
    // the centre there.
    EXPECT_GE(litAcross(true), 4);
    EXPECT_LE(litAcross(false), 2);
    // One step short of a quarter turn, so that the tick lands on pi / 2 and the painted result
    // comes from the tick's own angle.
    spinner.GetTextPart().SetRotationAngle(kPi / 2.0f - 0.12566371f);
    spinner.timerCallback();
    EXPECT_LE(litAcross(true), 2);
    EXPECT_GE(litAcross(false), 4);
}

TEST_F(SpinnerTest, APictureTurnsWithTheAngleUnlessATextTurnsInstead)
{
    SliderImageFolder images;
    juce::Image halves(juce::Image::ARGB, 40, 40, true);
    {
        // The inner block destroys the Graphics before the image is written out, so the drawing is
        // finished by then.
        juce::Graphics g(halves);
        g.setColour(juce::Colours::red);
        g.fillRect(0, 0, 20, 40);
        g.setColour(juce::Colours::blue);
        g.fillRect(20, 0, 20, 40);
    }
    images.WriteImage("images/halves.png", halves);
    struct Row
    {
        const char* attributes;
        float angle;
        juce::Point<int> probe;
        juce::Colour colour;
    };
    // Probes lie 3 pixels from an edge, well away from the line between the two colours and from
    // the small glyph in the middle. At pi the halves swap sides, so the left probe turns from red
    // to blue.
    const Row rows[] = {
        {"", 0.0f, {3, 20}, juce::Colours::red},
        {"", kPi, {3, 20}, juce::Colours::blue},
        {"", kPi / 2.0f, {20, 3}, juce::Colours::red}, // a quarter turn clockwise: the left half on top
        {"", kPi / 2.0f, {20, 37}, juce::Colours::blue},
        // The glyph turns by itself; the picture under it stays as it is.
        {R"(text="x" text-fontsize="6" text-color="FFFFFFFF")", kPi, {3, 20}, juce::Colours::red},
    };
    for (const Row& row : rows)
    {
        ActionsView view;
        const auto built = view.Build(std::string(R"(<spinner title="S" x="0" y="0" w="40" h="40" period="1" bg-image="images/halves.png" )")
                                      + row.attributes + "/>", "");
        ASSERT_FALSE(built.Failed()) << built.mError;
        Spinner& spinner = view.Find<Spinner>("S");
        spinner.GetTextPart().SetRotationAngle(row.angle);
        // Scale 1 makes image pixels match component coordinates, whatever the display's scale is.
        const juce::Image shot = spinner.createComponentSnapshot(spinner.getLocalBounds(), false, 1.0f);
        EXPECT_EQ(shot.getPixelAt(row.probe.x, row.probe.y), row.colour)
            << row.attributes << " at " << row.angle << " probe " << row.probe.toString();
    }
}

} // namespace
