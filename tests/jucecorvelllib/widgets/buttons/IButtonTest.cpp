/*
 * Checks the toggle button built from the "ibutton" element by putting small XML views through
 * IButtonBench and comparing what comes out. A test builds one or more buttons, drives them with
 * mouse events, model changes, slots or direct state calls, then reads the toggle state, the
 * model's event log, the recorded signals or a rendered pixel. The event log and the signal
 * recorder keep what came before, so they are emptied just ahead of the action under test. Tests
 * whose rows must not affect each other make a new bench for each row, while the others reuse the
 * fixture's bench.
 */
#include "tests/jucecorvelllib/widgets/buttons/IButtonTestSupport.h"
#include "tests/jucecorvelllib/widgets/sliders/SliderImageFolder.h"

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"
#include "jucecorvelllib/src/widgets/buttons/ButtonBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{

using KeystrandTest::SignalRecorder;
using Events = std::vector<std::string>;

/** Counts the state-change notifications of the buttons it listens to. */
class StateListener : public JCL::DeclarativeUI::ISmartComponentListener
{
public:
    StateListener() : ISmartComponentListener("state") {}
    void onSmartComponentStateChanged(JCL::DeclarativeUI::SmartComponent*) override { ++mChanges; }
    // Counts notifications and not states, so a state that flips and flips back still shows up as
    // two.
    int mChanges = 0;
};

class IButtonTest : public testing::Test
{
protected:
    // GoogleTest makes a new fixture for each test, so the model, the folder and the builder start
    // afresh. Some tests create a second bench beside this one; ScopedJuceInitialiser_GUI counts
    // its instances, so the end of the inner bench does not shut JUCE down for this one.
    IButtonBench mBench;
};

TEST_F(IButtonTest, EveryTypeIsBuiltFromTheTagAndAnswersThroughButtonBase)
{
    ASSERT_NE(JCL::DeclarativeUI::FindComponentTag("ibutton"), nullptr);
    struct Row
    {
        const char* element;
        const char* typeWord; // the table's "type"; null for the plain button
        // Tag names that must be recorded during the build. The plain "IButton" is in each row,
        // and a typed button adds exactly one "IButton_" name.
        std::vector<std::string> used;
    };
    // An empty type counts the same as no type at all: both give the plain button and no typed
    // tag.
    const std::vector<Row> rows = {
        { R"(<ibutton x="0" y="0" title="c" w="40" h="20"/>)", nullptr, { "IButton" } },
        { R"(<ibutton x="0" y="0" title="c" type="" w="40" h="20"/>)", nullptr, { "IButton" } },
        { R"(<ibutton x="0" y="0" title="c" type="mousegroup" w="40" h="20"/>)", "mousegroup", { "IButton", "IButton_mousegroup" } },
        { R"(<ibutton x="0" y="0" title="c" type="toggle-switch" w="40" h="20"/>)", "toggle-switch",
          { "IButton", "IButton_toggle-switch" } },
        { R"(<ibutton x="0" y="0" title="c" type="icon" w="40" h="20"/>)", "icon", { "IButton", "IButton_icon" } },
        { R"(<ibutton x="0" y="0" title="c" type="increment" param="2" w="40" h="20"/>)", "increment",
          { "IButton", "IButton_increment" } },
        // The type from the predefined style, and through a constant.
        { R"(<ibutton x="0" y="0" title="c" predefined-style="sw" w="40" h="20"/>)", "toggle-switch",
          { "IButton", "IButton_toggle-switch" } },
        { R"(<ibutton x="0" y="0" title="c" type="KIND" w="40" h="20"/>)", "toggle-switch", { "IButton", "IButton_toggle-switch" } },
    };
    // Defines the names two of the rows refer to: KIND is replaced by "toggle-switch", and the
    // style "sw" supplies the type for an element that has none of its own.
    const std::string head = R"(<constants><string name="KIND" value="toggle-switch"/></constants>)"
                             R"(<predefined-styles><predefined-style title="sw" type="toggle-switch"/></predefined-styles>)";
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.element);
        IButtonBench bench;
        // Recording is switched on and the set emptied before the build, so what is read
        // afterwards comes from this row's element.
        bench.mBuilder.GetShared().mRecordUsedTags = true;
        bench.mBuilder.GetShared().mUsedTags.clear();
        IButton& button = bench.BuildButton(row.element, head);
        // The state is written through the base reference and read back through the button, which
        // shows that both work on the same state.
        JCL::ButtonBase& base = button;
        EXPECT_FALSE(base.GetToggleState());
        base.SetToggleState(true);
        EXPECT_TRUE(button.GetToggleState());
        const auto* typeEntry = button.GetAttributesTable().FindEntry("type");
        if (row.typeWord == nullptr)
        {
            // typeid on a reference to a polymorphic object gives its real type, so a class
            // derived from IButton would fail here, where a dynamic_cast would let it pass.
            EXPECT_EQ(typeid(button), typeid(IButton));
            EXPECT_EQ(typeEntry, nullptr);
        }
        else
        {
            // An assertion that leaves the test, because the lines below dereference the entry.
            ASSERT_NE(typeEntry, nullptr);
            EXPECT_EQ(typeEntry->getter(button).ToString(), row.typeWord);
            // The setter accepts the call but must leave the type as it was built.
            typeEntry->setter(button, JCL::DeclarativeUI::AttributeValue(std::string("icon")));
            EXPECT_EQ(typeEntry->getter(button).ToString(), row.typeWord) << "the type cannot be written";
        }
        EXPECT_EQ(button.GetAttributesTable().GetName(), "ibutton");
        const auto& used = bench.mBuilder.GetShared().mUsedTags;
        for (const std::string& name : row.used)
            EXPECT_EQ(used.count(name), 1u) << name;
        // rfind with start position 0 can only match at the beginning, so this is a prefix test.
        // "IButton" has no underscore and is not counted.
        const auto typed = std::count_if(used.begin(), used.end(),
                                         [](const std::string& name) { return name.rfind("IButton_", 0) == 0; });
        // Rejects typed tags beyond the expected one: the icon row lists two names, so one is
        // allowed, and a plain row lists one, so none is. The list is never empty, so the
        // subtraction cannot wrap.
        EXPECT_EQ(static_cast<std::size_t>(typed), row.used.size() - 1);
    }
}

