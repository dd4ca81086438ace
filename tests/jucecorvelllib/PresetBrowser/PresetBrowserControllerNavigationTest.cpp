/*
 * Drives the preset browser controller through stepping, encoder browsing, loading, lookups and
 * path resolution. Each fixture test starts the controller first, which indexes a folder of
 * presets and fills the model's result list. Calls then move the model's current or pending row,
 * and loads end up as requests recorded by the fixture's manager, so a test can check both the
 * selection and what was sent. The view and toolbar record updates only after a test attaches
 * them. The last tests cover a controller without a database and the canonical paths it keeps
 * between calls.
 */
#include "BrowserControllerFixture.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include <functional>

namespace
{
using namespace KeystrandTest;

using PresetBrowserControllerNavigation = BrowserControllerTest;

TEST_F(PresetBrowserControllerNavigation, IndexesTheRootAndListsEveryPreset)
{
    // A fatal assertion inside a helper returns only from that helper. The wrapper makes such a
    // failure end the test too, so the code below never runs against a half-started controller.
    ASSERT_NO_FATAL_FAILURE(StartController());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Preset_Id"), 12);
    EXPECT_EQ(Model().results.size(), 12u);
}

TEST_F(PresetBrowserControllerNavigation, NextAndPreviousStepAndWrapAtTheEnds)
{
    ASSERT_NO_FATAL_FAILURE(StartController());
    const auto last = static_cast<std::int32_t>(Model().results.size()) - 1;
    struct Case
    {
        const char* what;
        std::int32_t start;
        bool next;
        bool wrap;
        std::int32_t result;
        std::int32_t currentAfter;
    };
    // The two directions differ at the ends when wrapping is off: next on the last row answers -1
    // and leaves the selection there, while previous on row 0 answers 0. With twelve results last
    // is 11, so wrapping goes from 11 to 0 and from 0 to 11.
    const Case cases[] = {
        { "next in the middle", 3, true, false, 4, 4 },
        { "next on the last row without wrap", last, true, false, -1, last },
        { "next on the last row with wrap", last, true, true, 0, 0 },
        { "previous in the middle", 3, false, false, 2, 2 },
        { "previous on row 0 without wrap", 0, false, false, 0, 0 },
        { "previous on row 0 with wrap", 0, false, true, last, last },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const BrowserPresetRecord row = Model().results[static_cast<size_t>(c.start)];
        // Placing the selection afresh keeps the cases independent, since the step in the previous
        // case has already moved it.
        Model().SetCurrentPreset(row, row.filePath, c.start);
        const int result = c.next ? mController->LoadNextPreset(c.wrap) : mController->LoadPreviousPreset(c.wrap);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(Model().currentIndex, c.currentAfter);
    }
}

TEST_F(PresetBrowserControllerNavigation, AnEmptyListAnswersMinusOneEverywhere)
{
    ASSERT_NO_FATAL_FAILURE(StartController());
    // Both the rows and the current preset are cleared, so no step has a row to start from or to
    // land on. Even with wrapping on, the answer must be -1 and no request may go out.
    Model().ClearResults();
    Model().ResetCurrentPreset();
    EXPECT_EQ(mController->LoadNextPreset(true), -1);
    EXPECT_EQ(mController->LoadPreviousPreset(true), -1);
    EXPECT_EQ(mController->BrowsePresets({ 3, 0.0f }).mName, "");
    EXPECT_FALSE(mController->LoadPresetFromIndex(0));
    EXPECT_EQ(mController->GetCurrentPreset().mName, "");
    EXPECT_TRUE(mManager.requests.empty());
}

TEST_F(PresetBrowserControllerNavigation, APresetOutsideTheListRestartsAtRowZero)
{
    ASSERT_NO_FATAL_FAILURE(StartController());
    mController->setBrowserComponent(&mView);
    BrowserPresetRecord gone;
    gone.mName = "Not listed";
    gone.mPackName = "Nowhere";
    gone.mInstrumentKey = 82;
    // Index -1 marks a current preset that has no row in the results. Stepping on from it lands on
    // row 0, even without wrapping.
    Model().SetCurrentPreset(gone, "/not/listed", -1);
    EXPECT_EQ(mController->LoadNextPreset(false), 0);
    EXPECT_EQ(Model().currentIndex, 0);
    ASSERT_FALSE(mView.texts.empty());
    // The view gets a position counted from one and the total, so row 0 of twelve results is shown
    // as 1 and 12.
    EXPECT_EQ(mView.texts.back(), std::make_pair(1, static_cast<std::int32_t>(Model().results.size())));
}

TEST_F(PresetBrowserControllerNavigation, SelectionFollowsThePresetAfterARefilter)
{
    ASSERT_NO_FATAL_FAILURE(StartController());
    const std::int32_t row = RowOf("U Mine 1");
    ASSERT_GE(row, 0);
    ASSERT_TRUE(mController->LoadPresetFromIndex(row));
    const std::string path = Model().currentPresetPath;

    // The search text takes effect only when the list is updated, and the row numbers then change.
    // The selection therefore has to be found again by path, which stays the same across filters.
    Model().browsingState.searchText = "Mine";
    mController->UpdatePresetList(true, true);
    ASSERT_EQ(Model().results.size(), 3u);
    EXPECT_TRUE(mController->SelectResultRowByPath(path));
    EXPECT_EQ(Model().results[static_cast<size_t>(Model().currentIndex)].mName, "U Mine 1");
    EXPECT_EQ(mController->LoadNextPreset(false), Model().currentIndex);
    EXPECT_EQ(Model().currentPresetId.mName, "U Mine 2");

    Model().browsingState.searchText = "Grand";
    mController->UpdatePresetList(true, true);
    // When the filter hides the preset, the failed lookup also clears the selection: the index
    // becomes -1 and the path empty, so no stale row stays marked as current.
    EXPECT_FALSE(mController->SelectResultRowByPath(path));
    EXPECT_EQ(Model().currentIndex, -1);
    EXPECT_TRUE(Model().currentPresetPath.empty());
}

TEST_F(PresetBrowserControllerNavigation, LoadingARowSendsOneListRequest)
{
    ASSERT_NO_FATAL_FAILURE(StartController());
    ASSERT_TRUE(mController->LoadPresetFromIndex(2));
    ASSERT_EQ(mManager.requests.size(), 1u);
    const PresetLoadRequest& request = mManager.requests.front();
    EXPECT_EQ(request.mPath, Model().results[2].filePath);
    EXPECT_EQ(request.mPart, 0);
    EXPECT_EQ(request.mInstrumentKey, 82u);
    EXPECT_EQ(request.mReadOption, 1);
    EXPECT_EQ(request.mAsync, 1);
    EXPECT_EQ(mManager.listLoads, std::vector<std::int32_t> { 0 });
    EXPECT_EQ(Model().currentIndex, 2);
    // Rows on either side of the valid range are refused. With twelve results the second call
    // passes 12, one past the last row.
    EXPECT_FALSE(mController->LoadPresetFromIndex(-1));
    EXPECT_FALSE(mController->LoadPresetFromIndex(static_cast<int>(Model().results.size())));
}

TEST_F(PresetBrowserControllerNavigation, PathLoadsClearTheReservedFlagAndStayUnderTheRoot)
{
    ASSERT_NO_FATAL_FAILURE(StartController());
    const std::string relative = InstrumentFolderName() + "/User/Mine/U Mine 0";
    struct Case
    {
        const char* what;
        int target;
        std::string path;
        bool sent;
        std::string sentPath;
    };
    // Every case passes read option 7 and a sent request must carry 5: in binary 111 becomes 101,
    // so the bit worth 2 is dropped. An empty path is refused for target 0 but passed on for part
    // 2. A relative path is resolved below the root, and one that climbs out of it sends nothing.
    const Case cases[] = {
        { "empty path, target 0", 0, "", false, "" },
        { "empty path, a part", 2, "", true, "" },
        { "relative path below the root", 0, relative, true, (InstrumentFolder() / "User/Mine/U Mine 0").string() },
        { "relative path climbing out", 0, "../../etc/passwd", false, "" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Requests pile up in the manager, so they are emptied here to make entry 0 belong to this
        // case.
        mManager.requests.clear();
        EXPECT_EQ(mController->LoadPresetFromPath(1, c.target, c.path, 7), c.sent);
        ASSERT_EQ(mManager.requests.size(), c.sent ? 1u : 0u);
        if (c.sent)
        {
            EXPECT_EQ(fs::path(mManager.requests[0].mPath), fs::weakly_canonical(fs::path(c.sentPath)));
            EXPECT_EQ(mManager.requests[0].mReadOption, 5);
            EXPECT_EQ(mManager.requests[0].mPart, c.target);
        }
    }
}

TEST_F(PresetBrowserControllerNavigation, AnEditedInfoPanelBlocksPathLoads)
{
    ASSERT_NO_FATAL_FAILURE(StartController());
    LogCapture log { "preset warning" };
    mManager.infoEdited = true;
    // The path belongs to a listed preset, so the edited flag is what stops the load. The capture
    // has to exist before this call to see the warning.
    EXPECT_FALSE(mController->LoadPresetFromPath(1, 0, Model().results[0].filePath, 1));
    EXPECT_TRUE(mManager.requests.empty());
    EXPECT_EQ(log.Count("Do not load the preset when we changed its info through the info panel"), 1u);
}

TEST_F(PresetBrowserControllerNavigation, EncoderFractionsAccumulateAndThePositionWraps)
{
    ASSERT_NO_FATAL_FAILURE(StartController());
    const BrowserPresetRecord first = Model().results[0];
    Model().SetCurrentPreset(first, first.filePath, 0);
    const auto count = static_cast<std::int32_t>(Model().results.size());
    struct Step
    {
        BrowseStep step;
        std::int32_t position;
        float remainder;
    };
    // Fractions add up and the position moves by the nearest whole number, leaving the rest, which
    // may be negative. 0.3 + 0.3 = 0.6 moves one row and leaves -0.4. Later, from row 2 with -0.1
    // left, a step of -3 and 0.1 reaches -1, which wraps to the last row with nothing left over.
    // The final 0.55 rounds up to one row, wraps to 0 and leaves -0.45.
    const Step steps[] = {
        { { 0, 0.3f }, 0, 0.3f },   { { 0, 0.3f }, 1, -0.4f }, { { 0, 0.3f }, 1, -0.1f },
        { { 1, 0.0f }, 2, -0.1f },  { { -3, 0.1f }, count - 1, 0.0f }, { { 0, 0.55f }, 0, -0.45f },
    };
    for (const Step& s : steps)
    {
        mController->BrowsePresets(s.step);
        EXPECT_EQ(Model().pendingIndex, s.position);
        // The sums are floats, and 0.3 has no exact binary form, so the remainder is compared
        // within a small tolerance.
        EXPECT_NEAR(mController->GetBrowseRemainder(), s.remainder, 1e-5f);
    }
    // The browse position is loaded only when asked for.
    EXPECT_TRUE(mManager.requests.empty());
    // Loading turns the pending row into the current one, sends a single request and resets the
    // pending index to -1.
    mController->LoadBrowsedPreset();
    EXPECT_EQ(Model().currentIndex, 0);
    EXPECT_EQ(mManager.requests.size(), 1u);
    EXPECT_EQ(Model().pendingIndex, -1);
}

TEST_F(PresetBrowserControllerNavigation, RecordsComeBackByKeyAndByPath)
{
    ASSERT_NO_FATAL_FAILURE(StartController());
    const fs::path path = PresetPath("Shared", "U Shared 1", false);
    const PresetDataId byPath = mController->GetPresetRecordFromPath(path.string());
    EXPECT_EQ(byPath.mName, "U Shared 1");
    EXPECT_EQ(byPath.mPackName, "Shared");
    EXPECT_FALSE(byPath.mIsFactory);
    EXPECT_EQ(byPath.mInstrumentKey, 82u);
    const PresetDataId byKey = mController->GetPresetRecordByKey(std::stoi(KeyOf(path)));
    EXPECT_EQ(byKey.mName, byPath.mName);
    // Quotes and SQL in the argument have to be treated as plain text: the lookup finds nothing,
    // and the count below shows the table still holds its twelve rows.
    EXPECT_EQ(mController->GetPresetRecordFromPath("'; DROP TABLE Preset_Id; --").mName, "");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Preset_Id"), 12);

    PresetDataId id = byPath;
    EXPECT_TRUE(mController->PresetExistsInBank(id, true));
    // Factory and user presets are told apart, so the same name and bank with the flag flipped is
    // a different preset and is not found.
    id.mIsFactory = true;
    EXPECT_FALSE(mController->PresetExistsInBank(id, true));
    EXPECT_TRUE(mController->PresetNameExists("F Grand 0"));
    EXPECT_FALSE(mController->PresetNameExists("f grand 0'"));
    EXPECT_TRUE(mController->BankExists("Mine"));
    EXPECT_FALSE(mController->BankExists("Mine' OR '1'='1"));
}

TEST_F(PresetBrowserControllerNavigation, ALoadedPresetBecomesCurrentEvenWhenNotListed)
{
    ASSERT_NO_FATAL_FAILURE(StartController());
    mController->setBrowserComponent(&mView);
    mController->SetToolbarView(&mToolbar);
    // The notification carries no preset, so the controller takes it from the manager; the
    // manager's current preset must be set before the call.
    mManager.current = MakePreset({ "Mine", "U Mine 2", false });
    mController->NotifyPresetLoaded(false);
    EXPECT_EQ(Model().currentPresetId.mName, "U Mine 2");
    // This stops the test before the cast below, where -1 would turn into a huge index.
    ASSERT_GE(Model().currentIndex, 0) << "the loaded preset's row";
    EXPECT_EQ(Model().results[static_cast<size_t>(Model().currentIndex)].mName, "U Mine 2");
    EXPECT_EQ(mView.currentShown, 1);

    mManager.current = MakePreset({ "Elsewhere", "Not indexed", false });
    mController->NotifyPresetLoaded(false);
    EXPECT_EQ(Model().currentPresetId.mName, "Not indexed");
    EXPECT_EQ(Model().currentIndex, -1);
    // Both notifications refresh the toolbar, including the one for a preset without a row.
    EXPECT_EQ(mToolbar.refreshes, 2);
}

TEST(PresetBrowserControllerDetached, AnswersNeutrallyWithoutADatabase)
{
    struct Case
    {
        const char* what;
        std::string databasePath;
    };
    // Either path leaves the controller without a model. Relative paths are not accepted, and on
    // Linux an ordinary folder cannot be created under /proc.
    const Case cases[] = {
        { "relative path", "db.db3" },
        { "folder that cannot be made", "/proc/keystrand-none/db.db3" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PresetBrowserController controller(c.databasePath, nullptr, {});
        EXPECT_EQ(controller.GetModel(), nullptr);
        EXPECT_EQ(controller.LoadNextPreset(true), -1);
        EXPECT_FALSE(controller.DeleteBank("Mine"));
        std::vector<std::string> names;
        controller.SearchPresetNames(names, "", "", 0);
        EXPECT_TRUE(names.empty());
    }
    // The relative path must not have left a database file in the working directory.
    EXPECT_FALSE(fs::exists("db.db3"));
}

// Kept canonical forms against canonicalising afresh, before and after the file system changes.
TEST_F(PresetBrowserControllerNavigation, KeptPresetPathsEqualFreshlyCanonicalisedOnes)
{
    ASSERT_NO_FATAL_FAILURE(StartController());
    const fs::path user = InstrumentFolder() / "User";
    fs::create_directory_symlink(user / "Mine", user / "Linked");
    // The link really resolves, or the table proves nothing about links.
    ASSERT_EQ(mController->GetPresetFilePathOfId(MakePreset({ "Linked", "U Mine 1", false }).mId).string(),
              fs::canonical(user / "Mine" / "U Mine 1").string());
    // The check above has already resolved a path through the link. Dropping what was kept lets
    // the table's first calls start from nothing.
    mController->ForgetCanonicalPaths();
    const auto write = [&](const std::string& bank, const std::string& name) {
        PresetData preset = MakePreset({ bank, name, false });
        ASSERT_TRUE(PresetData::WritePresetFile((user / bank / name).string(), preset));
    };
    // Written after indexing, so the database has no row for it.
    write("Mine", "Unindexed");

    struct Case
    {
        const char* what;
        GeneratedPreset preset;
        std::function<void()> change; // run after the first call
        bool updateList;              // the preset list is updated after the change
        bool moves = false;           // the change moves the canonical form
    };
    // The link moves from Mine to Shared, and a file of the same name is written there, so the old
    // and new targets both exist and differ only in folder. The case using this comes last because
    // an earlier one still needs the link to point at Mine.
    const auto repoint = [&] {
        KeystrandTest::RemoveTestPath(user / "Linked");
        fs::create_directory_symlink(user / "Shared", user / "Linked");
        write("Shared", "U Mine 0");
    };
    const std::vector<Case> cases {
        { "a stored canonical path", { "Grand", "F Grand 1", true }, nullptr, false },
        { "a path through a link", { "Linked", "U Mine 1", false }, nullptr, false },
        { "a missing file", { "Mine", "Nothing", false }, nullptr, false },
        { "an id not in the database", { "Mine", "Unindexed", false }, nullptr, false },
        { "a name that makes no path", { "Mine", "../Up", false }, nullptr, false },
        { "a missing file created later behind a new link",
          { "Later", "Made later", false },
          [&] {
              fs::create_directory_symlink(user / "Mine", user / "Later");
              write("Mine", "Made later");
          },
          false, true },
        { "a file removed later",
          { "Mine", "U Mine 2", false },
          [&] { KeystrandTest::RemoveTestPath(user / "Mine" / "U Mine 2"); },
          false },
        { "a link repointed, then the list updated", { "Linked", "U Mine 0", false }, repoint, true, true },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const PresetDataId id = MakePreset(c.preset).mId;
        // Turns keeping off for one call to get a reference answer straight from the file system,
        // then turns it on again so the calls that follow use kept paths.
        const auto fresh = [&] {
            mController->SetKeepsCanonicalPaths(false);
            const fs::path path = mController->GetPresetFilePathOfId(id);
            mController->SetKeepsCanonicalPaths(true);
            return path.string();
        };
        // This call has to come before the reference one, with keeping on, so that a path can be
        // kept before the file system changes. The repeated call below must then give the same
        // text.
        const std::string first = mController->GetPresetFilePathOfId(id).string();
        EXPECT_EQ(first, fresh());
        EXPECT_EQ(mController->GetPresetFilePathOfId(id).string(), first);
        if (!c.change)
            continue;
        c.change();
        if (c.updateList)
            mController->UpdatePresetList(true, false);
        const std::string after = mController->GetPresetFilePathOfId(id).string();
        EXPECT_EQ(after, fresh());
        // Proves that the change really altered the answer; otherwise a stale path and a fresh one
        // could agree by chance. Cases without the flag are only compared with the fresh form.
        if (c.moves)
        {
            EXPECT_NE(after, first);
        }
    }
}

} // namespace
