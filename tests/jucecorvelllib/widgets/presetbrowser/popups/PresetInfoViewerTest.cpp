// The preset info viewer over a real database: its build errors, one preset and a selection of
// three shown and saved (differing fields, characteristics handed over only when a set recorded a
// change), names the model refuses, the delete question and the sound-design keys.

#include "tests/jucecorvelllib/widgets/presetbrowser/popups/PopupsTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"

#include "jucecorvelllib/src/PresetBrowser/PresetEditTarget.h"
#include "jucecorvelllib/src/dialogs/MessagePopup.h"
#include "jucecorvelllib/src/widgets/buttons/EditableButton.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/SmartFilledComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/popups/BrowserCombobox.h"
#include "jucecorvelllib/src/widgets/presetbrowser/popups/PresetInfoViewer.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace KeystrandTest
{
namespace
{

using Corvell::JuceCorvellLib::BrowserCombobox;
using Corvell::JuceCorvellLib::CharacteristicsByType;
using Corvell::JuceCorvellLib::MessagePopup;
using Corvell::JuceCorvellLib::PresetEditTarget;
using Corvell::JuceCorvellLib::PresetInfoViewer;
using Corvell::JuceCorvellLib::SimpleFilledComponent;
using Corvell::JuceCorvellLib::SmartFilledComponent;
using Corvell::JuceCorvellLib::TextBox;
using Strings = std::vector<std::string>;

/** The viewer, its three sets and the message popup; `leftOut` names one child to leave out. */
std::string ViewerXml(const std::string& leftOut = {})
{
    // The viewer is 400 high; the three sets are placed below it.
    std::string xml = R"(<preset-viewer title="PresetInfoViewer" x="0" y="0" w="600" h="400">)";
    PopupChildrenXml children {xml, leftOut};
    const auto add = [&](const std::string& name, const std::string& element) { children.Add(name, element); };
    const auto box = [&](const std::string& name, int y) { children.Box(name, y); };
    const auto combo = [&](const std::string& name, const char* items, int y) { children.Combo(name, items, y); };
    add("preset_viewer_characteristics",
        R"(<smartfilledcomponent title="preset_viewer_characteristics" x="10" y="300" w="580" h="40" item-h="30")"
        R"( elem-by-row="6" padding="5"/>)");
    box("Preset Name Editor", 10);
    box("Preset Sound Designer Editor", 50);
    box("Preset Artist Editor", 90);
    combo("Preset Type Selector", "Types", 130);
    combo("Preset Pack Selector", "Packs", 170);
    box("Preset Comments Editor", 210);
    // The viewer is closed here, so the sets and the message popup are its siblings and not its
    // children. The popup therefore stays when a test removes the viewer.
    xml += "</preset-viewer>";
    int y = 410;
    for (const char* set : { "Characteristics Set Styles", "Characteristics Set Genres",
                             "Characteristics Set Characteristics" })
    {
        add(set, std::string("<smartfilledcomponent title=\"") + set + "\" x=\"0\" y=\"" + std::to_string(y)
                     + "\" w=\"800\" h=\"60\" item-h=\"25\" elem-by-row=\"8\" padding=\"2\"/>");
        // Gives 410, 470 and 530. The last set ends at 590, inside the 600 high root.
        y += 60;
    }
    add("MessagePopup", R"(<message-popup title="MessagePopup" x="0" y="0" w="400" h="300" hide="1">)"
                        R"(<label title="MessagePopup Title" x="0" y="10" w="400" h="30"/>)"
                        R"(<label title="MessagePopup Message" x="20" y="60" w="360" h="100"/>)"
                        R"(<button title="MessagePopup Buttons 1" x="20" y="250" w="100" h="30"/>)"
                        R"(<button title="MessagePopup Buttons 2" x="150" y="250" w="100" h="30"/>)"
                        R"(<button title="MessagePopup Buttons 3" x="280" y="250" w="100" h="30"/>)"
                        "</message-popup>");
    return xml;
}

class PresetInfoViewerTest : public PresetPopupsTest
{
protected:
    void SetUp() override
    {
        // The base creates the controller and fills `mBrowser`, so it must run before the next
        // line.
        PresetPopupsTest::SetUp();
        mBrowser->setBrowserComponent(&mView);
    }
    // The controller goes with the manager in the base's TearDown, before the view.

    PresetBrowserModel& TheModel() { return *mBrowser->GetModel(); }
    // Finds a preset's place in the current result list, taking the first match. A name that is
    // not listed marks the test as failed and gives -1, but the test runs on.
    std::int32_t Row(const std::string& name)
    {
        for (size_t i = 0; i < TheModel().results.size(); ++i)
            if (TheModel().results[i].mName == name)
                return static_cast<std::int32_t>(i);
        ADD_FAILURE() << name << " is not listed";
        return -1;
    }
    std::string Key(const fs::path& path) { return TheModel().GetPresetKeyFromPath(path.string()); }

    /** Selects the named presets of the result list (one: it is also the current preset). */
    void Select(const Strings& names, const std::string& bank, bool factory = false)
    {
        mView.selected.clear();
        for (const std::string& name : names)
            mView.selected.push_back(Row(name));
        // The view and the model both have to hold the same rows. A viewer that already exists
        // needs UpdateInfo after this to show the new selection.
        TheModel().selectedIndices = mView.selected;
        // With several names, the manager's current preset and the current path keep whatever they
        // held before.
        if (names.size() == 1)
        {
            mManager.current = MakePreset({ bank, names.front(), factory });
            TheModel().currentPresetPath = PresetPath(bank, names.front(), factory).string();
        }
    }

    // Rebuilds the whole view each time, so a viewer, set or popup from an earlier call is gone.
    // Select comes first in the tests, since a viewer fills its fields from the selection when it
    // is built.
    PresetInfoViewer& BuildViewer()
    {
        const auto built = Build(ViewerXml());
        EXPECT_FALSE(built.Failed()) << built.mError;
        return Get<PresetInfoViewer>("PresetInfoViewer");
    }
    MessagePopup& Message() { return Get<MessagePopup>("MessagePopup"); }
    // Gives an empty text while the popup is hidden, so comparing with "" checks that no message
    // is shown. MessageText does not look at visibility.
    std::string MessageTitle() { return Message().isVisible() ? Message().mTitle->GetText() : std::string(); }
    std::string MessageText() { return Message().mMessage->GetText(); }

    // `label` is the short name the viewer files the set under, such as "Styles", and not the
    // component's title "Characteristics Set Styles". An unknown label throws, which fails the
    // test.
    SmartFilledComponent& Set(PresetInfoViewer& viewer, const std::string& label)
    {
        for (const auto& [name, set] : viewer.GetSets())
            if (name == label)
                return *set;
        throw std::runtime_error("no set " + label);
    }
    // Reads one preset's stored characteristics through the controller and not through the
    // viewer's fields, so it shows what a save really left. A type without any gives an empty
    // list, because `all[type]` creates it.
    Strings Characteristics(const fs::path& path, const std::string& type)
    {
        PresetEditTarget target { mBrowser, {} };
        target.summary.keys = { Key(path) };
        CharacteristicsByType all;
        target.ReadCharacteristics(all, 0);
        return all[type];
    }
    Strings Files()
    {
        Strings files;
        // Folders are listed as well as files, so a stray empty bank folder would also show. Only
        // names are compared, not contents.
        for (const auto& entry : fs::recursive_directory_iterator(InstrumentFolder()))
            files.push_back(fs::relative(entry.path(), InstrumentFolder()).string());
        // The directory iterator promises no order, so two listings are comparable only once
        // sorted.
        std::sort(files.begin(), files.end());
        return files;
    }
    /** Presses entry `index` of `list` as a click does. */
    static void Press(SimpleFilledComponent& list, std::size_t index)
    {
        Corvell::JuceCorvellLib::EditableButton& entry = *list.GetEntry(index);
        const juce::MouseEvent plain = MouseAt(entry, 2.0f, 2.0f);
        // Copies the plain event but adds the left button, a click count of 1 and no drag, so that
        // the entry takes it as a real click.
        const juce::MouseEvent event(plain.source, plain.position,
                                     juce::ModifierKeys().withFlags(juce::ModifierKeys::leftButtonModifier),
                                     plain.pressure, plain.orientation, plain.rotation, plain.tiltX, plain.tiltY,
                                     &entry, &entry, plain.eventTime, plain.mouseDownPosition, plain.mouseDownTime, 1,
                                     false);
        // A click is a press and a release, so both are sent to the entry.
        entry.mouseDown(event);
        entry.mouseUp(event);
    }
};

TEST_F(PresetInfoViewerTest, MissingChildrenAreNamed)
{
    struct Case
    {
        std::string leftOut;
        std::string error;
    };
    const Case cases[] = {
        { "preset_viewer_characteristics", "Mandatory component preset_viewer_characteristics for the characteristics not found" },
        { "Preset Name Editor", "Mandatory component Preset Name Editor not found" },
        { "Preset Comments Editor", "Mandatory component Preset Comments Editor not found" },
        { "Preset Sound Designer Editor", "Mandatory component Preset Sound Designer Editor not found" },
        { "Preset Type Selector", "Mandatory component Preset Type Selector not found" },
        { "Preset Pack Selector", "Mandatory component Preset Pack Selector not found" },
        { "Characteristics Set Genres", "Characteristics Set Genres" },
        { "MessagePopup", "MessagePopup" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.leftOut);
        const auto built = Build(ViewerXml(c.leftOut));
        ASSERT_TRUE(built.Failed());
        // The error only has to contain the text. For the last two rows, naming the missing
        // component is enough.
        EXPECT_NE(built.mError.find(c.error), std::string::npos) << built.mError;
    }
    // The artist editor is optional.
    EXPECT_FALSE(Build(ViewerXml("Preset Artist Editor")).Failed());
    // Without a browser controller the viewer cannot be built.
    EXPECT_TRUE(Build(ViewerXml(), false).Failed());
}

TEST_F(PresetInfoViewerTest, OnePresetIsShownAndItsTrimmedNameSaved)
{
    // The selection is made before the build, and the fields checked next are already filled
    // without a call to UpdateInfo.
    Select({ "U Mine 1" }, "Mine");
    auto& viewer = BuildViewer();
    EXPECT_EQ(viewer.mNameEditor->GetText(), "U Mine 1");
    EXPECT_EQ(viewer.mSoundDesignerEditor->GetText(), "Tester");
    EXPECT_EQ(viewer.mPackSelector->GetTextBox()->GetText(), "Mine");
    EXPECT_EQ(viewer.mTypeSelector->GetTextBox()->GetText(), "Keys");
    EXPECT_EQ(viewer.mNameEditor->GetEmptyText(), "");
    ASSERT_EQ(viewer.GetEditInfo().keys, Strings { Key(PresetPath("Mine", "U Mine 1", false)) });
    EXPECT_TRUE(viewer.IsEditable());
    EXPECT_TRUE(viewer.mNameEditor->isEnabled());

    // The outer spaces and the asterisk are gone once the name is saved: "  Fresh*  " ends up as
    // "Fresh".
    viewer.mNameEditor->SetText("  Fresh*  ");
    viewer.mCommentsEditor->SetText("bright");
    ASSERT_TRUE(viewer.SaveChanges());
    EXPECT_EQ(MessageTitle(), "");
    // Changing the name moves the file: the new path must exist and the old one must not.
    const fs::path renamed = PresetPath("Mine", "Fresh", false);
    ASSERT_TRUE(fs::exists(renamed));
    EXPECT_FALSE(fs::exists(PresetPath("Mine", "U Mine 1", false)));
    PresetData stored;
    ASSERT_TRUE(PresetData::ReadPresetFile(renamed.string(), stored, 0));
    // The name is also stored inside the file, so it has to change there as well as in the path.
    EXPECT_EQ(stored.mId.mName, "Fresh");
    EXPECT_EQ(stored.mId.mComment, "bright");
    // The viewer's record of what it shows must follow the new name, since the next edit starts
    // from it.
    EXPECT_EQ(viewer.GetEditInfo().name, "Fresh");
}

TEST_F(PresetInfoViewerTest, AValueTheEditReplacedAndNoPresetUsesLeavesTheDatabase)
{
    Select({ "U Mine 1" }, "Mine");
    auto& viewer = BuildViewer();
    // Counts the rows with this name, so 0 means it was removed and 1 that it is stored once.
    const auto designers = [this](const std::string& name) {
        return TheModel().GetDatabase().QueryInt("SELECT COUNT(*) FROM Sound_Designers WHERE name = ?", { name });
    };
    viewer.mSoundDesignerEditor->SetText("Solo A");
    ASSERT_TRUE(viewer.SaveChanges());
    EXPECT_EQ(designers("Solo A"), 1);
    viewer.mSoundDesignerEditor->SetText("Solo B");
    ASSERT_TRUE(viewer.SaveChanges());
    // "Solo A" was used by this preset alone, so replacing it leaves no user and its row goes.
    // "Tester" is replaced too, but other presets still use it.
    EXPECT_EQ(designers("Solo A"), 0);
    EXPECT_EQ(designers("Solo B"), 1);
    EXPECT_EQ(designers("Tester"), 1) << "still used by the other presets";
}

TEST_F(PresetInfoViewerTest, DotNamesAreRefusedByTheModelCheckAndNothingIsWritten)
{
    struct Case
    {
        std::string what;
        std::string name;
        std::string bank;
        bool several;
    };
    // "." and ".." mean the current and the parent folder in a path, so a preset or bank with such
    // a name would point somewhere other than its own folder.
    const Case cases[] = {
        { "name .", ".", "Mine", false },
        { "name ..", "..", "Mine", false },
        { "bank .", "U Mine 1", ".", false },
        { "bank ..", "U Mine 1", "..", false },
        { "bank .. for three", "", "..", true },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.several)
            Select({ "U Mine 0", "U Mine 1", "U Mine 2" }, "Mine");
        else
            Select({ "U Mine 1" }, "Mine");
        auto& viewer = BuildViewer();
        // Listed before the edit, so any file or folder that is added, moved or removed by the
        // refused save shows up in the comparison.
        const Strings before = Files();
        // Copied before the fields are changed, so it keeps the stored values that the check
        // compares the edit with.
        const auto shown = viewer.GetEditInfo();
        viewer.mNameEditor->SetText(c.name);
        viewer.mPackSelector->SetText(c.bank);

        // The text the controller's own check gives for the same edit.
        Corvell::JuceCorvellLib::PresetEditInfo edited = shown;
        // Builds by hand the edit that the two typed texts stand for. For three presets the name
        // stays empty, just as the viewer leaves it.
        edited.name = c.name;
        edited.bankName = c.bank;
        std::string expected;
        // The check must refuse the edit, and it also fills `expected`. The test thus compares the
        // popup with the controller's own words and needs no copy of them.
        ASSERT_FALSE(mBrowser->CheckPresetInfoEdit(edited, shown, expected));

        EXPECT_FALSE(viewer.SaveChanges());
        EXPECT_EQ(MessageTitle(), "Operation canceled");
        EXPECT_EQ(MessageText(), expected);
        EXPECT_EQ(Files(), before);
        // The stored record is shown again.
        EXPECT_EQ(viewer.mPackSelector->GetTextBox()->GetText(), "Mine");
        Message().CloseComponent();
    }
}

TEST_F(PresetInfoViewerTest, ThreePresetsSavedWithTheNameLeftEmptyKeepTheirNamesAndGetTheComment)
{
    // Differing comments: the field is left empty and each keeps its own unless one is typed.
    for (int i = 0; i < 3; ++i)
    {
        const fs::path path = PresetPath("Mine", "U Mine " + std::to_string(i), false);
        PresetData preset;
        ASSERT_TRUE(PresetData::ReadPresetFile(path.string(), preset, 0));
        // Gives the comments "own 0", "own 1" and "own 2", so that the three presets differ in
        // this field.
        preset.mId.mComment = "own " + std::to_string(i);
        ASSERT_TRUE(PresetData::WritePresetFile(path.string(), preset));
        // The file and the database are separate stores. Writing the file alone would leave the
        // old comment in the model's record.
        TheModel().AddOrUpdatePreset(preset.mId, path.string(), 1);
    }
    Select({ "U Mine 0", "U Mine 1", "U Mine 2" }, "Mine");
    auto& viewer = BuildViewer();
    EXPECT_EQ(viewer.GetShownPresetNames().size(), 3u);
    // Only the name's placeholder carries the count; the other fields get the plain text.
    EXPECT_EQ(viewer.mNameEditor->GetEmptyText(), "Multiple Selection (3)");
    // The placeholder is set on these fields whether or not the values differ: the pack selector
    // has it too, although it shows the common bank "Mine".
    for (TextBox* box : { viewer.mSoundDesignerEditor, viewer.mArtistEditor, viewer.mCommentsEditor,
                          viewer.mTypeSelector->GetTextBox(), viewer.mPackSelector->GetTextBox() })
        EXPECT_EQ(box->GetEmptyText(), "Multiple Selection");
    EXPECT_EQ(viewer.mNameEditor->GetText(), "");
    EXPECT_EQ(viewer.mCommentsEditor->GetText(), "");
    // An empty field alone could also mean an empty value. The mixed flags tell that the presets
    // disagree, so that saving can leave each one's own value alone.
    EXPECT_TRUE(viewer.GetEditInfo().IsMixed(Corvell::JuceCorvellLib::PresetEditInfo::kMixedName));
    EXPECT_TRUE(viewer.GetEditInfo().IsMixed(Corvell::JuceCorvellLib::PresetEditInfo::kMixedComment));
    EXPECT_EQ(viewer.mPackSelector->GetTextBox()->GetText(), "Mine");
    // One name cannot serve three presets, so the field is closed while several are selected.
    EXPECT_FALSE(viewer.mNameEditor->isEnabled());

    // A sound designer typed for all, the comments left empty: each keeps its own.
    viewer.mSoundDesignerEditor->SetText("Someone");
    ASSERT_TRUE(viewer.SaveChanges());
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        PresetData stored;
        ASSERT_TRUE(PresetData::ReadPresetFile(PresetPath("Mine", "U Mine " + std::to_string(i), false).string(),
                                               stored, 0));
        // The name field was empty when saving, which must not be written as an empty name.
        EXPECT_EQ(stored.mId.mName, "U Mine " + std::to_string(i));
        EXPECT_EQ(stored.mId.mSoundDesigner, "Someone");
        // The comments field was left empty and mixed, so each preset keeps its own text.
        EXPECT_EQ(stored.mId.mComment, "own " + std::to_string(i));
    }

    // Now the comment is typed and the name still left empty.
    Select({ "U Mine 0", "U Mine 1", "U Mine 2" }, "Mine");
    // The viewer is reused here and not rebuilt, so it has to be told to read the selection again.
    viewer.UpdateInfo();
    viewer.mCommentsEditor->SetText("shared note");
    ASSERT_TRUE(viewer.SaveChanges());
    EXPECT_EQ(MessageTitle(), "");
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const fs::path path = PresetPath("Mine", "U Mine " + std::to_string(i), false);
        PresetData stored;
        ASSERT_TRUE(PresetData::ReadPresetFile(path.string(), stored, 0));
        // The comment typed for all now replaces "own 0" to "own 2", while the names are again
        // kept and the sound designer from the first save is still there.
        EXPECT_EQ(stored.mId.mName, "U Mine " + std::to_string(i));
        EXPECT_EQ(stored.mId.mComment, "shared note");
        EXPECT_EQ(stored.mId.mSoundDesigner, "Someone");
    }
}

