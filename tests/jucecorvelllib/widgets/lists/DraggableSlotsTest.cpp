/*
 * Drives a row of draggable slots through drags, direct moves, host updates and markup errors, and
 * compares the order shown on screen with the edits sent to the model. A test builds markup
 * through SlotsView, acts on the container or its slots, then reads Order() for the display and
 * TakeEvents() for the begin, data and end records. The order travels as bytes, each the
 * slot-index of the slot at that position. Seeded bytes must be in the model before Build, and new
 * bytes must be stored before the row is told to update.
 */
#include "tests/jucecorvelllib/DeclarativeUI/InternalParamIds.h"
#include "tests/jucecorvelllib/widgets/FeatureViewSupport.h"

#include "jucecorvelllib/src/widgets/lists/DraggableSlotContainer.h"
#include "jucecorvelllib/src/widgets/lists/DraggableSlot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;

using Bytes = std::vector<std::uint8_t>;
using Strings = std::vector<std::string>;

// Has to match param="7" in the markup below, and the expected event strings spell the same number
// out.
constexpr std::int32_t kOrderParam = 7;

// The slots all sit at x 0 here, so differing positions on screen can only come from the
// container's layout. The slot-index is the byte that stands for the slot in a stored order: 0 is
// A and 3 is D.
const char* const kFourSlots = R"(<draggable_slot_container title="Row" param="7" x="0" y="0" w="400" h="40">
    <draggable_slot title="A" slot-index="0" x="0" y="0" w="50" h="20"/>
    <draggable_slot title="B" slot-index="1" x="0" y="0" w="50" h="20"/>
    <draggable_slot title="C" slot-index="2" x="0" y="0" w="50" h="20"/>
    <draggable_slot title="D" slot-index="3" x="0" y="0" w="50" h="20"/>
    </draggable_slot_container>)";

/** A view over a model whose parameter 7 holds a slot order (0, 1, 2, 3 at start). */
class SlotsView : public FeatureView
{
public:
    // Seeds the parameter before a test calls Build, with an order that names each of the four
    // slots once, so building needs no repair.
    SlotsView()
    {
        mModel.mParameters[kOrderParam].mName = "Order";
        mModel.mExtras[kOrderParam].mData = Bytes {0, 1, 2, 3};
    }

    // Looked up by title on each call, so a test that builds its own markup must still title its
    // main container "Row".
    DraggableSlotContainer& Row() { return Find<DraggableSlotContainer>("Row"); }
    DraggableSlot& Slot(const std::string& title) { return Find<DraggableSlot>(title); }

    /** The displayed order, as slot names. */
    std::string Order()
    {
        std::string text;
        // Walks the container's own list, not the screen positions; the link between the two has
        // its own test, TheListOrderIsTheLaidOutOrder. The space goes in only once there is text,
        // so the result has no leading blank.
        for (const DraggableSlot* slot : Row().GetSlots())
            text += (text.empty() ? "" : " ") + slot->getName().toStdString();
        return text;
    }

    /** The host stores new bytes and tells the view. */
    void HostSetsOrder(const Bytes& bytes)
    {
        // The bytes go in first because the notification carries just the parameter id, so the row
        // has to fetch the order from the model.
        mModel.mExtras[kOrderParam].mData = bytes;
        Row().UpdateViewFromModel(kOrderParam);
    }
};

// Stands in for what JUCE passes to drop targets. The description is empty and the position is the
// origin, so the source component is all that identifies the dragged slot.
juce::DragAndDropTarget::SourceDetails DragOf(DraggableSlot& slot)
{
    return juce::DragAndDropTarget::SourceDetails(juce::var(), &slot, {0, 0});
}

