#pragma once

#include "jucecorvelllib/src/widgets/sliders/SliderFeature.h"

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** The fader cursor drawn over the view, with its own drag sensitivity, hit test and tooltip
    anchor.
    This is its least form: it takes its place in the compositions (construction, its
    parameter titles, its attribute entry point) and has no say yet in any composed
    operation. */
class WithFader : public SliderFeature
{
public:
    /** Adds its attribute entries to a composition's table. */
    static void DescribeAttributes(DeclarativeUI::AttributesTable& table);
};

} // namespace Corvell::JuceCorvellLib
