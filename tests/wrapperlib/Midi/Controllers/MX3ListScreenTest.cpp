/*
 * Checks the byte messages a scrolling MX3 list sends and how an encoder drives that list inside a
 * view. Small builders spell out the expected bytes, a captured mSender or the fake host collects
 * the real ones, and the two are compared in order. An active list sends as it changes, so the
 * tests switch mActive off while filling it or empty the collected messages before the step they
 * look at. The list is first driven directly; the MX3ListViewTest cases then pass events through a
 * browser down to a view that holds such a list.
 */
#include "tests/wrapperlib/Midi/Controllers/ControllerTreeTestSupport.h"

#include "wrapperlib/src/Midi/Controllers/MX3ListScreen.h"
#include "wrapperlib/src/Midi/Controllers/MX3ListView.h"

#include <limits>
#include <memory>
#include <variant>

namespace KeystrandTest
{
namespace
{

using MX3Format::Bytes;
using MX3Format::ListItem;
using TextList = MX3Format::ListScreen<std::monostate>;

// Expected title message: type, 0, text and a closing 0, then field 2 with the item count. The
// count goes out as two 7-bit halves, high half first, so 300 becomes 2 and 44.
Bytes Title(const std::string& title, std::size_t count, bool icons = false)
{
    Bytes bytes { static_cast<std::uint8_t>(icons ? 40 : 20), 0 };
    bytes.insert(bytes.end(), title.begin(), title.end());
    bytes.insert(bytes.end(), { 0, 2, static_cast<std::uint8_t>(count >> 7), static_cast<std::uint8_t>(count & 0x7F), 0 });
    return bytes;
}

// Expected message for one line. The icon (field 1) and the selection (field 3) are left out
// altogether when not given, and the order of the fields matters because the bytes are compared
// exactly.
Bytes Line(std::uint8_t type, const std::string& text, std::optional<std::size_t> selected,
           std::optional<std::uint8_t> icon = std::nullopt)
{
    Bytes bytes { type, 0 };
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(0);
    if (icon)
        bytes.insert(bytes.end(), { 1, *icon, 0 });
    bytes.insert(bytes.end(), { 2, 0, 0 });
    if (selected)
        bytes.insert(bytes.end(), { 3, static_cast<std::uint8_t>(*selected >> 7), static_cast<std::uint8_t>(*selected & 0x7F), 0 });
    return bytes;
}

// The selection is the index selected in the whole list, not a mark on this line: Append(7, 4)
// brings in "I7" while item 4 is selected. With nullopt, field 3 is missing.
Bytes Append(std::size_t item, std::optional<std::size_t> selected)
{
    return Line(21, "I" + std::to_string(item), selected);
}

// Differs from Append in the type byte alone: 22 is for a line that comes in at the top of the
// window, 21 for one at the bottom.
Bytes Prepend(std::size_t item, std::optional<std::size_t> selected)
{
    return Line(22, "I" + std::to_string(item), selected);
}

// Expected when the selection moves but the window stays: type 21 with field 3 alone, so no text
// is sent again.
Bytes SelectionOnly(std::size_t selected)
{
    return { 21, 3, static_cast<std::uint8_t>(selected >> 7), static_cast<std::uint8_t>(selected & 0x7F), 0 };
}

/** A list of `count` items "I0", "I1", ... whose messages land in `sent`. */
void Fill(TextList& list, std::size_t count)
{
    // An active list redisplays for a line added in view, so it is switched off while filling. It
    // ends up active whatever it was before.
    list.mActive = false;
    for (std::size_t i = 0; i < count; ++i)
        list.AddItem({ "I" + std::to_string(i) });
    list.mActive = true;
}

TEST(MX3ListScreen, TheWindowKeepsTheSelectionOnTheFourthLineWhereTheListAllows)
{
    struct Case
    {
        std::size_t selected, count, start, end;
    };
    // The window has at most seven lines, its end is exclusive, and it starts three above the
    // selection, held between 0 and count - 7. For 4 of 20 that is 4 - 3 = 1, so 1 to 8; for 9 of
    // 10 the 6 is held down to 10 - 7 = 3. A selection beyond the list, such as 5 of 3, still
    // gives a range that ends at the count.
    const Case cases[] = { { 0, 0, 0, 0 },   { 0, 1, 0, 1 },    { 0, 20, 0, 7 },   { 3, 20, 0, 7 },   { 4, 20, 1, 8 },
                           { 9, 10, 3, 10 }, { 15, 20, 12, 19 }, { 19, 20, 13, 20 }, { 6, 7, 0, 7 },    { 5, 3, 0, 3 } };
    for (const Case& c : cases)
    {
        const MX3Format::VisibleRange range = TextList::Window(c.selected, c.count);
        EXPECT_EQ(range.Start, c.start) << c.selected << " of " << c.count;
        EXPECT_EQ(range.End, c.end) << c.selected << " of " << c.count;
    }
}

enum class Move
{
    Turn,
    Select,
    Refresh
};

// One action with its full outcome. The value is a signed number of steps for Turn, an index for
// Select and unused for Refresh.
struct MoveStep
{
    Move move;
    std::int64_t value;
    std::size_t selected;
    std::vector<Bytes> sent;
};

// The steps of a case run on one list, so each starts from the selection the step before it left;
// start is the selection before the first.
struct ListCase
{
    const char* label;
    std::size_t count;
    std::size_t start;
    std::vector<MoveStep> steps;
};

// A whole page is the title followed by the lines of the window, top to bottom, each carrying the
// selection. FullPage(20, 6) covers 3 to 10, so it holds the title and "I3" to "I9".
std::vector<Bytes> FullPage(std::size_t count, std::size_t selected)
{
    std::vector<Bytes> page { Title("LIST", count) };
    const MX3Format::VisibleRange range = TextList::Window(selected, count);
    for (std::size_t i = range.Start; i < range.End; ++i)
        page.push_back(Append(i, selected));
    return page;
}

TEST(MX3ListScreen, SelectionMovesSendOnlyWhatComesIntoView)
{
    // Paging shows the rule. From 3 to 4 the window goes from 0-7 to 1-8, so "I7" is appended.
    // From 5 back to 3 it goes from 2-9 to 0-7, so "I1" and then "I0" are prepended, nearest line
    // first, and just the first message carries the selection. A window that moves by three, as
    // from selection 0 to 9 of 10, sends the full page even though four lines overlap.
    const ListCase cases[] = {
        { "EmptyList", 0, 0, { { Move::Refresh, 0, 0, { Title("LIST", 0) } }, { Move::Turn, 1, 0, {} }, { Move::Turn, -1, 0, {} },
                               { Move::Select, 4, 0, {} } } },
        { "OneItem", 1, 0, { { Move::Refresh, 0, 0, { Title("LIST", 1), Append(0, 0) } }, { Move::Turn, 1, 0, {} },
                             { Move::Select, 5, 0, {} }, { Move::Turn, -3, 0, {} } } },
        { "Paging", 20, 0,
          { { Move::Turn, 3, 3, { SelectionOnly(3) } },
            { Move::Turn, 1, 4, { Append(7, 4) } },
            { Move::Turn, 1, 5, { Append(8, 5) } },
            { Move::Turn, -2, 3, { Prepend(1, 3), Prepend(0, std::nullopt) } },
            { Move::Turn, 2, 5, { Append(7, 5), Append(8, std::nullopt) } } } },
        { "AJumpSendsThePageAgain", 20, 15, { { Move::Turn, -9, 6, FullPage(20, 6) } } },
        { "PastTheEndStopsAtTheLast", 10, 0,
          { { Move::Turn, 100, 9, FullPage(10, 9) }, { Move::Turn, 1, 9, {} }, { Move::Select, 50, 9, {} } } },
        { "BeforeTheStartStopsAtTheFirst", 10, 2,
          { { Move::Turn, std::numeric_limits<std::int32_t>::min(), 0, { SelectionOnly(0) } }, { Move::Turn, -1, 0, {} } } },
        { "NearTheEndNoLineComesIntoView", 10, 9, { { Move::Turn, -1, 8, { SelectionOnly(8) } }, { Move::Turn, 1, 9, { SelectionOnly(9) } } } },
        { "SelectClampsToTheLast", 10, 7, { { Move::Select, 12, 9, { SelectionOnly(9) } } } },
        { "SelectBelowTheWindow", 20, 0, { { Move::Select, 5, 5, { Append(7, 5), Append(8, std::nullopt) } } } },
    };
    for (const ListCase& c : cases)
    {
        TextList list("LIST");
        std::vector<Bytes> sent;
        list.mSender = [&sent](const Bytes& bytes) { sent.push_back(bytes); };
        std::vector<std::pair<std::size_t, std::size_t>> changes;
        list.SelectionChanged.connect([&changes](std::size_t from, std::size_t to) { changes.emplace_back(from, to); });
        Fill(list, c.count);
        // Writing the field directly sets the starting point without a message or a
        // SelectionChanged signal.
        list.mSelected = c.start;
        sent.clear();
        for (std::size_t i = 0; i < c.steps.size(); ++i)
        {
            const MoveStep& step = c.steps[i];
            // Kept because the expected signal depends on whether this step moves the selection at
            // all.
            const std::size_t before = list.mSelected;
            changes.clear();
            switch (step.move)
            {
            case Move::Turn: list.MoveSelectionBy(step.value); break;
            case Move::Select: list.SetSelectedIndex(static_cast<std::size_t>(step.value)); break;
            case Move::Refresh: list.FullRefresh(); break;
            }
            EXPECT_EQ(list.mSelected, step.selected) << c.label << " step " << i;
            // The exchange also empties sent, so the next step is compared with its own messages
            // alone.
            EXPECT_EQ(std::exchange(sent, {}), step.sent) << c.label << " step " << i;
            // A move must signal once, with the old and the new index. A step held at an end, such
            // as a turn past the last item, must not signal.
            const std::vector<std::pair<std::size_t, std::size_t>> expectedChanges =
                before == step.selected ? std::vector<std::pair<std::size_t, std::size_t>> {}
                                        : std::vector<std::pair<std::size_t, std::size_t>> { { before, step.selected } };
            EXPECT_EQ(changes, expectedChanges) << c.label << " step " << i;
        }
    }
}

TEST(MX3ListScreen, TheLastOfTenSelectedIsTheSeventhVisibleLine)
{
    TextList list("LIST");
    std::vector<Bytes> sent;
    list.mSender = [&sent](const Bytes& bytes) { sent.push_back(bytes); };
    Fill(list, 10);
    list.mSelected = 9;
    list.FullRefresh();
    // One title and seven lines. The window for 9 of 10 is 3 to 10, so message 1 is "I3" and
    // message 7 is the selected "I9".
    ASSERT_EQ(sent.size(), 8u);
    EXPECT_EQ(sent[1], Append(3, 9));
    EXPECT_EQ(sent[7], Append(9, 9));
}

TEST(MX3ListScreen, IconsTurnTheTitleAndTheirLines)
{
    TextList list("LIST");
    std::vector<Bytes> sent;
    list.mSender = [&sent](const Bytes& bytes) { sent.push_back(bytes); };
    Fill(list, 9);
    list.mActive = false;
    // This item gets index 9, while the window of selection 0 ends before 7.
    list.AddItem({ "far", {}, std::uint16_t { 30 } });
    list.mActive = true;
    // The item with an icon is out of view, yet the title says the list has icons.
    EXPECT_EQ(list.TitleMsg(), Title("LIST", 10, true));
    list.Clear();
    EXPECT_EQ(list.TitleMsg(), Title("LIST", 0, false));
    // A default icon turns the title to type 40 even while the list is empty.
    list.mDefaultIcon = 12;
    EXPECT_EQ(list.TitleMsg(), Title("LIST", 0, true));
    // With the default icon 12 set, an item's own icon 30 still wins, and an item without one gets
    // the 12.
    const ListItem<std::monostate> own { "own", {}, std::uint16_t { 30 } };
    const ListItem<std::monostate> plain { "plain" };
    EXPECT_EQ(list.AppendMsg(0, own, std::nullopt), Line(21, "own", std::nullopt, 30));
    EXPECT_EQ(list.PrependMsg(0, plain, 2), Line(22, "plain", 2, 12));
    // The title's own icon goes into field 1, between the text and the count, as it does in a
    // line.
    list.mTitleIcon = 5;
    EXPECT_EQ(list.TitleMsg(), (Bytes { 40, 0, 'L', 'I', 'S', 'T', 0, 1, 5, 0, 2, 0, 0, 0 }));
}

TEST(MX3ListScreen, AddingALineInViewRedisplaysOnlyWhileActive)
{
    TextList list("LIST");
    std::vector<Bytes> sent;
    list.mSender = [&sent](const Bytes& bytes) { sent.push_back(bytes); };
    list.AddItem({ "I0" });
    EXPECT_EQ(std::exchange(sent, {}), (std::vector<Bytes> { Title("LIST", 1), Append(0, 0) }));
    // Adds no item; it leaves the list active for the lines that follow.
    Fill(list, 0);
    // Items 1 to 6 fill the seven-line window. The messages they cause are dropped below, so what
    // follows shows the effect of "I7" alone.
    for (std::size_t i = 1; i < 7; ++i)
        list.AddItem({ "I" + std::to_string(i) });
    sent.clear();
    list.AddItem({ "I7" }); // below the window of selection 0
    EXPECT_TRUE(sent.empty());
    // While inactive, even an explicit FullRefresh sends nothing.
    list.mActive = false;
    list.Clear();
    list.AddItem({ "I0" });
    list.FullRefresh();
    EXPECT_TRUE(sent.empty());
}

TEST(MX3ListScreen, TextBytesAreMaskedToSevenBitsForTheDevice)
{
    TextList list("\xC3\x89TAT");
    const ListItem<std::monostate> item { "caf\xC3\xA9\xF7" };
    // Each byte loses its top bit, so the length stays the same: C3 A9 becomes 43 29, which is
    // "C)", and F7 becomes 77, which is "w". In the title, 89 becomes 09, a tab.
    const Bytes line = list.AppendMsg(0, item, 0);
    EXPECT_EQ(line, Line(21, "cafC)w", 0));
    EXPECT_EQ(list.TitleMsg(), Title("C\tTAT", 0));
}

/** Counts the lines chosen with the encoder. */
class ChoosingList : public MX3ListView<std::function<bool()>>
{
public:
    using MX3ListView::MX3ListView;
    // The index is noted before the range check, so a push on an empty list is still recorded. The
    // result is that of the payload, or false if the index is out of range or the item has no
    // payload.
    bool SelectElement(std::size_t index) override
    {
        mChosen.push_back(index);
        return index < mList.mItems.size() && mList.mItems[index].Payload && mList.mItems[index].Payload();
    }
    std::vector<std::size_t> mChosen;
};

// Puts a ChoosingList under a test browser, so events take the path through DispatchEvent. The
// browser owns the view; the raw pointer is valid as long as the browser lives.
class MX3ListViewTest : public ControllerTreeTest
{
protected:
    void SetUp() override
    {
        ControllerTreeTest::SetUp();
        browser = std::make_unique<TestBrowser>("browser", host);
        view = &static_cast<ChoosingList&>(browser->AddChild(std::make_unique<ChoosingList>("menu", "MORE", host)));
        browser->OnChildrenLoaded();
        view->OnChildrenLoaded();
    }

