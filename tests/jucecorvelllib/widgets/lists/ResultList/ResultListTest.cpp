/*
 * Drives a ResultList by calling its mouse, key and timer handlers directly, so no window, real
 * pointer or waiting is involved. The fixture builds the rows, then a two-column list over them,
 * and hooks up a recorder that turns listener calls into strings. Each test then sends events with
 * made-up positions and times and compares the selection, the recorded strings, the geometry or
 * painted pixels. Positions matter throughout: with rows 20 pixels high, y 50 is row 2. The last
 * tests need no list object and check the font, colour, padding, column layout and attribute
 * reading on their own.
 */
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"
#include "tests/jucecorvelllib/widgets/lists/ResultList/ResultListMouse.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/widgets/lists/ResultList/ResultList.h"
#include "jucecorvelllib/src/widgets/layout/ZoomableComponent.h"

#include <gtest/gtest.h>

#include <limits>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using Ints = std::vector<int>;
using Strings = std::vector<std::string>;
using KeystrandTest::ParseXml;

// Both are opaque and differ from each other, so the painting test can read a pixel back as
// exactly one of them and tell a selected row, a hovered row and an unpainted one apart.
constexpr std::uint32_t kBgActive = 0xff2060c0;
constexpr std::uint32_t kBgHover = 0xff404040;

// The row height is given for a list of the declared width and scales with the real one. The font
// size scales too: 12 over a declared width of 200 is the ratio 0.06 checked further down.
ResultListAttributes Attributes(float rowHeight = 20.0f)
{
    ResultListAttributes a;
    a.mFontName = "none.ttf";
    a.mFontSize = 12.0f;
    a.mRowHeight = rowHeight;
    a.mBgActiveColour = kBgActive;
    a.mBgHoverColour = kBgHover;
    a.mTextActiveColour = 0xffffffff;
    a.mTextHoverColour = 0xffeeeeee;
    a.mTextGreyColour = 0xff808080;
    return a;
}

// Row k holds "name" and "bank" followed by k, so a text found anywhere in a result shows both its
// row and its column.
class NameRows : public SRows<std::pair<std::string, std::string>>
{
public:
    explicit NameRows(int count)
    {
        for (int k = 0; k < count; ++k)
            mRows.emplace_back("name" + std::to_string(k), "bank" + std::to_string(k));
    }

protected:
    // Columns past the second give an empty text instead of failing.
    std::string GetRecordCell(const std::pair<std::string, std::string>& record, int column) const override
    {
        return column == 0 ? record.first : column == 1 ? record.second : std::string();
    }
};

/** A two-column list as a derived list sets one up; it records the drags it is asked to start. */
class TwoColumnList : public ResultList
{
public:
    // The base class is built first, so the two columns can be sized here. Their ratios keep their
    // defaults until a test changes them.
    TwoColumnList(ISRows* rows, const ResultListAttributes& attributes, bool drag)
        : ResultList("Results", attributes, rows)
    {
        mColumns.resize(2);
        mDragEnabled = drag;
    }

    void SetScrollLongTexts(bool on) { mScrollLongTexts = on; }
    // Changes the ratio alone. The pixel widths follow at the next UpdateChildrenBounds, so call
    // that afterwards.
    void SetFirstColumnRatio(float ratio) { mColumns[0].mWidthRatio = ratio; }

    // Stands in for the real start of a drag, so no drag session runs in the tests. The rows are
    // copied at the moment of the call, because the list may change mDragRows later.
    void StartRowDrag(juce::DragAndDropContainer&, const juce::Image& image, juce::Point<int> offset) override
    {
        mDragStarts.push_back(mDragRows);
        mDragImage = image;
        mDragOffset = offset;
    }

    // One entry for each start, so the size counts the drags and an empty vector means that none
    // began.
    std::vector<Ints> mDragStarts;
    juce::Image mDragImage;
    juce::Point<int> mDragOffset;
};

// Keeps the order given, so "[3,1]" and "[1,3]" count as different selections when compared.
std::string Join(const Ints& rows)
{
    std::string text;
    for (int r : rows)
        text += (text.empty() ? "" : ",") + std::to_string(r);
    return "[" + text + "]";
}

