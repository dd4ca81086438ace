// The editor's exports as a new user makes them, in a home without a Documents folder: a preset
// from the toolbar's settings menu and a playlist from its row menu, each saved under the name
// its dialog proposes, then found by the toolbar's Import and imported back.

#include "tests/support/ScopedVariable.h"
#include "tests/talvor/gui/BrowserEditorTest.h"

#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/UserPresets/PlaylistController.h"
#include "jucecorvelllib/src/UserPresets/views/PlaylistComponent.h"
#include "jucecorvelllib/src/UserPresets/views/PlaylistsMenu.h"
#include "jucecorvelllib/src/widgets/buttons/EditableButton.h"
#include "jucecorvelllib/src/widgets/files/IFileChooser.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/SmartFilledBankImage.h"
#include "jucecorvelllib/src/widgets/presetbrowser/toolbar/BrowserToolbarPreset.h"
#include "wrapperlib/src/Preset/PresetManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using namespace KeystrandTest;
using Corvell::JuceCorvellLib::BrowserToolbarPreset;
using Corvell::JuceCorvellLib::DeclarativeUI::MenuRunner;
using Corvell::JuceCorvellLib::FileChooserRequest;
using Corvell::JuceCorvellLib::IFileChooser;
using Corvell::JuceCorvellLib::PlaylistController;
using Corvell::JuceCorvellLib::PlaylistDetailComponent;
using Corvell::JuceCorvellLib::PlaylistSongRecord;
using Corvell::JuceCorvellLib::PlaylistsMenu;
using Corvell::JuceCorvellLib::PresetBrowserController;
using Corvell::JuceCorvellLib::PresetData;
using Corvell::JuceCorvellLib::SmartFilledBankImage;

/** The user presses Save on the name a save dialog proposes, and opens the file the test names
    in an open dialog. Keeps the requests. */
class ProposedNameChooser : public IFileChooser
{
public:
    // The answer is given before the call returns, so whatever the dialog's callback does at once
    // has happened by then. A save is answered with the request's own start path, unchanged, and a
    // request of another mode with mOpened.
    void Choose(const FileChooserRequest& request, Done done) override
    {
        // Recorded before done runs, so code reached from the callback already finds this request
        // at the back of the list.
        mRequests.push_back(request);
        if (request.mMode == FileChooserRequest::Mode::SaveFile)
            done({ request.mStart.getFullPathName().toStdString() });
        else
            done({ mOpened.string() });
    }
    // Grows over the whole test unless it is cleared. ExportedFile and Import look only at the
    // last entry, while the test of the dialogs counts them all.
    std::vector<FileChooserRequest> mRequests;
    // Must be set before a click leads to an open dialog, since the answer is read from it right
    // then.
    fs::path mOpened;
};

/** Hands every request to another chooser, for the widgets that own theirs. */
class ForwardingChooser : public IFileChooser
{
public:
    // Keeps a reference and owns nothing, so the chooser it forwards to has to outlive it.
    explicit ForwardingChooser(IFileChooser& to) : mTo(to) {}
    void Choose(const FileChooserRequest& request, Done done) override { mTo.Choose(request, std::move(done)); }

private:
    IFileChooser& mTo;
};

