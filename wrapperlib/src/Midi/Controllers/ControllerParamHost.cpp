/*
 * Passes both host calls straight to the wrapped controller, which is itself the parameter
 * manager, with no state beyond the reference.
 */
#include "wrapperlib/src/Midi/Controllers/ControllerParamHost.h"

#include "wrapperlib/src/VST3/BaseController.h"

namespace Corvell::WrapperLib
{

IParamManager& ControllerParamHost::GetParamManager()
{
    return mController;
}

void ControllerParamHost::ApplyRelativeParamChange(std::uint32_t id, std::int32_t steps)
{
    mController.ApplyRelativeParamChange(id, { steps, 0.0f });
}

} // namespace Corvell::WrapperLib