TEST(DraggableSlotsTest, DraggingReordersAtEachSlotEnteredAndWritesOnceWhenTheDragEnds)
{
    // One drag: the slot picked up, the slots it enters in turn, the final order, the expected
    // model events, and the number announced by the signal, which is the final zero-based position
    // of the dragged slot.
    struct Case
    {
        const char* dragged;
        Strings entered;
        const char* order;
        Strings events;
        int announced;
    };
    // The dragged slot takes the position held by the slot it enters. C entering A gives C A B D,
    // then entering D gives A B D C: bytes 0, 1, 3, 2, and C announced at 3. B entering itself
    // changes nothing, so no edit is written, yet its position 1 is still announced.
    const Case cases[] = {
        {"A", {"C"}, "B C A D", {"begin 7", "data 7 01020003 quiet", "end 7"}, 2},
        {"D", {"B"}, "A D B C", {"begin 7", "data 7 00030102 quiet", "end 7"}, 1},
        {"A", {"B", "C"}, "B C A D", {"begin 7", "data 7 01020003 quiet", "end 7"}, 2},
        {"C", {"A", "D"}, "A B D C", {"begin 7", "data 7 00010302 quiet", "end 7"}, 3},
        {"B", {"B"}, "A B C D", {}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.dragged) + " " + c.order);
        SlotsView view;
        ASSERT_FALSE(view.Build(kFourSlots).Failed());
        std::vector<int> announced;
        RegistryEntry entry;
        ASSERT_TRUE(view.Row().GetSignal("DraggableItemIndexChanged", entry));
        // The registry holds the signal as a pointer inside a boost::any. The cast must name the
        // exact signal type, or it throws.
        boost::any_cast<boost::signals2::signal<void(int)>*>(entry.value)->connect([&](int p) { announced.push_back(p); });

        DraggableSlot& dragged = view.Slot(c.dragged);
        const auto details = DragOf(dragged);
        // The dragged slot is hidden from here until the drag ends.
        view.Row().dragOperationStarted(details);
        EXPECT_FALSE(dragged.isVisible());
        for (const std::string& name : c.entered)
        {
            ASSERT_TRUE(view.Slot(name).isInterestedInDragSource(details));
            view.Slot(name).itemDragEnter(details);
        }
        // The displayed order already follows the drag at this point, while the model has been
        // told nothing. A long drag therefore becomes a single begin, data, end group and not one
        // per slot entered.
        EXPECT_EQ(view.Order(), c.order);
        EXPECT_TRUE(view.TakeEvents().empty()) << "written before the drop";
        view.Row().dragOperationEnded(details);

        EXPECT_EQ(view.TakeEvents(), c.events);
        EXPECT_TRUE(dragged.isVisible());
        EXPECT_EQ(announced, std::vector<int> {c.announced});
    }
}

TEST(DraggableSlotsTest, AnOrderOnAnInternalParameterIsFollowedAndAnUnboundRowKeepsItsOwn)
{
    // Two bindings share the test: an internal id derived from 7, and -1, which binds the row to
    // no parameter.
    const std::int32_t internal = InternalParamId(kOrderParam);
    for (const std::int32_t id : {internal, -1})
    {
        SCOPED_TRACE(id);
        SlotsView view;
        view.mModel.mParameters[internal].mName = "Internal order";
        view.mModel.mExtras[internal].mData = Bytes {0, 1, 2, 3};
        std::string xml = kFourSlots;
        // The 9 is the length of param="7", quotes included, so that whole attribute is swapped
        // for one with the id under test.
        xml.replace(xml.find(R"(param="7")"), 9, R"(param=")" + ParamText(id) + R"(")");
        ASSERT_FALSE(view.Build(xml).Failed());
        // Both rounds store the swapped order under the internal id and then notify the row with
        // its own id. The bound row turns to B A C D; the unbound one has nowhere to read from and
        // stays at A B C D.
        view.mModel.mExtras[internal].mData = Bytes {1, 0, 2, 3};
        view.Row().UpdateViewFromModel(id);
        EXPECT_EQ(view.Order(), id == -1 ? "A B C D" : "B A C D");
    }
}

TEST(DraggableSlotsTest, TheListOrderIsTheLaidOutOrder)
{
    SlotsView view;
    ASSERT_FALSE(view.Build(kFourSlots).Failed());
    // With no drag in progress there is no later moment to write at, so the move sends its whole
    // edit group immediately.
    view.Row().MoveSlot(&view.Slot("A"), &view.Slot("C"));
    EXPECT_EQ(view.TakeEvents(), (Strings {"begin 7", "data 7 01020003 quiet", "end 7"})) << "outside a drag: at once";
    std::vector<int> xs;
    // The names are listed in the new order, so their x positions must not decrease.
    for (const char* name : {"B", "C", "A", "D"})
        xs.push_back(view.Slot(name).getX());
    EXPECT_TRUE(std::is_sorted(xs.begin(), xs.end())) << xs[0] << " " << xs[1] << " " << xs[2] << " " << xs[3];
    // is_sorted also accepts equal values, so this rules out a row whose slots all stayed at the x
    // 0 given in the markup.
    EXPECT_LT(xs.front(), xs.back());
}