// Fixture that runs the editor in a temporary home and replaces the file choosers of three widgets
// with mChooser. The helpers arm the menu answer first, click next, then wait for the message
// thread, because the click itself opens the menu and the dialog.
class EditorExportsTest : public BrowserEditorTest
{
protected:
    void SetUp() override
    {
        // A home of a user who never had a Documents folder, from the editor's first build on.
        mHome.emplace("HOME", mHomeFolder.string());
        // Given no value, so that a Documents folder configured on the machine does not take the
        // place of the one ProductFolder expects below the temporary home.
        mDocuments.emplace("XDG_DOCUMENTS_DIR", std::nullopt);
        // Runs after both variables are set, as the editor must see them from the start. The macro
        // is needed because a fatal failure inside the base SetUp ends only that function, not
        // this one.
        ASSERT_NO_FATAL_FAILURE(BrowserEditorTest::SetUp());
        ASSERT_TRUE(RunOnMessageThread([&] {
            auto* toolbar = Find<BrowserToolbarPreset>("Preset Toolbar");
            auto* menu = Find<PlaylistsMenu>("Playlists Menu");
            // The toolbar and the playlists menu are required and their absence fails the set-up.
            // The banks list is optional here; ImportBankImage reports it when it is missing.
            if (toolbar == nullptr || menu == nullptr)
                return false;
            toolbar->SetFileChooser(&mChooser);
            menu->SetFileChooser(&mChooser);
            // This widget takes ownership of its chooser, so it cannot be handed mChooser, a
            // member of the fixture. It gets a forwarder instead, and its requests still land in
            // the same list.
            if (auto* banks = Find<SmartFilledBankImage>("List Packs Filter"))
                banks->SetFileChooser(std::make_unique<ForwardingChooser>(mChooser));
            return true;
        }));
    }
    void TearDown() override
    {
        // The widgets let go of mChooser while the editor still exists, before the base class
        // tears down. Each is looked up and tested again, because gtest runs TearDown even when
        // SetUp failed halfway.
        RunOnMessageThread([&] {
            if (auto* toolbar = Find<BrowserToolbarPreset>("Preset Toolbar"))
                toolbar->SetFileChooser(nullptr);
            if (auto* menu = Find<PlaylistsMenu>("Playlists Menu"))
                menu->SetFileChooser(nullptr);
            // An owned chooser is replaced by a real one rather than by null, which also destroys
            // the forwarder and its reference to mChooser.
            if (auto* banks = Find<SmartFilledBankImage>("List Packs Filter"))
                banks->SetFileChooser(std::make_unique<Corvell::JuceCorvellLib::JuceFileChooser>());
        });
        BrowserEditorTest::TearDown();
        // The variables are released only after the base class is done, in the reverse order of
        // their setting.
        mDocuments.reset();
        mHome.reset();
    }

    PresetBrowserController& Browser() { return *mController->GetOwnPresetManager()->FindPresetBrowserController(); }

    PlaylistController& Playlists()
    {
        return *dynamic_cast<PlaylistController*>(Browser().GetPlaylistController());
    }

    /** The file the last save dialog's proposal became, once the export wrote it. */
    fs::path ExportedFile()
    {
        // EXPECT with a separate return, because gtest's ASSERT macros can be used only in
        // functions returning void. With no request the caller gets an empty path.
        EXPECT_FALSE(mChooser.mRequests.empty());
        if (mChooser.mRequests.empty())
            return {};
        const FileChooserRequest& request = mChooser.mRequests.back();
        EXPECT_EQ(request.mMode, FileChooserRequest::Mode::SaveFile);
        // The proposal has to lie directly in the product's folder, not merely somewhere below it.
        // Whether the file exists is left to the callers to check.
        EXPECT_EQ(request.mStart.getParentDirectory().getFullPathName().toStdString(), ProductFolder().string())
            << "the dialog opens in the product's folder";
        return request.mStart.getFullPathName().toStdString();
    }

