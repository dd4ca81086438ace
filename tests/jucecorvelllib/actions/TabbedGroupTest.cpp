/*
 * Builds small views from markup and checks that tabbed groups switch pages in step with their tab
 * buttons. Input arrives as a synthesised click, a SetPage call, a slot or a host parameter
 * change, and the outcome is read back from component visibility, button state, signals, model
 * events or the size of a base component. A plain group holds its own selection, while a group
 * whose default names a parameter takes its page from the model and writes clicks back to it. The
 * resizable variants also fit a base component to the shown page.
 */
#include "tests/jucecorvelllib/actions/ActionsTestSupport.h"

#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/actions/ResizableTabbedGroup.h"
#include "jucecorvelllib/src/actions/ResizableTabbedGroupControlled.h"
#include "jucecorvelllib/src/actions/TabbedGroup.h"
#include "jucecorvelllib/src/actions/TabbedGroupControlled.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;

// The component is both the event component and the originator, and the press position equals the
// current one, so the event reads as a single left click without a drag.
juce::MouseEvent MouseAt(juce::Component& component)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    return juce::MouseEvent(source, {1.0f, 1.0f}, juce::ModifierKeys::leftButtonModifier,
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                            juce::MouseInputSource::defaultTiltY, &component, &component, juce::Time(), {1.0f, 1.0f},
                            juce::Time(), 1, false);
}

// Calls the handlers directly, so JUCE's hit testing and message dispatch play no part and the
// view needs no window. The press must come before the release to form a click.
void Click(SmartComponent& component)
{
    component.mouseDown(MouseAt(component));
    component.mouseUp(MouseAt(component));
}

// The pages share a position but differ in size, which lets the resize tests tell from the frame
// alone which page it was fitted to. The frame starts at 10 by 10, so a dimension still at 10 was
// left alone.
const std::string kThreePages = R"(
    <test-button title="tabA" x="0" y="0" w="10" h="10"/>
    <test-button title="tabB" x="10" y="0" w="10" h="10"/>
    <test-button title="tabC" x="20" y="0" w="10" h="10"/>
    <smartcomponent title="pageA" x="0" y="20" w="100" h="50"/>
    <smartcomponent title="pageB" x="0" y="20" w="120" h="80"/>
    <smartcomponent title="pageC" x="0" y="20" w="60" h="40"/>
    <smartcomponent title="frame" x="0" y="20" w="10" h="10"/>)";

// The order of the controllers gives the page indexes: tabA is 0, tabB is 1, tabC is 2. It returns
// a std::string so that callers can join it to literals with +.
std::string Controllers()
{
    return R"(<controller control="tabA" component="pageA"/><controller control="tabB" component="pageB"/>
              <controller control="tabC" component="pageC"/>)";
}

/** Which of the pages are visible and which tabs are on, e.g. "B|B". */
std::string Shown(ActionsView& view)
{
    // Pages and tabs are gathered separately and in full, so a page that was not hidden shows up
    // as "AB|B" and a tab that lags behind its page as "B|A".
    std::string pages, tabs;
    for (const char* name : { "A", "B", "C" })
    {
        if (view.Find<SmartComponent>(std::string("page") + name).isVisible())
            pages += name;
        if (view.Find<Button>(std::string("tab") + name).GetToggleState())
            tabs += name;
    }
    return pages + "|" + tabs;
}

