/*
 * Checks the changing side of the browser controller: likes, deletions, info and characteristics
 * edits, bank operations, saving, and the stamp set when a preset is opened. A preset lives in a
 * file, in a database row found by key, and often in a row of Model().results, so the tests change
 * it through the controller and then compare these places. Refused operations are checked for
 * leaving them as they were. The fixtures lay out their preset files before StartController, and
 * the recording manager, view, popup and log capture show what the controller reported.
 */
#include "BrowserControllerFixture.h"

#include "basictools/resources/Resources.h"

#include "jucecorvelllib/src/PresetBrowser/PresetEditTarget.h"
#include "jucecorvelllib/src/PresetBrowser/PresetEditInfo.h"
#include "jucecorvelllib/src/dialogs/IMessagePopup.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestMessagePopup.h"

#include "tests/support/LogCapture.h"

#include <fstream>
#include <iterator>

namespace
{
using namespace KeystrandTest;

// Binary mode keeps line endings as they are, so two results can be compared byte for byte. A file
// that cannot be opened gives an empty string, not an error.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

using RecordingMessagePopup = KeystrandTest::TestMessagePopup;

class PresetBrowserControllerEdits : public BrowserControllerTest
{
protected:
    void SetUp() override
    {
        BrowserControllerTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartController());
    }

    // EXPECT is used because ASSERT cannot return from a function with a result. After a failed
    // read the test goes on with whatever `preset` holds, and the printed path tells which file it
    // was.
    PresetData ReadPreset(const fs::path& path)
    {
        PresetData preset;
        EXPECT_TRUE(PresetData::ReadPresetFile(path.string(), preset, 0)) << path;
        return preset;
    }

    // The path must have a row: KeyOf gives an empty string for a file without one, and std::stoll
    // throws on that.
    PresetEditInfo SummaryOf(const fs::path& path)
    {
        return PresetEditInfo(std::stoll(KeyOf(path)), Db());
    }
};

//==============================================================================
TEST_F(PresetBrowserControllerEdits, LikingAUserPresetRewritesItsFileThenItsRowAndListRow)
{
    mController->setBrowserComponent(&mView);
    const fs::path path = PresetPath("Mine", "U Mine 1", false);
    const std::string key = KeyOf(path);
    const std::int32_t row = RowOf("U Mine 1");

    // The row hint of -1 names no list row, so the controller has to find it by key. The view is
    // then told the real row, and a user preset's like stays out of the manager's notifications.
    ASSERT_TRUE(mController->SetFavorite(key, true, false, -1, true));
    EXPECT_TRUE(ReadPreset(path).mId.mIsFavorite);
    EXPECT_EQ(Count("SELECT favorite FROM Preset_Id WHERE key_id = ?", { std::stoll(key) }), 1);
    EXPECT_TRUE(Model().results[static_cast<size_t>(row)].mIsFavorite);
    EXPECT_EQ(mView.likedRows.back(), std::make_pair(row, true));
    EXPECT_TRUE(mManager.likedNotifications.empty());
}

TEST_F(PresetBrowserControllerEdits, LikingAFactoryPresetWritesOnlyItsInfoFile)
{
    const fs::path path = PresetPath("Grand", "F Grand 0", true);
    // The bytes are kept to show that the factory file itself is not rewritten. Its like goes into
    // the separate info file, and unlike a user preset's like it is announced to the manager.
    const std::string before = ReadAll(path);
    ASSERT_TRUE(mController->SetFavorite(KeyOf(path), true, true, 999, true));
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_TRUE(fs::exists(PresetData::GetInfoFilePath(path.string())));
    EXPECT_EQ(mManager.likedNotifications, std::vector<bool> { true });
    // An out-of-range row hint finds the row by its key.
    EXPECT_TRUE(Model().results[static_cast<size_t>(RowOf("F Grand 0"))].mIsFavorite);
}

TEST_F(PresetBrowserControllerEdits, LikingFailsWithoutTouchingTheRowWhenTheFileIsGone)
{
    LogCapture log { "preset error" };
    const fs::path path = PresetPath("Mine", "U Mine 0", false);
    const std::string key = KeyOf(path);
    KeystrandTest::RemoveTestPath(path);
    EXPECT_FALSE(mController->SetFavorite(key, true, false, -1, true));
    // An empty key is refused before any file is read: the log holds one `Cannot read preset`
    // line, which belongs to the missing file above.
    EXPECT_FALSE(mController->SetFavorite("", true, false, -1, true));
    EXPECT_EQ(Count("SELECT favorite FROM Preset_Id WHERE key_id = ?", { std::stoll(key) }), 0);
    EXPECT_EQ(log.Count("Cannot read preset"), 1u);
}

TEST_F(PresetBrowserControllerEdits, UnlikingInTheLikedViewRemovesTheRowAtOnce)
{
    const std::string key = KeyOf(PresetPath("Mine", "U Mine 2", false));
    ASSERT_TRUE(mController->SetFavorite(key, true, false, -1, true));
    // View mode 1 lists liked presets only, so the one preset liked above is the whole list. After
    // the unlike the list must be empty without another UpdatePresetList call.
    Model().browsingState.viewMode = 1;
    mController->UpdatePresetList(true, false);
    ASSERT_EQ(Model().results.size(), 1u);
    ASSERT_TRUE(mController->SetFavorite(key, false, false, 0, true));
    EXPECT_TRUE(Model().results.empty());
}

TEST_F(PresetBrowserControllerEdits, TogglingTheCurrentPresetFlipsItsMark)
{
    // The result is the new state of the mark, but it is also false when no preset is loaded, as
    // here. That is why the file is read at the end to confirm the second toggle.
    EXPECT_FALSE(mController->ToggleCurrentPresetFavorite());
    ASSERT_TRUE(mController->LoadPresetFromIndex(RowOf("U Shared 0")));
    EXPECT_TRUE(mController->ToggleCurrentPresetFavorite());
    EXPECT_FALSE(mController->ToggleCurrentPresetFavorite());
    EXPECT_FALSE(ReadPreset(PresetPath("Shared", "U Shared 0", false)).mId.mIsFavorite);
}

