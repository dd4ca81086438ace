/*
 * Checks the modulation amount as a further parameter on one slider, next to the features it
 * shares presses with: a secondary parameter, a highlighted region, steps and a fader. The keys
 * held, the modulation mode and the place on a knob decide which parameter a press edits, and
 * PressedParameter finds it from the gesture the model saw begin. Other tests ask for
 * sensitivities and drag steps directly, or compare single pixels of a snapshot. The mode is off
 * on a new slider, so tests that need the amount call ShowModulation first.
 */
#include "tests/jucecorvelllib/widgets/sliders/FeatureParameterSupport.h"
#include "tests/jucecorvelllib/widgets/sliders/SliderImageFolder.h"

#include "jucecorvelllib/src/widgets/sliders/features/WithModulationDisplay.h"
#include "jucecorvelllib/src/widgets/sliders/features/WithSecondaryParam.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

namespace
{

namespace JCL = Corvell::JuceCorvellLib;
using namespace KeystrandTest;

constexpr int kLeft = juce::ModifierKeys::leftButtonModifier;
constexpr int kShift = juce::ModifierKeys::shiftModifier;
constexpr int kAlt = juce::ModifierKeys::altModifier;
constexpr int kCtrl = juce::ModifierKeys::ctrlModifier;
constexpr int kRight = juce::ModifierKeys::rightButtonModifier;

// A press with the modulation mode on or off, and the parameter whose gesture it opens.
struct PressRow
{
    bool shown;
    int mods;
    const char* edited;
};

// Parameter 1 is the main one, 4 the modulation amount, 5 the secondary one, 6 a region.
class ModulationCompositionTest : public testing::Test
{
protected:
    // The amount's title is always included, because the modulation feature refuses to be built
    // without it. extraTitles adds those that other features look for.
    std::unique_ptr<ISlider> Create(const std::string& type, const std::string& attributes = "",
                                    const std::string& extraTitles = "")
    {
        return mBench.Create(R"(<softbar type=")" + type + R"(" param="1" )" + attributes
                             + R"(><multiple_params param="4" title="mod-amount"/>)" + extraTitles + "</softbar>");
    }
    // A cast to a reference throws std::bad_cast if the type was composed without the feature, so
    // the test fails at once.
    static JCL::WithModulationDisplay& Mod(ISlider& slider)
    {
        return dynamic_cast<JCL::WithModulationDisplay&>(slider);
    }
    // The press position handed to JUCE is the event's own position, so the event by itself
    // reports no distance from the press. dragged only sets the flag for having moved since then.
    static juce::MouseEvent At(ISlider& slider, float y, int mods, bool dragged = false)
    {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        const juce::Point<float> at {20.0f, y};
        return juce::MouseEvent(source, at, juce::ModifierKeys(mods), juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                                juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &slider,
                                &slider, juce::Time(), at, juce::Time(), 1, dragged);
    }
    // A scale of 1 makes one image pixel one component pixel, so x and y are slider coordinates.
    static juce::Colour PixelAt(ISlider& slider, int x, int y)
    {
        return slider.createComponentSnapshot(slider.getLocalBounds(), false, 1.0f).getPixelAt(x, y);
    }
    // The parameter whose gesture a press opens.
    std::string PressedParameter(ISlider& slider, int mods)
    {
        // Clears earlier events, which could otherwise be taken for this press.
        mBench.TakeEvents();
        slider.mouseDown(At(slider, 100.0f, mods));
        // If a press opens more than one gesture, the last one counts; "none" is left when it
        // opens none.
        std::string begun = "none";
        for (const std::string& event : mBench.TakeEvents())
            if (event.rfind("begin ", 0) == 0)
                begun = event.substr(6);
        slider.mouseUp(At(slider, 100.0f, mods));
        return begun;
    }

