/*
 * Builds buttons from short ibutton elements and checks what the button types add: stepping a
 * parameter, a sliding knob, an icon placed beside the text, hover that covers children, effects
 * per state and the attribute tables. The usual path is XML into an IButtonBench, a button out of
 * it, then mouse calls, toggle states or snapshots, and last a look at bounds, pixels, parameter
 * values or recorded events. The bench holds the model and its events, so table rows build a bench
 * of their own and cannot disturb each other. Tests that need members of a feature cast the button
 * to its ButtonComposer type.
 */
#include "tests/jucecorvelllib/widgets/buttons/IButtonTestSupport.h"

#include "jucecorvelllib/src/widgets/buttons/ButtonComposer.h"
#include "jucecorvelllib/src/widgets/buttons/ButtonTags.h"
#include "jucecorvelllib/src/widgets/buttons/features/WithIcon.h"
#include "jucecorvelllib/src/widgets/buttons/features/WithMouseOverGroup.h"
#include "jucecorvelllib/src/widgets/buttons/features/WithParamIncrement.h"
#include "jucecorvelllib/src/widgets/buttons/features/WithToggleSwitch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using JCL::ButtonFeature;
using Events = std::vector<std::string>;

/** Bounds kept relative to an area come back within float rounding. */
void ExpectBounds(const juce::Rectangle<float>& actual, const juce::Rectangle<float>& expected)
{
    EXPECT_NEAR(actual.getX(), expected.getX(), 1e-3f);
    EXPECT_NEAR(actual.getY(), expected.getY(), 1e-3f);
    EXPECT_NEAR(actual.getWidth(), expected.getWidth(), 1e-3f);
    EXPECT_NEAR(actual.getHeight(), expected.getHeight(), 1e-3f);
}

// Places the attributes inside a fixed element titled "c", 100 wide and 40 high at the origin. The
// knob positions and pixel probes of the toggle switch tests are worked out from these two sizes,
// so changing them here breaks those numbers. An empty string gives a plain button.
std::string Element(const std::string& attributes)
{
    return R"(<ibutton title="c" x="0" y="0" w="100" h="40" )" + attributes + "/>";
}

TEST(IncrementButtonTest, AClickStepsTheParameterOnceWithWrapAndSkips)
{
    struct Row
    {
        // Index into the model's parameters, also written into the param attribute. The expected
        // results rest on parameter 2 having four values (0, 1/3, 2/3, 1) and parameter 3 having
        // five in steps of 0.25.
        std::int32_t param;
        float start;
        const char* attributes;
        float after;
    };
    // Increment 7 from index 0 over five values wraps to 7 - 5 = 2, which is 0.5, and -7 wraps to
    // -7 + 10 = 3, which is 0.75. Skipping 1 and 2 from index 0 of four values lands on 3, which
    // is 1.0. With wrap off, a step past an end leaves the value where it was.
    const Row rows[] = {
        { 2, 1.0f, "", 0.0f },
        { 2, 1.0f, R"(wrap="0")", 1.0f },
        { 2, 0.0f, R"(increment="-1")", 1.0f },
        { 2, 0.0f, R"(increment="-1" wrap="0")", 0.0f },
        { 2, 0.0f, R"(skip-values="1,2")", 1.0f },
        { 2, 1.0f, R"(increment="-1" wrap="0" skip-values="1,2")", 0.0f },
        // Past the skipped end the walk wraps to the first allowed value.
        { 2, 1.0f / 3.0f, R"(skip-values="2,3")", 0.0f },
        // Without wrap the target stays within the allowed values.
        { 2, 2.0f / 3.0f, R"(wrap="0" skip-values="3")", 2.0f / 3.0f },
        { 3, 0.0f, R"(increment="7")", 0.5f },
        { 3, 0.0f, R"(increment="-7")", 0.75f },
        { 3, 0.25f, R"(increment="0")", 0.25f },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.param) + " " + std::to_string(row.start) + " " + row.attributes);
        IButtonBench bench;
        bench.mModel.mParameters[row.param].mValue = row.start;
        IButton& button = bench.BuildButton(Element(std::string(R"(type="increment" param=")")
                                                    + std::to_string(row.param) + "\" " + row.attributes));
        EXPECT_TRUE(button.IsMonostable());
        // Drops whatever the build recorded, so that the next reading holds only what the press
        // caused.
        bench.TakeEvents();
        const auto event = MouseAt(button, 10, 10);
        button.mouseDown(event);
        EXPECT_TRUE(button.GetToggleState()) << "active while pressed";
        EXPECT_EQ(bench.TakeEvents(), Events {}) << "the press writes nothing";
        // Without trig-on-mouse-down the step belongs to the release; until then only the toggle
        // state has changed.
        button.mouseUp(event);
        EXPECT_FALSE(button.GetToggleState());
        EXPECT_FLOAT_EQ(bench.mModel.mParameters[row.param].mValue, row.after);
        const Events events = bench.TakeEvents();
        // A row with equal numbers describes a step that ends where it began, and then no gesture
        // may be sent at all. The exact float comparison works because both sides come from the
        // table's own constants, not from the button.
        if (row.after == row.start)
            EXPECT_EQ(events, Events {});
        else
            EXPECT_EQ(events.size(), 3u) << "one gesture: begin, perform, end";
    }
}

