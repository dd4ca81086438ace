/*
 * Drives the tutorial editor's controller through loading, editing, saving, creating, deleting and
 * exporting tutorials, with real files in a temporary folder. A test that loads by name writes its
 * files first, because Start builds the tutorial action that lists them; Start then connects view,
 * picker, controller and observer. Edits go through the controller's methods, its public members
 * or simulated clicks, and the results are read from the steps, the XML tree, the picker, the log
 * and the files on disk. Many checks concern failure: the open tutorial and the files on disk must
 * stay as they were.
 */
#include "jucecorvelllib/src/tutorials/editor/TutoEditorController.h"

#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/tutorials/TutoZoneSelection.h"
#include "jucecorvelllib/src/tutorials/TutorialAction.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/actions/ActionsTestSupport.h"
#include "tests/jucecorvelllib/tutorials/editor/TutoEditorTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::TutoEditor;
using DeclarativeUI::SmartComponent;
using KeystrandTest::FakeRenderState;
using KeystrandTest::LogCapture;
using KeystrandTest::NoPreferences;
namespace fs = std::filesystem;

// Counts refresh calls so that a test can tell whether the controller announced its changes at
// all; the exact number is not checked.
class CountingObserver : public TutoCompObserver
{
public:
    void Refresh() override { ++mRefreshes; }
    int mRefreshes = 0;
};

/** An editor view of two knobs and seven buttons, a tutorial folder, its tutorial action, a
    zone picker and the editor controller registered as the builder's observer. */
class TutoEditorControllerTest : public ::testing::Test
{
protected:
    // Creates only the folder. Everything else waits for Start, so that a test can put files there
    // beforehand.
    void SetUp() override { mFolder = KeystrandTest::MakeTempFolder("tuto-editor"); }

    // Builds the view first, then the action that needs its builder, then the controller that
    // needs both. Additional components are appended to the same markup and become part of the
    // same view.
    void Start(const std::string& extraComponents = {})
    {
        // The knobs and buttons start at y 100, so the golden zone, which spans y 20 to 60, lies
        // over none of them.
        std::string components = R"(<label title="Knob A" x="0" y="100" w="10" h="10"/><label title="Knob B" x="0" y="120" w="10" h="10"/>)";
        for (int i = 1; i <= 7; ++i)
            components += "<test-button title=\"Btn" + std::to_string(i) + "\" x=\"20\" y=\"100\" w=\"10\" h=\"10\"/>";
        ASSERT_FALSE(mView.Build(components + extraComponents, "").Failed());
        // A member, because the parser works inside this buffer and the document's nodes point
        // into it.
        mText = "<tuto_action title=\"Tuto\"/>";
        mActionDocument.parse<0>(mText.data());
        mAction = TutorialAction::Create(*mActionDocument.first_node(), "Tuto", &mPresets, mView.mBuilder, mFolder.string());
        mController = std::make_unique<TutoEditorController>(&mPresets, mAction.get(), &mPicker, &mView.mBuilder, false);
        mController->mObservers.push_back(&mObserver);
        // The builder gets a plain pointer to the controller, which TearDown has to take back.
        mView.mBuilder.SetComponentObserver(mController.get());
    }

    // Members are destroyed after this, the controller first. Without the reset the builder would
    // still hold its address while the view's components go away.
    void TearDown() override
    {
        // The controller is null when a test ended before Start had created it.
        if (mController != nullptr)
            mView.mBuilder.SetComponentObserver(nullptr);
    }

