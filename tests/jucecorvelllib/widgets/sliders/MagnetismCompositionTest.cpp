/*
 * Checks how magnetic zones turn drag travel into parameter values, both alone and combined with
 * modulation, steps, a fader or a second parameter. Knob writes the XML of a knob bound to
 * parameter 1 and the bench builds it over its model. The tests then either ask the feature
 * directly through a cast to WithMagnetism, or send mouse events to the slider and read the model
 * back. Starting values go into the model before the knob is created. Recorded gesture events are
 * compared as well, since a drag or a wheel jump has to reach the host as one edit.
 */
#include "tests/jucecorvelllib/widgets/sliders/FeatureParameterSupport.h"

#include "jucecorvelllib/src/widgets/sliders/features/WithMagnetism.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

namespace JCL = Corvell::JuceCorvellLib;
using JCL::DragStepResult;
using JCL::WithMagnetism;
using namespace KeystrandTest;

// The travel below 0.45 runs up to 0.8, which holds from 0.45 to 0.55; the rest runs on to 1.
constexpr const char* kStickyDefault = R"(<zone from="0" to="0.45" val-from="0" val-to="0.8"/>
    <zone from="0.45" to="0.55" val="0.8"/><zone from="0.55" to="1" val-from="0.8" val-to="1"/>)";

// Three single values with gaps between them.
constexpr const char* kSteps = R"(<zone from="0" to="0.2" val="0"/><zone from="0.4" to="0.6" val="0.5"/>
    <zone from="0.8" to="1" val="1"/>)";

// A value range, then one value after a gap.
constexpr const char* kRangeThenValue = R"(<zone from="0" to="0.5" val-from="0" val-to="0.5"/>
    <zone from="0.6" to="1" val="0.9"/>)";

// The titles the modulation, secondary and highlight features look for.
constexpr const char* kTitles = R"(<multiple_params param="2" title="secondary"/>
    <multiple_params param="4" title="mod-amount"/><multiple_params param="6" title="highlighted-region"/>)";

// Appends the titles to every knob, so one helper serves the types that need them and the types
// that ignore them. The attributes go into the opening tag after type and param and must not
// repeat either.
std::string Knob(const std::string& type, const std::string& children, const std::string& attributes = "")
{
    return "<softknob type=\"" + type + "\" param=\"1\" " + attributes + ">" + children + kTitles + "</softknob>";
}

class MagnetismTest : public testing::Test
{
protected:
    MagnetismTest() { mBench.mModel.SetPair(6, 0.2f, 0.4f); }

    // x stays at 20, so events differ only in height. A smaller y is an upward move and raises the
    // value: 10 pixels at 0.004 a pixel add 0.04 of travel.
    static juce::MouseEvent At(juce::Component& slider, float y, juce::ModifierKeys mods = {})
    {
        return MouseWith(slider, 20.0f, y, mods);
    }
    static juce::ModifierKeys Left() { return juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier); }

    static juce::MouseWheelDetails Wheel(float deltaY, bool reversed = false, bool inertial = false)
    {
        juce::MouseWheelDetails wheel {};
        wheel.deltaY = deltaY;
        wheel.isReversed = reversed;
        wheel.isInertial = inertial;
        return wheel;
    }

    FeatureBench mBench;
};