TEST(IncrementButtonTest, TriggerOnPressStepsOnThePressAndTheLookIgnoresTheParameter)
{
    IButtonBench bench;
    IButton& button = bench.BuildButton(Element(R"(type="increment" param="2" trig-on-mouse-down="1")"));
    const auto event = MouseAt(button, 10, 10);
    button.mouseDown(event);
    // The parameter is left at its starting value of 0, so one step over four values gives index
    // 1, which is 1/3.
    EXPECT_FLOAT_EQ(bench.mModel.mParameters[2].mValue, 1.0f / 3.0f);
    // The events of the press are taken out here. An empty record after the release then shows
    // that the button does not step a second time.
    bench.TakeEvents();
    button.mouseUp(event);
    EXPECT_EQ(bench.TakeEvents(), Events {});
    bench.mModel.HostChange(2, 1.0f);
    EXPECT_FALSE(button.GetToggleState()) << "the increment button's state never follows the parameter";
}

TEST(IncrementButtonTest, EveryValueSkippedCannotHangTheStep)
{
    // A list read for another parameter size no longer applies, and a list without any
    // allowed value ends the walk at once.
    using Increment = JCL::ButtonComposer<JCL::IncrementButton, JCL::WithParamIncrement>;
    IButtonBench bench;
    // A cast to a reference throws std::bad_cast if the builder made another composition, so a
    // wrong type fails the test here and not in a later check.
    auto& button = dynamic_cast<Increment&>(
        bench.BuildButton(Element(R"(type="increment" param="2" skip-values="1,2")")));
    // From index 0 the walk passes 1 and 2, which are both skipped, and stops at 3.
    EXPECT_EQ(button.TargetIndex(0, 4), 3);
    EXPECT_EQ(button.TargetIndex(0, 6), 1) << "rebound to six values: the four-value list is not used";
}