//==============================================================================
TEST_F(PresetBrowserControllerEdits, DeletingRemovesRowsThenTheFileOfThatBankOnly)
{
    // `Shared` exists both as a user and as a factory bank. Deleting from the user side must leave
    // the factory preset with the same number where it is.
    const fs::path user = PresetPath("Shared", "U Shared 1", false);
    const std::string key = KeyOf(user);
    ASSERT_TRUE(mController->DeletePreset(key, user.string()));
    EXPECT_FALSE(fs::exists(user));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Preset_Id WHERE key_id = ?", { std::stoll(key) }), 0);
    EXPECT_TRUE(fs::exists(PresetPath("Shared", "F Shared 1", true)));

    // A file that is already gone is no error; its rows still go.
    const fs::path gone = PresetPath("Mine", "U Mine 0", false);
    const std::string goneKey = KeyOf(gone);
    KeystrandTest::RemoveTestPath(gone);
    EXPECT_TRUE(mController->DeletePreset(goneKey, gone.string()));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Preset_Id WHERE key_id = ?", { std::stoll(goneKey) }), 0);
}

TEST_F(PresetBrowserControllerEdits, AFailedRemovalIsLoggedWithItsReason)
{
    LogCapture log { "preset error" };
    // A folder in the preset's place cannot be removed as a file.
    const fs::path blocked = PresetPath("Mine", "U Mine 1", false);
    const std::string key = KeyOf(blocked);
    KeystrandTest::RemoveTestPath(blocked);
    fs::create_directories(blocked / "inside");
    EXPECT_FALSE(mController->DeletePreset(key, blocked.string()));
    // The reason is taken from std::make_error_code because its wording belongs to the platform's
    // library. The key in the line ties the failure to its preset.
    EXPECT_EQ(log.Count("Failed to remove preset " + key + " with error : "
                        + std::make_error_code(std::errc::is_a_directory).message()),
              1u)
        << log.AllLines();
    EXPECT_TRUE(fs::exists(blocked / "inside"));
}

TEST_F(PresetBrowserControllerEdits, DeletingNeverRemovesAFileOutsideThePresetsRoot)
{
    // The file lies in a temp folder of its own and the key is empty, so the path is all that
    // DeletePreset has to go by. It must refuse the path and not merely fail to find a row.
    const fs::path outside = MakeTempFolder("outside") / "victim";
    std::ofstream(outside) << "keep";
    EXPECT_FALSE(mController->DeletePreset("", outside.string()));
    EXPECT_TRUE(fs::exists(outside));
}

TEST_F(PresetBrowserControllerEdits, DeletingTheLastSelectedRowLoadsTheNewLastRow)
{
    Model().browsingState.searchText = "Mine";
    mController->UpdatePresetList(true, false);
    ASSERT_EQ(Model().results.size(), 3u);
    ASSERT_TRUE(mController->LoadPresetFromIndex(2));
    // The load of row 2 is itself a request, so the list is cleared to count only what the
    // deletion causes. Row 2 was the last of three, and the load that follows must go to row 1,
    // the last of the two that remain.
    mManager.requests.clear();
    Model().selectedIndices = { 2 };
    mController->DeleteSelectedPresets();
    ASSERT_EQ(Model().results.size(), 2u);
    ASSERT_EQ(mManager.requests.size(), 1u);
    EXPECT_EQ(mManager.requests[0].mPath, Model().results[1].filePath);

    // Two rows go in one call, although row 1 becomes row 0 as soon as the first is gone. With
    // nothing left in the list there is no neighbour to load, so no request may follow.
    Model().selectedIndices = { 0, 1 };
    mManager.requests.clear();
    mController->DeleteSelectedPresets();
    EXPECT_TRUE(Model().results.empty());
    EXPECT_TRUE(mManager.requests.empty());
}

//==============================================================================
TEST_F(PresetBrowserControllerEdits, AnInfoEditWritesTheFileThenTheRowUnderTheSameKey)
{
    const fs::path path = PresetPath("Mine", "U Mine 1", false);
    const std::string key = KeyOf(path);
    PresetEditInfo edit = SummaryOf(path);
    edit.name = "Renamed";
    edit.comment = "it's new";
    edit.bankName = "Elsewhere";
    // The blank before the key must be accepted, while a letter there is refused in a later test.
    // Name and bank both change, so the file moves from Mine/U Mine 1 to Elsewhere/Renamed, and
    // the key has to survive the move because it identifies the row.
    ASSERT_TRUE(mController->ApplyPresetInfo(edit, " " + key, false));

    const fs::path moved = PresetPath("Elsewhere", "Renamed", false);
    EXPECT_FALSE(fs::exists(path));
    ASSERT_TRUE(fs::exists(moved));
    const PresetData written = ReadPreset(moved);
    EXPECT_EQ(written.mId.mName, "Renamed");
    EXPECT_EQ(written.mId.mPackName, "Elsewhere");
    EXPECT_EQ(written.mId.mComment, "it's new");
    EXPECT_EQ(KeyOf(moved), key);
    const PresetEditInfo stored(std::stoll(key), Db());
    EXPECT_EQ(stored.name, "Renamed");
    EXPECT_EQ(stored.bankName, "Elsewhere");
    EXPECT_EQ(stored.comment, "it's new");
    // No temporary file is left beside it.
    for (const auto& entry : fs::directory_iterator(moved.parent_path()))
        EXPECT_EQ(entry.path().filename(), "Renamed");
}