    FeatureBench mBench;
};

// The first setting that fails decides the text, which fixes the order modulation, fader,
// secondary. The first row lacks both titles and reports the amount; the third lacks the secondary
// title but reports the fader conflict. Titles are matched with their case, so "Mod-Amount" is not
// found.
TEST_F(ModulationCompositionTest, ReadersFailInTemplateOrderWithTheirTexts)
{
    struct Row
    {
        const char* xml;
        const char* message;
    };
    const Row rows[] = {
        {R"(<softbar type="doublemodfader" param="1" fader-size="10"/>)",
         "(s) : WithModulationDisplay requires a multiple-param with title \"mod-amount\" "},
        {R"(<softbar type="doublemodfader" param="1" fader-size="10">
            <multiple_params param="4" title="mod-amount"/></softbar>)",
         "(s) WithSecondaryParam requires a multiple-param with title \"secondary\" "},
        // The fader reads before the secondary parameter.
        {R"(<softbar type="doublemodfader" param="1" fader-size="10" fader-with-text="1" fader-with-static-text="1">
            <multiple_params param="4" title="mod-amount"/></softbar>)",
         "s: cannot have both fader-with-text and fader-with-static-text."},
        {R"(<softbar type="doubleandmod" param="1"><multiple_params param="4" title="Mod-Amount"/>
            <multiple_params param="5" title="secondary"/></softbar>)",
         "(s) : WithModulationDisplay requires a multiple-param with title \"mod-amount\" "},
        {R"(<softbar type="modulationhighlight" param="1">
            <multiple_params param="6" title="highlighted-region"/></softbar>)",
         "(s) : WithModulationDisplay requires a multiple-param with title \"mod-amount\" "},
        {R"(<softbar type="modulation" param="1" mod-amount-click="shift+hyper">
            <multiple_params param="4" title="mod-amount"/></softbar>)",
         "(s) WithModulationDisplay: unknown key 'hyper' in mod-amount-click=\"shift+hyper\""},
    };
    for (const Row& row : rows)
    {
        EXPECT_EQ(ThrownText([&] { mBench.Create(row.xml); }), row.message) << row.xml;
    }
}

// With alt as the amount's key, a plain left press stays with the value. Key names ignore case and
// the spaces around the plus. With shift and alt held both sets match in the seventh row, and the
// amount's two keys beat the value's one. While modulation is hidden, a left press goes to the
// value.
TEST_F(ModulationCompositionTest, ClickSettingsChooseTheEditedParameter)
{
    struct Row
    {
        const char* attributes;
        bool shown;
        int mods;
        const char* edited;
    };
    const Row rows[] = {
        {"", true, kLeft, "4"},
        {"", true, kLeft | kShift, "1"},
        {"", false, kLeft, "1"},
        {R"(mod-amount-click="alt")", true, kLeft, "1"},
        {R"(mod-amount-click="alt")", true, kLeft | kAlt, "4"},
        // A tie of the two sets keeps the value; the larger set wins.
        {R"(mod-amount-click="shift" mod-base-click="Shift")", true, kLeft | kShift, "1"},
        {R"(mod-amount-click="shift + alt" mod-base-click="shift")", true, kLeft | kShift | kAlt, "4"},
        {R"(mod-amount-click="right" mod-base-click="")", true, kRight, "4"},
    };
    for (const Row& row : rows)
    {
        const auto slider = Create("modulation", row.attributes);
        Mod(*slider).ShowModulation(row.shown);
        EXPECT_EQ(PressedParameter(*slider, row.mods), row.edited) << row.attributes << " mods " << row.mods;
    }
}

