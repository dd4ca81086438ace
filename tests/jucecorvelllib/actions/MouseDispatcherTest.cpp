/*
 * Checks how a mask component lying over several targets hands its mouse events on to them
 * according to the button held. A test sends an event to the mask, the dispatcher listening there
 * forwards it to the matching targets, and one recorder listening on all the targets writes down
 * what arrived and in which order. A drag also changes the stacking order of the siblings, so the
 * recorder notes that too. The remaining tests delete the mask or a target and check the error
 * texts of the XML reader.
 */
#include "tests/jucecorvelllib/actions/ActionsTestSupport.h"
#include "tests/jucecorvelllib/actions/BuildErrorCases.h"

#include "jucecorvelllib/src/actions/MouseDispatcher.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;

/** Records what the targets receive: "down left1", "drag left1 front" (front: the target was
    the front-most of its siblings when it got the drag). */
class TargetRecorder : public ISmartComponentListener
{
public:
    void onSmartComponentMouseDown(SmartComponent* component, const juce::MouseEvent&) override
    {
        mEvents.push_back("down " + component->getName().toStdString());
    }
    void onSmartComponentMouseUp(SmartComponent* component, const juce::MouseEvent&) override
    {
        mEvents.push_back("up " + component->getName().toStdString());
    }
    // JUCE keeps children from back to front, so the last child is the front-most. This is looked
    // up while the drag is being delivered, because the order changes again before the dispatcher
    // is done.
    void onSmartComponentMouseDrag(SmartComponent* component, const juce::MouseEvent&) override
    {
        const juce::Component* parent = component->getParentComponent();
        const bool front = parent->getChildComponent(parent->getNumChildComponents() - 1) == component;
        mEvents.push_back("drag " + component->getName().toStdString() + (front ? " front" : ""));
    }

    std::vector<std::string> mEvents;
};

// Builds an event whose component and originator are both the mask. The buttons come from `mods`
// alone, not from the state of the real mouse, so a case can claim both buttons or none.
juce::MouseEvent MaskEvent(juce::Component& mask, juce::ModifierKeys mods)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    return juce::MouseEvent(source, {3.0f, 4.0f}, mods, juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                            juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &mask, &mask,
                            juce::Time(), {3.0f, 4.0f}, juce::Time(), 1, false);
}

// All four share the same bounds and the mask comes last, so it starts in front and covers the
// targets.
const std::string kComponents = R"(
    <smartcomponent title="left1" x="0" y="0" w="100" h="100"/>
    <smartcomponent title="menu" x="0" y="0" w="100" h="100"/>
    <smartcomponent title="left2" x="0" y="0" w="100" h="100"/>
    <smartcomponent title="mask" x="0" y="0" w="100" h="100" istrigonmousedown="1"/>)";

// "Right_Click" with capitals is not taken as a right click: left2 is served with the left button,
// as the press cases below show.
const std::string kDispatcher = R"(<mouse_dispatcher title="routing" mask-name="mask">
    <smartcomponent title="left1" event_type="left_click"/>
    <smartcomponent title="menu" event_type="right_click"/>
    <smartcomponent title="left2" event_type="Right_Click"/></mouse_dispatcher>)";

/** The dispatcher built over the three targets, each recorded. */
struct DispatchFixture
{
    // A failed build is reported with EXPECT because ASSERT returns from its function and cannot
    // be used in a constructor. The recorder joins after the build, so it sees only the events a
    // test sends.
    DispatchFixture()
    {
        const ViewBuildResult built = mView.Build(kComponents, kDispatcher);
        EXPECT_FALSE(built.Failed()) << built.mError;
        for (const char* name : { "left1", "menu", "left2" })
            mView.Find<SmartComponent>(name).AddListener(&mRecorder);
    }

    ActionsView mView;
    TargetRecorder mRecorder;
};

// Right targets are served before left ones, and targets of the same button in the order of the
// XML. With both buttons held this gives menu, then left1 and left2, though left1 is listed first.
TEST(MouseDispatcherTest, EventsOfTheMaskReachTheTargetsOfTheirButton)
{
    using M = juce::ModifierKeys;
    const auto both = M(M::leftButtonModifier | M::rightButtonModifier);
    struct Case
    {
        const char* mWhat;
        M mMods;
        std::vector<std::string> mEvents;
    };
    const std::vector<Case> cases {
        { "left press", M(M::leftButtonModifier), { "down left1", "down left2" } },
        { "right press", M(M::rightButtonModifier), { "down menu" } },
        { "both buttons", both, { "down menu", "down left1", "down left2" } },
        { "no button", M(), {} },
    };
    for (const Case& test : cases)
    {
        // A new view for each case keeps events and stacking order from carrying over.
        DispatchFixture fixture;
        auto& mask = fixture.mView.Find<SmartComponent>("mask");
        mask.mouseDown(MaskEvent(mask, test.mMods));
        EXPECT_EQ(fixture.mRecorder.mEvents, test.mEvents) << test.mWhat;
        fixture.mRecorder.mEvents.clear();
        mask.mouseUp(MaskEvent(mask, test.mMods));
        // The releases must mirror the presses in the same order. Dropping the four letters of
        // "down" keeps the space: "down left1" becomes "up left1".
        std::vector<std::string> released;
        for (const std::string& event : test.mEvents)
            released.push_back("up" + event.substr(4));
        EXPECT_EQ(fixture.mRecorder.mEvents, released) << test.mWhat;
    }
}

