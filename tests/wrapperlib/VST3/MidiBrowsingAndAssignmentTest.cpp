// Browsing by bank select and program change, the container instrument's refusal of learnt
// preset parameters in getMidiControllerAssignment, and the output controller's rebinding
// after assignment changes.

#include "tests/talvor/controller/FakePresetManager.h"
#include "tests/wrapperlib/VST3/ReservedParamControllerFixture.h"

#include "jucecorvelllib/src/Preset/PresetData.h"
#include "wrapperlib/src/Macros/ParamMappingMgr.h"
#include "wrapperlib/src/Midi/OutputMidiManager.h"
#include "wrapperlib/src/Params/ParameterFlags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Steinberg;
namespace WL = Corvell::WrapperLib;
namespace JCL = Corvell::JuceCorvellLib;

namespace
{

// Id 0 belongs to "Volume", so the program changes take 1 to 16, one for each MIDI channel.
constexpr int32_t kBrowsing = 9231;        // 16 program-change parameters, helpers after them
constexpr uint32_t kFirstProgramChange = 1; // "VST_ProgramChange_0"
// One past the last program change: 1 + 16 = 17. The id arithmetic of the tests below starts from
// here.
constexpr uint32_t kBrowsingHelpers = 17;

// The two parameters of the container instrument take ids 0 and 1, so its helpers begin at 2.
constexpr uint32_t kContainerHelpers = 2;

// Describes the browsing instrument in the process-wide registry. SetUp calls this before each
// test, so only the call that gets the key registered fills the table; later ones return at once
// and add no descriptors twice.
void RegisterBrowsingInstrument()
{
    if (!KeystrandTest::RegisterInstrument(kBrowsing))
        return;
    auto& table = WL::InstrumentParamDescArray::GetInstance()->Find(kBrowsing);
    KeystrandTest::AddVstDescriptor(table, "Volume", 0);
    // Channel n gets id 1 + n, so channel 15 ends at 16, just below the first helper.
    for (int32_t channel = 0; channel < 16; ++channel)
    {
        auto& descriptor = KeystrandTest::AddVstDescriptor(table, "VST_ProgramChange_" + std::to_string(channel),
                                                           static_cast<int32_t>(kFirstProgramChange) + channel);
        descriptor.mFlags = 0;
        descriptor.mHostFlags = 0x8000; // program change
    }
    table.mFirstMIDIHelper = kBrowsingHelpers;
}

/** A container instrument: "Learnt" is kept in presets, "Loose" is not. */
bool RegisterContainerInstrument()
{
    auto* registry = WL::InstrumentParamDescArray::GetInstance();
    // This key is the library's own, not one reserved for the tests, so another test in the
    // process may have described it first.
    const auto key = static_cast<int32_t>(JCL::kContainerKeyOther);
    if (KeystrandTest::RegisterInstrument(key))
    {
        auto& table = registry->Find(key);
        // The two flags are what separates the parameters: the refusal tested below applies to the
        // one saved in presets and not to the one saved only in state.
        KeystrandTest::AddVstDescriptor(table, "Learnt", 0).mFlags = WL::ParamFlags::kSavedInPreset;
        KeystrandTest::AddVstDescriptor(table, "Loose", 1).mFlags = WL::ParamFlags::kSavedInState;
        table.mFirstMIDIHelper = kContainerHelpers;
        return true;
    }
    // Someone else's description under that key: only ours has the two parameters.
    const auto& table = registry->Find(key);
    // Also true when an earlier call here made the description, so repeated runs in one process
    // are not skipped.
    return table.mVstParamDescriptors.size() == 2 && table.mVstParamDescriptors[0].mName == "Learnt";
}

// A preset manager whose browser writes down what it is asked to open, and whose conversion state
// a test can set.
class BrowsingPresets : public KeystrandTest::FakePresetManager
{
public:
    // Each override notes its call as text with the index it was given and reports success, so a
    // test can compare both the kind of browsing and the decoded number.
    class Browser : public KeystrandTest::FakeBrowser
    {
    public:
        bool OpenPlaylist(int index) override
        {
            mCalls.push_back("playlist:" + std::to_string(index));
            return true;
        }
        bool SelectSong(int index) override
        {
            mCalls.push_back("song:" + std::to_string(index));
            return true;
        }
        bool SelectSongPreset(int program) override
        {
            mCalls.push_back("program:" + std::to_string(program));
            return true;
        }
        std::vector<std::string> mCalls;
    };

