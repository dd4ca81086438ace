#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Corvell::JuceCorvellLib::Utils
{

/** The largest size or offset, in pixels, that XML values may give a layout: far above any
    screen and any list's full height, and small enough that a thousand rows of it still add up
    inside int. */
inline constexpr int kMaxLayoutPixels = 1 << 20;

/** A layout length from XML values (usually a size times the view's scale) in whole pixels:
    truncated toward zero, NaN gives 0, and held within ±kMaxLayoutPixels, so an outsized or
    infinite value lays out as a large row instead of a wrapped negative one.
    @code
    const int rowHeight = Utils::LayoutPixels(scale * mItemHeight);
    @endcode */
inline int LayoutPixels(double value) noexcept
{
    if (std::isnan(value))
        return 0;
    if (value >= kMaxLayoutPixels)
        return kMaxLayoutPixels;
    if (value <= -kMaxLayoutPixels)
        return -kMaxLayoutPixels;
    return static_cast<int>(value);
}

/** The farthest position a long layout may place a component at: far enough from the int
    limits that the position plus any layout length (the toolkit adds them for the right and
    bottom edges) is still an int. */
inline constexpr int kMaxLayoutPosition = std::numeric_limits<int>::max() - kMaxLayoutPixels;

/** A position from XML values or from fractions of a size, in whole pixels: truncated toward
    zero, NaN gives 0, and held within ±kMaxLayoutPosition. */
inline int LayoutPosition(double value) noexcept
{
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(value, static_cast<double>(-kMaxLayoutPosition),
                                       static_cast<double>(kMaxLayoutPosition)));
}

/** A position or size summed in 64 bits (row offsets of long lists) held within
    ±kMaxLayoutPosition. */
inline int ClampLayoutToInt(std::int64_t value) noexcept
{
    return static_cast<int>(std::clamp<std::int64_t>(value, -kMaxLayoutPosition, kMaxLayoutPosition));
}

} // namespace Corvell::JuceCorvellLib::Utils
