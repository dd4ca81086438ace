#pragma once

namespace Corvell::JuceCorvellLib
{

/** The largest blur radius a shadow is drawn with, in pixels: the blur's image grows with the
    square of the radius, and any wider shadow is a flat wash anyway. */
inline constexpr int kMaxShadowRadius = 1024;

/** A scaled shadow radius from XML in whole pixels, truncated; NaN gives 0, and it stops at
    kMaxShadowRadius. */
int DrawnShadowRadius(double scaledRadius) noexcept;

} // namespace Corvell::JuceCorvellLib
