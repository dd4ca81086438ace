#include "jucecorvelllib/src/widgets/sliders/features/WithParamConstrainer.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvelllib/src/widgets/sliders/views/SliderViewAttributes.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kSource = "jucecorvelllib/src/widgets/sliders/features/WithParamConstrainer";
} // namespace

void WithParamConstrainer::InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                                       const DeclarativeUI::ParametersAttributes& parameters)
{
    mUpperParamIdx = FindTitle(parameters, "constrain-upper");
    mLowerParamIdx = FindTitle(parameters, "constrain-lower");
    if (mUpperParamIdx == -1 && mLowerParamIdx == -1)
        throw CException("(" + title
                             + ") WithParamConstrainer requires at least a multiple-param with title "
                               "\"constrain-upper\" or \"constrain-lower\"",
                         kSource, __LINE__);
    SliderViewAttributes read(node, shared, title);
    read.Number("constrain-upper-margin", mUpperMargin);
    read.Number("constrain-lower-margin", mLowerMargin);
}

void WithParamConstrainer::DescribeAttributes(DeclarativeUI::AttributesTable& table)
{
    table.AddMember<&WithParamConstrainer::mUpperMargin>("constrain-upper-margin", 0.0f);
    table.AddMember<&WithParamConstrainer::mLowerMargin>("constrain-lower-margin", 0.0f);
}

std::int32_t WithParamConstrainer::IdAt(std::int32_t index) const
{
    return index == -1 ? -1 : GetSlider().GetParamIdFromIdx(index);
}

void WithParamConstrainer::ReadBound(std::int32_t index, float margin, float& bound) const
{
    // An entry left unbound keeps its bound open.
    if (index == -1 || IdAt(index) == -1)
        return;
    const ISlider& slider = GetSlider();
    const float value = slider.GetParameterControllerAt(index).GetValue();
    bound = (slider.mReverse ? 1.0f - value : value) + margin;
}

bool WithParamConstrainer::IsConstraint(std::int32_t paramId) const
{
    return (mUpperParamIdx != -1 && paramId == IdAt(mUpperParamIdx))
        || (mLowerParamIdx != -1 && paramId == IdAt(mLowerParamIdx));
}

void WithParamConstrainer::OnParamValueChanged(std::int32_t paramId)
{
    // Before InitFromXML the indices are not known yet.
    if (mUpperParamIdx == -1 && mLowerParamIdx == -1)
        return;
    const std::int32_t upperId = IdAt(mUpperParamIdx);
    // The upper bound first: a parameter bound under both titles moves only that one.
    if (mUpperParamIdx != -1 && paramId == upperId)
        return ReadBound(mUpperParamIdx, -mUpperMargin, mUpperLimit);
    if (mLowerParamIdx != -1 && paramId == IdAt(mLowerParamIdx))
        return ReadBound(mLowerParamIdx, mLowerMargin, mLowerLimit);
    // The creator's own refresh leaves the bounds open. The later ones (the editor's opening
    // first) read them, since the binding sends nothing for the constraint parameters then
    // and the first drags would be free.
    if (!mCreatorRefreshDone)
    {
        mCreatorRefreshDone = true;
        return;
    }
    ReadBound(mUpperParamIdx, -mUpperMargin, mUpperLimit);
    if (mUpperParamIdx == -1 || IdAt(mLowerParamIdx) != upperId)
        ReadBound(mLowerParamIdx, mLowerMargin, mLowerLimit);
}

DragStepResult WithParamConstrainer::ValueAfterDragStep(float startValue, float delta, int paramId)
{
    if (IsConstraint(paramId))
        return {ISlider::kNoDragValue, false};
    const float value = std::max(std::min(startValue + delta, mUpperLimit), mLowerLimit);
    return {value, false};
}

} // namespace Corvell::JuceCorvellLib
