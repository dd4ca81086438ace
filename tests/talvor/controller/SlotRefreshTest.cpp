// The slot refresh after a preset load: what the slot's actions are told, the polyphony
// limiter of a slot, the browser refresh of the preset counts and the undo switch of the
// controller's general face.

#include "tests/talvor/controller/FakePresetManager.h"
#include "tests/talvor/controller/RunOnMessageThread.h"
#include "tests/wrapperlib/VST3/ReservedParamControllerFixture.h"

#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/actions/IParamAction.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace Corvell::WrapperLib;
using namespace KeystrandTest;

namespace
{

// Checks what a controller tells the actions of a slot about current values, which polyphony
// limiter it returns for a slot, and when it refreshes the browser. The SlotRefreshTest fixture
// registers a small instrument under this key and loads it into slots 0 and 1 before each of its
// tests. Test actions placed in a slot write down the calls they get, and the tests compare those
// records afterwards. The preset count test works without the fixture, on a controller of its own
// with a fake preset manager whose browser can be idle, busy or absent.
constexpr int32_t kRefreshInstrumentKey = 9577;

void RegisterRefreshInstrument()
{
    // SetUp runs this before each test of the fixture. The descriptors are added only after a
    // successful registration; a false result leaves the table untouched, so they are not appended
    // again.
    if (!RegisterInstrument(kRefreshInstrumentKey))
        return;
    auto& table = *FindInstrumentParamDesc(kRefreshInstrumentKey);
    for (const char* name : { "Cutoff", "Drive" })
    {
        // The index is the table's size before the descriptor is added. In a table that starts
        // empty, Cutoff gets 0 and Drive gets 1, and the tests build their ids from these numbers.
        ParameterDescriptor& descriptor =
            AddVstDescriptor(table, name, static_cast<int32_t>(table.mVstParamDescriptors.size()));
        descriptor.mDefaultValue = ParamValue(0.5f);
    }
    // Internal parameters are numbered apart from the VST ones, so Blob has index 0 just as Cutoff
    // does, and its id comes from MakeInternalParamId.
    AddInternalDescriptor(table, "Blob", 0);
}

// One notification as an action received it, with the value reduced to a float so that it can be
// compared.
struct Call
{
    uint32_t mId;
    float mValue;
    uint32_t mSource;
};

/** An action with a fixed watch list that writes down what it hears into a shared log. */
class WatchingAction : public IParamAction
{
public:
    WatchingAction(std::vector<int32_t> watched, std::vector<std::string>& log, std::string name)
        : mWatched(std::move(watched)), mLog(log), mName(std::move(name))
    {
    }
    std::vector<int32_t> GetWatchedParamIds() const override { return mWatched; }
    void ParamChangedNotification(uint32_t id, const ParamValue& value, uint32_t changeSource) override
    {
        // -2.0 marks a value that did not arrive as a float. It differs from the -1.0 expected for
        // data parameters, so the test can tell that the controller itself sent a float of -1.0.
        mCalls.push_back({ id, value.IsFloat() ? value.GetFloat() : -2.0f, changeSource });
        // The shared log gives the order between actions, which the separate mCalls lists cannot
        // show.
        mLog.push_back(mName);
    }

    std::vector<int32_t> mWatched;
    // Held by reference, so the log has to outlive the action.
    std::vector<std::string>& mLog;
    std::string mName;
    std::vector<Call> mCalls;
};

/** An action that keeps the default watch list: the ids it is registered for. */
class RegisteredAction : public IParamAction
{
public:
    void ParamChangedNotification(uint32_t, const ParamValue&, uint32_t) override {}
};

class SlotRefreshTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterRefreshInstrument();
        RunOnMessageThread([&] {
            // Both slots get the same instrument, so the same parameter index exists in each and
            // only the slot part of the id tells them apart.
            mController->LoadSlot(0, kRefreshInstrumentKey);
            mController->LoadSlot(1, kRefreshInstrumentKey);
        });
    }

    void Set(uint32_t id, const ParamValue& value)
    {
        // The slot is read from the id itself, so the same helper reaches parameters of slot 0 and
        // slot 1.
        const uint32_t slot = GetSlotFromParamId(id);
        BaseParameter* parameter = mController->FindParamInSlot(id, mController->GetSlotLookup(slot));
        // A failed ASSERT leaves only this helper, not the calling test. It keeps the null pointer
        // from being used on the next line.
        ASSERT_NE(parameter, nullptr) << id;
        parameter->SetValueAndNotify(value, ChangeSource::kShell, false);
    }

    BareControllerHolder mController;
};

