/*
 * Makes a button move a discrete parameter by a fixed step instead of toggling it. SetAttributes
 * checks the parameter and reads the step, the wrapping and the skipped values; on a click
 * GetValueForState reads the current value, TargetIndex finds the next permitted index, and the
 * result goes back as a normalised value.
 */
#include "jucecorvelllib/src/widgets/buttons/features/WithParamIncrement.h"

#include "basictools/math/ArithmeticExpression.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/DiscreteStep.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/buttons/IButton.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cmath>
#include <string>

namespace Corvell::JuceCorvellLib
{

void WithParamIncrement::SetAttributes(const XmlNode* node, const XmlNode* style, DeclarativeUI::SShared& shared)
{
    IButton& button = GetButton();
    const std::string name = button.getName().toStdString();
    if (!button.IsBound())
        CORVELL_THROW("[WithParamIncrement] " + name + " doesn't control any parameter.");
    const std::int32_t n = button.GetNbDiscreteValues(-1);
    // A count above 0 is also needed below, where the increment is divided by n.
    if (n <= 0)
        CORVELL_THROW("[WithParamIncrement] " + name + " doesn't control a discrete parameter.");
    button.SetMonostable(true);

    const auto& constants = shared.mNumericConstants;
    // The remainder keeps the sign: -7 on 5 values steps by -2.
    mIncrement = GetAttribute<int>("increment", node, style, mIncrement, constants, INT_MAX) % n;
    mWrap = GetBoolAttributeOrDefault("wrap", node, style, mWrap, constants);

    const std::vector<std::string> items = shared.GetExpandedAttribute("skip-values", node, style, ",");
    if (items.empty())
        return;
    // Starts with every value allowed and then clears the listed ones, so naming a value twice
    // does no harm.
    mAllowed.assign(static_cast<std::size_t>(n), true);
    for (const std::string& item : items)
    {
        const double value = ArithmeticExpression::EvaluateOrThrow(item, constants);
        // A negative number becomes a very large index, which the check below refuses.
        const bool representable = std::isfinite(value) && std::fabs(value) < 9.0e18;
        // Fractions are cut off, so 2.9 skips value 2. A result that is not finite or too large
        // for the cast becomes the largest index, which the range check refuses.
        const auto index = representable ? static_cast<std::uint64_t>(static_cast<std::int64_t>(std::trunc(value)))
                                         : UINT64_MAX;
        if (index >= static_cast<std::uint64_t>(n))
            CORVELL_THROW("[WithParamIncrement] " + name + ": invalid skipped value " + std::to_string(index)
                          + ". Parameter only has " + std::to_string(n) + " discrete values.");
        mAllowed[static_cast<std::size_t>(index)] = false;
    }
    // At least one value must stay allowed, or TargetIndex would have nowhere to land.
    if (std::find(mAllowed.begin(), mAllowed.end(), true) == mAllowed.end())
        CORVELL_THROW("[WithParamIncrement] " + name + ": all its values are skipped, wtf bro ?");
}

// Example with 5 values, 0 and 4 skipped and an increment of 1: from 3, wrapping tries 4, then 0,
// and lands on 1; without wrapping the limit is 3, so it stays there.
std::int32_t WithParamIncrement::TargetIndex(std::int32_t current, std::int32_t count) const
{
    if (count <= 0)
        return 0;
    // The allowed list is the one read for this parameter; after a rebinding to a parameter
    // of another size it no longer applies.
    const bool skipping = mAllowed.size() == static_cast<std::size_t>(count);
    std::int32_t lo = 0;
    std::int32_t hi = count - 1;
    if (skipping)
    {
        const auto first = std::find(mAllowed.begin(), mAllowed.end(), true);
        if (first == mAllowed.end())
            return current;
        lo = static_cast<std::int32_t>(first - mAllowed.begin());
        // Index of the last allowed value. With lo it bounds the unwrapped steps, so a clamped
        // step ends on an allowed value.
        hi = static_cast<std::int32_t>(mAllowed.rend() - std::find(mAllowed.rbegin(), mAllowed.rend(), true)) - 1;
    }
    const auto place = [&](std::int64_t t) {
        if (mWrap)
            return static_cast<std::int32_t>(((t % count) + count) % count);
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(t, lo, hi));
    };
    // The sum is formed in 64 bits so that it cannot overflow.
    std::int32_t t = place(static_cast<std::int64_t>(current) + mIncrement);
    if (!skipping)
        return t;
    // A zero increment, such as 5 on 5 values, counts as downwards; this matters only when the
    // current value itself is skipped.
    const std::int32_t direction = mIncrement > 0 ? 1 : -1;
    // Every value is visited at most once: the walk ends even if no value were allowed.
    for (std::int32_t steps = 0; steps < count && !mAllowed[static_cast<std::size_t>(t)]; ++steps)
    {
        const std::int32_t next = place(static_cast<std::int64_t>(t) + direction);
        if (next == t)
            break;
        t = next;
    }
    return t;
}

std::optional<float> WithParamIncrement::GetValueForState(bool state)
{
    IButton& button = GetButton();
    // Read anew at each call, so the step starts from the parameter's present value even if
    // something other than this button changed it.
    const float value = button.GetParameterController(-1).GetValue();
    // The step is taken on the release, or on the press when the button triggers on press.
    if (state != button.mClickOnMouseDown)
        return value;
    const std::int32_t n = button.GetNbDiscreteValues(-1);
    const std::int32_t target = TargetIndex(DeclarativeUI::DiscreteStepOf(value, n), n);
    // Maps the index to 0..1: index 3 of 5 values gives 3 / 4 = 0.75. A parameter with a single
    // value would divide by zero and gives 0 instead.
    return n - 1 != 0 ? static_cast<float>(target) / static_cast<float>(n - 1) : 0.0f;
}

void WithParamIncrement::DescribeAttributes(DeclarativeUI::AttributesTable& table)
{
    // The defaults here are what the attribute table reports.
    table.AddMember<&WithParamIncrement::mIncrement>("increment", 1);
    table.AddMember<&WithParamIncrement::mWrap>("wrap", true);
}

} // namespace Corvell::JuceCorvellLib