// The cap covers 20 to 80 in both directions, so the pixel at 2, 2 can only turn blue through the
// span picture. The point 50, 6 is on the ring above the cap, and 50, 50 is in the centre.
TEST_F(ModulationCompositionTest, APictureKnobTracksItsHoverZoneForItsPictures)
{
    SliderImageFolder images;
    images.WriteImage("images/cap.png", SliderImageFolder::Solid(juce::Colours::lime, 60, 60));
    images.WriteImage("images/span.png", SliderImageFolder::Solid(juce::Colours::blue, 100, 100));
    const auto slider = mBench.Create(R"(<softimageknob type="modulation" param="1" center-image="images/cap.png"
        center-image-x="20" center-image-y="20" span-hover-image="images/span.png">
        <multiple_params param="4" title="mod-amount"/></softimageknob>)");
    slider->setBounds(0, 0, 100, 100);
    Mod(*slider).ShowModulation(true);
    const auto move = [&](float x, float y) {
        const juce::Point<float> at {x, y};
        slider->mouseMove(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys(),
                                           juce::MouseInputSource::defaultPressure,
                                           juce::MouseInputSource::defaultOrientation,
                                           juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                           juce::MouseInputSource::defaultTiltY, slider.get(), slider.get(), juce::Time(),
                                           at, juce::Time(), 1, false));
    };
    move(50.0f, 6.0f);
    EXPECT_EQ(PixelAt(*slider, 2, 2), juce::Colours::blue) << "the span picture over the ring";
    move(50.0f, 50.0f);
    EXPECT_NE(PixelAt(*slider, 2, 2), juce::Colours::blue) << "not over the centre";
}

TEST_F(ModulationCompositionTest, OnlyACentreColourKeepsAKnobsCentreFromTheAmount)
{
    SliderImageFolder images;
    images.WriteImage("images/cap.png", SliderImageFolder::Solid(juce::Colours::lime, 60, 60));
    struct Row
    {
        const char* element;
        const char* attributes;
        const char* edited;
    };
    const Row rows[] = {
        {"softknob", R"(center-color="ff000000")", "1"},
        {"softknob", "", "4"},
        // Pictures are no centre of the knob's own: the press goes to the modulation.
        {"softimageknob", R"(center-image="images/cap.png")", "4"},
        {"softimageknob", R"(center-image="images/cap.png" center-hover-image="images/cap.png")", "4"},
        {"softimageknob", R"(center-image="images/cap.png" center-color="ff000000")", "1"},
    };
    for (const Row& row : rows)
    {
        const auto slider = mBench.Create(std::string("<") + row.element + R"( type="modulation" param="1" )"
                                          + row.attributes + R"(><multiple_params param="4" title="mod-amount"/></)"
                                          + row.element + ">");
        slider->setBounds(0, 0, 100, 100);
        Mod(*slider).ShowModulation(true);
        const juce::Point<float> at {50.0f, 50.0f};
        const juce::MouseEvent centre(juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys(kLeft),
                                      juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                      juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                      juce::MouseInputSource::defaultTiltY, slider.get(), slider.get(), juce::Time(), at,
                                      juce::Time(), 1, false);
        // The move comes before the press, as it does with a real pointer, so the hover zone is
        // current when the press arrives.
        slider->mouseMove(centre);
        mBench.TakeEvents();
        slider->mouseDown(centre);
        std::string begun = "none";
        for (const std::string& event : mBench.TakeEvents())
            if (event.rfind("begin ", 0) == 0)
                begun = event.substr(6);
        slider->mouseUp(centre);
        EXPECT_EQ(begun, row.edited) << row.element << " " << row.attributes;
    }
}

// One pixel moves the amount by 1/375, and mod-reverse turns the sign. The answer 1000 leaves the
// choice to the slider's own sensitivity; it is given for the right button, for hidden modulation
// and for the main parameter. The row with ctrl shows that the sign is applied to the 1000 as
// well.
TEST_F(ModulationCompositionTest, AmountDragSensitivity)
{
    struct Row
    {
        bool shown;
        bool reverse;
        int mods;
        std::int32_t paramId;
        float expected;
    };
    const Row rows[] = {
        {true, false, kLeft, 4, 1.0f / 375.0f}, {true, true, kLeft, 4, -1.0f / 375.0f},
        {true, true, kCtrl, 4, -1000.0f},       {true, false, kRight, 4, 1000.0f},
        {false, false, kLeft, 4, 1000.0f},      {true, false, kLeft, 1, 1000.0f},
    };
    for (const Row& row : rows)
    {
        const auto slider = Create("modulation", row.reverse ? R"(mod-reverse="1")" : "");
        Mod(*slider).ShowModulation(row.shown);
        ISlider& base = *slider;
        EXPECT_FLOAT_EQ(base.GetDragSensitivity(At(*slider, 0.0f, row.mods), row.paramId), row.expected)
            << row.shown << row.reverse << " mods " << row.mods << " id " << row.paramId;
    }
}

