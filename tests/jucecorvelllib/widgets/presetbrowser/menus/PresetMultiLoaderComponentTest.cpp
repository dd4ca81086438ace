// The multi-loader built from its tag over a real database: its attributes and build errors,
// grouping by name and the state it sends, group stepping and the Single buttons, the assign
// menu with its renames through the product's undo history, loading into a group, stepping a
// voice's presets, reset, save and rename, and group operations before the first refresh.

#include "tests/jucecorvelllib/widgets/presetbrowser/menus/MultiLoaderFixture.h"

#include "tests/jucecorvelllib/DeclarativeUI/BuildOutcomes.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedMenuRunner.h"

#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/dialogs/IMessagePopup.h"
#include "jucecorvelllib/src/widgets/presetbrowser/popups/PresetSavePopup.h"

#include <gtest/gtest.h>

namespace KeystrandTest
{
namespace
{

using Corvell::JuceCorvellLib::IMessagePopup;
using Corvell::JuceCorvellLib::MultiLoaderConfig;
using Corvell::JuceCorvellLib::PresetPopupMenu;
using Corvell::JuceCorvellLib::DeclarativeUI::MenuRunner;
using Lines = std::vector<std::string>;

// SingleWasReset is recorded as well, so that a refresh that sent it by mistake would break the
// exact comparison.
const Lines kSignals { "Children_State_Changed", "CurrentGroupChanged_PresetName", "CurrentGroupChanged_Id",
                       "SingleWasReset" };

// Changes the first occurrence only. When `from` is absent, find() returns npos and replace()
// throws, so a test cannot go on with unchanged XML after the fixture's text has been edited.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    text.replace(text.find(from), from.size(), to);
    return text;
}

// First the builds that succeed or fail, then what a successful build has wired up, then what
// destroying it undoes.
TEST_F(MultiLoaderTest, BuildReadsItsAttributesAndRequiresItsParts)
{
    const std::string popups = SavePopupXml() + MessagePopupXml();
    // The fields follow the order group, single, steps, save, reset; only the last is off.
    const VoiceControls noReset { true, true, true, true, false };
    // Each row pairs a view with its expected error, an empty one meaning success. The message
    // popup is needed only when a reset button exists, so no voices or no reset buttons will do
    // without it; the save popup is needed in both cases. 2147483648 is one more than a 32-bit int
    // holds and is refused. A preset loader with the wrong title and a button with the right title
    // give the same message.
    const BuildOutcome cases[] = {
        { MultiLoaderXml(2) + popups, "" },
        { MultiLoaderXml(0) + SavePopupXml(), "" },
        { MultiLoaderXml(2, "", noReset) + SavePopupXml(), "" },
        { R"(<presetmultiloader title="Voices" x="0" y="0" w="10" h="10"/>)" + popups, "nb-child" },
        { Replace(MultiLoaderXml(1), "nb-child=\"1\"", "nb-child=\"2147483648\""), "nb-child" },
        { Replace(MultiLoaderXml(2), "PresetMultiLoader_Preset_Single2", "Other") + popups,
          "The PresetLoaderComponent has not been defined - PresetMultiLoader_Preset_Single2" },
        { Replace(MultiLoaderXml(1), "<presetloader", "<button") + popups,
          "The PresetLoaderComponent has not been defined - PresetMultiLoader_Preset_Single1" },
        { MultiLoaderXml(2) + MessagePopupXml(), "Mandatory component PresetSavePopup not found." },
        { MultiLoaderXml(2) + SavePopupXml(),
          "[PresetMultiLoaderComponent] Mandatory component MessagePopup not found. Required if you have Reset "
          "buttons." },
        { MultiLoaderXml(2) + SavePopupXml() + R"(<button title="MessagePopup" x="0" y="0" w="10" h="10"/>)",
          "[PresetMultiLoaderComponent] Mandatory component MessagePopup has wrong type. Required if you have Reset "
          "buttons." },
    };
    // Build() returns only the error text, so it is wrapped in the result type that the shared
    // checker expects.
    ExpectBuildOutcomes(cases, [&](const std::string& xml) {
        Corvell::JuceCorvellLib::DeclarativeUI::ViewBuildResult result;
        result.mError = Build(xml);
        return result;
    });

    ASSERT_EQ(Build(MultiLoaderXml(2, R"(single-type="voice" reset-preset-name="Init")") + popups, 1), "");
    PresetMultiLoaderComponent& multi = Loader();
    EXPECT_EQ(multi.GetConfig().mVoiceCount, 2);
    EXPECT_EQ(multi.GetConfig().mSingleType, "voice");
    EXPECT_EQ(multi.GetConfig().mResetPresetName, "Init");
    EXPECT_EQ(multi.GetPartIndex(), 1);
    // The listener name is made from the title of the element.
    EXPECT_EQ(multi.GetListenerName(), "Voices_Listener");
    ASSERT_EQ(multi.GetVoices().size(), 2u);
    EXPECT_NE(multi.GetSavePopup(), nullptr);
    EXPECT_NE(multi.GetMessagePopup(), nullptr);
    for (const MultiLoaderVoice& voice : multi.GetVoices())
    {
        SCOPED_TRACE(voice.mIndex);
        EXPECT_NE(voice.mLoader, nullptr);
        for (SmartComponent* control : std::vector<SmartComponent*> { voice.mSingleButton, voice.mPreviousButton,
                                                                      voice.mNextButton, voice.mSaveButton,
                                                                      voice.mResetButton, voice.mGroupComponent })
        {
            ASSERT_NE(control, nullptr);
            // Clicks reach the multi-loader through listening: a control that is found but not
            // listened to would be visible and do nothing.
            EXPECT_TRUE(multi.GetListenedComponents().contains(control));
        }
    }
    const auto& table = multi.GetAttributesTable();
    EXPECT_EQ(table.GetName(), "presetmultiloader");
    for (const char* name : { "nb-child", "single-type", "reset-preset-name" })
        EXPECT_NE(table.FindEntry(name), nullptr) << name;
    // Converted while the component is alive, because after its destruction only the address may
    // still be compared.
    const IPresetManager::IListener* listener = &multi;
    EXPECT_TRUE(mManager.HasListener(const_cast<IPresetManager::IListener*>(listener)));
    mBuilder.reset();
    mRoot.DeleteAllChildren();
    // The destructor has to sign off, otherwise the manager would call into a deleted component at
    // its next notification.
    EXPECT_FALSE(mManager.HasListener(const_cast<IPresetManager::IListener*>(listener)));

    // The defaults, through the builder's constants.
    ASSERT_EQ(Build(Replace(MultiLoaderXml(1), "nb-child=\"1\"", "nb-child=\"3-2\"") + popups), "");
    // The count goes through the builder's arithmetic, so "3-2" is one voice and matches the
    // single set of children in the view.
    EXPECT_EQ(Loader().GetConfig().mVoiceCount, 1);
    EXPECT_EQ(Loader().GetConfig().mSingleType, "single");
    EXPECT_EQ(Loader().GetConfig().mResetPresetName, "");
}

// A refresh numbers the groups in the order in which their names first appear, and the first group
// becomes the current one.
TEST_F(MultiLoaderTest, VoicesOfTheSameNameShareAGroup)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> names;
        std::int32_t mode;
        bool groupDisplays;
        std::vector<int> groups;
        Lines signals;
    };
    // For Alpha, Alpha, beta, Echo the ids are 0, 0, 1, 2. Children_State_Changed carries the
    // voice index and 1 for a member of the edited group, while CurrentGroupChanged_Id counts from
    // 1. "alpha" and "Alpha" are different names. Without group displays equal names are not
    // joined, since each voice keeps a group of its own. In a single all voices have group 0, yet
    // only voice 0 is reported as active.
    const Case cases[] = {
        { "multi", { "Alpha", "Alpha", "beta", "Echo" }, eMode_Multi, true, { 0, 0, 1, 2 },
          { "Children_State_Changed(0,1)", "Children_State_Changed(1,1)", "Children_State_Changed(2,0)",
            "Children_State_Changed(3,0)", "CurrentGroupChanged_PresetName(Alpha)", "CurrentGroupChanged_Id(1)" } },
        { "names compare exactly", { "beta", "Alpha", "alpha", "beta" }, eMode_Multi, true, { 0, 1, 2, 0 },
          { "Children_State_Changed(0,1)", "Children_State_Changed(1,0)", "Children_State_Changed(2,0)",
            "Children_State_Changed(3,1)", "CurrentGroupChanged_PresetName(beta)", "CurrentGroupChanged_Id(1)" } },
        { "without group displays", { "Alpha", "Alpha", "beta", "beta" }, eMode_Multi, false, { 0, 1, 2, 3 },
          { "Children_State_Changed(0,1)", "Children_State_Changed(1,0)", "Children_State_Changed(2,0)",
            "Children_State_Changed(3,0)", "CurrentGroupChanged_PresetName(Alpha)", "CurrentGroupChanged_Id(1)" } },
        { "single", { "Alpha", "beta", "Echo", "Echo" }, eMode_Single, true, { 0, 0, 0, 0 },
          { "Children_State_Changed(0,1)", "Children_State_Changed(1,0)", "Children_State_Changed(2,0)",
            "Children_State_Changed(3,0)", "CurrentGroupChanged_PresetName(Alpha)", "CurrentGroupChanged_Id(1)" } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        VoiceControls controls;
        // The group display itself switches grouping on, so leaving it out of the view is the
        // condition under test.
        controls.group = c.groupDisplays;
        ASSERT_EQ(BuildLoader(4, "", controls), "");
        SignalRecorder signals(Loader(), kSignals);
        EditVoices(c.names, c.mode);
        // The loader was built on the previous preset; this call is the notification that makes it
        // read the new voices.
        Loader().OnPresetLoaded();
        EXPECT_EQ(signals.Take(), c.signals);
        std::vector<int> groups;
        for (const MultiLoaderVoice& voice : Loader().GetVoices())
            groups.push_back(voice.mGroupId);
        EXPECT_EQ(groups, c.groups);
        EXPECT_EQ(LoaderTexts(), c.names);
        if (c.groupDisplays)
        {
            std::string shown;
            for (int group : c.groups)
                shown += std::to_string(group + 1);
            // The displays count from 1: the ids 0, 0, 1, 2 are shown as "1123".
            EXPECT_EQ(ShownGroups(), shown);
        }
        for (const MultiLoaderVoice& voice : Loader().GetVoices())
        {
            EXPECT_TRUE(voice.mLoader->isEnabled());
            EXPECT_TRUE(voice.mNextButton->isVisible());
        }
    }

    // No voice records: every voice shows the edited preset, disabled, its buttons closed.
    EditVoices({});
    Loader().OnPresetLoaded();
    // With no children to name, the loaders fall back to the name of the edited preset itself.
    EXPECT_EQ(LoaderTexts(), Lines(4, "Edited"));
    for (const MultiLoaderVoice& voice : Loader().GetVoices())
    {
        EXPECT_FALSE(voice.mLoader->isEnabled());
        for (SmartComponent* control : std::vector<SmartComponent*> { voice.mPreviousButton, voice.mNextButton,
                                                                      voice.mSaveButton, voice.mResetButton,
                                                                      voice.mGroupComponent })
            EXPECT_FALSE(control->isVisible());
        // Single is the one button left, because it does not act on a voice's record.
        EXPECT_TRUE(voice.mSingleButton->isVisible());
    }
}

