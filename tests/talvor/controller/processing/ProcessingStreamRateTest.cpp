// The rate the feedback streams are sized for at every set-up (also a refused one, and above
// the engine's highest rate), and the editor visibility and preset refresh marks of an
// initialised controller.

#include "tests/talvor/controller/RunOnMessageThread.h"
#include "tests/talvor/controller/processing/ProcessingTestSupport.h"

#include "wrapperlib/src/CorvellProcessor/ProcessDataManager.h"
#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"

using namespace Steinberg;
using namespace KeystrandTest;
using namespace Corvell::WrapperLib;

namespace
{

// Repeats processing set-ups on one controller and reads back the rate of each stream in slot 0,
// then checks two marks the controller keeps for the editor. SetUpAt makes the host's call and
// waits for the message thread, and StreamRates must be read after it. The other two tests need
// just the initialised controller from the fixture base.
constexpr uint32_t kGuiVisibleIndex = 14;
// Ties the number to its name at compile time: reordering the reserved names stops the build
// instead of testing another parameter.
static_assert(kReservedInternalParamNames[kGuiVisibleIndex] == "GUI Visible");

class ProcessingStreamRateTest : public ProcessingControllerTest
{
protected:
    // Returns what the processor answered, refusals included, so a case can expect a failure and
    // still inspect the streams.
    tresult SetUpAt(double rate, int32 sampleSize = Vst::kSample32)
    {
        Vst::ProcessSetup setup { Vst::kRealtime, sampleSize, 512, rate };
        const tresult result = mOwned->mProcessor->setupProcessing(setup);
        WaitForMessageThread();
        return result;
    }
    /** The rates of slot 0's streams; empty when it has none. */
    std::vector<float> StreamRates() const
    {
        std::vector<float> rates;
        const ProcessDataManager* bridge = mController->GetProcessDataManager();
        // A missing bridge ends the loop at once and leaves the list empty.
        for (uint32_t i = 0; bridge != nullptr && i < bridge->GetFeedbackStreamCount(0); ++i)
            rates.push_back(bridge->GetFeedbackStream(0, i)->GetSampleRate());
        return rates;
    }
};

} // namespace

TEST_F(ProcessingStreamRateTest, StreamsRunAtTheRateTheEngineRunsAt)
{
    struct Case
    {
        double mHostRate;
        int32 mSampleSize;
        tresult mResult;
        float mStreamRate;
    };
    // The rows run in order on the same instance, and each expects a rate unlike the row before,
    // so a stale rate shows. 768000 comes out as 384000, the cap, while 96000 is kept although its
    // set-up is refused.
    const Case cases[] = {
        { 48000.0, Vst::kSample32, kResultOk, 48000.0f },
        { 768000.0, Vst::kSample32, kResultOk, 384000.0f },
        // A refused sample size still moves the streams to the new rate.
        { 96000.0, Vst::kSample64, kResultFalse, 96000.0f },
        { 44100.0, Vst::kSample32, kResultOk, 44100.0f },
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(SetUpAt(c.mHostRate, c.mSampleSize), c.mResult) << c.mHostRate;
        const std::vector<float> rates = StreamRates();
        // Without this an empty list would pass, as the loop below would compare nothing.
        ASSERT_EQ(rates.size(), 2u) << c.mHostRate;
        for (float rate : rates)
            EXPECT_FLOAT_EQ(rate, c.mStreamRate) << c.mHostRate;
    }
}

TEST_F(ProcessingStreamRateTest, GuiVisibleReachesItsInternalParameter)
{
    const auto id = mController->GetReservedInternalParamId(kGuiVisibleIndex, 0);
    ASSERT_TRUE(id.has_value());
    auto value = [&] { return mController->GetParamInterface(*id).GetValue().GetFloat(); };

    // The result matches the visibility before the call: false on the first showing, then true
    // when hiding what was shown.
    EXPECT_FALSE(RunOnMessageThread([&] { return mController->SetGuiVisible(true); }));
    EXPECT_FLOAT_EQ(value(), 1.0f);
    EXPECT_TRUE(RunOnMessageThread([&] { return mController->SetGuiVisible(false); }));
    EXPECT_FLOAT_EQ(value(), 0.0f);
}

TEST_F(ProcessingStreamRateTest, APresetInSlotZeroAsksForARefreshOnceInitialised)
{
    // Clears any mark left by initialisation. Slot 1 is then tried before slot 0, because once the
    // mark is set the negative check could no longer tell.
    mController->ClearPresetRefreshPending();
    RunOnMessageThread([&] {
        mController->OnSlotPresetApplied(1);
        return true;
    });
    EXPECT_FALSE(mController->IsPresetRefreshPending());
    RunOnMessageThread([&] {
        mController->OnSlotPresetApplied(0);
        return true;
    });
    EXPECT_TRUE(mController->IsPresetRefreshPending());
}