    JCL::PresetBrowserController& GetPresetBrowserController() override { return mBrowsing; }
    int GetSingleMultiConversionState() const override { return mConversionState; }

    Browser mBrowsing;
    int mConversionState = 0;
};

// Keeps the controller numbers in the order they were bound, and counts sends instead of sending.
class RecordingOutput : public WL::OutputMidiManager
{
public:
    void BindControllerParams(int32_t controller) override { mBound.push_back(controller); }
    void SendCurrentValues() override { ++mSends; }
    std::vector<int32_t> mBound;
    int mSends = 0;
};

// Stands in for the mapping manager. The target, macro and family queries answer from fields the
// test sets, while the other overrides only log. All logged calls share one list, so a test checks
// their order as well as their presence.
class RecordingMappings : public WL::ParamMappingMgr
{
public:
    int32_t GetMapAssignTarget() const override { return mTarget; }
    // With the default of -1 no ordinary parameter id counts as a macro.
    bool IsMacroParam(uint32_t id) const override { return static_cast<int32_t>(id) == mMacro; }
    void AssignParamToSelectedMacro(uint32_t id) override { Call("assign:" + std::to_string(id)); }
    // This query is logged too, since the pick is expected to ask for the family before it maps.
    // Being const, it cannot go through Call and writes to the mutable list itself.
    void GetParamsOfFamily(std::vector<uint32_t>& out, uint32_t id) const override
    {
        out = mFamily;
        mCalls.push_back("family:" + std::to_string(id));
    }
    // The third argument is left out of the log, so the tests do not pin it down.
    void SetMapping(uint32_t source, uint32_t target, int32_t) override
    {
        Call("map:" + std::to_string(source) + "->" + std::to_string(target));
    }
    void SetSelectedMacro(uint32_t id) override { Call("select:" + std::to_string(id)); }
    void RefreshMappingLabels(uint32_t member, uint32_t source, int32_t) override
    {
        Call("labels:" + std::to_string(member) + "," + std::to_string(source));
    }
    void UpdateMappedTargets(int32_t changeType, uint32_t id, float) override
    {
        Call("update:" + std::to_string(changeType) + "," + std::to_string(id));
    }
    void SetMapAssignMode(bool on) override { Call(on ? "mode:on" : "mode:off"); }

    void Call(const std::string& call) { mCalls.push_back(call); }

    int32_t mTarget = -1;
    int32_t mMacro = -1;
    std::vector<uint32_t> mFamily;
    mutable std::vector<std::string> mCalls;
};

// Hands out whatever managers the test has set. Both pointers start null and are not owned, so a
// test chooses which managers exist, and the objects must outlive the controller.
class BrowsingController : public KeystrandTest::BareController
{
public:
    JCL::IPresetManager* GetPresetManager() const override { return mPresets; }
    WL::OutputMidiManager* GetOutputMidiManager() const noexcept override { return mOutput; }

    JCL::IPresetManager* mPresets = nullptr;
    WL::OutputMidiManager* mOutput = nullptr;
};

class MidiBrowsingAndAssignmentTest : public ::testing::Test
{
protected:
    void SetUp() override { RegisterBrowsingInstrument(); }
    // Runs before the fixture's members are destroyed, so the presets and output that the
    // controller points to are still alive when it lets go.
    void TearDown() override { mController->release(); }

