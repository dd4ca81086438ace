// The toolbar's import: which files the dialog offers, what each kind of file does, the wait
// notice that cannot be dismissed by hand, and what the user is told at the end.

#include "tests/jucecorvelllib/widgets/presetbrowser/toolbar/ToolbarFilesFixture.h"

#include "jucecorvelllib/src/Preset/PresetBundles.h"
#include "tests/support/LogCapture.h"

namespace KeystrandTest
{
namespace
{

class ToolbarImportTest : public ToolbarFilesTest
{
protected:
    /** A bundle of presets of `key` in bank `bank`, written with the library's export. */
    fs::path WriteBundle(const std::string& file, const std::vector<std::string>& names, std::uint32_t key,
                         const std::string& bank = "Imported Bank")
    {
        std::vector<PresetData> presets;
        for (const std::string& name : names)
        {
            PresetData preset(PresetDataId(bank, name, "Keys"));
            preset.mId.mInstrumentKey = key;
            preset.mId.mVariationIndex = 0;
            preset.mParameters = { { "Volume", 0.25f } };
            presets.push_back(preset);
        }
        const fs::path path = mImports / file;
        // An EXPECT is needed here because the function returns a value, and a fatal assertion
        // compiles only in functions that return void.
        EXPECT_TRUE(Corvell::JuceCorvellLib::Export(path, presets, nullptr).mSuccess);
        return path;
    }

    /** Imports `path`, the chooser answering with it. */
    void ImportFile(const fs::path& path)
    {
        // The answer has to be in place before Import runs, since the chooser hands it out during
        // the call.
        mChooser.answer = { path.string() };
        mToolbar->Import(mBrowser->GetPresetFileWildcard());
    }

