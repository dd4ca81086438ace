/*
 * Checks how nodes are put into groups and taken out again, by clicks on their members, by slots
 * and by host changes. A node's group is held in its parameter, its members show it through their
 * border, and the dispatcher reports changes as signals. Fixture builds the view and then attaches
 * a recorder to those signals. Tests call Take to drop what has piled up before the action they
 * examine. To make members clickable, EditModeChanged must be sent first and
 * CurrentGroupNumberChanged after it.
 */
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/actions/BuildErrorCases.h"
#include "tests/jucecorvelllib/actions/ValueActionsTestSupport.h"

#include "jucecorvelllib/src/actions/GroupDispatcher.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::GroupDispatcher;

// These ids appear as plain numbers in the param attributes of kDispatcher and have to stay in
// step with them.
constexpr std::int32_t kNode1 = 20, kNode2 = 21, kNode3 = 22;

const std::string kMembers = R"(
    <smartcomponent title="m1" x="0" y="0" w="20" h="20"/>
    <smartcomponent title="m2a" x="20" y="0" w="20" h="20"/>
    <smartcomponent title="m2b" x="40" y="0" w="20" h="20"/>
    <smartcomponent title="m3" x="60" y="0" w="20" h="20"/>
    <smartcomponent title="shared" x="80" y="0" w="20" h="20"/>)";

// Signals and slots count the nodes from 0 in this order, so node "two" is 1 in GroupChanged(1,2).
// Node "two" has two members, and "shared" belongs to both "one" and "three".
const std::string kDispatcher = R"(<group_dispatcher title="g">
    <node name="one" param="20"><component name="m1"/><component name="shared"/></node>
    <node name="two" param="21"><component name="m2a"/><component name="m2b"/></node>
    <node name="three" param="22"><component name="m3"/><component name="shared"/></node>
    </group_dispatcher>)";

bool RunIntSlot(Slots& target, const std::string& name, int value)
{
    RegistryEntry entry;
    if (!target.GetSlot(name, entry))
        return false;
    // any_cast needs the exact stored type and throws for any other, so this works for slots held
    // as std::function<void(int)> and not for those without an argument.
    boost::any_cast<std::function<void(int)>>(entry.value)(value);
    return true;
}

/** A group parameter value: group k of five. */
float Group(int k)
{
    // Five values spread evenly over 0 to 1: group 1 is 0.25, group 2 is 0.5, group 4 is 1. Group
    // 0 means no group. The divisor holds for parameters of five items, the default of Fixture.
    return static_cast<float>(k) / 4.0f;
}

struct Fixture
{
    explicit Fixture(std::size_t values = 5)
    {
        // Done before the build, because the dispatcher checks the number of values while it is
        // being built.
        for (std::int32_t id : { kNode1, kNode2, kNode3 })
            view.mModel.mParameters[id].mItems.assign(values, "g");
        const ViewBuildResult built = view.Build(kMembers, kDispatcher);
        // A constructor cannot use the ASSERT macros, which return from the function, so a failed
        // build throws and gtest fails the test.
        if (built.Failed())
            throw std::runtime_error(built.mError);
        // The dispatcher exists only after the build, so signals sent during the build are not
        // recorded.
        signals = std::make_unique<SignalRecorder>(
            Dispatcher(), std::vector<std::string> { "GroupChanged", "SelectGroup", "GroupIsNonEmpty", "GroupIsEmpty" });
    }

