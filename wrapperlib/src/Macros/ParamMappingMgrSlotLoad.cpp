// Slot loading after presets: a slot's mappings re-read from its mapping parameters, targets
// of older versions converted, defaults of the configuration applied, then targets, labels
// and names brought up to date. Message thread.

#include "wrapperlib/src/Macros/ParamMappingMgr.h"

#include "basictools/log/CLog.h"
#include "basictools/perf/CTiming.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "wrapperlib/src/Macros/IMappingPresetManager.h"
#include "wrapperlib/src/Macros/MapControllerTab.h"
#include "wrapperlib/src/Macros/MappingChangeOrigin.h"
#include "wrapperlib/src/Macros/MappingRepairRules.h"
#include "wrapperlib/src/Macros/SlotReloadRules.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/IParamManager.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"
#include "wrapperlib/src/Params/ParamInterface.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"
#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>
#include <stdexcept>

namespace Corvell::WrapperLib
{

namespace
{
using MappingChangeOrigin::kOwnWork;
using MappingChangeOrigin::kProgram;

// Rebuilds the mappings of a slot in two passes. OnPresetLoaded plans which slots to reload,
// points mLoadingSlot at each in turn and calls LoadCurrentSlot. The first pass there settles the
// targets, from the saved parameters or the configured defaults, and queues them; the second sets
// values, labels and names from the queue. The split matters because a default macro can take a
// parameter away from a mapping queued earlier. mLoadingSlot is shared state that the lookups
// follow, so code that moves it for a moment has to put it back.
const std::string kHardwareFamilyName = "__HW_Mapped__";
const std::string kMirrorFamilyName = "__Mapped__";
// Compared with ids whose internal bit is masked off; a mapping to an id at or above it is
// cleared.
constexpr int32_t kLocalIdLimit = 3000000;
// Top bit of an id, kept out of slot arithmetic and range checks. As int32_t such ids are
// negative, so "no target" has to be tested as == -1 and not as < 0.
constexpr uint32_t kInternalBit = 0x80000000u;

/** The values of a preset record by name, as the preset checks of the mappings read them. */
class PresetRecordValues : public IPresetValueLookup
{
public:
    explicit PresetRecordValues(const JuceCorvellLib::PresetData& preset) : mPreset(preset) {}

    std::optional<float> GetNumericValue(const std::string& name) const override
    {
        const auto found = mPreset.mParameters.find(name);
        return found != mPreset.mParameters.end() ? std::optional<float>(found->second) : std::nullopt;
    }
    // Accepts only text that is an integer from end to end: "12" gives 12, while "12a", an empty
    // text or a number too big for int32_t gives no value.
    std::optional<int32_t> GetIntDataValue(const std::string& name) const override
    {
        const auto found = mPreset.mStringParameters.find(name);
        if (found == mPreset.mStringParameters.end())
            return std::nullopt;
        int32_t value = -1;
        const std::string& text = found->second;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size())
            return std::nullopt;
        return value;
    }

private:
    // Held by reference, so the preset has to outlive this object.
    const JuceCorvellLib::PresetData& mPreset;
};
} // namespace

void ParamMappingMgr::SetMappingPresetManager(IMappingPresetManager* presets) noexcept
{
    // ApplyDefaultMacroMapping tests this pointer and leaves out its notification when there is
    // none.
    mMappingPresets = presets;
}

void ParamMappingMgr::SetUndoSystemGetter(JuceCorvellLib::IUndoSystemGetter* undo) noexcept
{
    mUndoGetter = undo;
}

JuceCorvellLib::PresetData ParamMappingMgr::GetEditedPreset() const
{
    // Without a preset manager the caller gets an empty record instead of an error.
    return mPresetManager != nullptr ? mPresetManager->GetEditedPresetData() : JuceCorvellLib::PresetData {};
}

