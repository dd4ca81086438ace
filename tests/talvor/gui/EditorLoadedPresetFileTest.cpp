// The loaded preset's author, comment, like and the rest of what describes it belong to its
// file, with two instances of the product over one data root (this one with the product's
// editor, the other driven as its own info, likes and deletes drive it): an info edit or a Save
// Preset here keeps what the other wrote, this toolbar and info show the file after the tick
// that follows the other, the opening preset opens with its file's fields, a preset whose file
// is gone is saved again only through Save As, and a row key given out again to another preset
// never renames the loaded one.

#include "tests/talvor/controller/PresetInstance.h"
#include "tests/talvor/gui/BrowserEditorTest.h"

#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/PresetBrowser/PresetEditInfo.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"
#include "wrapperlib/src/Params/ChangeSource.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace KeystrandTest;
using namespace Corvell::JuceCorvellLib;
namespace fs = std::filesystem;

constexpr const char* kBank = "Mine";
constexpr const char* kComment = "For the encore";
constexpr const char* kDesigner = "Tester";

class EditorLoadedPresetFileTest : public BrowserEditorTest
{
protected:
    void TearDown() override
    {
        CloseOtherInstance();
        if (!mOpeningPreset.empty())
            RemoveTestPath(mOpeningPreset);
        BrowserEditorTest::TearDown();
    }

    PresetBrowserController& Browser() { return *mController->GetOwnPresetManager()->FindPresetBrowserController(); }
    PresetBrowserController& Other() { return *mOther->Presets().FindPresetBrowserController(); }

    /** A second instance over the same data root. This instance's own timer is held: it follows
        the other only at the ticks a case asks for. */
    void OpenOtherInstance()
    {
        mOther = std::make_unique<PresetInstance>();
        ASSERT_NE(mOther->mController, nullptr);
        ASSERT_NE(mOther->Presets().FindPresetBrowserController(), nullptr);
        for (PresetBrowserController* browser : { &Browser(), &Other() })
            ASSERT_TRUE(DatabaseReady(*browser)) << "the database is ready";
        Tick();
    }
    void CloseOtherInstance()
    {
        mOther.reset();
        WaitForMessageThread();
    }

    /** This instance's tick, which follows what the other instances changed. */
    void Tick()
    {
        RunOnMessageThread([&] {
            Browser().timerCallback(0);
            Browser().stopTimer(0);
        });
        WaitForMessageThread();
    }

    fs::path PresetFile(const std::string& name, const std::string& bank = kBank)
    {
        return fs::path(mController->GetOwnPresetManager()->GetPresetFolder()) / "Keystrand" / "User" / bank / name;
    }

    std::optional<PresetData> ReadPreset(const fs::path& path)
    {
        PresetData preset;
        std::error_code error;
        if (!fs::exists(path, error) || !PresetData::ReadPresetFile(path.string(), preset, 0))
            return std::nullopt;
        return preset;
    }

