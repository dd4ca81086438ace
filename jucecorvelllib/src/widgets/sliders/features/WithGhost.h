#pragma once

#include "jucecorvelllib/src/widgets/sliders/SliderFeature.h"

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** The ghost value of the shown parameter drawn over the view; a ghost value repaints the slider.
    This is its least form: it takes its place in the compositions (construction, its
    parameter titles, its attribute entry point) and has no say yet in any composed
    operation. */
class WithGhost : public SliderFeature
{
public:
    /** Adds its attribute entries to a composition's table. */
    static void DescribeAttributes(DeclarativeUI::AttributesTable& table);
    /** A ghost value repaints the slider (the compositions read this). */
    static constexpr bool kRepaintsOnGhostValue = true;
};

} // namespace Corvell::JuceCorvellLib
