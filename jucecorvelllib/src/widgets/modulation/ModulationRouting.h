#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** Bipolar normalised amounts: this value means "no modulation" and is compared exactly. */
inline constexpr float kNeutralModAmount = 0.5f;
/** What a new assignment starts at: +25 % of the bipolar range. */
inline constexpr float kNewModAmount = 0.625f;

/** The editors' tables keyed by a destination or group index: 32-bit FNV-1a over the key's
    four bytes, least significant first. */
struct ModulationIndexHash
{
    std::size_t operator()(std::int32_t key) const noexcept
    {
        const auto bits = static_cast<std::uint32_t>(key);
        std::uint32_t hash = 2166136261u;
        for (int shift = 0; shift < 32; shift += 8)
        {
            hash ^= (bits >> shift) & 0xffu;
            hash *= 16777619u;
        }
        return hash;
    }
};

/** One source of a destination, as the source editors list them. */
struct ModulationAssignment
{
    struct Sidechain
    {
        std::uint8_t mSource = 0;
        std::int32_t mAmountParamId = -1;
    };

    std::int32_t mSource = 0;
    std::int32_t mAmountParamId = -1;
    /** The activated parameter in the matrix layout. */
    std::optional<std::int32_t> mSecondParamId;
    std::optional<Sidechain> mSidechain;
};

/** One destination of a source, as the destination editors list them. */
struct DestinationEntry
{
    std::int32_t mAmountParamId = -1;
    /** The slot's bypass or the matrix's activated parameter; -1 when there is none. */
    std::int32_t mSecondParamId = -1;
    std::int32_t mDestination = 0;
    std::string mName;
    std::int32_t mSidechainSourceParamId = -1;
    std::int32_t mSidechainAmountParamId = -1;
};

} // namespace Corvell::JuceCorvellLib
