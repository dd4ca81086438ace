// The zoomable component, its viewport and its headers, built from XML snippets: the texts of
// refused nodes, the scrollbar attributes, zoom and pan by synthetic mouse events through a fake
// pointer, the scroll slots and the "IsScrolling" signal, auto-scroll, and software-rendered
// probes of the scrollbar band and a pinned header.

#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"

#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/layout/ZoomableComponent.h"
#include "jucecorvelllib/src/widgets/layout/ZoomableHeader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::Button;
using Corvell::JuceCorvellLib::CorvellViewport;
using Corvell::JuceCorvellLib::IPointerControl;
using Corvell::JuceCorvellLib::ZoomableComponent;
using Corvell::JuceCorvellLib::ZoomableHeader;

/** Where the pointer is said to be, and what the widget did with it. */
class FakePointer : public IPointerControl
{
public:
    // The answer is the fixed mPosition and ignores the source, so the position a zoom gesture
    // restores can be known in advance: the tests expect "put back 123,45".
    juce::Point<float> GetScreenPosition(const juce::MouseInputSource&) const override { return mPosition; }
    // Each call is logged as text in arrival order, so a test can compare the whole sequence and
    // catch a missing, doubled or misplaced call, not just a wrong final state.
    void SetUnboundedMovement(juce::MouseInputSource&, bool unbounded) override
    {
        mCalls.push_back(unbounded ? "unbounded on" : "unbounded off");
    }
    void SetScreenPosition(juce::MouseInputSource&, juce::Point<float> position) override
    {
        // The floats are rounded to whole pixels to keep the text comparable; std::to_string on a
        // float would write "123.000000".
        mCalls.push_back("put back " + std::to_string(juce::roundToInt(position.x)) + ","
                         + std::to_string(juce::roundToInt(position.y)));
    }

    // Differs from every event position used in the tests, so a pointer put back at the press or
    // release point would not pass for this one.
    juce::Point<float> mPosition { 123.0f, 45.0f };
    std::vector<std::string> mCalls;
};

// Builds an event to hand straight to a mouse handler, bypassing JUCE's dispatch. Both points are
// in the coordinates of the given component, and the drag distance a handler sees is at minus
// downAt: (50, 110) with a press at (50, 10) is a drag of 100 down. A press passes the same point
// twice. The mods must carry the left button themselves where a test needs it, as the constants
// below do.
juce::MouseEvent Event(juce::Component& component, juce::Point<float> at, juce::Point<float> downAt,
                       juce::ModifierKeys mods = {}, int clicks = 1)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    return juce::MouseEvent(source, at, mods, juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                            juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &component,
                            &component, juce::Time(), downAt, juce::Time(), clicks, false);
}

const juce::ModifierKeys kCtrl(juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::leftButtonModifier);
const juce::ModifierKeys kCtrlShift(juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier
                                    | juce::ModifierKeys::leftButtonModifier);
const juce::ModifierKeys kLeft(juce::ModifierKeys::leftButtonModifier);

/** A 200 x 100 zoomable component showing a 400 x 200 content. */
class ZoomableTest : public testing::Test
{
protected:
    // The attributes go inside the opening tag of the zoomable component and the children after
    // the content, as its siblings. The default sizes leave a scroll range of 400 - 200 = 200
    // across and 200 - 100 = 100 down, which most expected positions below rest on. Callers check
    // the result for failure before they use Zoomable() or Content(), since both look up built
    // components.
    ViewBuildResult Build(const std::string& attributes = {}, const std::string& children = {},
                          const std::string& contentSize = R"(w="400" h="200")")
    {
        return mView.Build(R"(<rootnode><components><zoomablecomponent title="Z" x="0" y="0" w="200" h="100" attached_comp="Content" )"
                           + attributes + R"(><smartcomponent title="Content" check-bounds="0" x="0" y="0" )" + contentSize + "/>"
                           + children + "</zoomablecomponent></components></rootnode>");
    }

    // Installs the fake pointer on each lookup, so a zoom gesture on a component fetched this way
    // reports to mPointer and leaves the real pointer alone. Tests that build their own
    // ViewFixture bypass this and call SetPointerControl themselves when they start a zoom.
    ZoomableComponent& Zoomable()
    {
        auto& zoomable = FindBuilt<ZoomableComponent>(*mView.mBuilder, "Z");
        zoomable.SetPointerControl(&mPointer);
        return zoomable;
    }
    SmartComponent& Content() { return FindBuilt<SmartComponent>(*mView.mBuilder, "Content"); }

    // Writes position and size as one text such as "0,0 400x200", so a failed comparison shows all
    // four numbers. The position is relative to the component's current parent.
    static std::string Bounds(const juce::Component& c)
    {
        return std::to_string(c.getX()) + "," + std::to_string(c.getY()) + " " + std::to_string(c.getWidth()) + "x"
            + std::to_string(c.getHeight());
    }

