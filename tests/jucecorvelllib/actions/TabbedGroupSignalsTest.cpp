#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/actions/ActionsTestSupport.h"
#include "tests/support/LogCapture.h"

#include "jucecorvelllib/src/actions/ResizableTabbedGroup.h"
#include "jucecorvelllib/src/actions/ResizableTabbedGroupControlled.h"
#include "jucecorvelllib/src/actions/TabbedGroup.h"
#include "jucecorvelllib/src/actions/TabbedGroupControlled.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;

const std::string kPages = R"(
    <test-button title="tabA" x="0" y="0" w="10" h="10"/>
    <test-button title="tabB" x="10" y="0" w="10" h="10"/>
    <test-button title="tabC" x="20" y="0" w="10" h="10"/>
    <test-button title="tabD" x="30" y="0" w="10" h="10"/>
    <smartcomponent title="pageA" x="0" y="20" w="100" h="50"/>
    <smartcomponent title="pageB" x="0" y="20" w="120" h="80"/>
    <smartcomponent title="pageC" x="0" y="20" w="60" h="40"/>
    <smartcomponent title="pageD" x="0" y="20" w="30" h="30"/>
    <smartcomponent title="frame" x="0" y="20" w="10" h="10"/>)";

const std::string kThree = R"(<controller control="tabA" component="pageA"/><controller control="tabB" component="pageB"/>
    <controller control="tabC" component="pageC"/>)";

void Click(SmartComponent& component)
{
    component.mouseDown(MouseAt(component, 1.0f, 1.0f));
    component.mouseUp(MouseAt(component, 1.0f, 1.0f));
}

/** The visible ones of `pages`, e.g. "AC" of "ABC". */
std::string Visible(ActionsView& view, std::string_view pages = "ABC")
{
    std::string shown;
    for (const char name : pages)
        if (view.Find<SmartComponent>(std::string("page") + name).isVisible())
            shown += name;
    return shown;
}

std::string Toggled(ActionsView& view)
{
    std::string on;
    for (const char* name : { "A", "B", "C", "D" })
        if (view.Find<Button>(std::string("tab") + name).GetToggleState())
            on += name;
    return on;
}

void Items(ActionsView& view, std::size_t count)
{
    view.mModel.mParameters[5].mName = "Page";
    view.mModel.mParameters[5].mItems.clear();
    for (std::size_t i = 0; i < count; ++i)
        view.mModel.mParameters[5].mItems.push_back("v" + std::to_string(i));
}

TEST(TabbedGroupSignalsTest, AChangeIsAnnouncedInItsOrder)
{
    ActionsView view;
    ASSERT_FALSE(view.Build(kPages, R"(<tabbed_group title="tabs">)" + kThree + "</tabbed_group>").Failed());
    auto& group = view.Find<TabbedGroup>("tabs");
    SignalRecorder recorder(group, { "SwitchVisibleByClick", "SwitchVisible", "ChangeFinishedForComponent", "ChangeFinished" });

    Click(view.Find<Button>("tabB"));
    EXPECT_EQ(recorder.Take(), (std::vector<std::string> { "SwitchVisibleByClick(1)", "SwitchVisible(1)",
                                                           "ChangeFinishedForComponent(1)", "ChangeFinished()" }));
    EXPECT_EQ(Visible(view), "B");
    EXPECT_EQ(group.GetPreviousPage(), 0);

    GetSlotOf<void(int)>(group, "SetActive")(2);
    EXPECT_EQ(recorder.Take(),
              (std::vector<std::string> { "SwitchVisible(2)", "ChangeFinishedForComponent(2)", "ChangeFinished()" }));
}

TEST(TabbedGroupSignalsTest, PageSlotsShowAndHideWithoutSelecting)
{
    struct Step
    {
        const char* mSlot;
        int mIndex; // -1: a slot without argument
        const char* mVisible;
        const char* mToggled;
    };
    const std::vector<Step> steps {
        { "ShowPage", 2, "AC", "A" },   { "HidePage", 0, "C", "A" },      { "AllVisible", -1, "ABC", "A" },
        { "HidePage_1", -1, "AC", "A" }, { "ShowPage", 5, "AC", "A" },    { "HidePage", -1, "AC", "A" },
        { "SetActivePage_tabB", -1, "B", "B" },
    };
    ActionsView view;
    ASSERT_FALSE(view.Build(kPages, R"(<tabbed_group title="tabs">)" + kThree + "</tabbed_group>").Failed());
    auto& group = view.Find<TabbedGroup>("tabs");
    SignalRecorder recorder(group, { "SwitchVisible", "ChangeFinished" });
    for (const Step& step : steps)
    {
        if (step.mIndex == -1 && std::string(step.mSlot) != "HidePage")
            GetSlotOf<void()>(group, step.mSlot)();
        else
            GetSlotOf<void(int)>(group, step.mSlot)(step.mIndex);
        EXPECT_EQ(Visible(view), step.mVisible) << step.mSlot << " " << step.mIndex;
        EXPECT_EQ(Toggled(view), step.mToggled) << step.mSlot << " " << step.mIndex;
    }
    // Only the last step selects a page.
    EXPECT_EQ(recorder.Take(), (std::vector<std::string> { "SwitchVisible(1)", "ChangeFinished()" }));
    EXPECT_TRUE(view.Find<Button>("tabA").isVisible());
}

