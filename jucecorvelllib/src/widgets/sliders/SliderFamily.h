#pragma once

#include "jucecorvelllib/src/Utils/BasicShared.h"

#include <memory>
#include <string>
#include <string_view>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
}
class MidiConfigManager;
class ISlider;
class SoftBar;
class SoftKnob;
class SoftImageKnob;
class SlidingKnob;
class ImageSlider;
class TextSlider;
class ImageTextSlider;
class CurveSlopeSlider;
struct LibraryFeatureTags;

/** The creator of one composition (its SliderComposer::Create). */
using SliderCreator = std::unique_ptr<ISlider> (*)(const XmlNode& node, const std::string& title,
                                                   MidiConfigManager* midiManager, DeclarativeUI::SShared& shared);

/** The creator of the composition of `View` with the tag of `Tags` whose type string is
    `type` (compared whole, case-sensitively); null when none is.

    Each family (one view with every tag of a list) is compiled in a translation unit of its
    own, which explicitly instantiates this function and with it the family's compositions:
    @code
    template SliderCreator FindFamilyCreator<SoftKnob, LibraryFeatureTags>(std::string_view);
    @endcode */
template <class View, class Tags>
SliderCreator FindFamilyCreator(std::string_view type);

/** The nine views, in the order of their XML names. */
template <class... Views>
struct SliderViewList
{
};
using SliderViews = SliderViewList<ISlider, SoftBar, SoftKnob, SoftImageKnob, SlidingKnob, ImageSlider, TextSlider,
                                   ImageTextSlider, CurveSlopeSlider>;

} // namespace Corvell::JuceCorvellLib