    /** The toolbar's Import opening `file`; false when its dialog would not list the file. */
    bool Import(const fs::path& file)
    {
        // Set before the click, since the chooser answers as soon as the dialog is asked for.
        mChooser.mOpened = file;
        AnswerMenusWith("Import...");
        EXPECT_TRUE(Click("Toolbar_Settings_Button"));
        WaitForMessageThread();
        // A last request that is still the save of a preceding export means that Import opened no
        // dialog.
        if (mChooser.mRequests.empty() || mChooser.mRequests.back().mMode != FileChooserRequest::Mode::File)
            return false;
        const juce::String name = juce::String::fromUTF8(file.filename().string().c_str());
        juce::StringArray patterns;
        // The patterns come as one string separated by semicolons: "*.a;*.b" would give the two
        // patterns "*.a" and "*.b".
        patterns.addTokens(juce::String::fromUTF8(mChooser.mRequests.back().mPatterns.c_str()), ";", "");
        // The test's chooser hands over the file whatever the filter says, so the import can
        // succeed with a file a real dialog would hide. This loop checks the filter itself; one
        // matching pattern is enough, and case counts, so "X.KSP" does not match "*.ksp".
        for (const juce::String& pattern : patterns)
            if (name.matchesWildcard(pattern, false))
                return true;
        ADD_FAILURE() << name << " is not listed by " << mChooser.mRequests.back().mPatterns;
        return false;
    }

    /** "Export Keys" of "Export Bank" saved as a user preset and loaded; its file. */
    fs::path SaveUserPresetAndLoadIt()
    {
        PresetData saved(Corvell::JuceCorvellLib::PresetDataId("Export Bank", "Export Keys", "Keys", "Tester"));
        saved.mId.mInstrumentKey = 82;
        EXPECT_TRUE(RunOnMessageThread([&] { return mController->GetOwnPresetManager()->SavePreset(saved, 0, true); }));
        // Asked for with the same id that was saved, so the path is the library's own choice and
        // not one built by the test.
        const fs::path path =
            RunOnMessageThread([&] { return mController->GetOwnPresetManager()->GetPresetSavePath(saved.mId); });
        EXPECT_TRUE(fs::is_regular_file(path)) << path;
        // The test makes no load call of its own: it waits until the saved preset is reported as
        // loaded. Callers go on to export, which needs a loaded preset.
        EXPECT_TRUE(Eventually([&] { return LoadedId().mName == "Export Keys"; }));
        return path;
    }

    /** The settings menu's Export Preset under the proposed name; the archive written, or none. */
    fs::path ExportThePreset()
    {
        AnswerMenusWith("Export Preset...");
        EXPECT_TRUE(Click("Toolbar_Settings_Button"));
        WaitForMessageThread();
        const fs::path exported = ExportedFile();
        EXPECT_EQ(exported.extension(), ".ksp");
        EXPECT_TRUE(fs::is_regular_file(exported)) << exported << ": " << PopupMessage();
        // An empty path stands for a failed export, so callers stop with
        // ASSERT_FALSE(exported.empty()) instead of importing a file that is not there.
        return fs::is_regular_file(exported) ? exported : fs::path();
    }

    /** Whether the settings menu's entry `text` is enabled; none when the menu lacks it. */
    std::optional<bool> SettingsEntryEnabled(const std::string& text)
    {
        // Stays empty unless an entry with this text turns up. A missing entry therefore differs
        // from a disabled one, and comparing with optional(false) fails for it.
        std::optional<bool> enabled;
        // Inspects the menu instead of choosing from it: the iterator also enters submenus, and
        // done(0) reports that nothing was picked.
        MenuRunner::SetRunner([&](juce::PopupMenu menu, const juce::PopupMenu::Options&, MenuRunner::Done done) {
            for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
                if (it.getItem().text == juce::String(text))
                    enabled = it.getItem().isEnabled;
            done(0);
        });
        EXPECT_TRUE(Click("Toolbar_Settings_Button"));
        WaitForMessageThread();
        // The runner refers to the local variables of this function, so it must be removed before
        // the return, and only after the wait has let the menu open. A later menu click has to arm
        // its answer anew.
        MenuRunner::SetRunner(nullptr);
        return enabled;
    }

