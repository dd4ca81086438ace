#pragma once

#include <string_view>

namespace Corvell::JuceCorvellLib
{

/** Keys, in the instrument's information record (JSON), of the web addresses that the
    "Help" menu's "User Manual" and "FAQ" entries open. */
inline constexpr std::string_view ResourcesUrlKey = "ResourcesUrl";
inline constexpr std::string_view FaqUrlKey = "FAQUrl";

} // namespace Corvell::JuceCorvellLib