    // Declared first, so that JUCE is up before any component is built and is shut down only after
    // mView has been destroyed.
    juce::ScopedJuceInitialiser_GUI mJuce;
    ViewFixture mView;
    FakePointer mPointer;
};

// One XML snippet that the builder must refuse, with the text its error has to contain.
struct RefusedCase
{
    const char* what;
    const char* xml;
    // Matched as a substring, so the builder may add context around it.
    const char* error;
};

TEST_F(ZoomableTest, RefusedNodesFailWithTheirTexts)
{
    // Each snippet is complete apart from the one thing that is wrong, so the expected text can
    // only come from the check under test. The headers with a bad edge word stand outside a
    // zoomable component as well, and the expected text shows that the edge is checked before the
    // parent.
    const RefusedCase cases[] = {
        { "no attached_comp", R"(<zoomablecomponent title="Z" x="0" y="0" w="10" h="10"/>)",
          "Attribute (attached_comp) required not defined" },
        { "both adapt attributes",
          R"(<zoomablecomponent title="Z" x="0" y="0" w="10" h="10" attached_comp="C" adapt-to-children-height="1" adapt-to-children-width="true"/>)",
          "Z : A zoomable comp can't adapt to children both width and height." },
        { "no such content", R"(<zoomablecomponent title="Z" x="0" y="0" w="10" h="10" attached_comp="Nope"><smartcomponent title="C" check-bounds="0" x="0" y="0" w="5" h="5"/></zoomablecomponent>)",
          "ZoomableComponent Z : undefined attached_comp Nope" },
        { "no such controller",
          R"(<zoomablecomponent title="Z" x="0" y="0" w="10" h="10" attached_comp="C" controller_comp="Knob"><smartcomponent title="C" check-bounds="0" x="0" y="0" w="5" h="5"/></zoomablecomponent>)",
          "ZoomableComponent Z : undefined controller_comp Knob" },
        { "a header without fixed-edge", R"(<zoomableheader title="H" x="0" y="0" w="10" h="10"/>)",
          "H : A zoomable header must have fixed-edge attribute." },
        { "a capital letter", R"(<zoomableheader title="H" fixed-edge="Top" check-bounds="0" x="0" y="0" w="10" h="10"/>)",
          R"(H : zoomable header fixed-edge attribute should be one of "top", "bottom", "left", "right".)" },
        { "another word", R"(<zoomableheader title="H" fixed-edge="middle" check-bounds="0" x="0" y="0" w="10" h="10"/>)",
          R"(H : zoomable header fixed-edge attribute should be one of "top", "bottom", "left", "right".)" },
        { "a header outside a zoomable component",
          R"(<smartcomponent title="P" x="0" y="0" w="10" h="10"><zoomableheader title="H" fixed-edge="top" check-bounds="0" x="0" y="0" w="10" h="10"/></smartcomponent>)",
          "Parent of ZoomableHeader should be a ZoomableComponent" },
    };
    for (const RefusedCase& c : cases)
    {
        // A new view for each case keeps a failed build from leaving anything behind for the next
        // one.
        ViewFixture view;
        const auto built = view.Build(std::string("<rootnode><components>") + c.xml + "</components></rootnode>");
        EXPECT_THAT(built.mError, testing::HasSubstr(c.error)) << c.what;
    }
}