    // The signed number of encoder steps travels in mIndex; negative values move up.
    HWControllerEvent Turn(std::int32_t steps)
    {
        HWControllerEvent event = HWControllerEvent::OfKind(HWControllerEvent::kBrowsePreset);
        event.mIndex = steps;
        return event;
    }
    // Press and release are the same kind of event and differ in mFlag, 1 for pressed and 0 for
    // released.
    HWControllerEvent Push(bool pressed)
    {
        HWControllerEvent event = HWControllerEvent::OfKind(HWControllerEvent::kValidatePreset);
        event.mFlag = pressed ? 1 : 0;
        return event;
    }

    // Declared before the browser so that it is destroyed after it, since the browser and the view
    // are built with this host.
    FakeTreeHost host;
    std::unique_ptr<TestBrowser> browser;
    ChoosingList* view = nullptr;
};

TEST_F(MX3ListViewTest, TheEncoderMovesAndChoosesOnRelease)
{
    int runs = 0;
    view->GetList().mActive = false;
    for (int i = 0; i < 3; ++i)
        view->GetList().AddItem({ "I" + std::to_string(i), [&runs] { return ++runs > 0; } });
    view->GetList().mActive = true;

    // The cases run in order on one view. The chosen indices add up over the steps, while payloads
    // counts the displays of the single step, as mDisplays is cleared before each.
    struct Case
    {
        const char* label;
        HWControllerEvent event;
        bool handled;
        std::size_t selected;
        std::vector<std::size_t> chosen;
        std::size_t payloads;
    };
    // The view takes the press but chooses on the release. Turn(5) from 1 would reach 6 and is
    // held at the last index, 2; a further turn is still handled but displays nothing.
    const Case cases[] = {
        { "TurnDown", Turn(1), true, 1, {}, 1 },
        { "Press", Push(true), true, 1, {}, 0 },
        { "Release", Push(false), true, 1, { 1 }, 0 },
        { "PastTheEndIsHandled", Turn(5), true, 2, { 1 }, 1 },
        { "AtTheEndNothingMoves", Turn(1), true, 2, { 1 }, 0 },
        { "ButtonsPassOn", HWControllerEvent::Button(0, true), false, 2, { 1 }, 0 },
        { "BackPassesOn", HWControllerEvent::OfKind(HWControllerEvent::kBrowserBack), false, 2, { 1 }, 0 },
    };
    for (const Case& c : cases)
    {
        host.mDisplays.clear();
        EXPECT_EQ(browser->DispatchEvent(c.event), c.handled) << c.label;
        EXPECT_EQ(view->GetList().mSelected, c.selected) << c.label;
        EXPECT_EQ(view->mChosen, c.chosen) << c.label;
        EXPECT_EQ(host.mDisplays.size(), c.payloads) << c.label;
    }
    // One release, so one payload ran; neither the press nor the turns run it.
    EXPECT_EQ(runs, 1);
}

TEST_F(MX3ListViewTest, AnEmptyListTakesTurnsAndPushesWithoutMoving)
{
    EXPECT_TRUE(browser->DispatchEvent(Turn(3)));
    EXPECT_TRUE(browser->DispatchEvent(Turn(-3)));
    // The release still reaches SelectElement with index 0, which returns false here. The event
    // counts as handled all the same.
    EXPECT_TRUE(browser->DispatchEvent(Push(false)));
    EXPECT_EQ(view->GetList().mSelected, 0u);
    EXPECT_TRUE(host.mDisplays.empty());
    EXPECT_EQ(view->mChosen, (std::vector<std::size_t> { 0 }));
}

TEST_F(MX3ListViewTest, TheTitleSlotRenamesAndDisplays)
{
    CallSlot<void(const std::string&)>(*view, "SetScreenTitle", std::string("PLAYLISTS"));
    // The slot displays at once, and an empty list has just its title message to send.
    ASSERT_EQ(host.mDisplays.size(), 1u);
    EXPECT_EQ(host.mDisplays[0], Title("PLAYLISTS", 0));
    RegistryEntry entry;
    EXPECT_TRUE(view->GetSignal("CloseRequested", entry));
}

TEST_F(MX3ListViewTest, AHiddenListTakesNoEvents)
{
    view->GetList().AddItem({ "I0" });
    // Hiding the view makes dispatch report both events as not handled, so they stay free for
    // others.
    view->SetVisible(false);
    EXPECT_FALSE(browser->DispatchEvent(Turn(1)));
    EXPECT_FALSE(browser->DispatchEvent(Push(false)));
    EXPECT_TRUE(view->mChosen.empty());
}

} // namespace
} // namespace KeystrandTest

namespace KeystrandTest
{
namespace
{

// 0x3FFF is 16383, which splits into 127 and 127. One item more would make the high half 128,
// which no longer fits in 7 bits, so AddItem refuses it and leaves the list as it was.
TEST(MX3ListScreen, AListNeverOutgrowsItsFourteenBitCount)
{
    TextList list("LIST");
    list.mActive = false;
    for (std::size_t i = 0; i < TextList::kMaxItems; ++i)
        ASSERT_TRUE(list.AddItem({ "x" }));
    EXPECT_FALSE(list.AddItem({ "one too many" }));
    EXPECT_EQ(list.mItems.size(), TextList::kMaxItems);
    EXPECT_EQ(list.TitleMsg(), Title("LIST", 0x3FFF));
    // The largest possible index checks that clamping goes to the last item, 16382, without
    // wrapping around.
    list.SetSelectedIndex(std::numeric_limits<std::size_t>::max());
    EXPECT_EQ(list.mSelected, TextList::kMaxItems - 1);
}

} // namespace
} // namespace KeystrandTest