    // The name may contain folders, which are created as needed, and an existing file is
    // overwritten. Binary mode keeps the bytes as given, so a test can compare the file's text
    // exactly.
    std::string Write(const std::string& name, const std::string& text)
    {
        const fs::path path = mFolder / name;
        fs::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    static std::string Read(const std::string& path) { return xml_tools::ReadFileToString(path); }

    // Gives the numbers in the order of the list, not sorted: {0, 3, 2} means that step 3 stands
    // between 0 and 2.
    std::vector<std::int32_t> StepNumbers() const
    {
        std::vector<std::int32_t> numbers;
        for (const StepController& step : mController->mSteps)
            numbers.push_back(step.mStepNumber);
        return numbers;
    }

    /** The titles of rootnode's children in document order ("-" for none). */
    std::vector<std::string> DocumentTitles() const
    {
        std::vector<std::string> titles;
        for (auto* child = mController->mRootNode->first_node(); child != nullptr; child = child->next_sibling())
        {
            const auto* title = xml_tools::FindAttribute(child, "title");
            // Name and value are taken together with their sizes, since rapidxml does not promise
            // a closing zero for them.
            titles.push_back(std::string(child->name(), child->name_size()) + ":" +
                             (title != nullptr ? std::string(title->value(), title->value_size()) : "-"));
        }
        return titles;
    }

    // Calls the controller's handler directly, so the result does not depend on the component
    // being visible or on top. The name must exist in the view, or the test fails here and the
    // handler is not called.
    void Click(const std::string& name)
    {
        SmartComponent* component = mView.mBuilder.FindComponent(name);
        ASSERT_NE(component, nullptr) << name;
        mController->onSmartComponentClicked(component, KeystrandTest::MouseAt(*component));
    }

    // First among the members, so that JUCE is initialised before any component exists and shut
    // down after the last one is gone.
    juce::ScopedJuceInitialiser_GUI mJuce;
    fs::path mFolder;
    NoPreferences mPresets;
    KeystrandTest::ActionsView mView;
    std::string mText;
    rapidxml::xml_document<char> mActionDocument;
    std::unique_ptr<TutorialAction> mAction;
    // Ahead of the picker, which leaves it when it goes.
    FakeRenderState mPickerState;
    TutoZoneSelection mPicker { "Zones" };
    CountingObserver mObserver;
    // Last among the members and so destroyed first, while the action, picker, observer and view
    // it was given are still alive.
    std::unique_ptr<TutoEditorController> mController;
};

// Mixes what the editor converts (focus, a text attribute, unsorted signals without a value) with
// what it must carry through unchanged: the category, the tooltip, the set and the zone's hide
// attribute.
constexpr const char* kGoldenIn = "<rootnode>\n"
                                  "\t<category title=\"Basics\"/>\n"
                                  "\t<screen cond=\"next\" title=\"One\" focus=\"Knob A;Knob B\" text=\"Hello &amp; welcome\">\n"
                                  "\t\t<tooltip id=\"t\" text=\"Tip\"/>\n"
                                  "\t\t<signal dest=\"Btn2\" slot=\"SwitchOff\"/>\n"
                                  "\t\t<signal dest=\"Btn1\" slot=\"SwitchOn\"/>\n"
                                  "\t\t<zone x=\"10\" y=\"20\" w=\"30\" h=\"40\" id=\"1\" hide=\"1\"/>\n"
                                  "\t</screen>\n"
                                  "\t<set>\n"
                                  "\t\t<multiple_params param=\"3\" title=\"Set:1\"/>\n"
                                  "\t</set>\n"
                                  "\t<screen title=\"Two\" components=\"Knob A\" preset=\"p\"/>\n"
                                  "</rootnode>\n";

// The first screen has a condition, so focus became listeners. Its text became a body, the signals
// are sorted by dest with a value added, and the tooltip stays ahead of the rewritten children.
// The rest equals the input apart from one more line break at the end.
constexpr const char* kGoldenOut = "<rootnode>\n"
                                   "\t<category title=\"Basics\"/>\n"
                                   "\t<screen cond=\"next\" title=\"One\" listeners=\"Knob A;Knob B\">\n"
                                   "\t\t<tooltip id=\"t\" text=\"Tip\"/>\n"
                                   "\t\t<signal dest=\"Btn1\" slot=\"SwitchOn\" value=\"1\"/>\n"
                                   "\t\t<signal dest=\"Btn2\" slot=\"SwitchOff\" value=\"1\"/>\n"
                                   "\t\t<body text=\"Hello &amp; welcome\" style=\"body\"/>\n"
                                   "\t\t<zone x=\"10\" y=\"20\" w=\"30\" h=\"40\" id=\"1\" hide=\"1\"/>\n"
                                   "\t</screen>\n"
                                   "\t<set>\n"
                                   "\t\t<multiple_params param=\"3\" title=\"Set:1\"/>\n"
                                   "\t</set>\n"
                                   "\t<screen title=\"Two\" components=\"Knob A\" preset=\"p\"/>\n"
                                   "</rootnode>\n\n";

// At 1.5 the zone is shown at 15, 30, 45, 60, and dividing by 1.5 gives whole numbers again, so
// both scales must produce the same file.
TEST_F(TutoEditorControllerTest, AGoldenTutorialRoundTripsAtTheViewScales)
{
    for (const float scale : { 1.0f, 1.5f })
    {
        // Written anew for each scale, because the pass before saved its converted form to the
        // same path.
        const std::string path = Write("Golden.xml", kGoldenIn);
        mPickerState.mScaleFactor = scale;
        // Has to come before the load, which computes the display areas from this scale.
        mPicker.SetRenderState(&mPickerState);
        // Both passes share one controller, so the second also covers loading over a tutorial that
        // is already open.
        if (mController == nullptr)
            Start();
        mController->LoadTutoFromPath(path);
        ASSERT_TRUE(mController->mIsLoaded);
        // Loading makes the first step current and hands its zones to the picker. One zone in the
        // second pass too means that they replace the old ones and do not add up.
        ASSERT_EQ(mPicker.zones.size(), 1u);
        EXPECT_EQ(mPicker.zones[0].displayArea,
                  scale == 1.0f ? juce::Rectangle<int>(10, 20, 30, 40) : juce::Rectangle<int>(15, 30, 45, 60));
        ASSERT_TRUE(mController->SaveTuto());
        EXPECT_EQ(Read(path), kGoldenOut) << "scale " << scale;
    }
}

TEST_F(TutoEditorControllerTest, LoadingByNameAndPath)
{
    // The tutorial action lists only files whose screens end with a condition.
    Write("a.xml", "<rootnode><screen cond=\"next\" title=\"A\"/></rootnode>");
    // Screen B1 has a coordinate that is no number, so constructing its step throws. The load has
    // to log that and go on with B2.
    Write("b.xml", "<rootnode><screen cond=\"next\" title=\"B0\" skip=\"1\"/>"
                   "<screen cond=\"next\" title=\"B1\"><zone x=\"left\" y=\"0\" w=\"1\" h=\"1\"/></screen>"
                   "<screen cond=\"next\" title=\"B2\"/></rootnode>");
    // Lies in a folder the tutorial action does not list, to get a tutorial that has a path but no
    // place in the catalogue.
    const std::string outside = (KeystrandTest::MakeTempFolder("elsewhere") / "c.xml").string();
    std::ofstream(outside) << "<rootnode/>";
    Start();
    LogCapture log({ "gui error" });

    // The catalogue holds a and b in this order, which makes b number 1.
    mController->LoadTutoFromName("b");
    EXPECT_EQ(mController->mCurrentTutoId, 1);
    // Every screen is shown, skipped or not; the one that failed leaves its number unused.
    EXPECT_EQ(StepNumbers(), (std::vector<std::int32_t> { 0, 2 }));
    EXPECT_EQ(log.Count("[LoadTutoFromPath] Failed to load tutorial" + (mFolder / "b.xml").string() + " : "), 1u) << log.AllLines();

    // An unknown name falls back to the first tutorial of the catalogue.
    mController->LoadTutoFromName("no such tutorial");
    EXPECT_EQ(mController->mCurrentTutoId, 0);
    EXPECT_EQ(mController->mSteps.front().mTitle, "A");

    // A rootnode without screens is a valid tutorial: it counts as loaded although no step is
    // current.
    mController->LoadTutoFromPath(outside);
    EXPECT_EQ(mController->mCurrentTutoId, TutoEditorController::kNotInCatalogue);
    EXPECT_TRUE(mController->mIsLoaded);
    EXPECT_FALSE(mController->HasCurrentStep());

    // A missing file changes nothing; saving writes the open tutorial, not a new file.
    EXPECT_FALSE(mController->LoadTutoFromPath((mFolder / "missing.xml").string()));
    EXPECT_EQ(log.Count("[LoadTutoFromPath] No tutorial file at " + (mFolder / "missing.xml").string()), 1u);
    EXPECT_TRUE(mController->mIsLoaded);
    EXPECT_EQ(mController->mTutoPath, outside);
    EXPECT_TRUE(mController->SaveTuto());
    EXPECT_FALSE(fs::exists(mFolder / "missing.xml"));
}

TEST_F(TutoEditorControllerTest, StepPresetsGoIntoTheInstrumentsOwnPresetFolder)
{
    Start();
    // Where the product saves its presets: the instrument's folder has no trailing blank.
    const std::string relative = "Keystrand/Tutorials";
    // The relative folder uses a forward slash and is the tail of the absolute one, which starts
    // at the presets root.
    EXPECT_EQ(mController->mStepPresetsRelativeFolder, relative);
    EXPECT_EQ(mController->mStepPresetsFolder, (fs::path(GetPresetsRootFolder()) / relative).string());
}

// RemoveStep and SelectStep take step numbers, not positions. Once step 1 is removed the list is
// 0, 2, and SelectStep(2) further down means the second entry. Numbers are not closed up after a
// removal, so a new step needs one that no other step uses.
TEST_F(TutoEditorControllerTest, StepsAreAddedAfterTheCurrentOneAndKeepUniqueNumbers)
{
    const std::string path = Write("s.xml", "<rootnode><screen title=\"S0\"/><screen title=\"S1\"/><set/><screen title=\"S2\"/></rootnode>");
    Start();
    mController->LoadTutoFromPath(path);
    mController->RemoveStep(1);
    mController->SelectStep(0);
    // The new step goes behind step 0 in the list and becomes the current one.
    mController->AddStep();
    // Numbering by the count of steps would give 2 twice.
    EXPECT_EQ(StepNumbers(), (std::vector<std::int32_t> { 0, 3, 2 }));
    EXPECT_EQ(mController->mCurrentStep->mStepNumber, 3);
    // The element goes right before the next step's.
    EXPECT_EQ(DocumentTitles(), (std::vector<std::string> { "screen:S0", "set:-", "screen:No Title", "screen:S2" }));
    mController->RemoveStep(3);
    EXPECT_EQ(DocumentTitles(), (std::vector<std::string> { "screen:S0", "set:-", "screen:S2" }));
    // The current step removed was not the first: the one before it is current.
    EXPECT_EQ(mController->mCurrentStep->mStepNumber, 0);

    // The last step is now current, so there is no following element to insert before and the new
    // screen goes to the end of rootnode.
    mController->SelectStep(2);
    mController->AddStep();
    EXPECT_EQ(DocumentTitles().back(), "screen:No Title");
    EXPECT_GT(mObserver.mRefreshes, 0);
}

// When the first step is removed, the one that followed becomes current. Removing the only step
// leaves none, and adding to the empty tutorial starts again at 0 with the screen as rootnode's
// only child.
TEST_F(TutoEditorControllerTest, RemovingTheCurrentStep)
{
    const std::string path = Write("r.xml", "<rootnode><screen title=\"S0\"/><screen title=\"S1\"/></rootnode>");
    Start();
    mController->LoadTutoFromPath(path);
    mController->RemoveStep(0);
    EXPECT_EQ(mController->mCurrentStep->mTitle, "S1");
    mController->RemoveStep(1);
    EXPECT_FALSE(mController->HasCurrentStep());
    mController->AddStep();
    EXPECT_EQ(StepNumbers(), (std::vector<std::int32_t> { 0 }));
    EXPECT_EQ(DocumentTitles(), (std::vector<std::string> { "screen:No Title" }));
}

// The picker holds the zones of the current step while they are edited. Changing steps must store
// them in the step being left before the new step's zones replace them, or the edit would be lost.
TEST_F(TutoEditorControllerTest, ZonesFollowTheStepBeingEdited)
{
    const std::string path = Write("z.xml", "<rootnode><screen title=\"S0\"><zone x=\"1\" y=\"1\" w=\"5\" h=\"5\"/></screen>"
                                            "<screen title=\"S1\"/></rootnode>");
    Start();
    mController->LoadTutoFromPath(path);
    ASSERT_EQ(mPicker.zones.size(), 1u);
    // Stands in for the user dragging the zone: only the picker's copy changes, and the step
    // learns of it on the next SelectStep.
    mPicker.zones[0].displayArea = { 2, 2, 8, 8 };
    mController->SelectStep(1);
    EXPECT_TRUE(mPicker.zones.empty());
    mController->SelectStep(0);
    ASSERT_EQ(mPicker.zones.size(), 1u);
    EXPECT_EQ(mPicker.zones[0].displayArea, juce::Rectangle<int>(2, 2, 8, 8)) << "edits go back into the step left";
}

// A click toggles. Knob A is in neither list and, as the screen has no condition, goes into
// components; a second click takes it out. Knob B is already a listener, so its click removes it
// from that list instead of adding it to the other.
TEST_F(TutoEditorControllerTest, PickingComponentsForTheStep)
{
    const std::string path = Write("p.xml", "<rootnode><screen title=\"S0\" listeners=\"Knob B\"/></rootnode>");
    Start();
    mController->LoadTutoFromPath(path);
    mController->mEditMode = TutoEditorController::kEditComponents;
    // Brings the view in line with mEditMode: the step's components and listeners are highlighted
    // and the picker is hidden so that it does not cover them.
    mController->ApplyEditMode();
    SmartComponent* knobA = mView.mBuilder.FindComponent("Knob A");
    SmartComponent* knobB = mView.mBuilder.FindComponent("Knob B");
    EXPECT_TRUE(knobB->mHighlighted);
    EXPECT_FALSE(mPicker.isVisible());

    Click("Knob A");
    EXPECT_TRUE(knobA->mHighlighted);
    EXPECT_EQ(mController->mCurrentStep->mComponents, (std::vector<std::string> { "Knob A" }));
    Click("Knob B");
    EXPECT_FALSE(knobB->mHighlighted);
    EXPECT_TRUE(mController->mCurrentStep->mListeners.empty());
    Click("Knob A");
    EXPECT_TRUE(mController->mCurrentStep->mComponents.empty());

    // In zone mode the picker is shown and clicks on components must leave the step's lists alone.
    mController->mEditMode = TutoEditorController::kEditZones;
    mController->ApplyEditMode();
    EXPECT_TRUE(mPicker.isVisible());
    Click("Knob A");
    EXPECT_TRUE(mController->mCurrentStep->mComponents.empty()) << "zone editing picks nothing";
}

// Each row pairs one button with a slot, and mSelectedRow tells which row a click fills. The rows
// and the step's mSwitchSlots describe the same choice and have to change together, since the step
// writes its signals from mSwitchSlots.
TEST_F(TutoEditorControllerTest, PickingTheButtonsOfTheSwitchRows)
{
    const std::string path = Write("w.xml", "<rootnode><screen title=\"S0\"/></rootnode>");
    Start();
    mController->LoadTutoFromPath(path);
    mController->mEditMode = TutoEditorController::kEditRow;
    mController->mSelectedRow = 0;
    Click("Knob A");
    EXPECT_EQ(mController->GetSelectedComponent(0), nullptr) << "only buttons switch";
    // A button that is picked starts as SwitchOn and is highlighted; SetComponentSwitch can change
    // the slot afterwards.
    Click("Btn3");
    EXPECT_EQ(mController->GetSelectedComponent(0), mView.mBuilder.FindComponent("Btn3"));
    EXPECT_EQ(mController->mCurrentStep->mSwitchSlots, (std::map<std::string, std::int32_t> { { "Btn3", kTutoSwitchOn } }));
    EXPECT_TRUE(mView.mBuilder.FindComponent("Btn3")->mHighlighted);

    mController->SetComponentSwitch("Btn3", kTutoSwitchOff);
    EXPECT_EQ(mController->mSwitchRows.at(0)->slot, kTutoSwitchOff);
    mController->mSelectedRow = 1;
    // Btn3 was picked for row 0, so row 1 must stay empty. Two rows with one button would compete
    // for a single entry, because the slots are keyed by name.
    Click("Btn3");
    EXPECT_EQ(mController->GetSelectedComponent(1), nullptr) << "a button already in a row takes no other";
    Click("Btn4");
    mController->mSelectedRow = 0;
    // Row 0 had Btn3 before. Its entry must not stay behind in the slots, so only Btn4 and Btn5
    // are left.
    Click("Btn5");
    EXPECT_EQ(mController->mCurrentStep->mSwitchSlots,
              (std::map<std::string, std::int32_t> { { "Btn4", kTutoSwitchOn }, { "Btn5", kTutoSwitchOn } }));
    Click("Btn5");
    EXPECT_EQ(mController->GetSelectedComponent(0), nullptr) << "the row's own button empties it";
    EXPECT_EQ(mController->mCurrentStep->mSwitchSlots.count("Btn5"), 0u);
}

// Eight signals meet six rows. They are taken in name order, not file order; Gone has no component
// in the view and uses up no row, and Btn7 finds the rows full.
TEST_F(TutoEditorControllerTest, AtMostSixSwitchRowsByName)
{
    const std::string path = Write("six.xml", "<rootnode><screen title=\"S0\">"
                                              "<signal dest=\"Btn7\" slot=\"SwitchOn\"/><signal dest=\"Btn2\" slot=\"SwitchOn\"/>"
                                              "<signal dest=\"Gone\" slot=\"SwitchOn\"/><signal dest=\"Btn1\" slot=\"SwitchOn\"/>"
                                              "<signal dest=\"Btn5\" slot=\"SwitchOn\"/><signal dest=\"Btn3\" slot=\"SwitchOff\"/>"
                                              "<signal dest=\"Btn6\" slot=\"SwitchOn\"/><signal dest=\"Btn4\" slot=\"SwitchOn\"/>"
                                              "</screen></rootnode>");
    Start();
    mController->LoadTutoFromPath(path);
    std::vector<std::string> rows;
    for (const auto& [row, entry] : mController->mSwitchRows)
        rows.push_back(std::to_string(row) + " " + entry->name);
    EXPECT_EQ(rows, (std::vector<std::string> { "0 Btn1", "1 Btn2", "2 Btn3", "3 Btn4", "4 Btn5", "5 Btn6" }));
    EXPECT_EQ(mController->mSwitchRows.at(2)->slot, kTutoSwitchOff);
    // The two signals without a row stay in the step. Saving writes from this map, so they are not
    // lost only because the editor cannot show them.
    EXPECT_EQ(mController->mCurrentStep->mSwitchSlots.size(), 8u);
}

// Controller and steps hold plain pointers to components owned elsewhere, so a deletion notice has
// to clear them in both. The notices are sent by hand here; the components themselves still exist.
TEST_F(TutoEditorControllerTest, ADeletedPickerOrComponentIsForgotten)
{
    const std::string path = Write("d.xml", "<rootnode><screen title=\"S0\" components=\"Knob A\"><zone x=\"1\" y=\"1\" w=\"1\" h=\"1\"/></screen></rootnode>");
    Start();
    mController->LoadTutoFromPath(path);
    mController->onSmartComponentDeleted(&mPicker);
    EXPECT_EQ(mController->mZoneSelection, nullptr);
    EXPECT_EQ(mController->mSteps.front().mZonePicker, nullptr) << "steps would read the scale of a deleted picker";
    mController->onSmartComponentDeleted(mView.mBuilder.FindComponent("Knob A"));
    EXPECT_TRUE(mController->mHighlightedComponents.empty());
    // Saving and selecting would both use the picker, and must work without one.
    EXPECT_TRUE(mController->SaveTuto());
    mController->SelectStep(0);
}

// The zone spans y 20 to 30 and lies inside the toolbar, which covers y 0 to 60. Saving finds that
// component, writes its name as the parent and adds offset-y 20, which is the zone's y measured
// from the toolbar's top at 0.
TEST_F(TutoEditorControllerTest, AZoneWithoutParentIsPlacedWhenSaved)
{
    const std::string path = Write("t.xml", "<rootnode><screen title=\"S0\"><zone x=\"5\" y=\"20\" w=\"10\" h=\"10\" id=\"1\"/></screen></rootnode>");
    Start(R"(<label title="Toolbar_Container" x="0" y="0" w="400" h="60"/>)");
    mController->LoadTutoFromPath(path);
    ASSERT_TRUE(mController->SaveTuto());
    EXPECT_NE(Read(path).find("<zone x=\"5\" y=\"20\" w=\"10\" h=\"10\" id=\"1\" parent=\"Toolbar_Container\" offset-y=\"20\"/>"),
              std::string::npos) << Read(path);
}

// Punctuation is not part of a word, so "piano," and "sounds!" pass. The two misspelt words are
// reported in the order of the text, each as the word, an arrow and the suggestions.
TEST_F(TutoEditorControllerTest, SpellingWarnings)
{
    Start();
    // The checker depends on a dictionary installed on the machine; without one there is nothing
    // to test.
    if (mController->mSpellChecker == nullptr)
        GTEST_SKIP() << "no dictionary on this machine";
    mController->CheckSpelling("The piano, sounds! Teh xqzvk;");
    ASSERT_EQ(mController->mSpellWarnings.size(), 2u);
    // Finding the text at position 0, with the search limited to 0, means that the warning starts
    // with it.
    EXPECT_EQ(mController->mSpellWarnings[0].rfind("Teh -> ", 0), 0u) << mController->mSpellWarnings[0];
    EXPECT_NE(mController->mSpellWarnings[0].find("The "), std::string::npos) << mController->mSpellWarnings[0];
    EXPECT_EQ(mController->mSpellWarnings[1].rfind("xqzvk -> ", 0), 0u) << mController->mSpellWarnings[1];
}

// The second argument of CreateTuto decides whether the new tutorial starts empty or as a copy of
// the open one.
TEST_F(TutoEditorControllerTest, CreatingDuplicatingAndDeletingTutorials)
{
    const std::string existing = Write("Intro.xml", "<rootnode><screen cond=\"next\" title=\"Hi\"/></rootnode>");
    Start();
    const FileCommandResult taken = mController->CreateTuto("Intro", false);
    EXPECT_FALSE(taken.ok);
    EXPECT_EQ(Read(existing), "<rootnode><screen cond=\"next\" title=\"Hi\"/></rootnode>");
    // A name that leads out of the tutorial folder is refused, and no file may appear in the
    // folder above.
    EXPECT_FALSE(mController->CreateTuto("../Outside", false).ok);
    EXPECT_FALSE(fs::exists(mFolder.parent_path() / "Outside.xml"));

    ASSERT_TRUE(mController->CreateTuto("Fresh", false).ok);
    EXPECT_EQ(Read((mFolder / "Fresh.xml").string()).substr(0, 10), "<rootnode>");
    ASSERT_EQ(mController->mSteps.size(), 1u);
    EXPECT_EQ(mController->mSteps.front().mTitle, "Empty Title");
    // The catalogue is read again after a creation and is sorted by name. Fresh comes before
    // Intro, so the new tutorial has id 0.
    EXPECT_EQ(mAction->GetTutorialNames(), (std::vector<std::string> { "Fresh", "Intro" }));
    EXPECT_EQ(mController->mCurrentTutoId, 0);

    mController->LoadTutoFromName("Intro");
    ASSERT_TRUE(mController->CreateTuto("Copy", true).ok);
    // The title comes from Intro, which was open when the copy was made.
    EXPECT_EQ(mController->mSteps.front().mTitle, "Hi");

    // Deletes the file of the open tutorial, here Copy, and leaves the editor with nothing loaded
    // and no path that a later save could write to.
    ASSERT_TRUE(mController->DeleteTuto().ok);
    EXPECT_FALSE(fs::exists(mFolder / "Copy.xml"));
    EXPECT_FALSE(mController->mIsLoaded);
    EXPECT_TRUE(mController->mTutoPath.empty());
}

// The cases run one after another on the same controller, so each must leave it fit for the next.
// A load may only replace path, id and steps once the new file has proved usable; otherwise a
// later save or delete would reach the wrong file.
TEST_F(TutoEditorControllerTest, ALoadThatFailsKeepsTheOpenTutorialAndItsEdits)
{
    const std::string a = Write("A.xml", "<rootnode><screen cond=\"next\" title=\"A\"/></rootnode>");
    const std::string b = Write("B.xml", "<rootnode><screen cond=\"next\" title=\"B\"/></rootnode>");
    Start();
    ASSERT_TRUE(mController->LoadTutoFromName("A"));
    const auto id = mController->mCurrentTutoId;
    // An edit that exists only in memory, so a controller that reloads A instead of keeping it
    // would show one step, not two.
    mController->AddStep();
    ASSERT_EQ(mController->mSteps.size(), 2u);
    const struct
    {
        const char* what;
        const char* text; // null: B's file was removed after the catalogue listed it
        // A parse error reaches the caller as an exception, while the other two failures are
        // reported by a false result.
        bool throws;
    } cases[] = {
        { "a file that does not parse", "<rootnode><screen", true },
        { "a file without a rootnode", "<other/>", false },
        { "a file that is gone", nullptr, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.text != nullptr)
            Write("B.xml", c.text);
        else
            KeystrandTest::RemoveTestPath(b);
        if (c.throws)
            EXPECT_ANY_THROW(mController->LoadTutoFromName("B"));
        else
            EXPECT_FALSE(mController->LoadTutoFromName("B"));
        EXPECT_EQ(mController->mTutoPath, a);
        EXPECT_EQ(mController->mCurrentTutoId, id);
        EXPECT_TRUE(mController->mIsLoaded);
        EXPECT_EQ(mController->mSteps.size(), 2u) << "the edit is kept";
        if (c.text != nullptr)
        {
            // The failed load must not have saved the open tutorial over B either.
            EXPECT_EQ(Read(b), c.text);
        }
    }
    ASSERT_TRUE(mController->SaveTuto());
    // The last case removed B, so a file here would mean that the save had used the path of the
    // failed load.
    EXPECT_FALSE(fs::exists(b));
    ASSERT_TRUE(mController->LoadTutoFromPath(a));
    EXPECT_EQ(mController->mSteps.size(), 2u) << "A was saved with its edit";
    // Delete after a failed load removes the open tutorial, not the one that failed.
    EXPECT_FALSE(mController->LoadTutoFromName("B"));
    ASSERT_TRUE(mController->DeleteTuto().ok);
    EXPECT_FALSE(fs::exists(a));
    EXPECT_FALSE(mController->mIsLoaded);
}

// A path is set but nothing was loaded. SaveTuto has to go by the loaded state, since a path alone
// would let it replace a good file with an empty document.
TEST_F(TutoEditorControllerTest, NothingLoadedIsNeverSavedOverAFile)
{
    const std::string a = Write("A.xml", "<rootnode><screen cond=\"next\" title=\"A\"/></rootnode>");
    Start();
    mController->mTutoPath = a;
    LogCapture log({ "gui error" });
    EXPECT_FALSE(mController->SaveTuto());
    EXPECT_EQ(Read(a), "<rootnode><screen cond=\"next\" title=\"A\"/></rootnode>");
    EXPECT_EQ(log.Count("Tutorials - no tutorial loaded, nothing written to " + a), 1u) << log.AllLines();
    // New and Export save the open tutorial first: with none open they write nothing either.
    ASSERT_TRUE(mController->CreateTuto("Fresh", false).ok);
    EXPECT_EQ(Read(a), "<rootnode><screen cond=\"next\" title=\"A\"/></rootnode>");
}

// The name is free as far as an existence check can tell, because the link's target does not
// exist, so creation gets as far as opening the file and fails there. A stays open, with its path
// unchanged.
TEST_F(TutoEditorControllerTest, ATutorialThatCannotBeWrittenIsNotCreated)
{
    const std::string a = Write("A.xml", "<rootnode><screen cond=\"next\" title=\"A\"/></rootnode>");
    // A link into a missing folder: the file cannot be opened, whoever runs the test.
    fs::create_symlink(mFolder / "missing" / "target.xml", mFolder / "Fresh.xml");
    Start();
    ASSERT_TRUE(mController->LoadTutoFromName("A"));
    const FileCommandResult result = mController->CreateTuto("Fresh", false);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "Tutorials - cannot write " + (mFolder / "Fresh.xml").string());
    EXPECT_EQ(mController->mTutoPath, a);
    EXPECT_TRUE(mController->mIsLoaded);
    // Asks about the link itself; exists would follow it to the missing target and report false
    // even with the link in place.
    EXPECT_TRUE(fs::is_symlink(mFolder / "Fresh.xml")) << "what was there stays";
}

