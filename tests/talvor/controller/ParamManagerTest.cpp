// The parameter manager of the product controller: the edit path toward the host and the
// engine, the move onto the message thread, host gestures, undo merging and encoders.

#include "tests/talvor/controller/ControllerTestSupport.h"
#include "tests/talvor/controller/FakeComponentHandler.h"
#include "tests/talvor/controller/RunOnMessageThread.h"

#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/IParamListener.h"
#include "wrapperlib/src/VST3/BaseController.h"

#include <thread>

using namespace Steinberg;
using namespace KeystrandTest;
using Corvell::WrapperLib::BaseController;
using Corvell::WrapperLib::ParamValue;
using Call = FakeComponentHandler::Call;

namespace
{

constexpr uint32_t kEditorChange = 13; // the first number handed to an editor component

// An unknown name fails the test without stopping it, and the id the lookup gave is returned
// anyway.
uint32_t IdOf(const char* name)
{
    const auto [id, found] = Corvell::WrapperLib::FindGlobalParamIdByName(BaseController::kProductInstrumentKey, 0, name);
    EXPECT_TRUE(found) << name;
    return id;
}

// Notes the thread, value and change source of each notification. The three lists grow together,
// so entries with the same index belong to one notification.
struct ThreadRecordingListener : public Corvell::WrapperLib::IParamListener
{
    void ParamChangedNotification(uint32_t, const ParamValue& value, uint32_t changeSource) override
    {
        mOnMessageThread.push_back(juce::MessageManager::getInstance()->isThisTheMessageThread());
        // A value that is not a float is noted as -2, which lies outside the normalized range 0 to
        // 1 and cannot be taken for a real one.
        mValues.push_back(value.IsFloat() ? value.GetFloat() : -2.0f);
        mTypes.push_back(changeSource);
    }
    std::vector<bool> mOnMessageThread;
    std::vector<float> mValues;
    std::vector<uint32_t> mTypes;
};

class ParamManagerTest : public InitializedControllerTest
{
protected:
    void SetUp() override
    {
        // Created and released on the test thread: the last controller takes the message
        // manager down with it, which must not happen inside its own dispatch loop.
        ASSERT_NO_FATAL_FAILURE(StartController());
        // Attached after the start, so the calls the tests compare do not include any made during
        // start-up.
        mInstance->mController->setComponentHandler(&mHandler);
        mVolume = IdOf("Volume");
        mRelease = IdOf("Release");
        mWaveform = IdOf("Waveform");
    }
    void TearDown() override
    {
        // Edits posted by a test may still be queued. They run first, while the controller and its
        // handler are both alive; then the handler is detached, because it is destroyed before the
        // inherited instance.
        WaitForMessageThread();
        mInstance->mController->setComponentHandler(nullptr);
        mInstance->mComponent->terminate();
        mInstance.reset();
    }

    float Value(uint32_t id) const { return mController->GetParamNormalizedValue(id); }

