#pragma once

#include "wrapperlib/src/CorvellProcessor/PlugInHandler.h"
#include "wrapperlib/src/Params/ParamValue.h"

#include <atomic>
#include <optional>
#include <cstdint>
#include <vector>

namespace Corvell::WrapperLib
{

/** One engine parameter whose value is read back from the engine. The storage for data
    values is sized on the message thread so the audio thread only writes into it. */
struct SlotParamEntry
{
    int32_t localIndex = 0;
    int32_t engineParamId = 0;
    bool isFloat = true;
    float floatValue = 0.0f;
    std::vector<uint8_t> data;  // capacity for the engine's answer (at least 16 bytes)
    uint32_t dataSize = 0;
    int32_t engineValueCount = 0;

    /** The value as a ParamValue (message thread only: may allocate). */
    ParamValue ToParamValue() const;
};

/** Per-slot read-back lists and the processor they were built for. */
struct SlotParamLists
{
    std::vector<SlotParamEntry> saved;
    std::vector<SlotParamEntry> unsaved;
    int32_t processorId = -1;
};

/** What the read-back asks of a slot's engine (PlugInHandler answers it). */
class ISlotParamReader
{
public:
    virtual ~ISlotParamReader() = default;
    virtual bool GetParameterValue(int32_t id, float& value) = 0;
    virtual bool GetData(int32_t id, void* buffer, uint32_t& size) = 0;
};

/** Reads a slot's engine values through its handler. */
class HandlerParamReader final : public ISlotParamReader
{
public:
    explicit HandlerParamReader(PlugInHandler& handler) noexcept : mHandler(handler) {}
    bool GetParameterValue(int32_t id, float& value) override { return mHandler.GetParameterValue(id, value); }
    bool GetData(int32_t id, void* buffer, uint32_t& size) override { return mHandler.GetData(id, buffer, size); }

private:
    PlugInHandler& mHandler;
};

/** A parameter to read back, as the message thread describes it on a rebuild. */
struct SlotParamSource
{
    int32_t localIndex = 0;
    int32_t engineParamId = 0;
    bool hasEngineName = true;
    bool saved = true;
    ParamValue currentValue;
    int32_t engineValueCount = 0;
};

/** One float to send after binding. `valueCount` is the engine parameter's value count,
    used to scale discrete values. */
struct SlotSendFloat
{
    const ParameterDescriptor* descriptor = nullptr;
    float value = 0.0f;
    bool modified = false;
    bool optimizeLoad = false;
    bool discrete = false;
    uint32_t valueCount = 0;
};

struct SlotSendData
{
    int32_t engineParamId = 0;
    ParamValue value;
};

struct SlotSendOverride
{
    SlotSendFloat target;
    int transmissionMode = 0;
};

/** The values of a slot to send, in the order they are sent within each kind. */
struct SlotSendInput
{
    std::vector<SlotSendFloat> internalFloats;
    std::vector<SlotSendFloat> vstFloats;
    std::vector<SlotSendData> data;
    std::optional<SlotSendOverride> overrides[3];
};

/** What sending asks of a slot's engine. */
class ISlotParamSender
{
public:
    virtual ~ISlotParamSender() = default;
    virtual bool SetData(int32_t id, const void* data, uint32_t size) = 0;
    virtual bool SetParameterFromDescriptor(const ParameterDescriptor& descriptor, float value) = 0;
};

struct SlotSendCallback
{
    void (*function)(void* userData) = nullptr;
    void* userData = nullptr;
    bool enabled = false;
};

/** Sends a slot's values to its engine in one burst: data values first, then floats.
    Parameters flagged optimize-load are skipped when unmodified and `transitionKind` is 0;
    overrides with transmission mode 3 are skipped. The callback runs before gathering,
    before sending and after sending (message thread; the caller holds the slot). */
void SendSlotParameterValues(const SlotSendInput& input, ISlotParamSender& sender, int transitionKind,
                             const SlotSendCallback& callback);

/** Engine-side and host-side read-back lists for up to three slots, with one lock word
    per slot: 0 free, 1 held by the audio thread or a rebuild, 2 held by the swap.

    The audio thread calls ReadBack (try-lock only, no allocation); the message thread
    calls Rebuild and TakeReadValues, which spin with yields but never call the engine
    while holding the locks.
*/
class SlotParamValues
{
public:
    static constexpr int kMaxSlots = 3;

    explicit SlotParamValues(int liveSlots);

    /** Rebuilds a slot's lists from its parameters (message thread). */
    void Rebuild(int slot, const std::vector<SlotParamSource>& sources, int32_t processorId);

    /** Reads the engine's values into slot's engine-side lists (audio thread). Answers
        false when the slot is out of range, has no reader, or its lists are locked. */
    bool ReadBack(int slot, ISlotParamReader* reader, bool readsUnsaved) noexcept;

    /** When new values were read, swaps engine-side and host-side lists and answers true;
        the host-side lists then hold the values to apply (message thread). */
    bool TakeReadValues();

    const SlotParamLists& HostSide(int slot) const { return mHostSide[static_cast<size_t>(slot)]; }
    int32_t HostSideProcessorId(int slot) const { return mHostSide[static_cast<size_t>(slot)].processorId; }
    bool HasReadBack() const noexcept { return mReadBack.load(std::memory_order_acquire); }
    int GetLiveSlotCount() const noexcept { return mLiveSlots; }

    /** Test hook: holds every lock as the swap does, until ReleaseAllLocks. */
    void LockAllForSwap() { LockAll(2); }
    void ReleaseAllLocks() noexcept;

private:
    void LockAll(int32_t owner);

    int mLiveSlots;
    std::atomic<int32_t> mLocks[kMaxSlots] {};
    std::atomic<bool> mReadBack { false };
    std::vector<SlotParamLists> mEngineSide;
    std::vector<SlotParamLists> mHostSide;
};

} // namespace Corvell::WrapperLib