TEST_F(PresetBrowserControllerEdits, AnInfoEditWithoutARenameStaysOnTheFileItRead)
{
    // Copies made in a file manager: each named unlike the name stored inside it.
    struct Case
    {
        const char* what;
        std::string source;
        bool sourceStays;
    };
    const Case cases[] = {
        { "the source beside it", "U Mine 1", true },
        { "the source gone", "U Mine 2", false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const fs::path source = PresetPath("Mine", c.source, false);
        // The copy still carries the source's name inside, for example `U Mine 1` in the file `U
        // Mine 1 copy`. An edit that built its target from the inner name would write over the
        // source, or bring it back where it had been removed.
        const fs::path copy = PresetPath("Mine", c.source + " copy", false);
        ASSERT_TRUE(fs::copy_file(source, copy));
        if (!c.sourceStays)
            KeystrandTest::RemoveTestPath(source);
        const std::string sourceText = c.sourceStays ? ReadAll(source) : std::string();
        ASSERT_TRUE(Model().UpdatePresetInDatabase(copy, false));
        const std::string key = KeyOf(copy);
        PresetEditInfo edit = SummaryOf(copy);
        // The row takes its name from the file, not from the name stored inside. The summary
        // therefore shows no rename, and the edit has to stay on the copy.
        ASSERT_EQ(edit.name, c.source + " copy");
        edit.comment = "only the comment";
        ASSERT_TRUE(mController->ApplyPresetInfo(edit, key, false));

        ASSERT_TRUE(fs::exists(copy));
        EXPECT_EQ(ReadPreset(copy).mId.mComment, "only the comment");
        EXPECT_EQ(KeyOf(copy), key);
        EXPECT_EQ(SummaryOf(copy).comment, "only the comment");
        EXPECT_EQ(SummaryOf(copy).name, c.source + " copy");
        if (c.sourceStays)
            EXPECT_EQ(ReadAll(source), sourceText);
        else
            EXPECT_FALSE(fs::exists(source));
    }
}

TEST_F(PresetBrowserControllerEdits, AnInfoEditKeepsTheRowsValuesItDoesNotWrite)
{
    const fs::path path = PresetPath("Mine", "U Mine 0", false);
    const std::string key = KeyOf(path);
    const DatabaseValues keyValue { std::stoll(key) };
    PresetEditTarget target { mController.get(), {} };
    target.summary.keys = { key };
    // This edit reaches the row but not the file: the file's characteristics are still empty after
    // the first ApplyPresetInfo below. Only the call with true as its last argument carries `Dark`
    // from the row into the file.
    target.ApplyCharacteristicsEdit({ { "Genres", { "Dark" } } }, {});
    const std::string linked = "SELECT COUNT(*) FROM Preset_Characteristics WHERE preset_key = ?";
    ASSERT_EQ(Count(linked, keyValue), 1);

    // Characteristics not handed over: the file keeps its own, the row its own.
    PresetEditInfo edit = SummaryOf(path);
    edit.comment = "one";
    ASSERT_TRUE(mController->ApplyPresetInfo(edit, key, false));
    EXPECT_EQ(Count(linked, keyValue), 1);
    EXPECT_TRUE(ReadPreset(path).mId.mCharacteristics.empty());
    ASSERT_TRUE(mController->ApplyPresetInfo(edit, key, true));
    EXPECT_EQ(Count(linked, keyValue), 1);
    EXPECT_EQ(ReadPreset(path).mId.mCharacteristics["Genres"], std::vector<std::string> { "Dark" });

    // Several presets edited at once, comment left empty: the row may hold what its file does
    // not (a like kept in a side file), and keeps it.
    mController->setBrowserComponent(&mView);
    // Two selected rows turn the same call into an edit of several presets, where an empty comment
    // means unchanged. The row and the file start out with different comments, `in the row` and
    // `one`, so each can be seen to keep its own.
    mView.selected = { 0, 1 };
    Db().Execute("UPDATE Preset_Id SET comment = 'in the row', favorite = 1 WHERE key_id = ?", keyValue);
    edit = SummaryOf(path);
    edit.comment.clear();
    // The row says liked while the edit says not liked. The row's value has to win, since an info
    // edit does not write the mark.
    edit.favourite = "0";
    ASSERT_TRUE(mController->ApplyPresetInfo(edit, key, false));
    EXPECT_EQ(SummaryOf(path).comment, "in the row");
    EXPECT_EQ(SummaryOf(path).favourite, "1");
    EXPECT_EQ(ReadPreset(path).mId.mComment, "one");
}

TEST_F(PresetBrowserControllerEdits, RefusedInfoEditsChangeNeitherFileNorRow)
{
    const fs::path path = PresetPath("Mine", "U Mine 2", false);
    const std::string key = KeyOf(path);
    const std::string before = ReadAll(path);
    struct Case
    {
        const char* what;
        std::string keyText;
        std::string name;
        std::string bank;
    };
    // Apart from the first row the key is valid, so the name or the bank alone is the reason for
    // the refusal. The last row would land on the file of `U Mine 0`, which belongs to another
    // preset.
    const Case cases[] = {
        { "key is no number", "x" + key, "Other", "" },
        { "separator in the name", key, "a/b", "" },
        { "backslash in the name", key, "a\\b", "" },
        { "dot dot", key, "..", "" },
        { "control character", key, std::string("a\x01", 2), "" },
        { "trailing blank", key, "name ", "" },
        { "separator in the bank", key, "", "../../escape" },
        { "name of another preset's file", key, "U Mine 0", "" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PresetEditInfo edit = SummaryOf(path);
        edit.name = c.name;
        edit.bankName = c.bank;
        EXPECT_FALSE(mController->ApplyPresetInfo(edit, c.keyText, false));
        EXPECT_EQ(ReadAll(path), before);
        EXPECT_EQ(KeyOf(path), key);
        EXPECT_EQ(SummaryOf(path).name, "U Mine 2");
    }
    // The preset whose name was asked for must still have its content after the refused rename.
    EXPECT_EQ(ReadAll(PresetPath("Mine", "U Mine 0", false)).empty(), false);
}

TEST_F(PresetBrowserControllerEdits, SummariesMarkTheFieldsThePresetsDisagreeOn)
{
    const fs::path a = PresetPath("Mine", "U Mine 0", false);
    const fs::path b = PresetPath("Mine", "U Mine 1", false);
    // The comments are set directly in the rows, since the summary is built from the database. The
    // names differ and the bank is the same, which gives one mixed and one shared field beside the
    // comment.
    Db().Execute("UPDATE Preset_Id SET comment = 'a' WHERE key_id = ?", { std::stoll(KeyOf(a)) });
    Db().Execute("UPDATE Preset_Id SET comment = 'b' WHERE key_id = ?", { std::stoll(KeyOf(b)) });
    PresetEditInfo summary;
    summary.Fill({ std::stoll(KeyOf(a)), std::stoll(KeyOf(b)) }, Db());
    EXPECT_EQ(summary.keys.size(), 2u);
    EXPECT_TRUE(summary.comment.empty());
    EXPECT_TRUE(summary.IsMixed(PresetEditInfo::kMixedComment));
    EXPECT_TRUE(summary.IsMixed(PresetEditInfo::kMixedName));
    EXPECT_EQ(summary.bankName, "Mine");
    EXPECT_FALSE(summary.IsMixed(PresetEditInfo::kMixedBankName));

    // An empty comment does not count as disagreement: with '' and 'b' the summary shows `b`.
    // Filling the same object again also has to clear the mixed mark left by the first Fill.
    Db().Execute("UPDATE Preset_Id SET comment = '' WHERE key_id = ?", { std::stoll(KeyOf(a)) });
    summary.Fill({ std::stoll(KeyOf(a)), std::stoll(KeyOf(b)) }, Db());
    EXPECT_EQ(summary.comment, "b");
    EXPECT_FALSE(summary.IsMixed(PresetEditInfo::kMixedComment));
}

TEST_F(PresetBrowserControllerEdits, InfoEditChecksRefuseCollisionsAndBadNames)
{
    const PresetEditInfo previous = SummaryOf(PresetPath("Mine", "U Mine 1", false));
    struct Case
    {
        const char* what;
        std::string name;
        std::string bank;
        bool soundDesign;
        bool allowed;
        std::string message;
    };
    // Rows with an empty message still need some text when they are refused, only its wording is
    // left open. `Factory` is a reserved bank name except in sound design mode, which is why that
    // name appears twice with opposite results.
    const Case cases[] = {
        { "unchanged, the preset not loaded (a comment edit)", "U Mine 1", "Mine", false, true, "" },
        { "new name", "Fresh", "Mine", false, true, "" },
        { "empty name", "", "Mine", false, false, "" },
        { "name of another preset", "U Mine 0", "Mine", false, false, "You are trying to update to an existing preset.\nOperation not permitted." },
        { "bank Factory", "Fresh", "Factory", false, false, "This bank name is not allowed." },
        { "bank Factory in sound design", "Fresh", "Factory", true, true, "" },
        { "separator in the bank", "Fresh", "a/b", false, false, "" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        mManager.soundDesign = c.soundDesign;
        PresetEditInfo edited = previous;
        edited.name = c.name;
        edited.bankName = c.bank;
        // The text is declared inside the loop so that a message from an earlier case cannot pass
        // for one of this case.
        std::string message;
        EXPECT_EQ(mController->CheckPresetInfoEdit(edited, previous, message), c.allowed);
        if (!c.message.empty())
        {
            EXPECT_EQ(message, c.message);
        }
        if (!c.allowed)
        {
            EXPECT_FALSE(message.empty());
        }
    }
    // Saving the loaded preset under its own name and bank passes.
    mManager.soundDesign = false;
    // Once the preset is the loaded one, its own name and bank match an existing preset, namely
    // itself. That must not be taken for a collision.
    mManager.current = MakePreset({ "Mine", "U Mine 1", false });
    std::string message;
    EXPECT_TRUE(mController->CheckPresetInfoEdit(previous, previous, message)) << message;
}

TEST_F(PresetBrowserControllerEdits, CharacteristicsEditsMergeForSeveralPresets)
{
    // The key is found from the file path and name the panel shows.
    const fs::path path0 = PresetPath("Mine", "U Mine 0", false);
    PresetEditTarget finder { mController.get(), {} };
    PresetEditInfo described = SummaryOf(path0);
    // With its keys cleared, the summary has only the file path and name left to be found by.
    described.keys.clear();
    ASSERT_TRUE(finder.GetPresetKey(described));
    ASSERT_EQ(finder.summary.keys, std::vector<std::string> { KeyOf(path0) });
    // A preset no row describes any more (deleted, or renamed elsewhere) is not found.
    PresetEditTarget gone { mController.get(), {} };
    described.filePath = PresetPath("Mine", "U Mine gone", false).string();
    described.name = "U Mine gone";
    EXPECT_FALSE(gone.GetPresetKey(described));
    EXPECT_TRUE(gone.summary.keys.empty());

    PresetEditTarget target { mController.get(), {} };
    target.summary.keys = { KeyOf(path0), KeyOf(PresetPath("Mine", "U Mine 1", false)) };
    PresetEditTarget first { mController.get(), {} };
    first.summary.keys = { target.summary.keys[0] };
    first.ApplyCharacteristicsEdit({ { "Genres", { "Dark", "Soft" } } }, {});

    // In the second argument true adds a name and false removes it, on top of what each preset
    // has. The first goes from Dark, Soft to Soft, Warm; the second starts empty and ends with
    // Warm, so removing a name it lacks does no harm.
    target.ApplyCharacteristicsEdit({}, { { "Genres", { { "Warm", true }, { "Dark", false } } } });
    CharacteristicsByType one;
    target.ReadCharacteristics(one, 0);
    EXPECT_EQ(one["Genres"], (std::vector<std::string> { "Soft", "Warm" }));
    CharacteristicsByType two;
    // The number is an index into summary.keys, so 1 reads the second preset of the same target.
    target.ReadCharacteristics(two, 1);
    EXPECT_EQ(two["Genres"], (std::vector<std::string> { "Warm" }));
}

//==============================================================================
TEST_F(PresetBrowserControllerEdits, BanksAreCreatedRenamedAndDeletedUnderTheRoot)
{
    fs::path folder;
    ASSERT_TRUE(mController->CreateBank("New One", folder));
    EXPECT_EQ(folder, InstrumentFolder() / "User" / "New One");
    EXPECT_TRUE(fs::is_directory(folder));
    // A second creation under the same name is refused, and so is a name that would lead out of
    // the User folder.
    EXPECT_FALSE(mController->CreateBank("New One", folder));
    EXPECT_FALSE(mController->CreateBank("../../escape", folder));

    mController->CopyPresetsToBank("New One", { PresetPath("Grand", "F Grand 0", true).string() });
    EXPECT_TRUE(fs::exists(InstrumentFolder() / "User" / "New One" / "F Grand 0"));
    EXPECT_TRUE(fs::exists(PresetPath("Grand", "F Grand 0", true)));

    // The like is set before the rename because it shows that the row is carried over: a row
    // deleted and created anew would lose both the key and the mark.
    const std::string likedKey = KeyOf(PresetPath("Mine", "U Mine 0", false));
    ASSERT_TRUE(mController->SetFavorite(likedKey, true, false, -1, true));
    ASSERT_TRUE(mController->RenameBank("Mine", "Yours"));
    EXPECT_FALSE(fs::exists(InstrumentFolder() / "User" / "Mine"));
    const fs::path renamed = PresetPath("Yours", "U Mine 0", false);
    ASSERT_TRUE(fs::exists(renamed));
    EXPECT_EQ(ReadPreset(renamed).mId.mPackName, "Yours");
    EXPECT_EQ(KeyOf(renamed), likedKey);
    EXPECT_EQ(Count("SELECT favorite FROM Preset_Id WHERE key_id = ?", { std::stoll(likedKey) }), 1);

    struct Refused
    {
        const char* from;
        const char* to;
    };
    // The refusals are, in order: the reserved name, a bank with factory presets only, a target
    // that already has a user bank, a bank that does not exist, and a target name with a
    // separator.
    for (const Refused& r : { Refused { "Factory", "X" }, Refused { "Grand", "X" }, Refused { "Yours", "Shared" },
                              Refused { "Nope", "X" }, Refused { "Yours", "a/b" } })
    {
        SCOPED_TRACE(std::string(r.from) + " -> " + r.to);
        EXPECT_FALSE(mController->RenameBank(r.from, r.to));
    }

    EXPECT_FALSE(mController->DeleteBank("Factory"));
    EXPECT_FALSE(mController->DeleteBank("Nope"));
    ASSERT_TRUE(mController->DeleteBank("Yours"));
    EXPECT_FALSE(fs::exists(InstrumentFolder() / "User" / "Yours"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Packs WHERE name = 'Yours'"), 0);
}

TEST_F(PresetBrowserControllerEdits, DeletingABankTakesItsFactoryAndUserPresets)
{
    // A file that is no preset of the bank keeps its folder: the folder stays, and says so.
    std::ofstream(InstrumentFolder() / "Factory" / "Shared" / "notes.txt") << "kept";
    LogCapture log { "preset error" };
    // The call succeeds although one folder stays behind. Only notes.txt holds the Factory folder
    // back, hence a single `Failed to remove:` line, while the User folder is empty by then and
    // goes.
    ASSERT_TRUE(mController->DeleteBank("Shared"));
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FALSE(fs::exists(PresetPath("Shared", "U Shared " + std::to_string(i), false)));
        EXPECT_FALSE(fs::exists(PresetPath("Shared", "F Shared " + std::to_string(i), true)));
    }
    EXPECT_FALSE(fs::exists(InstrumentFolder() / "User" / "Shared"));
    EXPECT_TRUE(fs::is_directory(InstrumentFolder() / "Factory" / "Shared"));
    EXPECT_EQ(log.Count("Failed to remove:"), 1u);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Packs WHERE name = 'Shared'"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Preset_Id pi JOIN Packs p ON p.key_id = pi.pack WHERE p.name = 'Shared'"), 0);

    // A factory bank of its own goes the same way; only "Factory" itself is kept.
    ASSERT_TRUE(mController->DeleteBank("Grand"));
    EXPECT_FALSE(fs::exists(PresetPath("Grand", "F Grand 0", true)));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Packs WHERE name = 'Grand'"), 0);
}

/** Banks named like the shared folders, over a presets root that has the shared folder beside it
    as the data root does. */
class BankDeleteEdits : public BrowserControllerTest
{
protected:
    // The root is set in the constructor so that it is in place before SetUp runs. As `Presets`
    // inside the temp folder, it leaves room for a `Shared` folder beside it that belongs to this
    // test alone.
    BankDeleteEdits()
    {
        mRoot = MakeTempFolder("bank-data") / "Presets";
        fs::create_directories(mRoot);
    }

    void SetUp() override
    {
        BrowserControllerTest::SetUp();
        // The two banks are written after the base SetUp and before StartController, so the
        // controller knows them from its start.
        WritePresets({ { "images", "U images 0", false }, { "lib", "U lib 0", false } });
        ASSERT_NO_FATAL_FAILURE(StartController());
    }

    // An output stream does not create missing folders, so they are made first. The content does
    // not matter, as only the file's presence is checked.
    static void Write(const fs::path& file)
    {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "kept";
    }
};

TEST_F(BankDeleteEdits, DeletingABankTakesItsOwnPictureAndNoSharedFolderOfItsName)
{
    // The folders carry the names of the two banks. A deletion that searched beside the root by
    // bank name would take `Shared/images` or `Shared/lib` with it.
    const fs::path shared = mRoot.parent_path() / "Shared";
    Write(shared / "images" / "backdrop.png");
    Write(shared / "lib" / "plugin.so");
    // This spells out the path under the data root, while `pictures` below asks Resources for it.
    // The final check on Mine.png reads it through `pictures`, so both must lead to the same
    // folder.
    const fs::path dataShared = fs::path(Corvell::Resources::GetInstance()->GetDataRoot()) / "Shared";
    Write(dataShared / "images" / "zy8_images" / "packs" / "Mine.png");
    const fs::path pictures = Corvell::Resources::GetImagesPacksFolder();
    Write(pictures / "images.png");
    Write(pictures / "lib.png");

    ASSERT_TRUE(mController->DeleteBank("images"));
    ASSERT_TRUE(mController->DeleteBank("lib"));
    EXPECT_FALSE(fs::exists(PresetPath("images", "U images 0", false)));
    EXPECT_FALSE(fs::exists(PresetPath("lib", "U lib 0", false)));
    EXPECT_FALSE(fs::exists(pictures / "images.png"));
    EXPECT_FALSE(fs::exists(pictures / "lib.png"));
    EXPECT_TRUE(fs::exists(pictures / "Mine.png")) << "another bank's picture";
    EXPECT_TRUE(fs::exists(shared / "images" / "backdrop.png"));
    EXPECT_TRUE(fs::exists(shared / "lib" / "plugin.so"));
}

/** User banks of two presets each, renamed onto names whose picture or folder is taken. */
class BankRenameEdits : public BrowserControllerTest
{
protected:
    // Two presets in each bank make a rename move more than one file. The later checks look for
    // both under the new name.
    void SetUp() override
    {
        BrowserControllerTest::SetUp();
        for (const char* bank : { "Moves", "Onto Factory", "Onto Leftover", "Onto Folder" })
            WritePresets({ { bank, std::string(bank) + " 0", false }, { bank, std::string(bank) + " 1", false } });
        ASSERT_NO_FATAL_FAILURE(StartController());
    }

    // The pictures lie in the data root's shared folder, where other tests would find them.
    // TearDown also runs after a failed ASSERT, and the existence check is needed because a rename
    // may have moved a picture away.
    void TearDown() override
    {
        for (const fs::path& picture : mPictures)
            if (fs::exists(picture))
                RemoveTestPath(picture);
    }

    /** A picture of the bank in the shared pictures folder, its bytes naming it. */
    fs::path WritePicture(const std::string& bank)
    {
        // Naming the bank in the bytes lets a test tell whose picture lies under a file name after
        // a rename.
        const fs::path picture = PicturesFolder() / (bank + ".png");
        std::ofstream(picture, std::ios::binary) << "picture of " << bank;
        mPictures.push_back(picture);
        return picture;
    }

    /** The shared pictures folder of the data root, made when missing. */
    static fs::path PicturesFolder()
    {
        // The folder is made through the data root before its path is asked for, so a picture can
        // be written into it straight away.
        fs::create_directories(fs::path(Corvell::Resources::GetInstance()->GetDataRoot()) / "Shared/images/zy8_images/packs");
        return Corvell::Resources::GetImagesPacksFolder();
    }

    // Paths for TearDown to remove: the pictures written by the tests and also a target that the
    // rename itself is expected to create.
    std::vector<fs::path> mPictures;
};

TEST_F(BankRenameEdits, ARenameNeverReplacesAnotherPictureOfTheNewName)
{
    struct Case
    {
        const char* bank;
        const char* newName;
        bool pictureTaken; // by the factory bank "Grand", or left by no bank at all
    };
    for (const Case& c : { Case { "Moves", "Moved", false }, Case { "Onto Factory", "Grand", true },
                           Case { "Onto Leftover", "Left Over", true } })
    {
        SCOPED_TRACE(std::string(c.bank) + " -> " + c.newName);
        const fs::path own = WritePicture(c.bank);
        const fs::path target = PicturesFolder() / (std::string(c.newName) + ".png");
        // A free target is not written here, but the rename will put the bank's picture there, so
        // its path is noted for removal. A taken target gets its own picture, which must survive.
        if (c.pictureTaken)
            WritePicture(c.newName);
        else
            mPictures.push_back(target);

        // A capture made inside the loop keeps the counts to one rename. In either case RenameBank
        // has to succeed, since a taken picture name is reported but does not stop the rename.
        LogCapture log { "preset error" };
        ASSERT_TRUE(mController->RenameBank(c.bank, c.newName)) << log.AllLines();
        EXPECT_TRUE(fs::exists(PresetPath(c.newName, std::string(c.bank) + " 0", false)));
        EXPECT_TRUE(fs::exists(PresetPath(c.newName, std::string(c.bank) + " 1", false)));
        if (c.pictureTaken)
        {
            // For `Onto Factory` -> `Grand`, Grand.png must still read `picture of Grand`, and
            // Onto Factory.png must still be there with its own bytes. One log line tells that the
            // picture was left behind.
            EXPECT_EQ(ReadAll(target), "picture of " + std::string(c.newName)) << "the other picture is kept whole";
            EXPECT_EQ(ReadAll(own), "picture of " + std::string(c.bank)) << "the bank's own stays under its old name";
            EXPECT_EQ(log.Count("kept under its old name"), 1u) << log.AllLines();
        }
        else
        {
            EXPECT_EQ(ReadAll(target), "picture of " + std::string(c.bank));
            EXPECT_FALSE(fs::exists(own));
            EXPECT_EQ(log.Count("| preset"), 0u) << log.AllLines();
        }
    }
}

TEST_F(BankRenameEdits, ARenameOntoAFolderOfTheNewNameIsRefusedAndChangesNothing)
{
    const fs::path picture = WritePicture("Onto Folder");
    // The folder `Taken` has no bank in the database, so only the disk shows that the name is in
    // use. The file in it has the name of one of the bank's presets and would be overwritten if
    // the move went ahead.
    const fs::path foreign = InstrumentFolder() / "User" / "Taken" / "Onto Folder 0";
    fs::create_directories(foreign.parent_path());
    std::ofstream(foreign, std::ios::binary) << "someone else's file";
    const fs::path own = PresetPath("Onto Folder", "Onto Folder 0", false);
    const std::string key = KeyOf(own);
    ASSERT_FALSE(key.empty());

    LogCapture log { "preset error" };
    EXPECT_FALSE(mController->RenameBank("Onto Folder", "Taken"));
    EXPECT_EQ(log.Count("Cannot rename bank `Onto Folder` to `Taken`"), 1u) << log.AllLines();
    EXPECT_EQ(ReadAll(foreign), "someone else's file");
    // The refusal has to come before anything is changed: the stored bank name, the key, the
    // picture and the bank's row are all as they were, and the foreign file has gained no row.
    PresetData stays;
    ASSERT_TRUE(PresetData::ReadPresetFile(own.string(), stays, 0));
    EXPECT_EQ(stays.mId.mPackName, "Onto Folder");
    EXPECT_EQ(KeyOf(own), key);
    EXPECT_TRUE(KeyOf(foreign).empty());
    EXPECT_EQ(ReadAll(picture), "picture of Onto Folder");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Packs WHERE name = 'Onto Folder' AND factory = 0"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Packs WHERE name = 'Taken'"), 0);
}