    FakeComponentHandler mHandler;
    uint32_t mVolume = 0;
    uint32_t mRelease = 0;
    uint32_t mWaveform = 0;
};

TEST_F(ParamManagerTest, EditFromAnotherThreadArrivesOnTheMessageThread)
{
    ThreadRecordingListener listener;
    RunOnMessageThread([&] { mController->RegisterController(mVolume, &listener); });
    bool posted = false;
    // From this thread the edit can only be posted, so the result says that it was accepted, not
    // that the value has changed yet.
    std::thread worker([&] { posted = mController->SetParamValue(kEditorChange, mVolume, ParamValue(0.2f)); });
    // Joining before posted is read makes the worker's write visible here and ensures that the
    // message is queued before the wait below.
    worker.join();
    EXPECT_TRUE(posted);
    WaitForMessageThread();
    RunOnMessageThread([&] {
        EXPECT_FLOAT_EQ(Value(mVolume), 0.2f);
        ASSERT_EQ(listener.mOnMessageThread.size(), 1u);
        EXPECT_TRUE(listener.mOnMessageThread[0]);
        // 0.2f widened to double is about 0.200000003, not 0.2. The expected value takes the same
        // float-to-double step, or the exact comparison would fail.
        EXPECT_EQ(mHandler.Of("perform"), (std::vector<Call> { { "perform", mVolume, static_cast<double>(0.2f) } }));
        mController->UnregisterController(mVolume, &listener);
    });
}

// One change source and its expected effects: mResult is what SetParamValue returns, mStored
// whether the controller's value becomes 0.8.
struct EditCase
{
    // Becomes part of the test's name, so it must be unique in the table and made of letters and
    // digits.
    const char* mName;
    uint32_t mType;
    bool mResult;
    bool mStored;
    std::vector<std::string> mHostCalls; ///< what the host hears, in order
};

class EditTypeTest : public ParamManagerTest, public ::testing::WithParamInterface<EditCase>
{
};

TEST_P(EditTypeTest, ReachesTheHostAsTheTypeSays)
{
    const EditCase& c = GetParam();
    RunOnMessageThread([&] {
        ThreadRecordingListener listener;
        mController->RegisterController(mRelease, &listener);
        // Needed for the row that stores nothing: there the value must still be the one read here.
        const float before = Value(mRelease);
        EXPECT_EQ(mController->SetParamValue(c.mType, mRelease, ParamValue(0.8f)), c.mResult);
        EXPECT_FLOAT_EQ(Value(mRelease), c.mStored ? 0.8f : before);
        std::vector<std::string> heard;
        for (const Call& call : mHandler.mCalls)
        {
            heard.push_back(call.mWhat);
            EXPECT_EQ(call.mId, mRelease);
        }
        EXPECT_EQ(heard, c.mHostCalls);
        // Every type but the silent bulk ones tells the listeners the new value.
        if (c.mType != 1 && c.mType != 4)
        {
            // The display-only type comes through here too: its edit returns false and stores
            // nothing, yet the listeners must hear 0.8. The last notification is the one compared,
            // so earlier ones do not disturb the check.
            ASSERT_FALSE(listener.mValues.empty());
            EXPECT_FLOAT_EQ(listener.mValues.back(), 0.8f);
            EXPECT_EQ(listener.mTypes.back(), c.mType);
        }
        mController->UnregisterController(mRelease, &listener);
    });
}

// Three of the nine types reach the host: 2 and 13 as a bare "perform", 10 with a gesture opened
// and closed around it. Type 6 is the one that is refused and not stored; the others are stored
// without the host being told.
INSTANTIATE_TEST_SUITE_P(
    Types, EditTypeTest,
    ::testing::Values(EditCase { "Host", 0, true, true, {} },
                      EditCase { "StateRestore", 1, true, true, {} },
                      EditCase { "Shell", 2, true, true, { "perform" } },
                      EditCase { "Engine", 3, true, true, {} },
                      EditCase { "PresetLoad", 4, true, true, {} },
                      EditCase { "LearntController", 5, true, true, {} },
                      EditCase { "DisplayOnly", 6, false, false, {} },
                      EditCase { "Gesture", 10, true, true, { "begin", "perform", "end" } },
                      EditCase { "Editor", kEditorChange, true, true, { "perform" } }),
    [](const auto& info) { return std::string(info.param.mName); });

TEST_F(ParamManagerTest, RefusedGestureEditOnlyOpensAndClosesTheGesture)
{
    RunOnMessageThread([&] {
        const uint8_t bytes[4] = { 1, 2, 3, 4 };
        // Raw bytes are no value for this parameter, so the edit is refused after its gesture has
        // been opened. The end must still follow, or the host would be left with an open gesture;
        // no "perform" may stand between the two.
        EXPECT_FALSE(mController->SetParamValue(10, mRelease, ParamValue(bytes, sizeof(bytes))));
        EXPECT_EQ(mHandler.mCalls, (std::vector<Call> { { "begin", mRelease, 0.0 }, { "end", mRelease, 0.0 } }));
    });
}

TEST_F(ParamManagerTest, UnchangedValueIsSentOnlyBySetParamValue)
{
    RunOnMessageThread([&] {
        const ParamValue current(Value(mVolume));
        // True although nothing is sent: a value that is already in place counts as success on
        // this path.
        EXPECT_TRUE(mController->SetParamValueFromAnyThread(kEditorChange, mVolume, current));
        EXPECT_TRUE(mHandler.mCalls.empty());
        // False here means that the value has the wrong kind, which keeps it apart from the
        // unchanged case above.
        EXPECT_FALSE(mController->SetParamValueFromAnyThread(kEditorChange, mVolume, ParamValue("ab", 2)));
        // The same value through SetParamValue does go out, so exactly one "perform" is expected.
        EXPECT_TRUE(mController->SetParamValue(kEditorChange, mVolume, current));
        EXPECT_EQ(mHandler.Of("perform").size(), 1u);
    });
}

TEST_F(ParamManagerTest, UnknownIdsAreRefusedOrThrown)
{
    RunOnMessageThread([&] {
        // An unknown id makes an edit return false, while asking for the parameter object itself
        // throws, as there is no object to refer to.
        EXPECT_FALSE(mController->SetParamValue(kEditorChange, 0xFFFFFFFFu, ParamValue(0.5f)));
        EXPECT_FALSE(mController->SetParamValue(kEditorChange, 999999u, ParamValue(0.5f)));
        EXPECT_THROW(mController->GetParamInterface(999999u), std::out_of_range);
        EXPECT_THROW(mController->GetParamInterface(0xFFFFFFFFu), std::out_of_range);
    });
}

TEST_F(ParamManagerTest, EveryHostGestureIsEndedByItsOwnEnd)
{
    RunOnMessageThread([&] {
        // Open gestures are remembered in order: after this volume is open, after the next
        // successful begin volume and release. Ending release makes volume the edited one again,
        // and ending volume leaves none, reported as -1.
        EXPECT_TRUE(mController->BeginEdit(mVolume));
        EXPECT_FALSE(mController->BeginEdit(mVolume)); // already open
        // An editor moving two parameters at once: logged, and the newest is the edited one.
        EXPECT_TRUE(mController->BeginEdit(mRelease));
        EXPECT_EQ(mController->GetEditedParamId(), static_cast<int32_t>(mRelease));
        EXPECT_TRUE(mController->EndEdit(mRelease));
        EXPECT_EQ(mController->GetEditedParamId(), static_cast<int32_t>(mVolume));
        // The first gesture is still open in the host, and its end reaches it.
        EXPECT_TRUE(mController->EndEdit(mVolume));
        EXPECT_EQ(mController->GetEditedParamId(), -1);
        EXPECT_FALSE(mController->EndEdit(mVolume)); // none open
        // An internal parameter gets no host gesture, so this is refused and leaves no call.
        EXPECT_FALSE(mController->BeginEdit(Corvell::WrapperLib::kInternalParamIdBit | 1u));
        // Seven begin and end calls were made above and four reach the host. The refused ones must
        // not, or the host would count begins and ends that do not pair up.
        EXPECT_EQ(mHandler.mCalls, (std::vector<Call> { { "begin", mVolume, 0.0 }, { "begin", mRelease, 0.0 },
                                                        { "end", mRelease, 0.0 }, { "end", mVolume, 0.0 } }));
    });
}

TEST_F(ParamManagerTest, QuickEditorEditsMergeIntoOneUndoStep)
{
    RunOnMessageThread([&] {
        // Well past the quiet seconds of a fresh history.
        int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                          std::chrono::steady_clock::now().time_since_epoch()).count() + 10'000'000'000;
        // The clock reads a local variable by reference, so the test can move time forward without
        // waiting. Times are in nanoseconds.
        mController->SetUndoClock([&now] { return now; });
        auto& undo = mController->GetUndoHistory();
        // The count is compared relative to this one, since starting the controller may already
        // have left transactions behind.
        const int64_t transactions = undo.GetTransactionCount();
        const float before = Value(mRelease);
        mController->SetParamValue(kEditorChange, mRelease, ParamValue(0.6f));
        now += 50'000'000; // 50 ms later
        mController->SetParamValue(kEditorChange, mRelease, ParamValue(0.7f));
        // 50 ms apart, the edits to 0.6 and 0.7 share one transaction. The next edit comes 500 ms
        // later and opens a second.
        EXPECT_EQ(undo.GetTransactionCount(), transactions + 1);
        now += 500'000'000; // a separate edit
        mController->SetParamValue(kEditorChange, mRelease, ParamValue(0.9f));
        EXPECT_EQ(undo.GetTransactionCount(), transactions + 2);
        // The engine's and the host's own values are not steps.
        now += 500'000'000;
        // A host value of 0.1 now covers the 0.9, without adding a step to the history.
        mController->SetParamValue(0, mRelease, ParamValue(0.1f));
        EXPECT_EQ(undo.GetTransactionCount(), transactions + 2);
        now += 500'000'000;
        EXPECT_TRUE(undo.Undo());
        // The first undo takes back the step to 0.9 and restores the value before it, 0.7,
        // although the host had since set 0.1.
        EXPECT_FLOAT_EQ(Value(mRelease), 0.7f);
        now += 500'000'000;
        EXPECT_TRUE(undo.Undo());
        // The second undo goes straight to the starting value and skips 0.6, because 0.6 and 0.7
        // were merged.
        EXPECT_FLOAT_EQ(Value(mRelease), before);
        // Must happen before now goes out of scope, as the controller outlives this lambda and
        // would read a dead variable.
        mController->SetUndoClock(nullptr);
    });
}

