#pragma once

/** The holder of a slot's main processor when the engine also has a pre-processor. Every
    parameter, data message and processing call goes either to its own processor or to the
    shared pre-processor. Only the active handler drives the pre-processor; the others keep
    what is meant for it until they are made active.
    @code
    std::unique_ptr<PlugInHandler> handler;
    MultiPlugInHandler::Create(handler, "Piano", 82, { pre.get(), main.get() }, sharedPreHandler);
    handler->SetPreProcessorActive(true);   // delivers the pending values
    @endcode
*/

#include "wrapperlib/src/CorvellProcessor/PlugInHandler.h"
#include "wrapperlib/src/CorvellProcessor/PrePlugInHandler.h"

#include <memory>
#include <unordered_map>
#include <utility>

namespace Corvell::WrapperLib
{

class MultiPlugInHandler : public PlugInHandler
{
public:
    /** {pre-processor factory, processor factory}, not owned. */
    using FactoryRefs = std::pair<Processor::IProcessorFactory*, Processor::IProcessorFactory*>;

    /** A plain PlugInHandler without a pre-processor factory; otherwise a multi-processor
        handler sharing `sharedPreHandler`, which the first one creates and then drives.
        Safe to call from several threads at once. */
    static void Create(std::unique_ptr<PlugInHandler>& result, const std::string& name, int32_t instrumentKey,
                       const FactoryRefs& factories, std::unique_ptr<PrePlugInHandler>& sharedPreHandler);

    MultiPlugInHandler(std::string name, int32_t instrumentKey, Processor::IProcessorFactory* factory);
    ~MultiPlugInHandler() override;

    void ResetProcessing() override;
    bool Initialize(bool legacy) override;
    const ParameterRecordMap& GetParameterRecords(uint32_t transmissionTarget) const override;
    bool ProcessPreProcessor(Processor::EngineProcessData& data) override;
    bool SetUpProcessing(const Processor::ProcessSetup& setup) override;
    bool SetProcessBlockSize(std::optional<uint32_t> samples) override;
    bool Terminate() override;
    bool SetParameterFromDescriptor(const ParameterDescriptor& descriptor, float value) override;
    bool GetParameterValue(int32_t id, float& value) override;
    bool SetData(int32_t id, const void* data, uint32_t size) override;
    bool GetData(int32_t id, void* buffer, uint32_t& size) override;
    bool IsPreProcessorParameter(int32_t id) const override;
    bool SetParameter(const Processor::ParameterPacket& packet) override;
    std::optional<int32_t> FindPreProcessorParameterId(const std::string& name) const override;
    void LinkParameter(int32_t preProcessorId, int32_t mainId) override;
    bool IsPreProcessorActive() const override;
    uint32_t GetPreProcessorValueCount(int32_t id) const override;
    void SetPreProcessorHandler(PrePlugInHandler* handler) override;
    void SetPreProcessorActive(bool active) override;
    void AddImmediatePreProcessorParameter(int32_t id) override;
    void WatchParameter(int32_t id) override;
    const LinkedParameterMap& GetLinkedParameters() const override;

    PrePlugInHandler* GetPreProcessorHandler() const noexcept { return mPreHandler; }
    size_t GetPendingValueCount() const noexcept { return mPendingValues.size(); }
    size_t GetPendingDataCount() const noexcept { return mPendingData.size(); }

private:
    /** A data block kept for the pre-processor; the caller keeps it alive until sent. */
    struct PendingData
    {
        const void* data = nullptr;
        uint32_t size = 0;
    };

    bool IsMainId(int32_t id) const noexcept { return id >= 0 && static_cast<size_t>(id) < mRecords.size(); }
    bool IsImmediate(int32_t id) const { return mImmediateIds.find(id) != mImmediateIds.end(); }
    bool IsPreRecordId(int32_t id) const noexcept;

    PrePlugInHandler* mPreHandler = nullptr;
    std::unordered_map<int32_t, float, ParameterIdHash> mPendingValues;
    std::unordered_map<int32_t, PendingData, ParameterIdHash> mPendingData;
    bool mActive = false;
    ParameterRecordMap mEmptyRecords;
    ParameterIdSet mImmediateIds;
};

} // namespace Corvell::WrapperLib
