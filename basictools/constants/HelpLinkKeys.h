#pragma once

#include <string_view>

namespace Corvell::JuceCorvellLib
{

/** Keys, in the instrument's information record (JSON), of the web addresses that the
    "Help" menu's "User Manual" and "FAQ" entries open. */
inline constexpr std::string_view ResourcesUrlKey = "ResourcesUrl";
inline constexpr std::string_view FaqUrlKey = "FAQUrl";

/** The bundle's folder of help pages, below the resources folder: the only local pages a link
    opens. */
inline constexpr std::string_view HelpFolder = "help";

/** The pages those entries open, shipped there (relative to the resources folder). */
inline constexpr std::string_view UserManualPage = "help/user-manual.html";
inline constexpr std::string_view FaqPage = "help/faq.html";

} // namespace Corvell::JuceCorvellLib
