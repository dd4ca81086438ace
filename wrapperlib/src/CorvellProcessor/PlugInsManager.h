#pragma once

/** Everything that ties one plug-in instance to the sound engine: the engine libraries and
    their processor factories, the processor slots (live, outgoing, incoming) with the lock
    words the audio thread uses, the engine cache, the binding of the host's parameters to
    the engine's, and the per-slot read-back lists.

    The controller creates one per instance, then calls Init and LoadPlugInsFactories on the
    message thread. The mixer takes a live or outgoing slot for one block with
    TryLockSlotForAudio and skips it when that fails; the message thread changes a live or
    outgoing slot only while it holds its lock (LockSlot) or inside the controller's swap
    handshake.
    @code
    PlugInsManager manager;
    if (manager.Init(&controller) && manager.LoadPlugInsFactories())
    {
        manager.SetProcessingSettings(48000.0f, 512, false);
        manager.LockSlot(0);
        manager.SetUpPluginSlot(manager.GetSlots()[0]);
        manager.CheckBindings(manager.GetSlots()[0], 1, slotParameters, {});
        manager.UnlockSlot(0);
    }
    @endcode

    Nothing here throws into the caller: failures are logged and answered with false.
*/

#include "basictools/resources/DynamicLibrary.h"
#include "wrapperlib/src/CorvellProcessor/IParametersModifier.h"
#include "wrapperlib/src/CorvellProcessor/PlugInEngineCache.h"
#include "wrapperlib/src/CorvellProcessor/PlugInHandler.h"
#include "wrapperlib/src/CorvellProcessor/PlugInSlot.h"
#include "wrapperlib/src/CorvellProcessor/PrePlugInHandler.h"
#include "wrapperlib/src/CorvellProcessor/SlotParamValues.h"
#include "wrapperlib/src/Params/InstrumentParamDesc.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Corvell::WrapperLib
{

class ProcessorDescriptors;

/** The factories of one engine library; either may be null. */
struct PlugInFactoryPair
{
    Processor::FactoryPtr mPreProcessorFactory;
    Processor::FactoryPtr mProcessorFactory;
};

/** Preset transition kinds of the engine-cache settings. */
enum class TransitionKind : uint32_t
{
    kNone = 0,
    kSwitchAtFirstNote = 1,
    kPlayBoth = 2,
    kAuto = 3
};

class PlugInsManager final : public IEngineCacheOwner
{
public:
    static constexpr uint32_t kMaxSlots = 3;
    /** This product's own instrument. */
    static constexpr int32_t kMainInstrumentKey = 82;
    /** The instrument whose engines are initialised in legacy mode. */
    static constexpr int32_t kLegacyInstrumentKey = 16;

    /** Lock word values of the slots. */
    static constexpr int32_t kLockFree = 0;
    static constexpr int32_t kLockAudio = 1;
    static constexpr int32_t kLockMessage = 2;

    /** `descriptors` null means the process-wide list. */
    explicit PlugInsManager(const ProcessorDescriptors* descriptors = nullptr);
    ~PlugInsManager() override;

    PlugInsManager(const PlugInsManager&) = delete;
    PlugInsManager& operator=(const PlugInsManager&) = delete;

    //==============================================================================
    // Libraries, factories and slots (message thread)

    /** Keeps the controller, sizes the slot vectors from the processor descriptions and
        checks them. */
    bool Init(IParametersModifier* controller);
    /** Loads every engine library and puts the main processor's engine in live slot 0. */
    bool LoadPlugInsFactories();
    /** Loads the library of one processor description; true when it has a processor factory. */
    bool LoadProcessorLibrary(int32_t processorId);
    /** Gives `slot` an engine of `processorId` (-1 empties it), reusing the slot's engine, a
        cached one, or creating one. */
    bool PutProcessorInstanceInSlot(PlugInSlot& slot, int32_t processorId, int32_t instrumentKey);
    /** Creates and initialises a new engine in `slot`; also called on the cache's pool threads. */
    bool CreateHandler(PlugInSlot& slot, int32_t processorId, int32_t instrumentKey, bool legacy) override;
    /** Brings the slot's engine to the current sample rate and block-size setting. */
    bool SetUpPluginSlot(PlugInSlot& slot);
    /** Returns the engine of incoming slot `slotIndex` to the cache. */
    void ReleaseSlot(uint32_t slotIndex);

    /** The host's processing setting, applied to slots by SetUpPluginSlot. */
    void SetProcessingSettings(float sampleRate, int32_t maxBlockSize, bool fixedBlockSize) noexcept;
    float GetSampleRate() const noexcept { return mSampleRate; }
    int32_t GetMaxBlockSize() const noexcept { return mMaxBlockSize; }
    bool IsBlockSizeFixed() const noexcept { return mFixedBlockSize; }

    bool ArePlugInsLoaded() const noexcept { return mPlugInsLoaded; }
    IParametersModifier* GetController() const noexcept { return mController; }
    PrePlugInHandler* GetPreProcessorHandler() const noexcept { return mPreProcessorHandler.get(); }
    const std::map<int32_t, PlugInFactoryPair>& GetFactories() const noexcept { return mPlugInFactories; }

    /** Live slots: the mixer processes them every block. */
    std::vector<PlugInSlot>& GetSlots() noexcept { return mSlots; }
    /** Engines that still sound while a transition moves their slot to a new engine. */
    std::vector<PlugInSlot>& GetOutgoingSlots() noexcept { return mOutgoingSlots; }
    /** Engines prepared for a slot before they become live. */
    std::vector<PlugInSlot>& GetIncomingSlots() noexcept { return mIncomingSlots; }
    const std::vector<PlugInSlot>& GetSlots() const noexcept { return mSlots; }
    const std::vector<PlugInSlot>& GetOutgoingSlots() const noexcept { return mOutgoingSlots; }
    const std::vector<PlugInSlot>& GetIncomingSlots() const noexcept { return mIncomingSlots; }
    /** 1 for a single-processor instrument, else 3; the three vectors share it. */
    uint32_t GetSlotCount() const noexcept { return static_cast<uint32_t>(mSlots.size()); }

    //==============================================================================
    // Engine-cache settings and operations (message thread)

    void SetEngineCacheSettings(CacheLimitsMap limits, uint32_t maxCount);
    uint32_t GetTransitionKind() const noexcept { return mTransitionKind; }
    void SetTransitionKind(uint32_t kind) noexcept { mTransitionKind = kind; }
    bool GetWaitForAsyncLoad() const noexcept { return mWaitForAsyncLoad; }
    void SetWaitForAsyncLoad(bool wait) noexcept { mWaitForAsyncLoad = wait; }

    void InitEngineCache();
    bool ReturnHandlerToCache(PlugInSlot&& slot);
    bool TakeFromCache(int32_t processorId, PlugInSlot& slot);
    bool EvictOneCachedEngine();
    uint32_t CountEngines(int32_t processorId) const;
    uint32_t CountAllEngines() const;
    void ReserveCache(size_t capacity);
    const PlugInEngineCache& GetEngineCache() const noexcept { return mEngineCache; }

    // IEngineCacheOwner
    uint32_t CountSlotEngines(int32_t processorId) const override;
    uint32_t CountSlotHandlers() const override;
    uint32_t CountLiveSlots(int32_t processorId) const override;
    uint32_t CountLiveHandlers() const override;

    //==============================================================================
    // Slot locks. Audio side: try-lock, skip the slot on failure, never wait. Message side:
    // raise the request flag and spin with 1 ms sleeps until the word goes from free to held.

    bool TryLockSlotForAudio(uint32_t slotIndex) noexcept;
    void UnlockSlotForAudio(uint32_t slotIndex) noexcept;
    void LockSlot(uint32_t slotIndex) noexcept;
    void UnlockSlot(uint32_t slotIndex) noexcept;

    bool TryLockOutgoingSlotForAudio(uint32_t slotIndex) noexcept;
    void UnlockOutgoingSlotForAudio(uint32_t slotIndex) noexcept;
    void LockOutgoingSlot(uint32_t slotIndex) noexcept;
    void UnlockOutgoingSlot(uint32_t slotIndex) noexcept;

    std::array<std::atomic<int32_t>, kMaxSlots>& GetSlotLocks() noexcept { return mSlotLocks; }
    std::array<std::atomic<bool>, kMaxSlots>& GetSlotLockRequests() noexcept { return mSlotLockRequests; }
    std::array<std::atomic<int32_t>, kMaxSlots>& GetOutgoingSlotLocks() noexcept { return mOutgoingSlotLocks; }
    std::array<std::atomic<bool>, kMaxSlots>& GetOutgoingSlotLockRequests() noexcept
    {
        return mOutgoingSlotLockRequests;
    }

    //==============================================================================
    // Binding and slot values (message thread, the caller holding the slot)

    /** Binds the descriptors of the slot's instrument to the slot's engine when the slot
        needs binding; true when every descriptor bound. */
    bool BindSlotParameters(PlugInSlot& slot, const SlotParameterSet& parameters);
    /** Binds one descriptor and sends its current value. */
    bool InitBindingParamId(PlugInSlot& slot, uint32_t globalId, uint32_t slotIndex, uint32_t localIndex,
                            const ParameterDescriptor& descriptor, InstrumentParamDesc& descriptors,
                            const SlotParameterSet& parameters);
    /** Everything a live slot needs after its engine changed: binding, values, read-back
        lists, reset and one silent warm-up block. `listVariant` 0 sends the state lists,
        1 the preset lists. */
    bool CheckBindings(PlugInSlot& slot, int listVariant, const SlotParameterSet& parameters,
                       const SlotSendCallback& callback);

    /** Rebuilds the read-back lists of the set's slot for `processorId`. */
    void RebuildSlotParamLists(const SlotParameterSet& parameters, int32_t processorId, PlugInHandler* handler);
    /** Sends the slot's current values to `handler` in one burst. */
    void SendSlotParameterValues(const SlotParameterSet& parameters, PlugInHandler& handler, int listVariant,
                                 const SlotSendCallback& callback);
    /** Audio thread: reads the engine's values of live slot `slotIndex` into its lists. */
    bool ReadBackSlotParameters(uint32_t slotIndex) noexcept;
    /** The read-back lists; the controller takes the read values over with TakeReadValues. */
    SlotParamValues& GetSlotParamValues() noexcept { return *mSlotParamValues; }

private:
    /** Silent channels for the engine's warm-up call. */
    struct WarmUpChannels
    {
        std::vector<std::vector<float>> mChannels;
        std::vector<float*> mPointers;
        void Resize(uint32_t channelCount, uint32_t frameCount);
    };

    bool BindDescriptor(PlugInSlot& slot, uint32_t globalId, uint32_t slotIndex, uint32_t localIndex,
                        const ParameterDescriptor& descriptor, InstrumentParamDesc& descriptors,
                        const SlotParameterSet& parameters);
    bool IsReservedDescriptor(const InstrumentParamDesc& descriptors, uint32_t localIndex) const noexcept;
    bool ApplyNotFoundRule(const ParameterDescriptor& descriptor, InstrumentParamDesc& descriptors,
                           uint32_t localIndex, const PlugInHandler& handler) const;
    bool SendBindingValue(PlugInSlot& slot, uint32_t globalId, const ParameterDescriptor& descriptor,
                          std::optional<int32_t> preProcessorId, const SlotParameterSet& parameters);
    void WarmUp(PlugInHandler& handler);
    static bool LockWordTry(std::atomic<int32_t>& word, std::atomic<bool>& request) noexcept;
    static void LockWordWait(std::atomic<int32_t>& word, std::atomic<bool>& request) noexcept;

    // Declared so that destruction runs from the bottom up: buffers, lists, cache, slots,
    // the shared pre-processor handler, factories, and the libraries last, so no engine code
    // runs after its library is gone.
    const ProcessorDescriptors& mDescriptors;
    std::vector<std::unique_ptr<DynamicLibrary>> mLibraries;
    std::map<int32_t, PlugInFactoryPair> mPlugInFactories;
    std::unique_ptr<PrePlugInHandler> mPreProcessorHandler;
    std::vector<PlugInSlot> mSlots;
    std::vector<PlugInSlot> mOutgoingSlots;
    std::vector<PlugInSlot> mIncomingSlots;
    PlugInEngineCache mEngineCache;
    std::unique_ptr<SlotParamValues> mSlotParamValues;
    WarmUpChannels mWarmUpInputs;
    WarmUpChannels mWarmUpOutputs;
    WarmUpChannels mWarmUpFeedback;

    IParametersModifier* mController = nullptr;
    float mSampleRate = 44100.0f;
    int32_t mMaxBlockSize = 0;
    bool mFixedBlockSize = false;
    bool mPlugInsLoaded = false;
    uint32_t mTransitionKind = 0;
    bool mWaitForAsyncLoad = false;

    std::array<std::atomic<int32_t>, kMaxSlots> mSlotLocks {};
    std::array<std::atomic<bool>, kMaxSlots> mSlotLockRequests {};
    std::array<std::atomic<int32_t>, kMaxSlots> mOutgoingSlotLocks {};
    std::array<std::atomic<bool>, kMaxSlots> mOutgoingSlotLockRequests {};
};

} // namespace Corvell::WrapperLib
