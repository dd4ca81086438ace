#pragma once

#include "wrapperlib/src/Params/ParamInterface.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvell::WrapperLib
{

class ParameterNotifier;

/** The live state of one parameter of one processor slot: value, display name, unit, item
    texts, default and its link to the parameter notifier.

    Every value change enters through SetValueAndNotify, which stores the value, pushes it
    into the concrete representation (ApplyValue) and, when asked, hands it to the notifier.
    @code
    param.SetValueAndNotify(ParamValue(0.25f), ChangeSource::kShell, true);
    @endcode

    Copyable: a copy shares the item texts and the notifier. Message thread only.
*/
class BaseParameter : public ParamInterface
{
public:
    /** `itemTexts` and `notifier` are not owned and must outlive the object; a null
        `itemTexts` means no items. */
    BaseParameter(uint32_t id, std::string name, std::string unit, const std::vector<std::string>* itemTexts,
                  ParameterNotifier* notifier, float defaultValue, bool discrete, ParamValue initialValue);
    BaseParameter(const BaseParameter&) = default;
    BaseParameter& operator=(const BaseParameter&) = default;
    ~BaseParameter() override;

    const std::string& GetName() const noexcept override { return mName; }
    uint32_t GetId() const noexcept override { return mId; }
    float GetDefaultValue() const noexcept override { return mDefaultValue; }
    bool IsDiscrete() const noexcept override { return mDiscrete; }
    int64_t GetNbValues() const noexcept override { return static_cast<int64_t>(mItemTexts->size()); }

    /** Pushes the stored value into the concrete parameter. */
    virtual void ApplyValue(const ParamValue& value, uint32_t changeSource) = 0;
    virtual void SetName(const std::string& name);
    virtual void SetDefaultValue(float defaultValue);
    /** Hands (id, value, source) to the notifier; without a notifier nothing happens. */
    virtual void NotifyListeners(const ParamValue& value, uint32_t changeSource);

    /** Stores a copy of `value`, applies it and, when `notify`, clears the changed flag and
        notifies the listeners. Exceptions of listeners reach the caller. */
    void SetValueAndNotify(const ParamValue& value, uint32_t changeSource, bool notify);

    const std::string& GetUnit() const noexcept { return mUnit; }
    void SetUnit(std::string unit) { mUnit = std::move(unit); }
    const std::vector<std::string>& GetItemTexts() const noexcept { return *mItemTexts; }
    ParameterNotifier* GetNotifier() const noexcept { return mNotifier; }

    /** Set when a different value (or any data value) was stored since the last notification. */
    bool HasChanged() const noexcept { return mChanged; }
    void SetChanged(bool changed) noexcept { mChanged = changed; }

protected:
    /** The list used when a parameter has no item texts. */
    static const std::vector<std::string>& EmptyItemTexts() noexcept;

    ParamValue mValue;
    std::string mName;
    std::string mUnit;
    const std::vector<std::string>* mItemTexts;
    ParameterNotifier* mNotifier;
    uint32_t mId;
    float mDefaultValue;
    bool mDiscrete;
    bool mChanged = false;
};

} // namespace Corvell::WrapperLib
