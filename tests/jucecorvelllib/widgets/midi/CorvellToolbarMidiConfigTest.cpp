/*
 * Drives the MIDI configuration toolbar without a screen: it builds the toolbar and its two popups
 * from XML, runs menu items by id, answers popups by button number and scripts the file chooser.
 * Results are read from the test MIDI manager, the name label, the recorded model events and the
 * user files on disk. Several tests run two views side by side, which have their own managers but
 * share the user files, to check that one instance's save or import does not disturb the other.
 * Creating or destroying a view deletes those files, so such tests make their views before
 * anything is saved and read the files back through a bare MidiConfigManager.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuildOutcomes.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/widgets/files/CannedChooser.h"
#include "tests/jucecorvelllib/widgets/midi/MidiViewTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MenuLines.h"
#include "tests/support/ScopedMenuRunner.h"

#include "jucecorvelllib/src/Midi/MidiAssignmentChangedData.h"
#include "jucecorvelllib/src/dialogs/MessagePopup.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/files/IFileChooser.h"
#include "jucecorvelllib/src/widgets/midi/CorvellToolbarMidiConfig.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
using Strings = std::vector<std::string>;

// The parts are looked up by title, so these strings must match the titles used in the tests
// below. One test also cuts the extension attribute out of this text by its exact spelling.
const std::string kToolbar = R"(<toolbar_midiconfig title="MidiToolbar" x="0" y="0" w="300" h="30" extension="kmidi">
    <button title="Toolbar_MidiConfig_MidiMenu" x="0" y="0" w="30" h="30"/>
    <label title="Toolbar_MidiConfig_ConfigName" x="40" y="0" w="200" h="30"/></toolbar_midiconfig>)";
// Starts hidden, as does the message popup, so isVisible() in a test means that the toolbar opened
// it. The editor and buttons sit one component deeper than the labels.
const std::string kSavePopup = R"(<smartcomponent title="MidiSavePopup" x="0" y="40" w="300" h="200" hide="1">
    <label title="MidiConfig_Save_Title" x="0" y="0" w="300" h="30" text="Save MIDI config"/>
    <label title="Save MidiConfig Name Label" x="0" y="40" w="300" h="30" text="Name"/>
    <smartcomponent title="Fields" x="0" y="80" w="300" h="120">
      <textbox title="Save MidiConfig Name Editor" x="0" y="0" w="300" h="30" editable="1"/>
      <button title="MidiConfig Save Buttons Discard" x="0" y="40" w="90" h="30"/>
      <button title="MidiConfig Save Buttons Cancel" x="100" y="40" w="90" h="30"/>
      <button title="MidiConfig Save Buttons Ok" x="200" y="40" w="90" h="30"/></smartcomponent></smartcomponent>)";
const std::string kMessagePopup = R"(<message-popup title="MessagePopup" x="0" y="0" w="400" h="300" hide="1">
    <label title="MessagePopup Title" x="0" y="10" w="400" h="30"/>
    <label title="MessagePopup Message" x="20" y="60" w="360" h="100"/>
    <button title="MessagePopup Buttons 1" x="20" y="250" w="100" h="30"/>
    <button title="MessagePopup Buttons 2" x="150" y="250" w="100" h="30"/>
    <button title="MessagePopup Buttons 3" x="280" y="250" w="100" h="30"/></message-popup>)";

using KeystrandTest::ScriptedChooser;

/** The toolbar with its popups over the test manager, whose factory list holds "Generic",
    "Empty", "Quillo 3" and "Marvox" and whose user list holds "Mine" and "Other". */
class ToolbarView : public MidiView
{
public:
    // An assignment reads controller, channel, parameter: "Mine" maps controller 7 on channel 0 to
    // parameter 3, and "Other" maps 20 and 21 on channel 1 to parameters 4 and 5. The flag after a
    // name is true for a factory configuration. "Mine" is selected before a toolbar exists, so
    // toolbars start on an unmodified user configuration.
    ToolbarView()
    {
        ForgetUserFiles();
        for (const char* name : { "Generic", "Empty", "Quillo 3", "Marvox" })
            mMidi.AddStored(name, true);
        mMidi.AddStored("Mine", false, { { { 7, 0, 3 } } });
        mMidi.AddStored("Other", false, { { { 20, 1, 4 } }, { { 21, 1, 5 } } });
        mMidi.SelectConfig({ "Mine", false });
    }
    ~ToolbarView() { ForgetUserFiles(); }

    /** Saving writes the user files of the test's home; each test starts without them. */
    static void ForgetUserFiles()
    {
        // An empty path is passed over, so nothing is removed for it. What is removed may also be
        // a folder, which one test puts in place of the user file.
        for (const std::string& path :
             { MidiConfigManager::GetUserConfigPath(), MidiConfigManager::GetUserControllerConfigPath() })
            if (!path.empty())
                KeystrandTest::RemoveTestPath(path);
    }

