/*
 * Exercises the tutorial step editor from end to end: widgets are driven as a user would, then the
 * widgets, the controller's current step, its XML element and the saved file are compared. The
 * fixture wires preset writer, view, action, controller and editor together with raw pointers, so
 * their construction and teardown order matters. Most tests first call Load, which writes
 * Intro.xml and makes its first step current. Clicks and typing reach their handlers through the
 * message loop, so the helpers run it before a test looks at the result. The last tests check the
 * look and feel by reading pixels and by watching a shared singleton.
 */
#include "jucecorvelllib/src/tutorials/editor/TutoStepEditor.h"

#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/tutorials/TutoZoneSelection.h"
#include "jucecorvelllib/src/tutorials/TutorialAction.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/actions/ActionsTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RunMessages.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::TutoEditor;
using DeclarativeUI::SmartComponent;
namespace fs = std::filesystem;

/** Writes a small preset file where the step-preset command asks for the current state. */
class PresetWriter : public IPresetManager
{
public:
    explicit PresetWriter(fs::path folder) : mFolder(std::move(folder)) {}
    bool GetPreferenceValue(const std::string&, float&, std::int32_t) override { return false; }
    void SetPreferenceValue(const std::string&, float, bool, std::int32_t) override {}
    // The temporary stream is destroyed at the end of its statement, so the file is flushed and
    // closed before the path is handed back and can be moved at once.
    bool WriteTemporaryPresetFile(std::string& outPath) override
    {
        outPath = (mFolder / "written.tmp").string();
        std::ofstream(outPath) << "state";
        return true;
    }
    fs::path mFolder;
};

/** The step editor over a controller with a loaded tutorial of two steps, in a view of two
    knobs and three buttons. */
class TutoStepEditorTest : public ::testing::Test
{
protected:
    // Each object is built from the ones before it: the action needs the view's builder, the
    // controller needs the action, and the editor needs the controller.
    void SetUp() override
    {
        mFolder = KeystrandTest::MakeTempFolder("tuto-step-editor");
        std::string components = R"(<label title="Knob A" x="0" y="100" w="10" h="10"/>)";
        // Gives Btn1 to Btn7, which the tests look up by title. They all share one position, so a
        // test cannot tell them apart by place.
        for (int i = 1; i <= 7; ++i)
            components += "<test-button title=\"Btn" + std::to_string(i) + "\" x=\"20\" y=\"100\" w=\"10\" h=\"10\"/>";
        ASSERT_FALSE(mView.Build(components, "").Failed());
        mActionText = "<tuto_action title=\"Tuto\"/>";
        // rapidxml parses in place and keeps pointers into this buffer. That is why the text is a
        // member: it must live as long as the document and must not be changed after this call.
        mActionDocument.parse<0>(mActionText.data());
        mAction = TutorialAction::Create(*mActionDocument.first_node(), "Tuto", &mPresets, mView.mBuilder, mFolder.string());
        mController = std::make_unique<TutoEditorController>(&mPresets, mAction.get(), &mPicker, &mView.mBuilder, false);
        // The builder is given a bare pointer to the controller, which TearDown takes back.
        mView.mBuilder.SetComponentObserver(mController.get());
        mEditor = std::make_unique<TutoStepEditor>(mController.get());
        mEditor->setSize(600, 600);
    }

    void TearDown() override
    {
        // The editor goes first because it is registered with the controller. A test that has
        // already deleted it is fine, since resetting an empty pointer does nothing.
        mEditor.reset();
        // mController is declared after mView and so dies before it. Without this line the builder
        // would still point to a deleted controller while the view is being destroyed.
        mView.mBuilder.SetComponentObserver(nullptr);
    }

    // Writes the text to disk and loads it through the controller's normal path. The file name
    // matters: presets saved for a step are later expected to be called Intro_Step1. A failed
    // ASSERT leaves only this helper, not the calling test.
    void Load(const std::string& tutorial)
    {
        const fs::path path = mFolder / "Intro.xml";
        std::ofstream(path, std::ios::binary) << tutorial;
        mController->LoadTutoFromPath(path.string());
        ASSERT_TRUE(mController->mIsLoaded);
        mEditor->Refresh();
    }

    // Only valid once a step is current, so tests call it after Load.
    StepController& Step() { return *mController->mCurrentStep; }

