#include "tests/jucecorvelllib/graphics_gl/PbufferTest.h"
#include "tests/jucecorvelllib/widgets/editors/points/PointsTestSupport.h"

#include "basictools/resources/Resources.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponentRenderState.h"
#include "jucecorvelllib/src/widgets/editors/functions/FunctionEditorRenderer.h"
#include "jucecorvelllib/src/widgets/editors/functions/FunctionPoints.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
using namespace juce::gl;
using DeclarativeUI::SmartComponentRenderState;

constexpr juce::uint32 kGreen = 0xFF00FF00u;

void UseProjectShaders()
{
    Corvell::Resources::GetInstance()->AddNewResourcesPath(std::string(KEYSTRAND_SOURCE_DIR) + "/resources/");
}

/** A function over the whole 64 px pbuffer (margin 4, usable 56) drawn by the renderer through
    the project's own tracer shader. */
class FunctionTracerTest : public PbufferTest
{
protected:
    void SetUp() override
    {
        PbufferTest::SetUp();
        if (IsSkipped())
            return;
        UseProjectShaders();
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        mRoot.setBounds(0, 0, kSize, kSize);
        mState.SetRootView(&mRoot);
        mState.SetOpenGLContext(&mToolkitContext);
        mOwner.mMaxTension = 1000.0f;
        mFunction.Init(64.0f, 64.0f, 4.0f);
        mFunction.mEdgeContinuity = false;
        mFunction.mPointSize = 8;
        mSettings.curveColour = juce::Colour(kGreen);
        mSettings.feedbackColour = juce::Colour(0xFFFF0000u);
        mSettings.pointSize = 8;
        mSettings.looped = false;
    }

    void TearDown() override
    {
        if (!IsSkipped())
        {
            mState.ReleaseOpenGLResources();
            mState.SetOpenGLContext(nullptr);
        }
        PbufferTest::TearDown();
    }

    void Add(float x, float y, float tension = 0.0f)
    {
        mFunction.InsertAt(x, y, &mOwner, &mOwner, tension, false);
    }

