/*
 * Drives a local preset combo box, its controlled variant and its popup menu entries through a
 * real view build, with menus answered by a stub instead of a user. The fixture points the preset
 * folders at temporary directories, builds a view from XML and installs a menu runner that records
 * the offered menu and replies with a queued choice. Tests write preset files, call Choose or a
 * named slot, then compare the parameter values, the selected index, the shown text and the files
 * on disk. The last tests check the entry's geometry, colours and delete zone without any view.
 */
#include "tests/jucecorvelllib/dialogs/TextInputPopupXml.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/actions/PresetActionsTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/actions/LocalPresetManager.h"
#include "jucecorvelllib/src/dialogs/TextInputPopup.h"
#include "jucecorvelllib/src/widgets/localpresets/LocalPresetComboboxBrowser.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <tuple>
#include <string>
#include <vector>

namespace KeystrandTest
{
namespace
{

namespace fs = std::filesystem;
using Corvell::JuceCorvellLib::LocalPresetComboboxBrowser;
using Corvell::JuceCorvellLib::LocalPresetComboboxBrowserControlled;
using Corvell::JuceCorvellLib::LocalPresetManager;
using Corvell::JuceCorvellLib::LocalPresetMenuLook;
using Corvell::JuceCorvellLib::LocalPresetPopupItem;
using Corvell::JuceCorvellLib::TextInputPopup;
using Corvell::JuceCorvellLib::DeclarativeUI::MenuRunner;
using Strings = std::vector<std::string>;


// Two blocks of one parameter each: target 0 is parameter 10 and target 1 is parameter 11. The
// path and extension decide where the fixture must put files, such as env/Factory/A.lp, and the
// handler "C" matches the title TryBuild gives the combo.
constexpr const char* kManager = R"(<localpresetmanager title="Local" extension="lp" path="env" handler="C">
  <controlled-block><controlled param="10"/></controlled-block>
  <controlled-block><controlled param="11"/></controlled-block>
</localpresetmanager>)";

// The param id 0 is a position inside a block, not a model id, so the same file sets parameter 10
// when loaded for target 0 and parameter 11 when loaded for target 1.
std::string PresetText(const std::string& flag, const std::string& value)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><rootnode><protection flag=\"" + flag
        + "\"/><size nb-params=\"1\"/><param id=\"0\" value=\"" + value + "\"/></rootnode>";
}

std::string ReadText(const fs::path& path)
{
    // A file that cannot be opened reads as an empty string, so a search for a value in it fails
    // the expectation instead of throwing.
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

/** The menu as the user reads it: "H:" section headers, "-" separators, "id:text" entries with
    " x" for a delete glyph, " *" for the current preset and " (off)" for a disabled entry. */
Strings MenuTexts(const juce::PopupMenu& menu)
{
    Strings texts;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSeparator)
            texts.push_back("-");
        else if (item.isSectionHeader)
            texts.push_back("H:" + item.text.toStdString());
        else
        {
            std::string text = std::to_string(item.itemID) + ":" + item.text.toStdString();
            // Only preset entries carry this custom component. "Save", "Save As" and the custom
            // item get neither mark, so their text stays plain apart from "(off)".
            if (auto* entry = dynamic_cast<LocalPresetPopupItem*>(item.customComponent.get()))
                text += std::string(entry->ShowsDelete() ? " x" : "") + (entry->IsCurrent() ? " *" : "");
            if (!item.isEnabled)
                text += " (off)";
            texts.push_back(text);
        }
    }
    return texts;
}

/** The entry with id `id`, null when it is not a preset entry. */
LocalPresetPopupItem* Entry(const juce::PopupMenu& menu, int id)
{
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        if (it.getItem().itemID == id)
            return dynamic_cast<LocalPresetPopupItem*>(it.getItem().customComponent.get());
    return nullptr;
}

class LocalPresetComboTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The override and the runner are static and outlive one test, so TearDown has to undo
        // both. The override is set first so that it is in place before any view or manager
        // exists.
        LocalPresetManager::SetRootsOverride(LocalPresetManager::Roots {mData.string(), mSharedRoot.string()});
        Fresh();
        fs::create_directories(mResources / "env" / "Factory");
        // The runner calls done before it returns, so a test can check the result on the line
        // after Choose. The menu text is recorded before the delete press, hence it shows the menu
        // as it was offered.
        fs::create_directories(mData / "env" / "User");
        // Each menu records what it offered, then answers with the queued choice (0: dismissed).
        MenuRunner::SetRunner([this](juce::PopupMenu menu, const juce::PopupMenu::Options&, MenuRunner::Done done) {
            mMenu = MenuTexts(menu);
            if (mPressDelete)
                if (auto* entry = Entry(menu, mChoice))
                {
                    // The delete zone is measured from the right edge, so the entry needs a width
                    // before it can be pressed. At width 100 the zone begins past 85, which puts a
                    // press at 90 inside it.
                    entry->setSize(100, 20);
                    entry->HandlePress(90);
                }
            // The choice is reported after a delete press too, so the combo has to tell a delete
            // request from a load although both arrive with the same id.
            done(mChoice);
        });
    }
    /** A new view over two envelope parameters, a discrete target selection and a level. */
    void Fresh()
    {
        // Resetting first destroys the old view before the new one is constructed; the assignment
        // alone would build the new view while the old one was still alive. Files on disk are left
        // untouched, so a test that loops over cases must clean or rewrite them itself.
        mView.reset();
        mView = std::make_unique<PresetActionsView>();
        mView->mModel.AddValue(10, "Env1", 0.9f);
        mView->mModel.AddValue(11, "Env2", 0.9f);
        // Four steps put the values at 0, 1/3, 2/3 and 1. "Level" has no step names, which makes
        // it the continuous parameter that the configuration test needs.
        mView->mModel.AddValue(20, "Target", 0.5f, 0.0f, {"T0", "T1", "T2", "T3"});
        mView->mModel.AddValue(21, "Level", 0.5f);
        mView->mBuilder.GetShared().mResourcesFolder = mResources.string();
        mView->mBuilder.GetShared().RegisterComponent("MessagePopup", mView->mPopup);
    }
    void TearDown() override
    {
        // The installed runner captures this fixture, so leaving it in place would let a later
        // menu call into a destroyed object.
        MenuRunner::SetRunner(nullptr);
        LocalPresetManager::SetRootsOverride(std::nullopt);
    }

    void Factory(const std::string& name, const std::string& value = "0.1")
    {
        // The name may hold a subfolder, as in "Pads/Soft", so the parent of the final path is
        // created rather than just the bank's folder.
        fs::create_directories((mResources / "env" / "Factory" / (name + ".lp")).parent_path());
        WriteFile(mResources / "env" / "Factory" / (name + ".lp"), PresetText("Factory", value));
    }
    void User(const std::string& name, const std::string& value = "0.2")
    {
        fs::create_directories((mData / "env" / "User" / (name + ".lp")).parent_path());
        WriteFile(mData / "env" / "User" / (name + ".lp"), PresetText("User", value));
    }
    fs::path UserFile(const std::string& name) const { return mData / "env" / "User" / (name + ".lp"); }

    ViewBuildResult TryBuild(const std::string& attributes, const std::string& tag = "localpresetcombobrowser",
                             const std::string& actions = kManager, const std::string& managerExtra = "")
    {
        std::string manager = actions;
        // Inserts the extra attributes in front of the handler attribute, replacing zero
        // characters. The actions text must contain " handler" when managerExtra is given, because
        // replace throws if find comes back with npos.
        if (!managerExtra.empty())
            manager.replace(manager.find(" handler"), 0, " " + managerExtra);
        // The text input popup is part of every built view, since "Save As" looks for it there.
        return mView->Build("<" + tag + " title=\"C\" x=\"0\" y=\"0\" w=\"120\" h=\"20\" " + attributes + "/>"
                               + KeystrandTest::kTextInputPopupXml,
                           manager);
    }

    LocalPresetComboboxBrowser& Build(const std::string& attributes = "show-preset-name=\"1\"",
                                      const std::string& managerExtra = "")
    {
        const ViewBuildResult built = TryBuild(attributes, "localpresetcombobrowser", kManager, managerExtra);
        // Throws instead of asserting because gtest's fatal assertions need a function returning
        // void, and this one returns a reference. The exception ends the test and carries the
        // build error as its message.
        if (built.Failed())
            throw std::runtime_error(built.mError);
        return Combo();
    }
    LocalPresetComboboxBrowser& Combo()
    {
        auto* combo = dynamic_cast<LocalPresetComboboxBrowser*>(mView->mBuilder.FindComponent("C"));
        if (combo == nullptr)
            throw std::runtime_error("no combo");
        return *combo;
    }
    LocalPresetManager& Manager() { return mView->Find<LocalPresetManager>("Local"); }
    float Value(int id) { return mView->mModel.mParameters[id].mValue; }

    /** Opens the menu and answers `choice`; `pressDelete` presses the entry's delete glyph first. */
    void Choose(LocalPresetComboboxBrowser& combo, int choice, bool pressDelete = false)
    {
        mChoice = choice;
        mPressDelete = pressDelete;
        combo.mouseDown(MouseAt(combo));
    }

    fs::path mData = MakeTempFolder("lpcombo-data");
    fs::path mSharedRoot = MakeTempFolder("lpcombo-shared");
    fs::path mResources = MakeTempFolder("lpcombo-resources");
    std::unique_ptr<PresetActionsView> mView;
    Strings mMenu;
    int mChoice = 0;
    bool mPressDelete = false;
};

