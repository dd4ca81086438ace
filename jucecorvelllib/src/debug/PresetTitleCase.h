#pragma once

/** Title-casing of preset and pack names: every word starts with a capital letter, except the
    small words of the exception list and words that begin with a digit.
    @code
    std::string name = "warm pad with strings";
    const bool clean = TitleCasePresetText(name); // "Warm Pad with Strings", true
    @endcode
*/

#include <string>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** Words left in lower case. */
inline constexpr std::string_view kTitleCaseExceptionWords[] = {
    "and", "to", "in", "of", "is", "as", "at", "a", "an", "it", "or", "on", "the", "&", "n", "for",
    "into", "w", "with", "m7", "m9", "bpm", "la", "du", "le", "un", "les", "des", "ne", "de", "it)",
};

/** Title-cases `text` in place, keeping its spacing; true when every word that must start with
    a capital now starts with one of "A" to "Z" (a word that begins with "(" never does). */
bool TitleCasePresetText(std::string& text);

/** Whether `text` already passes the title-case check. */
bool IsTitleCasePresetText(const std::string& text);

/** The words of `text` between single blanks; two blanks in a row give an empty word. */
std::vector<std::string> SplitAtSpaces(const std::string& text);

} // namespace Corvell::JuceCorvellLib
