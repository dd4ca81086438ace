/*
 * Drives a ClickAndDragSelector with synthetic mouse events and checks how one press and drag
 * spreads over the members of its group. Each test builds a view from XML text, then sends press,
 * drags and release to the pressed component alone; the selector has to work out which member lies
 * under the pointer. Buttons take over the state the press produced, while faders and sliders are
 * handed the drag itself, so those tests also read the parameter events and mouse-ups recorded
 * along the way. The remaining tests cover refused XML and a group that loses a member.
 */
#include "tests/jucecorvelllib/actions/ActionsTestSupport.h"
#include "tests/jucecorvelllib/actions/BuildErrorCases.h"
#include "tests/support/LogCapture.h"

#include "jucecorvelllib/src/actions/ClickAndDragSelector.h"
#include "jucecorvelllib/src/widgets/sliders/ISlider.h"
#include "jucecorvelllib/src/widgets/sliders/Slider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::ISlider;
using Corvell::JuceCorvellLib::Slider;

/** An event of `origin` with the pointer at `at` and the press at `press`, both in the
    coordinates of `frame` (the group's parent). */
juce::MouseEvent At(juce::Component& origin, juce::Component& frame, juce::Point<int> at, juce::Point<int> press,
                    juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    // Positions are converted into the coordinates of `origin`, because a component receives its
    // drags in its own space even when the pointer has left it. With b4 at x 150 as origin, the
    // row point (20, 20) over b1 becomes (-130, 20).
    const juce::Point<float> local = origin.getLocalPoint(&frame, at).toFloat();
    const juce::Point<float> down = origin.getLocalPoint(&frame, press).toFloat();
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    // `origin` is passed as both event component and original component, as in a drag that stays
    // with the pressed component. The press position travels separately from the current one, so
    // each event carries the start of its gesture.
    return juce::MouseEvent(source, local, mods, juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                            juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &origin, &origin,
                            juce::Time(), down, juce::Time(), 1, false);
}

/** Counts the mouse-ups every component it listens to receives. */
class MouseUpCounter : public ISmartComponentListener
{
public:
    void onSmartComponentMouseUp(SmartComponent* component, const juce::MouseEvent&) override
    {
        // The entry is created at zero on the first mouse-up, so a component that received none is
        // absent from the map. Comparing the whole map therefore also proves that no other
        // listened component got a mouse-up.
        ++mUps[component->getName().toStdString()];
    }
    std::map<std::string, int> mUps;
};

// Eight buttons b1 to b8, 40 px wide at a pitch of 50: the zero-based button i covers x from 50 *
// i to 50 * i + 40. The tests rely on this when they aim at 50 * i + 20, the middle of a button.
std::string ButtonRow()
{
    std::string row = R"(<smartcomponent title="row" x="0" y="0" w="400" h="50">)";
    for (int i = 0; i < 8; ++i)
        row += R"(<test-button title="b)" + std::to_string(i + 1) + R"(" x=")" + std::to_string(50 * i)
               + R"(" y="0" w="40" h="40" alpha-hit-test="0" istrigonmousedown="1"/>)";
    return row + "</smartcomponent>";
}

// Numbering starts at 1 to match the titles in the component rows: prefix "b" with count 2 gives
// children b1 and b2. The parent must hold a component for each name, or the build fails.
std::string Members(const std::string& prefix, int count)
{
    std::string members;
    for (int i = 1; i <= count; ++i)
        members += R"(<children component=")" + prefix + std::to_string(i) + R"("/>)";
    return members;
}

// One character per button with b1 leftmost, the same layout as the initial and final strings of
// the sweep cases.
std::string States(ActionsView& view)
{
    std::string states;
    for (int i = 1; i <= 8; ++i)
        states += view.Find<Button>("b" + std::to_string(i)).GetToggleState() ? '1' : '0';
    return states;
}

