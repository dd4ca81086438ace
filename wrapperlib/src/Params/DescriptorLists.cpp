/*
 * Builds index lists of a table's descriptors chosen by flag and keeps them in one process-wide
 * store under a single mutex. A request looks up its entry by table address (plus the mask for
 * flag lists), walks the table only when its sizes differ from the recorded ones, and hands back a
 * copy. Entries stay until ForgetDescriptorLists removes them, which has to happen before another
 * table can occupy the same address.
 */
#include "wrapperlib/src/Params/DescriptorLists.h"

#include <limits>
#include <map>
#include <mutex>
#include <utility>

namespace Corvell::WrapperLib
{

namespace
{

/** One kept list and the table sizes it was made for. */
template <class List>
struct Kept
{
    // No real table has this size, so a fresh entry fails the comparison and gets built on first
    // use.
    size_t vstCount = std::numeric_limits<size_t>::max();
    size_t internalCount = std::numeric_limits<size_t>::max();
    List list;
};

/** The kept list of `key`, made again by `make` when the table has grown since. */
template <class Key, class List, class Make>
List KeptList(std::map<Key, Kept<List>>& lists, std::mutex& mutex, const Key& key, const InstrumentParamDesc& table,
              Make make)
{
    // Held while `make` runs too, so `make` must not ask for another kept list: the mutex is not
    // recursive.
    const std::lock_guard<std::mutex> lock(mutex);
    Kept<List>& kept = lists[key];
    // Only the two sizes are compared; changing flags on a stored descriptor does not renew a
    // list.
    if (kept.vstCount != table.mVstParamDescriptors.size() || kept.internalCount != table.mInternalParamDescriptors.size())
    {
        // The sizes are recorded after `make` succeeds, so if it throws, the next request tries
        // again.
        kept.list = make();
        kept.vstCount = table.mVstParamDescriptors.size();
        kept.internalCount = table.mInternalParamDescriptors.size();
    }
    // Copied under the lock, so the caller's list is unaffected by a later rebuild or removal.
    return kept.list;
}

/** Every kept list. Never destroyed: a table may outlive this file's statics at exit. */
struct KeptLists
{
    std::mutex mutex;
    std::map<const InstrumentParamDesc*, Kept<std::vector<uint32_t>>> stateSaved;
    std::map<std::pair<const InstrumentParamDesc*, uint32_t>, Kept<FlaggedDescriptorIndices>> flagged;
};

KeptLists& Lists()
{
    static KeptLists* const lists = new KeptLists();
    return *lists;
}

bool IsSavedInState(const ParameterDescriptor& descriptor) noexcept
{
    return descriptor.HasFlag(ParamFlags::kSavedInState) && !descriptor.mName.empty();
}

} // namespace

std::vector<uint32_t> StateSavedDescriptors(const InstrumentParamDesc& table)
{
    return KeptList(Lists().stateSaved, Lists().mutex, &table, table, [&table] {
        std::vector<uint32_t> indices;
        for (uint32_t i = 0; i < table.mVstParamDescriptors.size(); ++i)
            if (IsSavedInState(table.mVstParamDescriptors[i]))
                indices.push_back(i);
        for (uint32_t i = 0; i < table.mInternalParamDescriptors.size(); ++i)
            if (IsSavedInState(table.mInternalParamDescriptors[i]))
                indices.push_back(i | kInternalParamIdBit);
        return indices;
    });
}

FlaggedDescriptorIndices DescriptorsWithAnyFlag(const InstrumentParamDesc& table, uint32_t mask)
{
    return KeptList(Lists().flagged, Lists().mutex, std::make_pair(&table, mask), table, [&table, mask] {
        // With mask 0x6, flags 0x4 are kept (0x4 & 0x6 is not zero) and flags 0x9 are not.
        const auto keep = [mask](const ParameterDescriptor& d) { return mask == 0 || (d.mFlags & mask) != 0; };
        FlaggedDescriptorIndices indices;
        for (uint32_t i = 0; i < table.mInternalParamDescriptors.size(); ++i)
            if (keep(table.mInternalParamDescriptors[i]))
                indices.mInternal.push_back(i);
        for (uint32_t i = 0; i < table.mVstParamDescriptors.size(); ++i)
            if (keep(table.mVstParamDescriptors[i]))
                indices.mVst.push_back(i);
        return indices;
    });
}

void ForgetDescriptorLists(const InstrumentParamDesc& table) noexcept
{
    KeptLists& lists = Lists();
    const std::lock_guard<std::mutex> lock(lists.mutex);
    lists.stateSaved.erase(&table);
    // Keys sort by table first and mask second, so the range from mask 0 to the largest mask
    // covers every flag list of this table.
    lists.flagged.erase(lists.flagged.lower_bound({ &table, 0u }),
                        lists.flagged.upper_bound({ &table, std::numeric_limits<uint32_t>::max() }));
}

} // namespace Corvell::WrapperLib
