/*
 * Three kinds of bar are tested, each as a plain widget and as one bound to model parameters. The
 * build tests go from XML through the builder and then change parameters in the model, while the
 * others call the bar directly and look at its text, timers and pixels. A bar has two timers: one
 * polls a value source or animates, the other hides the bar after its progress has ended. Most
 * tests call the timer callback themselves, so they need not wait for it.
 */
#include "tests/support/RunMessages.h"
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"
#include "tests/jucecorvelllib/widgets/sliders/FeatureParameterSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/widgets/meters/CircularStatusBar.h"
#include "jucecorvelllib/src/widgets/meters/ProgressBar.h"
#include "jucecorvelllib/src/widgets/meters/StatusBar.h"
#include "jucecorvelllib/src/widgets/meters/StatusBarControlled.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;

// Opaque black, so a painted background can be told from a pixel left transparent.
const juce::Colour kBackground { 0xFF000000 };
const juce::Colour kForeground { 0xFFFF0000 };

// The bound types are tried before the plain ones, since a bound bar that derives from its plain
// bar would match the plain cast too. A null pointer fails all the casts and ends as "none".
std::string KindOf(const SmartComponent* component)
{
    if (dynamic_cast<const StatusBarControlled<StatusBar>*>(component) != nullptr)
        return "StatusBarControlled<StatusBar>";
    if (dynamic_cast<const StatusBarControlled<ProgressBar>*>(component) != nullptr)
        return "StatusBarControlled<ProgressBar>";
    if (dynamic_cast<const StatusBarControlled<CircularStatusBar>*>(component) != nullptr)
        return "StatusBarControlled<CircularStatusBar>";
    if (dynamic_cast<const StatusBar*>(component) != nullptr)
        return "StatusBar";
    if (dynamic_cast<const ProgressBar*>(component) != nullptr)
        return "ProgressBar";
    if (dynamic_cast<const CircularStatusBar*>(component) != nullptr)
        return "CircularStatusBar";
    return component == nullptr ? "none" : "other";
}

juce::Colour PixelAt(juce::Component& component, int x, int y)
{
    // At scale 1 without clipping, the snapshot's pixels match the component's own coordinates.
    return component.createComponentSnapshot(component.getLocalBounds(), false, 1.0f).getPixelAt(x, y);
}

template <typename T>
void Colour(T& bar)
{
    // A width of 100 makes the x coordinate equal to the percentage: at 30% the fill ends at x 30.
    bar.setBounds(0, 0, 100, 10);
    bar.SetBackgroundColour(kBackground);
    bar.GetForeground().SetColour(kForeground);
    bar.setVisible(true);
}

/** Parameter 6 is a float (the progress), 4 a data block (the status text). */
class StatusBarBuildTest : public testing::Test
{
protected:
    StatusBarBuildTest()
    {
        mRoot.setSize(400, 300);
        mModel.mParameters[6].mName = "Progress";
        mModel.mParameters[4].mName = "Status";
        mModel.mParameters[4].mMaxTextLength = 16;
        // The status starts as an empty data block, and SetStatusText replaces it later.
        mModel.mExtras[4].mData = std::vector<std::uint8_t>();
    }

    // Nothing is cleared between calls: they share one builder, one root and one file. The tests
    // here either build a single view or build several that are all meant to fail.
    ViewBuildResult Build(const std::string& components)
    {
        const auto path = mFolder / "view.xml";
        WriteFile(path, "<rootnode><components>" + components + "</components></rootnode>");
        return TryBuildUI(mBuilder, path.string());
    }

    void SetStatusText(const std::string& text)
    {
        // The text is stored first, as plain bytes with no terminating zero. The change that
        // follows carries just a value of 0 and serves to tell the bar to read the data again.
        mModel.mExtras[4].mData = std::vector<std::uint8_t>(text.begin(), text.end());
        mModel.HostChange(4, 0.0f);
    }

