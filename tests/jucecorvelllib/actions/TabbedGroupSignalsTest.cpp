/*
 * Builds tab groups from XML, plain, driven by parameter 5, or resizing a base component, and
 * checks which pages they show, what they announce and what they write to the parameter. The tests
 * act through button clicks, named slots or host changes, then read the view with Visible and
 * Toggled, the signals with a recorder, and the parameter writes from the model's event list.
 * Items must run before a build that uses the parameter, and recorders and event lists are started
 * or cleared after the build so that its own activity does not count.
 */
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/actions/ActionsTestSupport.h"
#include "tests/support/LogCapture.h"

#include "jucecorvelllib/src/actions/ResizableTabbedGroup.h"
#include "jucecorvelllib/src/actions/ResizableTabbedGroupControlled.h"
#include "jucecorvelllib/src/actions/TabbedGroup.h"
#include "jucecorvelllib/src/actions/TabbedGroupControlled.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace
{

using namespace KeystrandTest;

// Every page has a size of its own, so the size of a fitted frame tells which page it was fitted
// to. The frame starts at 10 by 10, smaller than any page.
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

// Pages A, B and C get the indexes 0, 1 and 2. Page D and its button are left out, so with this
// set alone no group touches them.
const std::string kThree = R"(<controller control="tabA" component="pageA"/><controller control="tabB" component="pageB"/>
    <controller control="tabC" component="pageC"/>)";

// Press and release both land at 1, 1, inside every component clicked here, so the pair counts as
// a full click.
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

// Reads the button states apart from page visibility, because the page slots can make the two
// differ.
std::string Toggled(ActionsView& view)
{
    std::string on;
    for (const char* name : { "A", "B", "C", "D" })
        if (view.Find<Button>(std::string("tab") + name).GetToggleState())
            on += name;
    return on;
}

// The item count sets the step between pages: page i of n values sits at i / (n - 1). The old
// items are cleared first, so the count is exact whatever the model held.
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
    // The signals are recorded in one list, which makes the order between different signals part
    // of the check.
    SignalRecorder recorder(group, { "SwitchVisibleByClick", "SwitchVisible", "ChangeFinishedForComponent", "ChangeFinished" });

    Click(view.Find<Button>("tabB"));
    EXPECT_EQ(recorder.Take(), (std::vector<std::string> { "SwitchVisibleByClick(1)", "SwitchVisible(1)",
                                                           "ChangeFinishedForComponent(1)", "ChangeFinished()" }));
    EXPECT_EQ(Visible(view), "B");
    EXPECT_EQ(group.GetPreviousPage(), 0);

    // The slot takes the same path as a click except for SwitchVisibleByClick, which must stay
    // absent because no button was pressed.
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
    // The steps build on each other within one view, so each expected string depends on the rows
    // above it. Showing page 5 and hiding page -1 name no page and must leave A and C as they are.
    // Button A stays on throughout, until the last row selects page B.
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
        // An index of -1 normally marks a slot without argument, but for HidePage it is a real
        // argument under test, so that slot is called with it. HidePage_1 has its index in the
        // name and takes none.
        if (step.mIndex == -1 && std::string(step.mSlot) != "HidePage")
            GetSlotOf<void()>(group, step.mSlot)();
        else
            GetSlotOf<void(int)>(group, step.mSlot)(step.mIndex);
        EXPECT_EQ(Visible(view), step.mVisible) << step.mSlot << " " << step.mIndex;
        EXPECT_EQ(Toggled(view), step.mToggled) << step.mSlot << " " << step.mIndex;
    }
    // Only the last step selects a page.
    EXPECT_EQ(recorder.Take(), (std::vector<std::string> { "SwitchVisible(1)", "ChangeFinished()" }));
    // Hiding page A earlier touched only the page; its button must still be there to bring it
    // back.
    EXPECT_TRUE(view.Find<Button>("tabA").isVisible());
}

