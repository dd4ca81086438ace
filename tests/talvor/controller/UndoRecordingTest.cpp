// What the controller puts into its undo history: which edits are recorded and with which
// old value, how quick edits merge, named steps, and a preset load as one step.

#include "tests/talvor/controller/ControllerTestSupport.h"
#include "tests/talvor/controller/FakePresetManager.h"
#include "tests/talvor/controller/RunOnMessageThread.h"
#include "tests/wrapperlib/VST3/ReservedParamControllerFixture.h"

#include "basictools/stlutils/CException.h"
#include "talvor/src/controller/TalvorController.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/ParameterFlags.h"

#include <chrono>

using namespace Corvell::WrapperLib;
using namespace KeystrandTest;

namespace
{

constexpr int32_t kUndoInstrumentKey = 9301;
constexpr int32_t kSequencerKey = 22;
// The injected clock counts nanoseconds, so one millisecond is 1000000 ticks.
constexpr int64_t kMs = 1000000;

// The values are positions in the descriptor table, so their order must match the add calls in
// RegisterUndoInstruments: kCutoff is 0 for "Cutoff" and kSamplePath is 5 for "SamplePath".
// Inserting one in the middle means changing both places.
enum Index : uint32_t
{
    kCutoff,
    kMeter,
    kScope,
    kUiOnly,
    kHidden,
    kSamplePath
};

// Fills the instrument tables shared by the tests in this process. SetUp calls it before each
// test, and the static flag keeps later calls from adding the descriptors again.
void RegisterUndoInstruments()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // The table is filled only if the registration succeeded, so a refused key gets no descriptors
    // from here.
    if (RegisterInstrument(kUndoInstrumentKey))
    {
        auto& table = *FindInstrumentParamDesc(kUndoInstrumentKey);
        // The table's current size becomes the new index, which is why the call order matters. The
        // 0.5 default is the value that undoing the first edit returns to.
        auto add = [&](const char* name, uint32_t flags) {
            ParameterDescriptor& descriptor = AddVstDescriptor(table, name, static_cast<int32_t>(table.mVstParamDescriptors.size()));
            descriptor.mFlags = flags;
            descriptor.mDefaultValue = ParamValue(0.5f);
        };
        add("Cutoff", ParamFlags::kDefaultFlags);
        add("Meter", ParamFlags::kSavedInPreset | ParamFlags::kHistoryIgnoreFromProcessor);
        // With no flags at all the parameter is not saved in presets, and its edits are not
        // recorded.
        add("Scope", 0);
        add("UiOnly", ParamFlags::kSavedInPreset | ParamFlags::kHistoryIgnoreFromUI);
        // Bit 5 keeps the parameter out of the history even though it is saved in presets.
        add("Hidden", ParamFlags::kSavedInPreset | (1u << 5));
        add("SamplePath", ParamFlags::kIsAudioSamplePath);
    }
    if (RegisterInstrument(kSequencerKey))
    {
        auto& table = *FindInstrumentParamDesc(kSequencerKey);
        // SequencerEditsNameTheirStep addresses these by bare position: 0 is ArpSeq_Randomize and
        // 1 is ArpSeq_Pitch3.
        for (const char* name : { "ArpSeq_Randomize", "ArpSeq_Pitch3", "ArpSeq_GenerateSlide", "ArpSeq_Apply" })
        {
            ParameterDescriptor& descriptor = AddVstDescriptor(table, name, static_cast<int32_t>(table.mVstParamDescriptors.size()));
            descriptor.mDefaultValue = ParamValue(0.0f);
        }
    }
}

/** A bare controller on an injected clock, past the quiet time of a fresh history. */
class UndoRecordingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The instruments must be registered before LoadSlot asks for one of them.
        RegisterUndoInstruments();
        // Starts ten seconds ahead of the real clock, so that the first edit of a test is already
        // recorded.
        mNow = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
                   .count()
               + 10000 * kMs;
        RunOnMessageThread([&] {
            // The clock reads mNow at each call, so a test moves time forward just by adding to it
            // and never has to wait.
            mController->SetUndoClock([this] { return mNow; });
            mController->LoadSlot(0, kUndoInstrumentKey);
        });
    }

    /** What the edit path does: offer the change to the history, then store it. */
    void Edit(uint32_t source, uint32_t index, float value, bool force = false)
    {
        const uint32_t id = MakeVstParamId(0, index);
        // The change is offered before it is stored, as the history needs the value that is being
        // replaced. For an edit from 0.5 to 0.2, the step goes back to 0.5.
        mController->RecordParameterChange(source, id, ParamValue(value), force);
        BaseParameter* parameter = mController->FindParamInSlot(id, mController->GetSlotLookup(0));
        // A failure here leaves only Edit and not the calling test, which then goes on without the
        // value having been stored.
        ASSERT_NE(parameter, nullptr);
        parameter->SetValueAndNotify(ParamValue(value), source, false);
    }

    float Value(uint32_t index) { return mController->GetParamNormalizedValue(MakeVstParamId(0, index)); }
    int64_t Steps() { return mController->GetUndoHistory().GetTransactionCount(); }

    BareControllerHolder mController;
    int64_t mNow = 0;
};

