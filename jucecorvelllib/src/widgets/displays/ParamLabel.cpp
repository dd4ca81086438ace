/*
 * Shows a parameter's value as a whole number followed by a unit. Create reads the unit and the
 * two bounds from the XML element, with its predefined style node as a second source, and hands
 * them to the constructor. From then on UpdateViewFromModel fetches the current value, has
 * FormatValue map it onto the bounds and sets the result as the text.
 */
#include "jucecorvelllib/src/widgets/displays/ParamLabel.h"

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/Utils/AtoiSaturated.h"
#include "jucecorvelllib/src/widgets/displays/ParameterDisplayNames.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace Names = ParameterDisplayNames::ParamLabel;

ParamLabelAttributes ParamLabelAttributes::Read(const XmlNode& element, const DeclarativeUI::SShared& shared)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    ParamLabelAttributes attributes;
    attributes.mUnit = shared.GetOptionalStringAttribute(Names::kUnit, &element, style, "");
    attributes.mMinValue = AtoiSaturated(shared.GetRequiredStringAttribute(Names::kMinVal, &element, style, ""));
    attributes.mMaxValue = AtoiSaturated(shared.GetRequiredStringAttribute(Names::kMaxVal, &element, style, ""));
    return attributes;
}

std::unique_ptr<ParamLabel> ParamLabel::Create(const XmlNode& element, const std::string& title,
                                               DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    const ParamLabelAttributes attributes = ParamLabelAttributes::Read(element, shared);
    auto label = std::make_unique<ParamLabel>(title, attributes, shared.mParameterControllerGenerator, parameters.mId);
    DeclarativeUI::ApplyParametersAttributes(*label, *label, shared.mParamTooltipManager, parameters);
    return label;
}

ParamLabel::ParamLabel(const std::string& title, const ParamLabelAttributes& attributes,
                       DeclarativeUI::IParameterControllerGenerator* generator, std::int32_t paramId)
    : SmartComponent(title),
      IViewControlled(generator, paramId, this),
      mParamId(paramId),
      mUnit(attributes.mUnit),
      mMinValue(attributes.mMinValue),
      mMaxValue(attributes.mMaxValue)
{
    // Gives the label its text at once instead of at the first change. It has to come after the
    // initialiser list, since it uses mParamId, the unit and the bounds.
    UpdateViewFromModel(paramId);
}

ParamLabel::~ParamLabel()
{
    EndSlotLifetime();
}

std::string ParamLabel::FormatValue(float value) const
{
    // Single precision as the value arrives; the span is taken wide so that extreme bounds
    // cannot overflow before the conversion.
    const float span = static_cast<float>(static_cast<std::int64_t>(mMaxValue) - mMinValue);
    // With bounds -50 and 50, a value of 0.75 gives 75 - 50 = 25. The cut goes towards zero, so
    // 24.5 shows as 24 and -24.5 as -24.
    double shown = std::trunc(static_cast<double>(span * value + static_cast<float>(mMinValue)));
    if (!std::isfinite(shown))
        shown = mMinValue;
    // Converting an out-of-range double to an integer is undefined, so the clamp comes first. It
    // also matters at the top bound: 2147483647 becomes 2147483648 in single precision and is
    // brought back here.
    const auto whole = static_cast<std::int64_t>(std::clamp(shown, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                                                            static_cast<double>(std::numeric_limits<std::int32_t>::max())));
    return std::to_string(whole) + " " + mUnit;
}

void ParamLabel::UpdateViewFromModel(std::int32_t)
{
    // The controller is fetched by reference below, so both tests must pass first; otherwise the
    // text stays as it was.
    if (!DeclarativeUI::IsBoundParamId(mParamId) || !HasController())
        return;
    SetText(FormatValue(GetParameterController(mParamId).GetValue()));
    repaint();
}

} // namespace Corvell::JuceCorvellLib
