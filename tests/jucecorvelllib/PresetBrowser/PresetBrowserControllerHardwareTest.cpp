// The browser's relays to the hardware controller manager: each one reaches the manager with
// its arguments, none needs one, a failing manager never stops the browser, and the browse
// steps that tell the device call them.

#include "BrowserControllerFixture.h"

#include "RecordingHardwareManager.h"

#include "tests/support/HostThreadWithMessageLock.h"

#include <functional>
#include <stdexcept>
#include <thread>

namespace
{
using namespace KeystrandTest;

/** A browser view whose home panel can be hidden and which counts panel refreshes. */
class PanelView : public RecordingBrowserView
{
public:
    bool IsHomePanelShowing() const override { return home; }
    void RefreshBrowsePanel() override { ++panelRefreshes; }
    bool home = true;
    int panelRefreshes = 0;
};

// Plugs a recording hardware manager into the started controller, so a test can compare the exact
// calls that reached it.
class PresetBrowserControllerHardware : public BrowserControllerTest
{
protected:
    void SetUp() override
    {
        // The relays run on the message thread only: this thread is it.
        juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
        BrowserControllerTest::SetUp();
        // A fatal assertion inside a helper only leaves that helper. The wrapper ends SetUp as
        // well, before mController is used.
        ASSERT_NO_FATAL_FAILURE(StartController());
        mController->PollPendingTask();
        mController->BuildBrowseTree();
        // Attached only after the start-up steps, and emptied next, so a test sees nothing but the
        // calls it causes.
        mManager.hardware = &mHardware;
        mHardware.calls.clear();
    }