TEST_F(ParamManagerTest, RelativeChangeOfAListMovesOneItem)
{
    RunOnMessageThread([&] {
        const int items = mController->GetParamDescriptor(mWaveform).GetNbItems();
        // With a single item there would be no second position to step to.
        ASSERT_GT(items, 1);
        mController->SetParamValue(kEditorChange, mWaveform, ParamValue(0.0f));
        mController->ApplyRelativeParamChange(mWaveform, { 1, 0.0f });
        // One step is one item's share of the range: with 4 items, for example, it would move 0 to
        // 0.25.
        EXPECT_NEAR(Value(mWaveform), 1.0f / static_cast<float>(items), 1e-6f);
        mController->ApplyRelativeParamChange(mWaveform, { -1, 0.0f });
        // One step up and two down would land below zero, so the second step down must stop at 0.
        mController->ApplyRelativeParamChange(mWaveform, { -1, 0.0f });
        EXPECT_FLOAT_EQ(Value(mWaveform), 0.0f); // clamped
        mController->SetParamValue(kEditorChange, mVolume, ParamValue(0.5f));
        mController->ApplyRelativeParamChange(mVolume, { 2, 0.0f });
        // A parameter that is not a list moves in steps of 1/127, so two steps take 0.5 to about
        // 0.5157.
        EXPECT_NEAR(Value(mVolume), 0.5f + 2.0f / 127.0f, 1e-5f);
    });
}