// The gaps are 50 and 100 ms, so the last edit comes 150 ms after the first and still merges: the
// 120 ms count from the previous edit and not from the start of the step.
TEST_F(UndoRecordingTest, EditsWithin120msMergeAndUndoRestoresTheFirstValue)
{
    RunOnMessageThread([&] {
        Edit(ChangeSource::kHostSetNormalized, kCutoff, 0.2f);
        mNow += 50 * kMs;
        Edit(ChangeSource::kHostSetNormalized, kCutoff, 0.3f);
        mNow += 100 * kMs;
        Edit(ChangeSource::kHostSetNormalized, kCutoff, 0.4f);
        EXPECT_EQ(Steps(), 1);

        mNow += 500 * kMs;
        ASSERT_TRUE(mController->GetUndoHistory().Undo());
        // The merged step keeps the oldest old value, the default 0.5, and the newest new value,
        // 0.4; the 0.2 and 0.3 in between are not reachable by undo or redo.
        EXPECT_FLOAT_EQ(Value(kCutoff), 0.5f);
        mNow += 500 * kMs;
        ASSERT_TRUE(mController->GetUndoHistory().Redo());
        EXPECT_FLOAT_EQ(Value(kCutoff), 0.4f);
    });
}

TEST_F(UndoRecordingTest, EditsFurtherApartAreStepsOfTheirOwn)
{
    RunOnMessageThread([&] {
        Edit(ChangeSource::kHostSetNormalized, kCutoff, 0.2f);
        // 200 ms is past the merge window, so the next edit opens a second step and one undo goes
        // only from 0.3 back to 0.2.
        mNow += 200 * kMs;
        Edit(ChangeSource::kHostSetNormalized, kCutoff, 0.3f);
        EXPECT_EQ(Steps(), 2);
        mNow += 200 * kMs;
        ASSERT_TRUE(mController->GetUndoHistory().Undo());
        EXPECT_FLOAT_EQ(Value(kCutoff), 0.2f);
    });
}

// Both the source of a change and the parameter's flags decide, and either of them can keep an
// edit out of the history.
TEST_F(UndoRecordingTest, WhichSourcesAndParametersAreRecorded)
{
    struct Case
    {
        uint32_t mSource;
        uint32_t mIndex;
        bool mRecorded;
    };
    // The Cutoff rows vary the source on a parameter without restrictions. Meter refuses the
    // engine but accepts the host, while UiOnly refuses editor source 20 but accepts the engine.
    // Scope and Hidden are refused even from a source that Cutoff accepts.
    const Case cases[] = {
        { ChangeSource::kHost, kCutoff, false },
        { ChangeSource::kStateRestore, kCutoff, false },
        { ChangeSource::kShell, kCutoff, false },
        { ChangeSource::kEngineOutput, kCutoff, true },
        { ChangeSource::kPresetLoad, kCutoff, false },
        { ChangeSource::kHostSetNormalized, kCutoff, true },
        { ChangeSource::kMacroMapping, kCutoff, false },
        { 10, kCutoff, true },
        { 11, kCutoff, true },
        { 40, kCutoff, true },
        { ChangeSource::kEngineOutput, kMeter, false },
        { ChangeSource::kHostSetNormalized, kMeter, true },
        { 20, kUiOnly, false },
        { ChangeSource::kEngineOutput, kUiOnly, true },
        { ChangeSource::kHostSetNormalized, kScope, false },
        { ChangeSource::kHostSetNormalized, kHidden, false },
        { ChangeSource::kHostSetNormalized, kSamplePath, true },
    };
    RunOnMessageThread([&] {
        for (const Case& c : cases)
            EXPECT_EQ(mController->ShouldRecordUndo(c.mSource, MakeVstParamId(0, c.mIndex)), c.mRecorded)
                << "source " << c.mSource << " parameter " << c.mIndex;
    });
}

