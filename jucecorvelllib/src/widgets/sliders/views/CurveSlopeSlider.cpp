#include "jucecorvelllib/src/widgets/sliders/views/CurveSlopeSlider.h"

#include "jucecorvelllib/src/widgets/sliders/views/SliderViewAttributes.h"

namespace Corvell::JuceCorvellLib
{

const DeclarativeUI::AttributesTable& CurveSlopeSlider::GetAttributesTable() const
{
    return RenamedViewTable<CurveSlopeSlider, ISlider>(*this);
}

} // namespace Corvell::JuceCorvellLib
