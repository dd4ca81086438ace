// A host's whole session with the product's editor, through the VST3 factory and through the
// VST2 entry, on a virtual X server: the editor is opened and used (the browser, a preset
// loaded from it, a playlist made, MIDI learn, the tour), then closed; with no editor the host
// and the devices go on (a state restored, a program change, presets loaded through the
// console and through the device controls, the learnt controller, undo and redo), which
// reaches whatever the closed editor left behind; then the editor opens and closes again.
// Each entry runs with a second instance alive and without one.

#include "tests/module/ModuleTestSupport.h"
#include "tests/module/PluginInstance.h"
#include "tests/module/ToolProcess.h"
#include "tests/module/Vst2Effect.h"
#include "tests/module/editor/X11TestHost.h"

#include "pluginterfaces/base/ustring.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#if defined(KEYSTRAND_MODULE_BUNDLE) && defined(KEYSTRAND_CONSOLE_TOOL)

namespace KeystrandTest
{
namespace
{

namespace fs = std::filesystem;
using namespace Steinberg;
using namespace std::chrono_literals;
namespace Vst2 = Corvell::Platform::Vst2;

// A sanitizer build takes its time over every step.
constexpr auto kStepLimit = 60s;
// A data root that indexed another copy of the bundle before (an earlier test of the same
// program) takes a while to index this one.
constexpr auto kPopulationLimit = 180s;

// The factory presets the session loads, told apart by their sustain level.
constexpr const char* kFirstPreset = "Soft Bell";
constexpr double kFirstPresetSustain = 0.6;
constexpr const char* kConsolePreset = "Warm Tines";
constexpr double kConsolePresetSustain = 0.5;
constexpr const char* kPickUpPreset = "Bright Pluck";

// The controller the session learns for the volume.
constexpr int kLearntController = 7;

/** Where the main view lays out what the session clicks by place (view pixels at 100 %). */
struct ViewPlace
{
    int x, y, width, height;
};
// The results of the open browser: below its search bar and header, left of the playlists.
constexpr ViewPlace kResults { 192, 240, 440, 120 };
// The list of tours, at the right of the controls.
constexpr ViewPlace kTourList { 484, 172, 292, 256 };
// The list's tour buttons are written in the amber of the product's buttons.
constexpr unsigned long kAmber = 0xe8a33d;

bool IsNear(unsigned long rgb, unsigned long wanted)
{
    for (const int shift : { 0, 8, 16 })
        if (std::abs(static_cast<int>((rgb >> shift) & 0xFF) - static_cast<int>((wanted >> shift) & 0xFF)) > 24)
            return false;
    return true;
}

//==============================================================================
/** One instance as a host holds it, through one entry of the module. */
class SessionHost
{
public:
    virtual ~SessionHost() = default;

    virtual bool IsOpen() const = 0;
    virtual bool EditorSize(int& width, int& height) = 0;
    virtual bool OpenEditor(::Window window) = 0;
    virtual void CloseEditor() = 0;
    /** Serves the host's side of the instance for `duration`, or until `done` answers true. */
    virtual void Pump(std::chrono::milliseconds duration, const std::function<bool()>& done = {}) = 0;
    virtual std::string SaveState() = 0;
    virtual bool RestoreState(const std::string& state) = 0;
    /** False when the instance offers no program `index`. */
    virtual bool ChangeProgram(int index) = 0;
    /** Sets the parameter titled `name`, as a host or a device mapped by it does; false
        without such a parameter. */
    virtual bool SetParameter(const std::string& name, double normalized) = 0;
    /** A MIDI control change on channel 1, as the host delivers it. */
    virtual void SendController(int controller, int value) = 0;
};

class Vst3Host : public SessionHost
{
public:
    explicit Vst3Host(IPluginFactory& factory) : mInstance(factory), mFrame(&mLoop)
    {
        mOpen = mInstance.Initialize() == kResultOk;
    }
    ~Vst3Host() override
    {
        CloseEditor();
        if (mOpen)
        {
            EXPECT_EQ(mInstance.Terminate(), kResultOk);
        }
    }

    bool IsOpen() const override { return mOpen; }