    // Takes the index of a row that is shown now. Tests ask again for each access instead of
    // keeping the reference, because adding or removing a block rebuilds the rows.
    SubstepComponent& Row(int index)
    {
        auto* row = dynamic_cast<SubstepComponent*>(mEditor->mTextList.getChildComponent(index));
        EXPECT_NE(row, nullptr) << index;
        return *row;
    }

    // Flattens the step's blocks to "style:text", so a header reading One becomes "1:One" and one
    // comparison covers order, style and content. It reads the step's data, not the widgets, and
    // so shows whether an edit really arrived there.
    std::vector<std::string> Texts()
    {
        std::vector<std::string> texts;
        for (const StepText& text : Step().mTexts)
            texts.push_back(std::to_string(text.style) + ":" + text.text);
        return texts;
    }

    // triggerClick only posts the click. The handler runs while messages are processed, so
    // checking straight after it would see the old state.
    void Click(juce::Button& button) { button.triggerClick(); KeystrandTest::RunMessagesFor(20); }

    /** Text editors tell their listeners later, through the message loop. */
    static void Type(juce::TextEditor& editor, const juce::String& text)
    {
        // The second argument asks for a change notification; without it the listeners would not
        // hear of the new text.
        editor.setText(text, true);
        KeystrandTest::RunMessagesFor(20);
    }

    // Must stay the first member: JUCE has to be running before any component below is constructed
    // and until the last one is destroyed.
    juce::ScopedJuceInitialiser_GUI mJuce;
    fs::path mFolder;
    // A folder of its own, apart from mFolder, so that a test can tell whether the temporary
    // preset is still there or was moved away.
    PresetWriter mPresets { KeystrandTest::MakeTempFolder("tuto-step-editor-presets") };
    KeystrandTest::ActionsView mView;
    std::string mActionText;
    rapidxml::xml_document<char> mActionDocument;
    std::unique_ptr<TutorialAction> mAction;
    TutoZoneSelection mPicker { "Zones" };
    // Declared after everything it points to, and the editor after it. Members are destroyed in
    // reverse order, so nothing is used after its end.
    std::unique_ptr<TutoEditorController> mController;
    std::unique_ptr<TutoStepEditor> mEditor;
};

// The first step has something for every part of the editor: three blocks, one of them an image, a
// preset and one switched component. The second has only a title, so moving to it shows whether
// the widgets are emptied again.
constexpr const char* kTwoSteps = "<rootnode>"
                                  "<screen cond=\"next\" title=\"First\" preset=\"Warm\">"
                                  "<body text=\"One\" style=\"header\"/><body text=\"Two\" style=\"body\"/>"
                                  "<body path=\"img.png\" style=\"image\"/>"
                                  "<signal dest=\"Btn2\" slot=\"SwitchOff\"/>"
                                  "</screen>"
                                  "<screen title=\"Second\"/>"
                                  "</rootnode>";

TEST_F(TutoStepEditorTest, RefreshShowsTheCurrentStep)
{
    Load(kTwoSteps);
    ASSERT_EQ(mEditor->mTextList.getNumChildComponents(), 3);
    for (int k = 0; k < 3; ++k)
    {
        SCOPED_TRACE(k);
        EXPECT_EQ(Row(k).getName(), "Substep " + juce::String(k));
        // Rows are 60 high and placed every 65, which leaves a gap of 5: they start at 0, 65 and
        // 130. The width is the editor's 600 less 40.
        EXPECT_EQ(Row(k).getBounds(), juce::Rectangle<int>(0, k * 65, 600 - 40, 60));
    }
    EXPECT_EQ(Row(1).mTextEditor.getText(), "Two");
    // Lets the change messages caused by filling the rows arrive before the blocks are compared. A
    // row that wrote back a wrong style or text would show up only after this.
    KeystrandTest::RunMessagesFor(20);
    EXPECT_EQ(Row(2).mStyleBox.getSelectedId(), kTutoStyleImage);
    // An image block keeps its path in the text field, hence "8:img.png".
    EXPECT_EQ(Texts(), (std::vector<std::string> { "1:One", "2:Two", "8:img.png" })) << "rows write back what they show";

    EXPECT_EQ(mEditor->mTitleEditor.getText(), "First");
    EXPECT_EQ(mEditor->mTitleLabel.getText(), "Step 1 title ");
    EXPECT_EQ(mEditor->mPresetLabel.getText(), "Preload preset: Warm");
    EXPECT_EQ(mEditor->mSelectButtons.at(0)->getButtonText(), "Btn2");
    // The switch box belongs to the chosen component, so it appears for row 0 with Btn2 and stays
    // hidden for the empty row 1.
    EXPECT_TRUE(mEditor->mSwitchBoxes.at(0)->isVisible());
    EXPECT_EQ(mEditor->mSwitchBoxes.at(0)->getSelectedId(), kTutoSwitchOff);
    EXPECT_EQ(mEditor->mSelectButtons.at(1)->getButtonText(), "Select Component");
    EXPECT_FALSE(mEditor->mSwitchBoxes.at(1)->isVisible());

    // Refresh is deliberately not called here, so the new label can only come from the
    // controller's notification.
    mController->SelectStep(mController->mSteps.back().mStepNumber);
    EXPECT_EQ(mEditor->mTitleLabel.getText(), "Step 2 title ") << "the controller refreshes its observers";
    EXPECT_EQ(mEditor->mTextList.getNumChildComponents(), 0);
    EXPECT_EQ(mEditor->mPresetLabel.getText(), "");
    EXPECT_EQ(mEditor->mSelectButtons.at(0)->getButtonText(), "Select Component");
}