    std::string Bytes(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    /** A user preset of bank "Mine", saved as Save As saves it. */
    void Save(const std::string& name, bool liked = false)
    {
        PresetData info(PresetDataId(kBank, name, "Keys", kDesigner));
        info.mId.mInstrumentKey = kProductInstrumentKey;
        info.mId.mComment = kComment;
        info.mId.mIsFavorite = liked;
        ASSERT_TRUE(RunOnMessageThread([&] { return mController->GetOwnPresetManager()->SavePreset(info, 0, false); }));
    }

    /** The preset saved, then loaded by a click on its row. */
    void SaveAndLoad(const std::string& name, bool liked = false)
    {
        ASSERT_NO_FATAL_FAILURE(Save(name, liked));
        if (!BrowserShown())
        {
            ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
        }
        ASSERT_TRUE(Eventually([&] { return RowsHold(name); })) << ::testing::PrintToString(Rows());
        // A click on the row clicked last, sooner than a user could, would be a double click.
        std::this_thread::sleep_until(mLastRowClick + std::chrono::milliseconds(PresetsResultList::kDoubleClickMs));
        ASSERT_TRUE(ClickRow(name));
        mLastRowClick = std::chrono::steady_clock::now();
        ASSERT_TRUE(Eventually([&] { return LoadedPreset() == name; })) << "loaded " << LoadedPreset();
        ASSERT_TRUE(Eventually([&] { return !mController->GetOwnPresetManager()->HasLoadWaiting(); }));
        WaitForMessageThread();
    }

    /** The key of the preset's row in the other instance's database. */
    std::string OtherKey(const std::string& name, const std::string& bank = kBank)
    {
        return RunOnMessageThread([&] {
            const fs::path path = Other().GetModel()->GetPresetsRoot() / "Keystrand" / "User" / bank / name;
            return Other().GetModel()->GetPresetKeyFromPath(path.string());
        });
    }

    /** The preset's info edited in the other instance: its row's fields, with `change`. */
    bool EditInOther(const std::string& name, const std::function<void(PresetEditInfo&)>& change)
    {
        const std::string key = OtherKey(name);
        return !key.empty() && RunOnMessageThread([&] {
            PresetEditInfo edit(std::stoll(key), Other().GetModel()->GetDatabase());
            change(edit);
            return Other().ApplyPresetInfo(edit, key, false);
        });
    }

    bool LikeInOther(const std::string& name, bool liked)
    {
        const std::string key = OtherKey(name);
        return !key.empty() && RunOnMessageThread([&] { return Other().SetFavorite(key, liked, false, -1, true); });
    }

    bool DeleteInOther(const std::string& name)
    {
        const std::string key = OtherKey(name);
        return !key.empty()
               && RunOnMessageThread([&] { return Other().DeletePreset(key, PresetFile(name).string()); });
    }


    std::string BoxText(const char* title)
    {
        return RunOnMessageThread([&] {
            auto* box = Find<TextBox>(title);
            return box != nullptr ? box->GetText() : std::string("no ") + title;
        });
    }

    bool LikeShown()
    {
        return RunOnMessageThread([&] {
            auto* like = Find<Button>("Toolbar_Preset_Favorite");
            return like != nullptr && like->GetToggleState();
        });
    }

    /** Whether the info's fields take typing, and whether its Edit shows on. */
    std::pair<bool, bool> EditState()
    {
        return RunOnMessageThread([&] {
            auto* box = Find<TextBox>("Preset Comments Editor");
            auto* edit = Find<Button>("Preset Info Edit");
            return std::make_pair(box != nullptr && box->isEnabled(), edit != nullptr && edit->GetToggleState());
        });
    }

    /** The volume moved, as a knob moves it; the value the preset manager now saves. */
    float MoveVolume(float value)
    {
        RunOnMessageThread([&] {
            mController->SetParamValue(Corvell::WrapperLib::ChangeSource::kShell, Param(u"Volume"),
                                       Corvell::WrapperLib::ParamValue(value));
        });
        WaitForMessageThread();
        return RunOnMessageThread(
            [&] { return mController->GetOwnPresetManager()->GetCurrentPresetData().mParameters["Volume"]; });
    }

    void SavePresetFromToolbar()
    {
        AnswerMenusWith("Save Preset");
        ASSERT_TRUE(Click("Toolbar_Settings_Button"));
        WaitForMessageThread();
    }

    /** The name and the bank the Save As popup offers. */
    std::pair<std::string, std::string> SaveAsFields()
    {
        return { BoxText("Save Preset Name Editor"), BoxText("Save Pack Selector text") };
    }

    /** Save as Opening Preset, confirmed; the record it wrote is removed when the test ends. */
    void SaveAsOpeningPreset()
    {
        AnswerMenusWith("Save as Opening Preset");
        ASSERT_TRUE(Click("Toolbar_Settings_Button"));
        ASSERT_TRUE(Eventually([&] { return Shown("MessagePopup"); })) << "the change is asked to be confirmed";
        ASSERT_TRUE(Click("MessagePopup Buttons 1"));
        mOpeningPreset = RunOnMessageThread([&] { return Browser().GetOpeningPresetPath(); });
        ASSERT_TRUE(ReadPreset(mOpeningPreset).has_value()) << "Overwrite writes the opening preset";
    }

    /** The host closes this instance and opens a new one over the same data root, its editor open. */
    void Reopen()
    {
        const bool other = mOther != nullptr;
        CloseOtherInstance();
        OpenEditorTest::TearDown();
        ASSERT_NO_FATAL_FAILURE(ProcessingEditorTest::SetUp());
        if (other)
        {
            ASSERT_NO_FATAL_FAILURE(OpenOtherInstance());
        }
    }

    std::unique_ptr<PresetInstance> mOther;
    fs::path mOpeningPreset;
    std::chrono::steady_clock::time_point mLastRowClick;
};


constexpr const char* kOtherComment = "Edited in the other host";
constexpr const char* kOtherDesigner = "Other Player";
constexpr const char* kOwnComment = "Played on stage";
constexpr const char* kOwnDesigner = "Stage Player";

// One preset loaded in both hosts: what the other changes stays in the file, whatever this one
// does next, before its tick or after it; after the tick this info and toolbar show the file.
TEST_F(EditorLoadedPresetFileTest, AnEditOrASaveHereKeepsWhatTheOtherInstanceChangedAndTheTickShowsIt)
{
    ASSERT_NO_FATAL_FAILURE(OpenOtherInstance());
    // The preset of the run, and its name once the other instance changed it.
    std::string name;
    std::string renamed;
    const struct Change
    {
        const char* what;
        bool likedBefore;
        bool renames;
        std::function<bool()> make;
        std::function<bool(const PresetDataId&)> fileHolds;
        std::function<bool()> shown;
        // This instance's own edit goes to another field than the other's.
        const char* ownBox;
        const char* ownText;
    } changes[] = {
        { "a comment", false, false,
          [&] { return EditInOther(name, [](PresetEditInfo& edit) { edit.comment = kOtherComment; }); },
          [](const PresetDataId& file) { return file.mComment == kOtherComment; },
          [&] { return BoxText("Preset Comments Editor") == kOtherComment; },
          "Preset Sound Designer Editor", kOwnDesigner },
        { "an author", false, false,
          [&] { return EditInOther(name, [](PresetEditInfo& edit) { edit.soundDesigner = kOtherDesigner; }); },
          [](const PresetDataId& file) { return file.mSoundDesigner == kOtherDesigner; },
          [&] { return BoxText("Preset Sound Designer Editor") == kOtherDesigner; },
          "Preset Comments Editor", kOwnComment },
        { "a like", false, false, [&] { return LikeInOther(name, true); },
          [](const PresetDataId& file) { return file.mIsFavorite; }, [&] { return LikeShown(); },
          "Preset Comments Editor", kOwnComment },
        { "an unlike", true, false, [&] { return LikeInOther(name, false); },
          [](const PresetDataId& file) { return !file.mIsFavorite; }, [&] { return !LikeShown(); },
          "Preset Comments Editor", kOwnComment },
        { "a rename", false, true,
          [&] { return EditInOther(name, [&](PresetEditInfo& edit) { edit.name = renamed; }); },
          [&](const PresetDataId& file) { return file.mName == renamed; },
          [&] { return ToolbarPresetName() == renamed && BoxText("Preset Name Editor") == renamed; },
          "Preset Comments Editor", kOwnComment },
    };
    int run = 0;
    for (const Change& change : changes)
        for (const bool tickFirst : { false, true })
            for (const bool ownSave : { false, true })
            {
                SCOPED_TRACE(std::string(change.what) + (tickFirst ? ", after this tick" : ", before this tick")
                             + (ownSave ? ", then Save Preset here" : ", then an info edit here"));
                name = "Reed " + std::to_string(++run);
                renamed = name + " Elsewhere";
                ASSERT_NO_FATAL_FAILURE(SaveAndLoad(name, change.likedBefore));
                ASSERT_TRUE(change.make()) << "the other instance's change";
                const std::string now = change.renames ? renamed : name;
                ASSERT_TRUE(fs::exists(PresetFile(now)));
                if (tickFirst)
                {
                    Tick();
                    EXPECT_TRUE(Eventually(change.shown)) << "this instance shows the file after its tick";
                }

                std::function<bool(const PresetData&)> ownHolds;
                if (ownSave)
                {
                    const float volume = MoveVolume(0.25f + 0.01f * static_cast<float>(run));
                    ASSERT_NO_FATAL_FAILURE(SavePresetFromToolbar());
                    EXPECT_FALSE(Shown("PresetSavePopup")) << "a plain save";
                    ownHolds = [volume](const PresetData& file) {
                        const auto found = file.mParameters.find("Volume");
                        return found != file.mParameters.end() && std::abs(found->second - volume) < 1e-6f;
                    };
                }
                else
                {
                    ASSERT_TRUE(TypeOverAndReturn(change.ownBox, change.ownText)) << "the info takes the edit";
                    const bool author = std::string(change.ownBox) == "Preset Sound Designer Editor";
                    ownHolds = [author, text = std::string(change.ownText)](const PresetData& file) {
                        return (author ? file.mId.mSoundDesigner : file.mId.mComment) == text;
                    };
                }
                EXPECT_TRUE(Eventually([&] {
                    const auto file = ReadPreset(PresetFile(now));
                    return file && change.fileHolds(file->mId) && ownHolds(*file);
                })) << "the file holds both changes";
                if (change.renames)
                {
                    EXPECT_FALSE(fs::exists(PresetFile(name))) << "no file of the old name comes back";
                }
                if (tickFirst)
                {
                    EXPECT_TRUE(change.shown()) << "this instance still shows the other's change";
                }
            }
}

// The other host likes the preset both have loaded: this toolbar's Like shows it after the
// tick, and a click on it then unlikes the preset.
TEST_F(EditorLoadedPresetFileTest, TheToolbarsLikeFollowsTheOtherInstanceAndAClickThenUnlikes)
{
    ASSERT_NO_FATAL_FAILURE(OpenOtherInstance());
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad("Liked Elsewhere"));
    ASSERT_FALSE(LikeShown());
    ASSERT_TRUE(LikeInOther("Liked Elsewhere", true));
    Tick();
    EXPECT_TRUE(Eventually([&] { return LikeShown(); })) << "the toolbar shows the like";
    ASSERT_TRUE(Click("Toolbar_Preset_Favorite"));
    EXPECT_TRUE(Eventually([&] {
        const auto file = ReadPreset(PresetFile("Liked Elsewhere"));
        return file && !file->mId.mIsFavorite;
    })) << "the click unlikes the preset";
    EXPECT_FALSE(LikeShown());
}

