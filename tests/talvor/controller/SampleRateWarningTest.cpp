// The warning for host rates above what the engine runs: when set-up posts it, what it shows
// and tells the host, and when it is armed again.

#include "tests/support/LogCapture.h"
#include "tests/talvor/controller/ControllerTestSupport.h"
#include "tests/talvor/controller/FakeComponentHandler.h"
#include "tests/talvor/controller/RunOnMessageThread.h"

#include "jucecorvelllib/src/dialogs/IMessagePopup.h"
#include "tests/support/TestMessagePopup.h"

#include <memory>
#include <string>
#include <vector>

using namespace Steinberg;
using namespace KeystrandTest;
using namespace Corvell::WrapperLib;

namespace
{

constexpr const char* kWarningText =
    "This audio engine doesn't support sample rates higher than 384kHz. The sound can be degraded.";

using FakeMessagePopup = KeystrandTest::TestMessagePopup;

/** Slot 0's editor builder; answers `mPopup` for "MessagePopup" when it has one. */
class FakeUIBuilder : public IProductUIBuilder
{
public:
    explicit FakeUIBuilder(FakeMessagePopup* popup) : mPopup(popup) {}
    Corvell::JuceCorvellLib::IMessagePopup* FindMessagePopup(const std::string& name) override
    {
        mAsked.push_back(name);
        return mPopup;
    }

    FakeMessagePopup* mPopup;
    std::vector<std::string> mAsked;
};

class SampleRateWarningTest : public InitializedControllerTest
{
protected:
    void SetUp() override
    {
        // The log is replaced only while no message thread of an instance can write to it.
        mLog.Start({ "internal error", "init warning" });
        ASSERT_NO_FATAL_FAILURE(StartController());
        mInstance->mController->setComponentHandler(&mHandler);
    }
    void TearDown() override
    {
        WaitForMessageThread();
        mInstance->mController->setComponentHandler(nullptr);
        mInstance->mComponent->terminate();
        mInstance.reset();
        mLog.Stop();
    }

    LogCapture mLog;

    /** Sets the host's rate and lets the message thread run what the set-up posted. */
    tresult SetUpAt(double rate)
    {
        Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, 512, rate };
        const tresult result = mInstance->mProcessor->setupProcessing(setup);
        WaitForMessageThread();
        return result;
    }

    /** How many times the host was asked to read the latency again. */
    size_t LatencyRestarts() const
    {
        size_t count = 0;
        for (const auto& call : mHandler.Of("restart"))
            count += call.mId == static_cast<Vst::ParamID>(Vst::kLatencyChanged) ? 1 : 0;
        return count;
    }

    void InstallBuilder(FakeMessagePopup* popup)
    {
        auto builder = std::make_unique<FakeUIBuilder>(popup);
        mBuilder = builder.get();
        RunOnMessageThread([&] { mController->SetSlotUIBuilder(0, std::move(builder)); });
    }

    FakeComponentHandler mHandler;
    FakeUIBuilder* mBuilder = nullptr;
};

} // namespace

TEST_F(SampleRateWarningTest, WarnsOnlyAboveTheEngineLimit)
{
    struct Case
    {
        double mRate;
        size_t mWarnings;
    };
    const Case cases[] = { { 44100.0, 0 }, { 192000.0, 0 }, { 384000.0, 0 }, { 384001.0, 1 }, { 400000.0, 1 },
                           { 768000.0, 1 } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mRate);
        // A rate at or below the limit arms the warning again for the next case.
        ASSERT_EQ(SetUpAt(48000.0), kResultOk);
        ASSERT_TRUE(mController->IsSampleRateWarningArmed());
        const size_t before = LatencyRestarts();

        EXPECT_EQ(SetUpAt(c.mRate), kResultOk);
        EXPECT_EQ(LatencyRestarts() - before, c.mWarnings);
        EXPECT_EQ(mController->IsSampleRateWarningArmed(), c.mWarnings == 0);
    }
}

// The mixer is there from the controller's start: its set-up is no error.
TEST_F(SampleRateWarningTest, ASetUpWithItsMixerLogsNoMissingMixer)
{
    ASSERT_EQ(SetUpAt(48000.0), kResultOk);
    EXPECT_EQ(mLog.Count("No plugin mixer at this stage"), 0u) << mLog.AllLines();
}

