/*
 * Drives a five-page sliding tab group through its slides by calling the timer callback by hand,
 * so each step can be checked without waiting. SlidingView builds the group on parameter 5; Select
 * changes that parameter as the host would, and Finish ticks until the slide is over. The tests
 * then read page positions, visibility and recorded signals. A slide needs its full step count
 * plus one more tick: the last step hides the old page, and the extra tick ends the slide and
 * announces it.
 */
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/actions/ActionsTestSupport.h"

#include "jucecorvelllib/src/actions/SlidingTabbedGroupControlled.h"
#include "jucecorvelllib/src/graphics/BlurableComponent.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::BlurableComponent;
using Corvell::JuceCorvellLib::SlidingTabbedGroupControlled;

// The tag decides the page class, so the same layout serves plain and blurable pages. Pages are
// 100 wide and 50 high, hence a horizontal slide covers 100 pixels and a vertical one 50.
std::string Pages(const char* tag)
{
    std::string xml;
    for (const char* name : { "A", "B", "C", "D", "E" })
        xml += std::string("<test-button title=\"tab") + name + "\" x=\"0\" y=\"200\" w=\"10\" h=\"10\"/><" + tag
            + " title=\"page" + name + "\" x=\"0\" y=\"0\" w=\"100\" h=\"50\"/>";
    return xml;
}

// Controllers are written in the order A to E, which fixes the page indexes 0 to 4 used by Select.
std::string Controllers()
{
    std::string xml;
    for (const char* name : { "A", "B", "C", "D", "E" })
        xml += std::string("<controller control=\"tab") + name + "\" component=\"page" + name + "\"/>";
    return xml;
}

/** A five-page sliding group on parameter 5, built from `attributes`. */
class SlidingView
{
public:
    explicit SlidingView(const std::string& attributes, const char* pageTag = "smartcomponent")
    {
        // The parameter must have its five items before the view is built, since the group is tied
        // to it by the default child.
        mView.mModel.mParameters[5].mName = "Page";
        mView.mModel.mParameters[5].mItems = { "a", "b", "c", "d", "e" };
        mBuilt = mView.Build(Pages(pageTag), "<sliding_tabbed_group title=\"slide\" " + attributes + ">" + Controllers()
                                                 + "<default param=\"5\"/></sliding_tabbed_group>");
    }

    SlidingTabbedGroupControlled& Group() { return mView.Find<SlidingTabbedGroupControlled>("slide"); }
    SmartComponent& Page(const char* name) { return mView.Find<SmartComponent>(std::string("page") + name); }
    // Five pages lie at quarters of the 0 to 1 range, so page 3 is sent as 0.75.
    void Select(int page) { mView.mModel.HostChange(5, static_cast<float>(page) / 4.0f); }
    void Finish()
    {
        // The limit of 1000 ticks keeps a slide that never ends from hanging the test run; the
        // checks after it then fail instead.
        for (int guard = 0; Group().IsSliding() && guard < 1000; ++guard)
            Group().timerCallback();
    }
    std::string Visible()
    {
        std::string shown;
        for (const char* name : { "A", "B", "C", "D", "E" })
            if (Page(name).isVisible())
                shown += name;
        return shown;
    }

    ActionsView mView;
    ViewBuildResult mBuilt;
};

