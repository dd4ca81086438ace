#pragma once

/** The nesting of elements in XML text, measured before it is parsed: the parser and the
    readers that walk a document descend one call per level, so a crafted file nested deep
    enough would exhaust the stack of whichever thread reads it.
    @code
    if (xml_tools::MeasureElementDepth(text, 64) > 64) ...   // refuse the file
    @endcode
*/

#include <cstddef>
#include <string>
#include <string_view>

namespace xml_tools
{

/** The deepest nesting a document read through this layer may have. */
inline constexpr std::size_t kMaxElementDepth = 256;

/** The deepest element nesting of `text` (a childless element counts as a level), or
    `limit` + 1 as soon as it goes deeper; comments, CDATA sections, declarations, document
    types and quoted attribute values open nothing. `tooDeep`, when given and the limit is
    passed, receives the position of the "<" of the first element past it. */
std::size_t MeasureElementDepth(std::string_view text, std::size_t limit, std::size_t* tooDeep = nullptr) noexcept;

/** Raises the parse-error CException at the first element past kMaxElementDepth; the
    parsers of this layer call it before they parse. */
void RefuseDeepNesting(std::string_view text, const std::string& name);

} // namespace xml_tools
