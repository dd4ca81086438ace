#pragma once

#include "jucecorvelllib/src/widgets/sliders/SliderFeature.h"

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** Magnetic zones of the drag and the wheel.
    This is its least form: it takes its place in the compositions (construction, its
    parameter titles, its attribute entry point) and has no say yet in any composed
    operation. */
class WithMagnetism : public SliderFeature
{
public:
};

} // namespace Corvell::JuceCorvellLib