// The opening preset's record keeps the sound chosen; what describes the preset comes from its
// file, as it is when a new instance opens.
TEST_F(EditorLoadedPresetFileTest, ANewInstanceOpensOnTheOpeningPresetWithItsFilesCommentAndLike)
{
    const struct
    {
        const char* after;
        const char* name;
        std::function<void()> change;
        std::function<bool(const PresetDataId&)> holds;
    } cases[] = {
        { "its comment changed", "Opening Comment",
          [&] { ASSERT_TRUE(TypeOverAndReturn("Preset Comments Editor", kOwnComment)); },
          [](const PresetDataId& id) { return id.mComment == kOwnComment; } },
        { "it was liked", "Opening Like", [&] { ASSERT_TRUE(Click("Toolbar_Preset_Favorite")); },
          [](const PresetDataId& id) { return id.mIsFavorite; } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.after);
        ASSERT_NO_FATAL_FAILURE(SaveAndLoad(c.name));
        ASSERT_NO_FATAL_FAILURE(SaveAsOpeningPreset());
        ASSERT_NO_FATAL_FAILURE(c.change());
        ASSERT_TRUE(Eventually([&] {
            const auto file = ReadPreset(PresetFile(c.name));
            return file && c.holds(file->mId);
        })) << "the file takes the change";
        const std::optional<PresetData> record = ReadPreset(mOpeningPreset);
        ASSERT_TRUE(record.has_value());
        ASSERT_FALSE(c.holds(record->mId)) << "the record keeps what the preset was when it was chosen";

        ASSERT_NO_FATAL_FAILURE(Reopen());
        ASSERT_EQ(LoadedPreset(), c.name);
        EXPECT_TRUE(c.holds(LoadedId())) << "the new instance takes the file's fields";
        ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
        EXPECT_TRUE(Eventually([&] {
            return BoxText("Preset Comments Editor") == LoadedId().mComment && LikeShown() == LoadedId().mIsFavorite;
        })) << "its info and toolbar show them";
        ASSERT_NO_FATAL_FAILURE(SavePresetFromToolbar());
        EXPECT_FALSE(Shown("PresetSavePopup"));
        const auto file = ReadPreset(PresetFile(c.name));
        ASSERT_TRUE(file.has_value());
        EXPECT_TRUE(c.holds(file->mId)) << "its Save Preset keeps them";
        RemoveTestPath(mOpeningPreset);
        mOpeningPreset.clear();
    }
}

