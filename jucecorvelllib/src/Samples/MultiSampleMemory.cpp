#include "jucecorvelllib/src/Samples/MultiSampleMemory.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

MultiSampleMemory::Listener::Listener(MultiSampleMemory* memory, std::int64_t slot) : mSlot(slot)
{
    if (memory != nullptr && memory->AddListener(this, slot))
        mMemory = memory;
}

MultiSampleMemory::Listener::~Listener()
{
    if (mMemory != nullptr)
        mMemory->RemoveListener(this, mSlot);
}

MultiSampleMemory::MultiSampleMemory(std::int32_t memoryIndex, std::uint64_t slotCount)
    : mMemoryIndex(memoryIndex),
      mListeners(std::max<std::uint64_t>(slotCount, 1)),
      mSamples(std::max<std::uint64_t>(slotCount, 1))
{
}

MultiSampleMemory::~MultiSampleMemory()
{
    for (auto& listeners : mListeners)
    {
        // A listener may remove itself, or be destroyed, while told: the set is walked from a
        // copy and only listeners still in it are touched.
        const std::set<Listener*> told = listeners;
        for (Listener* listener : told)
        {
            if (listeners.count(listener) == 0)
                continue;
            listener->OnMemoryDeleted();
            if (listeners.count(listener) != 0)
                listener->mMemory = nullptr;
        }
    }
}

bool MultiSampleMemory::AddListener(Listener* listener, std::int64_t slot)
{
    if (listener == nullptr)
        return false;
    if (slot == -1)
    {
        for (auto& listeners : mListeners)
            listeners.insert(listener);
        return true;
    }
    if (!HasSlot(slot))
        return false;
    mListeners[static_cast<std::size_t>(slot)].insert(listener);
    return true;
}

bool MultiSampleMemory::RemoveListener(Listener* listener, std::int64_t slot)
{
    if (slot == -1)
    {
        for (auto& listeners : mListeners)
            listeners.erase(listener);
        return true;
    }
    if (!HasSlot(slot))
        return false;
    mListeners[static_cast<std::size_t>(slot)].erase(listener);
    return true;
}

const MultiSampleMemory::SampleData* MultiSampleMemory::GetSampleData(std::int64_t slot) const
{
    return HasSlot(slot) ? &mSamples[static_cast<std::size_t>(slot)] : nullptr;
}

bool MultiSampleMemory::SetSampleData(std::int64_t slot, SampleData sample)
{
    if (!HasSlot(slot))
        return false;
    mSamples[static_cast<std::size_t>(slot)] = std::move(sample);
    NotifySlot(slot);
    return true;
}

bool MultiSampleMemory::ClearSlot(std::int64_t slot)
{
    if (!HasSlot(slot))
        return false;
    SampleData& sample = mSamples[static_cast<std::size_t>(slot)];
    if (sample.mChannels == 0 && sample.mFrames == 0)
        return true;
    sample = MakeEmptySample();
    NotifySlot(slot);
    return true;
}

void MultiSampleMemory::NotifySlot(std::int64_t slot)
{
    const std::set<Listener*> told = mListeners[static_cast<std::size_t>(slot)];
    for (Listener* listener : told)
    {
        // One removed by an earlier listener's call is no longer told.
        if (mListeners[static_cast<std::size_t>(slot)].count(listener) == 0)
            continue;
        if (listener->mSlot == slot || listener->mSlot == -1)
            listener->OnSampleChanged(slot);
    }
}

} // namespace Corvell::JuceCorvellLib
