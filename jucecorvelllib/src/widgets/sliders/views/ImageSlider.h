#pragma once

#include "jucecorvelllib/src/widgets/ISlider.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** A slider drawn from the frames of an image strip.
    This is its least form: the view "imageslider" of the slider compositions with its
    constructor and attribute table; it draws and reads nothing of its own yet. */
class ImageSlider : public ISlider
{
public:
    static constexpr std::string_view kViewName = "imageslider";

    using ISlider::ISlider;

    /** The table "imageslider": a copy of the ISlider table. */
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;
};

} // namespace Corvell::JuceCorvellLib
