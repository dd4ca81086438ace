/*
 * Checks how an SCList gathers its items and how clicks, keys, resizes and its slot change the
 * selection. Most tests build the list from XML through the view builder, connect to its two
 * signals and read them back as strings. The key tests instead use a subclass put together in
 * code, whose held key the test sets. Mind the two ways of counting: item titles and Item(n) start
 * at 1, while the selection, the current index and the signals start at 0, so Item(2) is index 1.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/widgets/sliders/SliderTestSupport.h"
#include "tests/support/LogCapture.h"

#include "jucecorvelllib/src/widgets/lists/SCList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;

using Ints = std::vector<int>;
using Strings = std::vector<std::string>;
using ListSignal = boost::signals2::signal<void(const std::string&, int)>;

// kRest repeats the bg-color written by ListXml, and kActive the active-color the tests pass in.
// Change them together.
const juce::Colour kRest { 0xFF101010 };
const juce::Colour kActive { 0xFF00FF00 };

// The left button is added to whatever keys are held, so a ctrl-click is passed in as plain ctrl.
juce::MouseEvent ClickOn(juce::Component& component, juce::ModifierKeys modifiers)
{
    return MouseWith(component, 1.0f, 1.0f, modifiers.withFlags(juce::ModifierKeys::leftButtonModifier));
}

/** `n` items of the list "L", each 20 high, with the list's attributes `attributes`. */
std::string ListXml(int n, const std::string& attributes, const std::set<int>& withClean = {})
{
    // Item k starts at y 20 × (k - 1), so item 3 is at 40. An item listed in `withClean` gets a
    // child with its own title plus "_Clean" at its right end.
    std::string xml = R"(<sclist title="L" )" + attributes + R"( x="0" y="0" w="100" h="400">)";
    for (int k = 1; k <= n; ++k)
    {
        const std::string name = "L_Item_" + std::to_string(k);
        xml += R"(<smartcomponent title=")" + name + R"(" bg-color="ff101010" x="0" y=")" + std::to_string(20 * (k - 1))
            + R"(" w="100" h="20">)";
        if (withClean.count(k) != 0)
            xml += R"(<smartcomponent title=")" + name + R"(_Clean" x="80" y="0" w="20" h="20"/>)";
        xml += "</smartcomponent>";
    }
    return xml + "</sclist>";
}

// Keeps a view, the signals recorded so far and the connections that record them.
class SCListTest : public testing::Test
{
protected:
    SCListTest() { Reset(); }

    /** A fresh view and builder. */
    void Reset()
    {
        // The connections go first, so nothing is recorded while the old view is torn down.
        // mSignals is left alone: entries not yet taken survive a reset.
        mConnections.clear();
        mView = std::make_unique<ViewFixture>();
        mView->mRoot->setSize(400, 600);
    }

    ViewBuildResult Build(const std::string& components)
    {
        return mView->Build("<rootnode><components>" + components + "</components></rootnode>");
    }

    /** Builds the list and records its two signals as "LastActive n" and "CleanItem n". */
    SCList& BuildList(int n, const std::string& attributes, const std::set<int>& withClean = {})
    {
        // Throws instead of asserting, because the ASSERT macros need a function that returns void
        // and this one returns the list.
        const ViewBuildResult built = Build(ListXml(n, attributes, withClean));
        if (built.Failed())
            throw std::runtime_error(built.mError);
        auto* list = &FindBuilt<SCList>(*mView->mBuilder, "L");
        for (const char* name : { "SCList_LastActive", "SCList_CleanItem" })
        {
            RegistryEntry entry;
            if (!list->GetSignal(name, entry))
                throw std::runtime_error(std::string("no signal ") + name);
            // Cuts off "SCList_", which is 7 characters, and leaves "LastActive" or "CleanItem".
            const std::string shortName = std::string(name).substr(7);
            // The name is captured by copy, since the local string ends with this loop round while
            // the connection lives on.
            mConnections.push_back(boost::any_cast<ListSignal*>(entry.value)->connect(
                [this, shortName](const std::string& list, int index) {
                    mSignals.push_back(shortName + " " + list + " " + std::to_string(index));
                }));
        }
        return *list;
    }

