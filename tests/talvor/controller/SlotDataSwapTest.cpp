// The exchange of a freshly built slot with the live one: what happens to the old slot's
// actions and sample listeners, what the mapping manager is told, and the end of a preset
// load's notification.

#include "tests/support/LogCapture.h"
#include "tests/talvor/controller/FakePresetManager.h"
#include "tests/talvor/controller/SlotStagingSupport.h"
#include "tests/wrapperlib/Samples/StubSamplesManager.h"

#include "wrapperlib/src/CorvellProcessor/IParametersModifier.h"
#include "wrapperlib/src/JucedUI/JucedUIBuilder.h"
#include "wrapperlib/src/Macros/ParamMappingMgr.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"
#include "wrapperlib/src/Params/ParameterFlags.h"
#include "wrapperlib/src/Samples/ISamplesManager.h"
#include "wrapperlib/src/VST3/BaseController.h"
#include "wrapperlib/src/actions/IParamAction.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace WL = Corvell::WrapperLib;
using Corvell::JuceCorvellLib::ISamplesManager;
using WL::BaseController;
using WL::ParamValue;
using KeystrandTest::LoadLiveSlot;
using KeystrandTest::LoadStagingSlot;
using KeystrandTest::StagingThreadScope;

namespace
{

// The one log that the mappings, the presets, the controller hooks and the samples managers write
// to, so a test can compare their order in a single vector. SetUp points it at the fixture's
// mCalls and TearDown clears it.
std::vector<std::string>* gCalls = nullptr;

void Record(const std::string& call)
{
    // Objects may report while no fixture is active, and such calls are dropped.
    if (gCalls != nullptr)
        gCalls->push_back(call);
}

// Writes what the mapping manager is told into the shared log, so that it can be placed before or
// after the controller's hooks.
class RecordingMappings : public WL::ParamMappingMgr
{
public:
    void UpdateSlotMacros(uint32_t slot, int32_t flag) override
    {
        // Slot first, then the flag: "macros 2 0" is slot 2 with flag 0.
        Record("macros " + std::to_string(slot) + " " + std::to_string(flag));
    }
    void SwapSlotMappings(uint32_t slot) override { Record("mappings " + std::to_string(slot)); }
};

class RecordingPresets : public KeystrandTest::FakePresetManager
{
public:
    void SetPresetLoadingState(bool loading, uint32_t slot) override
    {
        Record(std::string("loading ") + (loading ? "on " : "off ") + std::to_string(slot));
    }
};

// The controller under test. Its overridden hooks do nothing but write to the shared log, so the
// slot records change through the base class alone.
class SwapController : public BaseController
{
public:
    // Hands out whatever the test set, null included; a test clears the pointer to run without a
    // preset manager.
    Corvell::JuceCorvellLib::IPresetManager* GetPresetManager() const override { return mPresets; }
    void PostLoadSlotHook(uint32_t slot) override { Record("post-load " + std::to_string(slot)); }
    void SlotInstrumentChangedHook(uint32_t slot) override { Record("instrument " + std::to_string(slot)); }
    void SlotSwappedHook(uint32_t slot) override { Record("swapped " + std::to_string(slot)); }

    // Not owned: it points at the fixture's mPresets, which outlives the controller's release in
    // TearDown.
    RecordingPresets* mPresets = nullptr;
};

/** A samples manager with no samples that notes its own destruction. */
class SamplesManager : public KeystrandTest::StubSamplesManager, public WL::IParamAction
{
public:
    explicit SamplesManager(std::string name) : mName(std::move(name)) {}
    // The destructor's entry shows when a slot's actions were dropped in relation to the hooks,
    // and its absence shows that they were kept.
    ~SamplesManager() override { Record("destroyed " + mName); }

