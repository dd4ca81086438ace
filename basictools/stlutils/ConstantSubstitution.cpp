#include "basictools/stlutils/ConstantSubstitution.h"

#include "basictools/stlutils/CException.h"
#include "basictools/stlutils/utils.h"

namespace Corvell
{

namespace
{

// Fixed lines keep the reports of these two failures stable; tools match them.
constexpr int kBracketsMismatchLine = 1051;
constexpr int kConstantNotFoundLine = 1062;

constexpr std::string_view kReferenceStart = "${";

} // namespace

std::size_t ReplaceConstantReference(std::string& working, std::size_t openBrace, std::size_t firstDelimiter,
                                     std::string_view attribute, const TextConstants& constants)
{
    // The reference must sit inside the working text, with its "$" just before the brace.
    const bool validReference = openBrace > 0 && openBrace < working.size() && working[openBrace - 1] == '$';
    std::size_t delimiter = firstDelimiter;
    for (;;)
    {
        if (! validReference || delimiter == std::string::npos || delimiter >= working.size() || delimiter <= openBrace)
            throw CException("Brackets mismatch in string: " + std::string(attribute), __FILE__, kBracketsMismatchLine);

        if (working[delimiter] == '}')
        {
            const std::string_view name(working.data() + openBrace + 1, delimiter - openBrace - 1);
            const auto found = constants.find(name);
            if (found == constants.end())
                throw CException("In string \"" + std::string(attribute) + "\", constant not found: " + std::string(name),
                                 __FILE__, kConstantNotFoundLine);
            const std::size_t referenceStart = openBrace - 1;
            working.replace(referenceStart, delimiter + 1 - referenceStart, found->second);
            return referenceStart + found->second.size();
        }

        const std::size_t nestedEnd = NextReferenceDelimiter(working, delimiter + 1);
        const std::size_t resume = ReplaceConstantReference(working, delimiter, nestedEnd, attribute, constants);
        delimiter = NextReferenceDelimiter(working, resume);
    }
}

std::string ReplaceConstantsInAttribute(std::string_view attribute, const TextConstants& constants)
{
    std::size_t reference = attribute.find(kReferenceStart);
    if (reference == std::string_view::npos)
        return std::string(attribute);

    std::string working;
    working.reserve(attribute.size() * 2);
    working.assign(attribute);

    while (reference != std::string::npos)
    {
        const std::size_t openBrace = reference + 1;
        const std::size_t end = NextReferenceDelimiter(working, openBrace + 1);
        const std::size_t resume = ReplaceConstantReference(working, openBrace, end, attribute, constants);
        reference = working.find(kReferenceStart, resume);
    }
    return working;
}

std::string ReplaceConstantNamesInAttribute(std::string_view attribute, const TextConstants& constants)
{
    if (const auto whole = constants.find(attribute); whole != constants.end())
        return whole->second;

    std::string text(attribute);
    bool replaced = false;
    for (const auto& [name, value] : constants)
    {
        // An empty name matches everywhere and would never finish.
        if (name.empty())
            continue;
        replaced = ReplaceAll(text, name, value) || replaced;
    }

    if (replaced)
        if (const auto whole = constants.find(text); whole != constants.end())
            return whole->second;
    return text;
}

} // namespace Corvell
