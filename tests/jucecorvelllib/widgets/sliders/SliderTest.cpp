/*
 * Pins the behaviour of Slider from XML to pixels: creation errors and parsed settings, drags,
 * clicks, typed values and resets, slots and signals, cursor geometry and painted pictures. A test
 * typically builds a slider with Make, drives it with made-up mouse events and compares the begin,
 * perform and end strings that the model records, or the parameter's value. The records add up in
 * the fixture, so a loop whose rows write the parameter and compare events has to clear them and
 * set the value again. Much of the arithmetic rests on a 40 x 200 slider and on 250 pixels of drag
 * for the whole range.
 */
#include "tests/support/RunMessages.h"
#include "tests/jucecorvelllib/widgets/OlderSliderTestSupport.h"
#include "tests/support/LogCapture.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/widgets/sliders/Slider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::Slider;
using Strings = std::vector<std::string>;

// Items make the parameter discrete, with its values spread evenly from 0 to 1; without items it
// is continuous.
TestParameter Param(float value, float defaultValue = 0.0f, std::vector<std::string> items = {})
{
    TestParameter parameter;
    parameter.mName = "P";
    parameter.mValue = value;
    parameter.mDefault = defaultValue;
    parameter.mItems = std::move(items);
    return parameter;
}

/** Parameter 1 continuous at 0.5 (default 0.2), parameter 2 with five values; a strip of 64
    solid 8 x 8 frames, a 40 x 20 cursor image and a 40 x 200 one. */
class SliderTest : public OlderSliderFixture
{
protected:
    SliderTest()
    {
        mModel.mParameters[1] = Param(0.5f, 0.2f);
        // Five items put the values 0.25 apart, which the snapping and typing tests count on.
        mModel.mParameters[2] = Param(0.0f, 0.0f, {"a", "b", "c", "d", "e"});
        WriteStrip("images/knob_64.qstr", 64, 8, 8);
        WriteImage("images/cursor.png", SolidFrame(juce::Colours::red, 40, 20));
        WriteImage("images/tall.png", SolidFrame(juce::Colours::red, 40, 200));
    }

    /** The slider of `xml`, 40 x 200 unless the snippet sizes it, children loaded. */
    std::unique_ptr<Slider> Make(const std::string& xml, int width = 40, int height = 200)
    {
        // The fixture keeps the document, so the node passed to Create outlives the slider that
        // the test holds.
        mDocuments.push_back(ParseXml(xml));
        auto slider = Slider::Create(*mDocuments.back()->mRoot, "s", nullptr, mShared);
        // The size must be set before UpdateAfterChildrenLoading, which takes the current height
        // as the reference for later scaling; a slider loaded 0 high scales by 1 instead.
        slider->setBounds(0, 0, width, height);
        slider->UpdateAfterChildrenLoading();
        return slider;
    }
    std::string Error(const std::string& xml)
    {
        return ThrownText([&] { Make(xml); });
    }

    /** Press at (x, fromY), drag through `toYs`, release at the last. */
    void Drag(Slider& slider, float x, float fromY, std::vector<float> toYs,
              juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        // The moves and the release pass {x, fromY} as the point of the press, as in a real
        // gesture. With an empty toYs the release falls on that same point, which makes a click
        // without movement.
        slider.mouseDown(Mouse(slider, x, fromY, mods));
        for (float y : toYs)
            slider.mouseDrag(Mouse(slider, x, y, mods, {x, fromY}));
        slider.mouseUp(Mouse(slider, x, toYs.empty() ? fromY : toYs.back(), mods, {x, fromY}));
    }

    Strings Performs() const
    {
        // rfind with position 0 matches only at the start of the string, so begin and end events
        // are dropped and the value writes remain in their order.
        Strings performs;
        for (const std::string& event : mModel.mEvents)
            if (event.rfind("perform", 0) == 0)
                performs.push_back(event);
        return performs;
    }

    // Sig must be the slot's exact signature, since any_cast compares types and throws on a
    // mismatch. The check of the name is not fatal, so a missing slot is reported by name before
    // the cast fails.
    template <typename Sig>
    std::function<Sig> SlotOf(Slider& slider, const std::string& name)
    {
        Corvell::JuceCorvellLib::DeclarativeUI::RegistryEntry entry;
        EXPECT_TRUE(slider.GetSlot(name, entry)) << name;
        return boost::any_cast<std::function<Sig>>(entry.value);
    }
};

