// The editor, opened and closed through both entries, writes nothing into the bundle it runs
// from: what its builder and its browser keep goes under the data root.

#include "tests/module/BundleSnapshot.h"
#include "tests/module/ModuleTestSupport.h"
#include "tests/module/PluginInstance.h"
#include "tests/module/Vst2Effect.h"
#include "tests/module/editor/X11TestHost.h"

#include <chrono>
#include <thread>

#ifdef KEYSTRAND_MODULE_BUNDLE

namespace KeystrandTest
{
namespace
{

namespace fs = std::filesystem;
using namespace Steinberg;
using namespace std::chrono_literals;
namespace Vst2 = Corvell::Platform::Vst2;

// Copies the built bundle, records its tree, then loads the module from the copy and shows its
// editor first as a VST3 view, then as a VST2 editor. Each helper creates an instance, embeds the
// editor in an X11 window, waits until the main view is drawn and takes it down again. The tree is
// compared only after the module loader has gone out of scope, so writes made while unloading
// count too.
class BundleUntouchedEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip raised here keeps the test body from running, so nothing is copied or loaded
        // without a display.
        if (!mX11.IsOpen())
            GTEST_SKIP() << "no X server (run under xvfb-run)";
    }

    /** A VST3 instance's editor shown in a host window until drawn, then taken down. */
    void ShowVst3Editor(IPluginFactory& factory)
    {
        // Declared before the instance, so it is destroyed after it: the view's frame outlives the
        // plug-in even when an ASSERT returns early.
        TestPlugFrame frame(&mLoop);
        PluginInstance instance(factory);
        ASSERT_EQ(instance.Initialize(), kResultOk);
        IPlugView* view = instance.Controller().createView(Vst::ViewType::kEditor);
        ASSERT_NE(view, nullptr);
        ViewRect size;
        EXPECT_EQ(view->getSize(&size), kResultTrue);
        const ::Window window = mX11.CreateHostWindow(size.getWidth(), size.getHeight());
        view->setFrame(&frame);
        EXPECT_EQ(view->attached(reinterpret_cast<void*>(window), kPlatformTypeX11EmbedWindowID), kResultTrue);
        bool shown = false;
        // The predicate stores its answer in `shown`, which tells a drawn view from a wait that
        // ran out after 10 s.
        mLoop.Pump(10s, [&] { return shown = ShowsMainView(mX11, window, size.getWidth(), size.getHeight()); });
        EXPECT_TRUE(shown);
        EXPECT_EQ(view->removed(), kResultOk);
        // The frame is a local, so the view drops its pointer to it before being released, and
        // both happen before Terminate.
        view->setFrame(nullptr);
        view->release();
        EXPECT_EQ(instance.Terminate(), kResultOk);
    }

    /** A VST2 effect's editor opened through the editor opcodes until drawn, then closed. */
    void ShowVst2Editor(Vst2::VstPluginMainProc main)
    {
        Vst2Effect effect(main);
        ASSERT_TRUE(effect.IsOpen());
        Vst2::ERect* rect = nullptr;
        ASSERT_NE(effect.Dispatch(Vst2::effEditGetRect, 0, 0, &rect), 0);
        ASSERT_NE(rect, nullptr);
        const int width = rect->right - rect->left;
        const int height = rect->bottom - rect->top;
        const ::Window window = mX11.CreateHostWindow(width, height);
        ASSERT_EQ(effect.Dispatch(Vst2::effEditOpen, 0, 0, reinterpret_cast<void*>(window)), 1);
        bool shown = false;
        const auto end = std::chrono::steady_clock::now() + 3s;
        while (!shown && std::chrono::steady_clock::now() < end)
        {
            // No run loop is passed to this entry, so the editor is idled by hand before each look
            // at the window, about every 20 ms until the 3 s deadline.
            effect.Dispatch(Vst2::effEditIdle);
            shown = ShowsMainView(mX11, window, width, height);
            std::this_thread::sleep_for(20ms);
        }
        // EXPECT rather than ASSERT: an editor that never drew is still closed below.
        EXPECT_TRUE(shown);
        effect.Dispatch(Vst2::effEditClose);
    }

    X11Connection mX11;
    TestRunLoop mLoop;
};

TEST_F(BundleUntouchedEditorTest, OpeningAndClosingTheEditorsLeavesTheBundleAsItWas)
{
    const fs::path bundle = CopyBuiltBundle(KEYSTRAND_MODULE_BUNDLE, MakeTempFolder("bundle-untouched-editor"));
    const TreeSnapshot before = SnapshotTree(bundle);
    {
        Corvell::Tools::ModuleLoader module(bundle);
        {
            SCOPED_TRACE("VST3 view");
            ShowVst3Editor(*module.GetFactory());
        }
        auto main = reinterpret_cast<Vst2::VstPluginMainProc>(module.FindSymbol("VSTPluginMain"));
        EXPECT_NE(main, nullptr) << "the product has a VST2 entry";
        // A missing entry fails the test without ending it, so the bundle is still compared after
        // the VST3 pass.
        if (main != nullptr)
        {
            SCOPED_TRACE("VST2 editor");
            ShowVst2Editor(main);
        }
    }
    ExpectBundleUnchanged(before, bundle, "opening and closing the editors");
}

} // namespace
} // namespace KeystrandTest

#endif // KEYSTRAND_MODULE_BUNDLE