TEST_F(PresetInfoViewerTest, SeveralPresetsGetTheToggledAndTypedCharacteristicsOnly)
{
    // U Mine 0 has "Dark" already; the others have none.
    const fs::path first = PresetPath("Mine", "U Mine 0", false);
    PresetData own;
    ASSERT_TRUE(PresetData::ReadPresetFile(first.string(), own, 0));
    // Only the first preset gets this value. It sits in a type the test never edits, so it shows
    // whether a save disturbs what was not touched.
    own.mId.mCharacteristics["Genres"] = { "Dark" };
    ASSERT_TRUE(PresetData::WritePresetFile(first.string(), own));
    TheModel().AddOrUpdatePreset(own.mId, first.string(), 1);
    // Makes sure that the starting state reached the database; without it the later checks would
    // prove nothing.
    ASSERT_EQ(Characteristics(first, "Genres"), Strings { "Dark" });

    Select({ "U Mine 0", "U Mine 1", "U Mine 2" }, "Mine");
    auto& viewer = BuildViewer();
    SmartFilledComponent& styles = Set(viewer, "Styles");
    // A copy, because the vocabulary gains a name further down while this one must stay as it was.
    const Strings vocabulary = viewer.GetVocabulary().at("Styles");
    // The last name is the add entry and not a real style, so two names are needed to have one to
    // toggle.
    ASSERT_GE(vocabulary.size(), 2u);
    EXPECT_EQ(vocabulary.back(), SimpleFilledComponent::kAddEntryText);
    EXPECT_EQ(styles.GetNames(), vocabulary);

    // Nothing toggled: the characteristics stay as each preset has them.
    viewer.mCommentsEditor->SetText("c");
    // The comment changes but no set recorded a change, so no characteristics are handed over.
    // Writing the sets' state instead would give all three presets the same ones.
    ASSERT_TRUE(viewer.SaveChanges());
    EXPECT_EQ(Characteristics(first, "Genres"), Strings { "Dark" });
    EXPECT_TRUE(Characteristics(PresetPath("Mine", "U Mine 1", false), "Genres").empty());

    // A style toggled, then a new one typed into the add entry: both reach every preset.
    Select({ "U Mine 0", "U Mine 1", "U Mine 2" }, "Mine");
    viewer.UpdateInfo();
    const std::string toggled = vocabulary.front();
    // Entry 0 is the first name of the vocabulary, the one kept in `toggled`.
    Press(styles, 0);
    ASSERT_EQ(styles.GetChangeRecords().size(), 1u);
    // The add entry is the last one: with 10 names its index is 9.
    const std::size_t addEntry = styles.GetNames().size() - 1;
    // Follows the steps of typing a new name: the add entry is renamed first, then the name is
    // added to the set.
    styles.RenameEntry(static_cast<std::int32_t>(addEntry), "Velvet");
    styles.AddName("Velvet");
    using R = SimpleFilledComponent::ChangeRecord;
    // The records keep the order of the changes, each with the new state. Saving works from these
    // records, so the typed name needs one just like the pressed entry.
    EXPECT_EQ(styles.GetChangeRecords(), (std::vector<R> { { toggled, true }, { "Velvet", true } }));
    ASSERT_TRUE(viewer.SaveChanges());
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const fs::path path = PresetPath("Mine", "U Mine " + std::to_string(i), false);
        const Strings got = Characteristics(path, "Styles");
        // Searched for and not compared as a whole list, since only the presence of the two names
        // matters here.
        EXPECT_NE(std::find(got.begin(), got.end(), toggled), got.end());
        EXPECT_NE(std::find(got.begin(), got.end(), "Velvet"), got.end());
    }
    // The change in Styles must not clear Genres, a type with no recorded change.
    EXPECT_EQ(Characteristics(first, "Genres"), Strings { "Dark" });
    // The typed name is in the vocabulary from then on.
    const Strings reloaded = viewer.GetVocabulary().at("Styles");
    // Read from the viewer again, since the earlier copy cannot contain the new name.
    EXPECT_NE(std::find(reloaded.begin(), reloaded.end(), "Velvet"), reloaded.end());
}

