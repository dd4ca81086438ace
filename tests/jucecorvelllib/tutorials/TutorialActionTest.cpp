/*
 * Exercises the action that runs guided tutorials: it loads a record, walks its steps, updates the
 * window's parts and closes again. Starting a step loads its preset, applies its parameter
 * settings and sends its signals to named slots, and each of these may re-enter the action and
 * close or replace the running tutorial. The fixtures register the window's parts by name in a
 * shared registry, since the action finds them there, and must do so before the action's
 * GUI-loaded call. Further fixtures build real message popups from XML for the welcome and warning
 * dialogs, and create the action from an XML element over a folder of tutorial files.
 */
#include "jucecorvelllib/src/tutorials/TutorialAction.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/actions/MultipleStepComponentAnimator.h"
#include "jucecorvelllib/src/dialogs/MessagePopup.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/tutorials/TutoFocusComponent.h"
#include "jucecorvelllib/src/tutorials/TutoListComponent.h"
#include "jucecorvelllib/src/tutorials/TutoTextDisplay.h"
#include "jucecorvelllib/src/widgets/layout/ZoomableComponent.h"
#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"
#include "tests/jucecorvelllib/actions/ActionsTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

namespace
{

using namespace Corvell::JuceCorvellLib;
using DeclarativeUI::SmartComponent;
namespace fs = std::filesystem;

class FakeBrowser : public PresetBrowserController
{
public:
    using PresetBrowserController::PresetBrowserController;
    // Records the arguments as one line in the order async, target, path, flags, so a test can
    // compare a whole call as text.
    bool LoadPresetFromPath(int async, int target, const std::string& path, int readFlags) override
    {
        mLoads.push_back(std::to_string(async) + " " + std::to_string(target) + " " + path + " "
                         + std::to_string(readFlags));
        // Runs inside the load, before the answer is returned, so a test can close the tutorial
        // while the action is still waiting for its preset.
        if (mOnLoad)
            mOnLoad();
        return mSucceeds;
    }
    std::vector<std::string> mLoads;
    bool mSucceeds = true;
    /** What the load sets off at once (views of the preset's parameters, say). */
    std::function<void()> mOnLoad;
};

class FakePresetManager : public IPresetManager
{
public:
    // An unknown name returns false and leaves `value` alone. This lets the action tell a
    // preference never stored from one stored as 0.
    bool GetPreferenceValue(const std::string& name, float& value, std::int32_t) override
    {
        const auto found = mPrefs.find(name);
        if (found == mPrefs.end())
            return false;
        value = found->second;
        return true;
    }
    void SetPreferenceValue(const std::string& name, float value, bool, std::int32_t) override { mPrefs[name] = value; }
    std::map<std::string, float> mPrefs;
};

/** The slots of every supported signature, recording their calls. */
class SlotTarget : public SmartComponent
{
public:
    // Each slot writes its type and arguments as text. `std::to_string` prints floating-point
    // values with six decimals, which is why the expected calls read like "double 0.250000".
    SlotTarget() : SmartComponent("Target")
    {
        RegisterSlot<void()>("Void", std::function<void()>([this] { mCalls.push_back("void"); }));
        RegisterSlot<void(int)>("Int", std::function<void(int)>([this](int a) { mCalls.push_back("int " + std::to_string(a)); }));
        RegisterSlot<void(int, int)>("IntInt", std::function<void(int, int)>([this](int a, int b) {
            mCalls.push_back("int_int " + std::to_string(a) + " " + std::to_string(b)); }));
        RegisterSlot<void(int, float)>("IntFloat", std::function<void(int, float)>([this](int a, float b) {
            mCalls.push_back("int_float " + std::to_string(a) + " " + std::to_string(b)); }));
        RegisterSlot<void(const std::string&)>("String", std::function<void(const std::string&)>([this](const std::string& a) {
            mCalls.push_back("string " + a); }));
        RegisterSlot<void(const std::string&, int, int)>("StringIntInt",
            std::function<void(const std::string&, int, int)>([this](const std::string& a, int b, int c) {
                mCalls.push_back("string_int_int " + a + " " + std::to_string(b) + " " + std::to_string(c)); }));
        RegisterSlot<void(double)>("Double", std::function<void(double)>([this](double a) {
            mCalls.push_back("double " + std::to_string(a)); }));
        // This signature has no conversion in the action. The table of signal cases expects such a
        // send to answer true without reaching the slot.
        RegisterSlot<void(const std::string&, double)>("StringDouble",
            std::function<void(const std::string&, double)>([this](const std::string&, double) { mCalls.push_back("sd"); }));
    }
    std::vector<std::string> mCalls;
};

// The title serves as the screen's title and as its single text, so a test can tell from the text
// display which step is on screen.
TutoStep Step(const std::string& title, std::vector<TutoSignal> signals = {}, std::vector<TutoParamSet> sets = {})
{
    TutoStep step;
    step.screen.title = title;
    step.screen.cond = kTutoCondNext;
    step.screen.texts = { { kTutoStyleTitle, title } };
    step.signals = std::move(signals);
    step.paramSets = std::move(sets);
    return step;
}

// The fixed category puts the tutorials in one group unless a test changes it.
Tutorial MakeTutorial(const std::string& name, std::vector<TutoStep> steps)
{
    Tutorial tutorial;
    tutorial.name = name;
    tutorial.category = "Main Panel";
    tutorial.steps = std::move(steps);
    return tutorial;
}

/** The tutorial window's parts registered by name in a 400 x 300 root, a parameter model of
    the host list (0), a discrete parameter of five values (5) and one of one value (6), and
    the action over them. */
class TutorialActionTest : public ::testing::Test
{
protected:
    TutorialActionTest()
    {
        mModel.mParameters[0] = { .mName = "Host", .mItems = { "Ableton Live 11", "Steinberg Cubase 5 Bridged", "Reaper" } };
        mModel.mParameters[5].mItems = { "a", "b", "c", "d", "e" };
        mModel.mParameters[6].mItems = { "only" };
        mModel.mParameters[7].mName = "Continuous";
        mRoot.setSize(400, 300);
        // `addChildComponent` leaves visibility alone, unlike `addAndMakeVisible`, so a part found
        // visible later was shown by the action.
        for (SmartComponent* part : std::initializer_list<SmartComponent*> { &mFocus, &mMain, &mList, &mText, &mTitle,
                                                                            &mViewport, &mTarget })
        {
            mRoot.addChildComponent(part);
            mShared.RegisterComponent(part->getName().toStdString(), part);
        }
        // The list's own parts are not registered by name. The list reaches them through the
        // pointers set below, which a GUI build would otherwise fill in.
        for (SmartComponent* part : std::initializer_list<SmartComponent*> { &mNext, &mPrev, &mTextBox, &mSteps })
            mList.addChildComponent(part);
        // Zones find their parents among the root's own children.
        auto panel = std::make_unique<SmartComponent>("Panel");
        // The root takes ownership on the next line, so the raw pointer is saved first for the
        // comparisons in the tests.
        mPanel = panel.get();
        mRoot.AddOwnedChild(std::move(panel));
        mShared.RegisterComponent("Panel", mPanel);
        mList.nextButton = &mNext;
        mList.prevButton = &mPrev;
        mList.textBox = &mTextBox;
        mList.stepsLabel = &mSteps;
        // Zones that name no parent are placed in this viewport.
        mFocus.SetViewport(&mViewport);
        mShared.mRootComponent = &mRoot;
        mShared.RegisterAction("anim", &mAnimator);
        mPresetManager.SetPresetBrowserController(std::make_unique<FakeBrowser>(&mPresetManager));
    }

