#pragma once

#include "jucecorvelllib/src/widgets/buttons/ButtonFeature.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** Each click steps the bound discrete parameter by "increment" values, wrapping past the
    ends with "wrap" (the default) and passing over the "skip-values" indices:
    @code
    <ibutton type="increment" param="Octave" increment="-1" wrap="0" skip-values="2"/>
    @endcode
    The button is monostable: it shows its active look only while pressed, and its state
    never follows the parameter. The step is written on the release, or on the press with
    "trig-on-mouse-down". */
class WithParamIncrement : public ButtonFeature
{
public:
    static constexpr bool kStateIgnoresValue = true;

    /** Throws without a bound discrete parameter, for a skipped index outside its values and
        for a list that skips them all. */
    void SetAttributes(const XmlNode* node, const XmlNode* style, DeclarativeUI::SShared& shared);
    /** The step's target for the transition that steps; the present value for the other. */
    std::optional<float> GetValueForState(bool state);
    static void DescribeAttributes(DeclarativeUI::AttributesTable& table);

    /** The index one click leads to from `current` on a parameter of `count` values. */
    std::int32_t TargetIndex(std::int32_t current, std::int32_t count) const;

    std::int32_t GetIncrement() const noexcept { return mIncrement; }
    bool GetWrap() const noexcept { return mWrap; }
    const std::vector<bool>& GetAllowedValues() const noexcept { return mAllowed; }

private:
    std::int32_t mIncrement = 1;
    bool mWrap = true;
    std::vector<bool> mAllowed;
};

} // namespace Corvell::JuceCorvellLib
