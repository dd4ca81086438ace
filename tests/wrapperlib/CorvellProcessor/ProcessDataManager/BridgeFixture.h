/*
 * Sets up what a bridge test needs and offers it through a gtest fixture. EnsureMainTable fills
 * the process-wide descriptor table; the fake host answers the bridge's queries from that table
 * and from public fields a test may change, and records what the bridge sends back. BridgeFixture
 * loads the engine, puts its handler in slot 0 and builds a bridge over host and slots. A test
 * then fills a HostBlock with points and notes, passes it to RunSetUp and reads the packets with
 * ParamsIn. The bridge is given raw pointers to host and manager, so it has to be destroyed before
 * them.
 */
#pragma once

// A fake controller, a small instrument table for key 82 and the stand-in engine in live slot 0:
// enough to run the bridge's audio and message sides without a real controller.

#include "jucecorvelllib/src/Midi/MidiConfigManager.h"
#include "platform/engine/standin/StandinParameters.h"
#include "platform/vst3/EventList.h"
#include "platform/vst3/ParameterChanges.h"
#include "wrapperlib/src/CorvellProcessor/IEngineHost.h"
#include "wrapperlib/src/CorvellProcessor/PlugInHandler.h"
#include "wrapperlib/src/CorvellProcessor/PlugInsManager.h"
#include "wrapperlib/src/CorvellProcessor/ProcessDataManager.h"
#include "wrapperlib/src/Macros/ParamMappingMgr.h"
#include "wrapperlib/src/Midi/OutputMidiManager.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"
#include "wrapperlib/src/Params/ParameterFlags.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstevents.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace BridgeTest
{

using namespace Corvell::WrapperLib;
namespace Standin = Corvell::Processor::Standin;

inline constexpr int32_t kKey = 82;
// Far above the nine vst descriptors of the table, so a lookup of plain index 1000 in the fake
// host falls through to mFallback.
inline constexpr uint32_t kFirstCC = 1000;        // helper index; no helper descriptors needed
inline constexpr uint32_t kPreProcessorId = 77;

// Local indexes of the table.
inline constexpr uint32_t kVolume = 0;             // vst, engine kVolume
inline constexpr uint32_t kAllNotesOff = 1;        // vst "VST3_CtrlAllNotesOff", engine kAllNotesOff
inline constexpr uint32_t kReversedVolume = 2;     // vst, not transmitted, reverses into Volume
inline constexpr uint32_t kReversedTwice = 3;      // vst, not transmitted, reverses into kReversedVolume
inline constexpr uint32_t kUnbound = 4;            // vst, bound to an id the engine does not have
inline constexpr uint32_t kUnlinked = 5;           // vst, not transmitted, no linked parameter
inline constexpr uint32_t kWaveform = 6;           // vst, discrete, three items, engine kWaveform (three steps)
inline constexpr uint32_t kWaveformReordered = 7;  // vst, discrete, items give engine steps 2, 0, 1
inline constexpr uint32_t kWaveformBeyond = 8;     // vst, discrete, its second item gives step 5 of three
inline constexpr uint32_t kMidiChannel = 0;        // internal, not transmitted
inline constexpr uint32_t kGain = 1;               // internal, engine kAttack + pre-processor id
inline constexpr uint32_t kBlob = 2;               // internal data of 8 bytes, engine kRelease
inline constexpr uint32_t kBlobVariable = 3;       // internal data, variable size, engine kGuiVisible
inline constexpr uint32_t kLosable = 4;            // internal data, may be lost, engine kPolyBudget
inline constexpr uint32_t kKeyboardNote1 = 5;      // internal, 128 not-transmitted notes

// Both helpers build global ids for slot 0 only; a test that wants another slot calls
// MakeVstParamId with that slot itself.
inline uint32_t VstId(uint32_t index) { return MakeVstParamId(0, index); }
inline uint32_t InternalId(uint32_t index) { return MakeInternalParamId(0, index); }

/** Builds the table of key 82 once per process. */
inline void EnsureMainTable()
{
    auto* registry = InstrumentParamDescArray::GetInstance();
    registry->Add(kKey);
    InstrumentParamDesc& table = registry->Find(kKey);
    // A later call in the same process stops here. Without this check each fixture's SetUp would
    // append the descriptors again, and the k... indexes would still name only the first set.
    if (!table.mVstParamDescriptors.empty())
        return;
    // Nine vst and 133 internal descriptors (5 plus 128 notes) fit into these capacities, so
    // growing the lists does not move descriptors already stored.
    table.mVstParamDescriptors.reserve(16);
    table.mInternalParamDescriptors.reserve(256);

    // Appends one descriptor and, for a non-negative engine id, binds it to that engine parameter.
    // The position in its list becomes the local index, so the order of the calls below has to
    // match the index constants at the top of the file.
    const auto add = [&](bool internal, const std::string& name, int32_t engineId,
                         const std::function<void(ParameterDescriptor&)>& configure) {
        ParameterDescriptor d;
        d.mName = name;
        // Set before configure runs, so that notTransmitted can replace it with -1.
        d.mProcessorInstance = 0;
        if (configure)
            configure(d);
        auto& list = internal ? table.mInternalParamDescriptors : table.mVstParamDescriptors;
        // Taken before the descriptor is added, when the list size equals the new position. Gain,
        // the second internal entry, gets 1 | kInternalParamIdBit; Volume gets plain 0.
        const auto index = static_cast<uint32_t>(list.size()) | (internal ? kInternalParamIdBit : 0u);
        table.AddDescriptor(list, d, static_cast<int32_t>(index));
        if (engineId >= 0)
        {
            // Read back from the descriptor just stored, because configure may have set it: Gain
            // passes 77 here, while a descriptor whose configure leaves the field alone passes its
            // default.
            std::optional<uint32_t> second = list.back().mSecondEngineParamId;
            table.SetDescriptorPlugInsBinding(index, second, static_cast<uint32_t>(engineId));
        }
    };
    // Goes together with engine id -1 in the calls below: the descriptor has no target in the
    // engine and add makes no binding for it.
    const auto notTransmitted = [](ParameterDescriptor& d) {
        d.mProcessorTarget = ParamFlags::kTargetNotTransmitted;
        d.mProcessorInstance = -1;
    };
    // Returns a configure callback that gives the descriptor a default value of the given number
    // of zero bytes. The size is captured by value, so the callback can outlive this call.
    const auto data = [](size_t size) {
        return [size](ParameterDescriptor& d) {
            std::vector<uint8_t> bytes(size, 0);
            d.mDefaultValue = ParamValue(bytes.data(), bytes.size());
        };
    };

    // The position of each call is its index: a new vst entry goes after the last one, with its
    // own constant, or the constants that follow point at the wrong descriptors.
    add(false, "Volume", Standin::kVolume, {});
    add(false, "VST3_CtrlAllNotesOff", Standin::kAllNotesOff, {});
    add(false, "Reversed Volume", -1, [&](ParameterDescriptor& d) {
        notTransmitted(d);
        // The link is a full global id in slot 0, not a local index.
        d.mMasterParam = static_cast<int32_t>(VstId(kVolume));
    });
    add(false, "Reversed Twice", -1, [&](ParameterDescriptor& d) {
        notTransmitted(d);
        // Points at the reversed parameter rather than at Volume, which makes a chain of two
        // links: Reversed Twice to Reversed Volume to Volume.
        d.mMasterParam = static_cast<int32_t>(VstId(kReversedVolume));
    });
    // 4321 is not negative, so add does make a binding, unlike for Unlinked below, which passes
    // -1.
    add(false, "Unbound", 4321, {});
    add(false, "Unlinked", -1, notTransmitted);
    // Item lists belong to the table, which lives as long as the process.
    const auto discrete = [](std::vector<int32_t> processorValues) {
        // Each list is held by its own unique_ptr because descriptors keep raw pointers to it: the
        // vector may reallocate when the next list is added, but the lists themselves stay where
        // they are.
        static std::vector<std::unique_ptr<ItemList>> lists;
        auto& list = *lists.emplace_back(std::make_unique<ItemList>());
        // An empty argument means three items with the values 0, 1, 2, marked automatic. Otherwise
        // there is one item per value, so { 0, 5 } gives two items.
        list.mItems.assign(processorValues.empty() ? 3 : processorValues.size(), "item");
        list.mAutomaticValues = processorValues.empty();
        list.mProcessorValues = processorValues.empty() ? std::vector<int32_t> { 0, 1, 2 } : processorValues;
        return [&list](ParameterDescriptor& d) {
            d.mDiscrete = true;
            d.mItemList = &list;
        };
    };
    add(false, "Waveform", Standin::kWaveform, discrete({}));
    // Item 0 stands for engine step 2, item 1 for step 0 and item 2 for step 1, so a mix-up of
    // item index and engine step shows in the result.
    add(false, "Waveform Reordered", Standin::kWaveform, discrete({ 2, 0, 1 }));
    add(false, "Waveform Beyond", Standin::kWaveform, discrete({ 0, 5 }));
    add(true, "MIDI Channel", -1, notTransmitted);
    // The only entry with a second engine id; add hands it on to the binding together with
    // kAttack.
    add(true, "Gain", Standin::kAttack, [](ParameterDescriptor& d) { d.mSecondEngineParamId = kPreProcessorId; });
    add(true, "Blob", Standin::kRelease, data(8));
    // Takes the same 8-byte default as Blob and adds the flag to those already set, so the two
    // differ only in the variable size and the engine parameter.
    add(true, "BlobVariable", Standin::kGuiVisible, [&](ParameterDescriptor& d) {
        data(8)(d);
        d.mFlags |= ParamFlags::kVariableSize;
    });
    add(true, "Losable", Standin::kPolyBudget, [&](ParameterDescriptor& d) {
        data(8)(d);
        d.mCanLoseMessageFromProcessor = true;
    });
    // The notes follow the five internal entries above and take indexes 5 to 132, which is why
    // kKeyboardNote1 is 5. An internal entry added before this loop shifts them all.
    for (int note = 0; note < 128; ++note)
        add(true, "KeyboardNote" + std::to_string(note + 1), -1, notTransmitted);
    table.mFirstMIDIHelper = kFirstCC;
}

//==============================================================================
class FakeEngineHost : public IEngineHost
{
public:
    const ParameterDescriptor& GetEngineParamDescriptor(uint32_t globalId) const noexcept override
    {
        // Finds the instrument through the slot coded in the id and passes on to the overload
        // below. A slot beyond the four known ones is looked up with key 0.
        const uint32_t slot = GetSlotFromParamId(globalId);
        return GetEngineParamDescriptor(globalId, slot < mSlotKeys.size() ? mSlotKeys[slot] : 0);
    }

    const ParameterDescriptor& GetEngineParamDescriptor(uint32_t globalId, int32_t instrumentKey) const noexcept override
    {
        // Returns a reference either into the process-wide table or to mFallback, so the result
        // stays valid as long as this host does. An unknown instrument and an index past the end
        // of its list both give mFallback.
        const InstrumentParamDesc* table = FindInstrumentParamDesc(instrumentKey);
        if (table == nullptr)
            return mFallback;
        const uint32_t index = GetIndexInSlot(globalId);
        const auto& list = IsInternalParamId(index) ? table->mInternalParamDescriptors : table->mVstParamDescriptors;
        // The bit selects the list and is then removed to get the position: InternalId(kGain)
        // becomes position 1 of the internal list.
        const uint32_t plain = index & ~kInternalParamIdBit;
        return plain < list.size() ? list[plain] : mFallback;
    }

    const InstrumentParamDesc* FindDescriptorTable(int32_t instrumentKey) const noexcept override
    {
        // With mServeTables off the answer is null even for a known key, which leaves the bridge
        // to ask for descriptors one at a time. DescriptorTablesTest runs the same blocks both
        // ways and compares them.
        return mServeTables ? FindInstrumentParamDesc(instrumentKey) : nullptr;
    }
    bool IsAudioProcessingRunning() const noexcept override { return mProcessing; }
    int32_t GetSlotInstrumentKey(uint32_t slot) const noexcept override
    {
        return slot < mSlotKeys.size() ? mSlotKeys[slot] : 0;
    }
    std::optional<int32_t> GetSlotLoadingInstrumentKey(uint32_t) const noexcept override { return mLoadingKey; }
    std::optional<uint32_t> GetSlotReservedParamId(uint32_t index, uint32_t slot) const noexcept override
    {
        // Only the first keyboard note of slot 0 is answered here; the other reserved indexes and
        // slots get nullopt.
        if (index == kReservedKeyboardNote1 && slot == 0)
            return InternalId(kKeyboardNote1);
        return std::nullopt;
    }
    std::optional<uint32_t> GetSlotReservedInternalParamId(uint32_t index, uint32_t slot) const noexcept override
    {
        // Clearing mHasMidiChannel lets a test act as an instrument without a MIDI channel
        // parameter.
        if (index == kReservedInternalMidiChannel && slot == 0 && mHasMidiChannel)
            return InternalId(kMidiChannel);
        return std::nullopt;
    }
    bool IsMappingSource(uint32_t globalId) const noexcept override { return mMacroSource == globalId; }
    std::optional<MacroRedirect> GetMacroRedirect(uint32_t globalId, float value) const noexcept override
    {
        // Both source and target have to be set. An empty mMacroSource compares unequal to any id,
        // so by default nothing is redirected. With both set, a source value of 0.3 goes to the
        // target as 0.7.
        if (mMacroSource != globalId || !mMacroTarget)
            return std::nullopt;
        return MacroRedirect { *mMacroTarget, 1.0f - value };
    }
    // Host and internal values come from the one map mValues, keyed by global id; an id without an
    // entry gives nullopt rather than zero.
    std::optional<float> GetCurrentHostParamValue(uint32_t globalId) const noexcept override { return Value(globalId); }
    std::optional<float> GetCurrentInternalParamValue(uint32_t globalId) const noexcept override { return Value(globalId); }

    void SetParamFromProcessor(uint32_t globalId, const ParamValue& value) override
    {
        // Recorded before the callback runs, so the callback already finds the new entry at the
        // end of mFromProcessor.
        mFromProcessor.emplace_back(globalId, value);
        if (mOnParamFromProcessor)
            mOnParamFromProcessor();
    }
    void UpdateFromReadBack() override { ++mReadBackUpdates; }

    ParamMappingMgr* GetParamMappingMgr() const noexcept override { return mMapping; }
    Corvell::JuceCorvellLib::MidiConfigManager* GetMidiConfigManager() const noexcept override { return mMidiConfig; }
    OutputMidiManager* GetOutputMidiManager() const noexcept override { return mOutput; }
    bool IsMidiLearnActive() const noexcept override { return mLearnActive; }
    bool IsParamBeingEdited(uint32_t, uint32_t) const noexcept override { return false; }
    std::atomic<uint8_t>& GetTransportRunningMark() noexcept override { return mTransport; }
    // The mask keeps the index inside the two tables: 2 gives table 0 and 3 gives table 1.
    CCTakeoverTable& GetCCTakeoverTable(uint32_t table) noexcept override { return mTables[table & 1u]; }

    std::optional<float> Value(uint32_t globalId) const noexcept
    {
        const auto found = mValues.find(globalId);
        return found != mValues.end() ? std::optional<float>(found->second) : std::nullopt;
    }

    // Instrument key per slot, with 0 for the slots left empty. Change it before building a bridge
    // that should start from the new arrangement.
    std::array<int32_t, 4> mSlotKeys { kKey, 0, 0, 0 };
    bool mProcessing = true;
    /** Whether the bridge may look descriptors up in the tables rather than ask each time. */
    bool mServeTables = false;
    bool mHasMidiChannel = true;
    std::optional<int32_t> mLoadingKey;
    std::map<uint32_t, float> mValues;
    std::vector<std::pair<uint32_t, ParamValue>> mFromProcessor;
    std::function<void()> mOnParamFromProcessor;
    int mReadBackUpdates = 0;
    // Not owned, like the other raw pointers of this class; BridgeFixture::SetUp points them at
    // its own members.
    ParamMappingMgr* mMapping = nullptr;
    /** A macro source, whose values also go, reversed, to the macro target. */
    std::optional<uint32_t> mMacroSource;
    std::optional<uint32_t> mMacroTarget;
    Corvell::JuceCorvellLib::MidiConfigManager* mMidiConfig = nullptr;
    bool mLearnActive = false;
    OutputMidiManager* mOutput = nullptr;
    std::atomic<uint8_t> mTransport { 0 };
    std::array<CCTakeoverTable, 2> mTables {};
    ParameterDescriptor mFallback;
};

//==============================================================================
/** One host block: a stereo output bus, input and output event lists and parameter changes. */
struct HostBlock
{
    // mData and mOutputBus point into this object's own members, so a block has to stay where it
    // was built: a copy would still refer to the original's buffers and lists.
    explicit HostBlock(int32_t samples = 64)
        : mChannels { std::vector<float>(static_cast<size_t>(samples)), std::vector<float>(static_cast<size_t>(samples)) }
    {
        mPointers = { mChannels[0].data(), mChannels[1].data() };
        mOutputBus.numChannels = 2;
        mOutputBus.channelBuffers32 = mPointers.data();
        mData.numSamples = samples;
        mData.numOutputs = 1;
        mData.outputs = &mOutputBus;
        mData.inputEvents = &mInputEvents;
        mData.outputEvents = &mOutputEvents;
        mData.inputParameterChanges = &mChanges;
    }

    void AddPoint(uint32_t id, double value, int32_t offset = 0)
    {
        Steinberg::int32 queueIndex = 0;
        Steinberg::int32 pointIndex = 0;
        // If no queue is returned the point is dropped without a message. Points should be added
        // in rising offset order, as VST 3 expects within a queue.
        if (auto* queue = mChanges.addParameterData(id, queueIndex))
            queue->addPoint(offset, value, pointIndex);
    }

    void AddNoteOn(int16_t channel, int16_t pitch, float velocity, int32_t offset = 0)
    {
        // Value-initialised so that the fields not set below, such as the bus index, are zero.
        Steinberg::Vst::Event event {};
        event.type = Steinberg::Vst::Event::kNoteOnEvent;
        event.sampleOffset = offset;
        event.noteOn.channel = channel;
        event.noteOn.pitch = pitch;
        event.noteOn.velocity = velocity;
        // In VST 3, -1 says that the host gives no note id, so the note is identified by channel
        // and pitch.
        event.noteOn.noteId = -1;
        mInputEvents.addEvent(event);
    }

    std::array<std::vector<float>, 2> mChannels;
    std::array<float*, 2> mPointers {};
    Steinberg::Vst::AudioBusBuffers mOutputBus {};
    Steinberg::Vst::EventList mInputEvents { 2048 };
    Steinberg::Vst::EventList mOutputEvents { 2048 };
    Steinberg::Vst::ParameterChanges mChanges { 64, 16 };
    Steinberg::Vst::ProcessData mData {};
};

//==============================================================================
class BridgeFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The table comes first, since the handler and the bridge below are set up for its key.
        EnsureMainTable();
        mFactories = PlugInHandler::LoadProcessorFactories(mLibrary, KEYSTRAND_STANDIN_ENGINE);
        ASSERT_TRUE(mFactories.second);
        auto handler = std::make_unique<PlugInHandler>("Piano", kKey, mFactories.second.get());
        ASSERT_TRUE(handler->Initialize(false));
        ASSERT_TRUE(handler->SetUpProcessing({ 48000.0f }));
        // The raw pointer is taken before the handler moves into the slot list, which owns it from
        // then on; mHandler is valid until TearDown clears the slots.
        mHandler = handler.get();
        mManager = std::make_unique<PlugInsManager>();
        mManager->GetSlots().emplace_back(0, std::move(handler));

        // The host's pointers are filled in before MakeBridge, so the bridge never meets a host
        // without them during its own set-up.
        mHost.mMidiConfig = &mMidiConfig;
        mHost.mMapping = &mMapping;
        mHost.mOutput = &mOutputMidi;
        mRecord = std::make_unique<ProcessDataWithBuffers>();
        mBridge = MakeBridge();
    }

    /** A bridge over this fixture's host and slots, set up for slot 0. */
    std::unique_ptr<ProcessDataManager> MakeBridge()
    {
        auto bridge = std::make_unique<ProcessDataManager>();
        // Tests run the timer's work themselves.
        bridge->stopTimer();
        bridge->SetUp(&mHost, mManager.get());
        // Comes after SetUp, which gives the bridge the host and the slots it needs to handle the
        // change.
        bridge->OnSlotChanged(0);
        return bridge;
    }

    void TearDown() override
    {
        // The bridge goes first because it was given pointers to the manager and the host.
        mBridge.reset();
        // gtest calls TearDown even after a failed ASSERT in SetUp, when the manager may not exist
        // yet.
        if (mManager)
            mManager->GetSlots().clear();
        mManager.reset();
    }

    /** Fills the record for one block of slot 0 with parameters and MIDI. */
    bool RunSetUp(HostBlock& block, int32_t* routingState = nullptr)
    {
        // Both calls fill the same record, parameters before MIDI, and only the first one's result
        // is returned. The record is not replaced here; a test that wants a fresh one for each
        // block assigns mRecord first.
        const bool result = mBridge->SetUpCorvellProcessData(block.mData, *mRecord, 0, mHandler, true);
        mBridge->SetUpMidi(block.mData, *mRecord, 0, mHandler, routingState);
        return result;
    }

    std::vector<Corvell::Processor::ParameterPacket> ParamsIn() const
    {
        // Copies the first numParamsIn packets, so the result stays usable when the record is
        // filled again or replaced.
        return { mRecord->paramsIn, mRecord->paramsIn + mRecord->numParamsIn };
    }

    // Members are destroyed in reverse order, so the library and the factories, declared first,
    // outlive the manager and the handlers made from them.
    Corvell::DynamicLibrary mLibrary;
    ProcessorFactoryPair mFactories;
    std::unique_ptr<PlugInsManager> mManager;
    PlugInHandler* mHandler = nullptr;
    FakeEngineHost mHost;
    Corvell::JuceCorvellLib::MidiConfigManager mMidiConfig;
    ParamMappingMgr mMapping;
    OutputMidiManager mOutputMidi { nullptr, nullptr, OutputMidiManager::SenderThread::kNone };
    std::unique_ptr<ProcessDataWithBuffers> mRecord;
    std::unique_ptr<ProcessDataManager> mBridge;
};

} // namespace BridgeTest