// Each text is looked for as a part of the error, so the builder may put other words around it.
TEST_F(IButtonTest, ReadingErrorsGiveTheirTexts)
{
    struct Row
    {
        const char* element;
        const char* text;
    };
    // Type words are matched exactly: a capital letter or a leading space makes them unknown.
    // active-value="0" alone already clashes, since the inactive value is 0 by default. Parameter
    // 2 has four values with indexes 0 to 3, so 4 is the first invalid one to skip. The -1 is
    // reported as 18446744073709551615, which is -1 turned into an unsigned 64-bit number.
    const Row rows[] = {
        { R"(<ibutton x="0" y="0" w="40" h="20" title="c" type="Icon"/>)", "IButton: Button unknown type='Icon'" },
        { R"(<ibutton x="0" y="0" w="40" h="20" title="c" type=" icon"/>)", "IButton: Button unknown type=' icon'" },
        { R"(<ibutton x="0" y="0" w="40" h="20" title="c" param="1" active-value="0.5" inactive-value="0.5"/>)",
          "[IButton] c: active-value and inactive-value cannot be the same." },
        { R"(<ibutton x="0" y="0" w="40" h="20" title="c" param="1" active-value="0"/>)",
          "[IButton] c: active-value and inactive-value cannot be the same." },
        // A parameter of one value: both values are 0.
        { R"(<ibutton x="0" y="0" w="40" h="20" title="c" param="4"/>)", "[IButton] c: active-value and inactive-value cannot be the same." },
        { R"(<ibutton x="0" y="0" w="40" h="20" title="c" param="3" active-discrete-value="2" inactive-discrete-value="2"/>)",
          "[IButton] c: active-value and inactive-value cannot be the same." },
        { R"(<ibutton x="0" y="0" w="40" h="20" title="c" active-bg-image="images/none.png"/>)",
          "Can't find image images/none.png for component c" },
        { R"(<ibutton x="0" y="0" w="40" h="20" title="c" hover-active-bg-image="images/none.png"/>)",
          "Can't find image images/none.png for component c" },
        { R"(<ibutton x="0" y="0" w="40" h="20" title="c" type="icon" icon-auto-position="1"/>)",
          "[WithIcon] Cannot use '1' as a valid icon-auto-position. Must either be 't', 'b', 'l' or 'r'." },
        { R"(<ibutton x="0" y="0" w="40" h="20" title="c" type="icon" icon-auto-position="a"/>)",
          "[WithIcon] Cannot use '1' as a valid icon-auto-position. Must either be 't', 'b', 'l' or 'r'." },
        { R"(<ibutton x="0" y="0" w="40" h="20" title="c" type="increment"/>)", "[WithParamIncrement] c doesn't control any parameter." },
        { R"(<ibutton x="0" y="0" w="40" h="20" title="c" type="increment" param="1"/>)",
          "[WithParamIncrement] c doesn't control a discrete parameter." },
        { R"(<ibutton x="0" y="0" w="40" h="20" title="c" type="increment" param="2" skip-values="4"/>)",
          "[WithParamIncrement] c: invalid skipped value 4. Parameter only has 4 discrete values." },
        { R"(<ibutton x="0" y="0" w="40" h="20" title="c" type="increment" param="2" skip-values="1,-1"/>)",
          "[WithParamIncrement] c: invalid skipped value 18446744073709551615. Parameter only has 4 discrete values." },
        { R"(<ibutton x="0" y="0" w="40" h="20" title="c" type="increment" param="2" skip-values="0,1,2,3"/>)",
          "[WithParamIncrement] c: all its values are skipped, wtf bro ?" },
    };
    for (const Row& row : rows)
    {
        // Build is used here because BuildButton would throw on the failure this test expects.
        const ViewBuildResult built = mBench.Build(row.element);
        EXPECT_NE(built.mError.find(row.text), std::string::npos) << row.element << "\n" << built.mError;
        // A failed build must not leave its component behind in the builder, which also keeps the
        // title free for the next row.
        EXPECT_EQ(mBench.mBuilder.FindComponent("c"), nullptr) << row.element;
    }
}

