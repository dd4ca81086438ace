#include "wrapperlib/src/Midi/OutputMidiManager.h"
#include "MidiTestDoubles.h"

#include "basictools/stlutils/CException.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace Corvell::WrapperLib;
using MidiTest::FakeDevices;

namespace
{

constexpr auto kNoThread = OutputMidiManager::SenderThread::kNone;

class FakeHost : public IOutputMidiHost
{
public:
    int32_t GetAutomatedParamId() const override { return mAutomated; }
    std::optional<ParamValue> GetParamValue(int32_t) const override { return ParamValue(1.0f); }
    std::optional<ControllerParamInfo> GetParamInfo(int32_t) const override { return ControllerParamInfo {}; }
    std::string GetStoredControllerName() const override { return mStored; }
    void StoreControllerName(const std::string& name) override { mStored = name; }
    void ListenToParam(int32_t id, IParamListener*) override { mListened.push_back(id); }
    int32_t GetAssignedParam(int32_t control) const override { return control == 7 ? 1 : -1; }
    void SetAssignmentState(int32_t control, int32_t, int32_t state) override { mStates[control] = state; }
    void OnControllerSelected(const ControllerDefinition&) override { ++mSelections; }

    int32_t mAutomated = -1;
    std::string mStored;
    std::vector<int32_t> mListened;
    std::map<int32_t, int32_t> mStates;
    int mSelections = 0;
};

ControllerDefinition Definition(const std::string& name, std::vector<std::string> outputs, bool substring = false)
{
    ControllerDefinition definition;
    definition.mName = name;
    definition.mOutputNames = outputs;
    definition.mInputNames = outputs;
    definition.mMatchSubstring = substring;
    definition.mSleepBetweenMessages = false;
    return definition;
}

uint32_t Resolve(const std::string& name)
{
    return name == "Volume" ? 1u : name == "Pan" ? 2u : 0xFFFFFFFFu;
}

} // namespace

TEST(OutputMidiManager, AudioQueuesRefuseWhenFullAndCount)
{
    OutputMidiManager manager(nullptr, std::make_shared<FakeDevices>(std::vector<std::string> {}), kNoThread);
    EXPECT_FALSE(manager.HasPendingOutput());
    for (size_t i = 0; i < 512; ++i)
    {
        ASSERT_TRUE(manager.AddParameterPacketOnAudioMidiOutputQueue({ static_cast<int32_t>(i), 0.5f, 0 }));
        ASSERT_TRUE(manager.AddMidiNoteOnAudioMidiOutputQueue({}));
    }
    EXPECT_FALSE(manager.AddParameterPacketOnAudioMidiOutputQueue({ 1, 0.5f, 0 }));
    EXPECT_FALSE(manager.AddMidiNoteOnAudioMidiOutputQueue({}));
    EXPECT_EQ(manager.GetDroppedCount(), 2u);
    EXPECT_TRUE(manager.HasPendingOutput());

    OutputMidiParamPacket packet;
    ASSERT_TRUE(manager.PopParameterPacket(packet));
    EXPECT_EQ(packet.mGlobalId, 0);
    EXPECT_TRUE(manager.AddParameterPacketOnAudioMidiOutputQueue({ 1, 0.5f, 0 }));
}

TEST(OutputMidiManager, AllNotesOffIsARequestForTheSender)
{
    OutputMidiManager manager(nullptr, std::make_shared<FakeDevices>(std::vector<std::string> {}), kNoThread);
    manager.SendAllNotesOffOnAudioMidiOutputQueue();
    manager.SendAllNotesOffOnAudioMidiOutputQueue();
    EXPECT_TRUE(manager.HasPendingOutput());
    EXPECT_EQ(manager.TakeAllNotesOffRequests(), 2u);
    EXPECT_FALSE(manager.HasPendingOutput());
}

TEST(OutputMidiManager, DefaultsAndSettings)
{
    OutputMidiManager manager(nullptr, std::make_shared<FakeDevices>(std::vector<std::string> {}), kNoThread);
    EXPECT_FALSE(manager.IsOutputOpen());
    EXPECT_EQ(manager.GetMode(), 0);
    EXPECT_EQ(manager.GetRpnValueEncoding(), 1);
    manager.SetMode(OutputMidiManager::kModeFollowsInstrument);
    EXPECT_EQ(manager.GetMode(), OutputMidiManager::kModeFollowsInstrument);
}