// The range ends lie at 0.5 - main / 2 and 0.5 + (1 - main) / 2. A step that would cross a
// sticking point stops on it and asks for a new anchor: 0.4 + 0.2 = 0.6 becomes 0.5. From the
// point itself the dead zone is used up first, so 0.05 moves nothing, while 0.2 leaves 0.125 and
// gives 0.625.
TEST_F(ModulationCompositionTest, AmountDragSticksAtTheCentreAndTheRangeEnds)
{
    // With the main value at 0.01 the lower end is 0.5 - 0.005 = 0.495. The step from 0.4 to 0.6
    // crosses that end and the centre, and the centre wins.
    struct Row
    {
        const char* type;
        float main;
        float deadZone;
        std::int32_t paramId;
        float start;
        float delta;
        float value;
        bool reanchor;
    };
    // With the main value at 0.5 the amount sticks at 0.5 (no modulation), 0.25 and 0.75 (the
    // modulated value reaches 0 or 1).
    const Row rows[] = {
        {"modulation", 0.5f, 0.075f, 4, 0.4f, 0.05f, 0.45f, false},
        {"modulation", 0.5f, 0.075f, 4, 0.4f, 0.2f, 0.5f, true},
        {"modulation", 0.5f, 0.075f, 4, 0.5f, 0.05f, 0.5f, false},
        {"modulation", 0.5f, 0.075f, 4, 0.5f, 0.2f, 0.625f, true},
        {"modulation", 0.5f, 0.075f, 4, 0.6f, 0.2f, 0.75f, true},
        {"modulation", 0.5f, 0.075f, 4, 0.3f, -0.1f, 0.25f, true},
        // Near an end the end point meets the centre; a step over the centre stops there.
        {"modulation", 0.01f, 0.075f, 4, 0.4f, 0.2f, 0.5f, true},
        {"modulation", 0.5f, 0.0f, 4, 0.4f, 0.2f, 0.6f, false},
        {"modulation", 0.5f, 0.075f, 1, 0.4f, 0.2f, 0.6f, false},
        // Without a dead zone an amount drag falls through to the steps.
        {"modulationdiscretized", 0.5f, 0.0f, 4, 0.4f, 0.23f, 0.75f, true},
        {"modulationdiscretized", 0.5f, 0.075f, 4, 0.4f, 0.23f, 0.5f, true},
    };
    for (const Row& row : rows)
    {
        mBench.mModel.mParameters[1].mValue = row.main;
        // steps is written for every row, but the plain type takes no notice of it: its 0.45 is
        // off the grid of 0, 0.25, 0.5, 0.75 and 1. In the stepped type 0.4 + 0.23 = 0.63 becomes
        // 0.75 without a dead zone, and stops at 0.5 with one.
        const auto slider = Create(row.type, R"(steps="5" mod-dead-zone=")" + std::to_string(row.deadZone) + "\"");
        Mod(*slider).ShowModulation(true);
        ISlider& base = *slider;
        const JCL::DragStepResult result = base.ValueAfterDragStep(row.start, row.delta, row.paramId);
        EXPECT_NEAR(result.value, row.value, 1.0e-5f) << row.type << " " << row.start << " + " << row.delta;
        EXPECT_EQ(result.reanchor, row.reanchor) << row.type << " " << row.start << " + " << row.delta;
    }
}

