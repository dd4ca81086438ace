/*
 * Checks a results header with three columns: binding child buttons by name, sorting, the content
 * menu, and painting of titles and bar. The fixture adds named children, lets the header bind and
 * place them, then attaches a Recorder that turns listener calls into short strings. Clicks go
 * straight into the header's click handler, and a replacement MenuRunner notes each menu and
 * answers it at once with mChoice. A test sets mChoice before clicking and then compares the
 * events, the sort column and the button looks.
 */
#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/lists/ResultList/ResultListHeader.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using Strings = std::vector<std::string>;

// The sorted column is drawn in the header's own text colour and the others in grey, so the two
// must differ for the colour checks to mean anything.
const juce::Colour kOwnText { 0xffddeeff };
const juce::Colour kGrey { 0xff808080 };

/** Three columns: a plain one, one with two contents and one titled by a header component. */
class TestHeader : public ResultListHeader
{
public:
    explicit TestHeader(float paddingX = 0.0f) : ResultListHeader("H", MakeAttributes(paddingX))
    {
        // Filled in the constructor because the columns have to exist before children are bound to
        // them. The width ratios add up to 1: on a header 300 wide they give 120, 90 and 90.
        mColumns.resize(3);
        mColumns[0].SetChoices({ "NAME" });
        mColumns[1].SetChoices({ "DESIGNER", "BANK" });
        mColumns[2].SetChoices({ "TYPE" });
        mColumns[0].mWidthRatio = 0.4f;
        mColumns[1].mWidthRatio = 0.3f;
        mColumns[2].mWidthRatio = 0.3f;
    }

    // Static because it runs while the base class is being constructed, before this object's own
    // part exists.
    static ResultListAttributes MakeAttributes(float paddingX)
    {
        ResultListAttributes a;
        a.mPaddingX = paddingX;
        a.mFontName = "none.ttf";
        a.mTitleFontName = "none.ttf";
        a.mFontSize = 12.0f;
        a.mTitleFontSize = 14.0f;
        a.mTextGreyColour = kGrey.getARGB();
        a.mHeaderColour = 0xff445566;
        a.mBarColour = 0xff00ff00;
        return a;
    }
};

// Events read as column, choice, flag, with the flag printed as 1 or 0. For a sort the flag means
// ascending, so "sort 1 0 0" is column 1, choice 0, descending.
class Recorder : public ResultListHeader::IListener
{
public:
    void OnColumnChoiceChanged(std::uint64_t column, std::uint64_t choice, bool flag) override
    {
        mEvents.push_back("choice " + std::to_string(column) + " " + std::to_string(choice) + " " + std::to_string(flag));
    }
    void OnSortChanged(std::uint64_t column, std::uint64_t choice, bool ascending) override
    {
        mEvents.push_back("sort " + std::to_string(column) + " " + std::to_string(choice) + " " + std::to_string(ascending));
    }
    // Empties the record as it returns it, so the next call sees only what happened since.
    Strings Take() { return std::exchange(mEvents, {}); }
    Strings mEvents;
};

class ResultListHeaderTest : public testing::Test
{
protected:
    ResultListHeaderTest()
    {
        mHeader.SetTextColour(kOwnText);
        // Child names count columns from 1 while the code counts from 0: "H Sel Button 2" belongs
        // to GetColumns()[1].
        for (const char* name : { "H Sort Button 1", "H Sort Button 2", "H Sel Button 2", "H Sort Button 3" })
            mHeader.AddOwnedChild(std::make_unique<Button>(name, false));
        mHeader.AddOwnedChild(std::make_unique<DeclarativeUI::SmartComponent>("H Header Component 3"));
        mHeader.setBounds(0, 0, 300, 40);
        // Binding by name needs the children already added, and placing them needs both the bounds
        // and the binding. The listener comes last, so nothing from the setup is recorded.
        mHeader.UpdateAfterChildrenLoading();
        mHeader.UpdateChildrenBounds();
        mHeader.AddListener(&mRecorder);
        // Runs the callback immediately, which makes a menu choice synchronous. A trailing * marks
        // a ticked item.
        Corvell::JuceCorvellLib::DeclarativeUI::MenuRunner::SetRunner([this](juce::PopupMenu menu, const juce::PopupMenu::Options&,
                                                                    std::function<void(int)> done) {
            Strings items;
            for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
                items.push_back(it.getItem().text.toStdString() + (it.getItem().isTicked ? "*" : ""));
            mMenus.push_back(items);
            done(mChoice);
        });
    }
    // The runner captures this fixture, so it has to be removed before the fixture goes away.
    ~ResultListHeaderTest() override { Corvell::JuceCorvellLib::DeclarativeUI::MenuRunner::SetRunner(nullptr); }