// A group counts as switched on while at least one of its voices has its Single button on. The
// default voices make group 1 of voices 0 and 1, group 2 of voice 2 and group 3 of voice 3.
TEST_F(MultiLoaderTest, GroupStepsAndSingleButtonsSkipSwitchedOffGroups)
{
    ASSERT_EQ(BuildLoader(), "");
    SignalRecorder signals(Loader(), { "CurrentGroupChanged_Id" });
    const auto single = [&](int voice) -> Button& { return *Voice(voice).mSingleButton; };
    // Setting the state is not a click: it announces nothing, as the first Take() below shows by
    // listing the six steps alone.
    for (int voice = 0; voice < 4; ++voice)
        single(voice).SetToggleState(true);
    const auto step = [&](const char* slot) { CallSlot<void(const std::string&)>(slot, std::string()); };

    // Starting from group 1, three steps forward give 2, 3 and, wrapping round, 1; three steps
    // back give 3, 2 and 1.
    for (int i = 0; i < 3; ++i)
        step("EditNextGroup");
    for (int i = 0; i < 3; ++i)
        step("EditPreviousGroup");
    EXPECT_EQ(signals.Take(), (Lines { "CurrentGroupChanged_Id(2)", "CurrentGroupChanged_Id(3)",
                                       "CurrentGroupChanged_Id(1)", "CurrentGroupChanged_Id(3)",
                                       "CurrentGroupChanged_Id(2)", "CurrentGroupChanged_Id(1)" }));

    // Group 2 (voice 3 alone) is switched off; group 1 stays on through its second voice.
    single(2).SetToggleState(false);
    single(0).SetToggleState(false);
    // From group 1 the first step passes over group 2 to 3, and the second wraps round to 1.
    step("EditNextGroup");
    step("EditNextGroup");
    EXPECT_EQ(signals.Take(), (Lines { "CurrentGroupChanged_Id(3)", "CurrentGroupChanged_Id(1)" }));

    // A group whose voices are all off loses the edit focus to the next enabled group: the
    // click has switched its last voice off...
    Click(single(1));
    EXPECT_FALSE(single(1).GetToggleState());
    // The group index counts from 0, so index 2 is the group announced as 3.
    EXPECT_EQ(Loader().GetCurrentGroup(), 2);
    EXPECT_EQ(signals.Take(), Lines { "CurrentGroupChanged_Id(3)" });
    // ... and keeps it when there is none.
    Click(single(3));
    EXPECT_FALSE(single(3).GetToggleState());
    step("EditNextGroup");
    step("EditPreviousGroup");
    EXPECT_EQ(Loader().GetCurrentGroup(), 2);
    // The group stays the same, but it is still announced for the click and for each of the two
    // steps, so displays that follow the signal are refreshed.
    EXPECT_EQ(signals.Take(), (Lines { "CurrentGroupChanged_Id(3)", "CurrentGroupChanged_Id(3)",
                                       "CurrentGroupChanged_Id(3)" }));
}

