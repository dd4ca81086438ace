#pragma once

/** What the process-data bridge and the mixer ask of the controller that owns them.

    Everything marked "audio thread" is called inside the host's process call and must neither
    lock, allocate, wait nor throw. The rest runs on the message thread.
    @code
    const ParameterDescriptor& d = host.GetEngineParamDescriptor(id);
    if (! host.IsAudioProcessingRunning())
        handler.SetParameterFromDescriptor(d, value);
    @endcode
*/

#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/ParamValue.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <span>

namespace Corvell::JuceCorvellLib
{
class MidiConfigManager;
}

namespace Corvell::WrapperLib
{

class ParamMappingMgr;
class OutputMidiManager;
class InstrumentParamDesc;

/** The controller's CC takeover tables: 16 channels x 130 controllers, reset to {-1, -1, 0}. */
struct CCTakeoverEntry
{
    float mLastParamValue = -1.0f;
    float mLastControllerValue = -1.0f;
    uint32_t mState = 0;
};
using CCTakeoverTable = std::array<std::array<CCTakeoverEntry, 130>, 16>;

/** Where a macro edit is redirected to. */
struct MacroRedirect
{
    uint32_t mTargetId = 0xFFFFFFFFu;
    float mValue = 0.0f;
};

class IEngineHost
{
public:
    /** Indexes in the per-slot table of reserved parameters and in the reserved internal one. */
    static constexpr uint32_t kReservedKeyboardNote1 = 0;
    static constexpr uint32_t kReservedInternalMidiChannel = 5;

    virtual ~IEngineHost() = default;

    /** Audio thread. The descriptor of a global id for the instrument its slot runs now; an
        unknown id gives a descriptor with an empty name. */
    virtual const ParameterDescriptor& GetEngineParamDescriptor(uint32_t globalId) const noexcept = 0;
    /** Audio thread. The same for a given instrument of the id's slot. */
    virtual const ParameterDescriptor& GetEngineParamDescriptor(uint32_t globalId, int32_t instrumentKey) const noexcept = 0;
    /** Audio thread. The table both lookups above read for an instrument, or null where the
        descriptors come from elsewhere (the lookups are then called each time). Tables live
        until the process ends, so the audio thread may hold one for a block. */
    virtual const InstrumentParamDesc* FindDescriptorTable(int32_t /*instrumentKey*/) const noexcept { return nullptr; }

    /** Audio and message thread: whether the host runs audio processing at the moment. */
    virtual bool IsAudioProcessingRunning() const noexcept = 0;

    /** Audio thread. The instrument of a slot (0 none, and for slots it does not have). */
    virtual int32_t GetSlotInstrumentKey(uint32_t slot) const noexcept = 0;
    /** Message thread. While a preset load switches the slot's instrument, the key it loads. */
    virtual std::optional<int32_t> GetSlotLoadingInstrumentKey(uint32_t slot) const noexcept = 0;

    /** The global id of reserved parameter `index` of `slot` (the 67-name table). */
    virtual std::optional<uint32_t> GetSlotReservedParamId(uint32_t index, uint32_t slot) const noexcept = 0;
    /** The global id of reserved internal parameter `index` of `slot` (the 24-name table). */
    virtual std::optional<uint32_t> GetSlotReservedInternalParamId(uint32_t index, uint32_t slot) const noexcept = 0;

    /** Audio thread: whether the id drives mappings (a macro). */
    virtual bool IsMappingSource(uint32_t globalId) const noexcept = 0;
    /** Audio thread: the target and value a macro edit is redirected to, or none. */
    virtual std::optional<MacroRedirect> GetMacroRedirect(uint32_t globalId, float value) const noexcept = 0;

    /** Any thread (the audio thread reads "MIDI Channel" with it, so no lock): the current
        float value of a host-visible (slot x 1000000 + index) or internal (bit 31) parameter;
        none for data values and unknown ids. */
    virtual std::optional<float> GetCurrentHostParamValue(uint32_t globalId) const noexcept = 0;
    virtual std::optional<float> GetCurrentInternalParamValue(uint32_t globalId) const noexcept = 0;
    /** Message thread: the values those two give for local indices 0.. of a slot's host-visible
        and internal parameters, all at once; an entry without a value keeps what it holds. */
    virtual void ReadCurrentParamValues(uint32_t slot, std::span<float> hostValues,
                                        std::span<float> internalValues) const noexcept
    {
        for (uint32_t i = 0; i < hostValues.size(); ++i)
            if (const auto value = GetCurrentHostParamValue(MakeVstParamId(slot, i)))
                hostValues[i] = *value;
        for (uint32_t i = 0; i < internalValues.size(); ++i)
            if (const auto value = GetCurrentInternalParamValue(MakeInternalParamId(slot, i)))
                internalValues[i] = *value;
    }

    /** Message thread: a value the engine produced; not sent back to the engine. */
    virtual void SetParamFromProcessor(uint32_t globalId, const ParamValue& value) = 0;
    /** Message thread, once per bridge tick: applies the values read back from the engines. */
    virtual void UpdateFromReadBack() = 0;

    /** The managers of MIDI learn, mappings and MIDI output; any may be null. */
    virtual ParamMappingMgr* GetParamMappingMgr() const noexcept = 0;
    virtual JuceCorvellLib::MidiConfigManager* GetMidiConfigManager() const noexcept = 0;
    virtual OutputMidiManager* GetOutputMidiManager() const noexcept = 0;
    /** Audio thread: whether MIDI learn is active. */
    virtual bool IsMidiLearnActive() const noexcept = 0;

    /** Audio thread: whether the editor is editing `globalId` on `slot` right now. */
    virtual bool IsParamBeingEdited(uint32_t slot, uint32_t globalId) const noexcept = 0;

    /** Audio thread: the transport-running mark and the two CC takeover tables, which the
        mixer resets when the transport starts. */
    virtual std::atomic<uint8_t>& GetTransportRunningMark() noexcept = 0;
    virtual CCTakeoverTable& GetCCTakeoverTable(uint32_t table) noexcept = 0;
};

} // namespace Corvell::WrapperLib
