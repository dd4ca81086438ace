/*
 * Checks the render state against a real OpenGL context: what it sets in the driver, what it reads
 * back and which shader programs it keeps. The fixture gives it a root view as large as the
 * framebuffer, so view and framebuffer sizes agree. Each test brackets its work with BeginFrame
 * and FinishFrame and then compares values asked from OpenGL, or pixels in the read-back image,
 * with what the pushes, clears and program requests should have left.
 */
#include "PbufferTest.h"

#include "basictools/resources/Resources.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponentRenderState.h"

#include <gtest/gtest.h>

namespace
{

using Corvell::JuceCorvellLib::DeclarativeUI::SmartComponentRenderState;
namespace gl = juce::gl;

class RenderStateGLTest : public KeystrandTest::PbufferTest
{
protected:
    void SetUp() override
    {
        PbufferTest::SetUp();
        if (IsSkipped())
            return;
        mRoot.setBounds(0, 0, 64, 64);
        mState.SetRootView(&mRoot);
    }

    // Works for GL_VIEWPORT and GL_SCISSOR_BOX, which both answer with x, y, width and height.
    juce::Rectangle<int> Box(GLenum which)
    {
        GLint box[4] = {};
        gl::glGetIntegerv(which, box);
        return {box[0], box[1], box[2], box[3]};
    }

    // Declared before mState, which is given its address, so that it is destroyed after it.
    juce::Component mRoot;
    SmartComponentRenderState mState;
};

TEST_F(RenderStateGLTest, ViewportAndScissorFollowTheStacks)
{
    mState.BeginFrame();
    mState.PushViewport({8, 8, 32, 32});
    mState.PushViewport({24, 24, 32, 32});
    EXPECT_EQ(Box(gl::GL_VIEWPORT), juce::Rectangle<int>(24, 24, 32, 32));
    // The viewport is the last one pushed, but the scissor box is the overlap of both: 8 to 40 and
    // 24 to 56 share 24 to 40, so 16 pixels.
    EXPECT_EQ(Box(gl::GL_SCISSOR_BOX), juce::Rectangle<int>(24, 24, 16, 16));
    EXPECT_TRUE(gl::glIsEnabled(gl::GL_SCISSOR_TEST));
    mState.PopViewport();
    EXPECT_EQ(Box(gl::GL_SCISSOR_BOX), juce::Rectangle<int>(8, 8, 32, 32));
    mState.PopViewport();
    EXPECT_EQ(Box(gl::GL_VIEWPORT), juce::Rectangle<int>(0, 0, 64, 64)) << "the last pop restores the whole view";
    EXPECT_EQ(Box(gl::GL_SCISSOR_BOX), juce::Rectangle<int>(0, 0, 64, 64));
    mState.FinishFrame();
}

TEST_F(RenderStateGLTest, ScissoredClearReadsBackIntoTheImage)
{
    mState.SetReadBackNeeded();
    mState.EnsureReadBackImage();
    mState.BeginFrame();
    // glClear obeys the scissor box but not the viewport, so the test must be off for blue to
    // reach the whole frame; the push below confines the red to 16 × 16.
    gl::glDisable(gl::GL_SCISSOR_TEST);
    gl::glClearColor(0, 0, 1, 1);
    gl::glClear(gl::GL_COLOR_BUFFER_BIT);
    mState.PushViewport({0, 0, 16, 16});
    gl::glClearColor(1, 0, 0, 1);
    gl::glClear(gl::GL_COLOR_BUFFER_BIT);
    mState.PopViewport();
    mState.FinishFrame();
    mState.ReadBackPixels();
    const juce::Image& image = mState.GetReadBackImage();
    // Rows come bottom-up from OpenGL: row 0 of the image is the framebuffer's lowest row.
    EXPECT_EQ(image.getPixelAt(4, 4), juce::Colours::red);
    EXPECT_EQ(image.getPixelAt(40, 40), juce::Colours::blue);
}

TEST_F(RenderStateGLTest, ShaderProgramsAreCompiledOncePerName)
{
    Corvell::Resources::GetInstance()->AddNewResourcesPath(std::string(KEYSTRAND_TEST_FIXTURES) + "/");
    juce::OpenGLContext toolkitContext; // the programs only need its identity
    mState.SetOpenGLContext(&toolkitContext);
    mState.BeginFrame();
    ASSERT_TRUE(mState.UseShaderProgram("test/Flat"));
    // Asserted, because the next line dereferences the pointer.
    ASSERT_NE(mState.GetShaderProgram("test/Flat"), nullptr);
    EXPECT_NE(mState.GetShaderProgram("test/Flat")->getProgramID(), 0u);
    EXPECT_EQ(mState.GetShaderFileReads(), 2);
    EXPECT_TRUE(mState.UseShaderProgram("common/Default"));
    GLint current = -1;
    gl::glGetIntegerv(gl::GL_CURRENT_PROGRAM, &current);
    // The default name leaves program 0 current, which means no shader program is in use.
    EXPECT_EQ(current, 0);
    EXPECT_TRUE(mState.UseShaderProgram("test/Flat"));
    EXPECT_EQ(mState.GetShaderFileReads(), 2) << "kept, not read again";
    // Released while the context is still current, and before the toolkit context is withdrawn;
    // that one is a local and dies before the fixture's mState.
    mState.ReleaseOpenGLResources();
    EXPECT_EQ(mState.GetShaderProgram("test/Flat"), nullptr);
    mState.FinishFrame();
    mState.SetOpenGLContext(nullptr);
}

} // namespace
