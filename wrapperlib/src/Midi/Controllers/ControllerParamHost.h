#pragma once

/** The plug-in controller as the parameter host of controller screen components.
    @code
    ControllerParamHost host(controller);
    auto button = std::make_unique<MX3SysexButtonControlled>("cutoff", id, host);
    @endcode
    The controller must outlive it. Message thread only. */

#include "wrapperlib/src/Midi/Controllers/IControlledParamHost.h"

namespace Corvell::WrapperLib
{

class BaseController;

class ControllerParamHost : public IControlledParamHost
{
public:
    explicit ControllerParamHost(BaseController& controller) noexcept : mController(controller) {}

    IParamManager& GetParamManager() override;
    void ApplyRelativeParamChange(std::uint32_t id, std::int32_t steps) override;

private:
    BaseController& mController;
};

} // namespace Corvell::WrapperLib