TEST(ClickAndDragSelectorTest, SweepingOverButtonsGivesThemThePressedButtonsState)
{
    // `mPressed` and `mSweep` are zero-based while titles start at 1, so index 3 is b4. `mChanges`
    // counts only buttons switched by the drag; the pressed one is switched by its own press and
    // left out.
    struct Case
    {
        const char* mInitial;
        int mPressed;
        std::vector<int> mSweep;
        const char* mFinal;
        size_t mChanges;
    };
    // In the last case b4 is switched on by the press, then the sweep switches b3, b2, b1 and
    // finally b5: four changes. Passing b2, b3 and b4 again on the way back adds none, since they
    // already hold the drag value.
    const std::vector<Case> cases {
        { "00000000", 0, { 1, 2, 3, 4, 5, 6, 7 }, "11111111", 7 },
        { "00100000", 0, { 1, 2, 3, 4, 5, 6, 7 }, "11111111", 6 },  // one already on is left alone
        { "11111111", 0, { 1, 2, 3, 4, 5, 6, 7 }, "00000000", 7 },  // the press cleared the first
        { "00000000", 3, { 2, 1, 0, 1, 2, 3, 4 }, "11111000", 4 },  // going back changes nothing
    };
    for (const Case& test : cases)
    {
        ActionsView view;
        const ViewBuildResult built = view.Build(ButtonRow(),
            R"(<click_and_drag_selector title="sel" parent-name="row">)" + Members("b", 8) + "</click_and_drag_selector>");
        ASSERT_FALSE(built.Failed()) << built.mError;
        for (int i = 0; i < 8; ++i)
            view.Find<Button>("b" + std::to_string(i + 1)).SetToggleState(test.mInitial[i] == '1');
        auto& row = view.Find<SmartComponent>("row");
        auto& origin = view.Find<Button>("b" + std::to_string(test.mPressed + 1));
        const juce::Point<int> press(50 * test.mPressed + 10, 10);

        // Capture starts after the initial states are set, so the counts below cover the gesture
        // alone.
        LogCapture log({ "gui debug" });
        origin.mouseDown(At(origin, row, press, press));
        // The buttons trigger on mouse down, so the pressed one has already toggled here and the
        // drag value is its new state: a button that was on gives 0, one that was off gives 1.
        EXPECT_EQ(view.Find<ClickAndDragSelector>("sel").GetDragValue(), test.mInitial[test.mPressed] == '1' ? 0.0f : 1.0f);
        // Every drag goes to the pressed button, even when the point lies over another one;
        // finding that other button is the selector's work.
        for (int index : test.mSweep)
            origin.mouseDrag(At(origin, row, { 50 * index + 20, 20 }, press));
        origin.mouseUp(At(origin, row, { 50 * test.mSweep.back() + 20, 20 }, press));

        EXPECT_EQ(States(view), test.mFinal) << test.mInitial;
        EXPECT_EQ(log.Count("Drag on button " + origin.getName().toStdString() + "->"), test.mChanges) << log.AllLines();
        EXPECT_EQ(log.Count("ClickAndDragSelector.cpp:"), 1u) << "the press logs with its position";
        EXPECT_TRUE(log.HasLine("gui", "debug", "Click on button " + origin.getName().toStdString()
                                                    + " on the ClickAndDragSelector : "));
    }
}

/** Every write of parameter `id` in `events` lies inside its one gesture; false otherwise. */
::testing::AssertionResult OneGestureAround(const std::vector<std::string>& events, int id)
{
    // The leading space here and the trailing one in the "perform" test keep ids apart: "perform 1
    // " does not match a write of parameter 10. Begin and end events are compared whole.
    const std::string key = " " + std::to_string(id);
    int begins = 0, ends = 0;
    bool open = false;
    for (const std::string& event : events)
    {
        if (event == "begin" + key)
            ++begins, open = true;
        else if (event == "end" + key)
            ++ends, open = false;
        else if (event.rfind("perform" + key + " ", 0) == 0 && !open)
            return ::testing::AssertionFailure() << "write outside a gesture: " << event;
    }
    // Exactly one pair is required, so a parameter without any gesture fails as well. Whether a
    // value was written is not looked at here; the callers check the values themselves.
    if (begins != 1 || ends != 1)
        return ::testing::AssertionFailure() << begins << " begins, " << ends << " ends of " << id;
    return ::testing::AssertionSuccess();
}

/** Four vertical faders 20 px wide with 10 px gaps, bound to parameters 1 to 4, in "bank"
    at y 100 of the root. */