// Clicks, deletes and hovers share one sequence, which lets a test check their order. Selection
// changes go to a sequence of their own, so a comparison of the whole of mEvents is not disturbed
// by them.
class Recorder : public ResultList::IListener
{
public:
    void OnRowClicked(int row, int kind) override { mEvents.push_back("click " + std::to_string(row) + " " + std::to_string(kind)); }
    void OnDeleteRequested(const Ints& rows) override { mEvents.push_back("delete " + Join(rows)); }
    void OnSelectionChanged(const Ints& rows) override { mSelections.push_back(Join(rows)); }
    void OnHoverChanged(int row) override { mEvents.push_back("hover " + std::to_string(row)); }
    // Picks the click entries out of the mixed events; rfind with position 0 matches at the start
    // of the string and nowhere else.
    Strings Clicks() const
    {
        Strings clicks;
        for (const auto& e : mEvents)
            if (e.rfind("click", 0) == 0)
                clicks.push_back(e);
        return clicks;
    }
    Strings mEvents;
    Strings mSelections;
};

// A parent that is also a drag container. The list starts a drag only when it has such a parent,
// so tests that expect one put the list in here.
struct DragHost : public juce::Component, public juce::DragAndDropContainer
{
};

// The event is built with a click count of 1 and no drag flag, so a double click has to show in
// the times and a drag in the distance between `downAt` and `at`.
juce::MouseEvent Mouse(juce::Component& c, juce::Point<float> at, juce::ModifierKeys mods, std::int64_t timeMs,
                       juce::Point<float> downAt)
{
    return KeystrandTest::ResultListMouse(c, at, mods, timeMs, downAt);
}

// Holds one list at a time together with the rows it reads and the recorder that listens to it.
class ResultListTest : public testing::Test
{
protected:
    /** A list of `count` rows, 200 wide as declared, rows 20 high. */
    TwoColumnList& Make(int count, bool drag = false, float rowHeight = 20.0f, int width = 200)
    {
        // A further call destroys the former rows and list, so a reference returned by an earlier
        // Make must not be used after it.
        mRows = std::make_unique<NameRows>(count);
        mList = std::make_unique<TwoColumnList>(mRows.get(), Attributes(rowHeight), drag);
        // The declared width is the base for scaling. With a row height of 20 declared for 200, a
        // real width of 200 gives 20 pixels and one of 100 gives 10. It has to be set before the
        // load and layout steps that follow.
        mList->mDeclaredW = 200;
        mList->setBounds(0, 0, width, 100);
        mList->UpdateAfterChildrenLoading();
        mList->UpdateChildrenBounds();
        // Added last, so the recorder hears what the test does and nothing from the set-up.
        mList->AddListener(&mRecorder);
        return *mList;
    }

    /** A mouse-up on `row` (left button unless `right`) at `timeMs`. */
    void Click(int row, std::int64_t timeMs, juce::ModifierKeys extra = {}, bool right = false)
    {
        const auto button = right ? juce::ModifierKeys::rightButtonModifier : juce::ModifierKeys::leftButtonModifier;
        // The middle of a row, which holds for 20-pixel rows only. Row 2 gives y 50; row 4 of a
        // four-row list gives y 90, inside the extra row at the bottom.
        const juce::Point<float> at { 30.0f, static_cast<float>(row * 20 + 10) };
        // Sends the mouse-up without a mouse-down. The press position equals the release position,
        // so the distance is zero and it cannot pass for a drag.
        mList->mouseUp(Mouse(*mList, at, extra.withFlags(button), timeMs, at));
    }

    // Declared first, so JUCE is up before the list is made and is shut down after it is gone. The
    // rows stand before the list for the same reason: members die in reverse order.
    juce::ScopedJuceInitialiser_GUI mJuce;
    std::unique_ptr<NameRows> mRows;
    std::unique_ptr<TwoColumnList> mList;
    Recorder mRecorder;
};

