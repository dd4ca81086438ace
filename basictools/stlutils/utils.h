#pragma once

/** Small string helpers shared by the whole system: replacing, splitting and joining,
    ${name} expansion, natural-order comparison, number and hex conversions, random
    identifiers and a few path helpers.

    All of them are plain functions on UTF-8 byte strings; none keeps state, locks or logs.
    Failures are reported by the exceptions documented on each function.
*/

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell
{

/** Names to values for ReplaceVariables, looked up by string view without a copy. */
using StringVariables = std::map<std::string, std::string, std::less<>>;

/** A pointer just after the last character of `path` that is one of `separators`, or `path`
    itself when there is none (or when `path` is null).
    @code
    StripPathToFileName("/src/log/CLog.cpp", "/\\");   // "CLog.cpp"
    @endcode
*/
constexpr const char* StripPathToFileName(const char* path, std::string_view separators) noexcept
{
    if (path == nullptr)
        return path;
    const char* fileName = path;
    for (const char* c = path; *c != '\0'; ++c)
        if (separators.find(*c) != std::string_view::npos)
            fileName = c + 1;
    return fileName;
}

/** Replaces every occurrence of `search` in `text` by `replacement`, left to right; an inserted
    replacement is never searched again. True when at least one replacement happened.
    An empty `search` replaces nothing. */
bool ReplaceAll(std::string& text, std::string_view search, std::string_view replacement);

/** ReplaceAll on a copy; returns the new text. */
std::string ReplaceAllCopy(std::string text, std::string_view search, std::string_view replacement);

/** Appends the tokens of `text` to `tokens`.

    With `wholeSeparator` false, tokens are the maximal runs of characters not in the set
    `separators`: no empty tokens, and an empty set gives the whole text as one token.
    With `wholeSeparator` true, `separators` is one separator string: one leading separator is
    skipped, then every piece between separators is a token, empty pieces included, and the
    piece after the last separator is always a token (",a,,b," on "," gives a, "", b, "").
*/
void SplitString(std::string_view text, std::vector<std::string>& tokens, std::string_view separators,
                 bool wholeSeparator = false);

/** The first form of SplitString, appending views into the caller's text (which must outlive
    them) instead of copies. */
void SplitString(std::string_view text, std::vector<std::string_view>& views, std::string_view separators);

namespace stlutils
{

/** The elements of [first, end) joined by `separator`; an empty range gives "".
    Throws std::invalid_argument when `end` lies before `first` (random-access ranges). */
template <typename Iterator>
std::string join(std::string separator, Iterator first, Iterator end)
{
    if constexpr (std::random_access_iterator<Iterator>)
        if (end < first)
            throw std::invalid_argument("stlutils::join : end must be reachable from begin");

    if (first == end)
        return {};

    std::size_t total = 0;
    std::size_t count = 0;
    for (auto it = first; it != end; ++it, ++count)
        total += std::string_view(*it).size();

    std::string result;
    result.reserve(total + separator.size() * (count - 1));
    result.append(std::string_view(*first));
    for (auto it = std::next(first); it != end; ++it)
    {
        result.append(separator);
        result.append(std::string_view(*it));
    }
    return result;
}

} // namespace stlutils

/** Expands ${name} references from `variables`; references may nest (${a${b}} expands ${b}
    first). Unknown names keep their reference text; inserted values are not scanned again.
    Throws CException "Brackets mismatch in string: " + text when a reference is not closed.
    @code
    ReplaceVariables("v${a}w", {{"a", "1"}});   // "v1w"
    @endcode
*/
std::string ReplaceVariables(std::string_view text, const StringVariables& variables);

/** The first "}" or the "{" of the first "${" at or after `from` in a text with ${name}
    references; npos when neither follows. */
std::size_t NextReferenceDelimiter(const std::string& text, std::size_t from) noexcept;

/** Replaces every occurrence of each name of `values` (in the map's order, skipping the names
    in `excluded` and empty names) by its value written with default stream formatting
    (six significant digits). Works with ordered and hash maps from name to number. */
template <typename NumericMap>
std::string ReplaceNamesByValues(std::string text, const NumericMap& values, const std::vector<std::string>& excluded)
{
    for (const auto& [name, value] : values)
    {
        if (name.empty())
            continue;
        bool isExcluded = false;
        for (const auto& excludedName : excluded)
            isExcluded = isExcluded || excludedName == name;
        if (isExcluded)
            continue;
        std::ostringstream valueText;
        valueText << value;
        ReplaceAll(text, name, valueText.str());
    }
    return text;
}

/** Finds, in ascending order, the first name of `names` that contains `name` or is contained
    in it; stores it in `found` (cleared first) and returns true. False when none overlaps. */
template <typename NameSet>
bool FindOverlappingName(const std::string& name, const NameSet& names, std::string& found)
{
    found.clear();
    for (const auto& candidate : names)
    {
        const std::string_view other(candidate);
        if (other.find(name) != std::string_view::npos || std::string_view(name).find(other) != std::string_view::npos)
        {
            found = other;
            return true;
        }
    }
    return false;
}

/** Natural order: runs of digits that start where the strings first differ compare by their
    number (file9 before file12), whatever their length; other characters compare as signed
    bytes; a string that is a prefix of the other sorts first. */
bool NaturalLess(std::string_view first, std::string_view second) noexcept;

/** True when the whole text reads as a single-precision float ("1.5", "-3", "1e5", ".5");
    false for "", " 1", "1.5x", "inf" and values out of float range. */
bool IsFloatString(const std::string& text);

/** The bytes written as pairs of hex digits ("0aFF" gives 10 and 255). Odd length gives an
    empty result; a pair not starting with a hex digit gives 0, a pair with one leading hex
    digit gives that digit's value. */
std::string HexToBytes(const std::string& hexText);

/** Appends the decimal text of `number` (no sign, no padding) and returns `text`. */
std::string& AppendNumberText(std::string& text, std::uint64_t number);
std::string& AppendNumberText(std::string& text, std::uint32_t number);

/** Replaces every "%" of `pattern` by a random lower-case hex digit
    ("%%%%-%%%%" gives, for instance, "3fa0-91c2"). */
std::string FillRandomHex(std::string pattern);

/** Upper-cases the drive letter of a path such as "c:\x" or "c:/x", so that paths compare
    equal whatever its case; other paths are unchanged. */
void UpperCaseDriveLetter(std::string& path);

} // namespace Corvell
