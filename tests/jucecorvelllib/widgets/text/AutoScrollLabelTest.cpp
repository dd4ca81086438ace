// The scrolling label driven tick by tick: a text that fits never scrolls, a long one waits,
// moves to its end and back (or stays there without reverse-scroll), leaving puts it back, and
// out-of-range timings are logged and replaced by the defaults.

#include "tests/jucecorvelllib/DeclarativeUI/ComponentsViewBuild.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/support/LogCapture.h"

#include "jucecorvelllib/src/widgets/text/AutoScrollLabel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::AutoScrollLabel;

// Must be wider than the default label of 60 px, or the scroll tests would have nothing to scroll.
constexpr const char* kLongText = "A preset name far too long for its label";

// Time is driven by hand: tests call Tick themselves and never wait for a timer, so the number of
// ticks alone decides where the text is.
class AutoScrollLabelTest : public ComponentsViewTest<>
{
protected:
    AutoScrollLabelTest() : ComponentsViewTest("autoscroll") {}

    // Looks the label up by title on each call, so it finds the one from the latest build; a
    // component of another type makes the cast throw.
    AutoScrollLabel& Label() { return dynamic_cast<AutoScrollLabel&>(*mBuilder->FindComponent("L")); }

    // The text goes into the XML attribute as it is, so it must not contain quotes or other
    // characters that XML reserves.
    AutoScrollLabel& BuildLabel(const std::string& attributes, const std::string& text = kLongText, int width = 60)
    {
        const auto built = Build(R"(<autoscroll-label title="L" text=")" + text + "\" " + attributes
                                 + " x=\"0\" y=\"0\" w=\"" + std::to_string(width) + R"(" h="16"/>)");
        // Throws because the fatal gtest assertions work only in functions that return void.
        if (built.Failed())
            throw std::runtime_error(built.mError);
        return Label();
    }

    // Reads where the text part really sits, so a test can tell a moved drawable from a mere
    // change of the offset.
    float TextX() { return Label().GetCurrentDrawable().GetTextPart().GetBounds().getX(); }

    /** Ticks until the offset stops changing, at most `limit` ticks; returns the ticks run. */
    int TickUntilStill(int limit)
    {
        float last = Label().GetOffset();
        for (int i = 1; i <= limit; ++i)
        {
            // The first tick is not judged, since even with a delay of 0 the text may stand still
            // for one tick. A longer wait would be taken for the end at the second tick, so call
            // this only with no delay or once the text is moving.
            Label().Tick();
            if (Label().GetOffset() == last && i > 1)
                return i;
            last = Label().GetOffset();
        }
        return limit;
    }
};

TEST_F(AutoScrollLabelTest, ATextThatFitsNeverScrolls)
{
    AutoScrollLabel& label = BuildLabel("", "Hi", 200);
    EXPECT_FALSE(label.NeedsScroll());
    // Entering is what starts a long text; here it must start nothing, and a stray tick must not
    // move the text either.
    label.mouseEnter(MouseAt(label));
    EXPECT_FALSE(label.IsScrolling());
    label.Tick();
    EXPECT_EQ(label.GetOffset(), 0.0f);
}

TEST_F(AutoScrollLabelTest, ALongTextWaitsThenMovesOnePixelPerTickToItsEndAndBack)
{
    // The delay is four periods long. The first five ticks still read 0 and the sixth makes the
    // first step of one pixel.
    AutoScrollLabel& label = BuildLabel(R"(scroll-period="10" scroll-delay="40")");
    ASSERT_TRUE(label.NeedsScroll());
    label.mouseEnter(MouseAt(label));
    EXPECT_TRUE(label.IsScrolling());
    for (int i = 0; i < 5; ++i)
    {
        label.Tick();
        EXPECT_EQ(label.GetOffset(), 0.0f) << "waits the delay, tick " << i;
    }
    label.Tick();
    EXPECT_NEAR(label.GetOffset(), -1.0f, 1e-3f) << "one pixel per tick once the delay has passed";
    EXPECT_NEAR(TextX(), label.GetOffset(), 1e-3f) << "the text drawable moves with it";

    float lowest = 0.0f;
    // Runs while the offset falls or rests and stops at the first tick that rises, so a pause at
    // the far end does not end the loop early. The limit of 2000 keeps a label that never turns
    // from hanging the test.
    for (int i = 0; i < 2000 && label.GetOffset() <= lowest; ++i)
    {
        lowest = std::min(lowest, label.GetOffset());
        label.Tick();
    }
    // The text is measured with one space on each side, and the label's 60 px minus that width is
    // the negative offset at which the end of the text is in view.
    const float overflow = 60.0f - label.GetCurrentDrawable().GetTextPart().GetFont().getStringWidthFloat(
                                       juce::String(" ") + kLongText + " ");
    EXPECT_NEAR(lowest, overflow, 1e-2f) << "it reached the text's end";
    EXPECT_GT(label.GetOffset(), lowest) << "and comes back";
    TickUntilStill(2000);
    EXPECT_EQ(label.GetOffset(), 0.0f);

    label.mouseExit(MouseAt(label));
    EXPECT_FALSE(label.IsScrolling());
}

