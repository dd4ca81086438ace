/*
 * Checks the bar editor through its XML builder, mouse handlers, named slots and paint stage. The
 * fixture gives a bar 10 by 100 pixels, so x / 10 names the bar and 1 - y / 100 its value. Edits
 * run from the widget to the parameter model, where Value reads the stored number and TakeEvents
 * the gestures; HostChange sends values the other way, and GetDisplayedValue tells what a bar
 * shows. Stored and shown values differ for discrete and shifted bars, so many tests check both.
 * Parameters with special values must be added before Make, which fills in the missing ones and
 * drops the events of construction.
 */
#include "tests/jucecorvelllib/widgets/editors/curves/CurveTestSupport.h"

#include "jucecorvelllib/src/widgets/editors/curves/Histogram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::Histogram;

/** Bars bound to parameters 1..N (continuous, at 0), each 10 pixels wide, 100 high. */
class HistogramTest : public CurveWidgetTest
{
protected:
    // Bar i is bound to parameter i + 1, because the ids start at 1 and follow the order of these
    // child elements.
    static std::string Params(int count)
    {
        std::string text;
        for (int i = 1; i <= count; ++i)
            text += R"(<multiple_params param=")" + std::to_string(i) + R"("/>)";
        return text;
    }
    std::unique_ptr<Histogram> Make(int bars, const std::string& attributes = "")
    {
        // A parameter that a test has already added keeps its value, items and default. Adding it
        // again here would put it back to 0 and undo the test's setup.
        for (int i = 1; i <= bars; ++i)
            if (mModel.mParameters.count(i) == 0)
                AddValue(i, 0.0f);
        auto histogram = Histogram::Create(
            Xml(R"(<histogram bars-count=")" + std::to_string(bars) + "\" " + attributes + ">" + Params(bars)
                + "</histogram>"),
            "H", mShared);
        // The pixel positions in the tests rest on this size: x 25 is bar 2, y 80 is value 0.2.
        histogram->setBounds(0, 0, 10 * bars, 100);
        // Events sent while building are dropped, so a later TakeEvents returns just what the test
        // itself caused.
        TakeEvents();
        return histogram;
    }
    /** A press at (x, y), drags through `path`, and the release. */
    static void Drag(Histogram& h, juce::Point<float> from, const std::vector<juce::Point<float>>& path,
                     juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        // The drag and release events also carry the press position, as the events of one
        // continuous drag do. With an empty path the release happens where the press was, which
        // makes a plain click.
        h.mouseDown(Mouse(h, from.x, from.y, mods));
        for (const auto& to : path)
            h.mouseDrag(Mouse(h, to.x, to.y, mods, from));
        const auto end = path.empty() ? from : path.back();
        h.mouseUp(Mouse(h, end.x, end.y, mods, from));
    }
    std::vector<float> Values(int bars)
    {
        std::vector<float> values;
        for (int i = 1; i <= bars; ++i)
            values.push_back(Value(i));
        return values;
    }
    static void ExpectValues(const std::vector<float>& actual, const std::vector<float>& expected, const char* what)
    {
        // The fatal check leaves this helper when the sizes differ, so the loop cannot index past
        // the end of `actual`. The calling test goes on.
        ASSERT_EQ(actual.size(), expected.size()) << what;
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(actual[i], expected[i], 1e-5f) << what << ", bar " << i;
    }
};

