#pragma once

#include <cstdint>
#include <set>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The editor's store of loaded samples, one numbered slot per sample, and the widgets that
    show them. A widget derives from MultiSampleMemory::Listener for one slot or for every
    slot (-1) and hears OnSampleChanged after that slot's sample was replaced.
    @code
    class RingView : public SmartComponent, public MultiSampleMemory::Listener
    {
        RingView(MultiSampleMemory* memory) : Listener(memory, -1) {}
        void OnSampleChanged(std::int64_t slot) override { repaint(); }
        void OnMemoryDeleted() override {}
    };
    @endcode
    The memory and its listeners live on the message thread: samples are replaced and
    listeners told there, never from the audio thread. Either side may be destroyed first. */
class MultiSampleMemory
{
public:
    /** The audio of one slot. The empty sample has no channels and 44100 Hz. */
    struct SampleData
    {
        /** 0 empty, 1 mono, 2 stereo. */
        std::int32_t mChannels = 0;
        float mSampleRate = 44100.0f;
        std::uint64_t mFrames = 0;
        /** The mono data or the left channel. */
        std::vector<float> mLeft;
        /** Empty for mono. */
        std::vector<float> mRight;
    };

    class Listener
    {
    public:
        /** Registers with `memory` for `slot` (-1: every slot); a slot the memory does not have,
            or no memory, leaves the listener detached. */
        Listener(MultiSampleMemory* memory, std::int64_t slot);
        /** Removes the listener from its memory while it is still attached. */
        virtual ~Listener();

        Listener(const Listener&) = delete;
        Listener& operator=(const Listener&) = delete;

        /** The sample of `slot` was replaced. */
        virtual void OnSampleChanged(std::int64_t slot) = 0;
        /** The memory is being destroyed; the listener is detached right after. */
        virtual void OnMemoryDeleted() = 0;

        MultiSampleMemory* GetMemory() const noexcept { return mMemory; }
        std::int64_t GetSlotIndex() const noexcept { return mSlot; }

    private:
        friend class MultiSampleMemory;
        std::int64_t mSlot;
        MultiSampleMemory* mMemory = nullptr;
    };

    /** A memory of `slotCount` empty slots (at least 1), found by widgets by `memoryIndex`. */
    MultiSampleMemory(std::int32_t memoryIndex, std::uint64_t slotCount);
    /** Tells every listener of every slot, then detaches it. */
    virtual ~MultiSampleMemory();

    MultiSampleMemory(const MultiSampleMemory&) = delete;
    MultiSampleMemory& operator=(const MultiSampleMemory&) = delete;

    /** Adds to the slot's set, or with -1 to every slot's; false for any other slot. */
    bool AddListener(Listener* listener, std::int64_t slot);
    /** Removes with the same addressing. */
    bool RemoveListener(Listener* listener, std::int64_t slot);

    /** None for a slot the memory does not have. */
    const SampleData* GetSampleData(std::int64_t slot) const;
    /** Replaces the slot's sample and tells its listeners; false for an unknown slot. */
    bool SetSampleData(std::int64_t slot, SampleData sample);
    /** Empties the slot; its listeners are told only when it held a sample. */
    bool ClearSlot(std::int64_t slot);

    /** The empty sample. */
    virtual SampleData MakeEmptySample() const { return {}; }

    std::int32_t GetMemoryIndex() const noexcept { return mMemoryIndex; }
    std::uint64_t GetSlotCount() const noexcept { return mSamples.size(); }

private:
    bool HasSlot(std::int64_t slot) const noexcept
    {
        return slot >= 0 && static_cast<std::uint64_t>(slot) < mSamples.size();
    }
    void NotifySlot(std::int64_t slot);

    std::int32_t mMemoryIndex;
    std::vector<std::set<Listener*>> mListeners;
    std::vector<SampleData> mSamples;
};

} // namespace Corvell::JuceCorvellLib
