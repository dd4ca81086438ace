/*
 * Renders one component at a time through a view frame and compares chosen pixels with the
 * expected colours, for the knob, the copy icon, the cached component and the oscilloscope.
 * Components are locals of the tests, so they are destroyed before the fixture's parameter model.
 * A change to a component shows only after the next RenderFrame, and pixel rows count downwards
 * from the top.
 */
#include "WindowTestSupport.h"

#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/SmartComponentRenderState.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewOpenGLRendering.h"
#include "jucecorvelllib/src/graphics/CopyIcon.h"
#include "jucecorvelllib/src/graphics/OpenGLOscilloscope.h"
#include "jucecorvelllib/src/graphics/OpenGLRenderedSmartComponent.h"
#include "jucecorvelllib/src/graphics/OpenGLSlider.h"

#include <gtest/gtest.h>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
namespace gl = juce::gl;

/** A 64 x 64 view whose one child fills it, over a parameter model. */
class OpenGLComponentsTest : public KeystrandTest::ViewFrameTest
{
protected:
    void SetUp() override
    {
        ViewFrameTest::SetUp();
        if (IsSkipped())
            return;
        // The middle of the range, where the knob's pointer stands straight up.
        mModel.mParameters[1].mValue = 0.5f;
    }

    KeystrandTest::TestParameterModel mModel;
};

// The ring pixels lie about 28 from the centre (32, 32): (4, 32) is 28 to the left, and (12, 12)
// is 20 left and 20 up, about 28.3. At 0.5 the value ring ends at the top, so the left side is
// bright and the right side shows only the track.
TEST_F(OpenGLComponentsTest, KnobDrawsItsRingsDiscAndPointer)
{
    OpenGLSlider knob("knob", &mModel, {1});
    knob.SetDiscColour(juce::Colours::blue);
    Show(knob);
    RenderFrame();
    EXPECT_EQ(Pixel(4, 32), juce::Colours::blue) << "left: on the value ring up to the top";
    EXPECT_EQ(Pixel(12, 12), juce::Colours::blue) << "upper left: on the value ring";
    const juce::Colour track = Pixel(60, 32);
    // Bounds instead of an exact colour: the track must be visible against black yet clearly
    // darker than the full blue of the value ring.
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
    // The value changes after the knob is shown, so the frame has to pick up a change made by the
    // host. From the top, 0.75 fills to the right, and the left side that a normal knob would fill
    // stays dim.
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
    // (32, 3) is 29 above the centre, on the disc but clear of the sheets; (1, 1) is about 44
    // away, outside any disc that fits the view.
    EXPECT_EQ(Pixel(32, 3), juce::Colours::red);
    EXPECT_EQ(Pixel(32, 32), juce::Colours::red) << "inside both sheets";
    EXPECT_EQ(Pixel(17, 25), juce::Colours::white) << "the back sheet's left side";
    EXPECT_EQ(Pixel(46, 40), juce::Colours::white) << "the front sheet's right side";
    EXPECT_EQ(Pixel(1, 1), juce::Colours::black) << "outside the disc";
}

/** Fills its content with one colour and counts how often it is painted. */
class CountingRenderedComponent : public OpenGLRenderedSmartComponent
{
public:
    using OpenGLRenderedSmartComponent::OpenGLRenderedSmartComponent;

    juce::Colour mColour = juce::Colours::red;
    int mPaints = 0;

protected:
    // The only place that uses mColour, so seeing that colour on screen or in a snapshot means
    // this method painted it.
    void PaintCachedContent(juce::Graphics& g) override
    {
        ++mPaints;
        g.fillAll(mColour);
    }
};

