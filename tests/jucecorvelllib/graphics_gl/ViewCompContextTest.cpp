#include "tests/support/RunMessages.h"
#include "GlxPbuffer.h"

#include "basictools/resources/Resources.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/Performance/PerformanceManagerImpl.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib::DeclarativeUI;

/** Runs the message loop until `done` or about five seconds have passed. */
bool WaitFor(const std::function<bool()>& done)
{
    for (int i = 0; i < 250 && !done(); ++i)
        KeystrandTest::RunMessagesFor(20);
    return done();
}

TEST(ViewCompContextTest, AChangedFrameLimitReachesTheContextRenderingTheView)
{
    std::string why;
    if (!KeystrandTest::PrepareToolkitWindows(why) || KeystrandTest::GlxPbuffer::Create(4, 4, why) == nullptr)
        GTEST_SKIP() << "OpenGL tests skipped: " << why;
    const juce::ScopedJuceInitialiser_GUI toolkit;
    ViewComp view("root");
    BaseView content(nullptr, &view, true);
    view.SetContent(&content);
    view.setBounds(0, 0, 64, 64);
    view.addToDesktop(0);
    view.setVisible(true);
    // The view's frames come from the context's render thread, whichever component it is attached to.
    juce::OpenGLContext context;
    context.setRenderer(&view);
    context.attachTo(content);
    if (!WaitFor([&] { return view.IsOpenGLActive(); }))
    {
        context.detach();
        GTEST_SKIP() << "no OpenGL context rendered on a window";
    }
    EXPECT_FALSE(view.IsFrameRatePending());
    EXPECT_EQ(view.GetAppliedSwapInterval(), 0) << "the frame rate paces frames, not the display";

    for (const int framesPerSecond : { 0, 50, 0, 30 })
    {
        view.SetFrameRate(framesPerSecond);
        context.triggerRepaint();
        EXPECT_TRUE(WaitFor([&] { return !view.IsFrameRatePending(); })) << framesPerSecond;
        EXPECT_EQ(view.GetAppliedSwapInterval(), 0) << framesPerSecond;
    }
    context.detach();
    view.removeFromDesktop();
}

/** A root view with an empty content, shown in a window of its own. */
struct ShownView
{
    explicit ShownView(int x = 0) : mView("root"), mContent(nullptr, &mView, true)
    {
        mView.SetContent(&mContent);
        mView.setBounds(x, 0, 64, 64);
        mView.addToDesktop(0);
        mView.setVisible(true);
    }
    ~ShownView()
    {
        mView.DestroyOpenGLContext();
        mView.removeFromDesktop();
    }
    ViewComp mView;
    BaseView mContent;
};

class ViewCompOpenGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string why;
        if (!KeystrandTest::PrepareToolkitWindows(why) || KeystrandTest::GlxPbuffer::Create(4, 4, why) == nullptr)
            GTEST_SKIP() << "OpenGL tests skipped: " << why;
        mToolkit = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    }
    void TearDown() override { mToolkit.reset(); }

    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> mToolkit;
};

TEST_F(ViewCompOpenGLTest, TheVersionIsReadWhereTheContextIsMadeAndOpenGLIsKept)
{
    // The native context only exists on the render thread: a check on the GUI thread right
    // after attaching always failed and dropped OpenGL.
    KeystrandTest::LogCapture log({ "gui notice", "timing notice" });
    ShownView shown;
    shown.mView.InitOpenGL();
    ASSERT_NE(shown.mView.GetOpenGLContext(), nullptr) << "kept until the render thread has read the version";
    ASSERT_TRUE(WaitFor([&] { return !shown.mView.GetOpenGLVersion().empty(); })) << log.AllLines();
    EXPECT_GE(shown.mView.GetOpenGLVersion()[0], '2');
    EXPECT_NE(shown.mView.GetOpenGLContext(), nullptr) << "version 2 or later keeps OpenGL";
    EXPECT_TRUE(WaitFor([&] { return shown.mView.IsOpenGLActive(); })) << "frames render";
    EXPECT_EQ(log.Count("Found OpenGl version : "), 1u) << log.AllLines();
    EXPECT_EQ(log.Count("[Images] Total Loading time : "), 1u) << log.AllLines();
    EXPECT_EQ(log.Count("glGetString returned nullptr"), 0u) << log.AllLines();
}

