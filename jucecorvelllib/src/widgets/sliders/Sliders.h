#pragma once

#include "jucecorvelllib/src/widgets/sliders/ISlider.h"
#include "jucecorvelllib/src/widgets/sliders/SliderFamily.h"

#include <memory>
#include <string>
#include <string_view>

namespace Corvell::JuceCorvellLib
{

/** The slider factory of the library build: one slider element of a GUI description to its
    composition of a view and a feature tag.

    The view is the element's name ("slider", "softbar", "softknob", "softimageknob",
    "slidingknob", "imageslider", "textslider", "imagetextslider", "curveslopeslider"); only
    a "slider" element takes another from its "view" attribute. The feature tag is the one
    whose type string is the "type" attribute (none, "" or "slider": no feature). Both come
    from the element, else from its predefined style:
    @code
    <slider view="softknob" type="fader" param="Cutoff" fader-size="12"/>
    @endcode
    This build knows the 42 library tags; the product's builder uses the product build
    (Talvor::Sliders), which knows the product's tags too. */
namespace Sliders
{

/** True for exactly the nine slider element names. */
bool IsSliderElement(std::string_view elementName) noexcept;

/** The slider of `node`, owned by the caller; never null. An unknown view or type throws
    CException "ISlider: view unknown:'<view>'" or "ISlider: slider unknown. view:'<view>',
    type='<type>'". Records "ISlider" and the type and view names in the builder's used
    components when it records them. */
std::unique_ptr<ISlider> CreateSlider(const XmlNode& node, const std::string& title, MidiConfigManager* midiManager,
                                      DeclarativeUI::SShared& shared);

/** The creator of a view without feature (the empty type); null for an unknown view. */
SliderCreator CreateSliderWithoutFeature(std::string_view view, std::string_view type);
/** The creator of an "slider" view of that type; null for an unknown type. */
SliderCreator CreateISliderByType(std::string_view type);
/** The creator of one of the eight other views with that type; null when either is unknown. */
SliderCreator CreateSliderByViewAndType(std::string_view view, std::string_view type);

/** The creator of the library build for a view and a type; null when none matches. */
SliderCreator FindCreator(std::string_view view, std::string_view type);

/** What both builds share: the factory's steps over a build's lookup. `productBuild` adds
    the product's record of custom features. */
using CreatorLookup = SliderCreator (*)(std::string_view view, std::string_view type);
std::unique_ptr<ISlider> CreateSliderWith(CreatorLookup lookup, bool productBuild, const XmlNode& node,
                                          const std::string& title, MidiConfigManager* midiManager,
                                          DeclarativeUI::SShared& shared);

} // namespace Sliders

} // namespace Corvell::JuceCorvellLib
