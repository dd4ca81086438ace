#pragma once

#include <span>
#include <string_view>

#include "jucecorvelllib/src/Preset/vocabularies/VocabularyTable.h"

namespace Corvell::JuceCorvellLib
{

namespace LegacySubtypeRenameRows
{
inline constexpr WordRename kPiano[] = {
    {"Grand Piano", "Acoustic Grand"},
    {"Upright Piano", "Acoustic Upright"},
    {"Cinematic Piano", "Hybrid"},
    {"Creative Piano", "Hybrid"},
};
inline constexpr WordRename kBrassAndWinds[] = {
    {"Orchestral Brass", "Brass Acoustic"},
    {"Creative Brass", "Brass Hybrid"},
    {"Wind Ensemble", "Winds Hybrid"},
    {"Woodwind", "Winds Acoustic"},
    {"Synth Brass", "Brass Synth"},
};
} // namespace LegacySubtypeRenameRows

/** The old subtypes of one current type with their current words. */
struct LegacySubtypeRenameTable
{
    std::string_view mType;
    std::span<const WordRename> mRenames;
};

/** Current type word -> (old subtype word -> current subtype word), types in byte order. */
inline constexpr LegacySubtypeRenameTable LegacySubtypeRenames[] = {
    {"Brass & Winds", LegacySubtypeRenameRows::kBrassAndWinds},
    {"Piano", LegacySubtypeRenameRows::kPiano},
};

} // namespace Corvell::JuceCorvellLib
