// The bundle is installed read-only and shared between users: whatever a session does, through
// either entry, leaves every file and folder of it as it was. What the module creates goes
// under the data root, which a fresh data root shows, and a user who cannot write the bundle
// still plays, saves and restores.

#include "tests/module/BundleSnapshot.h"
#include "tests/module/LifecycleProbeRun.h"
#include "tests/module/ModuleTestSupport.h"
#include "tests/module/PluginInstance.h"
#include "tests/module/Vst2Effect.h"

#include "tests/support/TestEnvironment.h"
#include "ziptool/src/ZipFile.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

#ifdef KEYSTRAND_MODULE_BUNDLE

namespace KeystrandTest
{
namespace
{

namespace fs = std::filesystem;
using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace std::chrono_literals;
namespace Vst2 = Corvell::Platform::Vst2;

/** The factory preset the bundle of the session test ships in the preset folder of its
    resources, where a bundle's factory presets are read from. */
const fs::path kFactoryPresetFile = fs::path(KEYSTRAND_SOURCE_DIR) / "resources" / "presets" / "Factory" / "Soft Bell";
constexpr const char* kFactoryPresetName = "Soft Bell";
const fs::path kFactoryPresetInBundle =
    fs::path("Contents") / "Resources" / "preset" / "Keystrand" / "Factory" / "Factory" / "Soft Bell";

// The unprivileged user the read-only case runs as when the tests run as root.
constexpr uid_t kNobody = 65534;

std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/** A copy of the built bundle that ships one factory preset, in `folder`. */
fs::path CopyBundleWithFactoryPreset(const fs::path& folder)
{
    const fs::path bundle = CopyBuiltBundle(KEYSTRAND_MODULE_BUNDLE, folder);
    fs::create_directories((bundle / kFactoryPresetInBundle).parent_path());
    fs::copy_file(kFactoryPresetFile, bundle / kFactoryPresetInBundle, fs::copy_options::overwrite_existing);
    return bundle;
}

std::string Listing(const fs::path& folder)
{
    std::string text;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error))
        text += "  " + fs::relative(it->path(), folder).generic_string() + "\n";
    return text.empty() ? "  (nothing)\n" : text;
}

//==============================================================================
#ifdef KEYSTRAND_CONSOLE_TOOL
/** The console of one instance, reached through keystrand_console as a user reaches it. */
class Console
{
public:
    /** The sockets of the instances whose console is on. */
    static std::set<std::string> LiveSockets()
    {
        std::set<std::string> sockets;
        std::istringstream lines(RunCommand(ShellQuoted(KEYSTRAND_CONSOLE_TOOL) + " --list").output);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty())
                sockets.insert(line);
        return sockets;
    }

    explicit Console(std::string socket) : mSocket(std::move(socket)) {}

    /** The reply to one command, its words passed as they are. */
    std::string Send(const std::vector<std::string>& words)
    {
        std::string command = ShellQuoted(KEYSTRAND_CONSOLE_TOOL) + " --socket " + ShellQuoted(mSocket);
        for (const std::string& word : words)
            command += " " + ShellQuoted(word);
        const CommandRun run = RunCommand(command);
        EXPECT_EQ(run.exitCode, 0) << command << "\n" << run.output;
        return run.output;
    }

    /** Loads end on the loader's thread: waits until none is running. */
    bool WaitWhileLoading()
    {
        return WaitUntil([this] { return Send({ "is_loading_preset" }) == "false\n"; }, 20s);
    }

private:
    std::string mSocket;
};

/** A playlist archive of the product's instrument, with one empty playlist "Gig". */
fs::path WritePlaylistArchive(const fs::path& folder)
{
    Corvell::zip::ZipFile zip;
    std::istringstream json(R"({"version": 2, "name": "Gig", "instrument": "Keystrand", "idx": 0, "songs": []})");
    EXPECT_TRUE(zip.AddFile("Gig/Gig.json", json));
    const fs::path archive = folder / "Gig.zvlst";
    std::ofstream out(archive, std::ios::binary);
    zip.Write(out);
    return archive;
}
#endif