TEST_F(SlotRefreshTest, ActionsHearEveryWatchedIdInOrderWithTheBulkSource)
{
    const uint32_t cutoff = MakeVstParamId(0, 0);
    const uint32_t drive1 = MakeVstParamId(1, 1);
    const uint32_t blob = MakeInternalParamId(0, 0);
    // No parameter is registered at index 77, so this id has a valid slot but nothing behind it.
    const uint32_t unknown = MakeVstParamId(0, 77);
    Set(cutoff, ParamValue(0.25f));
    Set(drive1, ParamValue(0.75f));
    const char bytes[] = { 1, 2, 3 };
    Set(blob, ParamValue(bytes, sizeof(bytes)));

    std::vector<std::string> order;
    // The empty entry stands in the middle on purpose of the check: a loop that stopped at -1
    // would never reach the blob after it.
    auto first = std::make_unique<WatchingAction>(
        std::vector<int32_t> { static_cast<int32_t>(cutoff), -1, static_cast<int32_t>(blob) }, order, "action");
    // This action sits in slot 0 but watches Drive of slot 1, so the value has to be looked up by
    // the slot in the id and not by the slot being notified.
    auto linked = std::make_unique<WatchingAction>(
        std::vector<int32_t> { static_cast<int32_t>(unknown), static_cast<int32_t>(drive1) }, order, "linked");
    // The slot takes ownership below, so plain pointers are kept for reading the recorded calls.
    // They are valid until the lists are cleared.
    WatchingAction* firstView = first.get();
    WatchingAction* linkedView = linked.get();
    SlotActions& actions = mController->GetSlotLookup(0).mSlot->mActions;
    actions.mActions.push_back(std::move(first));
    actions.mLinkedParams.push_back(std::move(linked));

    RunOnMessageThread([&] { mController->NotifySlotActions(0); });

    struct Expected
    {
        const WatchingAction* mAction;
        size_t mIndex;
        uint32_t mId;
        float mValue;
    };
    // Data values, an empty entry and an unknown id all give -1.0.
    const Expected expected[] = {
        { firstView, 0, cutoff, 0.25f },   { firstView, 1, static_cast<uint32_t>(-1), -1.0f },
        { firstView, 2, blob, -1.0f },     { linkedView, 0, unknown, -1.0f },
        { linkedView, 1, drive1, 0.75f },
    };
    // The counts are asserted first because the loop below indexes into both lists.
    ASSERT_EQ(firstView->mCalls.size(), 3u);
    ASSERT_EQ(linkedView->mCalls.size(), 2u);
    for (const Expected& e : expected)
    {
        const Call& call = e.mAction->mCalls[e.mIndex];
        EXPECT_EQ(call.mId, e.mId) << e.mAction->mName << " " << e.mIndex;
        EXPECT_FLOAT_EQ(call.mValue, e.mValue) << e.mAction->mName << " " << e.mIndex;
        // The values were set with the shell as source, yet each call has to name the preset load:
        // the source describes the refresh, not the last change.
        EXPECT_EQ(call.mSource, ChangeSource::kPresetLoad);
    }
    // The slot's own actions are told first, each with its whole watch list, and the linked
    // parameters follow: three calls, then two.
    EXPECT_EQ(order, (std::vector<std::string> { "action", "action", "action", "linked", "linked" }));

    // Another slot's actions are not told; a slot out of range changes nothing.
    RunOnMessageThread([&] {
        mController->NotifySlotActions(1);
        mController->NotifySlotActions(3);
    });
    EXPECT_EQ(firstView->mCalls.size(), 3u);
    // The controller belongs to the fixture and outlives this test's locals. Clearing the lists
    // destroys the actions while the log they refer to still exists.
    actions.mActions.clear();
    actions.mLinkedParams.clear();
}

TEST_F(SlotRefreshTest, DefaultWatchListIsTheRegisteredIdsAscending)
{
    RegisteredAction action;
    const uint32_t drive = MakeVstParamId(0, 1);
    const uint32_t cutoff = MakeVstParamId(0, 0);
    RunOnMessageThread([&] {
        // Drive is registered before Cutoff, so the expected order, Cutoff first, can only come
        // from sorting and not from the order of registration.
        mController->AddParamListener(drive, &action);
        mController->AddParamListener(cutoff, &action);
    });
    EXPECT_EQ(action.GetWatchedParamIds(),
              (std::vector<int32_t> { static_cast<int32_t>(cutoff), static_cast<int32_t>(drive) }));
    RunOnMessageThread([&] {
        // The action is a local while the controller lives on in the fixture, so its registrations
        // have to be taken back before it goes out of scope.
        IParamListener::StopListening(drive, &action);
        IParamListener::StopListening(cutoff, &action);
    });
    EXPECT_TRUE(action.GetWatchedParamIds().empty());
}

