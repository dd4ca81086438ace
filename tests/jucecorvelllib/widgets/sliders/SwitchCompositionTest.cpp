/*
 * Runs the three switch types over the knob and bar views, to check that the switch works the same
 * whatever draws underneath. Sliders are created from XML against the fixture's parameter model,
 * then driven by synthetic mouse events or host changes. The results are read from three places:
 * the model's values, its event log and the rendered pixels. The model is shared by all sliders of
 * a test, so the loops that depend on starting values write them again before each creation, and
 * the log is emptied before the part under test.
 */
#include "tests/jucecorvelllib/widgets/sliders/FeatureTestSupport.h"

#include "jucecorvelllib/src/widgets/sliders/features/WithSwitch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace
{

namespace JCL = Corvell::JuceCorvellLib;
using JCL::WithSwitch;
using namespace KeystrandTest;

constexpr juce::uint32 kSwitchBlue = 0xFF0000FF;

/** The switch compositions over views that draw: main parameter 1, switch parameter 2, a
    solid blue switch image. */
class SwitchCompositionTest : public FeatureFixture
{
protected:
    // The image has to exist before a slider is created, since the switch-img attribute refers to
    // it. A solid colour lets one pixel tell whether the switch or the view was drawn.
    SwitchCompositionTest() { WriteImage("switch.png", juce::Colour(kSwitchBlue), 8, 8); }

    // The zones cover the whole travel: a value in no zone takes the nearest one, and the
    // magnetic switches must still reach their end.
    std::unique_ptr<ISlider> CreateSwitch(const std::string& view, const std::string& type,
                                          const std::string& attributes = {})
    {
        // The attributes go into the opening tag, so they can add to the settings given here but
        // must not repeat one of them. The middle zone holds 0.5 for the whole stretch from 0.45
        // to 0.55, while the outer two follow the travel one to one.
        return Create("<" + view + " type=\"" + type + R"(" param="1" switch-img="switch.png" fader-size="10" )"
                      + attributes + R"(><multiple_params param="2" title="Switch"/>)"
                      + R"(<zone from="0" to="0.45" val-from="0" val-to="0.45"/>)"
                      + R"(<zone from="0.45" to="0.55" val="0.5"/>)"
                      + R"(<zone from="0.55" to="1" val-from="0.55" val-to="1"/></)" + view + ">");
    }

    // The cast is to a reference, so a slider made without the switch feature throws std::bad_cast
    // here instead of giving a null pointer.
    static WithSwitch& Switch(ISlider& slider) { return dynamic_cast<WithSwitch&>(slider); }
    // Hands over the log and leaves it empty, so each call returns just the events since the
    // previous one. Called for its effect alone, it drops what creation or an earlier step has
    // logged.
    std::vector<std::string> TakeEvents() { return std::exchange(mBench.mModel.mEvents, {}); }
    float Value(int id) { return mBench.mModel.mParameters[id].mValue; }

    /** Presses at y 100 and drags down 10 px at a time until the switch turns on; the y reached. */
    static std::optional<float> DragUntilOn(ISlider& slider)
    {
        slider.mouseDown(At(slider, 20, 100, LeftButton()));
        // The flip distance differs between views and types, so it is searched for instead of
        // being fixed. The upper bound ends the loop for a switch that never turns on, and the
        // empty result then fails the caller's assertion.
        for (float y = 110.0f; y < 3000.0f; y += 10.0f)
        {
            slider.mouseDrag(At(slider, 20, y, LeftButton(), true));
            if (Switch(slider).mSwitchOn)
                return y;
        }
        return std::nullopt;
    }

    /** The first pixel of a software render that the slider's own drawing covers. */
    static std::optional<juce::Point<int>> FirstDrawnPixel(ISlider& slider)
    {
        const juce::Image snapshot = slider.createComponentSnapshot(slider.getLocalBounds(), false, 1.0f);
        for (int y = 0; y < snapshot.getHeight(); ++y)
            for (int x = 0; x < snapshot.getWidth(); ++x)
                if (snapshot.getPixelAt(x, y).getAlpha() > 0)
                    return juce::Point<int>(x, y);
        return std::nullopt;
    }
};

