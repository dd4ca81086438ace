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

/** Runs `body` and answers its result; on an exception answers `failure` after `logFailure`
    has written the entry's own lines: it gets the exception's text, or null for an exception
    that is no std::exception. */
template <typename Failure, typename LogFailure, typename Body>
auto GuardHostCallWithLog(LogFailure&& logFailure, Failure failure, Body&& body) noexcept -> decltype(body())
{
    using Result = decltype(body());
    const auto log = [&logFailure](const char* what) noexcept {
        try
        {
            logFailure(what);
        }
        catch (...)
        {
        }
    };
    try
    {
        return std::forward<Body>(body)();
    }
    catch (const std::exception& e)
    {
        log(e.what());
    }
    catch (...)
    {
        log(nullptr);
    }
    return static_cast<Result>(failure);
}

/** Runs `body` and answers its result; on an exception logs it and answers `failure`. */
template <typename Failure, typename Body>
auto GuardHostCall(const char* entry, Failure failure, Body&& body) noexcept -> decltype(body())
{
    return GuardHostCallWithLog(
        [entry](const char* what) { LogHostCallFailure(entry, what != nullptr ? what : "unknown exception"); }, failure,
        std::forward<Body>(body));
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
