#include "jucecorvelllib/src/DeclarativeUI/Slots.h"

#include "basictools/log/CLog.h"

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

Slots::~Slots() = default;

bool Slots::CreateSlot(const std::string&)
{
    return false;
}

void Slots::LogSecondRegistration(std::string_view name)
{
    CLog::Log("internal", kLogWarning, "[RegisterSlot] slot is registered for the second time : ", name);
}

bool Slots::GetSlot(const std::string& name, RegistryEntry& entry)
{
    auto found = mSlotTable.find(name);
    if (found == mSlotTable.end())
    {
        if (!CreateSlot(name))
        {
            CORVELL_LOG_WARNING("internal", "this slot has not been created: ", name);
            return false;
        }
        found = mSlotTable.find(name);
        if (found == mSlotTable.end())
        {
            CORVELL_LOG_ERROR("internal", "SHOULD NEVER HAPPEN - this slot is not registered: ", name);
            return false;
        }
    }
    entry = found->second;
    return true;
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