// Gives a default mapping its starting shape: total at the target's present value, a two-point
// envelope, then the configured bend or steps, then min and max. The formulas all see the same
// cur, read before the first write. The at() calls throw when the family has no envelope at i or
// the envelope has fewer than two points.
void ParamMappingMgr::SetUpDefaultRange(const MappingFamilyState& family, size_t i, int32_t target,
                                        const MappingRange& range)
{
    const float cur = ValueOf(target);
    SetValue(kOwnWork, family.totalValueIds.at(i), ParamValue(cur));
    const auto formula = [&](const std::string& text, float fallback) { return EvaluateMappingFormula(text, fallback, cur); };
    const MacroEnvelope& e = family.envelopes.at(i);
    const auto count = static_cast<float>(e.xIds.size());
    // Stored as a fraction of the envelope's points, 0.125 with eight of them, to go with the
    // single segment between the two points written next.
    SetValue(kOwnWork, e.pointCountId, ParamValue(1.0f / count));
    SetValue(kOwnWork, e.xIds.at(0), ParamValue(0.0f));
    SetValue(kOwnWork, e.yIds.at(0), ParamValue(formula(range.envYMin, 0.0f)));
    SetValue(kOwnWork, e.xIds.at(1), ParamValue(1.0f));
    SetValue(kOwnWork, e.yIds.at(1), ParamValue(formula(range.envYMax, 1.0f)));
    // A configured middle point takes precedence; steps are used only when envYMid is empty.
    if (!range.envYMid.empty())
    {
        BendEnvelopeThroughPoint(e, formula(range.envXMid, 0.5f), formula(range.envYMid, 0.5f));
    }
    else if (!range.envSteps.empty())
    {
        std::vector<float> steps;
        for (const std::string& step : range.envSteps)
            steps.push_back(formula(step, 0.0f));
        // Read after the two points above are written, so the previous shape handed on starts with
        // those and not with what the preset left there.
        const EnvelopePoints before = ReadEnvelopePoints(e);
        WriteEnvelopePoints(e, before, EnvelopeFromSteps(steps, e.xIds.size()));
    }
    const auto [mn, mx] = WidenRangeToCurrent(formula(range.min, 0.0f), formula(range.max, 1.0f), cur);
    SetValue(kOwnWork, family.minValueIds.at(i), ParamValue(mn));
    SetValue(kOwnWork, family.maxValueIds.at(i), ParamValue(mx));
}

