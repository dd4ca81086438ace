// The generation-3 device, end to end: selection builds its tree, and the preset browser's
// changes reach the device as frames through the real MIDI output manager.

#include "tests/wrapperlib/Midi/OutputHWManagerFixture.h"

#include "tests/support/HostThreadWithMessageLock.h"
#include "tests/support/LogCapture.h"
#include "basictools/resources/Resources.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "wrapperlib/src/Midi/IHWBrowserRoot.h"
#include "wrapperlib/src/Midi/Controllers/MX3Browser.h"
#include "wrapperlib/src/Midi/Controllers/MX3MoreMenu.h"
#include "wrapperlib/src/Midi/Controllers/MidiControllerBrowser.h"
#include "wrapperlib/src/Midi/Controllers/SysexScreenTree.h"

#include <functional>

using namespace OutputHWTest;

namespace
{

//==============================================================================
// The generation-3 device, end to end: selection builds its tree, and the preset browser's
// changes reach the device as frames through the real MIDI output manager.

/** The manager with the generation-3 device's screen description of the fixtures. */
class Generation3DeviceTest : public OutputHWManagerTest
{
protected:
    static constexpr const char* kComponents[] = { "browser", "presets", "status", "filters", "types", "like", "next" };

    void SetUp() override
    {
        mPreviousResources = Corvell::Resources::GetInstance()->GetResourcesFolder();
        Corvell::Resources::GetInstance()->SetResourcesFolder(std::string(KEYSTRAND_TEST_FIXTURES) + mFixtureFolder);
        OutputHWManagerTest::SetUp();
        // The screens ask whether a browser exists before they use the preset manager's.
        mPresets.SetPresetBrowserController(std::make_unique<KeystrandTest::FakeBrowser>());
    }
    void TearDown() override
    {
        OutputHWManagerTest::TearDown();
        Corvell::Resources::GetInstance()->SetResourcesFolder(mPreviousResources);
    }
    WL::SysexComponent* Component(const char* name) const
    {
        WL::SysexScreenTree* tree = Manager().GetScreenTree();
        return tree != nullptr ? tree->GetShared().FindComponent(name) : nullptr;
    }
    /** Ends every running refresh period, as the message loop would, and answers the frames. */
    std::vector<std::string> FramesAfterRefresh()
    {
        for (const char* name : kComponents)
            if (WL::SysexComponent* component = Component(name);
                component != nullptr && component->isTimerRunning(WL::SysexComponent::kRefreshTimerId))
                component->timerCallback(WL::SysexComponent::kRefreshTimerId);
        return NewFrames();
    }
    void Press(int32_t button)
    {
        Manager().SetLedStateEvent(button, true);
        Manager().SetLedStateEvent(button, false);
    }

