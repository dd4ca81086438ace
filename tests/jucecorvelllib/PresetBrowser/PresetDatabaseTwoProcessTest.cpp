// Two processes on one database file, as two plug-in instances in two hosts: both index the
// presets root and write tags, tag links and liked marks at the same time. The second process is
// this test program again, started on its writer test with the shared root in its environment.
// Browser instances in processes of their own, one killed while it populates, are this program
// too, started on their instance test and driven tick by tick through pipes.

#include "basictools/constants/LegacyPlaylistImport.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/PresetBrowser/StatusClock.h"

#include "tests/jucecorvelllib/PresetBrowser/BrowserControllerFixture.h"
#include "tests/jucecorvelllib/PresetBrowser/PipeHold.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedResourcesFolder.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ThisProgram.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

using namespace Corvell::JuceCorvellLib;
using KeystrandTest::StartThisProgramOn;
using KeystrandTest::WaitForFile;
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
    const pid_t child = StartThisProgramOn("PresetDatabaseTwoProcesses.WriterHalf",
                                           { std::string(kRootVariable) + "=" + root.string(),
                                             std::string(kRoleVariable) + "=1" });
    ASSERT_GT(child, 0);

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


/** An instance's process, as a host holds one: its role's variable says how it starts; it reads
    a command a line from fd 3 and answers a line on fd 4. */
constexpr const char* kInstanceVariable = "KEYSTRAND_TWO_PROCESS_INSTANCE";
/** Seconds its clock runs ahead from its start, as for a host started that much later. */
constexpr const char* kClockVariable = "KEYSTRAND_TWO_PROCESS_CLOCK";
constexpr int kCommandFd = 3;
constexpr int kAnswerFd = 4;

bool ReadLine(int fd, std::string& line, int timeoutMs)
{
    line.clear();
    for (char c = 0;;)
    {
        pollfd ready { fd, POLLIN, 0 };
        if (::poll(&ready, 1, timeoutMs) <= 0 || ::read(fd, &c, 1) != 1)
            return false;
        if (c == '\n')
            return true;
        line += c;
    }
}