    bool EditorSize(int& width, int& height) override
    {
        IPlugView* view = mView != nullptr ? mView : mInstance.Controller().createView(Vst::ViewType::kEditor);
        if (view == nullptr)
            return false;
        ViewRect size;
        const bool known = view->getSize(&size) == kResultTrue;
        if (view != mView)
            view->release();
        width = size.getWidth();
        height = size.getHeight();
        return known;
    }

    bool OpenEditor(::Window window) override
    {
        mView = mInstance.Controller().createView(Vst::ViewType::kEditor);
        if (mView == nullptr)
            return false;
        mView->setFrame(&mFrame);
        return mView->attached(reinterpret_cast<void*>(window), kPlatformTypeX11EmbedWindowID) == kResultTrue;
    }

    void CloseEditor() override
    {
        if (mView == nullptr)
            return;
        EXPECT_EQ(mView->removed(), kResultOk);
        mView->setFrame(nullptr);
        EXPECT_EQ(mView->release(), 0u);
        mView = nullptr;
        EXPECT_EQ(mLoop.HandlerCount(), 0u) << "the closed editor left handlers on the host's loop";
    }

    void Pump(std::chrono::milliseconds duration, const std::function<bool()>& done) override
    {
        mLoop.Pump(duration, done);
    }

    std::string SaveState() override
    {
        IBStream* stream = MakeStream("");
        EXPECT_EQ(mInstance.Component().getState(stream), kResultOk);
        std::string state = ReadAllBytes(*stream);
        stream->release();
        return state;
    }

    bool RestoreState(const std::string& state) override
    {
        // As JUCE-based hosts restore: the component, then the controller from the same bytes.
        IBStream* stream = MakeStream(state);
        const bool restored = mInstance.Component().setState(stream) == kResultOk;
        stream->seek(0, IBStream::kIBSeekSet, nullptr);
        mInstance.Controller().setComponentState(stream);
        stream->release();
        return restored;
    }

    bool ChangeProgram(int index) override
    {
        const std::optional<Vst::ParameterInfo> program = Find([](const Vst::ParameterInfo& info) {
            return (info.flags & Vst::ParameterInfo::kIsProgramChange) != 0;
        });
        if (!program || program->stepCount < index)
            return false;
        return mInstance.Controller().setParamNormalized(program->id, static_cast<double>(index) / program->stepCount)
            == kResultOk;
    }

    bool SetParameter(const std::string& name, double normalized) override
    {
        const std::optional<Vst::ParameterInfo> found = Find([&name](const Vst::ParameterInfo& info) {
            char title[256] = {};
            UString(const_cast<char16*>(info.title), 128).toAscii(title, sizeof(title));
            return name == title;
        });
        return found && mInstance.Controller().setParamNormalized(found->id, normalized) == kResultOk;
    }

    void SendController(int controller, int value) override
    {
        Vst::IMidiMapping* mapping = nullptr;
        ASSERT_EQ(mInstance.Controller().queryInterface(Vst::IMidiMapping::iid, reinterpret_cast<void**>(&mapping)),
                  kResultOk);
        Vst::ParamID helper = Vst::kNoParamId;
        const tresult mapped = mapping->getMidiControllerAssignment(0, 0, static_cast<Vst::CtrlNumber>(controller), helper);
        mapping->release();
        ASSERT_EQ(mapped, kResultOk) << "controller " << controller << " reaches no parameter";
        mInstance.Controller().setParamNormalized(helper, value / 127.0);
    }

private:
    template <typename Match>
    std::optional<Vst::ParameterInfo> Find(Match match)
    {
        for (int32 index = 0; index < mInstance.Controller().getParameterCount(); ++index)
        {
            Vst::ParameterInfo info {};
            if (mInstance.Controller().getParameterInfo(index, info) == kResultOk && match(info))
                return info;
        }
        return std::nullopt;
    }

    PluginInstance mInstance;
    TestRunLoop mLoop;
    TestPlugFrame mFrame;
    IPlugView* mView = nullptr;
    bool mOpen = false;
};

class Vst2Host : public SessionHost
{
public:
    explicit Vst2Host(Vst2::VstPluginMainProc main) : mEffect(main)
    {
        if (mEffect.IsOpen())
            mEffect.Resume();
    }
    ~Vst2Host() override { CloseEditor(); }

    bool IsOpen() const override { return mEffect.IsOpen(); }