TEST_F(HistogramTest, TheElementBuildsOrSaysWhatIsWrong)
{
    struct Case
    {
        std::string mXml;
        std::string mError; // empty: built
    };
    // The first two cases pin the default of 16 bars: without bars-count, 16 parameters build and
    // 4 are refused. A shift must be a finite number: text, "nan" and "-inf" are invalid
    // arguments, while 1e99 is out of range for a float. Zero bars with no parameters is a legal
    // widget.
    const std::vector<Case> cases {
        {"<histogram>" + Params(16) + "</histogram>", ""},
        {"<histogram>" + Params(4) + "</histogram>",
         "Histogram: The number of bars is different from the number of parameters"},
        {R"(<histogram bars-count="4" signed="1" feedback-mode="1" shift="0.25">)" + Params(4) + "</histogram>", ""},
        {R"(<histogram bars-count="3">)" + Params(4) + "</histogram>",
         "Histogram: The number of bars is different from the number of parameters"},
        {R"(<histogram bars-count="4" shift="half">)" + Params(4) + "</histogram>", "invalid stof argument"},
        {R"(<histogram bars-count="4" shift="1e99">)" + Params(4) + "</histogram>", "stof argument out of range"},
        {R"(<histogram bars-count="4" shift="nan">)" + Params(4) + "</histogram>", "invalid stof argument"},
        {R"(<histogram bars-count="4" shift="-inf">)" + Params(4) + "</histogram>", "invalid stof argument"},
        {R"(<histogram bars-count="100000">)" + Params(4) + "</histogram>", "attribute bars-count too big"},
        {R"(<histogram bars-count="0"/>)", ""},
    };
    // Sixteen parameters cover the largest case that names any, so no case can fail for want of a
    // parameter.
    for (int i = 1; i <= 16; ++i)
        AddValue(i, 0.0f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mXml);
        const XmlNode& node = Xml(c.mXml);
        if (c.mError.empty())
        {
            EXPECT_NO_THROW(Histogram::Create(node, "H", mShared));
            continue;
        }
        // Every failure is the builder's own exception type, the conversions' included.
        const std::string message = ThrownMessage([&] { Histogram::Create(node, "H", mShared); });
        // The expected text may stand anywhere in the message, so a prefix added by the builder
        // does not matter.
        EXPECT_NE(message.find(c.mError), std::string::npos) << message;
    }
}

TEST_F(HistogramTest, ThePointerNamesABarAndAValueClampedToTheComponent)
{
    const auto h = Make(4);
    struct Case
    {
        float x, y;
        std::int32_t bar;
        float value;
    };
    // The widget is 40 by 100 pixels. (15, 50) gives bar 1 and 1 - 50 / 100 = 0.5. x 40 is one
    // past the last column and still names bar 3; (-20, 180) is clamped on both axes to bar 0 at
    // 0.
    const Case cases[] = {
        {0, 100, 0, 0.0f}, {15, 50, 1, 0.5f}, {39.9f, 25, 3, 0.75f}, {40, 0, 3, 1.0f},
        {500, -30, 3, 1.0f}, {-20, 180, 0, 0.0f},
    };
    for (const Case& c : cases)
    {
        const auto [bar, value] = h->GetBarAt(c.x, c.y);
        EXPECT_EQ(bar, c.bar) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(value, c.value) << c.x << "," << c.y;
    }
}

