#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "jucecorvelllib/src/Preset/vocabularies/VocabularyTable.h"

namespace Corvell::JuceCorvellLib
{

/** How an instrument selects its variations. */
struct InstrumentVariationInfo
{
    std::string_view mParameterName;  ///< the engine parameter whose value picks the variation
    WordList mVariationNames;         ///< in order; the index of a preset's variation is a position here
    bool mShowVariationsInBrowser;
};

/** One row of InstrumentVariations. */
struct InstrumentVariationRow
{
    std::uint32_t mInstrumentKey;
    InstrumentVariationInfo mInfo;
};

namespace InstrumentVariationNames
{
inline constexpr std::string_view kUndefined[] = {"Undefined"};
inline constexpr std::string_view kSampraBanks[] = {"Sampra", "Sampra", "Sampra"};
inline constexpr std::string_view kStereoMono[] = {"Stereo", "Mono"};
inline constexpr std::string_view kStereoMonoToStereoMono[] = {"Stereo", "MonoToStereo", "Mono"};
inline constexpr std::string_view kStereoMonoToStereo[] = {"Stereo", "MonoToStereo"};
} // namespace InstrumentVariationNames

/** The instruments that have variations, by key in ascending order. */
inline constexpr InstrumentVariationRow InstrumentVariations[] = {
    {0, {"", InstrumentVariationNames::kUndefined, false}},
    {20, {"Variations", InstrumentVariationNames::kStereoMono, false}},
    {26, {"BankGroup", InstrumentVariationNames::kSampraBanks, false}},
    {29, {"Variations", InstrumentVariationNames::kStereoMono, false}},
    {30, {"Variations", InstrumentVariationNames::kStereoMono, false}},
    {33, {"Variations", InstrumentVariationNames::kStereoMono, false}},
    {40, {"Variations", InstrumentVariationNames::kStereoMono, false}},
    {41, {"Variations", InstrumentVariationNames::kStereoMono, false}},
    {42, {"Variations", InstrumentVariationNames::kStereoMono, false}},
    {44, {"Variations", InstrumentVariationNames::kStereoMono, false}},
    {45, {"Variations", InstrumentVariationNames::kStereoMono, false}},
    {46, {"Variations", InstrumentVariationNames::kStereoMono, false}},
    {54, {"Variations", InstrumentVariationNames::kStereoMono, false}},
    {55, {"Variations", InstrumentVariationNames::kStereoMono, false}},
    {56, {"Variations", InstrumentVariationNames::kStereoMono, false}},
    {61, {"Variations", InstrumentVariationNames::kStereoMono, false}},
    {63, {"Variations", InstrumentVariationNames::kStereoMono, false}},
    {64, {"Variations", InstrumentVariationNames::kStereoMono, false}},
    {79, {"Variations", InstrumentVariationNames::kStereoMonoToStereoMono, false}},
    {90, {"Variations", InstrumentVariationNames::kStereoMonoToStereoMono, false}},
    {95, {"Variations", InstrumentVariationNames::kStereoMonoToStereo, false}},
    {99, {"Variations", InstrumentVariationNames::kStereoMonoToStereoMono, false}},
    {100, {"Variations", InstrumentVariationNames::kStereoMonoToStereo, false}},
};

/** The variations of exactly this key, or null when the instrument has none. */
const InstrumentVariationInfo* FindInstrumentVariations(std::uint32_t instrumentKey) noexcept;

/** The variation index that a normalised parameter value selects among n variation names: the
    integer part of n times the value, limited to 0..n-1; 0 with no names. A value that is not a
    number selects 0. */
std::int32_t ComputeVariationIndex(const InstrumentVariationInfo& variations, float value) noexcept;

/** The variation index of a preset of this key whose variation parameter holds value: 0 when
    the key has no variations or the preset lacks the parameter (no value). */
std::int32_t ComputeVariationIndex(std::uint32_t instrumentKey, std::optional<float> value) noexcept;

} // namespace Corvell::JuceCorvellLib