    void ParamChangedNotification(uint32_t, const ParamValue&, uint32_t) override {}
    bool Has(IListener* listener) const { return GetListeners().count(listener) != 0; }

private:
    std::string mName;
};

/** A sample widget: registers with whatever manager it is told about. */
struct SampleWidget : ISamplesManager::IListener
{
    // A widget that goes first leaves its manager, which outlives the test body.
    ~SampleWidget() override
    {
        if (mManager != nullptr)
            mManager->RemoveListener(this);
    }
    void OnSampleStatusChanged(int32_t, int32_t, const std::string&) override {}
    void OnManagerRemoved(ISamplesManager* manager) override
    {
        // A manager the widget has already left must not clear the pointer. After a move from
        // "old" to "new", a late removal of "old" leaves mManager at "new".
        if (manager == mManager)
            mManager = nullptr;
    }
    void OnManagerChanged(ISamplesManager* manager) override
    {
        // The widget adds itself to the new manager but does not leave the old one. That the old
        // manager ends up without it is therefore the swap's work.
        mManager = manager;
        manager->AddListener(this);
    }
    ISamplesManager* mManager = nullptr;
};

// Keys of their own in the process-wide descriptor registry.
constexpr int32_t kInstrument = 9861;
constexpr int32_t kOtherInstrument = 9862;

void RegisterInstrument(int32_t key)
{
    auto* registry = WL::InstrumentParamDescArray::GetInstance();
    // The registry outlives each test, so the table is filled by the first SetUp that asks for the
    // key and reused afterwards.
    if (registry->Contains(key))
        return;
    registry->Add(key);
    WL::InstrumentParamDesc& table = registry->Find(key);
    WL::ParameterDescriptor descriptor;
    descriptor.mName = "Level";
    descriptor.mDisplayName = descriptor.mName;
    table.AddDescriptor(table.mVstParamDescriptors, descriptor, 0);
    descriptor.mName = "Internal";
    descriptor.mHostFlags = 0;
    // The table holds exactly one internal parameter, at index 0 with the internal bit set in its
    // id. Local index 0 can thus be found in a loaded slot, while an index such as 7 is unknown.
    table.AddDescriptor(table.mInternalParamDescriptors, descriptor, static_cast<int32_t>(WL::kInternalParamIdBit));
}

class SlotDataSwapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterInstrument(kInstrument);
        RegisterInstrument(kOtherInstrument);
        // Set before the controller exists, so that nothing it reports from its construction on is
        // missed.
        gCalls = &mCalls;
        mController = new SwapController();
        mController->mPresets = &mPresets;
        // Ownership of the mappings passes to the controller; a refusal ends the set-up, since the
        // expected "macros" and "mappings" entries would be missing.
        ASSERT_TRUE(mController->SetParamMappingMgr(std::make_unique<RecordingMappings>()));
    }
    void TearDown() override
    {
        // Released while gCalls still points at mCalls, because samples managers left in the slots
        // write their "destroyed" entry when they go.
        mController->release();
        gCalls = nullptr;
    }

    void LoadLive(uint32_t slot, int32_t key) { LoadLiveSlot(*mController, slot, key); }
    void LoadStaging(uint32_t slot, int32_t key) { LoadStagingSlot(*mController, slot, key); }
    WL::SlotRecord& Live(uint32_t slot) { return *mController->GetSlotLookup(slot).mSlot; }
    WL::SlotRecord& Staging(uint32_t slot)
    {
        // GetSlotDataView answers with the staging record while this scope is active. The scope
        // ends on return, but the reference stays usable because the record belongs to the
        // controller.
        StagingThreadScope staging(*mController);
        return *mController->GetSlotDataView(slot).mSlot;
    }

    /** Slot `slot` live with kInstrument and a samples manager "old" that `widget` listens to,
        staging with `stagingKey` and a manager "new". Returns the old and the new manager. */
    std::pair<SamplesManager*, SamplesManager*> LoadWithListenedManagers(uint32_t slot, int32_t stagingKey,
                                                                         SampleWidget& widget)
    {
        LoadLive(slot, kInstrument);
        LoadStaging(slot, stagingKey);
        auto* oldManager = new SamplesManager("old");
        auto* newManager = new SamplesManager("new");
        // The slots take ownership of both managers. The raw pointers returned are for comparing,
        // and the old one dangles once a swap to another instrument has destroyed it.
        Live(slot).mActions.mSamplesManager.reset(oldManager);
        Staging(slot).mActions.mSamplesManager.reset(newManager);
        // Both directions are set by hand, so the widget and the old manager agree on each other
        // before the swap.
        widget.mManager = oldManager;
        oldManager->AddListener(&widget);
        return { oldManager, newManager };
    }

    std::vector<std::string> mCalls;
    RecordingPresets mPresets;
    SwapController* mController = nullptr;
};

// With equal instrument keys the listeners move over and the old manager lives on in the staging
// slot, where the last step ends it.
TEST_F(SlotDataSwapTest, TheSameInstrumentHandsTheSampleListenersToTheNewManager)
{
    SampleWidget widget;
    const auto [oldManager, newManager] = LoadWithListenedManagers(1, kInstrument, widget);

    mController->SwapSlotData(1);

    EXPECT_EQ(Live(1).mActions.mSamplesManager.get(), newManager);
    EXPECT_TRUE(newManager->Has(&widget));
    EXPECT_FALSE(oldManager->Has(&widget)) << "the old manager keeps no listener";
    EXPECT_EQ(widget.mManager, newManager);
    // Same instrument: no macro update, no instrument hook, nothing destroyed.
    EXPECT_EQ(mCalls, std::vector<std::string> {});
    // After the swap the old manager sits in the staging slot, and assigning empty actions
    // destroys it. The widget must keep pointing at the new one.
    Staging(1).mActions = WL::SlotActions();
    EXPECT_EQ(widget.mManager, newManager) << "the old manager's end is not the widget's concern";
}

