/*
 * Answers both interfaces from a few public fields that a test may set and from fixed replies for
 * everything else. A global parameter id carries its slot, so a descriptor lookup goes from SlotOf
 * to the slot's instrument key and on to mProxy. The value getters all end in Value, which reads
 * mValues. The map and the keys have no lock, so they must not be changed while another thread may
 * be reading them.
 */
#pragma once

// The controller as the engine-hosting classes see it: descriptor lookups through the
// process-wide tables, no MIDI learn, no mappings, no MIDI output.

#include "wrapperlib/src/CorvellProcessor/IEngineHost.h"
#include "wrapperlib/src/CorvellProcessor/IParametersModifier.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"

#include <array>
#include <atomic>
#include <map>
#include <optional>

namespace KeystrandTest
{

class FakeController : public Corvell::WrapperLib::IEngineHost, public Corvell::WrapperLib::IParametersModifier
{
public:
    explicit FakeController(int32_t instrumentKey = 82)
    {
        // Only slot 0 gets an instrument; the others hold key 0 until a test fills mSlotKeys, as
        // EngineChain does.
        mSlotKeys.fill(0);
        mSlotKeys[0] = instrumentKey;
    }

    // IEngineHost
    const Corvell::WrapperLib::ParameterDescriptor& GetEngineParamDescriptor(uint32_t globalId) const noexcept override
    {
        // Id 1000005 belongs to slot 1, so it is looked up with the key in mSlotKeys[1].
        return GetEngineParamDescriptor(globalId, GetSlotInstrumentKey(SlotOf(globalId)));
    }
    const Corvell::WrapperLib::ParameterDescriptor& GetEngineParamDescriptor(uint32_t globalId,
                                                                            int32_t instrumentKey) const noexcept override
    {
        return mProxy.GetDescriptorFromParamId(globalId, instrumentKey);
    }
    bool IsAudioProcessingRunning() const noexcept override { return mProcessing; }
    // The range check is needed because SlotOf can return far more than 2 for a stray id. Such a
    // slot reads as key 0, like one without an instrument.
    int32_t GetSlotInstrumentKey(uint32_t slot) const noexcept override { return slot < 3 ? mSlotKeys[slot] : 0; }
    std::optional<int32_t> GetSlotLoadingInstrumentKey(uint32_t) const noexcept override { return std::nullopt; }
    std::optional<uint32_t> GetSlotReservedParamId(uint32_t, uint32_t) const noexcept override { return std::nullopt; }
    std::optional<uint32_t> GetSlotReservedInternalParamId(uint32_t, uint32_t) const noexcept override
    {
        return std::nullopt;
    }
    bool IsMappingSource(uint32_t) const noexcept override { return false; }
    std::optional<Corvell::WrapperLib::MacroRedirect> GetMacroRedirect(uint32_t, float) const noexcept override
    {
        return std::nullopt;
    }
    // Host and internal values share one map, so an id gives the same answer through either
    // getter, and nullopt if no value was set.
    std::optional<float> GetCurrentHostParamValue(uint32_t globalId) const noexcept override { return Value(globalId); }
    std::optional<float> GetCurrentInternalParamValue(uint32_t globalId) const noexcept override { return Value(globalId); }
    // Dropped: a change reported by an engine does not show up in mValues.
    void SetParamFromProcessor(uint32_t, const Corvell::WrapperLib::ParamValue&) override {}
    void UpdateFromReadBack() override {}
    Corvell::WrapperLib::ParamMappingMgr* GetParamMappingMgr() const noexcept override { return nullptr; }
    Corvell::JuceCorvellLib::MidiConfigManager* GetMidiConfigManager() const noexcept override { return nullptr; }
    Corvell::WrapperLib::OutputMidiManager* GetOutputMidiManager() const noexcept override { return nullptr; }
    bool IsMidiLearnActive() const noexcept override { return false; }
    bool IsParamBeingEdited(uint32_t, uint32_t) const noexcept override { return false; }
    std::atomic<uint8_t>& GetTransportRunningMark() noexcept override { return mTransportRunning; }
    Corvell::WrapperLib::CCTakeoverTable& GetCCTakeoverTable(uint32_t table) noexcept override
    {
        // The mask keeps the index inside the array of two: 0 and 1 stand for themselves, 2 wraps
        // to 0 and 3 to 1.
        return mTakeover[table & 1u];
    }

    // IParametersModifier
    const Corvell::WrapperLib::InstrumentParamDescProxy& GetInstrumentParamDescProxy() const noexcept override
    {
        return mProxy;
    }
    int GetPresetLoadingTableIndex() const noexcept override { return 0; }
    int32_t GetPresetLoadingParamId(int, uint32_t) const noexcept override { return -1; }
    std::optional<float> GetParamFloatValue(uint32_t globalId, const Corvell::WrapperLib::SlotParameterSet&) const override
    {
        return Value(globalId);
    }
    Corvell::WrapperLib::ParamDataView GetParamData(uint32_t) const override { return {}; }
    bool ReadsBackUnsavedParams(uint32_t) const noexcept override { return false; }
    const Corvell::WrapperLib::SlotParamOverrides* GetSlotParamOverrides(uint32_t) const noexcept override
    {
        return nullptr;
    }

    // Drops the top bit and divides, which undoes the slot * 1000000 + index of
    // EngineChain::ParamId. Id 2000007 gives slot 2, with or without the top bit. It holds as long
    // as the index stays below 1000000.
    static uint32_t SlotOf(uint32_t globalId) noexcept { return (globalId & 0x7FFFFFFFu) / 1000000u; }

    // Looks up the full id, top bit included, unlike SlotOf: a value stored without that bit is
    // not found by an id that has it.
    std::optional<float> Value(uint32_t globalId) const noexcept
    {
        const auto found = mValues.find(globalId);
        return found != mValues.end() ? std::optional<float>(found->second) : std::nullopt;
    }

    std::array<int32_t, 3> mSlotKeys {};
    std::map<uint32_t, float> mValues;
    bool mProcessing = true;
    std::atomic<uint8_t> mTransportRunning { 0 };
    std::array<Corvell::WrapperLib::CCTakeoverTable, 2> mTakeover {};
    Corvell::WrapperLib::InstrumentParamDescProxy mProxy { 3 };
};

} // namespace KeystrandTest
