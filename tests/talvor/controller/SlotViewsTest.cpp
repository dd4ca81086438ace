// Slot notification requests, the per-slot busy mark and UI builder, and the engine output
// values that reach the parameters through the bridge's message-thread timer.

#include "tests/talvor/controller/ControllerTestSupport.h"
#include "tests/support/LogCapture.h"

#include "wrapperlib/src/CorvellProcessor/ProcessDataManager.h"
#include "wrapperlib/src/CorvellProcessor/SlotParamValues.h"
#include "wrapperlib/src/Params/IParamListener.h"
#include "wrapperlib/src/Samples/SampleExportParameters.h"
#include "wrapperlib/src/VST3/BaseController.h"

#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace Steinberg;
using namespace KeystrandTest;
using Corvell::WrapperLib::BaseController;
using Corvell::WrapperLib::ParamValue;

namespace
{

/** Runs `work` on the message thread and returns when it is done. */
void RunOnMessageThread(const std::function<void()>& work)
{
    // The posted lambda shares ownership of the promise, so it can still set it if it runs after
    // the wait below has given up. Call this from another thread only: on the message thread the
    // wait would block the queue that has to run `work`.
    auto done = std::make_shared<std::promise<void>>();
    auto finished = done->get_future();
    juce::MessageManager::callAsync([done, work] {
        work();
        done->set_value();
    });
    ASSERT_EQ(finished.wait_for(std::chrono::seconds(10)), std::future_status::ready);
}

// Keeps each notification with its change source, so that a test can count those caused by one
// kind of request and ignore the rest.
struct RecordingListener : Corvell::WrapperLib::IParamListener
{
    struct Call
    {
        uint32_t mId;
        float mValue;
        uint32_t mSource;
    };
    void ParamChangedNotification(uint32_t id, const ParamValue& value, uint32_t changeSource) override
    {
        // A value that isn't a float is recorded as -1.
        mCalls.push_back({ id, value.IsFloat() ? value.GetFloat() : -1.0f, changeSource });
    }
    // Reads mCalls without a lock, which is why the tests call it through RunOnMessageThread.
    size_t CountSource(uint32_t source) const
    {
        size_t count = 0;
        for (const Call& call : mCalls)
            count += call.mSource == source ? 1 : 0;
        return count;
    }
    std::vector<Call> mCalls; // message thread only
};

class SlotViewsTest : public InitializedControllerTest
{
protected:
    void SetUp() override
    {
        // The capture replaces the process's log: that may only happen while no other thread
        // logs, so before the instance starts the message thread and after it stopped it.
        mLog.Start({ "gui notice" });
        // The resources must be known before the instance is created.
        ASSERT_NO_FATAL_FAILURE(StartController());
        // FindParam's result is checked against -1, the VST 3 value for no parameter, before the
        // listener is attached to it.
        mVolume = mInstance->FindParam(u"Volume");
        ASSERT_NE(mVolume, static_cast<Vst::ParamID>(-1));
        RunOnMessageThread([this] { mController->AddParamListener(mVolume, &mListener); });
    }

    void TearDown() override
    {
        if (mInstance != nullptr && mController != nullptr)
        {
            // The listener is removed on the message thread, where notifications arrive, so none
            // can be under way during the removal. It happens before terminate, while the
            // controller is still up.
            RunOnMessageThread([this] { Corvell::WrapperLib::IParamListener::StopListening(mVolume, &mListener); });
            mInstance->mComponent->terminate();
        }
        mLog.Stop();
    }

