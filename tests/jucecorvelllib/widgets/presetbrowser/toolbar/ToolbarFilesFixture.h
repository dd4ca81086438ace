/*
 * Provides the test doubles and the fixture for exercising a toolbar's file dialogs, imports and
 * popups without user input. SetUp starts a browser controller, hands it to the scripted manager,
 * builds the popup from a temporary XML file and then connects manager, popup and chooser to a
 * hand-made toolbar. Tests set the scripted fields before they trigger an action, and afterwards
 * read the recorded requests, the popup texts or the browser model.
 */
#pragma once

// A toolbar over a real browser database, with the shared message popup built from its XML,
// a file chooser that answers what the test scripted, and a preset manager that records loads.

#include "tests/jucecorvelllib/Preset/ManagerTestSupport.h"
#include "tests/jucecorvelllib/PresetBrowser/BrowserControllerFixture.h"
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/TryBuildUI.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/dialogs/MessagePopup.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/files/IFileChooser.h"
#include "jucecorvelllib/src/widgets/presetbrowser/toolbar/BrowserToolbarPreset.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace KeystrandTest
{

/** Answers every dialog with the scripted paths (none: cancelled) and keeps the requests. */
class ScriptedChooser : public IFileChooser
{
public:
    // The callback runs before Choose returns, so a test can check the outcome right after the
    // action. The answer must be set beforehand.
    void Choose(const FileChooserRequest& request, Done done) override
    {
        requests.push_back(request);
        done(answer);
    }
    std::vector<FileChooserRequest> requests;
    std::vector<std::string> answer;
};

/** The manager of the toolbar tests: loads recorded, the plug-in's answers scripted. */
class ToolbarManager : public RecordingPresetManager
{
public:
    ToolbarManager() { SetPresetParamWrapper(std::make_unique<TableParamWrapper>(this)); }

    bool CanImportSysEx() override { return sysExConverter; }
    // Appends made-up presets without reading the file. With sysExPresets at 2, the caller's list
    // gains "SysEx 0" and "SysEx 1" in the given bank; at 0 the call is still recorded but the
    // list stays as it was.
    void ImportSysEx(const std::string& file, std::vector<PresetData>& presets, const std::string& bank) override
    {
        sysExImports.push_back(file + " | " + bank);
        for (int i = 0; i < sysExPresets; ++i)
            presets.emplace_back(PresetDataId(bank, "SysEx " + std::to_string(i)));
    }
    bool HasSoundDesignModeFile() override { return soundDesignFile; }
    bool IsValidatorMode() override { return validator; }
    // Only notes the requested value, in call order; nothing is passed on to the base class.
    void SetSoundDesignMode(bool on) override { soundDesignSwitches.push_back(on); }
    void WriteNKSFile() override { ++nksFiles; }
    bool GetInstrumentInfo(std::int32_t key, nlohmann::json& info) override
    {
        // Any key other than 82, or an empty text, counts as no information and leaves info
        // untouched. The text must be valid JSON, since parse throws otherwise.
        if (key != 82 || infoText.empty())
            return false;
        info = nlohmann::json::parse(infoText);
        return true;
    }

    bool sysExConverter = false;
    int sysExPresets = 0;
    std::vector<std::string> sysExImports;
    bool soundDesignFile = false;
    bool validator = false;
    std::vector<bool> soundDesignSwitches;
    int nksFiles = 0;
    std::string infoText;
};

/** What the tests reach of the toolbar beyond its public face. */
class TestToolbar : public BrowserToolbarPreset
{
public:
    using BrowserToolbarPreset::BrowserToolbarPreset;
    using BrowserToolbarPreset::mEnableSave;
    using BrowserToolbarPreset::mLastBrowseFolder;
    using BrowserToolbarPreset::mUpdateFiltersAfterImport;
    using BrowserToolbarPreset::mUsingPlaylists;

    // Notes the path first and then runs the real import, so the path is kept even if the import
    // throws.
    void ImportBackupFile(const std::wstring& path) override
    {
        backups.push_back(path);
        BrowserToolbarPreset::ImportBackupFile(path);
    }
    std::vector<std::wstring> backups;
};

/** Counts the emissions of the toolbar's signal `name` (no argument). */
class SignalCount
{
public:
    SignalCount(Corvell::JuceCorvellLib::DeclarativeUI::Signals& owner, const std::string& name)
    {
        // If the owner has no signal of that name, nothing is connected and the count stays 0. The
        // connected lambda holds this object's address, so the counter must stay where it was
        // created.
        Corvell::JuceCorvellLib::DeclarativeUI::RegistryEntry entry;
        if (owner.GetSignal(name, entry))
            mConnection = boost::any_cast<boost::signals2::signal<void()>*>(entry.value)->connect([this] { ++count; });
    }
    int count = 0;

private:
    // Disconnects when the counter is destroyed, so later emissions cannot reach a dead object.
    boost::signals2::scoped_connection mConnection;
};

inline const std::string kToolbarPopup = R"(<message-popup title="MessagePopup" x="50" y="50" w="300" h="200" hide="1">
      <label title="MessagePopup Title" x="0" y="10" w="300" h="30"/>
      <label title="MessagePopup Message" x="20" y="50" w="260" h="80"/>
      <textbox title="MessagePopup_Message_Details" x="20" y="130" w="260" h="1" fontsize="12"/>
      <button title="MessagePopup Buttons 1" x="20" y="150" w="80" h="30"/>
      <button title="MessagePopup Buttons 2" x="110" y="150" w="80" h="30"/>
      <button title="MessagePopup Buttons 3" x="200" y="150" w="80" h="30"/>
    </message-popup>)";

