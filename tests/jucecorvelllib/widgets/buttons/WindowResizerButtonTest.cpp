/*
 * Builds window resizer buttons from XML and checks how switching them on and off changes the size
 * of the root view. A click or parameter change sets the toggle state, and the button then adds
 * its step, scaled by the GUI scale, to the root or takes it away again. The builder keeps a list
 * of the resizers it made, through which the steps are applied again after loading and after a
 * resolution change. Sizes are compared as text with the requested height, which may be larger
 * than the height in use. Mouse handlers and timer callbacks are called directly, so no message
 * loop is needed.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"

#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewResolutions.h"
#include "jucecorvelllib/src/widgets/buttons/WindowResizerButton.h"
#include "jucecorvelllib/src/widgets/buttons/WindowResizerButtonControlled.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;

// The basic builder whose parameters live in a test model that records gestures; rebinding
// goes to the model too.
class ResizerBuilder : public ModelBuilder<BasicUIBuilder>
{
public:
    using ModelBuilder::ModelBuilder;

    // Passes the call on unchanged, so a rebound controller is tied to the same model that logs
    // the gestures and plays the host changes.
    void RebindParameterController(IParameterController& controller, std::int32_t paramId,
                                   IViewControlled* view) override
    {
        mModel.RebindParameterController(controller, paramId, view);
    }
};

// Makes a single, undragged click at (2, 2), which is inside the 20 x 20 buttons. The same event
// serves for press and release, so both carry the same modifiers.
juce::MouseEvent Press(juce::Component& component, juce::ModifierKeys mods)
{
    // The Desktop singleton needs JUCE to be initialised, which the fixture's mJuce member takes
    // care of.
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    return juce::MouseEvent(source, {2.0f, 2.0f}, mods, juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                            juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &component,
                            &component, juce::Time(), {2.0f, 2.0f}, juce::Time(), 1, false);
}

// Runs both handlers synchronously, so the new toggle state can be checked as soon as it returns.
void Click(Button& button, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    button.mouseDown(Press(button, mods));
    button.mouseUp(Press(button, mods));
}

/** The editor's root view (800 x 600 on a display 700 pixels high, at a GUI scale of 1)
    that the views are built into; parameter 3 is a switch, off. */
class WindowResizerButtonTest : public testing::Test
{
protected:
    WindowResizerButtonTest()
    {
        // Replaces the query for the real display, so the results don't depend on the machine. It
        // is set before the first sizing, which may already need the limit.
        mRoot.mDisplayHeight = [](const juce::Component&) { return std::optional<int>(700); };
        mRoot.SetSizeKeepPosition(800, 600);
        mBuilder.mModel.mParameters[3].mName = "Panel";
    }

    // Writes the view file and builds it, returning the result so that a test can also look at a
    // failure. The text in rest goes ahead of the components, for blocks such as resolutions.
    ViewBuildResult Build(const std::string& components, const std::string& rest = {})
    {
        const auto path = mFolder / "view.xml";
        WriteFile(path, "<rootnode>" + rest + "<components>" + components + "</components></rootnode>");
        return TryBuildUI(mBuilder, path.string());
    }

    // Throws for a missing title as well as for a component of another type, since dynamic_cast
    // gives null in both cases and a reference can't be null.
    template <typename T>
    T& Find(const std::string& title)
    {
        auto* found = dynamic_cast<T*>(mBuilder.FindComponent(title));
        if (found == nullptr)
            throw std::runtime_error("no " + title);
        return *found;
    }

    // Takes the requested height, not the actual one, because the actual height is held to the
    // display's 700 pixels and would hide part of a step.
    std::string RootSize() const
    {
        return std::to_string(mRoot.getWidth()) + "x" + std::to_string(mRoot.GetRequestedHeight());
    }

    // Comes first so that it is destroyed last: components, timers and the mouse source need JUCE
    // to be running.
    juce::ScopedJuceInitialiser_GUI mJuce;
    std::filesystem::path mFolder = MakeTempFolder("resizer");
    TestParameterModel mModel;
    ViewComp mRoot {"View"};
    // Declared after the root and the model that it is given, and therefore destroyed before them.
    ResizerBuilder mBuilder {&mRoot, mModel};
};