TEST_F(LocalPresetComboTest, MenuListsFactoryThenUserPresetsWithTheOptionalEntries)
{
    struct Case
    {
        const char* label;
        Strings factory;
        Strings user;
        std::string attributes;
        Strings expected;
    };
    // Nothing is loaded in these cases, which is why "Save" shows as disabled. User presets have
    // the delete glyph and factory ones do not; the exception is the user preset "Global" once
    // use-global is on.
    const std::vector<Case> cases {
        {"plain", {"A", "B"}, {"U"}, "", {"1:A", "2:B", "-", "3:U x"}},
        {"header, save and custom", {"A"}, {"U"}, R"(browser-header="Presets" show-save="1" custom-item="More")",
         {"H:Presets", "1:A", "-", "2:U x", "-", "3:Save (off)", "4:Save As", "-", "5:More"}},
        // The toolkit drops a separator that would open the menu.
        {"global keeps its glyph without use-global", {}, {"Global", "U"}, "", {"1:Global x", "2:U x"}},
        {"global has no glyph with use-global", {}, {"Global", "U"}, R"(use-global="1")",
         {"1:Global", "2:U x"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Files left by the previous case would show up in this menu, so both banks are emptied
        // before the new view is made.
        KeystrandTest::RemoveTestPath(mResources / "env");
        KeystrandTest::RemoveTestPath(mData / "env");
        fs::create_directories(mResources / "env" / "Factory");
        Fresh();
        for (const auto& name : c.factory)
            Factory(name);
        for (const auto& name : c.user)
            User(name);
        LocalPresetComboboxBrowser& combo = Build(c.attributes);
        Choose(combo, 0);
        EXPECT_EQ(mMenu, c.expected);
    }
}

TEST_F(LocalPresetComboTest, SubfoldersGetOneHeaderPerRunOfTheSameFolder)
{
    // "Pads" holds two factory presets but gets one header. It gets a second one after the
    // separator, because the user bank starts a new run even when the folder name is the same.
    Factory("Pads/Soft");
    Factory("Pads/Wide");
    Factory("Solo");
    User("Pads/Mine");
    LocalPresetComboboxBrowser& combo = Build("", R"(show-subfolders="1")");
    Choose(combo, 0);
    // The manager lists a bank's own files before its folders.
    EXPECT_EQ(mMenu, (Strings {"1:Solo", "H:Pads", "2:Soft", "3:Wide", "-", "H:Pads", "4:Mine x"}));
}

TEST_F(LocalPresetComboTest, ChoosingAPresetLoadsItAndReportsWhetherItIsGlobal)
{
    Factory("A", "0.25");
    User("Global", "0.5");
    User("Mine", "0.75");
    LocalPresetComboboxBrowser& combo = Build(R"(show-preset-name="1" use-global="1" show-save="1")");
    EXPECT_EQ(combo.GetText(), "None");
    // The recorder is attached after the build and Take empties it, so each step below sees just
    // the signals of its own choice.
    SignalRecorder recorder(combo, {"GlobalPresetClicked"});

    // Each tuple is the menu id, the value expected in parameter 10, the shown name and the
    // signal's argument, which is 1 just for the preset named "Global".
    const std::vector<std::tuple<int, float, std::string, int>> steps {
        {1, 0.25f, "A", 0}, {2, 0.5f, "Global", 1}, {3, 0.75f, "Mine", 0}};
    for (const auto& [id, value, name, isGlobal] : steps)
    {
        SCOPED_TRACE(name);
        Choose(combo, id);
        EXPECT_FLOAT_EQ(Value(10), value);
        EXPECT_EQ(combo.GetCurrentIndex(), id - 1);
        EXPECT_EQ(combo.GetText(), name);
        EXPECT_EQ(recorder.Take(), (Strings {"GlobalPresetClicked(" + std::to_string(isGlobal) + ")"}));
    }
    // A user preset is current: "Save" is offered and the current entry is marked.
    Choose(combo, 0);
    EXPECT_EQ(mMenu, (Strings {"1:A", "-", "2:Global", "3:Mine x *", "-", "4:Save", "5:Save As"}));
    Choose(combo, 1);
    Choose(combo, 0);
    EXPECT_EQ(mMenu, (Strings {"1:A *", "-", "2:Global", "3:Mine x", "-", "4:Save (off)", "5:Save As"}));
    // Three menus were opened since the last Take, but two were dismissed, so one signal is left,
    // from choosing "A".
    EXPECT_EQ(recorder.Take(), (Strings {"GlobalPresetClicked(0)"}));
}

TEST_F(LocalPresetComboTest, AFailedLoadShowsTheManagersErrorAndKeepsTheSelection)
{
    Factory("A");
    User("Broken");
    LocalPresetComboboxBrowser& combo = Build();
    Choose(combo, 1);
    // The file is spoiled after the first menu was shown, so the entry is still offered and the
    // failure comes from loading it. Index 0 must survive from the earlier choice of "A".
    WriteFile(UserFile("Broken"), "not xml");
    Choose(combo, 2);
    EXPECT_EQ(combo.GetCurrentIndex(), 0);
    EXPECT_EQ(mView->mPopup->TitleText(), "Error");
    EXPECT_EQ(mView->mPopup->MessageText(), Manager().GetLastErrorMessage());
    EXPECT_FALSE(mView->mPopup->MessageText().empty());
}

TEST_F(LocalPresetComboTest, DeleteAsksFirstAndOnlyOkDeletes)
{
    Factory("A");
    User("Mine");
    LocalPresetComboboxBrowser& combo = Build();
    Choose(combo, 2, true);
    EXPECT_EQ(mView->mPopup->TitleText(), "Delete Preset");
    EXPECT_EQ(mView->mPopup->MessageText(), "Are you sure you want to remove this preset ?");
    // The pending index is the menu id minus one and stays set until the question is answered.
    // Button 2 refuses and puts it back to -1; button 1 confirms.
    EXPECT_EQ(combo.GetIndexToDelete(), 1);
    EXPECT_FLOAT_EQ(Value(10), 0.9f) << "a delete request loads nothing";
    mView->mPopup->Click(2);
    EXPECT_TRUE(fs::exists(UserFile("Mine")));
    EXPECT_EQ(combo.GetIndexToDelete(), -1);

    Choose(combo, 2, true);
    mView->mPopup->Click(1);
    EXPECT_FALSE(fs::exists(UserFile("Mine")));

    // A press left of the glyph column loads instead.
    User("Other", "0.3");
    mChoice = 2;
    mPressDelete = false;
    combo.mouseDown(MouseAt(combo));
    EXPECT_FLOAT_EQ(Value(10), 0.3f);
}

// Indices shift when a file disappears, so the selection has to follow the preset and not its
// number. With A, B, C, D and C current at index 2, deleting B leaves A, C, D with C at index 1.
// Reload then gives 0.3, next gives D's 0.4 and previous gives A's 0.1. Deleting C itself leaves
// nothing to reload.
TEST_F(LocalPresetComboTest, ADeleteKeepsTheCurrentPresetForReloadAndSteps)
{
    struct Case
    {
        const char* slot;
        std::string deleted;
        float expected; // Env1 after the slot; 0.8 = nothing loaded
    };
    const std::vector<Case> cases {
        {"ReloadCurrentPreset", "B", 0.3f}, {"SetNextItem", "B", 0.4f}, {"SetPreviousItem", "B", 0.1f},
        {"ReloadCurrentPreset", "D", 0.3f}, {"ReloadCurrentPreset", "C", 0.8f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.slot) + " after deleting " + c.deleted);
        Fresh();
        // All four files are written in every pass, which brings back the one that the previous
        // case deleted.
        Factory("A", "0.1");
        User("B", "0.2");
        User("C", "0.3");
        User("D", "0.4");
        LocalPresetComboboxBrowser& combo = Build();
        Choose(combo, 3);
        ASSERT_FLOAT_EQ(Value(10), 0.3f) << "C loaded";
        Choose(combo, c.deleted == "B" ? 2 : c.deleted == "C" ? 3 : 4, true);
        mView->mPopup->Click(1);
        ASSERT_FALSE(fs::exists(UserFile(c.deleted)));
        // A value that no preset holds, so a slot that loads nothing can be told from one that
        // reloads C.
        mView->mModel.mParameters[10].mValue = 0.8f;
        GetSlotOf<void()>(combo, c.slot)();
        EXPECT_FLOAT_EQ(Value(10), c.expected);
    }
}

TEST_F(LocalPresetComboTest, SaveAndSaveAsGoThroughTheManager)
{
    User("Mine", "0.2");
    LocalPresetComboboxBrowser& combo = Build(R"(show-preset-name="1" show-save="1")");
    Choose(combo, 1);
    mView->mModel.mParameters[10].mValue = 0.6f;
    // With one preset the ids are 1 for "Mine", 2 for "Save" and 3 for "Save As". Saving a second
    // preset moves "Save As" to 4, which is the id used further down.
    Choose(combo, 2); // Save over the current user preset
    EXPECT_NE(ReadText(UserFile("Mine")).find("0.6"), std::string::npos);

    Choose(combo, 3); // Save As
    auto& popup = dynamic_cast<TextInputPopup&>(*mView->mBuilder.FindComponent("TextInputPopup"));
    ASSERT_NE(popup.GetTextBox(), nullptr);
    // The box starts with the current preset's name, so saving a variation needs only an edit.
    EXPECT_EQ(popup.GetTextBox()->GetText(), "Mine");
    EXPECT_TRUE(popup.isVisible());
    popup.GetTextBox()->SetTextBoxText("Second");
    popup.ValidateTrimmed();
    EXPECT_TRUE(fs::exists(UserFile("Second")));
    EXPECT_EQ(combo.GetCurrentIndex(), 1);
    EXPECT_EQ(combo.GetText(), "Second");

    // An existing name is refused: the error shows, the selection stays.
    Choose(combo, 4);
    popup.GetTextBox()->SetTextBoxText("Mine");
    popup.ValidateTrimmed();
    EXPECT_EQ(mView->mPopup->TitleText(), "Error");
    EXPECT_EQ(combo.GetCurrentIndex(), 1);
}

TEST_F(LocalPresetComboTest, SaveAsOffersOnlyFileNameCharacters)
{
    User("Mine");
    LocalPresetComboboxBrowser& combo = Build(R"(show-save="1")");
    // "Save As" has id 3 even though nothing is selected, because a disabled "Save" still takes id
    // 2.
    Choose(combo, 3);
    auto& popup = dynamic_cast<TextInputPopup&>(*mView->mBuilder.FindComponent("TextInputPopup"));
    EXPECT_EQ(popup.mTitle->GetText(), "Save As");
    juce::TextEditor& editor = popup.GetTextBox()->GetEditor();
    editor.clear();
    // Slashes and the colon are dropped while dots are kept, so typed text cannot name a folder:
    // "../a/b:c" becomes "..abc".
    editor.insertTextAtCaret("../a/b:c");
    EXPECT_EQ(editor.getText().toStdString(), "..abc");
    GetSlotOf<void()>(combo, "CloseSavePopup")();
    EXPECT_FALSE(popup.isVisible());
}

TEST_F(LocalPresetComboTest, UnselectClearsTheNameAndReloadOnlyWorksWithASelection)
{
    User("Mine", "0.3");
    LocalPresetComboboxBrowser& combo = Build();
    Choose(combo, 1);
    EXPECT_EQ(Manager().GetPresetNames()[0], "Mine");
    mView->mModel.mParameters[10].mValue = 0.8f;
    GetSlotOf<void()>(combo, "ReloadCurrentPreset")();
    EXPECT_FLOAT_EQ(Value(10), 0.3f);

    GetSlotOf<void()>(combo, "UnselectPreset")();
    EXPECT_EQ(combo.GetCurrentIndex(), -1);
    // Unselecting clears the name held by the manager for target 0 as well as the combo's own
    // index, so the two cannot disagree.
    EXPECT_EQ(Manager().GetPresetNames()[0], "");
    EXPECT_EQ(combo.GetText(), "None");
    mView->mModel.mParameters[10].mValue = 0.8f;
    GetSlotOf<void()>(combo, "ReloadCurrentPreset")();
    EXPECT_FLOAT_EQ(Value(10), 0.8f);
}

TEST_F(LocalPresetComboTest, CustomEntryEmitsItsSignal)
{
    User("Mine");
    LocalPresetComboboxBrowser& combo = Build(R"(custom-item="More")");
    SignalRecorder recorder(combo, {"CustomItemClicked", "GlobalPresetClicked"});
    Choose(combo, 2);
    EXPECT_EQ(recorder.Take(), (Strings {"CustomItemClicked()"}));
    Choose(combo, 0);
    EXPECT_EQ(recorder.Take(), Strings {}) << "a dismissed menu does nothing";
}

TEST_F(LocalPresetComboTest, StepSlotsWrapAroundAllPresets)
{
    struct Case
    {
        int start; // -1: none selected
        const char* slot;
        int expected;
    };
    // With three presets a step is (index ± 1 + 3) % 3. From 0, previous gives 2, and from 2, next
    // gives 0. With nothing selected the index is -1, so next gives 0, but previous gives (-1 - 1
    // + 3) % 3 = 1 and not the last preset.
    const std::vector<Case> cases {
        {-1, "SetNextItem", 0}, {-1, "SetPreviousItem", 1}, {2, "SetNextItem", 0},
        {0, "SetPreviousItem", 2}, {1, "SetNextItem", 2}, {1, "SetPreviousItem", 0},
    };
    Factory("A", "0.1");
    User("B", "0.2");
    User("C", "0.3");
    LocalPresetComboboxBrowser& combo = Build();
    const float values[] = {0.1f, 0.2f, 0.3f};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.slot) + " from " + std::to_string(c.start));
        if (c.start < 0)
            GetSlotOf<void()>(combo, "UnselectPreset")();
        else
            Choose(combo, c.start + 1);
        GetSlotOf<void()>(combo, c.slot)();
        EXPECT_EQ(combo.GetCurrentIndex(), c.expected);
        EXPECT_FLOAT_EQ(Value(10), values[c.expected]);
    }
}

