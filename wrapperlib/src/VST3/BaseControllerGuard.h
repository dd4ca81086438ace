#pragma once

/** The one boundary of every call a host (or a thread of ours) makes into the controller:
    runs the body, and turns anything it throws into a log line and the interface's failure
    code, so that no exception ever reaches the host.
    @code
    tresult PLUGIN_API BaseController::setActive(TBool state)
    {
        return GuardHostCall("setActive", kResultFalse, [&] { return SetActiveImpl(state); });
    }
    @endcode
    The log itself may throw (an "except" level for "internal"): that is contained too.
*/

#include "basictools/log/CLog.h"

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace Corvell::WrapperLib
{

/** Logs `text` + `what` as an assertion failure in category "internal"; never throws (the log
    may be configured to throw on assertions, and building the text may fail). */
inline void LogCaughtFailure(std::string_view text, std::string_view what, int line, std::string_view file) noexcept
{
    try
    {
        std::string message(text);
        message += what;
        LogAssertFailure(message, line, file, "internal");
    }
    catch (...)
    {
    }
}

/** Logs one caught failure of `entry` in category "internal" at level error; never throws. */
inline void LogHostCallFailure(const char* entry, const char* what) noexcept
{
    try
    {
        LogCaughtFailure(std::string(entry) + ": ", what, __LINE__, "BaseControllerGuard.h");
    }
    catch (...)
    {
    }
}

/** Runs `body` and answers its result; on an exception logs it and answers `failure`. */
template <typename Failure, typename Body>
auto GuardHostCall(const char* entry, Failure failure, Body&& body) noexcept -> decltype(body())
{
    using Result = decltype(body());
    try
    {
        return std::forward<Body>(body)();
    }
    catch (const std::exception& e)
    {
        LogHostCallFailure(entry, e.what());
    }
    catch (...)
    {
        LogHostCallFailure(entry, "unknown exception");
    }
    return static_cast<Result>(failure);
}

/** The same for calls without a result. */
template <typename Body>
void GuardHostCallVoid(const char* entry, Body&& body) noexcept
{
    try
    {
        std::forward<Body>(body)();
    }
    catch (const std::exception& e)
    {
        LogHostCallFailure(entry, e.what());
    }
    catch (...)
    {
        LogHostCallFailure(entry, "unknown exception");
    }
}

} // namespace Corvell::WrapperLib