TEST_F(ZoomableTest, TheContentMovesIntoTheViewportAndTheZoomButtonsComeToTheFront)
{
    const auto built = Build({}, R"(<button title="h_zoom_in" x="0" y="0" w="10" h="10"/><button title="h_zoom_out" x="10" y="0" w="10" h="10"/>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    ZoomableComponent& zoomable = Zoomable();
    EXPECT_EQ(zoomable.GetContent(), &Content());
    EXPECT_EQ(zoomable.GetViewport().getViewedComponent(), &Content());
    EXPECT_EQ(Content().getParentComponent(), zoomable.GetViewport().getViewedComponent()->getParentComponent());
    // The content was the first child of the XML node; the viewport takes over that index when the
    // content moves into it, which leaves the siblings above it in z-order.
    EXPECT_EQ(zoomable.getIndexOfChildComponent(&zoomable.GetViewport()), 0) << "where the content was";
    // JUCE paints the last child on top. The buttons keep their XML order when they are raised, so
    // h_zoom_out ends up last.
    EXPECT_EQ(zoomable.getChildComponent(zoomable.getNumChildComponents() - 1)->getName(), "h_zoom_out");
    EXPECT_EQ(Bounds(zoomable.GetViewport()), "0,0 200x100");

    // A click on a zoom button zooms around the press point, 10 % per click.
    auto& in = FindBuilt<Button>(*mView.mBuilder, "h_zoom_in");
    auto& out = FindBuilt<Button>(*mView.mBuilder, "h_zoom_out");
    // The click handler is called directly with the button as sender. One step in takes the width
    // from 400 to 400 * 1.1 = 440.
    zoomable.onSmartComponentClicked(&in, Event(in, { 0, 0 }, { 0, 0 }));
    EXPECT_EQ(Content().getWidth(), 440);
    // Twenty steps of 10 % would take 440 far below 100, so the width checked next is the lower
    // limit, the component's own 200, and not the result of the last step.
    for (int i = 0; i < 20; ++i)
        zoomable.onSmartComponentClicked(&out, Event(out, { 0, 0 }, { 0, 0 }));
    EXPECT_EQ(Content().getWidth(), 200) << "never narrower than the component";
}

struct ScrollbarCase
{
    const char* attributes;
    bool vertical;
    bool horizontal;
};

TEST_F(ZoomableTest, ShowScrollbarPicksTheBarsAndTheColoursReachBoth)
{
    // With the attribute absent or "1" both bars show, "false" hides both, and an axis name leaves
    // just that bar.
    const ScrollbarCase cases[] = {
        { "", true, true },
        { R"(show-scrollbar="vertical")", true, false },
        { R"(show-scrollbar="horizontal")", false, true },
        { R"(show-scrollbar="false")", false, false },
        { R"(show-scrollbar="1")", true, true },
    };
    for (const ScrollbarCase& c : cases)
    {
        ViewFixture view;
        const auto built = view.Build(std::string(R"(<rootnode><components><zoomablecomponent title="Z" x="0" y="0" w="200" h="100" attached_comp="C" )")
                                      + c.attributes + R"(><smartcomponent title="C" check-bounds="0" x="0" y="0" w="400" h="200"/></zoomablecomponent></components></rootnode>)");
        ASSERT_FALSE(built.Failed()) << built.mError;
        auto& viewport = FindBuilt<ZoomableComponent>(*view.mBuilder, "Z").GetViewport();
        EXPECT_EQ(viewport.isVerticalScrollBarShown(), c.vertical) << c.attributes;
        EXPECT_EQ(viewport.isHorizontalScrollBarShown(), c.horizontal) << c.attributes;
        // The default thumb is opaque grey and the default background has alpha 0. The thumb is
        // read from the vertical bar and the background from the horizontal one; the build after
        // the loop reads them the other way round, so both bars are covered for both colours.
        EXPECT_EQ(viewport.getVerticalScrollBar().findColour(juce::ScrollBar::thumbColourId), juce::Colour(0xFF6B6B6Fu));
        EXPECT_EQ(viewport.getHorizontalScrollBar().findColour(juce::ScrollBar::backgroundColourId),
                  juce::Colour(0x00FFFFFFu));
    }

    // Autohide is switched off for the vertical bar alone, so the horizontal bar must keep its
    // default of hiding itself. That shows the two settings are independent.
    const auto built = Build(R"(scrollbar-color="FF00FF00" scrollbar-bg-color="FFFF0000" scrollbar-width="8" v-scrollbar-autohide="0")");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& viewport = Zoomable().GetViewport();
    EXPECT_EQ(viewport.getHorizontalScrollBar().findColour(juce::ScrollBar::thumbColourId), juce::Colour(0xFF00FF00u));
    EXPECT_EQ(viewport.getVerticalScrollBar().findColour(juce::ScrollBar::backgroundColourId), juce::Colour(0xFFFF0000u));
    EXPECT_EQ(viewport.getScrollBarThickness(), 8);
    EXPECT_FALSE(viewport.getVerticalScrollBar().autoHides());
    EXPECT_TRUE(viewport.getHorizontalScrollBar().autoHides());
}

// The attributes of one build, with the expected keyboard focus of the viewport and whether a left
// press without modifiers starts a zoom drag.
struct FlagCase
{
    const char* attributes;
    bool viewportTakesKeys;
    bool plainPressZooms;
};

TEST_F(ZoomableTest, UseKeyboardAndButtonCombosSetTheFocusAndTheZoomPress)
{
    // Without button combos a plain press zooms, but the last case shows that zooming="0" wins
    // over that: the press then starts no zoom at all.
    const FlagCase cases[] = {
        { "", true, false },
        { R"(use-keyboard="0")", false, false },
        { R"(button-combos="false")", true, true },
        { R"(button-combos="0" zooming="0")", true, false },
    };
    for (const FlagCase& c : cases)
    {
        ViewFixture view;
        ASSERT_FALSE(view.Build(std::string(R"(<rootnode><components><zoomablecomponent title="Z" x="0" y="0" w="200" h="100" attached_comp="C" )")
                                + c.attributes + R"(><smartcomponent title="C" check-bounds="0" x="0" y="0" w="400" h="200"/></zoomablecomponent></components></rootnode>)")
                         .Failed());
        auto& zoomable = FindBuilt<ZoomableComponent>(*view.mBuilder, "Z");
        // This view is not fetched through Zoomable(), so the fake has to be installed here,
        // before the press that may start a zoom and take hold of the pointer.
        zoomable.SetPointerControl(&mPointer);
        EXPECT_EQ(zoomable.GetViewport().getWantsKeyboardFocus(), c.viewportTakesKeys) << c.attributes;
        auto& content = FindBuilt<SmartComponent>(*view.mBuilder, "C");
        zoomable.mouseDown(Event(content, { 5, 5 }, { 5, 5 }, kLeft));
        EXPECT_EQ(zoomable.IsZoomDragActive(), c.plainPressZooms) << c.attributes;
        // Ends the gesture, so that no zoom drag is still active when the view of this round is
        // destroyed.
        zoomable.mouseUp(Event(content, { 5, 5 }, { 5, 5 }, kLeft));
    }
}

TEST_F(ZoomableTest, ACtrlDragZoomsAroundThePressAndPutsThePointerBack)
{
    ASSERT_FALSE(Build().Failed());
    ZoomableComponent& zoomable = Zoomable();
    SmartComponent& content = Content();

    // Down by the component's height: twice as wide, the press point stays under the pointer.
    zoomable.mouseDown(Event(content, { 50, 10 }, { 50, 10 }, kCtrl));
    EXPECT_TRUE(zoomable.IsZoomDragActive());
    // The drag is 100 pixels down, equal to the component's height, and doubles the width from 400
    // to 800. The content point pressed at x = 50 then lies at 100, so the view has to scroll to
    // 100 - 50 = 50 to keep it under the pointer.
    zoomable.mouseDrag(Event(content, { 50, 110 }, { 50, 10 }, kCtrl));
    EXPECT_EQ(content.getWidth(), 800);
    EXPECT_EQ(zoomable.GetViewport().getViewPositionX(), 50);
    // Up by more than that: never narrower than the component.
    zoomable.mouseDrag(Event(content, { 50, -300 }, { 50, 10 }, kCtrl));
    EXPECT_EQ(content.getWidth(), 200);
    zoomable.mouseUp(Event(content, { 50, -300 }, { 50, 10 }, kCtrl));
    EXPECT_FALSE(zoomable.IsZoomDragActive());
    // The full sequence is compared, so the two drag events in between must add no calls. The
    // pointer is freed from unbounded movement before it is moved back.
    EXPECT_EQ(mPointer.mCalls, (std::vector<std::string> { "unbounded on", "unbounded off", "put back 123,45" }));

    // Shift: the height, kept centred.
    mPointer.mCalls.clear();
    zoomable.mouseDown(Event(content, { 0, 0 }, { 0, 0 }, kCtrlShift));
    zoomable.mouseDrag(Event(content, { 0, 100 }, { 0, 0 }, kCtrlShift));
    EXPECT_EQ(content.getHeight(), 300);
    zoomable.mouseUp(Event(content, { 0, 100 }, { 0, 0 }, kCtrlShift));
    EXPECT_EQ(mPointer.mCalls.size(), 3u);
}

TEST_F(ZoomableTest, APlainDragPansAndNeverTouchesThePointer)
{
    ASSERT_FALSE(Build().Failed());
    ZoomableComponent& zoomable = Zoomable();
    SmartComponent& content = Content();
    zoomable.mouseDown(Event(content, { 100, 10 }, { 100, 10 }, kLeft));
    EXPECT_FALSE(zoomable.IsZoomDragActive()) << "zoom needs ctrl with button-combos";
    // The drag is 30 to the left and 30 down. The view moves against the drag, to x = 30; y would
    // become -30 and stays at 0, the top of the content.
    zoomable.mouseDrag(Event(content, { 70, 40 }, { 100, 10 }, kLeft));
    EXPECT_EQ(zoomable.GetViewport().getViewPosition(), juce::Point<int>(30, 0));
    EXPECT_EQ(content.getWidth(), 400);
    zoomable.mouseUp(Event(content, { 70, 40 }, { 100, 10 }, kLeft));
    EXPECT_TRUE(mPointer.mCalls.empty());

    // With scroll-x-on-drag="0" the same 30 pixels to the left must leave the view where it is.
    ViewFixture noPan;
    ASSERT_FALSE(noPan.Build(R"(<rootnode><components><zoomablecomponent title="Z" x="0" y="0" w="200" h="100" attached_comp="C" scroll-x-on-drag="0"><smartcomponent title="C" check-bounds="0" x="0" y="0" w="400" h="200"/></zoomablecomponent></components></rootnode>)").Failed());
    auto& still = FindBuilt<ZoomableComponent>(*noPan.mBuilder, "Z");
    auto& c = FindBuilt<SmartComponent>(*noPan.mBuilder, "C");
    still.mouseDown(Event(c, { 100, 10 }, { 100, 10 }, kLeft));
    still.mouseDrag(Event(c, { 70, 10 }, { 100, 10 }, kLeft));
    EXPECT_EQ(still.GetViewport().getViewPositionX(), 0);
}

TEST_F(ZoomableTest, CtrlDoubleClickUndoesEveryZoomOnlyWithCtrlAndZooming)
{
    ASSERT_FALSE(Build().Failed());
    ZoomableComponent& zoomable = Zoomable();
    zoomable.mouseDoubleClick(Event(Content(), { 0, 0 }, { 0, 0 }, kLeft, 2));
    EXPECT_EQ(Bounds(Content()), "0,0 400x200");
    // Undoing the zoom fits the content to the component on both axes, from 400x200 down to
    // 200x100, and not back to the size given in the XML.
    zoomable.mouseDoubleClick(Event(Content(), { 0, 0 }, { 0, 0 }, kCtrl, 2));
    EXPECT_EQ(Bounds(Content()), "0,0 200x100");

    // With zooming="0" neither the double click nor the press may act, even with ctrl held, so the
    // content keeps its XML size.
    ViewFixture fixed;
    ASSERT_FALSE(fixed.Build(R"(<rootnode><components><zoomablecomponent title="Z" x="0" y="0" w="200" h="100" attached_comp="C" zooming="0"><smartcomponent title="C" check-bounds="0" x="0" y="0" w="400" h="200"/></zoomablecomponent></components></rootnode>)").Failed());
    auto& other = FindBuilt<ZoomableComponent>(*fixed.mBuilder, "Z");
    auto& c = FindBuilt<SmartComponent>(*fixed.mBuilder, "C");
    other.SetPointerControl(&mPointer);
    other.mouseDoubleClick(Event(c, { 0, 0 }, { 0, 0 }, kCtrl, 2));
    other.mouseDown(Event(c, { 0, 0 }, { 0, 0 }, kCtrl));
    EXPECT_EQ(Bounds(c), "0,0 400x200");
    EXPECT_FALSE(other.IsZoomDragActive());
}

TEST_F(ZoomableTest, TheScrollSlotsAndIsScrolling)
{
    ASSERT_FALSE(Build(R"(default-scroll-x="20" default-scroll-y="30")").Failed());
    ZoomableComponent& zoomable = Zoomable();
    EXPECT_EQ(zoomable.GetViewport().getViewPosition(), juce::Point<int>(20, 30)) << "the default scroll";

    // Connected after the build, so the move made by the default scroll is not among the recorded
    // signals.
    SignalRecorder signals(zoomable, { "IsScrolling" });
    // Proportions are limited to 0..1 and then scaled by the scroll range of 200 x 100: 2.0 counts
    // as 1 and gives 200, -1.0 counts as 0.
    GetSlotOf<void(double, double)>(zoomable, "ScrollToProportion")(2.0, -1.0);
    EXPECT_EQ(zoomable.GetViewport().getViewPosition(), juce::Point<int>(200, 0));
    // A value that is not a number counts as 0, while the valid axis still applies: 0.5 * 100 =
    // 50.
    GetSlotOf<void(double, double)>(zoomable, "ScrollToProportion")(std::nan(""), 0.5);
    EXPECT_EQ(zoomable.GetViewport().getViewPosition(), juce::Point<int>(0, 50));
    GetSlotOf<void()>(zoomable, "ScrollToBottomRight")();
    EXPECT_EQ(zoomable.GetViewport().getViewPosition(), juce::Point<int>(200, 100));
    GetSlotOf<void()>(zoomable, "ScrollToTopLeft")();
    EXPECT_EQ(zoomable.GetViewport().getViewPosition(), juce::Point<int>(0, 0));
    EXPECT_TRUE(zoomable.IsScrolling());

    // 1 at each move, 0 once when the 500 ms timer fires.
    const std::vector<std::string> moves(4, "IsScrolling(1)");
    EXPECT_EQ(signals.Take(), moves);
    // The timer callback is invoked by hand instead of waiting for the timeout. The second call
    // finds the scrolling already over and must not send another 0.
    zoomable.timerCallback(ZoomableComponent::kScrollingTimer);
    zoomable.timerCallback(ZoomableComponent::kScrollingTimer);
    EXPECT_EQ(signals.Take(), (std::vector<std::string> { "IsScrolling(0)" }));
    EXPECT_FALSE(zoomable.IsScrolling());

    // A report as large as the component is no move.
    zoomable.OnVisibleAreaChanged(0, 0, 200, 100);
    EXPECT_TRUE(signals.Take().empty());
}

/** Records the wheel turns it is handed. */
class WheelParent : public juce::Component
{
public:
    // Does not call the base class, whose version would pass the turn on to the next parent, so
    // the count is exactly what the zoomable component let through.
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++mTurns; }
    int mTurns = 0;
};