TEST_F(PresetBrowserControllerEdits, TheNewBankPopupRefusesBadNames)
{
    RecordingMessagePopup popup;
    const std::vector<std::string> paths = { PresetPath("Grand", "F Grand 1", true).string() };
    // `con` is a reserved device name on Windows and cannot be used for a folder there. A refused
    // name opens the popup with a title and a reason, and the count of open calls rises by one for
    // each refusal.
    EXPECT_FALSE(mController->ConfirmNewBank("con", paths, &popup));
    EXPECT_EQ(popup.TitleText(), "Cannot create bank");
    EXPECT_FALSE(popup.MessageText().empty());
    EXPECT_EQ(popup.mOpenCalls, 1);
    EXPECT_FALSE(mController->ConfirmNewBank("a/b", paths, &popup));
    EXPECT_EQ(popup.mOpenCalls, 2);
    // An accepted name does both steps in one call: it creates the bank and copies the given
    // presets into it.
    EXPECT_TRUE(mController->ConfirmNewBank("Fine", paths, &popup));
    EXPECT_TRUE(fs::exists(InstrumentFolder() / "User" / "Fine" / "F Grand 1"));

    const ContextMenuDescription menu = mController->GetBankMenu(paths, &popup, nullptr);
    // The count is asserted first because at() throws when the submenu is missing.
    ASSERT_EQ(menu.submenus.count("Copy To Bank"), 1u);
    const juce::PopupMenu& submenu = menu.submenus.at("Copy To Bank");
    std::vector<std::string> entries;
    for (juce::PopupMenu::MenuItemIterator it(submenu); it.next();)
        entries.push_back(it.getItem().text.toStdString());
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back(), "+ New Bank");
    // `Grand` has factory presets only and is no target for a copy. `Fine`, created just above,
    // has to be in the menu already, and only once.
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "Grand"), 0);
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "Fine"), 1);
}

