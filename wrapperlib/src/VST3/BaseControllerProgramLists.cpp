// The units and program lists the controller declares to the host: the root, one unit with a
// program-change list per MIDI channel, and one unit per group of host-visible parameters.

#include "wrapperlib/src/VST3/BaseController.h"

#include "basictools/log/CLog.h"
#include "wrapperlib/src/Params/ParameterFlags.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <array>
#include <string>

namespace Corvell::WrapperLib
{

using namespace Steinberg;

namespace
{

constexpr int32 kNbMidiChannels = 16;
constexpr int32 kNbPrograms = 128;

/** UTF-8 text into the SDK's 128-character string, cut at 127 characters. */
void ToString128(const std::string& text, Vst::String128 out)
{
    std::fill(out, out + 128, 0);
    const juce::String utf16 = juce::String::fromUTF8(text.c_str());
    const auto* units16 = utf16.toUTF16().getAddress();
    for (int i = 0; i < 127 && units16[i] != 0; ++i)
        out[i] = static_cast<Vst::TChar>(units16[i]);
}

/** A new unit for addUnit, which takes over the reference. */
Vst::Unit* MakeUnit(const std::string& name, Vst::UnitID id, Vst::UnitID parent, Vst::ProgramListID list)
{
    Vst::String128 title {};
    ToString128(name, title);
    return new Vst::Unit(title, id, parent, list);
}

/** Host numbers and the host family each one belongs to. */
struct HostFamilyRange
{
    int32_t mFirst;
    int32_t mLast;
    int32_t mFamily;
};

constexpr std::array<HostFamilyRange, 10> kHostFamilies = { {
    { 1, 4, 1 },   // Ableton Live 6, 7, 8, other
    { 7, 7, 2 },   // Logic
    { 15, 15, 3 }, // FL Studio
    { 22, 27, 4 }, // Cubase 4, 5, 5 bridged, 6, 7, other
    { 11, 12, 5 }, // Sonar 8, Sonar
    { 38, 38, 6 }, // Studio One
    { 13, 13, 7 }, // Pro Tools
    { 18, 18, 8 }, // MainStage
    { 16, 16, 9 }, // GarageBand
    { 21, 21, 10 }, // Reaper
} };

} // namespace

int32_t BaseController::GetHostFamilyOf(int32_t hostNumber) noexcept
{
    for (const HostFamilyRange& range : kHostFamilies)
        if (hostNumber >= range.mFirst && hostNumber <= range.mLast)
            return range.mFamily;
    return 0;
}

//==============================================================================
std::vector<BaseController::ParameterGroup> BaseController::GetParameterGroups() const
{
    std::vector<ParameterGroup> groups;
    const InstrumentParamDesc* descriptors = FindInstrumentParamDesc(mSlots[0].mInstrumentKey);
    if (descriptors == nullptr)
        return groups;
    const auto count = std::min<size_t>(descriptors->mVstParamDescriptors.size(),
                                        static_cast<size_t>(std::max<int32>(0, parameters.getParameterCount())));
    for (uint32_t index = 0; index < count; ++index)
    {
        const ParameterDescriptor& descriptor = descriptors->mVstParamDescriptors[index];
        if (!descriptor.HasFlag(ParamFlags::kSavedInState | ParamFlags::kSavedInPreset)
            || descriptor.mHostFlags == ParamFlags::kHostMidiCCHelper)
            continue;
        // The parent group is the outer unit, the group the unit inside it.
        const std::string groupName = descriptor.mParentGroupName.empty() ? "Master" : descriptor.mParentGroupName;
        const std::string subGroupName = descriptor.mGroupName.empty() ? "Main" : descriptor.mGroupName;

        auto group = std::find_if(groups.begin(), groups.end(), [&](const ParameterGroup& g) { return g.mName == groupName; });
        if (group == groups.end())
            group = groups.insert(groups.end(), ParameterGroup { groupName, {} });
        auto& subGroups = group->mSubGroups;
        auto subGroup = std::find_if(subGroups.begin(), subGroups.end(),
                                     [&](const ParameterSubGroup& s) { return s.mName == subGroupName; });
        if (subGroup == subGroups.end())
            subGroup = subGroups.insert(subGroups.end(), ParameterSubGroup { subGroupName, {} });
        subGroup->mParameters.emplace_back(index, descriptor.mName);
    }
    return groups;
}

void BaseController::CreateProgramLists()
{
    // initialize may run again (VST2 adapter, AU wrapper): the lists are rebuilt, never doubled.
    ClearUnitsAndProgramLists();

    addUnit(MakeUnit("Root", Vst::kRootUnitId, Vst::kNoParentUnitId, Vst::kNoProgramListId));

    const int32 parameterCount = parameters.getParameterCount();
    auto setUnitOf = [&](uint32_t index, Vst::UnitID unit) {
        if (index < static_cast<uint32_t>(parameterCount))
            if (Vst::Parameter* parameter = parameters.getParameterByIndex(static_cast<int32>(index)))
                parameter->setUnitID(unit);
    };

    if (const auto programChange = GetReservedVstParamId(kReservedVstProgramChange0, 0))
    {
        for (int32 channel = 0; channel < kNbMidiChannels; ++channel)
        {
            const std::string number = std::to_string(channel + 1);
            addUnit(MakeUnit("Program Ch" + number, channel + 1, Vst::kRootUnitId, channel));
            setUnitOf(*programChange + static_cast<uint32_t>(channel), channel + 1);

            Vst::String128 listName {};
            ToString128("ProgramList Ch" + number, listName);
            auto* list = new Vst::ProgramList(listName, channel, channel + 1);
            for (int32 program = 1; program <= kNbPrograms; ++program)
            {
                Vst::String128 title {};
                ToString128("ProgramChange " + std::to_string(program), title);
                list->addProgram(title);
            }
            addProgramList(list); // takes over the reference
        }
    }

    int32 next = kFirstGroupUnitId;
    for (const ParameterGroup& group : GetParameterGroups())
    {
        const Vst::UnitID groupUnit = next++;
        addUnit(MakeUnit(group.mName, groupUnit, Vst::kRootUnitId, Vst::kNoProgramListId));
        const bool split = group.mSubGroups.size() >= 2;
        for (const ParameterSubGroup& subGroup : group.mSubGroups)
        {
            Vst::UnitID unit = groupUnit;
            if (split)
            {
                unit = next++;
                addUnit(MakeUnit(subGroup.mName, unit, groupUnit, Vst::kNoProgramListId));
            }
            for (const auto& [index, name] : subGroup.mParameters)
                setUnitOf(index, unit);
        }
    }
}

void BaseController::ClearUnitsAndProgramLists()
{
    units.clear();
    for (const auto& list : programLists)
        if (list)
            list->removeDependent(this);
    programLists.clear();
    programIndexMap.clear();
}

//==============================================================================
tresult PLUGIN_API BaseController::getUnitInfo(int32 unitIndex, Vst::UnitInfo& info)
{
    // The SDK indexes with at(): an index out of range must not throw into the host.
    if (unitIndex < 0 || unitIndex >= static_cast<int32>(units.size()) || !units[static_cast<size_t>(unitIndex)])
        return kResultFalse;
    info = units[static_cast<size_t>(unitIndex)]->getInfo();
    return kResultTrue;
}

tresult PLUGIN_API BaseController::getUnitByBus(Vst::MediaType type, Vst::BusDirection dir, int32 busIndex,
                                                int32 channel, Vst::UnitID& unitId)
{
    if (type == Vst::kEvent && dir == Vst::kInput && busIndex == 0 && channel >= 0 && channel < kNbMidiChannels)
    {
        unitId = channel + 1;
        return kResultOk;
    }
    return kResultFalse;
}

tresult PLUGIN_API BaseController::setUnitProgramData(int32 listOrUnitId, int32 programIndex, IBStream* data)
{
    (void) listOrUnitId;
    (void) programIndex;
    (void) data;
    return kResultFalse;
}

} // namespace Corvell::WrapperLib
