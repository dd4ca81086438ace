// The product's editor shown in a host window, through the VST3 view and through the VST2
// editor opcodes, on a virtual X server. Each case checks what reaches the screen.

#include "tests/module/ModuleTestSupport.h"
#include "tests/module/PluginInstance.h"
#include "tests/module/Vst2Effect.h"
#include "tests/module/editor/X11TestHost.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>

namespace KeystrandTest
{
namespace
{

using namespace Steinberg;
using namespace std::chrono_literals;
namespace Vst2 = Corvell::Platform::Vst2;

// Fixture for one X connection and one host run loop per test. A test gets its editor from
// OpenEditor, lets WaitUntilShown pump the loop until the picture is on screen, and hands it back
// to CloseEditor. Fixture members outlive the locals of a test body, so the frame and the views
// can point at the loop until the test ends.
class EditorWindowTest : public ModuleTest
{
protected:
    void SetUp() override
    {
        // Skipping in SetUp keeps the test body from running, so the tests can use the connection
        // without asking whether it is open.
        if (const std::string reason = EditorWindowSkipReason(GetParam().isProduct, mX11); !reason.empty())
            GTEST_SKIP() << reason;
    }

    /** An initialized instance and its editor view (one reference, the caller's). */
    struct Editor
    {
        // Held by pointer so that a test can destroy the instance before its view.
        std::unique_ptr<PluginInstance> instance;
        // A raw pointer that owns one reference: CloseEditor or the test itself must release it.
        IPlugView* view = nullptr;
        // The size the view reports before it is attached; the host window is created to match.
        ViewRect size;
        ::Window window = 0;
    };

    // Goes through a host's steps in order: initialize, create the view, ask its size, make a
    // window, set the frame, attach. Failures are recorded with EXPECT because ASSERT cannot be
    // used in a function that returns a value. Without a view it returns early, so callers must
    // check `view` before using the rest. The frame must outlive the editor.
    Editor OpenEditor(TestPlugFrame& frame)
    {
        Editor editor;
        editor.instance = std::make_unique<PluginInstance>(*Factory());
        EXPECT_EQ(editor.instance->Initialize(), kResultOk);
        editor.view = editor.instance->Controller().createView(Vst::ViewType::kEditor);
        if (editor.view == nullptr)
            return editor;
        EXPECT_EQ(editor.view->getSize(&editor.size), kResultTrue);
        editor.window = mX11.CreateHostWindow(editor.size.getWidth(), editor.size.getHeight());
        // Set before attaching, since the frame is where the view gets the host's run loop from.
        EXPECT_EQ(editor.view->setFrame(&frame), kResultTrue);
        EXPECT_EQ(editor.view->attached(reinterpret_cast<void*>(editor.window), kPlatformTypeX11EmbedWindowID),
                  kResultTrue);
        return editor;
    }

    // Takes the view down before the instance, the reverse of opening. The null checks and the
    // resets let it follow a failed open or a second call.
    void CloseEditor(Editor& editor)
    {
        if (editor.view != nullptr)
        {
            EXPECT_EQ(editor.view->removed(), kResultOk);
            // Detaches the frame while the view still exists, so the view is not left with a
            // pointer to a local of the test.
            editor.view->setFrame(nullptr);
            editor.view->release();
            editor.view = nullptr;
        }
        if (editor.instance)
        {
            EXPECT_EQ(editor.instance->Terminate(), kResultOk);
        }
        editor.instance.reset();
    }

    // Pumps the loop while waiting, because a view attached to it is served only during Pump. The
    // answer is that of the last look at the screen, so a timeout returns false.
    bool WaitUntilShown(const Editor& editor, int width, int height)
    {
        bool shown = false;
        // Returns once shown: the bound is for the sanitizer builds, where a view takes long.
        mLoop.Pump(10s, [&] {
            shown = ShowsMainView(mX11, editor.window, width, height);
            return shown;
        });
        return shown;
    }