    // The builder keeps to the end of the list because it is constructed from the root and the
    // model, and so it is also destroyed before them.
    juce::ScopedJuceInitialiser_GUI mJuce;
    std::filesystem::path mFolder = MakeTempFolder("statusbar");
    FeatureParameterModel mModel;
    ViewComp mRoot { "View" };
    ModelBuilder<BasicUIBuilder> mBuilder { &mRoot, mModel };
};

struct KindCase
{
    std::string xml;
    std::string kind;
};

TEST_F(StatusBarBuildTest, EachTagBuildsThePlainBarWithoutAParameterAndTheBoundOneWithIt)
{
    const KindCase cases[] = {
        { R"(<statusbar title="B" x="0" y="0" w="100" h="10"/>)", "StatusBar" },
        { R"(<progressbar title="B" x="0" y="0" w="100" h="10"/>)", "ProgressBar" },
        { R"(<circularstatusbar title="B" radius="8" thickness="2" x="0" y="0" w="20" h="20"/>)", "CircularStatusBar" },
        { R"(<statusbar title="B" param="6" x="0" y="0" w="100" h="10"/>)", "StatusBarControlled<StatusBar>" },
        { R"(<progressbar title="B" param="6" x="0" y="0" w="100" h="10"/>)", "StatusBarControlled<ProgressBar>" },
        { R"(<circularstatusbar title="B" param="6" radius="8" thickness="2" x="0" y="0" w="20" h="20"/>)",
          "StatusBarControlled<CircularStatusBar>" },
    };
    std::string xml;
    // All six elements go into one view, so the shared title "B" becomes B0 to B5 and each can be
    // found by its own name.
    for (std::size_t k = 0; k < std::size(cases); ++k)
        xml += juce::String(cases[k].xml).replace("title=\"B\"", "title=\"B" + juce::String(k) + "\"").toStdString();
    const ViewBuildResult built = Build(xml);
    ASSERT_FALSE(built.Failed()) << built.mError;
    for (std::size_t k = 0; k < std::size(cases); ++k)
        EXPECT_EQ(KindOf(mBuilder.FindComponent("B" + std::to_string(k))), cases[k].kind) << cases[k].xml;
}

TEST_F(StatusBarBuildTest, AttributesOfEachKindAreRead)
{
    ASSERT_FALSE(Build(R"(<progressbar title="Plain" x="0" y="0" w="100" h="10"/>
                          <progressbar title="Set" full-hide="1" concatenate-percent-and-status="true" x="0" y="10" w="100" h="10"/>
                          <progressbar title="Bound" param="6" time-to-hide="250" x="0" y="20" w="100" h="10"/>
                          <statusbar title="Default" param="6" x="0" y="30" w="100" h="10"/>
                          <circularstatusbar title="Arc" radius="8.5" thickness="3" x="0" y="40" w="20" h="20"/>)")
                     .Failed());
    EXPECT_FALSE(FindBuilt<ProgressBar>(mBuilder, "Plain").GetFullHide());
    EXPECT_FALSE(FindBuilt<ProgressBar>(mBuilder, "Plain").GetConcatenatePercentAndStatus());
    EXPECT_TRUE(FindBuilt<ProgressBar>(mBuilder, "Set").GetFullHide());
    EXPECT_TRUE(FindBuilt<ProgressBar>(mBuilder, "Set").GetConcatenatePercentAndStatus());
    EXPECT_EQ(FindBuilt<StatusBarControlled<ProgressBar>>(mBuilder, "Bound").GetTimeToHide(), 250);
    EXPECT_EQ(FindBuilt<StatusBarControlled<ProgressBar>>(mBuilder, "Bound").GetProgressParamId(), 6);
    // With the param attribute alone there is no status parameter, which is reported as -1.
    EXPECT_EQ(FindBuilt<StatusBarControlled<ProgressBar>>(mBuilder, "Bound").GetStatusParamId(), -1);
    EXPECT_EQ(FindBuilt<StatusBarControlled<StatusBar>>(mBuilder, "Default").GetTimeToHide(), 1000);
    EXPECT_FLOAT_EQ(FindBuilt<CircularStatusBar>(mBuilder, "Arc").GetRadius(), 8.5f);
    EXPECT_FLOAT_EQ(FindBuilt<CircularStatusBar>(mBuilder, "Arc").GetThickness(), 3.0f);
}

