#include "GlxPbuffer.h"

#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"

#include <gtest/gtest.h>

#include <functional>

// JUCE 7.0.5 never frees the visual it asks GLX for when it makes a window's context (one per
// attached context, in juce_OpenGL_linux_X11.h); that leak is JUCE's, not ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:juce::OpenGLContext::Attachment::attach\n";
}

namespace
{

using namespace Corvell::JuceCorvellLib::DeclarativeUI;

/** Runs the message loop until `done` or about five seconds have passed. */
bool WaitFor(const std::function<bool()>& done)
{
    for (int i = 0; i < 250 && !done(); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
    return done();
}

TEST(ViewCompContextTest, AChangedFrameLimitReachesTheContextRenderingTheView)
{
    std::string why;
    if (!KeystrandTest::PrepareToolkitWindows(why) || KeystrandTest::GlxPbuffer::Create(4, 4, why) == nullptr)
        GTEST_SKIP() << "OpenGL tests skipped: " << why;
    const juce::ScopedJuceInitialiser_GUI toolkit;
    ViewComp view("root");
    BaseView content(nullptr, &view, true);
    view.SetContent(&content);
    view.setBounds(0, 0, 64, 64);
    view.addToDesktop(0);
    view.setVisible(true);
    // The view's frames come from the context's render thread, whichever component it is attached to.
    juce::OpenGLContext context;
    context.setRenderer(&view);
    context.attachTo(content);
    if (!WaitFor([&] { return view.IsOpenGLActive(); }))
    {
        context.detach();
        GTEST_SKIP() << "no OpenGL context rendered on a window";
    }
    EXPECT_FALSE(view.IsFrameRatePending());
    EXPECT_EQ(view.GetAppliedSwapInterval(), ViewComp::SwapIntervalFor(view.GetFrameRate())) << "taken at its start";

    for (const int framesPerSecond : { 0, 50, 0, 30 })
    {
        view.SetFrameRate(framesPerSecond);
        context.triggerRepaint();
        EXPECT_TRUE(WaitFor([&] { return !view.IsFrameRatePending(); })) << framesPerSecond;
        EXPECT_EQ(view.GetAppliedSwapInterval(), ViewComp::SwapIntervalFor(framesPerSecond)) << framesPerSecond;
    }
    context.detach();
    view.removeFromDesktop();
}

} // namespace
