#pragma once

#include "jucecorvelllib/src/widgets/sliders/SliderFeature.h"

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** A colour that follows the shown parameter's value.
    This is its least form: it takes its place in the compositions (construction, its
    parameter titles, its attribute entry point) and has no say yet in any composed
    operation. */
class WithVaryingColor : public SliderFeature
{
public:
    /** Adds its attribute entries to a composition's table. */
    static void DescribeAttributes(DeclarativeUI::AttributesTable& table);
};

} // namespace Corvell::JuceCorvellLib