//==============================================================================
TEST_F(PresetBrowserControllerEdits, SavingTheCurrentPresetBecomesSaveAsWhenItMustBe)
{
    struct Case
    {
        const char* what;
        GeneratedPreset preset;
        bool soundDesign;
        bool saveAs;
    };
    // Saving turns into saving as for a factory preset outside sound design mode and for a preset
    // without a bank, since neither has a place of its own to be written to.
    const Case cases[] = {
        { "user preset", { "Mine", "U Mine 0", false }, false, false },
        { "factory preset", { "Grand", "F Grand 0", true }, false, true },
        { "factory preset in sound design", { "Grand", "F Grand 0", true }, true, false },
        { "no bank", { "", "Loose", false }, false, true },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        mManager.current = MakePreset(c.preset);
        mManager.soundDesign = c.soundDesign;
        // The request goes in with saveAs false, and GetPresetToSave raises it where needed. The
        // part has to come back untouched.
        PresetSaveRequest request { false, 0 };
        EXPECT_EQ(mController->GetPresetToSave(request).mName, c.preset.name);
        EXPECT_EQ(request.saveAs, c.saveAs);
        EXPECT_EQ(request.part, 0);
    }
    // A preset without a name is refused even though its bank is given, and nothing reaches the
    // manager.
    PresetDataId nameless("Bank", "");
    EXPECT_FALSE(mController->SavePresetAs(nameless, 0));
    EXPECT_TRUE(mManager.saved.empty());

    // Keys and hardware take the toolbar's own save: without a toolbar nothing is saved.
    mController->SetToolbarView(&mToolbar);
    mController->SaveCurrentPreset(false);
    mController->SaveCurrentPreset(true);
    EXPECT_TRUE(mToolbar.saveAsTargets.empty());
    EXPECT_TRUE(mManager.saved.empty());
}