TEST_F(SliderTest, CreationErrorsKeepTheirTexts)
{
    struct Case
    {
        const char* xml;
        const char* text;
    };
    // The slider's own errors name it by its place in the library, not by the build's path.
    for (const char* xml : {R"(<knob param="1" image="images/cursor.png"/>)", R"(<knob param="1" discrete-value-offset="1"/>)",
                            R"(<knob param="1" image="images/missing_64.qstr"/>)"})
        EXPECT_NE(ThrownMessage([&] { Make(xml); }).find("(jucecorvelllib/src/widgets/Slider:"), std::string::npos) << xml;
    // The whole text is pinned in each row. An image that is not a strip needs image-nb,
    // mapping-min and mapping-max require each other, and 99999999999 is refused because it does
    // not fit an int.
    const Case cases[] = {
        {R"(<knob param="1" image="images/cursor.png"/>)", "Attribute (image-nb) required not defined"},
        {R"(<knob param="1" mapping="linear" mapping-max="2"/>)", "Attribute (mapping-min) required not defined"},
        {R"(<knob param="1" mapping-min="0"/>)", "Attribute (mapping-max) required not defined"},
        {R"(<knob param="1" discrete-value-offset="1"/>)",
         "The slider attribute discrete-value-offset can be used only for discrete parameters."},
        {R"(<knob param="1" image="images/missing_64.qstr"/>)",
         "Can't find image strip images/missing_64.qstr for slider s"},
        {R"(<fader param="1" style="kVerticalFader" image="images/missing.png"/>)",
         "Can't find image images/missing.png for slider s"},
        {R"(<knob param="1" circular="2"/>)",
         "Invalid argument for attribute circular in node knob: required one of 0, false, 1, true instead of : 2"},
        {R"(<knob param="1" circular="yes"/>)",
         "Invalid argument for attribute circular in node knob: required one of 0, false, 1, true instead of : yes"},
        // The conversion's own exceptions would escape the builder's error report.
        {R"(<knob param="1" image="images/cursor.png" image-nb="many"/>)", "Attribute (image-nb) must be an integer: many"},
        {R"(<knob param="1" image="images/cursor.png" image-nb="99999999999"/>)",
         "Attribute (image-nb) must be an integer: 99999999999"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Error(c.xml), c.text) << c.xml;
}

TEST_F(SliderTest, SettingsFollowTheirAttributes)
{
    // Constants that the rows use by name: ON as a flag, HALF inside the expression HALF * 2, and
    // NB as an image count given as text.
    mShared.mNumericConstants["ON"] = 1;
    mShared.mNumericConstants["HALF"] = 50;
    mShared.mTextConstants["NB"] = "48";
    struct Case
    {
        const char* xml;
        // One function per row, so each snippet checks only the settings it is about.
        std::function<void(const Slider::Settings&)> check;
    };
    // Several rows pin a fallback or a conversion: an inner-width outside 0 to 1 becomes 1,
    // shift-px -7.9 is cut to -7, an unknown style becomes a knob, and 12 frames reads as 12. A
    // given image-nb wins over the 64 frames of the strip.
    const Case cases[] = {
        {R"(<knob/>)",
         [](const Slider::Settings& s) {
             // What a knob without attributes gets; -1 stands for no automatic reset.
             EXPECT_EQ(s.mStyle, Slider::kRotaryKnob);
             EXPECT_TRUE(s.mFineTune);
             EXPECT_TRUE(s.mUnboundedDrag);
             EXPECT_EQ(s.mResetMs, -1);
             EXPECT_FLOAT_EQ(s.mInnerWidth, 1.0f);
         }},
        {R"(<fader style="kVerticalBar"/>)", [](const Slider::Settings& s) { EXPECT_EQ(s.mStyle, Slider::kVerticalBar); }},
        {R"(<fader style="kDraggableIcon"/>)", [](const Slider::Settings& s) { EXPECT_EQ(s.mStyle, Slider::kDraggableIcon); }},
        {R"(<fader style="kSideways"/>)", [](const Slider::Settings& s) { EXPECT_EQ(s.mStyle, Slider::kRotaryKnob); }},
        {R"(<knob inner-width="0.4px"/>)", [](const Slider::Settings& s) { EXPECT_FLOAT_EQ(s.mInnerWidth, 0.4f); }},
        {R"(<knob inner-width="1.5"/>)", [](const Slider::Settings& s) { EXPECT_FLOAT_EQ(s.mInnerWidth, 1.0f); }},
        {R"(<knob inner-width="-1"/>)", [](const Slider::Settings& s) { EXPECT_FLOAT_EQ(s.mInnerWidth, 1.0f); }},
        {R"(<knob shift-px="-7.9"/>)", [](const Slider::Settings& s) { EXPECT_EQ(s.mShiftPx, -7); }},
        {R"(<knob image="images/knob_64.qstr"/>)", [](const Slider::Settings& s) { EXPECT_EQ(s.mImageNb, 64); }},
        {R"(<knob image="images/knob_64.qstr" image-nb="NB"/>)", [](const Slider::Settings& s) { EXPECT_EQ(s.mImageNb, 48); }},
        {R"(<knob image="images/knob_64.qstr" image-nb="12 frames"/>)", [](const Slider::Settings& s) { EXPECT_EQ(s.mImageNb, 12); }},
        {R"(<fader style="kVerticalBar" image="images/cursor.png"/>)", [](const Slider::Settings& s) { EXPECT_EQ(s.mImageNb, 0); }},
        {R"(<knob unbounded-drag="0" show-ghost="ON" style-reverse="true" circular="1" fine-tune="0" follow-mouse="1"/>)",
         [](const Slider::Settings& s) {
             // 0, 1 and true all work as flags, and so does a named constant: ON is 1.
             EXPECT_FALSE(s.mUnboundedDrag);
             EXPECT_TRUE(s.mShowGhost);
             EXPECT_TRUE(s.mReverse);
             EXPECT_TRUE(s.mCircular);
             EXPECT_FALSE(s.mFineTune);
             EXPECT_TRUE(s.mFollowMouse);
         }},
        {R"(<knob automatic-reset-ms="HALF * 2" fader-cursor-size="12.7" origin="0.5" cropping-min="3" cropping-max="4"/>)",
         [](const Slider::Settings& s) {
             // HALF * 2 is evaluated to 50 * 2 = 100, while the cursor size 12.7 just loses its
             // fraction.
             EXPECT_EQ(s.mResetMs, 100);
             EXPECT_EQ(s.mFaderCursorSize, 12);
             EXPECT_FLOAT_EQ(s.mOrigin, 0.5f);
             EXPECT_EQ(s.mCroppingMin, 3);
             EXPECT_EQ(s.mCroppingMax, 4);
         }},
        {R"(<knob mapping-min="0" mapping-max="100" mapping-precision="1"/>)",
         [](const Slider::Settings& s) {
             // The two limits alone are enough for a mapping to count as given, and 0.5 lands in
             // the middle of 0 to 100.
             EXPECT_TRUE(s.mMappingGiven);
             EXPECT_FLOAT_EQ(s.mMapping.Map(0.5f), 50.0f);
             EXPECT_EQ(s.mPrecision, 1);
             EXPECT_EQ(s.mFinePrecision, 1) << "the fine precision follows the precision";
         }},
        {R"(<knob mapping-precision-finetune="3"/>)", [](const Slider::Settings& s) { EXPECT_EQ(s.mFinePrecision, -1); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.xml);
        const auto document = ParseXml(c.xml);
        // InitFromXML reads the attributes without building a slider, so the rows need neither
        // param nor a size.
        c.check(Slider::InitFromXML(*document->mRoot, nullptr, mShared));
    }
}

TEST_F(SliderTest, AnUnknownStyleIsLoggedAndDrawnAsAKnob)
{
    // Has to exist before Make, since the warning is logged while the slider is being created.
    LogCapture log({"description warning"});
    EXPECT_EQ(Make(R"(<fader param="1" style="kSideways"/>)")->GetStyle(), Slider::kRotaryKnob);
    EXPECT_EQ(log.Count("unknown style :kSideways, set it to default value kRotaryKnob"), 1u) << log.AllLines();
}

TEST_F(SliderTest, DiscreteValuesSnapAndReverse)
{
    const auto slider = Make(R"(<knob param="2"/>)");
    const auto reversed = Make(R"(<knob param="2" style-reverse="1"/>)");
    struct Case
    {
        float value;
        float shown;
        float reversedShown;
    };
    // With five values the steps are 0.25 apart: 0.1 is nearer to 0 than to 0.25, and 0.99 becomes
    // 1. Reversing gives 1 minus the snapped value, so 0.5 stays 0.5.
    for (const Case& c : {Case {0.5f, 0.5f, 0.5f}, Case {0.99f, 1.0f, 0.0f}, Case {0.1f, 0.0f, 1.0f}})
    {
        EXPECT_FLOAT_EQ(slider->QuantizeNormalizedValue(c.value), c.shown) << c.value;
        EXPECT_FLOAT_EQ(reversed->QuantizeNormalizedValue(c.value), c.reversedShown) << c.value;
    }
}

TEST_F(SliderTest, ADragIsOneGestureAt250PixelsForTheRangeAnd4000WithCtrl)
{
    struct Case
    {
        juce::ModifierKeys mods;
        float pixelsUp;
        const char* perform;
    };
    // From 0.5, 25 px up add 25 / 250 = 0.1 and 50 px down take 0.2 away. With ctrl or the right
    // button, 40 px count as 40 / 4000 = 0.01.
    const Case cases[] = {
        {juce::ModifierKeys::leftButtonModifier, 25.0f, "perform 1 0.600000"},
        {juce::ModifierKeys::leftButtonModifier, -50.0f, "perform 1 0.300000"},
        {juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier), 40.0f,
         "perform 1 0.510000"},
        {juce::ModifierKeys::rightButtonModifier, 40.0f, "perform 1 0.510000"},
    };
    for (const Case& c : cases)
    {
        // The previous row has moved this parameter and left its events, so both are set back
        // before the next slider is built.
        mModel.mParameters[1].mValue = 0.5f;
        mModel.mEvents.clear();
        const auto slider = Make(R"(<knob param="1"/>)");
        Drag(*slider, 20, 100, {100 - c.pixelsUp}, c.mods);
        EXPECT_EQ(mModel.mEvents, (Strings {"begin 1", c.perform, "end 1"})) << c.pixelsUp;
    }
}

TEST_F(SliderTest, DiscretizationStepsMoveOneNotchOnlyPastATenthOfTheRange)
{
    const auto slider = Make(R"(<knob param="1"/>)");
    // Five steps over the range are 0.25 apart, so one notch up from 0.5 ends at 0.75.
    SlotOf<void(int)>(*slider, "SetNbDiscretizationSteps")(5);
    slider->mouseDown(Mouse(*slider, 20, 100));
    // 24 / 250 = 0.096 stays below a tenth, and the reference point remains at y = 100. The next
    // event at 75 therefore counts as 25 px, not as 1, and reaches 0.1.
    slider->mouseDrag(Mouse(*slider, 20, 76, {}, {20, 100}));
    EXPECT_EQ(mModel.mEvents, (Strings {"begin 1"})) << "24 px: a delta of 0.096 changes nothing";
    slider->mouseDrag(Mouse(*slider, 20, 75, {}, {20, 100}));
    EXPECT_EQ(Performs(), (Strings {"perform 1 0.750000"})) << "25 px from the kept reference point: one step";
    // Measured from y = 75 this is 5 px, or 0.02. Measured from 100 it would be 30 px and would
    // cause another step.
    slider->mouseDrag(Mouse(*slider, 20, 70, {}, {20, 100}));
    EXPECT_EQ(Performs().size(), 1u) << "the reference point moved to the mouse";
    slider->mouseUp(Mouse(*slider, 20, 70, {}, {20, 100}));
}

TEST_F(SliderTest, TwoStepsToggleOnAClickWithoutMovement)
{
    // Starts on the lower of the two steps, so the toggle has to write 1.
    mModel.mParameters[1].mValue = 0.0f;
    const auto slider = Make(R"(<knob param="1"/>)");
    SlotOf<void(int)>(*slider, "SetNbDiscretizationSteps")(2);
    Drag(*slider, 20, 100, {});
    EXPECT_EQ(mModel.mEvents, (Strings {"begin 1", "perform 1 1.000000", "end 1"})) << "the toggle is inside the gesture";
    mModel.mEvents.clear();
    // One pixel is 0.004 of the range, too little for a step, yet enough to stop the click from
    // toggling.
    Drag(*slider, 20, 100, {99});
    EXPECT_TRUE(Performs().empty()) << "a click that moved does not toggle";
}

TEST_F(SliderTest, CircularDragsWrapAroundTheEnds)
{
    struct Case
    {
        float start;
        float pixelsUp;
        float value;
    };
    // 75 px up from 0.9 give 0.9 + 0.3 = 1.2, which wraps to 0.2; 100 px down from 0.1 give -0.3,
    // which wraps to 0.7.
    for (const Case& c : {Case {0.9f, 75.0f, 0.2f}, Case {0.1f, -100.0f, 0.7f}})
    {
        mModel.mParameters[1].mValue = c.start;
        const auto slider = Make(R"(<knob param="1" circular="1"/>)");
        Drag(*slider, 20, 100, {100 - c.pixelsUp});
        EXPECT_NEAR(mModel.mParameters[1].mValue, c.value, 1e-5f) << c.start << " " << c.pixelsUp;
    }
}

TEST_F(SliderTest, UnboundedDragHidesThePointerAndPlacesItAtTheValueOnRelease)
{
    const auto bar = Make(R"(<fader param="1" style="kVerticalBar"/>)");
    // 25 px up raise the value from 0.5 to the 0.6 used in the working below.
    Drag(*bar, 20, 100, {75});
    // 40 x 200 bar at 0.6: h = 10, y = 200 - (trunc(180 * 0.6) + 10).
    EXPECT_EQ(mPointer.mCalls, (Strings {"unbounded on", "unbounded off", "place 20,82"}));

    mPointer.mCalls.clear();
    const auto knob = Make(R"(<knob param="1"/>)");
    // This drag does send a move, but to the very point of the press, so the value stays and the
    // pointer is not placed.
    Drag(*knob, 20, 100, {100});
    EXPECT_EQ(mPointer.mCalls, (Strings {"unbounded on", "unbounded off"})) << "no movement, no placement";

    mPointer.mCalls.clear();
    mModel.mEvents.clear();
    mModel.mParameters[1].mValue = 0.9f;
    const auto bounded = Make(R"(<knob param="1" unbounded-drag="0"/>)");
    bounded->mouseDown(Mouse(*bounded, 20, 100));
    bounded->mouseDrag(Mouse(*bounded, 20, 50, {}, {20, 100}));  // 1.1: sent clamped, kept as it is
    bounded->mouseDrag(Mouse(*bounded, 20, 75, {}, {20, 100}));  // back down 25 px from 1.1
    bounded->mouseUp(Mouse(*bounded, 20, 75, {}, {20, 100}));
    EXPECT_TRUE(mPointer.mCalls.empty());
    // 0.9 + 50 / 250 = 1.1 is sent as 1, and 25 px back give 1.1 - 0.1 = 1. Had the kept value
    // been cut to 1, the second write would be 0.9.
    EXPECT_EQ(Performs(), (Strings {"perform 1 1.000000", "perform 1 1.000000"}));
}

TEST_F(SliderTest, APressOutsideTheCursorJumpsThereAndOneInsideDoesNot)
{
    struct Case
    {
        const char* xml;
        float y;
        Strings performs;
    };
    // At 0.5 the 20 px cursor lies around y = 100, so the first press is inside it. The one at y =
    // 20 is outside and writes 1 - 20 / 200 = 0.9, measured over the whole height. Without a
    // cursor size, or on a knob, the same press writes nothing.
    const Case cases[] = {
        {R"(<fader param="1" style="kVerticalBar" fader-cursor-size="20"/>)", 100, {}},
        {R"(<fader param="1" style="kVerticalBar" fader-cursor-size="20"/>)", 20, {"perform 1 0.900000"}},
        {R"(<fader param="1" style="kVerticalBar"/>)", 20, {}},
        {R"(<knob param="1" fader-cursor-size="20"/>)", 20, {}},
    };
    for (const Case& c : cases)
    {
        mModel.mEvents.clear();
        mModel.mParameters[1].mValue = 0.5f;
        const auto slider = Make(c.xml);
        // The writes are compared before the release, so they must come from the press alone.
        slider->mouseDown(Mouse(*slider, 20, c.y));
        EXPECT_EQ(Performs(), c.performs) << c.xml << " at " << c.y;
        slider->mouseUp(Mouse(*slider, 20, c.y));
    }
}

TEST_F(SliderTest, WithoutAReferenceHeightTheCursorIsNotScaled)
{
    // Before its children are loaded, or loaded 0 high, a slider knows no zoom: scale 1, not H / 0.
    mDocuments.push_back(ParseXml(R"(<fader param="1" style="kVerticalBar" fader-cursor-size="20"/>)"));
    // Built by hand, because Make would call UpdateAfterChildrenLoading and so set a reference
    // height.
    auto slider = Slider::Create(*mDocuments.back()->mRoot, "s", nullptr, mShared);
    slider->setBounds(0, 0, 40, 200);
    slider->mouseDown(Mouse(*slider, 20, 20));
    EXPECT_EQ(Performs(), (Strings {"perform 1 0.900000"}));
    slider->mouseUp(Mouse(*slider, 20, 20));

    auto loadedFlat = Make(R"(<fader param="1" style="kVerticalFader" image="images/cursor.png" cropping-min="10"
                                      alpha-hit-test="0"/>)",
                           40, 0);
    // The height changes only after loading, so the reference stays 0 and the cropping is used as
    // it is. At value 1 the cursor's top would be at 0; the cropping lifts it to -10.
    loadedFlat->setBounds(0, 0, 40, 200);
    const juce::Rectangle<int> cursor = loadedFlat->GetCursorBounds(SolidFrame(juce::Colours::red, 40, 20), 1.0f);
    EXPECT_EQ(cursor.getY(), -10) << "cropping of 10 unscaled pixels above the top";
}