    // Creates the action and takes it through start-up in the needed order: registered, told that
    // the GUI is loaded, then given its records. The reference is valid until the next call, which
    // destroys the previous action. Tests that call it in a loop erase "Tuto" from the registry
    // first, as the entry would still point to the old action.
    TutorialAction& Make(std::vector<Tutorial> catalogue, std::vector<std::int32_t> ids = { 0, 5, 6, 7 })
    {
        mAction = std::make_unique<TutorialAction>("Tuto", "Explore The Instrument", mActionPresetManager, ids, catalogue,
                                                   mShared, &mModel, mFolder.string(), false);
        // Registered under its own name so that a tutorial step can send a signal to "Tuto"
        // itself, for instance to close it.
        mShared.RegisterAction("Tuto", mAction.get());
        mAction->onAllGUILoaded();
        // The start-up read the (empty) folder; the records stand in for its files.
        mAction->mTutorials = catalogue;
        return *mAction;
    }

    // Call it after `Make`, since it connects to the current action. The cast must name the exact
    // signal type, or `boost::any_cast` throws. A start records 1 and a close records 0.
    std::vector<int>& RecordLaunched()
    {
        DeclarativeUI::RegistryEntry entry;
        EXPECT_TRUE(mAction->GetSignal("TutoLaunched", entry));
        boost::any_cast<boost::signals2::signal<void(int)>*>(entry.value)->connect([this](int v) { mLaunched.push_back(v); });
        return mLaunched;
    }

    FakeBrowser& Browser() { return static_cast<FakeBrowser&>(mPresetManager.GetPresetBrowserController()); }

