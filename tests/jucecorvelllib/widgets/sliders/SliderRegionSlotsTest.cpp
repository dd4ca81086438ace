/*
 * Checks slider features that bind extra parameters or rules to one slider: a highlighted region
 * stored as two floats, feedback and modulation displays, and magnetic zones. Each test builds a
 * slider from an XML snippet through a bench, drives it by mouse events, host changes or named
 * slots, and reads back stored values, recorded events, signals, pixels or log lines. The
 * highlight tests put flags and a stored pair into the model before they create the slider, and
 * use host changes for later ones. A region of -1, -1 means there is none.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/widgets/sliders/FeatureParameterSupport.h"
#include "tests/support/LogCapture.h"

#include "jucecorvelllib/src/widgets/sliders/features/WithHighlightedRegion.h"
#include "jucecorvelllib/src/widgets/sliders/features/WithMagnetism.h"
#include "jucecorvelllib/src/widgets/sliders/features/WithModulationDisplay.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace
{

namespace JCL = Corvell::JuceCorvellLib;
using namespace KeystrandTest;

using Pair = std::array<float, 2>;

/** Main 1, region 2, on 3, edit 4, hover 5 (each optional but the region). */
class HighlightTest : public testing::Test
{
protected:
    // Adds a child only for the roles asked for, because a missing on parameter is not the same as
    // one at 0: without it the region shows, with it at 0 the region is hidden unless hovered.
    std::unique_ptr<ISlider> CreateRegion(const std::string& view = "softknob", bool on = true, bool edit = true,
                                          bool hover = true, const std::string& attributes = "")
    {
        std::string xml = "<" + view + R"( type="highlight" param="1" )" + attributes + R"(>
            <multiple_params param="2" title="highlighted-region"/>)";
        if (on)
            xml += R"(<multiple_params param="3" title="highlight-on"/>)";
        if (edit)
            xml += R"(<multiple_params param="4" title="highlight-edit"/>)";
        if (hover)
            xml += R"(<multiple_params param="5" title="highlight-hover"/>)";
        return mBench.Create(xml + "</" + view + ">");
    }
    // Writes the model's values directly, without a host change, so the tests call it before they
    // create the slider.
    void SetFlags(float on, float edit, float hover)
    {
        mBench.mModel.mParameters[3].mValue = on;
        mBench.mModel.mParameters[4].mValue = edit;
        mBench.mModel.mParameters[5].mValue = hover;
    }
    static JCL::WithHighlightedRegion& Region(ISlider& slider) { return dynamic_cast<JCL::WithHighlightedRegion&>(slider); }
    juce::MouseEvent At(ISlider& slider, float y, juce::ModifierKeys mods = {}) { return MouseWith(slider, 20.0f, y, mods); }
    Pair Stored() { return mBench.mModel.GetPair(2); }
    /** The host stores a region. */
    void HostPair(float min, float max)
    {
        // The pair is stored first: the notice that follows carries a single float, which cannot
        // hold both ends, so they have to be read from the block.
        mBench.mModel.SetPair(2, min, max);
        mBench.mModel.HostChange(2, 0.0f);
    }

    // Besides clearing the region, this gives parameter 2 its eight-byte block, without which
    // CreateRegion throws.
    void SetUp() override { mBench.mModel.SetPair(2, -1.0f, -1.0f); }

    FeatureBench mBench;
};

TEST_F(HighlightTest, TheRegionParameterMustBeAnEightByteBlock)
{
    const std::string text =
        "WithHighlightedRegion: highlighted-region parameter must be a data of size 8. (min value & max value)s";
    // Half the needed size: two floats take eight bytes.
    mBench.mModel.mExtras[2].mData = std::vector<std::uint8_t>(4, 0);
    EXPECT_EQ(ThrownText([&] { CreateRegion(); }), text);
    mBench.mModel.mExtras[2].mData.reset(); // a value parameter
    EXPECT_EQ(ThrownText([&] { CreateRegion(); }), text);
    mBench.mModel.SetPair(2, -1.0f, -1.0f);
    EXPECT_NO_THROW(CreateRegion());
}

