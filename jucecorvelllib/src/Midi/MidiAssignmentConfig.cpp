/*
 * Stores which controller, RPN or NRPN of a channel drives which parameter, and answers lookups in
 * both directions. Three hash tables lead from a packed number and channel to an entry, and a
 * reverse index leads from a parameter to its slots. Adding an assignment clears the slot, prunes
 * the parameter's other exclusive slots, writes the entry and then indexes it. Pruning and the
 * search by parameter find slots through the index alone, so a change to an entry's parameter or
 * non-exclusive flag has to reach the index as well. A write straight into the public tables
 * bypasses it.
 */
#include "jucecorvelllib/src/Midi/MidiAssignmentConfig.h"

#include "basictools/stlutils/Utf8Text.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Corvell::JuceCorvellLib
{

int32_t ToMidiSteps(float value, int32_t scale) noexcept
{
    if (!(value > 0.0f))
        return 0; // negative and NaN
    // Answered before the multiplication, so infinity and huge values never reach the integer
    // conversion.
    if (value >= 1.0f)
        return scale;
    // Worked in double, then rounded to the nearest step: 0.25 x 127 = 31.75 gives 32, 0.75 x 127
    // = 95.25 gives 95, and 0.5 x 127 = 63.5 gives 64.
    return std::clamp(static_cast<int32_t>(std::lround(static_cast<double>(value) * scale)), 0, scale);
}

std::string CutAtCharacterBoundary(std::string_view text, size_t maxBytes)
{
    // Utf8KeepBytes shortens a string in place, so it gets a copy and the caller's text stays as
    // it was.
    std::string cut(text);
    Utf8KeepBytes(cut, maxBytes);
    return cut;
}

void MidiAssignmentConfig::SetName(std::string_view text) noexcept
{
    // The name ends at its first NUL. Without one, find answers npos, which the minimum turns into
    // the whole length. One byte of the capacity is kept back for the terminator.
    const std::string cut = CutAtCharacterBoundary(text.substr(0, std::min(text.find('\0'), text.size())),
                                                   static_cast<size_t>(kNameCapacity - 1));
    // Clearing the whole array first leaves nothing of a longer old name behind and keeps the
    // final byte zero, which GetName needs to find the end.
    name.fill('\0');
    std::memcpy(name.data(), cut.data(), cut.size());
}

//==============================================================================
// Controller entries

MidiCCAssignment* MidiAssignmentConfig::FindCCEntry(int32_t cc, int32_t ch) noexcept
{
    // The check has to come before the key is built, because keys of neighbouring channels adjoin:
    // controller 130 of channel 0 would give key 130, which is controller 0 of channel 1.
    if (!IsValidController(cc) || !IsValidChannel(ch))
        return nullptr;
    const auto found = ccTable.find(CCKey(cc, ch));
    return found != ccTable.end() ? &found->second : nullptr;
}

const MidiCCAssignment* MidiAssignmentConfig::FindCC(int32_t cc, int32_t ch) const noexcept
{
    // The cast only shares the lookup code: FindCCEntry searches the table and changes nothing.
    return const_cast<MidiAssignmentConfig*>(this)->FindCCEntry(cc, ch);
}

// Packs a slot into one number for the index sets: the kind in the upper 32 bits, the table key in
// the lower. Controller 7 of channel 1 has key 7 + 1 x 130 = 137; the same key as an RPN or NRPN
// gets another code through its kind.
uint64_t MidiAssignmentConfig::SlotCode(int32_t number, int32_t ch, MidiControlKind kind) noexcept
{
    const uint32_t key = kind == MidiControlKind::CC ? CCKey(number, ch) : RpnKey(number, ch);
    return (static_cast<uint64_t>(kind) << 32) | key;
}

// Undoes SlotCode. The kind has to be read first, as it decides the span to divide by: for a CC,
// key 137 gives 137 % 130 = 7 and 137 / 130 = channel 1.
MidiAssignmentRef MidiAssignmentConfig::SlotOf(uint64_t code) noexcept
{
    const auto kind = static_cast<MidiControlKind>(code >> 32);
    const auto key = static_cast<int32_t>(code & 0xffffffffu);
    const int32_t span = kind == MidiControlKind::CC ? kNbControllersPerChannel : kNbRpnNumbers;
    return { key % span, key / span, kind };
}

// Reads the flag from the tables; a slot without an entry counts as exclusive.
bool MidiAssignmentConfig::IsSlotNonExclusive(const MidiAssignmentRef& slot) const noexcept
{
    return slot.kind == MidiControlKind::CC
               ? IsNonExclusive(slot.number, slot.channel)
               : IsRpnNrpnNonExclusive(slot.number, slot.channel, slot.kind == MidiControlKind::NRPN);
}

// The entry must already be in its table, because its stored flag decides which of the two sets
// takes the slot. The parameter's record is created on first use.
void MidiAssignmentConfig::AddIndexEntry(int32_t paramId, const MidiAssignmentRef& slot)
{
    ParamSlots& slots = paramIndex[paramId];
    (IsSlotNonExclusive(slot) ? slots.shared : slots.exclusive).insert(SlotCode(slot.number, slot.channel, slot.kind));
}

// Tries both sets instead of asking for the flag, since the removing methods may already have
// erased the entry that carried it.
void MidiAssignmentConfig::EraseIndexEntry(int32_t paramId, int32_t number, int32_t ch, MidiControlKind kind)
{
    const auto found = paramIndex.find(paramId);
    if (found == paramIndex.end())
        return;
    const uint64_t code = SlotCode(number, ch, kind);
    if (found->second.exclusive.erase(code) == 0)
        found->second.shared.erase(code);
    // A parameter without slots keeps no record. References to the record end here, which callers
    // looping over its sets must allow for.
    if (found->second.exclusive.empty() && found->second.shared.empty())
        paramIndex.erase(found);
}

// Inserts only what it took out of the opposite set, so repeating the same flag changes nothing
// and a placeholder, which is not indexed, is passed over.
void MidiAssignmentConfig::MoveIndexEntry(int32_t paramId, const MidiAssignmentRef& slot, bool nonExclusive)
{
    const auto found = paramIndex.find(paramId);
    if (found == paramIndex.end())
        return;
    const uint64_t code = SlotCode(slot.number, slot.channel, slot.kind);
    auto& from = nonExclusive ? found->second.exclusive : found->second.shared;
    auto& to = nonExclusive ? found->second.shared : found->second.exclusive;
    if (from.erase(code) != 0)
        to.insert(code);
}

void MidiAssignmentConfig::AddCCAssignment(int32_t cc, int32_t ch, int32_t paramId, bool ignore, bool onlyIfChanged)
{
    if (!IsValidController(cc) || !IsValidChannel(ch))
        return;
    // Comes before pruning and writing, so that the slot's previous parameter gives it up in the
    // index. An entry marked ignore is left alone by this call.
    RemoveCCAssignment(cc, ch);
    // A placeholder (-1) drives no parameter: it neither prunes nor is indexed.
    if (paramId != -1)
    {
        // With parameter 42 on controller 7 as a plain exclusive entry, adding it on controller 10
        // frees controller 7. If the slot being assigned is a kept non-exclusive one, its flag is
        // still in the table and nothing is pruned.
        PruneParamAssignments(paramId, { cc, ch, MidiControlKind::CC });
    }
    // Reuses a kept placeholder or creates an entry. The takeover mode and the editable and
    // non-exclusive flags are not written below, so a placeholder's settings carry over to the new
    // assignment.
    MidiCCAssignment& entry = ccTable[CCKey(cc, ch)];
    entry.paramId = paramId;
    entry.relative = 0;
    entry.min = 0;
    entry.max = 127;
    entry.onlyIfChanged = onlyIfChanged;
    entry.ignore = ignore;
    if (paramId != -1)
        AddIndexEntry(paramId, { cc, ch, MidiControlKind::CC });
}

void MidiAssignmentConfig::RemoveCCAssignment(int32_t cc, int32_t ch)
{
    MidiCCAssignment* entry = FindCCEntry(cc, ch);
    // An entry marked ignore stays as it is, with its parameter and its place in the index.
    if (entry == nullptr || entry->ignore)
        return;
    // Copied now, because erasing the entry below makes the pointer invalid while the index still
    // needs the old parameter.
    const int32_t previous = entry->paramId;
    // Editable and non-exclusive entries stay as placeholders, so their flags outlive the
    // assignment; others leave the table.
    if (entry->editable || entry->nonExclusive)
        entry->paramId = -1;
    else
        ccTable.erase(CCKey(cc, ch));
    EraseIndexEntry(previous, cc, ch, MidiControlKind::CC);
}

MidiAssignmentInfo MidiAssignmentConfig::GetAssignment(int32_t cc, int32_t ch) const noexcept
{
    MidiAssignmentInfo info;
    if (const MidiCCAssignment* entry = FindCC(cc, ch))
    {
        // A placeholder answers found with parameter -1, while an absent entry leaves the default
        // parameter 0. Callers therefore have to test found before they use the id.
        info.paramId = entry->paramId;
        info.found = true;
        info.min = static_cast<float>(entry->min) / 127.0f;
        info.max = static_cast<float>(entry->max) / 127.0f;
        info.takeover = entry->takeover;
        info.relative = entry->relative != 0;
        info.ignore = entry->ignore;
        info.onlyIfChanged = entry->onlyIfChanged;
    }
    return info;
}

// Answers -1 for an absent entry and for a placeholder alike; IsAssigned tells them apart.
int32_t MidiAssignmentConfig::GetParamId(int32_t cc, int32_t ch) const noexcept
{
    const MidiCCAssignment* entry = FindCC(cc, ch);
    return entry != nullptr ? entry->paramId : -1;
}

float MidiAssignmentConfig::GetMinValue(int32_t cc, int32_t ch) const noexcept
{
    const MidiCCAssignment* entry = FindCC(cc, ch);
    return entry != nullptr ? static_cast<float>(entry->min) / 127.0f : 0.0f;
}

float MidiAssignmentConfig::GetMaxValue(int32_t cc, int32_t ch) const noexcept
{
    const MidiCCAssignment* entry = FindCC(cc, ch);
    return entry != nullptr ? static_cast<float>(entry->max) / 127.0f : 1.0f;
}

void MidiAssignmentConfig::SetRange(int32_t cc, int32_t ch, float minimum, float maximum) noexcept
{
    if (MidiCCAssignment* entry = FindCCEntry(cc, ch))
    {
        // The bounds are converted one by one and not compared, so a minimum above the maximum is
        // stored as given.
        entry->min = static_cast<uint8_t>(ToMidiSteps(minimum, 127));
        entry->max = static_cast<uint8_t>(ToMidiSteps(maximum, 127));
    }
}

void MidiAssignmentConfig::SetRelative(int32_t cc, int32_t ch, bool value) noexcept
{
    if (MidiCCAssignment* entry = FindCCEntry(cc, ch))
        entry->relative = value ? 1 : 0;
}

bool MidiAssignmentConfig::IsRelative(int32_t cc, int32_t ch) const noexcept
{
    const MidiCCAssignment* entry = FindCC(cc, ch);
    return entry != nullptr && entry->relative == 1;
}

void MidiAssignmentConfig::SetTakeoverMode(int32_t cc, int32_t ch, int32_t mode) noexcept
{
    // A mode outside the enumeration is dropped and the entry keeps its earlier one.
    if (mode < kTakeoverNone || mode > kTakeoverGlobal)
        return;
    if (MidiCCAssignment* entry = FindCCEntry(cc, ch))
        entry->takeover = mode;
}

// Creates no entry: false means there was none to mark. The flag makes an entry survive removal as
// a placeholder and lets MergeEditableEntries overwrite it.
bool MidiAssignmentConfig::SetEditable(int32_t cc, int32_t ch, bool value) noexcept
{
    MidiCCAssignment* entry = FindCCEntry(cc, ch);
    if (entry == nullptr)
        return false;
    entry->editable = value;
    return true;
}

bool MidiAssignmentConfig::IsEditable(int32_t cc, int32_t ch) const noexcept
{
    const MidiCCAssignment* entry = FindCC(cc, ch);
    return entry != nullptr && entry->editable;
}

void MidiAssignmentConfig::SetNonExclusive(int32_t cc, int32_t ch, bool value) noexcept
{
    if (MidiCCAssignment* entry = FindCCEntry(cc, ch))
    {
        entry->nonExclusive = value;
        // Keeps the index in step with the flag. Making a slot exclusive again prunes nothing by
        // itself; the parameter's other slots stay until the next pruning.
        MoveIndexEntry(entry->paramId, { cc, ch, MidiControlKind::CC }, value);
    }
}

bool MidiAssignmentConfig::IsNonExclusive(int32_t cc, int32_t ch) const noexcept
{
    const MidiCCAssignment* entry = FindCC(cc, ch);
    return entry != nullptr && entry->nonExclusive;
}

//==============================================================================
// RPN and NRPN entries

MidiRpnAssignment* MidiAssignmentConfig::FindRpnEntry(int32_t number, int32_t ch, bool nrpn) noexcept
{
    // As with controllers, an unchecked number would reach into the next channel: 16384 of channel
    // 0 has the key of number 0 of channel 1.
    if (!IsValidRpnNumber(number) || !IsValidChannel(ch))
        return nullptr;
    auto& table = RpnTable(nrpn);
    const auto found = table.find(RpnKey(number, ch));
    return found != table.end() ? &found->second : nullptr;
}

const MidiRpnAssignment* MidiAssignmentConfig::FindRpn(int32_t number, int32_t ch, bool nrpn) const noexcept
{
    return const_cast<MidiAssignmentConfig*>(this)->FindRpnEntry(number, ch, nrpn);
}

void MidiAssignmentConfig::AddRpnNrpnAssignment(int32_t number, int32_t ch, int32_t paramId, bool sendByAction, bool nrpn)
{
    if (!IsValidRpnNumber(number) || !IsValidChannel(ch))
        return;
    const MidiControlKind kind = nrpn ? MidiControlKind::NRPN : MidiControlKind::RPN;
    // Same order as for controllers: clear the slot, prune, write, then index, as the index reads
    // the flag from the written entry.
    RemoveRpnNrpnAssignment(number, ch, nrpn);
    if (paramId != -1)
    {
        PruneParamAssignments(paramId, { number, ch, kind });
    }
    // No range is written here: a kept placeholder retains its bounds, and a new entry has those
    // of the struct until SetRpnNrpnRange sets them.
    MidiRpnAssignment& entry = RpnTable(nrpn)[RpnKey(number, ch)];
    entry.paramId = paramId;
    entry.sendByAction = sendByAction;
    if (paramId != -1)
        AddIndexEntry(paramId, { number, ch, kind });
}

void MidiAssignmentConfig::RemoveRpnNrpnAssignment(int32_t number, int32_t ch, bool nrpn)
{
    MidiRpnAssignment* entry = FindRpnEntry(number, ch, nrpn);
    if (entry == nullptr)
        return;
    // Saved before the erase below invalidates the entry, as in RemoveCCAssignment; RPN entries
    // have no ignore flag that would hold them back.
    const int32_t previous = entry->paramId;
    if (entry->editable || entry->nonExclusive)
        entry->paramId = -1;
    else
        RpnTable(nrpn).erase(RpnKey(number, ch));
    EraseIndexEntry(previous, number, ch, nrpn ? MidiControlKind::NRPN : MidiControlKind::RPN);
}

std::pair<float, float> MidiAssignmentConfig::GetRpnNrpnRange(int32_t number, int32_t ch, bool nrpn) const noexcept
{
    const MidiRpnAssignment* entry = FindRpn(number, ch, nrpn);
    if (entry == nullptr)
        return { 0.0f, 1.0f };
    return { static_cast<float>(entry->min) / 16383.0f, static_cast<float>(entry->max) / 16383.0f };
}

void MidiAssignmentConfig::SetRpnNrpnRange(int32_t number, int32_t ch, float minimum, float maximum, bool nrpn) noexcept
{
    if (MidiRpnAssignment* entry = FindRpnEntry(number, ch, nrpn))
    {
        // Bounds have 14-bit resolution: 0.5 x 16383 = 8191.5 is stored as 8192 and reads back as
        // about 0.50003.
        entry->min = static_cast<uint16_t>(ToMidiSteps(minimum, 16383));
        entry->max = static_cast<uint16_t>(ToMidiSteps(maximum, 16383));
    }
}

bool MidiAssignmentConfig::SetRpnNrpnEditableFlag(int32_t number, int32_t ch, bool value, bool nrpn) noexcept
{
    MidiRpnAssignment* entry = FindRpnEntry(number, ch, nrpn);
    if (entry == nullptr)
        return false;
    entry->editable = value;
    return true;
}

bool MidiAssignmentConfig::IsRpnNrpnNonExclusive(int32_t number, int32_t ch, bool nrpn) const noexcept
{
    const MidiRpnAssignment* entry = FindRpn(number, ch, nrpn);
    return entry != nullptr && entry->nonExclusive;
}

void MidiAssignmentConfig::SetRpnNrpnNonExclusiveFlag(int32_t number, int32_t ch, bool value, bool nrpn) noexcept
{
    if (MidiRpnAssignment* entry = FindRpnEntry(number, ch, nrpn))
    {
        entry->nonExclusive = value;
        MoveIndexEntry(entry->paramId, { number, ch, nrpn ? MidiControlKind::NRPN : MidiControlKind::RPN }, value);
    }
}

// True means that an entry exists, even a placeholder, which sets paramId to -1. On false, paramId
// is left untouched. FindNrpnAssignment follows the same rule.
bool MidiAssignmentConfig::FindRpnAssignment(int32_t number, int32_t ch, int32_t& paramId) const noexcept
{
    const MidiRpnAssignment* entry = FindRpn(number, ch, false);
    if (entry == nullptr)
        return false;
    paramId = entry->paramId;
    return true;
}

bool MidiAssignmentConfig::FindNrpnAssignment(int32_t number, int32_t ch, int32_t& paramId) const noexcept
{
    const MidiRpnAssignment* entry = FindRpn(number, ch, true);
    if (entry == nullptr)
        return false;
    paramId = entry->paramId;
    return true;
}

//==============================================================================
// Rules over the whole configuration

void MidiAssignmentConfig::PruneParamAssignments(int32_t paramId, const MidiAssignmentRef& ref)
{
    // A non-exclusive slot may share its parameter, so the other slots stay.
    if (IsSlotNonExclusive(ref))
        return;
    const auto found = paramIndex.find(paramId);
    if (found == paramIndex.end())
        return;
    // Works on a copy, because each pass erases from this very set and the last one may drop the
    // parameter's whole record, which ends the iterator too. Shared slots are not in the list and
    // so survive.
    const std::vector<uint64_t> others(found->second.exclusive.begin(), found->second.exclusive.end());
    for (const uint64_t code : others)
    {
        const MidiAssignmentRef other = SlotOf(code);
        // The removal below erases the same index entry again, which then finds nothing and does
        // no harm.
        EraseIndexEntry(paramId, other.number, other.channel, other.kind);
        if (other.kind == MidiControlKind::CC)
            RemoveCCAssignment(other.number, other.channel);
        else
            RemoveRpnNrpnAssignment(other.number, other.channel, other.kind == MidiControlKind::NRPN);
    }
}

void MidiAssignmentConfig::MergeEditableEntries(const MidiAssignmentConfig& other)
{
    // Parameters may change in any editable entry, so the index is rebuilt from nothing while the
    // loops pass over the tables.
    paramIndex.clear();
    // Walks this configuration's own entries only: slots that exist just in the other one are not
    // added, and entries that are not editable keep their values.
    for (auto& [key, entry] : ccTable)
    {
        if (entry.editable)
        {
            const auto found = other.ccTable.find(key);
            if (found == other.ccTable.end())
            {
                // The other configuration has no such slot, so the entry becomes a placeholder
                // with the full range and stays editable.
                entry.paramId = -1;
                entry.min = 0;
                entry.max = 127;
                entry.relative = 0;
                entry.ignore = false;
            }
            else
            {
                // Takes the assignment, range, relative and ignore values; the takeover mode and
                // the remaining flags stay this configuration's own.
                entry.paramId = found->second.paramId;
                entry.min = found->second.min;
                entry.max = found->second.max;
                entry.relative = found->second.relative == 1 ? 1 : 0;
                entry.ignore = found->second.ignore;
            }
        }
        // Splits the key back into controller and channel, and indexes entries that were not
        // editable as well, since the index was emptied above.
        if (entry.paramId != -1)
            AddIndexEntry(entry.paramId, { static_cast<int32_t>(key % kNbControllersPerChannel),
                                           static_cast<int32_t>(key / kNbControllersPerChannel), MidiControlKind::CC });
    }
    for (const bool nrpn : { true, false })
        for (auto& [key, entry] : RpnTable(nrpn))
        {
            // Unlike a controller entry, an editable RPN or NRPN entry without a counterpart keeps
            // its own assignment and range.
            if (entry.editable)
                if (const auto found = other.RpnTable(nrpn).find(key); found != other.RpnTable(nrpn).end())
                {
                    entry.paramId = found->second.paramId;
                    entry.min = found->second.min;
                    entry.max = found->second.max;
                }
            if (entry.paramId != -1)
                AddIndexEntry(entry.paramId, { static_cast<int32_t>(key % kNbRpnNumbers), static_cast<int32_t>(key / kNbRpnNumbers),
                                               nrpn ? MidiControlKind::NRPN : MidiControlKind::RPN });
        }
}

// Reads the index instead of scanning the tables. Placeholders are not indexed, so asking for -1
// gives an empty list.
std::vector<std::pair<int32_t, int32_t>> MidiAssignmentConfig::FindCCAssignmentsOfParam(int32_t paramId,
                                                                                       bool onlyNonExclusive) const
{
    std::vector<std::pair<int32_t, int32_t>> pairs;
    const auto found = paramIndex.find(paramId);
    if (found == paramIndex.end())
        return pairs;
    // The sets mix all kinds, so RPN and NRPN slots are filtered out here.
    const auto collect = [&pairs](const std::unordered_set<uint64_t>& codes) {
        for (const uint64_t code : codes)
            if (const MidiAssignmentRef slot = SlotOf(code); slot.kind == MidiControlKind::CC)
                pairs.emplace_back(slot.number, slot.channel);
    };
    collect(found->second.shared);
    if (!onlyNonExclusive)
        collect(found->second.exclusive);
    // The index keeps no order; callers and views list pairs by channel, then controller.
    std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) {
        // Swaps each pair for the comparison, as the channel is its second member: controller 10
        // of channel 0 comes before controller 7 of channel 1.
        return std::make_pair(a.second, a.first) < std::make_pair(b.second, b.first);
    });
    return pairs;
}

} // namespace Corvell::JuceCorvellLib