// Load is not called, so there is no current step. The handlers must notice this themselves, as
// the buttons and the title editor can still be used.
TEST_F(TutoStepEditorTest, WithoutATutorialEditsAreDropped)
{
    mEditor->Refresh();
    EXPECT_EQ(mEditor->mTitleEditor.getText(), "");
    EXPECT_EQ(mEditor->mTitleLabel.getText(), "Step 1 title ");
    Click(mEditor->mAddTextButton);
    EXPECT_EQ(mEditor->mTextList.getNumChildComponents(), 0);
    // No check follows for the text; the point is that the change handler gets through without a
    // step.
    Type(mEditor->mTitleEditor, "Anything");
    Click(mEditor->mSavePresetButton);
    EXPECT_FALSE(fs::exists(mPresets.mFolder / "written.tmp")) << "no step, no preset written";
}

// A refused title replaces the typed text with a message in the same editor, while the step keeps
// its last good title. The message must not end up stored as the title itself.
TEST_F(TutoStepEditorTest, TheTitleTakesOnlyTheAllowedCharacters)
{
    Load(kTwoSteps);
    struct Case
    {
        const char* typed;
        const char* shown;
        const char* stored;
    };
    // The cases run in order on one editor, so each starts from the title the previous one left.
    // That is why both refused inputs still expect "Intro (part 1) & more". The empty title comes
    // last and is accepted, which clears it.
    const Case cases[] = {
        { "Intro (part 1) & more", "Intro (part 1) & more", "Intro (part 1) & more" },
        { "What?", "Wrong character in step name !", "Intro (part 1) & more" },
        { "Caf\xc3\xa9", "Wrong character in step name !", "Intro (part 1) & more" },
        { "", "", "" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        // The accented letter takes two bytes, so the text has to be decoded as UTF-8 rather than
        // passed as a plain character string.
        Type(mEditor->mTitleEditor, juce::String::fromUTF8(c.typed));
        EXPECT_EQ(mEditor->mTitleEditor.getText().toStdString(), c.shown);
        EXPECT_EQ(Step().mTitle, c.stored);
        // The title lives in two places, the step's field and its XML attribute, and both have to
        // follow each edit or the refusal of one.
        const auto* title = xml_tools::FindAttribute(Step().mElement, "title");
        ASSERT_NE(title, nullptr);
        // Built from pointer and length, because a rapidxml value need not end with a zero.
        EXPECT_EQ(std::string(title->value(), title->value_size()), c.stored);
    }
    ASSERT_TRUE(mController->SaveTuto());
    // The second step is titled "Second", so an empty title in the file can only be that of the
    // first step.
    EXPECT_NE(xml_tools::ReadFileToString((mFolder / "Intro.xml").string()).find("title=\"\""), std::string::npos);
}

// This screen has no title attribute to overwrite, so the edit has to create one for the title to
// reach the file.
TEST_F(TutoStepEditorTest, ATitleTypedForAScreenWithoutOneIsSaved)
{
    Load("<rootnode><screen cond=\"next\"/></rootnode>");
    Type(mEditor->mTitleEditor, "Fresh title");
    EXPECT_EQ(Step().mTitle, "Fresh title");
    ASSERT_TRUE(mController->SaveTuto());
    EXPECT_NE(xml_tools::ReadFileToString((mFolder / "Intro.xml").string()).find("title=\"Fresh title\""), std::string::npos);
}

TEST_F(TutoStepEditorTest, TextRowsEditAddAndRemoveBlocks)
{
    Load(kTwoSteps);
    Type(Row(0).mTextEditor, "Changed");
    // The synchronous notification runs the handler inside this call, so no messages need to be
    // processed before the check.
    Row(1).mStyleBox.setSelectedId(kTutoStyleTips, juce::sendNotificationSync);
    EXPECT_EQ(Texts(), (std::vector<std::string> { "1:Changed", "7:Two", "8:img.png" }));

    // Removes the middle block. The image moves from index 2 to index 1, so Row(1) below is a
    // different block from the one clicked here.
    Click(Row(1).mRemoveButton);
    EXPECT_EQ(Texts(), (std::vector<std::string> { "1:Changed", "8:img.png" }));
    ASSERT_EQ(mEditor->mTextList.getNumChildComponents(), 2) << "the rows are rebuilt";
    EXPECT_EQ(Row(1).mTextEditor.getText(), "img.png");

    Click(Row(1).mRemoveButton);
    EXPECT_EQ(Texts(), (std::vector<std::string> { "1:Changed" })) << "the last block goes too";

    Click(mEditor->mAddTextButton);
    EXPECT_EQ(Texts(), (std::vector<std::string> { "1:Changed", "1:" })) << "a new block is an empty header";
    EXPECT_EQ(mEditor->mTextList.getNumChildComponents(), 2);

    // A row left over from before a removal edits nothing outside the step's blocks.
    SubstepComponent stale(5, mController.get());
    Type(stale.mTextEditor, "ghost");
    Click(stale.mRemoveButton);
    EXPECT_EQ(Texts(), (std::vector<std::string> { "1:Changed", "1:" }));
}

// The select buttons act as one group with at most one active row: a click on an inactive row
// moves the selection there, and a click on the active row ends the mode. The component picked
// next goes to the active row.
TEST_F(TutoStepEditorTest, SelectButtonsChooseTheRowToPick)
{
    Load(kTwoSteps);
    auto& row0 = *mEditor->mSelectButtons.at(0);
    auto& row1 = *mEditor->mSelectButtons.at(1);
    Click(row0);
    EXPECT_EQ(mController->mEditMode, TutoEditorController::kEditRow);
    EXPECT_EQ(mController->mSelectedRow, 0);
    EXPECT_TRUE(mView.mBuilder.FindComponent("Btn2")->mHighlighted) << "the row's component is shown";

    Click(row1);
    EXPECT_EQ(mController->mEditMode, TutoEditorController::kEditRow) << "another row moves the selection";
    EXPECT_EQ(mController->mSelectedRow, 1);
    EXPECT_FALSE(row0.getToggleState());
    // Row 1 has no component yet, so after the move the highlight of row 0's component must simply
    // go out.
    EXPECT_FALSE(mView.mBuilder.FindComponent("Btn2")->mHighlighted);

    SmartComponent* btn5 = mView.mBuilder.FindComponent("Btn5");
    // Calls the controller's observer method directly, as the builder would on a real click. Row 1
    // is selected at this point, so Btn5 lands there and its switch box appears.
    mController->onSmartComponentClicked(btn5, KeystrandTest::MouseAt(*btn5));
    EXPECT_EQ(row1.getButtonText(), "Btn5");
    EXPECT_TRUE(mEditor->mSwitchBoxes.at(1)->isVisible());

    Click(row1);
    EXPECT_EQ(mController->mEditMode, TutoEditorController::kEditNone) << "the active row again ends the selection";
}

// The slot is kept twice, in the step's map under the component's title and in the controller's
// row, and a change must reach both.
TEST_F(TutoStepEditorTest, SwitchBoxesSetTheSlotOfTheirComponent)
{
    Load(kTwoSteps);
    mEditor->mSwitchBoxes.at(0)->setSelectedId(kTutoSwitchOn, juce::sendNotificationSync);
    EXPECT_EQ(Step().mSwitchSlots, (std::map<std::string, std::int32_t> { { "Btn2", kTutoSwitchOn } }));
    EXPECT_EQ(mController->mSwitchRows.at(0)->slot, kTutoSwitchOn);

    const auto before = Step().mSwitchSlots;
    // Only row 0 has a component in this tutorial. Row 3 has no title to store a slot under, so
    // the map must stay as it was.
    mEditor->mSwitchBoxes.at(3)->setSelectedId(kTutoSwitchOff, juce::sendNotificationSync);
    EXPECT_EQ(Step().mSwitchSlots, before) << "a row without component changes nothing";
}

// Both buttons toggle their mode: the first click enters it and the second leaves it. For zones,
// leaving is also what copies the picker's zones into the step.
TEST_F(TutoStepEditorTest, ComponentSelectionAndZonesModes)
{
    Load(kTwoSteps);
    Click(mEditor->mComponentSelectionButton);
    EXPECT_EQ(mController->mEditMode, TutoEditorController::kEditComponents);
    Click(mEditor->mComponentSelectionButton);
    EXPECT_EQ(mController->mEditMode, TutoEditorController::kEditNone);

    Click(mEditor->mZonesButton);
    EXPECT_EQ(mController->mEditMode, TutoEditorController::kEditZones);
    EXPECT_EQ(mEditor->mZonesButton.getButtonText(), "Save Zones");
    EXPECT_TRUE(mPicker.isVisible());
    TutoZone zone;
    zone.id = "z";
    zone.displayArea = { 1, 2, 3, 4 };
    // Takes the place of a user drawing a zone. It is set after the mode was entered and before
    // the click that collects it.
    mPicker.zones = { zone };

    Click(mEditor->mZonesButton);
    EXPECT_EQ(mController->mEditMode, TutoEditorController::kEditNone);
    EXPECT_EQ(mEditor->mZonesButton.getButtonText(), "Zones Selection");
    EXPECT_FALSE(mEditor->mZonesButton.getToggleState());
    ASSERT_EQ(Step().mZones.size(), 1u);
    EXPECT_EQ(Step().mZones[0].displayArea, juce::Rectangle<int>(1, 2, 3, 4));
}

// Follows the file through the whole command: the preset writer creates a temporary file, which is
// moved to the step presets folder, and the step then refers to it. The name is made from the
// tutorial's file and the step number, giving Intro_Step1; the title "First" plays no part.
TEST_F(TutoStepEditorTest, SaveCurrentStateAsTheStepsPreset)
{
    Load(kTwoSteps);
    const fs::path stepPresets = mFolder / "step-presets";
    // Has to be set before the click, as it decides where the file goes.
    mController->mStepPresetsFolder = stepPresets.string();
    Click(mEditor->mSavePresetButton);
    EXPECT_TRUE(fs::exists(stepPresets / "Intro_Step1"));
    EXPECT_FALSE(fs::exists(mPresets.mFolder / "written.tmp")) << "moved, not copied";
    // The stored reference starts with the relative folder, not with the folder set above, so no
    // path of this machine gets into the tutorial.
    const std::string reference = mController->mStepPresetsRelativeFolder + "/Intro_Step1";
    // The old preset "Warm" must be replaced in the step, in its XML attribute and in the label.
    EXPECT_EQ(Step().mPreset, reference);
    const auto* preset = xml_tools::FindAttribute(Step().mElement, "preset");
    ASSERT_NE(preset, nullptr);
    EXPECT_EQ(std::string(preset->value(), preset->value_size()), reference);
    EXPECT_EQ(mEditor->mPresetLabel.getText().toStdString(), "Preload preset: " + reference);
}

// Checks that saving and reading agree on what a preset path is relative to. Here the default step
// presets folder stays in use, and the screen starts without a preset attribute.
TEST_F(TutoStepEditorTest, AStepPresetSavedInThePresetsRootIsFoundAgainByTheCatalogue)
{
    Load("<rootnode><screen cond=\"next\" title=\"First\"/></rootnode>");
    // The instrument's preset folder, where its user presets go.
    fs::create_directories(fs::path(GetPresetsRootFolder()) / "Keystrand");
    // Created before the click so that it catches messages from saving as well as from reloading;
    // the collected lines are printed if a check fails.
    KeystrandTest::LogCapture log({ "gui error", "TutoEditor error", "tutorials error" });
    Click(mEditor->mSavePresetButton);
    ASSERT_TRUE(mController->SaveTuto());
    // Reads the tutorials from disk again, which is why SaveTuto has to come first. What follows
    // therefore tests the file and not the state in memory.
    mAction->ReloadTutorials(mView.mBuilder.GetShared());
    ASSERT_EQ(mAction->GetTutorialNames(), std::vector<std::string> { "Intro" }) << log.AllLines();
    ASSERT_EQ(mAction->mTutorials.front().steps.size(), 1u);
    const std::string& preset = mAction->mTutorials.front().steps.front().preset;
    EXPECT_EQ(preset, "Keystrand/Tutorials/Intro_Step1");
    // The reference joined to the presets root must lead to a real file, as the text alone could
    // look right and point nowhere.
    EXPECT_TRUE(fs::is_regular_file(fs::path(GetPresetsRootFolder()) / preset));
    EXPECT_EQ(log.Count("Preset not found"), 0u) << log.AllLines();
}

TEST_F(TutoStepEditorTest, CheckSpellListsTheWarnings)
{
    Load(kTwoSteps);
    // The checker depends on a dictionary being installed, so the test is skipped, not failed,
    // where there is none.
    if (mController->mSpellChecker == nullptr)
        GTEST_SKIP() << "no dictionary on this machine";
    Type(Row(0).mTextEditor, "Teh piano");
    Click(mEditor->mCheckSpellButton);
    ASSERT_EQ(mEditor->mWarningList.getNumChildComponents(), static_cast<int>(mController->mSpellWarnings.size()));
    // At least one, not exactly one: how many other words are reported depends on the dictionary.
    // The misspelt word opens the first row, so its warning is expected first.
    ASSERT_GE(mEditor->mWarningList.getNumChildComponents(), 1);
    auto* label = dynamic_cast<juce::Label*>(mEditor->mWarningList.getChildComponent(0));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->getText().startsWith("Teh"));
    EXPECT_EQ(label->getBounds(), juce::Rectangle<int>(0, 0, 560, 16));
    Click(mEditor->mCheckSpellButton);
    // If the old labels were kept, the list would hold twice as many entries as there are
    // warnings.
    EXPECT_EQ(mEditor->mWarningList.getNumChildComponents(), static_cast<int>(mController->mSpellWarnings.size()))
        << "a second check replaces the list";
}

