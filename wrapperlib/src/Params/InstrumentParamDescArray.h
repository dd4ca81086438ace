#pragma once

#include "basictools/resources/CSingleton.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/InstrumentParamDesc.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Corvell::WrapperLib
{

/** The process-wide registry of descriptor tables, one per instrument key.

    Tables are created empty by Add, filled once by content loading and never removed, so a
    reference to a table stays valid for the life of the process. The key-to-table map is
    published as an immutable snapshot: readers (any thread, the audio thread included) take
    no lock and never see a map being rehashed by an Add on another thread.
    @code
    auto* registry = InstrumentParamDescArray::GetInstance();
    registry->Add(82);
    InstrumentParamDesc& table = registry->Find(82);
    @endcode
*/
class InstrumentParamDescArray : public CSingleton<InstrumentParamDescArray>
{
public:
    InstrumentParamDescArray();
    ~InstrumentParamDescArray() override;

    /** Whether a table exists for the key. Lock-free. */
    bool Contains(int32_t instrumentKey) const noexcept;
    /** Creates an empty table for the key unless one exists. */
    void Add(int32_t instrumentKey);
    /** The table of the key; an unknown key throws std::out_of_range
        "invalid unordered_map<K, T> key". */
    InstrumentParamDesc& Find(int32_t instrumentKey) const;
    /** The table of the key, or null. Lock-free. */
    InstrumentParamDesc* FindOrNull(int32_t instrumentKey) const noexcept;

private:
    using Snapshot = std::unordered_map<int32_t, InstrumentParamDesc*>;

    std::mutex mAddMutex;
    std::vector<std::unique_ptr<InstrumentParamDesc>> mTables;
    // Retired snapshots stay alive until the registry dies: a reader may still hold one.
    std::vector<std::unique_ptr<const Snapshot>> mSnapshots;
    std::atomic<const Snapshot*> mCurrent { nullptr };
};

/** Resolves the global ids of one plug-in instance's processor slots to descriptors. */
class InstrumentParamDescProxy
{
public:
    explicit InstrumentParamDescProxy(int32_t slotNb = 3) noexcept : mSlotNb(slotNb) {}

    /** The descriptor of a global id, the id's slot running the instrument `instrumentKey`;
        a slot at or past mSlotNb logs and answers the fallback descriptor. */
    const ParameterDescriptor& GetDescriptorFromParamId(uint32_t id, int32_t instrumentKey) const noexcept;

    /** Writes the decoded slot; false (and a log line) when it is not below mSlotNb. */
    bool GetSlotIdFromParamId(uint32_t id, uint32_t& outSlotId) const noexcept;

    const ParameterDescriptor& GetFallbackDescriptor() const noexcept { return mFallback; }

    int32_t mSlotNb = 3; ///< number of processor slots of the instance

private:
    ParameterDescriptor mFallback;
};

/** The proxy's fallback when the key has no table, else the table's GetDescriptor. */
const ParameterDescriptor& GetDescriptorByInstrumentAndIndex(const InstrumentParamDescProxy& proxy,
                                                             int32_t instrumentKey, uint32_t index) noexcept;

//==============================================================================
// Free functions over the registry; none of them throws for an unknown key.

/** The table of the key; null for key 0 and for unknown keys. */
InstrumentParamDesc* FindInstrumentParamDesc(int32_t instrumentKey) noexcept;
/** Number of VST descriptors; 0 for an unknown key. */
uint32_t GetInstrumentDescriptorCount(int32_t instrumentKey) noexcept;
/** Number of internal descriptors; 0 for an unknown key. */
uint32_t GetInstrumentInternalDescriptorCount(int32_t instrumentKey) noexcept;
/** True for an unknown key (silently) and for an index at or past the count (logged). */
bool IsParamIndexOutOfRange(int32_t instrumentKey, uint32_t slotParamIndex, bool isVst) noexcept;
/** The index of the named parameter; not found (-1) for an unknown key. */
std::pair<int32_t, bool> FindParamIndexByName(int32_t instrumentKey, std::string_view name) noexcept;
/** FindParamIndexByName, then + slot x 1000000 when found. */
std::pair<uint32_t, bool> FindGlobalParamIdByName(int32_t instrumentKey, uint32_t slot, std::string_view name) noexcept;
/** Resolves "_Slot<n>_<name>" to the id of <name> in slot n; anything else is looked up
    whole in slot 0. */
std::pair<uint32_t, bool> SplitSlotParameterName(int32_t instrumentKey, std::string_view name) noexcept;
/** "_Slot<n>_<name>" for slot n >= 1, the name itself for slot 0. */
std::string MakeSlotParameterName(uint32_t slot, std::string_view name);
/** Translates an engine parameter id into the global id of its parameter in `slot`; false
    for an unknown key or an unbound engine id (output unchanged) and for a bound index out of
    range (output 0xFFFFFFFF). */
bool EngineParamToGlobalParamId(int32_t instrumentKey, uint32_t slot, uint32_t engineParamId,
                                uint32_t& outGlobalId) noexcept;

/** The instrument names that range errors log; without a resolver they log an empty name.
    The controller installs the preset manager's instrument table here. */
using InstrumentNameResolver = std::string (*)(int32_t instrumentKey);
void SetInstrumentNameResolver(InstrumentNameResolver resolver) noexcept;

} // namespace Corvell::WrapperLib