TEST_F(ZoomableTest, AWheelTurnWhileScrollingIsNotHandedToTheParent)
{
    ASSERT_FALSE(Build().Failed());
    ZoomableComponent& zoomable = Zoomable();
    WheelParent parent;
    parent.setSize(400, 300);
    // Removing a child does not delete it in JUCE, so the component can be placed under the
    // counting parent while the view it was built in lives on.
    zoomable.getParentComponent()->removeChildComponent(&zoomable);
    parent.addAndMakeVisible(zoomable);
    const juce::MouseWheelDetails wheel { 0.0f, 0.5f, false, false, false };
    zoomable.timerCallback(ZoomableComponent::kScrollingTimer); // the build's own moves are over

    zoomable.mouseWheelMove(Event(zoomable, { 5, 5 }, { 5, 5 }), wheel);
    EXPECT_EQ(parent.mTurns, 1);
    // A move of the view marks the component as scrolling. The next wheel turn is swallowed, so
    // that a list reaching its end does not make the parent scroll within the same spin.
    zoomable.GetViewport().setViewPosition(0, 40);
    zoomable.mouseWheelMove(Event(zoomable, { 5, 5 }, { 5, 5 }), wheel);
    EXPECT_EQ(parent.mTurns, 1) << "within 500 ms of a move";
    zoomable.timerCallback(ZoomableComponent::kScrollingTimer);
    zoomable.mouseWheelMove(Event(zoomable, { 5, 5 }, { 5, 5 }), wheel);
    EXPECT_EQ(parent.mTurns, 2);
    // The parent is a local that dies at the end of the test, so the component goes back under the
    // view's root before that.
    parent.removeChildComponent(&zoomable);
    mView.mRoot->addAndMakeVisible(zoomable);
}

