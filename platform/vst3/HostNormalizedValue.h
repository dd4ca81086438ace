#pragma once

#include "pluginterfaces/vst/ivsteditcontroller.h"

namespace Steinberg::Vst
{

/** A normalized value as a host may see it: VST2 and VST3 hosts take [0, 1] only.

    Values outside are clamped and a value that is not a number gives 0, so the controller's
    "no value" mark −1 (a MIDI controller helper that was never moved) reads 0.
    @code
    return ToHostNormalized(parameter.GetValue().GetFloat());
    @endcode
*/
constexpr double ToHostNormalized(double value) noexcept
{
    // Written so that NaN fails the first test.
    return value >= 0.0 ? (value <= 1.0 ? value : 1.0) : 0.0;
}

/** The parameter-info flags VST3 defines; every other bit is reserved, and our own markers
    (MIDI controller helper, meter value) stay out of what hosts read. */
constexpr int32 kHostParameterFlags = ParameterInfo::kCanAutomate | ParameterInfo::kIsReadOnly
                                      | ParameterInfo::kIsWrapAround | ParameterInfo::kIsList
                                      | ParameterInfo::kIsHidden | ParameterInfo::kIsProgramChange
                                      | ParameterInfo::kIsBypass;

} // namespace Steinberg::Vst
