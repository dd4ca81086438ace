#pragma once

/** Runs a clean-up however the scope ends: by return, by exception, or at its closing brace.
    @code
    mLoading = true;
    const Corvell::ScopeExit done([this] { mLoading = false; });
    Load(); // may throw: the flag is cleared all the same
    @endcode
*/

#include <utility>

namespace Corvell
{

template <typename CleanUp>
class ScopeExit
{
public:
    explicit ScopeExit(CleanUp cleanUp) noexcept : mCleanUp(std::move(cleanUp)) {}
    ~ScopeExit() { mCleanUp(); }

    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    CleanUp mCleanUp;
};

} // namespace Corvell