    void Draw()
    {
        mRenderer.Publish(mFunction, mSettings, true);
        mState.BeginFrame();
        mRenderer.Render(mState);
        mState.FinishFrame();
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    /** The curve's height at column x, from the vertices the renderer drew. */
    float CurveAt(float x)
    {
        std::vector<float> out;
        mFunction.BuildCurveVertices(64.0f, 64.0f, 4.0f, 1000.0f, out);
        for (size_t i = 0; i + 1 < out.size(); i += 2)
            if (out[i] == x)
                return out[i + 1];
        ADD_FAILURE() << "no vertex at " << x;
        return 0.0f;
    }

    juce::ScopedJuceInitialiser_GUI mJuce;
    juce::Component mRoot;
    juce::OpenGLContext mToolkitContext; // the programs only need its identity
    SmartComponentRenderState mState;
    RecordingOwner mOwner;
    FunctionPoints mFunction;
    FunctionEditorRenderer mRenderer;
    FunctionEditorRenderer::Settings mSettings;
};

TEST_F(FunctionTracerTest, AFlatFunctionIsALineWithItsFillBelowAndNothingAbove)
{
    Add(0.0f, 0.5f);
    Add(1.0f, 0.5f);
    Draw();
    EXPECT_EQ(mRenderer.GetFramesDrawn(), 1);
    // The line at y 32 (y up), full colour.
    EXPECT_GE(PixelFromBottom(32, 32).getGreen(), 230);
    EXPECT_GE(PixelFromBottom(10, 32).getGreen(), 230);
    // Above it, past the glow, nothing; below it the fainter fill.
    EXPECT_EQ(PixelFromBottom(32, 50).getGreen(), 0);
    const int fill = PixelFromBottom(32, 15).getGreen();
    EXPECT_GT(fill, 15);
    EXPECT_LT(fill, 150);
    // Just off the line: the glow, fainter than the line.
    const int glow = PixelFromBottom(32, 36).getGreen();
    EXPECT_GT(glow, 0);
    EXPECT_LT(glow, 200);
    EXPECT_EQ(PixelFromBottom(32, 32).getRed(), 0) << "no scanner: no feedback colour";
}

TEST_F(FunctionTracerTest, ABentSegmentIsDrawnAlongItsCurveNotItsChord)
{
    Add(0.0f, 0.0f, 800.0f);
    Add(1.0f, 1.0f);
    Draw();
    const float y = CurveAt(32.0f);
    ASSERT_GT(std::fabs(y - 32.0f), 10.0f) << "the fixture's bend is visible";
    EXPECT_GE(PixelFromBottom(32, static_cast<int>(std::lround(y))).getGreen(), 200);
    // The chord's middle lies on the fill side or in the empty side, never on the line.
    EXPECT_LT(PixelFromBottom(32, 32).getGreen(), 150);
}

TEST_F(FunctionTracerTest, TheScannerLightsTheCurveAroundItsPosition)
{
    Add(0.0f, 0.5f);
    Add(1.0f, 0.5f);
    mSettings.first = { 1, 0.25f };   // x 4 + 56 / 4 = 18
    mSettings.feedbackType = 1;       // a hard band a tenth of the width wide
    Draw();
    const juce::Colour lit = PixelFromBottom(18, 32);
    EXPECT_GE(lit.getRed(), 200);
    EXPECT_LT(lit.getGreen(), 60);
    const juce::Colour far = PixelFromBottom(45, 32);
    EXPECT_GE(far.getGreen(), 230);
    EXPECT_EQ(far.getRed(), 0);
}

TEST_F(FunctionTracerTest, TheLassoIsFilledHalfWhiteWithYCountedDownwards)
{
    Add(0.0f, 0.5f);
    Add(1.0f, 0.5f);
    mSettings.lasso = { 10, 4, 20, 16 }; // rows 4..20 from the top: 44..60 from the bottom
    Draw();
    const juce::Colour inside = PixelFromBottom(20, 52);
    EXPECT_NEAR(inside.getRed(), 128, 8);
    EXPECT_NEAR(inside.getBlue(), 128, 8);
    EXPECT_EQ(PixelFromBottom(20, 40).getBlue(), 0);
    EXPECT_EQ(PixelFromBottom(40, 52).getBlue(), 0);
}

TEST_F(FunctionTracerTest, NothingIsDrawnBeforeTheFirstPublication)
{
    mState.BeginFrame();
    mRenderer.Render(mState);
    mState.FinishFrame();
    EXPECT_EQ(mRenderer.GetFramesDrawn(), 0);
    EXPECT_EQ(PixelFromBottom(32, 32).getGreen(), 0);
}

// The message thread edits and publishes while the render thread draws frames in a context
// of its own; the render thread never reads the point list. Run under the thread sanitizer,
// any shared read shows up here.
TEST(FunctionTracerThreads, EditsOnTheMessageThreadWhileFramesRender)
{
    juce::ScopedJuceInitialiser_GUI juceInit;
    UseProjectShaders();
    RecordingOwner owner;
    owner.mMaxTension = 1000.0f;
    FunctionPoints function;
    function.Init(64.0f, 64.0f, 4.0f);
    function.mPointSize = 8;
    FunctionEditorRenderer renderer;
    FunctionEditorRenderer::Settings settings;
    settings.curveColour = juce::Colour(kGreen);
    settings.pointSize = 8;

    // Made here: components belong to the message thread.
    juce::Component root;
    root.setBounds(0, 0, 64, 64);
    juce::OpenGLContext toolkitContext;
    std::atomic<bool> started { false };
    std::atomic<bool> skipped { false };
    std::atomic<bool> finalPublished { false };
    std::atomic<bool> done { false };
    std::atomic<int> rendered { 0 };
    std::string why;
    int finalGreen = -1;
    int frames = 0;

    std::thread renderThread([&] {
        auto context = GlxPbuffer::Create(64, 64, why);
        if (context == nullptr)
        {
            skipped = true;
            started = true;
            return;
        }
        loadFunctions();
        glViewport(0, 0, 64, 64);
        SmartComponentRenderState state;
        state.SetRootView(&root);
        state.SetOpenGLContext(&toolkitContext);
        const auto frame = [&] {
            glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            state.BeginFrame();
            renderer.Render(state);
            state.FinishFrame();
            ++rendered;
        };
        started = true;
        while (!finalPublished)
            frame();
        frame();
        glFinish();
        unsigned char rgba[4] = {};
        glReadPixels(32, 32, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        finalGreen = rgba[1];
        frames = renderer.GetFramesDrawn();
        state.ReleaseOpenGLResources();
        state.SetOpenGLContext(nullptr);
        done = true;
    });

    while (!started)
        std::this_thread::yield();
    if (!skipped)
    {
        std::mt19937 random(53);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        // The edits go on until frames were drawn while they ran: on a busy machine the render
        // thread may get no turn during the first 400.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int step = 0; step < 400 || (rendered.load() < 3 && std::chrono::steady_clock::now() < deadline); ++step)
        {
            switch (step % 5)
            {
                case 0:
                case 1: function.InsertAt(unit(random), unit(random), &owner, &owner, 2000.0f * unit(random) - 1000.0f, false); break;
                case 2: function.Remove(static_cast<int>(unit(random) * static_cast<float>(function.size()))); break;
                case 3: function.Shift(unit(random) < 0.5f); break;
                default: function.FlipHorizontal(); break;
            }
            settings.first = { static_cast<int>(function.size() / 2), unit(random) };
            renderer.Publish(function, settings, true);
        }
        // Ends on a flat line at half height.
        function.Clear();
        function.InsertAt(0.0f, 0.5f, &owner, &owner, 0.0f, false);
        function.InsertAt(1.0f, 0.5f, &owner, &owner, 0.0f, false);
        settings.first = {};
        renderer.Publish(function, settings, true);
    }
    finalPublished = true;
    renderThread.join();
    if (skipped)
        GTEST_SKIP() << "OpenGL tests skipped: " << why;
    ASSERT_TRUE(done);
    EXPECT_GT(frames, 1);
    EXPECT_GE(finalGreen, 230) << "the last publication is the one drawn";
}

} // namespace
