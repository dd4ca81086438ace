// Host points sent on routes kept from earlier blocks reach the engine exactly as when every
// block resolves each queue again, whatever changes between two blocks of a run: two bridges
// over the same controller, slots and handler, one keeping routes and one not, are fed the
// same recorded points block after block.

#include "tests/wrapperlib/CorvellProcessor/ProcessDataManager/BridgeFixture.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace BridgeTest;

namespace
{
constexpr int32_t kCCController = 7;
constexpr int32_t kCCChannel = 2;
// The controller ids are laid out with a stride of 130 per channel, so channel 2 and controller 7
// give kFirstCC + 267. AssignController uses the same two constants; if they drift apart, the
// assignment and the recorded point no longer meet.
constexpr uint32_t kCCHelper = kFirstCC + kCCChannel * 130 + kCCController;
// Blocks run from 0 to 5. Blocks 0 to 2 see the starting state, 3 and 4 the first change, and 5
// the later one, so fewer than six blocks would leave mLaterChange unused.
constexpr int kBlocks = 6;

struct RecordedPoint
{
    uint32_t mId;
    double mValue;
    int32_t mOffset;
};

// The case holds functions that take the fixture, and the fixture derives from a template over the
// case, so both names have to exist before either is defined.
class KeptRoutesTest;
struct KeptRoutesCase;
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failure messages instead of the raw bytes of the struct.
void PrintTo(const KeptRoutesCase& c, std::ostream* os);

struct KeptRoutesCase
{
    // Also becomes the suffix of the test's name, so it must be unique among the cases and hold
    // only letters, digits and underscores.
    const char* mName;
    /** Before the bridges are made. */
    std::function<void(KeptRoutesTest&)> mBefore {};
    /** Between blocks 2 and 3. */
    std::function<void(KeptRoutesTest&)> mChange {};
    /** Between blocks 4 and 5, when given. */
    std::function<void(KeptRoutesTest&)> mLaterChange {};
    /** Whether the bridges learn the all-notes-off ids and size their caches at once. */
    bool mSlotKnownFromStart = true;
};

void PrintTo(const KeptRoutesCase& c, std::ostream* os)
{
    *os << c.mName;
}

class KeptRoutesTest : public BridgeFixture, public ::testing::WithParamInterface<KeptRoutesCase>
{
public:
    // The cases' changes reach the fixture's parts.
    using BridgeFixture::mFactories;
    using BridgeFixture::mHandler;
    using BridgeFixture::mHost;
    using BridgeFixture::mManager;
    using BridgeFixture::mMapping;

    // The undo steps use the handler and the parameter table, so they run first, while the fixture
    // is still whole.
    void TearDown() override
    {
        // Latest change first, so that an undo finds the state its own change left behind.
        for (auto undo = mUndo.rbegin(); undo != mUndo.rend(); ++undo)
            (*undo)();
        // Both bridges were given the address of mHost and the raw manager pointer in SetUp, so
        // they are destroyed before the fixture's own teardown runs.
        mKept.reset();
        mFresh.reset();
        BridgeFixture::TearDown();
    }

    // A reference into the singleton, not a copy: what a case changes through it outlasts the test
    // unless mUndo puts it back.
    InstrumentParamDesc& Table() { return InstrumentParamDescArray::GetInstance()->Find(kKey); }

    void Rebind(uint32_t index, uint32_t engineId)
    {
        // The second engine id is read back and passed on unchanged, so only the last argument
        // alters the binding. A failed ASSERT_TRUE leaves this helper but not the test that called
        // it.
        ASSERT_TRUE(Table().SetDescriptorPlugInsBinding(index, Table().GetDescriptor(index).mSecondEngineParamId, engineId));
    }

    /** Binds Volume to another engine id; the table is shared by the whole program. */
    void RebindVolume()
    {
        Rebind(kVolume, Standin::kRelease);
        // Binding Volume to Standin::kRelease takes an id that belongs to the blob parameter. The
        // undo therefore has two steps in this order: Volume returns to its own id, then the blob
        // gets kRelease again.
        mUndo.push_back([this] {
            Rebind(kVolume, Standin::kVolume);
            Rebind(kInternalParamIdBit | kBlob, Standin::kRelease);
        });
    }

    void StopSendingVolume()
    {
        // Copied before the call, because the undo needs the old mProcessorTarget. The lambda
        // captures the copy by value, since this local is gone by the time TearDown runs it.
        const ParameterDescriptor saved = Table().GetDescriptor(kVolume);
        ASSERT_TRUE(Table().SetShouldBeSentToEngine(kVolume));
        mUndo.push_back([this, saved] { Table().GetDescriptor(kVolume).mProcessorTarget = saved.mProcessorTarget; });
    }