TEST_F(HistogramTest, TheToolsWriteTheBarsTheDragCrossesInOneGesturePerBar)
{
    struct Case
    {
        const char* mName;
        int mTool;
        juce::Point<float> mFrom;
        std::vector<juce::Point<float>> mPath;
        juce::ModifierKeys mMods;
        std::vector<float> mBefore;
        std::vector<float> mAfter;
    };
    const auto left = juce::ModifierKeys::leftButtonModifier;
    // Draw sets the bars under the mouse points: (15, 30) gives bar 1 the value 0.7, (35, 60)
    // gives bar 3 0.4, and bar 2 between them stays 0. The line tool fills in between: from bar 2
    // at 0.2 to bar 6 at 1.0 is (1.0 - 0.2) / 4 = 0.2 a bar. Erase also clears the bars between
    // two points. Tool 4 chooses by modifier: the right button erases, shift draws a line, none
    // draws. Scaling by 1.5 takes 0.8 to 1.2, which is stored as 1.0.
    const std::vector<Case> cases {
        {"draw", 0, {15, 30}, {{35, 60}}, left, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0.7f, 0, 0.4f, 0, 0, 0, 0}},
        {"line up to bar 6", 1, {25, 80}, {{65, 0}}, left, {0, 0, 0, 0, 0, 0, 0, 0},
         {0, 0, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0}},
        // Back to bar 4: only bars 2 to 4 are drawn again; 5 and 6 keep the earlier line.
        {"line back to bar 4", 1, {25, 80}, {{65, 0}, {45, 0}}, left, {0, 0, 0, 0, 0, 0, 0, 0},
         {0, 0, 0.2f, 0.6f, 1.0f, 0.8f, 1.0f, 0}},
        {"erase", 2, {15, 0}, {{45, 0}}, left, {1, 1, 1, 1, 1, 1, 1, 1}, {1, 0, 0, 0, 0, 1, 1, 1}},
        {"right button erases", 4, {15, 0}, {{25, 0}}, juce::ModifierKeys::rightButtonModifier,
         {1, 1, 1, 1, 1, 1, 1, 1}, {1, 0, 0, 1, 1, 1, 1, 1}},
        {"shift draws lines", 4, {5, 100}, {{35, 40}}, juce::ModifierKeys(juce::ModifierKeys::shiftModifier
                                                                           | juce::ModifierKeys::leftButtonModifier),
         {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0.2f, 0.4f, 0.6f, 0, 0, 0, 0}},
        {"no modifier draws", 4, {5, 50}, {}, left, {0, 0, 0, 0, 0, 0, 0, 0}, {0.5f, 0, 0, 0, 0, 0, 0, 0}},
        // Up by half the height: every bar grows by half; the neutral ones stay.
        {"scale", 3, {5, 60}, {{5, 10}}, left, {0.2f, 0, 0.5f, 0, 0, 0, 0, 0.8f}, {0.3f, 0, 0.75f, 0, 0, 0, 0, 1.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // All eight parameters are set anew before Make, since the model is shared by the cases
        // and still holds what the last one wrote.
        for (int i = 0; i < 8; ++i)
            AddValue(i + 1, c.mBefore[static_cast<std::size_t>(i)]);
        const auto h = Make(8);
        GetSlotOf<void(int)>(*h, "SwitchTool")(c.mTool);
        Drag(*h, c.mFrom, c.mPath, c.mMods);
        ExpectValues(Values(8), c.mAfter, c.mName);
        const std::vector<std::string> events = TakeEvents();
        ExpectGesturesBalanced(events);
        for (int i = 0; i < 8; ++i)
        {
            // The check runs one way: a changed bar must have had a gesture, but a gesture without
            // a change is accepted. The shift line, for example, starts by drawing bar 0 at 0, the
            // value it already had.
            const bool changed = std::abs(c.mAfter[static_cast<std::size_t>(i)] - c.mBefore[static_cast<std::size_t>(i)]) > 1e-6f;
            const bool gesture = std::find(events.begin(), events.end(), "begin " + std::to_string(i + 1)) != events.end();
            if (changed)
            {
                EXPECT_TRUE(gesture) << "bar " << i;
            }
        }
    }
}

// Each drag event scales by 1 plus the upward travel since the previous event, divided by the
// height. The unclamped results are kept between events, so a bar pushed past the top returns to
// its old height.
TEST_F(HistogramTest, ScalingKeepsTheProportionsOfBarsItPushedPastTheTop)
{
    AddValue(1, 0.8f);
    AddValue(2, 0.25f);
    AddValue(3, 0.0f);
    const auto h = Make(3);
    GetSlotOf<void(int)>(*h, "SwitchTool")(3);
    h->mouseDown(Mouse(*h, 5, 100));
    // Up by the whole height doubles; bar 0 is drawn full but keeps growing in the snapshot.
    h->mouseDrag(Mouse(*h, 5, 0, juce::ModifierKeys::leftButtonModifier, {5, 100}));
    // The factor is 1 + 100 / 100 = 2: 0.8 becomes 1.6 and is stored as 1.0, 0.25 becomes 0.5, and
    // 0 stays 0.
    ExpectValues(Values(3), {1.0f, 0.5f, 0.0f}, "up");
    h->mouseDrag(Mouse(*h, 5, 50, juce::ModifierKeys::leftButtonModifier, {5, 100}));
    // Down by 50 from the last position halves: 1.6 gives 0.8 and 0.5 gives 0.25. Scaling the
    // clamped 1.0 instead would leave bar 0 at 0.5 and lose its proportion to bar 1.
    ExpectValues(Values(3), {0.8f, 0.25f, 0.0f}, "back down");
    h->mouseUp(Mouse(*h, 5, 50, juce::ModifierKeys::leftButtonModifier, {5, 100}));
    ExpectGesturesBalanced(TakeEvents());
}

TEST_F(HistogramTest, DiscreteBarsStoreTheStepRotatedByHalfTheItemCount)
{
    struct Case
    {
        int mItems;
        std::vector<int> mIndexes; // stored for the steps from the bottom
    };
    // The stored index is the step plus half the item count, rounded up, modulo the count. With 4
    // items step 0 goes to 2 and step 2 wraps to 0; with 5 items the offset is 3, so step 1 goes
    // to 4.
    const Case cases[] = {{4, {2, 3, 0, 1}}, {5, {3, 4, 0, 1, 2}}, {1, {0}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mItems);
        AddValue(1, 0.0f, std::vector<std::string>(static_cast<std::size_t>(c.mItems), "i"));
        const auto h = Make(1);
        for (int step = 0; step < c.mItems; ++step)
        {
            // The middle of the step is used, away from the borders where rounding could pick a
            // neighbour. Step 1 of 5 is x 0.3.
            const float x = (static_cast<float>(step) + 0.5f) / static_cast<float>(c.mItems);
            h->SetBar(0, x);
            const int n = c.mItems;
            // An index is stored as index / (n - 1), so 4 of 5 items is 1.0. A single item would
            // divide by zero and is stored as 0.
            const float stored = n == 1 ? 0.0f : static_cast<float>(c.mIndexes[static_cast<std::size_t>(step)]) / static_cast<float>(n - 1);
            EXPECT_FLOAT_EQ(Value(1), stored) << "step " << step;
        }
    }
}

TEST_F(HistogramTest, ADiscreteBarShowsTheStepUnderTheMouse)
{
    // Four values: a click near the bottom is step 0, stored as index 2, shown empty.
    AddValue(1, 0.0f, {"a", "b", "c", "d"});
    const auto h = Make(1);
    h->SetBar(0, 0.1f);
    // 0.1 of 4 steps is step 0, stored as index 2 of 0 to 3. The bar shows the step and not the
    // index, hence the 0 below.
    EXPECT_FLOAT_EQ(Value(1), 2.0f / 3.0f);
    EXPECT_NEAR(h->GetDisplayedValue(0), 0.0f, 1e-6f);
    h->SetBar(0, 0.6f);
    // 0.6 * 4 = 2.4 is step 2, shown as 2 / 3 although index 0 is what gets stored.
    EXPECT_NEAR(h->GetDisplayedValue(0), 2.0f / 3.0f, 1e-6f);
    // The host's value comes back through the same rotation.
    mModel.HostChange(1, 1.0f);
    EXPECT_NEAR(h->GetDisplayedValue(0), 1.0f / 3.0f, 1e-6f) << "stored index 3 is step 1";
}

TEST_F(HistogramTest, AShiftOffsetsTheStoredValueCyclically)
{
    struct Case
    {
        float mBefore;
        float mSet;
        float mStored;
        float mShown;
    };
    // With a shift of 0.5, setting 0.25 stores 0.75. Setting 1.0 stores 0.5, and so would setting
    // 0, because the values run in a circle. The stored number alone cannot tell a full bar from
    // an empty one, so the bar's position before the edit decides: from 0.6 it shows 1.0, from 0
    // it shows 0.
    const Case cases[] = {
        {0.0f, 0.25f, 0.75f, 0.25f},
        {0.6f, 1.0f, 0.5f, 1.0f}, // above the neutral value: a full bar
        {0.0f, 1.0f, 0.5f, 0.0f}, // at it: an empty one
    };
    for (const Case& c : cases)
    {
        // The bar shows mBefore before the edit.
        AddValue(1, std::fmod(c.mBefore + 0.5f, 1.0f));
        const auto h = Make(1, R"(shift="0.5")");
        // The starting height is checked first, because the last two cases store the same number
        // and differ by this height alone.
        ASSERT_NEAR(h->GetDisplayedValue(0), c.mBefore, 1e-6f);
        h->SetBar(0, c.mSet);
        EXPECT_FLOAT_EQ(Value(1), c.mStored) << c.mSet;
        EXPECT_FLOAT_EQ(h->GetDisplayedValue(0), c.mShown) << c.mSet;
    }
}

TEST_F(HistogramTest, RestrictionsLeaveOnlyTheirHarmonicsEditable)
{
    struct Case
    {
        int mMode;
        std::set<int> mFree;
    };
    // The sets hold bar indexes, one less than the harmonic. Mode 1 frees the odd harmonics, mode
    // 2 the even ones, mode 3 the powers of two (1, 2, 4, 8, 16) and mode 4 three times a power of
    // two (3, 6, 12). Mode 0 frees all sixteen.
    const Case cases[] = {
        {1, {0, 2, 4, 6, 8, 10, 12, 14}},
        {2, {1, 3, 5, 7, 9, 11, 13, 15}},
        {3, {0, 1, 3, 7, 15}},
        {4, {2, 5, 11}},
        {0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mMode);
        for (int i = 1; i <= 16; ++i)
            AddValue(i, 0.0f);
        const auto h = Make(16);
        GetSlotOf<void(int)>(*h, "SwitchRestriction")(c.mMode);
        // SetBar is tried on locked bars too; it must leave them at 0, the value they were added
        // with.
        for (int bar = 0; bar < 16; ++bar)
            h->SetBar(bar, 0.5f);
        for (int bar = 0; bar < 16; ++bar)
            EXPECT_FLOAT_EQ(Value(bar + 1), c.mFree.count(bar) != 0 ? 0.5f : 0.0f) << "bar " << bar;
    }
}

TEST_F(HistogramTest, ShapesAndResetWriteEveryBarLockedOnesTooEachInAGesture)
{
    const float third = 1.0f / 3.0f;
    struct Case
    {
        const char* mSlot;
        std::vector<float> mValues;
    };
    // For harmonic n the sawtooth is 1 / n, the square 1 / n for odd n and the triangle 1 / n² for
    // odd n. The triangle phases put 0.5 at harmonics 3 and 7. Reset gives 0, the parameters'
    // default, although the neutral value of a signed histogram is 0.5.
    const std::vector<Case> cases {
        {"SineHarmonics", {1, 0, 0, 0, 0, 0, 0, 0}},
        {"SawtoothHarmonics", {1, 0.5f, third, 0.25f, 0.2f, 1.0f / 6, 1.0f / 7, 0.125f}},
        {"TriangleHarmonics", {1, 0, 1.0f / 9, 0, 1.0f / 25, 0, 1.0f / 49, 0}},
        {"SquareHarmonics", {1, 0, third, 0, 0.2f, 0, 1.0f / 7, 0}},
        {"TrianglePhases", {0, 0, 0.5f, 0, 0, 0, 0.5f, 0}},
        {"Reset", {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mSlot);
        // No case expects 0.7, so a bar that was skipped would show up in the comparison.
        for (int i = 1; i <= 8; ++i)
            AddValue(i, 0.7f);
        const auto h = Make(8, R"(signed="1")");
        // Mode 2 locks bars 0, 2, 4 and 6. SetBar and the mouse tools respect that, but a shape
        // has to fill the whole spectrum.
        h->SetRestriction(2);
        GetSlotOf<void()>(*h, c.mSlot)();
        ExpectValues(Values(8), c.mValues, c.mSlot);
        const std::vector<std::string> events = TakeEvents();
        ExpectGesturesBalanced(events);
        // Eight bars with one begin and one end each. A single gesture around the whole shape, or
        // a second one on some bar, would change the count.
        EXPECT_EQ(GestureEvents(events).size(), 16u);
    }
}

TEST_F(HistogramTest, AnimateGrowsTheBarsFromTheNeutralValueWithinElevenTicks)
{
    for (const bool isSigned : {false, true})
    {
        SCOPED_TRACE(isSigned);
        AddValue(1, 0.8f);
        AddValue(2, 0.1f);
        AddValue(3, 0.5f);
        const auto h = Make(3, isSigned ? R"(signed="1")" : "");
        SignalRecorder signals(*h, {"AnimationTriggered"});
        GetSlotOf<void()>(*h, "Animate")();
        EXPECT_EQ(signals.Take(), std::vector<std::string> {"AnimationTriggered()"});
        EXPECT_TRUE(h->isTimerRunning());
        const float neutral = isSigned ? 0.5f : 0.0f;
        // The bars drop to the neutral value at once, before the first tick. Bar 2, at 0.5,
        // already stands at its target in the signed case.
        for (int bar = 0; bar < 3; ++bar)
            EXPECT_FLOAT_EQ(h->GetDisplayedValue(bar), neutral);
        GetSlotOf<void()>(*h, "Animate")();
        EXPECT_TRUE(signals.Take().empty()) << "a second Animate while running does nothing";
        int ticks = 0;
        // The ticks are made by hand, so the test does not wait for the timer. The limit of 20
        // ends the loop if the animation never stops, and the check after it then fails.
        while (h->isTimerRunning() && ticks < 20)
        {
            h->timerCallback();
            ++ticks;
        }
        EXPECT_LE(ticks, 11);
        EXPECT_FLOAT_EQ(h->GetDisplayedValue(0), 0.8f);
        EXPECT_FLOAT_EQ(h->GetDisplayedValue(1), 0.1f);
        EXPECT_FLOAT_EQ(h->GetDisplayedValue(2), 0.5f);
        // Just the displayed values move. Were the parameters written as well, a host would record
        // the animation as edits.
        EXPECT_TRUE(TakeEvents().empty()) << "the animation writes no parameter";
    }
}

TEST_F(HistogramTest, ChangesArrivingDuringTheAnimationBecomeItsTargets)
{
    AddValue(1, 0.2f);
    const auto h = Make(1);
    h->Animate();
    h->timerCallback();
    mModel.HostChange(1, 0.9f);
    // The new value must not be shown at once: it replaces the old target of 0.2, and the bar goes
    // on growing towards it.
    EXPECT_LT(h->GetDisplayedValue(0), 0.9f);
    for (int tick = 0; tick < 12 && h->isTimerRunning(); ++tick)
        h->timerCallback();
    EXPECT_FALSE(h->isTimerRunning());
    EXPECT_FLOAT_EQ(h->GetDisplayedValue(0), 0.9f);
}

TEST_F(HistogramTest, TheTooltipNamesTheHarmonicAndItsValue)
{
    struct Case
    {
        std::string mAttributes;
        std::vector<std::string> mItems;
        float mValue;
        float mX;
        std::string mTooltip;
    };
    // x 25 is bar 2, hence "Harmonic 3". The number is the parameter's value and not the height of
    // the mouse, which is at y 10 throughout. "WORD" is found among the text constants and
    // replaced, while "Gain" has no entry there and is used as it is. A discrete bar shows the
    // item of its stored index: 0.5 * 2 = 1 is "half".
    const std::vector<Case> cases {
        {"", {}, 0.0f, 2.0f, "Harmonic 1 Level: 0.000"},
        {"", {}, 1.0f / 3.0f, 25.0f, "Harmonic 3 Level: 0.333"},
        {R"(tooltip-text="Gain")", {}, 0.5f, 39.0f, "Harmonic 4 Gain: 0.500"},
        {R"(tooltip-text="WORD")", {}, 0.5f, 39.0f, "Harmonic 4 Amount: 0.500"},
        {"", {"off", "half", "full"}, 0.5f, 12.0f, "Harmonic 2 Level: half"},
    };
    mShared.mTextConstants["WORD"] = "Amount";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mTooltip);
        for (int i = 1; i <= 4; ++i)
            AddValue(i, c.mValue, c.mItems);
        const auto h = Make(4, c.mAttributes);
        h->mouseMove(Mouse(*h, c.mX, 10, juce::ModifierKeys()));
        EXPECT_EQ(h->mTooltip, c.mTooltip);
    }
}