    GroupDispatcher& Dispatcher() { return view.Find<GroupDispatcher>("g"); }
    SmartComponent& Member(const std::string& name) { return view.Find<SmartComponent>(name); }
    void Click(const std::string& name)
    {
        SmartComponent& member = Member(name);
        // The events go straight to the member, past JUCE's own mouse routing. The point (5, 5)
        // lies inside the 20 by 20 members.
        member.mouseDown(MouseAt(member, 5.0f, 5.0f));
        member.mouseUp(MouseAt(member, 5.0f, 5.0f));
    }
    void Slot(const std::string& name, int value) { ASSERT_TRUE(RunIntSlot(Dispatcher(), name, value)) << name; }
    float Value(std::int32_t id) { return view.mModel.mParameters[id].mValue; }
    /** The member's border as "colour/dash", e.g. "ffec9cf9/-1". */
    std::string Border(const std::string& name)
    {
        // In these tests a grouped node has a dash length of -1 and a colour of its group, an
        // ungrouped one a dash length of 2.
        const auto& border = Member(name).GetBorderPart();
        return border.GetColour().toString().toStdString() + "/" + juce::String(border.GetDashLength()).toStdString();
    }
    bool Emitted(const std::vector<std::string>& lines, const std::string& line)
    {
        // Looks for the line anywhere, so neither the order of the signals nor extra ones matter.
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // Declared before `signals`, so it is destroyed after it and the recorder goes while the
    // dispatcher is still alive.
    ActionsView view;
    std::unique_ptr<SignalRecorder> signals;
};

TEST(GroupDispatcherTest, AClickPutsTheNodeIntoTheCurrentGroupAndASecondTakesItOut)
{
    Fixture f;
    f.Slot("EditModeChanged", 1);
    f.Slot("CurrentGroupNumberChanged", 2);
    f.signals->Take();

    // Clicking one member moves the whole node: its parameter becomes 2 / 4 = 0.5, and the border
    // of m2a changes along with that of m2b.
    f.Click("m2b");
    EXPECT_FLOAT_EQ(f.Value(kNode2), 0.5f);
    std::vector<std::string> lines = f.signals->Take();
    EXPECT_TRUE(f.Emitted(lines, "GroupChanged(1,2)"));
    EXPECT_TRUE(f.Emitted(lines, "GroupIsNonEmpty(2)"));
    EXPECT_EQ(f.Border("m2a"), "ffec9cf9/-1");
    EXPECT_EQ(f.Border("m2b"), "ffec9cf9/-1");
    EXPECT_EQ(f.Dispatcher().GetGroupCount(2), 2); // the recount, then the click's own count

    // The other member of the same node. The node is already in the current group, so the click
    // takes it out, whichever member was hit first.
    f.Click("m2a");
    EXPECT_FLOAT_EQ(f.Value(kNode2), 0.0f);
    lines = f.signals->Take();
    EXPECT_TRUE(f.Emitted(lines, "GroupChanged(1,0)"));
    EXPECT_TRUE(f.Emitted(lines, "GroupIsEmpty(2)"));
    EXPECT_EQ(f.Border("m2a"), "ffffffff/2"); // ungrouped in edit mode
    // Each click is one gesture on the node's parameter.
    EXPECT_EQ(std::count(f.view.mModel.mEvents.begin(), f.view.mModel.mEvents.end(), "begin 21"), 2);
}

TEST(GroupDispatcherTest, AClickWithGroupZeroTakesTheNodeOutOfItsGroup)
{
    Fixture f;
    // Grouping from the host colours the border without edit mode.
    f.view.mModel.HostChange(kNode3, Group(3));
    EXPECT_EQ(f.Border("m3"), "ff46c6f5/-1");
    f.Slot("EditModeChanged", 1);
    // With no group selected, a click can only remove: the node goes from 0.75 to 0.
    f.Slot("CurrentGroupNumberChanged", 0);
    f.Click("m3");
    EXPECT_FLOAT_EQ(f.Value(kNode3), 0.0f);
    EXPECT_TRUE(f.Emitted(f.signals->Take(), "GroupIsEmpty(3)"));
}

TEST(GroupDispatcherTest, AMemberSharedByTwoNodesActsOnTheFirst)
{
    Fixture f;
    f.Slot("CurrentGroupNumberChanged", 1);
    f.Click("shared"); // outside edit mode the members take no click
    EXPECT_FLOAT_EQ(f.Value(kNode1), 0.0f);
    f.Slot("EditModeChanged", 1);
    // The number was already 1, but it is sent again because members turn clickable with the first
    // group number after edit mode starts.
    f.Slot("CurrentGroupNumberChanged", 1);
    f.Click("shared");
    EXPECT_FLOAT_EQ(f.Value(kNode1), 0.25f);
    EXPECT_FLOAT_EQ(f.Value(kNode3), 0.0f);
    f.Click("shared");
    EXPECT_FLOAT_EQ(f.Value(kNode1), 0.0f);
}

TEST(GroupDispatcherTest, ClearingAGroupTakesEveryNodeOutThenTellsOnce)
{
    Fixture f;
    f.view.mModel.HostChange(kNode1, Group(3));
    f.view.mModel.HostChange(kNode3, Group(3));
    // A node in another group, to show that clearing group 3 leaves it at 0.25.
    f.view.mModel.HostChange(kNode2, Group(1));
    f.signals->Take();
    f.Slot("ClearGroupInt", 3);
    EXPECT_FLOAT_EQ(f.Value(kNode1), 0.0f);
    EXPECT_FLOAT_EQ(f.Value(kNode3), 0.0f);
    EXPECT_FLOAT_EQ(f.Value(kNode2), 0.25f);
    const std::vector<std::string> lines = f.signals->Take();
    // Guards the index size() - 2 below, which would wrap around on a shorter list.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "GroupIsEmpty(3)");
    EXPECT_EQ(lines.back(), "SelectGroup(0)");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "SelectGroup(0)"), 1);
    EXPECT_EQ(f.Dispatcher().GetGroupCount(3), 0);

    // "ClearGroup" clears the current group; a group number that is none is refused.
    f.Slot("CurrentGroupNumberChanged", 1);
    ASSERT_TRUE(RunSlot(f.Dispatcher(), "ClearGroup"));
    EXPECT_FLOAT_EQ(f.Value(kNode2), 0.0f);
    f.signals->Take();
    // The groups run from 1 to 4, so 7 must change nothing and send nothing.
    f.Slot("ClearGroupInt", 7);
    EXPECT_TRUE(f.signals->Take().empty());
}