TEST_F(SlotRefreshTest, PolyLimiterOfASlotFollowsTheCallersSet)
{
    // Two separate limiters are needed so that the pointer returned shows which set the answer
    // came from.
    auto live = std::make_unique<RegisteredAction>();
    auto staged = std::make_unique<RegisteredAction>();
    IParamAction* liveView = live.get();
    IParamAction* stagedView = staged.get();
    mController->GetSlotLookup(1).mSlot->mActions.mPolyLimiter = std::move(live);

    EXPECT_EQ(mController->GetSlotPolyLimiter(1), liveView);
    // Slot 0 is loaded but has no limiter, and slot 3 is out of range; both give null.
    EXPECT_EQ(mController->GetSlotPolyLimiter(0), nullptr);
    EXPECT_EQ(mController->GetSlotPolyLimiter(3), nullptr);

    mController->SetLoaderStagingMode(1);
    IParamAction* seenByLoader = nullptr;
    std::thread loader([&] {
        // The mark is set from inside the loader thread. With staging on, the same call for slot 1
        // then answers from the staging set here and from the live set on the test's thread.
        BaseController::SetPresetLoadingThreadMark(true);
        // The loader builds the staging set's actions.
        mController->GetSlotDataView(1).mSlot->mActions.mPolyLimiter = std::move(staged);
        seenByLoader = mController->GetSlotPolyLimiter(1);
    });
    // The join comes before seenByLoader is read, so the loader's write to it is complete and
    // visible.
    loader.join();
    EXPECT_EQ(seenByLoader, stagedView);
    EXPECT_EQ(mController->GetSlotPolyLimiter(1), liveView) << "other threads keep the live set";
    mController->SetLoaderStagingMode(0);
}

TEST_F(SlotRefreshTest, UndoSwitchIsReachableThroughTheGeneralFace)
{
    // Calls through this reference use the interface. Reading the switch through the concrete
    // controller as well shows that both see the same state.
    IBaseController& face = *mController;
    EXPECT_TRUE(face.IsUndoEnabled());
    face.SetUndoEnabled(false, false);
    EXPECT_FALSE(face.IsUndoEnabled());
    EXPECT_FALSE(mController->IsUndoEnabled());
    face.SetUndoEnabled(true, false);
    EXPECT_TRUE(face.IsUndoEnabled());
}

//==============================================================================
// Preset counts

class CountingBrowser : public FakeBrowser
{
public:
    bool IsDatabaseTaskRunning() const override { return mTaskRunning; }
    // Each call adds its flag, so the list's size is the number of refreshes and its elements tell
    // how they were asked for.
    void UpdateSmartFilledControllers(bool refilter) override { mRefreshes.push_back(refilter); }

    bool mTaskRunning = false;
    std::vector<bool> mRefreshes;
};

class BrowserPresetManager : public FakePresetManager
{
public:
    Corvell::JuceCorvellLib::PresetBrowserController& GetPresetBrowserController() override
    {
        // The getter returns a reference and so has no null to return; a missing browser is
        // reported by an exception, which UpdatePresetCounts has to keep from its caller.
        if (!mHasBrowser)
            throw std::runtime_error("The preset Browser Controller hasn't been created yet");
        return mCountingBrowser;
    }
    CountingBrowser mCountingBrowser;
    bool mHasBrowser = true;
};

class PresetCountsController : public BareController
{
public:
    Corvell::JuceCorvellLib::IPresetManager* GetPresetManager() const override { return mPresetManager; }
    // Not owned: the test points it at a local manager or leaves it null for the case without one.
    Corvell::JuceCorvellLib::IPresetManager* mPresetManager = nullptr;
};

TEST(PresetCountsTest, BrowserIsRefreshedOnlyWhenAskedAndIdle)
{
    struct Case
    {
        const char* mName;
        bool mHasManager;
        bool mHasBrowser;
        bool mTaskRunning;
        bool mPush;
        bool mRefresh;
        size_t mRefreshes;
    };
    // Only the first row leads to a refresh. The last three rows each differ from it in one
    // switch: no refresh asked, no browser, no manager. The second row sets the running task and
    // also turns mPush off.
    const Case cases[] = {
        { "refresh asked, browser idle", true, true, false, true, true, 1 },
        { "refresh asked, database task running", true, true, true, false, true, 0 },
        { "no refresh asked", true, true, false, true, false, 0 },
        { "no browser yet", true, false, false, true, true, 0 },
        { "no preset manager", false, true, false, true, true, 0 },
    };
    for (const Case& c : cases)
    {
        BrowserPresetManager presets;
        presets.mHasBrowser = c.mHasBrowser;
        presets.mCountingBrowser.mTaskRunning = c.mTaskRunning;
        auto* controller = new PresetCountsController();
        controller->mPresetManager = c.mHasManager ? &presets : nullptr;
        EXPECT_NO_THROW(RunOnMessageThread([&] { controller->UpdatePresetCounts(c.mPush, c.mRefresh); })) << c.mName;
        // The controller is reference counted, so the test gives up its reference instead of
        // deleting it. The manager was declared earlier in the loop body and is still alive at
        // this point.
        controller->release();
        ASSERT_EQ(presets.mCountingBrowser.mRefreshes.size(), c.mRefreshes) << c.mName;
        // The loop has no passes in the rows that expect no refresh, so the flag is checked for
        // the first row alone.
        for (const bool refilter : presets.mCountingBrowser.mRefreshes)
            EXPECT_TRUE(refilter) << c.mName << ": the lists are filtered again";
    }
}

} // namespace
