#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"

#include "basictools/stlutils/CException.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

IViewControlled::IViewControlled(IParameterControllerGenerator* generator, SmartComponent* component) noexcept
    : mGenerator(generator), mComponent(component)
{
}

IViewControlled::~IViewControlled() = default;

bool IViewControlled::CreateSignal(SmartComponent&, const std::string&)
{
    return false;
}

bool IViewControlled::CreateSlot(SmartComponent& component, const std::string& name)
{
    // Each callable holds the binding only; the component ends its connections before the
    // binding inside it goes.
    if (name == "SwitchParam")
        component.RegisterSlot<void(int)>(name, std::function<void(int)>([this](int index) { SelectParamIdx(index); }));
    else if (name == "ResetParam")
        component.RegisterSlot<void(const std::string&)>(name, std::function<void(const std::string&)>([this](const std::string&) {
            SetSelectedParamsValue(GetParamDefaultValue(-1), true);
        }));
    else if (name == "SetParamValue")
        component.RegisterSlot<void(double)>(name, std::function<void(double)>([this](double value) {
            SetSelectedParamsValue(static_cast<float>(value), true);
        }));
    else if (name == "Parameter_NotifyAll")
        component.RegisterSlot<void()>(name, std::function<void()>([this] {
            for (BoundParameter& parameter : mParameters)
                parameter.mSelected = true;
        }));
    else if (name == "Parameter_NotifyFirst")
        component.RegisterSlot<void()>(name, std::function<void()>([this] {
            for (BoundParameter& parameter : mParameters)
                parameter.mSelected = false;
            if (!mParameters.empty())
                mParameters.front().mSelected = true;
        }));
    else if (name == "Parameter_NotifyIdx")
        component.RegisterSlot<void(int, int)>(name, std::function<void(int, int)>([this](int index, int state) {
            SetParamSelected(index, state);
        }));
    else if (name == "SetParamIdForIndex")
        component.RegisterSlot<void(int, int)>(name, std::function<void(int, int)>([this](int index, int paramId) {
            SetParamIdForIndex(index, paramId);
            UpdateHasController();
            OnParamIdChanged(index, paramId);
            UpdateViewFromModel(paramId);
        }));
    else if (name == "SelectControllerForAssignment")
        component.RegisterSlot<void()>(name, std::function<void()>([this] { SelectAllForAssignment(false); }));
    else if (name == "UnselectControllerForAssignment")
        component.RegisterSlot<void()>(name, std::function<void()>([this] { SelectAllForAssignment(true); }));
    else
        return false;
    return true;
}

void IViewControlled::SelectAllForAssignment(bool unselect)
{
    for (BoundParameter& parameter : mParameters)
        if (parameter.mController)
            parameter.mController->SelectForMidiAssignment(unselect, true);
}

void IViewControlled::UpdateHasController() noexcept
{
    mHasController = std::any_of(mParameters.begin(), mParameters.end(),
                                 [](const BoundParameter& parameter) { return parameter.mController != nullptr; });
}

void IViewControlled::BindParameters(const std::vector<std::int32_t>& ids)
{
    bool first = true;
    for (const std::int32_t id : ids)
    {
        BoundParameter& parameter = mParameters.emplace_back();
        if (id == -1)
            continue;
        parameter.mParamId = id;
        parameter.mSelected = std::exchange(first, false);
        if (mGenerator != nullptr)
            parameter.mController = mGenerator->CreateParameterController(id, mComponent, this);
    }
    UpdateHasController();
}

std::int32_t IViewControlled::GetParamIdFromIdx(std::int32_t index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < mParameters.size() ? mParameters[index].mParamId : -1;
}

std::int32_t IViewControlled::GetParamIdxFromId(std::int32_t paramId) const
{
    for (std::size_t k = 0; k < mParameters.size(); ++k)
        if (mParameters[k].mParamId == paramId)
            return static_cast<std::int32_t>(k);
    return -1;
}

IParameterController& IViewControlled::GetParameterController(std::int32_t paramId) const
{
    if (mCurrentIndex != -1)
        paramId = GetParamIdFromIdx(mCurrentIndex);
    const BoundParameter* entry = nullptr;
    if (paramId == -1 && !mParameters.empty())
        entry = &mParameters.front();
    else if (const std::int32_t index = GetParamIdxFromId(paramId); index != -1)
        entry = &mParameters[static_cast<std::size_t>(index)];
    if (entry == nullptr || !entry->mController)
        CORVELL_THROW("An IViewControlled does not have its IParameterController param_id " + std::to_string(paramId));
    return *entry->mController;
}

void IViewControlled::SelectParamIdx(std::int32_t index)
{
    const auto count = static_cast<std::int32_t>(mParameters.size());
    for (BoundParameter& parameter : mParameters)
        parameter.mSelected = false;
    if (index >= 0 && index < count)
        mParameters[static_cast<std::size_t>(index)].mSelected = true;
    mCurrentIndex = std::clamp(index, 0, std::max(count - 1, 0));
    UpdateViewFromModel(GetParamIdFromIdx(mCurrentIndex));
}

void IViewControlled::SetParamSelected(std::int32_t index, std::int32_t value)
{
    if (index >= 0 && static_cast<std::size_t>(index) < mParameters.size())
        mParameters[static_cast<std::size_t>(index)].mSelected = value > 0;
    if (mCurrentIndex == -1)
        return;
    for (const BoundParameter& parameter : mParameters)
        if (parameter.mSelected)
        {
            mCurrentIndex = GetParamIdxFromId(parameter.mParamId);
            UpdateViewFromModel(parameter.mParamId);
            return;
        }
}

void IViewControlled::SetParamIdForIndex(std::int32_t index, std::int32_t paramId)
{
    if (index < 0 || static_cast<std::size_t>(index) >= mParameters.size())
        return;
    BoundParameter& parameter = mParameters[static_cast<std::size_t>(index)];
    parameter.mParamId = paramId;
    parameter.mController.reset();
    if (paramId != -1 && mGenerator != nullptr)
        parameter.mController = mGenerator->CreateParameterController(paramId, mComponent, this);
}

float IViewControlled::GetParamDefaultValue(std::int32_t paramId)
{
    return GetParameterController(paramId).GetDefaultValue();
}

void IViewControlled::SetSelectedParamsValue(float value, bool notify)
{
    for (BoundParameter& parameter : mParameters)
        if (parameter.mSelected && parameter.mController)
            parameter.mController->SetValue(value, notify);
}

void IViewControlled::OnParamIdChanged(std::int32_t, std::int32_t) {}

void IViewControlled::UpdateViewFromModel(std::int32_t) {}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
