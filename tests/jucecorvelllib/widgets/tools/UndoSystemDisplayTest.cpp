/*
 * Checks the undo and redo buttons and the history list against a recording undo system that can
 * also jump to a state. The test getter owns that history and passes listeners on to it, so a
 * change made with Add, Undo, Redo or GoToState reaches the widgets within the call. Clicks and
 * row picks go the other way, into the history, and the resulting notification updates the widget
 * again. The list tests reuse the display fixture for its getter and JUCE initialiser.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/actions/PresetActionsTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/tools/UndoSystemDisplay.h"
#include "jucecorvelllib/src/widgets/tools/UndoSystemDisplayList.h"
#include "jucecorvelllib/src/widgets/layout/ZoomableComponent.h"
#include "wrapperlib/src/Undo/IUndoSystemGetter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::Button;
using Corvell::JuceCorvellLib::IUndoSystem;
using Corvell::JuceCorvellLib::IUndoSystemGetter;
using Corvell::JuceCorvellLib::ResultListAttributes;
using Corvell::JuceCorvellLib::UndoSystemDisplay;
using Corvell::JuceCorvellLib::UndoSystemDisplayList;

/** A history that also jumps, and a getter that tells its listeners after every change. */
class JumpingUndoSystem : public RecordingUndoSystem
{
public:
    // The jump is recorded before listeners are told, so mJumps shows whether a widget moved the
    // history itself or merely followed it.
    bool GoToState(int32_t state) override
    {
        mJumps.push_back(state);
        mState = state;
        Changed();
        return true;
    }
    // Listeners are told after the base class has moved, so they read the new state; they are told
    // even when nothing could be undone.
    bool Undo() override
    {
        const bool done = RecordingUndoSystem::Undo();
        Changed();
        return done;
    }
    bool Redo() override
    {
        const bool done = RecordingUndoSystem::Redo();
        Changed();
        return done;
    }
    void Add(const std::string& label)
    {
        AddLambdaChange([] { return true; }, [] { return true; }, label);
        Changed();
    }
    void Changed() { NotifyListeners(); }

    std::vector<int32_t> mJumps;
};

class TestUndoGetter : public IUndoSystemGetter
{
public:
    void AddUndoListener(IUndoSystem::Listener* listener) override { mUndo.AddListener(listener); }
    void RemoveUndoListener(IUndoSystem::Listener* listener) override { mUndo.RemoveListener(listener); }
    IUndoSystem* GetUndoSystem() override { return &mUndo; }

    JumpingUndoSystem mUndo;
};

class UndoSystemDisplayTest : public testing::Test
{
protected:
    /** A display with Undo and Redo buttons as children, set up as the builder leaves it. */
    UndoSystemDisplay& MakeDisplay(int maxLength = UndoSystemDisplay::kDefaultTooltipMaxLength)
    {
        mDisplay = std::make_unique<UndoSystemDisplay>("History", &mGetter, maxLength);
        // The display tells its buttons apart by the names Undo and Redo, not by position. The
        // children must be in place before UpdateAfterChildrenLoading is called.
        for (const char* name : {"Undo", "Redo"})
            mDisplay->AddOwnedChild(std::make_unique<Button>(name, false));
        mDisplay->UpdateAfterChildrenLoading();
        return *mDisplay;
    }

    // Members are destroyed in reverse order: the display goes first, while the history it was
    // given still exists, and the JUCE initialiser last, after the widgets that need it.
    juce::ScopedJuceInitialiser_GUI mJuce;
    TestUndoGetter mGetter;
    std::unique_ptr<UndoSystemDisplay> mDisplay;
};

TEST_F(UndoSystemDisplayTest, TagsAreRegistered)
{
    for (const char* tag : {"undosystemdisplay", "undosystemdisplaylist"})
        EXPECT_NE(Corvell::JuceCorvellLib::DeclarativeUI::FindComponentTag(tag), nullptr) << tag;
}