    std::string mPreviousResources;
    const char* mFixtureFolder = "/gen3/";
};

TEST_F(Generation3DeviceTest, SelectingTheDeviceBuildsItsTreeAndOtherDevicesDropIt)
{
    struct Case
    {
        const char* mDevice;
        bool mMX3;
        bool mTree;
    };
    const Case cases[] = { { "Marvox mk3", true, true },
                           { "Plain Keys", false, false },
                           { "Marvox mk3", true, true },
                           { "Marvox Essential mk3", false, false } };
    for (const Case& c : cases)
    {
        KeystrandTest::LogCapture log({ "controllers error" });
        Connect(c.mDevice);
        EXPECT_EQ(log.Count("| controllers | error"), 0u) << log.AllLines();
        EXPECT_EQ(Manager().IsMX3Connected(), c.mMX3) << c.mDevice;
        ASSERT_EQ(Manager().GetScreenTree() != nullptr, c.mTree) << c.mDevice;
        EXPECT_EQ(Manager().GetBrowserRoot(), static_cast<WL::IHWBrowserRoot*>(Manager().GetScreenTree()));
        if (!c.mTree)
        {
            EXPECT_EQ(Manager().GetMidiControllerBrowser(), nullptr);
            continue;
        }
        EXPECT_EQ(static_cast<WL::SysexComponent*>(Manager().GetMidiControllerBrowser()), Component("browser"));
        for (const char* name : kComponents)
            EXPECT_NE(Component(name), nullptr) << name;
    }
}

// The screens' frames: message type, then numbered fields of 7-bit texts and values.
const std::string kGrandScreen = "F0 00 21 7D 7F 42 04 00 60 10 00 47 72 61 6E 64 00 01 00 00 03 50 69 61 6E 6F 00 04 00 00 06 3B 00 F7";
const std::string kStepScreen = "F0 00 21 7D 7F 42 04 00 60 0C 00 53 74 65 70 20 31 00 01 00 00 03 50 69 61 6E 6F 00 04 00 00 F7";
const std::string kTypesButton = "F0 00 21 7D 7F 42 04 00 60 01 00 01 00 01 01 00 02 00 00 05 54 59 50 45 53 00 06 00 F7";
const std::string kLikeButton = "F0 00 21 7D 7F 42 04 00 60 02 00 01 00 01 01 00 02 00 00 05 4C 49 4B 45 00 06 00 F7";
const std::string kNextButton = "F0 00 21 7D 7F 42 04 00 60 03 00 01 00 01 01 00 02 00 00 05 4E 45 58 54 00 06 00 F7";

TEST_F(Generation3DeviceTest, PresetBrowserChangesReachTheDeviceAsFrames)
{
    Connect("Marvox mk3");
    ASSERT_NE(Manager().GetScreenTree(), nullptr);
    FramesAfterRefresh();

    JL::PresetState grand = MakeState("Grand", 82, false, "Piano", "Acoustic");
    JL::PresetState likedGrand = MakeState("Grand", 82, true, "Piano", "Acoustic");
    mPresets.SetCurrentPresetStateForTest(grand);
    WL::HWControllerEvent turn = WL::HWControllerEvent::OfKind(WL::HWControllerEvent::kBrowsePreset);
    turn.mIndex = 1;
    turn.mValue = 1.0f;

    struct Step
    {
        const char* mName;
        std::function<void()> mAct;
        std::vector<std::string> mFrames;
        std::vector<std::string> mBrowserCalls;
    };
    // Each change shows the browsing screen and its buttons at once; the screen's refresh
    // period then sends its latest state.
    const std::vector<Step> steps = {
        { "load", [&] { Manager().OnBrowserStateChanged(grand, false, true); },
          { kGrandScreen, kTypesButton, kLikeButton, kNextButton, kGrandScreen }, {} },
        { "encoder turn", [&] { EXPECT_TRUE(Manager().DispatchToSysexBrowser(turn)); },
          { kStepScreen, kTypesButton, kLikeButton, kNextButton, kStepScreen }, { "step 1" } },
        { "next button", [&] { Press(2); },
          { kStepScreen, kTypesButton, kLikeButton, kNextButton, kStepScreen, kNextButton }, { "step 1" } },
        { "types button", [&] { Press(0); }, { kTypesButton, kTypesButton }, { "clear 0" } },
        // The filter screen is hidden: the highlighted filter changes nothing on the device.
        { "filter highlighted", [&] { Manager().ShowBrowserEntry({ "Upright", "Types", "", false }); }, {}, {} },
        { "filters left", [&] { Manager().SetFilterBrowsing(false); }, {}, {} },
        { "liked", [&] {
              mPresets.SetCurrentPresetStateForTest(likedGrand);
              Manager().OnBrowserStateChanged(likedGrand, false, true);
          },
          { kGrandScreen, kTypesButton, kLikeButton, kNextButton, kGrandScreen }, {} },
    };
    for (const Step& step : steps)
    {
        step.mAct();
        EXPECT_EQ(FramesAfterRefresh(), step.mFrames) << step.mName;
        EXPECT_EQ(std::exchange(mPresets.mRecordingBrowser.calls, {}), step.mBrowserCalls) << step.mName;
    }
}

TEST_F(Generation3DeviceTest, FilterHighlightedReachesTheTreeOnlyWhileFiltersAreBrowsed)
{
    Connect("Marvox mk3");
    auto* browser = dynamic_cast<WL::MidiControllerBrowser*>(Component("browser"));
    ASSERT_NE(browser, nullptr);
    std::vector<std::string> highlighted;
    boost::signals2::scoped_connection connection = browser->FilterHighlighted().connect(
        [&](const std::string& value, const std::string& category) { highlighted.push_back(category + ":" + value); });

    Manager().ShowBrowserEntry({ "Upright", "Types", "", false });
    EXPECT_TRUE(highlighted.empty()) << "not browsing filters";
    Manager().SetFilterBrowsing(true);
    struct Case
    {
        JL::HWBrowserEntry mEntry;
        std::vector<std::string> mEmitted;
    };
    const Case cases[] = {
        { { "Upright", "Types", "", false }, { "Types:Upright" } },
        { { "Types", "Root", "", false }, {} },
        { { "", "Types", "", false }, {} },
        { { "Warm", "", "", false }, {} },
        { { "Jazz", "Characteristics", "", false }, { "Characteristics:Jazz" } },
    };
    for (const Case& c : cases)
    {
        highlighted.clear();
        Manager().ShowBrowserEntry(c.mEntry);
        EXPECT_EQ(highlighted, c.mEmitted) << c.mEntry.mListTitle << "/" << c.mEntry.mName;
    }
}


//==============================================================================
// What the manager answers a screen tree

TEST_F(Generation3DeviceTest, AnswersTheTreesQuestionsFromThePresetManagerAndTheBrowser)
{
    Connect("Marvox mk3");
    WL::IControllerTreeHost& host = Manager();
    JL::PresetState loaded = MakeState("Grand", 82, false, "Piano", "Acoustic");
    JL::PresetState split = MakeState("Split", JL::kContainerKeySecondGeneration, true, "Piano", "", JL::eMode_Multi);
    split.mPreset.mId.mInstrumentKeyPart1 = 82;
    split.mPreset.mId.mInstrumentKeyPart2 = 83;
    mPresets.SetCurrentPresetStateForTest(loaded);
    mPresets.mModified = true;

    struct Case
    {
        const char* mName;
        const JL::PresetState* mShown;
        bool mSameAsLoaded;
        std::string mShownName;
        bool mDiffers;
        bool mMulti;
        bool mLiked;
    };
    const Case cases[] = {
        { "loaded preset shown", &loaded, true, "Grand", false, false, false },
        { "two-part preset browsed", &split, false, "Split", true, true, true },
        { "loaded preset browsed again", &loaded, false, "Grand", false, false, false },
    };
    for (const Case& c : cases)
    {
        Manager().OnBrowserStateChanged(*c.mShown, false, c.mSameAsLoaded);
        EXPECT_EQ(host.GetShownPresetRecord().mName, c.mShownName) << c.mName;
        EXPECT_EQ(host.GetHighlightedPresetName(), c.mShownName) << c.mName;
        EXPECT_EQ(host.IsBrowsedDifferentFromLoaded(), c.mDiffers) << c.mName;
        EXPECT_EQ(host.IsPresetMulti(), c.mMulti) << c.mName;
        EXPECT_EQ(host.IsSnapshotLiked(), c.mLiked) << c.mName;
        ASSERT_TRUE(host.GetLoadedPresetRecord().has_value());
        EXPECT_EQ(host.GetLoadedPresetRecord()->mName, "Grand") << c.mName;
        EXPECT_EQ(host.GetCurrentPresetName(), "Grand") << c.mName;
    }

    // The loaded preset becomes the shown one: recomputed, no longer browsing.
    Manager().OnBrowserStateChanged(split, false, false);
    mPresets.SetCurrentPresetStateForTest(split);
    host.UpdateBrowserState();
    EXPECT_FALSE(host.IsBrowsedDifferentFromLoaded());
    EXPECT_TRUE(host.HasSecondPart());

    EXPECT_FALSE(host.IsPresetModified());
    host.SyncPresetModified();
    EXPECT_TRUE(host.IsPresetModified());

    EXPECT_TRUE(host.HasController());
    EXPECT_TRUE(host.IsMX3Connected());
    EXPECT_TRUE(host.HasPresetBrowser());
    EXPECT_EQ(host.GetHardwareDisplayCapacity(), std::optional<std::size_t>(WL::kDisplayTextBytes));
    EXPECT_EQ(host.GetPartInsertionTarget(), 0);
    EXPECT_EQ(host.GetBrowsedPart(), 0);
    EXPECT_EQ(host.GetFilterValues(9, ""), std::vector<std::string> {}) << "no list of an unknown mode";
    EXPECT_EQ(host.GetInstrumentKey(""), 0u);
    EXPECT_FALSE(host.BackFromFilters(0)) << "the release is left to the screens";

    // The liked-only filter is the browser's liked view.
    host.SetLikedOnlyFilter(true);
    EXPECT_EQ(mPresets.mRecordingBrowser.GetViewMode(), 1);
    host.SetLikedOnlyFilter(false);
    EXPECT_EQ(mPresets.mRecordingBrowser.GetViewMode(), 0);
}

TEST_F(Generation3DeviceTest, ShortcutsAndRefusedIndexesFromTheTree)
{
    Connect("Marvox mk3");
    WL::IControllerTreeHost& host = Manager();
    const auto value = [this](const char* name) { return KeystrandTest::FloatValueOf(*mController, IdOf(name)); };

    host.SetPartShortcut(1, true);
    EXPECT_EQ(value("ControlPartShortcuts"), 1.0f);
    EXPECT_EQ(Manager().mShortcutPart, 1);
    EXPECT_TRUE(Manager().mPartShortcutsActive);
    struct Case
    {
        std::optional<std::int32_t> mPart;
        bool mHeld;
        std::int32_t mShortcutPart;
    };
    // Only parts 0 and 1 have shortcuts: any other part keeps the previous one.
    const Case cases[] = { { 5, true, 1 }, { -1, true, 1 }, { std::nullopt, false, 1 }, { 0, false, 0 } };
    for (const Case& c : cases)
    {
        host.SetPartShortcut(c.mPart, c.mHeld);
        EXPECT_EQ(Manager().mShortcutPart, c.mShortcutPart);
        EXPECT_EQ(Manager().mPartShortcutsActive, c.mHeld);
        EXPECT_EQ(value("ControlPartShortcuts"), c.mHeld ? 1.0f : 0.0f);
    }
    // The slot of a device browser refresh is checked before anything else happens.
    KeystrandTest::LogCapture log({ "controllers error" });
    host.RefreshBrowser(3);
    host.RefreshBrowser(-1);
    EXPECT_EQ(log.Count("refused to browse for slot"), 2u) << log.AllLines();

    // Another device has no part shortcuts: the held state stays as the device left it.
    host.SetPartShortcut(1, true);
    Connect("Plain Keys");
    host.SetPartShortcut(0, false);
    EXPECT_TRUE(Manager().mPartShortcutsActive);
    EXPECT_EQ(Manager().mShortcutPart, 1);
}

//==============================================================================
// Parts added and replaced from the device's more menu

/** The device of the fixtures that adds parts, with a preset browser that reaches this manager
    as the product's does. */
class PartInsertionTest : public Generation3DeviceTest
{
protected:
    PartInsertionTest() { mFixtureFolder = "/gen3-parts/"; }
    void SetUp() override
    {
        Generation3DeviceTest::SetUp();
        mPresets.mHardware = &Manager();
        mPresets.mBrowserInUse = &mBrowser;
    }
    void Send(WL::HWControllerEvent::Kind kind, int32_t index, int32_t flag)
    {
        WL::HWControllerEvent event = WL::HWControllerEvent::OfKind(kind);
        event.mIndex = index;
        event.mFlag = flag;
        // A host's parameter change runs the command inline on the host's thread.
        if (mFromHostThread)
            KeystrandTest::RunOnHostThreadHoldingTheMessageLock([&] { Manager().DispatchToSysexBrowser(event); });
        else
            Manager().DispatchToSysexBrowser(event);
    }

