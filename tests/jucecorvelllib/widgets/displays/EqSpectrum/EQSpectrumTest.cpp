/*
 * Builds the EQ spectrum display from XML in its four filter curve modes and drives it with mouse
 * events, host changes and slot calls. The children strings bind parameter numbers to roles, and
 * the tests then read and write those same numbers in mModel, which also logs each gesture as
 * text. Built builds and lays out the view, HandleOnScreen gives the point where a band can be
 * clicked, and TakeEvents empties the log. Tests therefore call TakeEvents right before an action,
 * so that the next call returns that action's events alone. The model's starting values have to be
 * set before Built where the handles are to start from them.
 */
#include "tests/jucecorvelllib/widgets/displays/EqSpectrum/EqSpectrumTestSupport.h"
#include "tests/jucecorvelllib/widgets/sliders/SliderTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <type_traits>
#include <cmath>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;

/** Runs the slot `name` of `target` with the signature Sig. */
template <typename Sig, typename... Args>
bool CallSlot(DeclarativeUI::Slots& target, const std::string& name, Args&&... args)
{
    // The stored value is a type-erased std::function, and boost::any_cast throws unless Sig is
    // exactly the signature it was stored with: a const std::string& parameter must be spelled so.
    // False means only that the target has no slot of that name.
    DeclarativeUI::RegistryEntry entry;
    if (!target.GetSlot(name, entry))
        return false;
    boost::any_cast<std::function<Sig>>(entry.value)(std::forward<Args>(args)...);
    return true;
}

class EQSpectrumTest : public testing::Test, public EqSpectrumFixture
{
protected:
    /** Builds and lays out; fails the test when the build fails. */
    EQSpectrum& Built(const std::string& attributes, const std::string& children)
    {
        const ViewBuildResult built = Build(attributes, children);
        // EXPECT, since an ASSERT cannot leave a function that returns a reference.
        EXPECT_FALSE(built.Failed()) << built.mError;
        EQSpectrum& eq = Eq();
        // The layout has to be done before a test asks for handle positions or per-column values.
        eq.UpdateChildrenBounds();
        return eq;
    }

    /** Where band b's handle is, in component pixels (y down). */
    juce::Point<float> HandleOnScreen(EQSpectrum& eq, int band)
    {
        // The handle's y counts up from the bottom edge and mouse coordinates count down from the
        // top, so it is subtracted from the height: 25 up in a height of 100 is y = 75.
        const auto h = eq.GetHandles().HandlePosition(band, eq.GetAxis());
        return { h.x, static_cast<float>(eq.getHeight()) - h.y };
    }

    std::vector<std::string> TakeEvents()
    {
        // The swap hands the log over and leaves the model with an empty one.
        std::vector<std::string> events;
        events.swap(mModel.mEvents);
        return events;
    }
};