TEST_F(MagnetismTest, BadZonesFailWithTheirTexts)
{
    struct Row
    {
        std::string xml;
        const char* text;
    };
    // Attributes are evaluated as expressions, so 0/0 gives a NaN and -1/0 an infinity. A NaN
    // compares false with everything, so comparing 'to' with 'from' is no dependable way to catch
    // it, and it has a message of its own. A zone from 0.5 to 0.5 has no travel over which to
    // spread two values and can only take a single val.
    const Row rows[] = {
        {Knob("magnetic", ""), "(s) WithMagnetism: need at least one <zone>."},
        {Knob("magneticfader", "", R"(fader-size="10")"), "(s) WithMagnetism: need at least one <zone>."},
        {Knob("magnetic", R"(<zone from="0.6" to="0.4" val="0.5"/>)"),
         "(s) WithMagnetism: zone attribute 'to' must be greater than attribute 'from'."},
        {Knob("magnetic", R"(<zone from="0.5" to="0.5" val-from="0.1" val-to="0.2"/>)"),
         "(s) WithMagnetism: punctual zone can't have a val-from and a val-to"},
        {Knob("magnetic", R"(<zone from="0" to="0.5" val-from="0" val-to="0.5" skip-at-drag-start="1"/>)"),
         "(s) WithMagnetism: skip-at-drag-start is only for zones with a single 'val'."},
        // Bounds and values that are no numbers would break the zones' ordering.
        {Knob("magnetic", R"(<zone from="0/0" to="0.5" val="0.5"/>)"),
         "(s) WithMagnetism: zone attributes must be numbers."},
        {Knob("magnetic", R"(<zone from="0" to="0.5" val-from="-1/0" val-to="0.5"/>)"),
         "(s) WithMagnetism: zone attributes must be numbers."},
        {Knob("magnetic", R"(<zone from="0" to="0.5" val="0/0"/>)"), "(s) WithMagnetism: zone attributes must be numbers."},
        // The magnetism reads before the modulation display, which would miss "mod-amount".
        {R"(<softknob type="magneticmodulationhighlight" param="1"/>)",
         "(s) WithMagnetism: need at least one <zone>."},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ThrownText([&] { mBench.Create(row.xml); }), row.text) << row.xml;

    // Zones of the predefined style count, and a punctual zone with one value is fine.
    mBench.mDocuments.push_back(ParseXml(R"(<predefined-styles><predefined-style title="z">
        <zone from="0.5" to="0.5" val="0.5"/></predefined-style></predefined-styles>)"));
    // The entry points into the parsed document, so the document goes into the bench's list first
    // and outlives the knob that reads the style.
    mBench.mBuilder.GetShared().mPredefinedStyles["z"] = mBench.mDocuments.back()->mRoot->first_node();
    const auto styled = mBench.Create(R"(<softknob type="magnetic" param="1" predefined-style="z"/>)");
    EXPECT_EQ(dynamic_cast<WithMagnetism&>(*styled).mZones.size(), 1u);
}

// A value outside the zones goes to the zone whose values come closest. With the values 0, 0.5 and
// 1, the value 0.2 is 0.2 away from the first and 0.3 away from the second, so the first is found.
// A range counts from its nearer end: 0.75 is 0.25 past the end at 0.5 but only 0.15 short of 0.9.
TEST_F(MagnetismTest, FindsTheZoneOfAValueOrTheNearestOne)
{
    struct Row
    {
        const char* zones;
        float value;
        float zoneValFrom;
    };
    const Row rows[] = {
        {kStickyDefault, 0.3f, 0.0f},
        {kStickyDefault, 0.8f, 0.8f}, // the single value wins over the range that ends there
        {kStickyDefault, 0.9f, 0.8f},
        {kSteps, 0.5f, 0.5f},
        {kSteps, 0.2f, 0.0f},  // nearer to 0 than to 0.5
        {kSteps, 0.3f, 0.5f},
        {kSteps, 0.25f, 0.0f}, // a tie stays with the lower zone
        {kSteps, 0.8f, 1.0f},
        {kSteps, 1.5f, 1.0f},  // past the last zone
        {kRangeThenValue, 0.75f, 0.9f},
        {kRangeThenValue, 0.7f, 0.0f},
        {kRangeThenValue, 0.6f, 0.0f},
    };
    for (const Row& row : rows)
    {
        const auto slider = mBench.Create(Knob("magnetic", row.zones));
        const JCL::MagneticZone* zone = dynamic_cast<WithMagnetism&>(*slider).FindZoneForValue(row.value);
        ASSERT_NE(zone, nullptr) << row.value;
        EXPECT_FLOAT_EQ(zone->mValFrom, row.zoneValFrom) << row.zones << " at " << row.value;
    }
}

// The start value is turned into travel, the delta is added there, and the sum is turned back into
// a value. The value 0.4 is 0.4 / 0.8 * 0.45 = 0.225 of travel; 0.3 more makes 0.525, which lies
// in the sticky span and gives 0.8.
TEST_F(MagnetismTest, DragStepsRunThroughTheZones)
{
    // A drag that starts on a single value starts from the middle of its span, here 0.5. A delta
    // of 0.04 ends at 0.54 and still reads 0.8, while 0.1 ends at 0.6, which is 0.05 into the
    // upper range of width 0.45 that covers 0.2 of value.
    struct Row
    {
        const char* zones;
        const char* attributes;
        float start;
        float delta;
        int paramId;
        float value;
    };
    // Travel that meets no zone is returned as it is: 0.5 + 0.15 = 0.65 falls between the zones
    // ending at 0.6 and starting at 0.8. With value-wrap, 0.9 + 0.2 = 1.1 comes round as 0.1, and
    // 0.1 - 0.3 = -0.2 as 0.8.
    const Row rows[] = {
        {kStickyDefault, "", 0.8f, 0.04f, 1, 0.8f},           // still inside the sticky span
        {kStickyDefault, "", 0.8f, -0.04f, 1, 0.8f},
        {kStickyDefault, "", 0.8f, 0.1f, 1, 0.8f + 0.05f / 0.45f * 0.2f},
        {kStickyDefault, "", 0.8f, -0.1f, 1, 0.4f / 0.45f * 0.8f},
        {kStickyDefault, "", 0.4f, 0.0f, 1, 0.4f},
        {kStickyDefault, "", 0.4f, 0.3f, 1, 0.8f},            // a long step lands on the sticky value
        {kStickyDefault, "", 1.0f, 0.1f, 1, 1.1f},            // outside every zone: the position itself
        {kSteps, "", 0.5f, 0.35f, 1, 1.0f},
        {kSteps, "", 0.5f, 0.15f, 1, 0.65f},                  // in a gap
        {R"(<zone from="0" to="1" val-from="0" val-to="1"/>)", R"(value-wrap="1")", 0.9f, 0.2f, 1, 0.1f},
        {R"(<zone from="0" to="1" val-from="0" val-to="1"/>)", R"(value-wrap="1")", 0.1f, -0.3f, 1, 0.8f},
        {R"(<zone from="0" to="0" val="0"/>)", R"(value-wrap="1")", 0.0f, 0.3f, 1, 0.3f}, // no travel to wrap over
        {kStickyDefault, "", 0.4f, 0.3f, 2, JCL::ISlider::kNoDragValue}, // not the main parameter
    };
    for (const Row& row : rows)
    {
        const auto slider = mBench.Create(Knob("magnetic", row.zones, row.attributes));
        const DragStepResult step =
            dynamic_cast<WithMagnetism&>(*slider).ValueAfterDragStep(row.start, row.delta, row.paramId);
        EXPECT_NEAR(step.value, row.value, 1e-5f) << row.zones << " " << row.start << " + " << row.delta;
        EXPECT_FALSE(step.reanchor);
        // The composition takes the magnetism's answer, or the plain step for another parameter.
        const DragStepResult composed = slider->ValueAfterDragStep(row.start, row.delta, row.paramId);
        EXPECT_NEAR(composed.value, row.paramId == 1 ? row.value : row.start + row.delta, 1e-5f);
    }
}

// The value 0.6 is 0.6 / 0.8 * 0.45 = 0.3375 of travel. The moves to y 70, 60 and 50 add 0.12,
// 0.16 and 0.2 and reach 0.4575, 0.4975 and 0.5375, all within the sticky span. At y 40 the sum is
// 0.5775, so the value moves again.
TEST_F(MagnetismTest, ADragAcrossTheStickyZoneStopsOnItInOneGesture)
{
    mBench.mModel.mParameters[1].mValue = 0.6f;
    const auto slider = mBench.Create(Knob("magnetic", kStickyDefault));
    slider->mouseDown(At(*slider, 100.0f, Left()));
    std::vector<float> values;
    // 0.004 a pixel: from 0.6 (travel 0.3375) through the sticky span 0.45..0.55, then out.
    for (const float y : {90.0f, 70.0f, 60.0f, 50.0f, 40.0f, 30.0f})
    {
        slider->mouseDrag(At(*slider, y, Left()));
        values.push_back(mBench.Value(1));
    }
    slider->mouseUp(At(*slider, 30.0f));
    EXPECT_NEAR(values[0], (0.3375f + 0.04f) / 0.45f * 0.8f, 1e-3f);
    EXPECT_FLOAT_EQ(values[1], 0.8f);
    EXPECT_FLOAT_EQ(values[2], 0.8f);
    EXPECT_FLOAT_EQ(values[3], 0.8f);
    EXPECT_NEAR(values[4], 0.8f + (0.3375f + 0.24f - 0.55f) / 0.45f * 0.2f, 1e-3f);
    EXPECT_GT(values[5], values[4]);
    const auto events = mBench.TakeEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "begin 1");
    EXPECT_EQ(events.back(), "end 1");
    // Resting on the sticky value and leaving it must not close and reopen the gesture, or one
    // drag would become several edits.
    EXPECT_EQ(std::count(events.begin(), events.end(), "begin 1"), 1);
}