TEST_F(ZoomableTest, ADraggedChildNearAnEdgeStepsTheViewUntilTheNextReport)
{
    ASSERT_FALSE(Build().Failed());
    ZoomableComponent& zoomable = Zoomable();
    // The slot takes the pointer's y within the visible area, not within the content: with the
    // view at 50, a report of 95 is near the bottom edge of the 100 pixel high view and one of 3
    // is near its top.
    auto dragged = GetSlotOf<void(int)>(zoomable, "ChildDraggedY");
    zoomable.GetViewport().setViewPosition(0, 50);

    dragged(95); // the bottom band: armed
    // One tick moves the view by 10 pixels, from 50 to 60. Calling the callback directly makes the
    // number of steps exact.
    zoomable.timerCallback(ZoomableComponent::kAutoScrollTimer);
    EXPECT_EQ(zoomable.GetViewport().getViewPositionY(), 60);
    EXPECT_TRUE(zoomable.isTimerRunning(ZoomableComponent::kAutoScrollTimer)) << "steps on while the view moves";
    dragged(95); // any report while stepping stops it
    EXPECT_FALSE(zoomable.isTimerRunning(ZoomableComponent::kAutoScrollTimer));

    dragged(3); // the top band
    zoomable.timerCallback(ZoomableComponent::kAutoScrollTimer);
    EXPECT_EQ(zoomable.GetViewport().getViewPositionY(), 50);
    dragged(50);
    EXPECT_FALSE(zoomable.isTimerRunning(ZoomableComponent::kAutoScrollTimer));

    // At the end of the content the view stops and so does the timer.
    zoomable.GetViewport().setViewPosition(0, 1000);
    const int bottom = zoomable.GetViewport().getViewPositionY();
    dragged(95);
    zoomable.timerCallback(ZoomableComponent::kAutoScrollTimer);
    EXPECT_EQ(zoomable.GetViewport().getViewPositionY(), bottom);
    EXPECT_FALSE(zoomable.isTimerRunning(ZoomableComponent::kAutoScrollTimer));
}