TEST_F(IButtonTest, AClickIsOneGestureWithTheStateValue)
{
    struct Row
    {
        const char* attributes;
        Events firstClick;
        Events secondClick;
    };
    // Values are normalised. A discrete index is divided by the number of values less one: with
    // the five values of parameter 3, index 2 gives 2/4 = 0.5 and index 1 gives 0.25. A negative
    // index is kept to 0, as the last row shows with -2.
    const Row rows[] = {
        { R"(param="1")", { "begin 1", "perform 1 1.000000", "end 1" }, { "begin 1", "perform 1 0.000000", "end 1" } },
        { R"(param="1" active-value="0.75" inactive-value="0.25")",
          { "begin 1", "perform 1 0.750000", "end 1" }, { "begin 1", "perform 1 0.250000", "end 1" } },
        // Five values without value attributes: index 4 and index 0.
        { R"(param="3")", { "begin 3", "perform 3 1.000000", "end 3" }, { "begin 3", "perform 3 0.000000", "end 3" } },
        { R"(param="3" active-discrete-value="2" inactive-discrete-value="1")",
          { "begin 3", "perform 3 0.500000", "end 3" }, { "begin 3", "perform 3 0.250000", "end 3" } },
        // An index past the values is kept to the last one rather than writing past 1.
        { R"(param="3" active-discrete-value="7")",
          { "begin 3", "perform 3 1.000000", "end 3" }, { "begin 3", "perform 3 0.000000", "end 3" } },
        // The parameter is already at the active value (index 0): no gesture for nothing.
        { R"(param="3" active-discrete-value="-2" inactive-discrete-value="1")",
          {}, { "begin 3", "perform 3 0.250000", "end 3" } },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.attributes);
        // A new bench puts the parameter back to 0, which the row without a first gesture depends
        // on.
        IButtonBench bench;
        IButton& button = bench.BuildButton(std::string(R"(<ibutton x="0" y="0" title="c" w="40" h="20" )") + row.attributes + "/>");
        // Start inactive whatever the parameter's value said.
        button.SetToggleState(false);
        // Drops whatever the build and the line above may have logged, so only the click is
        // compared.
        bench.TakeEvents();
        Click(button);
        EXPECT_TRUE(button.GetToggleState());
        // The whole list is compared, so an extra write, a missing "end" or another order fails.
        // The state still changes when the list is empty.
        EXPECT_EQ(bench.TakeEvents(), row.firstClick);
        Click(button);
        EXPECT_FALSE(button.GetToggleState());
        EXPECT_EQ(bench.TakeEvents(), row.secondClick);
    }
}