TEST(DraggableSlotsTest, DuringADragEverySlotPaintsFromASnapshot)
{
    SlotsView view;
    ASSERT_FALSE(view.Build(kFourSlots).Failed());
    const auto details = DragOf(view.Slot("A"));
    view.Row().dragOperationStarted(details);
    // A is left out of this loop because it is the slot being dragged; after the drag all four are
    // checked, so none stays frozen.
    for (const char* name : {"B", "C", "D"})
        EXPECT_TRUE(view.Slot(name).IsFrozen()) << name;
    view.Row().dragOperationEnded(details);
    for (const char* name : {"A", "B", "C", "D"})
        EXPECT_FALSE(view.Slot(name).IsFrozen()) << name;
}

TEST(DraggableSlotsTest, StoredOrdersThatDoNotNameEverySlotOnceAreRepairedAndTheRepairReachesTheHost)
{
    // A repair is written as plain data, without the "quiet" mark that the events of a drag or a
    // move carry.
    const Strings repaired {"begin 7", "data 7 00010203", "end 7"};
    struct Case
    {
        const char* what;
        Bytes bytes;
        const char* order;
        Strings events;
    };
    // An order is accepted when every slot is named, so in 3, 2, 1, 0, 4 the surplus 4 is ignored
    // and nothing is written. Otherwise the whole order falls back to slot-index order instead of
    // keeping its usable part: 1, 0 gives A B C D, not B A C D.
    const Case cases[] = {
        {"a permutation", {2, 0, 1, 3}, "C A B D", {}},
        {"more bytes than slots, every slot named", {3, 2, 1, 0, 4}, "D C B A", {}},
        {"a repeated byte", {0, 0, 1, 2}, "A B C D", repaired},
        {"a byte naming no slot", {0, 1, 2, 5}, "A B C D", repaired},
        {"fewer bytes than slots (an older preset)", {1, 0}, "A B C D", repaired},
        {"no bytes", {}, "A B C D", repaired},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SlotsView view;
        ASSERT_FALSE(view.Build(kFourSlots).Failed());
        // Starting from D A B C proves that a later A B C D comes from the repair and is not just
        // the initial order left in place. It also shows that a valid order from the host is not
        // echoed back.
        view.HostSetsOrder({3, 0, 1, 2});
        ASSERT_EQ(view.Order(), "D A B C");
        ASSERT_TRUE(view.TakeEvents().empty());

        view.HostSetsOrder(c.bytes);
        EXPECT_EQ(view.Order(), c.order);
        EXPECT_EQ(view.TakeEvents(), c.events);
        EXPECT_EQ(view.Row().GetSlots().size(), 4u) << "no slot is dropped";
    }
}

