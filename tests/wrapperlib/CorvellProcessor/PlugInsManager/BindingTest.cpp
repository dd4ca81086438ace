// Binding a slot's descriptors to a recording engine: which ids get stored, which values the
// engine hears, and the messages of the failures.

#include "tests/support/LogCapture.h"
#include "tests/wrapperlib/CorvellProcessor/PlugInsManager/ManagerTestSupport.h"
#include "wrapperlib/src/CorvellProcessor/PlugInsManager.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"
#include "wrapperlib/src/Params/ParameterFlags.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Corvell::WrapperLib;
using KeystrandTest::RecordingProcessor;

namespace
{

using Configure = std::function<void(ParameterDescriptor&)>;

// The ids have gaps, so an engine id and a position in this list differ after the first entry:
// Cutoff is at position 1 but has id 5. A test that expects 5 therefore shows that the id came
// from a lookup by name. The third number is the parameter's value count, 3 for the discrete Mode,
// which the read-back test meets again as `engineValueCount`.
const std::vector<RecordingProcessor::Parameter> kEngineParameters = {
    { 0, "Volume", 0 },
    { 5, "Cutoff", 0 },
    { 6, "Mode", 3 },
    { 7, "PresetLoading", 0 },
    { 9, "VST3_CtrlAllSoundsOff", 0 },
    { 11, "Blob", 0 },
};

// The tests share one order: declare descriptors with AddVst or AddInternal, build the manager and
// its engine with MakeManager, then call Bind or Check. What happened is then read in two places,
// the descriptors in the table, where binding writes the engine ids, and the recording engine,
// which keeps the values it was sent.
class BindingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mLog.Start({ "parameters debug", "internal debug", "process debug" });
        mKey = KeystrandTest::NextManagerInstrumentKey();
        auto* registry = InstrumentParamDescArray::GetInstance();
        registry->Add(mKey);
        mTable = &registry->Find(mKey);
        // Stored descriptors are handed out by reference: they must never move.
        mTable->mVstParamDescriptors.reserve(512);
        mTable->mInternalParamDescriptors.reserve(512);
        ASSERT_TRUE(mDescriptors.Add("./engine.so", "Engine", true));
    }
    void TearDown() override
    {
        // The manager goes while the log is still capturing, so lines written during its
        // destruction do not land outside the capture.
        mManager.reset();
        mLog.Stop();
    }

    // The reference points into the table itself, not at a copy, so a test can keep it across Bind
    // and read the engine id or the target that binding stored there.
    const ParameterDescriptor& AddVst(const std::string& name, const std::string& engineName,
                                      const Configure& configure = {})
    {
        ParameterDescriptor descriptor = MakeDescriptor(name, engineName, configure);
        // The size is read before the descriptor is added, so the index equals the position it is
        // about to take: the first gets 0, the second 1. The tests count on this when they address
        // the second one as `MakeVstParamId(0, 1)`.
        mTable->AddDescriptor(mTable->mVstParamDescriptors, std::move(descriptor),
                              static_cast<int32_t>(mTable->mVstParamDescriptors.size()));
        return mTable->mVstParamDescriptors.back();
    }

    const ParameterDescriptor& AddInternal(const std::string& name, const std::string& engineName,
                                           const Configure& configure = {})
    {
        ParameterDescriptor descriptor = MakeDescriptor(name, engineName, configure);
        // Internal descriptors are numbered from 0 in their own vector. The extra bit keeps their
        // ids apart from the VST ones: the third internal is `2 | kInternalParamIdBit`, the third
        // VST parameter plain 2.
        const auto index = static_cast<uint32_t>(mTable->mInternalParamDescriptors.size()) | kInternalParamIdBit;
        mTable->AddDescriptor(mTable->mInternalParamDescriptors, std::move(descriptor), static_cast<int32_t>(index));
        return mTable->mInternalParamDescriptors.back();
    }

    /** A manager of one slot whose live slot holds a recording engine of processor 0. */
    void MakeManager(IParametersModifier* controller, uint32_t version = 6)
    {
        // The manager is handed the address of the fixture's own processor list, so that list has
        // to outlive it. The controller may be null; the tests of default values use that.
        mManager = std::make_unique<PlugInsManager>(&mDescriptors);
        ASSERT_TRUE(mManager->Init(controller));
        mManager->SetProcessingSettings(48000.0f, 0, false);
        // The engine is created here by plain `new` and passed on through the factory. The raw
        // pointer stays valid only as long as the slot's handler does.
        mEngine = new RecordingProcessor(version, kEngineParameters);
        KeystrandTest::RecordingFactory factory(mEngine);
        PlugInSlot& slot = Slot();
        // The name "Fake" is what the expected failure messages quote as the engine's name.
        slot.mHandler = std::make_unique<PlugInHandler>("Fake", mKey, &factory);
        // This has to agree with the processor instance in MakeDescriptor. A descriptor made for
        // another processor is passed over without an error, so a mismatch would leave the
        // parameters unbound while Bind still returned true.
        slot.mProcessorId = 0;
        ASSERT_TRUE(slot.mHandler->Initialize(false));
        ASSERT_TRUE(mManager->SetUpPluginSlot(slot));
    }

    PlugInSlot& Slot() { return mManager->GetSlots()[0]; }

    // The key leads to the table filled by AddVst and AddInternal, and the slot index matches the
    // slot that Slot() returns. Both have to name the same things as MakeManager did.
    SlotParameterSet Parameters() const
    {
        SlotParameterSet parameters;
        parameters.mInstrumentKey = mKey;
        parameters.mSlotIndex = 0;
        return parameters;
    }

    bool Bind() { return mManager->BindSlotParameters(Slot(), Parameters()); }
    bool Check() { return mManager->CheckBindings(Slot(), 1, Parameters(), {}); }

    // The configure function runs last, so it can override anything set before it, including the
    // processor instance. It is tested first because calling an empty `std::function` throws.
    static ParameterDescriptor MakeDescriptor(const std::string& name, const std::string& engineName,
                                              const Configure& configure)
    {
        ParameterDescriptor descriptor;
        descriptor.mName = name;
        descriptor.mProcessorParamName = engineName;
        descriptor.mProcessorInstance = 0;
        if (configure)
            configure(descriptor);
        return descriptor;
    }

    KeystrandTest::LogCapture mLog;
    KeystrandTest::TestProcessorDescriptors mDescriptors;
    KeystrandTest::FakeParametersModifier mController;
    // Declared after the processor list and the controller it points to. Members are destroyed in
    // reverse order, so the manager would go first even without the reset in TearDown.
    std::unique_ptr<PlugInsManager> mManager;
    RecordingProcessor* mEngine = nullptr;   // owned by the slot's handler
    int32_t mKey = 0;
    InstrumentParamDesc* mTable = nullptr;
};

