/*
 * Keeps one index list per table address in a process-wide map, built by walking both descriptor
 * vectors and reused for as long as their two sizes stay the same.
 */
#include "wrapperlib/src/Params/StateSavedDescriptors.h"

#include <limits>
#include <mutex>
#include <unordered_map>

namespace Corvell::WrapperLib
{

namespace
{

struct SavedList
{
    // No vector reaches this size, so a new entry matches no table and the first call fills it,
    // even for an empty table.
    size_t vstCount = std::numeric_limits<size_t>::max();
    size_t internalCount = std::numeric_limits<size_t>::max();
    std::vector<uint32_t> indices;
};

bool IsSavedInState(const ParameterDescriptor& descriptor) noexcept
{
    return descriptor.HasFlag(ParamFlags::kSavedInState) && !descriptor.mName.empty();
}

} // namespace

std::vector<uint32_t> StateSavedDescriptors(const InstrumentParamDesc& table)
{
    static std::mutex mutex;
    static std::unordered_map<const InstrumentParamDesc*, SavedList> lists;
    const std::lock_guard<std::mutex> lock(mutex);
    SavedList& list = lists[&table];
    const auto& vst = table.mVstParamDescriptors;
    const auto& internal = table.mInternalParamDescriptors;
    if (list.vstCount != vst.size() || list.internalCount != internal.size())
    {
        list.indices.clear();
        for (uint32_t i = 0; i < vst.size(); ++i)
            if (IsSavedInState(vst[i]))
                list.indices.push_back(i);
        // The added bit keeps the two index ranges apart: VST index 5 stays 5, internal index 5
        // becomes 0x80000005.
        for (uint32_t i = 0; i < internal.size(); ++i)
            if (IsSavedInState(internal[i]))
                list.indices.push_back(i | kInternalParamIdBit);
        list.vstCount = vst.size();
        list.internalCount = internal.size();
    }
    return list.indices;
}

} // namespace Corvell::WrapperLib