    /** The playlist `name` holding the result row `preset`, as a drag onto it makes it. */
    void MakePlaylistOf(const std::string& name, const std::string& preset)
    {
        // The rows may arrive after the library is opened, and the lookup below reads them only
        // once.
        ASSERT_TRUE(Eventually([&] { return RowsHold(preset); }));
        ASSERT_TRUE(RunOnMessageThread([&] {
            std::string playlist = name;
            std::string error;
            std::vector<PresetData> dragged;
            for (const auto& row : Browser().GetModel()->results)
                if (row.mName == preset)
                    dragged.emplace_back(static_cast<const Corvell::JuceCorvellLib::PresetDataId&>(row));
            // Exactly one row must carry the name. With none or with duplicates the test stops
            // here, before a playlist is created, because the size is tested first.
            if (dragged.size() != 1 || !Playlists().CreatePlaylist(playlist, error, false, {}))
                return false;
            Playlists().AddPresets(dragged, playlist, -1);
            return true;
        }));
    }

    /** The names of the presets of the playlist `name`. */
    std::vector<std::string> PlaylistEntries(const std::string& name)
    {
        return RunOnMessageThread([&] {
            std::vector<std::string> names;
            std::vector<PlaylistSongRecord> songs;
            // A playlist that is not found gives an empty list, just as one without entries does.
            // The test of the playlist relies on this after deleting it.
            if (Playlists().GetSongsOfPlaylist(name, songs))
                for (const PlaylistSongRecord& song : songs)
                    for (const auto& preset : song.presets)
                        names.push_back(preset.presetName);
            return names;
        });
    }

    /** The playlist's row menu: Export. */
    void ExportPlaylistFromItsRow(const std::string& name)
    {
        AnswerMenusWith("Export");
        ASSERT_TRUE(Eventually([&] {
            return RunOnMessageThread([&] {
                auto* menu = Find<PlaylistsMenu>("Playlists Menu");
                if (menu == nullptr)
                    return false;
                // Finding the row and clicking it happen in one run on the message thread, so the
                // row cannot vanish in between. Returning true after the click ends the polling,
                // and the menu is opened only once.
                for (juce::Component* child : menu->getChildren())
                    if (auto* row = dynamic_cast<PlaylistDetailComponent*>(child);
                        row != nullptr && row->isVisible() && row->GetPlaylistName() == name)
                    {
                        RightClickCentre(*row);
                        return true;
                    }
                return false;
            });
        })) << "the playlists menu shows " << name;
        WaitForMessageThread();
    }

    /** The bank tile's menu: Import image. */
    void ImportBankImage(const std::string& bank)
    {
        AnswerMenusWith("Import image");
        ASSERT_TRUE(RunOnMessageThread([&] {
            auto* list = Find<SmartFilledBankImage>("List Packs Filter");
            // The null test sits in the loop condition, so a missing list falls through to false.
            // Unlike the playlist's row, the tile is looked for only once and must already be
            // shown.
            for (std::size_t k = 0; list != nullptr && k < list->GetEntryCount(); ++k)
                if (Corvell::JuceCorvellLib::EditableButton* tile = list->GetEntry(k); tile->GetText() == bank)
                {
                    RightClickCentre(*tile);
                    return true;
                }
            return false;
        })) << "the banks list shows " << bank;
        WaitForMessageThread();
    }

    /** Closes the shared popup when it shows a report. */
    void DismissPopup()
    {
        // Does nothing when no popup is up, so it can follow any step whether or not that step
        // reports something.
        if (Shown("MessagePopup"))
        {
            ASSERT_TRUE(Click("MessagePopup Buttons 1"));
        }
        ASSERT_TRUE(Eventually([&] { return !Shown("MessagePopup"); }));
    }

    fs::path ProductFolder() const { return mHomeFolder / "Documents" / "Corvell" / "Keystrand"; }

    fs::path mHomeFolder = MakeTempFolder("home-without-documents");
    // Optional, so that the variable is changed in SetUp and released in TearDown at chosen
    // moments rather than with the fixture's own construction and destruction.
    std::optional<ScopedVariable> mHome;
    std::optional<ScopedVariable> mDocuments;
    ProposedNameChooser mChooser;
};