    // Takes the zero-based column, so Sort(0) is "H Sort Button 1".
    Button& Sort(int n) { return *mHeader.GetColumns()[static_cast<std::size_t>(n)].mSortButton; }
    void ClickOn(DeclarativeUI::SmartComponent& child)
    {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        const juce::MouseEvent event(source, {}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &child, &child, juce::Time(), {},
                                     juce::Time(), 1, false);
        // Calls the handler directly, so no real mouse input, hit test or visibility is involved;
        // even a hidden button can be clicked this way.
        mHeader.onSmartComponentClicked(&child, event);
    }

    // First among the members, so JUCE outlives the header and its children.
    juce::ScopedJuceInitialiser_GUI mJuce;
    TestHeader mHeader;
    Recorder mRecorder;
    std::vector<Strings> mMenus;
    int mChoice = 0;
};

TEST_F(ResultListHeaderTest, ChildrenAreBoundByNameAndTheSortColumnIsColoured)
{
    const auto& columns = mHeader.GetColumns();
    ASSERT_NE(columns[0].mSortButton, nullptr);
    EXPECT_EQ(columns[0].mChoiceButton, nullptr);
    ASSERT_NE(columns[1].mChoiceButton, nullptr);
    ASSERT_NE(columns[2].mHeaderComponent, nullptr);
    EXPECT_TRUE(mHeader.IsInitialized());
    // Column 0 is the sorted one from the start, before any click.
    EXPECT_EQ(Sort(0).GetActiveTextColour(), kOwnText);
    EXPECT_EQ(Sort(1).GetInactiveTextColour(), kGrey);
    // A column with a header component shows its sort button only while it is sorted.
    EXPECT_FALSE(Sort(2).isVisible());
    EXPECT_EQ(columns[2].mHeaderComponent->GetTextPart().GetColour(), kGrey);
}

TEST_F(ResultListHeaderTest, SortButtonsFlipTheSortedColumnAndMoveTheSortKeepingDirections)
{
    struct Step
    {
        int button;
        const char* event;
        std::uint64_t sortColumn;
        const char* glyph;
    };
    // Column 0 starts ascending, so its first click turns it to descending. Moving to column 1
    // uses that column's own direction, still ascending, and only a second click there flips it.
    const Step steps[] = {
        { 0, "sort 0 0 0", 0, ResultListHeader::kCaretDown },
        { 1, "sort 1 0 1", 1, ResultListHeader::kCaretUp },
        { 1, "sort 1 0 0", 1, ResultListHeader::kCaretDown },
        // Back to the first column: its last direction, not flipped.
        { 0, "sort 0 0 0", 0, ResultListHeader::kCaretDown },
        { 0, "sort 0 0 1", 0, ResultListHeader::kCaretUp },
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.event);
        ClickOn(Sort(s.button));
        EXPECT_EQ(mRecorder.Take(), Strings { s.event });
        EXPECT_EQ(mHeader.GetSortColumn(), s.sortColumn);
        EXPECT_EQ(Sort(s.button).GetIconAttributes().mIconText, s.glyph);
        EXPECT_EQ(Sort(static_cast<int>(s.sortColumn)).GetActiveTextColour(), kOwnText);
    }
}