    fs::path mFolder = KeystrandTest::MakeTempFolder("tuto-action");
    KeystrandTest::TestParameterModel mModel;
    FakePresetManager mPresetManager;
    // Separate from `mPresetManager` so that a test can hand the action a null pointer or a
    // manager without a browser.
    IPresetManager* mActionPresetManager = &mPresetManager;
    DeclarativeUI::SShared mShared;
    SmartComponent mRoot { "root" };
    TutoFocusComponent mFocus { "Tuto_Focus" };
    SmartComponent mMain { "Tuto_Main" };
    TutoListComponent mList { "Tuto_List" };
    TutoTextDisplay mText { "Tuto_TextDisplay" };
    SmartComponent mTitle { "Tuto_Title" };
    ZoomableComponent mViewport { "Tuto Text Viewport", "", "", false, false, false, false };
    SlotTarget mTarget;
    // Owned by the root, which received it in the constructor.
    SmartComponent* mPanel = nullptr;
    SmartComponent mNext { "next" }, mPrev { "prev" }, mTextBox { "textbox" }, mSteps { "steps" };
    MultipleStepComponentAnimator mAnimator { "anim", mRoot, &mModel, { -1 }, -1, -1 };
    // Declared after the registry, the model and the parts it works on, so it is destroyed before
    // them.
    std::unique_ptr<TutorialAction> mAction;
    std::vector<int> mLaunched;
};

TEST_F(TutorialActionTest, StepsThroughThreeStepsAndClosesAfterTheLast)
{
    TutorialAction& action = Make({ MakeTutorial("01_Tour", { Step("A"), Step("B"), Step("C") }) });
    RecordLaunched();
    ASSERT_TRUE(action.LoadTuto(0));
    EXPECT_TRUE(mFocus.isVisible());
    EXPECT_TRUE(mMain.isVisible());
    // The leading "01_" orders the tutorials and is not shown.
    EXPECT_EQ(mTitle.GetText(), "Tour");
    // Animations are switched off while a tutorial runs and must be back on after every way of
    // ending it, which several tests below check.
    EXPECT_TRUE(mAnimator.IsNoAnimation());
    EXPECT_EQ(mSteps.GetText(), "1/3");
    EXPECT_FALSE(mPrev.isVisible());
    EXPECT_EQ(mNext.GetText(), "Next");
    // An argument of 1 goes forward and 0 goes back.
    ASSERT_TRUE(action.ChangeStep(1));
    EXPECT_EQ(mSteps.GetText(), "2/3");
    EXPECT_TRUE(mPrev.isVisible());
    ASSERT_TRUE(action.ChangeStep(0));
    EXPECT_EQ(mSteps.GetText(), "1/3");
    EXPECT_FALSE(mPrev.isVisible());
    action.ChangeStep(1);
    action.ChangeStep(1);
    EXPECT_EQ(mSteps.GetText(), "3/3");
    EXPECT_EQ(mNext.GetText(), "Close");
    EXPECT_EQ(mText.texts, (std::vector<std::pair<TutoTextStyle, std::string>> { { kTutoStyleTitle, "C" } }));
    // Going forward from the last step closes the tutorial and still counts as a success.
    EXPECT_TRUE(action.ChangeStep(1));
    EXPECT_EQ(action.mCurrentTutoId, -1);
    EXPECT_FALSE(mFocus.isVisible());
    EXPECT_FALSE(mAnimator.IsNoAnimation());
    // Changing steps emits nothing: one 1 for the start and one 0 for the close.
    EXPECT_EQ(mLaunched, (std::vector<int> { 1, 0 }));
}

TEST_F(TutorialActionTest, BackFromTheFirstStepCloses)
{
    TutorialAction& action = Make({ MakeTutorial("t", { Step("A"), Step("B") }) });
    ASSERT_TRUE(action.LoadTuto(0));
    EXPECT_TRUE(action.ChangeStep(0));
    EXPECT_EQ(action.mCurrentTutoId, -1);
    // With no tutorial running there is no step, so callers must expect a null pointer.
    EXPECT_EQ(action.GetCurrentStep(), nullptr);
}

TEST_F(TutorialActionTest, AnIdOutsideTheCatalogueIsRefusedAndEmitsNothing)
{
    TutorialAction& action = Make({ MakeTutorial("t", { Step("A") }) });
    RecordLaunched();
    // With a single record only id 0 is valid. The 1 tests the first id past the end, and -1 is
    // also the value that means no tutorial is running.
    for (const std::int32_t id : { 255, 1, -1 })
    {
        EXPECT_FALSE(action.LoadTuto(id)) << id;
        EXPECT_EQ(action.mCurrentTutoId, -1);
    }
    EXPECT_TRUE(mLaunched.empty());
    EXPECT_FALSE(mAnimator.IsNoAnimation());
}

TEST_F(TutorialActionTest, AFailedTutorialPresetUndoesTheStart)
{
    Tutorial tutorial = MakeTutorial("t", { Step("A") });
    tutorial.preset = "x.preset";
    TutorialAction& action = Make({ tutorial });
    RecordLaunched();
    // Set after `Make`, so start-up is unaffected and only the load from `LoadTuto` fails.
    Browser().mSucceeds = false;
    KeystrandTest::LogCapture log({ "gui error" });
    EXPECT_FALSE(action.LoadTuto(0));
    EXPECT_TRUE(log.HasLine("gui", "error", "Tutorials - [LoadTuto] Couldn't load preset x.preset"));
    EXPECT_EQ(Browser().mLoads, (std::vector<std::string> { "0 0 x.preset 3" }));
    EXPECT_EQ(action.mCurrentTutoId, -1);
    EXPECT_FALSE(mAnimator.IsNoAnimation());
    // The launch is announced before the preset is loaded, so a failure has to take it back with a
    // 0, or listeners would believe that a tutorial is running.
    EXPECT_EQ(mLaunched, (std::vector<int> { 1, 0 }));
    EXPECT_FALSE(mMain.isVisible());
}

TEST_F(TutorialActionTest, AStepPresetThatFailsKeepsThePreviousStepOnScreen)
{
    TutoStep second = Step("B", { { "Target", "Void", "" } });
    second.preset = "missing.preset";
    TutorialAction& action = Make({ MakeTutorial("t", { Step("A"), second }) });
    ASSERT_TRUE(action.LoadTuto(0));
    // The first step is already shown, so the failure hits only the step change.
    Browser().mSucceeds = false;
    KeystrandTest::LogCapture log({ "gui error" });
    EXPECT_FALSE(action.ChangeStep(1));
    EXPECT_TRUE(log.HasLine("gui", "error", "Tutorials - [ExecuteAction] Couldn't load preset missing.preset"));
    EXPECT_EQ(mSteps.GetText(), "1/2");
    // The preset comes before the signals, so a step whose preset fails must not have sent them.
    EXPECT_TRUE(mTarget.mCalls.empty());
}

// The reload replaces the records; the loaded tutorial is found again by its id.
TEST_F(TutorialActionTest, CloseAfterAReloadUsesTheReloadedCatalogue)
{
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the reload reads it.
    std::ofstream(mFolder / "a.xml") << "<rootnode><screen cond=\"next\"/></rootnode>";
    TutorialAction& action = Make({ MakeTutorial("a", { Step("A") }), MakeTutorial("b", { Step("B") }) });
    // Id 1 is past the end once the reload leaves a single record. The current tutorial is then
    // null, yet closing must still work and report success.
    ASSERT_TRUE(action.LoadTuto(1));
    action.ReloadTutorials(mShared);
    ASSERT_EQ(action.mTutorials.size(), 1u);
    EXPECT_EQ(action.GetCurrentTuto(), nullptr);
    EXPECT_TRUE(action.CloseTuto());
    action.LoadTuto(0);
    action.ReloadTutorials(mShared);
    ASSERT_NE(action.GetCurrentTuto(), nullptr);
    // The addresses are compared because the reload replaced the records: a pointer kept from
    // before would refer to freed memory.
    EXPECT_EQ(action.GetCurrentTuto(), &action.mTutorials[0]);
    EXPECT_TRUE(action.CloseTuto());
}

TEST_F(TutorialActionTest, ParameterSettingsGoThroughTheParameterControllers)
{
    struct Case
    {
        std::int32_t param;
        float value;
        bool mapped;
        std::string event;
    };
    // A mapped value is a value index, cut to a whole number and divided by the count less one:
    // 2.7 becomes 2, and 2 / 4 = 0.5. With a single value that divisor would be 0, so the result
    // is 0 whatever index is given.
    const std::vector<Case> cases {
        { 5, 2.7f, true, "quiet 5 0.500000" },   // value index 2 of 5 values
        { 6, 3.0f, true, "quiet 6 0.000000" },   // a single value
        { 5, 0.3f, false, "quiet 5 0.300000" },  // normalised as given
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.event);
        TutorialAction& action = Make({ MakeTutorial("t", { Step("A", {}, { { test.param, test.value, test.mapped } }) }) });
        // Cleared after start-up so that the event found below comes from the step.
        mModel.mEvents.clear();
        ASSERT_TRUE(action.LoadTuto(0));
        EXPECT_NE(std::find(mModel.mEvents.begin(), mModel.mEvents.end(), test.event), mModel.mEvents.end())
            << ::testing::PrintToString(mModel.mEvents);
        // The next pass registers a new action under this name.
        mShared.mActions.erase("Tuto");
    }
}

TEST_F(TutorialActionTest, AParameterOutsideTheBindingIsLoggedAndSkipped)
{
    // 99 is not among the ids `Make` binds by default (0, 5, 6 and 7), so the action has no
    // controller to set it through.
    TutorialAction& action = Make({ MakeTutorial("t", { Step("A", { { "Target", "Void", "" } }, { { 99, 0.5f, false } }) }) });
    KeystrandTest::LogCapture log({ "gui error" });
    EXPECT_TRUE(action.LoadTuto(0));
    EXPECT_TRUE(log.HasLine("gui", "error", "Tutorials - [ExecuteAction] Parameter not bound, setting skipped 99"));
    // One bad setting does not fail the step: the signals, which come after the settings, are
    // still sent.
    EXPECT_EQ(mTarget.mCalls, (std::vector<std::string> { "void" }));
}