    // Adds both popups after the given toolbar, as the toolbar does not build without them. The
    // scripted chooser is set before a test can run a menu item, and the events of the build are
    // dropped, so mEvents holds only what the test causes.
    CorvellToolbarMidiConfig& BuildToolbar(const std::string& toolbar = kToolbar)
    {
        const auto built = Build("", toolbar + kSavePopup + kMessagePopup);
        if (built.Failed())
            throw std::runtime_error(built.mError);
        auto& found = Find<CorvellToolbarMidiConfig>("MidiToolbar");
        found.SetFileChooser(&mChooser);
        mModel.mEvents.clear();
        return found;
    }

    MessagePopup& Popup() { return Find<MessagePopup>("MessagePopup"); }
    // Buttons are numbered from 1, as in their titles, and stored from 0. A number without a
    // button throws from at() instead of clicking something else.
    void Answer(int button)
    {
        MessagePopup& popup = Popup();
        popup.OnClicked(popup.mButtons.at(static_cast<std::size_t>(button - 1)).mButton);
    }
    std::string Label() { return Find<SmartComponent>("Toolbar_MidiConfig_ConfigName").GetText(); }
    // The suffix tells a factory configuration from a user one of the same name. GetConfig(false)
    // is the ordinary configuration; with true, the manager returns the hardware controller's.
    std::string Current() const
    {
        return mMidi.GetCurrentConfigName() + (mMidi.GetConfig(false).factory ? " (factory)" : "");
    }
    /** The item id of the menu line whose text starts with `text`. */
    static int ItemOf(const juce::PopupMenu& menu, const std::string& text)
    {
        // Compares only the start of the text, since a line may go on after the name, as in
        // "Generic (default)". The first match wins, so a name that begins another needs care. 0
        // means not found, which is also what JUCE returns for a menu closed without a choice.
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
            if (it.getItem().text.toStdString().rfind(text, 0) == 0)
                return it.getItem().itemID;
        return 0;
    }
    /** Types `name` in the save popup's editor and presses Ok. */
    void SaveAs(CorvellToolbarMidiConfig& toolbar, const std::string& name)
    {
        toolbar.ShowSaveAsPopup();
        // The text is set without a change message, and through UTF-8, so names with multi-byte
        // characters reach the editor whole.
        toolbar.GetNameEditor()->GetEditor().setText(juce::String::fromUTF8(name.c_str()), false);
        toolbar.onSmartComponentClicked(&Find<Button>("MidiConfig Save Buttons Ok"), MouseAt(toolbar));
    }

    /** Loads a factory controller file with one controller, "Marvox", whose controllers 30
        and 31 of channel 1 the user may assign, and selects it. */
    void LoadControllerFile()
    {
        const auto path = mFolder / "controllers.prefmidi.xml";
        std::ofstream(path) << R"(<rootnode><midiconfig name="Marvox" factory="1">
            <assignment controller="30" paramid="-1" channel="0" editable="1"/>
            <assignment controller="31" paramid="-1" channel="0" editable="1"/></midiconfig>
            <defaultmidiconfig name="Marvox" factory="1"/></rootnode>)";
        // The assignments have paramid -1, so they are free at first, and are editable, which lets
        // the tests assign them. The last argument is false for this factory file; where the
        // user's own controller file is loaded, it is true.
        if (!mMidi.LoadFallbackMIDIConfigs(path.string(), {}, false))
            throw std::runtime_error("the controller file did not load");
    }

    ScriptedChooser mChooser;
};

TEST(CorvellToolbarMidiConfigBuild, FindsItsPartsAndNeedsBothPopups)
{
    ToolbarView view;
    auto& toolbar = view.BuildToolbar();
    EXPECT_NE(toolbar.GetMenuButton(), nullptr);
    EXPECT_NE(toolbar.GetNameEditor(), nullptr);
    EXPECT_EQ(toolbar.GetExtension(), "kmidi");
    EXPECT_EQ(view.Label(), "Mine");
    EXPECT_EQ(toolbar.GetBoundParameters().front().mParamId, TestMidiManager::kChangedParam);

    // The second string is the text expected in the build error, empty for success. Leaving out a
    // popup must fail the build with that popup's title in the error.
    const std::vector<BuildOutcome> cases = {
        { kToolbar + kSavePopup + kMessagePopup, "" },
        { kToolbar + kMessagePopup, "MidiSavePopup" },
        { kToolbar + kSavePopup, "MessagePopup" },
    };
    ExpectBuildOutcomes(cases, [&](const std::string& xml) { return view.Build("", xml); });

    // An instrument slot's view gets a plain component.
    view.mBuilderIndex = 1;
    // Built without popups on purpose: the plain component has no use for them, so the build
    // succeeds where the toolbar's own would fail.
    ASSERT_FALSE(view.Build("", kToolbar).Failed());
    EXPECT_EQ(dynamic_cast<CorvellToolbarMidiConfig*>(view.mBuilder->FindComponent("MidiToolbar")), nullptr);
    EXPECT_NE(view.mBuilder->FindComponent("MidiToolbar"), nullptr);
}

