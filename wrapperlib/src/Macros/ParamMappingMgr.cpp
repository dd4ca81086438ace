/*
 * Builds, for each slot, the tables that tie mapping parameters to their sources and targets, and
 * keeps them current as parameters change. Initialize fills slot 0's staging tables and registers
 * for the reserved parameters; InitializeSlot then groups a slot's parameters into families in
 * mStagingSlots, and SwapSlotMappings exchanges them with the live mSlots.
 * ParamChangedNotification is the entry point for changes: it handles assign mode, tabs and the
 * edited macro, and otherwise rebases targets and refreshes cached target ids. Throughout, -1
 * stands for no parameter. ClearSlotMappings and ResetSlots undo the listeners and targets, and
 * need the controller to still be there.
 */
#include "wrapperlib/src/Macros/ParamMappingMgr.h"

#include "basictools/log/CLog.h"
#include "basictools/perf/CTiming.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"
#include "wrapperlib/src/Macros/MapControllerTab.h"
#include "wrapperlib/src/Macros/MappingChangeOrigin.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/IParamManager.h"
#include "wrapperlib/src/Params/InstrumentParamDesc.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"
#include "wrapperlib/src/Params/ParamInterface.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"
#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <stdexcept>
#include <unordered_map>

namespace Corvell::WrapperLib
{

namespace
{
// Bits of a descriptor's mMappingRoles. BuildSlotFamilies tests them in this order and files a
// parameter under the first that matches, so one with several bits set lands in a single list.
constexpr uint32_t kRoleAmount = 0x8;
constexpr uint32_t kRoleEnvelope = 0x10;
constexpr uint32_t kRoleBaseValue = 0x20;
constexpr uint32_t kRoleTotalValue = 0x40;
constexpr uint32_t kRoleMinValue = 0x80;
constexpr uint32_t kRoleMaxValue = 0x100;
// The last else in BuildSlotFamilies takes whatever is left of this mask as a maximum value. A
// role added here therefore needs its own branch there.
constexpr uint32_t kCompanionRoles = kRoleAmount | kRoleEnvelope | kRoleBaseValue | kRoleTotalValue | kRoleMinValue
                                     | kRoleMaxValue;

// These two families need no definition in mFamilyDefs: BuildSlotFamilies gives them the mirror
// kind and target slot 0 without a lookup.
const std::string kMirrorFamily = "__Mapped__";
const std::string kHardwareFamily = "__HW_Mapped__";

/** The text before a name's trailing digits, and those digits. */
std::pair<std::string_view, std::string_view> SplitTrailingDigits(std::string_view name)
{
    // The cast to unsigned char is required, as isdigit is undefined for negative char values.
    // "Macro1_Mapped12" splits into "Macro1_Mapped" and "12"; both parts are views into the
    // caller's text and must not outlive it.
    size_t cut = name.size();
    while (cut > 0 && std::isdigit(static_cast<unsigned char>(name[cut - 1])) != 0)
        --cut;
    return { name.substr(0, cut), name.substr(cut) };
}

/** Decimal digits as an integer; an empty text reads 0, a too long one saturates. */
int64_t ReadDecimal(std::string_view digits)
{
    int64_t value = 0;
    for (const char c : digits)
    {
        value = value * 10 + (c - '0');
        // Stopping just past 2^40 keeps the next multiplication by 10 far inside int64_t, whatever
        // the number of digits.
        if (value > (int64_t { 1 } << 40))
            return value;
    }
    return value;
}

/** Each instrument parameter of a key, with its index in the slot, in parameter order. */
template <typename Visit>
void ForEachParameter(int32_t instrumentKey, Visit&& visit)
{
    // The order of visits matters: BuildSlotFamilies numbers mappings and fills envelopes in the
    // order the parameters arrive. An unknown key visits nothing.
    const InstrumentParamDesc* table = FindInstrumentParamDesc(instrumentKey);
    if (table == nullptr)
        return;
    for (size_t i = 0; i < table->mVstParamDescriptors.size(); ++i)
        visit(static_cast<uint32_t>(i), table->mVstParamDescriptors[i]);
    for (size_t i = 0; i < table->mInternalParamDescriptors.size(); ++i)
        visit(kInternalParamIdBit | static_cast<uint32_t>(i), table->mInternalParamDescriptors[i]);
}

int32_t GlobalId(int32_t slot, uint32_t index)
{
    // The internal bit set by ForEachParameter decides which kind of id is made. The id is kept as
    // int32_t, and MacrosTargetInternalParams relies on internal ids being negative there.
    if ((index & kInternalParamIdBit) != 0)
        return static_cast<int32_t>(MakeInternalParamId(static_cast<uint32_t>(slot), index));
    return static_cast<int32_t>(MakeVstParamId(static_cast<uint32_t>(slot), index));
}

bool IsMacroDescriptor(const ParameterDescriptor& d)
{
    return (d.mMappingRoles & ParamFlags::kMappingRoleMappable) != 0 && d.mNbMapping > 1;
}

/** The selectors kept for a slot-0 parameter named `paramName`; null when it has none (logged
    when the name is unknown). */
template <typename SelectorMap>
auto FindSlot0Selectors(SelectorMap& selectors, int32_t instrumentKey, const std::string& paramName)
    -> decltype(&selectors.begin()->second)
{
    const auto [index, found] = FindParamIndexByName(instrumentKey, paramName);
    if (!found)
    {
        CLog::Log("parameters", kLogError, "ParamMappingMgr::RecordParamSelector : No ParamId found for parameter: ",
                  paramName);
        return nullptr;
    }
    // Keys are slot-0 ids that InitMappableParameters entered. A known parameter that isn't
    // mappable gives null without a log line. The pointer returned leads into the map, so it must
    // not be kept across a rebuild or swap of the tables.
    const auto entry = selectors.find(GlobalId(0, static_cast<uint32_t>(index)));
    return entry != selectors.end() ? &entry->second : nullptr;
}
} // namespace

//==============================================================================
ParamMappingMgr::ParamMappingMgr() noexcept
{
    // The constructor is noexcept, so an exception leaving it would end the program. The
    // reservation only saves later growth, so a failure to allocate here can be ignored.
    try
    {
        mBaseValues.reserve(kBaseValueReserve);
    }
    catch (...)
    {
    }
}

ParamMappingMgr::ParamMappingMgr(IMappingController& controller) : mController(&controller)
{
    mBaseValues.reserve(kBaseValueReserve);
}

// Listeners stay registered until ResetSlots: the controller calls it at terminate.
ParamMappingMgr::~ParamMappingMgr() = default;

IParamManager* ParamMappingMgr::Params() const noexcept
{
    return mController != nullptr ? &mController->GetParamManager() : nullptr;
}

const ParameterDescriptor& ParamMappingMgr::DescriptorOf(int32_t id) const
{
    // A static object, so the reference returned stays valid after the call. Callers can test its
    // roles without checking for a missing parameter first.
    static const ParameterDescriptor none;
    IParamManager* params = Params();
    if (params == nullptr || id == -1)
        return none;
    return params->GetParamDescriptor(static_cast<uint32_t>(id));
}

float ParamMappingMgr::ValueOf(int32_t id) const
{
    // Returns 0 for a missing controller, id -1, an unknown id or a value that isn't a float, so a
    // caller can't tell these from a real 0.
    IParamManager* params = Params();
    if (params == nullptr || id == -1)
        return 0.0f;
    try
    {
        const ParamValue& value = params->GetParamInterface(static_cast<uint32_t>(id)).GetValue();
        return value.IsFloat() ? value.GetFloat() : 0.0f;
    }
    catch (const std::out_of_range&)
    {
        return 0.0f;
    }
}

int32_t ParamMappingMgr::IntValueOf(int32_t id) const
{
    IParamManager* params = Params();
    if (params == nullptr || id == -1)
        return -1;
    try
    {
        const ParamValue& value = params->GetParamInterface(static_cast<uint32_t>(id)).GetValue();
        uint32_t size = 0;
        const void* bytes = value.GetData(size);
        // Mapping parameters hold their target id as raw bytes. Anything that isn't data or is
        // shorter than four bytes reads as -1, the same as a mapping with no target.
        if (!value.IsData() || size < sizeof(int32_t))
            return -1;
        int32_t result = -1;
        // Copied bytewise because the buffer isn't known to be aligned for an int32_t.
        std::memcpy(&result, bytes, sizeof result);
        return result;
    }
    catch (const std::out_of_range&)
    {
        return -1;
    }
}

void ParamMappingMgr::StopListeningTo(int32_t id)
{
    if (IParamManager* params = Params())
        params->RemoveParamListener(static_cast<uint32_t>(id), this);
}

bool ParamMappingMgr::SetValue(uint32_t origin, int32_t id, const ParamValue& value)
{
    IParamManager* params = Params();
    if (params == nullptr || id == -1)
        return false;
    return params->SetParamValue(origin, static_cast<uint32_t>(id), value);
}

std::optional<uint32_t> ParamMappingMgr::ReservedId(uint32_t index, uint32_t slot) const
{
    IParamManager* params = Params();
    return params != nullptr ? params->GetReservedParamId(index, slot) : std::nullopt;
}

int32_t ParamMappingMgr::SlotInstrumentKey(int32_t slot) const noexcept
{
    if (slot < 0 || slot >= static_cast<int32_t>(kNbSlots))
        return 0;
    // The controller's answer takes precedence; the key stored in the live slot serves only when
    // there is no controller.
    return mController != nullptr ? mController->GetSlotInstrumentKey(static_cast<uint32_t>(slot))
                                  : mSlots[static_cast<size_t>(slot)].instrumentKey;
}

const SlotMappingData* ParamMappingMgr::WorkingSlot() const noexcept
{
    if (mLoadingSlot < 0 || mLoadingSlot >= static_cast<int32_t>(kNbSlots))
        return nullptr;
    // Hands out the live tables of the slot last loaded or selected, not the staging ones.
    return &mSlots[static_cast<size_t>(mLoadingSlot)];
}

const MappingFamilyDef* ParamMappingMgr::FindFamilyDef(const std::string& name) const noexcept
{
    for (const MappingFamilyDef& def : mFamilyDefs)
        if (def.name == name)
            return &def;
    return nullptr;
}

int32_t ParamMappingMgr::ResolveParamInSlot(const std::string& name, int32_t slot) const
{
    if (slot < 0 || slot >= static_cast<int32_t>(kNbSlots))
        return -1;
    const auto [index, found] = FindParamIndexByName(SlotInstrumentKey(slot), name);
    return found ? GlobalId(slot, static_cast<uint32_t>(index)) : -1;
}

//==============================================================================
// Family names and the covering rule.

std::string ParamMappingMgr::GetFamilyName(std::string_view name)
{
    // A name made only of digits has no base and stays whole, so the family name is empty only for
    // an empty name: "Macro2_Mapped7" gives "Macro2_Mapped", "12" gives "12".
    const auto [base, digits] = SplitTrailingDigits(name);
    return base.empty() ? std::string(name) : std::string(base);
}

bool ParamMappingMgr::SourceCovers(const std::string& mappingParam, int32_t nbMapping, const std::string& paramName)
{
    if (mappingParam == paramName)
        return true;
    // Below 2 a source covers just the parameter it names, which the exact comparison above has
    // already settled.
    if (nbMapping < 2)
        return false;
    const auto [sourceBase, sourceDigits] = SplitTrailingDigits(mappingParam);
    const auto [paramBase, paramDigits] = SplitTrailingDigits(paramName);
    if (sourceBase != paramBase)
        return false;
    const int64_t k = ReadDecimal(sourceDigits);
    const int64_t m = ReadDecimal(paramDigits);
    // A source naming "X_Mapped1" with nbMapping 4 covers X_Mapped1 to X_Mapped4, but not
    // X_Mapped5. A name without digits counts as number 0, so "X" with 3 covers X, X1 and X2.
    return k <= m && m < k + nbMapping;
}

//==============================================================================
// Set-up.

bool ParamMappingMgr::Initialize(JuceCorvellLib::IPresetManager* presetManager, int32_t instrumentKey)
{
    // The stored preset manager doubles as the mark that set-up has run, which keeps a second call
    // from adding every listener again. ResetSlots sets it back to null.
    if (mPresetManager != nullptr)
        return true;
    mPresetManager = presetManager;
    mSlots[0].instrumentKey = instrumentKey;
    mStagingSlots[0].instrumentKey = instrumentKey;
    for (uint32_t slot = 0; slot < kNbSlots; ++slot)
    {
        mSlots[slot].slotIndex = static_cast<int32_t>(slot);
        mStagingSlots[slot].slotIndex = static_cast<int32_t>(slot);
    }

    // Without a controller there are no parameters to map: the manager stays empty.
    if (mController == nullptr)
        return true;
    // The number of values of the edited-macro parameter is the expected number of macros. It
    // stays 0 when that parameter can't be resolved, and CollectMacros then reports a mismatch if
    // the instrument has macros.
    int32_t pages = 0;
    if (const auto macroEdited = ReservedId(kReservedMacroEdited))
        if (IParamManager* params = Params())
            pages = static_cast<int32_t>(params->GetParamInterface(*macroEdited).GetNbValues());
    CollectMacros(mStagingSlots[0], 0, instrumentKey, pages);
    const bool result = LoadConfig();
    // Each table entry keeps a pointer into mFamilyDefs, so the definitions must be in place
    // before this call and must not be moved or reallocated while the tables are in use.
    InitMappableParameters(mStagingSlots[0], 0, instrumentKey, mFamilyDefs);

    IParamManager* params = Params();
    if (params == nullptr)
        return result;
    std::vector<uint32_t> reserved;
    if (mController != nullptr)
    {
        for (const uint32_t index : { kReservedInternalMidiAssign, kReservedInternalMidiControllerName })
            if (const auto id = mController->GetReservedInternalParamId(index, 0))
                reserved.push_back(*id);
    }
    for (const uint32_t index : { kReservedMapAssignModeOn, kReservedMapControllerTab, kReservedMacroEdited,
                                  kReservedCurrentMapAssignTarget })
        if (const auto id = ReservedId(index))
            reserved.push_back(*id);
    // The tab buttons have consecutive ids, one per slot, starting at this one.
    // ParamChangedNotification depends on that when it computes the button number as id minus the
    // first id.
    if (const auto tab = ReservedId(kReservedControllerTabSelect1))
        for (uint32_t k = 0; k < kNbSlots; ++k)
            reserved.push_back(*tab + k);
    for (const uint32_t id : reserved)
    {
        params->AddParamListener(id, this);
        // Remembered so that ResetSlots can remove exactly the listeners added here, without
        // resolving the ids again.
        mReservedListened.push_back(id);
    }
    return result;
}

bool ParamMappingMgr::CollectMacros(SlotMappingData& tables, int32_t slot, int32_t instrumentKey, int32_t macroPageCount)
{
    // Cleared first because the visits below append. The three lists end up equally long, and
    // index i means the same macro in each.
    tables.macroIds.clear();
    tables.macroNameIds.clear();
    tables.macroNames.clear();
    ForEachParameter(instrumentKey, [&](uint32_t index, const ParameterDescriptor& d) {
        const int32_t id = GlobalId(slot, index);
        if (IsMacroDescriptor(d))
            tables.macroIds.push_back(id);
        if ((d.mMappingRoles & ParamFlags::kMappingRoleMacroName) != 0)
            tables.macroNameIds.push_back(id);
    });

    bool result = true;
    // An instrument without any name parameters is accepted silently: each macro gets -1 as its
    // name id.
    if (tables.macroNameIds.empty())
        tables.macroNameIds.assign(tables.macroIds.size(), -1);
    if (tables.macroNameIds.size() != tables.macroIds.size())
    {
        CLog::Log("parameters", kLogError, "There is ", tables.macroIds.size(), " macro parameters, but there is ",
                  tables.macroNameIds.size(),
                  " parameters to give the name of these macros. These numbers should be equal.");
        // Logged but still usable: 5 macros with 4 name parameters get a fifth name id of -1, and
        // surplus name ids are cut off. The call still returns false.
        tables.macroNameIds.resize(tables.macroIds.size(), -1);
        result = false;
    }
    tables.macroNames.resize(tables.macroIds.size());
    if (macroPageCount != static_cast<int32_t>(tables.macroIds.size()))
    {
        CLog::Log("parameters", kLogError, "The parameter ", "Macro Edited", " has ", macroPageCount,
                  " macros, but there are actually ", tables.macroIds.size(),
                  " macro parameters defined in the XML.\n[LOG] ## (A macro is a param with mappable=\"1\" and "
                  "nb_mapping=\"X\", X > 1)");
        return false;
    }
    return result;
}

void ParamMappingMgr::InitMappableParameters(SlotMappingData& tables, int32_t slot, int32_t instrumentKey,
                                             const std::vector<MappingFamilyDef>& defs)
{
    tables.mappableParams.clear();
    tables.paramSelectors.clear();
    ForEachParameter(instrumentKey, [&](uint32_t index, const ParameterDescriptor& d) {
        if ((d.mMappingRoles & ParamFlags::kMappingRoleMappable) == 0)
            return;
        const int32_t id = GlobalId(slot, index);
        const std::string family = GetFamilyName(d.mMappingParam);
        // The definition is looked up by the family of the parameter's mapping, not by its own
        // name. A source without a definition is logged and left out, so no mapping can find it as
        // its owner.
        const auto def = std::find_if(defs.begin(), defs.end(), [&](const MappingFamilyDef& f) { return f.name == family; });
        if (def == defs.end())
        {
            CLog::Log("parameters", kLogError, "Couldn't find parameter ", family,
                      " in the list of mapped parameters for instrument ",
                      JuceCorvellLib::GetInstrumentBaseName(static_cast<uint32_t>(instrumentKey)), ".");
            return;
        }
        // In slots other than 0 a source belongs to its own slot. In slot 0 the descriptor
        // decides, and a negative slot lets the source match mappings of every slot.
        tables.mappableParams[id] = MappableParamEntry { &*def, d.mName, d.mMappingParam, d.mNbMapping,
                                                         slot != 0 ? slot : d.mMappedSlot };
        // Creates an empty list so that RecordParamSelector finds an entry for this parameter; it
        // doesn't add missing ones itself.
        tables.paramSelectors.try_emplace(id);
    });
    // An effect may have nothing to map, so the empty table is logged only for other instruments.
    if (tables.mappableParams.empty() && !JuceCorvellLib::IsEffectInstrument(static_cast<uint32_t>(instrumentKey)))
        CLog::Log("parameters", kLogError, "InitMappableParameters : Couldn't find any mappable parameters.");
}

void ParamMappingMgr::InitializeSlot(uint32_t slot)
{
    if (mController == nullptr)
        return;
    InitializeSlot(static_cast<int32_t>(slot), SlotInstrumentKey(static_cast<int32_t>(slot)));
}

bool ParamMappingMgr::InitializeSlot(int32_t slot, int32_t instrumentKey)
{
    if (slot < 0 || slot >= static_cast<int32_t>(kNbSlots))
        return false;
    CTiming timing("ParamMappingMgr::InitializeSlot", kLogDebug, "timing");
    // Key 0 means the product's own instrument in slot 0, while in the other slots it means no
    // instrument, and their families then stay empty.
    if (slot == 0 && instrumentKey == 0)
        instrumentKey = kProductInstrumentKey;
    mLoadingSlot = slot;
    SlotMappingData& staging = mStagingSlots[static_cast<size_t>(slot)];
    // BuildSlotFamilies appends to whatever it finds, so families left from an earlier build would
    // be doubled.
    staging.families.clear();

    bool ok = true;
    if (instrumentKey != 0)
    {
        // Slot 0 had its macro and mappable tables filled by Initialize, so only the other slots
        // collect them here. This must come before BuildSlotFamilies, which looks up owners in
        // these tables.
        if (slot != 0)
        {
            int32_t pages = 0;
            if (const auto macroEdited = ReservedId(kReservedMacroEdited))
                if (IParamManager* params = Params())
                    pages = static_cast<int32_t>(params->GetParamInterface(*macroEdited).GetNbValues());
            ok = CollectMacros(staging, slot, instrumentKey, pages);
            InitMappableParameters(staging, slot, instrumentKey, mFamilyDefs);
        }
        BuildSlotFamilies(staging, slot, instrumentKey);
    }
    // Only staging learns the new key here; the live slot receives it with SwapSlotMappings.
    staging.instrumentKey = instrumentKey;
    return ok;
}

const MappableParamEntry* ParamMappingMgr::FindSourceCovering(const SlotMappingData& staging, int32_t slot,
                                                              const std::string& paramName, int32_t& outId) const
{
    // Takes the first entry in the map's order whose slot fits and whose range covers the name, so
    // overlapping sources are settled by that order.
    auto search = [&](const SlotMappingData& tables) -> const MappableParamEntry* {
        for (const auto& [id, entry] : tables.mappableParams)
            if ((entry.slot < 0 || entry.slot == slot) && SourceCovers(entry.mappingParam, entry.nbMapping, paramName))
            {
                outId = id;
                return &entry;
            }
        return nullptr;
    };
    if (const MappableParamEntry* found = search(staging))
        return found;
    // The slot's own live tables are passed over because staging is about to replace them. An
    // owner may sit in another slot, for example a slot-0 source that drives a part.
    for (int32_t other = 0; other < static_cast<int32_t>(kNbSlots); ++other)
        if (other != slot)
            if (const MappableParamEntry* found = search(mSlots[static_cast<size_t>(other)]))
                return found;
    outId = -1;
    return nullptr;
}

// Searches in the same order as FindSourceCovering, but compares the source's own name exactly.
// Companion parameters name their source directly, so no number range is involved.
const MappableParamEntry* ParamMappingMgr::FindSourceNamed(const SlotMappingData& staging, int32_t slot,
                                                           const std::string& sourceName) const
{
    auto search = [&](const SlotMappingData& tables) -> const MappableParamEntry* {
        for (const auto& [id, entry] : tables.mappableParams)
            if ((entry.slot < 0 || entry.slot == slot) && entry.name == sourceName)
                return &entry;
        return nullptr;
    };
    if (const MappableParamEntry* found = search(staging))
        return found;
    for (int32_t other = 0; other < static_cast<int32_t>(kNbSlots); ++other)
        if (other != slot)
            if (const MappableParamEntry* found = search(mSlots[static_cast<size_t>(other)]))
                return found;
    return nullptr;
}

// Sorts an instrument's parameters into families in one pass, then evens out the lists so that
// index i means the same mapping in each. A companion parameter finds its family through the
// source it names, a mapping parameter through its own name.
void ParamMappingMgr::BuildSlotFamilies(SlotMappingData& staging, int32_t slot, int32_t instrumentKey)
{
    struct FamilyKind
    {
        int kind;
        int32_t targetSlot;
    };
    std::unordered_map<std::string, FamilyKind> kinds;
    // Looks each family up once and remembers the result. kDestSlotCurrent becomes the slot being
    // built, so the stored target slot no longer depends on which slot is current. An undefined
    // family throws and leaves staging partly filled.
    auto kindOf = [&](const std::string& family) -> FamilyKind {
        if (const auto known = kinds.find(family); known != kinds.end())
            return known->second;
        FamilyKind result { kMappingKindMirror, 0 };
        if (family != kMirrorFamily && family != kHardwareFamily)
        {
            const MappingFamilyDef* def = FindFamilyDef(family);
            if (def == nullptr)
                throw CException("Can't find mapping family " + family, __FILE__, __LINE__);
            result = { def->kind, def->destSlot == kDestSlotCurrent ? slot : def->destSlot };
        }
        kinds.emplace(family, result);
        return result;
    };

    IParamManager* params = Params();
    ForEachParameter(instrumentKey, [&](uint32_t index, const ParameterDescriptor& d) {
        const int32_t id = GlobalId(slot, index);
        if ((d.mMappingRoles & ParamFlags::kMappingRoleMappingParam) != 0)
        {
            const std::string familyName = GetFamilyName(d.mName);
            MappingFamilyState& state = staging.families[familyName];
            state.mappingIds.push_back(id);
            const FamilyKind kind = kindOf(familyName);
            state.kind = kind.kind;
            state.targetSlot = kind.targetSlot;
            // Mirror families get neither a listener nor a reference, so ParamChangedNotification
            // never refreshes their target ids.
            if (kind.kind != kMappingKindMirror)
            {
                if (params != nullptr)
                    params->AddParamListener(static_cast<uint32_t>(id), this);
                // The index is the position of the id just appended. The notification finds the
                // family by name and writes targetIds at this index; until the swap it sees only
                // the live tables, so this entry has no effect yet.
                staging.mappingParamRefs[id] = MappingParamRef { familyName, state.mappingIds.size() - 1, slot,
                                                                 kind.targetSlot };
            }
            int32_t owner = -1;
            FindSourceCovering(staging, slot, d.mName, owner);
            // An owner of -1 is stored as well, otherwise later owners would slip out of step with
            // mappingIds.
            state.ownerIds.push_back(owner);
            return;
        }
        if ((d.mMappingRoles & kCompanionRoles) == 0)
            return;
        const MappableParamEntry* source = FindSourceNamed(staging, slot, d.mMappableParam);
        if (source == nullptr || source->family == nullptr)
            return;
        const std::string& familyName = source->family->name;
        MappingFamilyState& state = staging.families[familyName];
        const FamilyKind kind = kindOf(familyName);
        state.kind = kind.kind;
        state.targetSlot = kind.targetSlot;
        const uint32_t roles = d.mMappingRoles;
        if ((roles & kRoleAmount) != 0)
            state.amountIds.push_back(id);
        else if ((roles & kRoleEnvelope) != 0)
        {
            // The first envelope parameter of a family sets the number of points for all of the
            // family's envelopes.
            if (state.envelopes.empty())
                state.envelopePointCount = static_cast<size_t>(std::max(0, d.GetNbItems()));
            const size_t m = state.envelopePointCount;
            // An envelope takes 2m + 1 parameters in a row: the point count, then m x values, then
            // m y values. With m = 4 the first nine fill one envelope and the tenth opens the
            // next, so the declared order of the parameters is part of the format.
            if (state.envelopes.empty() || state.envelopes.back().paramCount >= 2 * m + 1)
            {
                MacroEnvelope fresh;
                fresh.pointCount = m;
                state.envelopes.push_back(fresh);
            }
            MacroEnvelope& envelope = state.envelopes.back();
            if (envelope.pointCountId == -1)
                envelope.pointCountId = id;
            else if (envelope.xIds.size() < m)
                envelope.xIds.push_back(id); // a 33rd throws the container's bad_alloc
            else if (envelope.yIds.size() < m)
                envelope.yIds.push_back(id);
            ++envelope.paramCount;
        }
        else if ((roles & kRoleBaseValue) != 0)
            state.baseValueIds.push_back(id);
        else if ((roles & kRoleTotalValue) != 0)
            state.totalValueIds.push_back(id);
        else if ((roles & kRoleMinValue) != 0)
            state.minValueIds.push_back(id);
        else
            state.maxValueIds.push_back(id);
    });

    // The parts share slot 0's hardware-mapping value parameters.
    if (slot != 0)
    {
        // The ids are copied at this moment, so slot 0 must already be live; a later change to its
        // hardware family isn't followed until the part is built again.
        MappingFamilyState& live = mSlots[0].families[kHardwareFamily];
        MappingFamilyState& part = staging.families[kHardwareFamily];
        part.totalValueIds = live.totalValueIds;
        part.minValueIds = live.minValueIds;
        part.maxValueIds = live.maxValueIds;
    }

    for (auto& [name, state] : staging.families)
    {
        // Checked before the resizing below, which would make both lists equally long and hide the
        // mismatch. The n-th amount belongs to the n-th envelope.
        if (state.amountIds.size() != state.envelopes.size())
            throw CException("Inconsistency between macro amount and envelopes size", __FILE__, __LINE__);
        // Mappings without a companion get -1, or an empty envelope, so these lists can be indexed
        // by mapping number. The lists of minimum and maximum values aren't padded and keep their
        // own length.
        const size_t n = state.mappingIds.size();
        state.amountIds.resize(n, -1);
        state.targetIds.resize(n, -1);
        state.envelopes.resize(n);
        state.baseValueIds.resize(n, -1);
        state.totalValueIds.resize(n, -1);
    }
}

void ParamMappingMgr::SwapSlotMappings(uint32_t slot)
{
    if (slot >= kNbSlots)
        return;
    // Everything the slot holds changes places, including selectors and listened targets. The
    // former live tables stay in staging until InitializeSlot builds over them.
    SlotMappingData moved = std::move(mSlots[slot]);
    mSlots[slot] = std::move(mStagingSlots[slot]);
    mStagingSlots[slot] = std::move(moved);
    SetProcessCachesStale();
}

// Detaches a slot in both directions: first its own listeners, targets and families, then the
// mappings of other slots that point into it. With restoreMacroTargets, slot 0's macro mappings
// are released as well, whichever slot they target.
bool ParamMappingMgr::ClearSlotMappings(int32_t slot, bool restoreMacroTargets)
{
    if (slot < 0 || slot >= static_cast<int32_t>(kNbSlots))
        return true;
    PublishScope publish(*this);
    SlotMappingData& tables = mSlots[static_cast<size_t>(slot)];
    if (mMacroPanel != nullptr)
        mMacroPanel->UpdateMacro(slot);
    // Only the labels are emptied. The selectors stay recorded and can be labelled again.
    for (auto& [id, selectors] : tables.paramSelectors)
        for (IMappingParamSelector* selector : selectors)
            selector->SetLabel({});

    // The listeners and base values have to go while the sets still name them, so the clearing
    // comes afterwards.
    for (const int32_t id : tables.listenedTargets)
    {
        StopListeningTo(id);
        RemoveBaseValue(id);
    }
    for (const auto& [id, ref] : tables.mappingParamRefs)
        StopListeningTo(id);
    tables.mappingParamRefs.clear();
    tables.listenedTargets.clear();
    tables.families.clear();
    tables.macroIds.clear();
    tables.macroNameIds.clear();
    tables.macroNames.clear();

    // The slot's own families are already gone, so this loop reaches only mappings held by other
    // slots. It follows that clearing slot 0 restores no macro targets.
    for (uint32_t s = 0; s < kNbSlots; ++s)
        for (auto& [name, state] : mSlots[s].families)
            for (size_t i = 0; i < state.mappingIds.size(); ++i)
            {
                const int32_t raw = IntValueOf(state.mappingIds[i]);
                const int32_t owner = i < state.ownerIds.size() ? state.ownerIds[i] : -1;
                const bool restore = restoreMacroTargets && s == 0 && owner != -1 && IsMacroDescriptor(DescriptorOf(owner));
                if (raw == -1)
                    continue;
                const auto rawSlot = static_cast<int32_t>(GetSlotFromParamId(static_cast<uint32_t>(raw)));
                // Targets outside the slots are left alone. A target in another slot is passed
                // over too, unless it belongs to a slot-0 macro being restored.
                if (rawSlot >= static_cast<int32_t>(kNbSlots) || (rawSlot != slot && !restore))
                    continue;
                SetMappingTarget(state.mappingIds[i], kDestSlotAny, -1, state, i);
                // Uses the target id read before the mapping was released, since the mapping
                // parameter no longer serves to find it. The target's current value becomes the
                // value it is rebased to.
                if (restore)
                    RebaseTarget(MappingChangeOrigin::kProgram, raw, ParamValue(ValueOf(raw)));
            }

    // Other slots may still listen to parameters of the cleared slot. Erasing returns the next
    // iterator, so the loop advances by itself only when it keeps an entry.
    for (uint32_t s = 0; s < kNbSlots; ++s)
    {
        std::set<int32_t>& listened = mSlots[s].listenedTargets;
        for (auto it = listened.begin(); it != listened.end();)
        {
            if (static_cast<int32_t>(GetSlotFromParamId(static_cast<uint32_t>(*it))) == slot)
            {
                StopListeningTo(*it);
                RemoveBaseValue(*it);
                it = listened.erase(it);
            }
            else
                ++it;
        }
    }
    MarkChanged();
    return true;
}

void ParamMappingMgr::ResetSlots()
{
    // Clears without restoring macro targets, and does so before the reserved listeners go.
    for (int32_t slot = 0; slot < static_cast<int32_t>(kNbSlots); ++slot)
        ClearSlotMappings(slot, false);
    for (const uint32_t id : mReservedListened)
        StopListeningTo(static_cast<int32_t>(id));
    mReservedListened.clear();
    mPresetManager = nullptr;
}

//==============================================================================
// Reserved parameters.

void ParamMappingMgr::ParamChangedNotification(uint32_t id, const ParamValue& value, uint32_t origin)
{
    using namespace MappingChangeOrigin;
    // Changes that were refused, or that come from the manager's own work, would otherwise feed
    // back into the rules below.
    if (origin == kRefused || origin == kOwnWork)
        return;
    const auto is = [&](std::optional<uint32_t> reserved) { return reserved && *reserved == id; };
    const std::optional<uint32_t> controllerName =
        mController != nullptr ? mController->GetReservedInternalParamId(kReservedInternalMidiControllerName, 0)
                               : std::nullopt;
    const std::optional<uint32_t> midiAssign =
        mController != nullptr ? mController->GetReservedInternalParamId(kReservedInternalMidiAssign, 0) : std::nullopt;

    if (is(controllerName))
    {
        // Ignored while a preset load writes the parameter, so that a load doesn't start another.
        // The flag marks the reload as caused by the controller for as long as OnPresetLoaded
        // runs.
        if (origin != kPresetLoad && !mSlotEventsBlocked)
        {
            mReloadingForController = true;
            OnPresetLoaded(0, {});
            mReloadingForController = false;
        }
        return;
    }
    if (is(ReservedId(kReservedMapAssignModeOn)))
    {
        const bool on = value.IsFloat() && value.GetFloat() > 0.0f;
        // Switching on ends MIDI learn and drops the selected source, so every assignment starts
        // without one. Both happen before mAssignModeOn changes.
        if (on)
        {
            if (mController != nullptr)
                mController->SwitchMidiLearnOff();
            SelectAssignSource(-1);
        }
        mAssignModeOn = on;
        const SlotMappingData& current = mSlots[static_cast<size_t>(std::clamp(mCurrentSlot, 0, 2))];
        for (const MappedParamRecord& record : GetMappedParamsOfSlot())
            if (const auto selectors = current.paramSelectors.find(record.owner); selectors != current.paramSelectors.end())
                for (IMappingParamSelector* selector : selectors->second)
                    selector->ShowAssignHighlight(mAssignModeOn || selector->WantsAssignHighlight());
        return;
    }
    if (is(ReservedId(kReservedMacroEdited)))
    {
        if (origin >= kEditor)
        {
            SetCurrentMapAssignTarget(-1);
            if (mMacroPanel != nullptr)
                mMacroPanel->UpdateFromMappings();
        }
        // and on with the target and mapping-parameter rules below
    }
    else if (is(midiAssign))
    {
        // The counterpart of SwitchMidiLearnOff above: the two assign modes exclude each other, so
        // switching on MIDI assignment ends map assignment.
        if (value.IsFloat() && value.GetFloat() > 0.0f)
        {
            SetMapAssignMode(false);
            if (mController != nullptr)
                mController->LeaveMapAssignMode();
        }
        if (mMacroPanel != nullptr)
            mMacroPanel->RefreshValues();
        return;
    }
    else if (is(ReservedId(kReservedMapControllerTab)))
    {
        OnMapControllerTab(value, origin);
        return;
    }
    else if (const auto tab = ReservedId(kReservedControllerTabSelect1); tab && id >= *tab && id < *tab + kNbSlots)
    {
        if (ReservedId(kReservedMapControllerTab) && value.IsFloat())
            OnTabButton(id - *tab, value);
        return;
    }

    // Only changes from these origins, or made during undo and redo, move a target's base value.
    // For others, such as a preset load, just the target ids below are refreshed.
    const bool moved = origin == kHost || origin == kEngine || origin == kHardware || origin > 10
                       || (mController != nullptr && mController->IsApplyingUndoRedo());
    if (value.IsFloat() && moved)
        RebaseTarget(static_cast<int32_t>(origin), static_cast<int32_t>(id), value);
    bool retargeted = false;
    for (uint32_t s = 0; s < kNbSlots; ++s)
    {
        // Any live slot may hold a reference to this parameter. Its new value is resolved into a
        // target id and cached at the referenced index; a reference whose family or index no
        // longer exists is skipped.
        const auto ref = mSlots[s].mappingParamRefs.find(static_cast<int32_t>(id));
        if (ref == mSlots[s].mappingParamRefs.end())
            continue;
        const MappingParamRef copy = ref->second;
        if (copy.slot < 0 || copy.slot >= static_cast<int32_t>(kNbSlots))
            continue;
        auto family = mSlots[static_cast<size_t>(copy.slot)].families.find(copy.familyName);
        if (family != mSlots[static_cast<size_t>(copy.slot)].families.end() && copy.index < family->second.targetIds.size())
        {
            family->second.targetIds[copy.index] = GetMappedTargetIdOfParam(static_cast<int32_t>(id), copy.targetSlot);
            retargeted = true;
        }
    }
    // Marked once after the loop, however many references were refreshed.
    if (retargeted)
        SetProcessCachesStale();
}

void ParamMappingMgr::OnMapControllerTab(const ParamValue& value, uint32_t origin)
{
    if (origin == MappingChangeOrigin::kPresetLoad || mSlotEventsBlocked || !value.IsFloat())
        return;
    // From the hardware, this parameter reports a button held or released, not a tab choice. It
    // switches split-point mode and never changes the slot.
    if (origin == MappingChangeOrigin::kHardware)
    {
        SetSplitPointMode(value.GetFloat() > 0.5f);
        mSlots[0].tabButtonHeld = value.GetFloat() > 0.5f;
        return;
    }
    const int32_t slot = MapControllerTabSlot(value.GetFloat());
    // Rewriting the present tab ends here, which makes the refresh at the end of OnTabButton
    // harmless to the selection.
    if (slot == mCurrentSlot)
        return;
    mCurrentSlot = slot;
    mLoadingSlot = slot;
    // Sources of any slot map in the working slot: the audio side follows the tab.
    PublishScope publish(*this);
    MarkChanged();
    // The load is left out while the preset manager is busy; the slot numbers, the panel and the
    // controller are still brought up to date.
    if (mController == nullptr || !mController->IsPresetManagerBusy())
        LoadCurrentSlot(MappingChangeOrigin::kProgram, false, false, slot);
    if (mController != nullptr)
        mController->OnMappingSlotSelected(slot);
    if (mMacroPanel != nullptr)
        mMacroPanel->UpdateFromMappings();
    SetMapAssignMode(false);
    if (mController != nullptr)
        mController->OnMapControllerTabChanged();
}

// A value of 1 is a press and 0 a release. The slot is chosen on release, which leaves room to use
// a held button for split-point mode or in combination with another.
void ParamMappingMgr::OnTabButton(uint32_t k, const ParamValue& value)
{
    if (mAssignModeOn)
    {
        CLog::Log("gui", kLogNotice, "Cannot process hw event to select slot : mapping in progress");
    }
    else if (value.GetFloat() == 1.0f)
    {
        mSlots[k].tabButtonHeld = true;
        SetSplitPointMode(true);
        // Holding the buttons of slots 1 and 2 together is a gesture of its own. Release 1 and the
        // flag stays because 2 is still down; release 2 and it clears. Neither release selects a
        // slot.
        if (mSlots[1].tabButtonHeld && mSlots[2].tabButtonHeld)
            mBothPartTabsHeld = true;
    }
    else if (value.GetFloat() != 0.0f)
    {
        // Neither a press nor a release.
        return;
    }
    else if (mSlots[k].tabButtonHeld)
    {
        mSlots[k].tabButtonHeld = false;
        SetSplitPointMode(false);
        const bool anyHeld = mSlots[0].tabButtonHeld || mSlots[1].tabButtonHeld || mSlots[2].tabButtonHeld;
        if (mBothPartTabsHeld)
        {
            if (!anyHeld)
                mBothPartTabsHeld = false;
        }
        else if (mPartTabComboUsed)
        {
            if (!anyHeld)
                mPartTabComboUsed = false;
        }
        else
        {
            SelectSlotFromHardware(mCurrentSlot, static_cast<int32_t>(k));
        }
    }
    // Writes the tab parameter's present value back to it, so the selection doesn't change. This
    // runs after a press, after a release and when assign mode blocked the button, but not for
    // other values.
    if (const auto tabParam = ReservedId(kReservedMapControllerTab))
        SetValue(MappingChangeOrigin::kProgram, static_cast<int32_t>(*tabParam),
                 ParamValue(ValueOf(static_cast<int32_t>(*tabParam))));
}

void ParamMappingMgr::SelectSlotFromHardware(int32_t currentSlot, int32_t requestedSlot)
{
    const auto tab = ReservedId(kReservedMapControllerTab);
    if (!tab)
        return;
    // The flag is up only while the controller decides, so code called from there can recognise a
    // request made by hardware.
    mSelectingSlotFromHardware = true;
    const bool accepted = mController != nullptr && mController->AcceptHardwareSlotRequest(currentSlot, requestedSlot);
    mSelectingSlotFromHardware = false;
    if (!accepted)
        return;
    CLog::Log("gui", kLogInfo, "Process hw event to select slot - idx = ", requestedSlot);
    // The slot isn't switched here: writing the parameter leads to OnMapControllerTab, which does
    // it. The origin must not be kHardware, as that branch only handles split-point mode.
    SetValue(MappingChangeOrigin::kProgram, static_cast<int32_t>(*tab), ParamValue(MapControllerTabValue(requestedSlot)));
}

//==============================================================================
// Reserved-parameter setters.

void ParamMappingMgr::SetMapAssignMode(bool on)
{
    // mAssignModeOn isn't touched here. It follows when ParamChangedNotification receives the
    // written value, so the user's switch and this call take the same path.
    if (const auto id = ReservedId(kReservedMapAssignModeOn))
    {
        SetValue(MappingChangeOrigin::kProgram, static_cast<int32_t>(*id), ParamValue(on ? 1.0f : 0.0f));
        if (mMacroPanel != nullptr)
            mMacroPanel->RepaintContent();
    }
}

void ParamMappingMgr::SetSplitPointMode(bool on)
{
    if (const auto id = ReservedId(kReservedSplitPointMode))
        SetValue(MappingChangeOrigin::kProgram, static_cast<int32_t>(*id), ParamValue(on ? 1.0f : 0.0f));
}

void ParamMappingMgr::SetCurrentMapAssignTarget(int32_t paramIdOrMinus1)
{
    if (const auto id = ReservedId(kReservedCurrentMapAssignTarget))
        SetValue(MappingChangeOrigin::kProgram, static_cast<int32_t>(*id), ParamValue(static_cast<float>(paramIdOrMinus1)));
}

void ParamMappingMgr::SetMapAssignTargetData(int32_t paramId, bool flag)
{
    if (const auto id = ReservedId(kReservedMacroAssignedParamIdChanged))
    {
        // The id and the flag travel as two 32-bit integers in one data value of eight bytes, so a
        // listener gets both in a single change.
        const int32_t data[2] = { paramId, flag ? 1 : 0 };
        SetValue(MappingChangeOrigin::kProgram, static_cast<int32_t>(*id), ParamValue(data, sizeof data));
    }
}

//==============================================================================
// Macro queries and selectors.

MappingFamilyState* ParamMappingMgr::FindMacroFamily(SlotMappingData& tables, int32_t macroIndex)
{
    // Macro indices count from 0 and family names from 1: index 0 looks for "Macro1_Mapped". The
    // search uses find, so an absent macro doesn't create an empty family.
    const auto found = tables.families.find("Macro" + std::to_string(macroIndex + 1) + "_Mapped");
    return found != tables.families.end() ? &found->second : nullptr;
}

const MappingFamilyState* ParamMappingMgr::FindMacroFamily(const SlotMappingData& tables, int32_t macroIndex)
{
    // Casting away const is sound here because the other overload only searches and returns a
    // pointer, which becomes const again on return.
    return FindMacroFamily(const_cast<SlotMappingData&>(tables), macroIndex);
}

bool ParamMappingMgr::MacroHasTargets(int32_t macroIndex) const
{
    const SlotMappingData& current = mSlots[static_cast<size_t>(std::clamp(mCurrentSlot, 0, 2))];
    if (macroIndex < 0 || static_cast<size_t>(macroIndex) >= current.macroIds.size())
        return false;
    const MappingFamilyState* family = FindMacroFamily(current, macroIndex);
    if (family == nullptr)
        return false;
    // Reads the mapping parameters themselves rather than the cached targetIds, so the answer
    // doesn't depend on a notification having arrived.
    return std::any_of(family->mappingIds.begin(), family->mappingIds.end(),
                       [&](int32_t id) { return IntValueOf(id) != -1; });
}

bool ParamMappingMgr::MacrosTargetInternalParams() const
{
    const auto macroEdited = ReservedId(kReservedMacroEdited);
    IParamManager* params = Params();
    if (!macroEdited || params == nullptr)
        return false;
    const auto pages = static_cast<int32_t>(params->GetParamInterface(*macroEdited).GetNbValues());
    const SlotMappingData& current = mSlots[static_cast<size_t>(std::clamp(mCurrentSlot, 0, 2))];
    for (int32_t k = 0; k < pages; ++k)
        if (const MappingFamilyState* family = FindMacroFamily(current, k))
            for (const int32_t id : family->mappingIds)
            {
                const int32_t raw = IntValueOf(id);
                // A negative id other than -1 is an internal parameter, and -1 is a mapping
                // without a target. Testing the sign alone would count every free mapping.
                if (raw < 0 && raw != -1)
                    return true;
            }
    return false;
}

void ParamMappingMgr::RecordParamSelector(const std::string& paramName, IMappingParamSelector* selector)
{
    if (auto* selectors = FindSlot0Selectors(mSlots[0].paramSelectors, SlotInstrumentKey(0), paramName))
        selectors->push_back(selector);
}

void ParamMappingMgr::UnrecordParamSelector(const std::string& paramName, IMappingParamSelector* selector)
{
    if (auto* selectors = FindSlot0Selectors(mSlots[0].paramSelectors, SlotInstrumentKey(0), paramName))
        selectors->erase(std::remove(selectors->begin(), selectors->end(), selector), selectors->end());
}

//==============================================================================
// The edit path's small state.

bool ParamMappingMgr::IsAssignModeOn(uint32_t slot) const noexcept
{
    // The acquire here pairs with the release in SetAssignMode, so a thread that sees the flag on
    // also sees what was written before it was set. These per-slot flags are separate from
    // mAssignModeOn.
    return slot < kNbSlots && mAssignMode[slot].load(std::memory_order_acquire);
}

void ParamMappingMgr::SetAssignMode(uint32_t slot, bool on) noexcept
{
    if (slot < kNbSlots)
        mAssignMode[slot].store(on, std::memory_order_release);
}

bool ParamMappingMgr::IsAnyAssignModeOn() const noexcept
{
    // The flags are read one after another, not as one snapshot, so a change made during the loop
    // may or may not be seen.
    for (uint32_t slot = 0; slot < kNbSlots; ++slot)
        if (IsAssignModeOn(slot))
            return true;
    return false;
}

bool ParamMappingMgr::IsTabButtonHeld(uint32_t slot) const noexcept
{
    return slot < kNbSlots && mSlots[slot].tabButtonHeld;
}

bool ParamMappingMgr::AddToggledTransfer(uint32_t id)
{
    // Keeps each id at most once, in order of arrival; false tells the caller that it was already
    // listed.
    if (std::find(mToggledTransfers.begin(), mToggledTransfers.end(), id) != mToggledTransfers.end())
        return false;
    mToggledTransfers.push_back(id);
    return true;
}

bool ParamMappingMgr::IsInPresetLoaded() const noexcept
{
    // A rebuild of the editor counts as a preset load here, so callers treat both alike.
    return mInPresetLoaded || mEditorRebuilding;
}

} // namespace Corvell::WrapperLib
