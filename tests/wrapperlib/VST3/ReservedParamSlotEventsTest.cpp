// The controller's MIDI controller reset, the display information of a parameter, the editor
// visibility flags it keeps in "GUI Visible", and what a slot's applied preset or released
// parameters set off.

#include "tests/talvor/controller/FakePresetManager.h"
#include "tests/talvor/controller/RunOnMessageThread.h"
#include "tests/wrapperlib/VST3/ReservedParamControllerFixture.h"

#include "wrapperlib/src/Params/BaseParameter.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/IParamListener.h"
#include "wrapperlib/src/Params/ParamInterface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace WL = Corvell::WrapperLib;
namespace JL = Corvell::JuceCorvellLib;

namespace
{

// Checks how the controller reacts to events on single slots, and what it answers about a
// parameter's id. The fixture supplies a controller that has been constructed but not initialised,
// and some expectations depend on that. Tests that involve presets attach a fake preset manager,
// trigger the event and read what the fake recorded: the edited part, the slots reported to its
// browser and the slots released. Parameter ids start at 0 for slot 0 and at 1000000 for slot 1,
// with the top bit added for internal parameters.
constexpr uint32_t kInternal = 0x80000000u;
// VST "Volume" 0 (continuous), "Mode" 1 (three items); internal "MIDI Controller" 0,
// "GUI Visible" 1.
constexpr int32_t kModeInstrument = 9741;
// VST "Volume" 0 only.
constexpr int32_t kPlainInstrument = 9742;

// Runs before every test but fills a table only when RegisterInstrument returns true, so the
// descriptors are not added a second time.
void RegisterInstruments()
{
    if (KeystrandTest::RegisterInstrument(kModeInstrument))
    {
        auto& table = WL::InstrumentParamDescArray::GetInstance()->Find(kModeInstrument);
        KeystrandTest::AddVstDescriptor(table, "Volume", 0);
        auto& mode = KeystrandTest::AddVstDescriptor(table, "Mode", 1);
        mode.mDiscrete = true;
        // The descriptor stores just a pointer to this list, so the list is created through the
        // table rather than as a local, which would be gone when this function returns. Its three
        // items are what the display tests expect as a value count of 3.
        WL::ItemList& items = table.CreateItemList();
        items.mItems = { "One", "Two", "Three" };
        items.mProcessorValues = { 0, 1, 2 };
        mode.mItemList = &items;
        KeystrandTest::AddInternalDescriptor(table, "MIDI Controller", 0);
        KeystrandTest::AddInternalDescriptor(table, "GUI Visible", 1);
    }
    if (KeystrandTest::RegisterInstrument(kPlainInstrument))
    {
        auto& table = WL::InstrumentParamDescArray::GetInstance()->Find(kPlainInstrument);
        KeystrandTest::AddVstDescriptor(table, "Volume", 0);
    }
}

class SlotRecordingBrowser : public KeystrandTest::FakeBrowser
{
public:
    void OnPresetLoadedInSlot(uint32_t slot) override { mLoadedSlots.push_back(slot); }
    std::vector<uint32_t> mLoadedSlots;
};

// Stands in for the preset manager with plain fields: tests set the edited part and the preset
// state beforehand, and the controller's calls leave their trace in the same fields. The state is
// handed out as a copy, so the controller cannot alter the test's original through it.
class EditedPartPresetManager : public KeystrandTest::FakePresetManager
{
public:
    int32_t GetEditedPart() const override { return mEditedPart; }
    void SetEditedPart(int32_t part) override { mEditedPart = part; }
    SPresetState GetCurrentPresetState() const override { return mState; }
    JL::PresetBrowserController& GetPresetBrowserController() override { return mSlotBrowser; }
    void OnSlotReleased(uint32_t slot) override { mReleasedSlots.push_back(slot); }

    int32_t mEditedPart = 0;
    SPresetState mState;
    SlotRecordingBrowser mSlotBrowser;
    std::vector<uint32_t> mReleasedSlots;
};

// Creates a new controller for each test and gives its reference back with release. No preset
// manager is attached here; a test that needs one sets the pointer itself.
class ReservedParamSlotEventsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterInstruments();
        mController = new KeystrandTest::PresetManagerController();
    }
    void TearDown() override { mController->release(); }

    float Value(uint32_t id) { return KeystrandTest::FloatValueOf(*mController, id); }
    void Set(uint32_t id, float value) { KeystrandTest::SetAsShell(*mController, id, value); }

    KeystrandTest::PresetManagerController* mController = nullptr;
};

} // namespace