    bool EditorSize(int& width, int& height) override
    {
        Vst2::ERect* rect = nullptr;
        if (mEffect.Dispatch(Vst2::effEditGetRect, 0, 0, &rect) == 0 || rect == nullptr)
            return false;
        width = rect->right - rect->left;
        height = rect->bottom - rect->top;
        return true;
    }

    bool OpenEditor(::Window window) override
    {
        mEditorOpen = mEffect.Dispatch(Vst2::effEditOpen, 0, 0, reinterpret_cast<void*>(window)) == 1;
        return mEditorOpen;
    }

    void CloseEditor() override
    {
        if (std::exchange(mEditorOpen, false))
            mEffect.Dispatch(Vst2::effEditClose);
    }

    // A VST2 host has no run loop to lend: the module serves its editor, the host idles it.
    void Pump(std::chrono::milliseconds duration, const std::function<bool()>& done) override
    {
        const auto end = std::chrono::steady_clock::now() + duration;
        while (std::chrono::steady_clock::now() < end && !(done && done()))
        {
            if (mEditorOpen)
                mEffect.Dispatch(Vst2::effEditIdle);
            mEffect.Dispatch(Vst2::effIdle);
            std::this_thread::sleep_for(10ms);
        }
    }

    std::string SaveState() override { return mEffect.GetChunk(false); }
    bool RestoreState(const std::string& state) override { return mEffect.SetChunk(state, false); }

    bool ChangeProgram(int index) override
    {
        if (index >= mEffect.Effect().numPrograms)
            return false;
        mEffect.Dispatch(Vst2::effSetProgram, 0, index);
        return mEffect.Dispatch(Vst2::effGetProgram) == index;
    }

    bool SetParameter(const std::string& name, double normalized) override
    {
        for (int index = 0; index < mEffect.Effect().numParams; ++index)
        {
            bool overrun = false;
            if (mEffect.Text(Vst2::effGetParamName, index, 64, overrun) == name)
            {
                mEffect.SetParameter(index, static_cast<float>(normalized));
                // The adapter hands host values on with the next block.
                mEffect.ProcessBlock(256);
                mEffect.Dispatch(Vst2::effIdle);
                return true;
            }
        }
        return false;
    }

    void SendController(int controller, int value) override
    {
        mEffect.ControlChange(0, controller, value);
        mEffect.ProcessBlock(256);
        mEffect.Dispatch(Vst2::effIdle);
    }

private:
    Vst2Effect mEffect;
    bool mEditorOpen = false;
};

//==============================================================================
/** The console of one instance, reached through keystrand_console while its host keeps
    serving: with the editor open, a VST3 host's loop is the instance's message thread. */
class InstanceConsole
{
public:
    static std::set<std::string> LiveSockets()
    {
        std::set<std::string> sockets;
        std::istringstream lines(RunTool(KEYSTRAND_CONSOLE_TOOL, { "--list" }).out);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty())
                sockets.insert(line);
        return sockets;
    }

    InstanceConsole(SessionHost& host, std::string socket) : mHost(host), mSocket(std::move(socket)) {}

    /** The reply to one command, its words passed as they are. */
    std::string Send(std::vector<std::string> words)
    {
        const std::string command = words.empty() ? std::string() : words.front();
        words.insert(words.begin(), { "--socket", mSocket });
        ToolProcess tool(KEYSTRAND_CONSOLE_TOOL, std::move(words));
        mHost.Pump(kStepLimit, [&tool] { return !tool.IsRunning(); });
        EXPECT_TRUE(tool.Wait(std::chrono::seconds(5))) << command << " did not answer";
        return tool.Out();
    }

    /** Loads end on the loader's thread: waits until none is running. */
    bool WaitWhileLoading()
    {
        const auto end = std::chrono::steady_clock::now() + kStepLimit;
        while (std::chrono::steady_clock::now() < end)
        {
            if (Send({ "is_loading_preset" }) == "false\n")
                return true;
            mHost.Pump(50ms);
        }
        return false;
    }