TEST_F(SliderTest, CursorBoundsFollowTheValueEvenWithoutTravel)
{
    struct Case
    {
        const char* xml;
        // Only the width and height are used, both of this and of the image below.
        juce::Rectangle<int> size;
        juce::Rectangle<int> image;
        float value;
        juce::Rectangle<int> bounds;
    };
    const juce::Rectangle<int> tall(0, 0, 40, 200);
    // The travel is the slider's length less the cursor's: 200 - 20 = 180, so 0.5 puts the top at
    // 90. Cropping of 10 at both ends widens the range to -10 up to 190, and for a cursor as tall
    // as the slider it leaves -10 to 10. A shift of 8 narrows the cursor to 32 and at 0.5 moves it
    // right by half the shift, 4.
    const Case cases[] = {
        {R"(<fader param="1" style="kVerticalFader"/>)", tall, {40, 20}, 0.5f, {0, 90, 40, 20}},
        {R"(<fader param="1" style="kVerticalFader"/>)", tall, {40, 20}, 1.0f, {0, 0, 40, 20}},
        {R"(<fader param="1" style="kVerticalFader" cropping-min="10" cropping-max="10"/>)", tall, {40, 20}, 1.0f, {0, -10, 40, 20}},
        {R"(<fader param="1" style="kVerticalFader" cropping-min="10" cropping-max="10"/>)", tall, {40, 20}, 0.0f, {0, 190, 40, 20}},
        // A cursor as tall as the slider: no travel, the cropping alone moves it.
        {R"(<fader param="1" style="kVerticalFader" cropping-min="10" cropping-max="10"/>)", tall, {40, 200}, 1.0f, {0, -10, 40, 200}},
        {R"(<fader param="1" style="kVerticalFader" cropping-min="10" cropping-max="10"/>)", tall, {40, 200}, 0.0f, {0, 10, 40, 200}},
        {R"(<fader param="1" style="kVerticalFader" shift-px="8"/>)", tall, {40, 20}, 0.5f, {4, 90, 32, 20}},
        {R"(<fader param="1" style="kVerticalFader" shift-px="-8"/>)", tall, {40, 20}, 1.0f, {0, 0, 32, 20}},
        {R"(<fader param="1" style="kHorizontalFader"/>)", {0, 0, 200, 40}, {20, 40}, 0.5f, {90, 0, 20, 40}},
    };
    for (const Case& c : cases)
    {
        const auto slider = Make(c.xml, c.size.getWidth(), c.size.getHeight());
        EXPECT_EQ(slider->GetCursorBounds(SolidFrame(juce::Colours::red, c.image.getWidth(), c.image.getHeight()), c.value),
                  c.bounds)
            << c.xml << " at " << c.value;
    }
}

