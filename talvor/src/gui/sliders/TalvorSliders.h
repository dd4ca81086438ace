#pragma once

#include "jucecorvelllib/src/widgets/sliders/Sliders.h"

#include <memory>
#include <string>
#include <string_view>

namespace Corvell::JuceCorvellLib::Talvor
{

/** The product build of the slider factory: the library build's elements, views and tags,
    with the product's tags "talvrmodulation", "magnetictalvrmodulation" and "talvrmodfader"
    besides; every slider it makes is also recorded as "custom_slider_features". */
namespace Sliders
{

/** As JuceCorvellLib::Sliders::CreateSlider, over the product's tags too. */
std::unique_ptr<ISlider> CreateSlider(const XmlNode& node, const std::string& title, MidiConfigManager* midiManager,
                                      DeclarativeUI::SShared& shared);

/** The creator of the product build for a view and a type; null when none matches. */
SliderCreator FindCreator(std::string_view view, std::string_view type);

} // namespace Sliders

} // namespace Corvell::JuceCorvellLib::Talvor
