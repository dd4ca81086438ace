// The ISlider family: the view with each of the library's feature tags.

#include "jucecorvelllib/src/widgets/sliders/SliderFamilyImpl.h"
#include "jucecorvelllib/src/widgets/sliders/ISlider.h"

namespace Corvell::JuceCorvellLib
{
template SliderCreator FindFamilyCreator<ISlider, LibraryFeatureTags>(std::string_view type);
} // namespace Corvell::JuceCorvellLib