// A refresh groups voices by name, so a voice moved to a new group under its old name would fall
// back into the group it left. The rename prevents that, and the undo step has to take back both
// the group and the name.
TEST_F(MultiLoaderTest, MovingAVoiceToANewGroupRenamesItAndUndoes)
{
    EditVoices({ "Alpha", "Alpha", "Alpha", "beta" });
    ASSERT_EQ(BuildLoader(), "");
    ASSERT_EQ(ShownGroups(), "1112");
    // The item id the menu will answer with; 0 stands for a dismissed menu.
    int answer = 0;
    Lines shown;
    std::vector<std::string> targets;
    ScopedMenuRunner runner([&](juce::PopupMenu menu, const juce::PopupMenu::Options& options, MenuRunner::Done done) {
        shown = DescribeMenu(menu);
        // The menu must be attached to the display that was clicked, so that it opens beside the
        // right voice.
        targets.push_back(options.getTargetComponent()->getName().toStdString());
        done(answer);
    });
    const auto assign = [&](int voice, int choice) {
        answer = choice;
        Click(*Voice(voice).mGroupComponent);
    };

    // Two groups exist, so item 3, one past the last, creates a new one. Voice index 1 moves
    // there, its display changes to 3 and its record becomes "Alpha (2)".
    assign(1, 3);
    EXPECT_EQ(shown, (Lines { "# Assign To", "1 G1: Alpha", "2 G2: beta", "-", "3 Create New group" }));
    EXPECT_EQ(targets, Lines { "PresetMultiLoader_SC_Group2" });
    EXPECT_EQ(ShownGroups(), "1312");
    EXPECT_EQ(ChildNames(), (Lines { "Alpha", "Alpha (2)", "Alpha", "beta" }));
    EXPECT_EQ(LoaderTexts(), ChildNames());
    // The history text counts voices and groups from 1, as the user sees them, although the call
    // passed voice index 1.
    EXPECT_EQ(mHistory.GetTransactionName(1), "Assign Voice 2 to Group : 1 --> 3");

    // Joining a group copies its first voice, record and parameters.
    mWrapper->applied.clear();
    mManager.loadingStates.clear();
    // Now three groups exist, so item 3 is the existing group "Alpha (2)" and the new-group item
    // has moved to 4.
    assign(2, 3);
    EXPECT_EQ(shown, (Lines { "# Assign To", "1 G1: Alpha", "2 G2: beta", "3 G3: Alpha (2)", "-",
                              "4 Create New group" }));
    EXPECT_EQ(ChildNames(), (Lines { "Alpha", "Alpha (2)", "Alpha (2)", "beta" }));
    // Only the voice that moved gets parameters; the voice it copied from is left alone.
    EXPECT_EQ(mWrapper->applied, std::vector<int> { 2 });
    // The load is framed by one "on" and one "off", so listeners can tell it from edits by the
    // user.
    EXPECT_EQ(mManager.loadingStates, (Lines { "on 0", "off 0" }));

    // A second move replaces the suffix instead of adding one.
    assign(2, 4);
    EXPECT_EQ(ShownGroups(), "1342");
    EXPECT_EQ(ChildNames(), (Lines { "Alpha", "Alpha (2)", "Alpha (3)", "beta" }));
    // One transaction for each move, although a move changes both the group number and the record.
    EXPECT_EQ(mHistory.GetTransactionCount(), 3);
    EXPECT_EQ(mHistory.GetTransactionName(3), "Assign Voice 3 to Group : 3 --> 4");

    // Dismissed: nothing.
    assign(2, 0);
    EXPECT_EQ(ShownGroups(), "1342");

    ASSERT_TRUE(mHistory.Undo());
    // Undoing the last move takes voice 2 back to the joined group, with the name it had there.
    EXPECT_EQ(ShownGroups(), "1332");
    EXPECT_EQ(ChildNames(), (Lines { "Alpha", "Alpha (2)", "Alpha (2)", "beta" }));
    ASSERT_TRUE(mHistory.Undo());
    ASSERT_TRUE(mHistory.Undo());
    // After three undos even the names without a suffix are back, so regrouping by name gives the
    // same picture.
    EXPECT_EQ(ShownGroups(), "1112");
    EXPECT_EQ(ChildNames(), (Lines { "Alpha", "Alpha", "Alpha", "beta" }));
    EXPECT_EQ(LoaderTexts(), ChildNames());
    ASSERT_TRUE(mHistory.Redo());
    EXPECT_EQ(ShownGroups(), "1312");
    EXPECT_EQ(ChildNames(), (Lines { "Alpha", "Alpha (2)", "Alpha", "beta" }));
    // Undo and redo only move the position in the history; the undone moves remain and could be
    // redone.
    EXPECT_EQ(mHistory.GetTransactionCount(), 3);

    // Every group index in use: "Create New group" leads nowhere.
    EditVoices({ "Alpha", "beta", "Echo", "Delta" });
    Loader().OnPresetLoaded();
    // The runner answers 5 even though the item is disabled, which tests the assignment itself and
    // not just the greyed-out line.
    assign(0, 5);
    EXPECT_EQ(shown.back(), "5 Create New group disabled");
    // Four voices allow at most four groups, so there is no free number and the display stays as
    // it was.
    EXPECT_EQ(ShownGroups(), "1234");
}