struct ErrorCase
{
    std::string xml;
    std::string message;
};

// The parameter kinds are refused with a CException the build reports, naming the parameter
// that is wrong.
TEST_F(StatusBarBuildTest, FaultyElementsAreReportedByTheBuildWithTheirTexts)
{
    // Of two multiple_params elements the first names the progress and the second the status.
    // Giving the float parameter 6 twice therefore makes only the second one wrong.
    const ErrorCase cases[] = {
        { R"(<progressbar title="B" param="4" x="0" y="0" w="100" h="10"/>)",
          "StatusBar first param should be a float (Progress)" },
        { R"(<progressbar title="B" param="6" x="0" y="0" w="100" h="10"><multiple_params param="6"/><multiple_params param="6"/></progressbar>)",
          "StatusBar second param should be data (Status)" },
        { R"(<circularstatusbar title="B" thickness="2" x="0" y="0" w="20" h="20"/>)", "radius" },
        { R"(<circularstatusbar title="B" radius="2" x="0" y="0" w="20" h="20"/>)", "thickness" },
        { R"(<progressbar title="B" full-hide="maybe" x="0" y="0" w="100" h="10"/>)", "full-hide" },
    };
    for (const ErrorCase& c : cases)
    {
        SCOPED_TRACE(c.xml);
        const ViewBuildResult built = Build(c.xml);
        ASSERT_TRUE(built.Failed());
        EXPECT_NE(built.mError.find(c.message), std::string::npos) << built.mError;
        if (c.message.find("second") != std::string::npos)
        {
            EXPECT_EQ(built.mError.find("first param"), std::string::npos) << built.mError;
        }
    }
}

TEST_F(StatusBarBuildTest, AProgressParameterShowsTheBarAndSchedulesTheHideWhenItEnds)
{
    ASSERT_FALSE(Build(R"(<progressbar title="B" param="6" time-to-hide="300" x="0" y="0" w="100" h="10"/>)").Failed());
    auto& bar = FindBuilt<StatusBarControlled<ProgressBar>>(mBuilder, "B");
    // The bar has to be visible before the value changes, because a hidden bar ignores the change,
    // as the end of this test shows.
    bar.setVisible(true);
    mModel.HostChange(6, 0.5f);
    EXPECT_TRUE(bar.IsShowingStatus());
    EXPECT_EQ(bar.GetText(), "50%");
    // A value between the two ends means work is still going on, so no hide may be scheduled.
    EXPECT_FALSE(bar.isTimerRunning(IStatusBar::kEndTimer));

    mModel.HostChange(6, 1.0f);
    ASSERT_TRUE(bar.isTimerRunning(IStatusBar::kEndTimer));
    EXPECT_EQ(bar.getTimerInterval(IStatusBar::kEndTimer), 300);
    EXPECT_TRUE(bar.IsShowingStatus()) << "shown until the hide";
    // Calling the callback directly stands in for waiting 300 ms. It must end the status and also
    // stop its own timer, or the hide would repeat.
    bar.timerCallback(IStatusBar::kEndTimer);
    EXPECT_FALSE(bar.IsShowingStatus());
    EXPECT_FALSE(bar.isTimerRunning(IStatusBar::kEndTimer));

    mModel.HostChange(6, 0.0f);
    EXPECT_TRUE(bar.isTimerRunning(IStatusBar::kEndTimer)) << "reaching 0 schedules the hide too";

    // Ends what the change to 0 left behind, so that a bar showing at the last check could only
    // have been started by the change to 0.5.
    bar.EndStatus();
    bar.setVisible(false);
    mModel.HostChange(6, 0.5f);
    EXPECT_FALSE(bar.IsShowingStatus()) << "a hidden bar does not show";
}