// The list is not cleared between the calls; finding two entries and not three means that a call
// refills it. Under mod-reverse the parameter's text gets a minus sign, because the amount then
// works the other way.
TEST_F(ModulationCompositionTest, ParameterInformationListsTheAmountWhileShown)
{
    mBench.mModel.mParameters[4].mValueText = "25 %";
    const auto slider = Create("modulation", R"(mod-reverse="1" mod-color="ff102030")");
    std::vector<JCL::DeclarativeUI::ParamInfoRecord> list;
    slider->GetParamInfo(list);
    ASSERT_EQ(list.size(), 1u);
    Mod(*slider).ShowModulation(true);
    slider->GetParamInfo(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].mParamId, 4);
    EXPECT_EQ(list[1].mText, "-25 %");
    EXPECT_EQ(list[1].mColour, 0xFF102030u);

    // A press redirected to the amount makes its row the active one.
    slider->mouseDown(At(*slider, 100.0f, kLeft));
    const JCL::DeclarativeUI::IViewControlled& view = *slider;
    view.GetParamInfo(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].mFlag, 0);
    EXPECT_EQ(list[1].mFlag, 1);
    slider->mouseUp(At(*slider, 100.0f, kLeft));
}

// An amount stands for the depth (amount - 0.5) * 2. So 0.75 carries the value from 0.5 to 1 and
// paints upwards, 0.25 carries it down to 0, and mod-reverse swaps the two. At 0.5 the depth is 0
// and nothing is painted, not even at y 99, right above the value's edge. Parameter 7 at 0 changes
// the colour and leaves the span where it is.
TEST_F(ModulationCompositionTest, SpanIsDrawnInTheColourOfItsState)
{
    struct Row
    {
        float amount;
        float activated;
        const char* attributes;
        int y;
        juce::uint32 expected; // 0: neither modulation colour there
    };
    // The main value is 0.5, so the bar's upper half is the span of a positive depth.
    const Row rows[] = {
        {0.75f, 1.0f, "", 50, 0xFF00FF00},
        {0.75f, 1.0f, "", 150, 0},
        {0.25f, 1.0f, "", 150, 0xFF00FF00},
        {0.25f, 1.0f, R"(mod-reverse="1")", 50, 0xFF00FF00},
        {0.75f, 0.0f, "", 50, 0xFF0000FF},
        {0.5f, 1.0f, "", 99, 0},
    };
    for (const Row& row : rows)
    {
        mBench.mModel.mParameters[4].mValue = row.amount;
        mBench.mModel.mParameters[7].mValue = row.activated;
        const auto slider = Create("modulation",
                                   std::string(R"(mod-color="ff00ff00" mod-inactive-color="ff0000ff" )") + row.attributes,
                                   R"(<multiple_params param="7" title="mod-activated"/>)");
        Mod(*slider).ShowModulation(true);
        const juce::Colour pixel = PixelAt(*slider, 20, row.y);
        if (row.expected != 0)
            EXPECT_EQ(pixel.getARGB(), row.expected) << row.amount << " " << row.attributes << " y " << row.y;
        else
            EXPECT_TRUE(pixel.getARGB() != 0xFF00FF00u && pixel.getARGB() != 0xFF0000FFu)
                << row.amount << " " << row.attributes << " y " << row.y;
    }
}

// The ring covers 270 degrees. An amount of 0.6 is a depth of 0.2, so its span runs 0.2 * 270 = 54
// degrees from the top: 20 is lit and 90 is not. Unlit points must show the ring colour, so a span
// on the wrong side fails too.
TEST_F(ModulationCompositionTest, KnobSpanRunsAlongTheRingFromTheValue)
{
    struct Row
    {
        float amount;
        float degrees;
        bool lit;
    };
    // The main value 0.5 is at the top; the ring runs from -135 to +135 degrees.
    const Row rows[] = {
        {0.75f, 90.0f, true}, {0.75f, -90.0f, false}, {0.25f, -90.0f, true},
        {0.25f, 90.0f, false}, {0.6f, 20.0f, true},   {0.6f, 90.0f, false},
    };
    for (const Row& row : rows)
    {
        mBench.mModel.mParameters[4].mValue = row.amount;
        const auto slider = mBench.Create(R"(<softknob type="modulation" param="1" ring-width="10"
            ring-color="ff404040" mod-color="ff00ff00"><multiple_params param="4" title="mod-amount"/></softknob>)");
        slider->setBounds(0, 0, 100, 100);
        Mod(*slider).ShowModulation(true);
        const juce::Colour pixel = RingPixel(slider->createComponentSnapshot(slider->getLocalBounds()), row.degrees);
        EXPECT_EQ(pixel.getARGB(), row.lit ? 0xFF00FF00u : 0xFF404040u) << row.amount << " at " << row.degrees;
    }
}

