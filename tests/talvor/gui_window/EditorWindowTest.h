#pragma once

// A fixture base for tests of the product's editor in a window of its own on the virtual X
// server, drawing through OpenGL where the server offers GLX (in software where it does not).
// Each case reads the window, or the screen, back from the server.

#include "tests/talvor/gui/EditorMouse.h"
#include "tests/talvor/gui/MenuAnswers.h"
#include "tests/talvor/gui/OpenEditorTest.h"
#include "tests/talvor/gui_window/WindowGrab.h"

#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"
#include "wrapperlib/src/JucedUI/JucedViewComp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace KeystrandTest
{

/** Whether the virtual display is ready for the toolkit; why not in `problem`. */
bool EditorWindowDisplayReady(std::string& problem);

/** One window, or one area of the screen, read back from the server. */
struct Picture
{
    int width = 0;
    int height = 0;
    /** Where the picture's top-left pixel lies, in the coordinates At() takes. */
    juce::Point<int> origin;
    std::vector<std::uint32_t> pixels;

    juce::Colour At(juce::Point<int> p) const
    {
        p -= origin;
        if (p.x < 0 || p.y < 0 || p.x >= width || p.y >= height || pixels.empty())
            return {};
        return juce::Colour(0xFF000000 | pixels[static_cast<std::size_t>(p.y * width + p.x)]);
    }

    /** The screen's `area` as the user sees it; points in screen coordinates. */
    static Picture OfScreen(juce::Rectangle<int> area)
    {
        Picture picture;
        picture.width = area.getWidth();
        picture.height = area.getHeight();
        picture.origin = area.getPosition();
        picture.pixels = GrabScreen(area.getX(), area.getY(), area.getWidth(), area.getHeight());
        return picture;
    }
};

class EditorWindowTest : public OpenEditorTest
{
protected:
    void SetUp() override
    {
        std::string problem;
        if (!EditorWindowDisplayReady(problem))
            GTEST_SKIP() << "no display: " << problem;
        ASSERT_NO_FATAL_FAILURE(OpenEditorTest::SetUp());
        mGlx = DisplayHasGlx();
        mWindow = RunOnMessageThread([this] {
            juce::Component& root = Root();
            // As the editor's view shows it in a host's window: here as a window of its own, unless
            // a fixture gives it one.
            root.setOpaque(true);
            root.addToDesktop(0, mHostWindow != 0 ? reinterpret_cast<void*>(mHostWindow) : nullptr);
            root.setVisible(true);
            if (auto* view = mController->GetRootViewComponent())
                view->InitOpenGL();
            return reinterpret_cast<unsigned long>(root.getWindowHandle());
        });
        ASSERT_NE(mWindow, 0u);
        if (mGlx)
        {
            ASSERT_TRUE(WaitUntil([this] {
                return RunOnMessageThread([this] { return mController->GetRootViewComponent()->IsOpenGLActive(); });
            })) << "the editor drew no OpenGL frame";
        }
        // The first frames settle (fonts, images) before a picture is taken.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }

    void TearDown() override
    {
        Corvell::JuceCorvellLib::DeclarativeUI::MenuRunner::SetRunner(nullptr);
        if (mWindow != 0)
            RunOnMessageThread([this] {
                mController->GetRootViewComponent()->DestroyOpenGLContext();
                Root().setVisible(false);
                Root().removeFromDesktop();
            });
        OpenEditorTest::TearDown();
    }

    juce::Component& Root() const { return *mController->GetRootViewComponent(); }

    juce::Component* Find(const std::string& name) const { return mController->GetOpenEditorComponent(name); }

    bool Shown(const std::string& name) const
    {
        return RunOnMessageThread([&] {
            juce::Component* component = Find(name);
            return component != nullptr && component->isVisible();
        });
    }

    /** A click in the middle of `name`, and the messages it posts handled; false when it is not there. */
    bool Click(const std::string& name) const
    {
        const bool clicked = RunOnMessageThread([&] {
            juce::Component* component = Find(name);
            if (component == nullptr)
                return false;
            ClickCentre(*component);
            return true;
        });
        WaitForMessageThread();
        return clicked;
    }

    /** The point of `name`'s area at (fx, fy) of its size, in window coordinates. */
    juce::Point<int> PointOf(const std::string& name, float fx = 0.5f, float fy = 0.5f) const
    {
        return RunOnMessageThread([&] {
            juce::Component* component = Find(name);
            if (component == nullptr)
                return juce::Point<int>(-1, -1);
            const juce::Point<float> local(component->getWidth() * fx, component->getHeight() * fy);
            return Root().getLocalPoint(component, local.roundToInt());
        });
    }

    /** Opens Save As from the settings menu and types `name` and `author` into its form. */
    void OpenSaveAsForm(const std::string& name, const std::string& author)
    {
        AnswerMenusWith("Save Preset As...");
        ASSERT_TRUE(Click("Toolbar_Settings_Button"));
        Corvell::JuceCorvellLib::DeclarativeUI::MenuRunner::SetRunner(nullptr);
        ASSERT_TRUE(Shown("PresetSavePopup")) << "the save form opens";
        RunOnMessageThread([&] {
            if (auto* box = dynamic_cast<Corvell::JuceCorvellLib::TextBox*>(Find("Save Preset Name Editor")))
                box->SetText(name);
            if (auto* box = dynamic_cast<Corvell::JuceCorvellLib::TextBox*>(Find("Save Author Name Editor")))
                box->SetText(author);
        });
    }

    juce::Rectangle<int> AreaOf(const std::string& name) const
    {
        return RunOnMessageThread([&] {
            juce::Component* component = Find(name);
            return component != nullptr ? Root().getLocalArea(component, component->getLocalBounds())
                                        : juce::Rectangle<int>();
        });
    }

    Picture Grab() const
    {
        Picture picture;
        RunOnMessageThread([&] {
            picture.width = Root().getWidth();
            picture.height = Root().getHeight();
        });
        picture.pixels = GrabWindow(mWindow, picture.width, picture.height);
        return picture;
    }

    /** Waits, up to 10 s, for the window to show what `shows` looks for; the last picture. */
    Picture GrabWhen(const std::function<bool(const Picture&)>& shows) const
    {
        return GrabWhen([this] { return Grab(); }, shows);
    }

    /** The same for pictures that `grab` takes. */
    static Picture GrabWhen(const std::function<Picture()>& grab, const std::function<bool(const Picture&)>& shows)
    {
        Picture picture;
        WaitUntil([&] {
            picture = grab();
            return shows(picture);
        });
        return picture;
    }

    static bool WaitUntil(const std::function<bool()>& done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end)
        {
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return done();
    }

    const char* Renderer() const { return mGlx ? "drawn through OpenGL" : "drawn in software"; }

    bool mGlx = false;
    unsigned long mWindow = 0;
    /** The host's window that holds the editor's, as a host embeds it; 0: a window of its own.
        Set before SetUp; it must outlive TearDown. */
    unsigned long mHostWindow = 0;
};

/** The editor's window used with the server's pointer, as a user's mouse moves it (XTest). */
class UserPointerWindowTest : public EditorWindowTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(EditorWindowTest::SetUp());
        if (IsSkipped())
            return;
        ASSERT_TRUE(ReleaseButtons()) << "a button stays down";
        MovePointer({ 3, 3 });
        ASSERT_TRUE(Eventually([] {
            return RunOnMessageThread([] { return juce::Desktop::getMousePosition() == juce::Point<int>(3, 3); });
        })) << "the server takes no synthetic pointer";
    }

    void TearDown() override
    {
        if (mWindow != 0)
        {
            EXPECT_TRUE(ReleaseButtons()) << "a button stays down";
        }
        EditorWindowTest::TearDown();
    }

    /** Releases the buttons at the server and waits until the toolkit has them up too. A release
        that reached no window of the toolkit (its menu's window went at the press) leaves the
        toolkit taking the button as down, and every later move of the pointer as a drag, in the
        next cases of the program too; asked, it reads the buttons back from the server. */
    bool ReleaseButtons()
    {
        LeftButton(false);
        RightButton(false);
        return Eventually([] {
            return RunOnMessageThread([] { return !juce::ComponentPeer::getCurrentModifiersRealtime().isAnyMouseButtonDown(); });
        });
    }

    void MovePointer(juce::Point<int> to)
    {
        mPointer = to;
        PointerTo(to.x, to.y);
    }

    /** Waits, as WaitUntil, while the pointer trembles by a pixel as a hand's does. The
        toolkit reads the server's events when its connection has news: a query of its own can
        take them in ahead of it, and they would wait there for the next news. */
    bool Eventually(const std::function<bool()>& done) const
    {
        return WaitUntil([&] {
            PointerTo(mPointer.x + 1, mPointer.y);
            PointerTo(mPointer.x, mPointer.y);
            return done();
        });
    }

    juce::Rectangle<int> ScreenAreaOf(const std::string& name) const
    {
        return RunOnMessageThread([&] {
            juce::Component* component = Find(name);
            return component != nullptr && component->isShowing() ? component->getScreenBounds() : juce::Rectangle<int>();
        });
    }

    /** Waits until the server has the window where and as large as the root is: clicks go
        where it shows. */
    bool WaitForWindowArea() const
    {
        const juce::Rectangle<int> area = RunOnMessageThread([this] { return Root().getScreenBounds(); });
        const bool placed = Eventually([&] {
            int x = 0, y = 0, width = 0, height = 0;
            return WindowArea(mWindow, x, y, width, height) && juce::Rectangle<int>(x, y, width, height) == area;
        });
        if (!placed)
            ADD_FAILURE() << "the server never had the window at " << area.toString();
        return placed;
    }

    /** Waits until the toolkit has the pointer where the server has it, over what lies there. */
    bool PointerTaken(juce::Point<int> at) const
    {
        return Eventually([&] {
            return RunOnMessageThread([&] {
                juce::Desktop& desktop = juce::Desktop::getInstance();
                return juce::Desktop::getMousePosition() == at
                    && desktop.getMainMouseSource().getComponentUnderMouse() == desktop.findComponentAt(at);
            });
        });
    }

    /** A user's click at `at` on the screen, with the left button or the right one: the pointer
        goes there, the button goes down and up. */
    void UserClick(juce::Point<int> at, bool rightButton = false)
    {
        MovePointer(at);
        // A hand's move hands the toolkit its motion events well before the press. Pressed at
        // once, the toolkit may still hold motion events from before the move, and once a menu
        // has asked the server for the buttons it takes the next of them in with the buttons the
        // server has by then: the press lands where the pointer was. So the press waits until
        // the toolkit has the pointer where the server has it.
        ASSERT_TRUE(PointerTaken(at)) << "the toolkit never took the pointer's move to " << at.toString() << " in";
        const auto button = rightButton ? &RightButton : &LeftButton;
        const auto down = [rightButton] {
            return RunOnMessageThread([rightButton] {
                const juce::ModifierKeys keys = juce::ModifierKeys::currentModifiers;
                return rightButton ? keys.isRightButtonDown() : keys.isLeftButtonDown();
            });
        };
        button(true);
        const bool pressed = Eventually(down);
        // Released whatever happened: the server ignores the next press of a button held down.
        button(false);
        ASSERT_TRUE(pressed) << "the press at " << at.toString() << " did not arrive";
        ASSERT_TRUE(Eventually([&] { return !down(); })) << "the release at " << at.toString() << " did not arrive";
        WaitForMessageThread();
    }

    juce::Point<int> mPointer;
};

} // namespace KeystrandTest