// The chosen record and its parameters go to each voice of the clicked loader's group, and all
// these changes have to form one step for the user.
TEST_F(MultiLoaderTest, APickLoadsIntoTheWholeGroupAsOneUndoStep)
{
    ASSERT_EQ(BuildLoader(), "");
    // From here each applied parameter also adds a change to the history, which is what could
    // split the load into several steps.
    mWrapper->history = &mHistory;
    ScopedMenuRunner runner([&](juce::PopupMenu menu, const juce::PopupMenu::Options&, MenuRunner::Done done) {
        const Lines tree = DescribeMenuTree(menu, true);
        int choice = 0;
        // Looks for the item whose text ends in " Echo" from the "Mine" heading onward; an
        // unsuccessful search leaves 0 and dismisses the menu.
        for (auto line = std::find(tree.begin(), tree.end(), "> Mine"); line != tree.end() && choice == 0; ++line)
            if (line->size() > 5 && line->compare(line->size() - 5, 5, " Echo") == 0)
                choice = std::stoi(*line);
        done(choice);
    });
    PresetLoaderComponent& first = *Voice(0).mLoader;
    first.mouseDown(MouseAt(first, 5, 5));
    EXPECT_EQ(LoaderTexts(), (Lines { "Echo", "Echo", "beta", "Echo" }));
    EXPECT_EQ(ChildNames(), LoaderTexts());
    // Voice 3 also shows Echo, but it had that record already and belonged to another group, so
    // nothing is applied to it.
    EXPECT_EQ(mWrapper->applied, (std::vector<int> { 0, 1 }));
    // Two voices, two records and two parameter writes still count as a single transaction.
    EXPECT_EQ(mHistory.GetTransactionCount(), 1);
    EXPECT_EQ(mHistory.GetTransactionName(1), "Group 1 Load : Echo");

    // A whole multi cannot go into one voice; one of its parts can.
    mWrapper->applied.clear();
    // The fields repeat those of the fixture's file, because the record has to lead to the stored
    // ten-voice preset.
    PresetDataId choir("Voices", "Choir Set", "Pad", "Tester");
    choir.mInstrumentKey = 26;
    choir.mVariationIndex = 0;
    choir.mIsFactory = true;
    choir.mMode = eMode_Multi;
    PresetLoaderComponent& third = *Voice(2).mLoader;
    third.GetMenu().SetCurrent(choir);
    // An index of -1 means the whole preset and not one of its parts.
    third.GetMenu().SetChildIndex(-1);
    {
        LogCapture log { "gui error" };
        // Calls the slot directly, as the loader's signal would, with the loader's name to say
        // which voice changed.
        CallSlot<void(const std::string&)>("presetchanged", third.getName().toStdString());
        EXPECT_EQ(log.Count("Cannot copy a complete multi into a part of a multi"), 1u) << log.AllLines();
    }
    EXPECT_TRUE(mWrapper->applied.empty());
    // With part 1 chosen the same record is accepted, and only that part goes into the voice.
    third.GetMenu().SetChildIndex(1);
    CallSlot<void(const std::string&)>("presetchanged", third.getName().toStdString());
    EXPECT_EQ(mWrapper->applied, std::vector<int> { 2 });
    // The voice takes the name of the multi, without a part number.
    EXPECT_EQ(ChildNames()[2], "Choir Set");
    EXPECT_EQ(mHistory.GetTransactionName(2), "Group 2 Load : Choir Set");

    // An unknown loader name loads nothing.
    mWrapper->applied.clear();
    CallSlot<void(const std::string&)>("presetchanged", std::string("Nobody"));
    EXPECT_TRUE(mWrapper->applied.empty());
}

