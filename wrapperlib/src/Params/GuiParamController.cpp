/*
 * Ties a GUI object to one parameter for its lifetime: construction registers it with the manager,
 * destruction unregisters it, and RebindParam moves it in between. Incoming notifications are
 * filtered by change source and id, then passed to one of two virtual handlers.
 */
#include "wrapperlib/src/Params/GuiParamController.h"

#include "basictools/log/CLog.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/IParamManager.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"

#include <exception>

namespace Corvell::WrapperLib
{

GuiParamController::GuiParamController(IParamManager& paramManager, uint32_t paramId, void* context)
    : mParamManager(paramManager),
      mParamId(paramId),
      mOwnChangeSource(paramManager.RegisterController(paramId, this)),
      mContext(context)
{
}

GuiParamController::~GuiParamController()
{
    // An exception leaving a destructor would end the program, so failures are only logged.
    try
    {
        mParamManager.UnregisterController(mParamId, this);
    }
    catch (const std::exception& e)
    {
        CORVELL_LOG_ERROR("internal", "UnregisterController failed: ", e.what());
    }
    catch (...)
    {
        CORVELL_LOG_ERROR("internal", "UnregisterController failed");
    }
}

void GuiParamController::ParamChangedNotification(uint32_t id, const ParamValue& value, uint32_t changeSource)
{
    // The own source is dropped first, so a control does not react to the edit it has just made.
    if (changeSource == mOwnChangeSource || id != mParamId)
        return;
    if (changeSource == ChangeSource::kInfoChange)
        OnParamInfoChanged(value, changeSource);
    else
        OnParamValueChanged(value, changeSource);
}

void GuiParamController::RebindParam(uint32_t newId)
{
    if (newId == mParamId)
        return;
    // mParamId changes only after the manager call returns; if that throws, the destructor still
    // unregisters the old id.
    mParamManager.ChangeRegisteredController(this, mParamId, newId);
    mParamId = newId;
}

std::string GuiParamController::GetParamValueText(uint32_t id, const ParamValue& value, bool withUnit) const
{
    return FormatParamValueText(mParamManager.GetParamDescriptor(id), value, withUnit);
}

void GuiParamController::OnParamInfoChanged(const ParamValue&, uint32_t)
{
}

} // namespace Corvell::WrapperLib