    JL::PresetBrowserController mBrowser { &mPresets };
    bool mFromHostThread = false;
};

TEST_F(PartInsertionTest, TheMoreMenusPartEntriesShowTheTitleAndIndicatorUntilTheDeviceGoesBack)
{
    JL::PresetState single = MakeState("Grand", 82, false, "Piano", "Acoustic");
    JL::PresetState split = MakeState("Split", JL::kContainerKeySecondGeneration, false, "Piano", "", JL::eMode_Multi);
    split.mPreset.mId.mInstrumentKeyPart1 = 82;
    split.mPreset.mId.mInstrumentKeyPart2 = 83;
    struct Case
    {
        const char* mName;
        const JL::PresetState* mLoaded;
        std::string mEntry;
        std::string mTitle;
        int32_t mPart;
    };
    // The second entry: "ADD PART 2" under a single preset, "REPLACE PARTS" under two parts.
    const Case cases[] = {
        { "single preset", &single, "ADD PART 2", "Adding Part 2", 2 },
        { "two-part preset", &split, "REPLACE PARTS", "Replacing Part 1", 1 },
    };
    // Each from the message thread, then from a host thread that holds the message lock.
    for (const bool fromHostThread : { false, true })
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.mName) + (fromHostThread ? ", from a host thread" : ""));
            mFromHostThread = fromHostThread;
            mPresets.SetCurrentPresetStateForTest(*c.mLoaded);
            Connect("Plain Keys");
            Connect("Marvox mk3");
            auto* browser = dynamic_cast<WL::MidiControllerBrowser*>(Component("browser"));
            auto* menu = dynamic_cast<WL::MX3MoreMenu*>(Component("more"));
            ASSERT_NE(browser, nullptr);
            ASSERT_NE(menu, nullptr);
            // Opened, the menu reads the parts of the loaded preset.
            menu->SetVisible(false);
            menu->SetVisible(true);
            ASSERT_EQ(menu->GetList().mItems.at(1).Text, c.mEntry);
            std::vector<int> indicated;
            boost::signals2::scoped_connection indicator =
                browser->HotswappedSlotChanged().connect([&](int part) { indicated.push_back(part); });

            // The encoder onto the entry, then its press and release.
            Send(WL::HWControllerEvent::kBrowsePreset, 1, 0);
            Send(WL::HWControllerEvent::kValidatePreset, 0, 1);
            Send(WL::HWControllerEvent::kValidatePreset, 0, 0);
            EXPECT_EQ(browser->GetState(), WL::MX3Browser::kAddingOrReplacingPart);
            EXPECT_EQ(Component("parttitle")->GetText(), c.mTitle);
            EXPECT_EQ(indicated, std::vector<int> { c.mPart });
            EXPECT_EQ(Manager().GetBrowsedPart(), c.mPart);

            // Back: the insertion ends, no part indicated, the whole preset controlled again.
            Send(WL::HWControllerEvent::kBrowserBack, 1, 0);
            Send(WL::HWControllerEvent::kBrowserBack, 0, 0);
            EXPECT_EQ(browser->GetState(), WL::MX3Browser::kBrowsingPresets);
            EXPECT_EQ(indicated, (std::vector<int> { c.mPart, 0 }));
            EXPECT_EQ(Manager().GetBrowsedPart(), 0);
        }
    }
}

} // namespace