TEST_F(StatusBarBuildTest, AStatusTextShowsWithOrWithoutThePercentage)
{
    ASSERT_FALSE(Build(R"(<progressbar title="B" param="6" concatenate-percent-and-status="1" x="0" y="0" w="100" h="10">
                            <multiple_params param="6"/><multiple_params param="4"/></progressbar>)")
                     .Failed());
    auto& bar = FindBuilt<StatusBarControlled<ProgressBar>>(mBuilder, "B");
    EXPECT_EQ(bar.GetStatusParamId(), 4);
    bar.setVisible(true);
    SetStatusText("Loading");
    EXPECT_EQ(bar.GetText(), "Loading") << "value 0: the text without a percentage";
    EXPECT_TRUE(bar.IsShowingStatus());
    EXPECT_FALSE(bar.isTimerRunning(IStatusBar::kEndTimer)) << "value 0 with a text does not hide";

    // The percentage joins the text only between the ends: 0.5 gives "Loading: 50%", while 0 and 1
    // give "Loading" alone. The two ends still differ, as 1 schedules the hide and 0 with a text
    // does not.
    mModel.HostChange(6, 0.5f);
    EXPECT_EQ(bar.GetText(), "Loading: 50%");
    mModel.HostChange(6, 1.0f);
    EXPECT_EQ(bar.GetText(), "Loading");
    EXPECT_TRUE(bar.isTimerRunning(IStatusBar::kEndTimer));
}

/** A coloured 100 × 10 progress bar, shown. */
class StatusBarTest : public testing::Test
{
protected:
    StatusBarTest() { Colour(mBar); }

    // JUCE has to be running before the bar is constructed, so this member stays ahead of it.
    juce::ScopedJuceInitialiser_GUI mJuce;
    ProgressBar mBar { "B" };
};

TEST_F(StatusBarTest, TheSetProgressSlotShowsThePercentage)
{
    RegistryEntry entry;
    ASSERT_TRUE(mBar.GetSlot("SetProgress", entry));
    // The cast must name exactly the stored function type, otherwise any_cast throws. 0.125 is
    // exact in binary, so 12.5 is a true tie and shows how halves are rounded.
    boost::any_cast<std::function<void(double)>>(entry.value)(0.125);
    EXPECT_TRUE(mBar.IsShowingStatus());
    EXPECT_DOUBLE_EQ(mBar.GetValue(), 0.125);
    EXPECT_EQ(mBar.GetText(), "13%") << "halves go away from zero";
    EXPECT_FALSE(mBar.isTimerRunning(IStatusBar::kPollTimer)) << "its own value in range is not polled";

    // A value outside 0 to 1 has no percentage to show, so the text is empty. The poll timer now
    // runs every 100 ms to move the animation.
    mBar.SetProgress(-1.0, true);
    ASSERT_TRUE(mBar.isTimerRunning(IStatusBar::kPollTimer)) << "an indeterminate bar animates";
    EXPECT_EQ(mBar.getTimerInterval(IStatusBar::kPollTimer), 100);
    EXPECT_EQ(mBar.GetText(), "");
}

TEST_F(StatusBarTest, APolledSourceIsFollowedAndItsOwnerMayGoFirst)
{
    auto source = std::make_shared<StatusValue>(0.25);
    // With the flag set and no concatenation, the percentage takes the place of the given text.
    mBar.SetStatus(source, true, "ignored");
    EXPECT_EQ(mBar.GetText(), "25%");
    EXPECT_TRUE(mBar.isTimerRunning(IStatusBar::kPollTimer)) << "a caller's source is polled";

    source->store(0.5);
    // The new value is picked up by the poll and not by store(), so the callback has to come
    // before the checks.
    mBar.timerCallback(IStatusBar::kPollTimer);
    EXPECT_DOUBLE_EQ(mBar.GetLastValue(), 0.5);
    EXPECT_EQ(mBar.GetText(), "50%");
    EXPECT_EQ(PixelAt(mBar, 40, 5), kForeground);

    // The owner ends the task and drops its value: the next poll and paint read nothing.
    source.reset();
    mBar.timerCallback(IStatusBar::kPollTimer);
    EXPECT_FALSE(mBar.ReadSource().has_value());
    // The last value read stays at 0.5, but painting asks the source again. With the source gone,
    // x 40 shows the background although 50% would cover it.
    EXPECT_DOUBLE_EQ(mBar.GetLastValue(), 0.5);
    EXPECT_EQ(PixelAt(mBar, 40, 5), kBackground) << "nothing is filled without a source";

    StatusBar toolkit("T");
    Colour(toolkit);
    auto other = std::make_shared<StatusValue>(0.5);
    toolkit.SetStatus(other, true, "");
    other.reset();
    // The toolkit's bar refreshes on a timer of its own, reading a double it holds by reference.
    // Running messages after the source has gone gives that timer a chance to read, so the double
    // must not have gone with it.
    KeystrandTest::RunMessagesFor(80);
    EXPECT_TRUE(toolkit.IsShowingStatus());
}