TEST(OutputMidiManager, SenderThreadDrainsForwardsAndStops)
{
    juce::MessageManager::getInstance();
    auto devices = std::make_shared<FakeDevices>(std::vector<std::string> { "Keys" });
    OutputMidiManager manager(nullptr, devices);
    std::string input, output;
    ASSERT_TRUE(manager.SetCurrentController(Definition("K", { "Keys" }), devices->mNames, input, output));
    ASSERT_TRUE(manager.IsOutputOpen());

    // Engine output values are drained without output; notes and all-notes-off go out.
    for (int i = 0; i < 100; ++i)
        manager.AddParameterPacketOnAudioMidiOutputQueue({ 1, 0.5f, 0 });
    Corvell::Processor::MIDIPacket note;
    note.status = 0x90;
    note.data1 = 60;
    note.data2 = 0xFF;
    manager.AddMidiNoteOnAudioMidiOutputQueue(note);
    manager.SendAllNotesOffOnAudioMidiOutputQueue();
    manager.Wake();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (manager.HasPendingOutput() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(manager.HasPendingOutput());
    EXPECT_EQ(devices->mLastPort->Sent(), (std::vector<std::string> { "90 3C 7F", "B0 7B 00", "B1 7B 00" }));
}

TEST(OutputMidiManager, ParameterChangesRunActions)
{
    juce::MessageManager::getInstance();
    auto devices = std::make_shared<FakeDevices>(std::vector<std::string> { "Keys" });
    FakeHost host;
    OutputMidiManager manager(&host, devices, kNoThread);
    ControllerDefinition definition = Definition("K", { "Keys" });
    ControllerAction action;
    action.mType = kActionSetValue;
    action.mItemId = 3;
    action.mOnlyIfChanged = true;
    action.mParamId = 1;
    definition.mParamActions.emplace(1, action);
    manager.SetControllers({ definition });
    std::string input, output;
    ASSERT_TRUE(manager.SetCurrentController(manager.FindController("K"), devices->mNames, input, output));
    EXPECT_EQ(host.mStored, "K");
    auto port = devices->mLastPort;

    manager.ParamChangedNotification(1, ParamValue(1.0f), 2);
    manager.ParamChangedNotification(1, ParamValue(1.0f), 2);   // unchanged: not sent again
    manager.ParamChangedNotification(1, ParamValue(0.0f), 0);   // host origin: ignored
    manager.ParamChangedNotification(1, ParamValue(0.0f), 6);   // ignored origin
    EXPECT_EQ(port->Sent(), (std::vector<std::string> { "F0 00 21 7D 02 02 03 03 7F F7" }));

    // A learned-CC change is not echoed, and holds other changes back for 50 ms.
    manager.ParamChangedNotification(1, ParamValue(0.25f), 5);
    manager.ParamChangedNotification(1, ParamValue(0.5f), 2);
    EXPECT_EQ(port->Sent().size(), 1u);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    manager.ParamChangedNotification(1, ParamValue(0.5f), 2);
    EXPECT_EQ(port->Sent().size(), 2u);

    host.mAutomated = 1;
    manager.ParamChangedNotification(1, ParamValue(0.75f), 2);
    EXPECT_EQ(port->Sent().size(), 2u);
}

TEST(OutputMidiManager, AsyncActionSendsTheLastValueOnce)
{
    juce::MessageManager::getInstance();
    auto devices = std::make_shared<FakeDevices>(std::vector<std::string> { "Keys" });
    OutputMidiManager manager(nullptr, devices, kNoThread);
    ControllerDefinition definition = Definition("K", { "Keys" });
    ControllerAction action;
    action.mType = kActionSetLed;
    action.mItemId = 1;
    action.mAsync = true;
    action.mParamId = 1;
    definition.mParamActions.emplace(1, action);
    manager.SetControllers({ definition });
    std::string input, output;
    manager.SetCurrentController(manager.FindController("K"), devices->mNames, input, output);
    for (float v : { 1.0f, 0.0f, 1.0f })
        manager.ParamChangedNotification(1, ParamValue(v), 2);
    EXPECT_TRUE(manager.IsTimerRunning());
    EXPECT_TRUE(devices->mLastPort->Sent().empty());
    manager.timerCallback();
    EXPECT_EQ(devices->mLastPort->Sent(), (std::vector<std::string> { "F0 00 21 7D 02 08 03 01 7F F7" }));
}

TEST(OutputMidiManager, SelectionByDeviceAndByName)
{
    juce::MessageManager::getInstance();
    struct Case
    {
        const char* mName;
        std::vector<std::string> mDevices;
        ControllerDefinition mDefinition;
        bool mResult;
        int mOpened;
    };
    const Case cases[] = {
        { "ExactName", { "Other", "Keys" }, Definition("K", { "Keys" }), true, 1 },
        { "LaterMatchWins", { "Keys A", "Keys B" }, Definition("K", { "Keys" }, true), true, 1 },
        { "TwinNamesOpenTheFirst", { "Keys", "Keys" }, Definition("K", { "Keys" }), true, 0 },
        { "NoDevice", { "Other" }, Definition("K", { "Keys" }), false, -2 },
        { "NoOutputWanted", { "Keys" }, [] { auto d = Definition("K", { "Keys" }); d.mOpenOutput = false; return d; }(), false, -2 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        auto devices = std::make_shared<FakeDevices>(c.mDevices);
        FakeHost host;
        OutputMidiManager manager(&host, devices, kNoThread);
        std::string input, output;
        EXPECT_EQ(manager.SetCurrentController(c.mDefinition, c.mDevices, input, output), c.mResult);
        EXPECT_EQ(devices->mOpened.empty() ? -2 : devices->mOpened.back(), c.mOpened);
        EXPECT_EQ(host.mStored, "K");
    }

    // By input device: the substring definition's output is the first device containing it.
    auto devices = std::make_shared<FakeDevices>(std::vector<std::string> { "Pads In MIDI 1", "Pads Port 2" });
    FakeHost host;
    OutputMidiManager manager(&host, devices, kNoThread);
    EXPECT_TRUE(manager.LoadMIDIControllers(std::string(KEYSTRAND_TEST_FIXTURES) + "/main.prefmidi.xml", &Resolve));
    EXPECT_EQ(manager.GetCurrentControllerName(), "Placeholder");
    EXPECT_FALSE(manager.SelectControllerForInputDevice("Unknown"));
    EXPECT_TRUE(manager.SelectControllerForInputDevice("Pads In MIDI 1"));
    EXPECT_EQ(manager.GetCurrentControllerName(), "Pads");
    EXPECT_EQ(manager.GetCurrentOutputPortName(), "Pads Port 2");
    EXPECT_TRUE(manager.IsOutputOpen());
    EXPECT_EQ(devices->mOpened.back(), 1);
    EXPECT_NE(manager.FindControllerByDeviceName("Pads In MIDI 1"), nullptr);

    std::vector<std::string> connected;
    manager.ListConnectedControllers(connected);
    EXPECT_EQ(connected, (std::vector<std::string> { "Pads" }));

    EXPECT_TRUE(manager.SaveControllerState("Keys"));
    EXPECT_EQ(manager.GetCurrentControllerName(), "Keys");
    EXPECT_FALSE(manager.IsOutputOpen());
    EXPECT_FALSE(manager.SaveControllerState("Nobody"));
}

TEST(OutputMidiManager, BindsControlActionsAndAddsRpnActions)
{
    juce::MessageManager::getInstance();
    auto devices = std::make_shared<FakeDevices>(std::vector<std::string> {});
    FakeHost host;
    OutputMidiManager manager(&host, devices, kNoThread);
    ASSERT_TRUE(manager.LoadMIDIControllers(std::string(KEYSTRAND_TEST_FIXTURES) + "/main.prefmidi.xml", &Resolve));
    manager.SaveControllerState("Keys");
    manager.BindControllerParams(7);
    EXPECT_TRUE(host.mStates.empty());
    manager.BindControllerParams(-1);
    EXPECT_EQ(host.mStates[21], 0);
    EXPECT_EQ(manager.FindController("Keys").mCcActions.at(21).mParamId, -1);

    ControllerDefinition* keys = manager.FindControllerForEdit("Keys");
    manager.InitControllerActions(*keys, { { 9, true, 1 }, { 10, true, 5 }, { 11, false, 6 } }, 1);
    EXPECT_EQ(keys->mParamActions.at(1).mType, kActionSetLed);
    EXPECT_EQ(keys->mParamActions.at(5).mType, kActionNrpn);
    EXPECT_EQ(keys->mParamActions.at(5).mItemId, 10);
    EXPECT_EQ(keys->mParamActions.count(6), 0u);
}

TEST(OutputMidiManager, LoadErrorEmptiesTheListAndRaises)
{
    auto devices = std::make_shared<FakeDevices>(std::vector<std::string> {});
    OutputMidiManager manager(nullptr, devices, kNoThread);
    EXPECT_THROW(manager.LoadMIDIControllers(std::string(KEYSTRAND_TEST_FIXTURES) + "/missing_midiname.prefmidi.xml", &Resolve),
                 Corvell::CException);
    EXPECT_TRUE(manager.GetControllers().empty());
    EXPECT_FALSE(manager.LoadMIDIControllers(std::string(KEYSTRAND_TEST_FIXTURES) + "/absent.xml", &Resolve));
}
