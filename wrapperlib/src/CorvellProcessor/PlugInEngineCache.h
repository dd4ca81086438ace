#pragma once

/** The plug-in manager's store of initialised engines that sit in no slot, so a slot that asks
    for a processor again can take one instead of creating it (creation loads content and is
    slow). It also fills itself ahead of time, creating engines on a pool of four threads.

    Everything runs on the message thread; only InitEngineCache uses worker threads, and it
    waits for them. The owner supplies slot counts and handler creation through
    IEngineCacheOwner.
    @code
    PlugInEngineCache cache(manager);      // manager implements IEngineCacheOwner
    cache.SetSettings(limits, 8);
    cache.InitEngineCache();
    if (!cache.TakeFromCache(id, slot))
        manager.CreateHandler(slot, id, key, false);
    @endcode
*/

#include "wrapperlib/src/CorvellProcessor/PlugInSlot.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Corvell::WrapperLib
{

class ProcessorDescriptors;

/** Per processor: engines to keep ready, and the most engines allowed (slots plus cache). */
struct CacheLimits
{
    uint32_t min_count = 0;
    uint32_t max_count = 0;
};

using CacheLimitsMap = std::unordered_map<int32_t, CacheLimits>;

/** What the cache needs from the manager that owns the slots. */
class IEngineCacheOwner
{
public:
    virtual ~IEngineCacheOwner() = default;

    /** Live, outgoing and incoming slots whose processor id is `id`, with or without handler. */
    virtual uint32_t CountSlotEngines(int32_t id) const = 0;
    /** Live, outgoing and incoming slots that hold a handler. */
    virtual uint32_t CountSlotHandlers() const = 0;
    /** Live slots whose processor id is `id`. */
    virtual uint32_t CountLiveSlots(int32_t id) const = 0;
    /** Live slots that hold a handler. */
    virtual uint32_t CountLiveHandlers() const = 0;
    /** Creates and initialises the handler of `slot`; called on pool threads at once for
        distinct slots. A handler whose initialisation failed may stay in the slot. */
    virtual bool CreateHandler(PlugInSlot& slot, int32_t processorId, int32_t instrumentKey, bool legacy) = 0;
};

class PlugInEngineCache
{
public:
    /** `descriptors` null means the process-wide list. */
    explicit PlugInEngineCache(IEngineCacheOwner& owner, const ProcessorDescriptors* descriptors = nullptr);
    ~PlugInEngineCache();

    PlugInEngineCache(const PlugInEngineCache&) = delete;
    PlugInEngineCache& operator=(const PlugInEngineCache&) = delete;

    /** Copies the instrument's cache settings; 0 as `maxCount` disables the cache. */
    void SetSettings(CacheLimitsMap limits, uint32_t maxCount);
    const CacheLimitsMap& GetLimits() const noexcept { return mCacheLimits; }
    uint32_t GetMaxCount() const noexcept { return mCacheMaxCount; }

    /** Trims the cache to the settings, then fills it up to each min_count (in parallel). */
    void InitEngineCache();
    /** Keeps the slot's engine in the cache, or destroys it; true when kept. */
    bool ReturnHandlerToCache(PlugInSlot&& slot);
    /** Moves the oldest cached engine of `processorId` into `slot`; false when none. */
    bool TakeFromCache(int32_t processorId, PlugInSlot& slot);
    /** Drops the oldest cached engine whose processor is above its min_count. */
    bool EvictOneCachedEngine();
    /** Slots of that processor id (see IEngineCacheOwner) plus its cached engines. */
    uint32_t CountEngines(int32_t processorId) const;
    /** Slots holding a handler plus every cached engine. */
    uint32_t CountAllEngines() const;
    /** Prepares the index for `capacity` entries; entries and their order are kept. */
    void ReserveCache(size_t capacity);

    /** Destroys every cached engine (the owner does this before unloading libraries). */
    void Clear();

    size_t GetCachedCount() const noexcept { return mCacheOrder.size(); }
    uint32_t CountCached(int32_t processorId) const;
    /** The processor ids of the cached engines, oldest first. */
    std::vector<int32_t> GetCacheOrder() const;

private:
    using CachedEngines = std::unordered_multimap<int32_t, PlugInSlot>;
    using CachedEntry = CachedEngines::value_type;

    CacheLimits LimitsOf(int32_t processorId) const;
    int32_t FindMainProcessorId() const;
    void Insert(PlugInSlot&& slot);
    /** Position in mCacheOrder of the oldest entry of that id, or the size when none. */
    size_t FindOldest(int32_t processorId) const;
    /** Takes the entry at `orderIndex` out of both containers and answers its contents. */
    PlugInSlot Remove(size_t orderIndex);
    void ClampLimits();
    void CreateCachedEngineTask(int32_t processorId, PlugInSlot& slot);

    static void NotifyEnter(const PlugInSlot& slot);
    static void NotifyLeave(const PlugInSlot& slot);

    IEngineCacheOwner& mOwner;
    const ProcessorDescriptors& mDescriptors;
    CachedEngines mCachedEngines;
    // Node addresses survive rehashing, so the order holds pointers to the entries.
    std::vector<CachedEntry*> mCacheOrder;
    CacheLimitsMap mCacheLimits;
    uint32_t mCacheMaxCount = 0;
};

} // namespace Corvell::WrapperLib
