#pragma once

#include "jucecorvelllib/src/widgets/sliders/views/SoftKnob.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** A soft knob whose background and centre are images.
    This is its least form: the view "softimageknob" of the slider compositions with its
    constructor and attribute table; it draws and reads nothing of its own yet. */
class SoftImageKnob : public SoftKnob
{
public:
    static constexpr std::string_view kViewName = "softimageknob";

    using SoftKnob::SoftKnob;

    /** The table "softimageknob": a copy of the SoftKnob table. */
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;
};

} // namespace Corvell::JuceCorvellLib