TEST_F(EQSpectrumTest, CreationPicksTheModeOrSaysWhatIsWrong)
{
    // A case with an error expects that text somewhere in the message. A case without one has to
    // build, and its mode number is compared unless it is left at -1.
    struct Case
    {
        const char* mWhat;
        std::string mAttributes;
        std::string mChildren;
        std::string mError; // empty: built
        int mMode = -1;
    };
    // Cuts the last element off the full set, which leaves out the high shelf's curve and gives
    // the cases below a free ninth place to fill.
    const std::string eightEq = ForceEqParams().substr(0, ForceEqParams().rfind("<multiple_params"));
    // The number of parameters is checked before their names. Eight force-eq names fail as too
    // few; with a ninth the count is right, and the unknown, repeated or missing role is reported
    // instead. Edited_Band is a known name but fills no required role, so High Shelf Curve is
    // still missing. Streams are numbered from 1, so with one stream both 0 and 2 are refused.
    // Feedback mode needs no names: it counts one stream, two curves and one more parameter, so
    // three are too few.
    const std::vector<Case> cases {
        { "force-eq", R"(filter-curve-type="force-eq" nb-spectrum-streams="1")", kStream + ForceEqParams(), "", 1 },
        { "no type", R"(nb-spectrum-streams="1")", kStream + ForceEqParams(), "Attribute (filter-curve-type) required not defined" },
        { "eight eq names", R"(filter-curve-type="force-eq" nb-spectrum-streams="1")", kStream + eightEq,
          "Eq: not enough spectrum stream + force EQ parameters provided." },
        { "an unknown ninth", R"(filter-curve-type="force-eq" nb-spectrum-streams="1")", kStream + eightEq + Param(18, "Bell Width"),
          "Eq: unknown parameter for force-eq mode." },
        { "a repeated role", R"(filter-curve-type="force-eq" nb-spectrum-streams="1")", kStream + eightEq + Param(18, "Bell Q"),
          "sharing the same title" },
        { "a role left out", R"(filter-curve-type="force-eq" nb-spectrum-streams="1")", kStream + eightEq + Param(19, "Edited_Band"),
          "Eq: no parameter named \"High Shelf Curve\" for force-eq mode." },
        { "unnamed", R"(filter-curve-type="simple-hp-lp" nb-spectrum-streams="1")",
          R"(<multiple_params param="1"/><multiple_params param="30"/><multiple_params param="31"/>)",
          "Eq: Each parameter must be named." },
        { "stream number above nS", R"(filter-curve-type="simple-hp-lp" nb-spectrum-streams="1")",
          Param(1, "Spectrum Stream 2") + HpLpParams(), "Eq: parameter \"Spectrum Stream 2\" names no stream in 1..1" },
        { "stream number 0", R"(filter-curve-type="simple-hp-lp" nb-spectrum-streams="1")",
          Param(1, "Spectrum Stream 0") + HpLpParams(), "names no stream in 1..1" },
        { "stream without number", R"(filter-curve-type="simple-hp-lp" nb-spectrum-streams="1")",
          Param(1, "Spectrum Stream") + HpLpParams(), "names no stream in 1..1" },
        { "a stream not named", R"(filter-curve-type="force-eq" nb-spectrum-streams="1")", ForceEqParams() + Param(19, "Edited_Band"),
          "Eq: no parameter named \"Spectrum Stream 1\"." },
        { "force-filter", R"(filter-curve-type="force-filter" nb-spectrum-streams="1")", kStream + ForceFilterParams(), "", 2 },
        { "force-filter unknown", R"(filter-curve-type="force-filter" nb-spectrum-streams="1")",
          kStream + ForceFilterParams() + Param(24, "Drive"), "Eq: unknown parameter for force-filter mode." },
        { "too few for force-filter", R"(filter-curve-type="force-filter" nb-spectrum-streams="1")",
          kStream + Param(20, "Low Pass Frequency"), "Eq: not enough spectrum stream + force Filter parameters provided." },
        { "simple-hp-lp", R"(filter-curve-type="simple-hp-lp" nb-spectrum-streams="1")", kStream + HpLpParams(), "", 3 },
        { "hp-lp knows no bell", R"(filter-curve-type="simple-hp-lp" nb-spectrum-streams="1")",
          kStream + HpLpParams() + Param(15, "Bell Q"), "Eq: unknown parameter for simple-hp-lp mode." },
        { "hp-lp too few", R"(filter-curve-type="simple-hp-lp" nb-spectrum-streams="1")", kStream + Param(30, "High Pass Frequency"),
          "Eq: not enough spectrum stream + Hp Lp parameters provided." },
        { "feedback", R"(filter-curve-type="feedback" nb-spectrum-streams="1" nb-filter-feedbacks="2")",
          R"(<multiple_params param="1"/><multiple_params param="40"/><multiple_params param="41"/><multiple_params param="42"/>)", "", 0 },
        { "feedback too few", R"(filter-curve-type="feedback" nb-spectrum-streams="1" nb-filter-feedbacks="2")",
          R"(<multiple_params param="1"/><multiple_params param="40"/><multiple_params param="41"/>)",
          "Eq: not enough stream/feedback parameters provided. nb-spectrum-streams = 1 . nb-filter-feedbacks = 2" },
        { "a stream that is no stream", R"(filter-curve-type="simple-hp-lp" nb-spectrum-streams="1")",
          Param(5, "Spectrum Stream 1") + HpLpParams(), "param must be a stream data." },
        { "negative stream count", R"(filter-curve-type="simple-hp-lp" nb-spectrum-streams="-1")", HpLpParams(),
          "Eq: nb-spectrum-streams must not be negative." },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        const ViewBuildResult built = Build(c.mAttributes, c.mChildren);
        if (!c.mError.empty())
        {
            EXPECT_NE(built.mError.find(c.mError), std::string::npos) << built.mError;
            // A failed build may leave no display, so the mode is not looked at.
            continue;
        }
        ASSERT_FALSE(built.Failed()) << built.mError;
        if (c.mMode >= 0)
        {
            EXPECT_EQ(static_cast<int>(Eq().GetMode()), c.mMode);
        }
    }
}

TEST_F(EQSpectrumTest, AnUnknownCurveTypeCreatesNothing)
{
    // Only the absence of the component is required here; the build's message is printed for
    // information.
    const ViewBuildResult built = Build(R"(filter-curve-type="graphic")", kStream + HpLpParams());
    EXPECT_EQ(mBuilder->FindComponent("Eq"), nullptr) << built.mError;
}

