#include "jucecorvelllib/src/widgets/sliders/views/TextSlider.h"

namespace Corvell::JuceCorvellLib
{

TextSlider::TextSlider(const std::string& title, const ISliderAttribute& attributes,
                       DeclarativeUI::IParameterControllerGenerator* generator,
                       const std::vector<std::int32_t>& paramIds)
    : ISlider(title, attributes, generator, paramIds)
{
}

const DeclarativeUI::AttributesTable& TextSlider::GetAttributesTable() const
{
    static const DeclarativeUI::AttributesTable table = [this] {
        DeclarativeUI::AttributesTable t = ISlider::GetAttributesTable();
        t.SetName(std::string(kViewName));
        return t;
    }();
    return table;
}

} // namespace Corvell::JuceCorvellLib
