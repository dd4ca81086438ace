#pragma once

#include <array>
#include <string_view>

namespace xml_tools
{

/** The spellings that may follow an attribute name in raw XML text, tried in this order
    when an attribute is searched for without parsing. */
inline constexpr std::array<std::string_view, 4> XmlValueIntroducers { "=\"", "= \"", " =\"", " = \"" };

/** Opens and closes an attribute value in raw XML text. */
inline constexpr std::string_view XmlValueDelimiter = "\"";

} // namespace xml_tools