TEST_F(TutoStepEditorTest, Layout)
{
    mEditor->setSize(600, 600);
    // SetUp already gave the editor this size, and JUCE calls resized only when the size changes,
    // so the layout is run by hand.
    mEditor->resized();
    const int top = 115;
    // Comes to 335, so the text list ends at 115 + 335 = 450. The spelling button then sits at 460
    // and the warning list runs from 480 to 560, which is 10 above the bottom buttons at 570.
    const int viewport = 500 - 20 - 30 - top; // 600 x 0.8333333 is 500 in single precision
    EXPECT_EQ(mEditor->mBottomButtonWidth, 100);
    // The label's width is read from the component instead of written as a number, and the editor
    // starts 20 to the right of it.
    EXPECT_EQ(mEditor->mTitleEditor.getBounds(), juce::Rectangle<int>(mEditor->mTitleLabel.getWidth() + 20, 0, 250, 30));
    EXPECT_EQ(mEditor->mPresetLabel.getBounds(), juce::Rectangle<int>(175, 0, 250, 30));
    EXPECT_EQ(mEditor->mSavePresetButton.getBounds(), juce::Rectangle<int>(350, 0, 250, 30));
    EXPECT_EQ(mEditor->mSelectButtons.at(2)->getBounds(), juce::Rectangle<int>(20 + 2 * (75 + 10), 50, 75, 30));
    EXPECT_EQ(mEditor->mSwitchBoxes.at(2)->getBounds(), juce::Rectangle<int>(20 + 2 * (75 + 10), 80, 75, 30));
    EXPECT_EQ(mEditor->mTextListViewport.getBounds(), juce::Rectangle<int>(20, top, 570, viewport));
    const int l = mEditor->mWarningTitle.getWidth();
    EXPECT_EQ(mEditor->mCheckSpellButton.getBounds(), juce::Rectangle<int>(l + 10, 10 + top + viewport, l, 20));
    EXPECT_EQ(mEditor->mWarningListViewport.getBounds(),
              juce::Rectangle<int>(0, 30 + top + viewport, 580, 600 - 50 - (top + viewport) - 20));
    EXPECT_EQ(mEditor->mAddTextButton.getBounds(), juce::Rectangle<int>(0, 570, 100, 30));
    EXPECT_EQ(mEditor->mComponentSelectionButton.getBounds(), juce::Rectangle<int>(400, 570, 100, 30));
    EXPECT_EQ(mEditor->mZonesButton.getBounds(), juce::Rectangle<int>(500, 570, 100, 30));
}