// Binding writes the ids and sends the first values in one pass. Volume is asked for as VST index
// 0 and goes to engine id 0, Cutoff as index 1 and goes to id 5. The second Bind succeeds without
// sending anything, so the total stays at two.
TEST_F(BindingTest, BindsEachNameAndSendsTheControllersValueOnce)
{
    const ParameterDescriptor& volume = AddVst("Volume", "Volume");
    const ParameterDescriptor& cutoff = AddVst("Cutoff", "Cutoff");
    mController.mFloats[MakeVstParamId(0, 0)] = 0.3f;
    mController.mFloats[MakeVstParamId(0, 1)] = 0.8f;
    MakeManager(&mController);

    EXPECT_TRUE(Bind()) << mLog.AllLines();
    // Engine id 0 is as good as any other.
    EXPECT_EQ(volume.mEngineParamId, 0u);
    EXPECT_EQ(cutoff.mEngineParamId, 5u);
    EXPECT_EQ(mEngine->ValuesOf(0), std::vector<float>({ 0.3f }));
    EXPECT_EQ(mEngine->ValuesOf(5), std::vector<float>({ 0.8f }));
    EXPECT_FALSE(Slot().mNeedsBinding);

    EXPECT_TRUE(Bind());
    EXPECT_EQ(mEngine->mSent.size(), 2u) << "a bound slot is not bound again";
}

