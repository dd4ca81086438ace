#pragma once

#include "jucecorvelllib/src/Utils/BasicShared.h"

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
}

/** What a small curve view reads from its element: the colour it draws the curve in.
    @code
    <curve-small-view color="ff40c0ff"/>   // mColourText "ff40c0ff", mColour 0xff40c0ff
    @endcode */
struct CurveSmallViewAttributes
{
    /** The "color" attribute as written; empty when absent. */
    std::string mColourText;
    std::uint32_t mColour = 0xFFFFFFFFu;

    /** Reads "color" from the element or its predefined style; opaque white without one. */
    static CurveSmallViewAttributes Read(const XmlNode& element, DeclarativeUI::SShared& shared);
};

} // namespace Corvell::JuceCorvellLib