TEST_F(EditorExportsTest, APresetExportedUnderTheProposedNameIsImportedBack)
{
    // The starting point of the test: the export has to create the whole folder chain below the
    // home itself.
    ASSERT_FALSE(fs::exists(mHomeFolder / "Documents"));
    const fs::path path = SaveUserPresetAndLoadIt();
    const fs::path exported = ExportThePreset();
    ASSERT_FALSE(exported.empty());

    // Gone from this library, the preset comes back from its archive alone.
    ASSERT_TRUE(RunOnMessageThread([&] {
        PresetBrowserController& browser = Browser();
        return browser.DeletePreset(browser.GetModel()->GetPresetKeyFromPath(path.string()), path.string());
    }));
    // With the file gone, its presence after the import can only come from the archive.
    ASSERT_FALSE(fs::exists(path));
    ASSERT_TRUE(Import(exported));
    EXPECT_EQ(PopupMessage(), "Presets imported successfully.");
    EXPECT_TRUE(fs::is_regular_file(path)) << "imported where it was saved: " << path;
    EXPECT_TRUE(Eventually([&] { return LoadedId().mName == "Export Keys"; })) << "and loaded";
}

TEST_F(EditorExportsTest, APresetImportedBesideItsOriginalLoadsTheCopyTheLibraryMade)
{
    const fs::path path = SaveUserPresetAndLoadIt();
    const fs::path exported = ExportThePreset();
    ASSERT_FALSE(exported.empty());

    ASSERT_TRUE(Import(exported));
    EXPECT_EQ(PopupMessage(), "Presets imported successfully.");
    // The original was loaded before the import under the same name, so the name alone would pass
    // at once. Only the different bank tells the copy from it.
    EXPECT_TRUE(Eventually([&] {
        const Corvell::JuceCorvellLib::PresetDataId loaded = LoadedId();
        return loaded.mName == "Export Keys" && loaded.mPackName != "Export Bank";
    })) << "the copy in a bank of its own is loaded, not " << LoadedId().mPackName;
    EXPECT_TRUE(fs::is_regular_file(path)) << "the original stays";
}

TEST_F(EditorExportsTest, APlaylistExportedUnderTheProposedNameIsImportedBack)
{
    // Opens the library, whose result rows MakePlaylistOf waits for and takes its preset from.
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_NO_FATAL_FAILURE(MakePlaylistOf("Export Set", "Glass Pad"));
    const auto entries = [&] { return PlaylistEntries("Export Set"); };
    ASSERT_TRUE(Eventually([&] { return entries() == std::vector<std::string> { "Glass Pad" }; }));

    ASSERT_NO_FATAL_FAILURE(ExportPlaylistFromItsRow("Export Set"));
    const fs::path exported = ExportedFile();
    EXPECT_EQ(exported.filename(), "Export Set.zvlst");
    ASSERT_TRUE(fs::is_regular_file(exported)) << exported << ": " << PopupMessage();

    // Gone from this library, the playlist comes back from its archive alone.
    ASSERT_TRUE(RunOnMessageThread([&] { return Playlists().DeletePlaylist("Export Set"); }));
    // Checked without waiting, so the deletion must have taken effect by now. Otherwise the
    // comparison after the import could be met by the old playlist.
    ASSERT_TRUE(entries().empty());
    ASSERT_TRUE(Import(exported));
    EXPECT_EQ(PopupMessage(), "Presets imported successfully.");
    EXPECT_TRUE(Eventually([&] { return entries() == std::vector<std::string> { "Glass Pad" }; }))
        << "the imported playlist holds its entry";
}

// Export needs a loaded preset: the instance starts without the default preset the featured
// list names, so that there is none.
using EditorExportsWithoutDefaultTest = StartsWithoutFeaturedList<EditorExportsTest>;

