// The toolbar's window commands on the virtual X server: the sound-design window and the
// tutorial editor open as real desktop windows, laid out at their place on the display, and
// go again when closed, with no X error. Skipped without a display.

#include "tests/jucecorvelllib/widgets/presetbrowser/toolbar/ToolbarFilesFixture.h"
#include "tests/support/RunMessages.h"
#include "tests/support/VirtualDisplay.h"

#include "jucecorvelllib/src/debug/SoundDesignManager/SoundDesignerWindow.h"
#include "jucecorvelllib/src/tutorials/editor/TutoEditorWindow.h"
#include "jucecorvelllib/src/widgets/files/IFileChooser.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace KeystrandTest
{
namespace
{

namespace SoundDesign = Corvell::JuceCorvellLib::SoundDesignManager;
namespace TutoEditor = Corvell::JuceCorvellLib::TutoEditor;

/** Before any fixture starts the toolkit, which reads the atoms once. */
std::string gDisplayProblem;
const bool gDisplayReady = PrepareDisplay(gDisplayProblem);

/** The toolbar with the windows it opened in sight. */
class WindowsToolbar : public TestToolbar
{
public:
    using TestToolbar::TestToolbar;
    juce::DocumentWindow* SoundDesignWindow() const { return mSoundDesignerWindow.get(); }
    juce::DocumentWindow* TutorialEditorWindow() const { return mTutorialEditorWindow.get(); }
};

/** The ways a user closes one of these windows: its own close button, and the native title
    bar's, which reaches the window through its peer. */
struct CloseWay
{
    const char* what;
    std::function<void(juce::DocumentWindow&)> close;
};

const CloseWay kCloseWays[] = {
    { "close button", [](juce::DocumentWindow& window) { window.closeButtonPressed(); } },
    { "title bar's close",
      [](juce::DocumentWindow& window) {
          if (juce::ComponentPeer* peer = window.getPeer())
              peer->handleUserClosingWindow();
      } },
};

class ToolbarWindowsTest : public ToolbarFilesTest
{
protected:
    void SetUp() override
    {
        if (!gDisplayReady)
            GTEST_SKIP() << "window tests skipped: " << gDisplayProblem;
        ToolbarFilesTest::SetUp();
        if (HasFatalFailure())
            return;
        const juce::Displays::Display* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
        ASSERT_NE(display, nullptr) << "a display without a screen";
        mUserArea = display->userArea;
        mWindows = std::make_unique<WindowsToolbar>("ToolbarPreset", &mToolbarManager, false, 0, 0);
        mPeersBefore = juce::ComponentPeer::getNumPeers();
        mErrorsBefore = XErrorCount();
    }
    void TearDown() override
    {
        if (IsSkipped())
            return;
        // A failed test may leave the editor open: the builder must not keep its controller.
        mBuilder.SetComponentObserver(nullptr);
        mWindows.reset();
        RunMessagesFor(20);
        EXPECT_EQ(juce::ComponentPeer::getNumPeers(), mPeersBefore) << "a window left on the desktop";
        EXPECT_EQ(XErrorCount(), mErrorsBefore) << LastXError();
    }

    /** The desktop windows named `title`. */
    static int OnDesktop(const juce::String& title)
    {
        int count = 0;
        juce::Desktop& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (desktop.getComponent(i)->getName() == title)
                ++count;
        return count;
    }

    /** `window` shown on the display at `bounds`, its content filling it, once the server's
        answers to the window's requests have come back. */
    void ExpectShownAt(juce::DocumentWindow& window, juce::Rectangle<int> bounds)
    {
        RunMessagesFor(50);
        EXPECT_TRUE(window.isOnDesktop());
        ASSERT_NE(window.getPeer(), nullptr);
        EXPECT_TRUE(window.isShowing());
        EXPECT_TRUE(window.isUsingNativeTitleBar());
        EXPECT_EQ(window.getBounds(), bounds);
        EXPECT_EQ(window.getPeer()->getBounds(), bounds) << "where the peer put it";
        EXPECT_TRUE(mUserArea.contains(bounds)) << "the window fits the display";
        juce::Component* content = window.getContentComponent();
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(content->getBounds(), window.getLocalBounds()) << "the native title bar is outside the window";
        EXPECT_TRUE(content->isShowing());
        EXPECT_EQ(XErrorCount(), mErrorsBefore) << LastXError();
    }

    /** A shown, laid-out part of a window. */
    static void ExpectLaidOut(const juce::Component& part, const char* what)
    {
        EXPECT_TRUE(part.isShowing()) << what;
        EXPECT_FALSE(part.getBounds().isEmpty()) << what;
    }

    /** Closes `window` the given way; true when it is gone from the desktop after a short run
        of the message loop. */
    bool CloseAndWait(juce::DocumentWindow& window, const CloseWay& way)
    {
        juce::Component::SafePointer<juce::Component> watched(&window);
        const juce::String title = window.getName();
        way.close(window);
        RunMessagesFor(50);
        EXPECT_EQ(XErrorCount(), mErrorsBefore) << LastXError();
        EXPECT_EQ(juce::ComponentPeer::getNumPeers(), mPeersBefore);
        return watched == nullptr && OnDesktop(title) == 0;
    }

    juce::Rectangle<int> mUserArea;
    int mPeersBefore = 0;
    int mErrorsBefore = 0;
    // Goes before the fixture's manager, builder and toolkit.
    std::unique_ptr<WindowsToolbar> mWindows;
};

TEST_F(ToolbarWindowsTest, TheSoundDesignWindowOpensLaidOutAndClosesCleanly)
{
    const int w = mUserArea.getWidth();
    const int h = mUserArea.getHeight();
    SCOPED_TRACE("user area " + mUserArea.toString().toStdString());
    for (const CloseWay& way : kCloseWays)
    {
        SCOPED_TRACE(way.what);
        mWindows->OpenSoundDesignWindow();
        auto* window = dynamic_cast<SoundDesign::SoundDesignerWindow*>(mWindows->SoundDesignWindow());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->getName(), SoundDesign::SoundDesignerWindow::kTitle);
        ASSERT_NO_FATAL_FAILURE(ExpectShownAt(*window, SoundDesign::SoundDesignerWindow::ComputeBounds(w, h)));
        EXPECT_TRUE(window->isAlwaysOnTop());
        ExpectLaidOut(*window->GetToolbar(), "toolbar");
        ExpectLaidOut(window->GetToolbar()->mPackBox, "pack chooser");
        ExpectLaidOut(*window->GetTab(), "tabs");
        ExpectLaidOut(*window->GetInfoBar(), "info bar");
        ASSERT_NE(window->GetTab()->getCurrentContentComponent(), nullptr);
        ExpectLaidOut(*window->GetTab()->getCurrentContentComponent(), "validation page");

        // Opening it again leaves one window.
        mWindows->OpenSoundDesignWindow();
        RunMessagesFor(20);
        EXPECT_EQ(OnDesktop(SoundDesign::SoundDesignerWindow::kTitle), 1);
        ASSERT_NE(mWindows->SoundDesignWindow(), nullptr);
        EXPECT_TRUE(mWindows->SoundDesignWindow()->isOnDesktop());

        EXPECT_TRUE(CloseAndWait(*mWindows->SoundDesignWindow(), way));
        EXPECT_EQ(mWindows->SoundDesignWindow(), nullptr);
    }
}

TEST_F(ToolbarWindowsTest, TheSoundDesignWindowStaysOnTopOfAHostButNotOfTheStandaloneApplication)
{
    for (const bool standalone : { false, true })
    {
        SCOPED_TRACE(standalone ? "standalone" : "in a host");
        WindowsToolbar toolbar("ToolbarPreset", &mToolbarManager, standalone, 0, 0);
        toolbar.OpenSoundDesignWindow();
        ASSERT_NE(toolbar.SoundDesignWindow(), nullptr);
        RunMessagesFor(20);
        EXPECT_EQ(toolbar.SoundDesignWindow()->isAlwaysOnTop(), !standalone);
        EXPECT_TRUE(CloseAndWait(*toolbar.SoundDesignWindow(), kCloseWays[0]));
    }
}

TEST_F(ToolbarWindowsTest, TheTutorialEditorOpensOnceLaidOutAndClosesCleanly)
{
    mWindows->SetUIBuilder(&mBuilder);
    SCOPED_TRACE("user area " + mUserArea.toString().toStdString());
    // Closed each way in turn: an editor closed one way opens again.
    for (const CloseWay& way : kCloseWays)
    {
        SCOPED_TRACE(way.what);
        mWindows->OpenTutoEditorWindow();
        auto* window = dynamic_cast<TutoEditor::TutoEditorWindow*>(mWindows->TutorialEditorWindow());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->getName(), "Tutorial Editor");
        ASSERT_NO_FATAL_FAILURE(ExpectShownAt(*window, TutoEditor::TutoEditorWindow::BoundsFor(mUserArea)));
        EXPECT_EQ(mBuilder.GetComponentObserver(), window->mController.get());

        ASSERT_NE(window->mContent, nullptr);
        TutoEditor::ContentWindow& content = *window->mContent;
        EXPECT_EQ(window->getContentComponent(), &content);
        ExpectLaidOut(content.mToolbar, "toolbar");
        ExpectLaidOut(content.mToolbar.mMenuButton, "menu button");
        ExpectLaidOut(content.mToolbar.mTitleLabel, "title");
        ExpectLaidOut(content.mStepListViewport, "step list's viewport");
        EXPECT_EQ(content.mStepListViewport.getViewedComponent(), &content.mStepList);
        // No tutorial is loaded: the list is shown, with no rows yet.
        EXPECT_TRUE(content.mStepList.isShowing()) << "step list";

        // A second open brings no second window.
        mWindows->OpenTutoEditorWindow();
        RunMessagesFor(20);
        EXPECT_EQ(mWindows->TutorialEditorWindow(), window);
        EXPECT_EQ(OnDesktop("Tutorial Editor"), 1);

        EXPECT_TRUE(CloseAndWait(*window, way));
        EXPECT_EQ(mWindows->TutorialEditorWindow(), nullptr);
        EXPECT_EQ(mBuilder.GetComponentObserver(), nullptr);
    }
}

