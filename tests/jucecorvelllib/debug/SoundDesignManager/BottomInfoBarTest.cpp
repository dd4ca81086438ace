/*
 * Drives an info bar over a real controller and checks its text, colours, cancel button and fade.
 * Messages reach the bar directly or through the controller, which it polls from its timer; a test
 * either calls the timer callback by hand for one tick or pumps the message loop until the timer
 * has done its work. Tests of a running task hold one open, act while it is blocked, then release
 * it and wait for the observer to hear of its end.
 */
#include "jucecorvelllib/src/debug/SoundDesignManager/BottomInfoBar.h"

#include "tests/jucecorvelllib/debug/SoundDesignManager/SoundDesignViewsSupport.h"

#include <gtest/gtest.h>

namespace KeystrandTest
{
using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::SoundDesignManager;

namespace
{
class BottomInfoBarTest : public SoundDesignFixture
{
protected:
    void SetUp() override
    {
        SoundDesignFixture::SetUp();
        mBar.setSize(400, 30);
        mController.AddObserver(&mObserver);
    }

    SoundDesignerModeController mController{&mManager, 82};
    // Takes a reference to the controller, so it is declared after it and destroyed before it.
    BottomInfoBar mBar{mController};
    RecordingSoundDesignObserver mObserver;
};
} // namespace

TEST_F(BottomInfoBarTest, StartsWithThePromptAndRegistersItself)
{
    EXPECT_EQ(mController.GetInfoBar(), &mBar);
    EXPECT_EQ(mBar.GetLabel().getText(), "Please select a Pack and press Validate");
    EXPECT_FALSE(mBar.GetCancelButton().isVisible());
    EXPECT_FALSE(mBar.isTimerRunning());
    {
        // The newer bar takes over the registration, and its end clears the pointer instead of
        // bringing the first bar back.
        BottomInfoBar other(mController);
        EXPECT_EQ(mController.GetInfoBar(), &other);
    }
    EXPECT_EQ(mController.GetInfoBar(), nullptr) << "a bar that goes leaves no pointer behind";
}

TEST_F(BottomInfoBarTest, LevelsPickTheirColoursAndAnUnknownLevelChangesNothing)
{
    const struct
    {
        int level;
        juce::uint32 colour;
    } cases[] = {{0, 0xFFFF0000}, {1, 0xFF008000}, {2, 0xFFFF8C00}, {3, 0xFF0000FF}, {4, 0xFFDAA520}};
    for (const auto& c : cases)
    {
        mBar.ApplyMessage(c.level, "level " + std::to_string(c.level));
        EXPECT_EQ(mBar.GetMessageColour(), juce::Colour(c.colour)) << c.level;
        EXPECT_EQ(mBar.GetLabel().getText(), "level " + juce::String(c.level));
    }
    // The values lie outside 0 to 4, so text and colour must still be those of level 4, the last
    // case of the table above.
    for (const int level : {-1, 5, 7})
    {
        mBar.ApplyMessage(level, "ignored");
        EXPECT_EQ(mBar.GetMessageColour(), juce::Colour(0xFFDAA520)) << level;
        EXPECT_EQ(mBar.GetLabel().getText(), "level 4") << level;
    }
}

TEST_F(BottomInfoBarTest, ARunningTaskShowsCancelAndItsEndReachesTheObserversOnce)
{
    HeldTask task;
    // Ignoring cancel keeps the task running after CANCEL is pressed, so the state in between can
    // be checked until Release.
    task.Start(mController, true);
    EXPECT_TRUE(mBar.GetCancelButton().isVisible());
    EXPECT_TRUE(mBar.isTimerRunning());
    EXPECT_EQ(mBar.GetLabel().getWidth(), 300);
    // The button takes the right 100 of the 400 pixels and leaves the label 300.
    EXPECT_EQ(mBar.GetCancelButton().getBounds(), juce::Rectangle<int>(300, 0, 100, 30));
    // Progress 0: the whole bar is black while the task runs.
    EXPECT_EQ(PixelOf(mBar, 2, 2), juce::Colours::black);

    mBar.buttonClicked(&mBar.GetCancelButton());
    EXPECT_EQ(mController.GetTaskState(), SoundDesignerModeController::CancelRequested);
    // One tick by hand, with no messages pumped, so the result does not depend on timing.
    mBar.timerCallback();
    EXPECT_FALSE(mBar.GetCancelButton().isVisible()) << "gone at the first tick after CANCEL";
    EXPECT_GT(mBar.GetFade(), 0.0f);
    EXPECT_TRUE(mObserver.finishedTabs.empty());

    task.Release();
    std::vector<int> states;
    // Waits for the stopped timer as well as the report, because the layout and fade checked below
    // are the final ones.
    PumpUntil([&] {
        const int state = mController.GetTaskState();
        if (states.empty() || states.back() != state)
            states.push_back(state);
        return !mObserver.finishedTabs.empty() && !mBar.isTimerRunning();
    });
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back(), SoundDesignerModeController::Idle);
    EXPECT_EQ(mObserver.finishedTabs, std::vector<int>{0});
    EXPECT_FALSE(mBar.GetCancelButton().isVisible());
    EXPECT_EQ(mBar.GetLabel().getBounds(), mBar.getLocalBounds());
    EXPECT_EQ(mBar.GetFade(), 1.0f);
}