TEST_F(EQSpectrumTest, FeedbackModeTakesStreamsCurvesAndTheWidthParameterInOrder)
{
    // Feedback mode takes its parameters by position: stream 1, curves 40 and 41, then the width
    // in 42. The name plays no part in that. The range lets the test tell a plain value from a
    // normalized one.
    mModel.mParameters[42].mName = "Width";
    mModel.SetRange(42, 0.0f, 1000.0f);
    EQSpectrum& eq = Built(R"(filter-curve-type="feedback" nb-spectrum-streams="1" nb-filter-feedbacks="2" )"
                           R"(filter-color-1="FF102030" filter-curve-thickness="3" filter-curve-thickness-2="7")",
                           R"(<multiple_params param="1"/><multiple_params param="40"/><multiple_params param="41"/><multiple_params param="42"/>)");
    ASSERT_EQ(eq.GetFilters().GetFilterCount(), 2u);
    // Attributes number the filters from 1 and the code from 0, so filter-color-1 is index 0. The
    // second filter has no colour attribute and shows the default.
    EXPECT_EQ(eq.GetFilters().GetFilter(0).colour, juce::Colour(0xFF102030u));
    EXPECT_EQ(eq.GetFilters().GetFilter(1).colour, juce::Colour(0xFFFFE4C4u));
    EXPECT_FLOAT_EQ(eq.GetFilters().GetFilter(0).thickness, 3.0f);
    // The attribute ending in -2 gives the second filter its own thickness, apart from the 3 set
    // without a number.
    EXPECT_FLOAT_EQ(eq.GetFilters().GetFilter(1).thickness, 7.0f);
    // The width goes out as a plain value: 200 of 0..1000.
    EXPECT_NEAR(mModel.mParameters[42].mValue, 0.2f, 1e-6f);

    // A curve holds one dB value per column, so 200 values fit the 200 pixel wide view.
    std::vector<float> curve(200, -3.0f);
    mModel.SetCurve(41, curve);
    // HostChange follows each SetCurve, since it is the notice on which the display takes the new
    // curve over.
    mModel.HostChange(41, 0.0f);
    EXPECT_TRUE(eq.GetFilters().ShouldDrawFilter(1, 200));
    mModel.SetCurve(41, std::vector<float>(200, 60.0f));
    mModel.HostChange(41, 0.0f);
    // A curve of 60 dB throughout counts as no curve at all, so the filter is marked as not
    // present.
    EXPECT_FALSE(eq.GetFilters().GetFilter(1).present);
    // With 150 values the curve does not match the 200 columns and must not be drawn, though its
    // values are ordinary.
    mModel.SetCurve(40, std::vector<float>(150, 0.0f));
    mModel.HostChange(40, 0.0f);
    EXPECT_FALSE(eq.GetFilters().ShouldDrawFilter(0, 200));
}

TEST_F(EQSpectrumTest, AttributesOfTheFilterLayer)
{
    struct Case
    {
        std::string mAttributes;
        std::string mError;
    };
    const std::string base = R"(filter-curve-type="simple-hp-lp" nb-spectrum-streams="1" )";
    // The alpha has to fit a byte, so 255 is the last value accepted. A malformed pair list, in
    // contrast, does not fail the build.
    const std::vector<Case> cases {
        { "", "" },
        { R"(filter-use-filling-alpha="255")", "" },
        { R"(filter-use-filling-alpha="256")", "filter-use-filling-alpha" },
        { R"(fill-between-filters="1,x")", "" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mAttributes);
        const ViewBuildResult built = Build(base + c.mAttributes, kStream + HpLpParams());
        if (c.mError.empty())
            EXPECT_FALSE(built.Failed()) << built.mError;
        else
            EXPECT_NE(built.mError.find(c.mError), std::string::npos) << built.mError;
    }

    EQSpectrum& eq = Built(base + R"(filter-min-db="-48" filter-max-db="12" enable-right-click-control="1" )"
                                  R"(filter-legend-color="FF00FF00" filter-control-points-color="FF0000FF" )"
                                  R"(fill-between-filters-fadein="100" pull-period-ms="20" filter-use-filling-alpha="40")",
                           kStream + HpLpParams());
    EXPECT_FLOAT_EQ(eq.GetFilterMinDb(), -48.0f);
    EXPECT_FLOAT_EQ(eq.GetFilterMaxDb(), 12.0f);
    EXPECT_TRUE(eq.HasRightClickControl());
    EXPECT_EQ(eq.GetLegendColour(), juce::Colour(0xFF00FF00u));
    EXPECT_EQ(eq.GetControlPointsColour(), juce::Colour(0xFF0000FFu));
    // The fade time divided by the timer period: 100 ms / 20 ms = 5 steps.
    EXPECT_EQ(eq.GetFilters().GetFadeSteps(), 5);
    EXPECT_EQ(eq.GetFilters().GetFilter(0).fillingAlpha, 40);

    // A fade time that is no number is one step; one far past the timer stops at a million.
    const std::vector<std::pair<std::string, int>> fades { { "0/0", 1 }, { "1000000000000000000000000000000", 1000000 }, { "-5", 1 } };
    // Each entry builds a fresh view. A negative time ends at one step as well, so the count is
    // never below 1 in these cases.
    for (const auto& [fade, steps] : fades)
        EXPECT_EQ(Built(base + R"(fill-between-filters-fadein=")" + fade + "\"", kStream + HpLpParams()).GetFilters().GetFadeSteps(),
                  steps)
            << fade;
}

