// The live panel in a window: a click on it takes the keyboard focus, so that the arrow keys the
// window receives step through the playlist. Skips without a display.

#include "tests/jucecorvelllib/UserPresets/views/LivePlaylistFixture.h"
#include "tests/jucecorvelllib/UserPresets/views_window/WindowPointer.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

using namespace KeystrandTest;

class LivePanelFocusTest : public LivePlaylistTest
{
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "window tests skipped: no DISPLAY";
        LivePlaylistTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(BuildLive());
        mLiveRoot.setBounds(40, 40, 400, 300);
        mLiveRoot.addToDesktop(juce::ComponentPeer::windowIsTemporary);
        mLiveRoot.setVisible(true);
        if (mLiveRoot.getPeer() == nullptr)
            GTEST_SKIP() << "window tests skipped: no window peer";
        RunMessagesFor(50);
    }
    void TearDown() override
    {
        if (IsSkipped())
            return;
        if (mLiveRoot.getPeer() != nullptr)
            mLiveRoot.removeFromDesktop();
        juce::ModifierKeys::currentModifiers = {};
        LivePlaylistTest::TearDown();
    }

    /** The key as the window's peer hands it to the focused component; true when it was used. */
    bool KeyToWindow(int key)
    {
        const bool used = mLiveRoot.getPeer()->handleKeyPress(juce::KeyPress(key));
        RunPosted();
        return used;
    }

    WindowPointer mPointer { mLiveRoot };
};

TEST_F(LivePanelFocusTest, AClickGivesThePanelTheKeysOfTheWindow)
{
    EXPECT_FALSE(Panel().hasKeyboardFocus(true)) << "nothing has the focus before a click";
    // A click on the second song row.
    mPointer.Move(75, 45, false);
    mPointer.Move(75, 45, true);
    mPointer.Move(75, 45, false);
    RunPosted();
    ASSERT_TRUE(Panel().hasKeyboardFocus(true)) << "the click takes the focus";
    TakeLoads();

    EXPECT_TRUE(KeyToWindow(juce::KeyPress::downKey));
    EXPECT_EQ(TakeLoads().size(), 1u) << "the window's down key loads the next preset";
    EXPECT_TRUE(KeyToWindow(juce::KeyPress::upKey));
    EXPECT_EQ(TakeLoads().size(), 1u) << "and its up key the one before";
}

} // namespace
