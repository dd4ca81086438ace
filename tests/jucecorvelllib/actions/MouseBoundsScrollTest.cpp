/*
 * Checks that dragging a point out of the visible part of a zoomed ruler scrolls the ruler after
 * it, at once and then on a timer. A test drags a DraggablePoint, which calls back into the
 * editor; the editor stores the drag, moves the point and tells its listeners, and the scroller
 * among them shifts the ruler. A timer tick sends the drag again along the same path. Point
 * positions are editor pixels, and adding the ruler's x gives the place in the view. The last
 * tests build the scroller from XML and check its error texts.
 */
#include "tests/jucecorvelllib/actions/ActionsTestSupport.h"
#include "tests/jucecorvelllib/actions/BuildErrorCases.h"
#include "tests/jucecorvelllib/widgets/OlderSliderTestSupport.h"

#include "jucecorvelllib/src/actions/IMouseBoundsScrollComp.h"
#include "jucecorvelllib/src/actions/MouseBoundsScroll.h"
#include "jucecorvelllib/src/widgets/editors/points/DraggablePoint.h"
#include "jucecorvelllib/src/widgets/rolls/TimeRuler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::DraggablePoint;
using Corvell::JuceCorvellLib::IMouseBoundsScrollComp;
using Corvell::JuceCorvellLib::MouseBoundsScroll;
using Corvell::JuceCorvellLib::TimeRuler;

/** A 2000 x 100 editor with three points at x 100, 900 and 1500: it records each drag, moves
    the point there and tells its listeners, as a scrolled envelope editor does. */
class ScrollEditor : public SmartComponent, public IMouseBoundsScrollComp, public DraggablePoint::Owner
{
public:
    explicit ScrollEditor(const std::string& title) : SmartComponent(title)
    {
        setBounds(0, 0, 2000, 100);
        for (const int x : { 100, 900, 1500 })
        {
            // The size is read before the push, so each point gets the index of its own slot: 0,
            // 1, then 2.
            mPoints.push_back(std::make_unique<DraggablePoint>("pt", this, static_cast<int>(mPoints.size()),
                                                               juce::Point<int>(x, 50)));
            addAndMakeVisible(*mPoints.back());
        }
    }

    // Index 0 gives nullptr just as an index past the end does, although the first point exists.
    // The scroller therefore has no point to take a margin from or to send drags to, which
    // FirstPointScrollsTheRulerButIsNeverSentADrag relies on.
    DraggablePoint* GetPoint(int index) override
    {
        return index > 0 && index < static_cast<int>(mPoints.size()) ? mPoints[static_cast<std::size_t>(index)].get()
                                                                     : nullptr;
    }

    // The drag is stored and the point moved before the listeners run, because the callback
    // carries only the component and the event: a listener has to find the position and the index
    // in what SetLastDrag stored.
    void PointDragged(DraggablePoint* point, int index, juce::Point<int> at, const juce::MouseEvent& event) override
    {
        mDrags.push_back(at.x);
        SetLastDrag(at.x, index, event);
        point->SetCentre(static_cast<float>(at.x), static_cast<float>(at.y));
        // Walks a copy of the set, so a listener that adds or removes itself during the callback
        // does not invalidate the loop.
        for (auto* listener : std::set(GetListeners()))
            listener->onSmartComponentMouseDrag(this, event);
    }
    // Passes the release on to the listeners; this is how the scroller learns that the gesture is
    // over and stops its timer.
    void PointMouseUp(DraggablePoint*, int, juce::Point<int>, const juce::MouseEvent& event) override
    {
        for (auto* listener : std::set(GetListeners()))
            listener->onSmartComponentMouseUp(this, event);
    }

    /** Presses point `index` and drags it by `dx`. */
    void Press(int index)
    {
        DraggablePoint& point = *mPoints[static_cast<std::size_t>(index)];
        point.mouseDown(Mouse(point, 13.0f, 13.0f));
    }
    // `dx` counts from the press, not from the previous drag, since the mouse-down position stays
    // at 13. After a press at 900, -100 and then -110 lead to 800 and 790.
    void DragBy(int index, float dx)
    {
        DraggablePoint& point = *mPoints[static_cast<std::size_t>(index)];
        point.mouseDrag(Mouse(point, 13.0f + dx, 13.0f, juce::ModifierKeys::leftButtonModifier, {13.0f, 13.0f}));
    }
    void Release(int index)
    {
        DraggablePoint& point = *mPoints[static_cast<std::size_t>(index)];
        point.mouseUp(Mouse(point, 13.0f, 13.0f, {}, {13.0f, 13.0f}));
    }