void WriteLine(int fd, const std::string& line)
{
    const std::string text = line + "\n";
    ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

/** "task waiting factory listed": whether the population task runs here, whether the instance
    waits for the database, and the factory and all presets its results list. */
std::string StateOf(PresetBrowserController& controller)
{
    int factory = 0;
    for (const auto& row : controller.GetModel()->results)
        factory += row.mIsFactory ? 1 : 0;
    std::ostringstream state;
    state << controller.IsDatabaseTaskRunning() << ' ' << controller.IsWaitingForDatabaseUpdate() << ' ' << factory
          << ' ' << controller.GetModel()->results.size();
    return state.str();
}

/** One browser instance over the shared root, as the product starts it. Role "held": its
    population is held at the first file it reads (the record of the imported projects, a pipe
    here); it answers "held" once it waits there. Role "plain": it answers its state once
    started. Then, for every command: "tick S" moves its clock S seconds on and runs one tick of
    its timer; "finish" lets a held run go and ticks until its database is ready; "delete PATH"
    deletes the preset of the file PATH as the browser's delete does; "quit" ends.
    Each command is answered with the state. */
TEST(PresetDatabaseTwoProcesses, InstanceHalf)
{
    const char* root = std::getenv(kRootVariable);
    const char* role = std::getenv(kInstanceVariable);
    if (root == nullptr || role == nullptr)
        GTEST_SKIP() << "runs only as an instance's process of the population takeover tests";
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
    const bool held = std::string(role) == "held";
    const fs::path resources = KeystrandTest::MakeTempFolder("instance-resources");
    const fs::path dataRoot = Corvell::Resources::GetInstance()->GetDataRoot();
    fs::create_directories(dataRoot);
    KeystrandTest::PipeHold hold(dataRoot / UserPresets::ImportedProjectsRecordFileName);
    if (held)
    {
        fs::create_directories(resources / UserPresets::LegacyProjectsFolderName);
        std::ofstream(resources / UserPresets::LegacyProjectsFolderName / UserPresets::LegacyProjectInfoFileName)
            << "<project/>";
        ASSERT_TRUE(hold.Make());
    }
    const KeystrandTest::ScopedResourcesFolder resourcesFolder(resources);
    const KeystrandTest::LogCapture log({ "init error" }); // the import finds no project beside the record
    StatusClock::ScopedOffset clock(std::getenv(kClockVariable) != nullptr ? std::atoll(std::getenv(kClockVariable)) : 0);

    KeystrandTest::RecordingPresetManager manager;
    auto controller = std::make_unique<PresetBrowserController>(
        (fs::path(root) / "db.db3").string(), &manager, std::vector<std::string> { GetInstrumentDisplayName(82, false) });
    ASSERT_NE(controller->GetModel(), nullptr);
    if (controller->GetModel()->instrumentKeys.empty())
        controller->GetModel()->instrumentKeys = { "82" };
    manager.answering = controller.get();
    controller->Init(true);
    if (held)
    {
        ASSERT_TRUE(hold.WaitForAReader()) << "the population reached the record";
        WriteLine(kAnswerFd, "held");
    }
    else
        WriteLine(kAnswerFd, StateOf(*controller));

    for (std::string command; ReadLine(kCommandFd, command, 120000) && command != "quit";)
    {
        if (command.starts_with("tick "))
        {
            clock.Advance(std::stoll(command.substr(5)));
            controller->timerCallback(0);
        }
        else if (command == "finish")
            ReleaseAndFinish(hold, *controller);
        else if (command.starts_with("delete "))
        {
            const std::string path = command.substr(7);
            controller->DeletePreset(controller->GetModel()->GetPresetKeyFromPath(path), path);
        }
        WriteLine(kAnswerFd, StateOf(*controller));
    }
    ReleaseAndFinish(hold, *controller);
    controller.reset();
}

/** The parent's end of an instance's process. */
class InstanceProcess
{
public:
    InstanceProcess(const fs::path& root, const std::string& role, int startsLaterSeconds = 0)
    {
        int commands[2] = { -1, -1 };
        int answers[2] = { -1, -1 };
        if (::pipe2(commands, O_CLOEXEC) != 0 || ::pipe2(answers, O_CLOEXEC) != 0)
            return;
        // Above the numbers the process gets them at, so no end is one of those before its move.
        for (int* end : { &commands[0], &commands[1], &answers[0], &answers[1] })
        {
            const int moved = ::fcntl(*end, F_DUPFD_CLOEXEC, 10);
            ::close(*end);
            *end = moved;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, commands[0], kCommandFd);
        posix_spawn_file_actions_adddup2(&actions, answers[1], kAnswerFd);
        // Its test home lies inside this process's, which goes with it even when it was killed.
        mPid = StartThisProgramOn("PresetDatabaseTwoProcesses.InstanceHalf",
                                  { std::string(kRootVariable) + "=" + root.string(),
                                    std::string(kInstanceVariable) + "=" + role,
                                    std::string(kClockVariable) + "=" + std::to_string(startsLaterSeconds),
                                    "TMPDIR=" + KeystrandTest::MakeTempFolder("instance-tmp").string() },
                                  &actions);
        posix_spawn_file_actions_destroy(&actions);
        ::close(commands[0]);
        ::close(answers[1]);
        mCommands = commands[1];
        mAnswers = answers[0];
    }

    ~InstanceProcess()
    {
        if (mPid > 0)
            Kill();
        for (const int fd : { mCommands, mAnswers })
            if (fd >= 0)
                ::close(fd);
    }

    /** Its next answer; empty when none came within a minute or it ended. */
    std::string Answer()
    {
        std::string line;
        return ReadLine(mAnswers, line, 60000) ? line : std::string();
    }

    std::string Ask(const std::string& command)
    {
        WriteLine(mCommands, command);
        return Answer();
    }

    /** Ends it as a crash or a host's timeout does: nothing of it runs on. */
    void Kill()
    {
        ::kill(mPid, SIGKILL);
        int status = 0;
        ::waitpid(mPid, &status, 0);
        mPid = -1;
    }

    /** Whether it ended by itself with its test passed. */
    bool Quit()
    {
        WriteLine(mCommands, "quit");
        const bool passed = KeystrandTest::ChildPassed(mPid);
        mPid = -1;
        return passed;
    }

private:
    pid_t mPid = -1;
    int mCommands = -1;
    int mAnswers = -1;
};

/** The states an instance answers (see StateOf). */
constexpr const char* kWaits = "0 1 0 0";
constexpr const char* kReadyWithEveryPreset = "0 0 6 12";

/** The presets root of the browser tests (six factory and six user presets), shared by instances
    in processes of their own. */
class PopulationTakeover : public KeystrandTest::BrowserControllerTest
{
protected:
    std::string UpdateMark()
    {
        Database database((mRoot / "db.db3").string());
        std::string mark;
        database.Execute("SELECT value || ' ' || timestamp FROM Status WHERE name = 'DBUpdate'",
                         Database::ReadSingleText, &mark);
        return mark;
    }
};

TEST_F(PopulationTakeover, AnInstanceTakesOverAPopulationKilledWithItsProcessOnceItsClaimIsTwoMinutesOld)
{
    std::string claim;
    {
        InstanceProcess first(mRoot, "held");
        ASSERT_EQ(first.Answer(), "held");
        claim = UpdateMark();
        ASSERT_TRUE(claim.starts_with("1 ")) << claim;
        first.Kill();
    }
    // A host started nine seconds later; its timer ticks every five seconds, and its clock moves
    // instead of the test waiting.
    InstanceProcess second(mRoot, "plain", 9);
    ASSERT_EQ(second.Answer(), kWaits) << "a young claim is waited for";
    EXPECT_EQ(UpdateMark(), claim) << "a waiting instance leaves the claim's time as it is";
    int age = 9;
    std::string state = kWaits;
    while (state == kWaits && age < 180)
    {
        age += 5;
        state = second.Ask("tick 5");
    }
    // The ticks count whole seconds from the claim's: the real time since adds a second or so.
    EXPECT_GE(age, 114) << "the claim was waited for until it was two minutes old";
    EXPECT_LE(age, 124) << "and taken over at the next tick";
    EXPECT_EQ(state.substr(0, 4), "1 1 ") << "it populates";
    EXPECT_EQ(second.Ask("finish"), kReadyWithEveryPreset) << "its browser lists the factory presets";
    EXPECT_TRUE(UpdateMark().starts_with("0 ")) << UpdateMark();
    EXPECT_TRUE(second.Quit());
}

TEST_F(PopulationTakeover, ALivePopulationSlowerThanTheClaimsLimitIsNotTakenOver)
{
    InstanceProcess first(mRoot, "held");
    ASSERT_EQ(first.Answer(), "held");
    InstanceProcess second(mRoot, "plain");
    ASSERT_EQ(second.Answer(), kWaits);

    // Three minutes of ticks on both clocks while the first run is held.
    for (int waited = 5; waited <= 180; waited += 5)
    {
        ASSERT_EQ(first.Ask("tick 5").substr(0, 2), "1 ") << "the first still populates after " << waited << " s";
        ASSERT_EQ(second.Ask("tick 5"), kWaits) << "the second still waits after " << waited << " s";
    }
    EXPECT_EQ(first.Ask("finish"), kReadyWithEveryPreset);
    const std::string freed = second.Ask("tick 5");
    EXPECT_EQ(freed.substr(0, 4), "0 0 ") << "the end of the first run frees the second, which did not populate";
    EXPECT_TRUE(first.Quit());
    EXPECT_TRUE(second.Quit());
}

// An instance started ten seconds or more after the last population populates again. Its end
// leaves the change counter as it stands, so an instance that had looked before the change sees
// it move.
TEST_F(PopulationTakeover, AChangeMadeBeforeAThirdInstancesPopulationIsFollowed)
{
    InstanceProcess first(mRoot, "plain");
    ASSERT_EQ(first.Answer().substr(0, 2), "1 ") << "the first instance populates";
    ASSERT_EQ(first.Ask("finish"), kReadyWithEveryPreset);
    ASSERT_EQ(first.Ask("tick 5"), kReadyWithEveryPreset) << "its own population seen";

    InstanceProcess second(mRoot, "plain");
    ASSERT_EQ(second.Answer(), kWaits) << "a recent population is not run again";
    ASSERT_EQ(second.Ask("tick 5").substr(0, 4), "0 0 ") << "the end of that population frees it";
    const fs::path deleted = fs::canonical(PresetPath("Mine", "U Mine 1", false));
    second.Ask("delete " + deleted.string());
    ASSERT_FALSE(fs::exists(deleted));
    ASSERT_EQ(Database((mRoot / "db.db3").string()).QueryInt("SELECT COUNT(*) FROM Preset_Id"), 11) << "its row went too";

    InstanceProcess third(mRoot, "plain", 11);
    ASSERT_EQ(third.Answer().substr(0, 2), "1 ") << "eleven seconds after the last population, it populates again";
    ASSERT_EQ(third.Ask("finish").substr(0, 4), "0 0 ") << "its population ended";

    EXPECT_EQ(first.Ask("tick 5"), "0 0 6 11") << "the first follows the second's delete";
    EXPECT_TRUE(first.Quit());
    EXPECT_TRUE(second.Quit());
    EXPECT_TRUE(third.Quit());
}

} // namespace