TEST_F(IButtonTest, InvertSwapsTheValuesBothWays)
{
    IButton& button = mBench.BuildButton(R"(<ibutton x="0" y="0" title="c" param="1" invert="1" w="40" h="20"/>)");
    struct Row
    {
        float modelValue;
        bool shown;
    };
    // The in-between value shows active here, the opposite of a button without invert: 0.5 is not
    // the active value, so it reads as inactive and is then inverted.
    for (const Row row : { Row { 1.0f, false }, Row { 0.0f, true }, Row { 0.5f, true } })
    {
        mBench.mModel.HostChange(1, row.modelValue);
        EXPECT_EQ(button.GetToggleState(), row.shown) << row.modelValue;
    }
    // The loop leaves the model at 0.5. Going to 0 shows the button as active with the model at an
    // end value, so the first click switches it off and writes 1, and the second switches it on
    // and writes 0.
    mBench.mModel.HostChange(1, 0.0f);
    mBench.TakeEvents();
    Click(button);
    EXPECT_FALSE(button.GetToggleState());
    EXPECT_EQ(mBench.TakeEvents(), (Events { "begin 1", "perform 1 1.000000", "end 1" }));
    Click(button);
    EXPECT_EQ(mBench.TakeEvents(), (Events { "begin 1", "perform 1 0.000000", "end 1" }));
}

TEST_F(IButtonTest, AModelUpdateShowsTheStateAndWritesNothingBack)
{
    IButton& button = mBench.BuildButton(R"(<ibutton x="0" y="0" title="c" param="3" w="40" h="20"/>)");
    // Attached after the build, so signals sent while building are not in the record.
    SignalRecorder signals(button, { "ToggleStateChanged", "ToggledOn", "ToggledOff" });
    StateListener listener;
    button.AddListener(&listener);
    mBench.TakeEvents();

    mBench.mModel.HostChange(3, 1.0f);
    EXPECT_TRUE(button.GetToggleState());
    EXPECT_EQ(signals.Take(), (std::vector<std::string> { "ToggleStateChanged(1)", "ToggledOn()" }));
    // A value between the two shows the inactive state.
    mBench.mModel.HostChange(3, 0.5f);
    // For five values 0.5 is index 2, neither the active index 4 nor the inactive index 0.
    EXPECT_FALSE(button.GetToggleState());
    EXPECT_EQ(signals.Take(), (std::vector<std::string> { "ToggleStateChanged(0)", "ToggledOff()" }));
    // The same state again: nothing at all.
    mBench.mModel.HostChange(3, 0.25f);
    // 0.25 is also between the two, so the button was already showing the right state and must
    // stay silent.
    EXPECT_TRUE(signals.Take().empty());
    EXPECT_EQ(mBench.TakeEvents(), Events {}) << "no write back to the model";
    // One notification for switching on and one for switching off; the third model change adds
    // none.
    EXPECT_EQ(listener.mChanges, 2);
    // The listener is a local that dies before the fixture's button, so it is detached while both
    // exist.
    button.RemoveListener(&listener);
}

TEST_F(IButtonTest, SignalsAnnounceTheStateAndSlotsSetIt)
{
    IButton& button = mBench.BuildButton(R"(<ibutton x="0" y="0" title="c" w="40" h="20"/>)");
    SignalRecorder signals(button, { "ToggleStateChanged", "ToggledOn", "ToggledOff" });
    JCL::DeclarativeUI::SShared& shared = mBench.mBuilder.GetShared();
    // Announces the current state although nothing has changed, so that connected components can
    // start in step with the button. The new button is inactive, hence 0 and ToggledOff.
    button.InitAfterAllGUILoaded(shared);
    EXPECT_EQ(signals.Take(), (std::vector<std::string> { "ToggleStateChanged(0)", "ToggledOff()" }));

    const auto setState = KeystrandTest::GetSlotOf<void(int)>(button, "SetToggleState");
    const auto switchOn = KeystrandTest::GetSlotOf<void()>(button, "SwitchOn");
    const auto switchOff = KeystrandTest::GetSlotOf<void()>(button, "SwitchOff");
    // All three slots are called below, so the test stops here if one was not found.
    ASSERT_TRUE(setState && switchOn && switchOff);
    // Any non-zero number means on: 2 switches the button on, and the signal below carries 1, not
    // 2.
    setState(2);
    EXPECT_TRUE(button.GetToggleState());
    setState(0);
    EXPECT_FALSE(button.GetToggleState());
    switchOn();
    switchOn();
    switchOff();
    // Five slot calls give four changes of two signals each, because the second switchOn finds the
    // button already on.
    EXPECT_EQ(signals.Take(), (std::vector<std::string> { "ToggleStateChanged(1)", "ToggledOn()", "ToggleStateChanged(0)",
                                                          "ToggledOff()", "ToggleStateChanged(1)", "ToggledOn()",
                                                          "ToggleStateChanged(0)", "ToggledOff()" }));
}