/** The first automatable continuous parameter, moved well off its value; its id and value. */
std::pair<ParamID, ParamValue> MoveAParameter(PluginInstance& instance)
{
    const auto info = instance.FirstContinuousParameter();
    if (!info)
        return { kNoParamId, 0.0 };
    const ParamValue value = instance.Controller().getParamNormalized(info->id) > 0.5 ? 0.137 : 0.713;
    instance.Controller().setParamNormalized(info->id, value);
    return { info->id, value };
}

double PlayNote(PluginInstance& instance)
{
    instance.StartProcessing(256);
    instance.AddNoteOn(60, 0.8f);
    double energy = 0.0;
    for (int block = 0; block < 32; ++block)
    {
        EXPECT_EQ(instance.ProcessBlock(256), kResultOk);
        energy += instance.LastBlockEnergy();
    }
    instance.StopProcessing();
    return energy;
}

std::string SaveState(PluginInstance& instance)
{
    IBStream* stream = MakeStream("");
    EXPECT_EQ(instance.Component().getState(stream), kResultOk);
    const std::string state = ReadAllBytes(*stream);
    stream->release();
    return state;
}

tresult LoadState(PluginInstance& instance, const std::string& state)
{
    IBStream* stream = MakeStream(state);
    const tresult result = instance.Component().setState(stream);
    stream->release();
    return result;
}

/** Through the VST3 entry: an instance whose console loads a factory preset from the browser
    once its population has listed it and imports a playlist, plays, and saves its state; a
    second instance restores that state, loads a preset file as hosts do, and plays. */
void RunVst3Session(Corvell::Tools::ModuleLoader& module, const fs::path& work)
{
    PluginInstance first(*module.GetFactory());
#ifdef KEYSTRAND_CONSOLE_TOOL
    const std::set<std::string> socketsBefore = Console::LiveSockets();
    ::setenv("KEYSTRAND_CONSOLE", "1", 1);
#endif
    const tresult initialized = first.Initialize();
    ::unsetenv("KEYSTRAND_CONSOLE");
    ASSERT_EQ(initialized, kResultOk);

#ifdef KEYSTRAND_CONSOLE_TOOL
    std::vector<std::string> sockets;
    for (const std::string& socket : Console::LiveSockets())
        if (socketsBefore.count(socket) == 0)
            sockets.push_back(socket);
    ASSERT_EQ(sockets.size(), 1u) << "the instance's console socket";
    Console console(sockets.front());
    // The browser lists the preset once the background population has indexed it.
    EXPECT_TRUE(WaitUntil([&] { return console.Send({ "list" }).find(kFactoryPresetName) != std::string::npos; }, 60s))
        << "the population never listed the bundle's factory preset: " << console.Send({ "list" });
    EXPECT_EQ(console.Send({ "load", kFactoryPresetName }), "");
    EXPECT_TRUE(console.WaitWhileLoading());
    EXPECT_EQ(console.Send({ "import", WritePlaylistArchive(work).string() }), "");
#else
    (void) work;
#endif

    EXPECT_GT(PlayNote(first), 0.0);
    const auto [id, value] = MoveAParameter(first);
    ASSERT_NE(id, kNoParamId) << "no automatable continuous parameter";
    const std::string state = SaveState(first);
    ASSERT_FALSE(state.empty());

    PluginInstance second(*module.GetFactory());
    ASSERT_EQ(second.Initialize(), kResultOk);
    ASSERT_EQ(LoadState(second, state), kResultOk);
    const auto restored = [&, id = id, value = value] {
        return std::fabs(second.Controller().getParamNormalized(id) - value) < 1e-6;
    };
    EXPECT_TRUE(WaitUntil(restored, 10s)) << "the restored instance did not take the saved value";
    EXPECT_GT(PlayNote(second), 0.0);
    EXPECT_EQ(LoadState(second, ReadBytes(kFactoryPresetFile)), kResultOk) << "a preset file as hosts load one";
    EXPECT_GT(PlayNote(second), 0.0);

    EXPECT_EQ(first.Terminate(), kResultOk);
    EXPECT_EQ(second.Terminate(), kResultOk);
}