TEST_F(SliderTest, AShiftFarPastTheViewKeepsTheCursorOnItsSideOfTheTravel)
{
    // Both directions saturate the shift; the cursor then lies to the right of its left edge
    // (a negative shift mirrors the travel) and is never wider than the slider.
    for (const char* shift : {"-99999999999", "99999999999"})
    {
        // Neither number fits an int. The shift works across the travel, so y must not notice it:
        // half of 180 is still 90.
        const auto slider = Make(std::string(R"(<fader param="1" style="kVerticalFader" shift-px=")") + shift + R"("/>)");
        const juce::Rectangle<int> cursor = slider->GetCursorBounds(SolidFrame(juce::Colours::red, 40, 20), 0.5f);
        EXPECT_GE(cursor.getX(), 0) << shift;
        EXPECT_LE(cursor.getWidth(), 40) << shift;
        EXPECT_EQ(cursor.getY(), 90) << shift;
    }
}

TEST_F(SliderTest, AutomaticResetTakesTenStepsToExactlyTheDefault)
{
    struct Case
    {
        const char* xml;
        float defaultValue;
        // The first write after the drag's own. In the plain row 0.7 goes a tenth of the way to
        // 0.3: 0.7 - 0.04 = 0.66. In the reversed row showing 0.7 means a parameter of 0.3, and a
        // tenth of the way to 0.8 gives 0.35.
        const char* firstStep;
    };
    // A drag of 50 px up from 0.5 shows 0.7; each step goes a tenth of the way back.
    const Case cases[] = {
        {R"(<knob param="1" automatic-reset-ms="100"/>)", 0.3f, "perform 1 0.660000"},
        {R"(<knob param="1" automatic-reset-ms="100" style-reverse="1"/>)", 0.8f, "perform 1 0.350000"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.xml);
        mModel.mParameters[1].mValue = 0.5f;
        mModel.mParameters[1].mDefault = c.defaultValue;
        mModel.mEvents.clear();
        const auto slider = Make(c.xml);
        Drag(*slider, 20, 100, {50});
        // Begin, perform and end of the drag come first, then the begin of the reset. The size is
        // asserted because index 3 is read next.
        ASSERT_EQ(mModel.mEvents.size(), 4u) << "the drag, then the reset opens its own gesture";
        EXPECT_EQ(mModel.mEvents[3], "begin 1");
        // Runs messages in short slices so that the timer can fire, and gives up after 200 of them
        // instead of hanging if the reset does not end.
        for (int k = 0; k < 200 && slider->GetTimerReset().isTimerRunning(); ++k)
            KeystrandTest::RunMessagesFor(10);
        ASSERT_FALSE(slider->GetTimerReset().isTimerRunning());
        const Strings performs = Performs();
        ASSERT_EQ(performs.size(), 11u) << "the drag's one and the reset's ten";
        EXPECT_EQ(performs[1], c.firstStep);
        // Compared exactly, because ten added float steps could end slightly beside the default.
        EXPECT_EQ(mModel.mParameters[1].mValue, c.defaultValue) << "the last step writes the default itself";
        EXPECT_EQ(mModel.mEvents.back(), "end 1");
    }
}

TEST_F(SliderTest, TheLongestResetTimeKeepsStepping)
{
    // Ten times the step count of the longest reset passes the int range.
    const auto slider = Make(R"(<knob param="1" automatic-reset-ms="2147483647"/>)");
    Drag(*slider, 20, 100, {50});
    for (int k = 0; k < 20 && Performs().size() < 3; ++k)
        KeystrandTest::RunMessagesFor(10);
    // Two reset steps within so short a wait mean that a longer reset takes more steps, not longer
    // pauses between them.
    EXPECT_GE(Performs().size(), 3u) << "the drag's write and the first reset steps";
    EXPECT_TRUE(slider->GetTimerReset().isTimerRunning());
}

TEST_F(SliderTest, DoubleClickResetsUnlessTheParameterRefusesAndCtrlKeepsTheValue)
{
    struct Case
    {
        bool resettable;
        juce::ModifierKeys mods;
        float value;
    };
    // The default of parameter 1 is 0.2, so that value means a reset took place, while 0.5 means
    // the double click left the parameter alone.
    const Case cases[] = {
        {true, {}, 0.2f},
        {false, {}, 0.5f},
        {true, juce::ModifierKeys::ctrlModifier, 0.5f},
    };
    for (const Case& c : cases)
    {
        mModel.mParameters[1].mValue = 0.5f;
        // The refusals live in the fixture's model, so those of an earlier row must be removed
        // first.
        mModel.mNotResettable.clear();
        if (!c.resettable)
            mModel.mNotResettable.insert(1);
        const auto slider = Make(R"(<knob param="1"/>)");
        slider->mouseDoubleClick(Mouse(*slider, 20, 100, c.mods, {}, 2));
        EXPECT_FLOAT_EQ(mModel.mParameters[1].mValue, c.value) << c.resettable << " " << c.mods.isCtrlDown();
    }
}

TEST_F(SliderTest, LearnModeIgnoresDragsAndDoubleClicks)
{
    const auto slider = Make(R"(<knob param="1"/>)");
    // Has to be a reference: learn mode is switched on in the slider's own record, and a change to
    // a copy would not reach it.
    auto& record = slider->GetBoundParameters()[0].mMidiAssignable;
    record.mAssignable = true;
    record.mLearnActive = true;
    Drag(*slider, 20, 100, {50});
    slider->mouseDoubleClick(Mouse(*slider, 20, 50, {}, {}, 2));
    EXPECT_TRUE(Performs().empty());
    // One press and not two, because mouseDoubleClick is called on its own here, without a
    // mouseDown before it.
    EXPECT_EQ(mModel.mPresses, (Strings {"1 left"})) << "the parameter side still hears the press";
}

TEST_F(SliderTest, TypedValuesOfTheDraggableText)
{
    struct Case
    {
        const char* xml;
        std::int32_t param;
        const char* typed;
        float value;
    };
    // An offset of 1 makes the five values read 1 to 5. Typing 2 picks the second, 1 / 4 = 0.25,
    // while 12 and 0 lie outside and end at the last and the first. With a mapping of 0 to 200, 50
    // is a quarter of the range.
    const Case cases[] = {
        {R"(<fader param="2" style="kDraggableText" discrete-value-offset="1" type-value="1"/>)", 2, "12", 1.0f},
        {R"(<fader param="2" style="kDraggableText" discrete-value-offset="1" type-value="1"/>)", 2, "0", 0.0f},
        {R"(<fader param="2" style="kDraggableText" discrete-value-offset="1" type-value="1"/>)", 2, "2", 0.25f},
        {R"(<fader param="1" style="kDraggableText" mapping-min="0" mapping-max="200" type-value="1"/>)", 1, "50", 0.25f},
    };
    for (const Case& c : cases)
    {
        // 0.5 is a value no row expects, so each result must come from the typed text.
        mModel.mParameters[c.param].mValue = 0.5f;
        const auto slider = Make(c.xml);
        // The double click opens the editor; the return key below applies the text and hides the
        // editor again.
        slider->mouseDoubleClick(Mouse(*slider, 20, 100, {}, {}, 2));
        juce::TextEditor* editor = slider->GetTextEditor();
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->isVisible()) << c.xml;
        editor->setText(c.typed);
        slider->textEditorReturnKeyPressed(*editor);
        EXPECT_FLOAT_EQ(mModel.mParameters[c.param].mValue, c.value) << c.xml << " typed " << c.typed;
        EXPECT_FALSE(editor->isVisible());
    }
}

