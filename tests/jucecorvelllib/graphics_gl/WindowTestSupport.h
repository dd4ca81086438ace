#pragma once

// What the tests with real windows and those that render a view through OpenGL share.

#include "tests/support/RunMessages.h"
#include "PbufferTest.h"

#include "tests/jucecorvelllib/graphics_gl/GlxPbuffer.h"

#include "jucecorvelllib/src/DeclarativeUI/SmartComponentRenderState.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewOpenGLRendering.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace KeystrandTest
{

/** Lets the message loop deliver what is pending: focus changes, repaints. */
inline void Pump()
{
    KeystrandTest::RunMessagesFor(50);
}

/** A test that opens toolkit windows; skipped without a display. */
class ToolkitWindowsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string why;
        if (!PrepareToolkitWindows(why))
            GTEST_SKIP() << "focus tests skipped: " << why;
        // After the window atoms exist, which the toolkit looks up when it starts.
        mJuce.emplace();
    }

    std::optional<juce::ScopedJuceInitialiser_GUI> mJuce;
};

/** A 64 x 64 view rendered through the view's OpenGL tree and read back into the render
    state's image. */
class ViewFrameTest : public PbufferTest
{
protected:
    void SetUp() override
    {
        PbufferTest::SetUp();
        if (IsSkipped())
            return;
        mRoot.setBounds(0, 0, kSize, kSize);
        mRoot.SetRenderState(&mState);
        mState.SetRootView(&mRoot);
    }

    void Show(Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent& child)
    {
        child.setBounds(0, 0, kSize, kSize);
        mRoot.addAndMakeVisible(child);
        child.AttachRenderState();
    }

    void RenderFrame()
    {
        namespace gl = juce::gl;
        ASSERT_TRUE(mState.IsReadBackNeeded()) << "the widget registered its OpenGL use when it was attached";
        mState.EnsureReadBackImage();
        gl::glClearColor(0, 0, 0, 1);
        gl::glClear(gl::GL_COLOR_BUFFER_BIT);
        mState.BeginFrame();
        mState.PushViewport(mRoot.getLocalBounds().toFloat());
        Corvell::JuceCorvellLib::DeclarativeUI::RenderOpenGLViewTree(mRoot, {});
        mState.PopViewport();
        mState.FinishFrame();
        mState.ReadBackPixels();
        ASSERT_EQ(gl::glGetError(), static_cast<GLenum>(gl::GL_NO_ERROR));
    }

    /** The read-back pixel at (x, y) counted from the top; its rows come bottom-up. */
    juce::Colour Pixel(int x, int y) const { return mState.GetReadBackImage().getPixelAt(x, kSize - 1 - y); }

    Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent mRoot {"root"};
    Corvell::JuceCorvellLib::DeclarativeUI::SmartComponentRenderState mState;
};

} // namespace KeystrandTest