// A preset whose file and row went is shown as unsaved, and Save Preset asks for a Save As
// filled with its name and bank: nothing comes back at its old place without the user's word.
TEST_F(EditorLoadedPresetFileTest, ASaveOfAPresetWhoseFileIsGoneBecomesASaveAs)
{
    std::string state;
    const struct
    {
        const char* gone;
        std::string name;
        std::function<void(const std::string&)> make;
    } cases[] = {
        { "deleted by the other instance", "Deleted Alone",
          [&](const std::string& name) {
              ASSERT_NO_FATAL_FAILURE(OpenOtherInstance());
              ASSERT_NO_FATAL_FAILURE(SaveAndLoad(name));
              ASSERT_TRUE(DeleteInOther(name));
          } },
        { "deleted by the other instance with two more, followed by a tick", "Deleted With Others",
          [&](const std::string& name) {
              ASSERT_NO_FATAL_FAILURE(OpenOtherInstance());
              ASSERT_NO_FATAL_FAILURE(Save("Deleted Before"));
              ASSERT_NO_FATAL_FAILURE(SaveAndLoad(name));
              ASSERT_NO_FATAL_FAILURE(Save("Deleted After"));
              for (const std::string& deleted : { std::string("Deleted Before"), name, std::string("Deleted After") })
                  ASSERT_TRUE(DeleteInOther(deleted)) << deleted;
              Tick();
          } },
        { "the opening preset's source, deleted, in a new instance", "Deleted Opening",
          [&](const std::string& name) {
              ASSERT_NO_FATAL_FAILURE(SaveAndLoad(name));
              ASSERT_NO_FATAL_FAILURE(SaveAsOpeningPreset());
              ASSERT_TRUE(RunOnMessageThread([&] {
                  const std::string path = PresetFile(name).string();
                  return Browser().DeletePreset(Browser().GetModel()->GetPresetKeyFromPath(path), path);
              }));
              ASSERT_NO_FATAL_FAILURE(Reopen());
              ASSERT_EQ(LoadedPreset(), name) << "the record's copy opens";
              ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
          } },
        { "renamed elsewhere, restored by the host from a state saved before", "Renamed After State",
          [&](const std::string& name) {
              ASSERT_NO_FATAL_FAILURE(OpenOtherInstance());
              ASSERT_NO_FATAL_FAILURE(SaveAndLoad(name));
              state = SaveState(*mInstance->mComponent);
              ASSERT_TRUE(EditInOther(name, [](PresetEditInfo& edit) { edit.name = "Renamed By Other"; }));
              Tick();
              ASSERT_EQ(LoadedPreset(), "Renamed By Other");
              ASSERT_EQ(RestoreState(*mInstance->mComponent, state), Steinberg::kResultOk);
              ASSERT_EQ(LoadedPreset(), name) << "the state names the old preset";
          } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.gone);
        ASSERT_NO_FATAL_FAILURE(c.make(c.name));
        ASSERT_FALSE(fs::exists(PresetFile(c.name)));

        ASSERT_NO_FATAL_FAILURE(SavePresetFromToolbar());
        ASSERT_TRUE(Eventually([&] { return Shown("PresetSavePopup"); })) << "Save Preset asks for a Save As";
        EXPECT_EQ(SaveAsFields(), std::make_pair(c.name, std::string(kBank)));
        EXPECT_FALSE(fs::exists(PresetFile(c.name))) << "nothing is written before the user confirms";
        EXPECT_EQ(ToolbarPresetName(), c.name + "*") << "the toolbar shows it unsaved";
        EXPECT_EQ(EditState(), std::make_pair(false, false)) << "its info's Edit is off";
        ASSERT_TRUE(Click("Save Buttons Ok"));
        EXPECT_TRUE(Eventually([&] { return fs::exists(PresetFile(c.name)); })) << "the confirmed save writes it";
        EXPECT_TRUE(Eventually([&] { return ToolbarPresetName() == c.name; })) << ToolbarPresetName();
        CloseOtherInstance();
    }
}