TEST_F(StatusBarTest, APollJoinsTheStoredStatusTextWhenConcatenatingEvenWhenItIsEmpty)
{
    auto source = std::make_shared<StatusValue>(0.25);
    mBar.SetConcatenatePercentAndStatus(true);
    mBar.SetStatus(source, true, "");
    EXPECT_EQ(mBar.GetText(), "25%") << "the call itself adds no separator to an empty text";
    source->store(0.5);
    mBar.timerCallback(IStatusBar::kPollTimer);
    // The poll joins the stored text, the separator ": " and the percentage. With an empty text
    // the separator is left in front.
    EXPECT_EQ(mBar.GetText(), ": 50%");
}

TEST_F(StatusBarTest, VisibilityStartsAndStopsThePolling)
{
    auto source = std::make_shared<StatusValue>(0.5);
    mBar.SetStatus(source, true, "");
    mBar.setVisible(false);
    EXPECT_FALSE(mBar.isTimerRunning(IStatusBar::kPollTimer));
    // The status was never ended, so showing the bar again takes up the polling where hiding
    // stopped it.
    mBar.setVisible(true);
    EXPECT_TRUE(mBar.isTimerRunning(IStatusBar::kPollTimer));
    mBar.EndStatus();
    EXPECT_FALSE(mBar.isTimerRunning(IStatusBar::kPollTimer));
    // Hiding and showing once more proves that the restart depends on an active status and not on
    // visibility alone.
    mBar.setVisible(false);
    mBar.setVisible(true);
    EXPECT_FALSE(mBar.isTimerRunning(IStatusBar::kPollTimer)) << "an ended bar stays idle";
}

struct SpanCase
{
    double value;
    std::int64_t periodMs;
    float start;
    float end;
};

TEST(StatusBarSpanTest, TheFilledSpanFollowsTheValueOrSlidesWhenIndeterminate)
{
    // In range, the span runs from 0 to the value and the time is ignored. Out of range, the cases
    // fit a block 40 wide whose start moves from -40 to 100 in 2000 ms, cut off at the bar's
    // edges. At 500 ms it starts at -40 + 35 = -5 and ends at 35, so 0 to 35 remains. 3000 ms
    // equals 1000 ms of the next round, and 2.0 behaves like -1.0.
    const SpanCase cases[] = {
        { 0.0, 0, 0.0f, 0.0f },     { 0.5, 0, 0.0f, 50.0f },      { 1.0, 1234, 0.0f, 100.0f },
        { -1.0, 0, 0.0f, 0.0f },    { -1.0, 500, 0.0f, 35.0f },   { -1.0, 1000, 30.0f, 70.0f },
        { 2.0, 1999, 99.93f, 100.0f }, { -1.0, 3000, 30.0f, 70.0f },
    };
    for (const SpanCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.value) + " at " + std::to_string(c.periodMs));
        const juce::Range<float> span = ProgressBar::FilledSpan(c.value, 100.0f, c.periodMs);
        EXPECT_NEAR(span.getStart(), c.start, 0.01f);
        EXPECT_NEAR(span.getEnd(), c.end, 0.01f);
    }
}

