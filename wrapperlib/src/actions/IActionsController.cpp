#include "wrapperlib/src/actions/IActionsController.h"

#include "wrapperlib/src/Params/InstrumentParamDescArray.h"

namespace Corvell::WrapperLib
{

uint32_t IActionsController::FindSlotParamIdByName(const std::string& name, uint32_t slot) const
{
    const auto [id, found] = FindGlobalParamIdByName(GetSlotInstrumentKey(slot), slot, name);
    return found ? id : kNoParamId;
}

} // namespace Corvell::WrapperLib
