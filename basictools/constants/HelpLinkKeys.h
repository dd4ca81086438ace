#pragma once

#include <string_view>

namespace Corvell::JuceCorvellLib
{

/** Keys, in the instrument's information record (JSON), of the web addresses that the
    "Help" menu's "User Manual" and "FAQ" entries open. */
inline constexpr std::string_view ResourcesUrlKey = "ResourcesUrl";
inline constexpr std::string_view FaqUrlKey = "FAQUrl";

/** The pages those entries open, shipped with the resources (found in the resource folders). */
inline constexpr std::string_view UserManualPage = "help/user-manual.html";
inline constexpr std::string_view FaqPage = "help/faq.html";

} // namespace Corvell::JuceCorvellLib