TEST_F(EQSpectrumTest, SlotsChangeTheFiltersAndRefuseNumbersOutsideThem)
{
    EQSpectrum& eq = Built(R"(filter-curve-type="feedback" nb-spectrum-streams="1" nb-filter-feedbacks="2")",
                           R"(<multiple_params param="1"/><multiple_params param="40"/><multiple_params param="41"/><multiple_params param="42"/>)");
    using IntInt = void(int, int);
    using TextInt = void(const std::string&, int);
    // Picks the slot's signature from the type of the first argument. The branch not taken is
    // discarded at compile time, so an int is never converted to a string. The ASSERT leaves the
    // lambda only, not the test.
    const auto call2 = [&](const std::string& slot, auto a, int b) {
        if constexpr (std::is_same_v<decltype(a), int>)
            ASSERT_TRUE(CallSlot<IntInt>(eq, slot, a, b)) << slot;
        else
            ASSERT_TRUE(CallSlot<TextInt>(eq, slot, a, b)) << slot;
    };
    // Slots number the filters from 1: filter 2 is index 1, and 0 hides it.
    call2("DisplayFilter", 2, 0);
    EXPECT_FALSE(eq.GetFilters().GetFilter(1).shown);
    // With two filters, 3 and 0 are both outside. They must be ignored, since after the step to a
    // zero-based index 0 would become -1.
    call2("DisplayFilter", 3, 0);
    call2("DisplayFilter", 0, 0);
    EXPECT_TRUE(eq.GetFilters().GetFilter(0).shown);
    call2("SetFilterColor", std::string("FF112233"), 1);
    EXPECT_EQ(eq.GetFilters().GetFilter(0).colour, juce::Colour(0xFF112233u));
    // Number 5 names no filter and changes nothing.
    call2("SetFilterColor", std::string("FF112233"), 5);
    // The second argument switches the pair on. A pair naming a filter that does not exist, and a
    // text that is no pair, both leave the list with its one entry.
    call2("FillBetweenFilters", std::string("1,2"), 1);
    EXPECT_EQ(eq.GetFilters().GetFillPairs().size(), 1u);
    call2("FillBetweenFilters", std::string("1,9"), 1);
    call2("FillBetweenFilters", std::string("nonsense"), 1);
    EXPECT_EQ(eq.GetFilters().GetFillPairs().size(), 1u);
    ASSERT_TRUE(CallSlot<void(int)>(eq, "SetFilterMindB", -60));
    ASSERT_TRUE(CallSlot<void(int)>(eq, "SetFilterMaxdB", 6));
    EXPECT_FLOAT_EQ(eq.GetFilterMinDb(), -60.0f);
    EXPECT_FLOAT_EQ(eq.GetFilterMaxDb(), 6.0f);
    ASSERT_TRUE(CallSlot<void(const std::string&)>(eq, "SetControlPointsColor", std::string("FF445566")));
    EXPECT_EQ(eq.GetControlPointsColour(), juce::Colour(0xFF445566u));
    ASSERT_TRUE(CallSlot<void(const std::string&)>(eq, "SetFillBetweenFiltersColor", std::string("FF778899")));
    EXPECT_EQ(eq.GetFilters().GetFillColour(), juce::Colour(0xFF778899u));
}