// In the expected clicks, kind 1 is a single click and kind 0 the second of a quick pair. The
// steps are a full second apart except where speed is the point: 1399 - 1000 = 399 ms still makes
// a double click, 400 ms does not. The ctrl case goes {1}, {1,3}, {1,3,2} and, after the second
// click on 3, {1,2}, so the selection keeps the order in which rows were added.
TEST_F(ResultListTest, MouseUpsSelectAndReportClicks)
{
    const auto ctrl = juce::ModifierKeys(juce::ModifierKeys::ctrlModifier);
    const auto shift = juce::ModifierKeys(juce::ModifierKeys::shiftModifier);
    struct Step
    {
        int row;
        std::int64_t time;
        juce::ModifierKeys mods;
        bool right;
    };
    struct Case
    {
        const char* what;
        std::vector<Step> steps;
        Ints selection;
        Strings clicks;
        int doubleClicks;
    };
    const Case cases[] = {
        { "plain click", { { 1, 1000, {}, false } }, { 1 }, { "click 1 1" }, 0 },
        { "ctrl adds and removes rows, no click report",
          { { 1, 1000, {}, false }, { 3, 2000, ctrl, false }, { 2, 3000, ctrl, false }, { 3, 4000, ctrl, false } },
          { 1, 2 }, { "click 1 1" }, 0 },
        { "shift selects the range from the last row", { { 3, 1000, {}, false }, { 1, 2000, shift, false } },
          { 1, 2, 3 }, { "click 3 1" }, 0 },
        { "shift without a selection selects; the selection then mutes the report", { { 2, 1000, shift, false } }, { 2 }, {}, 0 },
        { "second up within 400 ms on the same row", { { 2, 1000, {}, false }, { 2, 1399, {}, false } }, { 2 },
          { "click 2 1", "click 2 0" }, 1 },
        { "second up after 400 ms", { { 2, 1000, {}, false }, { 2, 1400, {}, false } }, { 2 },
          { "click 2 1", "click 2 1" }, 0 },
        { "quick up on another row", { { 1, 1000, {}, false }, { 2, 1100, {}, false } }, { 2 },
          { "click 1 1", "click 2 1" }, 0 },
        { "a right click reports kind 2 and arms no double click",
          { { 2, 1000, {}, true }, { 2, 1100, {}, false } }, { 2 }, { "click 2 1" }, 0 },
        { "the extra row below the rows does nothing", { { 4, 1000, {}, false } }, {}, {}, 0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The recorder is reused by address, so it is emptied for each case; otherwise the clicks
        // of earlier cases would count again.
        mRecorder = Recorder();
        auto& list = Make(4);
        int doubles = 0;
        DeclarativeUI::RegistryEntry entry;
        ASSERT_TRUE(list.GetSignal("ListDoubleClicked", entry));
        // The registry entry holds a pointer to the signal, and the cast throws unless the type
        // matches exactly. The connection is declared after `doubles`, so it is cut before the
        // counter it refers to goes away, and before the next Make destroys the list.
        boost::signals2::scoped_connection connection =
            boost::any_cast<boost::signals2::signal<void()>*>(entry.value)->connect([&] { ++doubles; });
        for (const Step& s : c.steps)
            Click(s.row, s.time, s.mods, s.right);
        EXPECT_EQ(list.GetSelectedRows(), c.selection);
        EXPECT_EQ(mRecorder.Clicks(), c.clicks);
        EXPECT_EQ(doubles, c.doubleClicks);
    }
}

// With four rows, up from 0 gives 3 and down from 3 gives 0. Without a selection both keys pick
// row 0. For { 2, 1 } the start is the last entry, 1, so up gives 0; starting from 2 would give 1.
TEST_F(ResultListTest, UpAndDownWrapAroundTheRows)
{
    struct Case
    {
        Ints selection;
        int key;
        int selected;
    };
    const Case cases[] = {
        { {}, juce::KeyPress::downKey, 0 },  { {}, juce::KeyPress::upKey, 0 },
        { { 0 }, juce::KeyPress::upKey, 3 }, { { 3 }, juce::KeyPress::downKey, 0 },
        { { 1 }, juce::KeyPress::downKey, 2 }, { { 2, 1 }, juce::KeyPress::upKey, 0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Join(c.selection) + " key " + std::to_string(c.key));
        mRecorder = Recorder();
        auto& list = Make(4);
        list.SetSelection(c.selection, false);
        EXPECT_TRUE(list.keyPressed(juce::KeyPress(c.key)));
        EXPECT_EQ(list.GetSelectedRows(), Ints { c.selected });
        // The key press reports one click of kind 1, like a mouse click on the new row.
        // SetSelection before it adds no click.
        EXPECT_EQ(mRecorder.Clicks(), Strings { "click " + std::to_string(c.selected) + " 1" });
    }
}

// An empty list returns false for a key, which lets JUCE offer the key to other components. It is
// still 20 pixels high, since the extra row counts without any rows, and a click there reports
// nothing.
TEST_F(ResultListTest, KeysOfAnEmptyListFallThroughAndDeleteReportsTheSelection)
{
    auto& empty = Make(0);
    EXPECT_FALSE(empty.keyPressed(juce::KeyPress(juce::KeyPress::downKey)));
    EXPECT_EQ(empty.getHeight(), 20);
    Click(0, 1000);
    EXPECT_TRUE(mRecorder.Clicks().empty());

    auto& list = Make(4);
    list.SetSelection({ 3, 1 }, false);
    EXPECT_TRUE(list.keyPressed(juce::KeyPress(juce::KeyPress::deleteKey)));
    // The rows arrive in selection order, not sorted.
    EXPECT_EQ(mRecorder.mEvents.back(), "delete [3,1]");
    EXPECT_EQ(list.getHeight(), 100);
}

// The press at y 50 is on row 2, outside the selection { 0, 1 }. The drag takes row 2 alone and
// leaves the selection as it was.
TEST_F(ResultListTest, DraggingAnUnselectedRowDragsItAloneAndKeepsTheSelection)
{
    DragHost host;
    host.setSize(200, 200);
    auto& list = Make(4, true);
    host.addAndMakeVisible(list);
    list.SetSelection({ 0, 1 }, false);
    const juce::Point<float> down { 30.0f, 50.0f };

    // Under 7 pixels is no drag.
    list.mouseDrag(Mouse(list, { 30.0f, 56.0f }, {}, 1000, down));
    EXPECT_TRUE(list.mDragStarts.empty());

    // From 50 to 57 is exactly 7 pixels, the shortest distance that starts a drag; the 6 pixels
    // before it did not.
    list.mouseDrag(Mouse(list, { 30.0f, 57.0f }, {}, 1000, down));
    ASSERT_EQ(list.mDragStarts.size(), 1u);
    EXPECT_EQ(list.mDragStarts[0], Ints { 2 });
    EXPECT_EQ(list.GetSelectedRows(), (Ints { 0, 1 }));
    // One dragged row gives an image one row high, and 5 pixels narrower than the list.
    EXPECT_EQ(list.mDragImage.getHeight(), 20);
    EXPECT_EQ(list.mDragImage.getWidth(), 200 - 5);
    // x is minus the press position. Row 2 starts at y 40, so the press is 10 pixels into it, and
    // 10 - 20 puts the offset at -10.
    EXPECT_EQ(list.mDragOffset, juce::Point<int>(-30, 10 - 20));
    // The mouse-up ending a drag is no click.
    Click(2, 2000);
    EXPECT_TRUE(mRecorder.Clicks().empty());
    EXPECT_FALSE(list.IsDragging());
}

// The first list has no parent at all. Its 20-pixel move is long enough, so the lack of a
// container is what stops the drag.
TEST_F(ResultListTest, DraggingNeedsAContainerAndASelectedRowDragsTheSelection)
{
    auto& alone = Make(4, true);
    alone.mouseDrag(Mouse(alone, { 30.0f, 70.0f }, {}, 1000, { 30.0f, 50.0f }));
    EXPECT_TRUE(alone.mDragStarts.empty());

    DragHost host;
    auto& list = Make(4, true);
    host.addAndMakeVisible(list);
    list.SetSelection({ 3, 1 }, false);
    // Pressed on the selected row 1, the pointer over row 0 by the first drag event.
    list.mouseDrag(Mouse(list, { 30.0f, 10.0f }, {}, 1000, { 30.0f, 30.0f }));
    ASSERT_EQ(list.mDragStarts.size(), 1u);
    // The row is taken from the press at y 30, which is row 1, not from the pointer at y 10. Row 1
    // is selected, so the whole selection { 3, 1 } goes along, sorted for the drag.
    EXPECT_EQ(list.mDragStarts[0], (Ints { 1, 3 }));
}

// The title joins the cells of the selected row with a comma. The handler belongs to `owned`, so
// the plain pointer is valid as long as that lives.
TEST_F(ResultListTest, TheAccessibilityHandlerIsAListItemTitledByTheLastSelectedRow)
{
    auto& list = Make(4);
    Click(2, 1000);
    // Linux has no accessibility backend: ask the list for its handler object directly.
    const auto owned = list.createAccessibilityHandler();
    auto* handler = owned.get();
    EXPECT_NE(dynamic_cast<ResultList::ResultListAH*>(handler), nullptr);
    EXPECT_EQ(handler->getRole(), juce::AccessibilityRole::listItem);
    EXPECT_EQ(handler->getTitle().toStdString(), "name2, bank2");
}

// The rows are 20 high, so y 30 lies in row 1, y 50 in row 2 and y 70 in row 3. Row 2 is neither
// selected nor hovered and must stay fully transparent. The snapshot has scale 1, so image pixels
// match list positions.
TEST_F(ResultListTest, ASelectedRowIsPaintedInTheSelectedBackground)
{
    auto& list = Make(4);
    list.SetSelection({ 1 }, false);
    list.mouseMove(Mouse(list, { 30.0f, 70.0f }, {}, 1000, { 30.0f, 70.0f }));
    EXPECT_EQ(list.GetHoverRow(), 3);
    const juce::Image image = list.createComponentSnapshot(list.getLocalBounds(), true, 1.0f);
    EXPECT_EQ(image.getPixelAt(190, 30).getARGB(), kBgActive);
    EXPECT_EQ(image.getPixelAt(190, 70).getARGB(), kBgHover);
    EXPECT_EQ(image.getPixelAt(190, 50).getAlpha(), 0);
}

TEST_F(ResultListTest, ARowHeightThatTruncatesToZeroFindsNoRow)
{
    // 1 / 200 × 100 truncates to 0 pixels per row.
    auto& list = Make(4, false, 1.0f, 100);
    // 0 pixels per row would make a position divided by the row height a division by zero, so the
    // lookup has to answer -1 before it divides.
    EXPECT_EQ(list.GetRowHeight(), 0);
    EXPECT_EQ(list.GetRowAt(10), -1);
    EXPECT_EQ(list.GetRowY(2), 0);
    EXPECT_EQ(list.getHeight(), 0);
    list.mouseMove(Mouse(list, { 5.0f, 5.0f }, {}, 1000, { 5.0f, 5.0f }));
    // A move over no row is still reported, once, as row -1.
    EXPECT_EQ(mRecorder.mEvents, Strings { "hover -1" });
    juce::Image image(juce::Image::ARGB, 100, 20, true);
    juce::Graphics g(image);
    // No expectation follows: painting with rows of height 0 has to return without a crash.
    list.paintEntireComponent(g, false);
}

// Converting a float beyond the range of int is undefined in C++, so sizes must be limited before
// they become integers. 1e9 and 3e38 both end at kMaxRowHeight, and five rows of that height must
// still fit an int.
TEST_F(ResultListTest, HugeRowHeightsAndPaddingsStayInsideTheIntegers)
{
    const struct
    {
        float mRowHeight;
        int mRowPixels;
    } rows[] = {{20.0f, 20}, {4096.0f, 4096}, {1e9f, ResultList::kMaxRowHeight}, {3e38f, ResultList::kMaxRowHeight}};
    for (const auto& c : rows)
    {
        SCOPED_TRACE(c.mRowHeight);
        auto& list = Make(4, false, c.mRowHeight);
        EXPECT_EQ(list.GetRowHeight(), c.mRowPixels);
        EXPECT_EQ(list.getHeight(), 5 * c.mRowPixels) << "four rows and the extra one";
        EXPECT_EQ(list.GetRowAt(c.mRowPixels + 1), 1);
        EXPECT_EQ(list.GetRowY(3), 3 * c.mRowPixels);
    }

    // The padding is a fraction of the width: 0.1 × 200 = 20. Anything larger than the width,
    // infinity included, stops at 200, and at -200 on the negative side.
    const struct
    {
        float mPaddingX;
        int mPixels;
    } paddings[] = {{0.1f, 20}, {1e30f, 200}, {-1e30f, -200}, {std::numeric_limits<float>::infinity(), 200}};
    for (const auto& c : paddings)
    {
        SCOPED_TRACE(c.mPaddingX);
        ResultListAttributes attributes = Attributes();
        attributes.mPaddingX = c.mPaddingX;
        // Built by hand because Make has no padding argument. The rows are declared before the
        // list, so they outlive it.
        NameRows names(2);
        TwoColumnList list(&names, attributes, false);
        list.mDeclaredW = 200;
        list.setBounds(0, 0, 200, 100);
        EXPECT_EQ(list.GetPadding(), c.mPixels);
    }
}

// The ratio is the font size over the declared width, 12 / 200 = 0.06. A declared width of 0 would
// make it infinite, so 0 is expected there.
TEST_F(ResultListTest, TheFontRatioStaysFiniteWhenLoadedWithoutAWidth)
{
    struct Case
    {
        int declared;
        float ratio;
    };
    for (const Case& c : { Case { 200, 12.0f / 200.0f }, Case { 0, 0.0f } })
    {
        NameRows rows(2);
        TwoColumnList list(&rows, Attributes(), false);
        list.mDeclaredW = c.declared;
        list.UpdateAfterChildrenLoading();
        EXPECT_TRUE(std::isfinite(list.GetFontRatio()));
        EXPECT_FLOAT_EQ(list.GetFontRatio(), c.ratio);
    }
}

// Plays the slide by hand-fed timer ticks. For a text 40 pixels wide in a 10-pixel column, room is
// -30 and the slide lasts 30 × 20 = 600 ms: rest until 500, slide until 1100, rest until 1600,
// then back to 0.
TEST_F(ResultListTest, AnOverLongCellSlidesLeftWhileTheMouseRests)
{
    auto& list = Make(4);
    list.SetScrollLongTexts(true);
    list.SetFirstColumnRatio(0.05f); // 10 pixels of text
    list.UpdateChildrenBounds();
    // The text width is rounded up, so the final offset shows the last fraction of a pixel too.
    // The value must be negative, or the cell fits and nothing slides.
    const int room = 10 - static_cast<int>(std::ceil(list.GetCellFont().getStringWidthFloat("name1")));
    ASSERT_LT(room, 0);

    list.mouseMove(Mouse(list, { 5.0f, 30.0f }, {}, 1000, { 5.0f, 30.0f }));
    EXPECT_EQ(list.GetScrollRow(), 1);
    EXPECT_TRUE(list.isTimerRunning(ResultList::kTextScrollTimer));
    // Ticks of 30 ms: resting for 500 ms, sliding 20 ms per pixel, resting again, then over.
    const int slide = -room * ResultList::kScrollMsPerPixel;
    int ticks = 0;
    // `ticks` lives outside the lambda, so each call carries on where the last one stopped. The
    // first call with 480 makes 17 ticks, for 0 to 480 ms.
    const auto tickUntil = [&](int elapsedMs) {
        for (; ticks * ResultList::kScrollTickMs <= elapsedMs; ++ticks)
            list.timerCallback(ResultList::kTextScrollTimer);
    };
    tickUntil(480);
    EXPECT_EQ(list.GetScrollOffsets().at(0), 0);
    // Halfway through the slide the offset must lie strictly between the two ends. A jump straight
    // to the end would fail here.
    tickUntil(500 + slide / 2);
    EXPECT_LT(list.GetScrollOffsets().at(0), 0);
    EXPECT_GT(list.GetScrollOffsets().at(0), room);
    tickUntil(500 + slide + 30);
    EXPECT_EQ(list.GetScrollOffsets().at(0), room);
    EXPECT_EQ(list.GetScrollOffsets().at(1), 0);
    // Checked two ticks after the second rest ends, which leaves slack for when the list starts
    // counting. The extra 30 ms above does the same for the end of the slide.
    tickUntil(1000 + slide + 60);
    EXPECT_EQ(list.GetScrollOffsets().at(0), 0);

    list.mouseExit(Mouse(list, { 5.0f, 30.0f }, {}, 1000, { 5.0f, 30.0f }));
    EXPECT_FALSE(list.isTimerRunning(ResultList::kTextScrollTimer));
    EXPECT_EQ(list.GetHoverRow(), -1);
    // The whole slide adds no event: just the entry and the exit of the pointer are recorded.
    EXPECT_EQ(mRecorder.mEvents, (Strings { "hover 1", "hover -1" }));
}

// The zoomable names the list it belongs to, and the list finds its viewport when that name is its
// own title, "Results".
TEST_F(ResultListTest, TheViewportIsTheZoomableComponentAttachedToTheList)
{
    for (const std::string attached : { "Results", "Other" })
    {
        SCOPED_TRACE(attached);
        ZoomableComponent zoomable("Z", attached, "", false, false, false, false);
        zoomable.setSize(200, 60);
        Make(20);
        auto owned = std::move(mList);
        TwoColumnList* list = owned.get();
        // Ownership passes to the zoomable and mList is left empty. The plain pointer stays usable
        // until the zoomable goes out of scope at the end of the round.
        zoomable.AddOwnedChild(std::move(owned));
        if (attached == "Results")
        {
            zoomable.UpdateAfterChildrenLoading();
            ASSERT_EQ(list->GetViewport(), &zoomable);
            zoomable.GetViewport().setViewPosition(0, 100);
            // At position 100 the 60 visible pixels hold rows 5 to 7. The range reported has one
            // row more at each end, 4 to 8.
            EXPECT_EQ(list->GetFirstVisibleRow(), 4);
            EXPECT_EQ(list->GetLastVisibleRow(), 8);
        }
        else
            EXPECT_EQ(list->GetViewport(), nullptr);
        list->RemoveListener(&mRecorder);
    }
}

// JUCE's height covers ascent and descent, while the point height is the nominal size. Setting the
// height to `size` would draw the text too small, which the second expectation catches.
TEST(ResultListFontTest, TheSizeIsThePointHeightOfTheLoadedOrTheFallbackFont)
{
    juce::ScopedJuceInitialiser_GUI juce;
    for (const char* name : {"DejaVu Sans", "none.ttf"})
        for (const float size : {12.0f, 20.0f})
        {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(size));
            const juce::Font font = ResultListFont(name, size);
            EXPECT_NEAR(font.getHeightInPoints(), size, 0.01f);
            EXPECT_GT(font.getHeight(), size) << "the line height includes the descent";
        }
}

