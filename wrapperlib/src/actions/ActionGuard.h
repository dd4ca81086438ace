#pragma once

#include "basictools/log/CLog.h"

#include <exception>
#include <string_view>

namespace Corvell::WrapperLib
{

/** Runs an action's reaction to a change so that nothing thrown reaches the notifier: a
    failure is logged in category "description" and the action keeps its previous state.
    @code
    RunActionGuarded("[CustomablePresetParam]", [&] { ApplyPreset(source); });
    @endcode
*/
template <typename Function>
void RunActionGuarded(std::string_view actionName, Function&& function) noexcept
{
    try
    {
        function();
    }
    catch (const std::exception& error)
    {
        CLog::LogError("description", actionName, " change not applied: ", error.what());
    }
    catch (...)
    {
        CLog::LogError("description", actionName, " change not applied");
    }
}

} // namespace Corvell::WrapperLib