TEST_F(IButtonTest, PressAndReleaseFollowMonostableAndTriggerOnPress)
{
    struct Row
    {
        const char* attributes;
        bool disabled;
        bool afterPress;
        bool afterRelease;
    };
    // By default the state changes on release. With monostable it is on only while pressed, and
    // with trig-on-mouse-down it changes on press and the release leaves it alone. A disabled
    // button ignores both events.
    const Row rows[] = {
        { "", false, false, true },
        { R"(monostable="1")", false, true, false },
        { R"(trig-on-mouse-down="1")", false, true, true },
        { "", true, false, false },
        { R"(monostable="1")", true, false, false },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.attributes);
        IButtonBench bench;
        IButton& button = bench.BuildButton(std::string(R"(<ibutton x="0" y="0" title="c" w="40" h="20" )") + row.attributes + "/>");
        StateListener listener;
        button.AddListener(&listener);
        button.setEnabled(!row.disabled);
        // The handlers are called directly, so it is up to the button's own code to ignore them
        // when it is disabled.
        button.mouseDown(MouseAt(button, 10, 10));
        EXPECT_EQ(button.GetToggleState(), row.afterPress);
        // A release outside the button counts all the same.
        button.mouseUp(MouseAt(button, 300, 300));
        EXPECT_EQ(button.GetToggleState(), row.afterRelease);
        if (row.disabled)
        {
            // The state checks alone would miss a change that was undone within one event; the
            // count does not.
            EXPECT_EQ(listener.mChanges, 0);
        }
        button.RemoveListener(&listener);
    }
}

TEST_F(IButtonTest, EachStateIsPaintedWithItsOwnLook)
{
    // "c" has a colour of its own for each of the six states, so a wrong choice shows in the
    // pixel. "plain" has only two, to test what stands in for the looks it lacks.
    mBench.BuildButton(R"(<ibutton x="0" y="0" title="c" w="20" h="20" bg-color="ffff0000" hover-bg-color="ff0000ff"
        disable-bg-color="ff808080" active-bg-color="ff00ff00" hover-active-bg-color="ffffff00"
        disable-active-bg-color="ffff00ff"/>
        <ibutton y="0" title="plain" x="30" w="20" h="20" bg-color="ffff0000" active-bg-color="ff00ff00"/>)");
    struct Row
    {
        const char* title;
        bool active;
        bool hovered;
        bool enabled;
        juce::uint32 colour;
    };
    const Row rows[] = {
        { "c", false, false, true, 0xffff0000 },
        { "c", false, true, true, 0xff0000ff },
        { "c", false, false, false, 0xff808080 },
        { "c", true, false, true, 0xff00ff00 },
        { "c", true, true, true, 0xffffff00 },
        { "c", true, false, false, 0xffff00ff },
        // Without hover and disabled active looks, the active look stands for them.
        { "plain", true, true, true, 0xff00ff00 },
        { "plain", true, false, false, 0xff00ff00 },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.title) + (row.active ? " active" : " inactive") + (row.hovered ? " hovered" : "")
                     + (row.enabled ? "" : " disabled"));
        IButton& button = mBench.Find(row.title);
        // The rows share the same two buttons, so the state, hover and enabled flags are all set
        // each time; otherwise a row would inherit them from the one before.
        button.SetToggleState(row.active);
        button.mSimulatedHover = row.hovered;
        button.setEnabled(row.enabled);
        // (10, 10) is the middle of the 20 by 20 button, away from its edges.
        const juce::Colour pixel = PixelAt(button, 10, 10);
        // The disabled look may carry the disabled overlay; compare the hue only there.
        if (row.enabled)
            EXPECT_EQ(pixel.getARGB(), row.colour) << pixel.toString();
        else
            EXPECT_EQ(pixel.withAlpha(1.0f).getHue(), juce::Colour(row.colour).getHue()) << pixel.toString();
    }
}

