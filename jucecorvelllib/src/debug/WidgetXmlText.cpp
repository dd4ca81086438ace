#include "jucecorvelllib/src/debug/WidgetXmlText.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace Corvell::JuceCorvellLib::Debug
{

namespace
{
// Where the name's value opens: the index of the opening quote, npos when absent.
std::size_t FindAttributeValue(std::string_view text, std::string_view attribute, std::size_t& nameAt)
{
    for (const std::string_view separator : { "=\"", "= \"", " =\"", " = \"" })
    {
        const std::string needle = std::string(attribute) + std::string(separator);
        const std::size_t found = text.find(needle);
        if (found != std::string_view::npos)
        {
            nameAt = found;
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
    std::string value(text.substr(quote + 1, close == std::string_view::npos ? std::string_view::npos : close - quote - 1));
    if (cutAtColon)
        value = value.substr(0, value.find(':'));
    return value;
}

std::string ReplaceConstantsInText(std::string_view text, const NumericConstantsHash& constants,
                                   const std::set<std::string, std::less<>>& excluded)
{
    std::vector<std::pair<std::string_view, double>> ordered;
    for (const auto& [name, value] : constants)
        if (!name.empty() && excluded.count(name) == 0)
            ordered.emplace_back(name, value);
    std::sort(ordered.begin(), ordered.end());
    std::string result(text);
    for (const auto& [name, value] : ordered)
    {
        std::ostringstream printed;
        printed << value;
        const std::string replacement = printed.str();
        for (std::size_t at = result.find(name); at != std::string::npos; at = result.find(name, at))
        {
            result.replace(at, name.size(), replacement);
            at += replacement.size();
        }
    }
    return result;
}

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
        attributes.erase(nameAt, close == std::string::npos ? std::string::npos : close - nameAt + 1);
    }
    const std::size_t end = attributes.find("/>");
    if (end != std::string::npos)
        attributes.erase(end, 2);
    return attributes;
}

} // namespace Corvell::JuceCorvellLib::Debug