    LogCapture mLog;
    Vst::ParamID mVolume = 0;
    RecordingListener mListener;
};

TEST_F(SlotViewsTest, NotificationRequestsMadeBeforeTheMessageRunsCoalesce)
{
    // Hold the message thread so that both requests are made before the first one runs.
    std::promise<void> release;
    // The callback must be copyable to be posted, and a plain std::future isn't; the shared future
    // can be captured by value.
    auto released = release.get_future().share();
    juce::MessageManager::callAsync([released] { released.wait(); });

    mController->RequestFullNotification(4);
    mController->RequestFullNotification(4);
    release.set_value();
    WaitForMessageThread();

    size_t count = 0;
    RunOnMessageThread([&] { count = mListener.CountSource(4); });
    EXPECT_EQ(count, 1u);

    // A later request is served again.
    mController->RequestFullNotification(4);
    // The count rises from 1 to 2, which shows that serving a request also ends its pending state.
    // If it didn't, this third request would be folded into one that has already run.
    WaitForMessageThread();
    RunOnMessageThread([&] { count = mListener.CountSource(4); });
    EXPECT_EQ(count, 2u);
}

TEST_F(SlotViewsTest, RequestsOfAnotherChangeTypeAreNotFoldedIntoThePendingOne)
{
    std::promise<void> release;
    auto released = release.get_future().share();
    juce::MessageManager::callAsync([released] { released.wait(); });

    // The order 4, 1, 4 matters: the last request must find the first one still pending although
    // another type came in between. Remembering only the latest type would give two notifications
    // for 4 instead of one.
    mController->RequestFullNotification(4);
    mController->RequestFullNotification(1);
    mController->RequestFullNotification(4);
    release.set_value();
    WaitForMessageThread();

    size_t loaded = 0;
    size_t changed = 0;
    RunOnMessageThread([&] {
        loaded = mListener.CountSource(4);
        changed = mListener.CountSource(1);
    });
    EXPECT_EQ(loaded, 1u);
    EXPECT_EQ(changed, 1u) << "the second type has a message of its own";
}

TEST_F(SlotViewsTest, SlotNotificationCallsTheCallbackOncePerNotifiedSlot)
{
    int callbacks = 0;
    size_t count = 0;
    // The count is read in the same piece of work as the request, so the notification has to be
    // complete when RequestSlotNotification returns.
    RunOnMessageThread([&] {
        // Slot 0 means all slots; the empty ones are cleared without a call.
        mController->RequestSlotNotification(0, 1, [&] { ++callbacks; });
        count = mListener.CountSource(1);
    });
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(count, 1u);

    // Both counters carry on from the first part. The callback count goes from 1 to 2, while the
    // Volume listener stays at 1 because Volume doesn't belong to slot 2.
    RunOnMessageThread([&] {
        mController->RequestSlotNotification(2, 1, [&] { ++callbacks; });
        count = mListener.CountSource(1);
    });
    EXPECT_EQ(callbacks, 2) << "a marked slot is notified even when it holds nothing";
    EXPECT_EQ(count, 1u);
}

TEST_F(SlotViewsTest, BusyMarkIsClearedAfterAThrowingRebuild)
{
    // The mark must be on while the work runs and off after the exception has left, and the
    // exception itself must reach the caller unchanged in type.
    EXPECT_THROW(mController->RunWithSlotBusy(1,
                                              [&] {
                                                  EXPECT_TRUE(mController->IsAnySlotBusy());
                                                  throw std::runtime_error("rebuild failed");
                                              }),
                 std::runtime_error);
    EXPECT_FALSE(mController->IsAnySlotBusy());
}

TEST_F(SlotViewsTest, UIBuilderIsKeptPerSlot)
{
    // EXPECT_THROW can't look at the message, so the exception is caught by hand to check that it
    // names the slot.
    try
    {
        mController->GetSlotUIBuilder(1);
        FAIL() << "a slot without a builder must throw";
    }
    catch (const std::exception& e)
    {
        EXPECT_NE(std::string(e.what()).find("The UI builder of slot 1 hasn't been created yet"), std::string::npos);
    }
    auto builder = std::make_unique<Corvell::WrapperLib::IProductUIBuilder>();
    // Taken before the move, which leaves `builder` null; the controller must hand out this same
    // object, not a copy.
    auto* pointer = builder.get();
    mController->SetSlotUIBuilder(1, std::move(builder));
    EXPECT_EQ(&mController->GetSlotUIBuilder(1), pointer);
    // Slot 2 still throws, so the builder set for slot 1 isn't shared between slots.
    EXPECT_THROW(mController->GetSlotUIBuilder(2), std::exception);
}

TEST_F(SlotViewsTest, EngineOutputValuesReachTheParametersThroughTheTimer)
{
    auto* bridge = mController->GetProcessDataManager();
    ASSERT_NE(bridge, nullptr);
    // Runs the timer's work by hand instead of waiting for its interval, then lets the messages it
    // may have posted run before the parameter is read.
    const auto tick = [&] {
        RunOnMessageThread([&] { bridge->timerCallback(); });
        WaitForMessageThread();
    };

    // The last argument marks a value as display-only. This one isn't, so it reaches the parameter
    // without a visible editor and gives one notification with source 3.
    ASSERT_TRUE(mController->PushEngineOutputValue(0, mVolume, 0.25f, 0, false));
    tick();
    EXPECT_NEAR(mController->getParamNormalized(mVolume), 0.25, 1e-6);
    size_t count = 0;
    RunOnMessageThread([&] { count = mListener.CountSource(3); });
    EXPECT_EQ(count, 1u);

    // The same value again is not sent; nothing new, nothing applied.
    ASSERT_TRUE(mController->PushEngineOutputValue(0, mVolume, 0.25f, 0, false));
    // The push itself is accepted, yet the parameter already holds 0.25, so the count of source 3
    // stays at 1 even after two ticks.
    tick();
    tick();
    RunOnMessageThread([&] { count = mListener.CountSource(3); });
    EXPECT_EQ(count, 1u);

    // Display-only values wait for a visible editor.
    ASSERT_TRUE(mController->PushEngineOutputValue(0, mVolume, 0.5f, 0, true));
    tick();
    EXPECT_NEAR(mController->getParamNormalized(mVolume), 0.25, 1e-6);
    mController->SetSlotGuiVisibleMark(0, true);
    // Pushed again after the slot became visible, so the check doesn't depend on what happened to
    // the value held back before.
    ASSERT_TRUE(mController->PushEngineOutputValue(0, mVolume, 0.5f, 0, true));
    tick();
    EXPECT_NEAR(mController->getParamNormalized(mVolume), 0.5, 1e-6);
}

TEST_F(SlotViewsTest, LoadingThreadInStagingModeSeesTheStagingSet)
{
    const auto* liveRecord = mController->GetSlotLookup(1).mSlot;
    // Each view is taken on a new thread, so the loading mark is set there and not on the test's
    // own thread. The join makes `view` complete before it is returned. The staging mode, in
    // contrast, is set on the controller and stays after the call.
    const auto viewOnAThread = [&](int32_t mode, bool marked) {
        mController->SetLoaderStagingMode(mode);
        Corvell::WrapperLib::SlotLookup view;
        std::thread thread([&] {
            BaseController::SetPresetLoadingThreadMark(marked);
            view = mController->GetSlotDataViewForParam(1000005);
        });
        thread.join();
        return view;
    };
    const auto staged = viewOnAThread(1, true);
    EXPECT_TRUE(staged.mStaging);
    EXPECT_EQ(staged.mSlotId, 1u);
    EXPECT_NE(staged.mSlot, liveRecord);
    // The editor thread at the same time, another mode, or an unmarked thread: the live set.
    EXPECT_EQ(mController->GetSlotDataView(1).mSlot, liveRecord);
    // The controller is still in mode 1 from the call above, but this unmarked thread is told 0.
    EXPECT_EQ(mController->GetStagingMode(), 0);
    // Both conditions are needed: a marked thread in mode 2 and an unmarked thread in mode 1 each
    // get the live record.
    EXPECT_EQ(viewOnAThread(2, true).mSlot, liveRecord);
    EXPECT_EQ(viewOnAThread(1, false).mSlot, liveRecord);
    // The last call left mode 1 set; it is put back before the instance is torn down.
    mController->SetLoaderStagingMode(0);
}

TEST_F(SlotViewsTest, ReloadingSlot1WithKey0EmptiesIt)
{
    // Key 0 stands for no instrument: afterwards the slot reports key 0, both of its parameter
    // lists are empty and the busy mark is off again.
    RunOnMessageThread([&] { mController->ReloadParameterXml(1, 0); });
    EXPECT_EQ(mController->GetSlotInstrumentKey(1), 0);
    EXPECT_EQ(mController->GetSlotLookup(1).mSlot->mInternalParameters.size(), 0u);
    EXPECT_EQ(mController->GetSlotLookup(1).mSlot->mVstParameters.size(), 0u);
    EXPECT_FALSE(mController->IsAnySlotBusy());
    // Slot 0 keeps playing its instrument.
    EXPECT_EQ(mController->GetSlotInstrumentKey(0), BaseController::kProductInstrumentKey);
}

TEST_F(SlotViewsTest, RefreshOfAnEmptySlotPassesAndTheWholeRefreshBindsSlot0)
{
    // Both results start as false, so a true can only come from the calls. For the empty slot 2,
    // having nothing to bind counts as success.
    bool single = false;
    bool all = false;
    RunOnMessageThread([&] {
        single = mController->RefreshSlotBindings(mController->GetSlotDataView(2), {});
        all = mController->RefreshSlotBindings(mController->GetSlotDataView(0), {});
    });
    EXPECT_TRUE(single);
    EXPECT_TRUE(all);
}

TEST_F(SlotViewsTest, Slot0NotificationLeavesPresetLoadingAlone)
{
    // Starting the instance may already have logged this line, so the test compares the count
    // before and after rather than expecting zero.
    const size_t before = mLog.Count("set param PresetLoading");
    RunOnMessageThread([&] { mController->RequestSlotNotification(0, 4, {}); });
    EXPECT_EQ(mLog.Count("set param PresetLoading"), before) << mLog.AllLines();
}

TEST_F(SlotViewsTest, SampleDeclarationNeedsASamplesManagerOrAnActionsFile)
{
    // The product's instrument runs in slot 0 without a samples manager; key 5 runs nowhere
    // and no actions file of its name exists.
    for (const int32_t key : { BaseController::kProductInstrumentKey, 5 })
    {
        Corvell::WrapperLib::SampleExportParameters parameters;
        // Starts as true so that the false expected below must come from the call, for each of the
        // two keys.
        bool result = true;
        RunOnMessageThread([&] { result = mController->GetSampleExportParameters(key, parameters); });
        EXPECT_FALSE(result) << key;
    }
}

TEST_F(SlotViewsTest, GuiVisibilityDecidesOnDisplayOnlyOutputs)
{
    // Starts as true, so the false expected next must be the earlier visibility that SetGuiVisible
    // returns.
    bool previous = true;
    RunOnMessageThread([&] { previous = mController->SetGuiVisible(true); });
    EXPECT_FALSE(previous);
    // SetGuiVisible marks slot 0 visible by itself; the display-only 0.75 below gets through
    // without a call to SetSlotGuiVisibleMark.
    EXPECT_TRUE(mController->IsSlotGuiVisible(0));
    ASSERT_TRUE(mController->PushEngineOutputValue(0, mVolume, 0.75f, 0, true));
    RunOnMessageThread([&] { mController->GetProcessDataManager()->timerCallback(); });
    WaitForMessageThread();
    EXPECT_NEAR(mController->getParamNormalized(mVolume), 0.75, 1e-6);
    RunOnMessageThread([&] { previous = mController->SetGuiVisible(false); });
    EXPECT_TRUE(previous);
}

} // namespace
