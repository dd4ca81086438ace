#include "jucecorvelllib/src/widgets/sliders/views/SlidingKnob.h"

namespace Corvell::JuceCorvellLib
{

SlidingKnob::SlidingKnob(const std::string& title, const ISliderAttribute& attributes,
                         DeclarativeUI::IParameterControllerGenerator* generator,
                         const std::vector<std::int32_t>& paramIds)
    : SoftKnob(title, attributes, generator, paramIds)
{
}

const DeclarativeUI::AttributesTable& SlidingKnob::GetAttributesTable() const
{
    static const DeclarativeUI::AttributesTable table = [this] {
        DeclarativeUI::AttributesTable t = SoftKnob::GetAttributesTable();
        t.SetName(std::string(kViewName));
        return t;
    }();
    return table;
}

} // namespace Corvell::JuceCorvellLib
