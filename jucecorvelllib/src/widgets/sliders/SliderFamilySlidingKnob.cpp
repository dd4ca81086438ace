// The SlidingKnob family: the view with each of the library's feature tags.

#include "jucecorvelllib/src/widgets/sliders/SliderFamilyImpl.h"
#include "jucecorvelllib/src/widgets/sliders/views/SlidingKnob.h"

namespace Corvell::JuceCorvellLib
{
template SliderCreator FindFamilyCreator<SlidingKnob, LibraryFeatureTags>(std::string_view type);
} // namespace Corvell::JuceCorvellLib