// A step finds the voice's current record in its menu's list, moves by one entry and loads the
// neighbour. Unlike the group steps, it does not wrap round at the beginning.
TEST_F(MultiLoaderTest, StepButtonsWalkTheVoicesPresetList)
{
    ASSERT_EQ(BuildLoader(), "");
    PresetLoaderComponent& loader = *Voice(2).mLoader;
    // Fills the entry list the steps are compared with; a menu that was never opened has nothing
    // to read yet.
    loader.GetMenu().ShowPopupMenu(PresetPopupMenu::kPackMenu, false);
    // A copy, so the expected neighbours stay fixed even if a step rebuilds the menu's own list.
    const std::vector<Corvell::JuceCorvellLib::PresetMenuEntry> entries = loader.GetMenu().GetEntries();
    // The entries 0 to 2 are indexed below.
    ASSERT_GE(entries.size(), 3u);
    // Sets the record in the loader alone and applies no parameters, so what `applied` holds later
    // comes from the buttons.
    const auto show = [&](std::size_t entry) { loader.SetPreset(entries[entry].record, false); };

    show(1);
    Click(*Voice(2).mNextButton);
    EXPECT_EQ(loader.GetMenu().GetCurrent().mName, entries[2].record.mName);
    EXPECT_EQ(loader.GetText(), entries[2].record.mName);
    EXPECT_EQ(ChildNames()[2], entries[2].record.mName);
    // Voice index 2 is alone in its group, so the step loads just that one.
    EXPECT_EQ(mWrapper->applied, std::vector<int> { 2 });
    Click(*Voice(2).mPreviousButton);
    EXPECT_EQ(loader.GetMenu().GetCurrent().mName, entries[1].record.mName);

    // Before the first entry, or with a record the list does not hold, the voice stays.
    show(0);
    // Cleared so that the final check covers all three clicks that must load nothing.
    mWrapper->applied.clear();
    Click(*Voice(2).mPreviousButton);
    EXPECT_EQ(loader.GetMenu().GetCurrent().mName, entries[0].record.mName);
    PresetDataId unknown("Grand", "Nowhere");
    loader.SetPreset(unknown, false);
    Click(*Voice(2).mNextButton);
    Click(*Voice(2).mPreviousButton);
    EXPECT_EQ(loader.GetMenu().GetCurrent().mName, "Nowhere");
    // No load at all, not even a reload of the same record.
    EXPECT_TRUE(mWrapper->applied.empty());
}