TEST_F(ResultListHeaderTest, TheChoiceMenuSwitchesAColumnsContent)
{
    auto& choice = *mHeader.GetColumns()[1].mChoiceButton;
    struct Step
    {
        int item;
        Strings menu;
        Strings events;
        const char* title;
    };
    // Item numbers start at 1, so item 2 is choice 1, and 0 means the menu was dismissed. The menu
    // text shows the tick before the choice is applied. The first pick also moves the sort from
    // column 0; later picks find column 1 already sorted and report no sort.
    const Step steps[] = {
        { 2, { "DESIGNER*", "BANK" }, { "choice 1 1 1", "sort 1 1 1" }, "BANK" },
        // The current item again, now on the sorted column: only the choice is told.
        { 2, { "DESIGNER", "BANK*" }, { "choice 1 1 1" }, "BANK" },
        { 0, { "DESIGNER", "BANK*" }, {}, "BANK" },
        { 1, { "DESIGNER", "BANK*" }, { "choice 1 0 1" }, "DESIGNER" },
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.item);
        mChoice = s.item;
        // Cleared per step so the size check below proves that one click opens exactly one menu.
        mMenus.clear();
        ClickOn(choice);
        ASSERT_EQ(mMenus.size(), 1u);
        EXPECT_EQ(mMenus[0], s.menu);
        EXPECT_EQ(mRecorder.Take(), s.events);
        EXPECT_EQ(mHeader.GetColumns()[1].mTitle, s.title);
    }
    EXPECT_EQ(mHeader.GetSortColumn(), 1u);
}

TEST_F(ResultListHeaderTest, AHeaderComponentSortsItsColumnAndReportsChoiceZero)
{
    auto& component = *mHeader.GetColumns()[2].mHeaderComponent;
    ClickOn(component);
    // The first click moves the sort here and reports the choice too. A second click on the now
    // sorted column just flips the direction, and its sort button, hidden until now, shows the
    // caret.
    EXPECT_EQ(mRecorder.Take(), (Strings { "choice 2 0 1", "sort 2 0 1" }));
    EXPECT_EQ(mHeader.GetSortColumn(), 2u);
    EXPECT_TRUE(Sort(2).isVisible());
    EXPECT_EQ(component.GetTextPart().GetColour(), kOwnText);

    ClickOn(component);
    EXPECT_EQ(mRecorder.Take(), Strings { "sort 2 0 0" });
    EXPECT_EQ(Sort(2).GetIconAttributes().mIconText, ResultListHeader::kCaretDown);
    EXPECT_EQ(mHeader.GetColumns()[2].mTitle, "TYPE");

    // With three columns, 7 is out of range and leaves the sort where it was.
    mHeader.SetSortColumn(7);
    EXPECT_EQ(mHeader.GetSortColumn(), 2u);
}

TEST_F(ResultListHeaderTest, PaintsTheBarAndHandsTitlesToHeaderComponents)
{
    const juce::Image image = mHeader.createComponentSnapshot(mHeader.getLocalBounds(), true, 1.0f);
    // Samples the bar at mid-width, 4 pixels above the bottom edge of the 40 pixel high header.
    EXPECT_EQ(image.getPixelAt(150, 36).getARGB(), 0xff00ff00u);
    EXPECT_EQ(mHeader.GetColumns()[2].mHeaderComponent->GetText(), "TYPE");
}

// Built without the fixture because each case needs a header with its own padding, and without
// child buttons.
TEST(ResultListHeaderPaddingTest, AnyPaddingKeepsTheColumnsAndTheBarOnTheHeader)
{
    struct Case
    {
        float paddingX;
        int firstColumnX;
        bool bar;
    };
    // Padding is a fraction of the width: 0.1 * 300 = 30. Extreme values are held to one header
    // width either way, 300 or -300, and NaN counts as 0. At 300 the columns start at the right
    // edge, so no bar covers the sampled pixel at x 150.
    const Case cases[] = {
        { 0.1f, 30, true },
        { 1.0e30f, 300, false },
        { -1.0e30f, -300, true },
        { std::numeric_limits<float>::quiet_NaN(), 0, true },
    };
    const juce::ScopedJuceInitialiser_GUI juce;
    for (const Case& c : cases)
    {
        TestHeader header(c.paddingX);
        header.setBounds(0, 0, 300, 40);
        header.UpdateAfterChildrenLoading();
        header.UpdateChildrenBounds();
        EXPECT_EQ(header.GetColumns()[0].mX, c.firstColumnX) << c.paddingX;
        const juce::Image image = header.createComponentSnapshot(header.getLocalBounds(), true, 1.0f);
        // Compares two truth values, so the case with no bar fails if the bar is still painted
        // there.
        EXPECT_EQ(image.getPixelAt(150, 36).getARGB() == 0xff00ff00u, c.bar) << c.paddingX;
    }
}

} // namespace