TEST(PresetBrowserControllerButtons, PressingAButtonIfOffClicksItOnlyWhileItIsOff)
{
    juce::ToggleButton button;
    button.setVisible(true);
    // A click flips the button's state, so pressing it while it is on would switch it off and
    // close its panel. The checks follow the call directly, so the click must be handled before
    // PressButtonIfOff returns.
    button.setClickingTogglesState(true);
    int clicks = 0;
    button.onClick = [&] { ++clicks; };
    PresetBrowserController::PressButtonIfOff(&button);
    EXPECT_TRUE(button.getToggleState());
    EXPECT_EQ(clicks, 1);
    PresetBrowserController::PressButtonIfOff(&button);
    EXPECT_TRUE(button.getToggleState()) << "an open panel stays open";
    EXPECT_EQ(clicks, 1);
    // A null button must be accepted and ignored.
    PresetBrowserController::PressButtonIfOff(nullptr);
}

TEST_F(PresetBrowserControllerEdits, ImportWildcardFollowsTheExtensions)
{
    struct Case
    {
        const char* extension;
        const char* backup;
        const char* wildcard;
    };
    // An empty extension drops out together with its separator, so a single one gives `*.bak`
    // without a semicolon, and two empty ones give an empty wildcard.
    for (const Case& c : { Case { "ext", "bak", "*.ext;*.bak" }, Case { "ext", "", "*.ext" },
                           Case { "", "bak", "*.bak" }, Case { "", "", "" } })
    {
        mController->SetPresetFileExtensions(c.extension, c.backup);
        EXPECT_EQ(mController->GetPresetFileWildcard(), c.wildcard);
    }
}

