/*
 * Supplies feature mix-ins with two lookups: a parameter's position by title, and an information
 * row filled from the slider's own getters.
 */
#include "jucecorvelllib/src/widgets/sliders/SliderFeature.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

std::int32_t SliderFeature::FindTitle(const DeclarativeUI::ParametersAttributes& parameters, std::string_view title)
{
    const auto& titles = parameters.mNames;
    const auto found = std::find(titles.begin(), titles.end(), title);
    // The position also serves for mIds, because PutMainParameterFirst inserts into both lists
    // together. With duplicate titles the first one wins.
    return found == titles.end() ? -1 : static_cast<std::int32_t>(found - titles.begin());
}

DeclarativeUI::ParamInfoRecord SliderFeature::ParamRecordOf(const ISlider& slider, std::int32_t paramId)
{
    DeclarativeUI::ParamInfoRecord record;
    record.mParamId = paramId;
    record.mTitle = slider.GetParamTitle(paramId);
    record.mName = slider.GetParamName(paramId);
    record.mText = slider.GetParamValueText(paramId);
    return record;
}

} // namespace Corvell::JuceCorvellLib
