#pragma once

/** Puts named text constants into XML attribute text, either through ${name} references or
    by plain names. Both read the table only; failures raise CException and leave the
    caller's text untouched.
    @code
    TextConstants constants { { "skin", "dark" } };
    ReplaceConstantsInAttribute("images/${skin}/knob.png", constants);   // "images/dark/knob.png"
    ReplaceConstantNamesInAttribute("skin", constants);                  // "dark"
    @endcode
*/

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Corvell
{

/** Text constants of the XML readers: name to text, ordered byte-wise, looked up by view. */
using TextConstants = std::map<std::string, std::string, std::less<>>;

/** `attribute` with every ${name} reference (nested ones first, as in ${a${b}}) replaced by
    the named constant. Inserted texts are not searched again.
    Throws "Brackets mismatch in string: " + attribute for an unclosed reference, and
    "In string \"" + attribute + "\", constant not found: " + name for an unknown one. */
std::string ReplaceConstantsInAttribute(std::string_view attribute, const TextConstants& constants);

/** `attribute` with constant names replaced wherever they occur, in ascending name order
    (later names see the texts earlier ones inserted). A text that is, or becomes, exactly a
    constant's name gives that constant's text. Empty names are ignored. */
std::string ReplaceConstantNamesInAttribute(std::string_view attribute, const TextConstants& constants);

/** Replaces, in `working`, the reference whose "{" is at `openBrace` (its "$" just before),
    with everything nested inside it; `firstDelimiter` is the first "}" or nested "${"'s "{"
    after `openBrace` (npos for none). Returns the index just after the inserted text.
    `attribute` is the caller's original text, quoted by the messages. */
std::size_t ReplaceConstantReference(std::string& working, std::size_t openBrace, std::size_t firstDelimiter,
                                     std::string_view attribute, const TextConstants& constants);

} // namespace Corvell