TEST(TabbedGroupSignalsTest, AnIndexOutsideThePagesIsLoggedWithItsValues)
{
    struct Case
    {
        const char* mSlot;
        const char* mFirstLine;
    };
    for (const Case& test : { Case { "ShowPage", "Invalid index for TabbedGroup::ShowPage " },
                              Case { "HidePage", "Inavlid index for TabbedGroup::HidePage " } })
    {
        ActionsView view;
        ASSERT_FALSE(view.Build(kPages, R"(<tabbed_group title="tabs">)" + kThree + "</tabbed_group>").Failed());
        LogCapture log({ "gui error" });
        GetSlotOf<void(int)>(view.Find<TabbedGroup>("tabs"), test.mSlot)(7);
        EXPECT_EQ(Visible(view), "A");
        const std::string expected = std::string(test.mFirstLine) + "\n[LOG] ## inIdx = 7\n[LOG] ## mName = tabs";
        EXPECT_EQ(log.Count(expected), 1u) << log.AllLines();
        EXPECT_EQ(log.Count("TabbedGroup.cpp:"), 1u) << log.AllLines();
    }
}

TEST(TabbedGroupSignalsTest, TheDefaultChildSelectsEveryPageHoldingItsComponent)
{
    struct Case
    {
        const char* mName;
        std::string mActions;
        const char* mVisible; // of pages A to D
        int mPrevious;
        const char* mError;
    };
    const std::string shared = R"(<controller control="tabA" component="pageA"/>
        <controller control="tabB" component="pageB" component="pageD"/><controller control="tabC" component="pageC" component="pageD"/>)";
    const std::vector<Case> cases {
        { "shared component", R"(<tabbed_group title="tabs">)" + shared + R"(<default component="pageD"/></tabbed_group>)",
          "CD", 1, "" },
        { "no index", R"(<tabbed_group title="tabs">)" + kThree + "<default/></tabbed_group>", "", -1,
          "Idx -1 not valid for tabbed button group tabs" },
        { "no index, not shown", R"(<tabbed_group title="tabs" set-active-on-show="0">)" + kThree + "<default/></tabbed_group>",
          "AD", -1, "" },
        { "exclusive attributes", R"(<tabbed_group title="tabs" bring-to-front="1" close-instead-of-open="true">)" + kThree
              + "</tabbed_group>",
          "", -1, "Attributes bring-to-front and close-instead-of-open are exclusives" },
    };
    for (const Case& test : cases)
    {
        ActionsView view;
        const ViewBuildResult built = view.Build(kPages, test.mActions);
        if (*test.mError != '\0')
        {
            EXPECT_TRUE(built.Failed()) << test.mName;
            EXPECT_EQ(WithoutLocation(built.mError), test.mError) << test.mName;
            continue;
        }
        ASSERT_FALSE(built.Failed()) << test.mName << ": " << built.mError;
        EXPECT_EQ(Visible(view, "ABCD"), test.mVisible) << test.mName;
        EXPECT_EQ(view.Find<TabbedGroup>("tabs").GetPreviousPage(), test.mPrevious) << test.mName;
    }
}