// Leading blanks and a 0x prefix are skipped, and reading stops at the first character that is no
// hex digit, so "12g4" is 0x12. No digits at all, or a value over 32 bits such as "1ffffffff",
// gives 0x00ffffff, while "0x" counts as the number 0.
TEST(ResultListSlotColour, ReadsHexadecimalArgbFromTheStart)
{
    const std::pair<const char*, std::uint32_t> cases[] = {
        { "ff00ff00", 0xff00ff00 }, { "  0x80112233", 0x80112233 }, { "12g4", 0x12 },
        { "", 0x00ffffff },         { "zz", 0x00ffffff },           { "1ffffffff", 0x00ffffff },
        { "0x", 0 },
    };
    for (const auto& [text, argb] : cases)
        EXPECT_EQ(ResultListSlotColour(text).getARGB(), argb) << text;
}

// The limit is the width in both directions. NaN needs its own answer, 0, because it compares
// false with both bounds and would pass through a plain clamp.
TEST(ResultListColumns, PaddingStaysWithinTheWidthWhateverTheFraction)
{
    const std::pair<float, int> cases[] = {
        { 0.1f, 30 },   { 0.0f, 0 }, { 1.0e30f, 300 }, { -1.0e30f, -300 },
        { std::numeric_limits<float>::infinity(), 300 }, { std::numeric_limits<float>::quiet_NaN(), 0 },
    };
    for (const auto& [fraction, padding] : cases)
        EXPECT_EQ(ResultListPadding(300, fraction), padding) << fraction;
}