    // Until this runs, the kCCHelper point of a block has no assignment. Afterwards the same point
    // drives Waveform, so a route kept from before the assignment would show up as a difference.
    void AssignController()
    {
        Corvell::JuceCorvellLib::MidiAssignmentConfig config;
        config.SetName("Routes");
        config.AddCCAssignment(kCCController, kCCChannel, static_cast<int32_t>(VstId(kWaveform)), false, false);
        mMidiConfig.AddConfig({ "Routes", false }, config, false);
        mMidiConfig.SelectConfig({ "Routes", false });
    }

    // A change made on a bridge itself, rather than on the shared host or manager, has to reach
    // both. Otherwise the outputs would differ because of the bridges' state and not because of
    // the kept routes.
    void ForBothBridges(const std::function<void(ProcessDataManager&)>& action)
    {
        action(*mKept);
        action(*mFresh);
    }

    // Passed to both bridges for every block. It does not own the handler: it points to the
    // fixture's handler or to mOtherHandler, and is null in the NoHandler case.
    PlugInHandler* mRunHandler = nullptr;
    std::unique_ptr<PlugInHandler> mOtherHandler;
    std::unique_ptr<ProcessDataManager> mKept;
    std::unique_ptr<ProcessDataManager> mFresh;
    // Steps that restore what a case changed beyond the bridges; TearDown runs them from the back.
    std::vector<std::function<void()>> mUndo;
};

/** The points of block `block`: every kind of route, with values that move from block to block. */
std::vector<RecordedPoint> PointsOfBlock(int block)
{
    // Block 5 gives a step of 0.35, so 0.55 - step ends at 0.20 and 0.5 + step at 0.85: the moving
    // values stay inside 0 to 1. Because they differ from block to block, a kept route that
    // replayed an old value would be noticed.
    const double step = 0.07 * block;
    return {
        { VstId(kVolume), 0.10 + step, 0 },          { VstId(kVolume), 0.55 - step, 17 },
        { VstId(kVolume), 0.90 - step, 40 },         { VstId(kWaveform), 0.20 + step, 3 },
        { VstId(kWaveform), 0.80 - step, 33 },       { VstId(kWaveform), 1.0, 34 },
        { VstId(kWaveformReordered), 0.0, 6 },       { VstId(kWaveformReordered), 0.5 + step, 26 },
        { VstId(kWaveformBeyond), 0.6, 9 },          { VstId(kWaveformBeyond), 0.1, 19 },
        { InternalId(kGain), 0.30 + step, 5 },       { InternalId(kGain), 0.70, 60 },
        { VstId(kReversedVolume), 0.25 + step, 11 }, { VstId(kReversedTwice), 0.4, 12 },
        { VstId(kUnlinked), 0.5, 2 },                { VstId(kUnbound), 0.5, 4 },
        { MakeVstParamId(1, kVolume), 0.35 + step, 7 }, { MakeVstParamId(1, kVolume), 0.65, 50 },
        { VstId(kAllNotesOff), 0.9, 21 },            { kCCHelper, 0.45 + step, 14 },
        { VstId(500), 0.5, 1 },
    };
}

void Fill(HostBlock& block, const std::vector<RecordedPoint>& points)
{
    for (const RecordedPoint& point : points)
        block.AddPoint(point.mId, point.mValue, point.mOffset);
}

/** One bridge's block as text: the result, every packet with its value's bits, slot 0's cache
    and what went to slot 1's queue. */
std::string RunBlock(ProcessDataManager& bridge, PlugInHandler* handler, const std::vector<RecordedPoint>& points)
{
    // Built anew on each call, so the two bridges read equal input but never share a host block or
    // its list of output events.
    HostBlock block;
    Fill(block, points);
    ProcessDataWithBuffers record;
    std::ostringstream text;
    text << (bridge.SetUpCorvellProcessData(block.mData, record, 0, handler, true) ? "ok" : "failed");
    // Values are written as their 32 bits, so the comparison is exact: 0.0 and -0.0 differ, and
    // two equal NaN patterns match.
    for (uint32_t i = 0; i < record.numParamsIn; ++i)
        text << ' ' << record.paramsIn[i].id << '@' << record.paramsIn[i].sampleOffset << '='
             << std::bit_cast<uint32_t>(record.paramsIn[i].value);
    text << " | cache";
    const auto& cache = bridge.GetValueCaches()[0];
    for (const float value : cache.mHostParams)
        text << ' ' << std::bit_cast<uint32_t>(value);
    // At most the first eight internal values are written, while the host values above are written
    // in full.
    for (size_t i = 0; i < cache.mInternalParams.size() && i < 8; ++i)
        text << ' ' << std::bit_cast<uint32_t>(cache.mInternalParams[i]);
    text << " | slot 1";
    SlotParamItem item;
    // Popping also empties the queue, so the text of the next block holds nothing left over from
    // this one.
    while (bridge.GetQueues(1).mSlotParamQueue.Pop(item))
        text << ' ' << item.globalParamId << '@' << item.sampleOffset << '=' << std::bit_cast<uint32_t>(item.normalizedValue);
    // Comes after the record has been read, since tear-down resets counts in it. Its result is not
    // part of the text.
    bridge.TearDownCorvellProcessData(record, block.mData, 0, handler, true);
    text << " | host events " << block.mOutputEvents.getEventCount();
    Corvell::Processor::ParameterPacket out;
    // The bridge's timer is stopped, so the values tear-down queued are still here to be taken.
    while (bridge.GetQueues(0).mParamOutputQueue.Pop(out))
        text << ' ' << out.id << '=' << std::bit_cast<uint32_t>(out.value);
    return text.str();
}

TEST_P(KeptRoutesTest, EveryBlockSendsWhatResolvingAgainSends)
{
    const KeptRoutesCase& c = GetParam();
    // Set before mBefore and mChange, so that a case can replace it.
    mRunHandler = mHandler;
    mHost.mServeTables = true;
    if (c.mBefore)
        c.mBefore(*this);
    const auto make = [&](bool keep) {
        auto bridge = std::make_unique<ProcessDataManager>();
        // A timer tick between two blocks would drain the output queues that RunBlock reads, at a
        // moment the test does not control.
        bridge->stopTimer();
        bridge->SetUp(&mHost, mManager.get());
        // The one setting in which the two bridges differ.
        bridge->SetKeepsRoutes(keep);
        if (c.mSlotKnownFromStart)
            bridge->OnSlotChanged(0);
        return bridge;
    };
    // Made after mBefore, so both bridges start from the state the case prepared.
    mKept = make(true);
    mFresh = make(false);

    for (int block = 0; block < kBlocks; ++block)
    {
        // By now three blocks have passed through the kept routes, so the change meets routes
        // already in use.
        if (block == 3 && c.mChange)
            c.mChange(*this);
        // Several cases restore the first state here; a route resolved in blocks 3 and 4 must then
        // not survive into block 5.
        if (block == 5 && c.mLaterChange)
            c.mLaterChange(*this);
        const std::vector<RecordedPoint> points = PointsOfBlock(block);
        // The bridge that resolves every queue again supplies the expected text. Both runs use the
        // same points and handler, with no change in between.
        const std::string fresh = RunBlock(*mFresh, mRunHandler, points);
        EXPECT_EQ(RunBlock(*mKept, mRunHandler, points), fresh) << "block " << block;
    }
}

// Designated initialisers must follow the declaration order of KeptRoutesCase: name, before,
// change, later change, slot flag.
const KeptRoutesCase kCases[] = {
    { .mName = "NothingChanges" },
    { .mName = "SlotInstrumentLeaves", .mChange = [](KeptRoutesTest& t) { t.mHost.mSlotKeys[0] = 9999; } },
    { .mName = "SlotInstrumentLeavesAndComesBack",
      .mChange = [](KeptRoutesTest& t) { t.mHost.mSlotKeys[0] = 0; },
      .mLaterChange = [](KeptRoutesTest& t) { t.mHost.mSlotKeys[0] = kKey; } },
    { .mName = "OtherSlotGetsAnInstrument", .mChange = [](KeptRoutesTest& t) { t.mHost.mSlotKeys[1] = kKey; } },
    { .mName = "ControllerStopsGivingTables", .mChange = [](KeptRoutesTest& t) { t.mHost.mServeTables = false; } },
    { .mName = "ParameterBoundToAnotherEngineId", .mChange = [](KeptRoutesTest& t) { t.RebindVolume(); } },
    { .mName = "ParameterNoLongerSent", .mChange = [](KeptRoutesTest& t) { t.StopSendingVolume(); } },
    { .mName = "HandlerTerminated",
      .mChange =
          [](KeptRoutesTest& t) {
              ASSERT_TRUE(t.mHandler->Terminate());
              // The handler is initialised again during TearDown, before the fixture's own
              // teardown gets it.
              t.mUndo.push_back([&t] { ASSERT_TRUE(t.mHandler->Initialize(false)); });
          } },
    { .mName = "HandlerInitialisedAgain",
      .mChange =
          [](KeptRoutesTest& t) {
              // The handler object keeps its address through this, so comparing handler pointers
              // alone would not reveal the change.
              ASSERT_TRUE(t.mHandler->Terminate());
              ASSERT_TRUE(t.mHandler->Initialize(false));
              ASSERT_TRUE(t.mHandler->SetUpProcessing({ 48000.0f }));
          } },
    { .mName = "AnotherHandler",
      .mChange =
          [](KeptRoutesTest& t) {
              // Built for the same instrument key, so the handler changes while the slot's
              // instrument stays the same. The fixture owns it, which keeps mRunHandler valid
              // through the remaining blocks.
              t.mOtherHandler = std::make_unique<PlugInHandler>("Other", kKey, t.mFactories.second.get());
              t.mRunHandler = t.mOtherHandler.get();
          },
      .mLaterChange = [](KeptRoutesTest& t) { t.mRunHandler = t.mHandler; } },
    { .mName = "NoHandler", .mChange = [](KeptRoutesTest& t) { t.mRunHandler = nullptr; } },
    { .mName = "SlotProcessorIdChanges",
      .mChange = [](KeptRoutesTest& t) { t.mManager->GetSlots()[0].mProcessorId = 5; },
      .mLaterChange = [](KeptRoutesTest& t) { t.mManager->GetSlots()[0].mProcessorId = 0; } },
    { .mName = "MappingsChange", .mChange = [](KeptRoutesTest& t) { t.mMapping.SetProcessCachesStale(); } },
    { .mName = "MappingManagerGoes", .mChange = [](KeptRoutesTest& t) { t.mHost.mMapping = nullptr; } },
    { .mName = "BecomesMacroSource",
      .mChange =
          [](KeptRoutesTest& t) {
              // From block 3 on, a Volume point also moves Waveform. Clearing the source alone
              // ends this, as a target without a source has no effect.
              t.mHost.mMacroSource = VstId(kVolume);
              t.mHost.mMacroTarget = VstId(kWaveform);
          },
      .mLaterChange = [](KeptRoutesTest& t) { t.mHost.mMacroSource.reset(); } },
    { .mName = "AssignModeTurnsOn",
      .mBefore =
          [](KeptRoutesTest& t) {
              t.mHost.mMacroSource = VstId(kVolume);
              t.mHost.mMacroTarget = VstId(kWaveform);
          },
      .mChange = [](KeptRoutesTest& t) { t.mMapping.SetAssignMode(0, true); },
      .mLaterChange = [](KeptRoutesTest& t) { t.mMapping.SetAssignMode(0, false); } },
    { .mName = "AssignModeTurnsOff",
      .mBefore =
          [](KeptRoutesTest& t) {
              t.mHost.mMacroSource = VstId(kVolume);
              t.mHost.mMacroTarget = VstId(kWaveform);
              // The blocks run on slot 0 while slot 1 assigns: assign mode on another slot holds
              // back the macro redirection too.
              t.mMapping.SetAssignMode(1, true);
          },
      .mChange = [](KeptRoutesTest& t) { t.mMapping.SetAssignMode(1, false); } },
    { .mName = "ControllerAssigned", .mChange = [](KeptRoutesTest& t) { t.AssignController(); } },
    { .mName = "LearnStarts",
      .mBefore = [](KeptRoutesTest& t) { t.AssignController(); },
      .mChange = [](KeptRoutesTest& t) { t.mHost.mLearnActive = true; },
      .mLaterChange = [](KeptRoutesTest& t) { t.mHost.mLearnActive = false; } },
    { .mName = "AllNotesOffIdsLearnt",
      .mChange = [](KeptRoutesTest& t) { t.ForBothBridges([](ProcessDataManager& b) { b.OnSlotChanged(0); }); },
      .mSlotKnownFromStart = false },
    { .mName = "SlotChangedWithNothingNew",
      .mChange = [](KeptRoutesTest& t) { t.ForBothBridges([](ProcessDataManager& b) { b.OnSlotChanged(0); }); } },
};

INSTANTIATE_TEST_SUITE_P(Changes, KeptRoutesTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<KeptRoutesCase>& info) { return std::string(info.param.mName); });
} // namespace