TEST_F(HighlightTest, OnEditAndHoverParametersDecideWhenItShowsAndEdits)
{
    struct Row
    {
        // Whether the on and hover parameters are bound at all; the edit parameter is bound in
        // each row.
        bool hasOn, hasHover;
        float on, edit, hover;
        // Shown means that no on parameter is bound, or that on or hover is above 0.5. Editable
        // means shown with edit above 0.5: in the fourth row on = 0.6 shows the region while edit
        // = 0.5 leaves it locked.
        bool shown, editable;
    };
    const Row rows[] = {
        {false, false, 0.0f, 1.0f, 0.0f, true, true}, // no on parameter: always shown
        {true, false, 0.5f, 1.0f, 0.0f, false, false}, // 0.5 is not above 0.5
        {true, true, 0.5f, 1.0f, 0.6f, true, true},    // unless hovered
        {true, true, 0.6f, 0.5f, 0.0f, true, false},
        {true, true, 0.0f, 1.0f, 0.0f, false, false},
    };
    for (const Row& row : rows)
    {
        SetFlags(row.on, row.edit, row.hover);
        const auto slider = CreateRegion("softknob", row.hasOn, true, row.hasHover);
        EXPECT_EQ(Region(*slider).IsHighlightOn(), row.shown) << row.on << " " << row.hover;
        EXPECT_EQ(Region(*slider).IsEditable(), row.editable) << row.on << " " << row.edit;
    }
}

TEST_F(HighlightTest, DraggingAnEndKeepsTheGapAndStaysInRange)
{
    struct Row
    {
        Pair start;
        juce::ModifierKeys mods;
        float pixels; // upwards, 0.004 per pixel
        Pair expected;
    };
    // A plain drag moves the maximum, one with shift or the right button the minimum, and the ends
    // stay at least 0.05 apart within 0 to 1. Third row: the maximum goes to 0.5 - 60 * 0.004 =
    // 0.26 and pushes the minimum to 0.21. Second row: 0.5 - 0.48 = 0.02 is too low, so the pair
    // stops at 0 and 0.05. Fourth row: 0.3 + 0.68 = 0.98 stops at 0.95.
    const Row rows[] = {
        {{0.3f, 0.5f}, {}, 50.0f, {0.3f, 0.7f}},
        {{0.3f, 0.5f}, {}, -120.0f, {0.0f, 0.05f}},                            // maximum to 0.02
        {{0.3f, 0.5f}, {}, -60.0f, {0.21f, 0.26f}},                             // pushes the minimum
        {{0.3f, 0.5f}, juce::ModifierKeys::shiftModifier, 170.0f, {0.95f, 1.0f}}, // minimum to 0.98
        {{0.3f, 0.5f}, juce::ModifierKeys::rightButtonModifier, -50.0f, {0.1f, 0.5f}},
    };
    for (const Row& row : rows)
    {
        SetFlags(1.0f, 1.0f, 0.0f);
        mBench.mModel.SetPair(2, row.start[0], row.start[1]);
        const auto slider = CreateRegion();
        // Drops what creation may have recorded, so the first event checked below belongs to the
        // drag.
        mBench.TakeEvents();
        slider->mouseDown(At(*slider, 100.0f, row.mods));
        slider->mouseDrag(At(*slider, 100.0f - row.pixels, row.mods));
        slider->mouseUp(At(*slider, 100.0f - row.pixels, row.mods));
        EXPECT_NEAR(Stored()[0], row.expected[0], 1e-5) << row.pixels;
        EXPECT_NEAR(Stored()[1], row.expected[1], 1e-5) << row.pixels;
        EXPECT_FLOAT_EQ(mBench.Value(1), 0.5f) << "the main value stays";
        const auto events = mBench.TakeEvents();
        ASSERT_FALSE(events.empty());
        // The gesture has to be opened and closed on parameter 2; a begin on the main parameter
        // ahead of it would turn up here as the first event.
        EXPECT_EQ(events.front(), "begin 2");
        EXPECT_EQ(events.back(), "end 2");
    }
}