TEST_F(WindowResizerButtonTest, BothTagsAreBuiltAndTheBuilderRemembersTheirResizers)
{
    // The plain smartcomponent is there to show that the list of resizers takes in only the
    // resizer buttons.
    const auto built = Build(R"(<windowresizerbutton title="More" x="0" y="0" w="20" h="20" width-resize="200"/>
        <windowresizerbuttoncontrolled title="Tall" param="3" x="20" y="0" w="20" h="20" height-resize="50"/>
        <smartcomponent title="Other" x="40" y="0" w="20" h="20"/>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& more = Find<WindowResizerButton>("More");
    auto& tall = Find<WindowResizerButtonControlled>("Tall");
    EXPECT_EQ(more.mWidthStep, 200);
    EXPECT_EQ(tall.mHeightStep, 50);
    // The order is that of the elements in the XML.
    EXPECT_EQ(mBuilder.GetWindowResizers(), (std::vector<IWindowResizer*> { &more, &tall }));
    EXPECT_EQ(RootSize(), "800x600") << "both start off";

    // The tree may go before the builder: a deleted button is no longer reached.
    mRoot.DeleteChild(&more);
    EXPECT_EQ(mBuilder.GetWindowResizers(), (std::vector<IWindowResizer*> { &tall }));
    // Has no expectation of its own: it must simply run through without touching the deleted
    // button.
    mBuilder.ReapplyWindowResizers();
}

// steps is attribute text pasted into the element, and grown is the expected width and requested
// height after one click from 800x600.
struct StepCase
{
    const char* what;
    const char* steps;
    float scale;
    const char* grown;
};

TEST_F(WindowResizerButtonTest, SwitchingOnGrowsTheRootByTheScaledStepAndOffShrinksIt)
{
    // Worked out from 800x600: 200 * 1.5 = 300 gives 1100; 3 * 0.75 = 2.25 is cut to 2 and gives
    // 802x602; 150 gives 750, above the display's 700; PANEL * 2 = 80 gives 880.
    const StepCase cases[] = {
        { "a width step at 1.5", R"(width-resize="200" height-resize="0")", 1.5f, "1100x600" },
        { "steps round down", R"(width-resize="3" height-resize="3")", 0.75f, "802x602" },
        { "the requested height passes the display", R"(height-resize="150")", 1.0f, "800x750" },
        { "steps are expressions over constants", R"(width-resize="PANEL * 2")", 1.0f, "880x600" },
    };
    for (const StepCase& c : cases)
    {
        // Every row gets its own model, root and builder, so neither a size nor a scale carries
        // over to the next row.
        TestParameterModel model;
        ViewComp root("View");
        root.mDisplayHeight = [](const juce::Component&) { return std::optional<int>(700); };
        root.SetSizeKeepPosition(800, 600);
        // Set after the root has its size, so 800x600 stays the starting size in every row and the
        // scale affects the step alone.
        root.GetViewRenderState().SetScaleFactor(c.scale);
        ResizerBuilder builder(&root, model);
        const auto path = mFolder / "steps.xml";
        WriteFile(path, std::string(R"(<rootnode><constants><double name="PANEL" value="40"/></constants><components>)")
                            + R"(<windowresizerbutton title="More" x="0" y="0" w="20" h="20" )" + c.steps
                            + "/></components></rootnode>");
        const auto built = TryBuildUI(builder, path.string());
        ASSERT_FALSE(built.Failed()) << c.what << ": " << built.mError;
        auto& button = dynamic_cast<WindowResizerButton&>(*builder.FindComponent("More"));

        Click(button);
        EXPECT_TRUE(button.GetToggleState()) << c.what;
        EXPECT_EQ(std::to_string(root.getWidth()) + "x" + std::to_string(root.GetRequestedHeight()), c.grown) << c.what;
        // In the third row the requested height is 750, yet the component itself must stay within
        // 700.
        EXPECT_LE(root.getHeight(), 700) << c.what << ": the used height fits the display";
        // Shrinking must start from the requested height. In the third row 750 - 150 gives 600
        // again, while starting from the used 700 would leave 550.
        Click(button);
        EXPECT_EQ(std::to_string(root.getWidth()) + "x" + std::to_string(root.GetRequestedHeight()), "800x600")
            << c.what;
    }
}

TEST_F(WindowResizerButtonTest, AButtonThatStartsOnGrowsOnceAfterLoadingAndAfterEveryResolutionChange)
{
    // Set before the build, so the button reads its parameter as on while it loads.
    mBuilder.mModel.mParameters[3].mValue = 1.0f;
    ViewResolutions sizes(mBuilder.GetShared(), SkinStore {});
    // An area of 2000 x 2000 leaves room for both resolutions and their steps, whatever the real
    // display is.
    sizes.mDisplayArea = [](const juce::Component&) { return std::optional(ViewDisplayArea { 2000.0f, 2000.0f, 1.0f }); };
    sizes.GetResolutions().mDisplayScale = {};
    // Ties the resolutions to the root's own render state, so choosing one changes the scale by
    // which the steps are multiplied.
    sizes.GetResolutions().SetRenderState(&mRoot.GetViewRenderState());
    // Must come before Build, which loads the resolutions block from the XML.
    mBuilder.SetViewResolutions(&sizes);

    const auto built = Build(R"(<windowresizerbuttoncontrolled title="More" param="3" x="0" y="0" w="20" h="20" width-resize="200"/>)",
                             R"(<resolutions><res name="50%" w="400" h="300"/><res name="100%" w="800" h="600"/></resolutions>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    // 800 + 200 = 1000. If loading and the first resolution both added the step, the width would
    // be 1200.
    EXPECT_EQ(RootSize(), "1000x600") << "loading and the first resolution grow it once";

    // Choosing a resolution sets the base size anew, here 400x300, and the button's step is then
    // added at the new scale: 200 * 0.5 = 100.
    sizes.GetResolutions().SetResolution("50%");
    EXPECT_EQ(RootSize(), "500x300") << "the step is scaled by the new GUI scale";
    sizes.GetResolutions().SetResolution("100%");
    EXPECT_EQ(RootSize(), "1000x600");

    // Switches the button off, which takes the step away, so the next resolution gives its bare
    // size.
    Click(Find<WindowResizerButtonControlled>("More"));
    sizes.GetResolutions().SetResolution("50%");
    EXPECT_EQ(RootSize(), "400x300") << "a button that is off adds nothing";

    // Resolutions that the builder no longer uses no longer reach its resizers.
    mBuilder.SetViewResolutions(nullptr);
    // The button still works on its own after the resolutions are detached: switched on at half
    // scale, it adds 100 to 400.
    Click(Find<WindowResizerButtonControlled>("More"));
    EXPECT_EQ(RootSize(), "500x300");
    sizes.GetResolutions().SetResolution("100%");
    // The button is on, but nothing applies its step again, so the bare resolution size remains.
    EXPECT_EQ(RootSize(), "800x600");
}

TEST_F(WindowResizerButtonTest, AResizeBeforeTheRootViewExistsIsRetriedFromTheTimer)
{
    TestParameterModel model;
    // A plain component stands in for the root view, and the render state below starts with no
    // root, so the button has nothing to resize yet.
    SmartComponent content("Content");
    content.setSize(800, 600);
    SmartComponentRenderState state(nullptr);
    content.SetRenderState(&state);
    ResizerBuilder builder(&content, model);
    const auto path = mFolder / "early.xml";
    WriteFile(path, R"(<rootnode><components><windowresizerbutton title="More" x="0" y="0" w="20" h="20" width-resize="30"/></components></rootnode>)");
    ASSERT_FALSE(TryBuildUI(builder, path.string()).Failed());
    auto& button = dynamic_cast<WindowResizerButton&>(*builder.FindComponent("More"));

    // The toggle takes effect at once; only the resize is put off, with a timer that tries again
    // every 50 ms.
    Click(button);
    EXPECT_TRUE(button.IsPending());
    EXPECT_TRUE(button.isTimerRunning());
    EXPECT_EQ(button.getTimerInterval(), 50);
    // Ticks are made by hand. One that finds no root must keep the request pending instead of
    // dropping it.
    button.timerCallback();
    EXPECT_TRUE(button.IsPending()) << "still no root view";

    // From here on the button can reach the root through its render state, and the next tick
    // carries out the waiting step of 30.
    state.SetRootView(&mRoot);
    button.timerCallback();
    EXPECT_FALSE(button.IsPending());
    EXPECT_EQ(RootSize(), "830x600");
    // A tick that repeated the step would give 860.
    button.timerCallback();
    EXPECT_EQ(RootSize(), "830x600") << "later ticks find nothing pending";
}

TEST_F(WindowResizerButtonTest, TheControlledButtonFollowsItsParameterAndSendsItsClicksInGestures)
{
    ASSERT_FALSE(Build(R"(<windowresizerbuttoncontrolled title="More" param="3" x="0" y="0" w="20" h="20" height-resize="40"/>)").Failed());
    auto& button = Find<WindowResizerButtonControlled>("More");
    auto& events = mBuilder.mModel.mEvents;
    // Drops whatever the build logged, so the list below holds the click alone.
    events.clear();

    Click(button);
    EXPECT_TRUE(button.GetToggleState());
    EXPECT_EQ(events, (std::vector<std::string> { "begin 3", "perform 3 1.000000", "end 3" }));
    // The edit comes back from the model as a parameter change. The button is already on by then,
    // so the height must be 640 and not 680.
    EXPECT_EQ(RootSize(), "800x640") << "the echo of its own edit does not grow it twice";

    events.clear();
    mBuilder.mModel.HostChange(3, 0.0f);
    EXPECT_FALSE(button.GetToggleState());
    EXPECT_EQ(RootSize(), "800x600");
    // A value between 0 and 1 counts as on without being exactly 1; the later move to 0.9 stays on
    // the same side and must not add the step again.
    mBuilder.mModel.HostChange(3, 0.7f);
    EXPECT_TRUE(button.GetToggleState());
    EXPECT_EQ(RootSize(), "800x640");
    mBuilder.mModel.HostChange(3, 0.9f);
    EXPECT_EQ(RootSize(), "800x640") << "a value that keeps it on changes nothing";
    // Writing a host change back would open a gesture that no user made.
    EXPECT_TRUE(events.empty()) << "host changes are not written back";
}

// Both are buttons first: the plain one takes its icon, the bound one everything a bound button
// reads (here "invert", which shows the switched-off parameter as on and so grows the view).
TEST_F(WindowResizerButtonTest, BothReadTheirButtonAttributes)
{
    // Parameter 3 is 0, so with invert the second button loads as on and the view grows by its
    // step: 600 + 50 = 650.
    const auto built = Build(R"(<windowresizerbutton title="More" x="0" y="0" w="20" h="20" is-icon="true" icon-text="A"/>
        <windowresizerbuttoncontrolled title="Tall" param="3" x="20" y="0" w="20" h="20" height-resize="50"
            invert="true" is-icon="true" icon-text="B"/>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    EXPECT_TRUE(Find<WindowResizerButton>("More").GetIconAttributes().mIsIcon);
    EXPECT_EQ(Find<WindowResizerButton>("More").GetIconAttributes().mIconText, "A");
    auto& tall = Find<WindowResizerButtonControlled>("Tall");
    EXPECT_EQ(tall.GetIconAttributes().mIconText, "B");
    EXPECT_TRUE(tall.GetToggleState());
    EXPECT_EQ(RootSize(), "800x650");
}

TEST_F(WindowResizerButtonTest, ToggleSignalsCarryTheStateOnceLoadedAndAtEveryChange)
{
    // Made directly, without the builder, so the loading step has to be called by hand below.
    WindowResizerButton button("More", ToggleAttributes {});
    std::vector<std::string> received;
    for (const char* name : { "ToggleStatus", "ToggleStatusInverted" })
    {
        RegistryEntry entry;
        ASSERT_TRUE(button.GetSignal(name, entry)) << name;
        // Captures name by value, because the loop variable is gone when the signal fires, and
        // received by reference, so both slots fill one list in the order of the calls.
        boost::any_cast<boost::signals2::signal<void(int)>*>(entry.value)->connect(
            [&received, name](int value) { received.push_back(std::string(name) + " " + std::to_string(value)); });
    }
    // Sends the present state once, so that receivers connected beforehand start out right: 0, and
    // 1 for the inverted signal.
    button.InitAfterAllGUILoaded(mBuilder.GetShared());
    button.SetToggleState(true);
    // Setting the same state again still sends both signals; receivers must be able to take
    // repeats.
    button.SetToggleState(true);
    // Three calls with two signals each make six entries, and the plain signal comes before the
    // inverted one in each pair.
    EXPECT_EQ(received, (std::vector<std::string> { "ToggleStatus 0", "ToggleStatusInverted 1", "ToggleStatus 1",
                                                    "ToggleStatusInverted 0", "ToggleStatus 1",
                                                    "ToggleStatusInverted 0" }));
}

// Has two expectations, because the options differ in what the press does and in what is left
// after the release.
struct ClickCase
{
    const char* what;
    const char* attributes;
    juce::ModifierKeys mods;
    bool onWhilePressed;
    bool onAfterRelease;
};

TEST_F(WindowResizerButtonTest, ClickOptionsDecideWhenTheViewGrows)
{
    // Monostable alone reacts to the press and is off again after the release. With the mouse-down
    // trigger explicitly switched off, it does not turn on even while held.
    const ClickCase cases[] = {
        { "latching: the release switches it on", "", juce::ModifierKeys::leftButtonModifier, false, true },
        { "trigger on mouse-down", R"(istrigonmousedown="true")", juce::ModifierKeys::leftButtonModifier, true, true },
        { "monostable: on while pressed", R"(monostable="true")", juce::ModifierKeys::leftButtonModifier, true, false },
        { "monostable without trigger never turns on", R"(monostable="true" istrigonmousedown="false")",
          juce::ModifierKeys::leftButtonModifier, false, false },
        { "right-click only ignores the left button", R"(right-click-only="true")",
          juce::ModifierKeys::leftButtonModifier, false, false },
        { "right-click only takes the right button", R"(right-click-only="true")",
          juce::ModifierKeys::rightButtonModifier, false, true },
    };
    for (const ClickCase& c : cases)
    {
        TestParameterModel model;
        ViewComp root("View");
        ResizerBuilder builder(&root, model);
        root.setSize(800, 600);
        const auto path = mFolder / "clicks.xml";
        WriteFile(path, std::string(R"(<rootnode><components><windowresizerbutton title="More" x="0" y="0" w="20" h="20" width-resize="10" )")
                            + c.attributes + "/></components></rootnode>");
        const auto built = TryBuildUI(builder, path.string());
        ASSERT_FALSE(built.Failed()) << c.what << ": " << built.mError;
        auto& button = dynamic_cast<WindowResizerButton&>(*builder.FindComponent("More"));
        button.mouseDown(Press(button, c.mods));
        // Read between press and release: with a step of 10 the width is 810 if the button is on
        // and 800 if it is off.
        EXPECT_EQ(root.getWidth(), c.onWhilePressed ? 810 : 800) << c.what;
        button.mouseUp(Press(button, c.mods));
        EXPECT_EQ(root.getWidth(), c.onAfterRelease ? 810 : 800) << c.what;
    }
}

// error is a part of the expected message, not necessarily all of it.
struct ErrorCase
{
    const char* what;
    const char* element;
    const char* error;
};

TEST_F(WindowResizerButtonTest, AttributeFaultsEndTheBuildWithTheirTexts)
{
    // The rows cover faults in reading an attribute, a clash between two attributes and a missing
    // parameter. The last one has a valid parameter, so it is the unknown constant in the step
    // that ends the build.
    const ErrorCase cases[] = {
        { "a step that is no expression", R"(<windowresizerbutton title="B" width-resize="200 +"/>)",
          "Unexpected end in expression" },
        { "a boolean that is not one", R"(<windowresizerbutton title="B" monostable="yes"/>)", "monostable" },
        { "both click options", R"(<windowresizerbutton title="B" left-click-only="1" right-click-only="true"/>)",
          "Does not support both left-click-only and right-click-only used together." },
        { "a controlled button without a parameter", R"(<windowresizerbuttoncontrolled title="B"/>)",
          "An IViewControlled does not have its IParameterController param_id -1" },
        { "a controlled button's faulty step", R"(<windowresizerbuttoncontrolled title="B" param="3" width-resize="x"/>)",
          "Unknown constant: x" },
    };
    for (const ErrorCase& c : cases)
    {
        TestParameterModel model;
        SmartComponent root("root");
        root.setSize(800, 600);
        ResizerBuilder builder(&root, model);
        builder.mModel.mParameters[3].mName = "Panel";
        const auto path = mFolder / "faulty.xml";
        WriteFile(path, std::string("<rootnode><components>") + c.element + "</components></rootnode>");
        const auto built = TryBuildUI(builder, path.string());
        ASSERT_TRUE(built.Failed()) << c.what;
        EXPECT_NE(built.mError.find(c.error), std::string::npos) << c.what << ": " << built.mError;
        // After a failed build the list of resizers must be empty, so nothing later tries to
        // resize through a button from the broken view.
        EXPECT_TRUE(builder.GetWindowResizers().empty()) << c.what;
    }
}

} // namespace
