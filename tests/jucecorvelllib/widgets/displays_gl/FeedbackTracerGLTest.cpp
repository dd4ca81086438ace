/*
 * Draws a feedback tracer with its shader into a 64 px pbuffer and reads pixels back to check
 * where the line and the fill lie. Build creates the widget over parameter 1, Send replaces that
 * parameter's data with float samples and announces the change, and Draw renders one frame through
 * the shared render state. A test calls them in that order. Rows are counted from the bottom, so
 * larger values lie at larger y.
 */
#include "tests/jucecorvelllib/graphics_gl/PbufferTest.h"
#include "tests/jucecorvelllib/widgets/displays/StreamTracerTestSupport.h"

#include "basictools/resources/Resources.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponentRenderState.h"
#include "jucecorvelllib/src/widgets/displays/FeedbackTracer.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
using namespace juce::gl;
using DeclarativeUI::SmartComponentRenderState;

/** A tracer over the whole 64 px pbuffer drawn through the project's own tracer shader. */
class FeedbackTracerGLTest : public PbufferTest
{
protected:
    void SetUp() override
    {
        PbufferTest::SetUp();
        // A skip in the base SetUp leaves only that function, so it is tested again here before
        // any GL call is made.
        if (IsSkipped())
            return;
        Corvell::Resources::GetInstance()->AddNewResourcesPath(std::string(KEYSTRAND_SOURCE_DIR) + "/resources/");
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        mRoot.setBounds(0, 0, kSize, kSize);
        mState.SetRootView(&mRoot);
        mState.SetOpenGLContext(&mToolkitContext);
        mView.mModel.mParameters[1].mName = "Feedback";
        // Four zero bytes are a single float of 0, so the parameter already holds a whole sample
        // when the tracer is built.
        mView.mModel.mExtras[1].mData = std::vector<std::uint8_t>(4, 0);
    }

    void TearDown() override
    {
        if (!IsSkipped())
        {
            // The GL resources are released before the context pointer is cleared and before the
            // base class tears down its own context.
            mState.ReleaseOpenGLResources();
            mState.SetOpenGLContext(nullptr);
        }
        PbufferTest::TearDown();
    }

    FeedbackTracer& Build(const std::string& attributes)
    {
        const auto built = mView.Build(
            "<feedbacktracer title=\"T\" param=\"1\" x=\"0\" y=\"0\" w=\"64\" h=\"64\" feedback-history-size=\"16\" "
            "feedback-color=\"FF00FF00\" line-thickness=\"4\" line-thickness-relative-to-width=\"0\" pretty=\"0\" "
            + attributes + "/>",
            "");
        EXPECT_FALSE(built.Failed()) << built.mError;
        return mView.Find<FeedbackTracer>("T");
    }

    void Send(const std::vector<float>& samples)
    {
        std::vector<std::uint8_t> bytes(samples.size() * sizeof(float));
        std::memcpy(bytes.data(), samples.data(), bytes.size());
        // The bytes are stored before HostChange, so whatever reacts to the change finds the new
        // samples.
        mView.mModel.mExtras[1].mData = bytes;
        mView.mModel.HostChange(1, 0.0f);
    }

    void Draw(FeedbackTracer& tracer)
    {
        mState.BeginFrame();
        tracer.Render(mState);
        mState.FinishFrame();
        // A failed ASSERT returns from Draw alone; the calling test goes on to its pixel checks.
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    // Members are destroyed in reverse order: the view goes first, then the state, then the
    // context and root it points to, and JUCE's initialiser last.
    juce::ScopedJuceInitialiser_GUI mJuce;
    juce::Component mRoot;
    juce::OpenGLContext mToolkitContext; // the programs only need its identity
    SmartComponentRenderState mState;
    StreamView mView;
};

TEST_F(FeedbackTracerGLTest, AFlatValueIsALineAtItsHeight)
{
    FeedbackTracer& tracer = Build("");
    // Unipolar: 0.75 lies at T + 0.25 x (64 - 2T) x 2 = 4 + 28 = 32, y upwards.
    Send(std::vector<float>(16, 0.75f));
    Draw(tracer);
    // The state must hold the tracer's program after a frame, which shows that the drawing went
    // through the shader path.
    EXPECT_TRUE(mState.GetShaderProgram(FeedbackTracer::kShaderProgram) != nullptr);
    EXPECT_GE(PixelFromBottom(32, 32).getGreen(), 200);
    EXPECT_GE(PixelFromBottom(10, 32).getGreen(), 200);
    EXPECT_EQ(PixelFromBottom(32, 32).getRed(), 0);
    // The line is 4 px thick around row 32, so rows 50 and 12 are well clear of it.
    EXPECT_EQ(PixelFromBottom(32, 50).getGreen(), 0) << "above the line";
    EXPECT_EQ(PixelFromBottom(32, 12).getGreen(), 0) << "below it, without a fill";
}

TEST_F(FeedbackTracerGLTest, AHalfFullHistoryStartsInTheMiddleAndFillsUnderItsCurve)
{
    FeedbackTracer& tracer = Build("bipolar=\"1\" with-alpha=\"1\"");
    // Bipolar: 0.75 at 4 + 56 x 0.75 = 46; 8 of 16 samples from x 32 on.
    Send(std::vector<float>(8, 0.75f));
    Draw(tracer);
    EXPECT_GE(PixelFromBottom(48, 46).getGreen(), 200);
    EXPECT_EQ(PixelFromBottom(16, 46).getGreen(), 0) << "older than the history";
    // The fill between the middle and the curve, fainter than the line.
    const int fill = PixelFromBottom(48, 38).getGreen();
    // Row 38 lies between the middle at 32 and the curve at 46. The lower limit proves that there
    // is a fill, the upper one that it is weaker than the line, which reaches at least 200.
    EXPECT_GT(fill, 20);
    EXPECT_LT(fill, 150);
    EXPECT_EQ(PixelFromBottom(48, 20).getGreen(), 0) << "below the middle";
}

} // namespace