TEST(CorvellToolbarMidiConfigMenu, EntriesAreEnabledByTheKindOfCurrentConfiguration)
{
    struct Case
    {
        const char* mName;
        std::function<void(TestMidiManager&)> mSetUp;
        Strings mExpected;
    };
    // The lower part of the menu when no line is ticked. Configuration ids start at 100 and run on
    // from the factory names to the user names. "Quillo 3" and "Marvox" are in the manager's
    // factory list but do not appear here.
    const Strings sections = { "-", "# Factory", "100 Generic (default)", "101 Empty", "# User", "102 Mine",
                               "103 Other" };
    // Joins two lists. Only the case with an unlisted current configuration needs the second one,
    // since its sections have no tick.
    const auto with = [&](Strings head, Strings tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    // Saving needs a user configuration with changes, and deleting needs a stored user one.
    // Setting the default needs a stored user configuration that is not yet the default, and
    // resetting needs a remembered one. "Generic" carries "(default)" until another name is
    // remembered, and then the mark moves to that one.
    const std::vector<Case> cases = {
        { "factory",
          [](TestMidiManager& m) { m.SelectConfig({ "Generic", true }); },
          with({ "# MIDI Controller Configs", "1 Save Current Config As... ", "2 Save Current Config disabled",
                 "3 Delete Current Config disabled", "-", "4 Set User Config As Default disabled",
                 "5 Reset Factory Default Config disabled", "-", "6 Import Config", "7 Export Current Config", "-",
                 "# Factory", "100 Generic (default) ticked", "101 Empty", "# User", "102 Mine", "103 Other" },
               {}) },
        { "user",
          [](TestMidiManager&) {},
          with({ "# MIDI Controller Configs", "1 Save Current Config As... ", "2 Save Current Config disabled",
                 "3 Delete Current Config", "-", "4 Set User Config As Default",
                 "5 Reset Factory Default Config disabled", "-", "6 Import Config", "7 Export Current Config", "-",
                 "# Factory", "100 Generic (default)", "101 Empty", "# User", "102 Mine ticked", "103 Other" },
               {}) },
        { "user, modified",
          [](TestMidiManager& m) { m.SetMIDICCAssigned(8, 9, 0, false); },
          with({ "# MIDI Controller Configs", "1 Save Current Config As... ", "2 Save Current Config",
                 "3 Delete Current Config", "-", "4 Set User Config As Default",
                 "5 Reset Factory Default Config disabled", "-", "6 Import Config", "7 Export Current Config", "-",
                 "# Factory", "100 Generic (default)", "101 Empty", "# User", "102 Mine ticked", "103 Other" },
               {}) },
        { "not a stored user configuration",
          [](TestMidiManager& m) { m.SetUnlistedCurrent("Loose"); },
          with({ "# MIDI Controller Configs", "1 Save Current Config As... ", "2 Save Current Config disabled",
                 "3 Delete Current Config disabled", "-", "4 Set User Config As Default disabled",
                 "5 Reset Factory Default Config disabled", "-", "6 Import Config", "7 Export Current Config" },
               sections) },
        { "remembered as the controller's default",
          [](TestMidiManager& m) { m.SetControllerDefaultConfigName(0, "Mine"); },
          with({ "# MIDI Controller Configs", "1 Save Current Config As... ", "2 Save Current Config disabled",
                 "3 Delete Current Config", "-", "4 Set User Config As Default disabled",
                 "5 Reset Factory Default Config", "-", "6 Import Config", "7 Export Current Config", "-",
                 "# Factory", "100 Generic", "101 Empty", "# User", "102 Mine (default) ticked", "103 Other" },
               {}) },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        ToolbarView view;
        // Runs before the toolbar is built, so the toolbar meets the manager already in this
        // state.
        c.mSetUp(view.mMidi);
        auto& toolbar = view.BuildToolbar();
        EXPECT_EQ(DescribeMenu(toolbar.BuildConfigMenu()), c.mExpected);
    }
}

TEST(CorvellToolbarMidiConfigMenu, TheDefaultEntriesRememberTheControllersConfiguration)
{
    ToolbarView view;
    auto& toolbar = view.BuildToolbar();
    toolbar.BuildConfigMenu();
    // The name is remembered for the controller at index 0. Resetting stores an empty name, which
    // stands for the factory default.
    toolbar.RunMenuItem(CorvellToolbarMidiConfig::kSetDefault);
    EXPECT_EQ(view.mMidi.GetControllerDefaultConfigNames()[0], "Mine");
    toolbar.RunMenuItem(CorvellToolbarMidiConfig::kResetDefault);
    EXPECT_EQ(view.mMidi.GetControllerDefaultConfigNames()[0], "");
}

TEST(CorvellToolbarMidiConfigMenu, ChoosingAConfigurationAsksFirstWhenTheCurrentOneIsModified)
{
    struct Case
    {
        int mAnswer;
        std::string mCurrent;
        bool mSavePopupShown;
    };
    // With "Other" chosen, Discard switches to it, Save As keeps "Mine" and opens the save popup,
    // and Cancel keeps "Mine" and opens nothing. Save As does not go on to "Other" by itself.
    const std::vector<Case> cases = { { 2, "Other", false }, { 1, "Mine", true }, { 3, "Mine", false } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("answer " + std::to_string(c.mAnswer));
        ToolbarView view;
        auto& toolbar = view.BuildToolbar();
        // The arguments are parameter, controller, channel, and whether the hardware controller's
        // configuration is meant: parameter 8 goes to controller 9 in "Mine". The change marks the
        // configuration as modified, which the label shows with a star.
        view.mMidi.SetMIDICCAssigned(8, 9, 0, false);
        EXPECT_EQ(view.Label(), "Mine*");
        const juce::PopupMenu menu = toolbar.BuildConfigMenu();
        toolbar.RunMenuItem(ToolbarView::ItemOf(menu, "Other"));
        MessagePopup& popup = view.Popup();
        ASSERT_TRUE(popup.isVisible());
        EXPECT_EQ(popup.mTitle->GetText(), "Unsaved changes on the current MIDI config will be lost.");
        EXPECT_EQ(popup.mMessage->GetText(), "Would you like to save your current MIDI config ?");
        EXPECT_EQ(popup.mButtons[0].mButton->GetText(), "Save As");
        EXPECT_EQ(popup.mButtons[1].mButton->GetText(), "Discard");
        EXPECT_EQ(popup.mButtons[2].mButton->GetText(), "Cancel");
        view.Answer(c.mAnswer);
        EXPECT_EQ(view.Current(), c.mCurrent);
        EXPECT_EQ(toolbar.GetSavePopup()->isVisible(), c.mSavePopupShown);
        if (c.mSavePopupShown)
        {
            // The editor starts with the current name, without the star of the label.
            EXPECT_EQ(toolbar.GetNameEditor()->GetText(), "Mine");
        }
    }

    // Unmodified: no question.
    ToolbarView view;
    auto& toolbar = view.BuildToolbar();
    const juce::PopupMenu menu = toolbar.BuildConfigMenu();
    toolbar.RunMenuItem(ToolbarView::ItemOf(menu, "Generic"));
    EXPECT_FALSE(view.Popup().isVisible());
    EXPECT_EQ(view.Current(), "Generic (factory)");
    EXPECT_EQ(view.Label(), "Generic");
}

TEST(CorvellToolbarMidiConfigMenu, SwitchingRewritesTheAssignmentsOfEveryView)
{
    ToolbarView view;
    auto& toolbar = view.BuildToolbar();
    toolbar.SelectConfigFromMenu("Other", false);
    // Builds the text that the model records for one assignment message, so the expected events
    // come from the same byte layout as the real ones. A controller and channel of -1 mean no
    // assignment, and a parameter of -1 addresses them all.
    const auto record = [](std::int32_t paramId, std::int32_t cc, std::int32_t ch, float max) {
        MidiAssignmentChangedData data;
        data.mParamId = paramId;
        data.mCc = cc;
        data.mChannel = ch;
        data.mMax = max;
        std::string hex;
        for (const std::uint8_t byte : data.ToBytes())
        {
            // Two hex digits and the closing zero.
            char digits[3];
            std::snprintf(digits, sizeof digits, "%02x", byte);
            hex += digits;
        }
        return "data 900 " + hex;
    };
    // Mine's assignment is cleared, then every view is cleared, then Other's two are sent.
    Strings data;
    // Other kinds of event may be recorded during the switch, so only the data messages are kept,
    // in their order.
    for (const std::string& event : view.mModel.mEvents)
        if (event.rfind("data ", 0) == 0)
            data.push_back(event);
    // The order matters: if the general clear came after the new records, the views would lose the
    // assignments just sent.
    EXPECT_EQ(data, (Strings { record(3, -1, -1, 1.0f), record(-1, -1, -1, 1.0f), record(4, 20, 1, 1.0f),
                               record(5, 21, 1, 1.0f) }));
}

TEST(CorvellToolbarMidiConfigSave, SaveAsStoresAUserConfigurationAndAsksBeforeOverwriting)
{
    ToolbarView view;
    auto& toolbar = view.BuildToolbar();
    view.SaveAs(toolbar, "New");
    EXPECT_TRUE(view.mMidi.HasConfig({ "New", false }));
    EXPECT_EQ(view.Current(), "New");
    EXPECT_EQ(view.Label(), "New");
    EXPECT_FALSE(toolbar.GetSavePopup()->isVisible());

    // An empty name asks for one.
    view.SaveAs(toolbar, "");
    // An empty name stores nothing. The popup stays open and its name label turns into the
    // request, so the user can go on typing.
    EXPECT_TRUE(toolbar.GetSavePopup()->isVisible());
    EXPECT_EQ(view.Find<SmartComponent>("Save MidiConfig Name Label").GetText(), "Please enter a name for this config");
    toolbar.onSmartComponentClicked(&view.Find<Button>("MidiConfig Save Buttons Cancel"), MouseAt(toolbar));
    EXPECT_FALSE(toolbar.GetSavePopup()->isVisible());

    // A used name: Cancel goes back to the editor, Overwrite saves.
    view.mMidi.SetMIDICCAssigned(8, 9, 0, false);
    view.SaveAs(toolbar, "Other");
    MessagePopup& popup = view.Popup();
    ASSERT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.mMessage->GetText(), "This config name is already in use. Overwrite ?");
    EXPECT_EQ(popup.mButtons[0].mButton->GetText(), "Overwrite");
    view.Answer(2);
    EXPECT_TRUE(toolbar.GetSavePopup()->isVisible());
    EXPECT_EQ(view.Current(), "New");
    // Nothing is typed again: after Cancel the editor still holds "Other", so Ok brings back the
    // same question and this time Overwrite is chosen.
    toolbar.onSmartComponentClicked(&view.Find<Button>("MidiConfig Save Buttons Ok"), MouseAt(toolbar));
    view.Answer(1);
    EXPECT_EQ(view.Current(), "Other");
    // Controller 9 is now assigned in "Other", so the stored contents were replaced and not merely
    // selected.
    EXPECT_TRUE(view.mMidi.FindConfig({ "Other", false }).IsAssigned(9, 0));
}

