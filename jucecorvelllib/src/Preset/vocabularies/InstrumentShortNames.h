#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Corvell::JuceCorvellLib
{

/** A short display name shown in place of an instrument's base name. */
struct InstrumentShortName
{
    std::uint32_t mInstrumentKey;
    std::string_view mShortName;
};

/** The instruments with a short name, by key in ascending order. No short name equals a base name
    of the catalogue, so the mapping back is unambiguous. */
inline constexpr InstrumentShortName InstrumentShortNames[] = {
    {13, "WDL"},
    {31, "Grain"},
    {32, "Slate"},
    {44, "Tapes"},
    {53, "Hollow"},
    {84, "SHaven"},
    {87, "Amber"},
    {92, "Feld"},
    {93, "Lantern"},
    {99, "Vault"},
};

/** The short name of a key when it has one, else its base name; empty outside the catalogue. */
std::string_view GetInstrumentShortName(std::uint32_t instrumentKey) noexcept;

/** The base name of the key whose short name is exactly this name; any other name unchanged. */
std::string ShortNameToBaseName(std::string_view name);

} // namespace Corvell::JuceCorvellLib