TEST_F(ViewCompOpenGLTest, AVerdictForAContextThatIsGoneChangesNothing)
{
    struct Case
    {
        const char* mName;
        bool mInitAgain; // a rebuild makes a new context; otherwise the view drops it
    };
    for (const Case c : { Case { "destroyed before the verdict", false }, Case { "made again", true } })
    {
        SCOPED_TRACE(c.mName);
        KeystrandTest::LogCapture log({ "gui notice" });
        ShownView shown;
        shown.mView.InitOpenGL();
        // The render thread makes the context and posts its verdict; the message loop is not
        // run meanwhile, so the verdict is still on its way when the context is replaced.
        for (int i = 0; i < 250 && shown.mView.GetAppliedSwapInterval() == -1; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_NE(shown.mView.GetAppliedSwapInterval(), -1) << "the render thread made no context";
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (c.mInitAgain)
            shown.mView.InitOpenGL();
        else
            shown.mView.DestroyOpenGLContext();
        if (c.mInitAgain)
            WaitFor([&] { return !shown.mView.GetOpenGLVersion().empty(); });
        for (int i = 0; i < 10; ++i)
            KeystrandTest::RunMessagesFor(20);
        EXPECT_EQ(shown.mView.GetOpenGLContext() != nullptr, c.mInitAgain);
        EXPECT_EQ(shown.mView.GetOpenGLVersion().empty(), !c.mInitAgain);
        EXPECT_EQ(log.Count("Found OpenGl version : "), c.mInitAgain ? 1u : 0u) << log.AllLines();
        EXPECT_EQ(log.Count("glGetString returned nullptr"), 0u) << log.AllLines();
    }
}

TEST_F(ViewCompOpenGLTest, AViewGoesWithItsOpenGLDescendantWhileItRenders)
{
    // The OpenGL widget leaves the view's render state as it goes: the context goes first,
    // the widget next, the render state last.
    struct OpenGLPart : SmartComponent
    {
        OpenGLPart(ViewComp& root, bool& orderSeen) : SmartComponent("gl"), mRoot(root), mOrderSeen(orderSeen)
        {
            RegisterOpenGLUse();
        }
        ~OpenGLPart() override
        {
            mOrderSeen = mRoot.GetOpenGLContext() == nullptr && mRoot.GetViewRenderState().GetRootView() == &mRoot;
        }
        ViewComp& mRoot;
        bool& mOrderSeen;
    };
    bool orderSeen = false;
    auto view = std::make_unique<ViewComp>("root");
    auto owned = std::make_unique<BaseView>(nullptr, view.get(), true);
    BaseView* content = owned.get();
    view->AddOwnedChild(std::move(owned));
    view->SetContent(content);
    auto part = std::make_unique<OpenGLPart>(*view, orderSeen);
    part->setBounds(0, 0, 32, 32);
    OpenGLPart* shownPart = part.get();
    content->AddOwnedChild(std::move(part));
    content->addAndMakeVisible(shownPart);
    shownPart->AttachRenderState();
    view->setBounds(0, 0, 64, 64);
    view->addToDesktop(0);
    view->setVisible(true);
    view->InitOpenGL();
    ASSERT_TRUE(WaitFor([&] { return view->IsOpenGLActive(); })) << "no frame rendered";
    view->removeFromDesktop();
    view.reset();
    EXPECT_TRUE(orderSeen);
}

TEST_F(ViewCompOpenGLTest, AResizeLetsTheRenderStatesProgramsGo)
{
    // Runs a job on the render thread, with the view's context current.
    struct RenderThreadJob : SmartComponent
    {
        RenderThreadJob() : SmartComponent("job") {}
        void OnOpenGLContextClosing() override { mJob(); }
        std::function<void()> mJob;
    };
    Corvell::Resources::GetInstance()->AddNewResourcesPath(std::string(KEYSTRAND_TEST_FIXTURES) + "/");
    ShownView shown;
    RenderThreadJob job;
    shown.mContent.addAndMakeVisible(job);
    shown.mView.InitOpenGL();
    ASSERT_TRUE(WaitFor([&] { return shown.mView.IsOpenGLActive(); })) << "no frame rendered";
    SmartComponentRenderState& state = shown.mView.GetViewRenderState();
    bool loaded = false;
    job.mJob = [&] {
        state.BeginFrame();
        loaded = state.UseShaderProgram("test/Flat") && state.GetShaderProgram("test/Flat") != nullptr;
        state.FinishFrame();
    };
    ASSERT_TRUE(shown.mView.ReleaseOpenGLResourcesOf(job));
    ASSERT_TRUE(loaded);

    shown.mView.setSize(48, 48);
    bool kept = true;
    job.mJob = [&] { kept = state.GetShaderProgram("test/Flat") != nullptr; };
    ASSERT_TRUE(shown.mView.ReleaseOpenGLResourcesOf(job));
    EXPECT_FALSE(kept) << "made again at the new size when next used";
}

TEST_F(ViewCompOpenGLTest, TwoViewsRenderAtOnceAndOneGoesWhileTheOtherRenders)
{
    ShownView first(0);
    ShownView second(80);
    first.mView.InitOpenGL();
    second.mView.InitOpenGL();
    ASSERT_TRUE(WaitFor([&] { return first.mView.IsOpenGLActive() && second.mView.IsOpenGLActive(); }));
    first.mView.DestroyOpenGLContext();
    second.mView.setSize(48, 48);
    second.mView.GetOpenGLContext()->triggerRepaint();
    for (int i = 0; i < 25; ++i)
        KeystrandTest::RunMessagesFor(20);
    EXPECT_EQ(first.mView.GetOpenGLContext(), nullptr);
    EXPECT_NE(second.mView.GetOpenGLContext(), nullptr);
    EXPECT_TRUE(second.mView.IsOpenGLActive());
}

TEST_F(ViewCompOpenGLTest, EachRenderedFrameReportsItsTimingsUntilTheManagerIsUnset)
{
    using Corvell::JuceCorvellLib::Performance::PerformanceManagerImpl;
    using Corvell::JuceCorvellLib::Performance::RenderStatisticsRecord;
    PerformanceManagerImpl manager(nullptr);
    std::vector<RenderStatisticsRecord> records;
    const auto frames = [&] {
        manager.ProcessQueues();
        manager.GetRenderHistory(records);
        return records.size();
    };
    ShownView shown;
    shown.mView.SetRenderStatistics(&manager);
    shown.mView.InitOpenGL();
    // The GPU time of a frame is read a frame or two later, without waiting for it.
    const bool measured = WaitFor([&] {
        if (juce::OpenGLContext* context = shown.mView.GetOpenGLContext())
            context->triggerRepaint();
        return frames() >= 4
               && std::any_of(records.begin(), records.end(), [](const RenderStatisticsRecord& r) { return r.values[6] > 0.0f; });
    });
    EXPECT_TRUE(measured) << records.size() << " frames, none with a GPU time";
    for (const RenderStatisticsRecord& record : records)
    {
        const auto& v = record.values;
        for (const float value : v)
            EXPECT_GE(value, 0.0f);
        // The frame holds the lock wait, the tree's repaint and the background.
        EXPECT_GE(v[1] + 1.0e-3f, v[2] + v[3] + v[4]);
        EXPECT_EQ(v[5], 0.0f) << "the toolkit swaps after the view's frame";
    }
    EXPECT_GE(records.back().values[0], records.front().values[0]) << "the render time goes on";

    shown.mView.SetRenderStatistics(nullptr);
    const size_t before = frames();
    for (int i = 0; i < 10; ++i)
    {
        shown.mView.GetOpenGLContext()->triggerRepaint();
        KeystrandTest::RunMessagesFor(20);
    }
    EXPECT_EQ(frames(), before) << "no manager, no records";
}

TEST_F(ViewCompOpenGLTest, AViewGoesWhileTheFirstFramesWaitForTheMessageThread)
{
    // The toolkit leaves a new context current on its render thread until a frame completes;
    // one detached in that state was destroyed from the GUI thread while still current there,
    // and the driver crashed when the render thread made the next context current.
    for (int round = 0; round < 4; ++round)
    {
        SCOPED_TRACE(round);
        auto first = std::make_unique<ShownView>(0);
        ShownView second(80);
        first->mView.InitOpenGL();
        second.mView.InitOpenGL();
        // The message loop is not run: the first frames wait for it.
        std::this_thread::sleep_for(std::chrono::milliseconds(300 + 50 * round));
        first->mView.setVisible(false);
        first.reset();
        second.mView.setSize(48, 48);
        EXPECT_TRUE(WaitFor([&] { return second.mView.IsOpenGLActive(); }));
    }
}

} // namespace