class ToolbarFilesTest : public BrowserControllerTest
{
protected:
    void SetUp() override
    {
        BrowserControllerTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartController());
        // The plain pointer has to be taken before the move on the next line, which leaves
        // mController empty.
        mBrowser = mController.get();
        mToolbarManager.SetPresetBrowserController(std::move(mController));
        // The edited preset starts as a factory preset, with the same key 82 that
        // GetInstrumentInfo answers for.
        PresetData current(PresetDataId("Grand", "F Grand 0", "Keys"));
        current.mId.mInstrumentKey = 82;
        current.mId.mIsFactory = true;
        mToolbarManager.SetEditedPresetData(current, 82);

        mRoot.setSize(400, 300);
        const auto file = mFolder / "view.xml";
        // The builder reads from a path, so the XML goes to disk first. The stream is a temporary
        // that closes at the end of this statement, which ensures the file is complete before it
        // is read.
        std::ofstream(file) << ("<rootnode><components>" + kToolbarPopup + "</components></rootnode>");
        const auto built = TryBuildUI(mBuilder, file.string());
        ASSERT_TRUE(built.mError.empty()) << built.mError;
        mPopup = dynamic_cast<MessagePopup*>(mBuilder.FindComponent("MessagePopup"));
        ASSERT_NE(mPopup, nullptr);

        mToolbar = std::make_unique<TestToolbar>("ToolbarPreset", &mToolbarManager, false, 0, 0);
        // This toolbar is not part of the built view, so the popup is assigned by hand.
        mToolbar->mMessagePopup = mPopup;
        mToolbar->SetFileChooser(&mChooser);
        mToolbar->mLastBrowseFolder = juce::File(juce::String(mFolder.string()));
    }

    std::string PopupTitle() const { return mPopup->mTitle->GetText(); }
    std::string PopupMessage() const { return mPopup->mMessage->GetText(); }
    bool PopupShown() const { return mPopup->isVisible(); }
    Corvell::JuceCorvellLib::Button& PopupButton(int index) const
    {
        // Index 1 is the first button; 0 or a number past the last one throws.
        return *mPopup->mButtons.at(static_cast<std::size_t>(index - 1)).mButton;
    }

    // The manager owns the controller once started.
    PresetBrowserModel& Model() { return *mBrowser->GetModel(); }
    // Gives the first row with that name, or -1 if there is none. The index holds only until the
    // results change.
    std::int32_t RowOf(const std::string& name)
    {
        for (std::size_t i = 0; i < Model().results.size(); ++i)
            if (Model().results[i].mName == name)
                return static_cast<std::int32_t>(i);
        return -1;
    }

    // Members are destroyed in reverse order, so the toolbar goes first, while the popup, chooser
    // and manager it points to still exist, and JUCE is shut down after all of them. Keep this
    // order when adding members.
    juce::ScopedJuceInitialiser_GUI mJuce;
    fs::path mFolder = MakeTempFolder("toolbar-files");
    ToolbarManager mToolbarManager;
    PresetBrowserController* mBrowser = nullptr;
    ScriptedChooser mChooser;
    ViewComp mRoot { "root" };
    // Takes the address of mRoot, which therefore has to be declared before it.
    TestBuilder mBuilder { &mRoot };
    MessagePopup* mPopup = nullptr;
    std::unique_ptr<TestToolbar> mToolbar;
};

} // namespace KeystrandTest
