// The controller's macro helpers: what the editor, the hardware and the preset manager ask of
// the mapping manager without knowing it.

#include "wrapperlib/src/VST3/BaseController.h"

#include "wrapperlib/src/Macros/MappingChangeOrigin.h"
#include "wrapperlib/src/Macros/ParamMappingMgr.h"
#include "wrapperlib/src/Params/ParamInterface.h"
#include "wrapperlib/src/Preset/PresetManager.h"
#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"

#include <limits>

namespace Corvell::WrapperLib
{

bool BaseController::HasAssignedMacro() const
{
    const ParamInterface* macroEdited = GetReservedParamInterface(kReservedMacroEdited, 0);
    const ParamMappingMgr* mappings = GetParamMappingMgr();
    if (macroEdited == nullptr || mappings == nullptr)
        return false;
    const int64_t count = macroEdited->GetNbValues();
    for (int64_t macro = 0; macro < count && macro <= std::numeric_limits<int32_t>::max(); ++macro)
        if (mappings->MacroHasTargets(static_cast<int32_t>(macro)))
            return true;
    return false;
}

bool BaseController::HasMacroTargetingInternalParam() const
{
    const ParamMappingMgr* mappings = GetParamMappingMgr();
    return mappings != nullptr && mappings->MacrosTargetInternalParams();
}

bool BaseController::GenerateDefaultMacros(int32_t slot, std::optional<uint64_t> index)
{
    ParamMappingMgr* mappings = GetParamMappingMgr();
    if (mappings == nullptr)
        return false;
    std::optional<int32_t> macro;
    // An index past every int is past every macro: the manager refuses it and says so.
    if (index)
        macro = static_cast<int32_t>(std::min<uint64_t>(*index, std::numeric_limits<int32_t>::max()));
    return mappings->GenerateDefaultMacros(slot, macro);
}

void BaseController::ReloadCurrentSlotMapping(int32_t value, std::optional<uint64_t> index)
{
    ParamMappingMgr* mappings = GetParamMappingMgr();
    if (mappings == nullptr)
        return;
    std::optional<int32_t> block;
    if (index)
    {
        // No block has such a number: nothing to reload.
        if (*index > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            return;
        block = static_cast<int32_t>(*index);
    }
    mappings->LoadCurrentSlot(MappingChangeOrigin::kProgram, false, false, value, block);
}

bool BaseController::IsPresetManagerBusy() const
{
    PresetManager* presets = GetOwnPresetManager();
    return presets != nullptr && presets->IsControllerBusy();
}

} // namespace Corvell::WrapperLib