    // Owns the points, while the component tree only refers to them. They are destroyed before the
    // SmartComponent base, and each leaves its parent as it goes.
    std::vector<std::unique_ptr<DraggablePoint>> mPoints;
    // The x of each drag in order of arrival, whether it came from a test or from a timer tick.
    std::vector<int> mDrags;
};

// A positive step moves the ruler right, showing more of its start; a negative one moves it left.
// The step brings the point just onto the margin, but never pulls the ruler's ends inside the
// view.
TEST(MouseBoundsScrollTest, StepBringsThePointBackInsideTheMarginWithinTheRulersEnds)
{
    struct Case
    {
        const char* what;
        int position, rulerX, rulerWidth, visibleWidth, margin;
        int step;
    };
    // Worked cases: 95 - 100 puts the point at -5, and reaching margin 5 takes 10. At 0 - 4 = -4
    // the need is 9, but the ruler can move only 4 before its x is 0. At 800 - 300 = 500 the right
    // margin lies at 495, hence -5. At 1998 - 1500 = 498 the need is -3, but the ruler's right
    // end, -1500 + 2000 = 500, is already at the view's edge.
    const Case cases[] = {
        { "not zoomed, before the start", -10, 0, 500, 500, 5, 0 },
        { "not zoomed, past the end", 510, 0, 500, 500, 5, 0 },
        { "towards the start", 95, -100, 2000, 500, 5, 10 },
        { "towards the start, clamped at its end", 0, -4, 2000, 500, 5, 4 },
        { "towards the end, already at its end", 1998, -1500, 2000, 500, 5, 0 },
        { "far past the shown end", 2100, -1500, 2000, 500, 5, 0 },
        { "towards the end", 800, -300, 2000, 500, 5, -5 },
        { "inside the margins", 250, -100, 2000, 500, 5, 0 },
        { "on the margin", 105, -100, 2000, 500, 5, 0 },
        { "no margin for the first point", -3, -100, 2000, 500, 0, 100 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(MouseBoundsScroll::ComputeStep(c.position, c.rulerX, c.rulerWidth, c.visibleWidth, c.margin), c.step)
            << c.what;
}

/** A 500 px ruler zoomed to 2000 px and scrolled to `rulerX`, under an editor's drags. */
struct ScrollFixture : testing::Test
{
    // The zoom turns the 500 px width into 2000, so the bounds must be set before it. The position
    // comes last, once the ruler is wide enough to be scrolled.
    void ScrollTo(int rulerX)
    {
        mRuler.setBounds(0, 0, 500, 30);
        mRuler.UpdateAfterChildrenLoading();
        mRuler.ApplyZoomFactor(4.0f);
        mRuler.setTopLeftPosition(rulerX, 0);
    }

    // Declaration order matters: JUCE must be up before the first component exists and go down
    // after the last one, and mScroll takes pointers to the ruler and the editor, so it is built
    // after them and destroyed before them.
    juce::ScopedJuceInitialiser_GUI mJuce;
    TimeRuler mRuler { "Ruler", 60.0f, 30, 1.0f };
    ScrollEditor mEditor { "Env" };
    MouseBoundsScroll mScroll { "scroll", &mRuler, &mEditor };
};

TEST_F(ScrollFixture, DragNearTheStartScrollsAtOnceAndStartsTheTimer)
{
    ScrollTo(-850);
    mEditor.Press(1);
    // Point 1 from 900 to 845: 5 px left of the visible area, margin 5 (half the 10.4 px point).
    mEditor.DragBy(1, -55.0f);
    EXPECT_EQ(mRuler.getWidth(), 2000);
    // 845 - 850 = -5, so reaching the margin at 5 takes a step of 10: -850 becomes -840.
    EXPECT_EQ(mRuler.getX(), -840);
    EXPECT_TRUE(mScroll.isTimerRunning());
    mEditor.Release(1);
    EXPECT_FALSE(mScroll.isTimerRunning());
}

// The point stands 5 px outside after each resend, so the scroll settles into a steady 10 px per
// tick until the ruler's x reaches 0.
TEST_F(ScrollFixture, HeldDragKeepsScrollingAndThePointFollowsUntilTheEnd)
{
    ScrollTo(-1000);
    mEditor.Press(1);
    // 800 - 1000 = -200, and 205 more brings the point to the margin.
    mEditor.DragBy(1, -100.0f); // to 800, scrolls to x -795
    mEditor.DragBy(1, -110.0f); // to 790: 5 px out again, scrolls by 10
    ASSERT_EQ(mRuler.getX(), -785);
    ASSERT_EQ(mEditor.mDrags, (std::vector<int> { 800, 790 }));

    // Each tick sends the point the last drag again, 10 px further back in the editor.
    mScroll.timerCallback();
    EXPECT_EQ(mEditor.mDrags.back(), 780);
    EXPECT_EQ(mRuler.getX(), -775);
    // From -775 at 10 px a tick the ruler needs about 78 ticks, so 200 is well past the end and
    // also shows that x does not overshoot 0.
    for (int tick = 0; tick < 200; ++tick)
        mScroll.timerCallback();
    EXPECT_EQ(mRuler.getX(), 0);
    EXPECT_EQ(mEditor.mPoints[1]->getBounds().getCentreX(), mEditor.mDrags.back());
    const std::size_t drags = mEditor.mDrags.size();
    // One more tick at the end must leave the drag list as it is, or the point would creep on
    // under a ruler that no longer moves.
    mScroll.timerCallback();
    EXPECT_EQ(mEditor.mDrags.size(), drags) << "the ruler is at its end: nothing more is sent";
    mEditor.Release(1);
    EXPECT_FALSE(mScroll.isTimerRunning());
}

// The first gesture is released while a 10 px step is still in effect. If that step survived the
// release, the next drag would land beside the mouse.
TEST_F(ScrollFixture, APressAfterAReleaseMidScrollStartsWithoutTheOldStep)
{
    ScrollTo(-1000);
    mEditor.Press(1);
    mEditor.DragBy(1, -100.0f); // to 800, scrolls to x -795
    mEditor.DragBy(1, -110.0f); // to 790: scrolls by 10 more
    ASSERT_EQ(mRuler.getX(), -785);
    mEditor.Release(1);

    // The next gesture stays inside the view: the point goes where the mouse takes it, once.
    mEditor.mDrags.clear();
    mEditor.Press(1);
    mEditor.DragBy(1, 100.0f);
    // 790 + 100 = 890, which is 105 in the view and so inside the margins: one drag, no resend and
    // no scroll.
    EXPECT_EQ(mEditor.mDrags, std::vector<int> { 890 });
    EXPECT_EQ(mEditor.mPoints[1]->getBounds().getCentreX(), 890);
    EXPECT_EQ(mRuler.getX(), -785);
    mEditor.Release(1);
}

// With a margin of 0 the first drag needs 200 - 50 = 150, giving x -50, and the second 50 - 40 =
// 10, giving -40. The ticks that follow must add nothing to the two drags made by hand.
TEST_F(ScrollFixture, FirstPointScrollsTheRulerButIsNeverSentADrag)
{
    ScrollTo(-200);
    mEditor.Press(0);
    mEditor.DragBy(0, -50.0f); // to 50: 150 px left of the visible area, no margin
    mEditor.DragBy(0, -60.0f);
    EXPECT_EQ(mRuler.getX(), -40);
    for (int tick = 0; tick < 10; ++tick)
        mScroll.timerCallback();
    EXPECT_EQ(mEditor.mDrags, (std::vector<int> { 50, 40 }));
}

TEST_F(ScrollFixture, DeletedEditorIsForgotten)
{
    ScrollTo(-850);
    mEditor.Press(1);
    mEditor.DragBy(1, -55.0f);
    // The notice is sent by hand while the editor is still alive, so the calls below can name it
    // without touching freed memory. Neither a late tick nor a late drag may move the ruler.
    mScroll.onSmartComponentDeleted(&mEditor);
    EXPECT_FALSE(mScroll.isTimerRunning());
    mScroll.timerCallback();
    mScroll.onSmartComponentMouseDrag(&mEditor, Mouse(mEditor, 0.0f, 0.0f));
    EXPECT_EQ(mRuler.getX(), -840);
}

/** The actions builder that also makes "test-scroll-editor". */
class ScrollBuilder : public ActionsBuilder
{
public:
    using ActionsBuilder::ActionsBuilder;

    std::unique_ptr<SmartComponent> CreateProductComponent(const XmlNode& element, const std::string& title,
                                                           bool& buildChildren) override
    {
        // The name is compared by its stored length, so no terminating zero is relied on. Other
        // element names go on to the base builder.
        if (std::string_view(element.name(), element.name_size()) == "test-scroll-editor")
            return std::make_unique<ScrollEditor>(title);
        return ActionsBuilder::CreateProductComponent(element, title, buildChildren);
    }
};
using ScrollView = BasicActionsView<TestParameterModel, ScrollBuilder>;

// "plain" is neither a scrollable editor nor a ruler, so it serves as the wrong type for both
// attributes in the error cases.
const std::string kComponents = R"(
    <test-scroll-editor title="Env" x="0" y="0" w="400" h="100"/>
    <timeruler title="Ruler" x="0" y="0" w="400" h="30" max_time="60" ruler_height="30"/>
    <smartcomponent title="plain" x="0" y="0" w="10" h="10"/>)";

TEST(MouseBoundsScrollBuildTest, BuildsOverAnEditorAndItsRuler)
{
    ScrollView view;
    const ViewBuildResult built = view.Build(kComponents,
                                             R"(<mouseboundsscroll title="scroll" dragged-comp="Env" time-ruler="Ruler"/>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& scroll = view.Find<MouseBoundsScroll>("scroll");
    // The built scroller must have registered itself with the editor, since its drags arrive
    // through the listener set.
    EXPECT_EQ(view.Find<SmartComponent>("Env").GetListeners().count(&scroll), 1u);
}

// Each case spoils one attribute and keeps the other valid, so the expected text can only come
// from that fault.
TEST(MouseBoundsScrollBuildTest, NamesTheMissingOrWrongComponent)
{
    const BuildErrorCase cases[] = {
        { R"(<mouseboundsscroll title="scroll" time-ruler="Ruler"/>)", "Attribute (dragged-comp) required not defined" },
        { R"(<mouseboundsscroll title="scroll" dragged-comp="Env"/>)", "Attribute (time-ruler) required not defined" },
        { R"(<mouseboundsscroll title="scroll" dragged-comp="nowhere" time-ruler="Ruler"/>)",
          "Dragged Comp nowhere not found for MouseBoundsScroll scroll" },
        { R"(<mouseboundsscroll title="scroll" dragged-comp="plain" time-ruler="Ruler"/>)",
          "Dragged Comp plain is not a IMouseDragAutoComp " },
        { R"(<mouseboundsscroll title="scroll" dragged-comp="Env" time-ruler="nowhere"/>)",
          "TimeRuler nowhere not found for MouseBoundsScroll scroll" },
        { R"(<mouseboundsscroll title="scroll" dragged-comp="Env" time-ruler="plain"/>)",
          "TimerRuler plain is not a TimeRuler " },
    };
    ExpectBuildErrors<ScrollView>(kComponents, cases, "scroll");
}

// Calls the constructor directly, where null pointers can be passed without a lookup by title. The
// texts are compared whole, including the double and trailing spaces.
TEST(MouseBoundsScrollBuildTest, ConstructorRequiresBothComponents)
{
    juce::ScopedJuceInitialiser_GUI juce;
    TimeRuler ruler("Ruler", 60.0f, 30, 1.0f);
    ScrollEditor editor("Env");
    SmartComponent plain("plain");
    EXPECT_EQ(ThrownText([&] { MouseBoundsScroll("s", &ruler, nullptr); }), "Dragged Comp  is NULL ");
    EXPECT_EQ(ThrownText([&] { MouseBoundsScroll("s", nullptr, &editor); }), "TimeRuler is NULL s");
    EXPECT_EQ(ThrownText([&] { MouseBoundsScroll("s", &ruler, &plain); }), "Dragged Comp plain is not a IMouseDragAutoComp ");
}

} // namespace
