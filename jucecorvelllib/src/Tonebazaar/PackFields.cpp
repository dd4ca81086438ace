/*
 * Turns a pack's date and parent list into single text fields and back, and builds file paths from
 * pack names. Both decoders accept looser text than the encoders write and cut it with the same
 * splitter, which drops empty parts. Malformed text is an ordinary result here: a bad date gives
 * nothing, an unreadable parent id gives 0. A path is built only after the name has passed the
 * name check with and without its suffix, and is returned only when its resolved form lies below
 * the root.
 */
#include "jucecorvelllib/src/Tonebazaar/PackFields.h"

#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/PresetBrowser/NameRules.h"

#include <boost/date_time/gregorian/formatters.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace
{
// MonthOf takes index + 1 as the month number and the first three letters as the short form, so
// the entries must stay lower-case and in calendar order.
constexpr std::array<std::string_view, 12> kMonthNames = { "january", "february", "march",     "april",
                                                           "may",     "june",     "july",      "august",
                                                           "september", "october", "november", "december" };

// Changes ASCII letters only, so the result does not depend on the locale and UTF-8 bytes pass
// through unchanged.
std::string Lowered(std::string_view text)
{
    std::string lowered(text);
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lowered;
}

std::optional<int> WholeNumber(std::string_view text)
{
    // Nine digits fit an int, so the conversion cannot overflow. The end test further down refuses
    // trailing text such as "7th".
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<int> MonthOf(std::string_view text)
{
    // A number is returned without a range check: "13" gives 13, and DecodeIssuedOn refuses it.
    if (const auto number = WholeNumber(text))
        return number;
    const std::string lowered = Lowered(text);
    for (size_t i = 0; i < kMonthNames.size(); ++i)
        if (lowered == kMonthNames[i] || (lowered.size() == 3 && kMonthNames[i].substr(0, 3) == lowered))
            return static_cast<int>(i + 1);
    return std::nullopt;
}

// The parts are views into `text` and must not outlive it. "12,,Bundle" split at "," gives "12"
// and "Bundle".
std::vector<std::string_view> SplitSkippingEmpty(std::string_view text, std::string_view separators)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= text.size())
    {
        const size_t end = std::min(text.find_first_of(separators, start), text.size());
        if (end > start)
            parts.push_back(text.substr(start, end - start));
        // After the last part `end` is text.size(), so this step passes the end and stops the
        // loop.
        start = end + 1;
    }
    return parts;
}
} // namespace

// A special date does not survive the round trip: "not-a-date-time" splits into four parts, so
// DecodeIssuedOn gives nothing for it.
std::string EncodeIssuedOn(const boost::gregorian::date& date)
{
    return boost::gregorian::to_iso_extended_string(date);
}

std::optional<boost::gregorian::date> DecodeIssuedOn(std::string_view text)
{
    const auto parts = SplitSkippingEmpty(text, ",-. /");
    if (parts.size() != 3)
        return std::nullopt;
    const auto year = WholeNumber(parts[0]);
    const auto month = MonthOf(parts[1]);
    const auto day = WholeNumber(parts[2]);
    if (!year || !month || !day || *year < 1400 || *year > 9999 || *month < 1 || *month > 12 || *day < 1 || *day > 31)
        return std::nullopt;
    // Needs the month range checked above. 2023-02-29 stops here because that February ends on the
    // 28th; the date constructor below would throw for it.
    if (*day > boost::gregorian::gregorian_calendar::end_of_month_day(static_cast<unsigned short>(*year),
                                                                        static_cast<unsigned short>(*month)))
        return std::nullopt;
    return boost::gregorian::date(static_cast<unsigned short>(*year), static_cast<unsigned short>(*month),
                                  static_cast<unsigned short>(*day));
}

std::string EncodeParents(const std::vector<PackParent>& parents)
{
    std::string text;
    for (const auto& parent : parents)
    {
        if (!text.empty())
            text += ';';
        // The field has no escape: a separator inside a name would split it into a parent of
        // its own, or cut the name short, when it is read back.
        std::string name = parent.name;
        std::replace_if(name.begin(), name.end(), [](char c) { return c == ';' || c == ','; }, ' ');
        // The comma is written even when the name is empty; "12," reads back as id 12 with an
        // empty name.
        text += std::to_string(parent.id) + "," + name;
    }
    return text;
}

std::vector<PackParent> DecodeParents(std::string_view text)
{
    std::vector<PackParent> parents;
    for (const auto entry : SplitSkippingEmpty(text, ";"))
    {
        const auto fields = SplitSkippingEmpty(entry, ",");
        if (fields.empty())
            continue;
        PackParent parent;
        // Read as 64 bits so that an id too large for 32 is noticed before narrowing: 3000000000
        // becomes 0, and the entry is kept.
        const auto id = LeadingInteger(fields[0]);
        parent.id = id >= std::numeric_limits<std::int32_t>::min() && id <= std::numeric_limits<std::int32_t>::max()
                        ? static_cast<std::int32_t>(id)
                        : 0;
        if (fields.size() > 1)
            parent.name = std::string(fields[1]);
        parents.push_back(std::move(parent));
    }
    // Parents with equal names keep their order in the text.
    std::stable_sort(parents.begin(), parents.end(),
                     [](const PackParent& a, const PackParent& b) { return a.name < b.name; });
    return parents;
}

std::int64_t LeadingInteger(std::string_view text) noexcept
{
    // Counts the minus sign as well as the digits. For a lone "-" the conversion fails and the
    // result is 0; "12abc" stops after two characters and gives 12.
    size_t digits = 0;
    if (!text.empty() && text[0] == '-')
        digits = 1;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9')
        ++digits;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + digits, value);
    return error == std::errc() && end == text.data() + digits ? value : 0;
}

bool IsValidPackName(std::string_view name)
{
    return CheckNameValidity(name) == NameOk && IsValidPresetPathName(name);
}

std::optional<std::filesystem::path> PackPathUnderRoot(const std::filesystem::path& root, std::string_view name,
                                                       std::string_view suffix)
{
    if (!IsValidPackName(name) || root.empty() || !root.is_absolute())
        return std::nullopt;
    const std::string component = std::string(name) + std::string(suffix);
    // A suffix can turn a valid name into an invalid one, so the joined name is checked again.
    if (!IsValidPackName(component))
        return std::nullopt;
    const std::filesystem::path target = root / Utf8ToPath(component);
    // A link named like the pack could still lead elsewhere: compare the resolved forms.
    if (!IsPathInside(target, root) || WeaklyCanonical(target) == WeaklyCanonical(root))
        return std::nullopt;
    return target;
}

} // namespace Corvell::JuceCorvellLib
