#include "jucecorvelllib/src/widgets/sliders/views/CurveSlopeSlider.h"

namespace Corvell::JuceCorvellLib
{

CurveSlopeSlider::CurveSlopeSlider(const std::string& title, const ISliderAttribute& attributes,
                                   DeclarativeUI::IParameterControllerGenerator* generator,
                                   const std::vector<std::int32_t>& paramIds)
    : ISlider(title, attributes, generator, paramIds)
{
}

const DeclarativeUI::AttributesTable& CurveSlopeSlider::GetAttributesTable() const
{
    static const DeclarativeUI::AttributesTable table = [this] {
        DeclarativeUI::AttributesTable t = ISlider::GetAttributesTable();
        t.SetName(std::string(kViewName));
        return t;
    }();
    return table;
}

} // namespace Corvell::JuceCorvellLib
