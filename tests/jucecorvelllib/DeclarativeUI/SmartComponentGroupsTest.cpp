/*
 * Checks how mouse and drag groups turn component events into enter and exit reports. Mouse events
 * go straight to the group's helper, which holds them until its pending update runs; only the net
 * change between two updates reaches the hooks or signals, so moving between children is silent.
 * The tests run that update by hand. The drag group reports at once, on the first enter and on the
 * exit or drop.
 */
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/DropComponentMouseGroup.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponentMouseGroup.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponentOver.h"

#include <gtest/gtest.h>

namespace KeystrandTest
{
namespace
{

using Corvell::JuceCorvellLib::MouseEnterGroup;
using Strings = std::vector<std::string>;

class MouseGroupTest : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI mJuce;
};

/** A group recording its hooks as "entered x,y" / "exited x,y". */
class RecordingGroup : public SmartComponent, public MouseEnterGroup
{
public:
    // SmartComponent is the first base, so it is fully built when MouseEnterGroup is given a
    // reference to it.
    RecordingGroup() : SmartComponent("group"), MouseEnterGroup(static_cast<SmartComponent&>(*this))
    {
        setBounds(0, 0, 100, 100);
        auto child = std::make_unique<SmartComponent>("child");
        child->setBounds(10, 10, 50, 50);
        // The raw pointer is taken before the move because the unique_ptr is empty afterwards;
        // JUCE's addAndMakeVisible does not take ownership, so AddOwnedChild has to.
        mChild = child.get();
        addAndMakeVisible(mChild);
        AddOwnedChild(std::move(child));
        auto grandchild = std::make_unique<SmartComponent>("grandchild");
        grandchild->setBounds(5, 5, 20, 20);
        mGrandchild = grandchild.get();
        mChild->addAndMakeVisible(mGrandchild);
        mChild->AddOwnedChild(std::move(grandchild));
    }

    void MouseEnteredGroup(const juce::MouseEvent& e) override { mHooks.push_back("entered " + Where(e)); }
    void MouseExitedGroup(const juce::MouseEvent& e) override { mHooks.push_back("exited " + Where(e)); }

    // The position is relative to the given component, not to the group, as for a real child under
    // the mouse.
    void Enter(juce::Component& on, float x = 1, float y = 1) { GetHelper().mouseEnter(MouseAt(on, x, y)); }
    void Exit(juce::Component& on, float x = 1, float y = 1) { GetHelper().mouseExit(MouseAt(on, x, y)); }
    // Runs a pending update at once and does nothing when none is pending, so no message loop is
    // needed.
    void Flush() { GetHelper().handleUpdateNowIfNeeded(); }

    static std::string Where(const juce::MouseEvent& e)
    {
        return std::to_string(e.getPosition().x) + "," + std::to_string(e.getPosition().y);
    }

