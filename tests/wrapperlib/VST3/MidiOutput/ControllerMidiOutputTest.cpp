// The controller's MIDI output manager: made at initialize from the controller definition
// file beside the parameter XML, sending the actions of changed parameters to the controller's
// port, failing initialize on a broken file, and gone with its sender thread at terminate.

#include "tests/talvor/controller/ControllerTestSupport.h"
#include "tests/talvor/controller/RunOnMessageThread.h"
#include "tests/wrapperlib/Midi/MidiTestDoubles.h"

#include "wrapperlib/src/Midi/OutputMidiManager.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/VST3/BaseController.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace Steinberg;
using namespace KeystrandTest;
using Corvell::WrapperLib::BaseController;
using Corvell::WrapperLib::ParamValue;
namespace ChangeSource = Corvell::WrapperLib::ChangeSource;
namespace fs = std::filesystem;

namespace
{

constexpr int32_t kKey = BaseController::kProductInstrumentKey;

/** The resources folder of this program: the repository's parameter XML and a controllers
    folder whose definition file each test writes. */
const fs::path& ResourcesFolder()
{
    // The lambda runs once per process, at the first call, so all tests share one folder and only
    // the definition file in it changes. The path is passed out of the callback through the
    // captured variable.
    static const fs::path folder = [] {
        KeepPlugViewIids();
        fs::path made;
        AddResourcesFolder("midi-output-resources", [&made](const fs::path& target) {
            // Copied under the module's own resource name rather than the repository's, since this
            // test program is a different module.
            fs::copy_file(fs::path(KEYSTRAND_SOURCE_DIR) / "resources" / "keystrand_vst3.xml",
                          target / (ModuleResourceName() + ".xml"));
            // Has to exist before UseDefinitionFile copies into it, as copy_file creates no
            // folders.
            fs::create_directories(target / "controllers");
            made = target;
        });
        return made;
    }();
    return folder;
}

// Puts the fixture in place under the one fixed name, whatever the fixture is called, and replaces
// the file of the test before. It must run before initialize, which reads the definitions.
void UseDefinitionFile(const char* fixture)
{
    fs::copy_file(fs::path(KEYSTRAND_TEST_FIXTURES) / fixture,
                  ResourcesFolder() / "controllers" / "controllers.prefmidi.xml", fs::copy_options::overwrite_existing);
}

/** Threads of this process that bear the sender's name. */
int CountSenderThreads()
{
    int count = 0;
    // Linux lists each thread of the process as a folder here, with the thread's name in its comm
    // file.
    for (const auto& task : fs::directory_iterator("/proc/self/task"))
    {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        // A thread may end between the listing and the read. The line then cannot be read, and the
        // thread is simply not counted.
        if (std::getline(comm, name) && name == "OutputMidiMgr")
            ++count;
    }
    return count;
}

/** The sender count once a joined thread has also left the process's task list, which the
    kernel does a moment after the join returns. */
int SenderThreadsOnceSettledAt(int expected)
{
    // Polls every millisecond for at most two seconds. On a timeout the last count is returned,
    // not the expected one, so the caller's comparison fails and shows the real number.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    int count = CountSenderThreads();
    while (count != expected && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        count = CountSenderThreads();
    }
    return count;
}

/** A controller whose output manager sees two fake output devices instead of ALSA's. */
class FakeDevicesController : public BaseController
{
public:
    // Returns the member as it stands at the time of the call, so a test can exchange the device
    // list as long as it does so before initialize.
    std::shared_ptr<Corvell::WrapperLib::IMidiOutputDevices> CreateMidiOutputDevices() override { return mDevices; }