    /** The normalized value of a parameter of the main slot; -1 when it cannot be read. */
    double Normalized(const std::string& name)
    {
        // "name: mapped(normalized)"
        const std::string reply = Send({ "get", name });
        const size_t open = reply.rfind('(');
        return open == std::string::npos ? -1.0 : std::atof(reply.c_str() + open + 1);
    }

private:
    SessionHost& mHost;
    std::string mSocket;
};

//==============================================================================
enum class Entry
{
    kVst3,
    kVst2
};

struct SessionCase
{
    const char* name;
    Entry entry;
    bool secondInstance;
};

void PrintTo(const SessionCase& session, std::ostream* out)
{
    *out << session.name;
}

class EditorLifecycleTest : public ::testing::TestWithParam<SessionCase>
{
protected:
    void SetUp() override
    {
        if (!mX11.IsOpen())
            GTEST_SKIP() << "no X server (run under xvfb-run)";
        if (!mX11.HasXTest())
            GTEST_SKIP() << "no XTest extension on this server";
        // A data root of its own: the presets an earlier test of this program indexed from a
        // copy of the bundle stay out of its database. One for every case: the module keeps
        // the folders it found first for the rest of the process.
        static const fs::path data = MakeTempFolder("editor-lifecycle");
        mData = data;
        ::setenv("KEYSTRAND_DATA_ROOT", mData.c_str(), 1);
        mModule = &LoadedModule({ "Product", KEYSTRAND_MODULE_BUNDLE, true });
        if (GetParam().entry == Entry::kVst2)
        {
            mMain = reinterpret_cast<Vst2::VstPluginMainProc>(mModule->FindSymbol("VSTPluginMain"));
            ASSERT_NE(mMain, nullptr) << "the product has a VST2 entry";
        }
    }

    void TearDown() override { ::unsetenv("KEYSTRAND_DATA_ROOT"); }

    std::unique_ptr<SessionHost> MakeHost()
    {
        if (GetParam().entry == Entry::kVst3)
            return std::make_unique<Vst3Host>(*mModule->GetFactory());
        return std::make_unique<Vst2Host>(mMain);
    }

    /** An instance with its console on, and that console. */
    std::unique_ptr<SessionHost> MakeHostWithConsole(std::unique_ptr<InstanceConsole>& console)
    {
        const std::set<std::string> before = InstanceConsole::LiveSockets();
        ::setenv("KEYSTRAND_CONSOLE", "1", 1);
        std::unique_ptr<SessionHost> host = MakeHost();
        ::unsetenv("KEYSTRAND_CONSOLE");
        std::vector<std::string> added;
        for (const std::string& socket : InstanceConsole::LiveSockets())
            if (before.count(socket) == 0)
                added.push_back(socket);
        EXPECT_EQ(added.size(), 1u) << "the instance's console socket";
        if (!added.empty())
            console = std::make_unique<InstanceConsole>(*host, added.front());
        return host;
    }

    /** Opens the editor in a new host window and waits until it shows its main view. */
    ::Window ShowEditor(SessionHost& host)
    {
        EXPECT_TRUE(host.EditorSize(mWidth, mHeight));
        const ::Window window = mX11.CreateHostWindow(mWidth, mHeight);
        EXPECT_TRUE(host.OpenEditor(window));
        bool shown = false;
        host.Pump(kStepLimit, [&] { return shown = ShowsMainView(mX11, window, mWidth, mHeight); });
        EXPECT_TRUE(shown) << "the editor never showed its main view";
        return window;
    }

    /** A press and release of the left button at (x, y) of `window`, through XTest. */
    void ClickAt(SessionHost& host, ::Window window, int x, int y)
    {
        mX11.PointerAt(window, x, y);
        host.Pump(150ms);
        for (const bool pressed : { true, false })
        {
            mX11.LeftButton(pressed);
            host.Pump(150ms);
        }
    }

    /** The first row (view y) of `place` holding a pixel near `colour`, and its x; none when
        no pixel of it shows. */
    std::optional<std::pair<int, int>> FindColour(::Window window, ViewPlace place, unsigned long colour)
    {
        const std::vector<unsigned long> pixels = mX11.Snapshot(window, place.x, place.y, place.width, place.height);
        if (pixels.size() != static_cast<size_t>(place.width * place.height))
            return std::nullopt;
        for (int y = 0; y < place.height; ++y)
            for (int x = 0; x < place.width; ++x)
                if (IsNear(pixels[static_cast<size_t>(y * place.width + x)], colour))
                    return std::make_pair(place.x + x, place.y + y);
        return std::nullopt;
    }

