#pragma once

/** One processor slot: the engine instance it holds and what that instance was last set up
    with. Slots are moved, never copied; a moved-from slot is empty, so an engine is always in
    exactly one slot (or in the engine cache).
    @code
    PlugInSlot temporary = std::move(manager.GetIncomingSlots()[0]);
    SwapSlots(manager.GetSlots()[0], manager.GetOutgoingSlots()[0]);
    @endcode
*/

#include "wrapperlib/src/CorvellProcessor/PlugInHandler.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace Corvell::WrapperLib
{

struct PlugInSlot
{
    PlugInSlot() noexcept = default;
    PlugInSlot(int32_t processorId, std::unique_ptr<PlugInHandler> handler) noexcept
        : mHandler(std::move(handler)), mProcessorId(processorId)
    {
    }
    ~PlugInSlot() = default;

    PlugInSlot(const PlugInSlot&) = delete;
    PlugInSlot& operator=(const PlugInSlot&) = delete;

    PlugInSlot(PlugInSlot&& other) noexcept { TakeFrom(other); }
    PlugInSlot& operator=(PlugInSlot&& other) noexcept
    {
        if (this != &other)
        {
            mHandler.reset();
            TakeFrom(other);
        }
        return *this;
    }

    /** Destroys the handler and leaves the values of an empty slot. */
    void Reset() noexcept
    {
        mHandler.reset();
        ClearSettings();
    }

    bool HasHandler() const noexcept { return mHandler != nullptr; }

    std::unique_ptr<PlugInHandler> mHandler;
    int32_t mProcessorId = -1;
    bool mNeedsBinding = true;
    float mSampleRate = 0.0f;      ///< 0: not set up
    int32_t mMaxBlockSize = 0;     ///< meaningful only when mFixedBlockSize
    bool mFixedBlockSize = false;

private:
    void ClearSettings() noexcept
    {
        mProcessorId = -1;
        mNeedsBinding = true;
        mSampleRate = 0.0f;
        mMaxBlockSize = 0;
        mFixedBlockSize = false;
    }

    void TakeFrom(PlugInSlot& other) noexcept
    {
        mHandler = std::move(other.mHandler);
        mProcessorId = other.mProcessorId;
        mNeedsBinding = other.mNeedsBinding;
        mSampleRate = other.mSampleRate;
        mMaxBlockSize = other.mMaxBlockSize;
        mFixedBlockSize = other.mFixedBlockSize;
        other.ClearSettings();
    }
};

/** Exchanges everything two slots hold; destroys nothing and allocates nothing, so the audio
    thread may call it inside the controller's swap handshake. */
inline void SwapSlots(PlugInSlot& first, PlugInSlot& second) noexcept
{
    std::swap(first.mHandler, second.mHandler);
    std::swap(first.mProcessorId, second.mProcessorId);
    std::swap(first.mNeedsBinding, second.mNeedsBinding);
    std::swap(first.mSampleRate, second.mSampleRate);
    std::swap(first.mMaxBlockSize, second.mMaxBlockSize);
    std::swap(first.mFixedBlockSize, second.mFixedBlockSize);
}

} // namespace Corvell::WrapperLib
