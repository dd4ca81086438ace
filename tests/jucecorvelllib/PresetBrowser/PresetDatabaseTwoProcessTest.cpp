// Two processes on one database file, as two plug-in instances in two hosts: both index the
// presets root and write tags, tag links and liked marks at the same time. The second process is
// this test program again, started on its writer test with the shared root in its environment.

#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

extern char** environ;

using namespace Corvell::JuceCorvellLib;
namespace fs = std::filesystem;

namespace
{
constexpr const char* kRootVariable = "KEYSTRAND_TWO_PROCESS_ROOT";
constexpr const char* kRoleVariable = "KEYSTRAND_TWO_PROCESS_ROLE";
constexpr int kPresetCount = 120;
constexpr int kTagsPerProcess = 60;

std::string PresetName(int index) { return "Preset " + std::to_string(index); }
std::string TagName(int role, int index) { return "Tag " + std::to_string(role) + "-" + std::to_string(index); }
fs::path DatabaseFile(const fs::path& root) { return root / PresetBrowserModel::kDatabaseFileName; }

/** Writes the presets of the shared root through the preset writer. */
void WritePresets(const fs::path& root)
{
    for (int index = 0; index < kPresetCount; ++index)
    {
        const bool factory = index % 3 == 0;
        PresetData preset(PresetDataId("Bank " + std::to_string(index % 4), PresetName(index), "Keys", "Tester"));
        preset.mId.mInstrumentKey = 82;
        preset.mId.mVariationIndex = 0;
        preset.mId.mIsFactory = factory;
        preset.mParameters = { { "Volume", 0.5f } };
        const fs::path path = BuildPresetFilePath(preset.mId, (root / "Keystrand").string(), factory);
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(PresetData::WritePresetFile(path.string(), preset)) << path;
    }
}

/** Waits until `path` exists; false after `limit`. */
bool WaitForFile(const fs::path& path, std::chrono::seconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!fs::exists(path))
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

/** Marks that one process reached a phase; waits for the other to reach it too. */
void MeetAt(const fs::path& root, const std::string& phase, int role)
{
    std::ofstream(root / (phase + std::to_string(role))).put('1');
    ASSERT_TRUE(WaitForFile(root / (phase + std::to_string(1 - role)), std::chrono::seconds(60))) << phase;
}

/** One process's share, one statement at a time so that the two processes interleave:
    1. both index the root at once;
    2. process 1 indexes again (nothing changed) while process 0 marks its presets liked, then
       process 1 marks its own;
    3. both add tags and tag links at once (after the runs: a run rebuilds the tag set from the
       tag files). */
void RunWriter(const fs::path& root, int role)
{
    std::atomic<bool> stop { false };
    PresetBrowserModel model(DatabaseFile(root).string(), { GetInstrumentDisplayName(82, false) });
    model.PopulateDatabase(stop);
    ASSERT_NO_FATAL_FAILURE(MeetAt(root, "indexed", role));

    Database& db = model.GetDatabase();
    if (role == 1)
        model.PopulateDatabase(stop);
    for (int index = role; index < kPresetCount; index += 2)
    {
        const std::int64_t key = db.QueryInt("SELECT key_id FROM Preset_Id WHERE name = ?", { PresetName(index) });
        ASSERT_GT(key, 0) << PresetName(index);
        model.SetPresetFavorite(key, true);
    }
    ASSERT_NO_FATAL_FAILURE(MeetAt(root, "liked", role));

    for (int index = 0; index < kTagsPerProcess; ++index)
    {
        const std::string tag = TagName(role, index);
        model.AddTag(tag, tag, index, true, "");
        const std::string tagKey = model.GetTagKey(tag);
        ASSERT_NE(tagKey, "") << tag;
        const int presetIndex = (index * 2 + role) % kPresetCount;
        const std::int64_t presetKey =
            db.QueryInt("SELECT key_id FROM Preset_Id WHERE name = ?", { PresetName(presetIndex) });
        ASSERT_GT(presetKey, 0) << PresetName(presetIndex);
        EXPECT_EQ(db.Execute("INSERT INTO Preset_Tags_V2 (preset_key, tag_key, date_added) VALUES (?, ?, '0')",
                             { presetKey, std::stoll(tagKey) }),
                  0);
    }
}

TEST(PresetDatabaseTwoProcesses, WriterHalf)
{
    const char* root = std::getenv(kRootVariable);
    const char* role = std::getenv(kRoleVariable);
    if (root == nullptr || role == nullptr)
        GTEST_SKIP() << "runs only as the second process of TwoInstancesIndexAndWriteTogether";
    fs::path shared(root);
    std::ofstream(shared / "ready").put('1');
    ASSERT_TRUE(WaitForFile(shared / "go", std::chrono::seconds(30)));
    KeystrandTest::LogCapture log;
    log.Start({ "database warning" });
    RunWriter(shared, std::atoi(role));
    EXPECT_EQ(log.Count("locked"), 0u) << log.AllLines();
    log.Stop();
}

TEST(PresetDatabaseTwoProcesses, TwoInstancesIndexAndWriteTogether)
{
    if (std::getenv(kRootVariable) != nullptr)
        GTEST_SKIP() << "the second process runs only its writer";
    const fs::path root = KeystrandTest::MakeTempFolder("two-processes");
    ASSERT_NO_FATAL_FAILURE(WritePresets(root));

    // The second process: this program on its writer test, role 1, sharing the root.
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry)
        environment.emplace_back(*entry);
    environment.push_back(std::string(kRootVariable) + "=" + root.string());
    environment.push_back(std::string(kRoleVariable) + "=1");
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=PresetDatabaseTwoProcesses.WriterHalf";
    std::vector<char*> argv { const_cast<char*>(self.c_str()), filter.data(), nullptr };
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);

    const bool ready = WaitForFile(root / "ready", std::chrono::seconds(30));
    std::ofstream(root / "go").put('1');
    {
        KeystrandTest::LogCapture log;
        log.Start({ "database warning" });
        if (ready)
            RunWriter(root, 0);
        EXPECT_EQ(log.Count("locked"), 0u) << log.AllLines();
        log.Stop();
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(ready) << "the second process never started";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the second process failed";

    // Every write of both processes is there, and the root was indexed once.
    std::atomic<bool> stop { false };
    PresetBrowserModel model(DatabaseFile(root).string(), {});
    Database& db = model.GetDatabase();
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM Preset_Id"), kPresetCount);
    EXPECT_EQ(db.QueryInt("SELECT COUNT(DISTINCT file_path) FROM Preset_Id"), kPresetCount);
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM Preset_Id WHERE favorite = 1"), kPresetCount);
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM Tags_V2 WHERE name LIKE 'Tag %'"), 2 * kTagsPerProcess);
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM Preset_Tags_V2 pt INNER JOIN Tags_V2 t ON t.key_id = pt.tag_key "
                          "WHERE t.name LIKE 'Tag %'"),
              2 * kTagsPerProcess);
    for (int role = 0; role < 2; ++role)
        for (int index = 0; index < kTagsPerProcess; index += 17)
            EXPECT_NE(model.GetTagKey(TagName(role, index)), "") << TagName(role, index);
}

} // namespace