TEST_F(HistogramTest, ADoubleClickResetsTheBarToItsDefaultInOneGesture)
{
    AddValue(1, 0.9f, {}, 0.25f);
    AddValue(2, 0.9f, {}, 0.75f);
    const auto h = Make(2);
    h->SetRestriction(1); // bar 1 is locked, yet takes its default
    h->mouseDoubleClick(Mouse(*h, 15, 50, juce::ModifierKeys::leftButtonModifier, {15, 50}, 2));
    // Parameter 1 keeps 0.9 although its default is 0.25: the double click resets the bar under
    // the mouse and no other.
    EXPECT_FLOAT_EQ(Value(1), 0.9f);
    EXPECT_FLOAT_EQ(Value(2), 0.75f);
    EXPECT_EQ(GestureEvents(TakeEvents()), (std::vector<std::string> {"begin 2", "end 2"}));
}

TEST_F(HistogramTest, HostChangesMoveTheBarsBackThroughTheShift)
{
    struct Case
    {
        std::vector<std::string> mItems;
        float mStored;
        float mShown;
    };
    // The continuous value is moved back by the shift, 0.75 to 0.25. The discrete one gives the
    // same step as without a shift attribute, so its rotation by half the item count is not
    // shifted a second time.
    const std::vector<Case> cases {
        {{}, 0.75f, 0.25f},
        {{"a", "b", "c", "d"}, 1.0f, 1.0f / 3.0f}, // stored index 3 is step 1
    };
    for (const Case& c : cases)
    {
        AddValue(1, 0.0f, c.mItems);
        const auto h = Make(1, R"(shift="0.5")");
        mModel.HostChange(1, c.mStored);
        EXPECT_NEAR(h->GetDisplayedValue(0), c.mShown, 1e-6f);
    }
}