// Without a default the first page is selected. An idx counts from zero, so 2 gives pageC, and a
// component name selects the page it belongs to.
TEST(TabbedGroupTest, PagesComeFromTheControllersAndTheDefaultSelectsOne)
{
    struct Case
    {
        const char* mDefault;
        const char* mShown;
    };
    const std::vector<Case> cases {
        { "", "A|A" },
        { R"(<default idx="2"/>)", "C|C" },
        { R"(<default component="pageB"/>)", "B|B" },
    };
    for (const Case& test : cases)
    {
        ActionsView view;
        const ViewBuildResult built =
            view.Build(kThreePages, R"(<tabbed_group title="tabs">)" + Controllers() + test.mDefault + "</tabbed_group>");
        ASSERT_FALSE(built.Failed()) << built.mError;
        EXPECT_EQ(Shown(view), test.mShown) << test.mDefault;
        // None of these defaults names a parameter, so the builder must create the plain group and
        // not the parameter-driven subclass.
        EXPECT_NE(dynamic_cast<TabbedGroup*>(view.mBuilder.FindAction("tabs")), nullptr);
        EXPECT_EQ(dynamic_cast<TabbedGroupControlled*>(view.mBuilder.FindAction("tabs")), nullptr);
    }
}

TEST(TabbedGroupTest, SetPageSlotsAndClicksSwitchPagesAndSignalTheChange)
{
    ActionsView view;
    ASSERT_FALSE(view.Build(kThreePages, R"(<tabbed_group title="tabs">)" + Controllers() + "</tabbed_group>").Failed());
    auto& group = view.Find<TabbedGroup>("tabs");
    std::vector<std::string> signals;
    RegistryEntry entry;
    ASSERT_TRUE(group.GetSignal("SwitchVisible", entry));
    // The registry entry holds a pointer to the signal, so connecting here reaches the group's own
    // signal. The type in the cast must match exactly, otherwise boost throws bad_any_cast.
    boost::any_cast<boost::signals2::signal<void(int)>*>(entry.value)->connect([&](int i) { signals.push_back("visible " + std::to_string(i)); });
    ASSERT_TRUE(group.GetSignal("SwitchVisibleByClick", entry));
    boost::any_cast<boost::signals2::signal<void(int)>*>(entry.value)->connect([&](int i) { signals.push_back("click " + std::to_string(i)); });

    group.SetPage(1, false);
    EXPECT_EQ(Shown(view), "B|B");
    EXPECT_EQ(group.GetPreviousPage(), 0);
    Click(view.Find<Button>("tabC"));
    EXPECT_EQ(Shown(view), "C|C");
    // Slot names carry the control's title after the underscore, so this one selects the page of
    // tabA, index 0.
    ASSERT_TRUE(group.GetSlot("SetActivePage_tabA", entry));
    boost::any_cast<std::function<void()>>(entry.value)();
    EXPECT_EQ(Shown(view), "A|A");
    // The page shown before A was C, so going back selects index 2 again.
    ASSERT_TRUE(group.GetSlot("SetPrevious", entry));
    boost::any_cast<std::function<void()>>(entry.value)();
    EXPECT_EQ(Shown(view), "C|C");
    // Only the mouse click adds a "click" line, and it comes before the "visible" line of the same
    // change. SetPage and the two slots report "visible" alone.
    EXPECT_EQ(signals, (std::vector<std::string> { "visible 1", "click 2", "visible 2", "visible 0", "visible 2" }));
    // Three controllers make 0 to 2 the valid indexes, so 3 is the first one past the end.
    EXPECT_THROW(group.SetPage(3, false), std::exception);
}

// With a single controller the off component takes the place of a second page. The default names
// pageB, the off side, so the group starts switched off and the first click brings up pageA.
TEST(TabbedGroupTest, OneControlWithAnOffComponentIsAToggle)
{
    ActionsView view;
    ASSERT_FALSE(view.Build(kThreePages, R"(<tabbed_group title="tabs">
            <controller control="tabA" component="pageA" component_off="pageB"/><default component="pageB"/></tabbed_group>)")
                     .Failed());
    auto& group = view.Find<TabbedGroup>("tabs");
    auto& pageA = view.Find<SmartComponent>("pageA");
    auto& pageB = view.Find<SmartComponent>("pageB");
    EXPECT_TRUE(group.IsSingleControl());
    EXPECT_FALSE(pageA.isVisible());
    EXPECT_TRUE(pageB.isVisible());
    Click(view.Find<Button>("tabA"));
    EXPECT_TRUE(pageA.isVisible());
    EXPECT_FALSE(pageB.isVisible());
    // Index 0 is the only control, yet asking for it while pageA is shown leads back to pageB: in
    // this mode the call flips the state.
    group.SetPage(0, false);
    EXPECT_FALSE(pageA.isVisible());
    EXPECT_TRUE(pageB.isVisible());
}