TEST_F(MagnetismTest, SkipAtDragStartLeavesTheStickyValueAtOnceAndReanchors)
{
    struct Row
    {
        bool skip;
        float afterFirst;
        float afterSecond;
    };
    const Row rows[] = {
        {false, 0.8f, 0.8f},
        // The first step starts at the span's upper end; the second reanchors where it landed.
        {true, 0.8f + 0.02f / 0.45f * 0.2f, 0.8f + 0.04f / 0.45f * 0.2f},
    };
    for (const Row& row : rows)
    {
        mBench.mModel.mParameters[1].mValue = 0.8f;
        const std::string zones = std::string(R"(<zone from="0" to="0.45" val-from="0" val-to="0.8"/>
            <zone from="0.45" to="0.55" val="0.8" skip-at-drag-start=")") + (row.skip ? "1" : "0") + R"("/>
            <zone from="0.55" to="1" val-from="0.8" val-to="1"/>)";
        const auto slider = mBench.Create(Knob("magnetic", zones));
        slider->mouseDown(At(*slider, 100.0f, Left()));
        slider->mouseDrag(At(*slider, 95.0f, Left()));
        EXPECT_NEAR(mBench.Value(1), row.afterFirst, 1e-3f) << row.skip;
        slider->mouseDrag(At(*slider, 90.0f, Left()));
        EXPECT_NEAR(mBench.Value(1), row.afterSecond, 1e-3f) << row.skip;
        const float second = mBench.Value(1);
        slider->mouseDrag(At(*slider, 85.0f, Left()));
        if (row.skip)
        {
            EXPECT_GT(mBench.Value(1), second);
        }
        slider->mouseUp(At(*slider, 85.0f));
    }
}

