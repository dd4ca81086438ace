#pragma once

#include "platform/engine/ProcessorInterface.h"
#include "platform/engine/standin/StandinParameters.h"
#include "platform/engine/standin/StandinSynth.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace Corvell::Processor::Standin
{

/** The stand-in engine's processor for one interface version: it answers every call the shell
    makes and plays StandinSynth.

    Parameter values arrive through SetParameterValue, from any thread; they are kept in atomics
    and applied at the start of the next block. MIDI arrives either through SendMidiEvent before
    a block (the shell's re-blocking does this) or, when none was sent, in the record's midiIn:
    the two never add up, since the shell sends the same events both ways. */
class StandinProcessor final : public IProcessor
{
public:
    explicit StandinProcessor (uint32_t version);

    const Info& GetInfo() override { return mInfo; }
    bool Process (EngineProcessData& data) override { return ProcessIfVersion (data, 0, 1); }
    bool SetUpProcessing (const ProcessSetup& setup) override;
    bool Init (IProcessorHandler* handler, void* rebufferizer, int32_t parameterIdOffset) override;
    bool Terminate() override;
    bool GetParameterValue (int32_t id, float& value) override;
    bool SetParameterValue (int32_t id, float value) override;
    bool GetData (int32_t id, void* buffer, uint32_t& size) override;
    bool SetData (int32_t id, const void* data, uint32_t size) override;
    bool GetParameterInfo (uint32_t index, int32_t& id, ParameterInfo& info) override;
    void Destroy() noexcept override { delete this; }
    bool ProcessV2 (EngineProcessData& data) override { return ProcessIfVersion (data, 2, 2); }
    bool SendMidiEvent (const MIDIPacket& event) override;
    bool GetOutputParameters (ParameterPacket*& list, uint32_t& count) override;
    bool GetOutputData (DataMessage*& list, uint32_t& count) override;
    bool GetOutputMidi (MIDIPacket*& list, uint32_t& count) override;
    uint32_t GetBlockSize (float sampleRate) override;
    bool ProcessV3 (EngineProcessData& data) override { return ProcessIfVersion (data, 3, 3); }
    bool ProcessV4 (EngineProcessData& data) override { return ProcessIfVersion (data, 4, 5); }
    bool ProcessV6 (EngineProcessData& data) override { return ProcessIfVersion (data, 6, 7); }
    bool OnEnterCache() override;
    bool OnLeaveCache() override;
    const Info_V5* GetInfoV5() override;
    bool IsLoading() override { return false; }
    bool ProcessV8 (EngineProcessData& data) override { return ProcessIfVersion (data, 8, 8); }

    static constexpr uint32_t kNumOutputs = 2;
    static constexpr uint32_t kEngineBlockSize = 64;
    static constexpr uint32_t kMaxPendingMidi = 1024;

private:
    ~StandinProcessor() = default;

    bool ProcessIfVersion (EngineProcessData& data, uint32_t lowest, uint32_t highest) noexcept;
    bool Render (EngineProcessData& data) noexcept;
    void ApplyParameterChanges() noexcept;
    void RenderInto (EngineProcessData& data, uint32_t start, uint32_t end) noexcept;
    void LogToHost (const char* text, int32_t type) noexcept;

    // The editor keyboard's key parameters: played when written, published for MIDI notes.
    static bool GetKeyParameterInfo (int32_t id, ParameterInfo& info) noexcept;
    void PlayKeyParameters() noexcept;
    void ShowKeyOfMidi (const MIDIPacket& packet, uint32_t at) noexcept;
    void GetKeyOutputs (ParameterPacket*& list, uint32_t& count) noexcept;

    // The output meter: the peak of each block, published with the other outputs.
    static bool GetOutputLevelInfo (int32_t id, ParameterInfo& info) noexcept;
    void MeasureOutputLevel (const float* samples, uint32_t count) noexcept;
    void GetOutputLevel (ParameterPacket*& list, uint32_t& count) noexcept;

    Info mInfo;
    Info_V5 mInfoV5;
    IProcessorHandler* mHandler = nullptr;
    bool mInitialized = false;

    std::array<std::atomic<float>, kParameterCount> mValues;
    std::array<float, kParameterCount> mApplied {};
    std::atomic<uint32_t> mAllNotesOffRequests { 0 };
    std::atomic<uint32_t> mAllSoundsOffRequests { 0 };
    uint32_t mAllNotesOffSeen = 0;
    uint32_t mAllSoundsOffSeen = 0;

    std::array<MIDIPacket, kMaxPendingMidi> mPendingMidi {};
    uint32_t mNumPendingMidi = 0;

    std::array<float, 256> mMix {};
    StandinSynth mSynth;

    // Empty output lists, owned here as the interface asks.
    std::array<ParameterPacket, 1> mNoParameters {};
    std::array<DataMessage, 1> mNoMessages {};
    std::array<MIDIPacket, 1> mNoMidi {};
    uint32_t mNumKeyOutputs = 0;
    float mBlockPeak = 0.0f;
    bool mHasBlockPeak = false;
    /** The level the host last received; only a change is sent again. */
    float mPublishedLevel = 0.0f;
    /** This block's key states, then room for the level: the list handed out as outputs. */
    std::array<ParameterPacket, 2 * kKeyCount + 1> mOutputs {};
};

/** A pre-processor that passes audio through untouched and keeps its one parameter,
    "PresetLoading". */
class StandinPreProcessor final : public IProcessor
{
public:
    explicit StandinPreProcessor (uint32_t version);

    const Info& GetInfo() override { return mInfo; }
    bool SetUpProcessing (const ProcessSetup& setup) override;
    bool Init (IProcessorHandler* handler, void* rebufferizer, int32_t parameterIdOffset) override;
    bool Terminate() override;
    bool GetParameterValue (int32_t id, float& value) override;
    bool SetParameterValue (int32_t id, float value) override;
    bool GetData (int32_t, void*, uint32_t&) override { return false; }
    bool SetData (int32_t, const void*, uint32_t) override { return false; }
    bool GetParameterInfo (uint32_t index, int32_t& id, ParameterInfo& info) override;
    void Destroy() noexcept override { delete this; }
    bool SendMidiEvent (const MIDIPacket&) override { return true; }
    uint32_t GetBlockSize (float) override { return StandinProcessor::kEngineBlockSize; }
    bool ProcessV2 (EngineProcessData&) override { return mVersion == 2; }
    bool ProcessV6 (EngineProcessData&) override { return mVersion == 6 || mVersion == 7; }
    bool ProcessV8 (EngineProcessData&) override { return mVersion == 8; }
    const Info_V5* GetInfoV5() override { return mVersion >= 6 ? &mInfoV5 : nullptr; }

private:
    ~StandinPreProcessor() = default;

    uint32_t mVersion;
    Info mInfo;
    Info_V5 mInfoV5;
    std::atomic<float> mPresetLoading { 0.0f };
};

} // namespace Corvell::Processor::Standin
