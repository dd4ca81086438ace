#pragma once

/** The holder of one sound-engine processor, and the only code that talks to it.

    It loads the engine library's factories, creates and initialises the processor, keeps its
    parameter records, scales values between descriptors and the engine, and runs each audio
    block directly (versions 0-1) or through the rebuffered path (versions 2 to 8).
    @code
    Corvell::DynamicLibrary library;
    auto factories = PlugInHandler::LoadProcessorFactories(library, enginePath);
    PlugInHandler handler("Piano", 82, factories.second.get());
    if (handler.Initialize(false) && handler.SetUpProcessing({ 48000.0f }))
        handler.Process(blockData);   // audio thread
    @endcode
*/

#include "basictools/resources/DynamicLibrary.h"
#include "platform/engine/ProcessorInterface.h"
#include "wrapperlib/src/CorvellProcessor/EnginePacketTarget.h"
#include "wrapperlib/src/CorvellProcessor/Rebufferizer.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Corvell::WrapperLib
{

class PrePlugInHandler;

/** 32-bit FNV-1a over the four bytes of a parameter id. */
struct ParameterIdHash
{
    size_t operator()(int32_t id) const noexcept
    {
        uint32_t hash = 2166136261u;
        const auto bits = static_cast<uint32_t>(id);
        for (int byte = 0; byte < 4; ++byte)
        {
            hash ^= (bits >> (8 * byte)) & 0xFFu;
            hash *= 16777619u;
        }
        return hash;
    }
};

using ParameterRecordMap = std::unordered_map<int32_t, Processor::ParameterInfo, ParameterIdHash>;
using ParameterNameIndex = std::unordered_map<std::string, int32_t>;
using LinkedParameterMap = std::unordered_map<int32_t, int32_t, ParameterIdHash>;
using ParameterIdSet = std::unordered_set<int32_t, ParameterIdHash>;

/** The {pre-processor factory, processor factory} of one engine library; either may be empty. */
using ProcessorFactoryPair = std::pair<Processor::FactoryPtr, Processor::FactoryPtr>;

class PlugInHandler : public Processor::IProcessorHandler
{
public:
    /** Feedback channels are 4096 samples long, so engine blocks stay below this. */
    static constexpr uint32_t kMaxBlockSize = 4096;

    /** Creates the processor from `factory` (none without one). */
    PlugInHandler(std::string name, int32_t instrumentKey, Processor::IProcessorFactory* factory);
    ~PlugInHandler() override;

    PlugInHandler(const PlugInHandler&) = delete;
    PlugInHandler& operator=(const PlugInHandler&) = delete;

    /** Unloads `library`, loads `path` and asks it for its factories. Never throws. */
    static ProcessorFactoryPair LoadProcessorFactories(DynamicLibrary& library, const std::string& path);

    // The engine-facing handler.
    void Log(const char* text, int32_t type) override;
    void DumpData(const uint8_t* bytes, uint32_t length) override;

    // The system's own operations; the pre- and multi-processor handlers override some.
    virtual void ResetProcessing();
    virtual bool Initialize(bool legacy);
    virtual const ParameterRecordMap& GetParameterRecords(uint32_t transmissionTarget) const;
    /** Audio thread. */
    virtual bool Process(Processor::EngineProcessData& data);
    virtual bool ProcessPreProcessor(Processor::EngineProcessData& data);
    virtual bool SetUpProcessing(const Processor::ProcessSetup& setup);
    virtual bool SetProcessBlockSize(std::optional<uint32_t> samples);
    virtual bool Terminate();
    virtual bool SetParameterFromDescriptor(const ParameterDescriptor& descriptor, float value);
    virtual bool GetParameterValue(int32_t id, float& value);
    virtual bool SetData(int32_t id, const void* data, uint32_t size);
    virtual bool GetData(int32_t id, void* buffer, uint32_t& size);
    virtual const Processor::Info_V5& GetInfo() const noexcept;
    virtual bool IsPreProcessorParameter(int32_t id) const;
    /** Audio thread; true when the id is watched. */
    virtual bool SetParameter(const Processor::ParameterPacket& packet);
    virtual std::optional<int32_t> FindPreProcessorParameterId(const std::string& name) const;
    virtual void LinkParameter(int32_t preProcessorId, int32_t mainId);
    virtual bool IsPreProcessorActive() const;
    virtual uint32_t GetPreProcessorValueCount(int32_t id) const;
    virtual void SetPreProcessorHandler(PrePlugInHandler* handler);
    virtual void SetPreProcessorActive(bool active);
    virtual void AddImmediatePreProcessorParameter(int32_t id);
    virtual void WatchParameter(int32_t id);
    virtual const LinkedParameterMap& GetLinkedParameters() const;

    /** Initialises `processor` with this handler and fills `records` and `names`; throws
        CException when the engine reports a parameter name twice. */
    bool Init(Processor::IProcessor* processor, Rebufferizer& rebufferizer, int32_t idOffset, bool legacy,
              ParameterRecordMap& records, ParameterNameIndex& names);

    std::optional<int32_t> FindParameterId(const std::string& name) const;
    bool CreateParameterPacket(const ParameterDescriptor& descriptor, float value,
                               Processor::ParameterPacket& packet) const;

    /** Audio thread: finds the engine parameter of `descriptor`; when there is none, reports
        it as CreateParameterPacket does if `report` is set. */
    bool FindPacketTarget(const ParameterDescriptor& descriptor, EnginePacketTarget& target, bool report = true) const;
    /** Audio thread: FindPacketTarget without a report, remembering what this handler's own
        records answer for each engine id until they are read again (Initialize, Terminate).
        The host's points ask for the same few parameters block after block. */
    bool FindPacketTargetForBlock(const ParameterDescriptor& descriptor, EnginePacketTarget& target) const;
    /** Audio thread: whether what FindPacketTargetForBlock answers for `descriptor` holds
        until GetTargetGeneration() changes (it reads this handler's own records). */
    bool HoldsPacketTargetOf(const ParameterDescriptor& descriptor) const
    {
        return &GetParameterRecords(descriptor.mProcessorTarget) == &mRecords;
    }
    /** Changes whenever this handler's records are read again; unique across handlers, so a
        new handler at an old one's address never gives an old value. */
    uint64_t GetTargetGeneration() const noexcept { return mTargetGeneration.load(std::memory_order_acquire); }
    /** The packet CreateParameterPacket makes for `value`, on a found target. */
    Processor::ParameterPacket MakeParameterPacket(const ParameterDescriptor& descriptor, const EnginePacketTarget& target,
                                                   float value) const;
    static bool ScaleParamValueToIProcessor(const ParameterDescriptor& descriptor, float normalized,
                                            uint32_t valueCount, float& engineValue);
    static float ScaleIProcessorValueToParam(const ParameterDescriptor& descriptor, float engineValue,
                                             uint32_t valueCount);
    /** Audio thread: whether the engine still loads content (version 7 and later). */
    bool UpdateLoadingState();
    bool IsWatchedParameter(int32_t id) const;
    float* const* GetFeedbackBuffers() noexcept { return mFeedbackPointers.data(); }
    uint32_t GetEngineBlocksRun() const noexcept;

    bool IsInitialized() const noexcept { return mInitialized; }
    const std::string& GetName() const noexcept { return mName; }
    int32_t GetInstrumentKey() const noexcept { return mInstrumentKey; }
    Processor::IProcessor* GetProcessor() const noexcept { return mProcessor.get(); }
    Rebufferizer& GetRebufferizer() noexcept { return *mRebufferizer; }

protected:
    Processor::ProcessorPtr mProcessor;
    std::string mName;
    int32_t mInstrumentKey = 0;
    ParameterRecordMap mRecords;
    ParameterNameIndex mNames;
    bool mAllContinuous = true;
    bool mInitialized = false;
    Processor::Info_V5 mInfo;
    /** The block loop of mInfo's version, bound by Init. */
    EngineBlockLoop mBlockLoop = nullptr;
    std::unique_ptr<Rebufferizer> mRebufferizer;
    std::vector<std::vector<float>> mFeedbackBuffers;
    std::vector<float*> mFeedbackPointers;
    LinkedParameterMap mLinkedParameters;
    ParameterIdSet mWatchedIds;
    int64_t mLoadStartNanoseconds = 0;
    bool mLastLoading = false;

private:
    /** What mRecords answers for one engine id, by the id's low bits (audio thread). */
    struct TargetAnswer
    {
        enum State : uint8_t { kUnknown, kFound, kMissing };
        int32_t mId = 0;
        uint32_t mValueCount = 0;
        State mState = kUnknown;
    };
    static constexpr size_t kTargetAnswers = 64;
    void ForgetTargetAnswers() noexcept;
    mutable std::array<TargetAnswer, kTargetAnswers> mTargetAnswers {};
    std::atomic<uint64_t> mTargetGeneration { 0 };
};

} // namespace Corvell::WrapperLib