TEST_F(TutoEditorControllerTest, CreatingWithoutATutorialFolderIsAFailure)
{
    Start();
    // Removed only after Start, so the action already knows a folder that is no longer there.
    // CreateTuto has to report this and must not create the folder again.
    KeystrandTest::RemoveTestPath(mFolder);
    const FileCommandResult result = mController->CreateTuto("Fresh", false);
    EXPECT_FALSE(result.ok) << "nothing was created";
    EXPECT_NE(result.error.find("Tutorials - no tutorial folder"), std::string::npos) << result.error;
    EXPECT_FALSE(fs::exists(mFolder));
}

// The file lies in a subfolder but is listed by its bare name, and the export puts it directly
// into the destination under that name.
TEST_F(TutoEditorControllerTest, ExportingTheCurrentTutorialUsesItsCatalogueName)
{
    Write("sub/file.xml", "<rootnode><screen cond=\"next\" title=\"Hi\"/></rootnode>");
    Start();
    mController->LoadTutoFromName("file");
    const fs::path destination = KeystrandTest::MakeTempFolder("tuto-export");
    ASSERT_TRUE(mController->ExportTutorials(destination.string(), false).ok);
    EXPECT_TRUE(fs::exists(destination / "file.xml"));
    // Written one level above the tutorial folder, so it can be opened by path but has no
    // catalogue entry. The export still reports success; there is simply nothing to copy for it.
    mController->LoadTutoFromPath(Write("../not-listed.xml", "<rootnode/>"));
    ASSERT_TRUE(mController->ExportTutorials(destination.string(), false).ok);
    EXPECT_FALSE(fs::exists(destination / "not-listed.xml")) << "a tutorial outside the catalogue is not exported";
}

} // namespace