class FaderSweep : public ::testing::Test
{
protected:
    // The faders cover x 0 to 20, 30 to 50, 60 to 80 and 90 to 110 of the bank. The bank sits at y
    // 100 of the root, so mixing up root and bank coordinates would show in the results.
    void SetUp() override
    {
        std::string bank = R"(<smartcomponent title="bank" x="0" y="100" w="200" h="100">)";
        for (int i = 1; i <= 4; ++i)
        {
            mView.mModel.mParameters[i].mName = "Level" + std::to_string(i);
            bank += R"(<fader title="f)" + std::to_string(i) + R"(" param=")" + std::to_string(i)
                    + R"(" style="kVerticalFader" x=")" + std::to_string(30 * (i - 1))
                    + R"(" y="0" w="20" h="100" istrigonmousedown="1"/>)";
        }
        const ViewBuildResult built = mView.Build(bank + "</smartcomponent>",
            R"(<click_and_drag_selector title="sel" parent-name="bank">)" + Members("f", 4) + "</click_and_drag_selector>");
        ASSERT_FALSE(built.Failed()) << built.mError;
        for (int i = 1; i <= 4; ++i)
            Fader(i).AddListener(&mUps);
        // Drops whatever building the view recorded, so that each test sees only the events of its
        // own gestures.
        mView.mModel.mEvents.clear();
    }

    Slider& Fader(int i) { return mView.Find<Slider>("f" + std::to_string(i)); }
    SmartComponent& Bank() { return mView.Find<SmartComponent>("bank"); }
    // Reads the parameter model rather than the fader, which shows that the drag got as far as the
    // parameter.
    float Value(int i) { return mView.mModel.mParameters[i].mValue; }

    ::testing::AssertionResult OneGestureAround(int id) { return ::OneGestureAround(mView.mModel.mEvents, id); }

    ActionsView mView;
    MouseUpCounter mUps;
};

TEST_F(FaderSweep, TheDragIsHandedToTheFaderUnderThePointerOrOnThePressRow)
{
    EXPECT_FALSE(Fader(1).IsUnboundedDrag());
    Slider& origin = Fader(3);
    const juce::Point<int> press(70, 50);
    origin.mouseDown(At(origin, Bank(), press, press));
    // A fader's value is 1 - y / 100, held within 0 to 1. The path goes to fader 2 (0.8), into the
    // gap at x 25 where fader 2 follows to 0.7, above the bank where x 10 at the press row's y 50
    // finds fader 1 (1.0), and back to fader 3 (0.4).
    const std::vector<juce::Point<int>> path { { 40, 20 }, { 25, 30 }, { 10, -30 }, { 70, 60 } };
    for (const juce::Point<int> point : path)
        origin.mouseDrag(At(origin, Bank(), point, press));
    auto& selector = mView.Find<ClickAndDragSelector>("sel");
    // Still true with the pointer back on the fader first pressed: returning there does not undo
    // the handover.
    EXPECT_TRUE(selector.IsHandedOver());
    origin.mouseUp(At(origin, Bank(), path.back(), press));

    EXPECT_NEAR(Value(1), 1.0f, 1e-4f) << "above the bank the press row selects by column";
    EXPECT_NEAR(Value(2), 0.7f, 1e-4f) << "in a gap the fader last reached keeps the gesture";
    EXPECT_NEAR(Value(3), 0.4f, 1e-4f) << "back on the first fader it is pressed again";
    EXPECT_EQ(Value(4), 0.0f);
    // Fader 3 is pressed, left and reached again, yet must show a single begin and end, with its
    // last write between them.
    for (int id : { 1, 2, 3 })
        EXPECT_TRUE(OneGestureAround(id));
    EXPECT_EQ(mUps.mUps, (std::map<std::string, int> { { "f1", 1 }, { "f2", 1 }, { "f3", 1 } }));
    EXPECT_FALSE(selector.IsHandedOver());
    // -1 marks that no gesture is running; it lies outside the 0 to 1 range of real drag values.
    EXPECT_EQ(selector.GetDragValue(), -1.0f);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(Fader(i).mHideTooltipOnExit);
}

TEST_F(FaderSweep, ShiftKeepsTheFaderLastReachedAndANewGestureStartsFromItsOwnPress)
{
    Slider& origin = Fader(1);
    const juce::Point<int> press(10, 50);
    origin.mouseDown(At(origin, Bank(), press, press));
    origin.mouseDrag(At(origin, Bank(), { 40, 20 }, press));
    // The point (100, 80) lies over fader 4, but with Shift held fader 2 keeps the drag and moves
    // to 1 - 80 / 100 = 0.2. The release that follows comes without Shift at the same point and
    // must not switch faders either.
    origin.mouseDrag(At(origin, Bank(), { 100, 80 }, press, juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier
                                                                                | juce::ModifierKeys::shiftModifier)));
    origin.mouseUp(At(origin, Bank(), { 100, 80 }, press));
    EXPECT_NEAR(Value(2), 0.2f, 1e-4f);
    EXPECT_EQ(Value(4), 0.0f) << "the fader under the pointer is not taken with Shift";
    EXPECT_TRUE(OneGestureAround(2));

    // The host value equals what a press at y 75 gives, 1 - 75 / 100 = 0.25. It differs from the
    // 0.2 left on fader 2, so a drag value carried over from the earlier gesture would be noticed.
    mView.mModel.HostChange(4, 0.25f);
    Fader(4).mouseDown(At(Fader(4), Bank(), { 100, 75 }, { 100, 75 }));
    EXPECT_FLOAT_EQ(mView.Find<ClickAndDragSelector>("sel").GetDragValue(), 0.25f);
    Fader(4).mouseUp(At(Fader(4), Bank(), { 100, 75 }, { 100, 75 }));
}

