#pragma once

/** One complete set (live or staging) of the per-slot global ids of the reserved parameters,
    and the MIDI preference files that give the slots beyond the first their VST3 controller
    parameters.

    The controller keeps two sets: the live one for the processors that play and the staging
    one that the preset loader fills for a preset it prepares. A slot's entries trade places
    between the two when the prepared preset takes over.
    @code
    ReservedParamTable live { ReservedParamTable::kLiveSet };
    live.FillSlot(82, 0);                                  // after AddParameters of slot 0
    if (auto cpu = live.GetInternalId(kReservedInternalCpu, 0)) ...
    live.ExchangeSlot(staging, 1);                         // a prepared slot 1 goes live
    @endcode
    The tables carry no lock: each set is written and read by one thread at a time (the
    message thread for the live set, the preset loader for the staging set).
*/

#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvell::WrapperLib
{

class ReservedParamTable
{
public:
    static constexpr uint32_t kNbSlots = 3;
    static constexpr int32_t kLiveSet = 0;
    static constexpr int32_t kStagingSet = 1;

    /** Every id absent; `marker` tells the live set (0) from the staging set (1). */
    explicit ReservedParamTable(int32_t marker = kLiveSet) noexcept;

    /** Fills the slot's entries from the names of instrument `key`; key 0 clears the slot's
        67, 34 and 24 entries, and the VST3 controller entries of slot 0 only (those of slots
        1 and 2 come from the MIDI preference files). A slot above 2 changes nothing. */
    void FillSlot(int32_t key, uint32_t slot) noexcept;
    /** FillSlot with the arguments the other way round. */
    void Bind(uint32_t slot, int32_t instrumentKey) noexcept { FillSlot(instrumentKey, slot); }
    void Clear(uint32_t slot) noexcept { FillSlot(0, slot); }
    void ClearAll() noexcept;

    /** Empty when the index or the slot is out of range, or the instrument lacks the name. */
    std::optional<uint32_t> GetReservedId(uint32_t index, uint32_t slot) const noexcept;
    std::optional<uint32_t> GetVstId(uint32_t index, uint32_t slot) const noexcept;
    std::optional<uint32_t> GetInternalId(uint32_t index, uint32_t slot) const noexcept;
    std::optional<uint32_t> GetVst3ControllerId(uint32_t index, uint32_t slot = 0) const noexcept;
    /** Whether `id` is one of the slot's reserved, VST or internal entries (the VST3
        controller entries aside). */
    bool HoldsId(uint32_t id, uint32_t slot) const noexcept;
    /** Out of range is ignored. */
    void SetVst3ControllerId(uint32_t index, uint32_t slot, std::optional<uint32_t> id) noexcept;

    /** Trades the slot's entries with those of `other`; the markers stay. */
    void ExchangeSlot(ReservedParamTable& other, uint32_t slot) noexcept;

    int32_t GetMarker() const noexcept { return mMarker; }

private:
    std::array<int32_t, kNbSlots * kReservedParamNames.size()> mReserved {};
    std::array<int32_t, kNbSlots * kReservedVstParamNames.size()> mVst {};
    std::array<int32_t, kNbSlots * kReservedInternalParamNames.size()> mInternal {};
    std::array<std::optional<uint32_t>, kNbSlots * kReservedVst3ControllerParamNames.size()> mVst3Controller {};
    int32_t mMarker = kLiveSet;
};

/** The name the controller's members and tests have used for a set. */
using ReservedParamTables = ReservedParamTable;

//==============================================================================
// MIDI preference files

/** The file every candidate folder holds. */
inline constexpr const char* kMidiPrefsFileName = "plugin.prefmidi.xml";

/** What the controller parameters of the slots beyond the first need of a MIDI
    configuration reader: load one file, make current the configuration of its own current
    controller, and answer the parameter index a (controller, channel) drives. */
class IMidiPrefsConfig
{
public:
    virtual ~IMidiPrefsConfig() = default;
    /** False when the file cannot be read or does not parse. */
    virtual bool LoadConfigFile(const std::string& path, bool factory) = 0;
    virtual void SelectCurrentControllerConfiguration() = 0;
    /** The parameter index assigned to (controller, channel); -1 for none. */
    virtual int32_t GetParamId(int32_t controller, int32_t channel) const = 0;
};

/** Makes the temporary reader of one fill in place of the product's own (a MIDI learn
    manager); null restores the product's. */
using MidiPrefsConfigFactory = std::function<std::unique_ptr<IMidiPrefsConfig>()>;
void SetMidiPrefsConfigFactory(MidiPrefsConfigFactory factory);

/** One place a MIDI preference file is looked for. */
struct MidiPrefsCandidate
{
    std::filesystem::path mPath;
    bool mFactory = false;
};

/** The places, in the order they are tried, for the instrument folder `folder` (the display
    name of the slot's instrument) and the numbered display name of instrument key 60:
    "<root>/<folder>/tmp/", "<root>/<folder>/resources/" and
    "<root>/<key60>/resources/<folder>/resources/", each with kMidiPrefsFileName. A name that
    is not a safe file name drops the candidates it is part of; none lies outside `dataRoot`. */
std::vector<MidiPrefsCandidate> GetMidiPrefsCandidates(const std::filesystem::path& dataRoot, const std::string& folder,
                                                       const std::string& key60Folder);

/** Fills the 14 VST3 controller entries of `slot` (1 or 2) of `table`: a name the slot's
    instrument `key` declares gives its own id; otherwise, when slot 0's instrument `key0`
    declares it on a fixed controller, the parameter that the first readable candidate file
    assigns to that controller on channel 0. Only the first candidate that opens is loaded; one
    that does not load is logged and leaves those entries empty. Slot 0 and slots above 2
    change nothing. */
void FillSlotControllerParamsFromMidiPrefs(ReservedParamTable& table, int32_t key0, int32_t key, uint32_t slot,
                                           const std::vector<MidiPrefsCandidate>& candidates);

} // namespace Corvell::WrapperLib
