/*
 * Resolves reserved parameter names to global ids and keeps them in flat arrays with one row per
 * slot. FillSlot looks the names up for an instrument and writes the rows; the getters check index
 * and slot before reading, and ExchangeSlot trades one row of each array with another table. Slots
 * 1 and 2 get their VST3 controller entries separately, from
 * FillSlotControllerParamsFromMidiPrefs, which prefers the instrument's own names and falls back
 * to a MIDI preference file. The mutex covers only the replaceable reader factory, not the tables.
 */
#include "wrapperlib/src/VST3/ReservedParamTable.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/stlutils/FileNameCheck.h"
#include "jucecorvelllib/src/Midi/MidiConfigManager.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"

#include <algorithm>
#include <fstream>
#include <mutex>

namespace Corvell::WrapperLib
{

namespace
{

constexpr size_t kNbVst3Controllers = kReservedVst3ControllerParamNames.size();

// Writes the row of one slot, which starts at slot * N: with N = 34, entry 5 of slot 2 is element
// 73. Names that are empty or unknown to the instrument, and all names for key 0, store -1, which
// also wipes what an earlier instrument left there. The caller must have checked the slot.
template <size_t N, size_t M>
void FillVocabulary(const std::array<std::string_view, N>& names, std::array<int32_t, M>& table, uint32_t slot,
                    int32_t key) noexcept
{
    for (size_t i = 0; i < N; ++i)
    {
        int32_t id = -1;
        if (key != 0 && !names[i].empty())
        {
            const auto [globalId, found] = FindGlobalParamIdByName(key, slot, names[i]);
            if (found)
                id = static_cast<int32_t>(globalId);
        }
        table[slot * N + i] = id;
    }
}

// N is named by the caller and sets the row length. Without the index check, an index of N or more
// would read into the next slot's row.
template <size_t N, size_t M>
std::optional<uint32_t> Lookup(const std::array<int32_t, M>& table, uint32_t index, uint32_t slot) noexcept
{
    if (slot >= ReservedParamTable::kNbSlots || index >= N)
        return std::nullopt;
    const int32_t id = table[slot * N + index];
    // Only -1 means absent; an id with its top bit set is also negative in the table and gets its
    // value back through the cast.
    if (id == -1)
        return std::nullopt;
    return static_cast<uint32_t>(id);
}

template <size_t N, size_t M>
bool SlotHolds(const std::array<int32_t, M>& table, int32_t id, uint32_t slot) noexcept
{
    const auto first = table.begin() + static_cast<std::ptrdiff_t>(slot * N);
    return std::find(first, first + static_cast<std::ptrdiff_t>(N), id) != first + static_cast<std::ptrdiff_t>(N);
}

template <typename Array>
void SwapSlotRange(Array& mine, Array& theirs, uint32_t slot, size_t size) noexcept
{
    for (size_t i = slot * size; i < (slot + 1) * size; ++i)
        std::swap(mine[i], theirs[i]);
}

// Function-local statics exist from their first use, even if that is another file's static
// initializer. Hold this mutex for every access to Factory().
std::mutex& FactoryMutex()
{
    static std::mutex mutex;
    return mutex;
}

MidiPrefsConfigFactory& Factory()
{
    static MidiPrefsConfigFactory factory;
    return factory;
}

/** The fixed controller of `key`'s descriptor table that stands for parameter `index`. */
std::optional<int32_t> FindFixedControllerOf(int32_t key, int32_t index)
{
    const InstrumentParamDesc* table = FindInstrumentParamDesc(key);
    if (table == nullptr)
        return std::nullopt;
    // When several controllers stand for the parameter, the first in the map's iteration order
    // wins.
    for (const auto& [controller, parameter] : table->GetFixedMidiCCMap())
        if (parameter == index)
            return controller;
    return std::nullopt;
}

/** Loads the first candidate that opens; false when none opens or that one does not load.
    A later candidate is never read in place of one that opens. */
bool LoadFirstCandidate(IMidiPrefsConfig& config, const std::vector<MidiPrefsCandidate>& candidates)
{
    for (const MidiPrefsCandidate& candidate : candidates)
    {
        const std::string path = ToGenericPath(candidate.mPath);
        // The probe separates a file that does not open, where the search goes on, from one that
        // opens but fails to load, where it ends.
        std::ifstream probe(candidate.mPath, std::ios::binary);
        if (!probe.is_open())
            continue;
        probe.close();
        bool loaded = false;
        try
        {
            loaded = config.LoadConfigFile(path, candidate.mFactory);
        }
        catch (const std::exception& error)
        {
            // The flag stays false here, so the general message below is logged as well.
            CLog::LogError("midi", "MIDI preference file not read: ", path, " : ", error.what());
        }
        if (!loaded)
            CLog::LogError("midi", "MIDI preference file could not be loaded: ", path);
        return loaded;
    }
    return false;
}

/** The product's reader: a MIDI learn manager of its own for the one fill. */
class MidiConfigManagerPrefs final : public IMidiPrefsConfig
{
public:
    bool LoadConfigFile(const std::string& path, bool factory) override
    {
        return mManager.LoadMIDIConfigs(path, factory);
    }
    void SelectCurrentControllerConfiguration() override
    {
        mManager.SelectConfigForController(mManager.GetCurrentControllerName());
    }
    int32_t GetParamId(int32_t controller, int32_t channel) const override
    {
        return mManager.GetConfig(false).GetParamId(controller, channel);
    }

private:
    JuceCorvellLib::MidiConfigManager mManager;
};

} // namespace

//==============================================================================
ReservedParamTable::ReservedParamTable(int32_t marker) noexcept : mMarker(marker)
{
    // The member initializers leave the integer arrays at 0, which Lookup would return as a valid
    // id; only -1 reads as absent.
    ClearAll();
}

void ReservedParamTable::FillSlot(int32_t key, uint32_t slot) noexcept
{
    if (slot >= kNbSlots)
        return;
    FillVocabulary(kReservedParamNames, mReserved, slot, key);
    FillVocabulary(kReservedVstParamNames, mVst, slot, key);
    FillVocabulary(kReservedInternalParamNames, mInternal, slot, key);
    if (slot != 0)
        return;
    // Slot 0's row starts at element 0, so i needs no offset. The reset comes first so that a name
    // the instrument lacks leaves no id of the previous one.
    for (size_t i = 0; i < kNbVst3Controllers; ++i)
    {
        mVst3Controller[i].reset();
        if (key == 0)
            continue;
        const auto [globalId, found] = FindGlobalParamIdByName(key, 0, kReservedVst3ControllerParamNames[i]);
        if (found)
            mVst3Controller[i] = globalId;
    }
}

void ReservedParamTable::ClearAll() noexcept
{
    mReserved.fill(-1);
    mVst.fill(-1);
    mInternal.fill(-1);
    mVst3Controller.fill(std::nullopt);
}

std::optional<uint32_t> ReservedParamTable::GetReservedId(uint32_t index, uint32_t slot) const noexcept
{
    return Lookup<kReservedParamNames.size()>(mReserved, index, slot);
}

std::optional<uint32_t> ReservedParamTable::GetVstId(uint32_t index, uint32_t slot) const noexcept
{
    return Lookup<kReservedVstParamNames.size()>(mVst, index, slot);
}

std::optional<uint32_t> ReservedParamTable::GetInternalId(uint32_t index, uint32_t slot) const noexcept
{
    return Lookup<kReservedInternalParamNames.size()>(mInternal, index, slot);
}

bool ReservedParamTable::HoldsId(uint32_t id, uint32_t slot) const noexcept
{
    // -1 marks an absent entry, never an id.
    const auto entry = static_cast<int32_t>(id);
    if (slot >= kNbSlots || entry == -1)
        return false;
    return SlotHolds<kReservedParamNames.size()>(mReserved, entry, slot)
           || SlotHolds<kReservedVstParamNames.size()>(mVst, entry, slot)
           || SlotHolds<kReservedInternalParamNames.size()>(mInternal, entry, slot);
}

std::optional<uint32_t> ReservedParamTable::GetVst3ControllerId(uint32_t index, uint32_t slot) const noexcept
{
    if (index >= kNbVst3Controllers || slot >= kNbSlots)
        return std::nullopt;
    return mVst3Controller[slot * kNbVst3Controllers + index];
}

void ReservedParamTable::SetVst3ControllerId(uint32_t index, uint32_t slot, std::optional<uint32_t> id) noexcept
{
    if (index < kNbVst3Controllers && slot < kNbSlots)
        mVst3Controller[slot * kNbVst3Controllers + index] = id;
}

void ReservedParamTable::ExchangeSlot(ReservedParamTable& other, uint32_t slot) noexcept
{
    // Both tables are written, so no other thread may use either during the exchange.
    if (slot >= kNbSlots || &other == this)
        return;
    SwapSlotRange(mReserved, other.mReserved, slot, kReservedParamNames.size());
    SwapSlotRange(mVst, other.mVst, slot, kReservedVstParamNames.size());
    SwapSlotRange(mInternal, other.mInternal, slot, kReservedInternalParamNames.size());
    SwapSlotRange(mVst3Controller, other.mVst3Controller, slot, kNbVst3Controllers);
}

//==============================================================================
void SetMidiPrefsConfigFactory(MidiPrefsConfigFactory factory)
{
    std::lock_guard<std::mutex> lock(FactoryMutex());
    Factory() = std::move(factory);
}

std::vector<MidiPrefsCandidate> GetMidiPrefsCandidates(const std::filesystem::path& dataRoot, const std::string& folder,
                                                       const std::string& key60Folder)
{
    // Display names come from instrument descriptions: only a plain file name may become a
    // folder, so no candidate can point outside the data root.
    std::vector<MidiPrefsCandidate> candidates;
    if (dataRoot.empty() || !dataRoot.is_absolute())
        return candidates;
    if (!IsSafeFileName(folder))
    {
        CLog::LogError("midi", "Instrument folder name refused for MIDI preferences: ", folder);
        return candidates;
    }
    const std::filesystem::path own = dataRoot / Utf8ToPath(folder);
    candidates.push_back({ own / "tmp" / kMidiPrefsFileName, false });
    candidates.push_back({ own / "resources" / kMidiPrefsFileName, true });
    // An unsafe key 60 name costs only this last candidate, without a log line; an unsafe folder
    // name above refuses all three, since it is part of each.
    if (IsSafeFileName(key60Folder))
        candidates.push_back(
            { dataRoot / Utf8ToPath(key60Folder) / "resources" / Utf8ToPath(folder) / "resources" / kMidiPrefsFileName,
              true });
    return candidates;
}

void FillSlotControllerParamsFromMidiPrefs(ReservedParamTable& table, int32_t key0, int32_t key, uint32_t slot,
                                           const std::vector<MidiPrefsCandidate>& candidates)
{
    if (slot == 0 || slot >= ReservedParamTable::kNbSlots)
        return;

    std::unique_ptr<IMidiPrefsConfig> config;
    {
        std::lock_guard<std::mutex> lock(FactoryMutex());
        // The factory runs while the mutex is held, so it must not call SetMidiPrefsConfigFactory,
        // which would lock the same mutex again.
        if (Factory())
            config = Factory()();
    }
    // Covers both the case of no factory set and a factory that returned null.
    if (config == nullptr)
        config = std::make_unique<MidiConfigManagerPrefs>();
    const bool loaded = LoadFirstCandidate(*config, candidates);
    config->SelectCurrentControllerConfiguration();

    for (uint32_t i = 0; i < kNbVst3Controllers; ++i)
    {
        // Emptied first, so the exits below that find no id leave the entry absent rather than
        // holding an earlier instrument's id.
        table.SetVst3ControllerId(i, slot, std::nullopt);
        const std::string_view name = kReservedVst3ControllerParamNames[i];
        if (const auto [id, found] = FindGlobalParamIdByName(key, slot, name); found)
        {
            table.SetVst3ControllerId(i, slot, id);
            continue;
        }
        // The file knows controllers, not names: slot 0's instrument turns the name into a fixed
        // controller, and the file turns that controller into a parameter of this slot's
        // instrument.
        const auto [index0, found0] = FindParamIndexByName(key0, name);
        if (!found0 || !loaded)
            continue;
        const auto controller = FindFixedControllerOf(key0, index0);
        if (!controller)
            continue;
        const int32_t assigned = config->GetParamId(*controller, 0);
        if (assigned == -1)
            continue;
        // The assigned number carries the internal flag bit. The bit is masked out for the range
        // check against the slot's instrument, but the stored id is built from the unmasked
        // number: 12 in slot 2 becomes 12 + 2 * kParamIdsPerSlot.
        const uint32_t index = static_cast<uint32_t>(assigned);
        const bool isVst = (index & kInternalParamIdBit) == 0;
        if (IsParamIndexOutOfRange(key, index & ~kInternalParamIdBit, isVst))
            continue;
        table.SetVst3ControllerId(i, slot, index + slot * kParamIdsPerSlot);
    }
}

} // namespace Corvell::WrapperLib