TEST_F(HighlightTest, DoubleClickAndAddHighlightCreateARegion)
{
    struct Row
    {
        float value;
        // The pair after a double click on an existing region, and after AddHighlight without one.
        Pair doubleClick, added;
    };
    // AddHighlight spans 0.25 upwards from the main value and stops at 1: 0.3 gives 0.3 to 0.55,
    // 0.8 gives 0.8 to 1. At 0.97 only 0.03 would be left, so the minimum moves down to 0.95 to
    // keep the gap of 0.05. The 0.8 row is the one where a double click gives a different pair.
    const Row rows[] = {
        {0.8f, {0.95f, 1.0f}, {0.8f, 1.0f}},
        {0.3f, {0.3f, 0.55f}, {0.3f, 0.55f}},
        {0.97f, {0.95f, 1.0f}, {0.95f, 1.0f}},
    };
    for (const Row& row : rows)
    {
        SetFlags(1.0f, 1.0f, 0.0f);
        mBench.mModel.mParameters[1].mValue = row.value;
        const auto slider = CreateRegion();
        Region(*slider).AddHighlight();
        EXPECT_NEAR(Stored()[0], row.added[0], 1e-6) << row.value;
        EXPECT_NEAR(Stored()[1], row.added[1], 1e-6) << row.value;
        // With 0.1 to 0.2 in place AddHighlight must do nothing, while the double click below
        // replaces the pair.
        HostPair(0.1f, 0.2f);
        Region(*slider).AddHighlight();
        EXPECT_EQ(Stored(), (Pair {0.1f, 0.2f})) << "a region exists";
        slider->mouseDoubleClick(At(*slider, 100.0f));
        EXPECT_NEAR(Stored()[0], row.doubleClick[0], 1e-6) << row.value;
        EXPECT_NEAR(Stored()[1], row.doubleClick[1], 1e-6) << row.value;
        EXPECT_NEAR(mBench.Value(1), row.value, 1e-6) << "the double click is the region's, not a reset";
        // Clears the region for the last check and also for the next row, whose first AddHighlight
        // works only without one.
        HostPair(-1.0f, -1.0f);
        slider->mouseDoubleClick(At(*slider, 100.0f));
        EXPECT_EQ(Stored(), (Pair {-1.0f, -1.0f})) << "no region to double-click on";
    }
}

TEST_F(HighlightTest, RemoveHighlightAndTheHasHighlightSignal)
{
    // Edit starts at 0, so the host change of parameter 4 below is what brings the first signal.
    SetFlags(1.0f, 0.0f, 0.0f);
    mBench.mModel.SetPair(2, 0.2f, 0.4f);
    const auto slider = CreateRegion();
    EXPECT_FLOAT_EQ(Region(*slider).mRegionMin, 0.2f) << "the stored region is read at creation";
    SignalRecorder signals(*slider, {"HasHighlight"});
    mBench.mModel.HostChange(4, 1.0f); // editable now
    EXPECT_EQ(signals.Take(), std::vector<std::string> {"HasHighlight(1)"});
    mBench.TakeEvents();
    GetSlotOf<void()>(*slider, "RemoveHighlight")();
    EXPECT_EQ(Stored(), (Pair {-1.0f, -1.0f}));
    const std::vector<std::string> events = mBench.TakeEvents();
    // Removal is a single data write with no begin and end around it, unlike a drag.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events.front(), "data 2 000080bf000080bf");
    EXPECT_EQ(signals.Take(), std::vector<std::string> {"HasHighlight(0)"}) << "after the change came back";

    // A host change of the region is followed.
    HostPair(0.5f, 0.6f);
    EXPECT_FLOAT_EQ(Region(*slider).mRegionMin, 0.5f);
    EXPECT_EQ(signals.Take(), std::vector<std::string> {"HasHighlight(1)"});
}

TEST_F(HighlightTest, TheBarDrawsTheRegionOnlyWhileItIsOn)
{
    // Lists the rows whose middle pixel is yellow; the loose limits on red, green and blue still
    // accept a slightly blended shade.
    const auto yellowRows = [&](ISlider& slider) {
        const juce::Image image = slider.createComponentSnapshot(slider.getLocalBounds());
        std::vector<int> rows;
        for (int y = 0; y < image.getHeight(); ++y)
        {
            const juce::Colour c = image.getPixelAt(image.getWidth() / 2, y);
            if (c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() < 60)
                rows.push_back(y);
        }
        return rows;
    };
    mBench.mModel.SetPair(2, 0.6f, 0.9f);
    mBench.mModel.mParameters[1].mValue = 0.0f;
    SetFlags(1.0f, 0.0f, 0.0f);
    const auto shown = CreateRegion("softbar");
    const std::vector<int> rows = yellowRows(*shown);
    // With 1 at the top of 200 px, 0.9 lies at y = 20 and 0.6 at y = 80, so the limits below leave
    // ten pixels on each side. The ASSERT stops the test before front and back are called on an
    // empty list.
    ASSERT_FALSE(rows.empty());
    // The region lies in the upper part of the vertical bar: 0.6..0.9 of 200 px.
    EXPECT_GE(rows.front(), 10);
    EXPECT_LE(rows.back(), 90);

    // The region stays stored in the model and only the on flag differs from the slider above, so
    // its absence from the picture is the flag's doing.
    SetFlags(0.0f, 0.0f, 0.0f);
    const auto hidden = CreateRegion("softbar");
    EXPECT_TRUE(yellowRows(*hidden).empty());
}