// The controller's 0.9 is not passed on as it is. With three items it selects index 2, the last,
// and the engine hears the top of its own scale, 2 / (3 - 1) = 1.0.
TEST_F(BindingTest, DiscreteValueReachesTheEngineOnItsScale)
{
    AddVst("Mode", "Mode", [this](ParameterDescriptor& d) {
        d.mDiscrete = true;
        ItemList& items = mTable->CreateItemList();
        items.mItems = { "A", "B", "C" };
        d.mItemList = &items;
    });
    mController.mFloats[MakeVstParamId(0, 0)] = 0.9f;   // the third of three items
    MakeManager(&mController);

    EXPECT_TRUE(Bind());
    EXPECT_EQ(mEngine->ValuesOf(6), std::vector<float>({ 1.0f }));
}

struct FailureCase
{
    const char* label;
    // Takes the base fixture, because the case table is written without a concrete test object.
    // The functions cast down to BindingFailureTest to reach the helpers; this is valid because
    // gtest derives the class of each TEST_P from that fixture.
    std::function<void(BindingTest&)> declare;
    // The result expected from Bind. It is separate from the message, since a descriptor without
    // an engine name logs a line and binding still succeeds.
    bool bound;
    const char* message;   // empty: no error line
};

// The helpers are protected in BindingTest. Naming them again under `public` lets the free
// functions and lambdas of the case table call them.
class BindingFailureTest : public BindingTest, public ::testing::WithParamInterface<FailureCase>
{
public:
    using BindingTest::AddInternal;
    using BindingTest::AddVst;
};

TEST_P(BindingFailureTest, ReportsOrToleratesAnUnknownName)
{
    GetParam().declare(*this);
    MakeManager(&mController);

    EXPECT_EQ(Bind(), GetParam().bound) << mLog.AllLines();
    // A case with a message wants it exactly once, so a report repeated for the same descriptor
    // fails as well. A case without one wants no error line at all, which is stricter than leaving
    // out one particular text.
    if (*GetParam().message != '\0')
    {
        EXPECT_EQ(mLog.Count(GetParam().message), 1u) << mLog.AllLines();
    }
    else
    {
        EXPECT_EQ(mLog.Count("| error"), 0u) << mLog.AllLines();
    }
}

void AddUnknownInternals(BindingTest& test, int count);
void AddUnknownVsts(BindingTest& test, int count);

// The pairs 62/63 and 94/95 mark the edge of the tolerated tail. The last 62 internal and the last
// 94 VST descriptors may be unknown to the engine. With one more, `Unknown0` falls just before
// that tail and binding fails, naming it. The labels become part of the test names, so they have
// to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, BindingFailureTest,
    ::testing::Values(
        FailureCase { "UnknownVst", [](BindingTest& t) { static_cast<BindingFailureTest&>(t).AddVst("Nope", "Nope"); },
                      false, "param `Nope` not found in the engine `Fake`. Meaning VST not recognized" },
        FailureCase { "UnknownShared",
                      [](BindingTest& t) {
                          // Target 2 selects the longer message, which reports both ids. Neither
                          // is found here, hence `nullop` for one and -1 for the other.
                          static_cast<BindingFailureTest&>(t).AddVst(
                              "Shared", "Shared", [](ParameterDescriptor& d) { d.mProcessorTarget = 2; });
                      },
                      false,
                      "param `Shared` with flag `SharedByPreAndProcessor` not found in the engine `Fake`. "
                      "PreProcessorParamId is: `nullop`. ProcessorParamId is: `-1`" },
        FailureCase { "PreProcessorOnlyWithoutPreProcessor",
                      [](BindingTest& t) {
                          // The engine does know Volume, so the name is not what fails here.
                          // Target 1 alone makes Bind return false, with a message of its own.
                          static_cast<BindingFailureTest&>(t).AddVst(
                              "Pre", "Volume", [](ParameterDescriptor& d) { d.mProcessorTarget = 1; });
                      },
                      false, "could not set bindinginfo of the descriptor " },
        FailureCase { "ReservedInternals", [](BindingTest& t) { AddUnknownInternals(t, 62); }, true, "" },
        FailureCase { "InternalBeforeTheReservedOnes", [](BindingTest& t) { AddUnknownInternals(t, 63); }, false,
                      "param `Unknown0` not found in the engine `Fake`" },
        FailureCase { "ReservedVsts", [](BindingTest& t) { AddUnknownVsts(t, 94); }, true, "" },
        FailureCase { "VstBeforeTheReservedOnes", [](BindingTest& t) { AddUnknownVsts(t, 95); }, false,
                      "param `Unknown0` not found in the engine `Fake`" },
        FailureCase { "NoEngineName", [](BindingTest& t) { static_cast<BindingFailureTest&>(t).AddVst("Silent", ""); },
                      true, "the parameter Silent did not provide processor_paramname informations and can't be connected" }),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.label); });

