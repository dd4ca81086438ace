/*
 * Checks how a two-line screen turns its attributes, icons and flags into one payload, and how its
 * split shortcut switches the content now or after a delay. A single screen, owned by a test
 * browser, serves all the cases of a test, so each case sets its state anew or winds the previous
 * one down first. Layout tests read XML, display and compare the bytes the fake host recorded.
 * Shortcut tests replace the rebuild by a counter and call the timer callback by hand, so they
 * need no waiting.
 */
#include "tests/wrapperlib/Midi/Controllers/ControllerTreeTestSupport.h"

#include "basictools/xml_tools/XmlDocument.h"
#include "wrapperlib/src/Midi/Controllers/MX3Screen2L.h"

#include <memory>

namespace KeystrandTest
{
namespace
{

using MX3Format::Bytes;

/** Counts the rebuilds the split shortcut asks for, and lets a test set the subclass flags. */
class CountingScreen2L : public MX3Screen2L
{
public:
    using MX3Screen2L::MX3Screen2L;
    // Records the display argument in place of rebuilding, so the list's length is the number of
    // rebuilds requested.
    void Refresh(bool display) override { mRefreshes.push_back(display); }
    void SetSelectedIcon(std::uint16_t index) { mSelectedIcon = index; }
    void SetParameterLayout(bool on) { mParameterLayout = on; }

    std::vector<bool> mRefreshes;
};

// Gives each test a fresh browser with one loaded screen.
class MX3Screen2LTest : public ControllerTreeTest
{
protected:
    void SetUp() override
    {
        ControllerTreeTest::SetUp();
        browser = std::make_unique<TestBrowser>("browser", host);
        screen = &static_cast<CountingScreen2L&>(browser->AddChild(std::make_unique<CountingScreen2L>("screen", host)));
        browser->OnChildrenLoaded();
        screen->OnChildrenLoaded();
    }

    // May be called repeatedly on the same screen; a later call replaces what an earlier one read.
    void Read(const char* xml)
    {
        auto document = xml_tools::ParseString(xml, false);
        screen->ReadAttributes(*document->mRoot, shared);
    }

    /** The one payload the next display sends. */
    Bytes DisplayOnce()
    {
        host.mDisplays.clear();
        // Starts from a stopped refresh timer, so a display made shortly before has no influence
        // on this one.
        screen->stopTimer(SysexComponent::kRefreshTimerId);
        screen->Display(false);
        EXPECT_EQ(host.mDisplays.size(), 1u);
        // EXPECT_EQ does not end the function, and back() on an empty vector is undefined, hence
        // the empty result when nothing was sent.
        return host.mDisplays.empty() ? Bytes {} : host.mDisplays.back();
    }