// The press does two things in order: it sets the main value from the pointer, 0.1 at y 180, and
// then opens the secondary gesture. The drag must leave the main value where the press put it and
// move parameter 5 alone. The release ends that gesture and returns the display to parameter 1.
TEST_F(ModulationCompositionTest, ShiftPressJumpsTheMainValueThenDragsTheSecondary)
{
    const auto slider = Create("doublemodfader", R"(fader-size="10" fader-color="ffffffff")",
                               R"(<multiple_params param="5" title="secondary"/>)");
    auto& secondary = dynamic_cast<JCL::WithSecondaryParam&>(*slider);
    mBench.TakeEvents();
    slider->mouseDown(At(*slider, 180.0f, kLeft | kShift));
    EXPECT_NEAR(mBench.Value(1), 0.1f, 1.0e-4f);
    EXPECT_TRUE(secondary.IsSecondaryDragActive());
    EXPECT_EQ(slider->GetShownParamId(), 5);
    const std::vector<std::string> press = mBench.TakeEvents();
    ASSERT_FALSE(press.empty());
    EXPECT_EQ(press.back(), "begin 5");

    slider->mouseDrag(At(*slider, 150.0f, kLeft | kShift, true));
    EXPECT_NEAR(mBench.Value(1), 0.1f, 1.0e-4f);
    EXPECT_GT(mBench.Value(5), 0.5f);
    slider->mouseUp(At(*slider, 150.0f, kLeft | kShift, true));
    EXPECT_FALSE(secondary.IsSecondaryDragActive());
    EXPECT_EQ(slider->GetShownParamId(), 1);
    const std::vector<std::string> rest = mBench.TakeEvents();
    ASSERT_FALSE(rest.empty());
    EXPECT_EQ(rest.back(), "end 5");
}

// The modulation has the first say: a right press edits the amount while modulation is shown and
// reaches parameter 5 only while it is hidden. Shift with the left button is not the amount's, so
// the secondary parameter gets it even with modulation shown.
TEST_F(ModulationCompositionTest, SecondaryLeavesARedirectedPressAlone)
{
    const PressRow rows[] = {
        {true, kRight, "4"},
        {false, kRight, "5"},
        {true, kLeft | kShift, "5"},
        {false, kLeft, "1"},
    };
    for (const PressRow& row : rows)
    {
        const auto slider = Create("doubleandmod", "", R"(<multiple_params param="5" title="secondary"/>)");
        Mod(*slider).ShowModulation(row.shown);
        EXPECT_EQ(PressedParameter(*slider, row.mods), row.edited) << row.shown << " mods " << row.mods;
        // After the release the main parameter is shown again, whichever one the press edited.
        EXPECT_EQ(slider->GetShownParamId(), 1);
    }
}

// Shift sends the press past the amount to the value, and there the editable region takes it, so
// the gesture opens on 6 and not on 1.
TEST_F(ModulationCompositionTest, AmountKeysTakeThePressFromTheHighlight)
{
    // The region is set and editable, so a press on the value edits its upper end (parameter 6).
    const PressRow rows[] = {
        {true, kLeft, "4"},
        {true, kLeft | kShift, "6"},
        {false, kLeft, "6"},
    };
    for (const PressRow& row : rows)
    {
        mBench.mModel.SetPair(6, 0.2f, 0.4f);
        mBench.mModel.mParameters[2].mValue = 1.0f;
        mBench.mModel.mParameters[3].mValue = 1.0f;
        const auto slider = Create("modulationhighlight", "", R"(<multiple_params param="6" title="highlighted-region"/>
            <multiple_params param="2" title="highlight-on"/><multiple_params param="3" title="highlight-edit"/>)");
        Mod(*slider).ShowModulation(row.shown);
        EXPECT_EQ(PressedParameter(*slider, row.mods), row.edited) << row.shown << " mods " << row.mods;
        // The press must not also set the main value, whichever parameter took it.
        EXPECT_EQ(mBench.Value(1), 0.5f);
    }
}

