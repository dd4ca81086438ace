#include "jucecorvelllib/src/widgets/sliders/views/SoftImageKnob.h"

namespace Corvell::JuceCorvellLib
{

SoftImageKnob::SoftImageKnob(const std::string& title, const ISliderAttribute& attributes,
                             DeclarativeUI::IParameterControllerGenerator* generator,
                             const std::vector<std::int32_t>& paramIds)
    : SoftKnob(title, attributes, generator, paramIds)
{
}

const DeclarativeUI::AttributesTable& SoftImageKnob::GetAttributesTable() const
{
    static const DeclarativeUI::AttributesTable table = [this] {
        DeclarativeUI::AttributesTable t = SoftKnob::GetAttributesTable();
        t.SetName(std::string(kViewName));
        return t;
    }();
    return table;
}

} // namespace Corvell::JuceCorvellLib