TEST(DraggableSlotsTest, SlotsOfAnotherContainerAreRefused)
{
    SlotsView view;
    ASSERT_FALSE(view.Build(std::string(kFourSlots) + R"(
        <draggable_slot_container title="Other" param="8" x="0" y="50" w="400" h="40">
        <draggable_slot x="0" y="0" title="X" slot-index="0" w="50" h="20"/></draggable_slot_container>)").Failed());
    DraggableSlot& stranger = view.Slot("X");
    // The foreign slot is tried by both routes, a direct move and a drag entering a slot of this
    // row. Neither may alter either container or write to parameter 7 or 8.
    view.Row().MoveSlot(&stranger, &view.Slot("B"));
    view.Slot("C").itemDragEnter(DragOf(stranger));
    EXPECT_EQ(view.Order(), "A B C D");
    EXPECT_EQ(view.Find<DraggableSlotContainer>("Other").GetSlots().size(), 1u);
    EXPECT_TRUE(view.TakeEvents().empty());
}

TEST(DraggableSlotsTest, SlotsWithHandlesAreDraggedByTheirHandlesOnly)
{
    SlotsView view;
    ASSERT_FALSE(view.Build(R"(<draggable_slot_container title="Row" param="7" x="0" y="0" w="400" h="40">
        <draggable_slot x="0" y="0" title="A" slot-index="0" w="50" h="20"/>
        <draggable_slot x="0" y="0" title="H" slot-index="1" drag-handles="Grip" w="50" h="20">
        <smartcomponent title="Grip" x="0" y="0" w="10" h="10"/></draggable_slot>
        </draggable_slot_container>)").Failed());
    DraggableSlot& plain = view.Slot("A");
    DraggableSlot& handled = view.Slot("H");
    auto& grip = view.Find<SmartComponent>("Grip");
    // The name in drag-handles must have been resolved to the child component before the mouse
    // steps below mean anything.
    ASSERT_EQ(handled.GetDragHandles(), std::vector<SmartComponent*> {&grip});

    // A slot without handles reports dragging from the press itself.
    plain.mouseDown(MouseAt(plain));
    EXPECT_TRUE(plain.IsDragging());
    plain.mouseUp(MouseAt(plain));
    EXPECT_FALSE(plain.IsDragging());

    handled.mouseDown(MouseAt(handled));
    EXPECT_FALSE(handled.IsDragging()) << "the body does not start a drag";
    // The grip gets no press of its own: a drag event on it is enough to start, and the slot, not
    // the grip, holds the dragging state.
    grip.mouseDrag(MouseAt(grip, 2, 2));
    EXPECT_TRUE(handled.IsDragging());
    grip.mouseUp(MouseAt(grip, 2, 2));
    EXPECT_FALSE(handled.IsDragging()) << "a release on the handle ends it";
}

TEST(DraggableSlotsTest, ContainerDirection)
{
    SlotsView view;
    ASSERT_FALSE(view.Build(R"(<draggable_slot_container x="0" y="0" title="Row" param="7" w="100" h="100"/>
        <draggable_slot_container x="0" y="0" title="Column" param="8" horizontal-container="0" w="100" h="100"/>)").Failed());
    // The values follow juce::FlexBox::Direction, where row and rowReverse are 0 and 1 and the
    // column directions start at 2. Horizontal is the default when the attribute is absent.
    EXPECT_LT(view.Row().GetDirection(), 2);
    EXPECT_GE(view.Find<DraggableSlotContainer>("Column").GetDirection(), 2);
}

TEST(DraggableSlotsTest, AuthoringErrors)
{
    struct Case
    {
        const char* xml;
        const char* message;
    };
    // An order stores one byte per slot, hence the 0 to 255 range, probed just outside at 256 and
    // -1. Two slots sharing an index could not be told apart in the stored bytes, so the build
    // names both.
    const Case cases[] = {
        {R"(<draggable_slot_container x="0" y="0" title="Row" param="7" w="100" h="20"><draggable_slot x="0" y="0" w="10" h="10" title="A"/></draggable_slot_container>)",
         "Attribute (slot-index) required not defined"},
        {R"(<draggable_slot_container x="0" y="0" title="Row" param="7" w="100" h="20"><draggable_slot x="0" y="0" w="10" h="10" title="A" slot-index="256"/></draggable_slot_container>)",
         "[DraggableSlot] A: slot-index 256 out of range 0..255"},
        {R"(<draggable_slot_container x="0" y="0" title="Row" param="7" w="100" h="20"><draggable_slot x="0" y="0" w="10" h="10" title="A" slot-index="-1"/></draggable_slot_container>)",
         "[DraggableSlot] A: slot-index -1 out of range 0..255"},
        {R"(<draggable_slot_container x="0" y="0" title="Row" param="7" w="100" h="20"><draggable_slot x="0" y="0" w="10" h="10" title="A" slot-index="0" drag-handles="Grip"/></draggable_slot_container>)",
         "[DraggableSlot] component Grip not found"},
        {R"(<draggable_slot_container x="0" y="0" title="Row" param="7" w="100" h="20"><draggable_slot x="0" y="0" w="10" h="10" title="A" slot-index="0"/><draggable_slot x="0" y="0" w="10" h="10" title="B" slot-index="1"/><draggable_slot x="0" y="0" w="10" h="10" title="C" slot-index="1"/></draggable_slot_container>)",
         "[DraggableSlotContainer] Row: slot-index 1 given to both B and C"},
        {R"(<draggable_slot_container x="0" y="0" title="Row" param="7" w="100" h="20" horizontal-container="maybe"/>)",
         "Invalid argument for attribute horizontal-container"},
    };
    for (const Case& c : cases)
    {
        SlotsView view;
        const ViewBuildResult built = view.Build(c.xml);
        // Searches for a fragment, so text around the message may change without breaking the
        // test.
        EXPECT_NE(built.mError.find(c.message), std::string::npos) << c.xml << "\n" << built.mError;
    }
}

} // namespace