// Each tick row gives both page positions after that many steps. In 500 ms a page crosses 100
// pixels in ten steps of 10; in 250 ms it crosses 50 pixels in five steps of 10.
TEST(SlidingTabbedGroupTest, BothPagesMoveOverTheSteps)
{
    struct Tick
    {
        int mStep;
        juce::Point<int> mOld;
        juce::Point<int> mNew;
        const char* mVisible;
    };
    struct Case
    {
        const char* mAttributes;
        int mFrom;
        int mTo;
        std::vector<Tick> mTicks;
    };
    const std::vector<Case> cases {
        // Forwards along x: the old page leaves to the left, the new one comes from the right.
        { R"(time-ms="500" horizontal-sliding="1")", 0, 1,
          { { 1, { -10, 0 }, { 90, 0 }, "AB" }, { 5, { -50, 0 }, { 50, 0 }, "AB" }, { 9, { -90, 0 }, { 10, 0 }, "AB" } } },
        // Backwards along y over 50-px pages.
        { R"(time-ms="250")", 3, 1,
          { { 1, { 0, 10 }, { 0, -40 }, "BD" }, { 4, { 0, 40 }, { 0, -10 }, "BD" } } },
    };
    for (const Case& test : cases)
    {
        SlidingView view(test.mAttributes);
        ASSERT_FALSE(view.mBuilt.Failed()) << view.mBuilt.mError;
        auto& group = view.Group();
        // The group starts on page 0, so a case from another page first runs a complete slide to
        // it. The recorder is created later and therefore holds only the slide under test.
        if (test.mFrom != 0)
        {
            view.Select(test.mFrom);
            view.Finish();
        }
        const char* names[] = { "A", "B", "C", "D", "E" };
        SmartComponent& oldPage = view.Page(names[test.mFrom]);
        SmartComponent& newPage = view.Page(names[test.mTo]);
        SignalRecorder recorder(group, { "SwitchVisible", "ChangeFinishedForComponent", "ChangeFinished" });
        view.Select(test.mTo);
        ASSERT_TRUE(group.IsSliding());
        int step = 0;
        for (const Tick& tick : test.mTicks)
        {
            // Steps accumulate over the rows: the rows for 1, 5 and 9 cost 1, 4 and 4 ticks.
            while (step < tick.mStep)
            {
                group.timerCallback();
                ++step;
            }
            EXPECT_EQ(oldPage.getPosition(), tick.mOld) << test.mAttributes << " step " << step;
            EXPECT_EQ(newPage.getPosition(), tick.mNew) << test.mAttributes << " step " << step;
            EXPECT_EQ(view.Visible(), tick.mVisible) << test.mAttributes << " step " << step;
        }
        EXPECT_TRUE(recorder.Take().empty()) << "nothing is announced before the last step";
        while (step < group.GetStepCount())
        {
            group.timerCallback();
            ++step;
        }
        // The last step announces the new page and hides the old one, but the group still counts
        // as sliding until the next tick, which sends ChangeFinished.
        EXPECT_EQ(recorder.Take(), (std::vector<std::string> { "SwitchVisible(" + std::to_string(test.mTo) + ")",
                                                               "ChangeFinishedForComponent(" + std::to_string(test.mTo) + ")" }));
        EXPECT_FALSE(oldPage.isVisible());
        group.timerCallback();
        EXPECT_FALSE(group.IsSliding());
        EXPECT_EQ(newPage.getPosition(), juce::Point<int>(0, 0));
        EXPECT_EQ(group.GetCurrentPageIndex(), test.mTo);
        EXPECT_EQ(recorder.Take(), (std::vector<std::string> { "ChangeFinished()" }));
    }
}

TEST(SlidingTabbedGroupTest, TheDirectionFollowsTheOrderOrTheRing)
{
    struct Case
    {
        const char* mAttributes;
        int mFrom;
        int mTo;
        bool mBackwards;
    };
    // On the ring, 4 to 0 is one page forwards and 0 to 4 one page backwards. The value "2 - 2" is
    // worked out to 0 and switches the ring off, so 4 to 0 runs backwards again; reading only its
    // leading 2 would keep the ring on.
    const std::vector<Case> cases {
        { R"(circular-order="1")", 4, 0, false }, { R"(circular-order="1")", 0, 4, true },
        { R"(circular-order="1")", 1, 3, false }, { R"(circular-order="2 - 2")", 4, 0, true },
        { "", 3, 1, true },                      { "", 1, 3, false },
    };
    for (const Case& test : cases)
    {
        SlidingView view(test.mAttributes);
        ASSERT_FALSE(view.mBuilt.Failed()) << view.mBuilt.mError;
        if (test.mFrom != 0)
        {
            view.Select(test.mFrom);
            view.Finish();
        }
        view.Select(test.mTo);
        EXPECT_EQ(view.Group().IsBackwards(), test.mBackwards) << test.mAttributes << " " << test.mFrom << " -> " << test.mTo;
    }
}