TEST_F(FaderSweep, AMouseUpSlotThatThrowsStillEndsTheGesture)
{
    Slider& origin = Fader(1);
    const juce::Point<int> press(10, 50);
    origin.mouseDown(At(origin, Bank(), press, press));
    origin.mouseDrag(At(origin, Bank(), { 40, 20 }, press));
    RegistryEntry entry;
    ASSERT_TRUE(Fader(2).GetSignal("MouseUpVoid", entry));
    // The registry entry holds a type-erased pointer to the signal, and the cast must name its
    // exact type or it throws. The slot sits on fader 2, which holds the gesture at release, not
    // on the fader that receives the mouse-up.
    boost::signals2::scoped_connection thrower =
        boost::any_cast<boost::signals2::signal<void()>*>(entry.value)->connect([] { throw std::runtime_error("slot failed"); });
    // The exception has to pass through the selector and out of the pressed fader's mouse-up; the
    // checks after it show that the gesture state was reset on the way.
    EXPECT_THROW(origin.mouseUp(At(origin, Bank(), { 40, 20 }, press)), std::runtime_error);
    thrower.disconnect();
    auto& selector = mView.Find<ClickAndDragSelector>("sel");
    EXPECT_FALSE(selector.IsHandedOver());
    EXPECT_EQ(selector.GetDragValue(), -1.0f);

    // The next gesture hands over and ends as usual.
    mUps.mUps.clear();
    // Both records are emptied so that the interrupted gesture cannot add to the counts of the
    // next one.
    mView.mModel.mEvents.clear();
    Slider& next = Fader(3);
    const juce::Point<int> nextPress(70, 50);
    next.mouseDown(At(next, Bank(), nextPress, nextPress));
    next.mouseDrag(At(next, Bank(), { 100, 20 }, nextPress));
    next.mouseUp(At(next, Bank(), { 100, 20 }, nextPress));
    EXPECT_EQ(mUps.mUps, (std::map<std::string, int> { { "f3", 1 }, { "f4", 1 } }));
    EXPECT_TRUE(OneGestureAround(4));
}

TEST(ClickAndDragSelectorTest, LevelSlidersAreHandedOverWithTheSameRules)
{
    ActionsView view;
    std::string bank = R"(<smartcomponent title="bank" x="0" y="0" w="200" h="100">)";
    for (int i = 1; i <= 3; ++i)
        bank += R"(<slider title="s)" + std::to_string(i) + R"(" type="fader" param=")" + std::to_string(i)
                + R"(" fader-size="4" x=")" + std::to_string(30 * (i - 1)) + R"(" y="0" w="20" h="100" istrigonmousedown="1"/>)";
    const ViewBuildResult built = view.Build(bank + "</smartcomponent>",
        R"(<click_and_drag_selector title="sel" parent-name="bank">)" + Members("s", 3) + "</click_and_drag_selector>");
    ASSERT_FALSE(built.Failed()) << built.mError;
    MouseUpCounter ups;
    for (int i = 1; i <= 3; ++i)
    {
        EXPECT_FALSE(view.Find<ISlider>("s" + std::to_string(i)).mUnboundedDrag);
        view.Find<ISlider>("s" + std::to_string(i)).AddListener(&ups);
    }
    view.mModel.mEvents.clear();

    auto& bankComponent = view.Find<SmartComponent>("bank");
    auto& origin = view.Find<ISlider>("s3");
    const juce::Point<int> press(70, 50);
    origin.mouseDown(At(origin, bankComponent, press, press));
    for (const juce::Point<int> point : std::vector<juce::Point<int>> { { 40, 20 }, { 10, -30 } })
        origin.mouseDrag(At(origin, bankComponent, point, press));
    origin.mouseUp(At(origin, bankComponent, { 10, -30 }, press));

    // The value is 1 - 20 / 100 over the full height of 100; the `fader-size` of 4 does not shift
    // it. Slider 1 is reached above the bank through the press row and ends at the top of its
    // range.
    EXPECT_NEAR(view.mModel.mParameters[2].mValue, 0.8f, 1e-4f);
    EXPECT_NEAR(view.mModel.mParameters[1].mValue, 1.0f, 1e-4f);
    EXPECT_EQ(ups.mUps, (std::map<std::string, int> { { "s1", 1 }, { "s2", 1 }, { "s3", 1 } }));
    for (int id : { 1, 2, 3 })
        EXPECT_TRUE(OneGestureAround(view.mModel.mEvents, id)) << ::testing::PrintToString(view.mModel.mEvents);
    EXPECT_TRUE(view.Find<ISlider>("s2").mHideTooltipOnExit);
}

