/*
 * Renders sample waveform views into an off-screen buffer and checks them pixel by pixel, along
 * with the drag gesture and the threading of the frames. A view is built over a shared memory slot
 * and a parameter model, both filled first, then shown in the fixture's root; a test changes the
 * slot, the model or the pointer, renders a frame and probes it. The last test draws the same tree
 * from a second thread while the test thread, which is the message thread, keeps replacing what
 * the views show.
 */
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/widgets/displays/FilterScreen_gl/ScreenRenderFixture.h"
#include "tests/jucecorvelllib/widgets/sliders/SliderTestSupport.h"

#include "tests/support/RunMessages.h"

#include "tincto_shared/gui/SampleVaroView.h"
#include "tincto_shared/gui/TinctoSampleView.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
using TinctoShared::SampleVaroView;
using TinctoShared::TinctoSampleView;

// A colour different from kCurve lets a probe tell the marker from the waveform beneath it.
const juce::Colour kMarker {0xffff2020};

/** A 64 x 64 sample editor view over a slot of 128 frames swinging between +0.5 and -0.5:
    normalised, the waveform fills the height but for the 5 % margins. Parameter 1 is the start
    position (0.5: the middle column), 2 its continuous twin. */
class SampleViewsRenderTest : public ScreenRenderTest
{
protected:
    // Neighbouring frames sit at opposite extremes, so a pixel column covering two frames spans
    // the full swing: 128 frames over 64 columns give two per column and a solid band.
    static MultiSampleMemory::SampleData Swing(int frames)
    {
        MultiSampleMemory::SampleData sample;
        sample.mChannels = 1;
        sample.mFrames = static_cast<std::uint64_t>(frames);
        for (int i = 0; i < frames; ++i)
            sample.mLeft.push_back(i % 2 == 0 ? 0.5f : -0.5f);
        return sample;
    }

    std::unique_ptr<TinctoSampleView> MakeView()
    {
        // Slot and parameters are filled before the view exists, so that UpdateViewFromModelAll
        // and the first outline find real values.
        mMemory.SetSampleData(0, Swing(128));
        mModel.mParameters[1].mName = "StartPos";
        mModel.mParameters[1].mValue = 0.5f;
        mModel.mParameters[2].mName = "StartPosCont";
        mModel.mParameters[2].mValue = 0.5f;
        // The ids pair up with the parameters by position: start-pos reads parameter 1,
        // start-pos-cont parameter 2.
        auto view = std::make_unique<TinctoSampleView>(
            "Wave", &mModel,
            DeclarativeUI::ParamListDeclaration {TinctoSampleView::RoleNames(), {"start-pos", "start-pos-cont"}, {1, 2}},
            &mMemory, 0, kMarker);
        view->UpdateViewFromModelAll();
        view->GetForeground().SetColour(kCurve);
        Show(*view);
        view->UpdateAfterChildrenLoading();
        // The length and gain reach the view as a new sample does.
        view->OnSampleChanged(0);
        return view;
    }

    // The views are given its address, so it is a fixture member and outlives the views a test
    // body holds.
    MultiSampleMemory mMemory {0, 2};
};

/** Renders the view tree on a thread of its own, with a context current there, as the
    toolkit's render thread does, without the message manager lock. */
class RenderThread
{
public:
    RenderThread(DeclarativeUI::SmartComponent& root, DeclarativeUI::SmartComponentRenderState& state)
        : mThread([this, &root, &state] {
              std::string why;
              const auto context = GlxPbuffer::Create(root.getWidth(), root.getHeight(), why);
              // Without a context the thread ends at once and Frames() stays 0, which is how the
              // test learns of it.
              if (context == nullptr)
                  return;
              juce::gl::glViewport(0, 0, root.getWidth(), root.getHeight());
              while (!mStop.load())
              {
                  state.BeginFrame();
                  state.PushViewport(root.getLocalBounds().toFloat());
                  DeclarativeUI::RenderOpenGLViewTree(root, {});
                  state.PopViewport();
                  state.FinishFrame();
                  // Waits until the commands have run, so a counted frame is a completed one.
                  juce::gl::glFinish();
                  mFrames.fetch_add(1);
              }
          })
    {
    }
    // The thread uses the root and the state by reference, so it must be joined before either
    // goes. A frame in progress is finished first, as the flag is read between frames.
    ~RenderThread()
    {
        mStop.store(true);
        mThread.join();
    }
    int Frames() const { return mFrames.load(); }

private:
    std::atomic<bool> mStop {false};
    std::atomic<int> mFrames {0};
    // Declared last because members are initialised in this order: the thread starts running in
    // the constructor and reads mStop and mFrames straight away.
    std::thread mThread;
};

// The 5 % margin is 3.2 of 64 pixels, so rows 1 and 62 lie outside the waveform and rows 10 and 32
// inside it. Start position 0.5 puts the marker in column 32.
TEST_F(SampleViewsRenderTest, TheWaveformIsFilledInsideItsOutlineWithTheStartMarkerOverIt)
{
    const auto view = MakeView();
    RenderFrame();
    EXPECT_TRUE(view->HasOutline());
    EXPECT_EQ(Pixel(16, 32), kCurve) << "inside the outline: the trim range at full alpha";
    EXPECT_EQ(Pixel(48, 10), kCurve);
    EXPECT_TRUE(IsBlack(Pixel(16, 1))) << "the margin above the waveform";
    EXPECT_TRUE(IsBlack(Pixel(16, 62))) << "the margin below it";
    EXPECT_EQ(Pixel(32, 1), kMarker) << "the start marker runs over the full height";
    EXPECT_EQ(Pixel(32, 32), kMarker);
}