// For 190 pixels starting at x 5: the first column is 190 × 0.5 = 95 wide, and its margin 190 ×
// 0.05 = 9.5 is cut to 9. The text therefore starts at 14 and has 95 - 9 = 86 pixels. The next
// columns start at 5 + 95 = 100 and 100 + 57 = 157.
TEST(ResultListColumns, LayoutTruncatesWidthsAndMargins)
{
    std::vector<ResultListColumn> columns(3);
    columns[0].mWidthRatio = 0.5f;
    columns[0].mMarginRatio = 0.05f;
    columns[1].mWidthRatio = 0.3f;
    columns[2].mWidthRatio = 0.2f;
    LayoutColumns(columns, 190, 5);
    EXPECT_EQ(columns[0].mX, 5);
    EXPECT_EQ(columns[0].mWidth, 95);
    EXPECT_EQ(columns[0].mTextX, 14);
    EXPECT_EQ(columns[0].mTextWidth, 86);
    EXPECT_EQ(columns[1].mX, 100);
    EXPECT_EQ(columns[1].mWidth, 57);
    EXPECT_EQ(columns[2].mX, 157);

    // The first choice becomes the title. An empty set of choices leaves the chosen index as it
    // was.
    ResultListColumn column;
    column.SetChoices({ "DESIGNER", "BANK" });
    EXPECT_EQ(column.mTitle, "DESIGNER");
    column.mChoiceIndex = 1;
    column.SetChoices({});
    EXPECT_EQ(column.mChoiceIndex, 1u);
}

