// The live panel in a window: a click on a song or a preset gives it the keyboard focus, so that
// the arrow keys the window receives step through the playlist. Skips without a display.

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
    // The preset column lies in a viewport of its own beside the panel's, which takes the keys
    // of a click inside it unless the panel asks for them.
    const struct
    {
        const char* what;
        int x;
        int y;
    } clicks[] = { { "the second song row", 75, 45 }, { "a preset of the song on show", 225, 10 } };
    for (const auto& click : clicks)
    {
        SCOPED_TRACE(click.what);
        juce::Component::unfocusAllComponents();
        RunPosted();
        EXPECT_FALSE(Panel().hasKeyboardFocus(true)) << "nothing has the focus before a click";
        mPointer.Move(click.x, click.y, false);
        mPointer.Move(click.x, click.y, true);
        mPointer.Move(click.x, click.y, false);
        RunPosted();
        ASSERT_TRUE(Panel().hasKeyboardFocus(true)) << "the click takes the focus";
        TakeLoads();

        EXPECT_TRUE(KeyToWindow(juce::KeyPress::downKey));
        EXPECT_EQ(TakeLoads().size(), 1u) << "the window's down key loads the next preset";
        EXPECT_TRUE(KeyToWindow(juce::KeyPress::upKey));
        EXPECT_EQ(TakeLoads().size(), 1u) << "and its up key the one before";
    }
}

} // namespace