TEST_F(SwitchCompositionTest, PushedPastTheEndItDrawsOnlyTheSwitchAndAClickTurnsItOff)
{
    struct Row
    {
        const char* view;
        const char* type;
    };
    const Row rows[] = {
        {"softknob", "switch"},           {"softbar", "switch"},
        {"softknob", "magneticswitch"},   {"softbar", "magneticswitch"},
        {"softknob", "magneticfaderswitch"}, {"softbar", "magneticfaderswitch"},
    };
    for (const Row& row : rows)
    {
        const std::string name = std::string(row.view) + " " + row.type;
        mBench.mModel.mParameters[1].mValue = 0.1f;
        mBench.mModel.mParameters[2].mValue = 0.0f;
        const auto slider = CreateSwitch(row.view, row.type);
        // Taken while the switch is off, so the pixel belongs to the view. The same spot is probed
        // again after the flip and after the click, which shows the view's drawing being replaced
        // and then restored.
        const std::optional<juce::Point<int>> drawn = FirstDrawnPixel(*slider);
        ASSERT_TRUE(drawn.has_value()) << name << ": the view draws nothing to probe";
        EXPECT_NE(PixelAt(*slider, drawn->x, drawn->y).getARGB(), kSwitchBlue) << name;
        TakeEvents();

        const std::optional<float> flippedAt = DragUntilOn(*slider);
        ASSERT_TRUE(flippedAt.has_value()) << name;
        EXPECT_FLOAT_EQ(Value(2), 1.0f) << name << ": the switch parameter is written";
        EXPECT_FLOAT_EQ(Value(1), 0.0f) << name << ": the main value stays at the end";
        EXPECT_EQ(slider->mPaintMode, 1) << name;
        // Where the view drew, and at the corners, only the switch image shows.
        EXPECT_EQ(PixelAt(*slider, drawn->x, drawn->y).getARGB(), kSwitchBlue) << name;
        // The corners lie outside what a round knob covers, and the lower one is far beyond the
        // image's own 8 x 8 pixels, so the switch has to fill the whole slider.
        for (const juce::Point<int> corner : {juce::Point<int>(2, 2), juce::Point<int>(37, 197)})
            EXPECT_EQ(PixelAt(*slider, corner.x, corner.y).getARGB(), kSwitchBlue) << name;
        // The release is at the y where the switch flipped, so it adds no movement of its own. The
        // last argument marks the mouse as dragged, which separates this release from the click
        // below that turns the switch off.
        slider->mouseUp(At(*slider, 20, *flippedAt, {}, true));
        EXPECT_FLOAT_EQ(Value(2), 1.0f) << name << ": a release after a drag keeps it on";
        const std::vector<std::string> events = TakeEvents();
        // The whole drag is a single gesture on the switch parameter, although the value is
        // written in the middle of it.
        EXPECT_EQ(std::count(events.begin(), events.end(), "begin 2"), 1) << name;
        EXPECT_EQ(std::count(events.begin(), events.end(), "end 2"), 1) << name;

        // A click without movement writes the off value and gives the view back.
        slider->mouseDown(At(*slider, 20, 100, LeftButton()));
        // Same position and no drag flag: this is what makes the press and release a click.
        slider->mouseUp(At(*slider, 20, 100, {}, false));
        EXPECT_FLOAT_EQ(Value(2), 0.0f) << name;
        EXPECT_FALSE(Switch(*slider).mSwitchOn) << name;
        EXPECT_EQ(slider->mPaintMode, 0) << name;
        EXPECT_NE(PixelAt(*slider, drawn->x, drawn->y).getARGB(), kSwitchBlue) << name;
    }
}

TEST_F(SwitchCompositionTest, TheSwitchTurnedOnFromOutsideNeverMovesTheMainValue)
{
    struct Row
    {
        const char* attributes;
        float main;
    };
    // Either end, and a main value at 0, between, and at 1.
    const Row rows[] = {
        {"", 0.0f},
        {"", 0.4f},
        {"", 1.0f},
        {R"(switch-on-max="1")", 0.0f},
        {R"(switch-on-max="1")", 0.4f},
        {R"(switch-on-max="1")", 1.0f},
    };
    for (const char* type : {"switch", "magneticswitch", "magneticfaderswitch"})
        for (const Row& row : rows)
        {
            mBench.mModel.mParameters[1].mValue = row.main;
            mBench.mModel.mParameters[2].mValue = 0.0f;
            const auto slider = CreateSwitch("softbar", type, row.attributes);
            TakeEvents();
            // Plays a change that comes from the host, such as a loaded preset. The view has to
            // follow it, but writing anything back would alter the state just loaded, hence the
            // check for an empty log.
            mBench.mModel.HostChange(2, 1.0f);
            EXPECT_TRUE(Switch(*slider).mSwitchOn) << type << " " << row.attributes << " " << row.main;
            EXPECT_EQ(slider->mPaintMode, 1) << type << " " << row.attributes;
            EXPECT_FLOAT_EQ(Value(1), row.main) << type << " " << row.attributes << ": a preset's main value stays";
            EXPECT_TRUE(TakeEvents().empty()) << type << " " << row.attributes << " " << row.main;
        }
}

TEST_F(SwitchCompositionTest, ClosingTheEditorDuringAPressEndsTheSwitchGesture)
{
    for (const char* type : {"switch", "magneticswitch", "magneticfaderswitch"})
    {
        auto slider = CreateSwitch("softbar", type);
        TakeEvents();
        slider->mouseDown(At(*slider, 20, 100, LeftButton()));
        slider->mouseDrag(At(*slider, 20, 120, LeftButton(), true));
        // Destroys the slider with the button still down, so no mouseUp ever arrives. The gestures
        // opened by the press must then be closed by the destruction itself, for the switch and
        // for the main parameter. The model outlives the slider and keeps the log that is read
        // next.
        slider.reset();
        const std::vector<std::string> events = TakeEvents();
        EXPECT_EQ(std::count(events.begin(), events.end(), "begin 2"), 1) << type;
        EXPECT_EQ(std::count(events.begin(), events.end(), "end 2"), 1) << type << ": no gesture left open at the host";
        EXPECT_EQ(std::count(events.begin(), events.end(), "end 1"), 1) << type;
    }

    // Closed after its release: nothing more is sent.
    auto slider = CreateSwitch("softbar", "switch");
    slider->mouseDown(At(*slider, 20, 100, LeftButton()));
    slider->mouseUp(At(*slider, 20, 100, {}, false));
    TakeEvents();
    slider.reset();
    EXPECT_TRUE(TakeEvents().empty());
}

} // namespace