TEST_F(ToolbarWindowsTest, AClosedTutorialEditorPlacedInsideTheToolbarLeavesIt)
{
    mWindows->SetUIBuilder(&mBuilder);
    mWindows->OpenTutoEditorWindow();
    juce::Component::SafePointer<juce::DocumentWindow> window(mWindows->TutorialEditorWindow());
    ASSERT_NE(window, nullptr);
    // An editor that embeds the window in its own view.
    mWindows->addChildComponent(window.getComponent());
    ASSERT_EQ(window->getParentComponent(), mWindows.get());
    window->closeButtonPressed();
    EXPECT_EQ(window->getParentComponent(), nullptr) << "taken out of the toolbar at once";
    EXPECT_EQ(mBuilder.GetComponentObserver(), nullptr);
    RunMessagesFor(20);
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(mWindows->TutorialEditorWindow(), nullptr);
}

TEST_F(ToolbarWindowsTest, TheFileDialogOpensOverTheEditorAtItsZoom)
{
    // An editor window off the screen's centre, as a host places one.
    juce::Component editor("Editor");
    editor.setBounds(mUserArea.getX() + 400, mUserArea.getY() + 300, 800, 560);
    editor.addToDesktop(juce::ComponentPeer::windowIsTemporary);
    editor.setVisible(true);
    RunMessagesFor(50);
    ASSERT_NE(editor.getPeer(), nullptr);
    const juce::Point<int> centre = editor.getScreenBounds().getCentre();

    for (const float zoom : { 0.5f, 1.0f, 1.5f })
    {
        SCOPED_TRACE(zoom);
        Corvell::JuceCorvellLib::JuceFileChooser chooser;
        Corvell::JuceCorvellLib::FileChooserRequest request;
        request.mTitle = "Import";
        request.mStart = juce::File(juce::String(mFolder.string()));
        request.mOver = &editor;
        request.mScale = zoom;
        int answers = 0;
        chooser.Choose(request, [&answers](const std::vector<std::string>& paths) {
            ++answers;
            EXPECT_TRUE(paths.empty()) << "cancelled";
        });
        RunMessagesFor(50);
        juce::Component* window = chooser.GetWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->getPeer(), nullptr);
        EXPECT_TRUE(window->isShowing());
        EXPECT_FLOAT_EQ(window->getDesktopScaleFactor(), zoom);
        // The toolkit's 600 x 500 at 100 %, on the screen where the peer put it.
        const juce::Rectangle<int> shown = window->getPeer()->getBounds();
        EXPECT_NEAR(shown.getWidth(), 600 * zoom, 2.0);
        EXPECT_NEAR(shown.getHeight(), 500 * zoom, 2.0);
        EXPECT_NEAR(shown.getCentreX(), centre.x, 2.0) << shown.toString();
        EXPECT_NEAR(shown.getCentreY(), centre.y, 2.0) << shown.toString();
        EXPECT_TRUE(mUserArea.contains(shown));

        window->setVisible(false); // the dialog's Cancel
        RunMessagesFor(50);
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(chooser.GetWindow(), nullptr) << "the dialog goes once answered";
    }
    editor.removeFromDesktop();
    EXPECT_EQ(XErrorCount(), mErrorsBefore) << LastXError();
}

} // namespace
} // namespace KeystrandTest