TEST(TabbedGroupSignalsTest, AnIndexOutsideThePagesIsLoggedWithItsValues)
{
    struct Case
    {
        const char* mSlot;
        const char* mFirstLine;
    };
    // Both texts are matched letter for letter, so changing a message in the group means changing
    // it here as well.
    for (const Case& test : { Case { "ShowPage", "Invalid index for TabbedGroup::ShowPage " },
                              Case { "HidePage", "Inavlid index for TabbedGroup::HidePage " } })
    {
        ActionsView view;
        ASSERT_FALSE(view.Build(kPages, R"(<tabbed_group title="tabs">)" + kThree + "</tabbed_group>").Failed());
        LogCapture log({ "gui error" });
        // With three pages the last valid index is 2, so 7 must change nothing on screen and leave
        // one log entry.
        GetSlotOf<void(int)>(view.Find<TabbedGroup>("tabs"), test.mSlot)(7);
        EXPECT_EQ(Visible(view), "A");
        // The entry spans three lines, the message and then the two values, and is searched as one
        // string so that their order is checked too.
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
    // Page D belongs to both the second and the third controller, which is what lets a default
    // component match two pages.
    const std::string shared = R"(<controller control="tabA" component="pageA"/>
        <controller control="tabB" component="pageB" component="pageD"/><controller control="tabC" component="pageC" component="pageD"/>)";
    // In the shared case page 1 is selected and then page 2, leaving C and D visible and 1 as the
    // previous page. A default without index stands for -1, which is an error only if the group is
    // to select a page when shown. In the case that skips this, D stays visible because no
    // controller holds it.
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
        // An empty error text stands for a build that must succeed; a failed build leaves no group
        // to look up, hence the early continue.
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
    // The value written is index / (values - 1): tabB among four values gives 1 / 3 = 0.333333,
    // and the last tab always gives 1. A single page with an off component uses two values, 1 for
    // on and 0 for off.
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
        // Clearing here leaves only what the click writes, so the comparison also proves that
        // there is a single begin and a single end around the write.
        view.mModel.mEvents.clear();
        Click(view.Find<Button>(test.mClicked));
        EXPECT_EQ(view.mModel.mEvents, (std::vector<std::string> { "begin 5", test.mWritten, "end 5" })) << test.mClicked;
    }

    // Switching the single page off writes 0 and shows the off component again.
    ActionsView view;
    Items(view, 2);
    ASSERT_FALSE(view.Build(kPages, R"(<tabbed_group title="tabs"><controller control="tabA" component="pageA"
        component_off="pageB"/><default param="5"/></tabbed_group>)").Failed());
    // The toggle starts off, with page B as its off component. This click turns it on, so A takes
    // the place of B before the second click reverses it.
    Click(view.Find<Button>("tabA"));
    EXPECT_EQ(Visible(view, "AB"), "A");
    view.mModel.mEvents.clear();
    Click(view.Find<Button>("tabA"));
    EXPECT_EQ(view.mModel.mEvents, (std::vector<std::string> { "begin 5", "perform 5 0.000000", "end 5" }));
    EXPECT_EQ(Visible(view, "AB"), "B");
    // Any activated component of the toggle writes the button's state.
    view.mModel.mEvents.clear();
    // The button is off at this point, so naming page A does not switch it on: the state of the
    // button is written, which is 0, and not the side the component belongs to.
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
    // Three pages need three values, while a toggle counts as two elements, its page and its off
    // component. The same mismatch of four values to three pages passes when the check is off.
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
        // The comparison is made only under this flag, which has to be set on the builder before
        // the build reads the group.
        if (test.mCheck)
            view.mBuilder.SetGuiFlags(UIBuilder::kGuiFlagStrictParameterNames);
        const ViewBuildResult built =
            view.Build(kPages, R"(<tabbed_group title="tabs">)" + test.mControllers + R"(<default param="5"/></tabbed_group>)");
        // A successful build leaves the error empty, so the one comparison serves the passing and
        // the failing cases.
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
    // The first load settles the page. From here on the attribute makes the group ignore host
    // changes, so the later 1.0 leaves page A on screen.
    group.onAllGUILoaded();
    EXPECT_EQ(recorder.Take(), (std::vector<std::string> { "SwitchVisible(0)" }));
    view.mModel.HostChange(5, 1.0f);
    EXPECT_EQ(Visible(view), "A");
    // The slot reads the parameter again and applies the value ignored before: 1.0 over three
    // values is index 2, page C.
    GetSlotOf<void()>(group, "RefreshParameter")();
    EXPECT_EQ(Visible(view), "C");
    EXPECT_EQ(recorder.Take(), (std::vector<std::string> { "SwitchVisible(2)" }));
    view.mModel.mEvents.clear();
    // The group is already at index 2, so there must be no gesture and no announcement; otherwise
    // a repeated request would reach the host as a new edit.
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
    // The plain group and the parameter-driven one must follow the page in the same way, so each
    // case runs on both.
    for (const bool controlled : { false, true })
        for (const Case& test : cases)
        {
            ActionsView view;
            Items(view, 3);
            const std::string defaults = controlled ? R"(<default param="5"/>)" : R"(<default idx="1"/>)";
            ASSERT_FALSE(view.Build(kPages, R"(<resizable_tabbed_group title="tabs" base-component="frame" base-w="4"
                base-h="6" resize-flags="3">)" + kThree + defaults + "</resizable_tabbed_group>")
                             .Failed());
            // Half of the range over three values is index 1, the page the plain group gets from
            // its default index.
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
    // The group has a single page, but two components take turns on screen, so the base must
    // follow the off component as well.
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
        // The plain group starts on the off component, page B, which makes the first step a real
        // change.
        const std::string defaults = controlled ? R"(<default param="5"/>)" : R"(<default component="pageB"/>)";
        ASSERT_FALSE(view.Build(kPages, R"(<resizable_tabbed_group title="tabs" base-component="frame" base-w="1"
            base-h="2" resize-flags="3">)" + toggle + defaults + "</resizable_tabbed_group>")
                         .Failed());
        auto& frame = view.Find<SmartComponent>("frame");
        // On fits page A, 100 + 1 by 50 + 2; off fits page B, 120 + 1 by 80 + 2. The order
        // matters, since the second step must shrink or grow the frame from the first result.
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
    // The base is fitted to one component per page, so a controller that carries two leaves no
    // single size to follow and the build is refused.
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
    // The test owns this component, outside the view, so that it can be destroyed while the group
    // still refers to it.
    auto base = std::make_unique<SmartComponent>("base");
    group.SetBaseComponent(base.get(), 2, 2);
    group.SetPage(2, false);
    // Page C is 40 high and the margin is 2, which shows that the base was in use before it goes.
    EXPECT_EQ(base->getHeight(), 42);
    // Destroying the base must clear only the group's pointer to it. The pages stay, and the next
    // page change has to work with nothing to resize.
    base.reset();
    EXPECT_EQ(group.GetBaseComponent(), nullptr);
    EXPECT_EQ(group.GetPages().size(), 3u);
    group.SetPage(1, false);
    EXPECT_EQ(Visible(view), "B");
    EXPECT_EQ(group.GetFittedComponent(), &view.Find<SmartComponent>("pageB"));
}

} // namespace

