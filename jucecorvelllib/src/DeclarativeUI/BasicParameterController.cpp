/*
 * Lets a view read and write one basic parameter through an inner model controller that is rebuilt
 * whenever the binding changes. Construction and rebinding both end in Attach, which puts a model
 * in place even when unbound, so the getters use it without a null check. Writes go down through
 * the model and change notices come back through OnBasicParameterChanged; a flag shared by the two
 * keeps a write from refreshing the view that made it.
 */
#include "jucecorvelllib/src/DeclarativeUI/BasicParameterController.h"

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

namespace
{
// An id the descriptors never hold: reads answer the default descriptor.
constexpr std::uint32_t kUnboundId = 0xFFFFFFFFu;
} // namespace

BasicParameterController::BasicParameterController(std::int32_t paramId, IViewControlled* view)
    : IParameterController(paramId, view)
{
    Attach();
}

BasicParameterController::~BasicParameterController() = default;

void BasicParameterController::Attach()
{
    // The old model is destroyed before its successor is built, so two models never hold this
    // object as their listener at once.
    mModel.reset();
    if (IsBoundParamId(mParamId))
        mModel = std::make_unique<JuceCorvellLib::BasicParameterController>(static_cast<std::uint32_t>(mParamId), this);
    else
        mModel = std::make_unique<JuceCorvellLib::BasicParameterController>(kUnboundId, nullptr);
}

void BasicParameterController::Rebind(std::int32_t paramId, IViewControlled* view)
{
    // Both fields must be set before Attach, which picks the kind of model from mParamId.
    mParamId = paramId;
    mView = view;
    Attach();
}

float BasicParameterController::GetValue() const
{
    return mModel->GetValue();
}

std::int32_t BasicParameterController::GetNbDiscreteValues() const
{
    return mModel->GetValueCount();
}

std::int32_t BasicParameterController::GetDiscreteIndex() const
{
    return mModel->GetValueIndex();
}

float BasicParameterController::GetDefaultValue() const
{
    return 0.0f;
}

const std::string& BasicParameterController::GetName() const
{
    return BasicParametersDescriptors::GetInstance()->GetDescriptor(mModel->GetParamId()).mName;
}

const std::vector<std::string>& BasicParameterController::GetItemList() const
{
    return BasicParametersDescriptors::GetInstance()->GetDescriptor(mModel->GetParamId()).mValueNames;
}

std::string BasicParameterController::GetValueText() const
{
    return mModel->GetValueText();
}

void BasicParameterController::SetValue(float value, bool notify)
{
    // The unbound model carries kUnboundId, so a write is dropped here rather than sent to an id
    // that stands for no parameter.
    if (!IsBoundParamId(mParamId))
        return;
    // The descriptors tell every listener; this one's own view already shows the value.
    mSetting = true;
    mModel->SetValue(value, notify);
    mSetting = false;
}

bool BasicParameterController::IsDataParameter() const
{
    return BasicParametersDescriptors::GetInstance()->GetDescriptor(mModel->GetParamId()).mIsData;
}

std::string BasicParameterController::GetValueData() const
{
    if (!IsDataParameter())
        return {};
    std::string data = mModel->GetData();
    // Without a NUL, find gives npos and min keeps the full size; four bytes "ab\0\0" become "ab".
    data.resize(std::min(data.size(), data.find('\0')));
    return data;
}

void BasicParameterController::OnBasicParameterChanged(std::uint32_t paramId)
{
    if (!mSetting && mView != nullptr)
        mView->UpdateViewFromModel(static_cast<std::int32_t>(paramId));
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