TEST_F(IButtonTest, ActiveImagesReplaceTheInactiveOnes)
{
    // The files are written before the build because the elements name them, and an image that
    // cannot be found makes the build fail.
    KeystrandTest::SliderImageFolder images;
    images.WriteImage("images/off.png", KeystrandTest::SliderImageFolder::Solid(juce::Colours::red, 20, 20));
    // JUCE's lime is the full green 0xff00ff00 expected below; its "green" is a darker colour.
    images.WriteImage("images/on.png", KeystrandTest::SliderImageFolder::Solid(juce::Colours::lime, 20, 20));
    images.WriteImage("images/onhover.png", KeystrandTest::SliderImageFolder::Solid(juce::Colours::blue, 20, 20));
    mBench.BuildButton(R"(<ibutton x="0" y="0" title="c" w="20" h="20" bg-image="images/off.png" active-bg-image="images/on.png"/>
        <ibutton y="0" title="h" x="30" w="20" h="20" bg-image="images/off.png" active-bg-image="images/on.png"
                 hover-active-bg-image="images/onhover.png"/>
        <ibutton y="0" title="n" x="60" w="20" h="20" bg-image="images/off.png"/>)");
    struct Row
    {
        const char* title;
        bool active;
        bool hovered;
        juce::uint32 colour;
    };
    // An active button without a hover image of its own keeps the active image under the mouse, as
    // "c" shows against "h". "n" has no active image and stays red when active.
    const Row rows[] = {
        { "c", false, false, 0xffff0000 },
        { "c", true, false, 0xff00ff00 },
        { "c", true, true, 0xff00ff00 },
        { "h", true, true, 0xff0000ff },
        { "n", true, false, 0xffff0000 },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.title);
        IButton& button = mBench.Find(row.title);
        button.SetToggleState(row.active);
        button.mSimulatedHover = row.hovered;
        EXPECT_EQ(PixelAt(button, 10, 10).getARGB(), row.colour);
    }
}

TEST_F(IButtonTest, OnlyAButtonWithAnActiveImageTestsTransparency)
{
    KeystrandTest::SliderImageFolder images;
    // Left half alpha 63, right half alpha 64: just below and at the default threshold.
    juce::Image halves(juce::Image::ARGB, 20, 20, true);
    // Columns 0 to 9 get alpha 63 and columns 10 to 19 get 64. The button has the size of the
    // image, so x = 5 and x = 15 below fall in one half each.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            halves.setPixelAt(x, y, juce::Colour::fromRGBA(0, 0, 0, x < 10 ? 63 : 64));
    images.WriteImage("images/halves.png", halves);
    mBench.BuildButton(R"(<ibutton x="0" y="0" title="c" w="20" h="20" bg-image="images/halves.png" active-bg-image="images/halves.png"/>
        <ibutton y="0" title="n" x="30" w="20" h="20" bg-image="images/halves.png" alpha-hit-test="1"/>)");
    IButton& withActive = mBench.Find("c");
    EXPECT_FALSE(withActive.hitTest(5, 5));
    // Alpha 64 counts as a hit, so the threshold itself is included.
    EXPECT_TRUE(withActive.hitTest(15, 5));
    // The active state is tested by the same rule as the inactive one.
    withActive.SetToggleState(true);
    EXPECT_FALSE(withActive.hitTest(5, 5));
    EXPECT_TRUE(withActive.hitTest(15, 5));
    IButton& withoutActive = mBench.Find("n");
    // Without an active image the point with alpha 63 is hit as well, even though the element sets
    // alpha-hit-test to 1.
    EXPECT_TRUE(withoutActive.hitTest(5, 5)) << "the plain rectangle, whatever alpha-hit-test says";
}

} // namespace