TEST_F(SliderTest, AFailedTypedNumberIsPrintedAndNothingApplied)
{
    struct Row
    {
        const char* xml;
        const char* typed;
        const char* printed;
    };
    // Parameter 1 reads a decimal number and parameter 2 a whole one. Text without any number is
    // invalid, while 1e999 and 99999999999 are too large for the type they are read into. The
    // failure is printed and does not reach the caller.
    const Row rows[] = {
        {R"(<fader param="1" style="kDraggableText" type-value="1"/>)", "-.-", "std::invalid_argument\n"},
        {R"(<fader param="1" style="kDraggableText" type-value="1"/>)", "1e999", "std::out_of_range\n"},
        {R"(<fader param="2" style="kDraggableText" type-value="1"/>)", "x", "std::invalid_argument\n"},
        {R"(<fader param="2" style="kDraggableText" type-value="1"/>)", "99999999999", "std::out_of_range\n"},
    };
    for (const Row& row : rows)
    {
        const auto slider = Make(row.xml);
        slider->ShowTextEditor(true);
        // Starts after the editor is shown, so only what is printed while the text is set and
        // applied is compared.
        StdoutCapture out;
        slider->GetTextEditor()->setText(row.typed);
        slider->textEditorReturnKeyPressed(*slider->GetTextEditor());
        EXPECT_TRUE(Performs().empty()) << row.typed;
        EXPECT_EQ(out.Take(), row.printed) << row.typed;
    }
}

