// The standalone application's link: notifications queued until it listens, the MIDI port
// set-up sent at attach, and the application's notifications to the controller.

#include "tests/talvor/controller/RunOnMessageThread.h"
#include "tests/wrapperlib/VST3/ReservedParamControllerFixture.h"

#include "jucecorvelllib/src/Utils/StandaloneHostNotifier.h"
#include "wrapperlib/src/Midi/OutputMidiManager.h"
#include "wrapperlib/src/Params/GlobalParamId.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

using namespace Corvell::WrapperLib;
using Corvell::JuceCorvellLib::IStandaloneApplicationListener;
using Corvell::JuceCorvellLib::StandaloneHostNotifier;
using namespace KeystrandTest;

namespace
{

// Tests both directions of the link between the controller and the standalone application.
// Messages sent to the application are recorded as a kind and a copied payload. The notifier tests
// show that a queued message waits for a listener, one per kind, while a direct one is delivered
// at once or reported as lost. The controller tests either attach the recording application and
// compare what arrives, or feed notifications in and check parameters, the console object or the
// close calls. MIDI options and port names must be set before the attach, because the port
// messages go out at that moment.
struct Received
{
    int32_t mKind;
    std::vector<uint8_t> mPayload;

    // Reads up to the first zero byte, so a text payload must include its terminator. An empty
    // payload is answered separately, as its data pointer may be null.
    std::string Text() const { return mPayload.empty() ? std::string() : std::string(reinterpret_cast<const char*>(mPayload.data())); }
};

class RecordingApplication : public IStandaloneApplicationListener
{
public:
    // Copies the bytes because the record is read after the call has returned. A null pointer
    // gives an empty payload.
    void OnPluginNotification(int32_t kind, const void* data, size_t size) override
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        mReceived.push_back({ kind, bytes != nullptr ? std::vector<uint8_t>(bytes, bytes + size) : std::vector<uint8_t>() });
    }
    // Keeps the order of arrival, so one comparison checks both the number and the sequence of
    // messages.
    std::vector<int32_t> Kinds() const
    {
        std::vector<int32_t> kinds;
        for (const Received& r : mReceived)
            kinds.push_back(r.mKind);
        return kinds;
    }
    std::vector<Received> mReceived;
};

TEST(StandaloneHostNotifierTest, QueuedUntilAttachedOnePerKindThenInOrder)
{
    StandaloneHostNotifier notifier;
    const uint8_t first = 1;
    const uint8_t second = 2;
    notifier.SendQueued(4, &first, 1);
    notifier.SendQueued(4, &second, 1); // replaces the earlier one of its kind
    // Size 4 covers the three letters and the written zero, which Text needs to find the end.
    notifier.SendQueued(6, "Out\0", 4);
    EXPECT_FALSE(notifier.SendDirect(1, "In\0", 3)); // lost: nobody listens
    EXPECT_EQ(notifier.GetQueuedCount(), 2u);

    RecordingApplication application;
    notifier.NotifyListeners(&application);
    EXPECT_EQ(notifier.GetQueuedCount(), 0u);
    // Three queued messages arrive as two: kind 4 with the later payload 2, then kind 6.
    ASSERT_EQ(application.mReceived.size(), 2u);
    EXPECT_EQ(application.mReceived[0].mKind, 4);
    EXPECT_EQ(application.mReceived[0].mPayload, std::vector<uint8_t>{ 2 });
    EXPECT_EQ(application.mReceived[1].Text(), "Out");

    // Once somebody listens, queued and direct messages are both delivered during the call, so
    // they interleave in call order after the 4 and 6 from the attach.
    EXPECT_TRUE(notifier.SendDirect(1, "A\0", 2));
    notifier.SendQueued(2, "B\0", 2);
    EXPECT_TRUE(notifier.SendDirect(1, "C\0", 2));
    EXPECT_EQ(application.Kinds(), (std::vector<int32_t>{ 4, 6, 1, 2, 1 }));
}

TEST(StandaloneHostNotifierTest, DetachedListenerHearsNothingMore)
{
    StandaloneHostNotifier notifier;
    RecordingApplication application;
    notifier.NotifyListeners(&application);
    // A null payload of size 0 is still a message; it is the one entry the first application is
    // left with.
    notifier.SendQueued(4, nullptr, 0);
    // Passing null detaches. Kind 5 then waits in the queue, whereas the direct kind 1 is dropped
    // and never reaches the next listener.
    notifier.NotifyListeners(nullptr);
    notifier.SendQueued(5, "X\0", 2);
    EXPECT_FALSE(notifier.SendDirect(1, "Y\0", 2));
    EXPECT_EQ(application.mReceived.size(), 1u);

    // The one queued meanwhile goes to whoever attaches next.
    RecordingApplication next;
    notifier.NotifyListeners(&next);
    ASSERT_EQ(next.mReceived.size(), 1u);
    EXPECT_EQ(next.mReceived[0].mKind, 5);
    EXPECT_EQ(application.mReceived.size(), 1u);
}