TEST_F(ZoomableTest, StretchWidthKeepsTheShapeAndAShapelessContentIsLeftAlone)
{
    ASSERT_FALSE(Build(R"(stretch-width="1" show-scrollbar="vertical")", {}, R"(w="400" h="190")").Failed());
    ZoomableComponent& zoomable = Zoomable();
    zoomable.setSize(300, 140);
    // 300 / (400 / 190) = 142.5: within 2 pixels of 140.
    EXPECT_EQ(Bounds(Content()), "0,0 300x140");
    // The aspect 400 / 190 gives a height of 95; the snapped 300x140 would have given about 93, so
    // rounding would build up over repeated resizes if the snapped shape were kept.
    zoomable.setSize(200, 50);
    EXPECT_EQ(Content().getWidth(), 200);
    EXPECT_EQ(Content().getHeight(), 95) << "the first shape's aspect, not the snapped one: 200 / (400 / 190)";

    // With a height of 0 the aspect would be 400 / 0 or 0 / 0. Both must leave the content's
    // bounds untouched instead of turning into a size.
    for (const int width : { 400, 0 })
    {
        ViewFixture view;
        ASSERT_FALSE(view.Build(R"(<rootnode><components><zoomablecomponent title="Z" x="0" y="0" w="200" h="100" attached_comp="C" stretch-width="1"><smartcomponent title="C" check-bounds="0" x="0" y="0" w="400" h="10"/></zoomablecomponent></components></rootnode>)").Failed());
        auto& zoomable0 = FindBuilt<ZoomableComponent>(*view.mBuilder, "Z");
        auto& content = FindBuilt<SmartComponent>(*view.mBuilder, "C");
        // Set after the build, since the XML gives the content a valid shape of 400x10.
        content.setSize(width, 0);
        zoomable0.setSize(300, 150);
        EXPECT_EQ(Bounds(content), "0,0 " + std::to_string(width) + "x0") << "no shape, nothing to keep";
    }

    // An empty list, one pixel high and far wider than its view, still takes the view's width
    // less the bar: it keeps that width when it fills again.
    ViewFixture view;
    ASSERT_FALSE(view.Build(R"(<rootnode><components><zoomablecomponent title="Z" x="0" y="0" w="200" h="100" attached_comp="C" stretch-width="1" scrollbar-width="10"><smartcomponent title="C" check-bounds="0" x="0" y="0" w="400" h="10"/></zoomablecomponent></components></rootnode>)").Failed());
    auto& flat = FindBuilt<ZoomableComponent>(*view.mBuilder, "Z");
    auto& list = FindBuilt<SmartComponent>(*view.mBuilder, "C");
    // At 600x1 the shape would ask for a height of about half a pixel at the new width. The
    // expected height is still 1, so the content does not collapse to 0 and lose its shape.
    list.setSize(600, 1);
    flat.setSize(300, 150);
    EXPECT_EQ(Bounds(list), "0,0 " + std::to_string(300 - flat.GetViewport().getScrollBarThickness()) + "x1");
}