//==============================================================================
TEST_F(PresetBrowserControllerEdits, ConsoleQueriesMatchPrefixesAndExactNames)
{
    std::vector<std::string> names;
    mController->SearchPresetNames(names, "", "", 0);
    EXPECT_EQ(names.size(), 12u);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));

    struct Case
    {
        const char* what;
        std::string text;
        std::string bank;
        std::int32_t instrument;
        size_t found;
    };
    // The text is matched from the start of the name, and % and _ keep their wildcard meaning.
    // `U_S` therefore needs U, any character and S, which fits the three `U Shared` presets, while
    // `U_` fits all six user presets. The quote must neither break the query nor match.
    const Case cases[] = {
        { "prefix", "U Sh", "", 0, 3 },
        { "prefix ignores ASCII case", "u sh", "", 0, 3 },
        { "in one bank", "", "Grand", 0, 3 },
        { "a typed % is any run", "%", "", 0, 12 },
        { "a typed _ is any one character", "U_S", "", 0, 3 },
        { "U_ is every user preset", "U_", "", 0, 6 },
        { "quote", "D'A", "", 0, 0 },
        { "another product's instrument", "", "", 83, 0 },
        { "the product's instrument", "F", "", 82, 6 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The same vector is passed in again and again, so the sizes only fit when each search
        // replaces the names of the one before.
        mController->SearchPresetNames(names, c.text, c.bank, c.instrument);
        EXPECT_EQ(names.size(), c.found);
    }

    // `Shared` has both factory and user presets but is listed once.
    mController->SearchBankNames(names, "S", "", 0);
    EXPECT_EQ(names, std::vector<std::string> { "Shared" });
    std::vector<PresetFileEntry> files;
    mController->FindPresetFile(files, "U Mine 1", "", 82);
    ASSERT_EQ(files.size(), 1u);
    // The stored path is compared with the canonical one, because a temp folder may be reached
    // through a symbolic link.
    EXPECT_EQ(fs::path(files[0].filePath), fs::canonical(PresetPath("Mine", "U Mine 1", false)));
    EXPECT_EQ(files[0].instrumentKey, 82);
    mController->FindPresetFile(files, "U Mine 1", "Grand", 0);
    EXPECT_TRUE(files.empty());
    mController->SearchInstrumentNames(names, "", "U Mine 1", "");
    EXPECT_EQ(names.size(), 1u);

    // Instrument 0 means the browser's own instruments and not all that exist: with no keys in the
    // model the same search that found 12 names finds none.
    Model().instrumentKeys.clear();
    mController->SearchPresetNames(names, "", "", 0);
    EXPECT_TRUE(names.empty());
}

