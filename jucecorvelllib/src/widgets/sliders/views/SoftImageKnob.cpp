#include "jucecorvelllib/src/widgets/sliders/views/SoftImageKnob.h"

#include "jucecorvelllib/src/widgets/sliders/views/SliderViewAttributes.h"

namespace Corvell::JuceCorvellLib
{

const DeclarativeUI::AttributesTable& SoftImageKnob::GetAttributesTable() const
{
    return RenamedViewTable<SoftImageKnob, SoftKnob>(*this);
}

} // namespace Corvell::JuceCorvellLib