TEST_F(HistogramTest, WithoutBarsTheMouseAndOutOfRangeBarsDoNothing)
{
    const auto empty = Histogram::Create(Xml(R"(<histogram bars-count="0"/>)"), "H", mShared);
    empty->setBounds(0, 0, 80, 100);
    // The index -1 stands for no bar. The handlers called below have to stop at it before they
    // index a bar.
    EXPECT_EQ(empty->GetBarAt(10, 10).first, -1);
    EXPECT_NO_THROW(Drag(*empty, {10, 10}, {{40, 60}}));
    EXPECT_NO_THROW(empty->mouseDoubleClick(Mouse(*empty, 10, 10)));
    EXPECT_NO_THROW(empty->mouseMove(Mouse(*empty, 10, 10, juce::ModifierKeys())));
    EXPECT_TRUE(empty->mTooltip.empty());

    // A shape or a reset has no bar to write, bar 0 included.
    for (const char* slot : {"SineHarmonics", "SawtoothHarmonics", "TriangleHarmonics", "SquareHarmonics",
                             "TrianglePhases", "Reset", "Animate"})
        EXPECT_NO_THROW(GetSlotOf<void()>(*empty, slot)()) << slot;
    EXPECT_TRUE(TakeEvents().empty());

    const auto h = Make(2);
    // With two bars, 2 is the first index past the end.
    for (const std::int32_t bar : {-1, 2, 100})
        EXPECT_NO_THROW(h->SetBar(bar, 0.5f)) << bar;
    EXPECT_TRUE(TakeEvents().empty());
}