// The newest user preset's key goes to the next preset saved once it was deleted: the loaded
// preset is not taken for that one moved, whether this instance ticked between or not.
TEST_F(EditorLoadedPresetFileTest, ARowKeyGivenOutAgainIsNotTakenForTheLoadedPresetMoved)
{
    ASSERT_NO_FATAL_FAILURE(OpenOtherInstance());
    for (const bool tickBetween : { true, false })
    {
        SCOPED_TRACE(tickBetween ? "ticked after the delete" : "no tick between the delete and the save");
        const std::string newest = tickBetween ? "X Newest" : "Y Newest";
        const std::string fresh = tickBetween ? "Z Fresh" : "Z Fresher";
        ASSERT_NO_FATAL_FAILURE(SaveAndLoad(newest));
        const std::string key = OtherKey(newest);
        ASSERT_FALSE(key.empty());
        ASSERT_TRUE(DeleteInOther(newest));
        if (tickBetween)
            Tick();
        PresetData info(PresetDataId(kBank, fresh, "Keys", kOtherDesigner));
        info.mId.mInstrumentKey = kProductInstrumentKey;
        info.mId.mComment = kOtherComment;
        ASSERT_TRUE(RunOnMessageThread([&] { return mOther->Presets().SavePreset(info, 0, false); }));
        ASSERT_EQ(OtherKey(fresh), key) << "the database gives the key out again";
        const std::string saved = Bytes(PresetFile(fresh));

        Tick();
        EXPECT_EQ(LoadedPreset(), newest) << "the loaded preset keeps its name";
        ASSERT_NO_FATAL_FAILURE(SavePresetFromToolbar());
        EXPECT_TRUE(Eventually([&] { return Shown("PresetSavePopup"); })) << "its file is gone: Save As";
        ASSERT_TRUE(Click("Save Buttons Cancel"));
        EXPECT_TRUE(Eventually([&] { return !Shown("PresetSavePopup"); }));
        EXPECT_EQ(Bytes(PresetFile(fresh)), saved) << "the other preset's file is untouched";
        EXPECT_FALSE(fs::exists(PresetFile(newest)));
    }
}