TEST_F(TutoStepEditorTest, TheEditorLeavesTheControllersObserversWhenDeleted)
{
    ASSERT_EQ(mController->mObservers.size(), 1u);
    mEditor.reset();
    EXPECT_TRUE(mController->mObservers.empty());
    // Would call into the deleted editor if it were still registered.
    mController->NotifyObservers();
}

// ---------------------------------------------------------------------------------------------

juce::Image Draw(juce::TextButton& button, bool down)
{
    // The image starts fully transparent, so a low alpha later means that the button did not paint
    // there. The software image type keeps the pixels in plain memory.
    juce::Image image(juce::Image::ARGB, button.getWidth(), button.getHeight(), true, juce::SoftwareImageType());
    juce::Graphics g(image);
    // Calls the look and feel directly with a chosen pressed state, so neither the mouse nor the
    // button's text affects the pixels.
    button.getLookAndFeel().drawButtonBackground(g, button, button.findColour(juce::TextButton::buttonColourId), false,
                                                 down);
    return image;
}

TEST(TELookAndFeelTest, ButtonsAreFlatWithSquareCornersOnConnectedSides)
{
    juce::ScopedJuceInitialiser_GUI juce;
    TELookAndFeel lookAndFeel;
    juce::TextButton button;
    button.setLookAndFeel(&lookAndFeel);
    button.setSize(40, 20);
    button.setColour(juce::TextButton::buttonColourId, juce::Colour(0xFF008000));
    button.setColour(juce::ComboBox::outlineColourId, juce::Colours::red);

    // The expected fill is the button colour at nine tenths of its saturation, without a gradient;
    // pressing shifts this same colour by a contrast of 0.2.
    const juce::Colour base = juce::Colour(0xFF008000).withMultipliedSaturation(0.9f);
    juce::Image plain = Draw(button, false);
    EXPECT_EQ(plain.getPixelAt(20, 10), base);
    // The green fill has a red part of only about 13, so a value above 100 must come from the red
    // outline reaching right into the corner.
    EXPECT_GT(plain.getPixelAt(0, 0).getRed(), 100) << "square corner, outlined";
    EXPECT_EQ(Draw(button, true).getPixelAt(20, 10), base.contrasting(0.2f));

    button.setConnectedEdges(juce::Button::ConnectedOnLeft);
    juce::Image left = Draw(button, false);
    EXPECT_EQ(left.getPixelAt(20, 10), base);
    EXPECT_GT(left.getPixelAt(0, 0).getAlpha(), 200) << "the connected side stays square";
    // Rounding leaves the outermost pixel mostly unpainted, so its alpha stays near the
    // transparent start value.
    EXPECT_LT(left.getPixelAt(39, 0).getAlpha(), 100) << "the free side is rounded";
    // The button does not own its look and feel, so it is detached before either is destroyed.
    button.setLookAndFeel(nullptr);
}

TEST(TELookAndFeelTest, DeletingOneLeavesTheSharedColoursAlone)
{
    juce::ScopedJuceInitialiser_GUI juce;
    // Fetched first, so that the shared instance exists before the look and feel does and its
    // address can be compared afterwards.
    AColour* colours = Corvell::CSingleton<AColour>::GetInstance();
    {
        // The inner block ends its life at once. If its destructor also destroyed the shared
        // colours, every other user would be left with a dead pointer.
        TELookAndFeel lookAndFeel;
    }
    EXPECT_TRUE(Corvell::CSingleton<AColour>::IsCreated());
    EXPECT_EQ(Corvell::CSingleton<AColour>::GetExistingInstance(), colours);
}

} // namespace
