#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** The number an attribute's text gives, read as std::stoi or std::stof read it (leading blanks
    and trailing text allowed); a text that gives none throws the builder's CException
    "Attribute (name) must be an integer: text" (or "must be a number"), so a view reports it
    as any other XML error. */
std::int32_t IntAttributeValue(std::string_view attribute, const std::string& text);
float FloatAttributeValue(std::string_view attribute, const std::string& text);

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