TEST_F(SlotDataSwapTest, ASlotsViewBuilderFindsTheSlotsLiveSamplesManager)
{
    SampleWidget widget;
    const auto [oldManager, newManager] = LoadWithListenedManagers(1, kInstrument, widget);
    // The context carries a callable rather than a pointer. It is made before the swap on purpose,
    // so that the later calls show whether it looks the manager up afresh.
    const WL::JucedUIBuilderContext context = mController->MakeUIBuilderContext(1);
    ASSERT_TRUE(context.mSamplesManager);
    EXPECT_EQ(context.mSamplesManager(), oldManager);
    EXPECT_EQ(mController->MakeUIBuilderContext(2).mSamplesManager(), nullptr) << "a slot without one";
    // kNbSlots is one past the last slot: the callable exists for it too and answers null.
    EXPECT_EQ(mController->MakeUIBuilderContext(WL::BaseController::kNbSlots).mSamplesManager(), nullptr);

    // Asked at each build: a reloaded slot's next view gets the new manager.
    mController->SwapSlotData(1);
    EXPECT_EQ(context.mSamplesManager(), newManager);

    // Another instance in the same process answers with its own.
    SwapController* other = new SwapController();
    other->mPresets = &mPresets;
    ASSERT_TRUE(other->SetParamMappingMgr(std::make_unique<RecordingMappings>()));
    LoadLiveSlot(*other, 1, kInstrument);
    auto* otherManager = new SamplesManager("other");
    // Owned by the second controller's slot 1, the same slot number as in the first, so a lookup
    // shared between instances would return the wrong manager.
    other->GetSlotLookup(1).mSlot->mActions.mSamplesManager.reset(otherManager);
    EXPECT_EQ(other->MakeUIBuilderContext(1).mSamplesManager(), otherManager);
    EXPECT_EQ(context.mSamplesManager(), newManager);
    // The fixture releases mController alone, so the second controller has to be released here.
    other->release();
}

TEST_F(SlotDataSwapTest, AnotherInstrumentDropsTheOldSlotsActionsAndUpdatesTheMacros)
{
    SampleWidget widget;
    const auto [oldManager, newManager] = LoadWithListenedManagers(2, kOtherInstrument, widget);

    mController->SwapSlotData(2);

    // The order matters: the macros are updated and the instrument hook runs while the old manager
    // still exists, and it is destroyed last.
    const std::vector<std::string> expected { "macros 2 0", "instrument 2", "destroyed old" };
    EXPECT_EQ(mCalls, expected);
    EXPECT_EQ(widget.mManager, nullptr) << "the widget heard that its manager went";
    EXPECT_EQ(Live(2).mActions.mSamplesManager.get(), newManager);
    EXPECT_EQ(Live(2).mInstrumentKey, kOtherInstrument);
    EXPECT_EQ(Staging(2).mActions.mSamplesManager, nullptr);
    // The swap is an exchange, so the former live key is now found in the staging slot, although
    // that slot's actions were dropped.
    EXPECT_EQ(Staging(2).mInstrumentKey, kInstrument);
}

// Slot 0 differs from the other slots: the instrument changes and is reported, yet the manager
// stays in the live slot and no "destroyed slot0" appears.
TEST_F(SlotDataSwapTest, SlotZeroKeepsItsActionsAcrossAnInstrumentChange)
{
    LoadLive(0, kInstrument);
    LoadStaging(0, kOtherInstrument);
    auto* manager = new SamplesManager("slot0");
    Live(0).mActions.mSamplesManager.reset(manager);

    mController->SwapSlotData(0);

    const std::vector<std::string> expected { "macros 0 0", "instrument 0" };
    EXPECT_EQ(mCalls, expected);
    EXPECT_EQ(Live(0).mActions.mSamplesManager.get(), manager);
}

TEST_F(SlotDataSwapTest, TheSwapRunsThroughTheEngineManagersInterface)
{
    LoadLive(1, kInstrument);
    LoadStaging(1, kOtherInstrument);
    // The mark is set on the staging record, so the swap itself brings it to the live side.
    // CompleteSlotSwap then exchanges the mappings and clears it.
    Staging(1).mMappingSwapPending = true;
    WL::IParametersModifier& modifier = *mController;

    modifier.CompleteSlotSwap(1, true);

    EXPECT_EQ(Live(1).mInstrumentKey, kOtherInstrument);
    EXPECT_FALSE(Live(1).mMappingSwapPending);
    // The first two entries come from the data swap that the true argument asks for; the slot hook
    // and the marked mapping exchange follow it.
    const std::vector<std::string> expected { "macros 1 0", "instrument 1", "swapped 1", "mappings 1" };
    EXPECT_EQ(mCalls, expected);
}

