/*
 * Drives one render state by hand, with no window and no OpenGL context set up, and compares what
 * its getters report. The viewport tests push areas given in root coordinates and read back pixel
 * rectangles: the viewport follows the innermost push, the scissor is what all pushes have in
 * common, and pops unwind both. The other tests cover the accumulated transform, the scales, the
 * read-back image and the shader names. Where a state has a root component, the root is declared
 * first and so outlives the state that points to it.
 */
#include "jucecorvelllib/src/DeclarativeUI/SmartComponentRenderState.h"

#include <gtest/gtest.h>

namespace
{

using Corvell::JuceCorvellLib::DeclarativeUI::SmartComponentRenderState;
using IntRect = juce::Rectangle<int>;

// One row of the table. The pushes are in unscaled root coordinates, outermost first, while
// viewport and scissor are expected in pixels, after renderScale has been applied.
struct ViewportCase
{
    const char* name;
    float renderScale;
    std::vector<juce::Rectangle<float>> pushes;
    IntRect viewport;
    IntRect scissor;
};

class RenderStateViewports : public testing::TestWithParam<ViewportCase>
{
};

TEST_P(RenderStateViewports, ScissorIsTheIntersectionOfThePushedAreas)
{
    const ViewportCase& c = GetParam();
    juce::Component root;
    root.setBounds(0, 0, 400, 300);
    SmartComponentRenderState state(&root);
    state.SetRenderScale(c.renderScale);
    for (const auto& area : c.pushes)
        state.PushViewport(area);
    EXPECT_EQ(state.GetViewport(), c.viewport);
    EXPECT_EQ(state.GetScissor(), c.scissor);
    for (std::size_t i = 0; i < c.pushes.size(); ++i)
        state.PopViewport();
    // With the stack unwound, both rectangles fall back to the whole root at the render scale: 400
    // x 300 at scale 1.5 gives 600 x 450.
    const IntRect whole = (root.getBounds().toFloat() * c.renderScale).getSmallestIntegerContainer();
    EXPECT_EQ(state.GetViewport(), whole);
    EXPECT_EQ(state.GetScissor(), whole);
    EXPECT_EQ(state.GetViewportDepth(), 0u);
}

// In fractionRoundsOut the edges 1 and 4 become 1.5 and 6 at scale 1.5; rounding outwards gives 1
// to 6, hence size 5. In nested the viewport keeps its full 100 x 100 and only the scissor is cut
// to 50 x 50. In insideEmpty the third area lies inside the first, yet the scissor stays empty
// because the second push had already emptied it.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderStateViewports,
    testing::Values(ViewportCase {"single", 1.0f, {{10, 10, 100, 50}}, {10, 10, 100, 50}, {10, 10, 100, 50}},
                    ViewportCase {"scaled", 2.0f, {{10, 10, 100, 50}}, {20, 20, 200, 100}, {20, 20, 200, 100}},
                    ViewportCase {"fractionRoundsOut", 1.5f, {{1, 1, 3, 3}}, {1, 1, 5, 5}, {1, 1, 5, 5}},
                    ViewportCase {"nested", 1.0f, {{0, 0, 100, 100}, {50, 50, 100, 100}}, {50, 50, 100, 100},
                                  {50, 50, 50, 50}},
                    ViewportCase {"outside", 1.0f, {{0, 0, 100, 100}, {200, 200, 10, 10}}, {200, 200, 10, 10},
                                  {0, 0, 0, 0}},
                    ViewportCase {"insideEmpty", 1.0f, {{0, 0, 10, 10}, {50, 50, 10, 10}, {0, 0, 5, 5}},
                                  {0, 0, 5, 5}, {0, 0, 0, 0}}),
    [](const testing::TestParamInfo<ViewportCase>& info) { return std::string(info.param.name); });

TEST(RenderStateStack, PopRestoresTheOuterViewportAfterAnEmptyScissor)
{
    juce::Component root;
    root.setBounds(0, 0, 200, 200);
    SmartComponentRenderState state(&root);
    state.PushViewport({0, 0, 100, 100});
    state.PushViewport({150, 150, 10, 10});
    EXPECT_TRUE(state.GetScissor().isEmpty());
    state.PopViewport();
    EXPECT_EQ(state.GetViewport(), IntRect(0, 0, 100, 100));
    EXPECT_EQ(state.GetScissor(), IntRect(0, 0, 100, 100));
}

