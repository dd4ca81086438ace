#pragma once

#include <cstdint>
#include <optional>

namespace Corvell::JuceCorvellLib
{

/** An older instrument and the instrument that replaces it. */
struct SupersededInstrumentKey
{
    std::uint32_t mOlderKey;
    std::uint32_t mReplacedBy;
};

/** The instruments replaced by newer ones, by older key in ascending order. 28 both replaces 16
    and is replaced by 73. */
inline constexpr SupersededInstrumentKey SupersededInstrumentKeys[] = {
    {1, 60},
    {3, 94},
    {4, 72},
    {6, 68},
    {7, 58},
    {9, 88},
    {16, 28},
    {17, 59},
    {18, 38},
    {28, 73},
};

/** The key that directly replaces this one, one step only (16 gives 28, not 73); nothing when the
    key is not superseded. */
std::optional<std::uint32_t> FindSupersedingInstrumentKey(std::uint32_t olderKey) noexcept;

} // namespace Corvell::JuceCorvellLib
