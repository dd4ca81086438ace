// The configuration file, slot loading after presets and mapping assignment of the mapping
// manager: until their code lands these keep the manager usable without configuration (no
// family definitions, nothing reloaded, nothing assigned).

#include "wrapperlib/src/Macros/ParamMappingMgr.h"

namespace Corvell::WrapperLib
{

bool ParamMappingMgr::LoadConfig()
{
    return true;
}

ResolvedMappedParam ParamMappingMgr::ResolveMappedParam(const MappedParamDef& def, int32_t, int32_t) const
{
    return ResolvedMappedParam { def.name, def.range };
}

void ParamMappingMgr::OnPresetLoaded(int32_t, const std::function<void()>&) {}

void ParamMappingMgr::LoadCurrentSlot(int32_t, bool, bool, int32_t, std::optional<int32_t>) {}

void ParamMappingMgr::UpdateSlotMacros(uint32_t, int32_t) {}

void ParamMappingMgr::SetMappingTarget(int32_t, int32_t, int32_t, MappingFamilyState&, size_t) {}

void ParamMappingMgr::SelectAssignSource(int32_t sourceId)
{
    mAssignSource = sourceId;
}

int32_t ParamMappingMgr::GetMapAssignTarget() const
{
    return -1;
}

bool ParamMappingMgr::IsMacroParam(uint32_t) const
{
    return false;
}

void ParamMappingMgr::AssignParamToSelectedMacro(uint32_t) {}

void ParamMappingMgr::GetParamsOfFamily(std::vector<uint32_t>& out, uint32_t) const
{
    out.clear();
}

void ParamMappingMgr::SetMapping(uint32_t, uint32_t, int32_t) {}

void ParamMappingMgr::SetSelectedMacro(uint32_t) {}

} // namespace Corvell::WrapperLib
