/*
 * Checks what controller components have in common: limited refreshes, passing displays and events
 * down the tree, visibility, text and colour slots, ownership of children, and clean-up on
 * destruction. The fixture builds a small tree with no browser root, in which the root and the
 * screen note each render in a shared list while the two buttons take events. Most tests end a
 * refresh period by calling the timer callback or stopping the timer; the two at the end run the
 * real message loop instead.
 */
#include "tests/support/RunMessages.h"
#include "tests/wrapperlib/Midi/Controllers/ControllerTreeTestSupport.h"

#include "basictools/stlutils/CException.h"

#include <memory>

namespace KeystrandTest
{
namespace
{

class SysexComponentTest : public ControllerTreeTest
{
protected:
    /** root > screen > (first, second); every component loaded. */
    void SetUp() override
    {
        ControllerTreeTest::SetUp();
        root = std::make_unique<RenderingComponent>("root", renders);
        screen = &static_cast<RenderingComponent&>(root->AddChild(std::make_unique<RenderingComponent>("screen", renders)));
        first = &static_cast<SysexButton&>(screen->AddChild(std::make_unique<SysexButton>("first", 1u)));
        second = &static_cast<SysexButton&>(screen->AddChild(std::make_unique<SysexButton>("second", 2u)));
        // Each component has to be told separately that it is loaded; until then it neither
        // displays nor takes events.
        for (SysexComponent* component : { static_cast<SysexComponent*>(root.get()), static_cast<SysexComponent*>(screen), static_cast<SysexComponent*>(first), static_cast<SysexComponent*>(second) })
            component->OnChildrenLoaded();
    }