TEST(TabbedGroupSignalsTest, ThePageIndexIsWrittenAsOneGesture)
{
    struct Case
    {
        std::size_t mItems;
        std::string mControllers;
        const char* mClicked;
        bool mToggleFirst;    // the single page's button is switched on before the click
        const char* mWritten; // the write inside the gesture
    };
    const std::string four = kThree + R"(<controller control="tabD" component="pageD"/>)";
    const std::string two = R"(<controller control="tabA" component="pageA"/><controller control="tabB" component="pageB"/>)";
    const std::vector<Case> cases {
        { 4, four, "tabD", false, "perform 5 1.000000" },
        { 4, four, "tabB", false, "perform 5 0.333333" },
        { 2, two, "tabB", false, "perform 5 1.000000" },
        { 3, kThree, "tabC", false, "perform 5 1.000000" },
        { 2, R"(<controller control="tabA" component="pageA" component_off="pageB"/>)", "tabA", false, "perform 5 1.000000" },
    };
    for (const Case& test : cases)
    {
        ActionsView view;
        Items(view, test.mItems);
        const ViewBuildResult built =
            view.Build(kPages, R"(<tabbed_group title="tabs">)" + test.mControllers + R"(<default param="5"/></tabbed_group>)");
        ASSERT_FALSE(built.Failed()) << built.mError;
        view.mModel.mEvents.clear();
        Click(view.Find<Button>(test.mClicked));
        EXPECT_EQ(view.mModel.mEvents, (std::vector<std::string> { "begin 5", test.mWritten, "end 5" })) << test.mClicked;
    }

    // Switching the single page off writes 0 and shows the off component again.
    ActionsView view;
    Items(view, 2);
    ASSERT_FALSE(view.Build(kPages, R"(<tabbed_group title="tabs"><controller control="tabA" component="pageA"
        component_off="pageB"/><default param="5"/></tabbed_group>)").Failed());
    Click(view.Find<Button>("tabA"));
    EXPECT_EQ(Visible(view, "AB"), "A");
    view.mModel.mEvents.clear();
    Click(view.Find<Button>("tabA"));
    EXPECT_EQ(view.mModel.mEvents, (std::vector<std::string> { "begin 5", "perform 5 0.000000", "end 5" }));
    EXPECT_EQ(Visible(view, "AB"), "B");
    // Any activated component of the toggle writes the button's state.
    view.mModel.mEvents.clear();
    view.Find<TabbedGroupControlled>("tabs").ActivatePageButton(&view.Find<SmartComponent>("pageA"));
    EXPECT_EQ(view.mModel.mEvents, (std::vector<std::string> { "begin 5", "perform 5 0.000000", "end 5" }));
}

TEST(TabbedGroupSignalsTest, TheParameterCheckComparesValuesWithPages)
{
    struct Case
    {
        std::size_t mItems;
        std::string mControllers;
        bool mCheck;
        const char* mError;
    };
    const std::string toggle = R"(<controller control="tabA" component="pageA" component_off="pageB"/>)";
    const std::vector<Case> cases {
        { 3, kThree, true, "" },
        { 4, kThree, true, "There is not as many parameter id as buttons in the tabbed group 'tabs'. comp: 3 param: 4" },
        { 4, kThree, false, "" },
        { 2, toggle, true, "" },
        { 3, toggle, true, "Parameter used for tabbed group 'tabs' with 2 elements should have 2 items instead of 3" },
    };
    for (const Case& test : cases)
    {
        ActionsView view;
        Items(view, test.mItems);
        if (test.mCheck)
            view.mBuilder.SetGuiFlags(UIBuilder::kGuiFlagStrictParameterNames);
        const ViewBuildResult built =
            view.Build(kPages, R"(<tabbed_group title="tabs">)" + test.mControllers + R"(<default param="5"/></tabbed_group>)");
        EXPECT_EQ(WithoutLocation(built.mError), test.mError) << test.mItems << " " << test.mCheck;
    }
}

TEST(TabbedGroupSignalsTest, NoChangeAfterInitKeepsThePageUntilAskedAgain)
{
    ActionsView view;
    Items(view, 3);
    ASSERT_FALSE(view.Build(kPages, R"(<tabbed_group title="tabs" no-change-after-init="1">)" + kThree
                                        + R"(<default param="5"/></tabbed_group>)")
                     .Failed());
    auto& group = view.Find<TabbedGroupControlled>("tabs");
    SignalRecorder recorder(group, { "SwitchVisible" });
    group.onAllGUILoaded();
    EXPECT_EQ(recorder.Take(), (std::vector<std::string> { "SwitchVisible(0)" }));
    view.mModel.HostChange(5, 1.0f);
    EXPECT_EQ(Visible(view), "A");
    GetSlotOf<void()>(group, "RefreshParameter")();
    EXPECT_EQ(Visible(view), "C");
    EXPECT_EQ(recorder.Take(), (std::vector<std::string> { "SwitchVisible(2)" }));
    view.mModel.mEvents.clear();
    GetSlotOf<void(int)>(group, "ActivateParameter")(2);
    EXPECT_TRUE(view.mModel.mEvents.empty()) << "the current index writes nothing";
    EXPECT_TRUE(recorder.Take().empty());
}

// Resizable groups: the base follows the page on screen.

std::pair<int, int> SizeOf(const juce::Component& component)
{
    return { component.getWidth(), component.getHeight() };
}

TEST(TabbedGroupSignalsTest, AResizedPageOnScreenRefitsTheBase)
{
    struct Case
    {
        const char* mResized;
        std::pair<int, int> mFrame;
    };
    // Page B is on screen; margins 4 x 6, both dimensions fitted.
    const std::vector<Case> cases { { "pageB", { 54, 36 } }, { "pageA", { 124, 86 } }, { "frame", { 50, 30 } } };
    for (const bool controlled : { false, true })
        for (const Case& test : cases)
        {
            ActionsView view;
            Items(view, 3);
            const std::string defaults = controlled ? R"(<default param="5"/>)" : R"(<default idx="1"/>)";
            ASSERT_FALSE(view.Build(kPages, R"(<resizable_tabbed_group title="tabs" base-component="frame" base-w="4"
                base-h="6" resize-flags="3">)" + kThree + defaults + "</resizable_tabbed_group>")
                             .Failed());
            if (controlled)
                view.mModel.HostChange(5, 0.5f);
            EXPECT_EQ(Visible(view), "B");
            auto& frame = view.Find<SmartComponent>("frame");
            EXPECT_EQ(SizeOf(frame), std::make_pair(124, 86));
            view.Find<SmartComponent>(test.mResized).setSize(50, 30);
            EXPECT_EQ(SizeOf(frame), test.mFrame) << test.mResized << " controlled " << controlled;
        }
}

TEST(TabbedGroupSignalsTest, TheSinglePageFitsTheOffComponentWhenOff)
{
    const std::string toggle = R"(<controller control="tabA" component="pageA" component_off="pageB"/>)";
    struct Step
    {
        float mValue; // below 0: a click instead of a host change
        std::pair<int, int> mFrame;
    };
    for (const bool controlled : { false, true })
    {
        ActionsView view;
        Items(view, 2);
        const std::string defaults = controlled ? R"(<default param="5"/>)" : R"(<default component="pageB"/>)";
        ASSERT_FALSE(view.Build(kPages, R"(<resizable_tabbed_group title="tabs" base-component="frame" base-w="1"
            base-h="2" resize-flags="3">)" + toggle + defaults + "</resizable_tabbed_group>")
                         .Failed());
        auto& frame = view.Find<SmartComponent>("frame");
        for (const Step& step : { Step { 1.0f, { 101, 52 } }, Step { 0.0f, { 121, 82 } } })
        {
            if (controlled)
                view.mModel.HostChange(5, step.mValue);
            else
                view.Find<TabbedGroup>("tabs").SetToggled(step.mValue > 0.5f);
            EXPECT_EQ(SizeOf(frame), step.mFrame) << step.mValue << " controlled " << controlled;
        }
    }
}

TEST(TabbedGroupSignalsTest, AResizableGroupTakesOneComponentPerPage)
{
    ActionsView view;
    const ViewBuildResult built = view.Build(kPages, R"(<resizable_tabbed_group title="tabs" base-component="frame">
        <controller control="tabA" component="pageA" component="pageD"/><controller control="tabB" component="pageB"/>
        </resizable_tabbed_group>)");
    EXPECT_EQ(WithoutLocation(built.mError),
              "ResizableTabbedGroup can only deal with 1 component per controller. Name:tabs");
}

TEST(TabbedGroupSignalsTest, ADeletedBaseIsForgottenAndThePagesStay)
{
    ActionsView view;
    ASSERT_FALSE(view.Build(kPages, R"(<resizable_tabbed_group title="tabs">)" + kThree + "</resizable_tabbed_group>").Failed());
    auto& group = view.Find<ResizableTabbedGroup>("tabs");
    auto base = std::make_unique<SmartComponent>("base");
    group.SetBaseComponent(base.get(), 2, 2);
    group.SetPage(2, false);
    EXPECT_EQ(base->getHeight(), 42);
    base.reset();
    EXPECT_EQ(group.GetBaseComponent(), nullptr);
    EXPECT_EQ(group.GetPages().size(), 3u);
    group.SetPage(1, false);
    EXPECT_EQ(Visible(view), "B");
    EXPECT_EQ(group.GetFittedComponent(), &view.Find<SmartComponent>("pageB"));
}

} // namespace