// A turn goes to the neighbouring zone's value in its direction. From 0.5, where the range ends,
// an upward turn goes to 0.9; from 0.9 a downward turn goes back to the near end of the range,
// 0.5, and not to its start.
TEST_F(MagnetismTest, TheWheelJumpsFromZoneToZone)
{
    struct Row
    {
        const char* zones;
        float value;
        float deltaY;
        bool reversed;
        bool inertial;
        // True even where the value stays: an upward turn at the last zone is taken and does
        // nothing, so the slider's own wheel does not act on it.
        bool consumed;
        float after;
    };
    const Row rows[] = {
        {kSteps, 0.5f, 0.5f, false, false, true, 1.0f},
        {kSteps, 0.5f, -0.5f, false, false, true, 0.0f},
        {kSteps, 0.5f, 0.5f, true, false, true, 0.0f},   // a reversed wheel turns the other way
        {kSteps, 1.0f, 0.5f, false, false, true, 1.0f},  // no zone further up: swallowed
        {kSteps, 0.0f, -0.5f, false, false, true, 0.0f},
        {kSteps, 0.5f, 0.5f, false, true, false, 0.5f},  // inertial turns are not the magnetism's
        {kSteps, 0.5f, 0.0f, false, false, false, 0.5f},
        {kRangeThenValue, 0.5f, 0.5f, false, false, true, 0.9f}, // from the end of a range
        {kRangeThenValue, 0.3f, 0.5f, false, false, false, 0.3f}, // inside it: the slider's own wheel
        {kRangeThenValue, 0.9f, -0.5f, false, false, true, 0.5f},
        {R"(<zone from="0.5" to="0.5" val="0.5"/><zone from="0.6" to="1" val="0.9"/>)", 0.5f, 0.5f, false, false,
         false, 0.5f}, // punctual zones do not jump
    };
    for (const Row& row : rows)
    {
        mBench.mModel.mParameters[1].mValue = row.value;
        const auto slider = mBench.Create(Knob("magnetic", row.zones));
        mBench.TakeEvents();
        int paramRef = 1;
        const juce::MouseWheelDetails wheel = Wheel(row.deltaY, row.reversed, row.inertial);
        // The handler is called directly and not through mouseWheelMove, so nothing else acts on a
        // declined turn and the value must be unchanged.
        EXPECT_EQ(slider->OnMouseWheel(At(*slider, 100.0f), wheel, paramRef), row.consumed)
            << row.zones << " " << row.value << " " << row.deltaY;
        EXPECT_FLOAT_EQ(mBench.Value(1), row.after) << row.zones << " " << row.value << " " << row.deltaY;
        const auto events = mBench.TakeEvents();
        if (row.after != row.value)
        {
            // One gesture around the jump, so the host records one edit.
            ASSERT_GE(events.size(), 3u);
            EXPECT_EQ(events.front(), "begin 1");
            EXPECT_EQ(events.back(), "end 1");
        }
        else
            EXPECT_TRUE(events.empty()) << row.zones << " " << row.value;
    }
}

