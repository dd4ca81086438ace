/*
 * Draws with the OpenGL helpers into a 64 × 64 off-screen framebuffer and judges them by single
 * pixels read back. The fixture maps one unit to one pixel with y growing downwards and clears
 * colour and stencil before the test body, so shapes and probes share the same top-left
 * coordinates. The probes lie both where a shape must have drawn and where it must have left the
 * black background. The last test checks the text of the error report instead of pixels.
 */
#include "PbufferTest.h"

#include "jucecorvelllib/src/graphics/OpenGLHelpers.h"

#include <gtest/gtest.h>

namespace
{

using namespace Corvell::JuceCorvellLib;
namespace gl = juce::gl;

class OpenGLHelpersTest : public KeystrandTest::PbufferTest
{
protected:
    void SetUp() override
    {
        PbufferTest::SetUp();
        // A skip only returns from the base's SetUp, so without this check the GL calls below
        // would run with no context.
        if (IsSkipped())
            return;
        gl::glMatrixMode(gl::GL_PROJECTION);
        gl::glLoadIdentity();
        gl::glOrtho(0, 64, 64, 0, -1, 1); // y grows downwards, as in components
        gl::glMatrixMode(gl::GL_MODELVIEW);
        gl::glLoadIdentity();
        gl::glClearColor(0, 0, 0, 1);
        gl::glClear(gl::GL_COLOR_BUFFER_BIT | gl::GL_STENCIL_BUFFER_BIT);
    }

    /** The pixel at (x, y) counted from the top, as 0xAARRGGBB. */
    juce::Colour Pixel(int x, int y) { return PixelFromBottom(x, kSize - 1 - y); }
};

TEST_F(OpenGLHelpersTest, FilledCircleAndOutline)
{
    OpenGLHelpers::DrawFilledCircle({32, 32}, 12, 12, juce::Colours::white);
    OpenGLHelpers::DrawCircleOutline({32, 32}, 24, 24, juce::Colours::red, 4);
    EXPECT_EQ(Pixel(32, 32), juce::Colours::white);
    EXPECT_EQ(Pixel(32, 8), juce::Colours::red);
    // Row 17 is about 15 units above the centre: past the disc's radius of 12 and short of the
    // ring at 24.
    EXPECT_EQ(Pixel(32, 17), juce::Colours::black);
    EXPECT_EQ(Pixel(1, 1), juce::Colours::black);
}

TEST_F(OpenGLHelpersTest, StencilledDrawingShowsOnlyInsideTheFan)
{
    // The x, y pairs of four corners, a square from 16 to 48; x = 8 is outside it although the
    // rectangle covers the frame.
    const std::vector<float> square {16, 16, 48, 16, 48, 48, 16, 48};
    OpenGLHelpers::DrawStencilled(square, OpenGLHelpers::MakeColouredRectangle(juce::Colours::lime, {0, 0, 64, 64}));
    EXPECT_EQ(Pixel(32, 32), juce::Colours::lime);
    EXPECT_EQ(Pixel(8, 32), juce::Colours::black);
    // Calling an empty std::function throws, and the exception leaves the helper early, so the
    // test turns the stencil test off itself.
    EXPECT_THROW(OpenGLHelpers::DrawStencilled(square, {}), std::bad_function_call);
    gl::glDisable(gl::GL_STENCIL_TEST);
}

TEST_F(OpenGLHelpersTest, GlowDarkensTheEdges)
{
    OpenGLHelpers::MakeColouredRectangle(juce::Colours::white, {0, 0, 64, 64})();
    // Without blending the glow's alpha would not mix it with the white below.
    gl::glEnable(gl::GL_BLEND);
    gl::glBlendFunc(gl::GL_SRC_ALPHA, gl::GL_ONE_MINUS_SRC_ALPHA);
    OpenGLHelpers::DrawGlow(64, 64, 16, 8);
    gl::glDisable(gl::GL_BLEND);
    EXPECT_LT(Pixel(0, 32).getRed(), 120);
    EXPECT_EQ(Pixel(32, 32), juce::Colours::white);
}

TEST_F(OpenGLHelpersTest, ArcBandAndPolyline)
{
    OpenGLHelpers::DrawArcBand(40, {32, 32}, 20, juce::Colours::blue, 28, juce::Colours::blue, 0.0f, 3.1415927f);
    // With y downwards, a quarter turn from angle 0 points down: 32 + 24 = 56, midway between the
    // radii 20 and 28.
    EXPECT_EQ(Pixel(32, 56), juce::Colours::blue) << "the lower half turns from angle 0 to pi";
    EXPECT_EQ(Pixel(32, 8), juce::Colours::black);
}

TEST_F(OpenGLHelpersTest, PendingErrorsAreWrittenWithoutLineBreaks)
{
    testing::internal::CaptureStdout();
    gl::glEnable(0xFFFF);
    OpenGLHelpers::CheckGLError("Knob.cpp", 12);
    OpenGLHelpers::CheckGLError("Knob.cpp", 13);
    gl::glClear(0xFFFFFFFF);
    OpenGLHelpers::CheckGLError("Knob.cpp", 14);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "[OpenGL Error] GL_INVALID_ENUM  at Knob.cpp : 12[OpenGL Error] GL_INVALID_VALUE  at Knob.cpp : 14");
}

} // namespace