void AddUnknownInternals(BindingTest& test, int count)
{
    for (int i = 0; i < count; ++i)
        static_cast<BindingFailureTest&>(test).AddInternal("Unknown" + std::to_string(i), "Unknown" + std::to_string(i));
}

void AddUnknownVsts(BindingTest& test, int count)
{
    for (int i = 0; i < count; ++i)
        static_cast<BindingFailureTest&>(test).AddVst("Unknown" + std::to_string(i), "Unknown" + std::to_string(i));
}

// Position decides, not the name: 62 internals are exactly the tolerated tail. Being tolerated has
// a lasting effect, as each of them is switched to the not-transmitted target and so drops out of
// later sends.
TEST_F(BindingTest, ReservedDescriptorUnknownToTheEngineIsNoLongerTransmitted)
{
    for (int i = 0; i < 62; ++i)
        AddInternal("Reserved" + std::to_string(i), "Reserved" + std::to_string(i));
    MakeManager(&mController);

    EXPECT_TRUE(Bind());
    for (const ParameterDescriptor& descriptor : mTable->mInternalParamDescriptors)
        EXPECT_EQ(descriptor.mProcessorTarget, ParamFlags::kTargetNotTransmitted) << descriptor.mName;
    EXPECT_TRUE(mEngine->mSent.empty());
}

// The engine offers this name with id 7, so a plain lookup would find it. Binding still leaves the
// descriptor without an id, and that counts as success.
TEST_F(BindingTest, PresetLoadingIsNeverBound)
{
    const ParameterDescriptor& loading = AddVst("Loading", "PresetLoading");
    MakeManager(&mController);

    EXPECT_TRUE(Bind());
    EXPECT_EQ(loading.mProcessorTarget, ParamFlags::kTargetNotTransmitted);
    EXPECT_EQ(loading.mEngineParamId, kNoParamId);
    EXPECT_TRUE(mEngine->mSent.empty());
}

// The controller would answer 0.5 for this parameter. The flag holds back only the value; the
// engine id is stored as usual, so the parameter can be used later.
TEST_F(BindingTest, IgnoredOnLoadIsBoundWithoutAValue)
{
    const ParameterDescriptor& volume =
        AddVst("Volume", "Volume", [](ParameterDescriptor& d) { d.mFlags |= ParamFlags::kIgnoreOnLoad; });
    MakeManager(&mController);

    EXPECT_TRUE(Bind());
    EXPECT_EQ(volume.mEngineParamId, 0u);
    EXPECT_TRUE(mEngine->mSent.empty());
}

// With no controller the value comes from the descriptor. Volume sets no default and 0.5 goes out,
// which is the descriptor's own initial value and not the fake controller's fallback, since that
// object is not connected here. Cutoff shows that a default set explicitly is followed.
TEST_F(BindingTest, WithoutControllerTheDescriptorsDefaultIsSent)
{
    AddVst("Volume", "Volume");
    AddVst("Cutoff", "Cutoff", [](ParameterDescriptor& d) { d.mDefaultValue = ParamValue(0.2f); });
    MakeManager(nullptr);

    EXPECT_TRUE(Bind());
    EXPECT_EQ(mEngine->ValuesOf(0), std::vector<float>({ 0.5f }));
    EXPECT_EQ(mEngine->ValuesOf(5), std::vector<float>({ 0.2f }));
}

TEST_F(BindingTest, ControllerWithoutAFloatFailsQuietly)
{
    AddVst("Volume", "Volume");
    // Without the fallback the controller has no float for any id. Bind must then report failure
    // rather than fall back to the descriptor's default as it does without a controller.
    mController.mFallbackFloat.reset();
    MakeManager(&mController);

    EXPECT_FALSE(Bind());
    EXPECT_TRUE(mEngine->mSent.empty());
    EXPECT_EQ(mLog.Count("set parameter failed"), 0u);
}

