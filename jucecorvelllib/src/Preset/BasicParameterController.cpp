/*
 * Gives access to one parameter of a shared descriptor table by its id, without keeping a copy of
 * the value. Getters look the descriptor up anew through Descriptor, and setters pass straight to
 * the table. A parameter with value names is treated as a list from which its value picks an
 * entry; text for other parameters comes from the listener.
 */
#include "jucecorvelllib/src/Preset/BasicParameterController.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

BasicParameterController::BasicParameterController(std::uint32_t paramId, BasicParameterListener* listener)
    : mParamId(paramId), mListener(listener)
{
    // The listener must outlive this object, which calls it in GetValueText and passes it to the
    // table again on destruction.
    if (mListener != nullptr)
        BasicParametersDescriptors::GetInstance()->AddParamListener(mParamId, mListener);
}

BasicParameterController::~BasicParameterController()
{
    if (mListener != nullptr)
        BasicParametersDescriptors::GetInstance()->RemoveParamListener(mParamId, mListener);
}

const BasicParameterDescriptor& BasicParameterController::Descriptor() const
{
    return BasicParametersDescriptors::GetInstance()->GetDescriptor(mParamId);
}

float BasicParameterController::GetValue() const { return Descriptor().mValue; }
float BasicParameterController::GetSecondValue() const { return Descriptor().mSecondValue; }
std::string BasicParameterController::GetName() const { return Descriptor().mName; }
std::string BasicParameterController::GetDisplayName() const { return Descriptor().mDisplayName; }
std::string BasicParameterController::GetUnit() const { return Descriptor().mUnit; }
std::uint8_t BasicParameterController::GetByteA() const { return Descriptor().mByteA; }
std::uint8_t BasicParameterController::GetByteB() const { return Descriptor().mByteB; }

std::string BasicParameterController::GetData() const
{
    const BasicParameterDescriptor& descriptor = Descriptor();
    // An empty result can mean either no data or empty data.
    return descriptor.mHasData ? descriptor.mData : std::string();
}

std::int32_t BasicParameterController::GetValueCount() const
{
    return static_cast<std::int32_t>(Descriptor().mValueNames.size());
}

std::int32_t BasicParameterController::GetValueIndex() const
{
    const std::int32_t count = GetValueCount();
    if (count == 0)
        return 0;
    const float value = Descriptor().mValue;
    // A NaN would pass through clamp, and converting it to an integer is undefined.
    if (!std::isfinite(value))
        return 0;
    // Splits 0 to 1 into equal steps: with 4 names, 0.24 gives 0 and 0.5 gives 2. A value of 1.0
    // gives 4, which the clamp below brings back to 3.
    const double scaled = std::floor(static_cast<double>(count) * std::clamp(static_cast<double>(value), 0.0, 1.0));
    return std::clamp(static_cast<std::int32_t>(scaled), 0, count - 1);
}

std::string BasicParameterController::WithUnit(std::string text) const
{
    const std::string& unit = Descriptor().mUnit;
    if (!unit.empty())
        text += " " + unit;
    return text;
}

std::string BasicParameterController::GetValueText() const
{
    const BasicParameterDescriptor& descriptor = Descriptor();
    // Without value names the index is 0, which fails the size test below and leads on to the
    // listener.
    const std::int32_t index = GetValueIndex();
    if (index >= 0 && static_cast<std::size_t>(index) < descriptor.mValueNames.size())
        return WithUnit(descriptor.mValueNames[static_cast<std::size_t>(index)]);
    if (mListener == nullptr)
        return {};
    // The unit is added here too, so listener text that already contains it would show it twice.
    return WithUnit(mListener->GetBasicParameterText(mParamId));
}

void BasicParameterController::SetValue(float value, bool notify)
{
    BasicParametersDescriptors::GetInstance()->SetParamValue(mParamId, value, notify);
}

void BasicParameterController::SetData(const std::string& bytes, bool notify)
{
    BasicParametersDescriptors::GetInstance()->SetParamData(mParamId, bytes, notify);
}

} // namespace Corvell::JuceCorvellLib
