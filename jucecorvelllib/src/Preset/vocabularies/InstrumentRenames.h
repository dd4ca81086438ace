#pragma once

#include <optional>
#include <string_view>

#include "jucecorvelllib/src/Preset/vocabularies/VocabularyTable.h"

namespace Corvell::JuceCorvellLib
{

/** Former instrument display names and the names that replaced them, in byte order. */
inline constexpr WordRename InstrumentRenames[] = {
    {"Brindle Grand", "Brindle"},
    {"Ondrel Classic", "Ondrel"},
    {"Sampra Vintage", "Sampra"},
};

/** The current display name of exactly this former name; nothing when it was never renamed. */
std::optional<std::string_view> FindInstrumentRename(std::string_view formerName) noexcept;

} // namespace Corvell::JuceCorvellLib