    // Declared before the loop and so destroyed after it; the host windows last until then and can
    // still be queried once an editor is closed.
    X11Connection mX11;
    TestRunLoop mLoop;
};

TEST_P(EditorWindowTest, ShowsTheMainViewInTheHostWindowAndFollowsAResize)
{
    TestPlugFrame frame(&mLoop);
    Editor editor = OpenEditor(frame);
    ASSERT_NE(editor.view, nullptr);
    const int width = editor.size.getWidth();
    const int height = editor.size.getHeight();

    // The host's loop serves the editor while it is attached.
    EXPECT_GT(mLoop.HandlerCount(), 0u);
    EXPECT_GT(mLoop.TimerCount(), 0u);
    EXPECT_TRUE(WaitUntilShown(editor, width, height));

    const std::vector<::Window> children = mX11.Children(editor.window);
    // A single embedded window is expected; the OpenGL and size checks below rely on its id.
    ASSERT_EQ(children.size(), 1u);
    if (mX11.HasGlx())
    {
        // The view draws through OpenGL: its context renders into a window of its own inside
        // the view's, and stays once its version has been judged.
        mLoop.Pump(1s);
        EXPECT_EQ(mX11.Children(children[0]).size(), 1u) << "no OpenGL window in the editor";
        // Looked at again because the first picture may have come before OpenGL took over the
        // drawing.
        EXPECT_TRUE(WaitUntilShown(editor, width, height)) << "drawn through OpenGL";
    }
    int shownWidth = 0;
    int shownHeight = 0;
    ASSERT_TRUE(mX11.GetWindowSize(children[0], shownWidth, shownHeight));
    EXPECT_EQ(shownWidth, width);
    EXPECT_EQ(shownHeight, height);

    // The host resizes its window: the embedded view follows.
    ViewRect smaller(0, 0, width - 120, height - 80);
    // The host's side of a resize: for a view 800 wide, it is told to be 680.
    ASSERT_EQ(editor.view->onSize(&smaller), kResultTrue);
    // The new size may reach the server a little later. One call fills both width and height, so
    // the checks below use the same reading; after a timeout they fail on the old values.
    mLoop.Pump(300ms, [&] {
        return mX11.GetWindowSize(children[0], shownWidth, shownHeight) && shownWidth == smaller.getWidth();
    });
    EXPECT_EQ(shownWidth, smaller.getWidth());
    EXPECT_EQ(shownHeight, smaller.getHeight());
    ViewRect reported;
    // The view's own answer must agree with what the server shows.
    ASSERT_EQ(editor.view->getSize(&reported), kResultTrue);
    EXPECT_EQ(reported.getWidth(), smaller.getWidth());
    EXPECT_EQ(reported.getHeight(), smaller.getHeight());
    // The view asked nothing of the host for a size the host set.
    EXPECT_EQ(frame.ResizeRequests(), 0);

    CloseEditor(editor);
    // Nothing of the editor stays registered with the host's loop, nor in its window.
    EXPECT_EQ(mLoop.HandlerCount(), 0u);
    EXPECT_EQ(mLoop.TimerCount(), 0u);
    // The frame hands out this loop with a reference added, so zero means that the view gave back
    // what it took.
    EXPECT_EQ(mLoop.References(), 0);
    EXPECT_TRUE(mX11.Children(editor.window).empty());
}

// Creates three views in turn from one instance, each in a new window, to show that closing leaves
// the controller able to open again.
TEST_P(EditorWindowTest, OpensAgainAfterClosing)
{
    TestPlugFrame frame(&mLoop);
    auto instance = std::make_unique<PluginInstance>(*Factory());
    ASSERT_EQ(instance->Initialize(), kResultOk);
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE(testing::Message() << "round " << round);
        IPlugView* view = instance->Controller().createView(Vst::ViewType::kEditor);
        ASSERT_NE(view, nullptr);
        ViewRect size;
        ASSERT_EQ(view->getSize(&size), kResultTrue);
        const ::Window window = mX11.CreateHostWindow(size.getWidth(), size.getHeight());
        view->setFrame(&frame);
        ASSERT_EQ(view->attached(reinterpret_cast<void*>(window), kPlatformTypeX11EmbedWindowID), kResultTrue);
        // Attached once only.
        EXPECT_EQ(view->attached(reinterpret_cast<void*>(window), kPlatformTypeX11EmbedWindowID), kResultFalse);
        bool shown = false;
        mLoop.Pump(10s, [&] { return shown = ShowsMainView(mX11, window, size.getWidth(), size.getHeight()); });
        EXPECT_TRUE(shown);
        EXPECT_EQ(view->removed(), kResultOk);
        // Checked before the release: removed() alone must take the embedded window out.
        EXPECT_TRUE(mX11.Children(window).empty());
        view->setFrame(nullptr);
        // Zero means this was the last reference, so nothing in the module still holds the view.
        EXPECT_EQ(view->release(), 0u);
        // Checked inside the loop so that a leftover handler is blamed on the round that left it.
        EXPECT_EQ(mLoop.HandlerCount(), 0u);
    }
    EXPECT_EQ(instance->Terminate(), kResultOk);
}

TEST_P(EditorWindowTest, TwoInstancesShowTheirEditorsAtOnce)
{
    // Both editors share this frame and through it one run loop, so the counts below cover the two
    // together.
    TestPlugFrame frame(&mLoop);
    Editor first = OpenEditor(frame);
    Editor second = OpenEditor(frame);
    ASSERT_NE(first.view, nullptr);
    ASSERT_NE(second.view, nullptr);
    const int width = first.size.getWidth();
    const int height = first.size.getHeight();
    EXPECT_TRUE(WaitUntilShown(first, width, height));
    EXPECT_TRUE(WaitUntilShown(second, width, height));

    // Closing one leaves the other served and drawn.
    CloseEditor(first);
    // Anything still registered here belongs to the second editor.
    EXPECT_GT(mLoop.HandlerCount(), 0u);
    // Resizing makes the remaining editor do new work, such as going from 800 to 760 wide, instead
    // of only leaving its old picture up.
    ViewRect smaller(0, 0, width - 40, height - 40);
    ASSERT_EQ(second.view->onSize(&smaller), kResultTrue);
    EXPECT_TRUE(WaitUntilShown(second, smaller.getWidth(), smaller.getHeight()));
    CloseEditor(second);
    EXPECT_EQ(mLoop.HandlerCount(), 0u);
    EXPECT_EQ(mLoop.References(), 0);
}

TEST_P(EditorWindowTest, ASecondViewOfTheSameInstanceLeavesTheFirstShowing)
{
    TestPlugFrame frame(&mLoop);
    Editor editor = OpenEditor(frame);
    ASSERT_NE(editor.view, nullptr);
    const int width = editor.size.getWidth();
    const int height = editor.size.getHeight();
    EXPECT_TRUE(WaitUntilShown(editor, width, height));

    // The GUI is shown by one view at a time: the second is refused and, released, takes
    // nothing from the first.
    IPlugView* second = editor.instance->Controller().createView(Vst::ViewType::kEditor);
    ASSERT_NE(second, nullptr);
    const ::Window otherWindow = mX11.CreateHostWindow(width, height);
    second->setFrame(&frame);
    // The refusal does not depend on the window: this one is new and empty, and must stay so.
    EXPECT_EQ(second->attached(reinterpret_cast<void*>(otherWindow), kPlatformTypeX11EmbedWindowID), kResultFalse);
    EXPECT_TRUE(mX11.Children(otherWindow).empty());
    second->setFrame(nullptr);
    // Released without removed(), since it was never attached.
    EXPECT_EQ(second->release(), 0u);
    EXPECT_EQ(mX11.Children(editor.window).size(), 1u);
    EXPECT_TRUE(WaitUntilShown(editor, width, height));
    CloseEditor(editor);
    EXPECT_EQ(mLoop.References(), 0);
}

// Does by hand what CloseEditor does, in the opposite order: the view has to survive the instance
// it came from.
TEST_P(EditorWindowTest, HostDestroysTheInstanceWhileItsEditorIsOpen)
{
    TestPlugFrame frame(&mLoop);
    Editor editor = OpenEditor(frame);
    ASSERT_NE(editor.view, nullptr);
    EXPECT_TRUE(WaitUntilShown(editor, editor.size.getWidth(), editor.size.getHeight()));

    // Terminated and released first; the host takes the view down afterwards.
    EXPECT_EQ(editor.instance->Terminate(), kResultOk);
    editor.instance.reset();
    // Gives handlers and timers that are still registered a chance to run with the instance gone.
    mLoop.Pump(100ms);
    ViewRect size;
    // The results of these two calls are not checked; what counts is that they return and leave
    // nothing behind.
    editor.view->getSize(&size);
    editor.view->removed();
    editor.view->setFrame(nullptr);
    EXPECT_EQ(editor.view->release(), 0u);
    EXPECT_TRUE(mX11.Children(editor.window).empty());
    EXPECT_EQ(mLoop.HandlerCount(), 0u);
    EXPECT_EQ(mLoop.TimerCount(), 0u);
    EXPECT_EQ(mLoop.References(), 0);
}

TEST_P(EditorWindowTest, WithoutAHostRunLoopTheModuleServesItsEditor)
{
    // With a null loop the frame answers kNoInterface when asked for IRunLoop.
    TestPlugFrame frame(nullptr);
    Editor editor = OpenEditor(frame);
    ASSERT_NE(editor.view, nullptr);
    // WaitUntilShown still pumps this loop, but with nothing registered that only passes time, so
    // the picture has to come from the module's own serving.
    EXPECT_EQ(mLoop.HandlerCount(), 0u);
    EXPECT_TRUE(WaitUntilShown(editor, editor.size.getWidth(), editor.size.getHeight()));
    CloseEditor(editor);
}

// ---- the VST2 face: the same editor through the editor opcodes --------------------------------

class Vst2EditorWindowTest : public EditorWindowTest
{
protected:
    void SetUp() override
    {
        // A skip in the base returns only from the base's SetUp, hence the IsSkipped check before
        // going on.
        EditorWindowTest::SetUp();
        if (IsSkipped())
            return;
        mMain = reinterpret_cast<Vst2::VstPluginMainProc>(Module().FindSymbol("VSTPluginMain"));
        if (mMain == nullptr)
            GTEST_SKIP() << "the module has no VST2 entry";
    }