// Follows the component through the life of a context: before it starts, running, invalidated,
// resized and closed. The context callbacks are called by hand, and at each stage either OpenGL or
// the software painting shows the content, not both.
TEST_F(OpenGLComponentsTest, RenderedComponentDrawsItsCachedTextureWhileTheContextRuns)
{
    CountingRenderedComponent rendered("rendered");
    Show(rendered);
    // Paints the component into an image by the software path, independent of the frame. Alpha 0
    // there means that the component painted nothing itself.
    auto software = [&] { return rendered.createComponentSnapshot(rendered.getLocalBounds(), true, 1.0f).getPixelAt(16, 32); };

    RenderFrame();
    EXPECT_EQ(Pixel(16, 32), juce::Colours::black) << "no texture before the context started";
    EXPECT_EQ(software(), juce::Colours::red) << "so the software painting shows the content";

    rendered.OnOpenGLContextCreated();
    const GLuint texture = rendered.GetCachedTexture();
    ASSERT_NE(texture, 0u);
    // Read after the snapshot above, which goes through PaintCachedContent too and would otherwise
    // be counted with the texture's painting.
    const int paintsBefore = rendered.mPaints;
    RenderFrame();
    RenderFrame();
    EXPECT_EQ(Pixel(16, 32), juce::Colours::red);
    EXPECT_EQ(rendered.mPaints, paintsBefore + 1) << "painted into the texture once, drawn twice";
    EXPECT_TRUE(gl::glIsTexture(texture));
    EXPECT_TRUE(rendered.IsContentDrawnByOpenGL());
    EXPECT_EQ(software().getAlpha(), 0) << "the software painting leaves the content to OpenGL";

    rendered.mColour = juce::Colours::blue;
    RenderFrame();
    EXPECT_EQ(Pixel(16, 32), juce::Colours::red) << "the cached content until it is invalidated";
    rendered.InvalidateCachedTexture();
    RenderFrame();
    EXPECT_EQ(Pixel(16, 32), juce::Colours::blue);
    // Halves the width to 32, so column 16 is still inside the component while column 48 now shows
    // the bare view.
    rendered.setBounds(0, 0, kSize / 2, kSize);
    EXPECT_FALSE(rendered.IsCachedTextureValid()) << "a resize makes the texture stale";
    RenderFrame();
    EXPECT_EQ(Pixel(16, 32), juce::Colours::blue);
    EXPECT_EQ(Pixel(48, 32), juce::Colours::black);

    rendered.OnOpenGLContextClosing();
    EXPECT_EQ(rendered.GetCachedTexture(), 0u);
    EXPECT_FALSE(gl::glIsTexture(texture)) << "released with the context";
    RenderFrame();
    EXPECT_EQ(Pixel(16, 32), juce::Colours::black);
    // Blue, not red: the software path paints with the current colour and not from the released
    // texture.
    EXPECT_EQ(software(), juce::Colours::blue) << "the software painting takes the content back";
}

/** An oscilloscope whose display is set directly, as its stream reader will set it. */
class ShownOscilloscope : public OpenGLOscilloscope
{
public:
    using OpenGLOscilloscope::OpenGLOscilloscope;
    // Keeps the number of points and replaces their values, so an empty display stays empty.
    void Show(float value) { mDisplay.assign(mDisplay.size(), value); }
};

TEST_F(OpenGLComponentsTest, OscilloscopeDrawsItsTraceAtTheZoomedValue)
{
    struct Case
    {
        float value;
        float zoom;
        // The row is 32 - value * zoom * 32: 0.25 at zoom 2 gives 32 - 16 = 16, and -0.5 at zoom 1
        // gives 32 + 16 = 48.
        int traceRow;
    };
    // 64 high: the middle is row 32, and a value of 1 reaches the top at zoom 1.
    for (const Case& c : { Case { 0.5f, 1.0f, 16 }, Case { 0.25f, 2.0f, 16 }, Case { -0.5f, 1.0f, 48 } })
    {
        SCOPED_TRACE(c.value);
        const auto document =
            KeystrandTest::ParseXml("<opengl_oscilloscope zoom=\"" + juce::String(c.zoom).toStdString() + "\"/>");
        ShownOscilloscope scope("scope");
        // The zoom is read from a parsed element and not set directly, so reading the attribute is
        // tested along with the drawing.
        scope.ReadZoom(document->mRoot);
        Show(scope);
        scope.Show(c.value);
        RenderFrame();
        EXPECT_EQ(Pixel(30, c.traceRow), juce::Colour(Oscilloscope::kTraceColour));
        // The mirrored row must stay black, which would catch a trace drawn upside down; the
        // middle row shows that no line is left at zero.
        EXPECT_EQ(Pixel(30, 64 - c.traceRow), juce::Colours::black);
        EXPECT_EQ(Pixel(30, 32), juce::Colours::black);
        // The scope ends with this pass, so it leaves the view before the next one is shown.
        mRoot.removeChildComponent(&scope);
    }
}

} // namespace
