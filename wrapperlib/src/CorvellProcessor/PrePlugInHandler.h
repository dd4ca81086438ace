#pragma once

/** The holder of the engine's pre-processor: one extra processor shared by every processor
    slot. Its parameter ids follow the main processor's: the active multi-processor handler
    sets the id offset to its main parameter count before initialising it.
    @code
    preHandler.SetIdOffset(mainParameterCount);
    preHandler.Initialize(false);
    @endcode
*/

#include "wrapperlib/src/CorvellProcessor/PlugInHandler.h"

#include <optional>
#include <string>

namespace Corvell::WrapperLib
{

class PrePlugInHandler : public PlugInHandler
{
public:
    /** The pre-processor's parameter framing a delivery of pending values. */
    static constexpr const char* kPresetLoadingName = "PresetLoading";

    PrePlugInHandler(std::string name, int32_t instrumentKey, Processor::IProcessorFactory* factory,
                     int32_t idOffset = 0);
    ~PrePlugInHandler() override;

    bool Initialize(bool legacy) override;
    bool ProcessPreProcessor(Processor::EngineProcessData& data) override;
    bool SetParameterFromDescriptor(const ParameterDescriptor& descriptor, float value) override;
    bool GetParameterValue(int32_t id, float& value) override;
    bool SetData(int32_t id, const void* data, uint32_t size) override;
    bool GetData(int32_t id, void* buffer, uint32_t& size) override;
    bool IsPreProcessorParameter(int32_t id) const override;
    bool SetParameter(const Processor::ParameterPacket& packet) override;
    std::optional<int32_t> FindPreProcessorParameterId(const std::string& name) const override;
    uint32_t GetPreProcessorValueCount(int32_t id) const override;

    int32_t GetIdOffset() const noexcept { return mIdOffset; }
    void SetIdOffset(int32_t offset) noexcept { mIdOffset = offset; }
    std::optional<int32_t> GetPresetLoadingId() const noexcept { return mPresetLoadingId; }
    size_t GetRecordCount() const noexcept { return mRecords.size(); }

    /** The pre-processor's SetParameterValue and SetData with host ids (offset removed);
        false when not initialized. */
    bool SendValue(int32_t id, float value);
    bool SendData(int32_t id, const void* data, uint32_t size);

private:
    bool IsReady() const noexcept { return mInitialized && mProcessor != nullptr; }

    int32_t mIdOffset = 0;
    std::optional<int32_t> mPresetLoadingId;
};

} // namespace Corvell::WrapperLib
