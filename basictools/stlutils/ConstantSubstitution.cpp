#include "basictools/stlutils/ConstantSubstitution.h"

#include "basictools/stlutils/CException.h"
#include "basictools/stlutils/utils.h"

#include <vector>

namespace Corvell
{

namespace
{

// Fixed lines keep the reports of these two failures stable; tools match them.
constexpr int kBracketsMismatchLine = 1051;
constexpr int kConstantNotFoundLine = 1062;

constexpr std::string_view kReferenceStart = "${";

// Constants may be defined through other constants, so each definition can double the text
// of the last one; a crafted file must not grow an attribute without end.
constexpr std::size_t kMaxSubstitutedLength = std::size_t { 1 } << 20;

[[noreturn]] void ThrowBracketsMismatch(std::string_view attribute)
{
    throw CException("Brackets mismatch in string: " + std::string(attribute), __FILE__, kBracketsMismatchLine);
}

[[noreturn]] void ThrowTooLong(std::string_view attribute)
{
    throw CException("Substituted text too long in string: " + std::string(attribute), __FILE__, __LINE__);
}

std::size_t CountOccurrences(std::string_view text, std::string_view name) noexcept
{
    std::size_t count = 0;
    for (std::size_t at = text.find(name); at != std::string_view::npos; at = text.find(name, at + name.size()))
        ++count;
    return count;
}

/** Reads the reference whose "{" is at `openBrace` in `text` and gives the named constant's
    text; `end` is set just past its "}". Nested references are read first and their texts
    become part of the enclosing name. The names are gathered at the end of `name` (restored on
    return) and the open references are kept on a stack of their own, so that neither the depth
    of the nesting nor the length of the text costs more than one reading of it. */
const std::string& ResolveReference(const std::string& text, std::size_t openBrace, std::size_t delimiter,
                                    std::string_view attribute, const TextConstants& constants, std::string& name,
                                    std::size_t& end)
{
    std::vector<std::size_t> nameStarts { name.size() };
    std::size_t from = openBrace + 1;
    for (;;)
    {
        if (delimiter == std::string::npos || delimiter >= text.size() || delimiter < from)
            ThrowBracketsMismatch(attribute);

        if (text[delimiter] == '}')
        {
            name.append(text, from, delimiter - from);
            const std::size_t nameStart = nameStarts.back();
            const auto found = constants.find(std::string_view(name).substr(nameStart));
            if (found == constants.end())
                throw CException("In string \"" + std::string(attribute)
                                     + "\", constant not found: " + name.substr(nameStart),
                                 __FILE__, kConstantNotFoundLine);
            name.resize(nameStart);
            nameStarts.pop_back();
            from = delimiter + 1;
            if (nameStarts.empty())
            {
                end = from;
                return found->second;
            }
            name += found->second;
            if (name.size() > kMaxSubstitutedLength)
                ThrowTooLong(attribute);
        }
        else
        {
            // A nested "${": its "$" ends the plain part of the enclosing name.
            if (delimiter == from || text[delimiter] != '{' || text[delimiter - 1] != '$')
                ThrowBracketsMismatch(attribute);
            name.append(text, from, delimiter - 1 - from);
            nameStarts.push_back(name.size());
            from = delimiter + 1;
        }
        delimiter = NextReferenceDelimiter(text, from);
    }
}

// One past the last "}" of the reference that starts at `start`, its nested references
// included, or the end of the text when it is not closed. Inserted texts are never searched,
// so a reference spans the same balanced text as it is read.
std::size_t ReferenceEnd(std::string_view text, std::size_t start) noexcept
{
    std::size_t open = 0;
    for (std::size_t i = start; i < text.size(); ++i)
    {
        if (text[i] == '$' && i + 1 < text.size() && text[i + 1] == '{')
        {
            ++open;
            ++i;
        }
        else if (text[i] == '}' && --open == 0)
            return i + 1;
    }
    return text.size();
}

} // namespace

std::size_t ReplaceConstantReference(std::string& working, std::size_t openBrace, std::size_t firstDelimiter,
                                     std::string_view attribute, const TextConstants& constants)
{
    // The reference must sit inside the working text, with its "$" just before the brace.
    if (openBrace == 0 || openBrace >= working.size() || working[openBrace - 1] != '$')
        ThrowBracketsMismatch(attribute);
    std::string name;
    std::size_t end = 0;
    const std::string& value = ResolveReference(working, openBrace, firstDelimiter, attribute, constants, name, end);
    const std::size_t referenceStart = openBrace - 1;
    working.replace(referenceStart, end - referenceStart, value);
    return referenceStart + value.size();
}

std::string ReplaceConstantsInAttribute(std::string_view attribute, const TextConstants& constants)
{
    std::size_t reference = attribute.find(kReferenceStart);
    if (reference == std::string_view::npos)
        return std::string(attribute);

    // Each reference is replaced in a copy of its own text, which is then appended, so that an
    // attribute with many references is not moved once per reference.
    std::string result;
    result.reserve(attribute.size() * 2);
    std::string working;
    std::size_t copied = 0;
    while (reference != std::string_view::npos)
    {
        result.append(attribute.substr(copied, reference - copied));
        copied = ReferenceEnd(attribute, reference);
        working.assign(attribute.substr(reference, copied - reference));
        ReplaceConstantReference(working, 1, NextReferenceDelimiter(working, 2), attribute, constants);
        result += working;
        if (result.size() > kMaxSubstitutedLength)
            ThrowTooLong(attribute);
        reference = attribute.find(kReferenceStart, copied);
    }
    result.append(attribute.substr(copied));
    return result;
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
        if (value.size() > name.size()
            && text.size() + (value.size() - name.size()) * CountOccurrences(text, name) > kMaxSubstitutedLength)
            ThrowTooLong(attribute);
        replaced = ReplaceAll(text, name, value) || replaced;
    }

    if (replaced)
        if (const auto whole = constants.find(text); whole != constants.end())
            return whole->second;
    return text;
}

} // namespace Corvell
