#pragma once

#include "jucecorvelllib/src/widgets/sliders/SliderFeature.h"

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** Drag steps snapped to a number of plain-value steps.
    This is its least form: it takes its place in the compositions (construction, its
    parameter titles, its attribute entry point) and has no say yet in any composed
    operation. */
class WithDiscretization : public SliderFeature
{
public:
    /** Adds its attribute entries to a composition's table. */
    static void DescribeAttributes(DeclarativeUI::AttributesTable& table);
};

} // namespace Corvell::JuceCorvellLib
