#pragma once

#include "jucecorvelllib/src/Utils/LayoutPixels.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

/** The largest blur radius, in pixels, that a shadow or glow is drawn with. The toolkit's blur
    renders an image of the clip grown by the radius on every side and passes over each pixel
    2 x radius times, so an outsized radius from a skin would ask for gigabytes and minutes of
    work in one paint; past this radius a blur shows nothing more. */
inline constexpr int kMaxBlurRadius = 256;

/** A blur radius in whole pixels: truncated toward zero, NaN and negatives give 0, held at
    kMaxBlurRadius.
    @code
    juce::DropShadow(colour, BlurRadius(scale * radius), offset).drawForPath(g, path);
    @endcode */
inline int BlurRadius(double pixels) noexcept
{
    return std::clamp(Utils::LayoutPixels(pixels), 0, kMaxBlurRadius);
}

} // namespace Corvell::JuceCorvellLib
