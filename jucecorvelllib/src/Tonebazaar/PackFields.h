#pragma once

/** The text forms in which the store tables keep a pack's date, parents and hash, and the one
    way a pack name becomes a file or folder name under a root.
    @code
    const std::string text = EncodeIssuedOn(pack.issued_on);      // "2024-03-07"
    const auto file = PackPathUnderRoot(presetsRoot, pack.name, ".json");
    if (file && std::filesystem::exists(*file)) ...
    @endcode
*/

#include "jucecorvelllib/src/Tonebazaar/PurchasablePackInfo.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** Extended ISO form "YYYY-MM-DD"; "not-a-date-time", "-infinity" or "+infinity" for the
    special dates. */
std::string EncodeIssuedOn(const boost::gregorian::date& date);

/** Year, month, day separated by any of ",-. /"; the month a number or an English month name
    (full or three letters, any case). Nothing for anything else, a year outside 1400..9999 or a
    day the month does not have. */
std::optional<boost::gregorian::date> DecodeIssuedOn(std::string_view text);

/** "id,name" per entry, joined by ";"; a ";" or "," inside a name is written as a space. */
std::string EncodeParents(const std::vector<PackParent>& parents);

/** The inverse of EncodeParents: empty parts skipped, an entry without "," is an id with an
    empty name, the id is the leading decimal number; sorted by name. */
std::vector<PackParent> DecodeParents(std::string_view text);

/** The leading decimal number of `text` (an optional "-" first); 0 when there is none or it
    does not fit. */
std::int64_t LeadingInteger(std::string_view text) noexcept;

/** Whether a pack name can become one file or folder name. */
bool IsValidPackName(std::string_view name);

/** root / (name + suffix) when the name is one valid path component and the result stays
    inside the root; nothing otherwise. The file system is read only to resolve links. */
std::optional<std::filesystem::path> PackPathUnderRoot(const std::filesystem::path& root, std::string_view name,
                                                       std::string_view suffix = {});

} // namespace Corvell::JuceCorvellLib