TEST_F(ParamManagerTest, FiveTickEncoderStepsOncePerDetent)
{
    RunOnMessageThread([&] {
        // With this name, five ticks make one step. Ticks that do not fill a step are kept between
        // calls, which the loops below rely on.
        mController->SetCurrentControllerName("Quillo mkII");
        int32_t steps = 0;
        for (int i = 0; i < 4; ++i)
            steps += mController->ScaleEncoderSteps(1).mSteps;
        EXPECT_EQ(steps, 0);
        // The fifth tick completes the step and uses up the four collected before it.
        EXPECT_EQ(mController->ScaleEncoderSteps(1).mSteps, 1);
        // Four ticks back are one short of a step. The single tick forward after them changes
        // direction and must give no step either.
        for (int i = 0; i < 4; ++i)
            steps += mController->ScaleEncoderSteps(-1).mSteps;
        EXPECT_EQ(mController->ScaleEncoderSteps(1).mSteps, 0); // the turn-back dropped the fifths
        mController->SetCurrentControllerName("Other");
        // Under another name nothing is collected: 7 ticks at once give one step, and -7 gives one
        // step back. The direction counts, not the amount.
        EXPECT_EQ(mController->ScaleEncoderSteps(7).mSteps, 1);
        EXPECT_EQ(mController->ScaleEncoderSteps(-7).mSteps, -1);
    });
}