    // "Test Keys Out" stands at index 1, the port number the first test expects to be opened.
    std::shared_ptr<MidiTest::FakeDevices> mDevices =
        std::make_shared<MidiTest::FakeDevices>(std::vector<std::string> { "Midi Through", "Test Keys Out" });
};

// A missing name is reported as a failure but does not stop the test, because a function that
// returns a value cannot use ASSERT. The id returned is then not meaningful.
uint32_t IdOf(const char* name)
{
    const auto [id, found] = Corvell::WrapperLib::FindGlobalParamIdByName(kKey, 0, name);
    EXPECT_TRUE(found) << name;
    return id;
}

class ControllerMidiOutputTest : public ::testing::Test
{
protected:
    // Writes the definition file and makes the controller, but leaves initialize to the test,
    // which may still change the devices or expect a failure.
    void Create(const char* fixture)
    {
        UseDefinitionFile(fixture);
        mController = new FakeDevicesController();
    }
    void TearDown() override
    {
        // A test that releases its controller itself sets the pointer to null, and nothing is left
        // to do here.
        if (mController == nullptr)
            return;
        // Work already posted to the message thread may still use the controller, so it is allowed
        // to finish before the controller is taken down.
        WaitForMessageThread();
        mController->terminate();
        mController->release();
    }