TEST_F(SliderTest, SlotsChangeTheirSettingsOnly)
{
    const auto slider = Make(R"(<knob param="1"/>)");
    const auto reverse = SlotOf<void(int)>(*slider, "Reverse");
    // 1 and 7 reverse while 0 and -3 do not, so a negative argument counts as off, not as
    // non-zero.
    const std::pair<int, bool> reverseCases[] = {{1, true}, {0, false}, {7, true}, {-3, false}};
    for (const auto& [argument, reversed] : reverseCases)
    {
        reverse(argument);
        EXPECT_EQ(slider->IsReversed(), reversed) << argument;
    }
    const auto steps = SlotOf<void(int)>(*slider, "SetNbDiscretizationSteps");
    // The number is stored as given: 0 and -1 come back unchanged.
    for (int argument : {0, 5, -1})
    {
        steps(argument);
        EXPECT_EQ(slider->GetNbDiscretizationSteps(), argument);
    }
    SlotOf<void(const std::string&)>(*slider, "SetImage")("images/cursor.png");
    EXPECT_EQ(slider->GetNamedImagePath("image"), "images/cursor.png");
    SlotOf<void(const std::string&)>(*slider, "SetImage")("images/none.png");
    EXPECT_EQ(slider->GetNamedImagePath("image"), "images/cursor.png") << "an unknown image changes nothing";
    // The slots may change how the slider works but not the parameter: a begin or a perform would
    // show up here.
    EXPECT_TRUE(mModel.mEvents.empty());
}

