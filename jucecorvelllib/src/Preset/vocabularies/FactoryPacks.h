#pragma once

#include <cstdint>
#include <string_view>

#include "jucecorvelllib/src/Preset/vocabularies/VocabularyTable.h"

namespace Corvell::JuceCorvellLib
{

/** The packs whose presets count as factory content of an ordinary instrument. */
inline constexpr std::string_view DefaultFactoryPacks[] = {"Factory", "Vorizer Factory"};

/** The packs whose presets count as factory content of an effect. */
inline constexpr std::string_view EffectFactoryPacks[] = {"Factory", "Mono", "Stereo", "MonoToStereo"};

/** One instrument with a factory pack list of its own. */
struct InstrumentFactoryPacks
{
    std::uint32_t mInstrumentKey;
    WordList mPacks;
};

namespace InstrumentFactoryPackNames
{
inline constexpr std::string_view kKey22[] = {
    "Factory", "Ossory 1.0", "Ossory 1.5", "Ossory 1.9", "Ossory 1.10", "Ossory 2.0", "Vorizer Factory"
};
inline constexpr std::string_view kKey48[] = {"Factory", "Belmar 1.2", "Corran 2.0"};
inline constexpr std::string_view kKey60[] = {"Factory", "Quorra 1.5", "Quorra 1.9", "Quorra 1.10"};
inline constexpr std::string_view kKey66[] = {"Factory", "Marrowind 3.2", "Vorizer Factory"};
} // namespace InstrumentFactoryPackNames

/** The four instruments with their own factory pack lists, by key in ascending order. Packs named
    after product versions are in numeric version order. */
inline constexpr InstrumentFactoryPacks InstrumentSpecificFactoryPacks[] = {
    {22, InstrumentFactoryPackNames::kKey22},
    {48, InstrumentFactoryPackNames::kKey48},
    {60, InstrumentFactoryPackNames::kKey60},
    {66, InstrumentFactoryPackNames::kKey66},
};

/** The factory packs of an instrument: its own list for keys 22, 48, 60 and 66, EffectFactoryPacks
    for an effect, DefaultFactoryPacks otherwise (keys outside the catalogue included). */
WordList GetFactoryPacks(std::uint32_t instrumentKey) noexcept;

} // namespace Corvell::JuceCorvellLib