// The force argument overrides the source rule, which otherwise leaves shell edits unrecorded.
TEST_F(UndoRecordingTest, ForceRecordsAShellEdit)
{
    RunOnMessageThread([&] {
        Edit(ChangeSource::kShell, kCutoff, 0.1f);
        EXPECT_EQ(Steps(), 0);
        mNow += 200 * kMs;
        Edit(ChangeSource::kShell, kCutoff, 0.9f, true);
        EXPECT_EQ(Steps(), 1);
        mNow += 200 * kMs;
        // The value never recorded is still the running preset's: undo goes back to it.
        ASSERT_TRUE(mController->GetUndoHistory().Undo());
        EXPECT_FLOAT_EQ(Value(kCutoff), 0.1f);
    });
}

// The old value of a step comes from what the running preset remembers and not from the parameter
// object, which may have been changed already.
TEST_F(UndoRecordingTest, OldValueIsTheOneTheRunningPresetRemembers)
{
    RunOnMessageThread([&] {
        Edit(ChangeSource::kHostSetNormalized, kCutoff, 0.2f);
        // The object already holds the new value when the second edit is offered.
        const uint32_t id = MakeVstParamId(0, kCutoff);
        // After this store the object holds 0.7 while the remembered value is still 0.2. Reading
        // the object in the next call would give 0.7 as both old and new value, and the undo would
        // change nothing.
        mController->FindParamInSlot(id, mController->GetSlotLookup(0))->SetValueAndNotify(ParamValue(0.7f), 2, false);
        mNow += 200 * kMs;
        mController->RecordParameterChange(ChangeSource::kHostSetNormalized, id, ParamValue(0.7f), false);
        ASSERT_EQ(Steps(), 2);
        const UndoTransaction* last = mController->GetUndoHistory().GetTransaction(1);
        ASSERT_NE(last, nullptr);
        mNow += 200 * kMs;
        ASSERT_TRUE(mController->GetUndoHistory().Undo());
        EXPECT_FLOAT_EQ(Value(kCutoff), 0.2f);
    });
}

TEST_F(UndoRecordingTest, DisablingKeepsOrClearsTheHistory)
{
    RunOnMessageThread([&] {
        Edit(ChangeSource::kHostSetNormalized, kCutoff, 0.2f);
        // The first argument switches recording and the second clears the history, so this call
        // stops recording but keeps the one step.
        mController->SetUndoEnabled(false, false);
        EXPECT_EQ(Steps(), 1);
        mNow += 200 * kMs;
        Edit(ChangeSource::kHostSetNormalized, kCutoff, 0.3f);
        EXPECT_EQ(Steps(), 1);
        // Clearing works even while recording is already off.
        mController->SetUndoEnabled(false, true);
        EXPECT_EQ(Steps(), 0);
        EXPECT_FALSE(mController->IsUndoEnabled());
    });
}

TEST_F(UndoRecordingTest, SequencerEditsNameTheirStep)
{
    RunOnMessageThread([&] {
        // Replaces the instrument in slot 0, so positions 0 and 1 now mean the sequencer's
        // parameters.
        mController->LoadSlot(0, kSequencerKey);
        UndoSystem& history = mController->GetUndoHistory();
        // Writing 0.0 to the randomize trigger must not leave a name waiting, or a later unrelated
        // step would take it.
        mController->RecordParameterChange(ChangeSource::kHostSetNormalized, MakeVstParamId(0, 0), ParamValue(0.0f), false);
        EXPECT_FALSE(history.HasPendingTransactionName());
        mController->RecordParameterChange(ChangeSource::kHostSetNormalized, MakeVstParamId(0, 0), ParamValue(1.0f), false);
        EXPECT_EQ(history.GetTransactionName(history.GetCurrentState()), "Sequencer Regen");

        // The long gap keeps the engine's edits out of the regeneration step, so they get a step
        // and a name of their own.
        mNow += 500 * kMs;
        Edit(ChangeSource::kEngineOutput, 1, 0.25f);
        // The second edit falls within the merge window, and the merged step must still carry the
        // automatic name.
        mNow += 50 * kMs;
        Edit(ChangeSource::kEngineOutput, 1, 0.5f);
        EXPECT_EQ(history.GetTransactionName(history.GetCurrentState()), "Sequencer Auto-Regen");
    });
}

//==============================================================================
// A preset load as one step: an initialized controller with a preset manager.