TEST_F(TutorialActionTest, PreSignalsConvertTheArgumentsPerSlotSignature)
{
    struct Case
    {
        std::string slot;
        std::string value;
        bool sent;
        std::string call;   // what the slot received, empty when not called
        std::string message;
    };
    // Arguments are split at "|" and empty pieces are dropped, so "2||5" gives 2 and 5. Pieces
    // beyond what the slot needs are ignored, while too few refuse the call. A slot with a single
    // string takes the value unsplit. The endings of the "invalid stod" and "out of range"
    // messages come from the standard library's exceptions, so their wording depends on its
    // implementation.
    const std::vector<Case> cases {
        { "Void", "", true, "void", "" },
        { "Int", "3", true, "int 3", "" },
        { "Int", "3|4", true, "int 3", "" },
        { "Int", "", false, "", "Tutorials - [SendPreSignal] Couldn't send signal toTarget" },
        { "IntInt", "2||5", true, "int_int 2 5", "" },
        { "IntInt", "2", false, "", "Tutorials - [SendPreSignal] Couldn't send signal toTarget" },
        { "IntFloat", "1|0.5", true, "int_float 1 0.500000", "" },
        { "String", "a|b", true, "string a|b", "" },
        { "StringIntInt", "Osc|2|5", true, "string_int_int Osc 2 5", "" },
        { "StringIntInt", "Osc|2", false, "", "Tutorials - [SendPreSignal] Couldn't send signal toTarget" },
        { "Double", "0.25", true, "double 0.250000", "" },
        { "Double", "abc", false, "", "Tutorials - [SendPreSignal] Slot destination doesn't exist invalid stod argument" },
        { "Int", "99999999999", false, "", "Tutorials - [SendPreSignal] Slot destination doesn't exist stoi argument out of range" },
        { "Nope", "", false, "", "Tutorials - [SendPreSignal] slot doesn't exist : Nope" },
        { "StringDouble", "a|1", true, "", "" },
    };
    // An empty catalogue is enough, since sending a signal needs no running tutorial.
    TutorialAction& action = Make({});
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.slot + " " + test.value);
        mTarget.mCalls.clear();
        KeystrandTest::LogCapture log({ "gui error" });
        const TutoSignal signal { "Target", test.slot, test.value };
        EXPECT_EQ(action.SendPreSignal(&signal), test.sent);
        // An empty `call` stands for no call at all, not for a call that received an empty text.
        EXPECT_EQ(mTarget.mCalls, test.call.empty() ? std::vector<std::string> {} : std::vector<std::string> { test.call });
        if (!test.message.empty())
        {
            EXPECT_TRUE(log.HasLine("gui", "error", test.message)) << log.AllLines();
        }
    }
}

TEST_F(TutorialActionTest, PreSignalsAreDisconnectedAfterEachCall)
{
    TutorialAction& action = Make({});
    const TutoSignal signal { "Target", "Int", "7" };
    ASSERT_TRUE(action.SendPreSignal(&signal));
    ASSERT_TRUE(action.SendPreSignal(&signal));
    // If the first connection were still there, the second send would reach the slot twice and
    // leave three entries.
    EXPECT_EQ(mTarget.mCalls, (std::vector<std::string> { "int 7", "int 7" }));
}

TEST_F(TutorialActionTest, AnUnknownDestinationFailsTheStepAndSkipsTheRest)
{
    // The second signal is valid, so its absence from the calls shows that the step stopped at the
    // first failure.
    TutorialAction& action = Make({ MakeTutorial("t", { Step("A", { { "Nobody", "Void", "" }, { "Target", "Void", "" } }) }) });
    KeystrandTest::LogCapture log({ "gui error" });
    EXPECT_FALSE(action.LoadTuto(0));
    // The message ends in a space because nothing follows it here, and the space is part of the
    // comparison.
    EXPECT_TRUE(log.HasLine("gui", "error", "Tutorials - [SendPreSignal] Slot destination doesn't exist ")) << log.AllLines();
    EXPECT_TRUE(mTarget.mCalls.empty());
}

TEST_F(TutorialActionTest, FocusesTheNamedComponentsAndPlacesTheZones)
{
    TutoStep step = Step("A");
    // Names are separated by semicolons. "Ghost" is registered nowhere and is left out, while the
    // others keep their order.
    step.screen.components = "Target;Ghost;Panel";
    TutoZone inPanel;
    inPanel.area = { 10, 20, 30, 40 };
    inPanel.parent = "Panel";
    // Has no parent name, so it falls back to the viewport of the focus component.
    TutoZone inViewport;
    step.screen.zones = { inPanel, inViewport };
    TutorialAction& action = Make({ MakeTutorial("t", { step }) });
    ASSERT_TRUE(action.LoadTuto(0));
    EXPECT_EQ(mFocus.focusedComponents, (std::vector<SmartComponent*> { &mTarget, mPanel }));
    ASSERT_EQ(mFocus.zones.size(), 2u);
    EXPECT_EQ(mFocus.zones[0].parentComponent, mPanel);
    EXPECT_EQ(mFocus.zones[0].displayArea, juce::Rectangle<int>(10, 20, 30, 40));
    EXPECT_EQ(mFocus.zones[1].parentComponent, &mViewport);
}