    SmartComponent& Item(int n) { return FindBuilt<SmartComponent>(*mView->mBuilder, "L_Item_" + std::to_string(n)); }

    // Hands over the record and empties it, so each check sees just what was sent since the one
    // before.
    Strings TakeSignals() { return std::exchange(mSignals, {}); }

    // Members die in reverse order: the connections, then the view with its list, and JUCE itself
    // last.
    juce::ScopedJuceInitialiser_GUI mJuce;
    std::unique_ptr<ViewFixture> mView;
    Strings mSignals;
    std::vector<boost::signals2::scoped_connection> mConnections;
};

struct CollectCase
{
    std::vector<std::string> children;
    std::size_t items;
};

// Items are looked up by number from 1 until one is missing, so 1, 2, 4 gives two items and a lone
// 2 gives none. Other children in between do no harm, and "01" does not pass for 1.
TEST_F(SCListTest, ItemsAreTheNumberedChildrenUpToTheFirstMissingNumber)
{
    const CollectCase cases[] = {
        { { "L_Item_1", "L_Item_2", "L_Item_4" }, 2 },
        { { "L_Item_2" }, 0 },
        { { "L_Item_1", "Other", "L_Item_2", "L_Item_3" }, 3 },
        { { "L_Item_01" }, 0 },
    };
    int round = 0;
    for (const CollectCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(round));
        // Each round its own names: the builder's registry keeps the earlier rounds'.
        const std::string list = "L" + std::to_string(round++);
        std::string xml = R"(<sclist title=")" + list + R"(" x="0" y="0" w="100" h="100">)";
        // The titles in the table are written for a list "L" and renamed here: in round 2,
        // "L_Item_1" becomes "L2_Item_1" to match the list "L2".
        for (const std::string& child : c.children)
            xml += R"(<smartcomponent title=")" + juce::String(child).replace("L_", list + "_").toStdString()
                + R"(" x="0" y="0" w="10" h="10"/>)";
        ASSERT_FALSE(Build(xml + "</sclist>").Failed());
        EXPECT_EQ(FindBuilt<SCList>(*mView->mBuilder, list).GetItems().size(), c.items);
    }
}

struct AttributeCase
{
    std::string attributes;
    std::string error;
};

// The message must contain the attribute's name, so a build that fails for another reason does not
// pass. An empty value is refused like a wrong one.
TEST_F(SCListTest, BooleanAttributesTakeZeroOneTrueOrFalseOnly)
{
    const AttributeCase cases[] = {
        { R"(fit-on-child-resize="yes")", "fit-on-child-resize" },
        { R"(allow-empty-selection="2")", "allow-empty-selection" },
        { R"(allow-multiple-selection="")", "allow-multiple-selection" },
        { R"(multi-select-order="on")", "multi-select-order" },
    };
    for (const AttributeCase& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        const ViewBuildResult built = Build(ListXml(1, c.attributes));
        ASSERT_TRUE(built.Failed());
        EXPECT_NE(built.mError.find(c.error), std::string::npos) << built.mError;
    }
}

TEST_F(SCListTest, AClickSelectsOneItemAndPaintsItInTheActiveColour)
{
    SCList& list = BuildList(3, R"(active-color="ff00ff00")");
    // Calls the list's handler directly, which tests the selection without the mouse path. The
    // next click goes through the item itself.
    list.onSmartComponentClicked(&Item(2), ClickOn(Item(2), {}));
    EXPECT_EQ(list.GetCurrentIndex(), 1);
    EXPECT_EQ(list.GetSelection(), Ints({ 1 }));
    EXPECT_EQ(TakeSignals(), Strings({ "LastActive L 1" }));
    EXPECT_EQ(Item(2).GetBackground().GetColour(), kActive);

    // A real click reaches the list through the item's listeners.
    Item(3).mouseDown(ClickOn(Item(3), {}));
    Item(3).mouseUp(ClickOn(Item(3), {}));
    EXPECT_EQ(list.GetSelection(), Ints({ 2 }));
    EXPECT_EQ(TakeSignals(), Strings({ "LastActive L 2" }));
    EXPECT_EQ(Item(2).GetBackground().GetColour(), kRest) << "the earlier item gets its colour back";
    EXPECT_EQ(Item(3).GetBackground().GetColour(), kActive);

    // Clearing also gives the item its resting colour back, although no signal goes out.
    list.ClearSelection();
    EXPECT_EQ(list.GetCurrentIndex(), -1);
    EXPECT_TRUE(list.GetSelection().empty());
    EXPECT_TRUE(TakeSignals().empty()) << "clearing sends nothing";
    EXPECT_EQ(Item(3).GetBackground().GetColour(), kRest);
}