TEST(CorvellToolbarMidiConfigSave, LongNamesAreCutWhereACharacterEnds)
{
    struct Case
    {
        std::string mTyped;
        std::string mStored;
    };
    const std::string a126(126, 'a');
    // Names are limited to 127 bytes, not characters. In the second case 126 letters and a
    // two-byte character make 128 bytes; cutting at 127 would leave half a character, so the name
    // ends at 126 and the "z" is lost with it.
    const std::vector<Case> cases = {
        { std::string(200, 'x'), std::string(127, 'x') },
        // A two-byte character across byte 127 is left out, not split.
        { a126 + "\xc3\xa9" + "z", a126 },
    };
    for (const Case& c : cases)
    {
        ToolbarView view;
        auto& toolbar = view.BuildToolbar();
        view.SaveAs(toolbar, c.mTyped);
        EXPECT_EQ(view.mMidi.GetCurrentConfigName(), c.mStored);
        EXPECT_TRUE(view.mMidi.HasConfig({ c.mStored, false }));
        // A name cut inside a character would not come back from JUCE's UTF-8 conversion with the
        // same bytes.
        EXPECT_TRUE(juce::String::fromUTF8(view.mMidi.GetCurrentConfigName().c_str()).toStdString()
                    == view.mMidi.GetCurrentConfigName());
    }
}