// The descriptor asks for instance 1 while the slot runs processor 0. It is skipped, not failed:
// no id is stored, nothing is sent, and Bind returns true.
TEST_F(BindingTest, DescriptorOfAnotherProcessorIsSkipped)
{
    const ParameterDescriptor& other = AddVst("Volume", "Volume", [](ParameterDescriptor& d) { d.mProcessorInstance = 1; });
    MakeManager(&mController);

    EXPECT_TRUE(Bind());
    EXPECT_EQ(other.mEngineParamId, kNoParamId);
    EXPECT_TRUE(mEngine->mSent.empty());
}

TEST_F(BindingTest, DataDefaultGoesToTheEngineAsData)
{
    const uint8_t bytes[3] = { 1, 2, 3 };
    AddInternal("Blob", "Blob", [&](ParameterDescriptor& d) { d.mDefaultValue = ParamValue(bytes, sizeof(bytes)); });
    MakeManager(nullptr);

    EXPECT_TRUE(Bind());
    ASSERT_EQ(mEngine->mSentData.size(), 1u);
    // The recorder keeps the size in place of a value: id 11 is Blob and 3.0 stands for the three
    // bytes.
    EXPECT_EQ(mEngine->mSentData[0], (RecordingProcessor::Sent { 11, 3.0f }));
}

TEST_F(BindingTest, SlotIndexPastTheSlotsIsRefused)
{
    const ParameterDescriptor& volume = AddVst("Volume", "Volume");
    MakeManager(&mController);

    // The manager has a single slot, so index 1 is the first one past the end. The descriptor
    // itself could be bound, which leaves the slot index as the only reason for the refusal.
    EXPECT_FALSE(mManager->InitBindingParamId(Slot(), MakeVstParamId(1, 0), 1, 0, volume, *mTable, Parameters()));
    EXPECT_EQ(mLog.Count("InitBindingParamId: slot id out of range: 1"), 1u);
}

//==============================================================================
TEST_F(BindingTest, CheckBindingsFramesTheValuesWithPresetLoadingAndSilencesOldNotes)
{
    AddVst("Volume", "Volume");
    AddVst("Loading", "PresetLoading");
    AddVst("VST3_CtrlAllSoundsOff", "VST3_CtrlAllSoundsOff");
    // Tells the manager which parameter announces preset loading: table 0, the fake's current one,
    // slot 0, VST index 1, which is the Loading descriptor added second.
    mController.mPresetLoadingIds[0][0] = static_cast<int32_t>(MakeVstParamId(0, 1));
    MakeManager(&mController);

    EXPECT_TRUE(Check()) << mLog.AllLines();
    const auto& sent = mEngine->mSent;
    // The order is the point: loading on (id 7), all sounds off pressed and released (id 9), the
    // values, then loading off as the very last call. Volume is only required to appear, so the
    // test does not fix how often it is sent in between.
    ASSERT_GE(sent.size(), 4u);
    EXPECT_EQ(sent[0], (RecordingProcessor::Sent { 7, 1.0f }));
    EXPECT_EQ(sent[1], (RecordingProcessor::Sent { 9, 1.0f }));
    EXPECT_EQ(sent[2], (RecordingProcessor::Sent { 9, 0.0f }));
    EXPECT_EQ(sent.back(), (RecordingProcessor::Sent { 7, 0.0f }));
    EXPECT_FALSE(mEngine->ValuesOf(0).empty());
    EXPECT_TRUE(mLog.HasLine("parameters", "notice", "[XML] Binding between vst3 and engine parameters OK"));
}

TEST_F(BindingTest, CheckBindingsSendsTheValuesOfAnAlreadyBoundSlot)
{
    AddVst("Volume", "Volume");
    MakeManager(&mController);
    ASSERT_TRUE(Bind());
    // Clears what Bind sent, so the 0.5 found below can only come from Check. Unlike a second
    // Bind, Check sends the values again to a slot that is already bound.
    mEngine->mSent.clear();

    EXPECT_TRUE(Check());
    EXPECT_EQ(mEngine->ValuesOf(0), std::vector<float>({ 0.5f }));
}