// The node itself lacks row-height and padding-x, so the values 22 and 0.1 show that the style was
// read. The title font takes its name from `font`, as no other font is given.
TEST(ResultListAttributes, ReadsTheNodeAndItsStyle)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const std::string required = R"(title-color="ff010203" header-color="ff000000" bar-color="ff000000"
        font="a.ttf" fontsize-title="14" fontsize="12" scrollbar-width="5" bg-hover-color="ff000000"
        bg-active-color="ff000000" text-hover-color="ff000000" text-active-color="ff000000"
        text-color-grey="ff000000")";
    DeclarativeUI::SShared shared;
    auto styleDoc = ParseXml(R"(<style row-height="22" padding-x="0.1"/>)");
    shared.mPredefinedStyles["rows"] = styleDoc->mRoot;

    auto doc = ParseXml("<list predefined-style=\"rows\" display-title=\"0\" " + required + "/>");
    const ResultListAttributes a = ResultList::GetResultListAttribute(*doc->mRoot, "L", shared);
    EXPECT_EQ(a.mTitleColour, 0xff010203u);
    EXPECT_EQ(a.mTitleFontName, "a.ttf");
    EXPECT_FLOAT_EQ(a.mRowHeight, 22.0f);
    EXPECT_FLOAT_EQ(a.mPaddingX, 0.1f);
    EXPECT_FALSE(a.mDisplayTitle);
    EXPECT_TRUE(a.mNonClickableIcon.empty());

    // The same node without the style has no row height left and must be refused.
    auto missing = ParseXml("<list " + required + "/>");
    EXPECT_ANY_THROW(ResultList::GetResultListAttribute(*missing->mRoot, "L", shared));
    // This node has its own row height, so a missing one cannot be what makes it throw.
    auto unknown = ParseXml("<list predefined-style=\"nope\" row-height=\"3\" " + required + "/>");
    EXPECT_ANY_THROW(ResultList::GetResultListAttribute(*unknown->mRoot, "L", shared));
}

