#include "jucecorvelllib/src/widgets/sliders/views/SlidingKnob.h"

#include "jucecorvelllib/src/widgets/sliders/views/SliderViewAttributes.h"

namespace Corvell::JuceCorvellLib
{

const DeclarativeUI::AttributesTable& SlidingKnob::GetAttributesTable() const
{
    return RenamedViewTable<SlidingKnob, SoftKnob>(*this);
}

} // namespace Corvell::JuceCorvellLib
