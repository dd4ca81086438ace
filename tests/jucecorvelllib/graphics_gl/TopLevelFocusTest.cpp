// Popups in a real window: the keyboard focus needs a peer, so these run under the virtual X
// server with the other window tests, and skip without a display. Also a window drawn
// through the view's OpenGL tree, its title bar included.

#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/graphics_gl/WindowTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/IAccessibilityLayer.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponentRenderState.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewOpenGLRendering.h"
#include "jucecorvelllib/src/widgets/windows/ATopLevelComponent.h"
#include "jucecorvelllib/src/widgets/windows/AWindow.h"

#include <boost/any.hpp>
#include <boost/signals2.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using KeystrandTest::MouseAt;
using KeystrandTest::Pump;

/** The first focusable component of the current layer is `mFirst`. */
class FakeLayer : public IAccessibilityLayer
{
public:
    // The other three answer with nothing or do nothing, so the component a popup gets from this
    // layer can only be mFirst.
    SmartComponent* StepMember(bool) override { return nullptr; }
    void SetCurrentMember(SmartComponent*) override {}
    SmartComponent* FindShortcut(const juce::KeyPress&) override { return nullptr; }
    SmartComponent* GetFirstFocusableOfCurrentLayer() override { return mFirst; }

    // Not owned; the test that sets it keeps the component alive.
    SmartComponent* mFirst = nullptr;
};

/** A 400 x 320 window holding a focusable field, a second focusable component and a
    centred popup that closes on a click and on Escape. */
class TopLevelFocusTest : public KeystrandTest::ToolkitWindowsTest
{
protected:
    // Builds the tree first and puts only the root on the desktop, so the field, the other
    // component and the popup share one native window and its keyboard focus.
    void SetUp() override
    {
        ToolkitWindowsTest::SetUp();
        if (IsSkipped())
            return;
        mRoot = std::make_unique<SmartComponent>("root");
        mRoot->setBounds(0, 0, 400, 320);
        mField = std::make_unique<SmartComponent>("Field");
        mOther = std::make_unique<SmartComponent>("Other");
        for (SmartComponent* c : { mField.get(), mOther.get() })
        {
            c->setBounds(10, c == mField.get() ? 10 : 40, 80, 20);
            c->setWantsKeyboardFocus(true);
            mRoot->addAndMakeVisible(*c);
        }
        mPopup = std::make_unique<ATopLevelComponent>(
            "T", ATopLevelComponent::kCloseOnClick | ATopLevelComponent::kCloseOnEscape | ATopLevelComponent::kCenterOnOpening);
        mPopup->setBounds(0, 0, 100, 50);
        // Added without being made visible, so that the popup stays closed until a test opens it.
        mRoot->addChildComponent(*mPopup);
        mPopup->UpdateAfterChildrenLoading();
        mRoot->addToDesktop(0);
        mRoot->setVisible(true);
        Pump();
    }

    // GoogleTest calls this even after a skipped SetUp, when every pointer is still null, and a
    // test may have deleted the field already. Resetting an empty pointer does nothing, but the
    // root needs the check before it is used. The children go before their parent.
    void TearDown() override
    {
        mPopup.reset();
        mField.reset();
        mOther.reset();
        if (mRoot != nullptr)
            mRoot->removeFromDesktop();
        mRoot.reset();
    }

    std::unique_ptr<SmartComponent> mRoot;
    std::unique_ptr<SmartComponent> mField;
    std::unique_ptr<SmartComponent> mOther;
    std::unique_ptr<ATopLevelComponent> mPopup;
};

// Uses one popup for all three ways of closing, so each round also shows that the round before
// left no focus or visibility behind. The number in a failure message is the position in the enum,
// 0 for Escape.
TEST_F(TopLevelFocusTest, OpeningTakesTheFocusAndClosingGivesItBack)
{
    enum class Close { Escape, PanelClick, Call };
    for (const Close how : { Close::Escape, Close::PanelClick, Close::Call })
    {
        mField->grabKeyboardFocus();
        Pump();
        ASSERT_TRUE(mField->hasKeyboardFocus(false));
        mPopup->OpenComponent();
        Pump();
        EXPECT_TRUE(mPopup->hasKeyboardFocus(false)) << static_cast<int>(how);
        EXPECT_EQ(mPopup->GetPreviousFocus(), mField.get());
        switch (how)
        {
            case Close::Escape: mPopup->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)); break;
            case Close::PanelClick:
            {
                SmartComponent& panel = mPopup->GetTransparentPanel();
                // The popup of 100 x 50 is centred in 400 x 320 and covers 150 to 250 by 135 to
                // 185, so (300, 300) is a click outside it.
                panel.mouseDown(MouseAt(panel, 300.0f, 300.0f));
                break;
            }
            case Close::Call: mPopup->CloseComponent(); break;
        }
        Pump();
        EXPECT_FALSE(mPopup->isVisible()) << static_cast<int>(how);
        EXPECT_TRUE(mField->hasKeyboardFocus(false)) << "back where it was: " << static_cast<int>(how);
        EXPECT_EQ(mPopup->GetPreviousFocus(), nullptr) << "forgotten once used";
    }
}