TEST_F(ParamManagerTest, ControllerValuesBecomeSteps)
{
    RunOnMessageThread([&] {
        mController->SetCurrentControllerName("Generic MIDI Controller");
        // The last values are kept per id for the whole process: a repeated run needs an id
        // that has not been seen yet.
        static uint32_t freshId = mVolume + 500000;
        // The calls below depend on each other: each one is compared with the value the previous
        // call left for this id.
        const uint32_t knob = ++freshId;
        EXPECT_EQ(mController->ControllerValueToSteps(knob, 0.3f).mSteps, 0); // first value
        // The size of the move does not matter: 0.1 up gives 1 and 0.2 down gives -1.
        EXPECT_EQ(mController->ControllerValueToSteps(knob, 0.4f).mSteps, 1);
        EXPECT_EQ(mController->ControllerValueToSteps(knob, 0.2f).mSteps, -1);
        EXPECT_EQ(mController->ControllerValueToSteps(knob, 0.2f).mSteps, -1); // equal, low half
        mController->SetCurrentControllerName("Relative Encoder");
        // For a relative encoder 64/127 is the rest position and gives no step; 0.0 gives none
        // either. 66/127 lies two above rest but still makes a single step. No earlier value is
        // needed, so a real parameter can be used.
        EXPECT_EQ(mController->ControllerValueToSteps(mRelease, 64.0f / 127.0f).mSteps, 0);
        EXPECT_EQ(mController->ControllerValueToSteps(mRelease, 0.0f).mSteps, 0);
        EXPECT_EQ(mController->ControllerValueToSteps(mRelease, 66.0f / 127.0f).mSteps, 1);
        // 0.503937 is 64/127, the rest position, written back into the parameter itself.
        EXPECT_NEAR(Value(mRelease), 0.503937f, 1e-6f); // the encoder is put back at rest
    });
}

} // namespace

namespace
{

// A listener that edits another parameter whenever the host changes its own.
struct FollowingListener : public Corvell::WrapperLib::IParamListener
{
    void ParamChangedNotification(uint32_t, const ParamValue& value, uint32_t changeSource) override
    {
        // Reacts to host changes alone, so edits from other sources do not set off the follower.
        if (changeSource == Corvell::WrapperLib::ChangeSource::kHost && value.IsFloat())
        {
            // Read during the notification, because the id is back at -1 once the host's call has
            // returned.
            mSeenAutomation = mController->GetParamIdAutomation();
            mController->SetParamValue(kEditorChange, mFollower, ParamValue(1.0f - value.GetFloat()));
        }
    }
    BaseController* mController = nullptr;
    uint32_t mFollower = 0;
    // Starts at -2 so that a listener that was not called can be told from one that saw -1, no
    // automation.
    int32_t mSeenAutomation = -2;
};

TEST_F(ParamManagerTest, EditsCausedByHostAutomationReachTheHost)
{
    RunOnMessageThread([&] {
        FollowingListener listener;
        listener.mController = mController;
        listener.mFollower = mRelease;
        mController->RegisterController(mVolume, &listener);
        // The host's own entry point for a parameter change. The listener runs inside this call,
        // so its edit of release is finished by the time the call returns: 1 - 0.25 gives 0.75.
        EXPECT_EQ(mInstance->mController->setParamNormalized(mVolume, 0.25), kResultOk);
        EXPECT_EQ(listener.mSeenAutomation, static_cast<int32_t>(mVolume));
        EXPECT_FLOAT_EQ(Value(mRelease), 0.75f);
        // Only the follower is told to the host: the host's own change is not echoed.
        EXPECT_EQ(mHandler.Of("perform"), (std::vector<Call> { { "perform", mRelease, static_cast<double>(0.75f) } }));
        EXPECT_EQ(mController->GetParamIdAutomation(), -1);
        mController->UnregisterController(mVolume, &listener);
    });
}

TEST_F(ParamManagerTest, ListenerMovesBetweenIds)
{
    RunOnMessageThread([&] {
        ThreadRecordingListener listener;
        mController->RegisterController(mVolume, &listener);
        // One call takes the listener off volume and puts it on release. The two edits that follow
        // check both halves: silence on the old id, one notification on the new one.
        mController->ChangeRegisteredController(&listener, mVolume, mRelease);
        mController->SetParamValue(kEditorChange, mVolume, ParamValue(0.1f));
        EXPECT_TRUE(listener.mValues.empty());
        mController->SetParamValue(kEditorChange, mRelease, ParamValue(0.15f));
        ASSERT_EQ(listener.mValues.size(), 1u);
        EXPECT_FLOAT_EQ(listener.mValues[0], 0.15f);
        // Unknown ids are logged and change nothing.
        mController->UnregisterController(999999u, &listener);
        mController->UnregisterController(mRelease, &listener);
        mController->SetParamValue(kEditorChange, mRelease, ParamValue(0.2f));
        // Still the one entry from 0.15: after the listener was taken off release, the edit to 0.2
        // no longer reaches it.
        EXPECT_EQ(listener.mValues.size(), 1u);
    });
}

} // namespace