TEST_F(SampleViewsRenderTest, AnEmptiedSlotDrawsNoWaveform)
{
    const auto view = MakeView();
    RenderFrame();
    // The view is not told by the test; the next frame alone has to reflect the emptied slot.
    mMemory.ClearSlot(0);
    RenderFrame();
    EXPECT_FALSE(view->HasOutline());
    EXPECT_TRUE(IsBlack(Pixel(16, 32)));
}

TEST_F(SampleViewsRenderTest, AHorizontalDragMovesTheStartPositionInOneGesture)
{
    const auto view = MakeView();
    RenderFrame();
    // Made before the gesture so that its first pointer call is recorded too.
    PointerRecorder pointer;
    // Drops what the setup reported, so that front() is the first event of the drag itself.
    mModel.mEvents.clear();
    view->mouseDown(MouseAt(*view, 10.0f, 30.0f));
    view->mouseDrag(MouseAt(*view, 70.0f, 30.0f));
    EXPECT_NEAR(mModel.mParameters[2].mValue, 0.6f, 1e-6f) << "60 pixels of 600 over the whole window";
    // 1990 pixels from the press would add about 3.3 to the starting 0.5, far past the upper
    // bound.
    view->mouseDrag(MouseAt(*view, 2000.0f, 30.0f));
    EXPECT_FLOAT_EQ(mModel.mParameters[2].mValue, 1.0f) << "held at the bound";
    view->mouseUp(MouseAt(*view, 2000.0f, 30.0f));
    ASSERT_FALSE(mModel.mEvents.empty());
    EXPECT_EQ(mModel.mEvents.front(), "begin 2");
    EXPECT_EQ(mModel.mEvents.back(), "end 2");
    ASSERT_EQ(pointer.mCalls.size(), 3u);
    EXPECT_EQ(pointer.mCalls[0], "unbounded on");
    EXPECT_EQ(pointer.mCalls[1], "unbounded off");
    // Tests for a prefix: column 32 is where position 0.5 lies, and the row is left open.
    EXPECT_EQ(pointer.mCalls[2].rfind("move 32,", 0), 0u) << "back to the start marker: " << pointer.mCalls[2];
}

TEST_F(SampleViewsRenderTest, FramesOnTheRenderThreadReadNothingTheMessageThreadChanges)
{
    const auto view = MakeView();
    mModel.mParameters[3].mName = "TrimEnd";
    mModel.mParameters[3].mValue = 1.0f;
    // A second view on the same slot, so replacing the sample affects two outlines at once;
    // parameter 3 moves its trim end.
    SampleVaroView thumbnail("Thumb", &mModel,
                             DeclarativeUI::ParamListDeclaration {SampleVaroView::RoleNames(), {"trim-end"}, {3}},
                             &mMemory, 0);
    thumbnail.UpdateViewFromModelAll();
    Show(thumbnail);
    thumbnail.UpdateAfterChildrenLoading();

    DeclarativeUI::RegistryEntry entry;
    ASSERT_TRUE(view->GetSignal("ZoomChanged", entry));
    std::atomic<int> offMessageThread {0};
    // A plain int is enough, since it is touched on the message thread alone; calls from elsewhere
    // go to the atomic.
    int zooms = 0;
    // The cast needs the exact signal type and throws on a mismatch. The connection is declared
    // after the counters it refers to, so it is cut before they are destroyed.
    const boost::signals2::scoped_connection connection
        = boost::any_cast<boost::signals2::signal<void(double, double)>*>(entry.value)->connect([&](double, double) {
              if (juce::MessageManager::existsAndIsCurrentThread())
                  ++zooms;
              else
                  offMessageThread.fetch_add(1);
          });
    {
        const RenderThread render(mRoot, mState);
        // Runs at least 200 rounds and until 20 frames are drawn; the break after 5000 ends the
        // loop when no frame ever comes. Sample lengths cycle from 64 to 256 frames, so successive
        // outlines differ in size.
        for (int i = 0; i < 200 || render.Frames() < 20; ++i)
        {
            // Each new sample frees the one the views were built from.
            mMemory.SetSampleData(0, Swing(64 + (i % 7) * 32));
            // Alternates between offsets 0 and 0.25, so that every call is a real change.
            view->NewZoom(0.5, (i % 2) * 0.25);
            mModel.HostChange(3, i % 2 == 0 ? 0.5f : 1.0f);
            KeystrandTest::RunMessagesFor(1);
            if (i > 5000)
                break;
        }
        EXPECT_GT(render.Frames(), 0) << "no context on the render thread";
    }
    // The inner scope has joined the render thread, so the count is final. The check on zooms
    // below shows that the signal did fire and the zero means something.
    EXPECT_EQ(offMessageThread.load(), 0) << "\"ZoomChanged\" is sent on the message thread only";
    EXPECT_GT(zooms, 0);

    // Settled again, the frame is the one drawn before.
    thumbnail.setVisible(false);
    // Restores the 128 frames and the full zoom of MakeView, so the probes of the first test hold
    // again.
    mMemory.SetSampleData(0, Swing(128));
    view->NewZoom(1.0, 0.0);
    RenderFrame();
    EXPECT_TRUE(view->HasOutline());
    EXPECT_EQ(Pixel(16, 32), kCurve);
    EXPECT_EQ(Pixel(48, 10), kCurve);
    EXPECT_TRUE(IsBlack(Pixel(16, 1)));
    EXPECT_EQ(Pixel(32, 32), kMarker);
}

} // namespace