TEST(CorvellToolbarMidiConfigSave, DeletingAsksThenFallsBackToTheControllersConfiguration)
{
    ToolbarView view;
    auto& toolbar = view.BuildToolbar();
    toolbar.BuildConfigMenu();
    toolbar.RunMenuItem(CorvellToolbarMidiConfig::kDelete);
    MessagePopup& popup = view.Popup();
    ASSERT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.mTitle->GetText(), "Delete Current Config");
    EXPECT_EQ(popup.mMessage->GetText(), "Are you sure you want to delete this config?");
    // Button 2 is the refusal: the configuration must still be there, and the delete below has to
    // ask again.
    view.Answer(2);
    EXPECT_TRUE(view.mMidi.HasConfig({ "Mine", false }));

    toolbar.RunMenuItem(CorvellToolbarMidiConfig::kDelete);
    view.Answer(1);
    EXPECT_FALSE(view.mMidi.HasConfig({ "Mine", false }));
    // No configuration was remembered for the controller, so the fallback is the factory default
    // "Generic".
    EXPECT_EQ(view.Current(), "Generic (factory)");
    EXPECT_EQ(view.Label(), "Generic");
}

TEST(CorvellToolbarMidiConfigFiles, ExportNamesTheConfigurationAfterTheFileAndImportSelectsIt)
{
    ToolbarView view;
    auto& toolbar = view.BuildToolbar();
    const auto path = view.mFolder / "Studio.kmidi";
    // The target already exists, so the export has to replace its contents.
    std::ofstream(path) << "old";
    view.mChooser.mAnswer = { path.string() };
    toolbar.BuildConfigMenu();
    toolbar.RunMenuItem(CorvellToolbarMidiConfig::kExport);
    ASSERT_EQ(view.mChooser.mRequests.size(), 1u);
    const FileChooserRequest& request = view.mChooser.mRequests.front();
    EXPECT_EQ(request.mMode, FileChooserRequest::Mode::SaveFile);
    EXPECT_EQ(request.mTitle, "Export MIDI Configuration");
    EXPECT_EQ(request.mPatterns, "*.kmidi");
    // The dialog suggests the current name plus the extension, but the user picks "Studio.kmidi".
    // The exported configuration takes its name from that choice, which is why "Studio" is looked
    // for in the file.
    EXPECT_EQ(request.mStart.getFileName().toStdString(), "Mine.kmidi");
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    EXPECT_NE(text.str().find("Studio"), std::string::npos) << text.str();

    // The chooser still answers with the same path, so this reads back the file just exported. The
    // configuration arrives as "Studio", not as "Mine", from which it was written.
    toolbar.RunMenuItem(CorvellToolbarMidiConfig::kImport);
    ASSERT_EQ(view.mChooser.mRequests.size(), 2u);
    EXPECT_EQ(view.mChooser.mRequests.back().mTitle, "Import MIDI Configuration File ");
    EXPECT_EQ(view.mChooser.mRequests.back().mMode, FileChooserRequest::Mode::File);
    EXPECT_EQ(view.Current(), "Studio");
    EXPECT_EQ(view.Label(), "Studio");

    // A cancelled dialog changes nothing.
    view.mChooser.mAnswer.clear();
    // Moves away from "Studio" first; otherwise an import that ignored the cancel could end on the
    // same name and go unnoticed.
    toolbar.SelectConfigFromMenu("Other", false);
    EXPECT_EQ(view.Current(), "Other");
    toolbar.RunMenuItem(CorvellToolbarMidiConfig::kImport);
    EXPECT_EQ(view.Current(), "Other");
}