namespace
{

using namespace KeystrandTest;

// kPages in a view whose constants name ON as 1.
ViewBuildResult BuildWithConstants(ActionsView& view, const std::string& actions)
{
    // The file is written here because it needs a constants node ahead of the components and
    // actions. It goes through the view's own builder, so the lookups on the view find what it
    // made.
    const auto path = view.mFolder / "constants.xml";
    WriteFile(path, R"(<rootnode><constants><double name="ON" value="1"/></constants><components>)" + kPages
                        + "</components><actions>" + actions + "</actions></rootnode>");
    return TryBuildUI(view.mBuilder, path.string());
}

TEST(TabbedGroupSignalsTest, EachAttributeIsReadByItsOwnRule)
{
    struct Case
    {
        const char* mAttributes;
        const char* mDefault;
        const char* mError; // a part of the build error; empty: the build succeeds
        std::int32_t mAllOffIdx;
        const char* mVisible; // null: not looked at
    };
    // The part of the message shared by the switches that accept plain words only. It is searched
    // inside the full error, so the text around it is free to differ.
    const char* plainWord = "required one of 0, false, 1, true instead of : ON";
    // Index texts skip leading blanks, accept a sign and stop at the first character that is no
    // digit, so " 2 pages" is 2 and "+2" is 2. 4294967295 is held at the largest int and
    // -2147483649 at the smallest. The smallest is spelled as a subtraction because 2147483648
    // does not fit an int.
    const std::vector<Case> cases {
        // Only the two switches of the group's looks take named constants.
        { R"(close-instead-of-open="ON")", "", "", -1, nullptr },
        { R"(select-on-mouse-entry="ON")", "", plainWord, -1, nullptr },
        { R"(set-active-on-show="ON")", "", plainWord, -1, nullptr },
        { R"(no-change-after-init="ON")", R"(<default param="5"/>)", plainWord, -1, nullptr },
        // Indexes read as atoi reads them, held at the int range where atoi has no answer.
        { R"(all-off-idx=" 2 pages")", "", "", 2, "A" },
        { R"(all-off-idx="4294967295")", "", "", 2147483647, "A" },
        { R"(all-off-idx="-2147483649")", "", "", -2147483647 - 1, "A" },
        { "", R"(<default idx=" 1"/>)", "", -1, "B" },
        { "", R"(<default idx="+2"/>)", "", -1, "C" },
    };
    for (const Case& test : cases)
    {
        ActionsView view;
        Items(view, 3);
        const ViewBuildResult built = BuildWithConstants(
            view, std::string(R"(<tabbed_group title="tabs" )") + test.mAttributes + ">" + kThree + test.mDefault
                      + "</tabbed_group>");
        const std::string what = std::string(test.mAttributes) + test.mDefault;
        if (*test.mError != '\0')
        {
            EXPECT_THAT(built.mError, ::testing::HasSubstr(test.mError)) << what;
            continue;
        }
        ASSERT_FALSE(built.Failed()) << what << ": " << built.mError;
        // Cases that do not set the attribute expect -1, the value that stands for no all-off
        // page.
        EXPECT_EQ(view.Find<TabbedGroup>("tabs").mAllOffIdx, test.mAllOffIdx) << what;
        if (test.mVisible != nullptr)
        {
            EXPECT_EQ(Visible(view), test.mVisible) << what;
        }
    }
}

TEST(TabbedGroupSignalsTest, AnAllOffPageTheGroupLacksIsLoggedWhenAClickSwitchesTheActivePageOff)
{
    // Plain, then driven by a parameter: the click must not throw into the host, nor store an
    // index that names no page.
    for (const char* defaults : { "", R"(<default param="5"/>)" })
    {
        ActionsView view;
        Items(view, 3);
        ASSERT_FALSE(view.Build(kPages, R"(<tabbed_group title="tabs" all-off-idx="5">)" + kThree + defaults
                                            + "</tabbed_group>")
                         .Failed());
        view.mModel.mEvents.clear();
        // The capture starts after the build, so the single entry expected must come from the
        // click.
        LogCapture log({ "gui error" });
        // Page A is active, so clicking its button switches it off and sends the group to index 5
        // of three pages. The group logs this, keeps page A on screen and writes nothing to the
        // parameter.
        EXPECT_NO_THROW(Click(view.Find<Button>("tabA"))) << defaults;
        EXPECT_EQ(log.Count("Idx 5 not valid for tabbed button group tabs"), 1u) << log.AllLines();
        EXPECT_EQ(Visible(view), "A") << defaults;
        EXPECT_TRUE(view.mModel.mEvents.empty()) << defaults;
    }
}

TEST(TabbedGroupSignalsTest, AGoneComponentMakesTheGroupLetGoOfEveryPage)
{
    struct Case
    {
        std::string mControllers;
        const char* mDeleted;
    };
    // A page, a button and an off component are each deleted in turn. Losing any one of them
    // empties the whole group, not just the entry it belonged to.
    const std::vector<Case> cases {
        { kThree, "pageB" },
        { kThree, "tabC" },
        { R"(<controller control="tabA" component="pageA" component_off="pageB"/>)", "pageB" },
    };
    for (const Case& test : cases)
    {
        ActionsView view;
        ASSERT_FALSE(view.Build(kPages, R"(<tabbed_group title="tabs">)" + test.mControllers + "</tabbed_group>").Failed());
        auto& group = view.Find<TabbedGroup>("tabs");
        // The deletion happens while the group is alive, so the group has to drop its pointers at
        // this moment; a later use would reach a destroyed component.
        view.mRoot.DeleteChild(&view.Find<SmartComponent>(test.mDeleted));
        EXPECT_TRUE(group.GetPages().empty()) << test.mDeleted;
        EXPECT_EQ(group.GetOffComponent(), nullptr) << test.mDeleted;
        // Button A survives in all the cases, so the click really reaches a live button whose
        // group no longer has pages.
        EXPECT_NO_THROW(Click(view.Find<Button>("tabA"))) << test.mDeleted;
        EXPECT_NO_THROW(GetSlotOf<void()>(group, "AllVisible")()) << test.mDeleted;
    }
}

TEST(TabbedGroupSignalsTest, AParameterValueOutsideTheNumbersShowsTheNearestPage)
{
    struct Case
    {
        float mValue;
        const char* mVisible;
    };
    // 0.5 over three values is index 1. Values beyond the range, infinity included, are held at
    // the nearest end, and a value that is not a number shows the first page. The limit has to be
    // applied before the conversion to an integer, which is undefined for such values.
    const std::vector<Case> cases {
        { 0.5f, "B" },
        { 1e30f, "C" },
        { std::numeric_limits<float>::infinity(), "C" },
        { -1e30f, "A" },
        { std::numeric_limits<float>::quiet_NaN(), "A" },
    };
    ActionsView view;
    Items(view, 3);
    ASSERT_FALSE(view.Build(kPages, R"(<tabbed_group title="tabs">)" + kThree + R"(<default param="5"/></tabbed_group>)").Failed());
    for (const Case& test : cases)
    {
        view.mModel.HostChange(5, 0.9f); // page C, so that each case moves away from somewhere
        view.mModel.HostChange(5, 0.0f);
        view.mModel.HostChange(5, test.mValue);
        EXPECT_EQ(Visible(view), test.mVisible) << test.mValue;
        // The position of the expected letter in "ABC" is the page index, so the stored index is
        // checked against the page on screen without a column of its own.
        EXPECT_EQ(view.Find<TabbedGroupControlled>("tabs").GetParamIndex(),
                  static_cast<std::int32_t>(std::string("ABC").find(test.mVisible)))
            << test.mValue;
    }
}

TEST(TabbedGroupSignalsTest, AWriteThatAnotherViewRefusesStillEndsItsGesture)
{
    ActionsView view;
    Items(view, 3);
    // Both groups are driven by parameter 5, so a write by the first also reaches the second while
    // the gesture is still open.
    ASSERT_FALSE(view.Build(kPages, R"(<tabbed_group title="tabs">)" + kThree
                                        + R"(<default param="5"/></tabbed_group><tabbed_group title="other">
                                             <controller control="tabD" component="pageD"/><default param="5"/>
                                             </tabbed_group>)")
                     .Failed());
    Corvell::JuceCorvellLib::DeclarativeUI::RegistryEntry entry;
    ASSERT_TRUE(view.Find<TabbedGroup>("other").GetSignal("ChangeFinished", entry));
    // An exception thrown in a slot travels out through the signal to whoever emitted it. The
    // scoped connection is declared after the view, so it is cut before the view and its signal
    // are destroyed.
    boost::signals2::scoped_connection refusing = boost::any_cast<boost::signals2::signal<void()>*>(entry.value)->connect(
        [] { throw std::runtime_error("refused"); });
    view.mModel.mEvents.clear();
    auto& tabs = view.Find<TabbedGroupControlled>("tabs");
    // The exception has to reach the caller, yet the end of the gesture must still be sent on the
    // way out; without it the host would consider the parameter held. The write itself is 1 / 2 =
    // 0.5 for the second of three pages.
    EXPECT_THROW(tabs.ActivatePageButton(&view.Find<Button>("tabB")), std::runtime_error);
    EXPECT_EQ(view.mModel.mEvents, (std::vector<std::string> { "begin 5", "perform 5 0.500000", "end 5" }));
}

} // namespace