TEST_F(TutorialActionTest, AStepStartedWhileScrolledPlacesZonesAndTheirOwnTooltipsScrolled)
{
    // A 1000-high editor in a 300-high viewport, scrolled 100 down before the step starts.
    ZoomableComponent scrolled { "Scrolled", "Content", "", false, false, false, false };
    scrolled.AddOwnedChild(std::make_unique<SmartComponent>("Content"));
    scrolled.setBounds(0, 0, 400, 300);
    // Turns the child called "Content" into the viewed component, so it must come after the child
    // is added.
    scrolled.UpdateAfterChildrenLoading();
    // Sized once it is the viewed component: a child is kept inside its parent until then.
    scrolled.GetContent()->setSize(400, 1000);
    // Scrolling is limited by the content's height, so it works only after the resize above. The
    // next assertion guards this, as the rest would be meaningless at position 0.
    scrolled.GetViewport().setViewPosition(0, 100);
    ASSERT_EQ(scrolled.GetViewport().getViewPositionY(), 100);
    mFocus.SetViewport(&scrolled);

    TutoStep step = Step("A");
    TutoZone zone;
    zone.id = "1";
    zone.area = { 20, 200, 50, 50 };
    TutoTooltip own;
    own.id = "1";
    own.area = { 20, 260, 100, 30 };
    own.text = "below";
    step.screen.zones = { zone };
    // Tooltips are grouped under the id of the zone they belong to, here "1".
    step.screen.tooltips["1"] = { own };
    TutorialAction& action = Make({ MakeTutorial("t", { step }) });
    ASSERT_TRUE(action.LoadTuto(0));

    ASSERT_EQ(mFocus.zones.size(), 1u);
    // The screen position is the content position less the scroll: 200 - 100 = 100 for the zone
    // and 260 - 100 = 160 for its tooltip.
    EXPECT_EQ(mFocus.zones[0].displayArea, juce::Rectangle<int>(20, 100, 50, 50));
    ASSERT_EQ(mFocus.tooltips["1"].size(), 1u);
    EXPECT_EQ(mFocus.tooltips["1"][0].displayArea, juce::Rectangle<int>(20, 160, 100, 30))
        << "a tooltip with its own place scrolls with its zone";
    EXPECT_EQ(mFocus.lastScrollY, 100);
    // `scrolled` is a local and dies before the fixture's focus component, which must not keep
    // pointing to it.
    mFocus.SetViewport(&mViewport);
}

TEST_F(TutorialActionTest, CategoriesDisplayNamesAndTheHostTutorial)
{
    std::vector<Tutorial> catalogue { MakeTutorial("01_Getting Started", {}), MakeTutorial("Ableton Live", {}),
                                      MakeTutorial("Intro_Part", {}) };
    // The record between the other two gets its own category, so the expected groups show that
    // members need not be neighbours and that groups follow their first appearance.
    catalogue[1].category = "Routing Help";
    TutorialAction& action = Make(catalogue);
    const std::vector<TutorialCategory> categories = action.GetTutorialsByCategory();
    ASSERT_EQ(categories.size(), 2u);
    EXPECT_EQ(categories[0].names, (std::vector<std::string> { "01_Getting Started", "Intro_Part" }));
    EXPECT_EQ(categories[1].category, "Routing Help");
    // The name is split at underscores. If the first piece is a number and another follows, the
    // second is shown, otherwise the first: "03_Sound_Design" gives "Sound" and "My_Tour" gives
    // "My". A lone "7" has nothing after it and stays.
    for (const auto& [name, shown] : std::vector<std::pair<std::string, std::string>> {
             { "01_Getting Started", "Getting Started" }, { "03_Sound_Design", "Sound" }, { "My_Tour", "My" },
             { "7", "7" }, { "-2_Tricks", "Tricks" }, { "Intro", "Intro" }, { "", "" } })
        EXPECT_EQ(TutorialAction::GetTutoDisplayName(MakeTutorial(name, {})), shown) << name;

    // The value selects one of the three list entries, and the tutorial name is the entry's text
    // up to its version number. An entry without a number is used whole.
    for (const auto& [value, host] : std::vector<std::pair<float, std::string>> {
             { 0.0f, "Ableton Live" }, { 0.4f, "Steinberg Cubase" }, { 0.9f, "Reaper" } })
    {
        mModel.mParameters[0].mValue = value;
        // Writing `mValue` directly notifies nobody, so the view is updated by hand.
        action.UpdateViewFromModel(0);
        EXPECT_EQ(action.mHostTutoName, host);
    }
    KeystrandTest::LogCapture log({ "gui error" });
    EXPECT_EQ(action.GetTutoIdFromName("Nope"), -1);
    EXPECT_EQ(log.Count("Tutorials - [GetTutoIdFromName] Couldn't load Tutorial Nope"), 1u);
}

TEST_F(TutorialActionTest, TheHelpSlotsFollowTheHostTutorial)
{
    // The host's tutorial is second on purpose, so the slot must look it up by name: falling back
    // to the first record would give id 0.
    TutorialAction& action = Make({ MakeTutorial("Other", { Step("O") }), MakeTutorial("Ableton Live", { Step("A") }) });
    action.UpdateViewFromModel(0);
    ASSERT_EQ(action.mHostTutoName, "Ableton Live");
    DeclarativeUI::RegistryEntry load;
    ASSERT_TRUE(action.GetSlot("LoadTutoHelp", load));
    ASSERT_TRUE(action.LoadTuto(0));
    // The slot is called while another tutorial runs, which it must replace. The cast needs the
    // exact function type under which the slot was registered.
    boost::any_cast<std::function<void()>>(load.value)();
    EXPECT_EQ(action.mCurrentTutoId, 1);
    DeclarativeUI::RegistryEntry close;
    ASSERT_TRUE(action.GetSlot("CloseTutoHelp", close));
    boost::any_cast<std::function<void()>>(close.value)();
    EXPECT_EQ(action.mCurrentTutoId, -1);
}

TEST_F(TutorialActionTest, AMissingWindowPartFailsOnlyTheMainView)
{
    mShared.mComponents.erase("Tuto Text Viewport");
    EXPECT_THROW(Make({}), Corvell::CException);
    // The throw may have come after the registration. Erasing a name that is not there does
    // nothing, so this holds in either case.
    mShared.mActions.erase("Tuto");
    mShared.mBuilderIndex = 1;
    EXPECT_NO_THROW(Make({}));
    // The action exists without its window and has no tutorial loaded, so a step change is refused
    // rather than reaching for missing parts.
    EXPECT_FALSE(mAction->ChangeStep(1));
}

/** A view of parameter 5 that runs `mOnChange` when the parameter changes under it. */
class ReactingView : public DeclarativeUI::IViewControlled
{
public:
    // Bound to parameter 5 alone, so changes of other parameters do not run the callback.
    ReactingView(KeystrandTest::TestParameterModel& model, std::function<void()> onChange)
        : IViewControlled(&model, std::vector<std::int32_t> { 5 }, nullptr), mOnChange(std::move(onChange))
    {
    }
    void UpdateViewFromModel(std::int32_t) override { mOnChange(); }

private:
    std::function<void()> mOnChange;
};