TEST(ToggleSwitchTest, TheKnobSitsAtTheEdgeOfEachState)
{
    using Switch = JCL::ButtonComposer<JCL::ToggleSwitch, JCL::WithToggleSwitch>;
    struct Row
    {
        const char* attributes;
        juce::Rectangle<float> inactive;
        juce::Rectangle<float> active;
    };
    // The knob keeps the same gap to the side as it has above and below: (40 - 30) / 2 = 5 for a
    // 30-unit knob, so it rests at x = 5 and, when active, at 100 - 5 - 30 = 65. A 40-unit knob
    // fills the height, has no gap and moves from 0 to 60. The values "a" and "1" put it right in
    // the top left corner, without the gap.
    const Row rows[] = {
        { R"(switch-w="40" switch-h="40")", { 0, 0, 40, 40 }, { 60, 0, 40, 40 } },
        { R"(switch-w="30" switch-h="30")", { 5, 5, 30, 30 }, { 65, 5, 30, 30 } },
        { R"(switch-w="30" switch-h="30" switch-pos="a")", { 0, 0, 30, 30 }, { 65, 5, 30, 30 } },
        { R"(switch-w="30" switch-h="30" switch-pos="1" switch-active-pos="b")", { 0, 0, 30, 30 }, { 5, 5, 30, 30 } },
        { R"(switch-w="30" switch-h="30" switch-pos="r" switch-active-pos="l")", { 65, 5, 30, 30 }, { 5, 5, 30, 30 } },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.attributes);
        IButtonBench bench;
        auto& button = dynamic_cast<Switch&>(bench.BuildButton(Element(std::string(R"(type="toggle-switch" )") + row.attributes)));
        ExpectBounds(button.GetSwitchDrawable(ButtonFeature::kBaseLook).GetBounds(), row.inactive);
        ExpectBounds(button.GetSwitchDrawable(ButtonFeature::kActiveLook).GetBounds(), row.active);
        EXPECT_FALSE(button.GetShadow().enabled);
    }
}

