/*
 * Keeps the registry of descriptor tables by instrument key and answers parameter questions
 * against it. Add builds a complete new key map and publishes it through one atomic pointer;
 * FindOrNull loads that pointer and searches the map without a lock. The proxy methods and free
 * functions find the table this way, then turn global ids, names or engine ids into descriptors,
 * indices or global ids. A key without a table yields a fallback, zero, not-found or out-of-range
 * answer, except in Find, which throws.
 */
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"

#include "basictools/log/CLog.h"

#include <charconv>
#include <stdexcept>

namespace Corvell::WrapperLib
{

namespace
{
std::atomic<InstrumentNameResolver> gInstrumentNameResolver { nullptr };

std::string InstrumentNameOf(int32_t instrumentKey)
{
    // Held in a local so that the null test and the call use the same pointer even if another
    // resolver is installed in between.
    const InstrumentNameResolver resolver = gInstrumentNameResolver.load(std::memory_order_acquire);
    return resolver != nullptr ? resolver(instrumentKey) : std::string();
}

constexpr std::string_view kSlotPrefix = "_Slot";
// Highest slot whose ids all stay below bit 31. With 1000000 ids per slot, 2147483648 / 1000000
// gives 2147, less 1 is 2146: slot 2146 ends at 2146999999, whereas slot 2147 would end at
// 2147999999 and run into the internal-parameter bit.
constexpr uint32_t kMaxSlotOfName = kInternalParamIdBit / kParamIdsPerSlot - 1;
} // namespace

//==============================================================================
InstrumentParamDescArray::InstrumentParamDescArray() = default;
InstrumentParamDescArray::~InstrumentParamDescArray() = default;

bool InstrumentParamDescArray::Contains(int32_t instrumentKey) const noexcept
{
    return FindOrNull(instrumentKey) != nullptr;
}

void InstrumentParamDescArray::Add(int32_t instrumentKey)
{
    std::lock_guard<std::mutex> lock(mAddMutex);
    const Snapshot* current = mCurrent.load(std::memory_order_acquire);
    // Tested under the lock, so when two threads add the same key the second finds the first one's
    // entry and leaves that table in place.
    if (current != nullptr && current->count(instrumentKey) != 0)
        return;

    // Build the next snapshot completely before publishing it; readers keep the old one.
    auto table = std::make_unique<InstrumentParamDesc>();
    // The copy duplicates table pointers, not tables, so old and new snapshots lead to the same
    // descriptors.
    auto next = current != nullptr ? std::make_unique<Snapshot>(*current) : std::make_unique<Snapshot>();
    next->emplace(instrumentKey, table.get());
    // Both reservations may throw, so they come before anything is stored. After them neither
    // push_back has to allocate, and a failure up to here leaves the published registry as it was.
    mTables.reserve(mTables.size() + 1);
    mSnapshots.reserve(mSnapshots.size() + 1);

    mTables.push_back(std::move(table));
    const Snapshot* published = next.get();
    mSnapshots.push_back(std::move(next));
    // Last step, once the table and the snapshot have their owners. The release store pairs with
    // the acquire load in FindOrNull: a reader that sees the new pointer also sees the finished
    // map and the constructed table.
    mCurrent.store(published, std::memory_order_release);
}

InstrumentParamDesc& InstrumentParamDescArray::Find(int32_t instrumentKey) const
{
    InstrumentParamDesc* table = FindOrNull(instrumentKey);
    if (table == nullptr)
        throw std::out_of_range("invalid unordered_map<K, T> key");
    return *table;
}

InstrumentParamDesc* InstrumentParamDescArray::FindOrNull(int32_t instrumentKey) const noexcept
{
    // Loaded once per lookup: a concurrent Add publishes a different map, so find and end still
    // refer to the same one.
    const Snapshot* current = mCurrent.load(std::memory_order_acquire);
    if (current == nullptr)
        return nullptr;
    const auto found = current->find(instrumentKey);
    return found != current->end() ? found->second : nullptr;
}

//==============================================================================
const ParameterDescriptor& InstrumentParamDescProxy::GetDescriptorFromParamId(uint32_t id,
                                                                              int32_t instrumentKey) const noexcept
{
    const uint32_t slot = GetSlotFromParamId(id);
    // The sign is tested before the cast because a negative count would become a huge unsigned
    // number and let nearly any slot pass. With mSlotNb 3, slots 0 to 2 are accepted.
    if (mSlotNb > 0 && slot < static_cast<uint32_t>(mSlotNb))
        return GetDescriptorByInstrumentAndIndex(*this, instrumentKey, GetIndexInSlot(id));
    CORVELL_LOG_ERROR("internal", "out of range param id ", id, ". Deduced slot id :", slot);
    return mFallback;
}

bool InstrumentParamDescProxy::GetSlotIdFromParamId(uint32_t id, uint32_t& outSlotId) const noexcept
{
    // Written before the range test, so the caller receives the decoded slot even when the answer
    // is false.
    outSlotId = GetSlotFromParamId(id);
    if (mSlotNb > 0 && outSlotId < static_cast<uint32_t>(mSlotNb))
        return true;
    CORVELL_LOG_ERROR("internal", "out of range slot id ", "\n[LOG] ## outSlotId = ", outSlotId,
                      "\n[LOG] ## mSlotNb = ", mSlotNb);
    return false;
}

const ParameterDescriptor& GetDescriptorByInstrumentAndIndex(const InstrumentParamDescProxy& proxy,
                                                             int32_t instrumentKey, uint32_t index) noexcept
{
    // Two fallbacks are possible: the proxy's own when the key has no table, and the table's when
    // only the index is out of range. The first lives no longer than the proxy.
    const InstrumentParamDesc* table = InstrumentParamDescArray::GetInstance()->FindOrNull(instrumentKey);
    if (table == nullptr)
        return proxy.GetFallbackDescriptor();
    return table->GetDescriptor(index);
}

//==============================================================================
InstrumentParamDesc* FindInstrumentParamDesc(int32_t instrumentKey) noexcept
{
    // Key 0 is refused here before the registry is asked; the functions below that call FindOrNull
    // directly make no such exception.
    if (instrumentKey == 0)
        return nullptr;
    return InstrumentParamDescArray::GetInstance()->FindOrNull(instrumentKey);
}

uint32_t GetInstrumentDescriptorCount(int32_t instrumentKey) noexcept
{
    const InstrumentParamDesc* table = InstrumentParamDescArray::GetInstance()->FindOrNull(instrumentKey);
    return table != nullptr ? static_cast<uint32_t>(table->mVstParamDescriptors.size()) : 0;
}

uint32_t GetInstrumentInternalDescriptorCount(int32_t instrumentKey) noexcept
{
    const InstrumentParamDesc* table = InstrumentParamDescArray::GetInstance()->FindOrNull(instrumentKey);
    return table != nullptr ? static_cast<uint32_t>(table->mInternalParamDescriptors.size()) : 0;
}

bool IsParamIndexOutOfRange(int32_t instrumentKey, uint32_t slotParamIndex, bool isVst) noexcept
{
    const InstrumentParamDesc* table = InstrumentParamDescArray::GetInstance()->FindOrNull(instrumentKey);
    if (table == nullptr)
        return true;
    // The index must come without bit 31, for internal parameters too, or it would exceed the
    // count. With 10 descriptors, 9 is in range and 10 is logged.
    const size_t count = isVst ? table->mVstParamDescriptors.size() : table->mInternalParamDescriptors.size();
    if (slotParamIndex < count)
        return false;
    // Building the log text can throw, and an exception leaving this noexcept function would
    // terminate the process.
    try
    {
        CORVELL_LOG_ERROR("parameters",
                          isVst ? "InstrumentParamDescProxy: out of range vst param index "
                                : "InstrumentParamDescProxy: out of range internal param index ",
                          "\n[LOG] ## inSlotParamIdx = ", slotParamIndex,
                          "\n[LOG] ## inInstrumentId = ", InstrumentNameOf(instrumentKey));
    }
    catch (...)
    {
        // The name lookup may fail; the answer does not depend on it.
    }
    return true;
}

std::pair<int32_t, bool> FindParamIndexByName(int32_t instrumentKey, std::string_view name) noexcept
{
    const InstrumentParamDesc* table = InstrumentParamDescArray::GetInstance()->FindOrNull(instrumentKey);
    if (table == nullptr)
        return { -1, false };
    try
    {
        return table->FindByName(name);
    }
    catch (...)
    {
        return { -1, false };
    }
}

std::pair<uint32_t, bool> FindGlobalParamIdByName(int32_t instrumentKey, uint32_t slot, std::string_view name) noexcept
{
    const auto [index, found] = FindParamIndexByName(instrumentKey, name);
    if (!found)
        return { kNoParamId, false };
    // For internal parameters the index already carries bit 31, and the addition keeps it:
    // internal index 3 in slot 2 becomes bit 31 plus 2000003.
    return { static_cast<uint32_t>(index) + slot * kParamIdsPerSlot, true };
}

std::pair<uint32_t, bool> SplitSlotParameterName(int32_t instrumentKey, std::string_view name) noexcept
{
    if (name.substr(0, kSlotPrefix.size()) == kSlotPrefix)
    {
        const char* first = name.data() + kSlotPrefix.size();
        const char* last = name.data() + name.size();
        uint32_t slot = 0;
        // Parses digits only and leaves end at the first character after them. "_Slot2_Gain" gives
        // slot 2 with end on the second underscore, so "Gain" is looked up; "_Slot2" stops at
        // last, which is why end is compared before it is read.
        const auto [end, error] = std::from_chars(first, last, slot);
        // A slot whose ids would not fit below bit 31 counts as an overflow: its ids would
        // wrap onto another slot's parameters.
        if (error == std::errc() && slot <= kMaxSlotOfName && end != last && *end == '_')
            return FindGlobalParamIdByName(instrumentKey, slot, std::string_view(end + 1, static_cast<size_t>(last - end - 1)));
    }
    // Also reached by names that merely begin with the prefix, so a parameter really called
    // "_SlotX" can still be found.
    return FindGlobalParamIdByName(instrumentKey, 0, name);
}

std::string MakeSlotParameterName(uint32_t slot, std::string_view name)
{
    if (slot == 0)
        return std::string(name);
    return std::string(kSlotPrefix) + std::to_string(slot) + "_" + std::string(name);
}

bool EngineParamToGlobalParamId(int32_t instrumentKey, uint32_t slot, uint32_t engineParamId,
                                uint32_t& outGlobalId) noexcept
{
    const InstrumentParamDesc* table = InstrumentParamDescArray::GetInstance()->FindOrNull(instrumentKey);
    if (table == nullptr)
        return false;
    const std::optional<int32_t> bound = table->FindEngineBinding(engineParamId);
    if (!bound)
        return false;
    const uint32_t index = static_cast<uint32_t>(*bound);
    if ((index & kInternalParamIdBit) != 0)
    {
        // Bit 31 is removed because the range check compares with a plain count;
        // MakeInternalParamId then receives the plain index.
        const uint32_t plain = index & ~kInternalParamIdBit;
        if (IsParamIndexOutOfRange(instrumentKey, plain, false))
        {
            outGlobalId = kNoParamId;
            return false;
        }
        outGlobalId = MakeInternalParamId(slot, plain);
        return true;
    }
    if (IsParamIndexOutOfRange(instrumentKey, index, true))
    {
        outGlobalId = kNoParamId;
        return false;
    }
    outGlobalId = MakeVstParamId(slot, index);
    return true;
}

void SetInstrumentNameResolver(InstrumentNameResolver resolver) noexcept
{
    gInstrumentNameResolver.store(resolver, std::memory_order_release);
}

} // namespace Corvell::WrapperLib
