// The hardware controller manager's screen tree: the events it takes over from the display,
// and the tree built from the device's screen description.

#include "tests/wrapperlib/Midi/OutputHWManagerFixture.h"

#include "tests/support/LogCapture.h"
#include "basictools/resources/Resources.h"
#include "wrapperlib/src/Midi/IHWBrowserRoot.h"
#include "wrapperlib/src/Midi/Controllers/MidiControllerBrowser.h"
#include "wrapperlib/src/Midi/Controllers/MX3SysexButtonControlled.h"
#include "wrapperlib/src/Midi/Controllers/SysexScreenTree.h"

using namespace OutputHWTest;

namespace
{

//==============================================================================
// Screen tree

/** A tree root that records what the manager hands it. */
class RecordingRoot : public WL::IHWBrowserRoot
{
public:
    // Stores the kind of the event and, for a parameter display, flattens its fields into one
    // string that a test can compare in a single check. Returning true tells the manager the tree
    // took the event, so no display text is expected on the port afterwards.
    bool HandleControllerEvent(const WL::HWControllerEvent& event) override
    {
        mKinds.push_back(event.mKind);
        if (event.mKind == WL::HWControllerEvent::kParamDisplay)
            mParam = std::string(event.mText1) + "|" + std::string(event.mText2) + "|" + std::to_string(event.mFlag)
                     + "|" + std::to_string(event.mValue7);
        return true;
    }
    // A test clears mAccepts to make the tree refuse a browser state; a refused state must reach
    // neither mPresets nor the manager's own browser state.
    bool AcceptsBrowserState(const JL::PresetState&) override { return mAccepts; }
    void OnPresetBrowserState(const JL::PresetData& preset) override { mPresets.push_back(preset.mId.mName); }
    void ShowPresetBrowsing() override { mParts.push_back("presets"); }
    void ShowBrowserEntry(const JL::HWBrowserEntry&) override {}
    void SetLikedIndicator(bool) override {}
    void SetControlledPart(int part) override { mParts.push_back("controlled " + std::to_string(part)); }
    void SetPartIndicator(int part) override { mParts.push_back("indicator " + std::to_string(part)); }
    void ShowPartInsertion(const std::string& title) override { mParts.push_back("insertion " + title); }
    void Display(bool) override { ++mDisplays; }

    // Part, insertion and preset browsing calls share one list, so their order relative to each
    // other is checked as well.
    std::vector<std::string> mParts;

