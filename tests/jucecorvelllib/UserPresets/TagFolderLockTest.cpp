// Instances over one presets root rewrite the same tag files: two hosts' processes edit one tag
// at once, or one moves tagged presets while another populates. Each holds the lock of the
// tags folder from its read to its write, so no entry is lost. The other process is this
// program again, started on its half's test with the shared root in its environment.

#include "tests/jucecorvelllib/UserPresets/UserPresetsFixture.h"

#include "jucecorvelllib/src/Json/TagFolderLock.h"
#include "jucecorvelllib/src/PresetBrowser/BrowsingState.h"
#include "jucecorvelllib/src/PresetBrowser/DefaultTags.h"
#include "jucecorvelllib/src/PresetBrowser/PresetEditInfo.h"
#include "jucecorvelllib/src/UserPresets/TagsModel.h"

#include "tests/support/LogCapture.h"
#include "tests/support/ThisProgram.h"


#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <set>
#include <thread>

using namespace KeystrandTest;
using namespace std::chrono_literals;

namespace
{
constexpr const char* kRootVariable = "KEYSTRAND_TAG_LOCK_ROOT";
constexpr const char* kRoleVariable = "KEYSTRAND_TAG_LOCK_ROLE";
/** Tag file rewrites each process makes: enough for two processes' rewrites to overlap many
    times over. */
constexpr int kEdits = 40;
/** Moves of tagged presets made while the other process populates over and over. */
constexpr int kMoves = 20;

std::string Many(int index) { return "Many " + std::to_string(index); }
std::string Kept(int index) { return "Kept " + std::to_string(index); }

fs::path UserPreset(const fs::path& root, const std::string& bank, const std::string& name)
{
    return root / GetInstrumentFolderName(82) / "User" / bank / name;
}

/** A preset as its tag file lists it. */
std::string Entry(const std::string& bank, const std::string& name)
{
    return "/" + GetInstrumentFolderName(82) + "/User/" + bank + "/" + name;
}

JsonData::Tag ReadTag(const fs::path& root, const std::string& name)
{
    std::ifstream in(TagFile::TagFilePath(root, name), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    JsonData::Tag tag;
    EXPECT_TRUE(JsonData::ParseTagText(text, tag)) << name;
    return tag;
}

std::multiset<std::string> Entries(const JsonData::Tag& tag)
{
    std::multiset<std::string> paths;
    for (const JsonData::TagPreset& preset : tag.presets)
        paths.insert(preset.path);
    return paths;
}

/** The presets the database links to `tag`, as its file lists them. */
std::multiset<std::string> LinkedEntries(PresetBrowserModel& model, const std::string& tag)
{
    std::vector<std::string> paths;
    model.GetDatabase().Execute("SELECT pi.file_path FROM Preset_Tags_V2 pt INNER JOIN Preset_Id pi ON pi.key_id = "
                                "pt.preset_key WHERE pt.tag_key = ?",
                                { std::stoll(model.GetTagKey(tag)) }, Database::CollectFirstColumn, &paths);
    std::multiset<std::string> entries;
    for (const std::string& path : paths)
        entries.insert("/" + model.ToRelativePresetPath(path));
    return entries;
}

/** A host's browser; its population can be run again, as another instance's start does. */
class HostBrowser : public PresetBrowserController
{
public:
    HostBrowser(const fs::path& root, IPresetManager* manager)
        : PresetBrowserController((root / "db.db3").string(), manager, { GetInstrumentDisplayName(82, false) })
    {
    }
    void PopulateAgain() { PopulateDatabase(true); }
};

/** One host's instance over the shared root, populated at its start on this thread. */
struct HostInstance
{
    explicit HostInstance(const fs::path& root) : browser(root, &manager)
    {
        manager.answering = &browser;
        browser.Init(false);
        if (browser.GetModel()->instrumentKeys.empty())
            browser.GetModel()->instrumentKeys = { "82" };
    }
    RecordingPresetManager manager;
    HostBrowser browser;
};

/** One process's share of the Red tag's edits, one tag file rewrite each, through the tags
    model as the results list and the toolbar call it, or through the info panel's edit:
    "add even" and "add odd" tag the "Many" presets of their parity, "remove" untags the "Kept"
    presets, "rename tag" renames the tag "Red 1", "Red 2"..., "move" renames the "Kept"
    presets "Moved 0", "Moved 1"... */
void RunEdits(PresetBrowserController& browser, const fs::path& root, const std::string& kind)
{
    // Every edit waits its turn: none goes on without the lock.
    LogCapture log({ "preset warning" });
    TagsModel tags(&browser);
    tags.editMode = true;
    tags.LoadTags();
    const auto found = tags.FindTag("Red");
    ASSERT_TRUE(found.has_value());
    const TagEntry red = tags.rows[*found];
    for (int i = 0; i < kEdits; ++i)
    {
        if (kind == "add even" || kind == "add odd")
            tags.AddPresetsToTag(red, { UserPreset(root, "Many", Many(2 * i + (kind == "add odd" ? 1 : 0))).string() });
        else if (kind == "remove")
            tags.RemovePresetsFromTag(red, { UserPreset(root, "Kept", Kept(i)).string() });
        else if (kind == "rename tag")
        {
            const std::string before = i == 0 ? "Red" : "Red " + std::to_string(i);
            std::string error;
            ASSERT_TRUE(tags.RenameTag(red, before, "Red " + std::to_string(i + 1), error)) << error;
        }
        else if (kind == "move")
        {
            const std::string key = browser.GetModel()->GetPresetKeyFromPath(UserPreset(root, "Kept", Kept(i)).string());
            ASSERT_NE(key, "") << Kept(i);
            PresetEditInfo edit(std::stoll(key), browser.GetModel()->GetDatabase());
            edit.name = "Moved " + std::to_string(i);
            ASSERT_TRUE(browser.ApplyPresetInfo(edit, key, false)) << Kept(i);
        }
        else
            FAIL() << "no such edit: " << kind;
    }
    EXPECT_EQ(log.Count("without their lock"), 0u) << log.AllLines();
}

/** The other process of a test, ended by the test: whether it passed. */
class OtherProcess
{
public:
    OtherProcess(const std::string& half, const fs::path& root, const std::string& role)
        : mPid(StartThisProgramOn("TagFolderLockProcesses." + half,
                                  { std::string(kRootVariable) + "=" + root.string(),
                                    std::string(kRoleVariable) + "=" + role,
                                    // Its test home lies inside this process's.
                                    "TMPDIR=" + MakeTempFolder("other-tmp").string() }))
    {
    }
    ~OtherProcess()
    {
        if (mPid > 0)
            Ended();
    }
    bool Started() const { return mPid > 0; }
    bool Ended()
    {
        const bool passed = ChildPassed(mPid);
        mPid = -1;
        return passed;
    }

private:
    pid_t mPid = -1;
};

class TagFolderLockTest : public UserPresetsTest
{
protected:
    // Every case starts on a root of its own.
    void SetUp() override { juce::MessageManager::getInstance(); }

    /** The browser tests' presets with the "Many" and "Kept" banks, populated. */
    void StartOnFreshRoot()
    {
        mController.reset();
        mRoot = MakeTempFolder("tag-lock-root");
        std::vector<GeneratedPreset> presets = DefaultPresets();
        for (int i = 0; i < 2 * kEdits; ++i)
            presets.push_back({ "Many", Many(i), false });
        for (int i = 0; i < kEdits; ++i)
            presets.push_back({ "Kept", Kept(i), false });
        ASSERT_NO_FATAL_FAILURE(WritePresets(presets));
        ASSERT_NO_FATAL_FAILURE(StartController());
    }

    void Tag(const std::string& tag, const std::vector<std::string>& paths)
    {
        TagsModel tags(mController.get());
        tags.editMode = true;
        tags.LoadTags();
        const auto found = tags.FindTag(tag);
        ASSERT_TRUE(found.has_value()) << tag;
        tags.AddPresetsToTag(tags.rows[*found], paths);
    }

    /** The names of the presets the browser lists for `tag`. */
    std::multiset<std::string> ListedNames(const std::string& tag)
    {
        mController->SetCurrentTagName(tag);
        mController->SetViewMode(BrowsingState::kViewTag, true);
        // Already in the tag view, the list is not rebuilt for another tag.
        mController->UpdatePresetList(true, true);
        std::multiset<std::string> names;
        for (const BrowserPresetRecord& row : Model().results)
            names.insert(row.mName);
        return names;
    }
};

TEST_F(TagFolderLockTest, HoldsAgainstAnotherThreadAndNestsWithinOne)
{
    ASSERT_NO_FATAL_FAILURE(StartOnFreshRoot());
    const auto takenElsewhere = [this](std::chrono::milliseconds limit) {
        return std::async(std::launch::async, [this, limit] { return TagFolderLock(mRoot, limit).IsHeld(); });
    };
    {
        const TagFolderLock outer(mRoot);
        ASSERT_TRUE(outer.IsHeld());
        {
            const TagFolderLock nested(mRoot, 0ms);
            EXPECT_TRUE(nested.IsHeld()) << "a holder inside another of the same thread takes it at once";
        }
        EXPECT_FALSE(takenElsewhere(50ms).get()) << "another thread waits for it, then goes on without it";
        EXPECT_FALSE(takenElsewhere(50ms).get()) << "the nested holder did not let it go";
    }
    EXPECT_TRUE(takenElsewhere(0ms).get()) << "the outer holder let it go";

    std::optional<TagFolderLock> holder;
    holder.emplace(mRoot);
    auto waiter = takenElsewhere(TagFolderLock::kWaitLimit);
    std::this_thread::sleep_for(50ms);
    holder.reset();
    EXPECT_TRUE(waiter.get()) << "a holder waiting within its limit gets it when it is let go";
    EXPECT_TRUE(fs::is_regular_file(mRoot / "Shared" / "Tags.lock"));
}

TEST_F(TagFolderLockTest, AnEditWhoseLockCannotBeTakenIsWrittenAndLogged)
{
    struct Case
    {
        const char* obstacle;
        std::function<void(const fs::path& lockFile)> make;
    };
    const Case cases[] = {
        { "a folder in the lock file's place", [](const fs::path& lockFile) { fs::create_directories(lockFile); } },
        { "a link in its place",
          [](const fs::path& lockFile) { fs::create_symlink(lockFile.parent_path() / "elsewhere", lockFile); } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.obstacle);
        ASSERT_NO_FATAL_FAILURE(StartOnFreshRoot());
        // The start made the lock file.
        RemoveTestPath(TagFolderLock::LockFilePath(mRoot));
        c.make(TagFolderLock::LockFilePath(mRoot));
        LogCapture log({ "preset warning" });
        ASSERT_NO_FATAL_FAILURE(Tag("Red", { PresetPath("Mine", "U Mine 1", false).string() }));
        EXPECT_EQ(Entries(ReadTag(mRoot, "Red")), std::multiset<std::string> { Entry("Mine", "U Mine 1") });
        EXPECT_EQ(log.Count("Tag files changed without their lock"), 1u) << log.AllLines();
        EXPECT_FALSE(fs::exists(mRoot / "Shared" / "elsewhere")) << "no link is followed";
    }
}

TEST_F(TagFolderLockTest, AnEditWaitsForAHangingHolderOnlyUpToTheLimit)
{
    ASSERT_NO_FATAL_FAILURE(StartOnFreshRoot());
    std::promise<void> taken;
    std::promise<void> release;
    std::thread holder([&, done = release.get_future()] {
        const TagFolderLock lock(mRoot);
        taken.set_value();
        done.wait();
    });
    taken.get_future().wait();
    LogCapture log({ "preset warning" });
    const auto start = std::chrono::steady_clock::now();
    Tag("Red", { PresetPath("Mine", "U Mine 1", false).string() });
    const auto waited = std::chrono::steady_clock::now() - start;
    release.set_value();
    holder.join();
    EXPECT_GE(waited, TagFolderLock::kWaitLimit) << "it waited for the holder";
    EXPECT_EQ(Entries(ReadTag(mRoot, "Red")), std::multiset<std::string> { Entry("Mine", "U Mine 1") })
        << "then made the edit all the same";
    EXPECT_EQ(log.Count("still held by another instance after 2000 ms"), 1u) << log.AllLines();
}

// The other process edits the Red tag in one of the ways a user can while this one tags its own
// presets, both as fast as they can: each ends with both processes' edits in the file and in
// the database.
TEST_F(TagFolderLockTest, TagEditsInTwoProcessesAtOnceLoseNoEntry)
{
    struct Case
    {
        const char* otherEdits;
        std::function<std::multiset<std::string>()> othersEntries;
        const char* displayName;
    };
    const auto range = [](int count, std::function<std::string(int)> entry) {
        std::multiset<std::string> entries;
        for (int i = 0; i < count; ++i)
            entries.insert(entry(i));
        return entries;
    };
    const std::string kRenamedRed = "Red " + std::to_string(kEdits);
    const auto kept = [&] { return range(kEdits, [](int i) { return Entry("Kept", Kept(i)); }); };
    const Case cases[] = {
        { "add odd",
          [&] {
              auto entries = range(kEdits, [](int i) { return Entry("Many", Many(2 * i + 1)); });
              entries.merge(kept());
              return entries;
          },
          "Red" },
        { "remove", [] { return std::multiset<std::string> {}; }, "Red" },
        { "rename tag", kept, kRenamedRed.c_str() },
        { "move", [&] { return range(kEdits, [](int i) { return Entry("Kept", "Moved " + std::to_string(i)); }); }, "Red" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.otherEdits);
        ASSERT_NO_FATAL_FAILURE(StartOnFreshRoot());
        std::vector<std::string> keptPaths;
        for (int i = 0; i < kEdits; ++i)
            keptPaths.push_back(PresetPath("Kept", Kept(i), false).string());
        ASSERT_NO_FATAL_FAILURE(Tag("Red", keptPaths));

        OtherProcess other("EditorHalf", mRoot, c.otherEdits);
        ASSERT_TRUE(other.Started());
        const bool ready = WaitForFile(mRoot / "ready", 60s);
        std::ofstream(mRoot / "go").put('1');
        if (ready)
        {
            ASSERT_NO_FATAL_FAILURE(RunEdits(*mController, mRoot, "add even"));
        }
        ASSERT_TRUE(ready) << "the other process never started";
        EXPECT_TRUE(other.Ended()) << "the other process failed";

        std::multiset<std::string> expected = c.othersEntries();
        for (int i = 0; i < kEdits; ++i)
            expected.insert(Entry("Many", Many(2 * i)));
        const JsonData::Tag red = ReadTag(mRoot, "Red");
        EXPECT_EQ(Entries(red), expected) << "the file";
        EXPECT_EQ(red.display_name, c.displayName);
        EXPECT_EQ(LinkedEntries(Model(), "Red"), expected) << "the database";
    }
}

// This process moves tagged presets over and over while the other one populates over and over:
// the tags keep every moved preset, as the next start lists them.
TEST_F(TagFolderLockTest, ARenameWhileAnotherProcessPopulatesKeepsItsTags)
{
    struct Place
    {
        std::string bank;
        std::string name;
    };
    struct Case
    {
        const char* move;
        /** Move number `i` (from 1) of the preset at `place`: its place after. */
        std::function<Place(PresetBrowserController&, const Place& place, int i)> make;
        bool banksMoveWhole; ///< the other presets of the bank move too
    };
    const auto infoEdit = [](std::function<void(PresetEditInfo&, int)> change) {
        return [change](PresetBrowserController& controller, const Place& place, int i) {
            const std::string key = controller.GetModel()->GetPresetKeyFromPath(
                UserPreset(controller.GetModel()->GetPresetsRoot(), place.bank, place.name).string());
            EXPECT_NE(key, "") << "the row of the moved preset is there";
            PresetEditInfo edit(std::stoll(key.empty() ? "0" : key), controller.GetModel()->GetDatabase());
            change(edit, i);
            EXPECT_TRUE(controller.ApplyPresetInfo(edit, key, false));
            return Place { edit.bankName.empty() ? place.bank : edit.bankName, edit.name };
        };
    };
    const Case cases[] = {
        { "info rename", infoEdit([](PresetEditInfo& edit, int i) { edit.name = "Renamed " + std::to_string(i); }), false },
        { "info bank change", infoEdit([](PresetEditInfo& edit, int i) { edit.bankName = "Bank " + std::to_string(i); }),
          false },
        { "bank rename",
          [](PresetBrowserController& controller, const Place& place, int i) {
              const std::string renamed = "Bank " + std::to_string(i);
              std::string refusal;
              EXPECT_TRUE(controller.RenameBank(place.bank, renamed, &refusal)) << refusal;
              return Place { renamed, place.name };
          },
          true },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.move);
        ASSERT_NO_FATAL_FAILURE(StartOnFreshRoot());
        // Every tag lists the bank's presets and many others: each population's check reads,
        // checks and rewrites all seven files, long enough for a move to fall into it.
        std::vector<std::string> tagged;
        for (int i = 0; i < 3; ++i)
            tagged.push_back(PresetPath("Mine", "U Mine " + std::to_string(i), false).string());
        for (int i = 0; i < 2 * kEdits; ++i)
            tagged.push_back(PresetPath("Many", Many(i), false).string());
        for (const DefaultTag& tag : kDefaultTags)
            ASSERT_NO_FATAL_FAILURE(Tag(std::string(tag.name), tagged));

        OtherProcess other("PopulatorHalf", mRoot, "populate");
        ASSERT_TRUE(other.Started());
        const bool ready = WaitForFile(mRoot / "ready", 60s);
        Place moved { "Mine", "U Mine 1" };
        {
            LogCapture log({ "preset warning" });
            for (int i = 1; ready && i <= kMoves; ++i)
                moved = c.make(*mController, moved, i);
            EXPECT_EQ(log.Count("without their lock"), 0u) << log.AllLines();
        }
        std::ofstream(mRoot / "stop").put('1');
        ASSERT_TRUE(ready) << "the other process never started";
        EXPECT_TRUE(other.Ended()) << "the other process failed";

        // The host starts again.
        mController.reset();
        ASSERT_NO_FATAL_FAILURE(StartController());
        const std::string others = c.banksMoveWhole ? moved.bank : "Mine";
        std::multiset<std::string> entries { Entry(others, "U Mine 0"), Entry(moved.bank, moved.name),
                                             Entry(others, "U Mine 2") };
        std::multiset<std::string> names { "U Mine 0", moved.name, "U Mine 2" };
        for (int i = 0; i < 2 * kEdits; ++i)
        {
            entries.insert(Entry("Many", Many(i)));
            names.insert(Many(i));
        }
        for (const DefaultTag& tag : kDefaultTags)
        {
            const std::string name(tag.name);
            EXPECT_EQ(Entries(ReadTag(mRoot, name)), entries) << name;
            EXPECT_EQ(ListedNames(name), names) << name;
        }
    }
}

/** The other process of TagEditsInTwoProcessesAtOnceLoseNoEntry: its edits, from the signal on. */
TEST(TagFolderLockProcesses, EditorHalf)
{
    const char* root = std::getenv(kRootVariable);
    const char* role = std::getenv(kRoleVariable);
    if (root == nullptr || role == nullptr)
        GTEST_SKIP() << "runs only as the other process of TagEditsInTwoProcessesAtOnceLoseNoEntry";
    juce::MessageManager::getInstance();
    HostInstance host(root);
    std::ofstream(fs::path(root) / "ready").put('1');
    ASSERT_TRUE(WaitForFile(fs::path(root) / "go", 60s));
    RunEdits(host.browser, root, role);
}

/** The other process of ARenameWhileAnotherProcessPopulatesKeepsItsTags: populations one after
    the other until the signal. */
TEST(TagFolderLockProcesses, PopulatorHalf)
{
    const char* root = std::getenv(kRootVariable);
    if (root == nullptr || std::getenv(kRoleVariable) == nullptr)
        GTEST_SKIP() << "runs only as the other process of ARenameWhileAnotherProcessPopulatesKeepsItsTags";
    juce::MessageManager::getInstance();
    HostInstance host(root);
    std::ofstream(fs::path(root) / "ready").put('1');
    LogCapture log({ "preset warning" });
    int runs = 0;
    for (const auto end = std::chrono::steady_clock::now() + 120s;
         !fs::exists(fs::path(root) / "stop") && std::chrono::steady_clock::now() < end; ++runs)
        host.browser.PopulateAgain();
    EXPECT_GT(runs, 0);
    EXPECT_EQ(log.Count("without their lock"), 0u) << log.AllLines();
}

} // namespace