TEST(GroupDispatcherTest, EditModeMakesTheMembersClickableOnlyWithTheNextGroupNumber)
{
    Fixture f;
    f.Slot("EditModeChanged", 0);
    SmartComponent& member = f.Member("m1");
    // Both start as the opposite of what is expected, so the checks fail if the getter leaves them
    // untouched.
    bool self = true, children = false;
    EXPECT_FALSE(member.isEnabled());
    member.getInterceptsMouseClicks(self, children);
    EXPECT_FALSE(self);
    EXPECT_TRUE(children);
    EXPECT_EQ(f.Border("m1"), "ff5e5e62/2");

    // Edit mode alone changes nothing yet: the member stays disabled and keeps its grey border.
    f.Slot("EditModeChanged", 1);
    EXPECT_FALSE(member.isEnabled());
    EXPECT_EQ(f.Border("m1"), "ff5e5e62/2");

    // Now the member takes clicks itself instead of passing them to its children, and the border
    // turns white.
    f.Slot("CurrentGroupNumberChanged", 4);
    EXPECT_TRUE(member.isEnabled());
    member.getInterceptsMouseClicks(self, children);
    EXPECT_TRUE(self);
    EXPECT_FALSE(children);
    EXPECT_EQ(f.Border("m1"), "ffffffff/2");
}

TEST(GroupDispatcherTest, RefreshSlotsReportGroupsAndEmptiness)
{
    Fixture f;
    f.view.mModel.HostChange(kNode2, Group(4));
    f.signals->Take();
    // The argument is a node index, not a group: 1 is node "two", which is in group 4. The indexes
    // 3 and -1 lie outside 0 to 2 and send nothing, so exactly one line remains.
    f.Slot("RefreshGroup", 1);
    f.Slot("RefreshGroup", 3); // no such node
    f.Slot("RefreshGroup", -1);
    EXPECT_EQ(f.signals->Take(), std::vector<std::string> { "GroupChanged(1,4)" });
    // Reports groups 1 to 4 in order and leaves out 0, which is no group.
    ASSERT_TRUE(RunSlot(f.Dispatcher(), "RefreshEmptyness"));
    EXPECT_EQ(f.signals->Take(), (std::vector<std::string> { "GroupIsEmpty(1)", "GroupIsEmpty(2)", "GroupIsEmpty(3)",
                                                             "GroupIsNonEmpty(4)" }));
}

TEST(GroupDispatcherTest, ConfigurationErrorsAbortTheBuild)
{
    const BuildErrorCase cases[] = {
        { R"(<group_dispatcher title="x"><node name="one"><component name="m1"/></node></group_dispatcher>)",
          "[Group Dispatcher] x : The node one does not have a parameter " },
        { R"(<group_dispatcher title="x"><node name="one" param="20"><component name="nope"/></node></group_dispatcher>)",
          "[Group Dispatcher] x : Child component nope of node one does not exist." },
        // More values than group numbers would count past the last group.
        { R"(<group_dispatcher title="x"><node name="six" param="23"/></group_dispatcher>)",
          "[Group Dispatcher] x : The parameter of node six has 6 values, at most 5 are allowed" },
    };
    // Parameter 20 gets the five values the dispatcher allows, and 23 gets six to trip the limit.
    ExpectBuildErrors(kMembers, cases, "x", [](ActionsView& view) {
        view.mModel.mParameters[20].mItems.assign(5, "g");
        view.mModel.mParameters[23].mItems.assign(6, "g");
    });

    // Fewer values than groups are fine: the groups above them stay empty.
    ActionsView view;
    view.mModel.mParameters[20].mItems.assign(3, "g");
    const ViewBuildResult built =
        view.Build(kMembers, R"(<group_dispatcher title="x"><node param="20"><component name="m1"/></node></group_dispatcher>)");
    EXPECT_FALSE(built.Failed()) << built.mError;
}

} // namespace
