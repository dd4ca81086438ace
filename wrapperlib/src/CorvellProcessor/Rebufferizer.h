#pragma once

#include "platform/engine/ProcessorInterface.h"
#include "wrapperlib/src/CorvellProcessor/ProcessDataWithBuffers.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace Corvell::WrapperLib
{

/** Answers the processor's current value of a (host-side) parameter id. A plain function
    and a context, so that the audio thread calls nothing that could allocate. */
struct ParameterValueGetter
{
    float (*call) (void* context, int32_t id) noexcept = nullptr;
    void* context = nullptr;

    float operator() (int32_t id) const noexcept { return call != nullptr ? call (context, id) : 0.0f; }
};

/** Runs the engine on one complete engine block. */
struct EngineBlockRunner
{
    bool (*call) (void* context, Processor::EngineProcessData& block) noexcept = nullptr;
    void* context = nullptr;

    bool operator() (Processor::EngineProcessData& block) const noexcept { return call != nullptr && call (context, block); }
};

//==============================================================================
/** Cuts host blocks into the engine's fixed-size blocks and joins the engine's output back
    into host blocks, sample-exactly: input audio, parameter points, MIDI and transport are
    gathered per engine block, outputs come back one engine block late (no latency in the
    direct mode, where the host block size is fixed and a multiple of the engine's).

        rebufferizer.Setup (info, idOffset);          // at handler initialisation
        ProcessBlockV6 (rebufferizer, hostRecord, processor);   // on the audio thread

    Everything is sized at set-up; Run allocates nothing and takes no lock. */
class Rebufferizer
{
public:
    /** Largest channel length, hence the largest engine block. */
    static constexpr uint32_t kMaxBlockSamples = 4096;

    Rebufferizer();
    virtual ~Rebufferizer();

    Rebufferizer (const Rebufferizer&) = delete;
    Rebufferizer& operator= (const Rebufferizer&) = delete;

    /** Sizes the channel stores from the engine's Info and resets. Not on the audio thread. */
    void Setup (const Processor::Info& info, int32_t idOffset);

    /** Silences the outputs and clears the fill position and block-start transport. */
    void Reset() noexcept;

    /** Runs one host block; false on a channel mismatch, which is recorded for
        ReportChannelMismatches when it differs from this rebufferizer's previous block. */
    bool Run (Processor::EngineProcessData& host, ParameterValueGetter getValue, EngineBlockRunner runEngineBlock) noexcept;

    /** Message thread: logs each channel mismatch recorded by any rebufferizer since the last
        call, once. The audio thread only records them: it must not write to a stream. */
    static void ReportChannelMismatches();

    /** A new engine block size (below kMaxBlockSamples): starts a fresh engine block. */
    void SetEngineBlockSize (uint32_t samples) noexcept;
    uint32_t GetEngineBlockSize() const noexcept { return mInfo.mBlockSize; }

    /** Clears the fill position and the block-start transport (a new processing set-up). */
    void RestartBlock() noexcept;

    /** The host block size the host promised, if any; a set size starts a fresh engine block. */
    void SetFixedHostBlockSize (std::optional<uint32_t> samples) noexcept;
    std::optional<uint32_t> GetFixedHostBlockSize() const noexcept { return mFixedHostBlockSize; }

    const Processor::Info& GetInfo() const noexcept { return mInfo; }
    int32_t GetIdOffset() const noexcept { return mIdOffset; }
    uint32_t GetFillPosition() const noexcept { return mFillPosition; }
    /** Engine blocks run during the last host block. */
    uint32_t GetEngineBlocksRun() const noexcept { return mEngineBlocksRun; }

    /** On by default: steps whose answer a quiet block already tells (no MIDI to gather, no
        packets to move) are left out. Off runs every step of every block, as a reference
        for tests; the output is the same either way. */
    void SetQuietShortcuts (bool on) noexcept { mQuietShortcuts = on; }

    /** On by default: a host block with many parameter points has them grouped once and each
        engine block walks its groups forward, and a run's value is chosen without calls where
        a host or carried point gives it. Off takes the long way for every run at every split,
        as a reference for tests; the engine receives the same packets either way. */
    void SetIndexedPoints (bool on) noexcept { mIndexedPoints = on; }

    ProcessDataWithBuffers& GetEngineRecord() noexcept { return mEngineRecord; }
    ProcessDataWithBuffers& GetCarryRecord() noexcept { return mCarryRecord; }

private:
    struct ChannelStore
    {
        std::vector<std::vector<float>> blocks;
        std::vector<float*> pointers;

        void Resize (uint32_t channels);
        void Silence() noexcept;
        float** Data() noexcept { return pointers.empty() ? nullptr : pointers.data(); }
    };

    enum class SplitMode { append, merge };

    /** A run of host points of one id, in the host's order. */
    struct PointGroup
    {
        int32_t id;
        uint32_t begin;
        uint32_t end;
        /** Sorted groups: the first point after the last split position. */
        uint32_t next;
        int32_t maxOffset;
        bool sorted;
    };
    /** More runs than this in one host block are split by scanning, as without the index. */
    static constexpr uint32_t kMaxPointGroups = 256;
    /** Fewer points are scanned at each split: building the index would cost more. */
    static constexpr uint32_t kIndexedPointsFrom = 32;

    void Split (const Processor::EngineProcessData& host, Processor::EngineProcessData& destination,
                int32_t hostPosition, int32_t window, int32_t destinationOffset, bool smallHost,
                ParameterValueGetter getValue, SplitMode mode) noexcept;
    void SplitGroup (const Processor::EngineProcessData& host, Processor::EngineProcessData& destination,
                     uint32_t begin, uint32_t end, int32_t lastAtOrBefore, int32_t q, int32_t w, int32_t d,
                     bool smallHost, ParameterValueGetter getValue, SplitMode mode) noexcept;
    bool SplitRun (const Processor::ParameterPacket* points, uint32_t begin, uint32_t end, int32_t lastAtOrBefore,
                   int32_t q, int32_t w, int32_t d, bool merge, Processor::EngineProcessData& destination) noexcept;
    bool IndexHostPoints (const Processor::EngineProcessData& host) noexcept;
    void BuildPointIndex (const Processor::EngineProcessData& host) noexcept;
    bool HostHasPointFrom (const Processor::EngineProcessData& host, int32_t id, int32_t position) noexcept;
    void GatherMidi (const Processor::EngineProcessData& host, uint32_t begin, uint32_t end) noexcept;
    void CopyOutputsBack (ProcessDataWithBuffers& source, Processor::EngineProcessData& host,
                          uint32_t hostPosition, uint32_t samples, bool consume) noexcept;
    void MovePacketsBack (ProcessDataWithBuffers& source, Processor::EngineProcessData& host,
                          uint32_t hostPosition, uint32_t samples, bool consume) noexcept;
    void MoveOutputsToCarry() noexcept;
    bool EngineOutputsPackets() const noexcept;
    bool CheckChannels (const Processor::EngineProcessData& host) noexcept;

    Processor::Info mInfo;
    ChannelStore mInputs, mAuxInputs, mOutputs, mFeedback;
    ProcessDataWithBuffers mEngineRecord;
    ProcessDataWithBuffers mCarryRecord;
    uint32_t mFillPosition = 0;
    int32_t mIdOffset = 0;
    float mBlockStartTempo = 0.0f;
    float mBlockStartPosition = 0.0f;
    bool mBlockStartPlaying = false;
    std::optional<uint32_t> mFixedHostBlockSize;
    uint32_t mEngineBlocksRun = 0;
    bool mFlushed = false;
    bool mQuietShortcuts = true;
    bool mIndexedPoints = true;
    /** The host block's point groups, built by the first split of each host block. */
    enum class PointIndex : uint8_t { stale, built, unindexed };
    PointIndex mPointIndex = PointIndex::stale;
    uint32_t mPointGroupCount = 0;
    int32_t mLastSplitPosition = 0;
    std::array<PointGroup, kMaxPointGroups> mPointGroups {};
    /** The packed channel mismatch of the previous block, 0 for none (audio thread only). */
    uint64_t mLastMismatch = 0;
};

//==============================================================================
// The engine-block runners: set the engine's parameter values and MIDI for the block, call
// the Process position of their version, and collect the output parameters.
bool ProcessSubBlockV2 (int32_t idOffset, Processor::IProcessor& processor, Processor::EngineProcessData& block) noexcept;
bool ProcessSubBlockV3 (int32_t idOffset, Processor::IProcessor& processor, Processor::EngineProcessData& block) noexcept;
bool ProcessSubBlockV4 (int32_t idOffset, Processor::IProcessor& processor, Processor::EngineProcessData& block) noexcept;
bool ProcessSubBlockV6 (int32_t idOffset, Processor::IProcessor& processor, Processor::EngineProcessData& block) noexcept;
bool ProcessSubBlockV8 (int32_t idOffset, Processor::IProcessor& processor, Processor::EngineProcessData& block) noexcept;

// The block loops of engine versions 2, 3, 4-5, 6-7 and 8: one host block around the
// rebufferizer, with data messages in and data, parameter and MIDI output back. A null
// processor is refused.
bool ProcessBlockV2 (Rebufferizer& rebufferizer, Processor::EngineProcessData& host, Processor::IProcessor* processor) noexcept;
bool ProcessBlockV3 (Rebufferizer& rebufferizer, Processor::EngineProcessData& host, Processor::IProcessor* processor) noexcept;
bool ProcessBlockV4 (Rebufferizer& rebufferizer, Processor::EngineProcessData& host, Processor::IProcessor* processor) noexcept;
bool ProcessBlockV6 (Rebufferizer& rebufferizer, Processor::EngineProcessData& host, Processor::IProcessor* processor) noexcept;
bool ProcessBlockV8 (Rebufferizer& rebufferizer, Processor::EngineProcessData& host, Processor::IProcessor* processor) noexcept;

/** One host block of an engine version: what a handler binds once, at initialisation. */
using EngineBlockLoop = bool (*) (Rebufferizer& rebufferizer, Processor::EngineProcessData& host,
                                  Processor::IProcessor* processor) noexcept;

/** The block loop of `version`: the engine's own Process for 0-1, the loops above for 2 to 8,
    a loop that refuses every block otherwise. */
EngineBlockLoop EngineBlockLoopOf (uint32_t version) noexcept;

} // namespace Corvell::WrapperLib