// A failed binding changes the result and the log but does not cut the check short: the engine
// still gets its one process call.
TEST_F(BindingTest, CheckBindingsReportsAFailedSlotAndStillWarmsItUp)
{
    AddVst("Nope", "Nope");
    MakeManager(&mController);

    EXPECT_FALSE(Check());
    EXPECT_TRUE(mLog.HasLine("parameters", "error", "[XML] Binding between vst3 and engine parameters FAILED for slot 0"));
    EXPECT_EQ(mEngine->mProcessCalls.size(), 1u);
}

TEST_F(BindingTest, CheckBindingsOfAnEmptySlotDoesNothing)
{
    MakeManager(&mController);
    Slot().Reset();
    EXPECT_TRUE(Check());
}

// The parameter is the version the engine reports.
class WarmUpTest : public BindingTest, public ::testing::WithParamInterface<uint32_t>
{
};

// The second check matters because the recording engine fills its inputs with 0.5 and its outputs
// with 0.25 on each call. A manager that reused its buffers without clearing them would fail on
// the silence of the second block.
TEST_P(WarmUpTest, OneSilentOfflineBlockPerCheckWhateverTheVersion)
{
    AddVst("Volume", "Volume");
    MakeManager(&mController, GetParam());

    ASSERT_TRUE(Check());
    ASSERT_TRUE(Check());
    ASSERT_EQ(mEngine->mProcessCalls.size(), 2u);
    // Older engines describe less of themselves: the call follows what the handler read.
    const Corvell::Processor::Info_V5& info = Slot().mHandler->GetInfo();
    for (const RecordingProcessor::ProcessCall& call : mEngine->mProcessCalls)
    {
        EXPECT_EQ(call.offline, 1u);
        EXPECT_EQ(call.sampleRate, 48000.0f);
        EXPECT_EQ(call.tempo, 120.0f);
        EXPECT_EQ(call.playing, 0);
        EXPECT_EQ(call.numSamples, info.mBlockSize);
        EXPECT_EQ(call.numInputs, info.mNumInputs);
        EXPECT_EQ(call.numOutputs, info.mNumOutputs);
        EXPECT_EQ(call.numFeedback, info.mNumFeedback);
        EXPECT_EQ(call.events, 0u);
        EXPECT_TRUE(call.silent);
    }
}

// The block size of 32, the one input and the one feedback channel are set by the constructor of
// RecordingProcessor. Fixed numbers complement the version test, which compares against whatever
// the handler read and would not notice a wrong reading.
TEST_F(BindingTest, WarmUpUsesTheEnginesChannelsAndBlockSize)
{
    AddVst("Volume", "Volume");
    MakeManager(&mController, 6);

    ASSERT_TRUE(Check());
    ASSERT_EQ(mEngine->mProcessCalls.size(), 1u);
    EXPECT_EQ(mEngine->mProcessCalls[0].numSamples, 32u);
    EXPECT_EQ(mEngine->mProcessCalls[0].numInputs, 1u);
    EXPECT_EQ(mEngine->mProcessCalls[0].numOutputs, 2u);
    EXPECT_EQ(mEngine->mProcessCalls[0].numFeedback, 1u);
}

INSTANTIATE_TEST_SUITE_P(Versions, WarmUpTest, ::testing::Values(1u, 6u, 8u));

// Cutoff has no value of its own in the controller, so it gets 0.5, equal to the default a
// descriptor starts with. With kind 0 that send is spared, with kind 3 it happens. Volume lacks
// the flag and is sent both times.
TEST_F(BindingTest, UnmodifiedOptimizeLoadParameterIsSentOnlyWithATransitionKind)
{
    AddVst("Volume", "Volume");
    AddVst("Cutoff", "Cutoff", [](ParameterDescriptor& d) { d.mFlags |= ParamFlags::kOptimizeLoad; });
    MakeManager(&mController);
    ASSERT_TRUE(Bind());

    for (const uint32_t kind : { 0u, 3u })
    {
        mManager->SetTransitionKind(kind);
        // The counts below are per round, so what binding or the previous round sent has to go
        // first.
        mEngine->mSent.clear();
        mManager->SendSlotParameterValues(Parameters(), *Slot().mHandler, 1, {});
        EXPECT_EQ(mEngine->ValuesOf(0).size(), 1u) << kind;
        EXPECT_EQ(mEngine->ValuesOf(5).size(), kind == 0 ? 0u : 1u) << kind;
    }
}