    /** The playlists kept in the data root. */
    size_t PlaylistCount() const
    {
        size_t count = 0;
        std::error_code error;
        for (auto it = fs::recursive_directory_iterator(mData, error); !error && it != fs::recursive_directory_iterator();
             it.increment(error))
            if (it->path().filename().string().rfind("Playlist ", 0) == 0)
                ++count;
        return count;
    }

    /** The editor used as a user does. */
    void UseEditor(SessionHost& host, InstanceConsole& console, ::Window window)
    {
        {
            SCOPED_TRACE("the browser, and a preset loaded from it");
            const std::vector<unsigned long> before =
                mX11.Snapshot(window, kResults.x, kResults.y, kResults.width, kResults.height);
            EXPECT_EQ(console.Send({ "click", "Toolbar_Preset_Lib" }), "MouseClick Toolbar_Preset_Lib\n");
            // A loaded machine may take longer than any fixed wait to show the browser over
            // the controls, and to fill its rows after: the first row is there once its strip
            // shows more than the list's background (the preset's name).
            host.Pump(kStepLimit, [&] {
                return mX11.Snapshot(window, kResults.x, kResults.y, kResults.width, kResults.height) != before;
            });
            host.Pump(kStepLimit, [&] {
                const std::vector<unsigned long> row = mX11.Snapshot(window, kResults.x, kResults.y + 3, kResults.width, 20);
                return std::adjacent_find(row.begin(), row.end(), std::not_equal_to<>()) != row.end();
            });
            host.Pump(500ms);
            // The first result row, whichever preset it lists, is another one than the current.
            ClickAt(host, window, kResults.x + 80, kResults.y + 13);
            EXPECT_TRUE(console.WaitWhileLoading());
            EXPECT_NE(console.Normalized("Sustain"), kFirstPresetSustain) << "the click on a result loaded nothing";
        }
        {
            SCOPED_TRACE("a playlist made");
            const size_t before = PlaylistCount();
            EXPECT_EQ(console.Send({ "click", "New Playlist Button" }), "MouseClick New Playlist Button\n");
            host.Pump(300ms);
            EXPECT_EQ(console.Send({ "click", "TextInputPopup Buttons 1" }), "MouseClick TextInputPopup Buttons 1\n");
            host.Pump(kStepLimit, [&] { return PlaylistCount() > before; });
            EXPECT_GT(PlaylistCount(), before) << "no playlist was made";
            EXPECT_EQ(console.Send({ "click", "Close Browser" }), "MouseClick Close Browser\n");
        }
        {
            SCOPED_TRACE("MIDI learn: on, the volume picked, a controller moved, off");
            EXPECT_EQ(console.Send({ "click", "MIDI Learn Button" }), "MouseClick MIDI Learn Button\n");
            EXPECT_EQ(console.Send({ "click", "Volume Knob" }), "MouseClick Volume Knob\n");
            host.SendController(kLearntController, 64);
            host.Pump(300ms);
            EXPECT_EQ(console.Send({ "click", "MIDI Learn Button" }), "MouseClick MIDI Learn Button\n");
        }
        {
            SCOPED_TRACE("the tour started");
            EXPECT_EQ(console.Send({ "signal", "OpenOrCloseVoid", "Tutorial List Panel" }),
                      "OpenOrCloseVoidTutorial List Panel\n");
            std::optional<std::pair<int, int>> tour;
            host.Pump(kStepLimit, [&] { return (tour = FindColour(window, kTourList, kAmber)).has_value(); });
            ASSERT_TRUE(tour) << "the list of tours did not show";
            ClickAt(host, window, tour->first + 4, tour->second + 4);
            // Started, the tour takes the list's place with its own window.
            ViewPlace row { kTourList.x, tour->second, kTourList.width, 12 };
            host.Pump(kStepLimit, [&] { return !FindColour(window, row, kAmber); });
            EXPECT_FALSE(FindColour(window, row, kAmber)) << "the tour did not start";
        }
    }

