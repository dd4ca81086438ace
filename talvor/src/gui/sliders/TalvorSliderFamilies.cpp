// The product's slider families: every view with each of the product's own feature tags.

#include "jucecorvelllib/src/widgets/sliders/SliderFamilyImpl.h"
#include "jucecorvelllib/src/widgets/sliders/views/CurveSlopeSlider.h"
#include "jucecorvelllib/src/widgets/sliders/views/ImageSlider.h"
#include "jucecorvelllib/src/widgets/sliders/views/ImageTextSlider.h"
#include "jucecorvelllib/src/widgets/sliders/views/SlidingKnob.h"
#include "jucecorvelllib/src/widgets/sliders/views/SoftBar.h"
#include "jucecorvelllib/src/widgets/sliders/views/SoftImageKnob.h"
#include "jucecorvelllib/src/widgets/sliders/views/SoftKnob.h"
#include "jucecorvelllib/src/widgets/sliders/views/TextSlider.h"
#include "talvor/src/gui/sliders/TalvorFeatureTags.h"

namespace Corvell::JuceCorvellLib
{
using Talvor::TalvorFeatureTags;
// Explicit instantiations: the lookup's code for the product's tag list is generated in this
// source, which includes the implementation header and the views. Sources that see only the
// template's declaration link against these symbols, so a view used there with TalvorFeatureTags
// but not instantiated would fail at link time. They stand outside the Talvor namespace because an
// explicit instantiation has to be placed in a namespace that encloses its template.
template SliderCreator FindFamilyCreator<ISlider, TalvorFeatureTags>(std::string_view type);
template SliderCreator FindFamilyCreator<SoftBar, TalvorFeatureTags>(std::string_view type);
template SliderCreator FindFamilyCreator<SoftKnob, TalvorFeatureTags>(std::string_view type);
template SliderCreator FindFamilyCreator<SoftImageKnob, TalvorFeatureTags>(std::string_view type);
template SliderCreator FindFamilyCreator<SlidingKnob, TalvorFeatureTags>(std::string_view type);
template SliderCreator FindFamilyCreator<ImageSlider, TalvorFeatureTags>(std::string_view type);
template SliderCreator FindFamilyCreator<TextSlider, TalvorFeatureTags>(std::string_view type);
template SliderCreator FindFamilyCreator<ImageTextSlider, TalvorFeatureTags>(std::string_view type);
// A further view needs both its header above and its own instantiation here; a new tag needs
// neither, as it arrives through TalvorFeatureTags.
template SliderCreator FindFamilyCreator<CurveSlopeSlider, TalvorFeatureTags>(std::string_view type);
} // namespace Corvell::JuceCorvellLib