// The manager's own slots load too (buttons beside the view call them), and the view shows the
// name of whatever its target loaded; a user preset named as a factory one keeps its place.
TEST_F(LocalPresetComboTest, EveryLoadOfItsTargetShowsItsName)
{
    Factory("A", "0.1");
    User("A", "0.2");
    User("B", "0.3");
    LocalPresetComboboxBrowser& combo = Build();
    struct Step
    {
        bool manager;
        const char* slot;
        int index;
        float value;
    };
    // The steps form one chain, each starting where the one before it stopped. The first LoadNext
    // lands on index 1, so the manager counts from 0 before anything is loaded. The mix of callers
    // shows that the view and the manager follow each other's loads.
    const std::vector<Step> steps {
        {true, "LoadNext", 1, 0.2f},
        {true, "LoadNext", 2, 0.3f},
        {false, "SetPreviousItem", 1, 0.2f},
        {false, "SetNextItem", 2, 0.3f},
        {true, "LoadPrevious", 1, 0.2f},
        {true, "LoadPrevious", 0, 0.1f},
    };
    // Indices 0 and 1 share the name "A", so a lookup by name alone would always give 0 and fail
    // the steps that expect 1.
    const char* names[] = {"A", "A", "B"};
    for (const Step& step : steps)
    {
        SCOPED_TRACE(std::string(step.manager ? "the manager's " : "the view's ") + step.slot + " to "
                     + std::to_string(step.index));
        if (step.manager)
            GetSlotOf<void()>(Manager(), step.slot)();
        else
            GetSlotOf<void()>(combo, step.slot)();
        EXPECT_FLOAT_EQ(Value(10), step.value);
        EXPECT_EQ(combo.GetText(), names[step.index]);
        EXPECT_EQ(combo.GetCurrentIndex(), step.index);
    }
}