// An undo or a redo loads a state the history kept: what describes the preset is its file's as
// the file is now, and a preset whose file went shows as unsaved, as after any other load.
TEST_F(EditorLoadedPresetFileTest, AnUndoShowsThePresetAsItsFileIsNow)
{
    ASSERT_NO_FATAL_FAILURE(OpenOtherInstance());
    // Each load its own step, however quickly the test loads.
    std::int64_t undoNow
        = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
    RunOnMessageThread([&] { mController->SetUndoClock([&undoNow] { return undoNow += 10'000'000'000; }); });
    const struct
    {
        const char* change;
        std::string name;
        std::function<bool(const std::string&)> make;
        std::function<bool()> shown;
        bool gone;
    } cases[] = {
        { "its comment changed in the other instance", "Undo Comment",
          [&](const std::string& name) {
              return EditInOther(name, [](PresetEditInfo& edit) { edit.comment = kOtherComment; });
          },
          [&] { return LoadedId().mComment == kOtherComment && BoxText("Preset Comments Editor") == kOtherComment; },
          false },
        { "liked in the other instance", "Undo Like", [&](const std::string& name) { return LikeInOther(name, true); },
          [&] { return LoadedId().mIsFavorite && LikeShown(); }, false },
        { "deleted in the other instance", "Undo Deleted",
          [&](const std::string& name) { return DeleteInOther(name); },
          [&] { return ToolbarPresetName() == "Undo Deleted*" && EditState() == std::make_pair(false, false); }, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.change);
        ASSERT_NO_FATAL_FAILURE(SaveAndLoad(c.name));
        ASSERT_NO_FATAL_FAILURE(SaveAndLoad(c.name + " Next"));
        ASSERT_TRUE(c.make(c.name));
        ASSERT_TRUE(Click("Undo"));
        ASSERT_TRUE(Eventually([&] { return LoadedPreset() == c.name; })) << "loaded " << LoadedPreset();
        EXPECT_TRUE(Eventually(c.shown)) << "the info and the toolbar show the file as it is now";

        ASSERT_NO_FATAL_FAILURE(SavePresetFromToolbar());
        if (c.gone)
        {
            EXPECT_TRUE(Eventually([&] { return Shown("PresetSavePopup"); })) << "its file is gone: Save As";
            EXPECT_FALSE(fs::exists(PresetFile(c.name))) << "nothing comes back before the user confirms";
            ASSERT_TRUE(Click("Save Buttons Cancel"));
            EXPECT_TRUE(Eventually([&] { return !Shown("PresetSavePopup"); }));
            EXPECT_FALSE(fs::exists(PresetFile(c.name)));
        }
        else
        {
            EXPECT_FALSE(Shown("PresetSavePopup"));
            const auto file = ReadPreset(PresetFile(c.name));
            ASSERT_TRUE(file.has_value());
            EXPECT_TRUE(file->mId.mComment == kOtherComment || file->mId.mIsFavorite) << "Save Preset keeps the other's change";
        }
    }
}

} // namespace