double PlayNote(Vst2Effect& effect)
{
    effect.Resume();
    effect.NoteOn(60, 100);
    double energy = 0.0;
    for (int block = 0; block < 32; ++block)
        energy += effect.ProcessBlock(256);
    return energy;
}

/** Through the VST2 entry: an effect plays and gives its bank and program; a second one takes
    both and plays. */
void RunVst2Session(Corvell::Tools::ModuleLoader& module)
{
    auto main = reinterpret_cast<Vst2::VstPluginMainProc>(module.FindSymbol("VSTPluginMain"));
    ASSERT_NE(main, nullptr) << "the product has a VST2 entry";
    std::string bank;
    std::string program;
    {
        Vst2Effect source(main);
        ASSERT_TRUE(source.IsOpen());
        EXPECT_GT(PlayNote(source), 0.0);
        bank = source.GetChunk(false);
        program = source.GetChunk(true);
        EXPECT_FALSE(bank.empty());
    }
    Vst2Effect target(main);
    ASSERT_TRUE(target.IsOpen());
    EXPECT_TRUE(target.SetChunk(bank, false));
    if (!program.empty())
    {
        EXPECT_TRUE(target.SetChunk(program, true));
    }
    EXPECT_GT(PlayNote(target), 0.0);
}

TEST(BundleUntouched, BothEntriesLeaveTheBundleAsItWas)
{
    const fs::path work = MakeTempFolder("bundle-untouched");
    const fs::path bundle = CopyBundleWithFactoryPreset(work);
    const TreeSnapshot before = SnapshotTree(bundle);
    {
        Corvell::Tools::ModuleLoader module(bundle);
        {
            SCOPED_TRACE("VST3 entry");
            RunVst3Session(module, work);
        }
        {
            SCOPED_TRACE("VST2 entry");
            RunVst2Session(module);
        }
    }
    ExpectBundleUnchanged(before, bundle, "a session through both entries");
}

//==============================================================================
class InstalledBundleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (LifecycleProbe() == nullptr)
            GTEST_SKIP() << "the lifecycle probe is not built";
    }

    static fs::path Library(const fs::path& bundle) { return Corvell::Tools::ModuleLoader::LibraryOfBundle(bundle); }

    /** The VST3 and VST2 save-and-restore scenarios, one after the other. */
    static void RunRestoreScenarios(const fs::path& bundle, const fs::path& workingFolder, const ProbeLaunch& launch)
    {
        for (const char* scenario : { "vst3-state-restored", "vst2-chunk-restored" })
        {
            ProbeRun run = StartProbe(scenario, { Library(bundle).string() }, workingFolder, launch);
            FinishProbe(run);
            ExpectCleanExit(run);
        }
    }
};

TEST_F(InstalledBundleTest, AnEmptyDataRootGetsTheDatabase)
{
    // The data root is read once per process: the run has a process of its own.
    const fs::path work = MakeTempFolder("empty-data-root");
    const fs::path bundle = CopyBuiltBundle(KEYSTRAND_MODULE_BUNDLE, work);
    const fs::path dataRoot = work / "data";
    fs::create_directories(dataRoot);
    const TreeSnapshot before = SnapshotTree(bundle);

    ProbeLaunch launch;
    launch.environment = { { "KEYSTRAND_DATA_ROOT", dataRoot.string() } };
    RunRestoreScenarios(bundle, work, launch);

    EXPECT_TRUE(fs::is_regular_file(dataRoot / "Presets" / "db.db3")) << "no Presets/db.db3 in the data root, which holds:\n"
                                                                      << Listing(dataRoot);
    ExpectBundleUnchanged(before, bundle, "a run with an empty data root");
}

//==============================================================================
/** A folder under the system's temporary folder that every user can traverse (the test home
    is private to the user running the tests); removed with everything in it. */
class SharedTempFolder
{
public:
    SharedTempFolder()
    {
        mPath = KeystrandTest::MakeSharedTempFolder("readonly");
        fs::permissions(mPath, fs::perms(0755));
    }
    ~SharedTempFolder()
    {
        // A read-only copy made by an ordinary user has to be writable again to be removed.
        std::error_code error;
        for (auto it = fs::recursive_directory_iterator(mPath, error); !error && it != fs::recursive_directory_iterator();
             it.increment(error))
            if (it->is_directory(error) && !it->is_symlink(error))
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
        KeystrandTest::RemoveTestPath(mPath);
    }
    SharedTempFolder(const SharedTempFolder&) = delete;
    SharedTempFolder& operator=(const SharedTempFolder&) = delete;

