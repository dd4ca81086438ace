#pragma once

#include <type_traits>

namespace Corvell::JuceCorvellLib
{

/** One breakpoint as a function editor stores it: its normalised position (0 to 1, y upwards)
    and the shape of the segment that starts there (0 to 1, 0.5 straight). Twelve bytes, in
    this order, in the stored record. */
struct FunctionPointData
{
    float x = 0.0f;
    float y = 0.0f;
    float curve = 0.5f;
};

static_assert(sizeof(FunctionPointData) == 12 && std::is_standard_layout_v<FunctionPointData>,
              "the stored record is three packed floats per point");

} // namespace Corvell::JuceCorvellLib
