/*
 * Turns attribute text into numbers with the standard parsers and rewrites their exceptions as
 * errors that name the attribute.
 */
#include "jucecorvelllib/src/DeclarativeUI/AttributeNumbers.h"

#include "basictools/stlutils/CException.h"

#include <stdexcept>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

std::int32_t IntAttributeValue(std::string_view attribute, const std::string& text)
{
    try
    {
        return std::stoi(text);
    }
    catch (const std::logic_error&)
    {
        // Both std::invalid_argument ("abc") and std::out_of_range ("99999999999") derive from
        // std::logic_error, so text that overflows gives the same message as text without digits.
        CORVELL_THROW("Attribute (" + std::string(attribute) + ") must be an integer: " + text);
    }
}

float FloatAttributeValue(std::string_view attribute, const std::string& text)
{
    try
    {
        return std::stof(text);
    }
    catch (const std::logic_error&)
    {
        CORVELL_THROW("Attribute (" + std::string(attribute) + ") must be a number: " + text);
    }
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