    std::vector<int32_t> mKinds;
    std::string mParam;
    std::vector<std::string> mPresets;
    bool mAccepts = true;
    int mDisplays = 0;
};

TEST_F(OutputHWManagerTest, ScreenTreeTakesTheEventsInsteadOfTheDisplay)
{
    Connect("Marvox mk3");
    RecordingRoot root;
    // The manager receives the address of a local object. The fixture outlives the test body, so
    // the root is set back to null as the last step; without that the manager would keep a
    // dangling pointer during tear-down.
    Manager().SetBrowserRoot(&root);
    Manager().UpdateParamDisplay(IdOf("Cutoff"), 0.5f, 74, false, false);
    // Name, value text, flag and 7-bit value joined by bars: 0.5 of 127 is 63.5, which is expected
    // as 63.
    EXPECT_EQ(root.mParam, "Cutoff|500 Hz*|1|63");

    mPresets.SetCurrentPresetStateForTest(MakeState("Loaded", 0, false, "Piano", ""));
    root.mAccepts = false;
    Manager().OnBrowserStateChanged(MakeState("Refused", 0, false, "Piano", ""), false, false);
    root.mAccepts = true;
    Manager().OnBrowserStateChanged(MakeState("Shown", 0, false, "Piano", ""), false, false);
    EXPECT_EQ(root.mPresets, std::vector<std::string> { "Shown" });
    EXPECT_EQ(Manager().GetBrowserState().mPreset.mId.mName, "Shown") << "a refused state is not kept";

    Manager().OnSoftConnect();
    // Called by hand, so the restore needs no running timer. It adds a second Display call but no
    // further event, which is why mKinds ends with the soft connect.
    Manager().timerCallback(OutputHWManager::kTimerDisplayRestore);
    EXPECT_EQ(root.mKinds, (std::vector<int32_t> { WL::HWControllerEvent::kParamDisplay, WL::HWControllerEvent::kSoftConnect }));
    EXPECT_EQ(root.mDisplays, 2) << "after the soft connect and at the restore";
    // With position 0, rfind can match at the start of the string alone, so this is a starts-with
    // test; npos means the frame has another prefix.
    for (const std::string& frame : NewFrames())
        EXPECT_EQ(frame.rfind("F0 00 21 7D 7F 42 04", 0), std::string::npos) << "no display text with a tree: " << frame;
    Manager().SetBrowserRoot(nullptr);
}

TEST_F(OutputHWManagerTest, ScreenTreeShowsTheControlledPartAndThePartBeingInserted)
{
    Connect("Marvox mk3");
    RecordingRoot root;
    Manager().SetBrowserRoot(&root);
    mController->GetParamMappingMgr()->Initialize(&mPresets, kKey);

    // The root must have heard of the change by the time this call returns: tab value 1.0 arrives
    // as part 2.
    mController->SetParamValueFromAnyThread(WL::ChangeSource::kShell, IdOf("MapControllerTab"), WL::ParamValue(1.0f));
    EXPECT_EQ(root.mParts, std::vector<std::string> { "controlled 2" }) << "the mapping tab's part";

    root.mParts.clear();
    // Filter browsing goes on and off twice, first while part 1 is being inserted, then with no
    // insertion pending. The first round ends on the insertion title and the second on the
    // presets, so the manager has to remember the pending part between calls.
    Manager().OnPartInsertion(1);
    Manager().SetFilterBrowsing(true);
    Manager().SetFilterBrowsing(false);
    Manager().OnPartInsertion(0);
    Manager().SetFilterBrowsing(true);
    Manager().SetFilterBrowsing(false);
    EXPECT_EQ(root.mParts, (std::vector<std::string> { "indicator 1", "insertion Adding Part 1", "insertion Adding Part 1",
                                                        "indicator 0", "presets" }));

    Manager().SelectControlledSlot(2);
    EXPECT_EQ(mPresets.mRecordingBrowser.GetSelectedPart(), 2) << "the browser shows the controlled part";
    Manager().SetBrowserRoot(nullptr);
}

//==============================================================================
// Building the screen tree from the device's screen description

/** The manager with the screen descriptions of the fixtures as its resources. */
class ScreenTreeBuildTest : public OutputHWManagerTest
{
protected:
    // Resources is a process-wide singleton, so its folder is saved first. The fixtures' folder is
    // put in place before the base set-up, so whatever that creates already sees the test
    // descriptions.
    void SetUp() override
    {
        mPreviousResources = Corvell::Resources::GetInstance()->GetResourcesFolder();
        Corvell::Resources::GetInstance()->SetResourcesFolder(std::string(KEYSTRAND_TEST_FIXTURES) + "/screens/");
        OutputHWManagerTest::SetUp();
    }
    // Undoes SetUp in reverse order. Without the restore, later tests in the same process would
    // read their resources from the fixtures' folder.
    void TearDown() override
    {
        OutputHWManagerTest::TearDown();
        Corvell::Resources::GetInstance()->SetResourcesFolder(mPreviousResources);
    }

    std::string mPreviousResources;
};

struct TreeFileCase
{
    const char* mDevice;
    bool mResult;
    // Separate from mResult because a device without a description counts as success and still has
    // no tree.
    bool mTree;
    // Text expected in exactly one log line; null means that no controllers error may be logged.
    const char* mLog;
};

TEST_F(ScreenTreeBuildTest, EachDescriptionBuildsATreeWithABrowserOrLeavesNone)
{
    // The rows run on one manager, so "No Browser" starts with the tree of the first row in place
    // and has to drop it. A name that climbs out of the screens folder gives the same result as an
    // absent description.
    const TreeFileCase cases[] = {
        { "Marvox mk3", true, true, nullptr },
        { "No Browser", false, false, "[OutputHWManager::BuildSysexBrowser] : Midi Controller Browser not created" },
        { "Broken", false, false, "[SYXML] File error: [SYXML] Cannot create component with tag mx3_nothing" },
        { "Absent", true, false, nullptr },
        { "../browser/Broken", true, false, nullptr },
    };
    for (const TreeFileCase& c : cases)
    {
        // Made anew for each row, so the counts below cover a single build.
        KeystrandTest::LogCapture log({ "controllers error" });
        EXPECT_EQ(Manager().BuildSysexBrowser(c.mDevice, false), c.mResult) << c.mDevice;
        EXPECT_EQ(Manager().GetScreenTree() != nullptr, c.mTree) << c.mDevice;
        // The cast keeps a null pointer null, so the comparison also holds for rows without a
        // tree: the root must then be null too.
        EXPECT_EQ(Manager().GetBrowserRoot(), static_cast<WL::IHWBrowserRoot*>(Manager().GetScreenTree())) << c.mDevice;
        if (c.mLog != nullptr)
            EXPECT_EQ(log.Count(c.mLog), 1u) << log.AllLines();
        else
            EXPECT_EQ(log.Count("| controllers | error"), 0u) << log.AllLines();
    }
}

TEST_F(ScreenTreeBuildTest, RebuildsOnlyWhenAskedAndAFailedBuildLeavesNothingBehind)
{
    ASSERT_TRUE(Manager().BuildSysexBrowser("Marvox mk3", false));
    WL::SysexScreenTree* first = Manager().GetScreenTree();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->HasBrowser());
    EXPECT_TRUE(Manager().BuildSysexBrowser("Marvox mk3", false));
    EXPECT_EQ(Manager().GetScreenTree(), first) << "built once";