// Without onlyBlock the work is done on the slot mLoadingSlot already holds, and the slot argument
// serves only the timing label and the legacy flags. With onlyBlock, mLoadingSlot moves to slot
// for the call, and that macro block gets its defaults even if loadMacros is false. loadMappings
// takes hardware and mirror targets from the configuration, loadMacros those of the macros; with
// neither, the saved targets are kept and only brought up to date.
void ParamMappingMgr::LoadCurrentSlot(int32_t origin, bool loadMappings, bool loadMacros, int32_t slot,
                                      std::optional<int32_t> onlyBlock)
{
    const int32_t savedLoading = mLoadingSlot;
    if (onlyBlock)
        mLoadingSlot = slot;
    struct Restore
    {
        ParamMappingMgr& owner;
        bool active;
        int32_t saved;
        // Runs on the early return and on exceptions too, so a single-block load cannot leave
        // mLoadingSlot on the wrong slot.
        ~Restore()
        {
            if (active)
                owner.mLoadingSlot = saved;
        }
    } restore { *this, onlyBlock.has_value(), savedLoading };
    if (mLoadingSlot < 0 || mLoadingSlot >= static_cast<int32_t>(kNbSlots))
        return;
    // The label is built only when the timing line will be written: slot loads run on
    // every preset load and every tab change.
    std::optional<CTiming> timing;
    if (CLog* log = CLog::GetInstance(); log->IsActive() && log->IsLogEnabled("timing", kLogDebug))
        timing.emplace("LoadCurrentSlot " + std::to_string(slot) + " Mappings (" + (loadMappings ? "1" : "0")
                           + ") and macros (" + (loadMacros ? "1" : "0") + ")",
                       kLogDebug, "timing");
    PublishScope publish(*this);
    const auto loading = static_cast<size_t>(mLoadingSlot);
    SlotMappingData& W = mSlots[loading];

    // Blanked before the families are read; mirror positions left without a mapping get a dash
    // further down.
    for (auto& [owner, selectors] : W.paramSelectors)
        for (IMappingParamSelector* selector : selectors)
        {
            selector->SetLabel("");
        }

    const JuceCorvellLib::PresetData preset = GetEditedPreset();
    const LegacyMappingFlags legacy = GetLegacyMappingFlags(preset.mId, slot);
    // Filled in the first pass and used in the second, when the targets of all families are
    // settled.
    std::vector<PendingMappingRecord> pending;

    for (auto& [name, state] : W.families)
    {
        const MappingFamilyDef* def = FindFamilyDef(name);
        if (def == nullptr)
        {
            CLog::Log("parameters", kLogNotice, "ParamMappingMgrSlotLoad.cpp: [LoadCurrentSlot] Can't find mapping family ",
                      name);
            continue;
        }
        // kDestSlotCurrent becomes the slot being loaded. A target slot that is still negative
        // uses instrument key 0 and, in findInTargetSlot, the id range of slot 0.
        const int32_t targetSlot = def->destSlot == kDestSlotCurrent ? mLoadingSlot : def->destSlot;
        const int32_t targetKey = targetSlot < 0 ? 0 : SlotInstrumentKey(targetSlot);
        const int32_t page = GetCurrentMappingPage(def->kind);
        // A page that does not exist skips this family alone; the others still load.
        if (page < 0 || static_cast<size_t>(page) >= def->pages.size())
        {
            std::string where;
            if (def->kind == kMappingTypePerInstrument)
                where = " in instrument " + JuceCorvellLib::GetInstrumentTableName(static_cast<uint32_t>(std::max(page, 0)));
            else if (def->kind == kMappingTypePerSlot)
                where = " in slot " + std::to_string(page);
            CLog::Log("parameters", kLogError, "ParamMappingMgrSlotLoad.cpp: [LoadCurrentSlot] No mapping for param ",
                      name, where);
            continue;
        }
        const std::vector<MappedParamDef>& entries = def->pages[static_cast<size_t>(page)];
        // Turns a name into a global id: slot 2 and local index 5 give 2 * kParamIdsPerSlot + 5.
        // The internal bit is taken off before the addition and put back after it, so 0x80000005
        // gives the same sum with the top bit set. An unknown name gives -1.
        const auto findInTargetSlot = [&](const std::string& paramName) -> int32_t {
            const auto [index, found] = FindParamIndexByName(targetKey, paramName);
            if (!found)
                return -1;
            const auto local = static_cast<uint32_t>(index);
            return static_cast<int32_t>((local & kInternalBit) | (static_cast<uint32_t>(std::max(targetSlot, 0)) * kParamIdsPerSlot
                                                                  + (local & ~kInternalBit)));
        };

        for (size_t i = 0; i < state.mappingIds.size(); ++i)
        {
            const int32_t id = state.mappingIds[i];
            const int32_t owner = i < state.ownerIds.size() ? state.ownerIds[i] : -1;
            // Numbers the mappings of one owner: with owners {4, 4, 9} the second entry gets 1 and
            // the third 0. FindMappingSlot later takes it as n and counts all earlier entries of
            // the owner, so the two agree only while an owner's entries are adjacent.
            int32_t run = 0;
            if (owner != -1)
                for (size_t j = i; j > 0 && state.ownerIds[j - 1] == owner; --j)
                    ++run;

            const int32_t raw = IntValueOf(id);
            // -1 means no target, so it is kept as it is and not translated to the target slot.
            int32_t target = raw == -1 ? -1 : GetMappedTargetId(raw, targetSlot);
            if (i < state.targetIds.size())
                state.targetIds[i] = target;
            // The internal bit is masked because it alone would put an id above the limit. The
            // test for -1 comes first because -1, with all its bits set, would otherwise be
            // reported as an incorrect id.
            if (target != -1 && (static_cast<uint32_t>(target) & ~kInternalBit) >= static_cast<uint32_t>(kLocalIdLimit))
            {
                CLog::Log("common", kLogError, "Incorrect mapped id ", target, " on slot ", mLoadingSlot,
                          " mapping_family ", name, " idx ", i);
                SetMappingTarget(id, targetSlot, -1, state, i);
                target = -1;
            }
            // The three legacy conversions run in this order, each on the result of the one
            // before. This one stores its result even if the id did not change, the next two only
            // on a change.
            if (target != -1 && legacy.old520 && targetSlot == 0)
            {
                target = ConvertPre520MappingTarget(target);
                SetMappingTarget(id, 0, target, state, i);
            }
            if (target != -1 && legacy.old520Key22 && mLoadingSlot == 0)
                if (const int32_t converted = ConvertPre520Key22MacroTarget(preset.mId, target); converted != target)
                {
                    target = converted;
                    SetMappingTarget(id, targetSlot, target, state, i);
                }
            if (target != -1 && legacy.old585 && mLoadingSlot == 0)
                if (const int32_t converted = ConvertPre585InternalMacroTarget(preset.mId, target); converted != target)
                {
                    target = converted;
                    SetMappingTarget(id, targetSlot, target, state, i);
                }

            bool listen = true;
            // Hardware and mirror families take nothing from the configuration when a single macro
            // block is reloaded.
            if (name == kHardwareFamilyName && !onlyBlock)
            {
                if (loadMappings)
                {
                    std::string paramName = i < entries.size() ? entries[i].name : std::string();
                    // A layout named after the selected MIDI controller replaces the entry's own
                    // parameter name. If no layout matches, or the controller selection cannot be
                    // read, the entry's name stands.
                    if (i < entries.size() && !entries[i].layouts.empty() && mController != nullptr)
                        if (const auto controller = mController->GetReservedInternalParamId(kReservedInternalMidiController, 0))
                            if (IParamManager* params = Params())
                            {
                                const ParamInterface& selected = params->GetParamInterface(*controller);
                                const auto& items = params->GetParamDescriptor(*controller).GetItemList().mItems;
                                if (!items.empty() && selected.GetValue().IsFloat())
                                {
                                    const auto n = static_cast<int>(items.size());
                                    // With four items, 0.75 picks item 3; 1.0 would give 4 and is
                                    // clamped to 3 as well.
                                    const int item = std::clamp(static_cast<int>(static_cast<float>(n) * selected.GetValue().GetFloat()), 0, n - 1);
                                    for (const MappingLayout& layout : entries[i].layouts)
                                        if (layout.name == items[static_cast<size_t>(item)])
                                        {
                                            paramName = layout.param;
                                            break;
                                        }
                                }
                            }
                    // A name that is not found is logged and leaves the saved target in place; an
                    // empty name is no error and is passed over silently.
                    if (const int32_t found = findInTargetSlot(paramName); found != -1)
                    {
                        target = found;
                        SetMappingTarget(id, targetSlot, target, state, i);
                    }
                    else if (!paramName.empty())
                    {
                        CLog::Log("parameters", kLogError, "ParamMappingMgr: Can't find parameter '", paramName,
                                  "' in slot ", targetSlot);
                    }
                }
                else
                {
                    SetMappingTarget(id, targetSlot, target, state, i);
                }
            }
            else if (name == kMirrorFamilyName && !onlyBlock)
            {
                if (loadMappings)
                {
                    // The saved target is dropped here: a mirror position follows the
                    // configuration for the slot's instrument, or has no target.
                    target = -1;
                    if (def->defaultMapping && i < entries.size())
                    {
                        const std::string paramName = ResolveMappedParam(entries[i], W.instrumentKey, mLoadingSlot).name;
                        if (!paramName.empty())
                        {
                            target = findInTargetSlot(paramName);
                            if (target == -1)
                                CLog::Log("parameters", kLogError, "ParamMappingMgr: Can't find parameter '", paramName,
                                          "' in slot ", targetSlot);
                        }
                        SetMappingTarget(id, targetSlot, target, state, i);
                    }
                    else
                    {
                        if (const auto selectors = W.paramSelectors.find(owner); selectors != W.paramSelectors.end())
                            for (IMappingParamSelector* selector : selectors->second)
                            {
                                selector->SetLabel("-");
                            }
                        // Keeps the position out of pending, so the second pass has no record for
                        // it.
                        listen = false;
                    }
                }
                else if (target != -1)
                {
                    const std::string& targetName = DescriptorOf(target).mName;
                    const bool listed = std::any_of(entries.begin(), entries.end(),
                                                    [&](const MappedParamDef& e) { return e.name == targetName; });
                    // A saved target that the configured page does not list is remembered by name
                    // as a further candidate of the family.
                    if (!listed)
                        state.extraCandidates.insert(targetName);
                }
            }
            else if (name != kHardwareFamilyName && name != kMirrorFamilyName
                     && (loadMacros || (onlyBlock && *onlyBlock == def->blockIndex)))
            {
                // Can also change records already in pending, when the default parameter was held
                // by another macro.
                target = ApplyDefaultMacroMapping(*def, state, i, target, preset, pending);
            }
            if (!listen)
                continue;
            try
            {
                // Comes before the push: if listening fails, the mapping is cleared and no record
                // of it reaches the second pass.
                ListenToParam(target);
                pending.push_back({ owner, target, run });
            }
            catch (const std::exception&)
            {
                CLog::Log("common", kLogError, "Mapped Param Id not found ", target);
                SetMappingTarget(id, targetSlot, -1, state, i);
            }
        }
    }

    // Placed between the passes, so that the values restored below start from corrected base
    // values and amounts.
    if (origin == MappingChangeOrigin::kPresetLoad)
        RepairSavedAmounts();

    std::set<int32_t> owners;
    // A target with several sources has its value set up once, by the first record that names it,
    // while labels are refreshed record by record.
    std::set<int32_t> valued;
    for (const PendingMappingRecord& record : pending)
    {
        if (record.owner == -1)
            continue;
        int32_t mappingParam = -1;
        MappingContribution contribution;
        const bool found = FindMappingSlot(record.owner, record.run, mappingParam, contribution);
        if (found && contribution.amountId != -1 && GetMappedTargetIdOfParam(mappingParam, kDestSlotAny) == -1)
            ResetMappingParams(contribution);
        if (record.target != -1 && valued.insert(record.target).second)
        {
            float cur = 0.0f;
            try
            {
                cur = Params() != nullptr ? Params()->GetParamInterface(static_cast<uint32_t>(record.target)).GetValue().GetFloat()
                                          : 0.0f;
            }
            catch (const std::out_of_range&)
            {
                CLog::Log("common", kLogError, "Mapped Param Id not found ", record.target);
                if (found)
                    {
                    // The id is stored as the raw bytes of an int32_t, hence a data value made
                    // from -1. The continue that follows also leaves out the labels and name for
                    // this record.
                    const int32_t none = -1;
                    SetValue(kProgram, mappingParam, ParamValue(&none, sizeof none));
                }
                continue;
            }
            if (contribution.minValueId != -1 && contribution.maxValueId != -1)
            {
                const float mn = ValueOf(contribution.minValueId);
                const float mx = ValueOf(contribution.maxValueId);
                // With both ends inside 0 to 1 the target's present value becomes the starting
                // point. An end outside means the mapping reaches past the scale, as with base 0.8
                // and amount 0.75, where the maximum is 1.3; then the minimum is used, which is
                // where UpdateMappingValueParams stores the base.
                if (mn >= 0.0f && mn <= 1.0f && mx >= 0.0f && mx <= 1.0f)
                    RebaseTarget(origin, record.target, ParamValue(cur));
                else
                    RecomputeTarget(origin, record.target, ParamValue(mn));
            }
            else if (DescriptorOf(record.target).mNbMapping < 2)
            {
                RebaseTarget(origin, record.target, ParamValue(cur));
            }
            else
            {
                // Here the mapping has no range of its own and the target's mNbMapping is 2 or
                // more. The source, and the sources mapped to it, are set to the base value before
                // SetMacroValue is given the present one.
                if (contribution.sourceId != -1)
                {
                    const float base = GetOrAddBaseValue(record.target, cur);
                    SetValue(kOwnWork, contribution.sourceId, ParamValue(base));
                    for (const int32_t source : GetSourcesOfTarget(contribution.sourceId))
                        SetValue(kOwnWork, source, ParamValue(base));
                }
                SetMacroValue(record.target, ParamValue(cur));
            }
        }
        // Reached with a target of -1 too, so a source that lost its mapping also has its labels
        // refreshed.
        RefreshMappingLabels(static_cast<uint32_t>(record.owner), static_cast<uint32_t>(record.target), record.run);
        owners.insert(record.owner);
    }
    // Names follow once all labels are done, and once per owner however many mappings it has.
    for (const int32_t owner : owners)
        RefreshDisplayNameRecursive(owner);
    for (const int32_t id : W.macroNameIds)
        if (id != -1)
            OnMacroNameChanged(id);
    // Runs after the targets have their values, because it copies them to the hardware controls.
    // An owner without a single target is left out.
    if (const auto hardware = W.families.find(kHardwareFamilyName); hardware != W.families.end())
        for (const int32_t owner : hardware->second.ownerIds)
        {
            int32_t target = -1;
            if (owner != -1 && GetSingleMappingTarget(owner, target) && target != -1)
                SetValue(MappingChangeOrigin::kMapped, owner, ParamValue(ValueOf(target)));
        }
    RefreshSelectorIndicators();
}