TEST_F(ZoomableTest, AdaptToChildrenHeightFollowsTheContentUpToTheCeiling)
{
    ASSERT_FALSE(Build(R"(adapt-to-children-height="1" max-height="150")").Failed());
    ZoomableComponent& zoomable = Zoomable();
    // Called by hand after each change of the content. The content is 200 high, so the ceiling of
    // 150 decides here; at 80 below, the content's own height does.
    zoomable.UpdateContentBounds();
    EXPECT_EQ(zoomable.getHeight(), 150);
    Content().setSize(Content().getWidth(), 80);
    zoomable.UpdateContentBounds();
    EXPECT_EQ(zoomable.getHeight(), 80);

    ViewFixture view;
    ASSERT_FALSE(view.Build(R"(<rootnode><components><zoomablecomponent title="Z" x="0" y="0" w="200" h="100" attached_comp="C" adapt-to-children-height="1"><smartcomponent title="C" check-bounds="0" x="0" y="0" w="400" h="200"/></zoomablecomponent></components></rootnode>)").Failed());
    auto& noCeiling = FindBuilt<ZoomableComponent>(*view.mBuilder, "Z");
    // A missing max-height does not mean unlimited: the ceiling is then 0 and the component
    // collapses, although its content is 200 high.
    noCeiling.UpdateContentBounds();
    EXPECT_EQ(noCeiling.getHeight(), 0) << "no max-height: a ceiling of 0";
}

