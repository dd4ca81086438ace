#include "PbufferTest.h"

#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"

#include "jucecorvelllib/src/DeclarativeUI/SmartComponentRenderState.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewOpenGLRendering.h"
#include "jucecorvelllib/src/graphics/CopyIcon.h"
#include "jucecorvelllib/src/graphics/OpenGLSlider.h"

#include <gtest/gtest.h>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
namespace gl = juce::gl;

/** A 64 x 64 view whose one child fills it, rendered through the view's OpenGL tree and read
    back into the render state's image. */
class OpenGLComponentsTest : public KeystrandTest::PbufferTest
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
        mModel.mParameters[1].mValue = 0.5f;
    }

    void Show(SmartComponent& child)
    {
        child.setBounds(0, 0, kSize, kSize);
        mRoot.addAndMakeVisible(child);
        child.AttachRenderState();
    }

    void RenderFrame()
    {
        ASSERT_TRUE(mState.IsReadBackNeeded()) << "the widget registered its OpenGL use when it was attached";
        mState.EnsureReadBackImage();
        gl::glClearColor(0, 0, 0, 1);
        gl::glClear(gl::GL_COLOR_BUFFER_BIT);
        mState.BeginFrame();
        mState.PushViewport(mRoot.getLocalBounds().toFloat());
        RenderOpenGLViewTree(mRoot, {});
        mState.PopViewport();
        mState.FinishFrame();
        mState.ReadBackPixels();
        ASSERT_EQ(gl::glGetError(), static_cast<GLenum>(gl::GL_NO_ERROR));
    }

    /** The read-back pixel at (x, y) counted from the top; its rows come bottom-up. */
    juce::Colour Pixel(int x, int y) const { return mState.GetReadBackImage().getPixelAt(x, kSize - 1 - y); }

    KeystrandTest::TestParameterModel mModel;
    SmartComponent mRoot {"root"};
    SmartComponentRenderState mState;
};

TEST_F(OpenGLComponentsTest, KnobDrawsItsRingsDiscAndPointer)
{
    OpenGLSlider knob("knob", &mModel, {1});
    knob.SetDiscColour(juce::Colours::blue);
    Show(knob);
    RenderFrame();
    EXPECT_EQ(Pixel(4, 32), juce::Colours::blue) << "left: on the value ring up to the top";
    EXPECT_EQ(Pixel(12, 12), juce::Colours::blue) << "upper left: on the value ring";
    const juce::Colour track = Pixel(60, 32);
    EXPECT_GT(track.getBlue(), 40) << "right: the dimmed track only";
    EXPECT_LT(track.getBlue(), 160);
    EXPECT_EQ(track.getRed(), 0);
    EXPECT_EQ(Pixel(32, 40), juce::Colours::blue) << "the disc below the centre";
    EXPECT_NE(Pixel(32, 22), juce::Colours::blue) << "the pointer points up";
    EXPECT_EQ(Pixel(32, 60), juce::Colours::black) << "the gap at the bottom";
}

TEST_F(OpenGLComponentsTest, BipolarKnobFillsFromTheTop)
{
    OpenGLSlider knob("knob", &mModel, {1});
    knob.SetDiscColour(juce::Colours::blue);
    knob.SetBipolar(true);
    Show(knob);
    mModel.HostChange(1, 0.75f);
    RenderFrame();
    EXPECT_EQ(Pixel(52, 12), juce::Colours::blue) << "upper right: between the top and 0.75";
    EXPECT_LT(Pixel(4, 32).getBlue(), 160) << "left: below the middle, track only";
    EXPECT_LT(Pixel(12, 12).getBlue(), 160);
}

TEST_F(OpenGLComponentsTest, CopyIconDrawsItsDiscAndGlyph)
{
    CopyIcon icon("icon");
    icon.mDefaultCircleColour = juce::Colours::red;
    icon.mDefaultColour = juce::Colours::white;
    icon.Publish();
    Show(icon);
    RenderFrame();
    EXPECT_EQ(Pixel(32, 3), juce::Colours::red);
    EXPECT_EQ(Pixel(32, 32), juce::Colours::red) << "inside both sheets";
    EXPECT_EQ(Pixel(17, 25), juce::Colours::white) << "the back sheet's left side";
    EXPECT_EQ(Pixel(46, 40), juce::Colours::white) << "the front sheet's right side";
    EXPECT_EQ(Pixel(1, 1), juce::Colours::black) << "outside the disc";
}

} // namespace