// Applies the configured default to position i of a macro family. A parameter may belong to one
// macro position only, so before it is assigned, any other position that holds it gives it up, in
// whatever slot. A configured name that cannot be found leaves the incoming target in place.
// Position 0 also does the work needed once per macro, such as writing its name.
int32_t ParamMappingMgr::ApplyDefaultMacroMapping(const MappingFamilyDef& def, MappingFamilyState& state, size_t i,
                                                  int32_t target, const JuceCorvellLib::PresetData& preset,
                                                  std::vector<PendingMappingRecord>& pending)
{
    SlotMappingData& W = mSlots[static_cast<size_t>(mLoadingSlot)];
    const uint32_t key = preset.GetSlotInstrumentKey(static_cast<uint32_t>(mLoadingSlot));
    const DefaultMappingMacro* macro = nullptr;
    if (def.blockIndex >= 0)
    {
        // Throws for an instrument key without an entry; nothing in LoadCurrentSlot catches that,
        // so during a preset load it ends in the handler of OnPresetLoaded.
        const std::vector<DefaultMappingMacro>& macros = mDefaultMacros.at(key);
        if (static_cast<size_t>(def.blockIndex) < macros.size())
            macro = &macros[static_cast<size_t>(def.blockIndex)];
    }
    ResolvedMappedParam resolved;
    if (macro != nullptr && i < macro->params.size())
        resolved = ResolveMappedParam(macro->params[i], W.instrumentKey, mLoadingSlot);
    const int32_t id = state.mappingIds[i];
    int32_t assigned = -1;
    if (!resolved.name.empty())
    {
        assigned = ResolveParamInSlot(resolved.name, mLoadingSlot);
        if (assigned != -1)
        {
            for (uint32_t s = 0; s < kNbSlots; ++s)
                for (size_t k = 0; k < mSlots[s].macroIds.size(); ++k)
                {
                    MappingFamilyState* other = FindMacroFamily(mSlots[s], static_cast<int32_t>(k));
                    if (other == nullptr)
                        continue;
                    for (size_t j = 0; j < other->mappingIds.size(); ++j)
                    {
                        // Leaves out the position being filled, which may already hold the
                        // assigned parameter from the saved preset and must not release it.
                        if ((other == &state && j == i) || TargetOfPosition(*other, j) != assigned || j >= other->ownerIds.size())
                            continue;
                        CLog::Log("macro", kLogError,
                                  "Safety handling of parameters shared between multiple macros - should never happen");
                        const int32_t otherOwner = other->ownerIds[j];
                        {
                            // The call runs with mLoadingSlot on the other macro's slot, since
                            // lookups such as FindMappingSlot take their families from there. It
                            // is put back straight away because the steps after the loop need the
                            // slot being loaded.
                            const int32_t saved = mLoadingSlot;
                            mLoadingSlot = static_cast<int32_t>(s);
                            SetMapping(static_cast<uint32_t>(otherOwner), static_cast<uint32_t>(-1), static_cast<int32_t>(j));
                            mLoadingSlot = saved;
                        }
                        // These records were queued before the mapping was taken away. With -1 the
                        // second pass sets no value for them but still refreshes the owner's
                        // labels and name.
                        for (PendingMappingRecord& record : pending)
                            if (record.owner == otherOwner)
                                record.target = -1;
                    }
                }
            SetMappingTarget(id, state.targetSlot, assigned, state, i);
            target = assigned;
        }
        else
        {
            CLog::Log("parameters", kLogError, "ParamMappingMgr: Can't find parameter '", resolved.name, "' in slot ",
                      mLoadingSlot);
        }
    }
    else
    {
        SetMappingTarget(id, kDestSlotAny, -1, state, i);
        // Only position 0 sets the macro's value to 0, so it happens once per macro. A negative
        // blockIndex casts to a huge size_t and fails the bound.
        if (i == 0 && static_cast<size_t>(def.blockIndex) < W.macroIds.size())
            SetValue(kOwnWork, W.macroIds[static_cast<size_t>(def.blockIndex)], ParamValue(0.0f));
    }
    // Without a configured macro an empty name is written, which replaces whatever name the slot
    // had there.
    if (i == 0 && def.blockIndex >= 0 && static_cast<size_t>(def.blockIndex) < W.macroNameIds.size())
    {
        std::string name = macro != nullptr ? macro->name : std::string();
        if (macro != nullptr && !macro->displayParamName.empty())
        {
            const int32_t display = ResolveParamInSlot(macro->displayParamName, mLoadingSlot);
            if (display != -1 && Params() != nullptr)
            {
                uint32_t size = 0;
                const ParamValue& value = Params()->GetParamInterface(static_cast<uint32_t>(display)).GetValue();
                const auto* bytes = static_cast<const char*>(value.GetData(size));
                // The text ends at the first zero byte: five bytes holding "Cut" and two zeros
                // give "Cut". Without a zero all size bytes are taken, so no terminator is needed.
                if (value.IsData() && bytes != nullptr)
                    name.assign(bytes, std::find(bytes, bytes + size, '\0'));
            }
        }
        SetValue(kProgram, W.macroNameIds[static_cast<size_t>(def.blockIndex)],
                 ParamValue(name.data(), static_cast<uint32_t>(name.size())));
    }
    // Families without total parameters have no range to set up. For the others the range is
    // written first and the owner's value reported to the preset manager last.
    if (target != -1 && !state.totalValueIds.empty())
    {
        SetUpDefaultRange(state, i, target, resolved.range);
        InitializeMappingRange(def.blockIndex, static_cast<int32_t>(i));
        if (mMappingPresets != nullptr && i < state.ownerIds.size() && state.ownerIds[i] != -1)
            mMappingPresets->SetParamValueFromMapping(static_cast<uint32_t>(state.ownerIds[i]), ValueOf(state.ownerIds[i]));
    }
    return target;
}