// An empty list would make the wrap-around divide by zero, so the step slots have to stop before
// it.
TEST_F(LocalPresetComboTest, StepSlotsDoNothingWithoutPresets)
{
    LocalPresetComboboxBrowser& combo = Build();
    for (const char* slot : {"SetNextItem", "SetPreviousItem"})
    {
        SCOPED_TRACE(slot);
        GetSlotOf<void()>(combo, slot)();
        EXPECT_EQ(combo.GetCurrentIndex(), -1);
        EXPECT_EQ(combo.GetText(), "None");
        EXPECT_FLOAT_EQ(Value(10), 0.9f) << "nothing loaded";
    }
}

TEST_F(LocalPresetComboTest, GlobalSlotsCreateThenOverwriteAndLoadTheGlobalPreset)
{
    Factory("A", "0.1");
    LocalPresetComboboxBrowser& combo = Build(R"(use-global="1")");
    mView->mModel.mParameters[10].mValue = 0.4f;
    GetSlotOf<void()>(combo, "SaveGlobal")();
    ASSERT_TRUE(fs::exists(UserFile("Global")));
    mView->mModel.mParameters[10].mValue = 0.7f;
    // The second call replaces the file without an error, unlike "Save As", which refuses a name
    // that exists.
    GetSlotOf<void()>(combo, "SaveGlobal")();
    EXPECT_NE(ReadText(UserFile("Global")).find("0.7"), std::string::npos);
    EXPECT_NE(mView->mPopup->TitleText(), "Error");
    Choose(combo, 1);
    EXPECT_FLOAT_EQ(Value(10), 0.1f);
    GetSlotOf<void()>(combo, "LoadGlobal")();
    EXPECT_FLOAT_EQ(Value(10), 0.7f);
}