TEST_F(EQSpectrumTest, HpLpHandlesNeverCrossAndDragInsideGestures)
{
    // The values have to be apart before the build, or the two handles would lie on each other and
    // a click could not tell them apart.
    mModel.mParameters[30].mValue = 0.1f;
    mModel.mParameters[31].mValue = 0.6f;
    EQSpectrum& eq = Built(R"(filter-curve-type="simple-hp-lp" nb-spectrum-streams="1" padding-ratio="0.05")", kStream + HpLpParams());
    // Dragging maps a column to a frequency, which needs the columns from the layout.
    ASSERT_GT(eq.mBinCount, 0u);
    // The normalized value is linear over 20 to 20000 Hz: 0.6 is 12008 Hz and 0.1 is 2018 Hz.
    const float lowPassPlain = 20.0f + 19980.0f * 0.6f;
    const float highPassPlain = 20.0f + 19980.0f * 0.1f;
    // Drops what was logged while building.
    TakeEvents();

    // The high-pass dragged far right stops at the low-pass.
    const auto hp = HandleOnScreen(eq, 0);
    eq.mouseDown(MouseAt(eq, hp.x, hp.y));
    EXPECT_EQ(eq.GetGrabbedBand(), 0);
    // The view is 200 wide, so 199 is its last column, far past the low-pass.
    eq.mouseDrag(MouseAt(eq, 199.0f, hp.y));
    EXPECT_NEAR(20.0f + 19980.0f * mModel.mParameters[30].mValue, lowPassPlain, 1.0f);
    eq.mouseUp(MouseAt(eq, 199.0f, hp.y));
    const auto events = TakeEvents();
    // At least one begin, one perform and one end; a drag may write more than once in between.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front(), "begin 30");
    EXPECT_EQ(events.back(), "end 30");
    // rfind with position 0 tests for a prefix. The blank after the number keeps 30 from matching
    // a longer number.
    EXPECT_EQ(events[1].rfind("perform 30 ", 0), 0u) << events[1];
    // Releasing the button ends the grab, but the band stays selected.
    EXPECT_EQ(eq.GetGrabbedBand(), -1);
    EXPECT_EQ(eq.GetSelectedBand(), 0);

    // Put the high-pass back, then pull the low-pass far left: it stops at the high-pass.
    mModel.HostChange(30, 0.1f);
    const auto lp = HandleOnScreen(eq, 1);
    eq.mouseDown(MouseAt(eq, lp.x, lp.y));
    EXPECT_EQ(eq.GetGrabbedBand(), 1);
    eq.mouseDrag(MouseAt(eq, 0.0f, lp.y));
    EXPECT_NEAR(20.0f + 19980.0f * mModel.mParameters[31].mValue, highPassPlain, 1.0f);
    eq.mouseUp(MouseAt(eq, 0.0f, lp.y));
    EXPECT_EQ(eq.GetSelectedBand(), 1);
}

TEST_F(EQSpectrumTest, ForceEqDragsFrequencyAndGainAndRightDragsTheBellQ)
{
    // These place the bell well apart from the other handles; the gain of 0.5 is the middle of the
    // height.
    mModel.mParameters[13].mValue = 0.05f;
    mModel.mParameters[14].mValue = 0.5f;
    mModel.mParameters[15].mValue = 0.3f;
    EQSpectrum& eq = Built(R"(filter-curve-type="force-eq" nb-spectrum-streams="1" enable-right-click-control="1")",
                           kStream + ForceEqParams());
    const auto bell = HandleOnScreen(eq, 1);
    // Makes sure that the point belongs to the bell before dragging, so a later failure speaks of
    // the drag and not of a missed click.
    ASSERT_EQ(eq.GetHandles().HitTest(bell.roundToInt(), eq.GetAxis()), 1);
    TakeEvents();
    eq.mouseDown(MouseAt(eq, bell.x, bell.y));
    eq.mouseDrag(MouseAt(eq, bell.x, 25.0f));
    // Gain: 1 - y / height; the frequency stays on the column's edge.
    EXPECT_NEAR(mModel.mParameters[14].mValue, 0.75f, 1e-6f);
    // The drag keeps its column but still writes the frequency, which is the column's bin edge put
    // back on the 0..1 scale by undoing 20 + 19980 * value.
    const auto column = static_cast<std::size_t>(std::lround(bell.x));
    EXPECT_NEAR(mModel.mParameters[13].mValue, (eq.mBinEdges[column] - 20.0f) / 19980.0f, 1e-5f);
    eq.mouseUp(MouseAt(eq, bell.x, 25.0f));
    auto events = TakeEvents();
    // Frequency and gain each have one gesture for the whole drag, however many moves it has.
    EXPECT_EQ(std::count(events.begin(), events.end(), "begin 13"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "end 14"), 1);

    // Right button: dragging 10 px down raises the normalized Q by 10 / height.
    const auto moved = HandleOnScreen(eq, 1);
    const juce::ModifierKeys right(juce::ModifierKeys::rightButtonModifier);
    eq.mouseDown(MouseWith(eq, moved.x, moved.y, right));
    eq.mouseDrag(MouseWith(eq, moved.x, moved.y + 10.0f, right));
    EXPECT_NEAR(mModel.mParameters[15].mValue, 0.4f, 1e-5f);
    // The change is measured from the press and not from the last move. Going to 10 above the
    // starting point gives 0.3 - 0.1 = 0.2; counted from the previous move it would have been 0.4
    // - 0.2 only by way of the same start.
    eq.mouseDrag(MouseWith(eq, moved.x, moved.y - 10.0f, right));
    EXPECT_NEAR(mModel.mParameters[15].mValue, 0.2f, 1e-5f);
    eq.mouseUp(MouseWith(eq, moved.x, moved.y - 10.0f, right));
    events = TakeEvents();
    EXPECT_EQ(events.front(), "begin 15");
    // The right button opens no gesture on the frequency.
    EXPECT_EQ(std::count(events.begin(), events.end(), "begin 13"), 0);
}