    // A folder other than the one the toolbar starts in, so that a test can see the remembered
    // folder follow the import.
    fs::path mImports = MakeTempFolder("toolbar-imports");
};

TEST_F(ToolbarImportTest, TheDialogOffersPlaylistsThePresetFilesAndSysEx)
{
    struct Case
    {
        const char* extension;
        const char* backup;
        bool sysEx;
        const char* patterns;
    };
    // The playlist pattern is offered in each case and comes first. The preset and backup patterns
    // follow when their extension is set, and "*.syx" comes last when the manager can convert
    // SysEx.
    const Case cases[] = {
        { "", "", false, "*.zvlst" },
        { "ksp", "", false, "*.zvlst;*.ksp" },
        { "ksp", "ksb", true, "*.zvlst;*.ksp;*.ksb;*.syx" },
        { "", "ksb", true, "*.zvlst;*.ksb;*.syx" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.patterns);
        mBrowser->SetPresetFileExtensions(c.extension, c.backup);
        mToolbarManager.sysExConverter = c.sysEx;
        mChooser.requests.clear();
        mToolbar->Import(mBrowser->GetPresetFileWildcard());
        ASSERT_EQ(mChooser.requests.size(), 1u);
        EXPECT_EQ(mChooser.requests[0].mPatterns, c.patterns);
        EXPECT_EQ(mChooser.requests[0].mTitle, "Import");
        EXPECT_EQ(mChooser.requests[0].mMode, FileChooserRequest::Mode::File);
        EXPECT_EQ(mChooser.requests[0].mStart.getFullPathName().toStdString(), mFolder.string());
        // The chooser has no answer to give in this test, so the dialog ends as cancelled and no
        // notice may stay behind.
        EXPECT_FALSE(PopupShown()) << "cancelled";
    }
}

TEST_F(ToolbarImportTest, ABackupFileGoesToItsHookWhichClosesTheNotice)
{
    mBrowser->SetPresetFileExtensions("ksp", "ksb");
    // The extension is in capitals while the browser was given "ksb", which checks that case does
    // not matter.
    const fs::path backup = mImports / "Session.KSB";
    std::ofstream(backup) << "backup";
    ImportFile(backup);
    ASSERT_EQ(mToolbar->backups.size(), 1u);
    EXPECT_EQ(juce::String(mToolbar->backups[0].c_str()).toStdString(), backup.string());
    // The notice could not be closed by a click or Escape, and has no button.
    EXPECT_FALSE(mPopup->HasTopLevelFlag(ATopLevelComponent::kCloseOnClick));
    EXPECT_FALSE(mPopup->HasTopLevelFlag(ATopLevelComponent::kCloseOnEscape));
    EXPECT_FALSE(PopupShown()) << "the wait notice would block the editor";
    // Handing the file to the hook still counts as a choice, so the folder moves to where the
    // backup lies.
    EXPECT_EQ(mToolbar->GetLastBrowseFolder().getFullPathName().toStdString(), mImports.string());
}

TEST_F(ToolbarImportTest, SysExFilesAreConvertedByThePresetManager)
{
    mToolbarManager.sysExConverter = true;
    const fs::path sysEx = mImports / "Bank A.SYX";
    std::ofstream(sysEx) << "F0 F7";

    // A conversion that yields no presets is reported as an error, even though the converter was
    // called.
    mToolbarManager.sysExPresets = 0;
    ImportFile(sysEx);
    // The bank name passed along is the file name without its extension: "Bank A.SYX" gives "Bank
    // A".
    EXPECT_EQ(mToolbarManager.sysExImports, std::vector<std::string> { sysEx.string() + " | Bank A" });
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(PopupTitle(), "Error");
    EXPECT_EQ(PopupMessage(), "The Sysex file could not be converted.");
    mPopup->CloseComponent();

    ImportFile(mImports / "missing.syx");
    // The message is the same as for a failed conversion; the count staying at one is what shows
    // that the converter was not called again.
    EXPECT_EQ(mToolbarManager.sysExImports.size(), 1u) << "a missing file is not converted";
    EXPECT_EQ(PopupMessage(), "The Sysex file could not be converted.");
    mPopup->CloseComponent();

    mToolbarManager.sysExPresets = 2;
    // Connected before the import so that a signal sent too early would be counted too.
    SignalCount imported(*mToolbar, "ImportSuccessful");
    ImportFile(sysEx);
    EXPECT_EQ(PopupTitle(), "Import");
    EXPECT_EQ(PopupMessage(), "Presets imported successfully.");
    // The success message alone does not send the signal; it goes out when the user presses the
    // button.
    EXPECT_EQ(imported.count, 0);
    mPopup->OnClicked(&PopupButton(1));
    EXPECT_EQ(imported.count, 1);
    EXPECT_FALSE(PopupShown());
}

TEST_F(ToolbarImportTest, APlaylistThatCannotStartIsReported)
{
    // The name holds a backslash, which the error message is expected to show as a forward slash.
    // The capitals check that the playlist extension is matched without regard to case.
    const fs::path playlist = mImports / "set\\list.ZVLST";
    std::ofstream(playlist) << "not a zip";
    LogCapture log { "playlist error" };
    ImportFile(playlist);
    EXPECT_EQ(PopupTitle(), "Error");
    EXPECT_EQ(PopupMessage(), "An error occured while importing " + (mImports / "set/list.ZVLST").string());
    // The failure has to be logged exactly once, besides being shown to the user.
    EXPECT_EQ(log.Count("An error occured while importing "), 1u) << log.AllLines();
}

TEST_F(ToolbarImportTest, OnePresetOfThisInstrumentLoadsAtOnce)
{
    SignalCount imported(*mToolbar, "ImportSuccessful");
    ImportFile(WriteBundle("one.ksp", { "Fresh" }, 82));
    EXPECT_EQ(PopupTitle(), "Import");
    EXPECT_EQ(PopupMessage(), "Presets imported successfully.");
    // An import of a single preset for this instrument also asks the manager to load it, with one
    // request.
    ASSERT_EQ(mToolbarManager.requests.size(), 1u);
    const PresetLoadRequest& request = mToolbarManager.requests[0];
    EXPECT_EQ(request.mAsync, 0);
    EXPECT_EQ(request.mReadOption, 1);
    EXPECT_EQ(request.mPart, 0);
    EXPECT_EQ(request.mInstrumentKey, 82u);
    EXPECT_FALSE(request.mNotify);
    // The path in the request uses forward slashes only.
    EXPECT_EQ(request.mPath.find('\\'), std::string::npos);
    // Taken apart from the end, the path reads User / Imported Bank / Fresh: the preset was filed
    // in the user area under the bundle's bank.
    const fs::path path(request.mPath);
    EXPECT_EQ(path.filename(), "Fresh");
    EXPECT_EQ(path.parent_path().filename(), "Imported Bank");
    EXPECT_EQ(path.parent_path().parent_path().filename(), "User");
    // The banks filter shows where the preset went.
    EXPECT_EQ(mBrowser->GetFilterLists().banks.GetSelectedNames(), std::vector<std::string> { "Imported Bank" });
    mPopup->OnClicked(&PopupButton(1));
    EXPECT_EQ(imported.count, 1);
}

TEST_F(ToolbarImportTest, SeveralPresetsLoadNothingAndFiltersMayStayAsTheyWere)
{
    // With this off, the bank filter must stay empty after the import, where the test before finds
    // "Imported Bank" selected.
    mToolbar->mUpdateFiltersAfterImport = false;
    ImportFile(WriteBundle("two.ksp", { "One", "Two" }, 82));
    EXPECT_EQ(PopupTitle(), "Import");
    // With two presets there is no single one to load, so no load request is made.
    EXPECT_TRUE(mToolbarManager.requests.empty());
    EXPECT_TRUE(mBrowser->GetFilterLists().banks.GetSelectedNames().empty());
}

TEST_F(ToolbarImportTest, AFileThatIsNoArchiveIsAnError)
{
    const fs::path broken = mImports / "broken.ksp";
    std::ofstream(broken) << "no zip here";
    LogCapture log { "preset error" };
    ImportFile(broken);
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(PopupTitle(), "Error");
    EXPECT_EQ(PopupMessage(), "An error occured while importing " + broken.string());
    EXPECT_TRUE(PopupButton(1).isVisible());
    // A file that cannot be opened as an archive must not lead to a load request.
    EXPECT_TRUE(mToolbarManager.requests.empty());
}

TEST_F(ToolbarImportTest, WithoutBrowserControllerImportThrows)
{
    ToolbarManager bare;
    TestToolbar toolbar("ToolbarPreset", &bare, false, 0, 0);
    toolbar.SetFileChooser(&mChooser);
    // The exception comes before the dialog, as the empty request list below confirms.
    EXPECT_THROW(toolbar.Import(""), std::runtime_error);
    EXPECT_TRUE(mChooser.requests.empty());
}

} // namespace
} // namespace KeystrandTest