TEST(CorvellToolbarMidiConfigFiles, ACancelledImportAfterASaveKeepsTheCurrentConfiguration)
{
    ToolbarView view;
    auto& toolbar = view.BuildToolbar();
    view.SaveAs(toolbar, "New");
    // The save must have left a user file, since the point is that a cancelled import does not
    // change the selection even with a file on disk to read.
    ASSERT_TRUE(std::filesystem::exists(MidiConfigManager::GetUserConfigPath()));
    view.mChooser.mAnswer.clear();
    toolbar.RunMenuItem(CorvellToolbarMidiConfig::kImport);
    EXPECT_EQ(view.Current(), "New");
    EXPECT_EQ(view.Label(), "New");
    const Strings menu = DescribeMenu(toolbar.BuildConfigMenu());
    // Disabled lines end in "disabled", so an exact match also shows that the entry is enabled,
    // and so that "New" still counts as a stored user configuration.
    EXPECT_NE(std::find(menu.begin(), menu.end(), "3 Delete Current Config"), menu.end());
    EXPECT_NE(std::find(menu.begin(), menu.end(), "4 Set User Config As Default"), menu.end());
    EXPECT_TRUE(std::any_of(menu.begin(), menu.end(), [](const std::string& line) { return line.ends_with("New ticked"); }));
}