TEST(ClickAndDragSelectorTest, CreationErrorsKeepTheirTextsAndOtherElementsAreSkipped)
{
    // Each node breaks one requirement: no parent name, an unknown parent, a child outside the
    // parent, a button that does not trigger on mouse down, and a child entry without a component.
    const BuildErrorCase cases[] = {
        { R"(<click_and_drag_selector title="sel"/>)", "Attribute (parent-name) required not defined" },
        { R"(<click_and_drag_selector title="sel" parent-name="nowhere"/>)",
          "Parentcomponent nowhere not found for ClickAndDragSelector sel" },
        { R"(<click_and_drag_selector title="sel" parent-name="row"><children component="outsider"/>
             </click_and_drag_selector>)", "Child component outsider not found for ClickAndDragSelector sel" },
        { R"(<click_and_drag_selector title="sel" parent-name="row"><children component="plain"/>
             </click_and_drag_selector>)",
          "Button plain should be istrigonmousedown=\"1\" to be used on ClickAndDragSelector" },
        { R"(<click_and_drag_selector title="sel" parent-name="row"><children/></click_and_drag_selector>)",
          "Attribute (component) required not defined" },
    };
    // "outsider" exists in the view and triggers on mouse down, but stands beside the row, so its
    // error shows that children are looked up within the parent only.
    const std::string components = R"(<smartcomponent title="row" x="0" y="0" w="400" h="50">
            <test-button title="b1" x="0" y="0" w="40" h="40" istrigonmousedown="1"/>
            <test-button title="plain" x="50" y="0" w="40" h="40"/></smartcomponent>
            <test-button title="outsider" x="0" y="60" w="40" h="40" istrigonmousedown="1"/>)";
    ExpectBuildErrors(components, cases, "sel");

    // Only `children` elements are read as members: the `member` element names a component that
    // does not exist, yet the build succeeds and the group holds b1 alone.
    ActionsView view;
    const ViewBuildResult built = view.Build(components, R"(<click_and_drag_selector title="sel" parent-name="row">
            <member component="ghost"/><children component="b1"/></click_and_drag_selector>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    EXPECT_EQ(view.Find<ClickAndDragSelector>("sel").GetChildren().size(), 1u);
}

TEST(ClickAndDragSelectorTest, ADestroyedMemberEndsTheGroupAndLaterDragsAreIgnored)
{
    ActionsView view;
    ASSERT_FALSE(view.Build(ButtonRow(),
        R"(<click_and_drag_selector title="sel" parent-name="row">)" + Members("b", 8) + "</click_and_drag_selector>")
                     .Failed());
    auto& selector = view.Find<ClickAndDragSelector>("sel");
    auto& row = view.Find<SmartComponent>("row");
    // Deleting one member empties the whole group and clears its parent, so the selector holds no
    // pointer to the deleted button. The other seven buttons stay in the row but no longer belong
    // to a group.
    row.DeleteChild(&view.Find<Button>("b8"));
    EXPECT_TRUE(selector.GetChildren().empty());
    EXPECT_EQ(selector.GetParent(), nullptr);

    auto& origin = view.Find<Button>("b1");
    const juce::Point<int> press(10, 10);
    origin.mouseDown(At(origin, row, press, press));
    // The point (70, 20) lies over b2, which covers x 50 to 90; with the group intact this drag
    // would switch it on. The press on b1 still toggles that button, as this needs no group.
    origin.mouseDrag(At(origin, row, { 70, 20 }, press));
    origin.mouseUp(At(origin, row, { 70, 20 }, press));
    EXPECT_TRUE(origin.GetToggleState());
    EXPECT_FALSE(view.Find<Button>("b2").GetToggleState()) << "no parent to find the button under the pointer in";
}

} // namespace