    /** effEditGetRect through a pointer slot with a guard word after it, as small as hosts make
        it; false when the editor gives no size. */
    static bool EditorRect(Vst2Effect& effect, int& width, int& height)
    {
        // The effect is given the address of `rect` and writes a pointer there. A write wider than
        // a pointer would change the guard, which is compared afterwards.
        struct
        {
            Vst2::ERect* rect;
            uint64_t guard;
        } slot { nullptr, 0x5A5A5A5A5A5A5A5Aull };
        if (effect.Dispatch(Vst2::effEditGetRect, 0, 0, &slot) == 0 || slot.rect == nullptr)
            return false;
        EXPECT_EQ(slot.guard, 0x5A5A5A5A5A5A5A5Aull);
        // The rectangle holds edges, so the size is a difference: left 0 and right 800 give 800.
        // It is only read here and stays the effect's.
        width = slot.rect->right - slot.rect->left;
        height = slot.rect->bottom - slot.rect->top;
        return true;
    }

    // There is no host run loop on this path: the effect gets its turns through effEditIdle, about
    // every 20 ms for at most 3 seconds. Only the effect passed in is idled.
    bool WaitUntilShownVst2(Vst2Effect& effect, ::Window window, int width, int height)
    {
        const auto end = std::chrono::steady_clock::now() + 3s;
        while (std::chrono::steady_clock::now() < end)
        {
            effect.Dispatch(Vst2::effEditIdle);
            if (ShowsMainView(mX11, window, width, height))
                return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    // Not null whenever a test body runs, as SetUp skips otherwise.
    Vst2::VstPluginMainProc mMain = nullptr;
};

TEST_P(Vst2EditorWindowTest, OpensClosesAndOpensAgainThroughTheEditorOpcodes)
{
    Vst2Effect effect(mMain);
    ASSERT_TRUE(effect.IsOpen());
    EXPECT_NE(effect.Effect().flags & Vst2::effFlagsHasEditor, 0);

    int width = 0;
    int height = 0;
    // Asked before the editor is opened, as a host needs the size to make its window.
    ASSERT_TRUE(EditorRect(effect, width, height));
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const ::Window window = mX11.CreateHostWindow(width, height);
        // The X window id travels in the opcode's pointer argument; 1 means that the editor
        // opened.
        ASSERT_EQ(effect.Dispatch(Vst2::effEditOpen, 0, 0, reinterpret_cast<void*>(window)), 1);
        EXPECT_TRUE(WaitUntilShownVst2(effect, window, width, height));
        int again = 0;
        int againHeight = 0;
        // Opening must not change the size that the window was made for.
        ASSERT_TRUE(EditorRect(effect, again, againHeight));
        EXPECT_EQ(again, width);
        EXPECT_EQ(againHeight, height);
        effect.Dispatch(Vst2::effEditClose);
        EXPECT_TRUE(mX11.Children(window).empty());
    }
}

TEST_P(Vst2EditorWindowTest, TwoEffectsAndOneClosedWhileOpen)
{
    // Held by pointer so that it can be destroyed while the second effect lives on.
    auto first = std::make_unique<Vst2Effect>(mMain);
    Vst2Effect second(mMain);
    ASSERT_TRUE(first->IsOpen());
    ASSERT_TRUE(second.IsOpen());
    int width = 0;
    int height = 0;
    ASSERT_TRUE(EditorRect(*first, width, height));
    const ::Window firstWindow = mX11.CreateHostWindow(width, height);
    const ::Window secondWindow = mX11.CreateHostWindow(width, height);
    ASSERT_EQ(first->Dispatch(Vst2::effEditOpen, 0, 0, reinterpret_cast<void*>(firstWindow)), 1);
    ASSERT_EQ(second.Dispatch(Vst2::effEditOpen, 0, 0, reinterpret_cast<void*>(secondWindow)), 1);
    EXPECT_TRUE(WaitUntilShownVst2(*first, firstWindow, width, height));
    EXPECT_TRUE(WaitUntilShownVst2(second, secondWindow, width, height));

    // effClose with the editor still open: the effect takes its editor down itself.
    first.reset();
    EXPECT_TRUE(mX11.Children(firstWindow).empty());
    // The survivor must still draw when idled.
    EXPECT_TRUE(WaitUntilShownVst2(second, secondWindow, width, height));
    second.Dispatch(Vst2::effEditClose);
}

KEYSTRAND_INSTANTIATE_MODULE_TEST(EditorWindowTest);
// Runs only the tests declared for the derived fixture; those of the base are not repeated.
KEYSTRAND_INSTANTIATE_MODULE_TEST(Vst2EditorWindowTest);

} // namespace
} // namespace KeystrandTest
