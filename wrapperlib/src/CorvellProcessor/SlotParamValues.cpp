/*
 * Carries engine parameter values from the audio thread to the message thread through two sets of
 * lists, and sends a slot's values to its engine. Rebuild fills both sides alike, ReadBack
 * refreshes the engine side and raises a flag, and TakeReadValues swaps the sides when it finds
 * the flag raised. One lock word per live slot guards the lists. Sending uses neither the lists
 * nor the locks.
 */
#include "wrapperlib/src/CorvellProcessor/SlotParamValues.h"

#include <algorithm>
#include <thread>

namespace Corvell::WrapperLib
{

ParamValue SlotParamEntry::ToParamValue() const
{
    if (isFloat)
        return ParamValue(floatValue);
    // The storage can be longer than the value, so only the first dataSize bytes are handed on.
    return ParamValue(data.data(), std::min<size_t>(dataSize, data.size()));
}

SlotParamValues::SlotParamValues(int liveSlots)
    : mLiveSlots(std::clamp(liveSlots, 0, kMaxSlots)),
      mEngineSide(static_cast<size_t>(mLiveSlots)),
      mHostSide(static_cast<size_t>(mLiveSlots))
{
}

// Waits for each slot in turn, so a ReadBack in progress delays it until that slot's engine has
// answered. ReadBack itself gives up instead of waiting, so the two cannot deadlock.
void SlotParamValues::LockAll(int32_t owner)
{
    for (int i = 0; i < mLiveSlots; ++i)
    {
        int32_t expected = 0;
        while (!mLocks[i].compare_exchange_weak(expected, owner, std::memory_order_acquire))
        {
            // A failed exchange stores the holder's value in expected; without this reset the next
            // try would match that value and take a lock still in use.
            expected = 0;
            std::this_thread::yield();
        }
    }
}

// Frees the locks whoever holds them, so call it only after LockAll has returned.
void SlotParamValues::ReleaseAllLocks() noexcept
{
    for (int i = 0; i < mLiveSlots; ++i)
        mLocks[i].exchange(0, std::memory_order_release);
}

void SlotParamValues::Rebuild(int slot, const std::vector<SlotParamSource>& sources, int32_t processorId)
{
    if (slot < 0 || slot >= mLiveSlots)
        return;

    // Entries are built outside the locks; only the exchange happens while holding them.
    SlotParamLists built;
    built.processorId = processorId;
    for (const auto& source : sources)
    {
        // Only engine ids above 0 are read back; a negative one is not bound.
        if (!source.hasEngineName || source.engineParamId <= 0)
            continue;
        SlotParamEntry entry;
        entry.localIndex = source.localIndex;
        entry.engineParamId = source.engineParamId;
        entry.engineValueCount = source.engineValueCount;
        entry.isFloat = source.currentValue.IsFloat();
        if (entry.isFloat)
            entry.floatValue = source.currentValue.GetFloat();
        else
        {
            uint32_t size = 0;
            const auto* bytes = static_cast<const uint8_t*>(source.currentValue.GetData(size));
            // A 4-byte value still gets kInlineCapacity bytes of room, with dataSize 4, so a
            // longer answer can fit without allocating on the audio thread.
            entry.data.assign(std::max<size_t>(size, ParamValue::kInlineCapacity), 0);
            std::copy(bytes, bytes + size, entry.data.begin());
            entry.dataSize = size;
        }
        (source.saved ? built.saved : built.unsaved).push_back(std::move(entry));
    }
    // Both sides need the same entries, because a later swap turns the host side into the lists
    // that ReadBack fills.
    SlotParamLists copy = built;

    LockAll(1);
    // The old lists end up in the locals and are freed on return, after the locks are released.
    std::swap(mEngineSide[static_cast<size_t>(slot)], built);
    std::swap(mHostSide[static_cast<size_t>(slot)], copy);
    ReleaseAllLocks();
}

namespace
{
void ReadEntries(std::vector<SlotParamEntry>& entries, ISlotParamReader& reader) noexcept
{
    for (auto& entry : entries)
    {
        if (entry.isFloat)
        {
            float value = 0.0f;
            if (reader.GetParameterValue(entry.engineParamId, value))
                entry.floatValue = value;
        }
        else
        {
            // Passes the room available in and takes the answer's length out; a failed or
            // oversized answer leaves dataSize as it was.
            auto size = static_cast<uint32_t>(entry.data.size());
            if (reader.GetData(entry.engineParamId, entry.data.data(), size) && size <= entry.data.size())
                entry.dataSize = size;
        }
    }
}
} // namespace

bool SlotParamValues::ReadBack(int slot, ISlotParamReader* reader, bool readsUnsaved) noexcept
{
    if (slot < 0 || slot >= mLiveSlots || reader == nullptr)
        return false;
    int32_t expected = 0;
    if (!mLocks[slot].compare_exchange_strong(expected, 1, std::memory_order_acquire))
        return false;
    auto& lists = mEngineSide[static_cast<size_t>(slot)];
    ReadEntries(lists.saved, *reader);
    if (readsUnsaved)
        ReadEntries(lists.unsaved, *reader);
    // Raised while the slot is still locked. Raised after the release, it could follow a swap that
    // had already taken these values, and the next call would swap the older lists back.
    mReadBack.exchange(true, std::memory_order_release);
    mLocks[slot].exchange(0, std::memory_order_release);
    return true;
}

bool SlotParamValues::TakeReadValues()
{
    if (!mReadBack.load(std::memory_order_acquire))
        return false;
    LockAll(2);
    // Exchanges the lists of all slots at once, which is why every lock is needed.
    std::swap(mEngineSide, mHostSide);
    mReadBack.exchange(false, std::memory_order_release);
    ReleaseAllLocks();
    return true;
}

namespace
{
float EngineFloat(const SlotSendFloat& item)
{
    float engineValue = item.value;
    if (item.discrete && item.descriptor != nullptr)
    {
        float scaled = 0.0f;
        // When scaling fails, the unscaled value is sent.
        if (PlugInHandler::ScaleParamValueToIProcessor(*item.descriptor, item.value, item.valueCount, scaled))
            engineValue = scaled;
    }
    return engineValue;
}

void Notify(const SlotSendCallback& callback)
{
    if (callback.enabled && callback.function != nullptr)
        callback.function(callback.userData);
}
} // namespace

void SendSlotParameterValues(const SlotSendInput& input, ISlotParamSender& sender, int transitionKind,
                             const SlotSendCallback& callback)
{
    Notify(callback);

    std::vector<std::pair<const ParameterDescriptor*, float>> floats;
    for (const auto* list : { &input.internalFloats, &input.vstFloats })
        for (const auto& item : *list)
        {
            // An unmodified optimizeLoad item is skipped at transitionKind 0 but sent at 1.
            if (item.descriptor == nullptr || (item.optimizeLoad && !item.modified && transitionKind == 0))
                continue;
            floats.emplace_back(item.descriptor, EngineFloat(item));
        }
    // Overrides are appended last, so one that shares a descriptor with an earlier float is sent
    // after it.
    for (const auto& override : input.overrides)
    {
        if (!override || override->target.descriptor == nullptr || override->transmissionMode == 3)
            continue;
        floats.emplace_back(override->target.descriptor, EngineFloat(override->target));
    }

    Notify(callback);

    for (const auto& item : input.data)
    {
        uint32_t size = 0;
        const void* bytes = item.value.GetData(size);
        sender.SetData(item.engineParamId, bytes, size);
    }
    for (const auto& [descriptor, value] : floats)
        sender.SetParameterFromDescriptor(*descriptor, value);

    Notify(callback);
}

} // namespace Corvell::WrapperLib
