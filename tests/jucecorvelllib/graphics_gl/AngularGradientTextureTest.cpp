/*
 * Draws angular gradients into the off-screen context and reads pixels back, checking the
 * direction of the sweep, the restored GL state and when the texture is loaded again. The fixture
 * sets a projection with y growing downwards, so Pixel has to flip its row before reading. The
 * gradient cache is a singleton that outlives a test and is emptied in SetUp, while the texture
 * belongs to the fixture and is released in TearDown.
 */
#include "PbufferTest.h"

#include "jucecorvelllib/src/graphics/AngularGradientCache.h"
#include "jucecorvelllib/src/graphics/AngularGradientTexture.h"

#include <gtest/gtest.h>

namespace
{

using namespace Corvell::JuceCorvellLib;
namespace gl = juce::gl;

// The axis runs from the centre (0.5, 0.5) to the top edge (0.5, 0), so position 0 points straight
// up and grows clockwise.
GradientFill BlackToWhite(juce::Colour last = juce::Colours::white)
{
    Gradient gradient;
    gradient.type = GradientType::angular;
    gradient.x0 = 0.5f;
    gradient.y0 = 0.5f;
    gradient.x1 = 0.5f;
    gradient.y1 = 0.0f;
    gradient.stops = {{0.0f, juce::Colours::black}, {1.0f, last}};
    return gradient.CreateFill({0, 0, 64, 64}, juce::Colours::black);
}

class AngularGradientTextureTest : public KeystrandTest::PbufferTest
{
protected:
    void SetUp() override
    {
        PbufferTest::SetUp();
        if (IsSkipped())
            return;
        gl::glMatrixMode(gl::GL_PROJECTION);
        gl::glLoadIdentity();
        gl::glOrtho(0, 64, 64, 0, -1, 1); // y grows downwards, as in components
        gl::glMatrixMode(gl::GL_MODELVIEW);
        gl::glLoadIdentity();
        gl::glClearColor(0, 0, 0, 1);
        gl::glClear(gl::GL_COLOR_BUFFER_BIT);
        AngularGradientCache::GetInstance()->Clear();
    }
    void TearDown() override
    {
        // TearDown also runs after a skipped SetUp, which left nothing to release.
        if (!IsSkipped())
            mTexture.Release();
    }

    juce::Colour Pixel(int x, int y) { return PixelFromBottom(x, kSize - 1 - y); }

    AngularGradientTexture mTexture;
};

TEST_F(AngularGradientTextureTest, DrawsTheAngularRuleWithTopRowsUp)
{
    mTexture.Draw(BlackToWhite(), {0, 0, 64, 64});
    struct Case
    {
        int x;
        int y;
        float position;
    };
    // Position is the clockwise turn from the top: (60, 31) is a quarter turn, so about 0.25 * 255
    // = 64 is expected. No case lies straight up, where white meets black.
    const Case cases[] = {{52, 11, 0.125f}, {60, 31, 0.25f}, {52, 52, 0.375f}, {31, 60, 0.5f}, {3, 31, 0.75f}, {11, 11, 0.875f}};
    for (const Case& c : cases)
    {
        const juce::Colour pixel = Pixel(c.x, c.y);
        EXPECT_NEAR(pixel.getRed(), c.position * 255.0f, 6.0f) << c.x << "," << c.y;
        EXPECT_EQ(pixel.getRed(), pixel.getBlue()) << c.x << "," << c.y;
    }
    EXPECT_FALSE(gl::glIsEnabled(gl::GL_TEXTURE_2D)) << "the state is restored";
    EXPECT_EQ(gl::glGetError(), static_cast<GLenum>(gl::GL_NO_ERROR));
}

TEST_F(AngularGradientTextureTest, TheTextureIsLoadedOnlyWhenTheFillChanges)
{
    for (int frame = 0; frame < 3; ++frame)
        mTexture.Draw(BlackToWhite(), {0, 0, 64, 64});
    EXPECT_EQ(mTexture.GetUploadCount(), 1);
    const GLuint name = mTexture.GetTextureId();
    EXPECT_NE(name, 0u);

    mTexture.Draw(BlackToWhite(juce::Colours::red), {0, 0, 64, 64});
    EXPECT_EQ(mTexture.GetUploadCount(), 2);
    EXPECT_EQ(mTexture.GetTextureId(), name) << "one texture, loaded again";
    // Three quarters from black to red gives about 191 in red and 0 in green; the earlier white
    // fill would have 191 in both.
    EXPECT_NEAR(Pixel(3, 31).getRed(), 0.75f * 255.0f, 6.0f);
    EXPECT_EQ(Pixel(3, 31).getGreen(), 0);

    mTexture.Release();
    EXPECT_EQ(mTexture.GetTextureId(), 0u);
    EXPECT_FALSE(gl::glIsTexture(name));
}

} // namespace