// Each case breaks one rule while the view is built: a control must be a button, a toggle group
// takes no further connection, and a default index must lie within the pages, here 0 to 2.
TEST(TabbedGroupTest, GroupFaultsBecomeTheirErrorTexts)
{
    struct Case
    {
        const char* mName;
        std::string mActions;
        std::string mError;
    };
    const std::vector<Case> cases {
        { "control not a button", R"(<tabbed_group title="tabs"><controller control="pageA" component="pageB"/></tabbed_group>)",
          "Controller (pageA) on group tabs should be a ButtonBase object (button, ibutton)" },
        { "page after a toggle", R"(<tabbed_group title="tabs"><controller control="tabA" component="pageA" component_off="pageB"/>
            <controller control="tabB" component="pageC"/></tabbed_group>)",
          "Cannot add another connection when using a tabbed group controlled by one toggle for component tabs" },
        { "default index outside", R"(<tabbed_group title="tabs">)" + Controllers() + R"(<default idx="5"/></tabbed_group>)",
          "Idx 5 not valid for tabbed button group tabs" },
    };
    for (const Case& test : cases)
    {
        ActionsView view;
        const ViewBuildResult built = view.Build(kThreePages, test.mActions);
        EXPECT_TRUE(built.Failed()) << test.mName;
        // WithoutLocation is applied first so that the text can be compared whole, whatever
        // position in the markup the error reports.
        EXPECT_EQ(WithoutLocation(built.mError), test.mError) << test.mName;
    }
}