/** Blending rounds by a unit or two. */
void ExpectColourNear(juce::Colour actual, juce::Colour expected, int x, int y)
{
    // The channels are subtracted as ints, so the difference can be negative before abs. Alpha is
    // not compared.
    const auto near = [](std::uint8_t a, std::uint8_t b) { return std::abs(int(a) - int(b)) <= 2; };
    EXPECT_TRUE(near(actual.getRed(), expected.getRed()) && near(actual.getGreen(), expected.getGreen())
                && near(actual.getBlue(), expected.getBlue()))
        << x << "," << y << ": " << ColourText(actual) << " instead of " << ColourText(expected);
}

TEST_F(HistogramTest, PaintingDrawsColumnsBarsLockedBarsAndTheNeutralLine)
{
    const juce::Colour fg(0xff00ff00u);
    struct Probe
    {
        int x, y;
        juce::Colour colour;
    };
    struct Case
    {
        const char* mName;
        std::string mAttributes;
        std::vector<float> mValues;
        int mRestriction;
        std::vector<Probe> mProbes;
    };
    const juce::Colour black(0xff000000u);
    // The expected colours are blended in the order of painting: the column is a faint foreground
    // over the background, and a locked bar is a half transparent foreground over that column.
    const juce::Colour column = black.overlaidWith(fg.withAlpha(static_cast<std::uint8_t>(26)));
    const juce::Colour locked = column.overlaidWith(fg.withAlpha(static_cast<std::uint8_t>(128)));
    // x 0 and x 10 lie on column edges that columns and bars leave free, so they show the
    // background or the neutral line by itself. That line is at the bottom when unsigned (y 99)
    // and in the middle when signed (y 50). Feedback mode paints neither columns nor the line: bar
    // 0 at 0.75 ends at y 25 and its marker covers y 24, bar 1 at 0.25 ends at y 75 and its marker
    // covers y 76.
    const std::vector<Case> cases {
        // Bar 0 at 0.5 rises from the bottom to y 50; bar 1 is locked (restriction 1).
        {"unsigned", "", {0.5f, 0.3f}, 1, {{5, 60, fg}, {5, 40, column}, {15, 80, locked}, {15, 60, column},
                                             {0, 40, black}, {10, 99, fg}}},
        // Bar 0 at 0.75 rises from the middle, bar 1 at 0.25 hangs below it.
        {"signed", R"(signed="1")", {0.75f, 0.25f}, 0, {{5, 40, fg}, {5, 20, column}, {15, 60, fg}, {15, 80, column},
                                                         {10, 50, fg}}},
        // Only 4-pixel markers: above a rising bar's top, below a hanging bar's end.
        {"feedback", R"(signed="1" feedback-mode="1")", {0.75f, 0.25f}, 0,
         {{5, 24, fg}, {5, 40, black}, {15, 76, fg}, {15, 60, black}, {10, 50, black}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        AddValue(1, c.mValues[0]);
        AddValue(2, c.mValues[1]);
        const auto h = Make(2, c.mAttributes);
        h->GetBackground().SetColour(black);
        h->GetForeground().SetColour(fg);
        h->SetRestriction(c.mRestriction);
        const juce::Image image = PaintStage(*h);
        for (const Probe& p : c.mProbes)
            ExpectColourNear(image.getPixelAt(p.x, p.y), p.colour, p.x, p.y);
    }
}

} // namespace