//==============================================================================
// ResetMidiControllerParam

TEST_F(ReservedParamSlotEventsTest, ResetMidiControllerWritesZeroAsAShellChange)
{
    mController->LoadSlot(0, kModeInstrument);
    // A starting value other than zero makes the reset visible. It is stored before the listener
    // is added, so the one recorded notification belongs to the reset.
    Set(kInternal | 0, 0.75f);
    struct Listener : WL::IParamListener
    {
        void ParamChangedNotification(uint32_t, const WL::ParamValue&, uint32_t source) override
        {
            mSources.push_back(source);
        }
        std::vector<uint32_t> mSources;
    } listener;
    mController->AddParamListener(kInternal | 0, &listener);

    KeystrandTest::RunOnMessageThread([&] {
        mController->ResetMidiControllerParam();
        // The reset's own outcome is not looked at; the lambda returns true merely to give the
        // helper a result.
        return true;
    });

    EXPECT_FLOAT_EQ(Value(kInternal | 0), 0.0f);
    ASSERT_EQ(listener.mSources.size(), 1u);
    EXPECT_EQ(listener.mSources[0], WL::ChangeSource::kShell);
    WL::IParamListener::StopListening(kInternal | 0, &listener);
}

// "MIDI Controller" exists only in slot 1 here, under internal id 1000000. The reset must find
// nothing in slot 0 and must not go on to search the other slot.
TEST_F(ReservedParamSlotEventsTest, ResetMidiControllerOnlyLooksAtSlotZero)
{
    mController->LoadSlot(0, kPlainInstrument);
    mController->LoadSlot(1, kModeInstrument);
    Set(kInternal | 1000000, 0.75f);
    KeystrandTest::RunOnMessageThread([&] {
        mController->ResetMidiControllerParam();
        return true;
    });
    EXPECT_FLOAT_EQ(Value(kInternal | 1000000), 0.75f);
}

//==============================================================================
// GetParamDisplayInfo

struct DisplayCase
{
    const char* mName;
    int32_t mId;
    bool mFound;
    bool mDiscrete;
    // Number of separate values: 3 for the three items of "Mode", and 0 for a continuous
    // parameter, which has no steps.
    uint64_t mValueCount;
    const char* mParamName;
};

class GetParamDisplayInfoTest : public ReservedParamSlotEventsTest, public ::testing::WithParamInterface<DisplayCase>
{
};

TEST_P(GetParamDisplayInfoTest, AnswersForVstParametersOnly)
{
    const DisplayCase& c = GetParam();
    mController->LoadSlot(0, kModeInstrument);
    mController->LoadSlot(1, kModeInstrument);
    // Starts as the opposite of the expected answer, so a call that forgets to write it fails. The
    // 99 and "untouched" below serve the reverse purpose: they show whether a refused call wrote
    // to its outputs.
    bool discrete = !c.mDiscrete;
    uint64_t count = 99;
    std::string name = "untouched";

    EXPECT_EQ(mController->GetParamDisplayInfo(c.mId, discrete, count, name), c.mFound);
    if (c.mFound)
    {
        EXPECT_EQ(discrete, c.mDiscrete);
        EXPECT_EQ(count, c.mValueCount);
        EXPECT_EQ(name, c.mParamName);
    }
    else
    {
        // After a refusal the count and the name must be as they were; nothing is asked of the
        // discrete flag.
        EXPECT_EQ(count, 99u);
        EXPECT_EQ(name, "untouched");
    }
}

