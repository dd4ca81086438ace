// The product's editor in a host window on a virtual X server: dragging its resize corner with
// the pointer (XTest) scales the view, and the host is asked for the chosen resolution's size.

#include "tests/module/ModuleTestSupport.h"
#include "tests/module/PluginInstance.h"
#include "tests/module/editor/X11TestHost.h"

#include <X11/Xlib.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace KeystrandTest
{
namespace
{

using namespace Steinberg;
using namespace std::chrono_literals;

class EditorResizeCornerWindowTest : public ModuleTest
{
protected:
    void SetUp() override
    {
        if (const std::string reason = EditorWindowSkipReason(GetParam().isProduct, mX11); !reason.empty())
            GTEST_SKIP() << reason;
        if (!mX11.HasXTest())
            GTEST_SKIP() << "no XTest extension on this server";
    }

    /** Moves the pointer to (x, y) of `window`, pressing or releasing the left button after. */
    void PointerAt(::Window window, int x, int y, int button = 0)
    {
        mX11.PointerAt(window, x, y);
        if (button != 0)
            mX11.LeftButton(button > 0);
        mLoop.Pump(150ms);
    }

    X11Connection mX11;
    TestRunLoop mLoop;
};

TEST_P(EditorResizeCornerWindowTest, DraggingTheCornerAsksTheHostForTheNearestResolutionsSize)
{
    TestPlugFrame frame(&mLoop);
    PluginInstance instance(*Factory());
    ASSERT_EQ(instance.Initialize(), kResultOk);
    IPlugView* view = instance.Controller().createView(Vst::ViewType::kEditor);
    ASSERT_NE(view, nullptr);
    ViewRect size;
    ASSERT_EQ(view->getSize(&size), kResultTrue);
    ASSERT_EQ(size.getWidth(), 800) << "the full-size resolution fits the virtual screen";
    const ::Window window = mX11.CreateHostWindow(size.getWidth(), size.getHeight());
    ASSERT_EQ(view->setFrame(&frame), kResultTrue);
    ASSERT_EQ(view->attached(reinterpret_cast<void*>(window), kPlatformTypeX11EmbedWindowID), kResultTrue);
    bool shown = false;
    mLoop.Pump(10s, [&] { return shown = ShowsMainView(mX11, window, size.getWidth(), size.getHeight()); });
    ASSERT_TRUE(shown);

    // The corner is the view's last 16 pixels; half of the width is nearer 50 % than 100 %.
    PointerAt(window, size.getWidth() - 6, size.getHeight() - 6);
    PointerAt(window, size.getWidth() - 6, size.getHeight() - 6, +1);
    PointerAt(window, size.getWidth() - 156, size.getHeight() - 106);
    PointerAt(window, size.getWidth() - 306, size.getHeight() - 206);
    PointerAt(window, size.getWidth() - 306, size.getHeight() - 206, -1);
    // A slow build (sanitizers, a loaded machine) may take a while to see the release.
    mLoop.Pump(10s, [&] { return frame.LastRequest().getWidth() == 400; });

    EXPECT_GE(frame.ResizeRequests(), 1);
    EXPECT_EQ(frame.LastRequest().getWidth(), 400);
    EXPECT_EQ(frame.LastRequest().getHeight(), 280);
    ViewRect reported;
    ASSERT_EQ(view->getSize(&reported), kResultTrue);
    EXPECT_EQ(reported.getWidth(), 400);
    EXPECT_EQ(reported.getHeight(), 280);

    // Dragged back: the product keeps the size a user chose for the next editors of the process.
    PointerAt(window, 400 - 6, 280 - 6);
    PointerAt(window, 400 - 6, 280 - 6, +1);
    PointerAt(window, 600 - 6, 420 - 6);
    PointerAt(window, size.getWidth() - 6, size.getHeight() - 6);
    PointerAt(window, size.getWidth() - 6, size.getHeight() - 6, -1);
    mLoop.Pump(10s, [&] { return frame.LastRequest().getWidth() == size.getWidth(); });
    EXPECT_EQ(frame.LastRequest().getWidth(), size.getWidth());

    EXPECT_EQ(view->removed(), kResultOk);
    view->setFrame(nullptr);
    view->release();
    EXPECT_EQ(instance.Terminate(), kResultOk);
}

KEYSTRAND_INSTANTIATE_MODULE_TEST(EditorResizeCornerWindowTest);

} // namespace
} // namespace KeystrandTest