TEST_F(EQSpectrumTest, ForceFilterDragMapsResonanceAroundTheMiddle)
{
    mModel.mParameters[22].mValue = 0.2f;
    EQSpectrum& eq = Built(R"(filter-curve-type="force-filter" nb-spectrum-streams="1")", kStream + ForceFilterParams());
    // In this mode band 0 is the low-pass (20 and 21) and band 1 the high-pass (22 and 23), the
    // other way round from simple-hp-lp.
    const auto hp = HandleOnScreen(eq, 1);
    eq.mouseDown(MouseAt(eq, hp.x, hp.y));
    ASSERT_EQ(eq.GetGrabbedBand(), 1);
    // The resonance is 1 - y / 50 for a height of 100: 75 gives -0.5 and the top edge gives 1.
    eq.mouseDrag(MouseAt(eq, hp.x, 75.0f));
    // Below the middle the widget writes the raw, negative result.
    EXPECT_NEAR(mModel.mParameters[23].mValue, -0.5f, 1e-6f);
    eq.mouseDrag(MouseAt(eq, hp.x, 0.0f));
    EXPECT_NEAR(mModel.mParameters[23].mValue, 1.0f, 1e-6f);
    eq.mouseUp(MouseAt(eq, hp.x, 0.0f));
}

TEST_F(EQSpectrumTest, OneRowHighDisplayWritesAFiniteResonance)
{
    mModel.mParameters[22].mValue = 0.2f;
    const ViewBuildResult built = Build(R"(filter-curve-type="force-filter" nb-spectrum-streams="1")", kStream + ForceFilterParams());
    ASSERT_FALSE(built.Failed()) << built.mError;
    EQSpectrum& eq = Eq();
    // Build is used instead of Built so that the layout runs after the display has been made one
    // row high.
    eq.setSize(200, 1);
    eq.UpdateChildrenBounds();
    const auto hp = HandleOnScreen(eq, 1);
    eq.mouseDown(MouseAt(eq, hp.x, hp.y));
    ASSERT_EQ(eq.GetGrabbedBand(), 1);
    // In whole pixels half of one row is 0, and so is the index of the last row. A division by
    // either would write an infinity or NaN into the parameter. Both edges of the row are tried.
    for (const float y : { 0.0f, 1.0f })
    {
        eq.mouseDrag(MouseAt(eq, hp.x, y));
        EXPECT_TRUE(std::isfinite(mModel.mParameters[23].mValue)) << y;
    }
    eq.mouseUp(MouseAt(eq, hp.x, 1.0f));
}

TEST_F(EQSpectrumTest, ClicksOffTheHandlesKeepTheSelectedBandAndWriteItAgain)
{
    mModel.mParameters[13].mValue = 0.05f;
    mModel.mParameters[16].mValue = 0.5f;
    // The band is bound only when the attribute and the parameter's name come together; the end of
    // this test leaves the attribute out.
    EQSpectrum& eq = Built(R"(filter-curve-type="force-eq" nb-spectrum-streams="1" edited-band-param="1")",
                           kStream + ForceEqParams() + Param(19, "Edited_Band"));
    EXPECT_EQ(eq.GetEditedBandParamId(), 19);
    EXPECT_EQ(eq.GetSelectedBand(), 0);
    // Clicking the shelf selects band 2 and writes the choice to parameter 19.
    const auto shelf = HandleOnScreen(eq, 2);
    eq.mouseDown(MouseAt(eq, shelf.x, shelf.y));
    eq.mouseUp(MouseAt(eq, shelf.x, shelf.y));
    EXPECT_FLOAT_EQ(mModel.mParameters[19].mValue, 1.0f); // band 2 of 0..2, over 2
    TakeEvents();
    // Every handle sits on the bottom edge (gains at their lowest): the top is off them.
    eq.mouseDown(MouseAt(eq, 100.0f, 10.0f));
    EXPECT_EQ(eq.GetGrabbedBand(), -1);
    EXPECT_EQ(eq.GetSelectedBand(), 2);
    // Nothing was grabbed, so this drag must not perform a change on any parameter.
    eq.mouseDrag(MouseAt(eq, 50.0f, 50.0f));
    const auto events = TakeEvents();
    // The selection is written again without a gesture around it, which the log shows as "quiet".
    EXPECT_NE(std::find(events.begin(), events.end(), "quiet 19 1.000000"), events.end());
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.rfind("perform", 0) == 0; }), 0);

    // Without the attribute the name binds nothing.
    EQSpectrum& plain = Built(R"(filter-curve-type="force-eq" nb-spectrum-streams="1")", kStream + ForceEqParams() + Param(19, "Edited_Band"));
    // The name is still accepted in this mode, but no parameter is bound and the selection starts
    // at -1, no band.
    EXPECT_EQ(plain.GetEditedBandParamId(), -1);
    EXPECT_EQ(plain.GetSelectedBand(), -1);
}