TEST_F(ZoomableTest, HeadersShortenTheScrollbarsAndFollowTheScrolling)
{
    ASSERT_FALSE(Build(R"(scrollbar-width="10")",
                       R"(<zoomableheader title="Top" fixed-edge="top" check-bounds="0" x="0" y="0" w="400" h="20"/><zoomableheader title="Left" fixed-edge="left" check-bounds="0" x="0" y="0" w="30" h="200"/>)")
                     .Failed());
    ZoomableComponent& zoomable = Zoomable();
    auto& top = FindBuilt<ZoomableHeader>(*mView.mBuilder, "Top");
    auto& left = FindBuilt<ZoomableHeader>(*mView.mBuilder, "Left");
    // Headers are listed in XML order.
    EXPECT_EQ(zoomable.GetHeaders(), (std::vector<ZoomableHeader*> { &top, &left }));
    EXPECT_EQ(top.getParentComponent(), &zoomable.GetViewport());
    zoomable.setSize(200, 100);
    // JUCE calls resized() only when the size really changes. The component is already 200x100, so
    // the layout has to be run explicitly for the headers to be taken into account.
    zoomable.resized();

    auto& viewport = zoomable.GetViewport();
    // The top header is 20 high, so the vertical bar starts at 20 and keeps 100 - 20 = 80. The
    // left header is 30 wide, so the horizontal bar starts at 30 and keeps 200 - 30 = 170.
    EXPECT_EQ(viewport.getVerticalScrollBar().getY(), 20);
    EXPECT_EQ(viewport.getVerticalScrollBar().getHeight(), 80);
    EXPECT_EQ(viewport.getHorizontalScrollBar().getX(), 30);
    EXPECT_EQ(viewport.getHorizontalScrollBar().getWidth(), 170);

    // Each header follows one axis: the top one takes the -40 across and ignores the 50 down, the
    // left one the reverse.
    viewport.setViewPosition(40, 50);
    EXPECT_EQ(Bounds(top), "-40,0 400x20") << "scrolls along, stays put across";
    EXPECT_EQ(Bounds(left), "0,-50 30x200");
}

TEST_F(ZoomableTest, AHeaderDestroyedFirstLeavesTheViewport)
{
    ASSERT_FALSE(Build({}, R"(<zoomableheader title="Top" fixed-edge="top" check-bounds="0" x="0" y="0" w="400" h="20"/>)").Failed());
    ZoomableComponent& zoomable = Zoomable();
    auto& top = FindBuilt<ZoomableHeader>(*mView.mBuilder, "Top");
    ASSERT_TRUE(zoomable.GetViewport().HasListener(&top));
    // Taken as the listener type while the header still exists. After the deletion it serves just
    // as an address to search for and is not dereferenced here; the reference top must not be used
    // any more.
    const CorvellViewport::IListener* gone = &top;
    zoomable.DeleteChild(&top);
    EXPECT_TRUE(zoomable.GetHeaders().empty());
    EXPECT_FALSE(zoomable.GetViewport().HasListener(gone));
    // Scrolling and re-laying out reach no dead header.
    zoomable.GetViewport().setViewPosition(30, 40);
    // The view was at 40 of 200 - 100 = 100, a proportion of 0.4. The new range is 200 - 90 = 110,
    // and 0.4 * 110 = 44.
    zoomable.setSize(180, 90);
    EXPECT_EQ(zoomable.GetViewport().getViewPositionY(), 44) << "the same proportion of the new range";

    // The other way round: the zoomable component goes with its headers.
    ViewFixture view;
    ASSERT_FALSE(view.Build(R"(<rootnode><components><zoomablecomponent title="Z" x="0" y="0" w="200" h="100" attached_comp="C"><smartcomponent title="C" check-bounds="0" x="0" y="0" w="400" h="200"/><zoomableheader title="H" fixed-edge="bottom" check-bounds="0" x="0" y="180" w="400" h="20"/></zoomablecomponent></components></rootnode>)").Failed());
    // There is nothing to compare afterwards: the check is that viewport, headers and content can
    // be torn down together without touching one another after destruction.
    view.mRoot->DeleteAllChildren();
}

TEST_F(ZoomableTest, SoftwareRenderShowsTheScrollbarBandAndTheHeader)
{
    // Thumb and background share one red, so a probe inside the bar is red whichever part it hits,
    // and switching autohide off keeps the vertical bar drawn.
    ASSERT_FALSE(Build(R"(scrollbar-width="10" scrollbar-bg-color="FFFF0000" scrollbar-color="FFFF0000" v-scrollbar-autohide="0")",
                       R"(<zoomableheader title="Top" fixed-edge="top" check-bounds="0" x="0" y="0" w="100" h="20" bg-color="FF00FF00"/>)")
                     .Failed());
    ZoomableComponent& zoomable = Zoomable();
    zoomable.resized();
    zoomable.GetViewport().setViewPosition(30, 0);
    const juce::Image image = PaintOverBlack(zoomable);
    const juce::Colour red(0xFFFF0000u);
    const juce::Colour green(0xFF00FF00u);
    // The bar is 10 wide, so x = 195 is in the middle of its column of 190 to 200. It starts below
    // the 20 pixel header: y = 10 is above it and y = 30 is on it.
    EXPECT_NE(image.getPixelAt(195, 10), red) << "the vertical bar leaves the header's band";
    EXPECT_EQ(image.getPixelAt(195, 30), red) << "the thumb, below the band's start";
    // The header is 100 wide and scrolled by 30, so it covers x from -30 to 70: the probe at 5
    // lies on it and the one at 80 lies past its end.
    EXPECT_EQ(image.getPixelAt(5, 10), green) << "the header, scrolled by 30";
    EXPECT_NE(image.getPixelAt(80, 10), green);
}

} // namespace
