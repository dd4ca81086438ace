#pragma once

/** What the plug-in manager asks of the controller that owns it: descriptor lookups, the
    current values of a slot's parameters, the per-slot "PresetLoading" ids and the read-back
    and override settings of each slot. The controller implements it and hands itself to
    PlugInsManager::Init.
    @code
    if (auto value = modifier.GetParamFloatValue(MakeVstParamId(0, 3), slotParameters))
        handler.SetParameterFromDescriptor(descriptor, *value);
    @endcode
*/

#include "wrapperlib/src/Params/BaseParameter.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Corvell::WrapperLib
{

class IParamAction;
class VersionnedPresetConverter;

/** The controller's parameters of one processor slot, handed to binding and sending. The
    parameter objects are not owned; index i of each list is local index i of the slot's
    instrument (internal ones without bit 31). Entries may be null. */
struct SlotParameterSet
{
    int32_t mInstrumentKey = 0;
    uint32_t mSlotIndex = 0;
    std::vector<BaseParameter*> mInternalParams;
    std::vector<BaseParameter*> mVstParams;

    /** The object of a local index (bit 31 selects the internal list), or null. */
    BaseParameter* Find(uint32_t localIndex) const noexcept
    {
        const bool internal = (localIndex & kInternalParamIdBit) != 0;
        const auto& list = internal ? mInternalParams : mVstParams;
        const uint32_t index = localIndex & ~kInternalParamIdBit;
        return index < list.size() ? list[index] : nullptr;
    }
};

/** A value the controller wants sent to a slot's engine after its regular values. */
struct SlotParamOverride
{
    uint32_t mGlobalId = kNoParamId;
    float mValue = 0.0f;
};

/** Up to three overrides of one slot. */
struct SlotParamOverrides
{
    std::optional<SlotParamOverride> mOverrides[3];
};

/** The current data of an internal parameter: size 0 and null data when there is none. The
    pointer stays valid until the parameter changes. */
struct ParamDataView
{
    uint32_t mSize = 0;
    const void* mData = nullptr;
};

class IParametersModifier
{
public:
    virtual ~IParametersModifier() = default;

    /** Resolves global ids of the controller's slots to descriptors. */
    virtual const InstrumentParamDescProxy& GetInstrumentParamDescProxy() const noexcept = 0;

    /** Which of the two per-slot tables of "PresetLoading" ids applies: 1 for the second. */
    virtual int GetPresetLoadingTableIndex() const noexcept = 0;
    /** The global id of slot `slot`'s "PresetLoading" parameter in table `table`, -1 for none. */
    virtual int32_t GetPresetLoadingParamId(int table, uint32_t slot) const noexcept = 0;

    /** The current value of a float parameter; none for data values and unknown ids. */
    virtual std::optional<float> GetParamFloatValue(uint32_t globalId, const SlotParameterSet& parameters) const = 0;

    /** The current value of an internal parameter as bytes (a float counts 4 bytes). */
    virtual ParamDataView GetParamData(uint32_t globalId) const = 0;

    /** Whether the engine's values of the slot's unsaved parameters are read back too.
        Called on the audio thread: must neither lock nor allocate. */
    virtual bool ReadsBackUnsavedParams(uint32_t slot) const noexcept = 0;

    /** The overrides of slots 0 to 2; null for other slots. */
    virtual const SlotParamOverrides* GetSlotParamOverrides(uint32_t slot) const noexcept = 0;

    // Preset conversion
    /** The converter the preset manager runs on presets read from files; null for none. */
    virtual const VersionnedPresetConverter* GetPresetConverter() const noexcept { return nullptr; }

    // Slot queries
    /** The polyphony limiter action of a slot; null for none and for a slot of 3 or more. */
    virtual IParamAction* GetSlotPolyLimiter(uint32_t slot) const noexcept
    {
        (void) slot;
        return nullptr;
    }

    // Slot swap
    /** The preset load's second step: makes the freshly built slot live (`swap` exchanges the
        live and staging data first). Message thread. */
    virtual void CompleteSlotSwap(uint32_t slot, bool swap)
    {
        (void) slot;
        (void) swap;
    }
};

} // namespace Corvell::WrapperLib
