// The toolbar's export of the current preset and of a bank: the dialog it opens, the folder it
// remembers, the wait notice and the errors it reports.

#include "tests/jucecorvelllib/widgets/presetbrowser/toolbar/ToolbarFilesFixture.h"

#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/Preset/PresetBundles.h"
#include "tests/support/TestEnvironment.h"

#include <functional>
#include <regex>

namespace KeystrandTest
{
namespace
{

class ToolbarExportTest : public ToolbarFilesTest
{
protected:
    // The toolbar's remembered folder as plain text, to compare with the paths the tests build.
    std::string Folder() const { return mToolbar->GetLastBrowseFolder().getFullPathName().toStdString(); }

    // A preset loaded with Volume at 0.25, then the knob turned to 0.75 without saving.
    void LoadThenTurnTheVolume(const char* name)
    {
        PresetData loaded(PresetDataId("Mine", name, "Keys"));
        loaded.mId.mInstrumentKey = 82;
        loaded.mParameters["Volume"] = 0.25f;
        // The current and the edited preset both keep Volume at 0.25, so a test that reads 0.75
        // back knows it came from the live parameter.
        mToolbarManager.current = loaded;
        mToolbarManager.SetEditedPresetData(loaded, 82);
        auto* wrapper = dynamic_cast<TableParamWrapper*>(mToolbarManager.FindPresetParamWrapper());
        // This assertion ends only the helper, which is why the tests call it inside
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(wrapper, nullptr);
        wrapper->mParams[3] = LiveParam {"Volume", 0, 0.75f};
    }
};

TEST_F(ToolbarExportTest, TheOpeningPresetIsWrittenOnlyOnceOverwriteIsConfirmed)
{
    const fs::path path = GetDefaultPresetPath(mBrowser->GetDefaultPresetName());
    ASSERT_FALSE(path.empty());
    // A file left at this path by an earlier test would make the check after Cancel fail for the
    // wrong reason.
    KeystrandTest::RemoveTestPath(path);
    PresetData edited(PresetDataId("Mine", "Opening Keys", "Keys"));
    edited.mId.mInstrumentKey = 82;
    mToolbarManager.current = edited;
    mToolbarManager.SetEditedPresetData(edited, 82);

    mToolbar->ConfirmOpeningPresetChange();
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(PopupTitle(), "Default Preset");
    EXPECT_EQ(PopupMessage(), "Are you sure you want to change the opening preset ?");
    EXPECT_EQ(PopupButton(1).GetText(), "Overwrite");
    // Button 2 is the Cancel answer; it has to close the question and leave the disk alone.
    mPopup->OnClicked(&PopupButton(2));
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(fs::exists(path)) << "Cancel writes nothing";

    // Cancel closed the question, so it is asked again before Overwrite can be pressed.
    mToolbar->ConfirmOpeningPresetChange();
    mPopup->OnClicked(&PopupButton(1));
    PresetData written;
    ASSERT_TRUE(PresetData::ReadPresetFile(path.string(), written, 0));
    EXPECT_EQ(written.mId.mName, "Opening Keys") << "the edited preset opens the next instances";
}

TEST_F(ToolbarExportTest, TheOpeningPresetHoldsTheValuesTheUserSetSinceTheLoad)
{
    const fs::path path = GetDefaultPresetPath(mBrowser->GetDefaultPresetName());
    // With the old file gone, a successful read below can only come from this test's own write.
    KeystrandTest::RemoveTestPath(path);
    ASSERT_NO_FATAL_FAILURE(LoadThenTurnTheVolume("Opening Keys"));

    mToolbar->ConfirmOpeningPresetChange();
    mPopup->OnClicked(&PopupButton(1));
    PresetData written;
    ASSERT_TRUE(PresetData::ReadPresetFile(path.string(), written, 0));
    EXPECT_EQ(written.mId.mName, "Opening Keys");
    // 0.25 here would mean that the preset as loaded was written, without the turn of the knob.
    EXPECT_FLOAT_EQ(written.mParameters["Volume"], 0.75f);
}

TEST_F(ToolbarExportTest, AnOverwriteAnsweredAfterTheToolbarWentWritesNothing)
{
    const fs::path path = GetDefaultPresetPath(mBrowser->GetDefaultPresetName());
    KeystrandTest::RemoveTestPath(path);
    mToolbar->ConfirmOpeningPresetChange();
    ASSERT_TRUE(PopupShown());
    // The toolbar is destroyed while its question is still open. The popup is held apart from it,
    // so its button can still be pressed and its callback must cope with the missing toolbar.
    mToolbar.reset();
    mPopup->OnClicked(&PopupButton(1));
    EXPECT_FALSE(PopupShown()) << "the question closes";
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(ToolbarExportTest, TimestampIsDateUnderscoreHourAndMinutes)
{
    // The whole text has to match: eight digits, an underscore, two digits, "h" and two more
    // digits, with nothing before or after.
    EXPECT_TRUE(std::regex_match(BrowserToolbarPreset::GetExportTimestamp(), std::regex(R"(\d{8}_\d{2}h\d{2})")))
        << BrowserToolbarPreset::GetExportTimestamp();
}

TEST_F(ToolbarExportTest, TheDialogProposesANameAndTitleFromTheCurrentPreset)
{
    // One preset and extension setting with the dialog they should produce. The time in the
    // proposed name changes, so only the part before it is given as fixed text and the part after
    // it as a pattern.
    struct Case
    {
        const char* what;
        std::uint32_t key;
        bool factory;
        const char* extension;
        std::string namePrefix;
        const char* title;
        const char* patterns;
        const char* suffix; // the archive's extension, which Import looks for
    };
    // A factory flag changes the title's first folder, an extension changes the pattern and the
    // end of the name, and a key without a table name leaves a prefix that begins with the
    // underscore.
    const Case cases[] = {
        { "a factory preset of the product", 82, true, "", GetInstrumentTableName(82) + "_Preset_F Grand 0_",
          "Export Preset Factory\\Grand\\F Grand 0", "*", "" },
        { "a user preset with an extension", 82, false, "ksp", GetInstrumentTableName(82) + "_Preset_F Grand 0_",
          "Export Preset User\\Grand\\F Grand 0", "*.ksp", "\\.ksp" },
        { "an instrument key without a name", 102, true, "", "_Preset_F Grand 0_",
          "Export Preset Factory\\Grand\\F Grand 0", "*", "" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PresetData current(PresetDataId("Grand", "F Grand 0", "Keys"));
        current.mId.mInstrumentKey = c.key;
        current.mId.mIsFactory = c.factory;
        mToolbarManager.SetEditedPresetData(current, c.key);
        mBrowser->SetPresetFileExtensions(c.extension, "");
        // Requests add up over the cases; clearing them makes the count of one below belong to
        // this case.
        mChooser.requests.clear();
        mToolbar->ExportPresets();
        ASSERT_EQ(mChooser.requests.size(), 1u);
        const FileChooserRequest& request = mChooser.requests.front();
        EXPECT_EQ(request.mMode, FileChooserRequest::Mode::SaveFile);
        EXPECT_EQ(request.mTitle, c.title);
        EXPECT_EQ(request.mPatterns, c.patterns);
        EXPECT_EQ(request.mStart.getParentDirectory().getFullPathName().toStdString(), mFolder.string());
        const std::string name = request.mStart.getFileName().toStdString();
        // rfind with position 0 can match only at the very start, so a result of 0 means that the
        // name begins with the prefix.
        EXPECT_EQ(name.rfind(c.namePrefix, 0), 0u) << name;
        // What remains after the prefix must be the timestamp and the suffix: with "ksp" it ends
        // in ".ksp", and without an extension it ends right after the minutes.
        EXPECT_TRUE(std::regex_match(name.substr(c.namePrefix.size()),
                                     std::regex(std::string(R"(\d{8}_\d{2}h\d{2})") + c.suffix)))
            << name;
    }
}

TEST_F(ToolbarExportTest, TheExportedPresetHoldsTheValuesTheUserSetSinceTheLoad)
{
    ASSERT_NO_FATAL_FAILURE(LoadThenTurnTheVolume("Exported Keys"));

    const fs::path target = MakeTempFolder("export-live") / "live.ksp";
    mChooser.answer = { target.string() };
    mToolbar->ExportPresets();
    ASSERT_TRUE(fs::exists(target));
    std::vector<PresetData> presets;
    std::vector<PresetDataId> failures;
    // The archive is read back with the library's own import into a separate folder, so the check
    // is on what was written and not on what the toolbar holds in memory.
    ASSERT_TRUE(Corvell::JuceCorvellLib::Import(target, presets, failures, {}, MakeTempFolder("export-live-files")));
    ASSERT_EQ(presets.size(), 1u);
    EXPECT_EQ(presets[0].mId.mName, "Exported Keys");
    EXPECT_FLOAT_EQ(presets[0].mParameters["Volume"], 0.75f) << "the edit that was not saved goes too";
}

TEST_F(ToolbarExportTest, CancellingHidesTheNoticeAndKeepsTheFolder)
{
    // The starting values are the opposite of what is expected, so the test also fails if the
    // chooser is never asked.
    bool noticeShown = false;
    std::string notice;
    bool buttonShown = true;
    // A chooser that looks at the popup while the export is waiting for an answer, then answers
    // with no file, which counts as cancelling.
    struct Peek : IFileChooser
    {
        std::function<void()> look;
        void Choose(const FileChooserRequest&, Done done) override
        {
            look();
            done({});
        }
    } peek;
    peek.look = [&] {
        noticeShown = PopupShown();
        notice = PopupTitle() + " | " + PopupMessage();
        // The wait notice is meant to show no button while the dialog is open.
        buttonShown = PopupButton(1).isVisible();
    };
    mToolbar->SetFileChooser(&peek);

    mToolbar->ExportPresets();
    EXPECT_TRUE(noticeShown);
    EXPECT_EQ(notice, "Export Preset | Exporting , please wait . . .");
    EXPECT_FALSE(buttonShown);
    EXPECT_FALSE(PopupShown());
    // The folder is still the one the fixture started with, because a cancelled dialog must not
    // move it.
    EXPECT_EQ(Folder(), mFolder.string());

    mToolbar->ExportBank("Mine");
    EXPECT_EQ(notice, "Export Bank | Exporting, please wait . . .");
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(Folder(), mFolder.string());
}

TEST_F(ToolbarExportTest, ANameChosenWithoutTheExtensionTakesIt)
{
    mBrowser->SetPresetFileExtensions("ksp", "ksb");
    const fs::path folder = MakeTempFolder("export-bare-names");
    // "preset" and "bank" have no extension and gain ".ksp". "backup.ksb" ends in the backup
    // extension, not the preset one, so ".ksp" is added after it. "kept.KSP" stays as it is
    // because case is ignored.
    const struct
    {
        const char* chosen;
        const char* written;
        std::function<void()> run;
    } cases[] = {
        { "preset", "preset.ksp", [&] { mToolbar->ExportPresets(); } },
        { "bank", "bank.ksp", [&] { mToolbar->ExportBank("Mine"); } },
        { "backup.ksb", "backup.ksb.ksp", [&] { mToolbar->ExportPresets(); } },
        { "kept.KSP", "kept.KSP", [&] { mToolbar->ExportPresets(); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.chosen);
        mChooser.answer = { (folder / c.chosen).string() };
        c.run();
        EXPECT_TRUE(fs::is_regular_file(folder / c.written));
        // When the chosen name is also the written one the file must exist, so the check that
        // nothing lies under the bare name applies to the other cases only.
        if (std::string(c.chosen) != c.written)
        {
            EXPECT_FALSE(fs::exists(folder / c.chosen));
        }
        EXPECT_FALSE(PopupShown()) << PopupMessage();
    }
}

TEST_F(ToolbarExportTest, ConfirmingWritesTheArchiveAndMovesTheFolder)
{
    // A new folder, different from the one the toolbar starts in, makes the move of the remembered
    // folder visible.
    const fs::path target = MakeTempFolder("export-target") / "out.ksp";
    mChooser.answer = { target.string() };
    mToolbar->ExportPresets();
    EXPECT_TRUE(fs::exists(target));
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(Folder(), target.parent_path().string());

    // The bank goes into the same folder under another name, so the preset's archive cannot be
    // mistaken for it.
    const fs::path bank = target.parent_path() / "bank.ksp";
    mChooser.answer = { bank.string() };
    mToolbar->ExportBank("Mine");
    EXPECT_TRUE(fs::exists(bank));
    EXPECT_FALSE(PopupShown());
}

TEST_F(ToolbarExportTest, AFactoryBankOutsideSoundDesignExportsNothingAndSaysSo)
{
    const fs::path target = MakeTempFolder("export-empty") / "grand.ksp";
    mChooser.answer = { target.string() };
    // "Grand" is a factory bank. Outside sound-design mode its presets are left out, which leaves
    // an empty list and so the error.
    mToolbar->ExportBank("Grand");
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(PopupTitle(), "Bank Export Error");
    EXPECT_EQ(PopupMessage(), "Cannot export an empty preset list");
    EXPECT_TRUE(PopupButton(1).isVisible());
    // The folder moves even though the export failed.
    EXPECT_EQ(Folder(), target.parent_path().string());
    // The failed export leaves no file behind, so the same target can show below that the second
    // attempt wrote it.
    EXPECT_FALSE(fs::exists(target));

    // In sound-design mode the factory presets go too.
    mPopup->OnClicked(&PopupButton(1));
    EXPECT_FALSE(PopupShown());
    // The mode is the only thing changed between the two exports of the same bank to the same
    // file.
    mToolbarManager.soundDesign = true;
    mToolbar->ExportBank("Grand");
    EXPECT_TRUE(fs::exists(target));
}

TEST_F(ToolbarExportTest, WithoutBrowserControllerExportThrowsBeforeAnyNotice)
{
    // This manager is given no browser controller, unlike the one the fixture's toolbar uses.
    ToolbarManager bare;
    TestToolbar toolbar("ToolbarPreset", &bare, false, 0, 0);
    // The separate toolbar shares the fixture's popup and chooser, so a notice or a dialog it
    // opened would show up in the checks below.
    toolbar.mMessagePopup = mPopup;
    toolbar.SetFileChooser(&mChooser);
    for (const auto& run : std::vector<std::function<void()>> { [&] { toolbar.ExportPresets(); },
                                                               [&] { toolbar.ExportBank("Mine"); } })
    {
        try
        {
            run();
            // Reached only when nothing was thrown. It records a failure without leaving the loop,
            // so the second export is tried as well.
            ADD_FAILURE() << "no exception";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ(e.what(), "The preset Browser Controller hasn't been created yet");
        }
        EXPECT_FALSE(PopupShown());
    }
    // Checked once after both calls: neither got as far as asking for a file.
    EXPECT_TRUE(mChooser.requests.empty());
}

} // namespace
} // namespace KeystrandTest
