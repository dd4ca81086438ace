#include "jucecorvelllib/src/widgets/sliders/views/ImageSlider.h"

#include "jucecorvelllib/src/widgets/sliders/views/SliderViewAttributes.h"

namespace Corvell::JuceCorvellLib
{

const DeclarativeUI::AttributesTable& ImageSlider::GetAttributesTable() const
{
    return RenamedViewTable<ImageSlider, ISlider>(*this);
}

} // namespace Corvell::JuceCorvellLib
