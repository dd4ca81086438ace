// Hosts that end their process with the module still open, that unload it after closing it, and
// that load it by a relative path. Each case runs in a process of its own (the lifecycle probe),
// because exit, dlclose and chdir act on the whole process.

#include "tests/module/LifecycleProbeRun.h"
#include "tests/module/ModuleTestSupport.h"

namespace KeystrandTest
{
namespace
{

class ProcessExitTest : public ModuleTest
{
protected:
    void SetUp() override
    {
        if (LifecycleProbe() == nullptr)
            GTEST_SKIP() << "the lifecycle probe is not built";
    }

    std::filesystem::path Library() const { return Corvell::Tools::ModuleLoader::LibraryOfBundle(GetParam().bundle); }

    /** Runs every scenario side by side, each in its own process; a module without the entry
        a scenario needs skips that one. */
    void RunAll(const std::vector<std::string>& scenarios, const std::vector<std::string>& extra,
                const std::filesystem::path& workingFolder, const std::string& library)
    {
        std::vector<ProbeRun> runs;
        for (const std::string& scenario : scenarios)
        {
            std::vector<std::string> arguments { library };
            arguments.insert(arguments.end(), extra.begin(), extra.end());
            runs.push_back(StartProbe(scenario, arguments, workingFolder));
        }
        for (ProbeRun& run : runs)
        {
            FinishProbe(run);
            if (run.exited && run.status == kProbeUnsupported)
                continue;
            ExpectCleanExit(run);
        }
    }
};

TEST_P(ProcessExitTest, ExitsCleanlyWithTheModuleLeftOpen)
{
    // None of these opens the editor; each ends by returning from main, static destructors and
    // all, with the module still loaded.
    RunAll({ "vst2-open", "vst2-playing", "vst3-created", "vst3-initialized", "vst3-processing", "vst3-terminated",
             "vst3-released", "vst3-both-entries" },
           {}, TestHome(), Library().string());
}

TEST_P(ProcessExitTest, ExitsCleanlyAfterClosingAndUnloading)
{
    RunAll({ "vst2-closed-unloaded", "vst3-closed-unloaded" }, {}, TestHome(), Library().string());
}

TEST_P(ProcessExitTest, LoadedByARelativePathPlaysAfterTheFolderChanges)
{
    // dlopen gets "<bundle>.vst3/Contents/x86_64-linux/<name>.so" relative to the bundle's
    // parent folder; the probe then moves to an empty folder before the first entry runs.
    const std::filesystem::path bundle = GetParam().bundle;
    const std::filesystem::path relative = std::filesystem::relative(Library(), bundle.parent_path());
    ASSERT_TRUE(relative.is_relative()) << relative;
    ASSERT_FALSE(relative.empty());
    const std::filesystem::path elsewhere = MakeTempFolder("elsewhere");
    RunAll({ "vst3-closed-unloaded", "vst2-closed-unloaded" }, { "--chdir", elsewhere.string() },
           bundle.parent_path(), relative.string());
}

KEYSTRAND_INSTANTIATE_MODULE_TEST(ProcessExitTest);

} // namespace
} // namespace KeystrandTest