TEST(CorvellToolbarMidiConfigFiles, ACancelledImportKeepsThisInstancesConfigurationWhenAnotherSavedLast)
{
    // Two instances over the one user file: B saves last, so the file names B's configuration.
    ToolbarView a;
    ToolbarView b;
    auto& toolbarA = a.BuildToolbar();
    auto& toolbarB = b.BuildToolbar();
    toolbarB.SelectConfigFromMenu("Other", false);
    toolbarB.BuildConfigMenu();
    // Run by id even though "Other" has no changes and its menu line would be disabled; the user
    // file is written all the same.
    toolbarB.RunMenuItem(CorvellToolbarMidiConfig::kSave);
    ASSERT_TRUE(std::filesystem::exists(MidiConfigManager::GetUserConfigPath()));

    a.mChooser.mAnswer.clear();
    toolbarA.BuildConfigMenu();
    toolbarA.RunMenuItem(CorvellToolbarMidiConfig::kImport);
    ASSERT_EQ(a.mChooser.mRequests.size(), 1u) << "the chooser was shown";
    EXPECT_EQ(a.Current(), "Mine");
    EXPECT_EQ(a.Label(), "Mine");
    // Looks at the assignments published for audio, not only at the name: controller 7 on channel
    // 0 still leads to parameter 3, and controller 20 on channel 1, which belongs to "Other", is
    // not found.
    const MidiConfigManager::ScopedAudioAssignments audio(a.mMidi);
    EXPECT_EQ(audio->Get(7, 0, false).paramId, 3) << "A's assignments stay published";
    EXPECT_FALSE(audio->Get(20, 1, false).found) << "B's are not";
    EXPECT_EQ(b.Current(), "Other");
}