// Overrides are sent after the regular values, so Volume goes out as 0.5 and then 0.9. Bind has to
// run first, because it turns Loading into a parameter that is not transmitted. The look at id -1
// catches a send for a parameter that has no engine id.
TEST_F(BindingTest, OverrideOfANotTransmittedParameterIsNotSent)
{
    AddVst("Volume", "Volume");
    AddVst("Loading", "PresetLoading");
    MakeManager(&mController);
    ASSERT_TRUE(Bind());
    mController.mOverrides[0].mOverrides[0] = SlotParamOverride { MakeVstParamId(0, 0), 0.9f };
    mController.mOverrides[0].mOverrides[1] = SlotParamOverride { MakeVstParamId(0, 1), 0.9f };
    mEngine->mSent.clear();

    mManager->SendSlotParameterValues(Parameters(), *Slot().mHandler, 1, {});
    EXPECT_EQ(mEngine->ValuesOf(0), std::vector<float>({ 0.5f, 0.9f }));
    EXPECT_TRUE(mEngine->ValuesOf(-1).empty());
}

} // namespace

namespace
{

TEST_F(BindingTest, CheckBindingsBuildsTheReadBackListsTheAudioThreadFills)
{
    const auto listener = [](uint32_t flags) {
        return [flags](ParameterDescriptor& d) {
            d.mEngineListener = true;
            // Replaces the whole flag word rather than adding to it, so the saved flag alone
            // decides which of the two lists a parameter enters.
            d.mFlags = flags;
        };
    };
    AddVst("Cutoff", "Cutoff", listener(ParamFlags::kSavedInPreset));
    AddVst("Mode", "Mode", listener(0));
    MakeManager(&mController);
    ASSERT_TRUE(Check());

    const SlotParamLists& built = mManager->GetSlotParamValues().HostSide(0);
    EXPECT_EQ(built.processorId, 0);
    ASSERT_EQ(built.saved.size(), 1u);
    ASSERT_EQ(built.unsaved.size(), 1u);
    EXPECT_EQ(built.unsaved[0].engineValueCount, 3);

    // The round with `false` has to come first. It expects the 0.5 left from building the lists,
    // which holds only while no read-back has yet written an unsaved value.
    for (const bool readsUnsaved : { false, true })
    {
        mController.mReadsUnsaved[0] = readsUnsaved;
        ASSERT_TRUE(mManager->ReadBackSlotParameters(0));
        ASSERT_TRUE(mManager->GetSlotParamValues().TakeReadValues());
        // Fetched again after TakeReadValues, because the host's side may by then be the other
        // copy and the earlier reference would show the wrong one.
        const SlotParamLists& read = mManager->GetSlotParamValues().HostSide(0);
        EXPECT_FLOAT_EQ(read.saved[0].floatValue, 0.05f) << "the engine's value of id 5";
        EXPECT_FLOAT_EQ(read.unsaved[0].floatValue, readsUnsaved ? 0.06f : 0.5f) << readsUnsaved;
        // Both copies were built alike; reset the other one for the next round.
        ASSERT_TRUE(mManager->ReadBackSlotParameters(0));
        ASSERT_TRUE(mManager->GetSlotParamValues().TakeReadValues());
    }
}

} // namespace

namespace
{

// Watching goes by engine id, not by VST index: 0 is Volume and 5 is Cutoff, whose VST index is 1.
// Bind alone is enough to set it up.
TEST_F(BindingTest, TransitionTriggersAreWatchedOnceBound)
{
    AddVst("Volume", "Volume", [](ParameterDescriptor& d) { d.mTriggerTransition = true; });
    AddVst("Cutoff", "Cutoff");
    MakeManager(&mController);

    ASSERT_TRUE(Bind());
    EXPECT_TRUE(Slot().mHandler->IsWatchedParameter(0));
    EXPECT_FALSE(Slot().mHandler->IsWatchedParameter(5));
}

} // namespace