TEST_F(LocalPresetComboTest, LoadGlobalTakesTheFirstGlobalPresetOfEitherList)
{
    Factory("A", "0.1");
    Factory("Global", "0.3");
    LocalPresetComboboxBrowser& combo = Build(R"(use-global="1")");
    GetSlotOf<void()>(combo, "LoadGlobal")();
    EXPECT_FLOAT_EQ(Value(10), 0.3f) << "a factory preset named Global is loaded too";
    User("Global", "0.6");
    GetSlotOf<void()>(combo, "LoadGlobal")();
    EXPECT_FLOAT_EQ(Value(10), 0.3f) << "the factory list comes first";
}

TEST_F(LocalPresetComboTest, GlobalSlotsDoNothingWithoutUseGlobal)
{
    User("Global", "0.5");
    LocalPresetComboboxBrowser& combo = Build();
    GetSlotOf<void()>(combo, "LoadGlobal")();
    // Parameter 10 is at 0.9 here, so a save that went through would replace the 0.5 looked for
    // below.
    GetSlotOf<void()>(combo, "SaveGlobal")();
    EXPECT_FLOAT_EQ(Value(10), 0.9f);
    EXPECT_NE(ReadText(UserFile("Global")).find("0.5"), std::string::npos);
}

TEST_F(LocalPresetComboTest, ManagerNameChangesSelectTheNamedPresetOfItsTarget)
{
    Factory("A");
    User("A");
    User("B");
    LocalPresetComboboxBrowser& combo = Build();
    // Each case starts from the state the one before it left. A name held by both banks picks the
    // factory entry, index 0. The change for target 1 is ignored because this combo shows target
    // 0, so "A" stays. An unknown name is still shown but selects nothing, and an empty one shows
    // "None".
    const std::vector<std::tuple<int, std::string, int, std::string>> cases {
        {0, "B", 2, "B"}, {0, "A", 0, "A"}, {1, "B", 0, "A"}, {0, "Gone", -1, "Gone"}, {0, "", -1, "None"}};
    for (const auto& [target, name, index, shown] : cases)
    {
        SCOPED_TRACE(name);
        combo.OnPresetNameChanged(target, name);
        EXPECT_EQ(combo.GetCurrentIndex(), index);
        EXPECT_EQ(combo.GetText(), shown);
    }
}