TEST_F(SliderTest, ValueSignalsCarryTheMappedAndTheNormalizedValue)
{
    const auto slider = Make(R"(<knob param="1" mapping-min="0" mapping-max="200" mapping-precision="1"/>)");
    std::vector<std::pair<double, double>> scaled;
    std::vector<double> normalized;
    Corvell::JuceCorvellLib::DeclarativeUI::RegistryEntry entry;
    ASSERT_TRUE(slider->GetSignal("ValueScaledChanged", entry));
    // The entry holds a pointer to the slider's signal, so the cast must name the pointer type
    // with its exact signature, and connect acts on the slider's own signal.
    boost::any_cast<boost::signals2::signal<void(double, double)>*>(entry.value)
        ->connect([&](double id, double value) { scaled.emplace_back(id, value); });
    ASSERT_TRUE(slider->GetSignal("ParameterValueChanged", entry));
    boost::any_cast<boost::signals2::signal<void(double)>*>(entry.value)->connect([&](double v) { normalized.push_back(v); });
    Drag(*slider, 20, 100, {75});
    // One move sends one signal of each kind: 0.5 + 25 / 250 = 0.6, which the mapping to 0 to 200
    // turns into 120.
    ASSERT_EQ(scaled.size(), 1u);
    EXPECT_DOUBLE_EQ(scaled[0].first, 1.0);
    EXPECT_NEAR(scaled[0].second, 120.0, 1e-3);
    ASSERT_EQ(normalized.size(), 1u);
    EXPECT_NEAR(normalized[0], 0.6, 1e-6);
    // The single decimal comes from mapping-precision 1.
    EXPECT_EQ(slider->GetValueText(-1), "120.0");
}