// Covers the macros of all slots, not just the loading one, and skips positions without a target.
// Besides the amounts, it sets the target's base value to the saved minimum wherever the mapping
// has a base parameter.
void ParamMappingMgr::RepairSavedAmounts()
{
    // Older presets saved amounts of 0.5 or 1.0 that do not follow the mapping's range.
    for (uint32_t s = 0; s < kNbSlots; ++s)
        for (size_t k = 0; k < mSlots[s].macroIds.size(); ++k)
        {
            const MappingFamilyState* family = FindMacroFamily(mSlots[s], static_cast<int32_t>(k));
            if (family == nullptr)
                continue;
            for (size_t j = 0; j < family->mappingIds.size(); ++j)
            {
                const int32_t t = TargetOfPosition(*family, j);
                if (t == -1)
                    continue;
                // Without range parameters 0 to 1 is assumed, for which the formula below gives an
                // amount of 1.0.
                const float mn = j < family->minValueIds.size() ? ValueOf(family->minValueIds[j]) : 0.0f;
                const float mx = j < family->maxValueIds.size() ? ValueOf(family->maxValueIds[j]) : 1.0f;
                if (j < family->baseValueIds.size() && family->baseValueIds[j] != -1)
                    SetBaseValue(t, mn);
                if (j < family->amountIds.size() && family->amountIds[j] != -1)
                {
                    const float amount = ValueOf(family->amountIds[j]);
                    // The new amount is the width of the range in stored form: min 0.2 and max 0.7
                    // give (0.7 + 1 - 0.2) * 0.5 = 0.75, which reads back as (0.75 - 0.5) * 2 =
                    // 0.5. The exact comparison leaves other saved amounts untouched.
                    if (amount == 0.5f || amount == 1.0f)
                        SetValue(kOwnWork, family->amountIds[j], ParamValue((mx + 1.0f - mn) * 0.5f));
                }
            }
        }
}

