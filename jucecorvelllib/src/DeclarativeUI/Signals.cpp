#include "jucecorvelllib/src/DeclarativeUI/Signals.h"

#include "basictools/log/CLog.h"

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

Signals::~Signals() = default;

bool Signals::CreateSignal(const std::string&)
{
    return false;
}

void Signals::LogSecondRegistration(std::string_view name)
{
    CLog::Log("internal", kLogWarning, "[RegisterSignal] signal is registered for the second time : ", name);
}

bool Signals::GetSignal(const std::string& name, RegistryEntry& entry)
{
    auto found = mSignalTable.find(name);
    if (found == mSignalTable.end())
    {
        if (!CreateSignal(name))
        {
            CORVELL_LOG_WARNING("internal", "this signal has not been created: ", name);
            return false;
        }
        found = mSignalTable.find(name);
        if (found == mSignalTable.end())
        {
            CORVELL_LOG_ERROR("internal", "SHOULD NEVER HAPPEN - this signal is not registered: ", name);
            return false;
        }
    }
    entry = found->second;
    return true;
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