TEST_F(UndoSystemDisplayTest, TheBuilderFindsTheButtonsAndReadsTheMaximum)
{
    ViewFixture view;
    const auto built = view.Build(R"(<rootnode><components>
        <undosystemdisplay title="H" x="0" y="0" w="80" h="30" tooltip-max-length="-4">
          <button title="Undo" x="0" y="0" w="40" h="30"/>
          <button title="Redo" x="40" y="0" w="40" h="30"/>
        </undosystemdisplay>
        <undosystemdisplay title="D" x="0" y="40" w="80" h="30"/>
        </components></rootnode>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& display = FindBuilt<UndoSystemDisplay>(*view.mBuilder, "H");
    // A negative maximum is raised to 0, and a display without the attribute gets 150. The second
    // display has no children, which is allowed and leaves its undo button null.
    EXPECT_EQ(display.GetTooltipMaxLength(), 0);
    EXPECT_NE(display.GetUndoButton(), nullptr);
    EXPECT_NE(display.GetRedoButton(), nullptr);
    auto& plain = FindBuilt<UndoSystemDisplay>(*view.mBuilder, "D");
    EXPECT_EQ(plain.GetTooltipMaxLength(), 150);
    EXPECT_EQ(plain.GetUndoButton(), nullptr);
}

TEST_F(UndoSystemDisplayTest, TheBuilderMakesTheListWithItsGradientFlag)
{
    const std::string list = R"(title-color="FFFFFFFF" header-color="FF000000" bar-color="FF202020" font="DejaVu Sans"
        fontsize-title="14" fontsize="12" scrollbar-width="5" bg-hover-color="FF303030" bg-active-color="FF404040"
        text-hover-color="FFE0E0E0" text-active-color="FFFFFFFF" text-color-grey="FF808080" row-height="20")";
    ViewFixture view;
    const auto built = view.Build("<rootnode><components><undosystemdisplaylist title=\"L\" " + list
                                  + " x=\"0\" y=\"0\" w=\"200\" h=\"80\"/><undosystemdisplaylist title=\"F\" "
                                  + list + " text-gradient=\"0\" x=\"0\" y=\"90\" w=\"200\" h=\"80\"/>"
                                  + "</components></rootnode>");
    ASSERT_FALSE(built.Failed()) << built.mError;
    EXPECT_TRUE(FindBuilt<UndoSystemDisplayList>(*view.mBuilder, "L").HasTextGradient());
    EXPECT_FALSE(FindBuilt<UndoSystemDisplayList>(*view.mBuilder, "F").HasTextGradient());
    // Without an undo history the list stays empty.
    EXPECT_EQ(FindBuilt<UndoSystemDisplayList>(*view.mBuilder, "L").GetRowCount(), 0);
}