TEST_F(EditorExportsWithoutDefaultTest, ExportPresetIsOfferedOnlyWithAPresetLoaded)
{
    struct Case
    {
        const char* what;
        std::function<void()> arrange;
        bool enabled;
    };
    // The order matters, as both cases run on the same instance: the first needs it without a
    // preset, and the second loads one that stays.
    const Case cases[] = {
        { "a new instance", [] {}, false },
        { "a preset loaded", [&] { SaveUserPresetAndLoadIt(); }, true },
    };
    ASSERT_TRUE(LoadedId().mName.empty()) << "the instance opens with no preset";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.arrange();
        EXPECT_EQ(SettingsEntryEnabled("Export Preset..."), std::optional<bool>(c.enabled));
        // With the entry disabled there is nothing to export, so the round trip is made only in
        // the enabled case.
        if (!c.enabled)
            continue;
        const fs::path exported = ExportThePreset();
        ASSERT_FALSE(exported.empty());
        ASSERT_TRUE(Import(exported));
        EXPECT_EQ(PopupMessage(), "Presets imported successfully.");
    }
}

TEST_F(EditorExportsTest, EveryDialogOpensOverTheEditorAtItsSizeInTheUsersFolders)
{
    SaveUserPresetAndLoadIt();
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_NO_FATAL_FAILURE(MakePlaylistOf("Export Set", "Glass Pad"));
    const fs::path picture = mHomeFolder / "Pictures" / "cover.png";
    fs::create_directories(picture.parent_path());
    {
        // The inner block closes the stream at its end, so the picture is completely written
        // before a dialog hands it out.
        juce::Image image(juce::Image::ARGB, 20, 20, true);
        juce::FileOutputStream stream(juce::File(picture.string()));
        ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(image, stream));
    }
    // The widths are those of the 800 wide editor times the zoom: 800 * 0.5 = 400 and 800 * 1.5 =
    // 1200.
    const struct
    {
        const char* size;
        int width;
        float zoom;
    } sizes[] = { { "50%", 400, 0.5f }, { "100%", 800, 1.0f }, { "150%", 1200, 1.5f } };
    for (const auto& s : sizes)
    {
        SCOPED_TRACE(s.size);
        ASSERT_NO_FATAL_FAILURE(SelectSize(s.size, s.width));
        // Drops the requests of the previous size, which carry another scale, so that the count of
        // four below holds for each round.
        mChooser.mRequests.clear();
        // The toolbar's Export Preset and Import, the playlist's Export, the bank's Import image.
        const fs::path exported = ExportThePreset();
        ASSERT_FALSE(exported.empty());
        ASSERT_TRUE(Import(exported));
        // A report left open by one step is closed before the next one clicks in the editor.
        ASSERT_NO_FATAL_FAILURE(DismissPopup());
        ASSERT_NO_FATAL_FAILURE(ExportPlaylistFromItsRow("Export Set"));
        ASSERT_NO_FATAL_FAILURE(DismissPopup());
        // Set after Import, which has put the preset's archive in mOpened.
        mChooser.mOpened = picture;
        ASSERT_NO_FATAL_FAILURE(ImportBankImage("Export Bank"));
        ASSERT_NO_FATAL_FAILURE(DismissPopup());
        // Two saves and two opens, one for each of the four steps. A step that opened no dialog,
        // or a second one, shows up here before the loop looks at the requests.
        ASSERT_EQ(mChooser.mRequests.size(), 4u);
        juce::Component* editor =
            RunOnMessageThread([&] { return mController->GetRootViewComponent()->getTopLevelComponent(); });
        for (const FileChooserRequest& request : mChooser.mRequests)
        {
            EXPECT_EQ(request.mOver, editor) << request.mTitle;
            EXPECT_FLOAT_EQ(request.mScale, s.zoom) << request.mTitle;
            // Holds at any depth below the home, so the product's folder and other folders of the
            // user pass alike.
            EXPECT_TRUE(request.mStart.isAChildOf(juce::File(mHomeFolder.string()))) << request.mTitle << " starts in "
                                                                                       << request.mStart.getFullPathName();
        }
    }
}

} // namespace