TEST(TabbedGroupTest, TheControlledGroupFollowsItsParameterAndWritesIt)
{
    ActionsView view;
    view.mModel.mParameters[5].mName = "Page";
    // Three items match the three pages, so the normalised values 0, 0.5 and 1 stand for pages 0,
    // 1 and 2.
    view.mModel.mParameters[5].mItems = { "a", "b", "c" };
    const ViewBuildResult built =
        view.Build(kThreePages, R"(<tabbed_group title="tabs">)" + Controllers() + R"(<default param="5"/></tabbed_group>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto* group = dynamic_cast<TabbedGroupControlled*>(view.mBuilder.FindAction("tabs"));
    ASSERT_NE(group, nullptr);

    struct Step
    {
        float mHostValue;
        const char* mShown;
    };
    // The last step lies between two items: 0.34 * 2 = 0.68, which is nearest to item 1, so pageB
    // is expected and not pageA.
    for (const Step& step : { Step { 0.5f, "B|B" }, Step { 1.0f, "C|C" }, Step { 0.0f, "A|A" }, Step { 0.34f, "B|B" } })
    {
        view.mModel.HostChange(5, step.mHostValue);
        EXPECT_EQ(Shown(view), step.mShown) << step.mHostValue;
    }
    // Drops the events of the host changes above so that the count below covers the click alone.
    view.mModel.mEvents.clear();
    Click(view.Find<Button>("tabC"));
    EXPECT_EQ(Shown(view), "C|C");
    EXPECT_EQ(view.mModel.mParameters[5].mValue, 1.0f);
    // The click must reach the model as one complete gesture, with a single event between begin
    // and end. Page 2 of 0 to 2 is written as 2 / 2 = 1.0.
    ASSERT_EQ(view.mModel.mEvents.size(), 3u);
    EXPECT_EQ(view.mModel.mEvents.front(), "begin 5");
    EXPECT_EQ(view.mModel.mEvents.back(), "end 5");
    // The page comes from the parameter, whatever index is asked for.
    group->SetPage(0, false);
    EXPECT_EQ(Shown(view), "C|C");
}

// The base takes the page size plus its margins: pageA is 100 by 50, so margins 4 and 6 give 104
// by 56. Without resize-flags only the height follows and the width stays 10, with 1 only the
// width follows, and with 3 both do. In the last case 50 plus the int minimum is negative, and the
// height stops at 0.
TEST(TabbedGroupTest, AResizableGroupFitsItsBaseToTheShownPage)
{
    constexpr int kMaxPixels = Corvell::JuceCorvellLib::Utils::kMaxLayoutPixels;
    struct Case
    {
        const char* mAttributes;
        std::vector<std::pair<int, int>> mSizes; // after pages 0, 1, 2
    };
    const std::vector<Case> cases {
        { R"(base-component="frame" base-w="4" base-h="6")", { { 10, 56 }, { 10, 86 }, { 10, 46 } } },
        { R"(base-component="frame" base-w="4" base-h="6" resize-flags="3")", { { 104, 56 }, { 124, 86 }, { 64, 46 } } },
        { R"(base-component="frame" base-w="4" resize-flags="1")", { { 104, 10 }, { 124, 10 }, { 64, 10 } } },
        // Margins at the int limits: the sums stop at the largest layout length instead of wrapping.
        { R"(base-component="frame" base-w="2147483647" base-h="-2147483648" resize-flags="3")",
          { { kMaxPixels, 0 }, { kMaxPixels, 0 }, { kMaxPixels, 0 } } },
    };
    for (const Case& test : cases)
    {
        ActionsView view;
        const ViewBuildResult built = view.Build(
            kThreePages, std::string(R"(<resizable_tabbed_group title="tabs" )") + test.mAttributes + ">" + Controllers()
                + "</resizable_tabbed_group>");
        ASSERT_FALSE(built.Failed()) << built.mError;
        auto& group = view.Find<ResizableTabbedGroup>("tabs");
        auto& frame = view.Find<SmartComponent>("frame");
        for (int page = 0; page < 3; ++page)
        {
            group.SetPage(page, false);
            EXPECT_EQ(std::make_pair(frame.getWidth(), frame.getHeight()), test.mSizes[static_cast<std::size_t>(page)])
                << test.mAttributes << " page " << page;
            // Fitting changes the size only, so the frame must keep the position it has in the
            // markup.
            EXPECT_EQ(frame.getPosition(), juce::Point<int>(0, 20));
        }
    }
}

// A default with a parameter selects the controlled class for the resizable tag as well. The base
// and margins are set before the host change, because it is the page switch that applies them.
TEST(TabbedGroupTest, TheControlledResizableGroupFitsOnceGivenItsBase)
{
    ActionsView view;
    view.mModel.mParameters[5].mName = "Page";
    view.mModel.mParameters[5].mItems = { "a", "b", "c" };
    ASSERT_FALSE(view.Build(kThreePages, R"(<resizable_tabbed_group title="tabs" base-component="frame">)" + Controllers()
                                             + R"(<default param="5"/></resizable_tabbed_group>)")
                     .Failed());
    auto* group = dynamic_cast<ResizableTabbedGroupControlled*>(view.mBuilder.FindAction("tabs"));
    ASSERT_NE(group, nullptr);
    auto& frame = view.Find<SmartComponent>("frame");
    EXPECT_EQ(group->GetBaseComponent(), &frame) << "the parameter-driven group reads its resize attributes too";
    group->SetBaseComponent(&frame, 0, 5);
    view.mModel.HostChange(5, 0.5f);
    // Host value 0.5 selects pageB, whose height of 80 plus the margin of 5 gives 85.
    EXPECT_EQ(frame.getHeight(), 85);
    EXPECT_EQ(Shown(view), "B|B");
}

} // namespace
