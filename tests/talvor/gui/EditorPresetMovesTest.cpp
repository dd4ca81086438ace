// A user preset renamed, or moved with its bank, in the product's editor while it is loaded: a
// second instance over the same data root follows it at its next tick (its toolbar, its info,
// its comment edit and its Save go to the new file), an edit of a preset another instance
// deleted says so and writes nothing, and the opening preset saved from it names its new place,
// so that the next instance opens on its row and saves there.

#include "tests/talvor/gui/BrowserEditorTest.h"

#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/PresetBrowser/PresetEditInfo.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/presetbrowser/popups/BrowserCombobox.h"
#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetsResultList.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace
{

using namespace KeystrandTest;
using namespace Corvell::JuceCorvellLib;
namespace fs = std::filesystem;

/** A user preset's place: its bank and its name. */
struct Place
{
    std::string bank;
    std::string name;
};

/** A rename done in an instance's browser controller, as its info or its bank list does it. */
using Move = std::function<bool(PresetBrowserController&, const Place& from)>;

bool RenameInInfo(PresetBrowserController& browser, const Place& from, const std::string& name)
{
    const fs::path path = browser.GetModel()->GetPresetsRoot() / "Keystrand" / "User" / from.bank / from.name;
    const std::string key = browser.GetModel()->GetPresetKeyFromPath(path.string());
    if (key.empty())
        return false;
    PresetEditInfo edit(std::stoll(key), browser.GetModel()->GetDatabase());
    edit.name = name;
    return browser.ApplyPresetInfo(edit, key, false);
}

bool RenameBank(PresetBrowserController& browser, const std::string& from, const std::string& to)
{
    std::string refusal;
    const bool renamed = browser.RenameBank(from, to, &refusal);
    EXPECT_EQ(refusal, "");
    return renamed;
}

const struct MoveCase
{
    const char* change;
    Place from;
    Place to;
    Move move;
} kMoves[] = {
    { "info rename", { "Mine", "My Reed" }, { "Mine", "Stage Reed" },
      [](PresetBrowserController& browser, const Place& from) { return RenameInInfo(browser, from, "Stage Reed"); } },
    { "bank rename", { "Tour", "Tour Reed" }, { "Road", "Tour Reed" },
      [](PresetBrowserController& browser, const Place& from) { return RenameBank(browser, from.bank, "Road"); } },
};

/** Two presets loaded one after the other, then the second moved: the undo history's two
    loads name the presets where they are now. */
const struct UndoMoveCase
{
    const char* change;
    enum Kind
    {
        kInfoName,      ///< a name typed into the info
        kInfoBank,      ///< a bank typed into the info
        kBankRename,    ///< the whole bank renamed
        kOtherInfoName, ///< renamed by the other instance, followed at this instance's tick
    } kind;
    Place first;
    Place firstAfter;
    Place from;
    Place to;
} kUndoMoves[] = {
    { "info rename", UndoMoveCase::kInfoName, { "Velvets", "Velvet 01" }, { "Velvets", "Velvet 01" },
      { "Velvets", "Velvet 02" }, { "Velvets", "Velvet Two" } },
    { "info bank change", UndoMoveCase::kInfoBank, { "Plush", "Plush 01" }, { "Plush", "Plush 01" },
      { "Plush", "Plush 02" }, { "Satin", "Plush 02" } },
    { "bank rename", UndoMoveCase::kBankRename, { "Tweed", "Tweed 01" }, { "Felt", "Tweed 01" },
      { "Tweed", "Tweed 02" }, { "Felt", "Tweed 02" } },
    { "rename in the other instance", UndoMoveCase::kOtherInfoName, { "Silks", "Silk 01" }, { "Silks", "Silk 01" },
      { "Silks", "Silk 02" }, { "Silks", "Silk Two" } },
};

class EditorPresetMovesTest : public BrowserEditorTest
{
protected:
    void TearDown() override
    {
        if (mController != nullptr)
            RunOnMessageThread([&] { mController->SetUndoClock(nullptr); });
        CloseOtherInstance();
        if (!mOpeningPreset.empty())
            RemoveTestPath(mOpeningPreset);
        // The banks made here go as the browser deletes a bank: the next test makes them again.
        if (mController != nullptr)
            RunOnMessageThread([&] {
                for (const MoveCase& c : kMoves)
                    for (const std::string& bank : { c.from.bank, c.to.bank })
                        if (bank != "Mine")
                            Browser().DeleteBank(bank);
                for (const UndoMoveCase& c : kUndoMoves)
                    for (const std::string& bank : { c.from.bank, c.to.bank })
                        Browser().DeleteBank(bank);
                return true;
            });
        BrowserEditorTest::TearDown();
    }

    PresetBrowserController& Browser() { return *mController->GetOwnPresetManager()->FindPresetBrowserController(); }

    fs::path PresetFile(const Place& place)
    {
        return fs::path(mController->GetOwnPresetManager()->GetPresetFolder()) / "Keystrand" / "User" / place.bank
               / place.name;
    }

    /** A user preset, saved as Save As saves it, then loaded by a click on its row. */
    void SaveAndLoad(const Place& place)
    {
        PresetData info(PresetDataId(place.bank, place.name, "Keys", "Tester"));
        info.mId.mInstrumentKey = kProductInstrumentKey;
        info.mId.mComment = "For the encore";
        ASSERT_TRUE(RunOnMessageThread([&] { return mController->GetOwnPresetManager()->SavePreset(info, 0, false); }));
        if (!BrowserShown())
        {
            ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
        }
        ASSERT_TRUE(Eventually([&] { return RowsHold(place.name); })) << ::testing::PrintToString(Rows());
        ASSERT_TRUE(ClickRow(place.name));
        ASSERT_TRUE(Eventually([&] { return LoadedPreset() == place.name; })) << "loaded " << LoadedPreset();
    }

    /** A second instance over the same data root; both follow each other's changes from here. */
    void OpenOtherInstance()
    {
        mOther = std::make_unique<ControllerInstance>();
        ASSERT_EQ(mOther->mComponent->initialize(&mHost), Steinberg::kResultOk);
        ASSERT_NE(OtherBrowser(), nullptr);
        for (PresetBrowserController* browser : { &Browser(), OtherBrowser() })
            ASSERT_TRUE(DatabaseReady(*browser)) << "the database is ready";
    }
    PresetBrowserController* OtherBrowser()
    {
        auto* other = mOther != nullptr ? dynamic_cast<Corvell::WrapperLib::BaseController*>(mOther->mController) : nullptr;
        return other != nullptr ? other->GetOwnPresetManager()->FindPresetBrowserController() : nullptr;
    }
    void CloseOtherInstance()
    {
        if (mOther == nullptr)
            return;
        mOther->mComponent->terminate();
        mOther.reset();
        WaitForMessageThread();
    }

    /** This instance's timer tick, which follows the other instances' changes. */
    void Tick()
    {
        RunOnMessageThread([&] {
            Browser().timerCallback(0);
            return true;
        });
        WaitForMessageThread();
    }

    /** Types `text` into the info's comment and validates it with Return. */
    bool EditComment(const std::string& text) { return TypeOverAndReturn("Preset Comments Editor", text); }

    std::optional<PresetData> ReadPreset(const fs::path& path)
    {
        PresetData preset;
        if (!PresetData::ReadPresetFile(path.string(), preset, 0))
            return std::nullopt;
        return preset;
    }

    void SavePresetFromToolbar()
    {
        AnswerMenusWith("Save Preset");
        ASSERT_TRUE(Click("Toolbar_Settings_Button"));
        WaitForMessageThread();
    }

    /** The rows the result list shows selected. */
    std::vector<int> LitRows()
    {
        return RunOnMessageThread([&] {
            auto* list = Find<PresetsResultList>("PRL Body");
            return list != nullptr ? list->GetSelectedRows() : std::vector<int> {};
        });
    }

    /** The host closes this instance and opens a new one over the same data root, its editor open. */
    void Reopen()
    {
        OpenEditorTest::TearDown();
        ASSERT_NO_FATAL_FAILURE(ProcessingEditorTest::SetUp());
    }

    /** Every step of the history from now on is a step of its own: each reading of its clock
        is 10 s after the one before, well past a fresh history's quiet seconds. */
    void SeparateUndoSteps()
    {
        mUndoNow = std::chrono::duration_cast<std::chrono::nanoseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                       .count();
        RunOnMessageThread([&] { mController->SetUndoClock([this] { return mUndoNow += 10'000'000'000; }); });
    }

    /** Moves the loaded preset `c.from` to `c.to` as the case does it. */
    void MoveLoaded(const UndoMoveCase& c)
    {
        switch (c.kind)
        {
        case UndoMoveCase::kInfoName:
            ASSERT_TRUE(TypeOverAndReturn([&] { return Find<TextBox>("Preset Name Editor"); }, c.to.name));
            break;
        case UndoMoveCase::kInfoBank:
            ASSERT_TRUE(TypeOverAndReturn(
                [&] {
                    auto* selector = Find<BrowserCombobox>("Preset Pack Selector");
                    return selector != nullptr ? selector->GetTextBox() : nullptr;
                },
                c.to.bank));
            break;
        case UndoMoveCase::kBankRename:
            ASSERT_TRUE(RunOnMessageThread([&] { return RenameBank(Browser(), c.from.bank, c.to.bank); }));
            break;
        case UndoMoveCase::kOtherInfoName:
            ASSERT_TRUE(RunOnMessageThread([&] { return RenameInInfo(*OtherBrowser(), c.from, c.to.name); }));
            Tick();
            break;
        }
        ASSERT_TRUE(Eventually([&] { return fs::exists(PresetFile(c.to)) && !fs::exists(PresetFile(c.from)); }))
            << "the file moves";
    }

    /** The tooltip of the editor's Undo or Redo button. */
    std::string StepTooltip(const char* button)
    {
        return RunOnMessageThread([&] {
            auto* found = Find<Button>(button);
            return found != nullptr ? found->mTooltip : std::string("no button ") + button;
        });
    }

    std::unique_ptr<ControllerInstance> mOther;
    fs::path mOpeningPreset;
    std::int64_t mUndoNow = 0; ///< read and written on the message thread only
};

TEST_F(EditorPresetMovesTest, TheOtherInstanceFollowsItsLoadedPresetToItsNewFileAndSavesThere)
{
    ASSERT_NO_FATAL_FAILURE(OpenOtherInstance());
    for (const MoveCase& c : kMoves)
    {
        SCOPED_TRACE(c.change);
        ASSERT_NO_FATAL_FAILURE(SaveAndLoad(c.from));
        ASSERT_TRUE(RunOnMessageThread([&] { return c.move(*OtherBrowser(), c.from); })) << "the other instance's rename";
        ASSERT_TRUE(fs::exists(PresetFile(c.to)));

        Tick();
        EXPECT_EQ(LoadedId().mName, c.to.name);
        EXPECT_EQ(LoadedId().mPackName, c.to.bank);
        EXPECT_EQ(fs::weakly_canonical(RunOnMessageThread([&] { return Browser().GetModel()->currentPresetPath; })),
                  fs::weakly_canonical(PresetFile(c.to)))
            << "the current row is the preset's new file";
        EXPECT_TRUE(Eventually([&] { return ToolbarPresetName() == c.to.name; })) << "the toolbar names " << ToolbarPresetName();

        ASSERT_TRUE(EditComment("Played live")) << "the info of the loaded preset can be edited";
        EXPECT_TRUE(Eventually([&] {
            const auto preset = ReadPreset(PresetFile(c.to));
            return preset && preset->mId.mComment == "Played live";
        })) << "the comment goes into the new file";

        ASSERT_NO_FATAL_FAILURE(SavePresetFromToolbar());
        EXPECT_TRUE(fs::exists(PresetFile(c.to)));
        EXPECT_FALSE(fs::exists(PresetFile(c.from))) << "no file of the old name comes back";
    }
}

TEST_F(EditorPresetMovesTest, AnEditOfAPresetTheOtherInstanceDeletedSaysSoAndWritesNothing)
{
    ASSERT_NO_FATAL_FAILURE(OpenOtherInstance());
    for (const bool ticked : { false, true })
    {
        SCOPED_TRACE(ticked ? "after this instance's tick" : "before this instance's tick");
        const Place place { "Mine", ticked ? "My Reed" : "My Flute" };
        // The row clicked before takes the place of the one deleted: a click there sooner than a
        // user could would be a double click.
        if (ticked)
            std::this_thread::sleep_for(std::chrono::milliseconds(PresetsResultList::kDoubleClickMs));
        ASSERT_NO_FATAL_FAILURE(SaveAndLoad(place));
        const fs::path path = PresetFile(place);
        ASSERT_TRUE(RunOnMessageThread([&] {
            PresetBrowserController& other = *OtherBrowser();
            return other.DeletePreset(other.GetModel()->GetPresetKeyFromPath(path.string()), path.string());
        }));
        if (ticked)
        {
            // The tick shows the preset unsaved: its info takes no edit.
            Tick();
            EXPECT_FALSE(EditComment("Played live")) << "its info's Edit is off";
            EXPECT_EQ(ToolbarPresetName(), place.name + "*");
        }
        else
        {
            ASSERT_TRUE(EditComment("Played live"));
            ASSERT_TRUE(Eventually([&] { return Shown("MessagePopup"); })) << "the edit says why it did nothing";
            const auto [title, message] = MessagePopupTexts();
            EXPECT_EQ(title, "Operation canceled");
            EXPECT_EQ(message, "The preset can't be found.");
            ASSERT_TRUE(Click("MessagePopup Buttons 1"));
        }
        EXPECT_FALSE(fs::exists(path)) << "the edit writes no file";
    }
}

TEST_F(EditorPresetMovesTest, TheOpeningPresetFollowsItsPresetAndTheNextInstanceOpensOnItsRow)
{
    for (const MoveCase& c : kMoves)
    {
        SCOPED_TRACE(c.change);
        ASSERT_NO_FATAL_FAILURE(SaveAndLoad(c.from));
        AnswerMenusWith("Save as Opening Preset");
        ASSERT_TRUE(Click("Toolbar_Settings_Button"));
        ASSERT_TRUE(Eventually([&] { return Shown("MessagePopup"); })) << "the change is asked to be confirmed";
        ASSERT_TRUE(Click("MessagePopup Buttons 1"));
        mOpeningPreset = RunOnMessageThread([&] { return Browser().GetOpeningPresetPath(); });
        const std::optional<PresetData> chosen = ReadPreset(mOpeningPreset);
        ASSERT_TRUE(chosen.has_value()) << "Overwrite writes the opening preset " << mOpeningPreset;
        ASSERT_EQ(chosen->mId.mName, c.from.name);

        ASSERT_TRUE(RunOnMessageThread([&] { return c.move(Browser(), c.from); }));
        const std::optional<PresetData> record = ReadPreset(mOpeningPreset);
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->mId.mName, c.to.name);
        EXPECT_EQ(record->mId.mPackName, c.to.bank);
        EXPECT_EQ(record->mParameters, chosen->mParameters) << "the sound chosen stays";

        ASSERT_NO_FATAL_FAILURE(Reopen());
        EXPECT_EQ(LoadedId().mName, c.to.name);
        EXPECT_EQ(LoadedId().mPackName, c.to.bank);
        ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
        ASSERT_TRUE(Eventually([&] { return RowsHold(c.to.name); })) << ::testing::PrintToString(Rows());
        EXPECT_TRUE(Eventually([&] { return LitRows() == std::vector<int> { RowIndex(c.to.name) }; }))
            << "lit " << ::testing::PrintToString(LitRows()) << " of " << ::testing::PrintToString(Rows());

        ASSERT_NO_FATAL_FAILURE(SavePresetFromToolbar());
        EXPECT_TRUE(fs::exists(PresetFile(c.to)));
        EXPECT_FALSE(fs::exists(PresetFile(c.from))) << "no file of the old name comes back";
        RemoveTestPath(mOpeningPreset);
        mOpeningPreset.clear();
    }
}

TEST_F(EditorPresetMovesTest, UndoAndRedoLoadAMovedPresetFromItsNewFile)
{
    ASSERT_NO_FATAL_FAILURE(OpenOtherInstance());
    ASSERT_NO_FATAL_FAILURE(SeparateUndoSteps());
    for (const UndoMoveCase& c : kUndoMoves)
    {
        SCOPED_TRACE(c.change);
        ASSERT_NO_FATAL_FAILURE(SaveAndLoad(c.first));
        ASSERT_NO_FATAL_FAILURE(SaveAndLoad(c.from));
        ASSERT_NO_FATAL_FAILURE(MoveLoaded(c));
        ASSERT_TRUE(Eventually([&] { return LoadedId().mName == c.to.name && LoadedId().mPackName == c.to.bank; }))
            << "the loaded preset follows its file";
        EXPECT_TRUE(Eventually([&] { return StepTooltip("Undo") == "Undo \"Preset Load : " + c.to.name + "\""; }))
            << StepTooltip("Undo");

        ASSERT_TRUE(Click("Undo"));
        ASSERT_TRUE(Eventually([&] { return LoadedPreset() == c.firstAfter.name; })) << "loaded " << LoadedPreset();
        EXPECT_EQ(LoadedId().mPackName, c.firstAfter.bank);
        EXPECT_TRUE(Eventually([&] { return StepTooltip("Redo") == "Redo \"Preset Load : " + c.to.name + "\""; }))
            << StepTooltip("Redo");

        ASSERT_TRUE(Click("Redo"));
        ASSERT_TRUE(Eventually([&] { return LoadedPreset() == c.to.name; })) << "loaded " << LoadedPreset();
        EXPECT_EQ(LoadedId().mPackName, c.to.bank);
        EXPECT_FALSE(RunOnMessageThread([&] { return mController->GetOwnPresetManager()->IsCurrentPresetModified(); }));
        EXPECT_EQ(fs::weakly_canonical(RunOnMessageThread([&] { return Browser().GetModel()->currentPresetPath; })),
                  fs::weakly_canonical(PresetFile(c.to)))
            << "the current row is the preset's new file";
        EXPECT_TRUE(Eventually([&] { return ToolbarPresetName() == c.to.name; })) << "the toolbar names " << ToolbarPresetName();
        EXPECT_TRUE(Eventually([&] { return RowsHold(c.to.name) && LitRows() == std::vector<int> { RowIndex(c.to.name) }; }))
            << "lit " << ::testing::PrintToString(LitRows()) << " of " << ::testing::PrintToString(Rows());

        ASSERT_NO_FATAL_FAILURE(SavePresetFromToolbar());
        EXPECT_TRUE(fs::exists(PresetFile(c.to)));
        EXPECT_FALSE(fs::exists(PresetFile(c.from))) << "no file of the old name comes back";
    }
}

} // namespace