// The button only opens the question, and the reset happens on the first popup button. Without
// reset-preset-name the voice keeps its name and gets default levels; with it, the named factory
// preset is loaded in its place.
TEST_F(MultiLoaderTest, ResetAsksThenRestoresDefaultsOrTheFactoryPreset)
{
    struct Case
    {
        const char* attributes;
        const char* question;
        std::vector<int> applied;
        float level;
        std::string name;
    };
    // Both rows end at the default level, the second because the Init file stores no "Level"
    // parameter. The name tells them apart: "beta" stays, or it becomes "Init". single-type only
    // changes the last word of the question.
    const Case cases[] = {
        { "", "Are you sure you want to reset this single ?", { 2 }, VoiceLevelsWrapper::kDefault, "beta" },
        { R"(single-type="voice" reset-preset-name="Init")", "Are you sure you want to reset this voice ?", { 2 },
          VoiceLevelsWrapper::kDefault, "Init" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        // Each row has to start from the same names and a fresh loader, since a reset with a
        // preset replaces the name of voice 2.
        EditVoices({ "Alpha", "Alpha", "beta", "Echo" });
        ASSERT_EQ(BuildLoader(4, c.attributes), "");
        SignalRecorder signals(Loader(), { "SingleWasReset" });
        mWrapper->levels.fill(0.8f);
        // Cleared after the build, so only what the reset applies is counted.
        mWrapper->applied.clear();
        mManager.loadingStates.clear();
        // The popup belongs to this round's build, so the reference must not be kept for the next
        // one.
        IMessagePopup& popup = *Loader().GetMessagePopup();

        Click(*Voice(2).mResetButton);
        EXPECT_TRUE(popup.GetComponent()->isVisible());
        EXPECT_EQ(popup.mTitle->GetText(), "Reset");
        EXPECT_EQ(popup.mMessage->GetText(), c.question);
        EXPECT_EQ(popup.mButtons[0].mButton->GetText(), "Reset");
        EXPECT_EQ(popup.mButtons[1].mButton->GetText(), "Cancel");
        // The second button cancels. Nothing is applied, and the same question can be opened
        // again.
        popup.OnClicked(popup.mButtons[1].mButton);
        EXPECT_TRUE(mWrapper->applied.empty());

        Click(*Voice(2).mResetButton);
        popup.OnClicked(popup.mButtons[0].mButton);
        EXPECT_FALSE(popup.GetComponent()->isVisible());
        EXPECT_EQ(mWrapper->applied, c.applied);
        EXPECT_FLOAT_EQ(mWrapper->levels[2], c.level);
        // The neighbour keeps its 0.8, so the reset touched one voice and not the whole preset.
        EXPECT_FLOAT_EQ(mWrapper->levels[1], 0.8f);
        EXPECT_EQ(mManager.loadingStates, (Lines { "on 0", "off 0" }));
        // Just one signal for two openings of the popup, carrying the voice index counted from 0.
        EXPECT_EQ(signals.Take(), Lines { "SingleWasReset(2)" });
        EXPECT_EQ(ChildNames()[2], c.name);
    }

    // With no reset buttons the view builds without a message popup, which leaves the loader in
    // the state the next call needs.
    ASSERT_EQ(Build(MultiLoaderXml(2, "", { true, true, true, true, false }) + SavePopupXml()), "");
    try
    {
        Loader().OpenResetPopup(0);
        // Reached only if the call returns; the exception skips it.
        ADD_FAILURE() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(),
                     "PresetMultiLoaderComponent: MessagePopup not found. (Required if you have Reset buttons)");
    }
}