// The anchor is index 2 and Item(6) is index 5. The anchor is put at the end of the selection, {
// 3, 4, 5, 2 }, and stays the current one.
TEST_F(SCListTest, ShiftClickSelectsTheRangeAndKeepsTheAnchorCurrent)
{
    SCList& list = BuildList(7, R"(active-color="ff00ff00")");
    list.Select(2, false);
    list.onSmartComponentClicked(&Item(6), ClickOn(Item(6), juce::ModifierKeys::shiftModifier));
    EXPECT_EQ(list.GetSelection(), Ints({ 3, 4, 5, 2 }));
    EXPECT_EQ(list.GetCurrentIndex(), 2);
    EXPECT_EQ(TakeSignals(), Strings({ "LastActive L 2" })) << "once, with the anchor";
    for (int n = 3; n <= 6; ++n)
        EXPECT_EQ(Item(n).GetBackground().GetColour(), kActive) << n;

    // Backwards, too.
    list.onSmartComponentClicked(&Item(1), ClickOn(Item(1), juce::ModifierKeys::shiftModifier));
    // The second range starts from the same anchor, not from the item clicked last: index 0 to 2.
    // Indexes 3 to 5 drop out and lose the active colour.
    EXPECT_EQ(list.GetSelection(), Ints({ 0, 1, 2 }));
    EXPECT_EQ(Item(6).GetBackground().GetColour(), kRest);
}

// `clicks` counts from 1, but `selection`, `current` and the signals count from 0. The selection
// is compared in order.
struct ToggleCase
{
    std::string attributes;
    /** 1-based items clicked, with ctrl. */
    std::vector<int> clicks;
    Ints selection;
    int current;
    Strings signals;
};

TEST_F(SCListTest, CtrlClickTogglesByTheSelectionRules)
{
    const ToggleCase cases[] = {
        // Mode 1 (default): an added item becomes current.
        { "", { 1, 3 }, { 0, 2 }, 2, { "LastActive L 0", "LastActive L 2" } },
        // Removing the current one makes the last selected current.
        { "", { 1, 3, 3 }, { 0 }, 0, { "LastActive L 0", "LastActive L 2", "LastActive L 0" } },
        // Removing the only one empties the selection, without a signal.
        { "", { 2, 2 }, {}, -1, { "LastActive L 1" } },
        // Unless empty selections are refused.
        { R"(allow-empty-selection="0")", { 2, 2 }, { 1 }, 1, { "LastActive L 1" } },
        // Ordered mode: added items do not become current.
        { R"(multi-select-order="1")", { 1, 3 }, { 0, 2 }, -1, { "LastActive L -1", "LastActive L -1" } },
        // Without multiple selection a ctrl-click is a plain click.
        { R"(allow-multiple-selection="false")", { 1, 3 }, { 2 }, 2, { "LastActive L 0", "LastActive L 2" } },
    };
    int round = 0;
    for (const ToggleCase& c : cases)
    {
        SCOPED_TRACE(c.attributes + " round " + std::to_string(round));
        // The cases use the same titles, and the builder's registry keeps those of earlier builds,
        // so each round needs a fresh view.
        Reset();
        SCList& list = BuildList(3, c.attributes);
        for (const int n : c.clicks)
            list.onSmartComponentClicked(&Item(n), ClickOn(Item(n), juce::ModifierKeys::ctrlModifier));
        EXPECT_EQ(list.GetSelection(), c.selection);
        EXPECT_EQ(list.GetCurrentIndex(), c.current);
        EXPECT_EQ(TakeSignals(), c.signals);
        ++round;
    }
}

