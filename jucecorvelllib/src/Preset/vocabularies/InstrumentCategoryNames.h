#pragma once

#include <cstdint>
#include <string_view>

namespace Corvell::JuceCorvellLib
{

/** One category of the instrument catalogue. */
struct InstrumentCategoryName
{
    std::int32_t mNumber;
    std::string_view mName;
};

/** The category numbers of InstrumentCatalogue with their names. */
inline constexpr InstrumentCategoryName InstrumentCategoryNames[] = {
    {0, "No Category"},
    {1, "Analog Synthesizers"},
    {2, "Digital Synthesizers"},
    {3, "Pianos"},
    {4, "Organs"},
    {5, "Vocals"},
    {6, "Strings"},
    {7, "Samplers"},
    {8, "Other"},
    {9, "Effects"},
    {10, "Companion"},
};

/** The category whose instruments are effects. */
inline constexpr std::int32_t kEffectsCategory = 9;

/** The name of a category number; empty for a number outside the table. */
std::string_view GetInstrumentCategoryName(std::int32_t category) noexcept;

} // namespace Corvell::JuceCorvellLib