// The popup's answer contains a record but no voice, so the click on the save button has to come
// first: it settles which voice PopupSaveOk writes.
TEST_F(MultiLoaderTest, SavingAVoiceWritesItAndLoadsItIntoTheGroup)
{
    ASSERT_EQ(BuildLoader(), "");
    PresetSavePopup& popup = *Loader().GetSavePopup();
    Click(*Voice(3).mSaveButton);
    // The popup reports to whoever is its listener, and the click makes the multi-loader that
    // listener.
    EXPECT_EQ(popup.GetListener(), &Loader());
    EXPECT_TRUE(popup.isVisible());

    // Without a bank nothing is written.
    PresetDataId nameless;
    nameless.mName = "Nameless";
    nameless.mInstrumentKey = 82;
    Loader().PopupSaveOk(nameless, true);
    // An empty path means the database knows no such file. A preset is stored under its bank, so a
    // record without one has no place to go.
    EXPECT_EQ(mBrowser->GetPresetFilePath(nameless, false), "");
    EXPECT_EQ(Voice(3).mLoader->GetText(), "Echo");

    PresetDataId saved("Mine", "Saved Voice", "Keys", "Tester");
    saved.mInstrumentKey = 82;
    mWrapper->levels[3] = 0.6f;
    mWrapper->applied.clear();
    Loader().PopupSaveOk(saved, true);
    // Finding the path shows that the new file has also been entered in the database and not just
    // written to disk.
    const std::string path = mBrowser->GetPresetFilePath(saved, false);
    ASSERT_NE(path, "");
    PresetData written;
    ASSERT_TRUE(PresetData::ReadPresetFile(path, written, 0));
    EXPECT_EQ(written.mId.mName, "Saved Voice");
    // One voice is written as a preset of its own: mode single and no children, although the
    // edited preset is a multi.
    EXPECT_EQ(written.mId.mMode, eMode_Single);
    EXPECT_TRUE(written.mChildren.empty());
    EXPECT_EQ(Voice(3).mLoader->GetText(), "Saved Voice");
    EXPECT_EQ(ChildNames()[3], "Saved Voice");
    // After writing, the saved preset is loaded back into the voice, which links its record to the
    // new file.
    EXPECT_EQ(mWrapper->applied, std::vector<int> { 3 });
}

// The index in the slot names one voice, but the new name goes to its whole group; otherwise the
// next refresh would split the group by name.
TEST_F(MultiLoaderTest, RenamingAGroupRenamesEachVoiceUndoably)
{
    ASSERT_EQ(BuildLoader(), "");
    CallSlot<void(const std::string&, int)>("SetSingleName", std::string("Renamed"), 1);
    EXPECT_EQ(ChildNames(), (Lines { "Renamed", "Renamed", "beta", "Echo" }));
    // A rename counts as a modification, so the loaders add the marker, while the names in the
    // preset stay free of it.
    EXPECT_EQ(LoaderTexts(), (Lines { "Renamed*", "Renamed*", "beta", "Echo" }));
    // One transaction per renamed voice. Both have the same text, which names the voice given to
    // the slot, index 1, as "Single 2".
    ASSERT_EQ(mHistory.GetTransactionCount(), 2);
    EXPECT_EQ(mHistory.GetTransactionName(1), "Single 2 rename : Alpha --> Renamed");
    EXPECT_EQ(mHistory.GetTransactionName(2), "Single 2 rename : Alpha --> Renamed");

    ASSERT_TRUE(mHistory.Undo());
    // A single Undo takes back both renames, so the group is not left with two different names.
    EXPECT_EQ(ChildNames(), (Lines { "Alpha", "Alpha", "beta", "Echo" }));
    // The undone transactions stay in the history, which is what Redo needs.
    EXPECT_EQ(mHistory.GetTransactionCount(), 2);
    ASSERT_TRUE(mHistory.Redo());
    EXPECT_EQ(ChildNames(), (Lines { "Renamed", "Renamed", "beta", "Echo" }));

    // An unknown voice renames nothing.
    CallSlot<void(const std::string&, int)>("SetSingleName", std::string("Other"), 7);
    // Index 7 is beyond the four voices, so the call is ignored without an exception.
    EXPECT_EQ(ChildNames()[0], "Renamed");
}

// The voices of a group stand for one sound, so a change to one marks each loader of the group.
// The name is announced only when the marked group is the current one.
TEST_F(MultiLoaderTest, AModifiedVoiceMarksItsWholeGroup)
{
    ASSERT_EQ(BuildLoader(), "");
    SignalRecorder signals(Loader(), { "CurrentGroupChanged_PresetName" });
    // The argument is the voice index: 1 is the second Alpha, and voice 0 gets the marker along
    // with it.
    CallSlot<void(int)>("presetmodified", 1);
    EXPECT_EQ(mManager.GetModifiedMarker(), "*");
    EXPECT_EQ(LoaderTexts(), (Lines { "Alpha*", "Alpha*", "beta", "Echo" }));
    EXPECT_EQ(signals.Take(), Lines { "CurrentGroupChanged_PresetName(Alpha*)" });
    // Already marked: no second announcement; another group is not the current one.
    CallSlot<void(int)>("presetmodified", 1);
    CallSlot<void(int)>("presetmodified", 3);
    // Voice 3 gains its marker on the screen, yet the recorder stays empty because its group is
    // not the one being edited.
    EXPECT_EQ(LoaderTexts(), (Lines { "Alpha*", "Alpha*", "beta", "Echo*" }));
    EXPECT_TRUE(signals.Take().empty());
}