TEST_F(EQSpectrumTest, DoubleClickResetsTheBandsResettableParametersInGestures)
{
    // Both values start away from their defaults, so that a reset shows. Parameter 21 has its own
    // default, which tells the two resets apart.
    mModel.mParameters[20].mValue = 0.9f;
    mModel.mParameters[21].mValue = 0.9f;
    mModel.mParameters[21].mDefault = 0.25f;
    EQSpectrum& eq = Built(R"(filter-curve-type="force-filter" nb-spectrum-streams="1")", kStream + ForceFilterParams());
    const auto lp = HandleOnScreen(eq, 0);
    TakeEvents();
    eq.mouseDoubleClick(MouseAt(eq, lp.x, lp.y));
    EXPECT_FLOAT_EQ(mModel.mParameters[20].mValue, 0.5f);
    EXPECT_FLOAT_EQ(mModel.mParameters[21].mValue, 0.25f);
    // Each parameter is reset in a complete gesture of its own, one after the other and not
    // nested.
    const std::vector<std::string> expected { "begin 20", "perform 20 0.500000", "end 20",
                                              "begin 21", "perform 21 0.250000", "end 21" };
    EXPECT_EQ(TakeEvents(), expected);

    // Off the handles nothing happens; unresettable parameters stay.
    eq.mouseDoubleClick(MouseAt(eq, 199.0f, 99.0f));
    EXPECT_TRUE(TakeEvents().empty());
    // Resets are now refused for both parameters. The value is moved off its default again, so a
    // reset would be seen.
    mModel.mNotResettable = { 20, 21 };
    mModel.mParameters[20].mValue = 0.9f;
    // The new value puts the handle elsewhere, so its position is read again.
    const auto moved = HandleOnScreen(eq, 0);
    eq.mouseDoubleClick(MouseAt(eq, moved.x, moved.y));
    EXPECT_FLOAT_EQ(mModel.mParameters[20].mValue, 0.9f);
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(EQSpectrumTest, ParameterChangesMarkTheCurveAndAHiddenTimerKeepsItMarked)
{
    // The gain runs from -24 to 24 dB, so 0.75 is 48 * 0.75 - 24 = 12, and the shelves at 0.5 are
    // flat.
    mModel.mParameters[14].mValue = 0.75f; // bell +12 dB
    // Solves 20 + 19980 * value for 1000 Hz, about 0.049.
    mModel.mParameters[13].mValue = (1000.0f - 20.0f) / 19980.0f;
    mModel.mParameters[15].mValue = 0.0f;
    for (const std::int32_t id : { 11, 17 })
        mModel.mParameters[id].mValue = 0.5f; // shelves at 0 dB
    EQSpectrum& eq = Built(R"(filter-curve-type="force-eq" nb-spectrum-streams="1")", kStream + ForceEqParams());
    EXPECT_TRUE(eq.IsCurveDirty());
    // The display is not on screen, so the timer leaves the work undone and the mark in place; the
    // curve is still rebuilt later. The explicit call below does that work for the test.
    eq.timerCallback();
    EXPECT_TRUE(eq.IsCurveDirty());
    eq.RebuildForcedCurve();
    const auto& curve = eq.GetFilters().GetFilter(0).curveDb;
    // One dB value per column of the 200 pixel wide view.
    ASSERT_EQ(curve.size(), 200u);
    const auto peak = std::max_element(curve.begin(), curve.end());
    // The columns sample the curve at separate frequencies and may miss the exact top, hence the
    // wide tolerance here and for the peak's frequency.
    EXPECT_NEAR(*peak, 12.0f, 0.3f);
    const auto column = static_cast<std::size_t>(peak - curve.begin());
    EXPECT_NEAR(eq.mBinEdges[column], 1000.0f, 100.0f);
    EXPECT_TRUE(eq.GetFilters().ShouldDrawFilter(0, 200));
}

TEST_F(EQSpectrumTest, FilterScaleLabelsSkipTheEndsAndTheTopEdge)
{
    struct Case
    {
        float mMin, mMax;
        std::vector<int> mExpected;
    };
    // Labels are multiples of 12 strictly inside the range. From -24 to 24 the two ends fall away.
    // With a top of 13 the label 12 would be only 1 / 43 of the height, about 2 pixels, below the
    // edge and is left out too. Equal limits give a range of 0 and no labels.
    const std::vector<Case> cases {
        { -30.0f, 20.0f, { 12, 0, -12, -24 } },
        { -24.0f, 24.0f, { 12, 0, -12 } },
        { -30.0f, 13.0f, { 0, -12, -24 } },
        { 6.0f, 6.0f, {} },
        // Labels less than a pixel apart are not walked at all: this range has 830000 of them.
        { -30.0f, 1e7f, {} },
        { -1e30f, 20.0f, {} },
        { -30.0f, 1e30f, {} },
    };
    for (const Case& c : cases)
    {
        // std::to_string writes even 1e30 as plain digits, without an exponent.
        EQSpectrum& eq = Built(R"(filter-curve-type="simple-hp-lp" nb-spectrum-streams="1" filter-min-db=")" + std::to_string(c.mMin)
                                   + R"(" filter-max-db=")" + std::to_string(c.mMax) + "\"",
                               kStream + HpLpParams());
        std::vector<int> values;
        for (const auto& label : eq.GetFilterScaleLabels())
        {
            values.push_back(label.db);
            // The label's distance from the top as a share of the height of 100: 12 in the range
            // -30..20 lies at (20 - 12) / 50 * 100 = 16.
            EXPECT_NEAR(label.y, (c.mMax - static_cast<float>(label.db)) / (c.mMax - c.mMin) * 100.0f, 1e-3f);
        }
        EXPECT_EQ(values, c.mExpected) << c.mMin << ".." << c.mMax;
    }

    // An interval this wide steps from -1.5e9 past the bottom of the int range: the walk stops there.
    EQSpectrum& wide = Built(R"(filter-curve-type="simple-hp-lp" nb-spectrum-streams="1" filter-min-db="-2200000000" )"
                             R"(filter-max-db="0" db-lines-interval="1500000000")",
                             kStream + HpLpParams());
    std::vector<int> values;
    for (const auto& label : wide.GetFilterScaleLabels())
        values.push_back(label.db);
    // The label 0 is missing because it is the top end of the range. The minimum of -2200000000
    // lies below the int range itself, so the limit cannot be held as an int either.
    EXPECT_EQ(values, (std::vector<int> { -1500000000 }));
}

