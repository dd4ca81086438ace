/*
 * Snaps drag steps of a slider to evenly spaced plain values. The step count comes from the XML or
 * from a slot, and ValueAfterDragStep maps the dragged value to plain units, rounds it there and
 * maps it back. The grid is therefore even in plain units even when the mapping is curved.
 */
#include "jucecorvelllib/src/widgets/sliders/features/WithDiscretization.h"

#include "jucecorvelllib/src/widgets/sliders/views/SliderViewAttributes.h"

#include <cmath>

namespace Corvell::JuceCorvellLib
{

void WithDiscretization::InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                                     const DeclarativeUI::ParametersAttributes&)
{
    SliderViewAttributes(node, shared, title).Integer("steps", mNbSteps);
    GetSlider().RegisterSlot<void(int)>("SetNbDiscretizationSteps",
                                        std::function<void(int)>([this](int steps) { mNbSteps = steps; }));
}

void WithDiscretization::DescribeAttributes(DeclarativeUI::AttributesTable& table)
{
    table.AddMember<&WithDiscretization::mNbSteps>("steps", DeclarativeUI::AttributeValue(std::int64_t {-1}));
}

DragStepResult WithDiscretization::ValueAfterDragStep(float startValue, float delta)
{
    if (delta == 0.0f)
        return {startValue, false};
    if (mNbSteps < 2)
        return {startValue + delta, false};
    const MappingTools::PotardMappingHolder& mapping = GetSlider().GetParameterController(-1).GetMapping();
    const float hi = mapping.Map(1.0f);
    const float lo = mapping.Map(0.0f);
    // N grid values span N - 1 gaps: a range of 0 to 10 with 11 steps gives a step of 1, so a
    // plain value of 3.4 snaps to 3.
    const float step = (hi - lo) / static_cast<float>(mNbSteps - 1);
    // A range without extent (or a broken curve) has no grid: the drag stays continuous
    // instead of writing NaN.
    if (!std::isfinite(step) || step == 0.0f)
        return {startValue + delta, false};
    const float plain = mapping.Map(startValue + delta);
    const float snapped = std::round(plain * (1.0f / step)) * step;
    const float value = mapping.Unmap(snapped);
    if (!std::isfinite(value))
        return {startValue + delta, false};
    return {value, value != startValue};
}

} // namespace Corvell::JuceCorvellLib
