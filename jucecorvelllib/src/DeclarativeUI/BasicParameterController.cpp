#include "jucecorvelllib/src/DeclarativeUI/BasicParameterController.h"

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

BasicParameterController::BasicParameterController(std::int32_t paramId, IViewControlled* view)
    : IParameterController(paramId, view)
{
    Listen(true);
}

BasicParameterController::~BasicParameterController()
{
    Listen(false);
}

void BasicParameterController::Listen(bool on)
{
    if (mParamId < 0)
        return;
    auto* descriptors = BasicParametersDescriptors::GetInstance();
    if (on)
        descriptors->AddParamListener(static_cast<std::uint32_t>(mParamId), this);
    else
        descriptors->RemoveParamListener(static_cast<std::uint32_t>(mParamId), this);
}

void BasicParameterController::Rebind(std::int32_t paramId, IViewControlled* view)
{
    Listen(false);
    mParamId = paramId;
    mView = view;
    Listen(true);
}

const BasicParameterDescriptor& BasicParameterController::Descriptor() const
{
    return BasicParametersDescriptors::GetInstance()->GetDescriptor(static_cast<std::uint32_t>(std::max(mParamId, 0)));
}

float BasicParameterController::GetValue() const
{
    return Descriptor().mValue;
}

std::int32_t BasicParameterController::GetNbDiscreteValues() const
{
    return static_cast<std::int32_t>(Descriptor().mValueNames.size());
}

std::int32_t BasicParameterController::GetDiscreteIndex() const
{
    const std::int32_t count = GetNbDiscreteValues();
    if (count < 1)
        return 0;
    return std::clamp(static_cast<std::int32_t>(static_cast<float>(count) * GetValue()), 0, count - 1);
}

float BasicParameterController::GetDefaultValue() const
{
    return 0.0f;
}

const std::string& BasicParameterController::GetName() const
{
    return Descriptor().mName;
}

void BasicParameterController::SetValue(float value, bool notify)
{
    if (mParamId < 0)
        return;
    // The descriptors tell every listener; this one's own view already shows the value.
    mSetting = true;
    BasicParametersDescriptors::GetInstance()->SetParamValue(static_cast<std::uint32_t>(mParamId), value, notify);
    mSetting = false;
}

void BasicParameterController::OnBasicParameterChanged(std::uint32_t paramId)
{
    if (!mSetting && mView != nullptr)
        mView->UpdateViewFromModel(static_cast<std::int32_t>(paramId));
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