TEST_F(UndoSystemDisplayTest, TooltipsAreCutAtTheMaximum)
{
    struct Case
    {
        std::string text;
        int max;
        std::string expected;
    };
    // A text as long as the maximum is already cut: 10 characters with a maximum of 10 become 7
    // plus three dots, while 9 stay whole. At least three characters are kept, so a maximum of 4
    // gives "abc...", which is 6 long, and 0 still gives "Und...". In the last case 7 - 3 = 4
    // characters remain, which are 8 bytes.
    const Case cases[] = {
        {"abcdefghijklmnopqrst", 10, "abcdefg..."},
        {"abcdefghi", 10, "abcdefghi"},
        {"abcdefghij", 10, "abcdefg..."},
        {"abcdefghij", 4, "abc..."},
        {"Undo", 0, "Und..."},
        // Characters, not bytes: a name is never cut inside a multi-byte sequence.
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 7, "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UndoSystemDisplay::CutTooltip(c.text, c.max), c.expected) << c.text << " " << c.max;
}

TEST_F(UndoSystemDisplayTest, ButtonsFollowTheHistory)
{
    UndoSystemDisplay& display = MakeDisplay();
    Button& undo = *display.GetUndoButton();
    Button& redo = *display.GetRedoButton();
    EXPECT_FALSE(undo.isEnabled());
    EXPECT_FALSE(redo.isEnabled());
    EXPECT_EQ(undo.mTooltip, "Undo");
    EXPECT_EQ(redo.mTooltip, "Redo");

    mGetter.mUndo.Add("Volume change");
    mGetter.mUndo.Add("Attack change");
    EXPECT_TRUE(undo.isEnabled());
    EXPECT_FALSE(redo.isEnabled());
    EXPECT_EQ(undo.mTooltip, "Undo \"Attack change\"");

    display.onSmartComponentClicked(&undo, MouseAt(undo));
    EXPECT_EQ(mGetter.mUndo.GetCurrentState(), 1);
    EXPECT_FALSE(undo.GetToggleState());
    EXPECT_EQ(undo.mTooltip, "Undo \"Volume change\"");
    EXPECT_TRUE(redo.isEnabled());
    EXPECT_EQ(redo.mTooltip, "Redo \"Attack change\"");

    display.onSmartComponentClicked(&redo, MouseAt(redo));
    EXPECT_EQ(mGetter.mUndo.GetCurrentState(), 2);
    EXPECT_FALSE(redo.isEnabled());

    // Both steps can still be undone here, so the plain "Undo" comes from the flag and not from an
    // empty history.
    undo.mTooltipOnlyParamName = true;
    display.onSmartComponentMouseEnter(&undo, MouseAt(undo));
    EXPECT_EQ(undo.mTooltip, "Undo");
}

TEST_F(UndoSystemDisplayTest, ALongStepNameIsCut)
{
    UndoSystemDisplay& display = MakeDisplay(10);
    mGetter.mUndo.Add("Volume change");
    // The limit covers the whole tooltip with its prefix and quotes. Undo "Volume change" has 20
    // characters, and a maximum of 10 keeps the first 7, so the closing quote is lost.
    EXPECT_EQ(display.GetUndoButton()->mTooltip, "Undo \"V...");
}

TEST_F(UndoSystemDisplayTest, AMissingButtonIsSkipped)
{
    UndoSystemDisplay display("History", &mGetter, 150);
    display.AddOwnedChild(std::make_unique<Button>("Redo", false));
    display.UpdateAfterChildrenLoading();
    // The notifications arrive with no undo button present; the refresh must pass over it and
    // still reach the redo button.
    mGetter.mUndo.Add("Step");
    EXPECT_EQ(display.GetUndoButton(), nullptr);
    mGetter.mUndo.Undo();
    EXPECT_TRUE(display.GetRedoButton()->isEnabled());
}

class UndoSystemDisplayListTest : public UndoSystemDisplayTest
{
protected:
    // A further call replaces mList and destroys the list returned earlier, so the older reference
    // must not be used again.
    UndoSystemDisplayList& MakeList(bool gradient = true)
    {
        ResultListAttributes attributes;
        attributes.mRowHeight = 20;
        mList = std::make_unique<UndoSystemDisplayList>("List", attributes, &mGetter, gradient);
        mList->setBounds(0, 0, 200, 100);
        return *mList;
    }

    std::unique_ptr<UndoSystemDisplayList> mList;
};

TEST_F(UndoSystemDisplayListTest, AnEmptyHistoryShowsTheInitialStateSelected)
{
    UndoSystemDisplayList& list = MakeList();
    // Row 0 stands for the state before any step, so row k is state k and a history of n steps has
    // n + 1 rows.
    EXPECT_EQ(list.GetRowTexts(), (std::vector<std::string> {"Initial State"}));
    EXPECT_EQ(list.GetSelectedRows(), (std::vector<int> {0}));
    EXPECT_TRUE(mGetter.mUndo.mJumps.empty());
}

TEST_F(UndoSystemDisplayListTest, RowsFollowTheHistoryAndAPickJumps)
{
    UndoSystemDisplayList& list = MakeList();
    for (const char* step : {"One", "Two", "Three"})
        mGetter.mUndo.Add(step);
    EXPECT_EQ(list.GetRowTexts(), (std::vector<std::string> {"Initial State", "One", "Two", "Three"}));
    EXPECT_EQ(list.GetSelectedRows(), (std::vector<int> {3}));
    // Following the history never moves it.
    EXPECT_TRUE(mGetter.mUndo.mJumps.empty());
    // The column is ignored. With four rows, row 4 is one past the end and, like -1, yields an
    // empty text.
    EXPECT_EQ(list.GetCell(1, 5), "One");
    EXPECT_EQ(list.GetCell(4, 0), "");
    EXPECT_EQ(list.GetCell(-1, 0), "");

    // Picking row 1 jumps to state 1 exactly once: the jump notifies the list, and selecting the
    // row in response must not count as a new pick, or mJumps would grow.
    list.SetSelection({1}, false);
    EXPECT_EQ(mGetter.mUndo.mJumps, (std::vector<int32_t> {1}));
    EXPECT_EQ(list.GetSelectedRows(), (std::vector<int> {1}));

    // A new step after a jump drops the undone ones: extra rows go.
    mGetter.mUndo.Add("Other");
    EXPECT_EQ(list.GetRowTexts(), (std::vector<std::string> {"Initial State", "One", "Other"}));
    EXPECT_EQ(list.GetSelectedRows(), (std::vector<int> {2}));
}

TEST_F(UndoSystemDisplayListTest, TheViewShowsTheCurrentStateTwoRowsDown)
{
    Corvell::JuceCorvellLib::ZoomableComponent zoomable("Z", "List", "", false, false, false, false);
    zoomable.setSize(200, 60);
    UndoSystemDisplayList& list = MakeList();
    // Ownership passes to the zoomable component, but the list object itself does not move, so the
    // reference taken above stays valid.
    zoomable.AddOwnedChild(std::move(mList));
    zoomable.UpdateAfterChildrenLoading();
    ASSERT_NE(list.GetViewport(), nullptr);
    // The viewport is 60 high, three rows of 20, and its top is (state - 2) * 20, held at 0 or
    // more. State 3 gives 20; state 8 gives 120, which puts row 8 at 160 to 180, the last visible
    // row. State 1 would give -20, so the view stays at 0.
    const struct
    {
        int steps;
        int top;
    } cases[] = {{2, 0}, {3, 20}, {8, 120}};
    int added = 0;
    for (const auto& c : cases)
    {
        for (; added < c.steps; ++added)
            mGetter.mUndo.Add("Step " + std::to_string(added));
        EXPECT_EQ(zoomable.GetViewport().getViewPositionY(), c.top) << c.steps << " steps";
    }
    mGetter.mUndo.GoToState(1);
    EXPECT_EQ(zoomable.GetViewport().getViewPositionY(), 0);
}

TEST_F(UndoSystemDisplayListTest, RowColoursBrightenDownTheList)
{
    const juce::Colour base = juce::Colour::fromHSV(0.3f, 0.5f, 0.5f, 0.8f);
    struct Case
    {
        int row;
        int count;
        float brightness;
    };
    // The position is row / (count - 1), and brightness rises evenly with it from 0.3 to the base
    // colour's own 0.5: row 2 of 5 lies halfway, at 0.4.
    const Case cases[] = {
        {0, 5, 0.3f},
        {2, 5, 0.4f},
        {4, 5, 0.5f},
        // One row has no position: it is drawn at full brightness, never with 0/0.
        {0, 1, 1.0f},
    };
    for (const Case& c : cases)
    {
        const juce::Colour shaded = UndoSystemDisplayList::RowColour(base, c.row, c.count);
        EXPECT_NEAR(shaded.getBrightness(), c.brightness, 0.01f) << c.row << "/" << c.count;
        EXPECT_NEAR(shaded.getHue(), base.getHue(), 0.01f);
        EXPECT_EQ(shaded.getAlpha(), base.getAlpha());
    }
    // The last of ten rows keeps the base brightness of 0.9, so the top of the range follows the
    // colour.
    const juce::Colour bright = juce::Colour::fromHSV(0.3f, 0.5f, 0.9f, 1.0f);
    EXPECT_NEAR(UndoSystemDisplayList::RowColour(bright, 9, 10).getBrightness(), 0.9f, 0.01f);
}

TEST_F(UndoSystemDisplayListTest, TheGradientCanBeTurnedOff)
{
    UndoSystemDisplayList& list = MakeList(false);
    juce::Colour primary(0xff808080);
    juce::Colour secondary(0xff404040);
    // The colours are changed in place. With the gradient off the grey stays as it was; with it
    // on, the empty history has a single row, which gets full brightness.
    list.AdjustRowColours(primary, secondary, 0);
    EXPECT_EQ(primary, juce::Colour(0xff808080));
    MakeList(true).AdjustRowColours(primary, secondary, 0);
    EXPECT_EQ(primary.getBrightness(), 1.0f);
}

} // namespace