TEST(RenderStateStack, RootBoundsAreTheCopyTakenAtTheLastUpdate)
{
    juce::Component root;
    root.setBounds(0, 0, 200, 100);
    SmartComponentRenderState state(&root);
    root.setBounds(0, 0, 400, 100);
    // The state still answers with the old 200 x 100, since resizing the root alone does not reach
    // it.
    EXPECT_EQ(state.GetViewport(), IntRect(0, 0, 200, 100));
    state.UpdateRootBounds();
    EXPECT_EQ(state.GetViewport(), IntRect(0, 0, 400, 100));
}

TEST(RenderStateTransform, AppliedTransformsAccumulateAndFramesResetThem)
{
    SmartComponentRenderState state;
    state.ApplyTransform(juce::AffineTransform::translation(10, 0));
    state.ApplyTransform(juce::AffineTransform::scale(2));
    // Transforms apply in the order they were added: x is (1 + 10) * 2 = 22, where the opposite
    // order would give 1 * 2 + 10 = 12.
    float x = 1, y = 1;
    state.GetTransform().transformPoint(x, y);
    EXPECT_FLOAT_EQ(x, 22.0f);
    EXPECT_FLOAT_EQ(y, 2.0f);
    // Undoing goes backwards, the last transform first; inverting the translation first would
    // leave an offset behind.
    state.ApplyTransform(juce::AffineTransform::scale(2).inverted());
    state.ApplyTransform(juce::AffineTransform::translation(10, 0).inverted());
    EXPECT_TRUE(state.GetTransform().isIdentity());
    state.ApplyTransform(juce::AffineTransform::rotation(1.0f));
    state.BeginFrame();
    EXPECT_TRUE(state.GetTransform().isIdentity());
    state.FinishFrame();
}

TEST(RenderStateScales, DisplayScaleIgnoresValuesNotAboveZero)
{
    SmartComponentRenderState state;
    EXPECT_FLOAT_EQ(state.GetScaleFactor(), 1.0f);
    state.SetDisplayScale(2.0f);
    state.SetDisplayScale(0.0f);
    state.SetDisplayScale(-1.0f);
    EXPECT_FLOAT_EQ(state.GetDisplayScale(), 2.0f);
}

TEST(RenderStateReadBack, ImageExistsOnlyWhenNeededAndGrowsOnly)
{
    juce::Component root;
    root.setBounds(0, 0, 100, 50);
    SmartComponentRenderState state(&root);
    state.EnsureReadBackImage();
    EXPECT_FALSE(state.GetReadBackImage().isValid());

    state.SetReadBackNeeded();
    state.SetRenderScale(2.0f);
    state.EnsureReadBackImage();
    ASSERT_TRUE(state.GetReadBackImage().isValid());
    EXPECT_EQ(state.GetReadBackImage().getBounds(), IntRect(0, 0, 200, 100));
    EXPECT_EQ(state.GetReadBackImage().getPixelAt(5, 5), juce::Colour(0x00000000));

    // Images compare equal only when they share the same pixel data, so this copy reveals whether
    // a later call allocated anew.
    const juce::Image first = state.GetReadBackImage();
    // 50 x 20 at scale 2 needs 100 x 40 pixels, which fits into the existing 200 x 100. The later
    // width of 150 needs 300 and forces a larger image.
    root.setBounds(0, 0, 50, 20);
    state.EnsureReadBackImage();
    EXPECT_TRUE(state.GetReadBackImage() == first) << "a smaller view keeps the image";

    root.setBounds(0, 0, 150, 20);
    state.EnsureReadBackImage();
    EXPECT_EQ(state.GetReadBackImage().getWidth(), 300);
}

TEST(RenderStateReadBack, NoImageForAnEmptyRoot)
{
    juce::Component root;
    SmartComponentRenderState state(&root);
    state.SetReadBackNeeded();
    state.EnsureReadBackImage();
    EXPECT_FALSE(state.GetReadBackImage().isValid());
}

TEST(RenderStateShaders, DefaultProgramNeedsNoContextAndCustomOnesDo)
{
    SmartComponentRenderState state;
    EXPECT_TRUE(state.UseShaderProgram("common/Default"));
    EXPECT_EQ(state.GetCurrentShaderProgramName(), "common/Default");
    // A refused program leaves the current name as it was, and the zero count below shows that no
    // shader file was read on the way.
    EXPECT_FALSE(state.UseShaderProgram("fx/Glow"));
    EXPECT_EQ(state.GetCurrentShaderProgramName(), "common/Default");
    EXPECT_EQ(state.GetShaderFileReads(), 0);
}

} // namespace
