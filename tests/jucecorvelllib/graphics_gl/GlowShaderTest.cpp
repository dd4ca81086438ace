/*
 * Runs the glow over a small drawn square and checks where the picture lands, how often the
 * drawing callback runs and when the frame buffers are rebuilt. The fixture supplies the render
 * state and a toolkit context object, while the GL calls go to the off-screen context. The
 * GlowShaderState keeps the two pass buffers between calls, so the order of calls within a test
 * matters.
 */
#include "PbufferTest.h"

#include "jucecorvelllib/src/DeclarativeUI/SmartComponentRenderState.h"
#include "jucecorvelllib/src/graphics/GlowShaderState.h"

#include <gtest/gtest.h>

namespace
{

using namespace Corvell::JuceCorvellLib;
namespace gl = juce::gl;

class GlowShaderTest : public KeystrandTest::PbufferTest
{
protected:
    void SetUp() override
    {
        PbufferTest::SetUp();
        if (IsSkipped())
            return;
        // As the tree walk leaves it for OpenGL components: identity projection.
        gl::glMatrixMode(gl::GL_PROJECTION);
        gl::glLoadIdentity();
        gl::glMatrixMode(gl::GL_MODELVIEW);
        gl::glLoadIdentity();
        // The 64-unit coordinates go on the modelview matrix, with y growing upwards, so Pixel
        // needs no flip.
        gl::glOrtho(0, 64, 0, 64, -1, 1);
        gl::glClearColor(0, 0, 0, 1);
        gl::glClear(gl::GL_COLOR_BUFFER_BIT);
        mState.SetOpenGLContext(&mToolkitContext);
    }
    void TearDown() override
    {
        // The buffers go first, then the state's resources, and only then is the context taken
        // from the state.
        mGlow.mFirstPass.reset();
        mGlow.mSecondPass.reset();
        mState.ReleaseOpenGLResources();
        mState.SetOpenGLContext(nullptr);
    }
    juce::Colour Pixel(int x, int y) { return PixelFromBottom(x, y); }
    juce::OpenGLContext mToolkitContext; // frame buffers and programs only need its identity
    DeclarativeUI::SmartComponentRenderState mState;
    GlowShaderState mGlow;
};

TEST_F(GlowShaderTest, DrawsTheCallbackThroughBothPassesAtTheArea)
{
    int draws = 0;
    const auto square = [&draws] {
        ++draws;
        // The callback sets up 32 units for a 32-pixel area. The square covers 8 to 24 there, so
        // in the area at (32, 32) it covers 40 to 56: pixel 48 is inside it and 34 is not.
        gl::glOrtho(0, 32, 0, 32, -1, 1);
        OpenGLHelpers::MakeColouredRectangle(juce::Colours::white, {8, 8, 16, 16})();
    };
    // Without the blur programs the passes copy the picture unchanged.
    OpenGLHelpers::ApplyGlowShader(mGlow, &mState, {32, 32, 32, 32}, square);
    // glGetError hands out one recorded error at a time, so the loop runs until none is left
    // behind in the context.
    while (gl::glGetError() != gl::GL_NO_ERROR)
    {
    }
    EXPECT_EQ(draws, 1);
    ASSERT_NE(mGlow.mFirstPass, nullptr);
    EXPECT_EQ(mGlow.mFirstPass->getWidth(), 32);
    EXPECT_EQ(Pixel(48, 48).getRed(), 255) << "the square, moved to the area";
    EXPECT_EQ(Pixel(34, 34).getRed(), 0);
    EXPECT_EQ(Pixel(10, 10).getRed(), 0) << "nothing outside the area";
    EXPECT_EQ(mGlow.mLastArea, juce::Rectangle<float>(32, 32, 32, 32));

    juce::OpenGLFrameBuffer* kept = mGlow.mFirstPass.get();
    OpenGLHelpers::ApplyGlowShader(mGlow, &mState, {0, 0, 32, 32}, square);
    EXPECT_EQ(mGlow.mFirstPass.get(), kept) << "same size: buffers kept";
    OpenGLHelpers::ApplyGlowShader(mGlow, &mState, {0, 0, 16, 32}, square);
    EXPECT_EQ(mGlow.mFirstPass->getWidth(), 16) << "a new size rebuilds them";
    while (gl::glGetError() != gl::GL_NO_ERROR)
    {
    }
}

TEST_F(GlowShaderTest, NothingWithoutRenderState)
{
    int draws = 0;
    // With a null state the callback must not run either, as there is no place for its drawing to
    // go.
    OpenGLHelpers::ApplyGlowShader(mGlow, nullptr, {0, 0, 8, 8}, [&draws] { ++draws; });
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(mGlow.mFirstPass, nullptr);
}

} // namespace
