#pragma once

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** What a small curve view reads from its element (CurveSmallView::GetCurveSmallViewAttribute):
    the colour it draws the curve in.
    @code
    <curve-small-view color="ff40c0ff"/>   // mColourText "ff40c0ff", mColour 0xff40c0ff
    @endcode */
struct CurveSmallViewAttributes
{
    /** The "color" attribute as written; empty when absent. */
    std::string mColourText;
    std::uint32_t mColour = 0xFFFFFFFFu;
};

} // namespace Corvell::JuceCorvellLib
