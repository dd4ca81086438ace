/*
 * Edits widget XML as plain text, without parsing it: reads an attribute's value, replaces named
 * constants by numbers, and strips a style element down to its attributes. The attribute lookup
 * and the style stripping share one helper that finds a name followed by an opening quote. The
 * functions keep no state and return new strings, so the input is never changed.
 */
#include "jucecorvelllib/src/debug/WidgetXmlText.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <vector>

namespace Corvell::JuceCorvellLib::Debug
{

namespace
{
// Where the name's value opens: the index of the opening quote, npos when absent.
std::size_t FindAttributeValue(std::string_view text, std::string_view attribute, std::size_t& nameAt)
{
    // The spellings are tried one after the other over the whole text, so a match of an earlier
    // spelling wins even if a later spelling occurs further forward. nameAt is written only on
    // success.
    for (const std::string_view separator : { "=\"", "= \"", " =\"", " = \"" })
    {
        const std::string needle = std::string(attribute) + std::string(separator);
        const std::size_t found = text.find(needle);
        if (found != std::string_view::npos)
        {
            nameAt = found;
            // The needle ends with the quote, so its last character is the position wanted: for
            // w="20" at index 0 the result is 2.
            return found + needle.size() - 1;
        }
    }
    return std::string_view::npos;
}
} // namespace

std::string GetAttributeValueFromText(std::string_view text, std::string_view attribute, bool cutAtColon)
{
    std::size_t nameAt = 0;
    const std::size_t quote = FindAttributeValue(text, attribute, nameAt);
    if (quote == std::string_view::npos)
        return {};
    const std::size_t close = text.find('"', quote + 1);
    // Without a closing quote the value runs to the end of the text.
    std::string value(text.substr(quote + 1, close == std::string_view::npos ? std::string_view::npos : close - quote - 1));
    // "a:b" becomes "a"; a value without a colon stays whole, as substr() takes npos as "to the
    // end".
    if (cutAtColon)
        value = value.substr(0, value.find(':'));
    return value;
}

std::string ReplaceConstantsInText(std::string_view text, const NumericConstantsHash& constants,
                                   const std::set<std::string, std::less<>>& excluded)
{
    // Whole names only, in one pass over the text: "M" must not eat into "MARGIN", and a
    // printed value is never searched again. Longer names are tried first at each place.
    std::vector<std::pair<std::string_view, std::string>> ordered;
    // The views in the list point into the names held by constants, which outlives the list.
    for (const auto& [name, value] : constants)
        if (!name.empty() && excluded.count(name) == 0)
        {
            std::ostringstream printed;
            printed << value;
            ordered.emplace_back(name, printed.str());
        }
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        // The alphabetical tie-break makes the order independent of how the container iterates.
        return a.first.size() != b.first.size() ? a.first.size() > b.first.size() : a.first < b.first;
    });
    // The cast matters: isalnum() is undefined for negative char values, which bytes outside ASCII
    // can be.
    const auto isNameCharacter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; };
    std::string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size())
    {
        // Looks at the source text, not at the result, so a number just inserted does not affect
        // the next match. With M = 2 and MARGIN = 5, "M+MARGIN" gives "2+5" and "MM" stays as it
        // is.
        const bool startsHere = i == 0 || !isNameCharacter(text[i - 1]);
        const auto whole = std::find_if(ordered.begin(), ordered.end(), [&](const auto& entry) {
            const std::size_t end = i + entry.first.size();
            // Near the end substr() is cut short and the comparison fails, so text[end] is read
            // only for an index inside the text.
            return startsHere && text.substr(i, entry.first.size()) == entry.first
                && (end == text.size() || !isNameCharacter(text[end]));
        });
        if (whole != ordered.end())
        {
            result += whole->second;
            i += whole->first.size();
        }
        else
            result += text[i++];
    }
    return result;
}

// For <predefined-style title="s" w="20"/> the result is w="20" with the blank before it kept, so
// the text can be joined to other attributes.
std::string GetStyleAttributesText(std::string_view styleText)
{
    // Past "<predefined-style " — the element name ends at the first blank; a text without
    // one has no attributes.
    const std::size_t blank = styleText.find_first_of(" \t\r\n");
    if (blank == std::string_view::npos)
        return {};
    std::string attributes(styleText.substr(blank + 1));
    std::size_t nameAt = 0;
    const std::size_t quote = FindAttributeValue(attributes, "title", nameAt);
    if (quote != std::string::npos)
    {
        const std::size_t close = attributes.find('"', quote + 1);
        // Erases from the name through the closing quote: for title="s" at index 0 the quote is at
        // 8, so 9 characters go. Without a closing quote everything from the name on is dropped.
        attributes.erase(nameAt, close == std::string::npos ? std::string::npos : close - nameAt + 1);
    }
    const std::size_t end = attributes.find("/>");
    if (end != std::string::npos)
        attributes.erase(end, 2);
    return attributes;
}

} // namespace Corvell::JuceCorvellLib::Debug