TEST_F(PresetInfoViewerTest, TheDeleteQuestionCountsThePresetsAndFactoryPresetsAreRefused)
{
    struct Case
    {
        Strings names;
        std::string bank;
        bool factory;
        std::string message;
    };
    // Covers the singular and the plural wording, then a factory preset, which gets a refusal
    // under the same title in place of the question.
    const Case cases[] = {
        { { "U Mine 1" }, "Mine", false, "Are you sure you want to delete 1 preset?" },
        { { "U Mine 0", "U Mine 1" }, "Mine", false, "Are you sure you want to delete 2 presets?" },
        { { "F Grand 1" }, "Grand", true, "You are not allowed to delete the selected presets" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        Select(c.names, c.bank, c.factory);
        auto& viewer = BuildViewer();
        viewer.DeletePresets();
        EXPECT_EQ(MessageTitle(), "Delete Presets");
        EXPECT_EQ(MessageText(), c.message);
        // Closed without pressing a button, so nothing is deleted and "U Mine 1" is still there
        // for the second row.
        Message().CloseComponent();
    }
    // Ok deletes the selected preset.
    Select({ "U Mine 2" }, "Mine");
    auto& viewer = BuildViewer();
    viewer.DeletePresets();
    // Button 0 is the Ok button. The deletion runs from this click; DeletePresets itself only
    // asks.
    Message().OnClicked(Message().mButtons[0].mButton);
    EXPECT_FALSE(fs::exists(PresetPath("Mine", "U Mine 2", false)));
}

TEST_F(PresetInfoViewerTest, TheDeleteQuestionOutlivingItsViewerDeletesNothing)
{
    Select({ "U Mine 1" }, "Mine");
    // The viewer is used in this one statement only, so no reference to it is left when it is
    // destroyed below.
    BuildViewer().DeletePresets();
    ASSERT_EQ(MessageTitle(), "Delete Presets");
    // ReleaseChild hands over the ownership, and the reset destroys the viewer. The popup is a
    // sibling in the root, so its question stays open.
    mViewRoot->ReleaseChild("PresetInfoViewer").reset();
    // The answer now comes for a viewer that no longer exists, so it must neither reach that
    // viewer nor delete the file.
    Message().OnClicked(Message().mButtons[0].mButton);
    EXPECT_TRUE(fs::exists(PresetPath("Mine", "U Mine 1", false)));
}

TEST_F(PresetInfoViewerTest, KeysActOnlyInSoundDesignModeAndShortNamesForKey66)
{
    Select({ "U Mine 1" }, "Mine");
    auto& viewer = BuildViewer();
    viewer.setVisible(true);
    for (const char key : { 'q', 'z', 'd' })
        EXPECT_FALSE(viewer.keyPressed(juce::KeyPress(key, {}, key)));
    // The keys must be neither used nor passed on: the manager was asked for nothing.
    EXPECT_TRUE(mManager.requests.empty());
    mManager.soundDesign = true;
    EXPECT_TRUE(viewer.keyPressed(juce::KeyPress('q', {}, 'q')));

    // Longer than every limit below, so the size that comes back is the limit itself: 32 for the
    // name at first, then 13, and 20 for the pack.
    const std::string typed(40, 'n');
    EXPECT_EQ(viewer.mNameEditor->FilterInputText(typed, viewer.mNameEditor->GetDataType()).size(), 32u);
    mManager.soundDesign = false;
    mManager.current.mId.mInstrumentKey = 66;
    // With no selected row and no current path, the manager's current preset, whose instrument key
    // was just changed, is the one left to read.
    mView.selected.clear();
    TheModel().currentPresetPath.clear();
    // The shorter limit is checked only after this update, since the field was set up for the
    // earlier key.
    viewer.UpdateInfo();
    viewer.SetEditable(true);
    EXPECT_EQ(viewer.mNameEditor->FilterInputText(typed, viewer.mNameEditor->GetDataType()).size(), 13u);
    TextBox& pack = *viewer.mPackSelector->GetTextBox();
    EXPECT_EQ(pack.FilterInputText(typed, pack.GetDataType()).size(), 20u);
}

TEST_F(PresetInfoViewerTest, SlotsAndSignalsAreRegistered)
{
    Select({ "U Mine 1" }, "Mine");
    auto& viewer = BuildViewer();
    // Slots are found by these exact strings, so renaming one breaks whatever connects to it by
    // name without any compile error.
    for (const char* slot : { "UpdateInfo", "component-event", "SaveChanges", "SavePreset", "SaveAndLoadNextPreset",
                              "ToggleEdit", "delete-preset", "AddOrRemoveCharacteristicsView",
                              "AddOrRemoveCharacteristicsSet", "ReloadAllCharacs" })
        EXPECT_TRUE(viewer.HasSlot(slot)) << slot;
    SignalRecorder signals(viewer, { "Save", "DisableEdit" });
    // Making the viewer read-only sends "DisableEdit", and SavePreset then sends "Save". The
    // recorder keeps the order, so swapping these two calls would fail the check.
    viewer.SetEditable(false);
    viewer.SavePreset(1);
    EXPECT_EQ(signals.Take(), (Strings { "DisableEdit()", "Save()" }));
    // Read-only also closes the fields themselves, and they stay closed after the save.
    EXPECT_FALSE(viewer.mCommentsEditor->isEnabled());
}

} // namespace
} // namespace KeystrandTest