    // A forced build without a name builds the same description again.
    ASSERT_TRUE(Manager().BuildSysexBrowser("", true));
    ASSERT_NE(Manager().GetScreenTree(), nullptr);
    // The new tree is recognised by its content. Its address would prove nothing, since a new
    // object may be placed where the old one was.
    EXPECT_EQ(Manager().GetScreenTree()->GetName(), "Marvox mk3");
    EXPECT_NE(Manager().GetScreenTree()->GetShared().FindComponent("info"), nullptr);

    // The failed build must clear both the tree and the root; a root left behind would point to a
    // tree that is gone.
    EXPECT_FALSE(Manager().BuildSysexBrowser("Broken", false));
    EXPECT_EQ(Manager().GetScreenTree(), nullptr);
    EXPECT_EQ(Manager().GetBrowserRoot(), nullptr);
    // The manager still drives the device without a tree.
    Manager().OnSoftConnect();
    // These two calls have no expectation of their own: it is enough that they return while the
    // root is null.
    Manager().RefreshPresetDisplay(false);
}

TEST_F(ScreenTreeBuildTest, BuildingTheEditorBuildsTheDevicesTreeAgainAndShowsIt)
{
    Connect("Plain Keys");
    ASSERT_TRUE(Manager().BuildSysexBrowser("Marvox mk3", false));
    // This text marks the first tree. It is not in the description, so its absence later shows
    // that the tree was replaced, not reused.
    Manager().GetScreenTree()->GetShared().FindComponent("browser")->SetText("the first tree");
    mPresets.SetCurrentPresetStateForTest(MakeState("Loaded Meanwhile", 0, false, "Piano", ""));
    // Setting the preset state in the fake does not notify the manager. This check makes sure its
    // state is stale before the editor is built, so the later match must come from the build.
    ASSERT_NE(Manager().GetBrowserState().mPreset.mId.mName, "Loaded Meanwhile");

    (void) mController->BuildMainGui(false);
    WL::SysexScreenTree* tree = Manager().GetScreenTree();
    ASSERT_NE(tree, nullptr);
    // The connected device is "Plain Keys", yet the rebuilt tree keeps the name it was last built
    // from.
    EXPECT_EQ(tree->GetName(), "Marvox mk3");
    ASSERT_NE(tree->GetShared().FindComponent("browser"), nullptr);
    EXPECT_NE(tree->GetShared().FindComponent("browser")->GetText(), "the first tree") << "built again from its file";
    EXPECT_EQ(Manager().GetBrowserState().mPreset.mId.mName, "Loaded Meanwhile") << "the device shows the current preset";
    mController->ReleaseMainGui();
}

TEST_F(ScreenTreeBuildTest, TheConnectedDevicesTreeFollowsItsBrowser)
{
    // The plain device's port records every frame; the tree is the one of the description.
    Connect("Plain Keys");
    ASSERT_TRUE(Manager().BuildSysexBrowser("Marvox mk3", false));
    WL::SysexScreenTree* tree = Manager().GetScreenTree();
    ASSERT_NE(tree, nullptr);
    WL::SysexShared& shared = tree->GetShared();
    auto* browser = dynamic_cast<WL::MidiControllerBrowser*>(shared.FindComponent("browser"));
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(tree->GetMidiControllerBrowser(), browser);
    auto* cutoff = dynamic_cast<WL::MX3SysexButtonControlled*>(shared.FindComponent("cutoff"));
    ASSERT_NE(cutoff, nullptr);
    EXPECT_EQ(cutoff->GetParamId(), IdOf("Cutoff")) << "bound through the controller's parameters";

    // Hiding the "info" screen changes the browser's text before the call returns, so no timer is
    // needed here.
    shared.FindComponent("info")->SetVisible(false);
    EXPECT_EQ(browser->GetText(), "moved");
    shared.FindComponent("info")->SetVisible(true);

    // The device's redisplay request reaches the tree, which writes its screens to the device.
    NewFrames();
    Manager().OnSoftConnect();
    // Shown again just above, the screen renders its latest state when its refresh period ends.
    shared.FindComponent("info")->timerCallback(WL::SysexComponent::kRefreshTimerId);
    const std::vector<std::string> frames = NewFrames();
    // Two frames are the minimum: the first is the answer and the search below starts one past it.
    ASSERT_GE(frames.size(), 2u);
    // Seven bytes in hex with six spaces between them make 20 characters.
    EXPECT_EQ(frames.front().substr(0, 20), "F0 00 21 7D 7F 42 00") << "the soft-connect answer";
    EXPECT_TRUE(std::any_of(frames.begin() + 1, frames.end(), [](const std::string& frame) {
        return DisplayPayload(frame).find("Hello") != std::string::npos;
    })) << "the two-line screen's first line";
}

} // namespace