//==============================================================================

class FakeOutputMidi : public OutputMidiManager
{
public:
    bool IsKnownController(const std::string& deviceName) override { return deviceName == mKnownDevice; }
    std::string GetCurrentControllerName() const override { return mCurrentName; }
    std::string GetCurrentInputPortName() const override { return mInputPort; }
    std::string GetCurrentOutputPortName() const override { return mOutputPort; }
    // Leaves a trace of each call, so a test can tell for which devices the close actions were
    // requested.
    bool RunOnCloseActions(const std::string& deviceName) override
    {
        mClosed.push_back(deviceName);
        return true;
    }

    std::string mKnownDevice;
    std::string mCurrentName;
    std::string mInputPort;
    std::string mOutputPort;
    std::vector<std::string> mClosed;
};

class StandaloneController : public BareController
{
public:
    OutputMidiManager* GetOutputMidiManager() const noexcept override { return mMidi; }
    OutputMidiManager* mMidi = nullptr;
};

constexpr int32_t kStandaloneKey = 9401;

// Adds the descriptors once per process. Tempo has index 0 and sync index 1, the same indices the
// tempo test passes to MakeVstParamId, so the two places must change together.
void RegisterStandaloneInstrument()
{
    static bool done = false;
    if (done || !RegisterInstrument(kStandaloneKey))
        return;
    done = true;
    auto& table = *FindInstrumentParamDesc(kStandaloneKey);
    ParameterDescriptor& tempo = AddVstDescriptor(table, "StandaloneTempo", 0);
    // Both defaults are 0, so the tempo of 0.25 and the sync of 1 sent later show up as real
    // changes.
    tempo.mDefaultValue = ParamValue(0.0f);
    ParameterDescriptor& sync = AddVstDescriptor(table, "StandaloneTempoExternalSync", 1);
    sync.mDefaultValue = ParamValue(0.0f);
}

class StandaloneControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterStandaloneInstrument();
        mController = new StandaloneController();
        mController->mMidi = &mMidi;
    }
    // The fixture's members are destroyed after TearDown, so the manager and the application are
    // still there while the controller is released.
    void TearDown() override { mController->release(); }

    // Stores the options first, since the controller reads them while NotifyListeners runs. The
    // result is a copy of everything the application has recorded so far, so a test that attaches
    // repeatedly has to clear the record in between.
    std::vector<Received> Attach(StandaloneMidiOptions options)
    {
        mMidi.SetStandaloneOptions(std::move(options));
        mController->NotifyListeners(&mApplication);
        return mApplication.mReceived;
    }

    FakeOutputMidi mMidi;
    StandaloneController* mController = nullptr;
    RecordingApplication mApplication;
};

TEST_F(StandaloneControllerTest, AttachSendsExclusionsEnableAndOpenAllFlags)
{
    StandaloneMidiOptions options;
    options.mExcludedMidiInputs = { "Bad In" };
    // The empty name is not skipped: it arrives as received[2], of kind 6 and with no payload, not
    // even a zero byte.
    options.mExcludedMidiOutputs = { "Bad Out", "" };
    options.mEnableMidiOutput = true;
    options.mOpenAllInputs = true;
    options.mMidiInputs = { "Ignored" };
    options.mMidiOutputs = { "Synth Out" };
    const auto received = Attach(options);
    // One excluded input, two excluded outputs, the output enable, the pair of flags and one
    // output name make six. The listed input adds none because all inputs are to be opened.
    ASSERT_EQ(received.size(), 6u);
    EXPECT_EQ(received[0].mKind, 5);
    EXPECT_EQ(received[0].Text(), "Bad In");
    EXPECT_EQ(received[0].mPayload.size(), 7u); // the text and its zero
    EXPECT_EQ(received[1].Text(), "Bad Out");
    EXPECT_EQ(received[2].mKind, 6);
    EXPECT_TRUE(received[2].mPayload.empty());
    EXPECT_EQ(received[3].mKind, 4);
    EXPECT_EQ(received[3].mPayload, std::vector<uint8_t>{ 1 });
    EXPECT_EQ(received[4].mKind, 8);
    EXPECT_EQ(received[4].mPayload, (std::vector<uint8_t>{ 1, 0 }));
    // Every input is open: no input names at all.
    EXPECT_EQ(received[5].mKind, 2);
    EXPECT_EQ(received[5].Text(), "Synth Out");
}