TEST_F(SliderTest, GhostValuesPickTheirOwnFrame)
{
    const auto slider = Make(R"(<knob param="1" image="images/knob_64.qstr" show-ghost="1"/>)", 32, 32);
    slider->OnValueNotification(1, 0.25f);
    // The index counts from 1, so 17 is the frame that the drawing test below calls 16.
    EXPECT_EQ(slider->GetGhostImageIndex(), 17);
    slider->OnValueNotification(1, -1.0f);
    EXPECT_FLOAT_EQ(slider->GetGhostValue(), -1.0f);
    EXPECT_EQ(slider->GetGhostImageIndex(), 17) << "no ghost: the frame stays, it is not drawn";
    const auto plain = Make(R"(<knob param="1" image="images/knob_64.qstr"/>)", 32, 32);
    plain->OnValueNotification(1, 0.25f);
    EXPECT_FLOAT_EQ(plain->GetGhostValue(), -1.0f) << "without show-ghost the value is ignored";
}

TEST_F(SliderTest, TheKnobDrawsTheStripFrameOfItsValue)
{
    const auto slider = Make(R"(<knob param="1" image="images/knob_64.qstr"/>)", 32, 32);
    slider->setVisible(true);
    struct Case
    {
        float value;
        int frame; // from 0
    };
    for (const Case& c : {Case {0.5f, 32}, Case {0.0f, 0}, Case {1.0f, 63}, Case {0.26f, 16}})
    {
        mModel.HostChange(1, c.value);
        // The table counts frames from 0 and GetImageIndex from 1, hence the added 1.
        EXPECT_EQ(slider->GetImageIndex(), c.frame + 1) << c.value;
        const juce::Image picture = slider->createComponentSnapshot(slider->getLocalBounds(), false, 1.0f);
        // Each frame is one solid colour, so a single pixel in the middle tells which one was
        // drawn.
        EXPECT_EQ(picture.getPixelAt(16, 16), FrameColour(c.frame)) << c.value;
    }
}

TEST_F(SliderTest, TheFaderDrawsItsCursorAtTheValue)
{
    const auto slider = Make(R"(<fader param="1" style="kVerticalFader" image="images/cursor.png" alpha-hit-test="0"/>)");
    slider->setVisible(true);
    mModel.HostChange(1, 0.75f);
    // Travel 180: the cursor's top is at trunc(0.25 * 180) = 45.
    const juce::Image picture = slider->createComponentSnapshot(slider->getLocalBounds(), false, 1.0f);
    // The 20 px cursor covers rows 45 to 64. The probes outside it, at 43 and 66, leave one row
    // between, so a blended edge cannot decide the result.
    EXPECT_EQ(picture.getPixelAt(20, 46), juce::Colours::red);
    EXPECT_EQ(picture.getPixelAt(20, 64), juce::Colours::red);
    EXPECT_NE(picture.getPixelAt(20, 43), juce::Colours::red);
    EXPECT_NE(picture.getPixelAt(20, 66), juce::Colours::red);
}

TEST_F(SliderTest, TheBarFillsFromTheBottomWithItsForegroundColour)
{
    const auto slider = Make(R"(<fader param="1" style="kVerticalBar"/>)");
    slider->GetForeground().SetColour(juce::Colours::blue);
    slider->setVisible(true);
    mModel.HostChange(1, 0.25f);
    const juce::Image picture = slider->createComponentSnapshot(slider->getLocalBounds(), false, 1.0f);
    // 0.25 of 200 px is 50, so the fill covers rows 150 to 199, and the probes at 151 and 149 lie
    // on either side of its top edge.
    EXPECT_EQ(picture.getPixelAt(20, 190), juce::Colours::blue);
    EXPECT_EQ(picture.getPixelAt(20, 151), juce::Colours::blue);
    EXPECT_NE(picture.getPixelAt(20, 149), juce::Colours::blue);
}

TEST_F(SliderTest, ASingleImageFaderLogsThatItCannotHitTestByAlpha)
{
    LogCapture log({"gui error"});
    // The same fader as in the drawing test, but without the alpha-hit-test attribute, which is
    // what brings up the error.
    const auto slider = Make(R"(<fader param="1" style="kVerticalFader" image="images/cursor.png"/>)");
    EXPECT_EQ(log.Count("The Fader/Bar slider s with only one image should have the attribute alpha-hit-test to 0."), 1u)
        << log.AllLines();
    EXPECT_EQ(log.Count("is not supported in the hittest.jucecorvelllib/src/widgets/Slider218"), 1u)
        << "followed directly by where it comes from: " << log.AllLines();
    // At 0.5 the cursor covers rows 90 to 109, so y = 5 is far from it and still counts as a hit.
    EXPECT_TRUE(slider->hitTest(20, 5)) << "alpha hit testing is off from then on";
}

} // namespace