TEST_F(LocalPresetComboTest, ConfigurationErrors)
{
    struct Case
    {
        const char* label;
        std::string tag;
        std::string attributes;
        std::string actions;
        std::string error;
    };
    const std::vector<Case> cases {
        {"no manager", "localpresetcombobrowser", "", "", "Local Preset Combo Browser : no manager linked."},
        {"continuous parameter", "localpresetcombobrowser_controlled", R"(param="21")", kManager,
         "Local Preset Combo Browser Controlled: parameter must be discrete."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const ViewBuildResult built = TryBuild(c.attributes, c.tag, c.actions);
        ASSERT_TRUE(built.Failed());
        // Looks for the message inside the error rather than comparing the whole text, so anything
        // the build adds around it does not matter.
        EXPECT_NE(built.mError.find(c.error), std::string::npos) << built.mError;
    }
}

TEST_F(LocalPresetComboTest, ControlledTargetFollowsTheParameterStepMinusTheOffset)
{
    User("Mine", "0.3");
    const ViewBuildResult built = TryBuild(R"(param="20" target-id-offset="1")", "localpresetcombobrowser_controlled");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& combo = dynamic_cast<LocalPresetComboboxBrowserControlled&>(Combo());
    // The target is the step minus the offset of 1, held at 0 or above. Value 0 is step 0, which
    // gives -1 and becomes 0; 1/3 is step 1 and gives 0; 2/3 is step 2 and gives 1; 1 is step 3
    // and gives 2, even though the manager has just two blocks.
    const std::vector<std::pair<float, int>> cases {{0.0f, 0}, {1.0f / 3.0f, 0}, {2.0f / 3.0f, 1}, {1.0f, 2}};
    for (const auto& [value, target] : cases)
    {
        SCOPED_TRACE(value);
        mView->mModel.mParameters[20].mValue = value;
        // The value is written straight into the model, so the view is told about the change by
        // hand.
        combo.UpdateViewFromModel(20);
        EXPECT_EQ(combo.GetTarget(), target);
    }
    mView->mModel.mParameters[20].mValue = 2.0f / 3.0f;
    combo.UpdateViewFromModel(20);
    Choose(combo, 1);
    EXPECT_FLOAT_EQ(Value(11), 0.3f) << "target 1 is the second block";
    EXPECT_FLOAT_EQ(Value(10), 0.9f);
}

TEST(LocalPresetPopupItemTest, LayoutColoursAndDeleteZone)
{
    auto look = std::make_shared<LocalPresetMenuLook>();
    look->mItemHeight = 20;
    look->mBackgroundColour = juce::Colour(0xff404040);
    look->mTextColour = juce::Colours::grey;
    look->mHighlightedTextColour = juce::Colours::white;
    struct Case
    {
        bool showDelete;
        int width;
        int height;
        juce::Rectangle<int> text;
        juce::Rectangle<int> glyph;
    };
    // The row is inset by 1 pixel on each side. With a glyph the text width is 98 - 22 - 15 = 61
    // and the glyph starts at 1 + 98 - 15 = 84. Without one just 3 pixels are kept on the right,
    // so the text gets 98 - 22 - 3 = 73.
    const std::vector<Case> cases {
        // w 98, h 18, m 22; d = int(100 * 0.12) + 3 = 15.
        {true, 100, 20, {23, 1, 61, 18}, {84, 1, 15, 18}},
        {false, 100, 20, {23, 1, 73, 18}, {}},
        // Below 3 pixels nothing is left to draw in.
        {true, 2, 2, {1, 1, 0, 0}, {1, 1, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + (c.showDelete ? " with glyph" : ""));
        LocalPresetPopupItem item("Name", c.showDelete, false, look);
        item.setSize(c.width, c.height);
        EXPECT_EQ(item.GetTextArea(), c.text);
        EXPECT_EQ(item.GetGlyphArea(), c.glyph);
    }

    LocalPresetPopupItem current("Cur", true, true, look);
    LocalPresetPopupItem other("Other", true, false, look);
    // 255 - (255 - 64) * 0.8333333 = 95.8
    EXPECT_EQ(current.GetBackground(), juce::Colour(0xff5f5f5f));
    EXPECT_EQ(other.GetBackground(), look->mBackgroundColour);
    EXPECT_EQ(current.GetTextColour(), look->mHighlightedTextColour);
    EXPECT_EQ(other.GetTextColour(), look->mTextColour);

    other.setSize(100, 20);
    // The zone starts strictly beyond width minus 15, so at width 100 a press at 85 misses and 86
    // hits.
    other.HandlePress(85);
    EXPECT_FALSE(look->mDeleteRequested);
    other.HandlePress(86);
    EXPECT_TRUE(look->mDeleteRequested);
    // The flag lives in the look shared by all entries of a menu and a press only sets it, so it
    // is cleared here before the factory entry is tried.
    look->mDeleteRequested = false;
    LocalPresetPopupItem factory("Factory", false, false, look);
    factory.setSize(100, 20);
    factory.HandlePress(99);
    EXPECT_FALSE(look->mDeleteRequested) << "factory entries have no delete zone";
}

// A row is wide enough for its left margin, its glyph's column and its whole text, at the
// sizes the editor's menus are drawn at.
TEST(LocalPresetPopupItemTest, TheIdealWidthHoldsTheMarginsAndTheWholeName)
{
    struct Size
    {
        float scale;
        float fontHeight;
    };
    // Each font height is 16 times the scale, so text and spacing grow together. The row heights
    // derived from them round to 11, 22, 28 and 34.
    const Size sizes[] = { { 0.5f, 8.0f }, { 1.0f, 16.0f }, { 1.25f, 20.0f }, { 1.5f, 24.0f } };
    for (const Size& size : sizes)
        for (const char* name : { "Default", "Hammer", "Organ", "A much longer envelope name" })
            for (const bool showDelete : { false, true })
            {
                auto look = std::make_shared<LocalPresetMenuLook>();
                look->mFont = juce::Font(size.fontHeight);
                look->mItemHeight = juce::roundToInt(1.4f * size.fontHeight);
                look->mScale = size.scale;
                LocalPresetPopupItem item(name, showDelete, false, look);
                int width = 0;
                int height = 0;
                item.getIdealSize(width, height);
                // The text area is computed from the current size, so the ideal size has to be
                // applied before the area can be compared with the width of the name.
                item.setSize(width, height);
                SCOPED_TRACE(std::string(name) + " at " + std::to_string(size.scale) + (showDelete ? " with glyph" : ""));
                EXPECT_EQ(height, look->mItemHeight);
                EXPECT_GE(static_cast<float>(item.GetTextArea().getWidth()), look->mFont.getStringWidthFloat(name));
                // The spacing is truncated to whole pixels, so scale 0.5 asks for 25 beyond the
                // text and scale 1.25 for 62.
                EXPECT_GE(width, static_cast<int>(std::ceil(look->mFont.getStringWidthFloat(name))) + static_cast<int>(50.0f * size.scale))
                    << "no narrower than the text and its spacing";
            }
}

} // namespace
} // namespace KeystrandTest
