#pragma once

#include "GlxPbuffer.h"

#include <juce_opengl/juce_opengl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace KeystrandTest
{

/** A test with a current 64 × 64 off-screen context, its functions loaded and the viewport
    over all of it; skipped when no context can be made. A derived SetUp calls this one first
    and returns when IsSkipped(). */
class PbufferTest : public testing::Test
{
protected:
    static constexpr int kSize = 64;

    void SetUp() override
    {
        std::string why;
        mContext = GlxPbuffer::Create(kSize, kSize, why);
        if (mContext == nullptr)
            GTEST_SKIP() << "OpenGL tests skipped: " << why;
        juce::gl::loadFunctions();
        juce::gl::glViewport(0, 0, kSize, kSize);
    }

    /** The pixel at (x, y) counted from the bottom, as OpenGL counts. */
    juce::Colour PixelFromBottom(int x, int y)
    {
        juce::gl::glFinish();
        unsigned char rgba[4] = {};
        juce::gl::glReadPixels(x, y, 1, 1, juce::gl::GL_RGBA, juce::gl::GL_UNSIGNED_BYTE, rgba);
        return juce::Colour(rgba[0], rgba[1], rgba[2], rgba[3]);
    }

    std::unique_ptr<GlxPbuffer> mContext;
};

} // namespace KeystrandTest
