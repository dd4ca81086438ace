// The module's toolkit runtime on an X display no window manager ever ran on, as a bare or
// virtual server is: the product's dialog windows open there without an X error. Inside a host
// the error handler is the host's, and Xlib's default one ends the process at the first.

#include "tests/wrapperlib/VST3_window/XErrorProbe.h"

#include "jucecorvelllib/src/dialogs/CorvellDialog.h"
#include "wrapperlib/src/VST3/JuceRuntime.h"
#include "wrapperlib/src/VST3/LinuxMessageLoop.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace KeystrandTest
{
namespace
{

using Corvell::JuceCorvellLib::CorvellDialog;
using Corvell::WrapperLib::JuceRuntime;
using Corvell::WrapperLib::LinuxMessageLoop;

struct ShownWindow
{
    bool onTheDesktop = false;
    bool showing = false;
};

TEST(JuceRuntimeWindowTest, TheProductsDialogOpensAsAWindowOnADisplayWithoutAWindowManager)
{
    std::string why;
    if (!StartCountingXErrors(why))
        GTEST_SKIP() << "no display: " << why;
    if (DisplayHasAtom("WM_PROTOCOLS"))
        GTEST_SKIP() << "a window manager's atoms are on this display already";

    const JuceRuntime::Hold runtime;
    ASSERT_TRUE(LinuxMessageLoop::Acquire());
    std::promise<ShownWindow> shown;
    juce::MessageManager::callAsync([&shown] {
        // As the tutorial editor asks for a document's id.
        CorvellDialog dialog("TEST", 500, 150, nullptr, true);
        dialog.SetTitle("Parse Tutorials from Google Docs");
        dialog.AddTextEditor("tuto_id", "Tuto ID", "Tuto ID", 75, 150, [](CorvellDialog&) { return true; });
        dialog.AddButton("Parse", [](CorvellDialog&) { return true; });
        dialog.Show();
        ShownWindow seen;
        if (CorvellDialog::TempDialog* window = dialog.GetWindow())
        {
            seen.onTheDesktop = window->getPeer() != nullptr;
            // Asks the server for the window's state: the errors of every request before it
            // have arrived when it answers.
            seen.showing = window->isShowing();
        }
        dialog.CloseComponent();
        shown.set_value(seen);
    });
    std::future<ShownWindow> result = shown.get_future();
    ASSERT_EQ(result.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    const ShownWindow seen = result.get();
    LinuxMessageLoop::Release();

    EXPECT_TRUE(seen.onTheDesktop) << "the dialog has a window of its own";
    EXPECT_TRUE(seen.showing);
    EXPECT_EQ(XErrorCount(), 0) << LastXError();
    EXPECT_TRUE(DisplayHasAtom("WM_PROTOCOLS")) << "the window manager's atoms were made for the toolkit";
}

} // namespace
} // namespace KeystrandTest