TEST_F(EQSpectrumTest, TheSelectedCutoffIsTheParameterShown)
{
    mModel.mParameters[31].mUnit = "Hz";
    // Halfway on the linear scale: 20 + 19980 * 0.5 = 10010 Hz, the text expected below.
    mModel.mParameters[31].mValue = 0.5f;
    mModel.mParameters[31].mName = "LP";
    EQSpectrum& eq = Built(R"(filter-curve-type="simple-hp-lp" nb-spectrum-streams="1")", kStream + HpLpParams());
    std::vector<DeclarativeUI::ParamInfoRecord> values;
    std::vector<DeclarativeUI::ParamInfoRecord> names;
    eq.GetParamInfo(values);
    // Nothing is selected yet, so there is no parameter to show.
    EXPECT_TRUE(values.empty());
    const auto lp = HandleOnScreen(eq, 1);
    eq.mouseDown(MouseAt(eq, lp.x, lp.y));
    // The selection outlasts the release, so the cutoff of the clicked band is reported
    // afterwards, both as a value and as a name.
    eq.mouseUp(MouseAt(eq, lp.x, lp.y));
    eq.GetParamInfo(values);
    eq.GetParamDescriptionInfo(names);
    ASSERT_EQ(values.size(), 1u);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(values[0].mParamId, 31);
    EXPECT_EQ(values[0].mText, "10010 Hz");
    EXPECT_EQ(names[0].mParamId, 31);
}

} // namespace

namespace
{

TEST_F(EQSpectrumTest, FilterScaleIsPaintedOnTheRightEdgeInTheLegendColour)
{
    // The other labels are switched off, so pure green can come only from the filter scale.
    EQSpectrum& eq = Built(R"(filter-curve-type="simple-hp-lp" nb-spectrum-streams="1" display-frequency-labels="0" )"
                           R"(display-amplitude-labels="0" filter-legend-color="FF00FF00")",
                           kStream + HpLpParams());
    const juce::Image image = eq.createComponentSnapshot(eq.getLocalBounds(), true, 1.0f);
    // The scale's labels have to stay within three font sizes of the right edge.
    const int strip = static_cast<int>(3.0f * eq.GetFontSize());
    int inStrip = 0;
    int elsewhere = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const juce::Colour c = image.getPixelAt(x, y);
            // Wide limits, so that the softened edges of the glyphs count too as long as they are
            // clearly green.
            if (c.getGreen() > 128 && c.getRed() < 64 && c.getBlue() < 64)
                ++(x >= image.getWidth() - strip ? inStrip : elsewhere);
        }
    EXPECT_GT(inStrip, 20);
    EXPECT_EQ(elsewhere, 0);
}

} // namespace