// This turn goes through mouseWheelMove, where the slider's own wheel takes over once the
// magnetism declines, as it does here because 0.75 is inside the lower range. The turn still runs
// through the zones, so it stops at 0.8 and does not pass it.
TEST_F(MagnetismTest, AWheelTurnTheMagnetismDeclinesStillLandsOnTheStickyValue)
{
    mBench.mModel.mParameters[1].mValue = 0.75f;
    const auto slider = mBench.Create(Knob("magnetic", kStickyDefault));
    slider->mouseWheelMove(At(*slider, 100.0f), Wheel(1.0f));
    EXPECT_FLOAT_EQ(mBench.Value(1), 0.8f);
}

// One zone with a tooltip is enough to turn the slider's own line off, even though
// slider-tooltip="1" asks for it. Zones without texts leave it on, as the first knob shows.
TEST_F(MagnetismTest, ZoneTextsReplaceTheSliderTooltipLine)
{
    const auto plain = mBench.Create(Knob("magnetic", kStickyDefault));
    EXPECT_TRUE(plain->mSliderTooltip);

    mBench.mModel.mParameters[1].mValue = 0.3f;
    const auto texts = mBench.Create(Knob("magnetic", R"(<zone from="0" to="0.45" val-from="0" val-to="0.8"/>
        <zone from="0.45" to="0.55" val="0.8" tooltip="default"/>)", R"(slider-tooltip="1")"));
    EXPECT_FALSE(texts->mSliderTooltip);
    std::vector<JCL::DeclarativeUI::ParamInfoRecord> list;
    texts->GetParamInfo(list);
    ASSERT_EQ(list.size(), 1u); // outside the zone with a text: the view's own line
    EXPECT_EQ(list[0].mParamId, 1);
    EXPECT_NE(list[0].mText, "default");

    mBench.mModel.mParameters[1].mValue = 0.8f;
    // The model changed after the knob was made, so the view has to be told. The value 0.8 belongs
    // to both zones, and the single value wins, which brings up its text.
    texts->UpdateViewFromModel(1);
    list.clear();
    texts->GetParamInfo(list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].mText, "default");
}

