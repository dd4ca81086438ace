#pragma once

#include <cstdint>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** What the flex container reads of each item ("flex", "flex-order", margins, limits). */
struct FlexItemAttributes
{
    std::int32_t mAlignSelf = 0;
    std::int32_t mFlexOrder = 0;
    std::int32_t mFlex = -1;
    std::int32_t mMinWidth = 0;
    std::int32_t mMaxWidth = -1;
    std::int32_t mMinHeight = 0;
    std::int32_t mMaxHeight = -1;
    std::int32_t mMarginLeft = -1;
    std::int32_t mMarginRight = -1;
    std::int32_t mMarginTop = -1;
    std::int32_t mMarginBottom = -1;
    bool mForceScaleResize = true;
};

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
