/*
 * Scans XML text once, without building a tree or recursing, to find how deep its elements nest.
 * Each "<" is classified by the characters after it: markup that holds no elements is skipped
 * whole, closing tags lower the depth and opening tags raise it. The scan stops at the first
 * element past the limit, whose position then becomes the location in the parse error.
 */
#include "basictools/xml_tools/XmlNesting.h"

#include "basictools/xml_tools/xml_tools.h"

#include <algorithm>

namespace xml_tools
{
namespace
{
// One past the first `terminator` at or after `from`; the end of the text when there is none.
std::size_t SkipPast(std::string_view text, std::size_t from, std::string_view terminator) noexcept
{
    const std::size_t found = text.find(terminator, from);
    return found == std::string_view::npos ? text.size() : found + terminator.size();
}
} // namespace

std::size_t MeasureElementDepth(std::string_view text, std::size_t limit, std::size_t* tooDeep) noexcept
{
    std::size_t depth = 0;
    std::size_t deepest = 0;
    std::size_t i = 0;
    while (i < text.size() && (i = text.find('<', i)) != std::string_view::npos)
    {
        const std::string_view rest = text.substr(i + 1);
        // The comment and CDATA tests must precede the plain "!" test, which would match both and
        // end them at the first ">" inside.
        if (rest.starts_with("!--"))
            i = SkipPast(text, i + 4, "-->");
        else if (rest.starts_with("![CDATA["))
            i = SkipPast(text, i + 9, "]]>");
        else if (rest.starts_with("?"))
            i = SkipPast(text, i + 2, "?>");
        else if (rest.starts_with("!"))
        {
            // A document type may hold a bracketed internal subset with markup of its own.
            int brackets = 0;
            // Inside an internal subset the bracket count is 1, so the ">" of a nested declaration
            // is passed over; the one after "]" ends the loop at count 0.
            for (i += 2; i < text.size() && !(text[i] == '>' && brackets <= 0); ++i)
                brackets += text[i] == '[' ? 1 : (text[i] == ']' ? -1 : 0);
            i = std::min(i + 1, text.size());
        }
        else if (rest.starts_with("/"))
        {
            // A stray closing tag must not lower the unsigned depth below zero, where it would
            // wrap to a huge value.
            if (depth > 0)
                --depth;
            i = SkipPast(text, i + 2, ">");
        }
        else
        {
            // An opening tag: its end lies outside quoted attribute values.
            const std::size_t open = i;
            char quote = 0;
            std::size_t end = i + 1;
            for (; end < text.size(); ++end)
            {
                const char c = text[end];
                if (quote != 0)
                    quote = c == quote ? 0 : quote;
                else if (c == '"' || c == '\'')
                    quote = c;
                else if (c == '>')
                    break;
            }
            const bool selfClosing = end < text.size() && text[end - 1] == '/';
            // The element counts as a level before its self-closing form matters. With a limit of
            // 2, the third nested opening tag makes this 3, and the scan ends there.
            deepest = std::max(deepest, depth + 1);
            if (deepest > limit)
            {
                if (tooDeep != nullptr)
                    *tooDeep = open;
                return limit + 1;
            }
            // A self-closing element has no closing tag to lower the depth again, so it must not
            // raise it for its siblings.
            if (!selfClosing)
                ++depth;
            i = std::min(end + 1, text.size());
        }
    }
    return deepest;
}

// Depth 256 passes and 257 is refused. The error pointer has to lie inside the same text that is
// handed on, because ReportParseError takes an excerpt only from a pointer within it.
void RefuseDeepNesting(std::string_view text, const std::string& name)
{
    std::size_t tooDeep = 0;
    if (MeasureElementDepth(text, kMaxElementDepth, &tooDeep) > kMaxElementDepth)
        ReportParseError(rapidxml::parse_error("elements nested too deeply", const_cast<char*>(text.data() + tooDeep)),
                         text, name);
}

} // namespace xml_tools
