#pragma once

#include "basictools/log/CLog.h"

#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** A slot body that never throws into whoever fired the slot (a signal emitted from a toolkit
    callback): a failure is logged in "gui" at the error level with the slot's and the
    component's names, and the slot does nothing more.
    @code
    RegisterSlot<void(int)>("Reverse", GuardSlot<int>("Reverse", GetName(), [this](int v) { ... }));
    @endcode */
template <typename... Args, typename Body>
std::function<void(Args...)> GuardSlot(std::string slotName, std::string componentName, Body body)
{
    return [slotName = std::move(slotName), componentName = std::move(componentName),
            body = std::move(body)](Args... args) {
        try
        {
            body(args...);
        }
        catch (const std::exception& failure)
        {
            CLog::Log("gui", kLogError, "Slot ", slotName, " of component ", componentName, " failed: ",
                      failure.what());
        }
    };
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
