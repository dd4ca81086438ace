#pragma once

/** The selected part as the reserved "MapControllerTab" parameter carries it.

    The part (0 live, 1 part 1, 2 part 2) is written in thirds of the normalised range and read
    back as the third the value falls in, so values written in halves (0.5 part 1, 1.0 part 2),
    as older states and hosts hold them, still read as the same part. Every reader and writer of
    the tab goes through these two functions: the mapping manager, the preset loads and the
    controller's part button.
    @code
    SetValue(origin, tabId, ParamValue(MapControllerTabValue(slot)));
    const int32_t slot = MapControllerTabSlot(ValueOf(tabId));
    @endcode
*/

#include <algorithm>
#include <cstdint>

namespace Corvell::WrapperLib
{

/** The part the tab value selects: the third of the range it falls in, clamped to 0..2. */
constexpr int32_t MapControllerTabSlot(float value) noexcept
{
    // NaN and negative values read as live; anything from 1 on as part 2.
    if (!(value > 0.0f))
        return 0;
    if (value >= 1.0f)
        return 2;
    return std::clamp(static_cast<int32_t>(value * 3.0f), 0, 2);
}

/** The tab value that selects `slot` (clamped to 0..2). */
constexpr float MapControllerTabValue(int32_t slot) noexcept
{
    return static_cast<float>(std::clamp(slot, 0, 2)) * 0.33333334f;
}

} // namespace Corvell::WrapperLib