    // GoogleTest builds a new fixture for each test, so each test starts with its own controller,
    // whose reference TearDown gives back.
    BrowsingController* mController = new BrowsingController();
    BrowsingPresets mPresets;
    RecordingOutput mOutput;
};

//==============================================================================
TEST_F(MidiBrowsingAndAssignmentTest, BankSelectAndProgramChangeBrowseThroughTheBrowser)
{
    mController->LoadSlot(0, kBrowsing);
    mController->mPresets = &mPresets;
    // Helpers lie in blocks of 130 per channel. Channel 3, controller 0 is 17 + 3 * 130 + 0 = 407;
    // channel 0, controller 32 is 49.
    const auto helper = [](int32_t channel, int32_t controller) {
        return static_cast<Vst::ParamID>(kBrowsingHelpers + static_cast<uint32_t>(channel * 130 + controller));
    };

    struct Case
    {
        Vst::ParamID mId;
        double mValue;
        std::string mCall;
    };
    // Controller 0, the bank select MSB, opens a playlist; controller 32, its LSB, selects a song;
    // a program change selects a preset. The normalized value is scaled by 127, so 5/127 gives 5
    // and 1.0 gives 127. The rows on channels 2 and 3 show that the channel does not alter the
    // index.
    const Case cases[] = {
        { helper(0, 0), 5.0 / 127.0, "playlist:5" },
        { helper(3, 0), 1.0, "playlist:127" },
        { helper(0, 32), 2.0 / 127.0, "song:2" },
        { kFirstProgramChange + 2, 10.0 / 127.0, "program:10" },
        { kFirstProgramChange, 0.0, "program:0" },
    };
    for (const Case& c : cases)
    {
        // Emptied for each case, so the comparison below demands exactly one call, with none left
        // from the row before.
        mPresets.mBrowsing.mCalls.clear();
        EXPECT_EQ(mController->setParamNormalized(c.mId, c.mValue), kResultOk) << c.mCall;
        EXPECT_EQ(mPresets.mBrowsing.mCalls, std::vector<std::string>{ c.mCall });
    }
}

TEST_F(MidiBrowsingAndAssignmentTest, ProgramChangeWithoutPresetManagerIsStillTaken)
{
    mController->LoadSlot(0, kBrowsing);
    // The controller's preset manager pointer is still null here, and the change must be accepted
    // without one.
    EXPECT_EQ(mController->setParamNormalized(kFirstProgramChange + 1, 0.5), kResultOk);
    EXPECT_TRUE(mPresets.mBrowsing.mCalls.empty());
}

TEST_F(MidiBrowsingAndAssignmentTest, ContainerRefusesTheHelperOfALearntPresetParameter)
{
    // Without our own description the ids and flags below would mean something else, so the test
    // is skipped rather than failed.
    if (!RegisterContainerInstrument())
        GTEST_SKIP() << "the container key is described elsewhere";
    mController->LoadSlot(0, static_cast<int32_t>(JCL::kContainerKeyOther));
    ASSERT_TRUE(mController->SetMIDICCAssigned(0, 7, 0, false, false));  // "Learnt"
    ASSERT_TRUE(mController->SetMIDICCAssigned(1, 8, 0, false, false));  // "Loose"

    struct Case
    {
        const char* mName;
        int16 mController;
        bool mWithPresets;
        int mConversionState;
        tresult mExpected;
    };
    // The first row meets every condition for a refusal. Each later row takes one away: the preset
    // flag, the learnt assignment, the preset manager, or the idle conversion state. Any one of
    // these is enough to get kResultOk.
    const Case cases[] = {
        { "learnt preset parameter", 7, true, 0, kResultFalse },
        { "parameter not kept in presets", 8, true, 0, kResultOk },
        { "controller not learnt", 9, true, 0, kResultOk },
        { "no preset manager", 7, false, 0, kResultOk },
        { "converting single and multi", 7, true, 1, kResultOk },
    };
    for (const Case& c : cases)
    {
        mController->mPresets = c.mWithPresets ? &mPresets : nullptr;
        mPresets.mConversionState = c.mConversionState;
        Vst::ParamID id = 0;
        EXPECT_EQ(mController->getMidiControllerAssignment(0, 0, c.mController, id), c.mExpected) << c.mName;
        // The id is filled in even when the answer is kResultFalse. Controller 7 gives 2 + 7 = 9
        // in the refused row as well as in the accepted ones.
        EXPECT_EQ(id, kContainerHelpers + static_cast<uint32_t>(c.mController)) << c.mName;
    }
}

TEST_F(MidiBrowsingAndAssignmentTest, ProductInstrumentNeverRefusesItsHelpers)
{
    mController->LoadSlot(0, kBrowsing);
    mController->mPresets = &mPresets;
    // Controller 7 is learnt and a preset manager is present, as in the refused container case,
    // yet the answer here must be kResultOk with id 17 + 7 = 24.
    ASSERT_TRUE(mController->SetMIDICCAssigned(0, 7, 0, false, false));
    Vst::ParamID id = 0;
    EXPECT_EQ(mController->getMidiControllerAssignment(0, 0, 7, id), kResultOk);
    EXPECT_EQ(id, kBrowsingHelpers + 7u);
}

TEST_F(MidiBrowsingAndAssignmentTest, AssignmentChangesRebindTheOutputController)
{
    mController->LoadSlot(0, kBrowsing);
    mController->mOutput = &mOutput;
    mController->NotifyAssignmentChanged(0, 7, 0, 0.0f, 1.0f, false);
    mController->NotifyConfigChanged();
    // A changed assignment binds the controller it names, 7, while a changed configuration names
    // none and binds -1. Both calls must arrive, in this order.
    EXPECT_EQ(mOutput.mBound, (std::vector<int32_t>{ 7, -1 }));
}

TEST_F(MidiBrowsingAndAssignmentTest, PickInAssignModeMapsTheParameter)
{
    mController->LoadSlot(0, kBrowsing);
    struct Case
    {
        const char* mName;
        int32_t mTarget;
        int32_t mMacro;
        std::vector<uint32_t> mFamily;
        std::vector<std::string> mCalls;
    };
    // Without a target, or with a macro as target, the picked parameter 0 goes to the selected
    // macro. Otherwise target 1 is mapped to parameter 0, which becomes the selected macro, and
    // assign mode ends. Labels and mapped targets are refreshed only when the family has a single
    // member, here 5.
    const Case cases[] = {
        { "no target", -1, -1, {}, { "assign:0" } },
        { "target is a macro", 1, 1, {}, { "assign:0" } },
        { "single-member family", 1, -1, { 5 }, { "family:1", "map:1->0", "select:0", "labels:5,1", "update:11,0", "mode:off" } },
        { "larger family", 1, -1, { 5, 6 }, { "family:1", "map:1->0", "select:0", "mode:off" } },
    };
    for (const Case& c : cases)
    {
        auto mappings = std::make_unique<RecordingMappings>();
        // Taken before the move below. The controller then owns the object, which stays at the
        // same address, so the log can still be read through this reference.
        RecordingMappings& recorded = *mappings;
        recorded.mTarget = c.mTarget;
        recorded.mMacro = c.mMacro;
        recorded.mFamily = c.mFamily;
        // Must come before the pick, which otherwise touches no mapping. It leaves no entry in the
        // log, so the expected lists hold only what the pick itself causes.
        recorded.SetAssignMode(0, true);
        ASSERT_TRUE(mController->SetParamMappingMgr(std::move(mappings)));
        mController->SetLastSelectedParameterId(0, false, false);
        EXPECT_EQ(recorded.mCalls, c.mCalls) << c.mName;
    }
}

TEST_F(MidiBrowsingAndAssignmentTest, PickOutsideAssignModeTouchesNoMapping)
{
    mController->LoadSlot(0, kBrowsing);
    // Assign mode is left untouched on this manager, unlike in the test above, so the same pick
    // must leave the log empty.
    auto mappings = std::make_unique<RecordingMappings>();
    RecordingMappings& recorded = *mappings;
    ASSERT_TRUE(mController->SetParamMappingMgr(std::move(mappings)));
    mController->SetLastSelectedParameterId(0, false, false);
    EXPECT_TRUE(recorded.mCalls.empty());
}

} // namespace