    // Declared before the tree so that it outlives the components that write to it. The three raw
    // pointers below own nothing; they point into the tree and are valid only while it holds those
    // components.
    std::vector<std::string> renders;
    std::unique_ptr<RenderingComponent> root;
    RenderingComponent* screen = nullptr;
    SysexButton* first = nullptr;
    SysexButton* second = nullptr;
};

// The first request renders at once and opens a refresh period. The two that follow within it are
// merged into a single render when the period ends, so three requests cost two renders, and the
// last one shows the latest state.
TEST_F(SysexComponentTest, RendersAtOnceThenOnceMorePerRefreshPeriodWithTheLatestState)
{
    root->Display(false);
    EXPECT_EQ(renders.size(), 1u);
    EXPECT_TRUE(root->isTimerRunning(SysexComponent::kRefreshTimerId));

    // Within the period: held back until it ends.
    root->Display(false);
    root->Display(false);
    EXPECT_EQ(renders.size(), 1u);

    root->timerCallback(SysexComponent::kRefreshTimerId);
    EXPECT_EQ(renders.size(), 2u);
    EXPECT_FALSE(root->isTimerRunning(SysexComponent::kRefreshTimerId));

    // After the period a request renders at once again.
    root->Display(false);
    EXPECT_EQ(renders.size(), 3u);

    // A period without a request in it renders nothing more.
    root->timerCallback(SysexComponent::kRefreshTimerId);
    EXPECT_EQ(renders.size(), 3u);
}

// A parent renders before its children. The buttons are visited too but do not write to the list,
// so two names are expected from four components.
TEST_F(SysexComponentTest, RecursiveDisplayVisitsTheSubtreeInOrder)
{
    root->Display(true);
    EXPECT_EQ(renders, (std::vector<std::string> { "root", "screen" }));
    renders.clear();
    // Ends both refresh periods. No request came in since the first render, so the callbacks add
    // nothing themselves, and the next display renders at once.
    screen->timerCallback(SysexComponent::kRefreshTimerId);
    root->timerCallback(SysexComponent::kRefreshTimerId);
    root->Display(false);
    EXPECT_EQ(renders, (std::vector<std::string> { "root" }));
}

// The same event is sent before and after loading: button 5 refuses it at first and takes it
// afterwards, so being loaded is the one thing that differs. This keeps a half-built tree from
// reacting.
TEST_F(SysexComponentTest, AComponentNotYetLoadedNeitherDisplaysNorTakesEvents)
{
    auto& late = static_cast<SysexButton&>(screen->AddChild(std::make_unique<SysexButton>("late", 5u)));
    auto& lateLabel = static_cast<RenderingComponent&>(screen->AddChild(std::make_unique<RenderingComponent>("label", renders)));
    lateLabel.Display(false);
    EXPECT_TRUE(renders.empty());
    EXPECT_FALSE(root->DispatchEvent(HWControllerEvent::Button(5, true)));
    late.OnChildrenLoaded();
    EXPECT_TRUE(root->DispatchEvent(HWControllerEvent::Button(5, true)));
}

TEST_F(SysexComponentTest, EventsGoToTheFirstComponentThatTakesThem)
{
    struct Case
    {
        const char* label;
        HWControllerEvent event;
        bool taken;
        bool firstOn;
        bool secondOn;
    };
    // A release toggles a button even with no press before it, so one event is enough to show
    // which button took it. The event's index is signed while a button's is not, and -1 must match
    // none of them.
    const Case cases[] = {
        { "button 1 released", HWControllerEvent::Button(1, false), true, true, false },
        { "button 2 released", HWControllerEvent::Button(2, false), true, false, true },
        { "no button has index 7", HWControllerEvent::Button(7, false), false, false, false },
        { "negative index", HWControllerEvent::Button(-1, false), false, false, false },
        { "soft connect without a browser root", HWControllerEvent::OfKind(HWControllerEvent::kSoftConnect), false, false, false },
    };
    for (const Case& c : cases)
    {
        // Both buttons are switched off first, since a release toggles and a button left on by the
        // previous row would end up off.
        first->SetState(false, false);
        second->SetState(false, false);
        EXPECT_EQ(root->DispatchEvent(c.event), c.taken) << c.label;
        EXPECT_EQ(first->IsOn(), c.firstOn) << c.label;
        EXPECT_EQ(second->IsOn(), c.secondOn) << c.label;
    }
}

// A component has its own visible flag, and it counts as shown when its parents are visible too.
// Hiding the screen announces the change for the screen and then for each button below it, while
// the buttons keep their own flag and so come back when the screen does.
TEST_F(SysexComponentTest, HidingAParentHidesItsSubtreeFromEventsAndDisplay)
{
    SignalJournal journal;
    for (SysexComponent* component : { static_cast<SysexComponent*>(screen), static_cast<SysexComponent*>(first), static_cast<SysexComponent*>(second) })
    {
        // The component's name is put in front of the signal's name, so that one journal can
        // record the order across all three components.
        journal.Int(*component, "VisibilityChanged", component->GetName() + ".VisibilityChanged");
        journal.Void(*component, "Shown", component->GetName() + ".Shown");
        journal.Void(*component, "Hidden", component->GetName() + ".Hidden");
    }

    CallSlot<void(int)>(*screen, "HideComponent", 1);
    EXPECT_EQ(journal.Take(), (std::vector<std::string> { "screen.VisibilityChanged(0)", "screen.Hidden",
                                                          "first.VisibilityChanged(0)", "first.Hidden",
                                                          "second.VisibilityChanged(0)", "second.Hidden" }));
    EXPECT_FALSE(first->IsShown());
    EXPECT_TRUE(first->IsVisible());
    EXPECT_FALSE(root->DispatchEvent(HWControllerEvent::Button(1, false)));
    EXPECT_FALSE(first->IsOn());
    root->Display(true);
    EXPECT_EQ(renders, (std::vector<std::string> { "root" }));

    // Hiding what is hidden changes nothing.
    CallSlot<void(int)>(*screen, "HideComponent", 1);
    EXPECT_TRUE(journal.Take().empty());

    renders.clear();
    CallSlot<void(int)>(*screen, "ShowComponent", 1);
    EXPECT_EQ(journal.Take(), (std::vector<std::string> { "screen.VisibilityChanged(1)", "screen.Shown",
                                                          "first.VisibilityChanged(1)", "first.Shown",
                                                          "second.VisibilityChanged(1)", "second.Shown" }));
    // One render for the whole subtree, and it comes at once because the hidden screen was skipped
    // by the earlier display and has no refresh period running.
    EXPECT_EQ(renders, (std::vector<std::string> { "screen" }));
    EXPECT_TRUE(root->DispatchEvent(HWControllerEvent::Button(1, false)));
}

TEST_F(SysexComponentTest, TextAndColourSlots)
{
    struct Case
    {
        const char* label;
        const char* slot;
        std::string argument;
        bool hasColour;
        std::uint32_t colour;
        bool renders;
    };
    // The rows build on each other: the second removes the colour the first one set, and the third
    // finds none. "#FF8000" is stored with full opacity as 0xFFFF8000.
    const Case cases[] = {
        { "a colour", "SetColor", "#FF8000", true, 0xFFFF8000u, true },
        { "an empty colour removes it without a redisplay", "SetColor", "", false, 0, false },
        { "a text redisplays", "SetText", "hello", false, 0, true },
    };
    for (const Case& c : cases)
    {
        // A refresh period left over from the previous row would hold back the render and make a
        // redisplay look as if it had not happened.
        screen->stopTimer(SysexComponent::kRefreshTimerId);
        renders.clear();
        CallSlot<void(const std::string&)>(*screen, c.slot, c.argument);
        EXPECT_EQ(screen->HasColour(), c.hasColour) << c.label;
        if (c.hasColour)
        {
            EXPECT_EQ(screen->GetColour(), c.colour) << c.label;
        }
        EXPECT_EQ(!renders.empty(), c.renders) << c.label;
    }
    EXPECT_EQ(screen->GetText(), "hello");
}

TEST_F(SysexComponentTest, AMalformedColourFailsAndKeepsThePreviousOne)
{
    CallSlot<void(const std::string&)>(*screen, "SetColor", "#102030");
    try
    {
        CallSlot<void(const std::string&)>(*screen, "SetColor", "#12");
        FAIL() << "a malformed colour was taken";
    }
    catch (const Corvell::CException& e)
    {
        // Looks for the text anywhere in the message, so extra details around it do not matter,
        // but the rejected value has to be named.
        EXPECT_NE(std::string(e.what()).find("Attribute color malformed #12"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(screen->HasColour());
    EXPECT_EQ(screen->GetColour(), 0xFF102030u);

    CallSlot<void()>(*screen, "ResetColor");
    EXPECT_FALSE(screen->HasColour());
}

// AddChild has to take the component off its former parent's list without deleting it, because the
// pointer handed over names the same object as that list's entry. The moved child goes to the end
// of the new parent's list, and the remaining sibling moves up to the front of the old one.
TEST_F(SysexComponentTest, AChildAddedElsewhereLeavesItsFormerParent)
{
    // The builder moves a component by handing over the pointer its parent lists.
    std::unique_ptr<SysexComponent> moved(first);
    root->AddChild(std::move(moved));
    EXPECT_EQ(first->GetParent(), root.get());
    ASSERT_EQ(screen->GetChildren().size(), 1u);
    EXPECT_EQ(screen->GetChildren()[0].get(), second);
    ASSERT_EQ(root->GetChildren().size(), 2u);
    EXPECT_EQ(root->GetChildren()[1].get(), first);
    // Its events no longer depend on the former parent's visibility.
    screen->SetVisible(false);
    EXPECT_TRUE(root->DispatchEvent(HWControllerEvent::Button(1, false)));
}

// The render itself still happens and is noted; the bytes travel up to a root that is not a
// browser and end there without an error.
TEST_F(SysexComponentTest, BytesWithoutAPathToABrowserRootAreDropped)
{
    screen->SetText("abc");
    screen->Display(false);
    EXPECT_EQ(renders, (std::vector<std::string> { "screen" }));
}

TEST_F(SysexComponentTest, AConnectionToADestroyedComponentIsNotCalled)
{
    auto label = std::make_unique<RenderingComponent>("label", renders);
    // The label is loaded so that a call to its SetText would render and leave its name in the
    // list. Otherwise the empty list at the end would prove nothing.
    label->OnChildrenLoaded();
    ASSERT_TRUE(SignalConnector(first, label.get()).Connect("ToggleOn", "SetText('on')"));
    label.reset();

    EXPECT_TRUE(root->DispatchEvent(HWControllerEvent::Button(1, false)));
    EXPECT_TRUE(first->IsOn());
    EXPECT_TRUE(renders.empty());
}

// The first request renders directly and the second stays pending until the real timer fires. The
// loop allows 250 rounds of 20 ms, five seconds in all, and stops as soon as the second render
// arrives.
TEST_F(SysexComponentTest, APendingRefreshRendersWhenTheMessageLoopRunsTheTimer)
{
    root->Display(false);
    root->Display(false);
    // Loaded machines deliver late: wait for the render, up to a bound far above the period.
    for (int i = 0; i < 250 && renders.size() < 2; ++i)
        KeystrandTest::RunMessagesFor(20);
    EXPECT_EQ(renders.size(), 2u);
    EXPECT_FALSE(root->isTimerRunning(SysexComponent::kRefreshTimerId));
}

// The first display renders root and screen, and the second leaves one pending refresh on each. If
// either timer outlived its component, running the message loop would call into freed memory or
// add a third render; the count must stay at two.
TEST_F(SysexComponentTest, ATreeDestroyedWithRefreshesAndLongPressesPendingIsGone)
{
    root->Display(true);
    root->Display(true);
    EXPECT_TRUE(root->DispatchEvent(HWControllerEvent::Button(2, true)));
    EXPECT_TRUE(second->isTimerRunning(SysexButton::kLongPressTimerId));
    root.reset();
    // The timers went with their components: nothing is left to call back into.
    KeystrandTest::RunMessagesFor(200);
    EXPECT_EQ(renders.size(), 2u);
}

} // namespace
} // namespace KeystrandTest
