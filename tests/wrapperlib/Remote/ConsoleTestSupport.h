/*
 * Runs the product's console end to end inside a test: a command line goes out through the socket
 * client, and its effect is read from the reply or from the recorders that replace the preset
 * browser and the MIDI input. SetUp starts the instance, installs the recorders on the message
 * thread and then connects; TearDown undoes this in reverse. The browser and MIDI recorders guard
 * their lists with a mutex, and their Take methods hand over what was recorded and leave the list
 * empty for the next check.
 */
#pragma once

// A product instance with its console on, a browser and a MIDI input that record what the
// console asks of them, and a client connected to the console's socket.

#include "tests/talvor/controller/ControllerTestSupport.h"
#include "tests/talvor/controller/RunOnMessageThread.h"

#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "wrapperlib/src/IPC/IPCMessage.h"
#include "wrapperlib/src/IPC/LocalSocketClient.h"
#include "wrapperlib/src/IPC/LocalSocketServer.h"
#include "wrapperlib/src/Remote/RemoteController.h"
#include "wrapperlib/src/VST3/StandaloneMidiInput.h"

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace KeystrandTest
{

// RecordingBrowser fills the fields in the order of LoadPresetFromPath's parameters: slot takes
// async, part takes target and mode takes readFlags, while notify is false in each load it
// records.
struct BrowserLoad
{
    int slot;
    int part;
    std::string path;
    int mode;
    bool notify;
    bool operator==(const BrowserLoad&) const = default;
};

/** Playlists a test lists in mPlaylists; records the ones selected. */
class RecordingPlaylists : public Corvell::JuceCorvellLib::IPlaylistController
{
public:
    void SelectPlaylist(const std::string& name) override { mSelected.push_back(name); }

    std::vector<std::string> mSelected;
};

/** A browser over a fixed list of presets; records loads. Offers its playlists only when a
    test asks for them. */
class RecordingBrowser : public Corvell::JuceCorvellLib::PresetBrowserController
{
public:
    using PresetFileEntry = Corvell::JuceCorvellLib::PresetFileEntry;
    using PresetDataId = Corvell::JuceCorvellLib::PresetDataId;

    // The load is recorded before the outcome is decided, so a failed one shows up in mLoads too.
    // Only the path of the preset named Broken reports failure; a path that is not in mPresets
    // succeeds.
    bool LoadPresetFromPath(int async, int target, const std::string& path, int readFlags) override
    {
        std::lock_guard lock(mMutex);
        mLoads.push_back({ async, target, path, readFlags, false });
        return path != "/presets/broken.kspreset";
    }
    // Matches the whole name; an empty bank and a key of 0 match everything. "Saw" with no bank
    // and key 0 gives two files, with bank "Mine" just /presets/mine/saw.kspreset.
    void FindPresetFile(std::vector<PresetFileEntry>& out, const std::string& name, const std::string& bank,
                        std::int32_t key) override
    {
        out.clear();
        for (const Preset& preset : mPresets)
            if (preset.name == name && (bank.empty() || preset.bank == bank) && (key == 0 || key == preset.key))
                out.push_back({ preset.path, preset.key });
    }
    // rfind at position 0 tests for a prefix, so an empty text matches every preset. Repeats are
    // dropped by comparing with the last name added, which works because presets of one name stand
    // next to each other in mPresets: "S" gives "Saw" once.
    void SearchPresetNames(std::vector<std::string>& out, const std::string& text, const std::string& bank,
                           std::int32_t) override
    {
        out.clear();
        for (const Preset& preset : mPresets)
            if (preset.name.rfind(text, 0) == 0 && (bank.empty() || preset.bank == bank)
                && (out.empty() || out.back() != preset.name))
                out.push_back(preset.name);
    }
    bool BankExists(const std::string& name) override { return name == "Factory" || name == "Mine"; }
    bool PresetNameExists(const std::string& name) override { return name == "Saw"; }
    std::vector<PresetDataId> GetCurrentResults() const override
    {
        std::lock_guard lock(mMutex);
        return std::vector<PresetDataId>(mResultCount);
    }
    int GetCurrentPosition() const override
    {
        std::lock_guard lock(mMutex);
        return mPosition;
    }
    bool LoadPresetAtPosition(int position) override
    {
        std::lock_guard lock(mMutex);
        // With the default three results, positions 0 to 2 are accepted; -1 and 3 are refused and
        // leave mPosition as it was.
        if (position < 0 || position >= static_cast<int>(mResultCount))
            return false;
        mPosition = position;
        return true;
    }
    std::string GetCurrentPresetName() const override
    {
        std::lock_guard lock(mMutex);
        return "Entry " + std::to_string(mPosition);
    }
    std::vector<std::string> GetInstrumentKeys() const override { return { "82", "150" }; }
    // Unlike in FindPresetFile, the key must match exactly, 0 included. A factoryFilter of 0 keeps
    // only the Factory bank: key 82 then gives Warm Grand and Saw, and any other filter adds Saw
    // and Broken from Mine.
    std::vector<PresetDataId> GetFilteredPresets(std::int32_t, const std::string&, std::int32_t factoryFilter,
                                                 const std::string&, std::int32_t key, const std::string&,
                                                 const std::vector<std::string>&, bool) override
    {
        std::vector<PresetDataId> found;
        for (const Preset& preset : mPresets)
            if (preset.key == key && (factoryFilter != 0 || preset.bank == "Factory"))
                found.emplace_back(preset.bank, preset.name);
        return found;
    }

    Corvell::JuceCorvellLib::IPlaylistController* GetPlaylistController() override
    {
        return mOfferPlaylists ? &mPlaylists : nullptr;
    }

    std::vector<BrowserLoad> TakeLoads()
    {
        std::lock_guard lock(mMutex);
        // Taking and emptying happen under one lock, so a load arriving meanwhile is either in
        // this result or in the next, never lost.
        return std::exchange(mLoads, {});
    }
    void SetResults(size_t count, int position)
    {
        std::lock_guard lock(mMutex);
        mResultCount = count;
        mPosition = position;
    }

private:
    struct Preset
    {
        std::string name;
        std::string bank;
        std::int32_t key;
        std::string path;
    };
    const std::vector<Preset> mPresets {
        { "Warm Grand", "Factory", 82, "/presets/warm.kspreset" },
        { "Saw", "Factory", 82, "/presets/saw.kspreset" },
        { "Saw", "Mine", 82, "/presets/mine/saw.kspreset" },
        { "Patch", "Factory", 60, "/presets/patch.kspreset" },
        { "Broken", "Mine", 82, "/presets/broken.kspreset" },
        { "Far", "Mine", 150, "/presets/far.kspreset" },
    };

public:
    bool mOfferPlaylists = false;
    RecordingPlaylists mPlaylists;

private:
    mutable std::mutex mMutex;
    std::vector<BrowserLoad> mLoads;
    size_t mResultCount = 3;
    int mPosition = 2;
};

/** Records every MIDI message the console plays. */
class RecordingMidiInput : public Corvell::WrapperLib::StandaloneMidiInput
{
public:
    void Send(int32_t kind, const Message& message) override
    {
        std::lock_guard lock(mMutex);
        mKinds.push_back(kind);
        mMessages.emplace_back(message.bytes, message.bytes + message.size);
    }
    std::vector<std::vector<uint8_t>> TakeMessages()
    {
        std::lock_guard lock(mMutex);
        mKinds.clear();
        return std::exchange(mMessages, {});
    }

private:
    std::mutex mMutex;
    std::vector<int32_t> mKinds;
    std::vector<std::vector<uint8_t>> mMessages;
};

inline void SetUpConsoleResources()
{
    KeepPlugViewIids();
    // The initializer of a static local runs once per process, however many tests call this; a
    // repeated copy_file onto an existing target would fail.
    static const bool done = [] {
        AddResourcesFolder("console-resources", [](const std::filesystem::path& folder) {
            const std::filesystem::path fixtures(KEYSTRAND_TEST_FIXTURES);
            std::filesystem::copy_file(fixtures / "console_instrument.xml", folder / (ModuleResourceName() + ".xml"));
            std::filesystem::copy_file(fixtures / "mapping.pref.xml", folder / "mapping.pref.xml");
            std::filesystem::copy_file(fixtures / "console_gui.xml", folder / (ModuleResourceName() + "_gui.xml"));
            std::filesystem::copy_file(fixtures / "console_view.xml", folder / "console_view.xml");
        });
        return true;
    }();
    (void) done;
}

/** One initialized instance whose console KEYSTRAND_CONSOLE=1 switched on. */
class ConsoleInstanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetUpConsoleResources();
        ::setenv("KEYSTRAND_CONSOLE", "1", 1);
        mInstance = std::make_unique<ControllerInstance>();
        // The variable is set just around initialize and removed before the result is checked, so
        // a failing start does not switch the console on for later instances.
        const auto result = mInstance->mComponent->initialize(&mHost);
        ::unsetenv("KEYSTRAND_CONSOLE");
        ASSERT_EQ(result, Steinberg::kResultOk);
        mController = dynamic_cast<Corvell::WrapperLib::BaseController*>(mInstance->mController);
        ASSERT_NE(mController, nullptr);
        ASSERT_NE(mController->GetRemoteController(), nullptr);
        RunOnMessageThread([this] {
            auto browser = std::make_unique<RecordingBrowser>();
            // The preset manager takes ownership below, so this raw pointer is valid only while
            // the manager keeps the browser.
            mBrowser = browser.get();
            mController->GetPresetManager()->SetPresetBrowserController(std::move(browser));
            mController->SetStandaloneMidiInput(&mMidi);
        });
        // A fatal assertion leaves only the function it stands in; the wrapper makes SetUp stop as
        // well.
        ASSERT_NO_FATAL_FAILURE(Reconnect());
    }

    void TearDown() override
    {
        mClient.Disconnect();
        if (mInstance != nullptr)
        {
            // The controller was given the address of mMidi, a member of this fixture, so it is
            // taken back before the instance is terminated.
            RunOnMessageThread([this] { mController->SetStandaloneMidiInput(nullptr); });
            mInstance->mComponent->terminate();
        }
        mInstance.reset();
    }

    std::filesystem::path SocketPath() const
    {
        return mController->GetRemoteController()->GetServer().GetImplementation().GetSocketPath();
    }

    void Reconnect()
    {
        std::string error;
        ASSERT_TRUE(mClient.Connect(SocketPath(), error)) << error;
    }

    /** The reply of one command line sent through the socket. */
    std::string Send(const std::string& line)
    {
        // A missing reply fails the test without stopping it, since ASSERT needs a void function;
        // the caller then compares against the placeholder text.
        const auto reply = mClient.Request(line, std::chrono::seconds(20));
        EXPECT_TRUE(reply.has_value()) << line;
        return reply.value_or("<no reply>");
    }

    /** `line` (a load), then waits until the console says no preset is loading: loads finish
        on the loader's thread, and the next step must start from the loaded preset. */
    std::string SendAndWaitForLoad(const std::string& line)
    {
        const std::string reply = Send(line);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Running out of time adds no failure of its own: once the deadline has passed, the load's
        // own reply is returned all the same.
        while (Send("is_loading_preset") != "false" && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return reply;
    }

    // Declared ahead of mInstance and so destroyed after it, as the component was initialized with
    // its address.
    FakeHostApplication mHost;
    std::unique_ptr<ControllerInstance> mInstance;
    Corvell::WrapperLib::BaseController* mController = nullptr;
    RecordingBrowser* mBrowser = nullptr;
    RecordingMidiInput mMidi;
    Corvell::IPC::LocalSocketClient mClient;
};

} // namespace KeystrandTest