TEST(ToggleSwitchTest, TheKnobOfTheStateIsPainted)
{
    IButtonBench bench;
    IButton& button = bench.BuildButton(Element(R"(type="toggle-switch" bg-color="ff000000" switch-w="30"
        switch-h="30" switch-bg-color="ffffffff" switch-active-bg-color="ff00ff00")"));
    struct Row
    {
        bool active;
        juce::uint32 left;
        juce::uint32 right;
    };
    // The 30-unit knob covers 5 to 35 when inactive and 65 to 95 when active, so x = 20 and x = 80
    // are the middles of the two places. Where the knob is not, the black button background must
    // show, which also proves that just one knob is drawn.
    for (const Row row : { Row { false, 0xffffffff, 0xff000000 }, Row { true, 0xff000000, 0xff00ff00 } })
    {
        button.SetToggleState(row.active);
        const juce::Image image = button.createComponentSnapshot(button.getLocalBounds());
        EXPECT_EQ(image.getPixelAt(20, 20).getARGB(), row.left) << row.active;
        EXPECT_EQ(image.getPixelAt(80, 20).getARGB(), row.right) << row.active;
    }
}

TEST(IconButtonTest, IconAndTextFormOneCentredGroup)
{
    using Icon = JCL::ButtonComposer<JCL::IconButton, JCL::WithIcon>;
    struct Row
    {
        const char* position;
        bool across;
    };
    // An empty position takes the default, which sets icon and text side by side just as "r" does;
    // "t" and "b" stack them.
    for (const Row row : { Row { "", true }, Row { R"(icon-auto-position="r")", true },
                           Row { R"(icon-auto-position="t")", false }, Row { R"(icon-auto-position="b")", false } })
    {
        SCOPED_TRACE(row.position);
        IButtonBench bench;
        auto& button = dynamic_cast<Icon&>(bench.BuildButton(
            R"(<ibutton title="c" type="icon" x="0" y="0" w="200" h="100" text="Save" icon-text="XX" )"
            + std::string(row.position) + "/>"));
        button.createComponentSnapshot(button.getLocalBounds()); // lays out before painting
        const juce::Rectangle<float> icon = button.GetIconDrawable(ButtonFeature::kBaseLook).GetBounds();
        const juce::Rectangle<float> text = button.GetTextPart().GetBounds();
        ASSERT_FALSE(icon.isEmpty());
        ASSERT_FALSE(text.isEmpty());
        // The union spans both parts and the gap between them, so its length along the layout
        // direction is the sum of the parts plus 10. Equal space on both sides of it means that
        // the pair is centred, not the icon or the text alone.
        const juce::Rectangle<float> group = icon.getUnion(text);
        if (row.across)
        {
            EXPECT_NEAR(group.getWidth(), icon.getWidth() + text.getWidth() + 10.0f, 0.01f) << "10 units between";
            EXPECT_NEAR(group.getX(), 200.0f - group.getRight(), 0.01f) << "centred";
            // Across the layout direction the icon takes the full size of the button: the height
            // of 100 here, the width of 200 when stacked.
            EXPECT_EQ(icon.getHeight(), 100.0f);
        }
        else
        {
            EXPECT_NEAR(group.getHeight(), icon.getHeight() + text.getHeight() + 10.0f, 0.01f);
            EXPECT_NEAR(group.getY(), 100.0f - group.getBottom(), 0.01f);
            EXPECT_EQ(icon.getWidth(), 200.0f);
        }
    }
}

TEST(IconButtonTest, TheIconTakesTheColourOfTheShownText)
{
    using Icon = JCL::ButtonComposer<JCL::IconButton, JCL::WithIcon>;
    struct Row
    {
        const char* attributes;
        bool hovered;
        juce::uint32 colour;
    };
    // A linked icon goes from red to blue along with the hover text. With the link off it stays at
    // the plain text colour under the mouse, unless icon-text-color gives it a colour of its own.
    const Row rows[] = {
        { "", false, 0xffff0000 },
        { "", true, 0xff0000ff },
        { R"(icon-linked-text-colors="0")", true, 0xffff0000 },
        { R"(icon-linked-text-colors="0" icon-text-color="ff00ff00")", true, 0xff00ff00 },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.attributes);
        IButtonBench bench;
        auto& button = dynamic_cast<Icon&>(bench.BuildButton(
            std::string(R"(<ibutton title="c" type="icon" x="0" y="0" w="200" h="40" text="Save" icon-text="X"
                 text-color="ffff0000" hover-text-color="ff0000ff" )") + row.attributes + "/>"));
        // Stands in for a real mouse over the button. It has to be set before UpdateBeforePaint,
        // since the colour read below is the one that call leaves in the drawable of the shown
        // look.
        button.mSimulatedHover = row.hovered;
        button.UpdateBeforePaint();
        EXPECT_EQ(button.GetIconDrawable(row.hovered ? ButtonFeature::kHoverLook : ButtonFeature::kBaseLook)
                      .GetColour()
                      .getARGB(),
                  row.colour);
    }
}

TEST(IconButtonTest, NoAutomaticPositionKeepsTheDeclaredBounds)
{
    using Icon = JCL::ButtonComposer<JCL::IconButton, JCL::WithIcon>;
    IButtonBench bench;
    auto& button = dynamic_cast<Icon&>(bench.BuildButton(
        R"(<ibutton title="c" type="icon" x="0" y="0" w="200" h="40" text="Save" icon-text="X" icon-auto-position="0"
             icon-text-x="4" icon-text-y="2" icon-text-w="20" icon-text-h="30"/>)"));
    button.UpdateBeforePaint();
    ExpectBounds(button.GetIconDrawable(ButtonFeature::kBaseLook).GetBounds(), { 4, 2, 20, 30 });
}

TEST(MouseGroupButtonTest, TheHoverLookStaysOverTheChildren)
{
    using Group = JCL::ButtonComposer<JCL::MouseGroupButton, JCL::WithMouseOverGroup>;
    IButtonBench bench;
    // The button is built with a label inside it, at 10 to 30 on both axes, so the point (20, 20)
    // used below lies on the child and not on bare button.
    ASSERT_FALSE(bench.Build(R"(<ibutton title="c" type="mousegroup" x="0" y="0" w="100" h="40" hover-bg-color="ff0000ff">
        <label title="l" x="10" y="10" w="20" h="20"/></ibutton>)")
                     .Failed());
    auto& button = dynamic_cast<Group&>(bench.Find("c"));
    ASSERT_NE(button.GetListener(), nullptr);
    ASSERT_EQ(button.getNumChildComponents(), 1);
    // The group's enter comes for the label as well as for the button.
    button.GetListener()->MouseEnteredGroup(MouseAt(button, 20, 20));
    EXPECT_TRUE(button.IsHovered());
    // Compares addresses: the current look must be the hover drawable itself, not another one that
    // looks the same.
    EXPECT_EQ(&button.GetCurrentDrawable(), &button.GetHoverDrawable());
    button.GetListener()->MouseExitedGroup(MouseAt(button, 200, 200));
    EXPECT_FALSE(button.IsHovered());
}

TEST(ButtonEffectsTest, EachStateSwitchesItsEffects)
{
    IButtonBench bench;
    IButton& button = bench.BuildButton(Element(R"(fx1="inner-shadow" fx2="inner-shadow" active-fx2-on="0")"));
    ASSERT_NE(button.GetEffects(), nullptr);
    const auto& effects = *button.GetEffects();
    ASSERT_EQ(effects.size(), 2u);
    // Only the second effect is switched off for the active state. Starting active, leaving it and
    // coming back shows that the effect returns in the inactive state and is switched off again
    // afterwards.
    for (const bool active : { true, false, true })
    {
        button.SetToggleState(active);
        button.createComponentSnapshot(button.getLocalBounds());
        EXPECT_TRUE(effects[0]->IsEnabled()) << active;
        EXPECT_EQ(effects[1]->IsEnabled(), !active);
    }
}

TEST(ButtonTablesTest, EachCompositionDescribesItsFeature)
{
    struct Row
    {
        const char* type;
        std::vector<std::string> names;
    };
    const Row rows[] = {
        { "", { "monostable", "trig-on-mouse-down", "active-bg-color", "hover-active-text-color", "disable-active-border" } },
        { R"(type="icon")", { "type", "icon-auto-position", "icon-auto-position-padding", "icon-linked-text-colors",
                              "icon-text-color", "icon-hover-active-text", "active-bg-color", "monostable" } },
        { R"(type="toggle-switch")", { "type", "switch-pos", "switch-active-pos", "switch-bg-color",
                                       "switch-disable-active-bg-color" } },
        { R"(type="increment" param="2")", { "type", "increment", "wrap" } },
    };
    IButtonBench plainBench;
    // The entry count of a button without a type is the base for the mouse-group check at the end,
    // which allows exactly one entry more.
    const std::size_t plainSize = plainBench.BuildButton(Element("")).GetAttributesTable().GetEntries().size();
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.type);
        IButtonBench bench;
        const auto& table = bench.BuildButton(Element(row.type)).GetAttributesTable();
        for (const std::string& name : row.names)
            EXPECT_NE(table.FindEntry(name), nullptr) << name;
    }
    IButtonBench groupBench;
    EXPECT_EQ(groupBench.BuildButton(Element(R"(type="mousegroup")")).GetAttributesTable().GetEntries().size(),
              plainSize + 1)
        << "a mouse-group button adds only its type";

    IButtonBench bench;
    IButton& button = bench.BuildButton(Element(R"(type="icon")"));
    const auto& position = button.GetAttributesTable().GetEntry("icon-auto-position");
    ASSERT_TRUE(position.parser);
    // Runs a table entry by hand, without XML: the parser turns the text into a value and the
    // setter stores it in the button. The text "t" must arrive as position 1.
    position.setter(button, position.parser("t", "c"));
    EXPECT_EQ(dynamic_cast<JCL::WithIcon&>(button).GetAutoPosition(), 1);
    const auto& monostable = button.GetAttributesTable().GetEntry("monostable");
    monostable.setter(button, JCL::DeclarativeUI::AttributeValue(true));
    EXPECT_TRUE(button.IsMonostable());
}

} // namespace