// The braces hold a formula and, after a colon, a fixed number of decimals. zval is the place
// within the zone's own values: (0.55 - 0.4) / (0.6 - 0.4) = 0.75. Without a colon the decimals
// shrink as the number grows: 0.550, then 11.0, then 550.
TEST_F(MagnetismTest, ZoneTextsComputeOverTheValueAndTheZone)
{
    struct Row
    {
        const char* tooltip;
        const char* text;
    };
    // The value 0.55 in a zone whose values run from 0.4 to 0.6.
    const Row rows[] = {
        {"{nval * 100:0} %", "55 %"},
        {"{zval:2}", "0.75"},
        {"{mval}", "0.550"},          // below 1: three decimals
        {"{nval * 1000}", "550"},     // 100 and above: none
        {"{nval * 20}", "11.0"},
        {"{nval * 10 - 5}", "0.500"},
        {"{nval * 0 - 0.0001}", "0.00"}, // rounds to zero, printed without a sign
        {"{nval * 0 - 0.0001:1}", "0.0"},
    };
    for (const Row& row : rows)
    {
        mBench.mModel.mParameters[1].mValue = 0.55f;
        const auto slider = mBench.Create(Knob("magnetic", std::string(R"(<zone from="0" to="1" val-from="0.4"
            val-to="0.6" tooltip=")") + row.tooltip + R"("/>)"));
        std::vector<JCL::DeclarativeUI::ParamInfoRecord> list;
        slider->GetParamInfo(list);
        ASSERT_FALSE(list.empty()) << row.tooltip;
        EXPECT_EQ(list.back().mText, row.text) << row.tooltip;
    }
}

// The value 0.3 is 0.16875 of travel; 0.05 more makes 0.21875 and gives about 0.389, which the
// grid of three would have pulled to 0.5. The amount, parameter 4, does follow that grid: 0.3 +
// 0.1 = 0.4 becomes 0.5.
TEST_F(MagnetismTest, CompositionsKeepTheMagnetismOnTheMainParameter)
{
    struct Row
    {
        const char* type;
        // A mod-dead-zone of 0 removes the amount's own sticking points, so its drag gets as far
        // as the steps or the plain addition.
        const char* attributes;
        int paramId;
        float start;
        float delta;
        float value;
        bool reanchor;
    };
    const Row rows[] = {
        // The main drag takes the zone value and never the grid of 3 steps (0, 0.5, 1).
        {"magneticmodulationhighlightdiscretized", R"(steps="3" mod-dead-zone="0")", 1, 0.4f, 0.3f, 0.8f, false},
        {"magneticmodulationhighlightdiscretized", R"(steps="3" mod-dead-zone="0")", 1, 0.3f, 0.05f,
         (0.3f / 0.8f * 0.45f + 0.05f) / 0.45f * 0.8f, false},
        // The amount has no zones: the grid applies to it, and the plain step without one.
        {"magneticmodulationhighlightdiscretized", R"(steps="3" mod-dead-zone="0")", 4, 0.3f, 0.1f, 0.5f, true},
        {"magneticmodulationhighlight", R"(mod-dead-zone="0")", 4, 0.3f, 0.1f, 0.4f, false},
        {"magneticmodulationhighlight", R"(mod-dead-zone="0")", 1, 0.4f, 0.3f, 0.8f, false},
        {"doublemagnetic", "", 1, 0.4f, 0.3f, 0.8f, false},
        {"doublemagnetic", "", 2, 0.4f, 0.3f, 0.7f, false},
        {"magneticfader", R"(fader-size="10")", 1, 0.4f, 0.3f, 0.8f, false},
        {"magneticdiscretized", R"(steps="3")", 1, 0.4f, 0.3f, 0.8f, false},
    };
    for (const Row& row : rows)
    {
        const auto slider = mBench.Create(Knob(row.type, kStickyDefault, row.attributes));
        const DragStepResult step = slider->ValueAfterDragStep(row.start, row.delta, row.paramId);
        EXPECT_NEAR(step.value, row.value, 1e-5f) << row.type << " " << row.paramId;
        EXPECT_EQ(step.reanchor, row.reanchor) << row.type << " " << row.paramId;
    }
}

// The feature records the start value at a press on the main parameter. A press on another
// parameter has to reset it to -1, or the 0.5 of the earlier press would be left over. Both
// presses return false and so stay open to the rest of the slider.
TEST_F(MagnetismTest, APressElsewhereForgetsTheRecordedStart)
{
    const auto slider = mBench.Create(Knob("magnetic", kStickyDefault));
    auto& magnetism = dynamic_cast<WithMagnetism&>(*slider);
    int main = 1;
    EXPECT_FALSE(magnetism.OnMouseEvent(JCL::ISlider::kMousePress, At(*slider, 100.0f), main));
    EXPECT_FLOAT_EQ(magnetism.mDragStartValue, 0.5f);
    EXPECT_TRUE(magnetism.mDragStart);
    int other = 2;
    EXPECT_FALSE(magnetism.OnMouseEvent(JCL::ISlider::kMousePress, At(*slider, 100.0f), other));
    EXPECT_FLOAT_EQ(magnetism.mDragStartValue, -1.0f);
    EXPECT_EQ(other, 2);
}

} // namespace
