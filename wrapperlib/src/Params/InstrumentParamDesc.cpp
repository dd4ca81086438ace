/*
 * Stores an instrument's parameter descriptors in two vectors, VST and internal, with bit 31 of an
 * index choosing between them. Adding a descriptor validates its index and name, stores it and
 * files its index into lists by flag, so later readers need not walk the table. Engine bindings
 * and MIDI controllers are attached afterwards by index or name, so the descriptors must be added
 * first. Writes to engine routing also advance a counter shared by all tables, which tells holders
 * of resolved routes to resolve again.
 */
#include "wrapperlib/src/Params/InstrumentParamDesc.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "wrapperlib/src/Params/DescriptorBindingGeneration.h"
#include "wrapperlib/src/Params/DescriptorLists.h"

#include <atomic>

namespace Corvell::WrapperLib
{

namespace
{
// Strips the internal marker: 0x80000005 becomes position 5.
constexpr uint32_t kIndexMask = ~kInternalParamIdBit;

// Bit 31 is the sign bit of an int32_t, so internal indices are negative: 0x80000005 reads as
// -2147483643.
bool IsVstIndex(int32_t index) noexcept
{
    return index >= 0;
}
} // namespace

InstrumentParamDesc::InstrumentParamDesc() = default;
InstrumentParamDesc::~InstrumentParamDesc()
{
    // A table made later at the same address must not inherit this one's lists.
    ForgetDescriptorLists(*this);
}

//==============================================================================
const ParameterDescriptor& InstrumentParamDesc::GetDescriptor(uint32_t index) const noexcept
{
    // A miss in either vector is logged and answered with the shared fallback, so callers get a
    // usable reference but no sign of the failure. 0x80000002 reads entry 2 of the internal
    // vector.
    if ((index & kInternalParamIdBit) == 0)
    {
        if (index < mVstParamDescriptors.size())
            return mVstParamDescriptors[index];
        CORVELL_LOG_ERROR("internal", "out of range vst param id ", "\n[LOG] ## inId = ", index,
                          "\n[LOG] ## mVstParamDescriptors.size() = ", mVstParamDescriptors.size());
        return mFallback;
    }
    const uint32_t paramIdx = index & kIndexMask;
    if (paramIdx < mInternalParamDescriptors.size())
        return mInternalParamDescriptors[paramIdx];
    CORVELL_LOG_ERROR("internal", "out of range internal param idx ", "\n[LOG] ## param_idx = ", paramIdx,
                      "\n[LOG] ## mInternalParamDescriptors.size() = ", mInternalParamDescriptors.size());
    return mFallback;
}

ParameterDescriptor& InstrumentParamDesc::GetDescriptor(uint32_t index) noexcept
{
    // Reuses the const search and recognises a miss by the fallback's address. Casting const away
    // is allowed because this object is not const here.
    const ParameterDescriptor& found = static_cast<const InstrumentParamDesc&>(*this).GetDescriptor(index);
    if (&found != &mFallback)
        return const_cast<ParameterDescriptor&>(found);
    // A writer must never alter the fallback that every other failed lookup returns.
    static thread_local ParameterDescriptor scratch;
    // Reset at each miss, so values written after an earlier miss do not reappear. All misses on a
    // thread share this object, so a reference to it should not be kept.
    scratch = ParameterDescriptor();
    return scratch;
}

const ParameterDescriptor& InstrumentParamDesc::GetDescriptorForCorvellMandatoryParameter(uint32_t index) const
{
    // Unlike GetDescriptor, a missing index throws here instead of giving the fallback.
    const bool internal = (index & kInternalParamIdBit) != 0;
    const uint32_t paramIdx = index & kIndexMask;
    const auto& descriptors = internal ? mInternalParamDescriptors : mVstParamDescriptors;
    if (paramIdx >= descriptors.size())
        CORVELL_THROW("GetDescriptorForCorvellMandatoryParameter");
    return descriptors[paramIdx];
}

//==============================================================================
void InstrumentParamDesc::AddDescriptor(std::vector<ParameterDescriptor>& target, const ParameterDescriptor& descriptor,
                                        int32_t index)
{
    AddDescriptorImpl(target, descriptor, index);
}

void InstrumentParamDesc::AddDescriptor(std::vector<ParameterDescriptor>& target, ParameterDescriptor&& descriptor,
                                        int32_t index)
{
    AddDescriptorImpl(target, std::move(descriptor), index);
}

// Shared body of both overloads; the descriptor is copied or moved depending on which one was
// called. All checks run before anything is stored, so a rejected descriptor leaves the table
// unchanged.
template <typename Descriptor>
void InstrumentParamDesc::AddDescriptorImpl(std::vector<ParameterDescriptor>& target, Descriptor&& descriptor,
                                            int32_t index)
{
    // The lists hold indices into the two vectors, so the index must be the slot the
    // descriptor lands in.
    const bool vstTarget = &target == &mVstParamDescriptors;
    if (!vstTarget && &target != &mInternalParamDescriptors)
        CORVELL_THROW(descriptor.mName + ": descriptor added to a foreign vector.");
    // With three descriptors already in the target, the next index must be 3 for VST and
    // 0x80000003 for internal.
    const uint32_t expected = vstTarget ? static_cast<uint32_t>(target.size())
                                        : (static_cast<uint32_t>(target.size()) | kInternalParamIdBit);
    if (static_cast<uint32_t>(index) != expected || target.size() >= kInternalParamIdBit)
        CORVELL_THROW(descriptor.mName + ": descriptor index " + std::to_string(index) + " does not follow the table.");

    // Copied because the descriptor may be moved from below, while the rollback still needs its
    // name.
    const std::string name = descriptor.mName;
    // Stays outside the try block: a duplicate throws from here, and the rollback would otherwise
    // erase the name entry of the descriptor that already owns it.
    CheckDuplicateName(name, index);
    const size_t previousSize = target.size();
    try
    {
        target.push_back(std::forward<Descriptor>(descriptor));
        IndexStoredDescriptor(target.back(), index);
    }
    catch (...)
    {
        // Only allocation fails here; take the descriptor back out so lookups stay consistent.
        mNameIndex.erase(name);
        // The size has grown only if push_back succeeded and the filing after it failed.
        if (target.size() > previousSize)
            target.pop_back();
        throw;
    }
}

// Files the index according to the descriptor's flags at this moment. Later flag changes do not
// move it between lists, so the flags that matter here must be set before adding.
void InstrumentParamDesc::IndexStoredDescriptor(const ParameterDescriptor& stored, int32_t index)
{
    using namespace ParamFlags;
    if (stored.mMappingRoles != 0)
        mMappingList.push_back(index);
    if (stored.HasFlag(kSavedInPrefFile))
        mPrefFileList.push_back(index);
    // Parameters saved in presets go into neither list; the others are split by whether a plug-in
    // state saves them.
    if (!stored.HasFlag(kSavedInPreset))
        (stored.HasFlag(kSavedInState) ? mStateOnlyList : mUnsavedList).push_back(index);
    if (stored.HasFlag(kOptimizeLoad))
        mOptimizedLoadList.push_back(index);
    if (!stored.mVersionedMappings.empty())
        mVersionedMappingList.push_back(index);
    if (stored.IsTransmitted())
    {
        if (stored.mEngineListener)
            mEngineListenerList.push_back(index);
        // A VST index decides the kind whatever the value type; only internal parameters are split
        // into float and other data by their default value.
        const TransmittedKind kind = IsVstIndex(index)      ? kTransmittedVst
                                     : stored.mDefaultValue.IsFloat() ? kTransmittedInternalFloat
                                                                      : kTransmittedInternalData;
        // A sample path enters both lists whatever its save flags, even with kIgnoreOnLoad. Any
        // other parameter with only kSavedInState enters mState alone, and with kIgnoreOnLoad it
        // enters neither.
        const bool samplePath = stored.HasFlag(kIsAudioSamplePath);
        if (samplePath || !stored.HasFlag(kIgnoreOnLoad))
        {
            // The kind already tells which vector is meant, so bit 31 is dropped: 0x80000007 is
            // stored as 7.
            const uint32_t plainIndex = static_cast<uint32_t>(index) & kIndexMask;
            if (samplePath || stored.HasFlag(kSavedInState))
                mTransmitted[kind].mState.push_back(plainIndex);
            if (samplePath || stored.HasFlag(kSavedInPreset))
                mTransmitted[kind].mPreset.push_back(plainIndex);
        }
    }
    // Independent of transmission: a streamed parameter is recorded here even when it is not sent.
    if (stored.mStreamed)
        mStreamSet.insert(index);
}

// Checks and reserves the name in one step. Both vectors share this map, so a VST and an internal
// parameter cannot have the same name.
void InstrumentParamDesc::CheckDuplicateName(const std::string& name, int32_t index)
{
    if (!mNameIndex.emplace(name, index).second)
        CORVELL_THROW(name + ": duplicate parameter name.");
}

// Test the bool rather than the sign of the index, since internal parameters have negative indices
// too.
std::pair<int32_t, bool> InstrumentParamDesc::FindByName(std::string_view name) const
{
    const auto found = mNameIndex.find(name);
    if (found == mNameIndex.end())
        return { -1, false };
    return { found->second, true };
}

ItemList& InstrumentParamDesc::CreateItemList()
{
    // Each list is its own heap object owned by the table, so references returned earlier stay
    // valid when mItemLists grows.
    mItemLists.push_back(std::make_unique<ItemList>());
    return *mItemLists.back();
}

void InstrumentParamDesc::AddCustomMapping(const std::string& name,
                                           std::unique_ptr<MappingTools::IPotardMappingCustom> mapping)
{
    // A duplicate throws before the map is touched, so the first mapping stays in place.
    if (mCustomMappings.find(name) != mCustomMappings.end())
        CORVELL_THROW("Custom mapping '" + name + "' already defined");
    mCustomMappings.emplace(name, std::move(mapping));
}

const MappingTools::IPotardMappingCustom* InstrumentParamDesc::FindCustomMapping(std::string_view name) const
{
    // The table keeps ownership; the pointer is null for an unknown name.
    const auto found = mCustomMappings.find(name);
    return found != mCustomMappings.end() ? found->second.get() : nullptr;
}

//==============================================================================
ParameterDescriptor* InstrumentParamDesc::FindDescriptorOrLog(uint32_t index, const char* category,
                                                              const char* function) noexcept
{
    if ((index & kInternalParamIdBit) == 0)
    {
        if (index < mVstParamDescriptors.size())
            return &mVstParamDescriptors[index];
        CLog::Log(category, kLogError, CORVELL_LOG_FILE_NAME, ":", __LINE__, " [", function, "] ",
                  "out of range vst param index ", "\n[LOG] ## inParamId = ", index);
        return nullptr;
    }
    const uint32_t paramIndex = index & kIndexMask;
    if (paramIndex < mInternalParamDescriptors.size())
        return &mInternalParamDescriptors[paramIndex];
    CLog::Log(category, kLogError, CORVELL_LOG_FILE_NAME, ":", __LINE__, " [", function, "] ",
              "out of range internal param index ", "\n[LOG] ## param_index = ", paramIndex);
    return nullptr;
}

namespace
{
// One counter for all tables: a change in any of them makes every earlier reading out of date.
std::atomic<uint64_t> sBindingGeneration { 0 };

void BumpDescriptorBindingGeneration() noexcept
{
    // An atomic increment, so simultaneous bumps are not lost. Its release side pairs with the
    // acquire load in GetDescriptorBindingGeneration: a reader that sees the new count also sees
    // the writes made before it.
    sBindingGeneration.fetch_add(1, std::memory_order_acq_rel);
}
} // namespace

uint64_t GetDescriptorBindingGeneration() noexcept
{
    return sBindingGeneration.load(std::memory_order_acquire);
}

bool InstrumentParamDesc::SetDescriptorPlugInsBinding(uint32_t index, std::optional<uint32_t> secondEngineId,
                                                      uint32_t engineId)
{
    ParameterDescriptor* descriptor = FindDescriptorOrLog(index, "parameters", __func__);
    if (descriptor == nullptr)
        return false;
    // The first engine id is always replaced, whereas an absent second id leaves the previous one
    // in place.
    descriptor->mEngineParamId = engineId;
    if (secondEngineId)
        descriptor->mSecondEngineParamId = secondEngineId;
    // Binding index 4 to engine ids 12 and 13 makes both lead back to 4. If an engine id is bound
    // again, the latest index wins.
    mEngineBinding[engineId] = static_cast<int32_t>(index);
    if (secondEngineId)
        mEngineBinding[*secondEngineId] = static_cast<int32_t>(index);
    // Must follow the writes above; bumped earlier, a reader could note the new count and still
    // resolve the old route.
    BumpDescriptorBindingGeneration();
    return true;
}

bool InstrumentParamDesc::SetShouldBeSentToEngine(uint32_t index)
{
    ParameterDescriptor* descriptor = FindDescriptorOrLog(index, "parameters", __func__);
    if (descriptor == nullptr)
        return false;
    // Switches transmission off for this descriptor; the counter then moves because routes
    // resolved earlier may include it.
    descriptor->mProcessorTarget = ParamFlags::kTargetNotTransmitted;
    BumpDescriptorBindingGeneration();
    return true;
}

std::optional<int32_t> InstrumentParamDesc::FindEngineBinding(uint32_t engineId) const
{
    const auto found = mEngineBinding.find(engineId);
    if (found == mEngineBinding.end())
        return std::nullopt;
    // The result keeps the internal marker, so it is negative for an internal parameter.
    return found->second;
}

//==============================================================================
uint32_t InstrumentParamDesc::GetFirstMIDICCHelperVstIndex() const noexcept
{
    // The failure is only logged: kNoMidiHelper is still returned, and callers have to expect it.
    if (mFirstMIDIHelper == kNoMidiHelper)
        CLog::Log("internal", kLogError, "assert fail  => ", "mFirstMIDIHelper != static_cast<uint32_t>(~0)", "\n",
                  "at file : ", CORVELL_LOG_FILE_NAME, ":", __LINE__, "\n", "First midi helper index is not initialized ");
    return mFirstMIDIHelper;
}

void InstrumentParamDesc::AssignMidiCC(const std::string& name, int32_t controller)
{
    const auto [index, found] = FindByName(name);
    // A name the instrument lacks is skipped silently, so the same assignments can be applied to
    // instruments with different parameters.
    if (!found)
        return;
    mFixedMidiCC[controller] = index;
    // Internal parameters get only the map entry. A VST parameter also loses its host flags and
    // can no longer be assigned by MIDI learn, as its controller is now fixed.
    if (IsVstIndex(index) && static_cast<size_t>(index) < mVstParamDescriptors.size())
    {
        ParameterDescriptor& descriptor = mVstParamDescriptors[static_cast<size_t>(index)];
        descriptor.mHostFlags = 0;
        descriptor.mFlags &= ~ParamFlags::kMidiAssignable;
        descriptor.mFixedController = true;
    }
}

void InstrumentParamDesc::AssignChannelMidiCC(const std::string& name, int32_t channel, int32_t controller)
{
    const auto [index, found] = FindByName(name);
    // The channel is part of the key, so one controller can drive different parameters on
    // different channels. Unlike AssignMidiCC, the descriptor itself is not altered.
    if (found)
        mChannelMidiCC[{ channel, controller }] = index;
}

std::optional<int32_t> InstrumentParamDesc::FindFixedMidiCC(int32_t controller) const
{
    // Looks only at assignments made without a channel; those made for a channel are found through
    // FindChannelMidiCC.
    const auto found = mFixedMidiCC.find(controller);
    if (found == mFixedMidiCC.end())
        return std::nullopt;
    return found->second;
}

std::optional<int32_t> InstrumentParamDesc::FindChannelMidiCC(int32_t channel, int32_t controller) const
{
    const auto found = mChannelMidiCC.find({ channel, controller });
    if (found == mChannelMidiCC.end())
        return std::nullopt;
    return found->second;
}

//==============================================================================
void InstrumentParamDesc::SetDescriptionVersion(uint8_t major, uint8_t minor, uint8_t bugfix) noexcept
{
    mDescriptionVersion = { major, minor, bugfix };
}

} // namespace Corvell::WrapperLib