// Each target has to be in front at the moment it gets the drag, so raising comes before
// forwarding. The mask must be raised last: it shares its bounds with the targets, and if left2
// stayed on top the next mouse event would go to left2 instead of the mask.
TEST(MouseDispatcherTest, ADragRaisesEachTargetAndThenTheMaskAgain)
{
    DispatchFixture fixture;
    auto& mask = fixture.mView.Find<SmartComponent>("mask");
    mask.mouseDrag(MaskEvent(mask, juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ(fixture.mRecorder.mEvents, (std::vector<std::string> { "drag left1 front", "drag left2 front" }));
    const juce::Component& root = fixture.mView.mRoot;
    EXPECT_EQ(root.getChildComponent(root.getNumChildComponents() - 1), &mask);
}

TEST(MouseDispatcherTest, WithoutTargetsOrOnceTheMaskIsGoneNothingIsForwarded)
{
    {
        // No child elements is a valid setup: the build succeeds and the target list is simply
        // empty.
        ActionsView view;
        ASSERT_FALSE(view.Build(kComponents, R"(<mouse_dispatcher title="routing" mask-name="mask"/>)").Failed());
        EXPECT_TRUE(view.Find<MouseDispatcher>("routing").GetTargets().empty());
    }
    DispatchFixture fixture;
    auto& dispatcher = fixture.mView.Find<MouseDispatcher>("routing");
    auto& mask = fixture.mView.Find<SmartComponent>("mask");
    // The event is made while the mask still exists, because MaskEvent takes a reference to it.
    const juce::MouseEvent event = MaskEvent(mask, juce::ModifierKeys::leftButtonModifier);
    fixture.mView.mRoot.DeleteChild(&mask);
    // The dispatcher outlives its mask and must drop the pointer when the mask is deleted. The
    // calls below then pass null as the component, and the targets, though still present, get
    // nothing.
    EXPECT_EQ(dispatcher.GetMask(), nullptr);
    dispatcher.onSmartComponentClicked(nullptr, event);
    dispatcher.onSmartComponentMouseDrag(nullptr, event);
    EXPECT_TRUE(fixture.mRecorder.mEvents.empty());
}

// The dispatcher must let go of a deleted target and still serve the others: left2 gets both the
// press and the drag and is raised as usual.
TEST(MouseDispatcherTest, ATargetDeletedFirstIsSkipped)
{
    DispatchFixture fixture;
    auto& mask = fixture.mView.Find<SmartComponent>("mask");
    fixture.mView.mRoot.DeleteChild(&fixture.mView.Find<SmartComponent>("left1"));
    mask.mouseDown(MaskEvent(mask, juce::ModifierKeys::leftButtonModifier));
    mask.mouseDrag(MaskEvent(mask, juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ(fixture.mRecorder.mEvents, (std::vector<std::string> { "down left2", "drag left2 front" }));
}

// The cases follow the reading from outside in: the mask attribute, the mask itself, the kind of
// child element, then the title, the lookup and the event type of a target. Everything before the
// fault in a case is valid, so an earlier check cannot hide it.
TEST(MouseDispatcherTest, CreationErrorsKeepTheirTexts)
{
    const BuildErrorCase cases[] = {
        { R"(<mouse_dispatcher title="r"/>)", "Attribute (mask-name) required not defined" },
        { R"(<mouse_dispatcher title="r" mask-name="veil"/>)", "Maskcomponent veil not found for MouseDispatcher r" },
        { R"(<mouse_dispatcher title="r" mask-name="mask"><target title="menu"/></mouse_dispatcher>)",
          "[MOUSE DISPATCHER] Unknown node target" },
        { R"(<mouse_dispatcher title="r" mask-name="mask"><smartcomponent event_type="x"/></mouse_dispatcher>)",
          "Attribute (title) required not defined" },
        { R"(<mouse_dispatcher title="r" mask-name="mask"><smartcomponent title="ghost" event_type="x"/>
             </mouse_dispatcher>)", "The MouseDispatcher target component ghost has not been found." },
        { R"(<mouse_dispatcher title="r" mask-name="mask"><smartcomponent title="menu"/></mouse_dispatcher>)",
          "Attribute (event_type) required not defined" },
    };
    ExpectBuildErrors(kComponents, cases, "r");
}

} // namespace