//==============================================================================
// Feedback and modulation slots

class DisplaySlotsTest : public testing::Test
{
protected:
    // Parameter 4 is the modulation amount here, not the edit flag it is in HighlightTest.
    std::unique_ptr<ISlider> CreateModulation(const std::string& attributes = "")
    {
        return mBench.Create(R"(<softknob type="modulation" param="1" )" + attributes
                             + R"(><multiple_params param="4" title="mod-amount"/></softknob>)");
    }
    static JCL::WithModulationDisplay& Mod(ISlider& slider) { return dynamic_cast<JCL::WithModulationDisplay&>(slider); }

    FeatureBench mBench;
};

TEST_F(DisplaySlotsTest, FeedbackSwitchSlots)
{
    struct Row
    {
        const char* slot;
        int argument;
        bool shown;
    };
    // ShowHideFeedback shows for 1 and hides for 0 and -1; HideShowFeedback is its exact opposite,
    // so 0 and -1 show.
    const Row rows[] = {
        {"ShowHideFeedback", 1, true},  {"ShowHideFeedback", 0, false}, {"ShowHideFeedback", -1, false},
        {"HideShowFeedback", 0, true},  {"HideShowFeedback", -1, true}, {"HideShowFeedback", 1, false},
    };
    for (const Row& row : rows)
    {
        const auto slider = CreateModulation(R"(feedback-hide-main-param="1")");
        // Puts the switch in the opposite state first, so the expected one must come from the
        // slot.
        Mod(*slider).SetFeedbackShown(!row.shown);
        GetSlotOf<void(int)>(*slider, row.slot)(row.argument);
        EXPECT_EQ(Mod(*slider).IsFeedbackShown(), row.shown) << row.slot << " " << row.argument;
        EXPECT_EQ(slider->mPaintMode, row.shown ? 2 : 0) << row.slot << " " << row.argument;
    }
}

TEST_F(DisplaySlotsTest, PolaritySlots)
{
    const auto slider = CreateModulation();
    const auto polarity = GetSlotOf<void(int)>(*slider, "SetAmountPolarity");
    // Here -3 counts as on, unlike in the feedback switches, where a negative argument acts like
    // 0.
    polarity(0);
    EXPECT_FALSE(Mod(*slider).IsAmountBipolar());
    polarity(-3);
    EXPECT_TRUE(Mod(*slider).IsAmountBipolar());
    GetSlotOf<void()>(*slider, "SetAmountUnipolar")();
    EXPECT_FALSE(Mod(*slider).IsAmountBipolar());
    GetSlotOf<void()>(*slider, "SetAmountBipolar")();
    EXPECT_TRUE(Mod(*slider).IsAmountBipolar());

    // Attached after the polarity calls, so the list at the end can hold only what the steps below
    // send.
    SignalRecorder signals(*slider, {"HasModulation"});
    mBench.mModel.mParameters[4].mValue = 0.7f;
    GetSlotOf<void(int)>(*slider, "ShowHideModulation")(2);
    EXPECT_TRUE(Mod(*slider).IsModulationShown());
    EXPECT_EQ(slider->mPaintMode, 2);
    GetSlotOf<void(int)>(*slider, "ShowHideModulation")(0);
    EXPECT_EQ(slider->mPaintMode, 0);
    EXPECT_EQ(signals.Take(), (std::vector<std::string> {"HasModulation(1)", "HasModulation(0)"}));
}

TEST_F(DisplaySlotsTest, ColourSlotsParseHexAndLogBadTexts)
{
    struct Row
    {
        const char* text;
        juce::uint32 expected; // 0: refused, the colour stays
    };
    // Leading blanks, a 0x prefix and letters after the digits are accepted: ff0000ffzz reads as
    // FF0000FF. A text without hex digits, or one like 1FFFFFFFF that needs more than 32 bits, is
    // refused.
    const Row rows[] = {
        {"FF00FF00", 0xFF00FF00}, {"  0xff102030", 0xFF102030}, {"ff0000ffzz", 0xFF0000FF},
        {"zz", 0},                {"", 0},                       {"1FFFFFFFF", 0},
    };
    for (const char* slot : {"SetFeedbackColor", "SetModColor", "SetModHoverColor"})
        for (const Row& row : rows)
        {
            // A fresh capture for each row, so an error logged for one text cannot count for the
            // next.
            LogCapture log({"gui error"});
            // The three colours start as ff123456, a value no row sends, so a refused text is
            // recognised by the colour that stays.
            const auto slider = CreateModulation(R"(feedback-color="ff123456" mod-color="ff123456" mod-hover-color="ff123456")");
            // The expected log line says component s in spite of this name, so its text does not
            // come from the JUCE component name.
            slider->setName("k");
            // The slot is called directly, so a parse error has to be caught and logged inside it
            // instead of reaching the caller.
            EXPECT_NO_THROW(GetSlotOf<void(const std::string&)>(*slider, slot)(row.text)) << slot << " " << row.text;
            const std::string name(slot);
            const juce::Colour colour = name == "SetFeedbackColor" ? Mod(*slider).mFeedbackColour
                : name == "SetModColor"                             ? Mod(*slider).mModColour
                                                                    : Mod(*slider).mModHoverColour;
            EXPECT_EQ(colour.getARGB(), row.expected != 0 ? row.expected : 0xFF123456u) << slot << " " << row.text;
            EXPECT_EQ(log.HasLine("gui", "error", std::string("Slot ") + slot + " of component s failed: "),
                      row.expected == 0)
                << slot << " " << row.text;
        }
}

