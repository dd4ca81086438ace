// The live clock over a test parameter: its trail of angles (wrapping, stepping back, the
// 16-entry limit) and what it draws (the hand at the value's angle, the faded trail).

#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/ComponentsViewBuild.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"

#include "jucecorvelllib/src/widgets/displays/LiveClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;

// One turn in radians. The trail is compared in turns times this value because GetAngles returns
// radians.
constexpr double kTurn = 6.2831855;

class LiveClockTest : public ComponentsViewTest<>
{
protected:
    LiveClockTest() : ComponentsViewTest("liveclock") { mModel.mParameters[1].mName = "Phase"; }

    LiveClock& Built()
    {
        // Each call builds a new clock, whose trail starts empty. The two colours are pure blue
        // and pure red so that a blend of face and hand can be read from the channels.
        const auto built = Build(R"(<liveclock title="Clock" param="1" x="0" y="0" w="100" h="100" bg-color="ff0000ff" fg-color="ffff0000"/>)");
        // Throws because a function that returns a reference cannot use an assertion; googletest
        // reports the exception as a failure.
        if (built.Failed())
            throw std::runtime_error(built.mError);
        return FindBuilt<LiveClock>(*mBuilder, "Clock");
    }

    void Play(const std::vector<float>& values)
    {
        for (const float value : values)
            mModel.HostChange(1, value);
    }
};

TEST_F(LiveClockTest, TheTrailContinuesAcrossAWrapAndKeepsSixteenAngles)
{
    // When a value is smaller than the one before, the older angles move back by one turn, so the
    // trail falls steadily from newest to oldest. For 0.9, 0.1, 0.05: at 0.1 the 0.9 becomes -0.1;
    // at 0.05 the two older ones become -0.9 and -1.1.
    const struct
    {
        const char* what;
        std::vector<float> values;
        std::vector<double> angles; // in turns, newest first
    } rows[] = {
        {"created empty", {}, {}},
        {"forwards", {0.1f, 0.2f}, {0.2, 0.1}},
        {"across 12 o'clock", {0.95f, 0.05f}, {0.05, -0.05}},
        {"a step back moves the older trail a turn back", {0.5f, 0.25f}, {0.25, -0.5}},
        {"forwards after a wrap", {0.9f, 0.1f, 0.2f}, {0.2, 0.1, -0.1}},
        {"two steps back", {0.9f, 0.1f, 0.05f}, {0.05, -0.9, -1.1}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        LiveClock& clock = Built();
        Play(row.values);
        ASSERT_EQ(clock.GetAngles().size(), row.angles.size());
        for (std::size_t i = 0; i < row.angles.size(); ++i)
            EXPECT_NEAR(clock.GetAngles()[i], row.angles[i] * kTurn, 1e-5) << i;
    }

    LiveClock& clock = Built();
    // One value more than the trail holds. They rise from 0.01 to 0.17, so no turn is subtracted
    // and the dropped angle can be told by its value.
    std::vector<float> seventeen;
    for (int i = 0; i < 17; ++i)
        seventeen.push_back(0.01f * static_cast<float>(i + 1));
    Play(seventeen);
    ASSERT_EQ(clock.GetAngles().size(), 16u);
    EXPECT_NEAR(clock.GetAngles().front(), 0.17 * kTurn, 1e-5);
    EXPECT_NEAR(clock.GetAngles().back(), 0.02 * kTurn, 1e-5); // 0.01 went
}

TEST_F(LiveClockTest, TheHandPointsAtTheValuesAngle)
{
    const juce::Colour hand(0xffff0000);
    const juce::Colour face(0xff0000ff);
    // Value 0 points to 12 o'clock and angles run clockwise around (50, 50), so 0.25 points to 3
    // o'clock at (80, 50). The other two points show that the hand is drawn in one direction only.
    const struct
    {
        float value;
        juce::Point<int> onHand;
        std::vector<juce::Point<int>> offHand;
    } rows[] = {
        {0.25f, {80, 50}, {{20, 50}, {50, 80}}},
        {0.5f, {50, 80}, {{80, 50}, {20, 50}}},
        {0.75f, {20, 50}, {{80, 50}, {50, 80}}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.value);
        LiveClock& clock = Built();
        EXPECT_EQ(PaintOverBlack(clock).getPixelAt(80, 50), face); // no angle yet: no hand
        Play({row.value});
        const juce::Image image = PaintOverBlack(clock);
        EXPECT_EQ(image.getPixelAt(row.onHand.x, row.onHand.y), hand);
        for (const auto& point : row.offHand)
            EXPECT_EQ(image.getPixelAt(point.x, point.y), face) << point.toString();
        // The 12 o'clock mark: the face darkened to 5/7, outside the hand.
        EXPECT_EQ(image.getPixelAt(50, 20), juce::Colour(0xff0000b6));
        EXPECT_EQ(image.getPixelAt(2, 2), juce::Colour(0xff000000)); // outside the dial
    }
}

TEST_F(LiveClockTest, TheTrailFadesTowardsTheOldestAngle)
{
    LiveClock& clock = Built();
    // Sweeps the quarter from 12 to 3 o'clock. (68, 32) lies halfway through it, so half red over
    // blue gives about 128 and 127; (32, 68) is opposite.
    Play({0.0f, 0.25f});
    const juce::Image image = PaintOverBlack(clock);
    // The quarter between the two angles, half the hand's alpha over the face.
    const juce::Colour trail = image.getPixelAt(68, 32);
    EXPECT_NEAR(trail.getRed(), 128, 2);
    EXPECT_NEAR(trail.getBlue(), 127, 2);
    EXPECT_EQ(image.getPixelAt(32, 68), juce::Colour(0xff0000ff)); // the quarter not swept
}

TEST_F(LiveClockTest, ItListsTheSmartComponentAttributesUnderItsOwnName)
{
    EXPECT_EQ(Built().GetAttributesTable().GetName(), "liveclock");
    // An attribute shared by smart components, found in the table that carries the clock's own
    // name.
    EXPECT_NE(Built().GetAttributesTable().FindEntry("bg-color"), nullptr);
}

} // namespace