TEST_F(AutoScrollLabelTest, WithoutReverseScrollTheTextStaysAtItsEndUntilTheMouseLeaves)
{
    AutoScrollLabel& label = BuildLabel(R"(scroll-period="10" scroll-delay="0" reverse-scroll="0")");
    label.mouseEnter(MouseAt(label));
    TickUntilStill(2000);
    // Kept to compare with later; the check against -1 makes sure the text really moved before it
    // came to rest.
    const float end = label.GetOffset();
    EXPECT_LT(end, -1.0f);
    // Goes on long after the text has stopped, which would show a return journey that starts late.
    for (int i = 0; i < 500; ++i)
        label.Tick();
    EXPECT_EQ(label.GetOffset(), end);

    label.mouseExit(MouseAt(label));
    // Leaving resets both the offset and the drawable at once, with no tick in between.
    EXPECT_EQ(label.GetOffset(), 0.0f);
    EXPECT_EQ(TextX(), 0.0f);
}

TEST_F(AutoScrollLabelTest, OutOfRangeTimingsAreLoggedAndTheDefaultsStay)
{
    struct Case
    {
        const char* mAttributes;
        float mPeriod;
        float mDelay;
        // Null means that the timings are accepted and nothing may be logged.
        const char* mWarning;
    };
    // The limits themselves are accepted: 10 and 1000 for the period, 0 and 2000 for the delay. 5,
    // 1001, -1 and 2500 lie outside and fall back to 60 and 500. A timing may be an expression, so
    // 500*2 counts as 1000. In the third row both timings are bad and both defaults apply.
    const Case cases[] {
        { R"(scroll-period="5")", 60.0f, 500.0f,
          "Scroll Period for component : L is out of range. Using default value of 60" },
        { R"(scroll-delay="2500")", 60.0f, 500.0f,
          "Scroll Delay for component : L is out of range. Using default value of 500" },
        { R"(scroll-period="1001" scroll-delay="-1")", 60.0f, 500.0f, "Scroll Delay for component : L" },
        { R"(scroll-period="10" scroll-delay="0")", 10.0f, 0.0f, nullptr },
        { R"(scroll-period="500*2" scroll-delay="2000")", 1000.0f, 2000.0f, nullptr },
    };
    for (const Case& c : cases)
    {
        LogCapture log({ "GUI warning" });
        AutoScrollLabel& label = BuildLabel(c.mAttributes);
        EXPECT_EQ(label.GetScrollPeriod(), c.mPeriod) << c.mAttributes;
        EXPECT_EQ(label.GetScrollDelay(), c.mDelay) << c.mAttributes;
        const std::size_t expected = c.mWarning != nullptr ? 1u : 0u;
        // Without an expected warning the general phrase is counted, so a complaint about either
        // timing would fail the row.
        EXPECT_EQ(log.Count(c.mWarning != nullptr ? c.mWarning : "out of range"), expected) << log.AllLines();
    }
}

TEST_F(AutoScrollLabelTest, APeriodWrittenOutOfRangeKeepsTheOneInUse)
{
    const struct
    {
        double written;
        float period;
    } cases[] {
        { 1.0e30, 10.0f }, { -1.0e30, 10.0f }, { std::nan(""), 10.0f }, { 5.0, 10.0f }, { 1001.0, 10.0f },
        { 250.0, 250.0f },
    };
    for (const auto& c : cases)
    {
        // Built with 10 and not the default 60, so a refused write that fell back to the default
        // would be noticed.
        AutoScrollLabel& label = BuildLabel(R"(scroll-period="10")");
        const auto* entry = label.GetAttributesTable().FindEntry("scroll-period");
        ASSERT_NE(entry, nullptr);
        // Starts after the build, so only warnings from the setter are counted.
        LogCapture log({ "GUI warning" });
        entry->setter(label, Corvell::JuceCorvellLib::DeclarativeUI::AttributeValue(c.written));
        EXPECT_EQ(label.GetScrollPeriod(), c.period) << c.written;
        EXPECT_EQ(log.Count("Scroll Period for component : L is out of range"), c.period == 10.0f ? 1u : 0u)
            << c.written << log.AllLines();
        // The label must still scroll after a refused write, so the period it kept has to be
        // usable.
        label.mouseEnter(MouseAt(label));
        EXPECT_TRUE(label.IsScrolling()) << c.written;
        label.mouseExit(MouseAt(label));
    }
}

TEST_F(AutoScrollLabelTest, AMalformedTimingFailsTheBuild)
{
    // A word that is no number fails the build, unlike a number out of range, which is only logged
    // and replaced.
    EXPECT_TRUE(Build(R"(<autoscroll-label title="L" scroll-period="fast" x="0" y="0" w="60" h="16"/>)").Failed());
}

TEST_F(AutoScrollLabelTest, ANewTextIsMeasuredAgain)
{
    // Same width as the long text gets later, so only the change of text can alter the answer.
    AutoScrollLabel& label = BuildLabel("", "Hi", 60);
    EXPECT_FALSE(label.NeedsScroll());
    label.SetText(kLongText);
    EXPECT_TRUE(label.NeedsScroll());
    label.setSize(1000, 16);
    EXPECT_FALSE(label.NeedsScroll()) << "measured again after a resize";
}

} // namespace