// Each slot has two host parameters, so 0 and 1 are valid in slot 0 and 2 is just past them;
// likewise 1000001 is "Mode" in slot 1 and 1000002 is past its end. The internal id turns negative
// in the cast to a signed number and is refused like -1, and 3000000 would belong to a fourth
// slot.
INSTANTIATE_TEST_SUITE_P(
    Ids, GetParamDisplayInfoTest,
    ::testing::Values(DisplayCase { "Continuous", 0, true, false, 0, "Volume" },
                      DisplayCase { "Discrete", 1, true, true, 3, "Mode" },
                      DisplayCase { "PartSlot", 1000001, true, true, 3, "Mode" },
                      DisplayCase { "NoId", -1, false, false, 0, "" },
                      DisplayCase { "PastTheSlot", 2, false, false, 0, "" },
                      DisplayCase { "PastThePartSlot", 1000002, false, false, 0, "" },
                      DisplayCase { "Internal", static_cast<int32_t>(kInternal | 0), false, false, 0, "" },
                      DisplayCase { "NoSuchSlot", 3000000, false, false, 0, "" }),
    [](const auto& info) { return std::string(info.param.mName); });

//==============================================================================
// SetGuiVisible: "GUI Visible" is an internal reserved parameter

TEST_F(ReservedParamSlotEventsTest, GuiVisibleBeforeInitialisationOnlyKeepsTheMark)
{
    mController->LoadSlot(0, kModeInstrument);
    Set(kInternal | 1, 0.5f);
    // The controller remembers the visibility of slot 0, but "GUI Visible" keeps its 0.5, because
    // writing the parameter has to wait for initialisation.
    KeystrandTest::RunOnMessageThread([&] { return mController->SetGuiVisible(true); });
    EXPECT_TRUE(mController->IsSlotGuiVisible(0));
    EXPECT_FLOAT_EQ(Value(kInternal | 1), 0.5f);
}

//==============================================================================
// OnSlotPresetApplied

struct EditedPartCase
{
    const char* mName;
    // Parts count from 1, with 0 for no edited part, whereas the children of the preset count from
    // 0: part 1 is child 0.
    int32_t mEdited;
    bool mPart1;
    bool mPart2;
    int32_t mExpected;
};

class EditedPartTest : public ReservedParamSlotEventsTest, public ::testing::WithParamInterface<EditedPartCase>
{
};

TEST_P(EditedPartTest, TheEditedPartFollowsThePartsThatHoldAnInstrument)
{
    const EditedPartCase& c = GetParam();
    EditedPartPresetManager presets;
    presets.mEditedPart = c.mEdited;
    presets.mState.mPreset.mChildren.resize(2);
    // Only zero or not zero matters: a key of 0 is an empty part, and 7 and 8 are arbitrary keys
    // that stand for a loaded instrument.
    presets.mState.mPreset.mChildren[0].mInstrumentKey = c.mPart1 ? 7u : 0u;
    presets.mState.mPreset.mChildren[1].mInstrumentKey = c.mPart2 ? 8u : 0u;
    mController->mPresetManager = &presets;

    mController->OnSlotPresetApplied(1);
    EXPECT_EQ(presets.mEditedPart, c.mExpected);
    EXPECT_EQ(presets.mSlotBrowser.mLoadedSlots, std::vector<uint32_t> { 1u }) << "the browser learns of the load";
    // The preset manager is a local, while the controller lives on until TearDown, so the pointer
    // is cleared to keep it from dangling.
    mController->mPresetManager = nullptr;
}

// The edited part moves only when exactly one part holds an instrument: from 2 to 1 if just part 1
// is filled, from 1 to 2 if just part 2 is. With both or neither filled it stays, and 0 stays 0
// even if part 1 is filled.
INSTANTIATE_TEST_SUITE_P(Parts, EditedPartTest,
                         ::testing::Values(EditedPartCase { "BothKeepTheCurrent", 2, true, true, 2 },
                                           EditedPartCase { "OnlyPart1", 2, true, false, 1 },
                                           EditedPartCase { "OnlyPart2", 1, false, true, 2 },
                                           EditedPartCase { "NeitherKeepsTheCurrent", 1, false, false, 1 },
                                           EditedPartCase { "NoEditedPartStaysNone", 0, true, false, 0 }),
                         [](const auto& info) { return std::string(info.param.mName); });