TEST_F(StatusBarTest, AProgressBarPaintsItsFillAndAFullHideBarNothingWhenIdle)
{
    EXPECT_EQ(PixelAt(mBar, 50, 5), kBackground) << "idle: the background";
    // A value of 0.3 fills x 0 to 30, so x 25 is covered and x 40 is not. Row 9 is the last of the
    // ten, which shows that the fill has no margin below.
    mBar.SetProgress(0.3, true);
    EXPECT_EQ(PixelAt(mBar, 5, 5), kForeground);
    EXPECT_EQ(PixelAt(mBar, 25, 9), kForeground) << "over the full height";
    EXPECT_EQ(PixelAt(mBar, 40, 5), kBackground);

    mBar.SetFullHide(true);
    EXPECT_EQ(PixelAt(mBar, 5, 5), kForeground) << "an active bar paints";
    mBar.EndStatus();
    // Full hide leaves an ended bar wholly transparent, whereas the idle bar at the top of this
    // test still painted its background.
    EXPECT_EQ(PixelAt(mBar, 50, 5).getAlpha(), 0) << "not even the background";
}

TEST_F(StatusBarTest, ACircularBarStrokesTheValuesShareOfTheCircleFromTheTop)
{
    CircularStatusBar arc("C");
    Colour(arc);
    // Colour has just set 100 x 10, so the square size has to follow it. The centre is now (20,
    // 20), which the point calculation below relies on.
    arc.setBounds(0, 0, 40, 40);
    arc.SetRadius(15.0f);
    arc.SetThickness(4.0f);
    // On the circle at 45° (inside the first quarter) and at 225° (outside it).
    const auto at = [](double degrees) {
        const double a = degrees * juce::MathConstants<double>::pi / 180.0;
        // Angles run clockwise from the top, hence the sine for x and the negative cosine for y.
        // 45 degrees gives (30.6, 9.4), rounded to (31, 9), and 225 degrees gives (9, 31).
        return juce::Point<int>(static_cast<int>(std::lround(20.0 + 15.0 * std::sin(a))),
                                static_cast<int>(std::lround(20.0 - 15.0 * std::cos(a))));
    };
    EXPECT_EQ(PixelAt(arc, at(45).x, at(45).y), kBackground) << "idle";
    // A quarter of the circle covers 0 to 90 degrees, so the point at 45 is stroked and the one at
    // 225 is not.
    arc.SetProgress(0.25, true);
    EXPECT_EQ(PixelAt(arc, at(45).x, at(45).y), kForeground);
    EXPECT_EQ(PixelAt(arc, at(225).x, at(225).y), kBackground);
    EXPECT_EQ(PixelAt(arc, 20, 20), kBackground) << "a ring, not a pie";
    arc.SetProgress(-1.0, true);
    EXPECT_EQ(PixelAt(arc, at(45).x, at(45).y), kBackground) << "indeterminate: only the text";
}

TEST_F(StatusBarTest, SettingAStatusTwiceReplacesTheToolkitBar)
{
    StatusBar toolkit("S");
    Colour(toolkit);
    EXPECT_FALSE(toolkit.IsShowingStatus());
    toolkit.SetProgress(0.5, true);
    juce::ProgressBar* first = toolkit.GetToolkitBar();
    ASSERT_NE(first, nullptr);
    // Within 100 x 10 this leaves one pixel free at the top, at the bottom and on the right.
    EXPECT_EQ(first->getBounds(), juce::Rectangle<int>(0, 1, 99, 8));
    EXPECT_EQ(first->findColour(juce::ProgressBar::foregroundColourId), kForeground);
    // The call makes a new toolkit bar, so the pointer taken above must not be used from here on.
    // A child count of 1 shows that the old bar has left the component.
    toolkit.SetStatus(toolkit.GetOwnValueSource(), false, "Busy");
    EXPECT_EQ(toolkit.getNumChildComponents(), 1);
    ASSERT_NE(toolkit.GetToolkitBar(), nullptr);
    toolkit.EndStatus();
    EXPECT_EQ(toolkit.GetToolkitBar(), nullptr);
    EXPECT_EQ(toolkit.getNumChildComponents(), 0);
}

} // namespace
