/*
 * Passes a former display name to the shared VocabularyTable search, and compiles only while the
 * rename rows ascend strictly.
 */
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentRenames.h"

namespace Corvell::JuceCorvellLib
{

static_assert(VocabularyTable::IsStrictlyAscending(InstrumentRenames));

std::optional<std::string_view> FindInstrumentRename(std::string_view formerName) noexcept
{
    return VocabularyTable::FindRename(InstrumentRenames, formerName);
}

} // namespace Corvell::JuceCorvellLib
