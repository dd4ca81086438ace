/*
 * Gives actions non-throwing reads and writes of parameters by id. Both readers go through
 * FindValue, which turns a failed lookup into null, and then check the kind of value before using
 * it. The writer reports failure as a logged line and a false result.
 */
#include "wrapperlib/src/actions/ParamAccess.h"

#include "basictools/log/CLog.h"

#include "wrapperlib/src/Params/IParamManager.h"
#include "wrapperlib/src/Params/ParamInterface.h"
#include "wrapperlib/src/Params/GlobalParamId.h"

namespace Corvell::WrapperLib
{

namespace
{

// Points at the value held by the parameter, not at a copy.
const ParamValue* FindValue(IParamManager& manager, uint32_t id) noexcept
{
    if (id == kNoParamId)
        return nullptr;
    try
    {
        // The functions here are noexcept, so an exception escaping the lookup would end the
        // program.
        return &manager.GetParamInterface(id).GetValue();
    }
    catch (...)
    {
        return nullptr;
    }
}

} // namespace

float GetParamNormalizedValue(IParamManager& manager, uint32_t id) noexcept
{
    const ParamValue* value = FindValue(manager, id);
    // -1 lies outside the normalized range 0 to 1, so callers can tell it from a normalized value.
    return value != nullptr && value->IsFloat() ? value->GetFloat() : -1.0f;
}

bool GetParamData(IParamManager& manager, uint32_t id, const void*& data, uint32_t& size) noexcept
{
    const ParamValue* value = FindValue(manager, id);
    // On this path data and size are left untouched.
    if (value == nullptr || !value->IsData())
        return false;
    data = value->GetData(size);
    return true;
}

bool SetParamValueOrLog(IParamManager& manager, uint32_t changeSource, uint32_t id, const ParamValue& value,
                        std::string_view actionName) noexcept
{
    try
    {
        if (manager.SetParamValueFromAnyThread(changeSource, id, value))
            return true;
        CLog::LogError("description", actionName, " edit of parameter ", id, " refused");
    }
    catch (const std::exception& error)
    {
        CLog::LogError("description", actionName, " edit of parameter ", id, " failed: ", error.what());
    }
    catch (...)
    {
        CLog::LogError("description", actionName, " edit of parameter ", id, " failed");
    }
    return false;
}

} // namespace Corvell::WrapperLib
