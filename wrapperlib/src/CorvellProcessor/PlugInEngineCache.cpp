#include "wrapperlib/src/CorvellProcessor/PlugInEngineCache.h"

#include "basictools/log/CLog.h"
#include "basictools/perf/CTiming.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ProcessorDescriptors.h"

#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>

#include <algorithm>
#include <exception>
#include <list>
#include <string>

namespace Corvell::WrapperLib
{

namespace
{
constexpr uint32_t kFirstCacheAwareVersion = 6;
constexpr int32_t kMainInstrumentKey = 82;
constexpr size_t kPoolThreads = 4;

bool IsCacheAware(const PlugInSlot& slot) noexcept
{
    return slot.mHandler && slot.mHandler->GetProcessor() != nullptr
           && slot.mHandler->GetInfo().mVersion >= kFirstCacheAwareVersion;
}
} // namespace

PlugInEngineCache::PlugInEngineCache(IEngineCacheOwner& owner, const ProcessorDescriptors* descriptors)
    : mOwner(owner), mDescriptors(descriptors != nullptr ? *descriptors : *ProcessorDescriptors::GetInstance())
{
}

PlugInEngineCache::~PlugInEngineCache()
{
    Clear();
}

void PlugInEngineCache::SetSettings(CacheLimitsMap limits, uint32_t maxCount)
{
    mCacheLimits = std::move(limits);
    mCacheMaxCount = maxCount;
}

void PlugInEngineCache::NotifyEnter(const PlugInSlot& slot)
{
    if (IsCacheAware(slot))
        slot.mHandler->GetProcessor()->OnEnterCache();
}

void PlugInEngineCache::NotifyLeave(const PlugInSlot& slot)
{
    if (IsCacheAware(slot))
        slot.mHandler->GetProcessor()->OnLeaveCache();
}

CacheLimits PlugInEngineCache::LimitsOf(int32_t processorId) const
{
    const auto found = mCacheLimits.find(processorId);
    return found != mCacheLimits.end() ? found->second : CacheLimits{};
}

int32_t PlugInEngineCache::FindMainProcessorId() const
{
    const ProcessorDescriptor& main = mDescriptors.FindMain();
    if (!main.mIsMain)
    {
        CLog::Log("description", kLogError, "ProcessorDescriptors: main processor not found.");
        return mDescriptors.GetDefault().mProcessorId;
    }
    return main.mProcessorId;
}

uint32_t PlugInEngineCache::CountCached(int32_t processorId) const
{
    return static_cast<uint32_t>(mCachedEngines.count(processorId));
}

uint32_t PlugInEngineCache::CountEngines(int32_t processorId) const
{
    return mOwner.CountSlotEngines(processorId) + CountCached(processorId);
}

uint32_t PlugInEngineCache::CountAllEngines() const
{
    return mOwner.CountSlotHandlers() + static_cast<uint32_t>(mCacheOrder.size());
}

std::vector<int32_t> PlugInEngineCache::GetCacheOrder() const
{
    std::vector<int32_t> ids;
    ids.reserve(mCacheOrder.size());
    for (const CachedEntry* entry : mCacheOrder)
        ids.push_back(entry->first);
    return ids;
}

void PlugInEngineCache::ReserveCache(size_t capacity)
{
    // Rehashing keeps every node where it is, so the pointers of mCacheOrder stay valid.
    mCachedEngines.reserve(capacity);
    mCacheOrder.reserve(capacity);
}

void PlugInEngineCache::Insert(PlugInSlot&& slot)
{
    const int32_t id = slot.mProcessorId;
    auto inserted = mCachedEngines.emplace(id, std::move(slot));
    mCacheOrder.push_back(&*inserted);
}

size_t PlugInEngineCache::FindOldest(int32_t processorId) const
{
    // The order vector, not the index, decides which entry of an id is oldest.
    const auto found = std::find_if(mCacheOrder.begin(), mCacheOrder.end(),
                                    [processorId](const CachedEntry* entry) { return entry->first == processorId; });
    return static_cast<size_t>(found - mCacheOrder.begin());
}

PlugInSlot PlugInEngineCache::Remove(size_t orderIndex)
{
    CachedEntry* entry = mCacheOrder[orderIndex];
    mCacheOrder.erase(mCacheOrder.begin() + static_cast<std::ptrdiff_t>(orderIndex));
    PlugInSlot contents = std::move(entry->second);
    auto [first, last] = mCachedEngines.equal_range(entry->first);
    for (auto it = first; it != last; ++it)
    {
        if (&*it == entry)
        {
            mCachedEngines.erase(it);
            break;
        }
    }
    return contents;
}

void PlugInEngineCache::Clear()
{
    // Newest first, so engines go in the reverse order of their arrival.
    while (!mCacheOrder.empty())
        Remove(mCacheOrder.size() - 1);
    mCachedEngines.clear();
}

bool PlugInEngineCache::ReturnHandlerToCache(PlugInSlot&& slot)
{
    const int32_t id = slot.mProcessorId;
    const uint32_t count = CountEngines(id);
    const uint32_t total = CountAllEngines();
    const bool isMain = id == FindMainProcessorId();

    const bool qualifies = isMain || (mCacheMaxCount != 0 && count < LimitsOf(id).max_count);
    bool keep = false;
    if (qualifies)
    {
        if (total < mCacheMaxCount)
            keep = true;
        else
            keep = EvictOneCachedEngine() || isMain;
    }

    if (!keep)
    {
        slot.Reset();
        return false;
    }
    NotifyEnter(slot);
    Insert(std::move(slot));
    return true;
}

bool PlugInEngineCache::TakeFromCache(int32_t processorId, PlugInSlot& slot)
{
    const size_t index = FindOldest(processorId);
    if (index == mCacheOrder.size())
        return false;
    std::swap(slot, mCacheOrder[index]->second);
    Remove(index);   // destroys what the slot held before
    NotifyLeave(slot);
    return true;
}

bool PlugInEngineCache::EvictOneCachedEngine()
{
    for (size_t index = 0; index < mCacheOrder.size(); ++index)
    {
        const int32_t id = mCacheOrder[index]->first;
        if (CountEngines(id) > LimitsOf(id).min_count)
        {
            Remove(index);
            return true;
        }
    }
    return false;
}

void PlugInEngineCache::ClampLimits()
{
    for (auto& [id, limits] : mCacheLimits)
        limits.min_count = std::min(limits.min_count, limits.max_count);
}

void PlugInEngineCache::CreateCachedEngineTask(int32_t processorId, PlugInSlot& slot)
{
    const ProcessorDescriptor& descriptor = processorId >= 0 ? mDescriptors.Get(static_cast<size_t>(processorId))
                                                             : mDescriptors.GetDefault();
    bool created = false;
    try
    {
        const int32_t key = descriptor.mIsMain ? kMainInstrumentKey
                                               : static_cast<int32_t>(mDescriptors.GetInstrumentKey(descriptor));
        created = mOwner.CreateHandler(slot, processorId, key, false);
    }
    catch (const std::exception& error)
    {
        CLog::Log("init", kLogError, "Engine creation threw: ", error.what());
    }
    catch (...)
    {
        CLog::Log("init", kLogError, "Engine creation threw an unknown exception");
    }
    if (!created)
        CLog::Log("init", kLogError, "Failed to create processor for ", descriptor.mProcessorInstanceName);
}

void PlugInEngineCache::InitEngineCache()
{
    if (mCacheMaxCount == 0)
    {
        Clear();
        return;
    }
    ReserveCache(mCacheMaxCount);

    // Trim each processor to its max_count, then the whole cache to the total.
    ClampLimits();
    for (const auto& [id, limits] : mCacheLimits)
    {
        size_t oldest = FindOldest(id);
        while (oldest != mCacheOrder.size() && mOwner.CountLiveSlots(id) + CountCached(id) > limits.max_count)
        {
            Remove(oldest);
            oldest = FindOldest(id);
        }
    }
    const uint32_t live = mOwner.CountLiveHandlers();
    while (!mCacheOrder.empty() && mCacheOrder.size() + live > mCacheMaxCount)
        Remove(0);

    CLog::Log("init", kLogNotice, "Initializing audio engine cache...");

    std::list<PlugInSlot> newSlots;
    {
        boost::asio::thread_pool pool(kPoolThreads);
        uint32_t planned = static_cast<uint32_t>(mCacheOrder.size());
        for (auto& [id, limits] : mCacheLimits)
        {
            limits.min_count = std::min(limits.min_count, limits.max_count);
            const uint32_t existing = CountEngines(id);
            const uint32_t need = limits.min_count > existing ? limits.min_count - existing : 0;
            const uint32_t used = live + planned;
            const uint32_t room = mCacheMaxCount > used ? mCacheMaxCount - used : 0;
            const uint32_t n = std::min(need, room);
            for (uint32_t i = 0; i < n; ++i)
            {
                PlugInSlot& slot = newSlots.emplace_back();
                slot.mProcessorId = id;
                const int32_t processorId = id;
                boost::asio::post(pool, [this, processorId, &slot] { CreateCachedEngineTask(processorId, slot); });
            }
            planned += n;
        }

        CTiming timing("Create " + std::to_string(newSlots.size()) + " engines in cache", kLogNotice, "timing");
        pool.join();

        for (PlugInSlot& slot : newSlots)
        {
            if (!slot.mHandler)
                continue;
            NotifyEnter(slot);
            Insert(std::move(slot));
        }
    }
}

} // namespace Corvell::WrapperLib
