#pragma once

/** What a controller screen component bound to a plug-in parameter needs of the controller:
    its parameter face and the relative change the device's encoder makes. The controller is
    reached through ControllerParamHost; tests give a double.
    Message thread only. */

#include "wrapperlib/src/Params/IParamManager.h"

#include <cstdint>

namespace Corvell::WrapperLib
{

class IControlledParamHost
{
public:
    virtual ~IControlledParamHost() = default;

    virtual IParamManager& GetParamManager() = 0;
    /** Moves parameter `id` by `steps` encoder steps. */
    virtual void ApplyRelativeParamChange(std::uint32_t id, std::int32_t steps) = 0;
};

} // namespace Corvell::WrapperLib
