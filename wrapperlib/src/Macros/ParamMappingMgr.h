#pragma once

/** The macro and hardware mapping manager: which parameters drive which, with what amount.

    Only what the audio path needs so far; with no mapping defined every query answers "no
    mapping". The controller owns one and may override the mapping queries.
    @code
    mappings.ApplyMappingsToBlock(sourceId, value, mappedValues, scratch);   // audio thread
    if (mappings.ExchangeChanged()) baseValues.clear();
    @endcode
    The queries run on the audio thread: they neither lock nor allocate beyond the capacity
    the caller reserved.

    The controller's edit path also calls in on the message thread, after it stored a value:
    @code
    if (!mappings.IsTabButtonHeld(0) && mappings.IsTabButtonHeld(1)) ...  // part transfer
    mappings.PropagateSourceValue(changeType, id, value);                   // a mapped source moved
    @endcode
    Until mappings exist those answer "none" and do nothing. */

#include "wrapperlib/src/Params/ParamValue.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{
class IPresetManager;
}

namespace Corvell::WrapperLib
{

/** One mapped target and the value a source gives it. */
struct MappedValue
{
    int32_t mTargetId = -1;
    float mValue = 0.0f;
};

class ParamMappingMgr
{
public:
    static constexpr uint32_t kNbSlots = 3;

    ParamMappingMgr() noexcept;
    virtual ~ParamMappingMgr();

    /** Whether slot `slot` is in assignment mode (the editor assigns parameters to macros). */
    bool IsAssignModeOn(uint32_t slot) const noexcept;
    void SetAssignMode(uint32_t slot, bool on) noexcept;
    bool IsAnyAssignModeOn() const noexcept;

    /** Set whenever the mappings change; the audio side reads and clears it. */
    void MarkChanged() noexcept { mChanged.store(true, std::memory_order_release); }
    bool ExchangeChanged() noexcept { return mChanged.exchange(false, std::memory_order_acq_rel); }

    /** Audio thread: the targets driven by `sourceId` at `value` into `out` (cleared first);
        `scratch` is working room of the caller's reserved capacity. */
    virtual void ApplyMappingsToBlock(uint32_t sourceId, float value, std::vector<MappedValue>& out,
                                      std::vector<uint64_t>& scratch) const noexcept;
    /** Audio thread: the n-th source that drives `targetId`, or none. */
    virtual std::optional<uint32_t> GetNthMappingSource(uint32_t targetId, uint32_t n) const noexcept;
    /** Audio thread: the source whose value `targetId` takes over, for a parameter with a
        single mapping, or none. */
    virtual std::optional<uint32_t> FindMappingForValue(uint32_t targetId) const noexcept;
    /** Audio thread: the sum of every mapping contribution on `targetId`. */
    virtual float GetMappedValueSum(uint32_t targetId) const noexcept;

    /** Keeps the base-value table as long as the parameter list. Message thread. */
    void ResizeBaseValues(size_t parameterCount);
    size_t GetBaseValueCount() const noexcept { return mBaseValues.size(); }

    //==============================================================================
    // What the controller's edit path asks and calls. Message thread.

    /** Whether the hardware tab button of a slot is held: 0 the live part, 1 and 2 the parts
        (holding a part button while moving a control toggles that control's transfer). */
    virtual bool IsTabButtonHeld(uint32_t slot) const noexcept;
    /** Set by the controller's part edits while a tab button is held, so that releasing the
        button then selects no slot. */
    void SetPartTabComboUsed(bool used) noexcept { mPartTabComboUsed = used; }
    bool IsPartTabComboUsed() const noexcept { return mPartTabComboUsed; }
    /** The ids whose part transfer was toggled during the current hold: one toggle per hold.
        True when `id` was not in the list yet (it is now). */
    bool AddToggledTransfer(uint32_t id);
    /** When the part button is released. */
    void ClearToggledTransfers() noexcept { mToggledTransfers.clear(); }
    /** True while the slot mappings are rebuilt after a preset: edits then mark nothing modified. */
    virtual bool IsInPresetLoaded() const noexcept;