TEST(ResultListAttributes, AFontSizeThatIsNoNumberIsRefused)
{
    juce::ScopedJuceInitialiser_GUI juce;
    DeclarativeUI::SShared shared;
    for (const char* name : {"fontsize", "fontsize-title"})
    {
        std::map<std::string, std::string> values {{"title-color", "ff010203"},   {"header-color", "ff000000"},
                                                   {"bar-color", "ff000000"},     {"font", "a.ttf"},
                                                   {"fontsize-title", "14"},      {"fontsize", "12"},
                                                   {"scrollbar-width", "5"},      {"row-height", "20"},
                                                   {"bg-hover-color", "ff000000"}, {"bg-active-color", "ff000000"},
                                                   {"text-hover-color", "ff000000"}, {"text-active-color", "ff000000"},
                                                   {"text-color-grey", "ff000000"}};
        // Spoils one attribute in an otherwise complete set, so the error must be about that one.
        values[name] = "0/0";
        std::string xml = "<list";
        for (const auto& [attribute, value] : values)
            xml += " " + attribute + "=\"" + value + "\"";
        auto doc = ParseXml(xml + "/>");
        try
        {
            ResultList::GetResultListAttribute(*doc->mRoot, "L", shared);
            ADD_FAILURE() << name << " accepted";
        }
        catch (const std::exception& error)
        {
            // The text after the name matters: "fontsize is not a number" does not match a message
            // about "fontsize-title", so the two cases cannot stand in for each other.
            EXPECT_NE(std::string(error.what()).find(std::string("L: attribute ") + name + " is not a number"),
                      std::string::npos)
                << error.what();
        }
    }
}

} // namespace