//==============================================================================
TEST_F(PresetBrowserControllerEdits, OverwritingIsRefusedForFactoryPresetsOutsideSoundDesign)
{
    struct Case
    {
        const char* what;
        bool factory;
        bool soundDesign;
        std::int32_t playlistCopy;
        bool allowed;
    };
    // Only the factory preset outside sound design mode is locked. A playlist's copy may be
    // overwritten even when it is marked as factory. Both questions to the controller must give
    // the same answer.
    const Case cases[] = {
        { "user preset", false, false, 0, true },
        { "factory preset", true, false, 0, false },
        { "factory preset in sound design", true, true, 0, true },
        { "playlist's own copy of a factory preset", true, false, 1, true },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        mManager.current = MakePreset({ "Grand", "F Grand 0", c.factory });
        mManager.current.mId.mPlaylistPreset = c.playlistCopy;
        mManager.soundDesign = c.soundDesign;
        EXPECT_EQ(mController->CanOverwriteCurrentPreset(), c.allowed);
        EXPECT_EQ(mController->CanSaveCurrentPreset(), c.allowed);
    }
}

TEST_F(PresetBrowserControllerEdits, CountsFiltersAndOpeningStamps)
{
    EXPECT_EQ(mController->CountAllPresets(), 12u);
    EXPECT_EQ(mController->CountInstrumentPresets(), 12u);

    PresetBrowserFilterLists& lists = mController->GetFilterLists();
    EXPECT_FALSE(mController->GetActiveFiltersCount());
    // One selected type does not count as an active filter here, two do, and for banks one is
    // enough. The selections are emptied in between so that each check sees a single cause.
    lists.types.SetSelectedNames({ "Keys" }, false);
    EXPECT_FALSE(mController->GetActiveFiltersCount());
    lists.types.SetSelectedNames({ "Keys", "Pad" }, false);
    EXPECT_TRUE(mController->GetActiveFiltersCount());
    lists.types.SetSelectedNames({}, false);
    lists.banks.SetSelectedNames({ "Mine" }, false);
    EXPECT_TRUE(mController->GetActiveFiltersCount());
    lists.banks.SetSelectedNames({}, false);
    Model().browsingState.searchText = "x";
    EXPECT_TRUE(mController->GetActiveFiltersCount());

    const fs::path path = PresetPath("Mine", "U Mine 0", false);
    // The path takes a detour through `..`, so it differs as text from the one in the row. It has
    // to be brought to the same form for the stamp to reach the preset.
    mController->MarkPresetOpened((path.parent_path() / ".." / "Mine" / "U Mine 0").string());
    EXPECT_GT(Count("SELECT time_last_open FROM Preset_Id WHERE key_id = ?", { std::stoll(KeyOf(path)) }), 0);

    mView.selected = { 1 };
    mController->setBrowserComponent(&mView);
    EXPECT_TRUE(mController->HasNoMultiSelection());
    mView.selected = { 1, 2 };
    EXPECT_FALSE(mController->HasNoMultiSelection());
}

TEST_F(PresetBrowserControllerEdits, TheLoaderStampsTheOpeningOfAWholePresetOnly)
{
    const fs::path path = PresetPath("Mine", "U Mine 0", false);
    const std::int64_t key = std::stoll(KeyOf(path));
    // The key and the database are fetched before mController is handed to the manager below, as
    // the fixture no longer holds the controller after that.
    Database& db = Db();
    const std::string opened = "SELECT COUNT(*) FROM Preset_Id WHERE key_id = ? AND time_last_open > 0";
    ASSERT_EQ(db.QueryInt(opened, { key }), 0);
    // The loader finds the browser through its manager.
    mManager.SetPresetBrowserController(std::move(mController));
    PresetLoader loader(mManager);
    PresetLoadRequest request;
    request.mPath = path.string();
    // Part 1 is a part load and part 0, set further down, the whole preset. Both return
    // kInitPrepared, so only the stamp in the row tells them apart.
    request.mPart = 1;
    request.mInstrumentKey = 82;
    PresetData data;
    ASSERT_EQ(loader.InitPresetToLoad(request, data, false), PresetLoader::kInitPrepared);
    EXPECT_EQ(db.QueryInt(opened, { key }), 0) << "a part load is no opening of the preset";
    request.mPart = 0;
    ASSERT_EQ(loader.InitPresetToLoad(request, data, false), PresetLoader::kInitPrepared);
    EXPECT_EQ(db.QueryInt(opened, { key }), 1);
}

} // namespace