    FakeHostApplication mHost;
    FakeDevicesController* mController = nullptr;
};

//==============================================================================

TEST_F(ControllerMidiOutputTest, InitializeMakesTheDefaultControllerCurrentOnItsPort)
{
    Create("controllers.prefmidi.xml");
    ASSERT_EQ(mController->initialize(&mHost), kResultOk);
    Corvell::WrapperLib::OutputMidiManager* output = mController->GetOutputMidiManager();
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(mController->GetControllerDefinitionsPath(),
              (ResourcesFolder() / "controllers" / "controllers.prefmidi.xml").string());
    ASSERT_EQ(output->GetControllers().size(), 2u);
    EXPECT_EQ(output->GetCurrentControllerName(), "Test Keys");
    // Comparing the whole list also shows that the port was opened once and no other was tried.
    EXPECT_EQ(mController->mDevices->mOpened, std::vector<int> { 1 }) << "the port named by the definition";
    EXPECT_TRUE(output->IsOutputOpen());
    std::string stored;
    EXPECT_TRUE(mController->GetSlotProperty("MidiController", stored, 0));
    // The selection is also written to the slot property, not only held by the output manager.
    EXPECT_EQ(stored, "Test Keys");
    // The manager hears the parameters its actions follow, and only those.
    EXPECT_TRUE(output->IsRegisteredFor(IdOf("Volume")));
    EXPECT_TRUE(output->IsRegisteredFor(IdOf("Release")));
    EXPECT_FALSE(output->IsRegisteredFor(IdOf("Attack")));
    // The description read at initialize offers the definitions' controllers.
    const Corvell::WrapperLib::ParameterDescriptor& controllers =
        mController->GetParamDescriptor(IdOf("MIDI Controller"));
    const std::vector<std::string> names =
        Corvell::WrapperLib::OutputMidiManager::ParseControllerNames(mController->GetControllerDefinitionsPath());
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(controllers.GetItemList().mItems, names) << "not the single \"None\"";
}

// One change of a parameter and what the port must receive for it. The origin says who made the
// change, the frames are hex text in sending order, and an empty list means that nothing may be
// sent.
struct ActionCase
{
    const char* mName;
    const char* mParam;
    uint32_t mOrigin;
    float mValue;
    std::vector<std::string> mFrames;
};

// Lets GoogleTest show the case name in a failure instead of the raw bytes of the struct. It is
// found through the type's namespace, so it has to stay beside ActionCase.
void PrintTo(const ActionCase& test, std::ostream* out)
{
    *out << test.mName;
}

class ControllerActionTest : public ControllerMidiOutputTest, public ::testing::WithParamInterface<ActionCase>
{
};

TEST_P(ControllerActionTest, ChangedParameterSendsItsActionThroughThePort)
{
    Create("controllers.prefmidi.xml");
    ASSERT_EQ(mController->initialize(&mHost), kResultOk);
    // The port exists only once initialize has opened it, so it cannot be fetched earlier.
    const std::shared_ptr<MidiTest::RecordingPort> port = mController->mDevices->mLastPort;
    ASSERT_NE(port, nullptr);
    const ActionCase& test = GetParam();
    // The change is made on the message thread, and the frames are compared right after this
    // returns.
    RunOnMessageThread([&] {
        mController->SetParamValue(test.mOrigin, IdOf(test.mParam), ParamValue(test.mValue));
    });
    EXPECT_EQ(port->Sent(), test.mFrames);
}

// The value byte runs from 0 to 127: 0.5 gives 40 hex, 64, and 1.0 gives 7F. An NRPN goes out as
// four controller changes, number LSB and MSB, then data LSB and MSB: 2C and 02 make 2 * 128 + 44
// = 300, and 7F twice is the full 14-bit value 16383. Origin 12 lets the NRPN action through but
// holds back the set-value action, and a host change of "Volume" sends nothing.
INSTANTIATE_TEST_SUITE_P(
    Actions, ControllerActionTest,
    ::testing::Values(ActionCase { "SetValueFromAnEdit", "Volume", ChangeSource::kShell, 0.5f,
                                   { "F0 00 21 7D 02 02 03 07 40 F7" } },
                      ActionCase { "SetValueTopStep", "Volume", ChangeSource::kShell, 1.0f,
                                   { "F0 00 21 7D 02 02 03 07 7F F7" } },
                      ActionCase { "HostChangesAreNotEchoed", "Volume", ChangeSource::kHost, 0.5f, {} },
                      ActionCase { "NrpnFromAnEdit", "Release", ChangeSource::kShell, 1.0f,
                                   { "B0 62 2C", "B0 63 02", "B0 26 7F", "B0 06 7F" } },
                      ActionCase { "NrpnFromAnRpnInput", "Release", 12, 1.0f,
                                   { "B0 62 2C", "B0 63 02", "B0 26 7F", "B0 06 7F" } },
                      ActionCase { "SetValueNotFromAnRpnInput", "Volume", 12, 0.5f, {} },
                      ActionCase { "ParameterWithoutAction", "Attack", ChangeSource::kShell, 0.5f, {} }),
    [](const auto& info) { return std::string(info.param.mName); });

//==============================================================================

class BrokenDefinitionTest : public ControllerMidiOutputTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(BrokenDefinitionTest, InitializeFailsWithoutThrowingAndKeepsNoSender)
{
    // A baseline rather than an assumed zero, so a sender that already runs in the process does
    // not upset the comparison.
    const int before = CountSenderThreads();
    Create(GetParam());
    tresult result = kResultOk;
    // The result starts as kResultOk, so if initialize threw, the check for kResultFalse below
    // would fail as well.
    EXPECT_NO_THROW(result = mController->initialize(&mHost));
    EXPECT_EQ(result, kResultFalse);
    EXPECT_EQ(mController->GetOutputMidiManager(), nullptr);
    EXPECT_EQ(SenderThreadsOnceSettledAt(before), before);
    // The broken file must be noticed before any port is opened.
    EXPECT_TRUE(mController->mDevices->mOpened.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenDefinitionTest,
                         ::testing::Values("self_include.prefmidi.xml", "missing_midiname.prefmidi.xml",
                                           "unknown_action.prefmidi.xml"),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // name is cut at the first dot: "self_include.prefmidi.xml" becomes
                             // "self_include".
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

//==============================================================================

TEST_F(ControllerMidiOutputTest, TerminateStopsTheSenderAndInitializeStartsAnother)
{
    const int before = CountSenderThreads();
    Create("controllers.prefmidi.xml");
    ASSERT_EQ(mController->initialize(&mHost), kResultOk);
    EXPECT_EQ(CountSenderThreads(), before + 1);

    WaitForMessageThread();
    EXPECT_EQ(mController->terminate(), kResultOk);
    EXPECT_EQ(mController->GetOutputMidiManager(), nullptr);
    // Polled, because the joined thread can stay in the task list for a moment after terminate
    // returns.
    EXPECT_EQ(SenderThreadsOnceSettledAt(before), before);

    ASSERT_EQ(mController->initialize(&mHost), kResultOk);
    // One more than the baseline, not two: the first sender is gone and the second initialize has
    // started exactly one.
    EXPECT_EQ(CountSenderThreads(), before + 1);
    ASSERT_NE(mController->GetOutputMidiManager(), nullptr);
    EXPECT_EQ(mController->GetOutputMidiManager()->GetCurrentControllerName(), "Test Keys");
}

TEST_F(ControllerMidiOutputTest, ReleaseWithoutTerminateStopsTheSender)
{
    const int before = CountSenderThreads();
    Create("controllers.prefmidi.xml");
    ASSERT_EQ(mController->initialize(&mHost), kResultOk);
    EXPECT_EQ(CountSenderThreads(), before + 1);
    WaitForMessageThread();
    // Gives up the test's reference without a call to terminate, so the sender must be stopped by
    // the controller's destruction.
    mController->release();
    // Keeps TearDown from calling terminate and release on a controller that no longer exists.
    mController = nullptr;
    EXPECT_EQ(SenderThreadsOnceSettledAt(before), before);
}

TEST_F(ControllerMidiOutputTest, TheControllerFoundIsChosenAndItsConfigurationsNumbersBecomeActions)
{
    Create("controllers_found.prefmidi.xml");
    // Must happen before initialize, which asks for the devices. Only the port of "Other Keys" is
    // offered, so the choice has to follow from what is found.
    mController->mDevices = std::make_shared<MidiTest::FakeDevices>(std::vector<std::string> { "Other Keys Out" });
    ASSERT_EQ(mController->initialize(&mHost), kResultOk);
    const uint32_t choice = IdOf("MIDI Controller");
    const std::vector<std::string>& names = mController->GetParamDescriptor(choice).GetItemList().mItems;
    // Being the last item matters, because the value 1.0 checked next is the top of the range and
    // so stands for the end of the list.
    ASSERT_EQ(names.back(), "Other Keys");
    EXPECT_FLOAT_EQ(mController->GetParamInterface(choice).GetValue().GetFloat(), 1.0f) << "the one device found";
    EXPECT_EQ(mController->GetControllerConfigName(), "Other Keys");

    // The configuration's NRPN sent by action is an action of the definition; the other is not.
    Corvell::WrapperLib::OutputMidiManager* output = mController->GetOutputMidiManager();
    const auto& actions = output->FindController("Other Keys").mParamActions;
    const auto attack = actions.find(IdOf("Attack"));
    // An ASSERT, since the iterator is dereferenced on the next line.
    ASSERT_NE(attack, actions.end());
    EXPECT_EQ(attack->second.mItemId, 301);
    EXPECT_EQ(actions.count(IdOf("Release")), 0u);
    EXPECT_TRUE(output->IsRegisteredFor(IdOf("Attack")));
}

TEST_F(ControllerMidiOutputTest, InitializeCreatesTheHardwareManagerAndTerminateDestroysIt)
{
    Create("controllers.prefmidi.xml");
    ASSERT_EQ(mController->initialize(&mHost), kResultOk);
    Corvell::WrapperLib::OutputHWManager* manager = mController->GetOutputHWManager();
    ASSERT_NE(manager, nullptr);
    // The preset manager must hand out the very object the controller holds, not one of its own.
    EXPECT_EQ(mController->GetPresetManager()->GetOutputHWManager(), manager) << "what the browser reaches";
    EXPECT_FALSE(manager->IsMXE3Connected()) << "the output manager selected \"Test Keys\"";

    WaitForMessageThread();
    EXPECT_EQ(mController->terminate(), kResultOk);
    EXPECT_EQ(mController->GetOutputHWManager(), nullptr);

    ASSERT_EQ(mController->initialize(&mHost), kResultOk);
    // Checked only for not being null. The old pointer is dangling by now, and a new object could
    // be given the same address, so comparing the two would prove nothing.
    EXPECT_NE(mController->GetOutputHWManager(), nullptr) << "a second initialize makes a new one";
}

} // namespace