TEST_F(SampleRateWarningTest, WarnsOnceUntilARateWithinTheLimitArmsItAgain)
{
    ASSERT_EQ(SetUpAt(400000.0), kResultOk);
    ASSERT_EQ(SetUpAt(400000.0), kResultOk);
    ASSERT_EQ(SetUpAt(768000.0), kResultOk);
    EXPECT_EQ(LatencyRestarts(), 1u);
    EXPECT_EQ(mLog.Count(kWarningText), 1u) << mLog.AllLines();
    EXPECT_FALSE(mController->IsSampleRateWarningArmed());

    ASSERT_EQ(SetUpAt(384000.0), kResultOk);
    EXPECT_TRUE(mController->IsSampleRateWarningArmed());
    EXPECT_EQ(LatencyRestarts(), 1u);

    ASSERT_EQ(SetUpAt(400000.0), kResultOk);
    EXPECT_EQ(LatencyRestarts(), 2u);
    EXPECT_EQ(mLog.Count(kWarningText), 2u) << mLog.AllLines();
}

TEST_F(SampleRateWarningTest, ArmedFromTheStartAndSilentWithoutAnySetUpAboveTheLimit)
{
    EXPECT_TRUE(mController->IsSampleRateWarningArmed());
    ASSERT_EQ(SetUpAt(96000.0), kResultOk);
    EXPECT_EQ(LatencyRestarts(), 0u);
    EXPECT_TRUE(mController->IsSampleRateWarningArmed());
}

TEST_F(SampleRateWarningTest, ShowsTheWarningInTheEditorsMessagePopup)
{
    FakeMessagePopup popup;
    InstallBuilder(&popup);
    ASSERT_EQ(SetUpAt(400000.0), kResultOk);

    EXPECT_EQ(mBuilder->mAsked, std::vector<std::string>{ "MessagePopup" });
    EXPECT_EQ(popup.TitleText(), "Warning");
    EXPECT_EQ(popup.MessageText(), kWarningText);
    EXPECT_EQ(popup.ButtonText(1), "Ok");
    EXPECT_TRUE(popup.ButtonShown(1));
    EXPECT_FALSE(popup.ButtonShown(2));
    EXPECT_EQ(popup.mOpenCalls, 1);
    EXPECT_TRUE(popup.isVisible());
    EXPECT_TRUE(popup.RunCallback(1));
    EXPECT_EQ(LatencyRestarts(), 1u);
}

TEST_F(SampleRateWarningTest, EveryEditorOpenedWhileDisarmedShowsItAgain)
{
    ASSERT_EQ(SetUpAt(400000.0), kResultOk);
    ASSERT_FALSE(mController->IsSampleRateWarningArmed());

    // What an editor does when it opens while the warning is disarmed.
    FakeMessagePopup popup;
    InstallBuilder(&popup);
    for (int editor = 0; editor < 2; ++editor)
        RunOnMessageThread([&] {
            if (!mController->IsSampleRateWarningArmed())
                mController->ShowSampleRateWarning();
        });
    EXPECT_EQ(popup.mOpenCalls, 2);
    EXPECT_FALSE(mController->IsSampleRateWarningArmed());
}

TEST_F(SampleRateWarningTest, EditorWithoutItsPopupFailsTheWarningNotTheSetUp)
{
    InstallBuilder(nullptr);
    EXPECT_EQ(SetUpAt(400000.0), kResultOk);

    EXPECT_TRUE(mLog.HasLine("internal", "error", "Mandatory component MessagePopup not found")) << mLog.AllLines();
    EXPECT_EQ(mLog.Count(kWarningText), 1u) << mLog.AllLines();
    // Disarmed all the same: a later set-up above the limit does not post again.
    EXPECT_FALSE(mController->IsSampleRateWarningArmed());
    ASSERT_EQ(SetUpAt(400000.0), kResultOk);
    EXPECT_EQ(mLog.Count("Mandatory component MessagePopup not found"), 1u) << mLog.AllLines();
}

TEST_F(SampleRateWarningTest, RefusedSampleSizeStillHandlesTheRate)
{
    Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample64, 512, 400000.0 };
    EXPECT_EQ(mInstance->mProcessor->setupProcessing(setup), kResultFalse);
    WaitForMessageThread();
    EXPECT_EQ(LatencyRestarts(), 1u);
    EXPECT_FALSE(mController->IsSampleRateWarningArmed());
}
