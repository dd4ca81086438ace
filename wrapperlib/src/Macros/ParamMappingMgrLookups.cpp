// Lookups between sources and targets, display names and selector labels (message thread).

#include "wrapperlib/src/Macros/ParamMappingMgr.h"

#include "wrapperlib/src/Macros/MappingChangeOrigin.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/IParamManager.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"
#include "wrapperlib/src/Params/ParamInterface.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace Corvell::WrapperLib
{

namespace
{
// GetMappedParamsOfSlot treats these two families apart: the first is left out, and for the second
// the mapping is followed two steps.
const std::string kMirrorFamily = "__Mapped__";
const std::string kHardwareFamily = "__HW_Mapped__";
// Single mappings chain a few levels at most; a cycle in stored mappings ends here.
constexpr size_t kMaxChain = 16;

bool IsMappable(const ParameterDescriptor& d)
{
    return (d.mMappingRoles & ParamFlags::kMappingRoleMappable) != 0;
}

const std::string& SlotPrefix(const MappingFamilyDef* def, int32_t slot)
{
    // The function returns a reference, so the fallback needs an object that outlives the call.
    static const std::string none;
    if (def == nullptr || slot < 0 || slot >= static_cast<int32_t>(def->slotPrefixes.size()))
        return none;
    return def->slotPrefixes[static_cast<size_t>(slot)];
}
} // namespace

//==============================================================================
// Lookups.

int32_t ParamMappingMgr::GetMappedTargetId(int32_t mappingParamValue, int32_t slot) noexcept
{
    // Tested first because adding a slot offset to -1 would produce a number that looks like a
    // real id.
    if (mappingParamValue == -1)
        return -1;
    // For this destination the stored value is already a complete id. Otherwise it is relative to
    // a slot: value 5 in slot 2 becomes 5 + 2 * kParamIdsPerSlot.
    if (slot == kDestSlotAny)
        return mappingParamValue;
    return mappingParamValue + slot * static_cast<int32_t>(kParamIdsPerSlot);
}

int32_t ParamMappingMgr::GetMappedTargetIdOfParam(int32_t mappingParamId, int32_t slot) const
{
    // The target is read from the mapping parameter's present value on each call, so a changed
    // mapping shows up without any table being rebuilt.
    return GetMappedTargetId(IntValueOf(mappingParamId), slot);
}

bool ParamMappingMgr::FindNthTargetInFamily(int32_t sourceId, const MappableParamEntry& entry, int32_t& outTarget,
                                            int32_t n) const
{
    outTarget = -1;
    // Walks the family's parallel lists and takes the nth position owned by sourceId. outTarget is
    // -1 whenever the result is false.
    if (n < 0 || n >= entry.nbMapping || entry.family == nullptr)
        return false;
    // A negative slot marks an entry that belongs to no fixed slot; it follows the slot being
    // loaded.
    const int32_t slot = entry.slot < 0 ? mLoadingSlot : entry.slot;
    if (slot < 0 || slot >= static_cast<int32_t>(kNbSlots))
        return false;
    const auto& families = mSlots[static_cast<size_t>(slot)].families;
    const auto family = families.find(entry.family->name);
    if (family == families.end())
        return false;
    const MappingFamilyState& state = family->second;
    // "Current" becomes the slot whose family table is read; other settings, "any" included, go to
    // GetMappedTargetId unchanged.
    const int32_t destSlot = entry.family->destSlot == kDestSlotCurrent ? slot : entry.family->destSlot;
    int32_t matches = 0;
    // matches advances only on positions of this owner: with owners 7, 7, 9, 7 and source 7, n = 2
    // selects index 3. The size test on both lists covers lists of unequal length.
    for (size_t i = 0; i < state.ownerIds.size() && i < state.mappingIds.size(); ++i)
        if (state.ownerIds[i] == sourceId && matches++ == n)
        {
            // An unassigned nth mapping ends the search with false; it is not skipped in favour of
            // the next one. Callers that want all targets must go through each n up to nbMapping.
            outTarget = GetMappedTargetIdOfParam(state.mappingIds[i], destSlot);
            return outTarget != -1;
        }
    return false;
}

bool ParamMappingMgr::GetNthMappingTarget(int32_t sourceId, int32_t& outTarget, int32_t n) const
{
    outTarget = -1;
    // Required even for a source with a fixed slot: with no valid loading slot the lookup fails.
    if (mLoadingSlot < 0 || mLoadingSlot >= static_cast<int32_t>(kNbSlots))
        return false;
    for (uint32_t slot = 0; slot < kNbSlots; ++slot)
    {
        const auto entry = mSlots[slot].mappableParams.find(sourceId);
        // The first slot that knows the source decides. If its nth mapping is empty, later slots
        // are not tried.
        if (entry != mSlots[slot].mappableParams.end())
            return FindNthTargetInFamily(sourceId, entry->second, outTarget, n);
    }
    return false;
}

bool ParamMappingMgr::GetSingleMappingTarget(int32_t sourceId, int32_t& outTarget) const
{
    outTarget = -1;
    if (mLoadingSlot < 0 || mLoadingSlot >= static_cast<int32_t>(kNbSlots))
        return false;
    for (uint32_t slot = 0; slot < kNbSlots; ++slot)
    {
        const auto entry = mSlots[slot].mappableParams.find(sourceId);
        // Entries with several mappings are passed over and the search moves on to the next slot,
        // so a macro with many targets does not count as a single mapping. An entry with no
        // mappings fails inside FindNthTargetInFamily.
        if (entry != mSlots[slot].mappableParams.end() && entry->second.nbMapping <= 1)
            return FindNthTargetInFamily(sourceId, entry->second, outTarget, 0);
    }
    return false;
}

bool ParamMappingMgr::GetNthMappingTargetByName(const std::string& sourceName, int32_t& outTargetId, int32_t n,
                                                int32_t slot) const
{
    outTargetId = -1;
    for (uint32_t s = 0; s < kNbSlots; ++s)
        for (const auto& [id, entry] : mSlots[s].mappableParams)
            if (entry.name == sourceName && (entry.slot < 0 ? mLoadingSlot : entry.slot) == slot)
                return GetNthMappingTarget(id, outTargetId, n);
    return false;
}

std::vector<int32_t> ParamMappingMgr::GetSourcesOfTarget(int32_t targetId) const
{
    std::vector<int32_t> sources;
    const uint32_t slot = GetSlotFromParamId(static_cast<uint32_t>(targetId));
    if (targetId == -1 || slot >= kNbSlots)
        return sources;
    // Searches just the source table of the slot the target's id falls in; a source listed in
    // another slot's table is not reported.
    for (const auto& [id, entry] : mSlots[slot].mappableParams)
        for (int32_t n = 0; n < entry.nbMapping; ++n)
        {
            int32_t target = -1;
            // A source with two mappings onto this target is listed twice.
            if (GetNthMappingTarget(id, target, n) && target == targetId)
                sources.push_back(id);
        }
    return sources;
}

bool ParamMappingMgr::GetTotalValueParamOfSource(int32_t sourceId, int32_t& outParam) const
{
    outParam = -1;
    for (uint32_t s = 0; s < kNbSlots; ++s)
    {
        const auto entry = mSlots[s].mappableParams.find(sourceId);
        if (entry == mSlots[s].mappableParams.end() || entry->second.family == nullptr)
            continue;
        const int32_t slot = entry->second.slot < 0 ? mLoadingSlot : entry->second.slot;
        if (slot < 0 || slot >= static_cast<int32_t>(kNbSlots))
            return false;
        const auto& families = mSlots[static_cast<size_t>(slot)].families;
        const auto family = families.find(entry->second.family->name);
        if (family == families.end())
            return false;
        const MappingFamilyState& state = family->second;
        for (size_t i = 0; i < state.ownerIds.size(); ++i)
            if (state.ownerIds[i] == sourceId)
            {
                // totalValueIds runs parallel to ownerIds, and the first position of the owner
                // decides. A shorter list yields -1 and so false.
                outParam = i < state.totalValueIds.size() ? state.totalValueIds[i] : -1;
                return outParam != -1;
            }
        return false;
    }
    return false;
}

std::vector<MappedParamRecord> ParamMappingMgr::GetMappedParamsOfSlot() const
{
    std::vector<MappedParamRecord> records;
    const SlotMappingData* working = WorkingSlot();
    if (working == nullptr)
        return records;
    for (const auto& [name, state] : working->families)
    {
        if (name == kMirrorFamily)
            continue;
        for (size_t i = 0; i < state.mappingIds.size(); ++i)
        {
            // A position beyond the end of ownerIds gets owner -1, which callers must treat as
            // having no source.
            const int32_t owner = i < state.ownerIds.size() ? state.ownerIds[i] : -1;
            if (name == kHardwareFamily)
            {
                int32_t target = -1;
                int32_t second = -1;
                // GetSingleMappingTarget resets its output to -1 before searching, so both results
                // are defined even though the return values are ignored.
                GetSingleMappingTarget(owner, target);
                if (target != -1)
                    GetSingleMappingTarget(target, second);
                // Position within the owner's own run, counted backwards over neighbouring
                // entries: owners 7, 7, 9 give 0, 1, 0. The test for -1 also ensures that i lies
                // inside ownerIds before it is indexed.
                int32_t run = 0;
                if (owner != -1)
                    for (size_t j = i; j > 0 && state.ownerIds[j - 1] == owner; --j)
                        ++run;
                records.push_back({ owner, target, second, run });
            }
            else
            {
                // Here the record carries the mapping parameter's value as stored, with no second
                // target, and its position is the index in the whole family.
                records.push_back({ owner, IntValueOf(state.mappingIds[i]), -1, static_cast<int32_t>(i) });
            }
        }
    }
    return records;
}

bool ParamMappingMgr::GetMacroOfParam(int32_t paramId, int32_t& outMacro) const
{
    outMacro = -1;
    // Follows single mappings from the parameter until one is found in the macro list of its slot.
    // The parameter itself is tested first, so a macro reports its own number.
    for (size_t step = 0; step < kMaxChain && paramId != -1; ++step)
    {
        const uint32_t slot = GetSlotFromParamId(static_cast<uint32_t>(paramId));
        if (slot >= kNbSlots)
            return false;
        const std::vector<int32_t>& macros = mSlots[slot].macroIds;
        if (const auto it = std::find(macros.begin(), macros.end(), paramId); it != macros.end())
        {
            // Macro numbers start at 1: the first entry of macroIds gives 1.
            outMacro = static_cast<int32_t>(it - macros.begin()) + 1;
            return true;
        }
        int32_t next = -1;
        if (!GetSingleMappingTarget(paramId, next))
            return false;
        paramId = next;
    }
    return false;
}

bool ParamMappingMgr::IsMappedToMacro(int32_t sourceId) const
{
    bool known = false;
    for (uint32_t s = 0; s < kNbSlots; ++s)
        known = known || mSlots[s].mappableParams.count(sourceId) != 0;
    int32_t target = -1;
    // A macro is recognised by its descriptor taking more than one mapping, not by the slot's
    // macro list. The order of the tests matters: the descriptor is read once a target has been
    // found.
    return known && GetNthMappingTarget(sourceId, target, 0) && DescriptorOf(target).mNbMapping > 1;
}

bool ParamMappingMgr::IsPlainMappingSource(int32_t sourceId) const
{
    bool known = false;
    for (uint32_t s = 0; s < kNbSlots; ++s)
        known = known || mSlots[s].mappableParams.count(sourceId) != 0;
    if (!known)
        return false;
    int32_t target = -1;
    // A source whose target can itself be mapped, such as a macro, is not plain.
    if (GetNthMappingTarget(sourceId, target, 0))
        return !IsMappable(DescriptorOf(target));
    // A known source without a target counts as plain only while the current slot is 0.
    return mCurrentSlot == 0;
}

void ParamMappingMgr::ListenToParam(int32_t paramId)
{
    if (mLoadingSlot < 0 || mLoadingSlot >= static_cast<int32_t>(kNbSlots) || paramId == -1)
        return;
    // insert reports true the first time, so repeated calls for one loading slot do not register
    // the listener again. The set belongs to the slot: the same parameter met while another slot
    // loads is registered once more.
    if (mSlots[static_cast<size_t>(mLoadingSlot)].listenedTargets.insert(paramId).second)
        if (IParamManager* params = Params())
            params->AddParamListener(static_cast<uint32_t>(paramId), this);
}

//==============================================================================
// Display names.

void ParamMappingMgr::BuildDisplayName(int32_t paramId, std::string& name, std::string& prefix, size_t depth) const
{
    // The name comes from the first rule that applies: a text parameter named in the instrument
    // data, a conditional display entry, the name at the end of the mapping chain, a macro's given
    // name, and last the descriptor's own name.
    const ParameterDescriptor& d = DescriptorOf(paramId);
    name = d.mDisplayName;
    const uint32_t slotIndex = GetSlotFromParamId(static_cast<uint32_t>(paramId));
    // name already holds the descriptor's text here, so a parameter outside the slots, or a chain
    // that is too long, still gets a readable name.
    if (slotIndex >= kNbSlots || depth > kMaxChain)
        return;
    const auto slot = static_cast<int32_t>(slotIndex);
    // Only keys of the catalogue have instrument data: another key throws std::out_of_range.
    const ParamMappingInstrumentData& data = mInstrumentData.at(static_cast<size_t>(mSlots[slotIndex].instrumentKey));

    // Set when a names entry matches but its text parameter does not exist in this slot. The
    // conditional entries are then skipped, and the mapping rules below still apply.
    bool overridden = false;
    for (const MappingNameEntry& entry : data.names)
    {
        if (ResolveParamInSlot(entry.name, slot) != paramId)
            continue;
        const int32_t display = ResolveParamInSlot(entry.displayParamName, slot);
        if (display != -1)
        {
            std::string text;
            try
            {
                const ParamValue& value = Params()->GetParamInterface(static_cast<uint32_t>(display)).GetValue();
                uint32_t size = 0;
                const auto* bytes = static_cast<const char*>(value.GetData(size));
                // The text ends at the first zero byte or at size, whichever comes first, so data
                // without a terminator is handled too.
                if (value.IsData() && bytes != nullptr)
                    text.assign(bytes, std::find(bytes, bytes + size, '\0'));
            }
            catch (const std::out_of_range&)
            {
            }
            // An empty or unreadable text leaves the descriptor's name in place; the search ends
            // either way.
            if (!text.empty())
                name = text;
            return;
        }
        overridden = true;
        break;
    }
    if (!overridden)
        for (const MappingDisplayEntry& entry : data.displays)
        {
            if (entry.param != d.mName)
                continue;
            // An entry without a condition parameter applies at once, so entries listed after it
            // for the same parameter are not reached.
            bool holds = entry.condParam.empty();
            if (!holds)
            {
                const int32_t cond = ResolveParamInSlot(entry.condParam, slot);
                const int32_t steps = cond == -1 ? 0 : std::max(1, DescriptorOf(cond).GetNbItems());
                // Converts the 0..1 value to an item number: with 4 items, 0.5 gives 2, and 1.0
                // gives 4, which is held to 3.
                const int32_t item = std::clamp(static_cast<int32_t>(static_cast<float>(steps) * ValueOf(cond)), 0, steps - 1);
                holds = cond != -1 && item == entry.condDiscreteValue;
            }
            if (holds)
            {
                name = entry.displayName;
                return;
            }
        }

    if (!IsMappable(d))
        return;
    const auto entry = mSlots[slotIndex].mappableParams.find(paramId);
    if (entry == mSlots[slotIndex].mappableParams.end())
        return;
    if (entry->second.nbMapping <= 1)
    {
        int32_t target = -1;
        if (!GetSingleMappingTarget(paramId, target))
        {
            // An unmapped source has no name at all. RefreshMappingLabels and ListMappings depend
            // on this: an empty name means nothing is assigned.
            name.clear();
            return;
        }
        // Appended before the recursion, so prefixes read from the source towards the final
        // target. prefix is only ever extended here; callers must pass in an empty one.
        prefix += SlotPrefix(entry->second.family, static_cast<int32_t>(GetSlotFromParamId(static_cast<uint32_t>(target))));
        BuildDisplayName(target, name, prefix, depth + 1);
        return;
    }
    const SlotMappingData* working = WorkingSlot();
    if (working != nullptr)
    {
        // Given names are looked up in the working slot, so a macro of another slot keeps its
        // descriptor's name.
        const auto macro = std::find(working->macroIds.begin(), working->macroIds.end(), paramId);
        if (macro != working->macroIds.end())
        {
            const auto i = static_cast<size_t>(macro - working->macroIds.begin());
            if (i < working->macroNames.size() && !working->macroNames[i].empty())
            {
                name = working->macroNames[i];
                return;
            }
        }
    }
    name = d.mDisplayName;
}

std::string ParamMappingMgr::GetMappingDisplayName(int32_t paramId, bool withPrefix) const
{
    if (paramId == -1)
        return {};
    std::string name;
    std::string prefix;
    BuildDisplayName(paramId, name, prefix, 0);
    if (!withPrefix)
        return name;
    // A prefix may have been collected before the chain ended without a target; it is dropped so
    // that callers can still test for an empty result.
    return name.empty() ? std::string() : prefix + name;
}

void ParamMappingMgr::RefreshDisplayNameRecursive(int32_t paramId)
{
    // Goes against the mapping direction: after this parameter's name, it renews the names of the
    // sources that mirror it, since BuildDisplayName derives theirs from this one. The step limit
    // ends a cycle.
    for (size_t step = 0; step < kMaxChain && paramId != -1; ++step)
    {
        if (mController != nullptr)
            mController->SetParamDisplayName(static_cast<uint32_t>(paramId), GetMappingDisplayName(paramId, true));
        MappingContributionList contributions;
        FindMappingForValue(paramId, contributions);
        int32_t next = -1;
        for (const MappingContribution& c : contributions)
            if (c.IsMirror())
            {
                // The first mirror is handled by the next turn of the loop, so a plain chain needs
                // no recursion; further mirrors branch off into calls of their own.
                if (next == -1)
                    next = c.sourceId;
                else
                    RefreshDisplayNameRecursive(c.sourceId);
            }
        paramId = next;
    }
}

void ParamMappingMgr::RefreshMappingLabels(uint32_t sourceParam, uint32_t targetParam, int32_t mappingIndex)
{
    // Callers pass -1 through the unsigned parameter; converting back restores it, so the
    // comparisons with -1 below work.
    const auto sourceId = static_cast<int32_t>(sourceParam);
    const auto targetId = static_cast<int32_t>(targetParam);
    const MappableParamEntry* entry = nullptr;
    const std::vector<IMappingParamSelector*>* selectors = nullptr;
    // The source's entry may sit in any slot's table, while the selectors are all looked up in
    // slot 0's table.
    for (uint32_t s = 0; s < kNbSlots && entry == nullptr; ++s)
        if (const auto found = mSlots[s].mappableParams.find(sourceId); found != mSlots[s].mappableParams.end())
            entry = &found->second;
    if (entry == nullptr)
        return;
    if (const auto found = mSlots[0].paramSelectors.find(sourceId); found != mSlots[0].paramSelectors.end())
        selectors = &found->second;
    if (selectors == nullptr)
        return;

    // Without a target both strings stay empty, which clears the label and switches the mapped
    // indicator off.
    std::string name;
    std::string prefix;
    if (targetId != -1)
        BuildDisplayName(targetId, name, prefix, 0);
    const ParameterDescriptor& sourceDescriptor = DescriptorOf(sourceId);
    // With no target the source itself is examined, so a macro's selector still learns whether the
    // macro has mappings.
    const ParameterDescriptor& shown = DescriptorOf(targetId == -1 ? sourceId : targetId);

    bool hasMappings = false;
    if (shown.mNbMapping > 1)
    {
        const int32_t slot = static_cast<int32_t>(GetSlotFromParamId(static_cast<uint32_t>(targetId == -1 ? sourceId : targetId)));
        const auto [base, found] = FindParamIndexByName(SlotInstrumentKey(slot), shown.mMappingParam);
        if (found)
        {
            // The mapping parameters have consecutive ids: with mNbMapping 3 they are first, first
            // + 1 and first + 2. One holding anything but -1 is enough.
            const int32_t first = static_cast<int32_t>(base) + slot * static_cast<int32_t>(kParamIdsPerSlot);
            for (int32_t k = 0; k < shown.mNbMapping && !hasMappings; ++k)
                hasMappings = IntValueOf(first + k) != -1;
        }
    }

    for (IMappingParamSelector* selector : *selectors)
    {
        const int index = selector->GetMappingIndex();
        // A selector with an index shows that one mapping; index -1 stands for the source as a
        // whole. On a source with a single mapping it shows the target's name, on one with several
        // it shows the source's own name in the branch below.
        if (index == mappingIndex || (index == -1 && entry->nbMapping == 1))
        {
            selector->SetLabel(selector->ShowsSlotPrefix() ? (name.empty() ? std::string() : prefix + name) : name);
            selector->ShowMappedIndicator(!name.empty());
        }
        else if (index == -1 && entry->nbMapping > 1)
        {
            std::string macroName = GetMappingDisplayName(sourceId, false);
            // A macro without a usable name falls back to the descriptor's text, so this label is
            // not blanked as an unmapped one is.
            selector->SetLabel(macroName.empty() ? sourceDescriptor.mDisplayName : macroName);
        }
        if (shown.mNbMapping > 1)
            selector->ShowHasMappingsIndicator(hasMappings);
    }
}

void ParamMappingMgr::RefreshSlotLabels()
{
    // Unassigned mappings are passed on too, with target -1, so that labels left from an earlier
    // state are cleared.
    for (const MappedParamRecord& record : GetMappedParamsOfSlot())
        if (record.owner != -1)
            RefreshMappingLabels(static_cast<uint32_t>(record.owner), static_cast<uint32_t>(record.target),
                                 record.position);
}

void ParamMappingMgr::RefreshSelectorIndicators()
{
    const SlotMappingData* working = WorkingSlot();
    for (const MappedParamRecord& record : GetMappedParamsOfSlot())
    {
        const auto found = mSlots[0].paramSelectors.find(record.owner);
        if (found == mSlots[0].paramSelectors.end())
            continue;
        // Both markers need a MIDI assignment on the owner and a second target. Only records of
        // the hardware family carry a second target, so records of other families switch the
        // markers off.
        const bool assigned = mController != nullptr && record.owner != -1
                              && !mController->FindMidiAssignmentsOfParam(static_cast<uint32_t>(record.owner)).empty();
        const ParameterDescriptor& b = DescriptorOf(record.secondTarget);
        bool bipolar = false;
        // The key indexes a fixed table without a range check, so it is tested here first.
        if (assigned && record.secondTarget != -1 && working != nullptr && working->instrumentKey >= 0
            && working->instrumentKey < static_cast<int32_t>(kNbInstrumentKeys))
        {
            const auto& names = mInstrumentData[static_cast<size_t>(working->instrumentKey)].bipolarParams;
            bipolar = std::find(names.begin(), names.end(), b.mName) != names.end();
        }
        // Toggle means a discrete second target with exactly two items.
        const bool toggle = assigned && record.secondTarget != -1 && b.mDiscrete && b.GetNbItems() == 2;
        for (IMappingParamSelector* selector : found->second)
        {
            // Set whether true or false, so markers of a removed assignment disappear as well.
            selector->ShowBipolarMarker(bipolar);
            selector->ShowToggleMarker(toggle);
        }
    }
}

std::vector<MappingListEntry> ParamMappingMgr::ListMappings(const std::string& sourceName, bool withPrefix) const
{
    std::vector<MappingListEntry> list;
    if (mLoadingSlot < 0 || mLoadingSlot >= static_cast<int32_t>(kNbSlots))
        return list;
    // The name is resolved in slot 0 whatever slot is being loaded; the slot of the targets is
    // chosen separately further down.
    const int32_t sourceId = ResolveParamInSlot(sourceName, 0);
    const MappableParamEntry* entry = nullptr;
    for (uint32_t s = 0; s < kNbSlots && entry == nullptr && sourceId != -1; ++s)
        if (const auto found = mSlots[s].mappableParams.find(sourceId); found != mSlots[s].mappableParams.end())
            entry = &found->second;
    if (entry == nullptr || entry->family == nullptr)
        return list;
    const MappingFamilyDef& def = *entry->family;

    std::vector<MappedParamDef> candidates;
    const int32_t page = GetCurrentMappingPage(def.kind);
    // A page out of range contributes no candidates, and the family's extra candidates are still
    // listed.
    if (page >= 0 && static_cast<size_t>(page) < def.pages.size())
        candidates = def.pages[static_cast<size_t>(page)];
    const auto state = mSlots[static_cast<size_t>(mLoadingSlot)].families.find(def.name);
    // The extras come after the page and pass the same tests as its entries.
    if (state != mSlots[static_cast<size_t>(mLoadingSlot)].families.end())
        for (const std::string& extra : state->second.extraCandidates)
        {
            MappedParamDef candidate;
            candidate.name = extra;
            candidates.push_back(candidate);
        }

    // "current" and "any" resolve in the source's slot; a slot-0 source of any slot in the working one.
    const int32_t targetSlot = def.destSlot >= 0 ? def.destSlot : entry->slot >= 0 ? entry->slot : mLoadingSlot;
    for (const MappedParamDef& candidate : candidates)
    {
        if (!candidate.selectable || candidate.name == "-")
            continue;
        const int32_t target = ResolveParamInSlot(candidate.name, targetSlot);
        if (target == -1)
            continue;
        // With prefixes on, the family's slot prefix comes first, followed by any prefixes
        // gathered along the candidate's own mapping chain.
        const std::string text = (withPrefix ? SlotPrefix(&def, targetSlot) : std::string())
                                 + GetMappingDisplayName(target, withPrefix);
        const uint32_t slot = GetSlotFromParamId(static_cast<uint32_t>(target));
        const bool isMacro = slot < kNbSlots
                             && std::find(mSlots[slot].macroIds.begin(), mSlots[slot].macroIds.end(), target)
                                    != mSlots[slot].macroIds.end();
        int32_t macro = -1;
        // Leaves out candidates without a name, which are mappable parameters that lead nowhere,
        // then macros themselves, then parameters that reach a macro through single mappings. The
        // text test comes first and spares those candidates the walk along the chain.
        if (text.empty() || isMacro || GetMacroOfParam(target, macro))
            continue;
        const ParameterDescriptor& d = DescriptorOf(target);
        // The first field is the descriptor's mapped slot for a candidate that can itself be
        // mapped, and 0 for others.
        list.push_back({ IsMappable(d) ? d.mMappedSlot : 0, candidate.name, text });
    }
    return list;
}

std::string ParamMappingMgr::DumpParamMappingInfo(int32_t paramId) const
{
    std::ostringstream out;
    const ParameterDescriptor& d = DescriptorOf(paramId);
    out << "ParamName: " << d.mName << " mappable : " << (IsMappable(d) ? 1 : 0) << "\n";
    int32_t target = -1;
    // Reports at most two steps along single mappings. Entries with several mappings are passed
    // over by this lookup.
    if (GetSingleMappingTarget(paramId, target))
    {
        const ParameterDescriptor& c = DescriptorOf(target);
        out << "Mapped: " << c.mName << "\n";
        out << "Mapped - NbMapping: " << c.mNbMapping << "\n";
        out << "Mapped - Mappable:" << (IsMappable(c) ? 1 : 0) << "\n";
        if (IsMappable(c))
        {
            int32_t next = -1;
            // The condition is fully evaluated before either branch, so next is set by the time
            // its descriptor is read.
            out << "MappedMapped: " << (GetSingleMappingTarget(target, next) ? DescriptorOf(next).mName : "NONE")
                << "\n";
        }
    }
    // A diagnostic for whoever runs the host from a terminal.
    std::fputs(out.str().c_str(), stdout);
    return out.str();
}

bool ParamMappingMgr::PresetHasMacroMappings(const IPresetValueLookup& values, int32_t part)
{
    // Parts 1 and 2 have prefixed names such as "_Slot2_Macro1_Mapped1"; for any other part the
    // plain "Macro1_Mapped1" is looked up.
    const std::string prefix = part == 1 || part == 2 ? "_Slot" + std::to_string(part) + "_" : std::string();
    // The 132 names are written into one buffer: built by concatenation, they cost more than
    // every restore's look-ups.
    std::string name;
    // The longest ending, "Macro4_Mapped32", has 15 characters, so the buffer does not grow inside
    // the loops.
    name.reserve(prefix.size() + 24);
    const auto appendNumber = [&name](int value) {
        // The longest int, -2147483648, takes 11 characters. to_chars writes no terminator, so the
        // end pointer limits the append.
        char digits[12];
        const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
        name.append(digits, end);
    };
    for (int i = 1; i <= 4; ++i)
    {
        name.assign(prefix).append("__Macro");
        appendNumber(i);
        const auto amount = values.GetNumericValue(name);
        // A macro value above zero is enough for true, even if that macro has no target.
        if (amount && *amount > 0.0f)
            return true;
        name.assign(prefix).append("Macro");
        appendNumber(i);
        name.append("_Mapped");
        const size_t stem = name.size();
        for (int j = 1; j <= 32; ++j)
        {
            // Cuts the previous number off before the next is written; without it "_Mapped1" would
            // be followed by "_Mapped12" instead of "_Mapped2".
            name.resize(stem);
            appendNumber(j);
            const auto target = values.GetIntDataValue(name);
            // A missing value and -1 both mean unassigned, while 0 counts as a real target.
            if (target && *target != -1)
                return true;
        }
    }
    return false;
}

bool ParamMappingMgr::PresetHasHardwareMappings(const IPresetValueLookup& values, int32_t part)
{
    // Parts other than 1 and 2 have no hardware mappings here, whereas PresetHasMacroMappings
    // looks up unprefixed names for them.
    if (part != 1 && part != 2)
        return false;
    const std::string prefix = "_Slot" + std::to_string(part) + "_";
    // These numbers start at 0, unlike the macro names, which start at 1: the first name for part
    // 1 is "_Slot1___HW_Mapped__0".
    for (int i = 0; i <= 19; ++i)
    {
        const auto target = values.GetIntDataValue(prefix + "__HW_Mapped__" + std::to_string(i));
        if (target && *target != -1)
            return true;
    }
    return false;
}

} // namespace Corvell::WrapperLib