TEST(CorvellToolbarMidiConfigFiles, EveryMenuWriteKeepsTheConfigurationAnotherInstanceSavedMeanwhile)
{
    struct Case
    {
        const char* name;
        // The menu id run on A after B has saved.
        int item;
        // Whether "Mine" is still in the user file afterwards; only the delete removes it.
        bool mineListed;
        const char* remembered; ///< the controller's remembered configuration afterwards
    };
    const std::vector<Case> cases = {
        { "Delete Current Config", CorvellToolbarMidiConfig::kDelete, false, "" },
        { "Set User Config As Default", CorvellToolbarMidiConfig::kSetDefault, true, "Mine" },
        { "Reset Factory Default Config", CorvellToolbarMidiConfig::kResetDefault, true, "" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ToolbarView a;
        ToolbarView b;
        auto& toolbarA = a.BuildToolbar();
        auto& toolbarB = b.BuildToolbar();
        // Both managers need the controller file, because its editable entries for controllers 30
        // and 31 are what the assignments below fill in.
        a.LoadControllerFile();
        b.LoadControllerFile();
        // A remembers its configuration for the controller; then B saves one of its own, with
        // an assignment of the hardware controller's configuration.
        toolbarA.BuildConfigMenu();
        // This also writes the user file, so B's save comes on top of A's and A then works from an
        // older state than the one on disk. An item that wrote A's state as it stood would drop
        // "Studio" and B's controller assignment.
        toolbarA.RunMenuItem(CorvellToolbarMidiConfig::kSetDefault);
        ASSERT_TRUE(b.mMidi.SetMIDICCAssigned(12, 30, 0, true));
        b.SaveAs(toolbarB, "Studio");
        // A has an assignment of its own not saved yet.
        ASSERT_TRUE(a.mMidi.SetMIDICCAssigned(13, 31, 0, true));

        toolbarA.BuildConfigMenu();
        toolbarA.RunMenuItem(c.item);
        // Only the delete asks; the other two items act at once.
        if (c.item == CorvellToolbarMidiConfig::kDelete)
            a.Answer(1);

        // A new manager knows only what it loads, so these checks read what reached the disk and
        // not what A or B hold in memory.
        MidiConfigManager fresh;
        ASSERT_TRUE(fresh.LoadAllMIDIConfigs(false));
        EXPECT_TRUE(fresh.HasConfig({ "Studio", false })) << "B's configuration stays";
        EXPECT_EQ(fresh.HasConfig({ "Mine", false }), c.mineListed);
        // Deleting "Mine" also clears it as the remembered configuration, so the name is empty in
        // that case as well as after a reset.
        EXPECT_EQ(fresh.GetControllerDefaultConfigNames()[MidiConfigManager::GetControllerIndex("Marvox")], c.remembered);
        EXPECT_EQ(b.Current(), "Studio");

        MidiConfigManager hardware;
        const std::string factoryControllers = (a.mFolder / "controllers.prefmidi.xml").string();
        // The factory controller file goes first and the user's is laid over it, so the values
        // below come from the user's file, since the factory entries have no parameter.
        ASSERT_TRUE(hardware.LoadFallbackMIDIConfigs(factoryControllers, {}, false));
        ASSERT_TRUE(hardware.LoadFallbackMIDIConfigs(MidiConfigManager::GetUserControllerConfigPath(), {}, true));
        EXPECT_EQ(hardware.GetConfig(true).GetParamId(30, 0), 12) << "B's controller assignment stays";
        EXPECT_EQ(hardware.GetConfig(true).GetParamId(31, 0), 13) << "A's own is saved with it";
        EXPECT_EQ(a.mMidi.GetConfig(true).GetParamId(30, 0), 12) << "A follows the file";
        EXPECT_EQ(a.mMidi.GetConfig(true).GetParamId(31, 0), 13);
    }
}

TEST(CorvellToolbarMidiConfigSave, ASaveThatWritesNothingKeepsTheUnsavedMark)
{
    ToolbarView view;
    auto& toolbar = view.BuildToolbar();
    view.mMidi.SetMIDICCAssigned(8, 9, 0, false);
    toolbar.RefreshConfigName();
    ASSERT_EQ(view.Label(), "Mine*");
    // A folder where the user file goes makes the write fail.
    std::filesystem::create_directories(MidiConfigManager::GetUserConfigPath());
    toolbar.BuildConfigMenu();
    toolbar.RunMenuItem(CorvellToolbarMidiConfig::kSave);
    EXPECT_EQ(view.Label(), "Mine*");
    // The flag is checked as well as the label: if it were cleared, Save would be disabled and the
    // change lost without a word.
    EXPECT_TRUE(view.mMidi.GetConfig(false).modified);

    // Save As keeps the new configuration selected, and unsaved.
    view.SaveAs(toolbar, "New");
    EXPECT_EQ(view.Current(), "New");
    EXPECT_EQ(view.Label(), "New*");

    // Removes the folder, so the same save can now succeed and take the star away. "New" was never
    // written before, only kept in memory.
    ToolbarView::ForgetUserFiles();
    toolbar.RunMenuItem(CorvellToolbarMidiConfig::kSave);
    EXPECT_EQ(view.Label(), "New");
}

TEST(CorvellToolbarMidiConfigFiles, AFailedExportKeepsTheFileThatWasThere)
{
    ToolbarView view;
    auto& toolbar = view.BuildToolbar();
    const auto path = view.mFolder / "Keep.kmidi";
    // Known contents to compare with: a failed export must not empty, shorten or delete the file
    // it was going to replace.
    std::ofstream(path) << "kept";
    view.mMidi.mFailExports = true;
    view.mChooser.mAnswer = { path.string() };
    // Created before the export, so the error is logged while the capture is in place.
    LogCapture log({ "gui error" });
    toolbar.RunMenuItem(CorvellToolbarMidiConfig::kExport);
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    EXPECT_EQ(text.str(), "kept");
    EXPECT_TRUE(log.HasLine("gui", "error", "Cannot export the MIDI config to " + path.string()));
}

TEST(CorvellToolbarMidiConfigFiles, WithoutAnExtensionTheDialogsOfferEveryFile)
{
    ToolbarView view;
    std::string toolbarXml = kToolbar;
    // The 18 characters are the leading space, the attribute name, the equals sign and the quoted
    // value. A change to the extension in kToolbar has to be repeated here.
    toolbarXml.replace(toolbarXml.find(R"( extension="kmidi")"), 18, "");
    auto& toolbar = view.BuildToolbar(toolbarXml);
    // No answer is set for the chooser; only the requests it records matter, one for each dialog.
    toolbar.RunMenuItem(CorvellToolbarMidiConfig::kImport);
    toolbar.RunMenuItem(CorvellToolbarMidiConfig::kExport);
    ASSERT_EQ(view.mChooser.mRequests.size(), 2u);
    EXPECT_EQ(view.mChooser.mRequests[0].mPatterns, "*");
    EXPECT_EQ(view.mChooser.mRequests[1].mPatterns, "*");
}

TEST(CorvellToolbarMidiConfigSignals, TheFaderShowsUnlessTheControllerHasNone)
{
    struct Case
    {
        const char* mController;
        const char* mExpected;
    };
    const std::vector<Case> cases = { { "Vennet", "ShowHideFader(0)" },
                                      { "Quillo mkII", "ShowHideFader(0)" },
                                      { "Marvox", "ShowHideFader(1)" } };
    // One toolbar serves all three cases, so the signal has to follow each change of controller
    // and not only the first build.
    ToolbarView view;
    auto& toolbar = view.BuildToolbar();
    for (const Case& c : cases)
    {
        MidiAssignmentConfig config;
        config.SetName(c.mController);
        config.factory = true;
        view.mMidi.AddConfig({ c.mController, true }, config, true);
        // A new recorder for each case, connected after the configuration is added and before the
        // controller is selected. The comparison with a one-entry list therefore shows that the
        // selection sends exactly one signal, with 0 to hide the fader and 1 to show it.
        SignalRecorder recorder(toolbar, { "ShowHideFader" });
        view.mMidi.SelectControllerConfig(c.mController);
        EXPECT_EQ(recorder.Take(), (Strings { c.mExpected })) << c.mController;
    }
}

} // namespace