TEST_F(SlotDataSwapTest, MappingTablesAreExchangedOnlyWhenMarked)
{
    LoadLive(1, kInstrument);
    // With false the data is not swapped, so neither macros nor instrument are reported; the slot
    // hook still runs, and without the mark no mappings are exchanged.
    mController->CompleteSlotSwap(1, false);
    EXPECT_EQ(mCalls, std::vector<std::string> { "swapped 1" });
    mCalls.clear();
    mController->CompleteSlotSwap(0, false);
    EXPECT_EQ(mCalls, std::vector<std::string> {}) << "slot 0 has no per-slot hook";
}

//==============================================================================
struct EndCase
{
    // -1 names no single slot; the cases below expect a preset load with it to be reported for
    // slot 0.
    int32_t mSlot;
    uint32_t mType;
    std::vector<std::string> mCalls;
};

class NotificationEndTest : public SlotDataSwapTest, public ::testing::WithParamInterface<EndCase>
{
};

TEST_P(NotificationEndTest, APresetLoadedNotificationEndsTheLoadingState)
{
    const EndCase c = GetParam();
    // Only slot 0 is loaded, and the case for slot 2 still expects its entries: an empty slot's
    // loading state ends as well.
    LoadLive(0, kInstrument);
    mController->NotifyPendingSlots(c.mSlot, c.mType, {});
    EXPECT_EQ(mCalls, c.mCalls);
}

// Only the preset load type runs the hook and then switches the loading state off; a state restore
// and a shell change leave the log empty.
INSTANTIATE_TEST_SUITE_P(
    Types, NotificationEndTest,
    ::testing::Values(EndCase { -1, WL::ChangeSource::kPresetLoad, { "post-load 0", "loading off 0" } },
                      EndCase { 0, WL::ChangeSource::kPresetLoad, { "post-load 0", "loading off 0" } },
                      EndCase { 2, WL::ChangeSource::kPresetLoad, { "post-load 2", "loading off 2" } },
                      EndCase { -1, WL::ChangeSource::kStateRestore, {} },
                      EndCase { 1, WL::ChangeSource::kShell, {} }));

TEST_F(SlotDataSwapTest, WithoutPresetManagerOnlyTheHookRuns)
{
    mController->mPresets = nullptr;
    mController->NotifyPendingSlots(1, WL::ChangeSource::kPresetLoad, {});
    EXPECT_EQ(mCalls, std::vector<std::string> { "post-load 1" });
}

//==============================================================================
// Listeners of a slot being built

struct CountingAction : WL::IParamAction
{
    void ParamChangedNotification(uint32_t, const ParamValue&, uint32_t) override { ++mCount; }
    int mCount = 0;
};

// A listener belongs to the parameter object it was added to. The same notification on the live
// slot therefore counts 0 before the swap and 1 after it, when the staging object has become the
// live one.
TEST_F(SlotDataSwapTest, ListenersAddedWhileASlotIsBuiltGoLiveWithTheSwap)
{
    LoadLive(1, kInstrument);
    LoadStaging(1, kInstrument);
    const uint32_t id = WL::MakeInternalParamId(1, 0);
    CountingAction listener;
    {
        StagingThreadScope staging(*mController);
        WL::ParamInterface& parameter = mController->AddParamListener(id, &listener);
        EXPECT_EQ(&parameter, Staging(1).mInternalParameters[0].get()) << "the staging object is handed back";
    }
    Live(1).mInternalParameters[0]->NotifyListeners(ParamValue(0.5f), WL::ChangeSource::kShell);
    EXPECT_EQ(listener.mCount, 0) << "the live slot does not reach the building slot's listener";

    mController->SwapSlotData(1);
    Live(1).mInternalParameters[0]->NotifyListeners(ParamValue(0.5f), WL::ChangeSource::kShell);
    EXPECT_EQ(listener.mCount, 1);
}

TEST_F(SlotDataSwapTest, AnUnknownIdStillThrowsWhileASlotIsBuilt)
{
    LoadStaging(1, kInstrument);
    CountingAction listener;
    StagingThreadScope staging(*mController);
    // The staging slot holds one internal parameter, so index 7 lies outside it. An unknown id
    // throws instead of falling back to a live parameter.
    EXPECT_THROW(mController->AddParamListener(WL::MakeInternalParamId(1, 7), &listener), std::out_of_range);
    EXPECT_THROW(mController->AddParamListener(WL::kNoParamId, &listener), std::out_of_range);
}

} // namespace