    Corvell::JuceCorvellLib::BasicShared shared;
    FakeTreeHost host;
    std::unique_ptr<TestBrowser> browser;
    // Not owned: it points into the browser's children and is valid as long as the browser lives.
    CountingScreen2L* screen = nullptr;
};

// The selected icon and the parameter layout have no attribute in these rows; they are set through
// the subclass.
struct LayoutCase
{
    const char* label;
    const char* xml;
    std::uint16_t selectedIcon;
    bool parameterLayout;
    Bytes expected;
};

// Icons take precedence over the parameter layout: with the flag set, the payload starts with 14
// without icons but with 16 once there is a left icon. The selected icon is sent when both icons
// are present, and a right icon alone leaves the plain layout 12.
TEST_F(MX3Screen2LTest, SendsTheLayoutItsIconsAndFlagsSelect)
{
    // Colours are reduced to seven bits with a minimum of 1, so #00BCFA becomes 0x01, 0x5D, 0x7C.
    // Text is cut at the line feed, and the high bit of each byte is dropped: 0xC3, 0xA9 become
    // 0x43, 0x29. Icon names are case-sensitive, so "Edit" counts as no icon.
    const LayoutCase cases[] = {
        { "NoIcons", R"(<s text-l1="A" text-l2="B"/>)", 0, false, { 12, 0, 'A', 0, 1, 0, 0, 3, 'B', 0, 4, 0, 0 } },
        { "ParameterLayout", R"(<s text-l1="A" text-l2="B"/>)", 0, true, { 14, 0, 'A', 0, 1, 0, 0, 3, 'B', 0, 4, 0, 0 } },
        { "OnlyARightIconIsNotSent", R"(<s text-l1="A" icon-right="edit"/>)", 2, false,
          { 12, 0, 'A', 0, 1, 0, 0, 3, 0, 4, 0, 0 } },
        { "LeftIcon", R"(<s text-l1="A" icon-left="delete"/>)", 2, true, { 16, 0, 'A', 0, 1, 0, 0, 3, 0, 4, 0, 0, 6, 70, 0 } },
        { "BothIcons", R"(<s text-l1="A" icon-left="edit" icon-right="settings"/>)", 2, false,
          { 17, 0, 'A', 0, 1, 0, 0, 3, 0, 4, 0, 0, 6, 77, 0, 7, 66, 0, 8, 2, 0 } },
        { "UnknownIconName", R"(<s icon-left="Edit"/>)", 0, false, { 12, 0, 0, 1, 0, 0, 3, 0, 4, 0, 0 } },
        { "ColouredLines", R"(<s text-l1="A" color-l1="#00BCFA" text-l2="B" color-l2="#FFFFFF"/>)", 0, false,
          { 12, 0, 'A', 0, 1, 1, 0, 2, 0x01, 0x5D, 0x7C, 0, 3, 'B', 0, 4, 1, 0, 5, 0x7F, 0x7F, 0x7F, 0 } },
        { "TextUpToItsLineFeed", "<s text-l1=\"one&#10;two\"/>", 0, false, { 12, 0, 'o', 'n', 'e', 0, 1, 0, 0, 3, 0, 4, 0, 0 } },
        { "MaskedText", "<s text-l1=\"\xC3\xA9t\xC3\xA9\"/>", 0, false, { 12, 0, 0x43, 0x29, 't', 0x43, 0x29, 0, 1, 0, 0, 3, 0, 4, 0, 0 } },
    };
    for (const LayoutCase& c : cases)
    {
        Read(c.xml);
        // Both flags are set in every round, otherwise the previous row's values would stay on the
        // shared screen.
        screen->SetSelectedIcon(c.selectedIcon);
        screen->SetParameterLayout(c.parameterLayout);
        const Bytes bytes = DisplayOnce();
        EXPECT_EQ(bytes, c.expected) << c.label;
        for (std::uint8_t byte : bytes)
            EXPECT_LT(byte, 0x80) << c.label;
    }
}

// The second read has no attributes at all, and must leave nothing of the first: no text, no
// colour flag, no icon.
TEST_F(MX3Screen2LTest, AttributesThatAreAbsentClearTheLines)
{
    Read(R"(<s text-l1="A" color-l1="#000000" icon-left="edit"/>)");
    Read("<s/>");
    EXPECT_EQ(screen->GetLine(0).Text, "");
    EXPECT_FALSE(screen->GetLine(0).HasColor);
    EXPECT_FALSE(screen->GetLeftIcon().has_value());
}

TEST_F(MX3Screen2LTest, TheSetLineTextSlotStoresAndDisplays)
{
    host.mDisplays.clear();
    // The slot takes the text before the line index, the reverse of SetLineText. Index 1 is the
    // second line, so the text appears behind the 3 in the payload.
    CallSlot<void(const std::string&, int)>(*screen, "SetLineText", std::string("Grand\nPiano"), 1);
    EXPECT_EQ(screen->GetLine(1).Text, "Grand");
    ASSERT_EQ(host.mDisplays.size(), 1u);
    EXPECT_EQ(host.mDisplays[0], (Bytes { 12, 0, 0, 1, 0, 0, 3, 'G', 'r', 'a', 'n', 'd', 0, 4, 0, 0 }));
}

// Covers a negative index, the first one past the end and a far one. Writes are ignored, reads
// return a blank line, and both real lines keep their contents.
TEST_F(MX3Screen2LTest, LineIndexesOutsideTheTwoLinesChangeNothing)
{
    screen->SetLineText(0, "keep");
    screen->SetLineColor(1, 0xFF123456u, true);
    for (int line : { -1, 2, 1000 })
    {
        screen->SetLineText(line, "x");
        screen->SetLineColor(line, 0xFFFFFFFFu, true);
        const MX3ScreenLine empty = screen->GetLine(line);
        EXPECT_EQ(empty.Text, "") << line;
        EXPECT_FALSE(empty.HasColor) << line;
        EXPECT_FALSE(empty.Secondary) << line;
    }
    EXPECT_EQ(screen->GetLine(0).Text, "keep");
    EXPECT_EQ(screen->GetLine(1).Color, 0xFF123456u);
}

enum class Split
{
    Press,
    Release,
    Timer
};

// The state expected after the step; refreshes is the running total since the case began, not the
// number added by this step.
struct SplitStep
{
    Split step;
    bool shown;
    std::size_t refreshes;
    bool timerRunning;
};

struct SplitCase
{
    const char* label;
    std::vector<SplitStep> steps;
};

// A press rebuilds at once. A release hides the shortcut but only starts the timer, whose callback
// does the rebuild, so a quick second press can stop the timer and the old content is not rebuilt
// in between.
TEST_F(MX3Screen2LTest, TheSplitShortcutSwitchesAtOnceAndReturnsLater)
{
    const SplitCase cases[] = {
        { "PressAndRelease", { { Split::Press, true, 1, false }, { Split::Release, false, 1, true }, { Split::Timer, false, 2, false } } },
        // Pressed again before the return: the timer never updates the content.
        { "PressedAgainInTime",
          { { Split::Press, true, 1, false }, { Split::Release, false, 1, true }, { Split::Press, true, 2, false } } },
        { "ReleaseWhileNotShownRefreshesAtOnce", { { Split::Release, false, 1, false } } },
        { "PressTwice", { { Split::Press, true, 1, false }, { Split::Press, true, 2, false } } },
    };
    for (const SplitCase& c : cases)
    {
        // Winds down the previous case: if the shortcut was still shown, the release starts the
        // timer and the callback ends it. The rebuilds this causes are then cleared, so counting
        // starts at zero.
        screen->DisplaySplitShortcut(0);
        screen->timerCallback(MX3Screen2L::kSplitShortcutTimerId);
        screen->mRefreshes.clear();
        for (std::size_t i = 0; i < c.steps.size(); ++i)
        {
            const SplitStep& s = c.steps[i];
            if (s.step == Split::Timer)
                screen->timerCallback(MX3Screen2L::kSplitShortcutTimerId);
            else
                CallSlot<void(int)>(*screen, "DisplaySplitShortcut", s.step == Split::Press ? 1 : 0);
            EXPECT_EQ(screen->IsSplitShortcutShown(), s.shown) << c.label << " step " << i;
            EXPECT_EQ(screen->mRefreshes.size(), s.refreshes) << c.label << " step " << i;
            EXPECT_EQ(screen->isTimerRunning(MX3Screen2L::kSplitShortcutTimerId), s.timerRunning) << c.label << " step " << i;
        }
        for (bool display : screen->mRefreshes)
            EXPECT_TRUE(display) << c.label;
    }
}

} // namespace
} // namespace KeystrandTest