// Parts count from 1, and 0 names no single part. onDone runs after each reloaded slot and not
// once at the end, so it is not called at all when the plan holds no slots. Nothing happens before
// mReady is set or while a state is being restored.
void ParamMappingMgr::OnPresetLoaded(int32_t part, const std::function<void()>& onDone)
{
    if (!mReady || mRestoringState)
        return;
    mPresetLoadedRunning = true;
    mInPresetLoaded = true;
    // Resets both flags on every way out of the function, the exception path included.
    struct Clear
    {
        ParamMappingMgr& owner;
        ~Clear() { owner.mInPresetLoaded = owner.mPresetLoadedRunning = false; }
    } clear { *this };
    try
    {
        const JuceCorvellLib::PresetData preset = GetEditedPreset();
        const JuceCorvellLib::PresetDataId& P = preset.mId;
        // Part 2 reads mChildren[1]; an instrument key of 0 marks the part as empty.
        const bool partEmpty = part != 0 && static_cast<size_t>(part) <= preset.mChildren.size()
                               && preset.mChildren[static_cast<size_t>(part - 1)].mInstrumentKey == 0;
        const SlotReloadPlan plan = PlanSlotReload(P, part, partEmpty, mMappingPresets);
        // A plan with -1 keeps the slot that is already current.
        if (plan.currentSlot != -1)
            mCurrentSlot = plan.currentSlot;
        // Has to come before ShouldGenerateDefaultMacros, which takes the flag into account.
        if (!P.mConvertedToMulti)
            mMacrosTouched = false;
        const bool generateDefaults = ShouldGenerateDefaultMacros(P, part, partEmpty, mMacrosTouched);

        const PresetRecordValues values(preset);
        bool anyMacroMappings = false;
        for (const int slot : plan.slots)
        {
            // LoadCurrentSlot is called without onlyBlock below and takes its slot from here.
            mLoadingSlot = slot;
            SlotReloadFacts facts;
            facts.hasMacroMappings = PresetHasMacroMappings(values, slot);
            facts.hasHardwareMappings = PresetHasHardwareMappings(values, slot);
            if (mController != nullptr)
                if (const auto changed = mController->GetReservedInternalParamId(kReservedInternalHardwareMappingChanged,
                                                                                 static_cast<uint32_t>(slot)))
                    facts.hardwareMappingChanged = ValueOf(static_cast<int32_t>(*changed)) > 0.0f;
            anyMacroMappings = anyMacroMappings || facts.hasMacroMappings;
            const SlotReloadDecision decision = DecideSlotReload(P, part, slot, facts);
            LoadCurrentSlot(MappingChangeOrigin::kPresetLoad, decision.loadMappings, decision.loadMacros, slot);
            if (onDone)
                onDone();
        }
        // Waits until all planned slots are loaded, so that no later slot load in this call works
        // over the new defaults.
        if (generateDefaults)
            GenerateDefaultMacros(part);

        bool changed = false;
        // Only a saved state brings its own tab choice; for other presets the tab is set from
        // mCurrentSlot further down.
        if (const auto tab = ReservedId(kReservedMapControllerTab); tab && P.mFromSavedState)
        {
            const int32_t selected = MapControllerTabSlot(ValueOf(static_cast<int32_t>(*tab)));
            changed = selected != mCurrentSlot;
            mCurrentSlot = selected;
        }
        mLoadingSlot = mCurrentSlot;
        // After several slots, a changed tab or new defaults call for one more pass over the
        // current slot, with both flags false so that targets are not taken from the configuration
        // again. mLoadingSlot, not the 0, decides which slot's data is loaded. Otherwise the last
        // slot of the plan becomes current: a plan of {3} ends on 3.
        if (plan.slots.size() >= 2 && (changed || generateDefaults))
            LoadCurrentSlot(MappingChangeOrigin::kPresetLoad, false, false, 0);
        else if (!partEmpty && !plan.slots.empty())
            mCurrentSlot = mLoadingSlot = plan.slots.back();
        // Written only now that mCurrentSlot is final, and skipped while the slot is being
        // selected from the hardware.
        if (const auto tab = ReservedId(kReservedMapControllerTab); tab && !mSelectingSlotFromHardware)
        {
            SetValue(kOwnWork, static_cast<int32_t>(*tab), ParamValue(MapControllerTabValue(mCurrentSlot)));
            if (mPresetManager != nullptr)
            {
                // Logged rather than thrown: the flags and the macro panel below must still
                // be brought up to date.
                if (JuceCorvellLib::PresetBrowserController* browser = mPresetManager->FindPresetBrowserController())
                    browser->OnTabChanged(mCurrentSlot);
                else
                    CLog::Log("common", kLogError, "The preset Browser Controller hasn't been created yet");
            }
        }
        // Tells whether at least one reloaded slot had macro mappings in the preset; defaults
        // generated above do not count.
        mMappingsModified = anyMacroMappings;
        if (mMacroPanel != nullptr)
            mMacroPanel->RefreshValues();
    }
    catch (const std::exception& e)
    {
        // A damaged preset or configuration leaves the slot partly loaded, never the host unwound.
        CLog::Log("common", kLogError, "OnPresetLoaded: ", e.what());
    }
}

} // namespace Corvell::WrapperLib