// Tutorial files whose first step calls a slot that closes the tutorial, starts the host's
// tutorial in its place, or deletes the very component it calls; the step's next call shows
// whether the step went on.
TEST_F(TutorialActionTest, AStepSlotThatClosesRestartsOrDeletesEndsOnlyWhatItReplaced)
{
    using Texts = std::vector<std::pair<TutoTextStyle, std::string>>;
    // `slotCall` is the XML for the step's first signal. The signal after it goes to "Target", so
    // `calls` shows whether the original step continued.
    struct Case
    {
        std::string what;
        std::string slotCall;
        bool shown;               // what LoadTuto answers
        std::string running;      // the tutorial running afterwards, empty when none
        std::string counter;
        Texts texts;
        std::vector<std::string> calls;   // the step's later call to Target
    };
    // Closing makes the load answer false, and the counter and texts stay empty because the step
    // was never shown. Restarting answers true, since a tutorial is on screen, but the old step's
    // second signal is dropped. Deleting the called component ends nothing, so the step goes on to
    // "void".
    const std::vector<Case> cases {
        { "closes", R"(<signal dest="Tuto" slot="CloseTuto"/>)", false, "", "", {}, {} },
        { "restarts", R"(<signal dest="Tuto" slot="LoadTutoHelp"/>)", true, "Ableton Live", "1/2",
          { { kTutoStyleTitle, "Help 1" } }, {} },
        { "deletes its component", R"(<signal dest="Doomed" slot="Vanish"/>)", true, "Tour", "1/2",
          { { kTutoStyleTitle, "One" } }, { "void" } },
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        // The files are written anew for each pass, because only the slot call in the first step
        // differs.
        KeystrandTest::RemoveTestPath(mFolder);
        fs::create_directories(mFolder);
        std::ofstream(mFolder / "Tour.xml") << R"(<rootnode><screen cond="next" title="One">)" << test.slotCall
                                            << R"(<signal dest="Target" slot="Void"/></screen>)"
                                               R"(<screen cond="next" title="Two"/></rootnode>)";
        std::ofstream(mFolder / "Ableton Live.xml") << R"(<rootnode><screen cond="next" title="Help 1"/>)"
                                                       R"(<screen cond="next" title="Help 2"/></rootnode>)";
        auto doomed = std::make_unique<SmartComponent>("Doomed");
        SmartComponent* raw = doomed.get();
        // The registry entry goes first, so that no name leads to a deleted component. Deleting
        // the component may also destroy this function while it runs, so nothing captured may be
        // used after `DeleteChild`.
        raw->RegisterSlot<void()>("Vanish", std::function<void()>([this, raw] {
            mShared.mComponents.erase("Doomed");
            mRoot.DeleteChild(raw);
        }));
        mRoot.AddOwnedChild(std::move(doomed));
        mShared.RegisterComponent("Doomed", raw);
        // The window's parts outlive each pass, so traces of the previous case are wiped before
        // the new one starts.
        mTarget.mCalls.clear();
        mText.texts.clear();
        mSteps.SetText("");
        mMain.setVisible(false);

        TutorialAction& action = Make({});
        // `Make` has just replaced the catalogue with an empty one, so the files are read here,
        // after it.
        action.ReloadTutorials(mShared);
        action.UpdateViewFromModel(0);
        ASSERT_EQ(action.mHostTutoName, "Ableton Live");
        ASSERT_EQ(action.GetTutorialNames(), (std::vector<std::string> { "Ableton Live", "Tour" }));
        // The whole sequence happens inside this call: the slot re-enters the action before
        // `LoadTuto` returns.
        EXPECT_EQ(action.LoadTuto(action.GetTutoIdFromName("Tour")), test.shown);
        EXPECT_EQ(action.mCurrentTutoId, test.running.empty() ? -1 : action.GetTutoIdFromName(test.running));
        EXPECT_EQ(action.GetCurrentStep() != nullptr, !test.running.empty());
        EXPECT_EQ(mMain.isVisible(), !test.running.empty());
        EXPECT_EQ(mSteps.GetText(), test.counter);
        EXPECT_EQ(mText.texts, test.texts);
        EXPECT_EQ(mTarget.mCalls, test.calls);
        if (!test.running.empty())
        {
            // Proves that the action's state is usable after the re-entry and not merely that the
            // first step looks right.
            EXPECT_TRUE(action.ChangeStep(1)) << "the running tutorial goes on";
            EXPECT_EQ(mSteps.GetText(), "2/2");
        }

        // True in the cases that did not delete the component. It is removed so that the next pass
        // can register the name again.
        if (SmartComponent* left = mShared.FindComponent("Doomed"))
        {
            mShared.mComponents.erase("Doomed");
            mRoot.DeleteChild(left);
        }
        mShared.mActions.erase("Tuto");
    }
}

// The step's preset load and its parameter settings reach other views at once; a view that
// closes the tutorial there ends the step.
TEST_F(TutorialActionTest, APresetOrParameterThatClosesTheTutorialEndsItsStep)
{
    struct Case
    {
        std::string what;
        std::string preset;
        std::vector<TutoParamSet> sets;
    };
    // Each case gives the tutorial a different moment to close: during the preset load, or when
    // parameter 5 is set and the view reacts. The test signal comes after both.
    const std::vector<Case> cases {
        { "preset", "x.preset", {} },
        { "parameter", "", { { 5, 0.5f, false }, { 6, 0.0f, false } } },
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        TutoStep step = Step("A", { { "Target", "Void", "" } }, test.sets);
        step.preset = test.preset;
        TutorialAction& action = Make({ MakeTutorial("t", { step, Step("B") }) });
        // The view listens only during this pass and is destroyed at its end, before the next
        // action replaces the one it closes.
        ReactingView view(mModel, [&action] { action.CloseTuto(); });
        Browser().mOnLoad = [&action] { action.CloseTuto(); };
        mTarget.mCalls.clear();
        // False although the preset load itself succeeded: the answer says whether the tutorial is
        // on screen, not whether the steps worked.
        EXPECT_FALSE(action.LoadTuto(0));
        EXPECT_EQ(action.mCurrentTutoId, -1);
        EXPECT_EQ(action.GetCurrentStep(), nullptr);
        EXPECT_FALSE(mMain.isVisible());
        EXPECT_TRUE(mTarget.mCalls.empty());
        // The callback refers to this pass's action, so it is removed before that action is
        // replaced.
        Browser().mOnLoad = nullptr;
        mShared.mActions.erase("Tuto");
    }
}