TEST(SlidingTabbedGroupTest, AChangeDuringASlideGoesOnFromTheOldTarget)
{
    SlidingView view(R"(time-ms="500" horizontal-sliding="1")");
    ASSERT_FALSE(view.mBuilt.Failed()) << view.mBuilt.mError;
    auto& group = view.Group();
    view.Select(1);
    for (int i = 0; i < 3; ++i)
        group.timerCallback();
    // The interrupted slide is three steps in, with A at -30 and B at 70. The new change makes B
    // the page to leave at once and hides A, while C stays hidden until the next tick.
    view.Select(2);
    EXPECT_TRUE(group.IsSliding());
    EXPECT_EQ(group.GetCurrentPageIndex(), 1);
    EXPECT_EQ(group.GetTargetPage(), 2);
    EXPECT_EQ(view.Visible(), "B");
    // Step counting starts afresh: after one tick B has left its resting place by 10 pixels and C
    // is 10 pixels in, with nothing kept from the three earlier steps.
    group.timerCallback();
    EXPECT_EQ(view.Page("B").getPosition(), juce::Point<int>(-10, 0));
    EXPECT_EQ(view.Page("C").getPosition(), juce::Point<int>(90, 0));
    view.Finish();
    EXPECT_EQ(view.Visible(), "C");
}

TEST(SlidingTabbedGroupTest, AClickSwitchesAtOnceThenSlidesAndAutomationLeavesTheButtons)
{
    SlidingView view(R"(time-ms="100")");
    ASSERT_FALSE(view.mBuilt.Failed()) << view.mBuilt.mError;
    auto& group = view.Group();
    auto& tabC = view.mView.Find<Button>("tabC");
    // The click writes 2 / 4 = 0.5 to the parameter straight away, while the pages still have
    // their two steps to run.
    tabC.mouseDown(MouseAt(tabC, 1.0f, 1.0f));
    tabC.mouseUp(MouseAt(tabC, 1.0f, 1.0f));
    EXPECT_EQ(view.mView.mModel.mParameters[5].mValue, 0.5f);
    EXPECT_TRUE(group.IsSliding());
    EXPECT_EQ(group.GetCurrentPageIndex(), 0) << "the slide starts from the page shown before the click";
    EXPECT_TRUE(tabC.GetToggleState());
    view.Finish();
    EXPECT_EQ(view.Visible(), "C");

    // A host change moves the pages but not the toggle states, so the button clicked last stays on
    // although page E is shown.
    view.Select(4);
    view.Finish();
    EXPECT_EQ(view.Visible(), "E");
    EXPECT_TRUE(tabC.GetToggleState());
    EXPECT_FALSE(view.mView.Find<Button>("tabE").GetToggleState());
}

TEST(SlidingTabbedGroupTest, AOneStepSlideClosesTheOldPageAndShowsTheNewOne)
{
    // Short, negative and absent times all come down to a single step, so there is no position
    // between start and end to look at.
    for (const char* attributes : { R"(time-ms="20")", R"(time-ms="-100")", "" })
    {
        SlidingView view(attributes);
        ASSERT_FALSE(view.mBuilt.Failed()) << view.mBuilt.mError;
        EXPECT_EQ(view.Group().GetStepCount(), 1) << attributes;
        view.Select(3);
        // The single step is also the last one, so the old page closes here, and the second tick
        // is the one that ends the slide.
        view.Group().timerCallback();
        EXPECT_FALSE(view.Page("A").isVisible()) << attributes;
        view.Group().timerCallback();
        EXPECT_FALSE(view.Group().IsSliding()) << attributes;
        EXPECT_EQ(view.Visible(), "D") << attributes;
    }
}

TEST(SlidingTabbedGroupTest, OnePageComponentEachAndTheFirstLoadAnnounced)
{
    ActionsView view;
    view.mModel.mParameters[5].mName = "Page";
    view.mModel.mParameters[5].mItems = { "a", "b" };
    // The first controller carries the component attribute twice, which the view format reads as
    // two components; a slide moves exactly one page out and one in, so the build is refused.
    const ViewBuildResult built = view.Build(Pages("smartcomponent"), R"(<sliding_tabbed_group title="slide">
        <controller control="tabA" component="pageA" component="pageC"/><controller control="tabB" component="pageB"/>
        <default param="5"/></sliding_tabbed_group>)");
    EXPECT_EQ(WithoutLocation(built.mError), "SlidingTabbedGroupControlled can only deal with 1 component per controller. Name:slide");

    SlidingView good("");
    ASSERT_FALSE(good.mBuilt.Failed()) << good.mBuilt.mError;
    good.Select(2);
    good.Finish();
    SignalRecorder recorder(good.Group(), { "SwitchVisible" });
    // Loading is signalled again after the group has settled on page 2. The current page is
    // announced although nothing changed, which lets listeners connected late learn it.
    good.Group().onAllGUILoaded();
    EXPECT_EQ(recorder.Take(), (std::vector<std::string> { "SwitchVisible(2)" }));
}

