/*
 * Builds parameters whose stored value is all there is, so applying a value has nothing further to
 * do. The descriptor constructor unpacks its fields into the second constructor, which hands them
 * to BaseParameter.
 */
#include "wrapperlib/src/Params/InternalParam.h"

#include "wrapperlib/src/Params/ParameterDescriptor.h"

namespace Corvell::WrapperLib
{

namespace
{
// A data-block default has no float to offer, so the base receives 0 here and the complete default
// separately as its last argument.
float NormalizedDefault(const ParamValue& defaultValue) noexcept
{
    return defaultValue.IsFloat() ? defaultValue.GetFloat() : 0.0f;
}
} // namespace

InternalParam::InternalParam(uint32_t id, const ParameterDescriptor& descriptor, ParameterNotifier* notifier)
    : InternalParam(id, descriptor.mDisplayName, &descriptor.GetItemList().mItems, descriptor.mUnit,
                    descriptor.mDefaultValue, descriptor.mDiscrete, notifier)
{
}

InternalParam::InternalParam(uint32_t id, std::string name, const std::vector<std::string>* itemTexts,
                             std::string unit, const ParamValue& defaultValue, bool discrete,
                             ParameterNotifier* notifier)
    : BaseParameter(id, std::move(name), std::move(unit), itemTexts, notifier, NormalizedDefault(defaultValue),
                    discrete, defaultValue)
{
}

InternalParam::~InternalParam() = default;

void InternalParam::ApplyValue(const ParamValue&, uint32_t)
{
}

} // namespace Corvell::WrapperLib
