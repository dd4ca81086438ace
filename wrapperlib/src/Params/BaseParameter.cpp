/*
 * Holds a parameter's value and descriptive data and sends new values along one path.
 * SetValueAndNotify updates the changed flag, stores the value, has the derived class apply it
 * and, on request, passes it to the notifier. Item texts and notifier are only pointed to.
 */
#include "wrapperlib/src/Params/BaseParameter.h"

#include "wrapperlib/src/Params/ParameterNotifier.h"

namespace Corvell::WrapperLib
{

// A null list is replaced by a shared empty one, so `mItemTexts` can be dereferenced without a
// check.
BaseParameter::BaseParameter(uint32_t id, std::string name, std::string unit,
                             const std::vector<std::string>* itemTexts, ParameterNotifier* notifier,
                             float defaultValue, bool discrete, ParamValue initialValue)
    : mValue(std::move(initialValue)),
      mName(std::move(name)),
      mUnit(std::move(unit)),
      mItemTexts(itemTexts != nullptr ? itemTexts : &EmptyItemTexts()),
      mNotifier(notifier),
      mId(id),
      mDefaultValue(defaultValue),
      mDiscrete(discrete)
{
}

BaseParameter::~BaseParameter() = default;

const std::vector<std::string>& BaseParameter::EmptyItemTexts() noexcept
{
    static const std::vector<std::string> empty;
    return empty;
}

void BaseParameter::SetName(const std::string& name)
{
    mName = name;
}

void BaseParameter::SetDefaultValue(float defaultValue)
{
    mDefaultValue = defaultValue;
}

void BaseParameter::NotifyListeners(const ParamValue& value, uint32_t changeSource)
{
    if (mNotifier != nullptr)
        mNotifier->Notify(mId, value, changeSource);
}

void BaseParameter::SetValueAndNotify(const ParamValue& value, uint32_t changeSource, bool notify)
{
    // Data values always count as a change: comparing large blocks is not worth it.
    mChanged = mChanged || !value.IsFloat() || value != mValue;
    // Must follow the comparison above, which needs the old value.
    mValue.Assign(value);
    ApplyValue(mValue, changeSource);
    if (notify)
    {
        // Cleared before the listeners run, so a silent change made by one of them stays marked.
        mChanged = false;
        NotifyListeners(mValue, changeSource);
    }
}

} // namespace Corvell::WrapperLib