// A click on the clean child sends CleanItem with the index of its item and no LastActive, so the
// item is not selected by it.
TEST_F(SCListTest, ACleanChildReportsItsItemAndTheSlotSelectsWithinTheItems)
{
    SCList& list = BuildList(3, "", { 2 });
    SmartComponent& clean = FindBuilt<SmartComponent>(*mView->mBuilder, "L_Item_2_Clean");
    clean.mouseDown(ClickOn(clean, {}));
    clean.mouseUp(ClickOn(clean, {}));
    EXPECT_EQ(TakeSignals(), Strings({ "CleanItem L 1" }));

    RegistryEntry entry;
    ASSERT_TRUE(list.GetSlot("SCList_UpdateLastActive", entry));
    // The slot is stored as a std::function taking an int, and the cast throws for any other type.
    // With three items, 99 is brought down to index 2.
    const auto slot = boost::any_cast<std::function<void(int)>>(entry.value);
    slot(99);
    EXPECT_EQ(list.GetCurrentIndex(), 2) << "beyond the last item: the last one";
    EXPECT_EQ(TakeSignals(), Strings({ "LastActive L 2" }));
    slot(1);
    EXPECT_EQ(list.GetSelection(), Ints({ 1 }));
}

// After item 2 grows to 50, item 3 starts at 20 + 50 = 70 and the list is 70 + 20 = 90 high. With
// item 2 hidden and item 1 at 30, item 3 moves up to 30 and the height is 50.
TEST_F(SCListTest, FitOnChildResizeStacksTheVisibleItemsAndFitsTheHeight)
{
    SCList& list = BuildList(3, R"(fit-on-child-resize="1")");
    Item(2).setSize(100, 50);
    EXPECT_EQ(Item(3).getY(), 70);
    EXPECT_EQ(list.getHeight(), 90);
    EXPECT_EQ(list.GetVisibleCount(), 3) << "a pass from item 2 still counts item 1";
    Item(2).setVisible(false);
    EXPECT_EQ(list.GetVisibleCount(), 2);
    Item(1).setSize(100, 30);
    EXPECT_EQ(Item(3).getY(), 30) << "a hidden item takes no room";
    EXPECT_EQ(list.getHeight(), 50);
    list.setSize(140, 50);
    EXPECT_EQ(Item(1).getWidth(), 140) << "the items take the list's width";

    // Set up just before the bad call, so the earlier passes are not in the record. Index 5 with
    // three items must give one logged error and no crash.
    LogCapture log({ "gui error" });
    list.ReorganizeToFit(5);
    EXPECT_EQ(log.Count("ReorganizeToFit"), 1u) << log.AllLines();
    EXPECT_EQ(log.Count("SCList: ReorganizeToFit called with invalid index 5 (size = 3)"), 1u) << log.AllLines();
}

// Item(1) is index 0, while the selected one is index 1. Deleting an item that is not selected
// still empties both the items and the selection.
TEST_F(SCListTest, DeletingAnItemForgetsEveryItem)
{
    SCList& list = BuildList(3, "");
    list.Select(1, false);
    Item(1).getParentComponent()->removeChildComponent(&Item(1));
    list.onSmartComponentDeleted(&Item(1));
    EXPECT_TRUE(list.GetItems().empty());
    EXPECT_TRUE(list.GetSelection().empty());
}

/** A list whose held key the test sets. */
class KeyList : public SCList
{
public:
    /** `n` items, those numbered in `hidden` hidden from the start, each with a clean child
        when `withClean` is set. */
    explicit KeyList(int n, const std::set<int>& hidden = {}, bool withClean = false) : SCList("K")
    {
        for (int k = 1; k <= n; ++k)
        {
            // The titles must follow the pattern of the list's own title, "K", plus "_Item_" and a
            // number from 1, or the list would not take them as items.
            auto item = std::make_unique<SmartComponent>("K_Item_" + std::to_string(k));
            item->setBounds(0, 20 * (k - 1), 100, 20);
            item->setVisible(hidden.count(k) == 0);
            if (withClean)
            {
                auto clean = std::make_unique<SmartComponent>(item->getName().toStdString() + "_Clean");
                clean->setVisible(true);
                item->addAndMakeVisible(*clean);
                item->AddOwnedChild(std::move(clean));
            }
            // addChildComponent leaves the visibility as set above; addAndMakeVisible would show
            // the hidden items again. It must come before the move, after which `item` is empty.
            addChildComponent(*item);
            AddOwnedChild(std::move(item));
        }
        // Comes last, when all the children are in place. No builder runs here, so the constructor
        // makes the call itself.
        UpdateAfterChildrenLoading();
    }