class PresetHostController : public Corvell::Talvor::TalvorController
{
public:
    Corvell::JuceCorvellLib::IPresetManager* GetPresetManager() const override { return mPresetManager; }
    // Not owned: it points at the fixture's fake, which outlives the controller released in
    // TearDown.
    Corvell::JuceCorvellLib::IPresetManager* mPresetManager = nullptr;
};

class UndoPresetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetUpControllerResources();
        // The controller is reference counted: release in TearDown gives up this reference, so
        // nothing deletes it directly.
        mController = new PresetHostController();
        // Set before initialize so that the controller does not see a null manager while it starts
        // up.
        mController->mPresetManager = &mPresets;
        ASSERT_EQ(mController->initialize(&mHost), Steinberg::kResultOk);
        mNow = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
                   .count()
               + 10000 * kMs;
        mController->SetUndoClock([this] { return mNow; });
        // The load step takes its label from the current preset's name, which the first test looks
        // for.
        mPresets.mCurrent.mPreset.mId.mName = "Loaded";
    }
    void TearDown() override
    {
        // Terminate comes before release, because release may destroy the controller. The host and
        // the presets are fixture members and still exist at this point.
        mController->terminate();
        mController->release();
    }

    FakeHostApplication mHost;
    FakePresetManager mPresets;
    PresetHostController* mController = nullptr;
    int64_t mNow = 0;
};

// Between begin and end the history is switched off, so single writes add nothing, and the end
// adds one step for the whole load.
TEST_F(UndoPresetTest, PresetLoadIsRecordedOnceWhateverItWrites)
{
    RunOnMessageThread([&] {
        UndoSystem& history = mController->GetUndoHistory();
        const int64_t before = history.GetTransactionCount();
        mController->BeginPresetUndo(0);
        EXPECT_TRUE(mController->IsPresetUndoOpen());
        EXPECT_FALSE(history.IsEnabled());
        const uint32_t volume = MakeVstParamId(0, 0);
        for (float value : { 0.1f, 0.2f, 0.3f })
        {
            // At 200 ms apart these writes would be three separate steps if the history were
            // recording.
            mNow += 200 * kMs;
            mController->RecordParameterChange(ChangeSource::kHostSetNormalized, volume, ParamValue(value), false);
        }
        mController->EndPresetUndo();
        EXPECT_FALSE(mController->IsPresetUndoOpen());
        EXPECT_TRUE(history.IsEnabled());
        // The count taken before the load is the reference, as initialization may have left steps
        // of its own.
        ASSERT_EQ(history.GetTransactionCount(), before + 1);
        EXPECT_NE(history.GetTransactionName(history.GetCurrentState()).find("Loaded"), std::string::npos);
        EXPECT_EQ(mPresets.mWrapper.mCaptures, 1);
    });
}

TEST_F(UndoPresetTest, CaptureIsOpenedOnceAndClosedByItsEnd)
{
    RunOnMessageThread([&] {
        UndoSystem& history = mController->GetUndoHistory();
        mController->BeginPresetUndo(0);
        mController->BeginPresetUndo(1); // already open: ignored
        EXPECT_EQ(mPresets.mWrapper.mCaptures, 1);
        mController->EndPresetUndo();
        // Counted after the first end, so the check shows that a second end adds nothing.
        const int64_t steps = history.GetTransactionCount();
        mController->EndPresetUndo(); // nothing open any more
        EXPECT_EQ(history.GetTransactionCount(), steps);
    });
}

TEST_F(UndoPresetTest, DisabledUndoOpensNoCapture)
{
    RunOnMessageThread([&] {
        mController->SetUndoEnabled(false, false);
        mController->BeginPresetUndo(0);
        EXPECT_FALSE(mController->IsPresetUndoOpen());
        // The controller's undo setting and the history's own switch are separate. With undo off,
        // the begin returns before it touches the history, which therefore still reports itself as
        // enabled.
        EXPECT_TRUE(mController->GetUndoHistory().IsEnabled());
        EXPECT_EQ(mPresets.mWrapper.mCaptures, 0);
    });
}

// Opening the capture fails with an exception here, and the history must not stay switched off
// afterwards, or later edits would go unrecorded.
TEST_F(UndoPresetTest, MissingWrapperRaisesAndRecordingComesBack)
{
    RunOnMessageThread([&] {
        mPresets.mHasWrapper = false;
        EXPECT_THROW(mController->BeginPresetUndo(0), Corvell::CException);
        EXPECT_FALSE(mController->IsPresetUndoOpen());
        EXPECT_TRUE(mController->GetUndoHistory().IsEnabled());
    });
}

} // namespace