TEST_F(StandaloneControllerTest, CurrentControllerPortsWhenNoInputsListed)
{
    struct Case
    {
        const char* mInput;
        const char* mOutput;
        std::vector<std::string> mExpected;
    };
    // With no inputs listed, the ports of the current controller are sent, input first. Equal
    // names are sent once and an empty name is left out: Keys twice gives one message, Keys In and
    // Keys Out give two, and two empty names give none.
    const Case cases[] = {
        { "Keys", "Keys", { "Keys" } },
        { "Keys In", "Keys Out", { "Keys In", "Keys Out" } },
        { "", "Keys Out", { "Keys Out" } },
        { "", "", {} },
    };
    for (const Case& c : cases)
    {
        // Clearing the record and detaching make the next Attach a new one that reports its own
        // messages alone.
        mApplication.mReceived.clear();
        mController->NotifyListeners(nullptr);
        mMidi.mInputPort = c.mInput;
        mMidi.mOutputPort = c.mOutput;
        std::vector<std::string> names;
        // Default options produce no exclusion, enable or flag messages, so whatever arrives must
        // be a port name of kind 1.
        for (const Received& r : Attach({}))
        {
            EXPECT_EQ(r.mKind, 1);
            names.push_back(r.Text());
        }
        EXPECT_EQ(names, c.mExpected) << c.mInput << " / " << c.mOutput;
    }
}

TEST_F(StandaloneControllerTest, TempoAndSyncFollowAndRepeatsWriteNothing)
{
    RunOnMessageThread([&] {
        mController->LoadSlot(0, kStandaloneKey);
        const uint32_t tempoId = MakeVstParamId(0, 0);
        const uint32_t syncId = MakeVstParamId(0, 1);
        ASSERT_TRUE(mController->GetReservedParamId(19, 0).has_value());
        // Four bytes of float tempo followed by one byte for the sync flag. The tempo is copied in
        // with memcpy because a byte array need not be aligned for a float.
        uint8_t payload[5] = {};
        const float tempo = 0.25f; // the plain unit of a linear 0..1 descriptor
        std::memcpy(payload, &tempo, sizeof(tempo));
        payload[4] = 1;
        mController->OnStandaloneHostNotification(3, payload);
        // The expected value comes from the descriptor's own mapping, so the check does not depend
        // on its range.
        EXPECT_FLOAT_EQ(mController->GetParamNormalizedValue(tempoId),
                        mController->GetParamDescriptor(tempoId).MappedToNormalized(0.25f));
        EXPECT_FLOAT_EQ(mController->GetParamNormalizedValue(syncId), 1.0f);

        // A repeat writes nothing: a different object value is left alone.
        mController->FindParamInSlot(syncId, mController->GetSlotLookup(0))->SetValueAndNotify(ParamValue(1.0f), 2, false);
        mController->OnStandaloneHostNotification(3, payload);
        EXPECT_FLOAT_EQ(mController->GetParamNormalizedValue(syncId), 1.0f);
        // Only the flag byte differs now; the tempo stays at 0.25, and sync alone must follow to
        // 0.
        payload[4] = 0;
        mController->OnStandaloneHostNotification(3, payload);
        EXPECT_FLOAT_EQ(mController->GetParamNormalizedValue(syncId), 0.0f);
    });
}

TEST_F(StandaloneControllerTest, SecondConsoleReplacesTheFirst)
{
    mController->OnStandaloneHostNotification(2, nullptr);
    const RemoteController* first = mController->GetRemoteController();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetServiceName(), "Keystrand.control");
    // This call replaces the console object, so from here on the pointer in first is good for the
    // comparison below and must not be dereferenced.
    mController->OnStandaloneHostNotification(2, nullptr);
    ASSERT_NE(mController->GetRemoteController(), nullptr);
    EXPECT_NE(mController->GetRemoteController(), first);
}

TEST_F(StandaloneControllerTest, DeviceClosedRunsOnCloseOnlyForANamedDevice)
{
    mController->OnStandaloneHostNotification(1, nullptr);
    mController->OnStandaloneHostNotification(1, "");
    mController->OnStandaloneHostNotification(1, "Keys In");
    mController->OnStandaloneHostNotification(99, "Keys In");
    // One of the four calls leaves an entry: the null and the empty name are dropped, and the
    // unknown kind 99 is ignored even though it names a device.
    EXPECT_EQ(mMidi.mClosed, std::vector<std::string>{ "Keys In" });
}

} // namespace