//==============================================================================
// Magnetic zones

TEST_F(DisplaySlotsTest, ZonesAreOrderedByFromThenTo)
{
    // The snippet puts 0.5 to 0.7 ahead of 0.5 to 0.6, so sorting by from alone, with ties left in
    // document order, would not give the expected list.
    const auto slider = mBench.Create(R"(<softknob type="magnetic" param="1">
        <zone from="0.5" to="0.7" val="0.6"/><zone from="0.1" to="0.2" val-from="0.1" val-to="0.15"/>
        <zone from="0.5" to="0.6" val="0.55"/></softknob>)");
    const auto& zones = dynamic_cast<JCL::WithMagnetism&>(*slider).mZones;
    std::vector<std::pair<float, float>> order;
    for (const auto& zone : zones)
        order.emplace_back(zone.mFrom, zone.mTo);
    EXPECT_EQ(order, (std::vector<std::pair<float, float>> {{0.1f, 0.2f}, {0.5f, 0.6f}, {0.5f, 0.7f}}));
    // The first zone takes its end value from val-to; the last one has just val, which fills
    // mValFrom as well.
    EXPECT_FLOAT_EQ(zones[0].mValTo, 0.15f);
    EXPECT_FLOAT_EQ(zones[2].mValFrom, 0.6f);

    // A zone without from is refused; the test asks only that some text is thrown, not which one.
    EXPECT_NE(ThrownText([&] { mBench.Create(R"(<softknob type="magnetic" param="1"><zone to="0.2" val="0"/></softknob>)"); }),
              "");
}

TEST_F(DisplaySlotsTest, ZoneTooltipLineAndTheExpressionLog)
{
    struct Row
    {
        const char* tooltip;
        const char* text;
        bool logged;
    };
    // Braces hold an expression and, after the colon, the number of decimals: 10 / 4 with 2 gives
    // 2.50. If it cannot be evaluated or the brace is not closed, the tooltip is shown as written
    // and an error is logged.
    const Row rows[] = {
        {"{3 * 2:1} dB", "6.0 dB", false},
        {"at {10 / 4:2}", "at 2.50", false},
        {"plain", "plain", false},
        {"{nope * 2} dB", "{nope * 2} dB", true},
        {"{3 * 2", "{3 * 2", true},
    };
    for (const Row& row : rows)
    {
        LogCapture log({"gui error"});
        // 0.55 lies in the zone from 0.5 to 0.6, so the text of the other zone must not turn up.
        mBench.mModel.mParameters[1].mValue = 0.55f;
        const auto slider = mBench.Create(std::string(R"(<softknob type="magnetic" param="1">
            <zone from="0.1" to="0.2" val="0.15" tooltip="elsewhere"/><zone from="0.5" to="0.6" val="0.55" tooltip=")")
                                          + row.tooltip + R"("/></softknob>)");
        slider->setName("k");
        std::vector<JCL::DeclarativeUI::ParamInfoRecord> list;
        EXPECT_NO_THROW(slider->GetParamInfo(list));
        // The tooltip is expected as the last record, and back() needs a list that is not empty.
        ASSERT_FALSE(list.empty()) << row.tooltip;
        EXPECT_EQ(list.back().mText, row.text);
        EXPECT_EQ(list.back().mParamId, 1);
        EXPECT_EQ(log.HasLine("gui", "error", std::string("kFailed to evaluate expression ") + row.tooltip), row.logged)
            << row.tooltip;
    }
}

} // namespace