    SmartComponent* mChild = nullptr;
    SmartComponent* mGrandchild = nullptr;
    Strings mHooks;
};

TEST_F(MouseGroupTest, CrossingChildBordersInOneBatchReportsNothing)
{
    RecordingGroup group;
    group.Enter(group);
    group.Flush();
    // The exit and the following enter fall into one batch, so the mouse counts as still inside; a
    // Flush between them would report a leave.
    group.Exit(group);
    group.Enter(*group.mChild);
    group.Flush();
    group.Exit(*group.mChild);
    group.Enter(*group.mGrandchild);
    group.Flush();
    group.Exit(*group.mGrandchild, 2, 3);
    group.Flush();
    // The exit is relative to the group: grandchild (2,3) + child offset (10,10) + (5,5).
    EXPECT_EQ(group.mHooks, (Strings {"entered 1,1", "exited 17,18"}));
}

TEST_F(MouseGroupTest, EnterAndLeaveBeforeTheUpdateReportsNothing)
{
    RecordingGroup group;
    group.Enter(group);
    group.Exit(group);
    group.Flush();
    EXPECT_TRUE(group.mHooks.empty());
    EXPECT_FALSE(group.IsMouseInGroup());
}

TEST_F(MouseGroupTest, DestroyedWithAnUpdatePendingCallsNoHook)
{
    auto group = std::make_unique<RecordingGroup>();
    group->Enter(*group);
    // Without a pending update the destruction below would prove nothing.
    EXPECT_TRUE(group->GetHelper().isUpdatePending());
    group.reset(); // must not crash nor call a hook of a destroyed object
    SUCCEED();
}

TEST_F(MouseGroupTest, MouseGroupSignalsAndDisableSlot)
{
    SmartComponentMouseGroup group("hover");
    group.setBounds(0, 0, 50, 50);
    SignalRecorder signals(group, {"MouseEnterVoid", "MouseExitVoid", "MouseIsOverGroup"});
    SShared shared;
    // Initialisation sends the current state once, so listeners start from 0; taking it here keeps
    // it out of the later lists.
    group.InitAfterAllGUILoaded(shared);
    EXPECT_EQ(signals.Take(), (Strings {"MouseIsOverGroup(0)"}));

    // The update runs after the enter as well as after the exit; in one batch the two would cancel
    // out and send nothing.
    auto cycle = [&group] {
        group.GetHelper().mouseEnter(MouseAt(group));
        group.GetHelper().handleUpdateNowIfNeeded();
        group.GetHelper().mouseExit(MouseAt(group));
        group.GetHelper().handleUpdateNowIfNeeded();
    };
    cycle();
    EXPECT_EQ(signals.Take(), (Strings {"MouseEnterVoid()", "MouseIsOverGroup(1)", "MouseExitVoid()",
                                        "MouseIsOverGroup(0)"}));
    auto disable = GetSlotOf<void(int)>(group, "DisableMouseEvents");
    ASSERT_TRUE(disable);
    disable(1);
    cycle();
    EXPECT_TRUE(signals.Take().empty());
    disable(0);
    cycle();
    EXPECT_EQ(signals.Take().size(), 4u);

    // The base's signals and slots are still there.
    RegistryEntry entry;
    EXPECT_TRUE(group.GetSignal("MouseHover", entry));
    EXPECT_TRUE(group.GetSlot("SetText", entry));
}

TEST_F(MouseGroupTest, DropGroupFollowsDragEnterExitAndDrop)
{
    DropComponentMouseGroup drop("drop");
    SignalRecorder signals(drop, {"ItemDragEnterVoid", "ItemDragExitVoid", "ItemDragIsOverGroup"});
    juce::Component source;
    // The toolkit's exit and drop carry the point where the drag started in its source.
    const juce::DragAndDropTarget::SourceDetails started({}, &source, {4, 5});
    const Strings enter {"ItemDragEnterVoid()", "ItemDragIsOverGroup(1)"};
    const Strings leave {"ItemDragExitVoid()", "ItemDragIsOverGroup(0)"};

    drop.itemDragEnter(started);
    // A repeated enter or exit must send nothing more: the list holds one pair for two calls.
    drop.itemDragEnter(started);
    EXPECT_EQ(signals.Take(), enter);
    drop.itemDragExit(started);
    EXPECT_FALSE(drop.IsDragOver());
    drop.itemDragExit(started);
    EXPECT_EQ(signals.Take(), leave);

    // A drop sends no exit: the next drag is an enter again.
    drop.itemDragEnter(started);
    // The drop itself sends the leaving signals, so the whole run is enter, leave, enter: six
    // entries.
    drop.itemDropped(started);
    EXPECT_FALSE(drop.IsDragOver());
    drop.itemDragEnter(started);
    Strings expected = enter;
    expected.insert(expected.end(), leave.begin(), leave.end());
    expected.insert(expected.end(), enter.begin(), enter.end());
    EXPECT_EQ(signals.Take(), expected);
    EXPECT_TRUE(drop.isInterestedInDragSource(started));
}

} // namespace
} // namespace KeystrandTest