    // Holds the key down just for the one keyStateChanged call, during which the list asks
    // IsKeyDown. The result tells whether the list handled the key.
    bool Press(int keyCode)
    {
        mDown = keyCode;
        const bool handled = keyStateChanged(true);
        mDown = 0;
        return handled;
    }

    int mDown = 0;

protected:
    // Replaces the state of the real keyboard, which a test cannot press.
    bool IsKeyDown(int keyCode) const override { return keyCode == mDown; }
};

struct KeyCase
{
    int start;
    int key;
    int current;
};

// A page is three items: 0 goes to 3 and 10 back to 7. Near the ends the move is cut short, so 1
// goes to 0 and 23 to 24. The arrow keys stop at the ends and do not wrap around.
TEST(SCListKeysTest, ArrowAndPageKeysMoveWithinTheVisibleItems)
{
    juce::ScopedJuceInitialiser_GUI juce;
    KeyList list(25);
    const KeyCase cases[] = {
        { 0, juce::KeyPress::pageDownKey, 3 }, { 10, juce::KeyPress::pageUpKey, 7 },
        { 1, juce::KeyPress::pageUpKey, 0 },   { 23, juce::KeyPress::pageDownKey, 24 },
        { 24, juce::KeyPress::downKey, 24 },   { 0, juce::KeyPress::upKey, 0 },
        { 5, juce::KeyPress::downKey, 6 },     { 5, juce::KeyPress::upKey, 4 },
    };
    for (const KeyCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.start) + " key " + std::to_string(c.key));
        list.ClearSelection();
        list.Select(c.start, false);
        EXPECT_TRUE(list.Press(c.key));
        EXPECT_EQ(list.GetCurrentIndex(), c.current);
        EXPECT_EQ(list.GetSelection(), Ints({ c.current }));
    }
    EXPECT_FALSE(list.Press(juce::KeyPress::leftKey)) << "other keys are not handled";

    LogCapture log({ "gui notice" });
    list.ClearSelection();
    list.Select(24, false);
    list.Press(juce::KeyPress::downKey);
    // The logged index is the one after limiting: down from 24 must not show 25, an index that no
    // item has.
    EXPECT_EQ(log.Count("Downkey pressed on SCList K, current idx = 25"), 0u);
    EXPECT_EQ(log.Count("Downkey pressed on SCList K, current idx = 24"), 1u) << log.AllLines();

    // Hidden items limit the down key.
    list.GetItems()[24].mComponent->setVisible(false);
    list.GetItems()[23].mComponent->setVisible(false);
    EXPECT_EQ(list.GetVisibleCount(), 23);
    list.ClearSelection();
    list.Select(22, false);
    list.Press(juce::KeyPress::downKey);
    EXPECT_EQ(list.GetCurrentIndex(), 22);
}

// A hidden clean button must not make its item count as hidden, so all five stay reachable and
// down from 2 gives 3. With items 4 and 5 hidden, three are left, index 2 is the last and down
// stays there.
TEST(SCListKeysTest, OnlyTheItemsShownCountAsVisible)
{
    juce::ScopedJuceInitialiser_GUI juce;
    struct Case
    {
        const char* name;
        std::set<int> hidden;
        bool hideCleanButtons;
        int visible;
        int downFrom2;
    };
    const Case cases[] = {
        { "every clean button hidden", {}, true, 5, 3 },
        { "items hidden at load", { 4, 5 }, false, 3, 2 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KeyList list(5, c.hidden, true);
        if (c.hideCleanButtons)
            for (const SCList::Item& item : list.GetItems())
                item.mComponent->FindChildComponent(item.mComponent->getName().toStdString() + "_Clean", false)
                    ->setVisible(false);
        EXPECT_EQ(list.GetVisibleCount(), c.visible);
        list.ClearSelection();
        list.Select(2, false);
        list.Press(juce::KeyPress::downKey);
        EXPECT_EQ(list.GetCurrentIndex(), c.downFrom2);
        EXPECT_EQ(list.GetSelection(), Ints({ c.downFrom2 }));
    }
}

} // namespace
