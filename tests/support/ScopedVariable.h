#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace KeystrandTest
{

/** Sets an environment variable, or removes it for no value, while it lives; the variable
    gets back what it had afterwards. */
class ScopedVariable
{
public:
    ScopedVariable(const char* name, const std::optional<std::string>& value) : mName(name)
    {
        if (const char* old = std::getenv(name))
            mOld = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedVariable()
    {
        if (mOld)
            ::setenv(mName, mOld->c_str(), 1);
        else
            ::unsetenv(mName);
    }
    /** A null `value` removes the variable. */
    ScopedVariable(const char* name, const char* value)
        : ScopedVariable(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt)
    {
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* mName;
    std::optional<std::string> mOld;
};

} // namespace KeystrandTest
