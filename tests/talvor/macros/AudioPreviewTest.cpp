// The audio preview through the controller: a controller that streams makes its player in
// the processing set-up, "UrlAudioStreamerPlay" starts and stops it, the process call renders
// it after the mixer and the message listener's timer deletes what it let go of. The product
// itself makes no player.

#include "tests/talvor/macros/MacroInstance.h"

#include "platform/vst3/HostProcessData.h"
#include "talvor/src/controller/TalvorController.h"
#include "tests/support/SilentMp3.h"
#include "wrapperlib/src/CorvellProcessor/StreamingAudioReader.h"
#include "wrapperlib/src/VST3/BaseControllerMessageListener.h"
#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace KeystrandTest::Macros;
using Corvell::WrapperLib::BaseControllerMessageListener;
namespace ChangeSource = Corvell::WrapperLib::ChangeSource;
using Corvell::WrapperLib::StreamingAudioReader;

// Only the answer about streaming differs from the product's controller, so whatever else the
// fixture sees is the product's own behaviour.
class StreamingController : public Corvell::Talvor::TalvorController
{
public:
    bool UsesAudioStreaming() const override { return true; }
};

class AudioPreviewTest : public ::testing::Test
{
protected:
    // The order is the host's: initialize, set up processing, activate, start processing. The
    // reader is fetched last because the processing set-up is what makes it.
    void SetUp() override
    {
        SetUpMacroResources();
        mController = new StreamingController();
        ASSERT_EQ(mController->initialize(&mHost), Steinberg::kResultOk);
        Steinberg::Vst::ProcessSetup setup { Steinberg::Vst::kRealtime, Steinberg::Vst::kSample32, 512, 44100.0 };
        ASSERT_EQ(mController->setupProcessing(setup), Steinberg::kResultOk);
        mController->setActive(true);
        mController->setProcessing(true);
        ASSERT_TRUE(mData.prepare(*mController, 512, Steinberg::Vst::kSample32));
        mReader = mController->GetAudioPreviewReader();
    }
    // Undoes SetUp in reverse. terminate() runs on the message thread, and release() then gives up
    // the reference that `new` created, so mController must not be used afterwards.
    void TearDown() override
    {
        mController->setProcessing(false);
        mController->setActive(false);
        RunOnMessageThread([this] { mController->terminate(); });
        mController->release();
    }

    // Writes the play parameter as the shell would, on the message thread, then waits up to five
    // seconds for that thread to work off what the change queued. Without the wait a test could
    // look at the reader before the request reached it.
    void SetPlay(float value)
    {
        const auto play = mController->GetReservedParamId(Corvell::WrapperLib::kReservedUrlAudioStreamerPlay, 0);
        ASSERT_TRUE(play);
        RunOnMessageThread([&] { mController->SetParamValue(ChangeSource::kShell, *play, ParamValue(value)); });
        KeystrandTest::DrainMessageThread(std::chrono::seconds(5));
    }
    // Renders 256 of the 512 frames prepared in SetUp, about 5.8 ms at 44.1 kHz. The ASSERT leaves
    // only this helper, so after a failure the calling test carries on.
    void Block()
    {
        mData.clearBuffers();
        mData.numSamples = 256;
        ASSERT_EQ(mController->process(mData), Steinberg::kResultOk);
    }
    // Tells whether the timer that deletes released sources is running: on after a start, off
    // again once there is nothing left to delete.
    bool CleanUpTimerRuns()
    {
        return mController->GetMessageListener()->isTimerRunning(BaseControllerMessageListener::kAudioPreviewTimer);
    }

    KeystrandTest::FakeHostApplication mHost;
    StreamingController* mController = nullptr;
    // Borrowed from the controller, which the fixture releases in TearDown; never deleted here.
    StreamingAudioReader* mReader = nullptr;
    Steinberg::Vst::HostProcessData mData;
};

TEST_F(AudioPreviewTest, ReservedParameterPlaysThePreviewThroughTheProcessCall)
{
    // Must be an ASSERT, as the lines below call through this pointer.
    ASSERT_NE(mReader, nullptr);
    const std::string url = KeystrandTest::WriteSilentMp3(KeystrandTest::MakeTempFolder("preview"));
    RunOnMessageThread([&] { mController->GetOwnPresetManager()->SetAudioPreviewUrl(url); });
    EXPECT_EQ(mReader->GetUrl(), url);
    EXPECT_FALSE(mReader->IsStartRequested()) << "a new address alone starts nothing";

    // The parameter only files a request. The source starts to play in the next process call,
    // which is why the request is checked before Block() and the playing state after it.
    SetPlay(1.0f);
    EXPECT_TRUE(mReader->IsStartRequested());
    EXPECT_TRUE(RunOnMessageThread([&] { return CleanUpTimerRuns(); }));
    Block();
    EXPECT_FALSE(mReader->IsStartRequested()) << "the block took the prepared source";
    EXPECT_TRUE(mReader->IsPlaying());

    // Stopping takes the same two steps: the request stands until a block is rendered, and that
    // single block ends the playing state.
    SetPlay(0.0f);
    EXPECT_TRUE(mReader->IsStopRequested());
    Block();
    EXPECT_FALSE(mReader->IsPlaying());
    // The timer deletes the faded-out source and then stops.
    EXPECT_TRUE(KeystrandTest::Eventually([&] { return !mReader->IsFinished() && !CleanUpTimerRuns(); }));
}

// The reserved parameter exists in the product too, so a host may set it. With no player behind
// it, the write must not start the clean-up timer.
TEST(AudioPreview, ProductMakesNoPlayerAndIgnoresTheParameter)
{
    Instance instance;
    EXPECT_EQ(instance.mController->GetAudioPreviewReader(), nullptr);
    const auto play = instance.mController->GetReservedParamId(Corvell::WrapperLib::kReservedUrlAudioStreamerPlay, 0);
    ASSERT_TRUE(play);
    instance.SetId(*play, ParamValue(1.0f));
    EXPECT_FALSE(RunOnMessageThread([&] {
        return instance.mController->GetMessageListener()->isTimerRunning(BaseControllerMessageListener::kAudioPreviewTimer);
    }));
}

} // namespace
