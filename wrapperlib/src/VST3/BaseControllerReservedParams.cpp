// The controller's lookups of reserved parameters: their parameter objects, their listeners and
// whether a slot's instrument declares them.

#include "wrapperlib/src/VST3/BaseController.h"

#include "basictools/log/CLog.h"
#include "wrapperlib/src/Params/IParamListener.h"

#include <stdexcept>
#include <string>

namespace Corvell::WrapperLib
{

namespace
{

template <size_t N>
[[noreturn]] void ThrowReservedNotFound(const char* family, const std::array<std::string_view, N>& names, uint32_t index)
{
    const std::string name = index < N ? std::string(names[index]) : "#" + std::to_string(index);
    const std::string text = std::string("ParamInterface for reserved ") + family + name + " not found";
    CLog::LogError("internal", text);
    throw std::out_of_range(text);
}

} // namespace

//==============================================================================
// Listeners

bool BaseController::AddReservedParamListener(uint32_t index, uint32_t slot, IParamListener* listener)
{
    const auto id = GetReservedParamId(index, slot);
    if (!id)
        return false;
    AddParamListener(*id, listener);
    return true;
}

bool BaseController::RemoveReservedParamListener(uint32_t index, uint32_t slot, IParamListener* listener)
{
    const auto id = GetReservedParamId(index, slot);
    if (!id)
        return false;
    // A listener that never registered for the id is left as it is.
    IParamListener::StopListening(*id, listener);
    return true;
}

bool BaseController::AddReservedInternalParamListener(uint32_t index, uint32_t slot, IParamListener* listener)
{
    const auto id = GetReservedInternalParamId(index, slot);
    if (!id)
        return false;
    AddParamListener(*id, listener);
    return true;
}

bool BaseController::RemoveReservedInternalParamListener(uint32_t index, uint32_t slot, IParamListener* listener)
{
    const auto id = GetReservedInternalParamId(index, slot);
    if (!id)
        return false;
    IParamListener::StopListening(*id, listener);
    return true;
}

//==============================================================================
// Parameter objects

ParamInterface* BaseController::GetReservedParamInterface(uint32_t index, uint32_t slot)
{
    const auto id = GetReservedParamId(index, slot);
    return id ? &GetParamInterface(*id) : nullptr;
}

const ParamInterface* BaseController::GetReservedParamInterface(uint32_t index, uint32_t slot) const
{
    return const_cast<BaseController*>(this)->GetReservedParamInterface(index, slot);
}

ParamInterface& BaseController::GetReservedVstParamInterface(uint32_t index, uint32_t slot)
{
    const auto id = GetReservedVstParamId(index, slot);
    if (!id)
        ThrowReservedNotFound("vst ", kReservedVstParamNames, index);
    return GetParamInterface(*id);
}

const ParamInterface& BaseController::GetReservedVstParamInterface(uint32_t index, uint32_t slot) const
{
    return const_cast<BaseController*>(this)->GetReservedVstParamInterface(index, slot);
}

ParamInterface& BaseController::GetReservedInternalParamInterface(uint32_t index, uint32_t slot)
{
    const auto id = GetReservedInternalParamId(index, slot);
    if (!id)
        ThrowReservedNotFound("internal ", kReservedInternalParamNames, index);
    return GetParamInterface(*id);
}

const ParamInterface& BaseController::GetReservedInternalParamInterface(uint32_t index, uint32_t slot) const
{
    return const_cast<BaseController*>(this)->GetReservedInternalParamInterface(index, slot);
}

//==============================================================================
// Existence

bool BaseController::HasReservedVstParam(uint32_t index, uint32_t slot) const
{
    return GetReservedVstParamId(index, slot).has_value();
}

bool BaseController::HasReservedInternalParam(uint32_t index, uint32_t slot) const
{
    return GetReservedInternalParamId(index, slot).has_value();
}

} // namespace Corvell::WrapperLib
