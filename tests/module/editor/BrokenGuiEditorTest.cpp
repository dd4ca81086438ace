// The product's editor loaded from a bundle whose main GUI file is broken: the part built
// before the fault shows, with the build error in the GUI's message popup over it.

#include "tests/module/BundleSnapshot.h"
#include "tests/module/ModuleTestSupport.h"
#include "tests/module/PluginInstance.h"
#include "tests/module/editor/X11TestHost.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>

#ifdef KEYSTRAND_MODULE_BUNDLE

namespace KeystrandTest
{
namespace
{

namespace fs = std::filesystem;
using namespace Steinberg;
using namespace std::chrono_literals;

/** Each channel of `pixel` (0xRRGGBB) within 3 of `expected`'s. */
bool Near(unsigned long pixel, unsigned long expected)
{
    for (int shift : { 0, 8, 16 })
    {
        const int a = static_cast<int>((pixel >> shift) & 0xFF);
        const int b = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - b) > 3)
            return false;
    }
    return true;
}

TEST(BrokenGuiEditorTest, TheMessagePopupShowsTheBuildErrorOverTheView)
{
    X11Connection x11;
    if (!x11.IsOpen())
        GTEST_SKIP() << "no X server (run under xvfb-run)";
    const fs::path bundle = CopyBuiltBundle(KEYSTRAND_MODULE_BUNDLE, MakeTempFolder("broken-gui-editor"));
    const fs::path gui = bundle / "Contents" / "Resources" / "gui_xml" / "main_gui.xml";
    std::string text;
    {
        std::ifstream in(gui);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string row = R"(w="LABEL_W" h="ROW_H" text="Waveform")";
    ASSERT_NE(text.find(row), std::string::npos);
    text.replace(text.find(row), row.size(), R"(w="NO_SUCH_WIDTH" h="ROW_H" text="Waveform")");
    std::ofstream(gui, std::ios::trunc) << text;

    TestRunLoop loop;
    TestPlugFrame frame(&loop);
    Corvell::Tools::ModuleLoader module(bundle);
    ASSERT_NE(module.GetFactory(), nullptr);
    PluginInstance instance(*module.GetFactory());
    ASSERT_EQ(instance.Initialize(), kResultOk);
    IPlugView* view = instance.Controller().createView(Vst::ViewType::kEditor);
    ASSERT_NE(view, nullptr);
    ViewRect size;
    ASSERT_EQ(view->getSize(&size), kResultTrue);
    const int width = size.getWidth();
    const int height = size.getHeight();
    const ::Window window = x11.CreateHostWindow(width, height);
    view->setFrame(&frame);
    ASSERT_EQ(view->attached(reinterpret_cast<void*>(window), kPlatformTypeX11EmbedWindowID), kResultTrue);

    // The popup (440 x 220 at full size, centred) over the background: a spot of its left
    // margin, halfway down, takes its opaque panel's colour.
    const double scale = width / 800.0;
    const int x = width / 2 - static_cast<int>(214 * scale);
    const int y = height / 2;
    constexpr unsigned long kPopupOverBackground = 0x141C26;
    bool shown = false;
    loop.Pump(3s, [&] {
        const std::vector<unsigned long> spot = x11.Snapshot(window, x, y, 1, 1);
        return shown = spot.size() == 1 && Near(spot[0], kPopupOverBackground);
    });
    const std::vector<unsigned long> spot = x11.Snapshot(window, x, y, 1, 1);
    EXPECT_TRUE(shown) << "the popup is not shown: 0x" << std::hex << (spot.empty() ? 0 : spot[0]);
    // Beside the popup the view's background shows, not the error screen, under the panel
    // the popup darkens its parent with (half-transparent black over 0x1B2430).
    const std::vector<unsigned long> corner = x11.Snapshot(window, 4, height - 24, 1, 1);
    ASSERT_EQ(corner.size(), 1u);
    EXPECT_TRUE(Near(corner[0], 0x0D1218)) << std::hex << corner[0];

    EXPECT_EQ(view->removed(), kResultOk);
    view->setFrame(nullptr);
    view->release();
    EXPECT_EQ(instance.Terminate(), kResultOk);
    X11Connection::KeepGlDriverLoaded();
}

} // namespace
} // namespace KeystrandTest

#endif // KEYSTRAND_MODULE_BUNDLE