    RecordingHardwareManager mHardware;
};

// One relay with the line the recorder is expected to write for it: the manager's method name,
// then the arguments it got.
struct RelayCase
{
    const char* name;
    std::function<void(PresetBrowserController&)> relay;
    std::string call;
};

const std::vector<RelayCase>& RelayCases()
{
    // The relay and the manager's method often differ in name, and the arguments may change order:
    // the display { "Types", "Pad", "F ", true } is recorded as "Pad|Types|F |1", value before
    // category.
    static const std::vector<RelayCase> cases {
        { "SendCurrentPresetToHardware", [](PresetBrowserController& b) { b.SendCurrentPresetToHardware(true); },
          "RefreshPresetDisplay 1" },
        { "SetHardwarePartMode", [](PresetBrowserController& b) { b.SetHardwarePartMode(2); }, "OnPartInsertion 2" },
        { "ResetHardwareSlotSelection", [](PresetBrowserController& b) { b.ResetHardwareSlotSelection(); },
          "OnPartInsertionEnded" },
        { "SelectFirstPresetFromHardware", [](PresetBrowserController& b) { b.SelectFirstPresetFromHardware(); },
          "OnBrowserListChanged" },
        { "SendPresetToHardware",
          [](PresetBrowserController& b) { b.SendPresetToHardware(PresetDataId("Grand", "Felt")); },
          "OnBrowserStateChanged Felt 0 0" },
        { "ShowBrowseDisplay",
          [](PresetBrowserController& b) { b.ShowBrowseDisplay({ "Types", "Pad", "F ", true }); },
          "ShowBrowserEntry Pad|Types|F |1" },
        { "RefreshHardwareBrowser", [](PresetBrowserController& b) { b.RefreshHardwareBrowser(); }, "RefreshBrowser" },
    };
    return cases;
}

TEST_F(PresetBrowserControllerHardware, EachRelayReachesTheManagerWithItsArguments)
{
    for (const RelayCase& test : RelayCases())
    {
        mHardware.calls.clear();
        test.relay(*mController);
        // Comparing the whole list also catches a relay that calls the manager twice or calls
        // something else besides.
        EXPECT_EQ(mHardware.calls, std::vector<std::string> { test.call }) << test.name;
    }
}

TEST_F(PresetBrowserControllerHardware, RelaysWithoutAManagerDoNothing)
{
    mManager.hardware = nullptr;
    for (const RelayCase& test : RelayCases())
        EXPECT_NO_THROW(test.relay(*mController)) << test.name;
    EXPECT_TRUE(mHardware.calls.empty());
}

TEST_F(PresetBrowserControllerHardware, AFailingManagerNeverStopsTheBrowser)
{
    mHardware.throws = true;
    for (const RelayCase& test : RelayCases())
        EXPECT_NO_THROW(test.relay(*mController)) << test.name;
    // Leaving the browse mode tells the manager too, so this shows that the step completes and
    // still returns its preset although that call fails.
    const PresetDataId browsed = mController->StopBrowsing(false);
    EXPECT_FALSE(mController->IsBrowsingFilters()) << "the step finished";
    EXPECT_FALSE(browsed.mName.empty());
}

TEST_F(PresetBrowserControllerHardware, BrowseStepsTellTheDevice)
{
    mController->SetCurrentFilterCategory(SearchFilters::kTypes);
    ASSERT_FALSE(mHardware.calls.empty());
    // rfind with start position 0 can match only at the beginning, which makes this a prefix test.
    EXPECT_EQ(mHardware.calls.back().rfind("ShowBrowserEntry ", 0), 0u) << "the category's display";
    EXPECT_NE(mHardware.calls.back().find("|Types|"), std::string::npos);

    mHardware.calls.clear();
    // The returned display is the one sent to the device, so the expected line is rebuilt from its
    // fields. Only the last call is compared; others may come before it.
    const BrowseDisplay started = mController->StartBrowsing();
    ASSERT_FALSE(mHardware.calls.empty());
    EXPECT_EQ(mHardware.calls.back(), "ShowBrowserEntry " + started.mValue + "|" + started.mCategory + "|"
                                          + started.mDetail + "|" + (started.mIsCurrent ? "1" : "0"))
        << "starting shows where the walk begins";

    mHardware.calls.clear();
    const PresetDataId browsed = mController->StopBrowsing(false);
    EXPECT_EQ(mHardware.calls, std::vector<std::string> { "OnBrowserStateChanged " + browsed.mName + " 0 0" });

    mHardware.calls.clear();
    // The first argument decides here: true reports a changed list, false below reports nothing.
    mController->UpdatePresetList(true, false);
    EXPECT_EQ(mHardware.calls, std::vector<std::string> { "OnBrowserListChanged" }) << "a new result list";

    mHardware.calls.clear();
    mController->UpdatePresetList(false, false);
    EXPECT_TRUE(mHardware.calls.empty()) << "the same list";
}

TEST_F(PresetBrowserControllerHardware, ALikedChangeRefreshesTheDeviceOnlyWhenNotified)
{
    const std::string key = KeyOf(PresetPath("Mine", "U Mine 0", false));
    // The third argument is the notification: false here while the preset becomes liked, true
    // below while the like is taken back.
    ASSERT_TRUE(mController->SetFavorite(key, true, false, -1, true));
    EXPECT_TRUE(std::none_of(mHardware.calls.begin(), mHardware.calls.end(),
                             [](const std::string& call) { return call.rfind("RefreshPresetDisplay", 0) == 0; }));
    mHardware.calls.clear();
    ASSERT_TRUE(mController->SetFavorite(key, false, true, -1, true));
    // Searches all recorded calls, since the change may tell the device other things as well.
    EXPECT_NE(std::find(mHardware.calls.begin(), mHardware.calls.end(), "RefreshPresetDisplay 0"), mHardware.calls.end());
}

TEST_F(PresetBrowserControllerHardware, ALeafTellsTheDeviceAndLikedRowsCarryTheManagersMark)
{
    mController->SetBrowseOptions(true, false, false, false);
    mController->SetCurrentFilterCategory(SearchFilters::kSoundBanks);
    mHardware.calls.clear();
    mController->ValidateFilter();
    ASSERT_NE(mController->GetCurrentBrowseNode(), nullptr);
    ASSERT_TRUE(mController->GetCurrentBrowseNode()->IsLeaf());
    EXPECT_NE(std::find(mHardware.calls.begin(), mHardware.calls.end(), "SetFilterBrowsing 0"), mHardware.calls.end());

    // Checked before the cast below, which would turn a negative index into a huge one.
    ASSERT_GE(Model().pendingIndex, 0);
    // A reference into the model's own results, so switching the flag changes what the next
    // GetBrowseDisplay reads.
    PresetDataId& row = Model().results[static_cast<size_t>(Model().pendingIndex)];
    row.mIsFavorite = false;
    EXPECT_EQ(mController->GetBrowseDisplay().mDetail, "");
    row.mIsFavorite = true;
    EXPECT_EQ(mController->GetBrowseDisplay().mDetail, "F ");
    // The row is still liked, so the mark's absence now comes only from the missing manager.
    mManager.hardware = nullptr;
    EXPECT_EQ(mController->GetBrowseDisplay().mDetail, "") << "no manager, no mark";
}

TEST_F(PresetBrowserControllerHardware, RelaysOffTheMessageThreadWaitForTheNextStep)
{
    std::thread other([this] {
        for (const RelayCase& test : RelayCases())
            test.relay(*mController);
    });
    // Joined before the calls are read, so every relay has returned and the list is no longer
    // shared between threads.
    other.join();
    EXPECT_TRUE(mHardware.calls.empty());
}

TEST_F(PresetBrowserControllerHardware, AHostThreadHoldingTheMessageLockActsAsTheMessageThread)
{
    for (const RelayCase& test : RelayCases())
    {
        mHardware.calls.clear();
        // Also a different thread, but one that holds the message lock, so here each relay goes
        // through at once.
        RunOnHostThreadHoldingTheMessageLock([&] { test.relay(*mController); });
        EXPECT_EQ(mHardware.calls, std::vector<std::string> { test.call }) << test.name;
    }
    // The manager is asked whether it handles the first level too.
    mHardware.firstLevel = false;
    RunOnHostThreadHoldingTheMessageLock([&] { mController->StartBrowsing(); });
    ASSERT_NE(mController->GetCurrentBrowseNode(), nullptr);
    EXPECT_EQ(mController->GetCurrentBrowseNode()->mName, "Root");
    mController->StopBrowsing(false);
}

TEST_F(PresetBrowserControllerHardware, GoingBackToTheRootEntersTheFirstLevelUnlessTheManagerSaysNo)
{
    struct Case
    {
        const char* label;
        bool withManager;
        bool firstLevel;
        const char* current;
    };
    // Only the last row stays at the root. In the first row the manager is detached, so its
    // firstLevel value plays no part.
    const Case cases[] = {
        { "no hardware manager", false, true, "Instruments" },
        { "a manager that handles the first level", true, true, "Instruments" },
        { "a manager that does not", true, false, "Root" },
    };
    for (const Case& test : cases)
    {
        mManager.hardware = test.withManager ? &mHardware : nullptr;
        mHardware.firstLevel = test.firstLevel;
        mController->StartBrowsing();
        ASSERT_NE(mController->GetCurrentBrowseNode(), nullptr) << test.label;
        EXPECT_EQ(mController->GetCurrentBrowseNode()->mName, test.current) << test.label;
        // Ends the walk so that the next row's StartBrowsing sets out from the same state.
        mController->StopBrowsing(false);
    }
    mManager.hardware = &mHardware;
}

TEST_F(PresetBrowserControllerHardware, EnteringFromTheRootBringsTheBrowsePanelsBack)
{
    PanelView view;
    mController->setBrowserComponent(&view);
    struct Case
    {
        bool home;
        int refreshes;
    };
    // With the home panel showing, entering the level refreshes nothing; with it hidden, the
    // browse panels are refreshed once.
    for (const Case test : { Case { true, 0 }, Case { false, 1 } })
    {
        view.home = test.home;
        view.panelRefreshes = 0;
        // Going back to the root enters the first level from it.
        mController->StartBrowsing();
        ASSERT_NE(mController->GetCurrentBrowseNode(), nullptr);
        EXPECT_EQ(mController->GetCurrentBrowseNode()->mName, "Instruments");
        EXPECT_EQ(view.panelRefreshes, test.refreshes) << "home panel showing: " << test.home;
        mController->StopBrowsing(false);
    }
    // The view is a local of this test, so the controller has to let go of it before it goes out
    // of scope.
    mController->resetBrowserComponent();
}

} // namespace