// Without a preset browser yet, a preset of the tutorial or of its step is a logged failure.
TEST_F(TutorialActionTest, APresetWithoutAPresetBrowserIsALoggedFailure)
{
    FakePresetManager withoutBrowser;
    // The two managers stand for different gaps: none at all, and one that exists but was never
    // given a browser controller. Both must end in the same logged error.
    for (IPresetManager* manager : std::initializer_list<IPresetManager*> { nullptr, &withoutBrowser })
        for (const bool onTutorial : { true, false })
        {
            SCOPED_TRACE(std::string(manager == nullptr ? "no preset manager" : "no browser")
                         + (onTutorial ? ", tutorial preset" : ", step preset"));
            mActionPresetManager = manager;
            // The next line puts the preset on the tutorial or on its first step, since the two
            // are loaded at different points of the start.
            Tutorial tutorial = MakeTutorial("t", { Step("A", { { "Target", "Void", "" } }) });
            (onTutorial ? tutorial.preset : tutorial.steps[0].preset) = "x.preset";
            TutorialAction& action = Make({ tutorial });
            mTarget.mCalls.clear();
            KeystrandTest::LogCapture log({ "gui error" });
            // Starts as true so that an exception, which would leave it unchanged, also fails the
            // check for false.
            bool shown = true;
            EXPECT_NO_THROW(shown = action.LoadTuto(0));
            EXPECT_FALSE(shown);
            EXPECT_TRUE(log.HasLine("gui", "error", "The preset Browser Controller hasn't been created yet"))
                << log.AllLines();
            EXPECT_TRUE(mTarget.mCalls.empty());
            mShared.mActions.erase("Tuto");
        }
    // The last action was given the local `withoutBrowser`, so it is destroyed while that manager
    // still exists.
    mAction.reset();
}

// The action is created from its element: an empty tutorial folder builds, and the window's
// missing parts are the main view's build error.
TEST(TutorialActionBuild, TheBuilderCreatesTheActionFromItsTag)
{
    KeystrandTest::ActionsView view;
    // The view has no components, so the error names the focus component as missing. That text can
    // only appear if the tag was recognised and the action created.
    const KeystrandTest::ViewBuildResult result = view.Build("", "<tuto_action title=\"Tuto\"/>");
    EXPECT_NE(result.mError.find("TutoFocusComponent Tuto_Focus not found ."), std::string::npos) << result.mError;
}

} // namespace

namespace
{

// Child titles begin with the popup's own title, so two popups can be built in one view without
// sharing a name.
std::string PopupXml(const std::string& title)
{
    return "<message-popup title=\"" + title + "\" x=\"0\" y=\"0\" w=\"300\" h=\"200\" hide=\"1\">"
           "<label title=\"" + title + " Title\" x=\"0\" y=\"10\" w=\"300\" h=\"30\"/>"
           "<label title=\"" + title + " Message\" x=\"20\" y=\"50\" w=\"260\" h=\"80\"/>"
           "<button title=\"" + title + " Buttons 1\" x=\"20\" y=\"150\" w=\"80\" h=\"30\"/>"
           "<button title=\"" + title + " Buttons 2\" x=\"110\" y=\"150\" w=\"80\" h=\"30\"/>"
           "<button title=\"" + title + " Buttons 3\" x=\"200\" y=\"150\" w=\"80\" h=\"30\"/></message-popup>";
}

/** The popups built from GUI XML in a 400 x 300 view, and the tutorial window's parts added
    to the same registry. */
class TutorialPopupsTest : public ::testing::Test
{
protected:
    // The preference must be stored before the GUI-loaded call, because that is when the action
    // decides about the welcome. The parts go into the builder's own registry, where the popups
    // already are, so the action finds both.
    void Build(float startTutoOnLaunch)
    {
        mPresetManager.mPrefs["StartTutoOnLaunch"] = startTutoOnLaunch;
        const auto result = mView.Build(PopupXml("MessagePopup") + PopupXml("First Start MessagePopup"), "");
        ASSERT_FALSE(result.Failed()) << result.mError;
        DeclarativeUI::SShared& shared = mView.mBuilder.GetShared();
        for (SmartComponent* part : std::initializer_list<SmartComponent*> { &mFocus, &mMain, &mList, &mText, &mTitle,
                                                                            &mViewport })
            shared.RegisterComponent(part->getName().toStdString(), part);
        mAction = std::make_unique<TutorialAction>("Tuto", "Explore The Instrument", &mPresetManager,
                                                   std::vector<std::int32_t> { -1 }, std::vector<Tutorial> {}, shared,
                                                   &mView.mModel, mFolder.string(), false);
        mAction->onAllGUILoaded();
        // Set after start-up, which reads the empty folder and would leave no tutorial to launch.
        mAction->mTutorials = { MakeTutorial("t", { Step("A") }) };
    }

    MessagePopup& Popup(const std::string& name) { return mView.Find<MessagePopup>(name); }

    // Calls the popup's handler directly, with buttons counted from 1 as in their titles. A
    // missing button makes `at` throw.
    static void Click(MessagePopup& popup, int button)
    {
        popup.OnClicked(popup.mButtons.at(static_cast<std::size_t>(button - 1)).mButton);
    }

