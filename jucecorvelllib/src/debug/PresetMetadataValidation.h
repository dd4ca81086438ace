#pragma once

/** The content rules of a preset's metadata: flags, mode, variation, type and subtype, sound
    designer, tribute artist, characteristics, pack name, reserved parameters, comment and the
    wording of the preset and pack names; and the spell check of the comment.
    @code
    bool needsSave = false;
    ValidatePresetMetadata(errors, warnings, preset, GetTypeTree(key), GetCharacteristicTree(key), {pack}, needsSave);
    @endcode
    Findings become issues of the reports; nothing is thrown for content.
*/

#include "jucecorvelllib/src/Preset/PresetValidationReport.h"
#include "jucecorvelllib/src/Preset/vocabularies/VocabularyTable.h"

#include <array>
#include <istream>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

class Hunspell;

namespace Corvell::JuceCorvellLib
{

/** Words exempt from the capital-letter rules. */
inline constexpr std::string_view kMetadataStopWords[] = {
    "and", "to", "in", "of", "is", "as", "at", "a", "an", "it", "of", "or", "on", "the", "&", "n",
    "for", "into", "w", "with", "m7", "m9", "bpm", "la", "du", "le", "un", "les", "des", "ne", "de", "it)",
};

/** Leading characters exempt from the capital-letter rules. */
inline constexpr std::string_view kExemptLeadingCharacters = "0123456789'\"";

/** Preset names the trademark-word rule lets through; none so far. */
inline constexpr std::array<std::string_view, 0> kTrademarkRuleExceptions{};

/** Findings one preset records from one of its lists (characteristics values, misspelled
    words); each finding carries a copy of the preset, so a list of a million values would ask
    for a million copies. The rest are counted in the log. */
inline constexpr std::size_t kMaxFindingsPerList = 256;

/** Checks one preset; the comment is trimmed in place. `needsSave` is set by the factory,
    favourite and pack findings and never cleared. */
void ValidatePresetMetadata(PresetValidationReport& errors, PresetValidationReport& warnings, PresetData& preset,
                            VocabularyTree types, VocabularyTree characteristics,
                            const std::vector<std::string>& packNames, bool& needsSave);

/** Records code 43 for every misspelled token of the comment (keys 16 and 18 are skipped). */
void CheckCommentSpelling(PresetValidationReport& report, const PresetData& preset, Hunspell& checker);

/** The misspelled tokens of the text, each with " -> (suggestions)" when there are any; true
    when there is at least one. Reading stops once `limit` tokens are found. */
bool FindMisspelledWords(std::istream& text, Hunspell& checker, std::vector<std::string>& out,
                         std::size_t limit = std::numeric_limits<std::size_t>::max());

/** The tokens of one word that the spell check tests. */
std::vector<std::string> SplitSpellingTokens(std::string word);

} // namespace Corvell::JuceCorvellLib