TEST_F(ModulationCompositionTest, StepsApplyToHighlightBoundsButNotToAmountDrags)
{
    const auto drag = [&](ISlider& slider) {
        slider.mouseDown(At(slider, 100.0f, kLeft));
        slider.mouseDrag(At(slider, 60.0f, kLeft, true));
        slider.mouseUp(At(slider, 60.0f, kLeft, true));
    };
    // Five steps are the multiples of 0.25, so a stepped value times 4 is a whole number, apart
    // from rounding error.
    const auto onGrid = [](float value) { return std::abs(value * 4.0f - std::round(value * 4.0f)) < 1.0e-5f; };
    const std::string titles = R"(<multiple_params param="6" title="highlighted-region"/>
        <multiple_params param="2" title="highlight-on"/><multiple_params param="3" title="highlight-edit"/>)";
    mBench.mModel.mParameters[2].mValue = 1.0f;
    mBench.mModel.mParameters[3].mValue = 1.0f;

    // The upper bound of the region moves on the grid of five steps, then freely once the slot turns them off.
    mBench.mModel.SetPair(6, 0.2f, 0.4f);
    const auto slider = Create("modulationhighlightdiscretized", R"(steps="5")", titles);
    drag(*slider);
    const float stepped = mBench.mModel.GetPair(6)[1];
    EXPECT_GT(stepped, 0.4f);
    EXPECT_TRUE(onGrid(stepped)) << stepped;
    // A single step means no grid. The same slider is dragged on from the stepped value, which is
    // why the next result is compared with that and not with 0.4.
    GetSlotOf<void(int)>(*slider, "SetNbDiscretizationSteps")(1);
    drag(*slider);
    const float free = mBench.mModel.GetPair(6)[1];
    EXPECT_GT(free, stepped);
    EXPECT_FALSE(onGrid(free)) << free;

    // An amount drag leaves the centre past the dead zone and is not stepped.
    mBench.mModel.SetPair(6, 0.2f, 0.4f);
    mBench.mModel.mParameters[4].mValue = 0.5f;
    const auto modulated = Create("modulationhighlightdiscretized", R"(steps="5")", titles);
    Mod(*modulated).ShowModulation(true);
    drag(*modulated);
    // 40 pixels at 1/375 each are about 0.1067; the default dead zone takes 0.075 of it and leaves
    // about 0.5317, which is off the grid.
    EXPECT_NEAR(mBench.Value(4), 0.5f + 40.0f / 375.0f - 0.075f, 1.0e-3f);
    // The region was put back to 0.4 because the earlier drags had moved it, and the amount's drag
    // must not touch it.
    EXPECT_EQ(mBench.mModel.GetPair(6)[1], 0.4f);
}

// The composed type answers from one table that holds the entries of both features. FindEntry
// gives null for a name that is not listed, so the output names each entry that was not merged in.
TEST_F(ModulationCompositionTest, AttributeTableListsTheModulationAndSecondaryEntries)
{
    const auto slider = Create("doubleandmod", "", R"(<multiple_params param="5" title="secondary"/>)");
    const auto& table = slider->GetAttributesTable();
    for (const char* name : {"mod-color", "mod-amount-click", "mod-dead-zone", "mod-assign-always-on",
                             "show-both-params", "secondary-color", "hide-secondary-tooltip"})
        EXPECT_NE(table.FindEntry(name), nullptr) << name;
}

} // namespace
