#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

namespace Corvell::JuceCorvellLib
{

/** The effect selectors a container preset gets from the model in its first slot. */
struct ModelFxSelectorDefault
{
    std::string_view mModelName;
    std::int32_t mFirstSelector;
    std::int32_t mSecondSelector;
};

/** Models with their own selector defaults, by display name in byte order. */
inline constexpr ModelFxSelectorDefault ModelFxSelectorDefaults[] = {
    {"Ardent", 2, 7},
    {"Belmar", 0, 3},
    {"Corran", 4, 9},
    {"Emberly", 1, 6},
    {"Fenwick", 3, 8},
    {"Galvane", 6, 2},
    {"Kestrin", 5, 11},
    {"Marisk", 8, 4},
    {"Morwen", 7, 1},
    {"Ondrel", 9, 10},
    {"Quillon", 10, 5},
    {"Tesserine", 11, 0},
};

/** The selectors used for a model without a row of its own. */
inline constexpr std::pair<std::int32_t, std::int32_t> kDefaultFxSelectors{5, 7};

/** The (first, second) selector indexes of exactly this model name; (5, 7) for any other name. */
std::pair<std::int32_t, std::int32_t> GetModelFxSelectorDefaults(std::string_view modelName) noexcept;

} // namespace Corvell::JuceCorvellLib
