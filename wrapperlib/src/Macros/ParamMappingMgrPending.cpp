// Editor-side mapping queries whose code comes with the editor: until then they answer "none".

#include "wrapperlib/src/Macros/ParamMappingMgr.h"

namespace Corvell::WrapperLib
{

void ParamMappingMgr::UpdateSlotMacros(uint32_t, int32_t) {}

int32_t ParamMappingMgr::GetMapAssignTarget() const
{
    return -1;
}

bool ParamMappingMgr::IsMacroParam(uint32_t) const
{
    return false;
}

void ParamMappingMgr::GetParamsOfFamily(std::vector<uint32_t>& out, uint32_t) const
{
    out.clear();
}

void ParamMappingMgr::SetSelectedMacro(uint32_t) {}

} // namespace Corvell::WrapperLib