TEST_F(BottomInfoBarTest, ACancelledTaskThatOutlastsTheFadeIsStillReported)
{
    HeldTask task;
    task.Start(mController, true);
    mBar.buttonClicked(&mBar.GetCancelButton());
    // The task is not released yet, so the fade reaches its end while the task still runs.
    ASSERT_TRUE(PumpUntil([&] { return mBar.GetFade() >= 1.0f; }));
    EXPECT_TRUE(mBar.isTimerRunning()) << "the bar keeps polling while the cancelled task runs";
    EXPECT_TRUE(mObserver.finishedTabs.empty());

    task.Release();
    ASSERT_TRUE(PumpUntil([&] { return !mObserver.finishedTabs.empty(); }));
    EXPECT_EQ(mController.GetTaskState(), SoundDesignerModeController::Idle);
    EXPECT_TRUE(PumpUntil([&] { return !mBar.isTimerRunning(); }));

    // The runner takes the next task at once.
    bool ran = false;
    // The lambda writes a local by reference, so `ran` is read after the wait for the second
    // report.
    mController.RunTask([&ran] { ran = true; }, true);
    EXPECT_TRUE(PumpUntil([&] { return mObserver.finishedTabs.size() == 2; }));
    EXPECT_TRUE(ran);
}

TEST_F(BottomInfoBarTest, TheMessageColourFadesToBlack)
{
    mController.SetMessage(SoundDesignerModeController::Error, "Broken");
    mController.RefreshInfoBar();
    EXPECT_EQ(mBar.GetFade(), 0.0f);
    // With the timer stopped, the tick by hand is the single one before the early colour is read.
    mBar.stopTimer();
    mBar.timerCallback();
    EXPECT_EQ(mBar.GetLabel().getText(), "Broken");
    // Just after the message the bar is close to its colour.
    const juce::Colour early = PixelOf(mBar, 5, 5);
    EXPECT_GT(early.getRed(), 240);
    // Without this restart the wait below would end at once on a stopped timer, and the bar would
    // still show its early colour.
    mBar.startTimer(BottomInfoBar::kTimerPeriodMs);
    ASSERT_TRUE(PumpUntil([&] { return !mBar.isTimerRunning(); }));
    EXPECT_EQ(PixelOf(mBar, 5, 5), juce::Colours::black);
}

TEST_F(BottomInfoBarTest, AHelpTextStaysOverTheStatusAndLeavesItAsItWas)
{
    mBar.ApplyMessage(SoundDesignerModeController::Success, "Fixed 3 Presets");
    // The controller gets the same status as the bar, so the poll below has a message that could
    // push the help text aside.
    mController.SetMessage(SoundDesignerModeController::Success, "Fixed 3 Presets");
    mBar.ShowHelpText("[HELP] Set Parts to Active.");
    EXPECT_EQ(mBar.GetLabel().getText(), "[HELP] Set Parts to Active.");
    // Help text has the colour that level 4 has in the table of levels.
    EXPECT_EQ(mBar.GetMessageColour(), juce::Colour(0xFFDAA520));
    mBar.timerCallback();
    EXPECT_EQ(mBar.GetLabel().getText(), "[HELP] Set Parts to Active.") << "the poll leaves the help alone";
    mBar.EndHelpText();
    EXPECT_EQ(mBar.GetLabel().getText(), "Fixed 3 Presets");
    EXPECT_EQ(mBar.GetMessageColour(), juce::Colour(0xFF008000));
    mBar.stopTimer();
}

} // namespace KeystrandTest