TEST_F(TopLevelFocusTest, APreviousFocusDeletedWhileOpenIsNotTouched)
{
    mField->grabKeyboardFocus();
    Pump();
    mPopup->OpenComponent();
    Pump();
    ASSERT_EQ(mPopup->GetPreviousFocus(), mField.get());
    // Deletes the very component the popup would give the focus back to. Closing must then manage
    // with a null pointer, and no accessibility layer is set to offer another one.
    mField.reset();
    EXPECT_EQ(mPopup->GetPreviousFocus(), nullptr) << "the popup's pointer follows the deletion";
    mPopup->CloseComponent();
    Pump();
    EXPECT_FALSE(mPopup->isVisible());
}

// When the popup opens again the focus is in the popup itself or in its child. Recording it anew
// would replace the field, and closing would then return the focus to something inside the hidden
// popup.
TEST_F(TopLevelFocusTest, OpeningAgainWhileOpenKeepsTheFocusToGiveBack)
{
    SmartComponent inner("Inner");
    inner.setBounds(5, 5, 40, 20);
    inner.setWantsKeyboardFocus(true);
    mPopup->addAndMakeVisible(inner);
    mField->grabKeyboardFocus();
    Pump();
    mPopup->OpenComponent();
    Pump();
    mPopup->OpenComponent();
    inner.grabKeyboardFocus();
    Pump();
    mPopup->setSize(110, 60); // opens again, with the focus inside the popup
    Pump();
    EXPECT_EQ(mPopup->GetPreviousFocus(), mField.get());
    mPopup->CloseComponent();
    Pump();
    EXPECT_TRUE(mField->hasKeyboardFocus(false));
    // The child is a local of this test while the popup lives until TearDown, so it is taken out
    // before it is destroyed.
    mPopup->removeChildComponent(&inner);
}

// Nothing grabs the focus before the popup opens, so there is nothing to remember and closing has
// to ask the layer, which names the other component.
TEST_F(TopLevelFocusTest, WithoutAPreviousFocusTheLayerGetsIt)
{
    FakeLayer layer;
    layer.mFirst = mOther.get();
    mPopup->SetAccessibilityLayer(&layer);
    mPopup->OpenComponent();
    Pump();
    ASSERT_EQ(mPopup->GetPreviousFocus(), nullptr);
    mPopup->CloseComponent();
    Pump();
    EXPECT_TRUE(mOther->hasKeyboardFocus(false));
    // The layer is a local and the popup outlives it, so the pointer is withdrawn before the test
    // ends.
    mPopup->SetAccessibilityLayer(nullptr);
}

TEST_F(TopLevelFocusTest, AResizeWhileOpenOpensAgainCentred)
{
    RegistryEntry entry;
    ASSERT_TRUE(mPopup->GetSignal("OpenFinished", entry));
    int opened = 0;
    // The slot counts through a reference to the local, one step for each time the popup reports
    // that it has opened.
    auto connection = boost::any_cast<boost::signals2::signal<void()>*>(entry.value)->connect([&] { ++opened; });
    mPopup->OpenComponent();
    Pump();
    ASSERT_TRUE(mPopup->isShowing());
    mRoot->setSize(600, 400);
    mPopup->setSize(120, 60); // a resize re-lays its children out, as a rescale does
    // One for the call and one for the resize. No messages are pumped in between, so the second
    // opening happens within setSize itself.
    EXPECT_EQ(opened, 2);
    // The root is now 600 x 400 with its centre at (300, 200); half of 120 x 60 taken off gives
    // (240, 170).
    EXPECT_EQ(mPopup->getPosition(), juce::Point<int>(300 - 60, 200 - 30));
    EXPECT_EQ(mPopup->GetTransparentPanel().getBounds(), mRoot->getLocalBounds());
    EXPECT_TRUE(mPopup->hasKeyboardFocus(false));
}

// ---------------------------------------------------------------------------------------------
// A window while the view draws through OpenGL

using WindowOpenGLTest = KeystrandTest::ViewFrameTest;

// The view's window lays its painted components over the OpenGL frame: a window drawn in the
// frame would show the editor's painted controls through it.
TEST_F(WindowOpenGLTest, TheTitleBarAndBackgroundArePaintedWhileOpenGLRuns)
{
    AWindow::WindowAttributes attributes;
    attributes.mTitle = "W";
    attributes.mTitleHeight = 16;
    attributes.mShowCloseButton = false;
    attributes.mTitleBackgroundColour = 0xFF0000FFu;
    attributes.mTitleSeparatorColour = 0;
    AWindow window("W", attributes);
    window.SetBackgroundColour(juce::Colours::red);
    Show(window);
    // Hidden again, so that the visibility checked below comes from OpenComponent.
    window.setVisible(false);
    window.UpdateAfterChildrenLoading();
    window.OpenComponent();
    ASSERT_TRUE(window.isVisible());
    // The test tells the window about the context itself, and the matching closing call comes at
    // the end, once the frame and the snapshot are done.
    window.OnOpenGLContextCreated();
    RenderFrame();
    EXPECT_EQ(Pixel(32, 40), juce::Colours::black) << "the frame leaves the window out";
    EXPECT_FALSE(window.IsContentDrawnByOpenGL());
    const juce::Image painted = window.createComponentSnapshot(window.getLocalBounds(), true, 1.0f);
    // The title bar is 16 high, so (4, 4) falls in it and (32, 40) below it. The second point is
    // the one that was black in the frame, which shows that the window covers it only when
    // painted.
    EXPECT_EQ(painted.getPixelAt(4, 4), juce::Colours::blue) << "the title bar, beside the title";
    EXPECT_EQ(painted.getPixelAt(32, 40), juce::Colours::red) << "the window's background";
    window.OnOpenGLContextClosing();
}

} // namespace