// Until a preset refresh assigns groups, every voice has group -1. The operations must treat that
// as "no group" and not use it as an index or compare it as if the voices shared one.
TEST_F(MultiLoaderTest, GroupOperationsBeforeTheFirstRefreshSkipUnassignedVoices)
{
    MultiLoaderConfig config;
    config.mVoiceCount = 2;
    // Constructed by hand instead of through Build(), so OnPresetLoaded is not called and the
    // voices stay unassigned.
    PresetMultiLoaderComponent multi("Early", &mManager, config, 0);
    for (const std::string number : { "1", "2" })
    {
        // The children need the same titles as in a view, since the voices are put together by
        // looking these titles up.
        multi.AddOwnedChild(std::make_unique<PresetLoaderComponent>("PresetMultiLoader_Preset_Single" + number,
                                                                    &mManager, 0, true, true));
        multi.AddOwnedChild(std::make_unique<Button>("PresetMultiLoader_SC_Group" + number, false));
        multi.AddOwnedChild(std::make_unique<Button>("PresetMultiLoader_Button_Single" + number, false));
    }
    // Collects the children into voices, so it has to run after all of them have been added.
    multi.UpdateAfterChildrenLoading();
    ASSERT_EQ(multi.GetVoices().size(), 2u);
    EXPECT_EQ(multi.GetVoices()[0].mGroupId, -1);

    // With no groups to list, creating one is item 1.
    EXPECT_EQ(DescribeMenu(multi.BuildAssignMenu()), (Lines { "# Assign To", "-", "1 Create New group" }));
    multi.EditNextGroup();
    multi.EditPreviousGroup();
    // The click goes straight to the listener method; it also has to cope with a voice that has no
    // group to leave or to focus.
    multi.onSmartComponentClicked(multi.GetVoices()[0].mSingleButton, MouseAt(*multi.GetVoices()[0].mSingleButton));
    EXPECT_EQ(multi.GetCurrentGroup(), -1);

    // Voice 1 alone joins group 0. No rename follows, because voice 0 with its -1 is not a group
    // whose name could clash.
    multi.AssignVoice(1, 0);
    EXPECT_EQ(multi.GetVoices()[1].mGroupId, 0);
    EXPECT_EQ(multi.GetVoices()[0].mGroupId, -1);
    EXPECT_EQ(multi.GetVoices()[1].mGroupComponent->GetText(), "1");
    EXPECT_EQ(multi.GetVoices()[1].mPreset.mName, "") << "an unassigned voice is no other group to keep apart from";
    EXPECT_FALSE(multi.GetVoices()[1].mHasGroupSuffix);
    // The group now appears in the menu, its name empty because no record has been loaded, and the
    // new-group item moves on to 2.
    EXPECT_EQ(DescribeMenu(multi.BuildAssignMenu()), (Lines { "# Assign To", "1 G1: ", "-", "2 Create New group" }));
}

// The flag tells a suffix added by an earlier move from one that is part of the user's own name;
// the text alone could not show the difference.
TEST(MultiLoaderGroupSuffix, ReplacesTheSuffixOfAFormerMove)
{
    struct Case
    {
        const char* name;
        bool hasSuffix;
        std::int32_t group;
        const char* expected;
    };
    // With the flag set, "Alpha (2)" moved to 3 becomes "Alpha (3)"; without it the old part is
    // kept, giving "Alpha (2) (3)". The suffix may have one digit or two, so its length cannot be
    // assumed. Even with the flag set, only a number in brackets is removed: "Mix (live)" stays
    // whole, and "Ab" and the empty name are simply extended.
    const Case cases[] = {
        { "Alpha", false, 2, "Alpha (2)" },
        { "Alpha (2)", true, 3, "Alpha (3)" },
        { "Alpha (2)", false, 3, "Alpha (2) (3)" },
        { "Alpha (9)", true, 10, "Alpha (10)" },
        { "Alpha (10)", true, 3, "Alpha (3)" },
        { "Ab", true, 1, "Ab (1)" },
        { "Mix (live)", true, 1, "Mix (live) (1)" },
        { "", true, 0, " (0)" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(PresetMultiLoaderComponent::WithGroupSuffix(c.name, c.hasSuffix, c.group), c.expected) << c.name;
}

} // namespace
} // namespace KeystrandTest
