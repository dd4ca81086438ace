/*
 * Puts the product's tags behind the library's own slider lookup and hands the combined lookup to
 * the library's factory, which does the building.
 */
#include "talvor/src/gui/sliders/TalvorSliders.h"

#include "jucecorvelllib/src/widgets/sliders/SliderViewLookup.h"
#include "talvor/src/gui/sliders/TalvorFeatureTags.h"

namespace Corvell::JuceCorvellLib::Talvor::Sliders
{

SliderCreator FindCreator(std::string_view view, std::string_view type)
{
    // The library's match wins, so a product tag with the same type string for that view would
    // never be reached.
    if (const SliderCreator library = JuceCorvellLib::Sliders::FindCreator(view, type))
        return library;
    if (type.empty())
        return nullptr;
    // The plain slider view is searched in a set of its own, every other name in the rest.
    const bool slider = view == ISlider::kViewName;
    return FindInViews<TalvorFeatureTags>(view, type, slider ? SliderViewSet::SliderOnly : SliderViewSet::AllButSlider);
}

std::unique_ptr<ISlider> CreateSlider(const XmlNode& node, const std::string& title, MidiConfigManager* midiManager,
                                      DeclarativeUI::SShared& shared)
{
    return JuceCorvellLib::Sliders::CreateSliderWith(&FindCreator, true, node, title, midiManager, shared);
}

} // namespace Corvell::JuceCorvellLib::Talvor::Sliders