    const fs::path& Path() const noexcept { return mPath; }

private:
    fs::path mPath;
};

/** setpriv's full path, or empty. */
fs::path FindSetpriv()
{
    std::string folders = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    folders += ":/usr/bin:/bin:/usr/sbin:/sbin";
    std::istringstream list(folders);
    for (std::string folder; std::getline(list, folder, ':');)
        if (!folder.empty() && ::access((fs::path(folder) / "setpriv").c_str(), X_OK) == 0)
            return fs::path(folder) / "setpriv";
    return {};
}

/** Sets the mode of every folder and file of `root` (links left alone). */
void SetTreeModes(const fs::path& root, fs::perms folders, fs::perms files)
{
    fs::permissions(root, folders);
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (!entry.is_symlink())
            fs::permissions(entry.path(), entry.is_directory() ? folders : files);
}

TEST_F(InstalledBundleTest, AReadOnlyBundlePlaysSavesAndRestoresForAnUnprivilegedUser)
{
    const bool asRoot = ::geteuid() == 0;
    const fs::path setpriv = asRoot ? FindSetpriv() : fs::path();
    if (asRoot && setpriv.empty())
        GTEST_SKIP() << "setpriv (util-linux) is not installed: the tests run as root and need it to run the probe as "
                        "an unprivileged user";

    // Everything the user needs lies in one folder it can traverse: the bundle (readable, not
    // writable), the probe (the build tree may be closed to it) and its own private folders.
    const SharedTempFolder shared;
    const fs::path bundle = CopyBuiltBundle(KEYSTRAND_MODULE_BUNDLE, shared.Path());
    const fs::path probe = shared.Path() / "keystrand_lifecycle_probe";
    fs::copy_file(LifecycleProbe(), probe);
    fs::permissions(probe, fs::perms(0755));
    if (asRoot)
        SetTreeModes(bundle, fs::perms(0755), fs::perms(0755));
    else
        SetTreeModes(bundle, fs::perms(0555), fs::perms(0444));

    const fs::path user = shared.Path() / "user";
    const fs::path home = user / "home";
    const std::vector<std::pair<std::string, fs::path>> folders = {
        { "HOME", home },
        { "XDG_DATA_HOME", home / ".local" / "share" },
        { "XDG_CONFIG_HOME", home / ".config" },
        { "XDG_CACHE_HOME", home / ".cache" },
        { "XDG_DOCUMENTS_DIR", home / "Documents" },
        { "XDG_DESKTOP_DIR", home / "Desktop" },
        { "XDG_RUNTIME_DIR", user / "run" },
        { "TMPDIR", user / "tmp" },
        { "KEYSTRAND_DATA_ROOT", user / "data" },
    };
    ProbeLaunch launch;
    launch.probe = probe;
    fs::create_directories(user);
    for (const auto& [name, folder] : folders)
    {
        fs::create_directories(folder);
        launch.environment.emplace_back(name, folder.string());
    }
    for (auto it = fs::recursive_directory_iterator(user); it != fs::recursive_directory_iterator(); ++it)
    {
        ASSERT_TRUE(!asRoot || ::chown(it->path().c_str(), kNobody, kNobody) == 0) << it->path();
        fs::permissions(it->path(), fs::perms(0700));
    }
    ASSERT_TRUE(!asRoot || ::chown(user.c_str(), kNobody, kNobody) == 0);
    fs::permissions(user, fs::perms(0700));
    if (asRoot)
        launch.wrapper = { setpriv.string(), "--reuid=65534", "--regid=65534", "--clear-groups" };

    const TreeSnapshot before = SnapshotTree(bundle);
    RunRestoreScenarios(bundle, home, launch);
    ExpectBundleUnchanged(before, bundle, "the unprivileged run");
}

} // namespace
} // namespace KeystrandTest

#endif // KEYSTRAND_MODULE_BUNDLE
