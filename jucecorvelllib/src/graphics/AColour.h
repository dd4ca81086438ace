#pragma once

#include "basictools/resources/CSingleton.h"
#include "jucecorvelllib/src/Utils/BasicShared.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace Corvell::JuceCorvellLib
{

/** Reading of the colour values of the GUI XML into 32-bit ARGB.

    A colour value is one of:
    - a colour constant of the holder ("panel-bg");
    - hexadecimal digits, optionally after "#" or "0x": RRGGBB (opaque) or AARRGGBB;
    - one of the toolkit's colour names ("white");
    - NAME/alpha: any of the above with its alpha replaced, alpha between 0 and 1
      (an expression over the numeric constants);
    - mix(colourA,colourB,amountOfB): the two colours blended, amountOfB between 0 and 1.
    @code
    std::uint32_t c = AColour::ParseColour(shared, "mix(#000000,white,0.5)");
    std::uint32_t menu = AColour::GetInstance()->GetColour("popupmenu-bg");
    @endcode
    The instance holds the named colours of the look-and-feel and the windows; it starts with
    the built-in defaults. GetInstance from any thread; the table on the GUI thread only.
*/
class AColour : public CSingleton<AColour>
{
public:
    AColour();

    /** The named colour; an unknown name logs "Colour " + name + " not found." and gives
        opaque red. */
    std::uint32_t GetColour(std::string_view name) const;
    /** Adds or replaces a named colour (the look-and-feel's colour section). */
    void SetColour(std::string_view name, std::uint32_t colour);

    /** Hexadecimal digits (with an optional "#" or "0x") or a toolkit colour name; false
        for anything else, leaving `colour` unchanged. */
    static bool ParseColourValue(std::string_view text, std::uint32_t& colour);

    /** A full colour expression with the holder's constants; malformed text fails with
        "Attribute color empty", "Attribute color malformed " + text, or
        name + " is not a valid color constant name.". */
    static std::uint32_t ParseColour(const BasicShared& holder, std::string_view text);

    /** ParseColour of the attribute's value; a null attribute fails. */
    static std::uint32_t ColourFromAttribute(const XmlAttribute* attribute, const BasicShared& holder);

private:
    std::map<std::string, std::uint32_t, std::less<>> mNamedColours;
};

} // namespace Corvell::JuceCorvellLib