TEST(SlidingTabbedGroupTest, BlurablePagesAreSmearedWhileTheyMove)
{
    // The blurable tag gives pages that can be smeared; the horizontal slide must smear along x.
    SlidingView view(R"(time-ms="500" horizontal-sliding="1")", "blurable-component");
    ASSERT_FALSE(view.mBuilt.Failed()) << view.mBuilt.mError;
    auto& oldPage = dynamic_cast<BlurableComponent&>(view.Page("A"));
    auto& newPage = dynamic_cast<BlurableComponent&>(view.Page("B"));
    view.Select(1);
    view.Group().timerCallback();
    view.Group().timerCallback();
    for (BlurableComponent* page : { &oldPage, &newPage })
    {
        EXPECT_EQ(page->mMotionBlurDirection, BlurableComponent::kHorizontal);
        // The expected amount comes to 0.1 * 0.04 * 100 = 0.4, the same for the page leaving and
        // the page arriving.
        EXPECT_NEAR(page->mMotionBlurAmount, 0.1f * 0.04f * 100.0f, 1e-4f);
        // The flags start out opposite to the expected value, so the check passes only if the
        // component really reports it.
        bool clicks = true;
        bool childClicks = true;
        page->getInterceptsMouseClicks(clicks, childClicks);
        EXPECT_FALSE(clicks);
    }
    // Two ticks are already done, so counting from 2 stops exactly on the last step. Blur and
    // blocked clicks are undone there, before the extra tick that ends the slide.
    for (int i = 2; i < view.Group().GetStepCount(); ++i)
        view.Group().timerCallback();
    for (BlurableComponent* page : { &oldPage, &newPage })
    {
        EXPECT_EQ(page->mMotionBlurDirection, BlurableComponent::kNoBlur);
        bool clicks = false;
        bool childClicks = false;
        page->getInterceptsMouseClicks(clicks, childClicks);
        EXPECT_TRUE(clicks);
    }
}

TEST(SlidingTabbedGroupTest, TheEarlierProductBuildsAPlainGroupInstead)
{
    struct Case
    {
        std::int32_t mBuilderIndex;
        const char* mProduct;
        bool mPlain;
    };
    // The plain test builder knows the product's buttons only.
    std::string pages = Pages("smartcomponent");
    // Dropping the five characters of "test-" turns each tag into "button". Searching on from the
    // same position is enough, because the text before it has already been handled.
    for (std::size_t at = pages.find("test-button"); at != std::string::npos; at = pages.find("test-button", at))
        pages.erase(at, 5);
    const auto path = MakeTempFolder("sliding") / "view.xml";
    WriteFile(path, "<rootnode><components>" + pages
                        + "</components><actions><sliding_tabbed_group title=\"slide\">" + Controllers()
                        + "</sliding_tabbed_group></actions></rootnode>");
    // Both the builder index and the product string must match to get the plain group. The XML has
    // no default parameter, so the plain group builds while the sliding one fails, and the error
    // itself tells which class was chosen.
    for (const Case& test : { Case { 1, "Brevik", true }, Case { 0, "Brevik", false }, Case { 1, "Other", false } })
    {
        SmartComponent root("root");
        root.setSize(400, 300);
        TestBuilder builder(&root, test.mBuilderIndex);
        const ViewBuildResult built = TryBuildUI(builder, path.string(), test.mProduct);
        EXPECT_EQ(built.Failed(), !test.mPlain) << test.mBuilderIndex << " " << test.mProduct << ": " << built.mError;
        if (test.mPlain)
        {
            // A cast to the base type could also succeed for a derived group, so the second cast
            // is needed to rule out the sliding one.
            EXPECT_NE(dynamic_cast<Corvell::JuceCorvellLib::TabbedGroup*>(builder.FindAction("slide")), nullptr);
            EXPECT_EQ(dynamic_cast<SlidingTabbedGroupControlled*>(builder.FindAction("slide")), nullptr);
        }
        else
            EXPECT_EQ(WithoutLocation(built.mError), "No parameter attribute for node slide");
    }
}

} // namespace