    /** A parameter with a single mapping moved: its target follows. */
    virtual void PropagateSourceValue(int32_t changeType, int32_t sourceId, const ParamValue& value);
    /** A macro (a source with several mappings) moved: every target is recomputed. */
    virtual void SetMacroValue(int32_t sourceId, const ParamValue& value);
    /** An amount, envelope, minimum or maximum parameter of a mapping was edited. */
    virtual void OnMappingParamEdited(int32_t changeType, int32_t paramId);
    /** Sets a target from its base value and every contribution that drives it. */
    virtual void RecomputeTarget(int32_t changeType, int32_t targetId, const ParamValue& base);
    /** The target of mapping `n` of the source named `sourceName` in `slot`; false for none. */
    virtual bool GetNthMappingTargetByName(const std::string& sourceName, int32_t& outTargetId, int32_t n,
                                           int32_t slot) const;
    /** A macro-name parameter changed: the labels that show that name follow. */
    virtual void OnMacroNameChanged(int32_t paramId);

    //==============================================================================
    // Around a restored state and after a preset. Message thread.

    /** While set, OnPresetLoaded does nothing: the controller calls it once the whole state
        is applied. */
    void SetRestoringState(bool restoring) noexcept { mRestoringState = restoring; }
    bool IsRestoringState() const noexcept { return mRestoringState; }
    /** Brings the mappings of `part` (0 after a restored state) up to date with the values
        just applied; `onDone` runs after each slot it reloaded. */
    virtual void OnPresetLoaded(int32_t part, const std::function<void()>& onDone = {});

    //==============================================================================
    // Around a slot swap. Message thread.

    /** Re-applies the macros of a slot whose instrument changed (`flag` 1: it was removed). */
    virtual void UpdateSlotMacros(uint32_t slot, int32_t flag)
    {
        (void) slot;
        (void) flag;
    }
    /** Exchanges the live and staging mapping tables of a slot. */
    virtual void SwapSlotMappings(uint32_t slot) { (void) slot; }
    /** A slot's instrument was reloaded: its mapping tables start over for the new instrument. */
    virtual void InitializeSlot(uint32_t slot) { (void) slot; }

    //==============================================================================
    // Around initialize and terminate. Message thread.

    /** Binds the mappings to the preset manager and the main instrument; false stops
        initialize. */
    virtual bool Initialize(JuceCorvellLib::IPresetManager* presetManager, int32_t instrumentKey)
    {
        (void) presetManager;
        (void) instrumentKey;
        return true;
    }
    /** Set while initialize rebuilds the first mapping. */
    void SetStartup(bool startup) noexcept { mStartup = startup; }
    bool IsStartup() const noexcept { return mStartup; }
    /** Detaches every mapping entry from the parameters it listens to and empties the slots. */
    virtual void ResetSlots() {}

    //==============================================================================
    // Assigning the parameter the user picks to a macro (assign mode). Message thread.

    /** The parameter the next pick is mapped from; -1 for none. */
    virtual int32_t GetMapAssignTarget() const { return -1; }
    virtual bool IsMacroParam(uint32_t id) const { (void) id; return false; }
    virtual void AssignParamToSelectedMacro(uint32_t id) { (void) id; }
    /** The parameter ids of the mapping family of `id`. */
    virtual void GetParamsOfFamily(std::vector<uint32_t>& out, uint32_t id) const { (void) id; out.clear(); }
    /** Maps `source` onto `target`. */
    virtual void SetMapping(uint32_t source, uint32_t target, int32_t flag)
    {
        (void) source;
        (void) target;
        (void) flag;
    }
    virtual void SetSelectedMacro(uint32_t id) { (void) id; }
    virtual void RefreshMappingLabels(uint32_t member, uint32_t source, int32_t flag)
    {
        (void) member;
        (void) source;
        (void) flag;
    }
    /** Recomputes the targets mapped from `id` at `value`. */
    virtual void UpdateMappedTargets(int32_t changeType, uint32_t id, float value)
    {
        (void) changeType;
        (void) id;
        (void) value;
    }
    /** Switches the assign mode of the editor on or off. */
    virtual void SetMapAssignMode(bool on) { (void) on; }

private:
    bool mStartup = false;
    std::array<std::atomic<bool>, kNbSlots> mAssignMode {};
    std::atomic<bool> mChanged { false };
    std::vector<float> mBaseValues;
    bool mPartTabComboUsed = false;
    bool mRestoringState = false;
    std::vector<uint32_t> mToggledTransfers;
};

} // namespace Corvell::WrapperLib