    juce::ScopedJuceInitialiser_GUI mJuce;
    fs::path mFolder = KeystrandTest::MakeTempFolder("tuto-popups");
    FakePresetManager mPresetManager;
    KeystrandTest::ActionsView mView;
    TutoFocusComponent mFocus { "Tuto_Focus" };
    SmartComponent mMain { "Tuto_Main" };
    TutoListComponent mList { "Tuto_List" };
    TutoTextDisplay mText { "Tuto_TextDisplay" };
    SmartComponent mTitle { "Tuto_Title" };
    ZoomableComponent mViewport { "Tuto Text Viewport", "", "", false, false, false, false };
    std::unique_ptr<TutorialAction> mAction;
};

TEST_F(TutorialPopupsTest, TheWelcomeOpensOnceCentredInItsParent)
{
    Build(1.0f);
    MessagePopup& welcome = Popup("First Start MessagePopup");
    EXPECT_TRUE(welcome.isVisible());
    EXPECT_EQ(welcome.mTitle->GetText(), "Welcome");
    // Centred with the size it opened at (the message may have resized it).
    EXPECT_EQ(welcome.getPosition(), juce::Point<int>((400 - welcome.getWidth()) / 2, (300 - welcome.getHeight()) / 2));
    EXPECT_EQ(welcome.mMessage->GetText(), "Hello! Thank you for installing this Corvell plugin. Would you like to take "
                                            "a quick tour of some of its features?");
    // Cleared as soon as the welcome opens: no button has been clicked yet, so leaving it
    // unanswered also counts as having seen it.
    EXPECT_EQ(mPresetManager.mPrefs["StartTutoOnLaunch"], 0.0f);
}

TEST_F(TutorialPopupsTest, NoWelcomeOnceItWasShown)
{
    Build(0.0f);
    EXPECT_FALSE(Popup("First Start MessagePopup").isVisible());
}

TEST_F(TutorialPopupsTest, NoWelcomeOverAStateTheHostRestoredAndItStaysDue)
{
    PresetData restored;
    restored.mId.mName = "From the project";
    restored.mId.mFromSavedState = true;
    // Placed before `Build`, because the action looks at the edited preset while it starts up.
    mPresetManager.SetEditedPresetData(restored, 0);
    Build(1.0f);
    EXPECT_FALSE(Popup("First Start MessagePopup").isVisible());
    // The welcome was put off and not used up, so the preference keeps its 1 for a later start.
    EXPECT_EQ(mPresetManager.mPrefs["StartTutoOnLaunch"], 1.0f);
}

TEST_F(TutorialPopupsTest, AnUnknownNameOpensTheErrorPopup)
{
    Build(0.0f);
    // No tutorial has this name, so the failure must reach the user as a popup and not only the
    // log.
    mAction->LaunchTutoByName("Nope");
    MessagePopup& popup = Popup("MessagePopup");
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.mTitle->GetText(), "Error");
    EXPECT_EQ(popup.mMessage->GetText(), "Error while loading Tutorial : Nope");
}

TEST_F(TutorialPopupsTest, ALoadedPresetAsksFirstAndCancelChangesNothing)
{
    Build(0.0f);
    PresetState state;
    state.mPreset.mId.mName = "Grand";
    // A named preset is being edited, and a tutorial could replace it, so the launch has to ask
    // first.
    mPresetManager.SetEditedPresetData(state.mPreset, 0);
    mAction->LaunchTutoByName("t");
    MessagePopup& popup = Popup("MessagePopup");
    ASSERT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.mTitle->GetText(), "Warning");
    // Nothing starts while the question is open.
    EXPECT_EQ(mAction->mCurrentTutoId, -1);
    // Button 2 declines and button 1 accepts. The second launch shows that a refusal leaves the
    // action ready to ask again.
    Click(popup, 2);
    EXPECT_EQ(mAction->mCurrentTutoId, -1);
    mAction->LaunchTutoByName("t");
    Click(popup, 1);
    EXPECT_EQ(mAction->mCurrentTutoId, 0);
    EXPECT_EQ(mAction->GetCurrentStepIndex(), 0u);
}

} // namespace

namespace
{

/** TutorialAction::Create over a tutorial folder of two files, with an action element. */
class TutorialActionCreateTest : public ::testing::Test
{
protected:
    // rapidxml parses in place and its nodes point into the text, so the text is copied to a
    // member that outlives the nodes. The folder is read during this call, so its files must be
    // written beforehand.
    std::unique_ptr<TutorialAction> Create(const std::string& element)
    {
        mText = element;
        mDocument.parse<0>(mText.data());
        return TutorialAction::Create(*mDocument.first_node(), "Tuto", &mPresetManager, mView.mBuilder, mFolder.string());
    }

    void Write(const std::string& name, const std::string& text) { std::ofstream(mFolder / name) << text; }

    juce::ScopedJuceInitialiser_GUI mJuce;
    fs::path mFolder = KeystrandTest::MakeTempFolder("tuto-create");
    FakePresetManager mPresetManager;
    KeystrandTest::ActionsView mView;
    std::string mText;
    rapidxml::xml_document<char> mDocument;
};

TEST_F(TutorialActionCreateTest, BindsItsOwnParameterFirstThenTheTutorialsSortedOnce)
{
    // Parameter 9 appears in both files and 4 comes after it, so the expected list shows
    // duplicates removed and the ids sorted. The element's own parameter 2 stays in front.
    Write("b.xml", "<rootnode><set><multiple_params param=\"9\" title=\"Set:1\"/><multiple_params param=\"4\" title=\"x\"/>"
                   "</set><screen cond=\"next\"/></rootnode>");
    Write("a.xml", "<rootnode><set><multiple_params param=\"9\" title=\"Set:0\"/></set><screen cond=\"next\"/></rootnode>");
    const std::unique_ptr<TutorialAction> action = Create("<tuto_action title=\"Tuto\" param=\"2\"/>");
    std::vector<std::int32_t> bound;
    for (const auto& entry : action->GetBoundParameters())
        bound.push_back(entry.mParamId);
    EXPECT_EQ(bound, (std::vector<std::int32_t> { 2, 4, 9 }));
    // The files were written with "b" first, so this order comes from sorting the names.
    EXPECT_EQ(action->GetTutorialNames(), (std::vector<std::string> { "a", "b" }));
    EXPECT_EQ(action->mTitleText, "Explore The Instrument");
    EXPECT_EQ(action->mTutoFolder, mFolder.string());
}

TEST_F(TutorialActionCreateTest, SeedsTheWelcomeOnlyWhenThePreferenceIsNew)
{
    // Each row holds the element, the preference already stored, if there is one, and the value
    // expected afterwards. In the last row a stored 0 wins over the element's 1, so a user who has
    // seen the welcome does not get it again.
    const std::vector<std::tuple<std::string, std::optional<float>, float>> cases {
        { "<tuto_action title=\"Tuto\" launch-first-time=\"1\"/>", std::nullopt, 1.0f },
        { "<tuto_action title=\"Tuto\" launch-first-time=\"true\"/>", std::nullopt, 1.0f },
        { "<tuto_action title=\"Tuto\"/>", std::nullopt, 0.0f },
        { "<tuto_action title=\"Tuto\" launch-first-time=\"1\"/>", 0.0f, 0.0f },
    };
    for (const auto& [element, stored, expected] : cases)
    {
        SCOPED_TRACE(element);
        mPresetManager.mPrefs.clear();
        if (stored)
            mPresetManager.mPrefs["StartTutoOnLaunch"] = *stored;
        // Drops the nodes that still point into the text `Create` is about to overwrite.
        mDocument.clear();
        (void) Create(element);
        // `at` throws when the name is missing, so this also checks that a preference is written
        // when the element does not ask for a welcome.
        EXPECT_EQ(mPresetManager.mPrefs.at("StartTutoOnLaunch"), expected);
    }
}

} // namespace
