#pragma once

/** The data model of one AAX instance: finds and hosts the plug-in module through a fake host,
    publishes the module's parameters beside the master bypass, forwards the host's changes,
    answers notifications and offers two chunks: the controls chunk and the module chunk with
    the module's own state.

    The render callback reads the fake host and passes the render gate; everything else is
    called by the host outside the render callback.
*/

#include "aaxbridge/src/IFakeHost.h"
#include "aaxbridge/src/RenderGate.h"
#include "platform/aax/AAX_CEffectParameters.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace AAXBridge
{
struct ModuleLocation;
}

class AAXBridge_Parameters : public AAX_CEffectParameters
{
public:
    /** Finds the module in the installed layout and hosts it when its vendor is accepted. */
    AAXBridge_Parameters();
    /** Hosts the module of `location` (an empty path hosts nothing). */
    explicit AAXBridge_Parameters(const AAXBridge::ModuleLocation& location);
    ~AAXBridge_Parameters() override;

    /** The effect-parameters factory. */
    static AAX_CEffectParameters* Create();

    AAX_Result Initialize(AAX_IController* controller) override;
    AAX_Result NotificationReceived(AAX_CTypeID type, const void* data, uint32_t size) override;
    AAX_Result UpdateParameterNormalizedValue(AAX_CParamID id, double value, AAX_EUpdateSource source) override;
    AAX_Result ResetFieldData(AAX_CFieldIndex field, void* data, uint32_t size) override;
    AAX_Result GetNumberOfChunks(int32_t* count) override;
    AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkId) override;
    AAX_Result GetChunkSize(AAX_CTypeID chunkId, uint32_t* size) override;
    AAX_Result GetChunk(AAX_CTypeID chunkId, AAX_SPlugInChunk* chunk) override;
    AAX_Result SetChunk(AAX_CTypeID chunkId, const AAX_SPlugInChunk* chunk) override;
    AAX_Result EffectInit() override;

    /** The module renamed its parameters: the AAX parameters follow. */
    void UpdateParameterNames();

    /** The module's editor starts or ends a gesture on a parameter: the host's echoes of that
        parameter are not sent back to the module meanwhile. */
    void SetParameterEditedInModule(int32_t index, bool edited);
    bool IsParameterEditedInModule(int32_t index) const;

    /** The hosted module's fake host; null when no module is hosted. */
    IFakeHost* GetFakeHost() const noexcept { return mFakeHost.get(); }
    AAXBridge::RenderGate& GetRenderGate() noexcept { return mRenderGate; }
    /** Output channels of the host's stem format (1 or 2), for clearing skipped blocks. */
    int32_t GetOutputChannelCount() const noexcept { return mOutputChannels.load(std::memory_order_acquire); }
    /** Input channels of the host's stem format (0, 1 or 2): how many input buffers it gives. */
    int32_t GetInputChannelCount() const noexcept { return mInputChannels.load(std::memory_order_acquire); }

private:
    void Construct(const AAXBridge::ModuleLocation& location);
    void LogBanner(const std::string& extension) const;
    void CreateFakeHost(const std::string& modulePath, const std::string& extension);
    void ApplyModuleGate();
    void ApplyStemFormats();

    AAX_Result SetModuleChunk(const AAX_SPlugInChunk& chunk);

    std::unique_ptr<IFakeHost> mFakeHost;
    // Held while a chunk is set or the process mode changes: the render callback skips the
    // instance, and no render call is inside it.
    AAXBridge::RenderGate mRenderGate;
    std::atomic<int32_t> mOutputChannels { 2 };
    std::atomic<int32_t> mInputChannels { 2 };

    mutable std::mutex mEditedMutex;
    std::set<int32_t> mEditedParameters;

    // Chunk calls may come from more than one host thread.
    std::mutex mChunkMutex;
    int32_t mModuleChunkSize = 0;
    std::vector<unsigned char> mControlsChunkData;
    bool mControlsChunkMeasured = false;
};