    X11Connection mX11;
    fs::path mData;
    Corvell::Tools::ModuleLoader* mModule = nullptr;
    Vst2::VstPluginMainProc mMain = nullptr;
    int mWidth = 0;
    int mHeight = 0;
};

TEST_P(EditorLifecycleTest, TheHostGoesOnAfterTheEditorClosesAndOpensItAgain)
{
    std::unique_ptr<SessionHost> other;
    if (GetParam().secondInstance)
    {
        other = MakeHost();
        ASSERT_TRUE(other->IsOpen());
    }
    std::unique_ptr<InstanceConsole> console;
    std::unique_ptr<SessionHost> host = MakeHostWithConsole(console);
    ASSERT_TRUE(host->IsOpen());
    ASSERT_NE(console, nullptr);

    // The factory presets load once the background population has indexed them.
    std::string loaded;
    host->Pump(kPopulationLimit, [&] { return (loaded = console->Send({ "load", kFirstPreset })).empty(); });
    ASSERT_EQ(loaded, "");
    ASSERT_TRUE(console->WaitWhileLoading());

    std::string saved;
    double savedSustain = -1.0;
    {
        SCOPED_TRACE("the editor open");
        const ::Window window = ShowEditor(*host);
        UseEditor(*host, *console, window);
        host->CloseEditor();
        EXPECT_TRUE(mX11.Children(window).empty());
        // What the editor chose: the preset from the browser and the learnt controller.
        saved = host->SaveState();
        savedSustain = console->Normalized("Sustain");
    }

    {
        SCOPED_TRACE("the editor closed");
        EXPECT_EQ(console->Send({ "load", kConsolePreset }), "");
        EXPECT_TRUE(console->WaitWhileLoading());
        EXPECT_NEAR(console->Normalized("Sustain"), kConsolePresetSustain, 1e-4);

        // The state brings its preset back.
        EXPECT_TRUE(host->RestoreState(saved));
        EXPECT_TRUE(console->WaitWhileLoading());
        EXPECT_NEAR(console->Normalized("Sustain"), savedSustain, 1e-4) << "the state's preset";

        // The programs are the presets.
        if (host->ChangeProgram(1))
        {
            EXPECT_TRUE(console->WaitWhileLoading());
        }

        // A device's Next Preset button, through the parameter the host maps it to.
        EXPECT_EQ(console->Send({ "load", kConsolePreset }), "");
        EXPECT_TRUE(console->WaitWhileLoading());
        EXPECT_TRUE(host->SetParameter("Next Preset", 1.0)) << "no Next Preset parameter";
        host->SetParameter("Next Preset", 0.0);
        EXPECT_TRUE(console->WaitWhileLoading());
        EXPECT_NE(console->Normalized("Sustain"), kConsolePresetSustain) << "Next Preset loaded nothing";

        // The controller learnt in the editor drives the volume. The fader picks the value up
        // once it passes it, as it comes down from the top: from a preset whose Volume (0.7) the
        // sweep meets before its end, whichever preset Next Preset reached.
        EXPECT_EQ(console->Send({ "load", kPickUpPreset }), "");
        EXPECT_TRUE(console->WaitWhileLoading());
        for (int value = 127; value > 20; value -= 8)
            host->SendController(kLearntController, value);
        host->SendController(kLearntController, 20);
        host->Pump(kStepLimit, [&] { return std::abs(console->Normalized("Volume") - 20 / 127.0) < 1e-3; });
        EXPECT_NEAR(console->Normalized("Volume"), 20 / 127.0, 1e-3) << "the learnt controller";

        // A device's undo and redo buttons.
        for (const char* button : { "Undo the last action", "Redo the last action" })
        {
            SCOPED_TRACE(button);
            EXPECT_TRUE(host->SetParameter(button, 1.0));
            host->SetParameter(button, 0.0);
            host->Pump(200ms);
            EXPECT_TRUE(console->WaitWhileLoading());
        }
    }

    {
        SCOPED_TRACE("the editor open again");
        const ::Window window = ShowEditor(*host);
        host->CloseEditor();
        EXPECT_TRUE(mX11.Children(window).empty());
    }
    host.reset();
    other.reset();
}

INSTANTIATE_TEST_SUITE_P(Entries, EditorLifecycleTest,
                         ::testing::Values(SessionCase { "Vst3Alone", Entry::kVst3, false },
                                           SessionCase { "Vst3WithASecondInstance", Entry::kVst3, true },
                                           SessionCase { "Vst2Alone", Entry::kVst2, false },
                                           SessionCase { "Vst2WithASecondInstance", Entry::kVst2, true }),
                         [](const ::testing::TestParamInfo<SessionCase>& info) { return info.param.name; });

} // namespace
} // namespace KeystrandTest

#endif
