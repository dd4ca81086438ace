#pragma once

#include "jucecorvelllib/src/widgets/sliders/views/SoftKnob.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** A soft knob whose thumb slides along its ring.
    This is its least form: the view "slidingknob" of the slider compositions with its
    constructor and attribute table; it draws and reads nothing of its own yet. */
class SlidingKnob : public SoftKnob
{
public:
    static constexpr std::string_view kViewName = "slidingknob";

    using SoftKnob::SoftKnob;

    /** The table "slidingknob": a copy of the SoftKnob table. */
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;
};

} // namespace Corvell::JuceCorvellLib
