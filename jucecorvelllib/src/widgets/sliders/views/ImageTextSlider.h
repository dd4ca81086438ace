#pragma once

#include "jucecorvelllib/src/widgets/sliders/views/ImageSlider.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** A slider that shows its value with digit images.
    This is its least form: the view "imagetextslider" of the slider compositions with its
    constructor and attribute table; it draws and reads nothing of its own yet. */
class ImageTextSlider : public ImageSlider
{
public:
    static constexpr std::string_view kViewName = "imagetextslider";

    using ImageSlider::ImageSlider;
    /** Its attributes are its own, not the image slider's; none yet. */
    void InitFromXML(const XmlNode&, DeclarativeUI::SShared&) override {}
    // Its compositions describe themselves with the ImageSlider table.
};

} // namespace Corvell::JuceCorvellLib