// With an edited part set, the preset must have two children. A preset with only one makes the
// call throw instead of quietly keeping the part.
TEST_F(ReservedParamSlotEventsTest, AnEditedPartWithoutTwoPartsIsAnError)
{
    EditedPartPresetManager presets;
    presets.mEditedPart = 1;
    presets.mState.mPreset.mChildren.resize(1);
    mController->mPresetManager = &presets;
    EXPECT_THROW(mController->OnSlotPresetApplied(0), std::out_of_range);
    mController->mPresetManager = nullptr;
}

TEST_F(ReservedParamSlotEventsTest, SlotZeroForgetsTheTakeoverMemory)
{
    WL::CCTakeoverTable& table = mController->GetCCTakeoverTable(0);
    // An entry holds the last parameter value, the last controller value and a state, all chosen
    // here to differ from the cleared -1, -1 and 0. The table is a reference into the controller,
    // so the checks below see its live content.
    table[3][7] = { 0.5f, 0.25f, 2u };
    mController->OnSlotPresetApplied(1);
    EXPECT_EQ(table[3][7].mState, 2u) << "a part slot leaves it";
    EXPECT_FALSE(mController->IsPresetRefreshPending());

    mController->OnSlotPresetApplied(0);
    EXPECT_FLOAT_EQ(table[3][7].mLastParamValue, -1.0f);
    EXPECT_FLOAT_EQ(table[3][7].mLastControllerValue, -1.0f);
    EXPECT_EQ(table[3][7].mState, 0u);
    EXPECT_FALSE(mController->IsPresetRefreshPending()) << "not before initialisation";
}

TEST_F(ReservedParamSlotEventsTest, SlotZeroClearsEveryEntryOfBothTakeoverTables)
{
    for (uint32_t which = 0; which < 2; ++which)
    {
        WL::CCTakeoverTable& table = mController->GetCCTakeoverTable(which);
        // The first index is the channel and the second the controller number. No filled entry can
        // pass for a cleared one: the values are all zero or above, never -1, and the state is the
        // channel plus one, so at least 1. The parameter value also differs between the tables,
        // 0.25 in the first and 0.5 in the second.
        for (size_t channel = 0; channel < table.size(); ++channel)
            for (size_t cc = 0; cc < table[channel].size(); ++cc)
                table[channel][cc] = { 0.25f * static_cast<float>(which + 1), static_cast<float>(cc) / 130.0f,
                                       static_cast<uint32_t>(channel + 1) };
    }
    mController->OnSlotPresetApplied(0);

    const WL::CCTakeoverEntry cleared {};
    for (uint32_t which = 0; which < 2; ++which)
    {
        const WL::CCTakeoverTable& table = mController->GetCCTakeoverTable(which);
        for (size_t channel = 0; channel < table.size(); ++channel)
            for (size_t cc = 0; cc < table[channel].size(); ++cc)
            {
                const WL::CCTakeoverEntry& entry = table[channel][cc];
                // ASSERT ends the test at the first wrong entry, so a failed clear gives one
                // message with its position instead of one for every entry.
                ASSERT_EQ(entry.mLastParamValue, cleared.mLastParamValue) << which << " " << channel << " " << cc;
                ASSERT_EQ(entry.mLastControllerValue, cleared.mLastControllerValue) << which << " " << channel << " " << cc;
                ASSERT_EQ(entry.mState, cleared.mState) << which << " " << channel << " " << cc;
            }
    }
}

//==============================================================================
// ReleaseSlotParameters

TEST_F(ReservedParamSlotEventsTest, ReleasingASlotTellsThePresetManagerAndEmptiesTheSlot)
{
    EditedPartPresetManager presets;
    mController->mPresetManager = &presets;
    // Loaded so that id 1000001 is a real parameter before the release; the display test above
    // shows that it is then found as "Mode". The refusal at the end is therefore the effect of the
    // release.
    mController->LoadSlot(1, kModeInstrument);

    KeystrandTest::RunOnMessageThread([&] {
        mController->ReleaseSlotParameters(1);
        return true;
    });

    EXPECT_EQ(presets.mReleasedSlots, std::vector<uint32_t> { 1u });
    bool discrete = false;
    uint64_t count = 0;
    std::string name;
    EXPECT_FALSE(mController->GetParamDisplayInfo(1000001, discrete, count, name)) << "its parameters are gone";
    mController->mPresetManager = nullptr;
}
