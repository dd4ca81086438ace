#include "jucecorvelllib/src/widgets/sliders/views/TextSlider.h"

#include "jucecorvelllib/src/widgets/sliders/views/SliderViewAttributes.h"

namespace Corvell::JuceCorvellLib
{

const DeclarativeUI::AttributesTable& TextSlider::GetAttributesTable() const
{
    return RenamedViewTable<TextSlider, ISlider>(*this);
}

} // namespace Corvell::JuceCorvellLib
