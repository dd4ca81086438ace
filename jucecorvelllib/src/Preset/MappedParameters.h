#pragma once

/** Bringing presets saved by older instrument versions up to date.

    PresetData::Normalise converts the legacy type vocabulary, clears stale child lists and runs
    PresetData::NormaliseSlot on the preset (slot 0) and on each child (slots 1..n); the slot pass
    renames macros, rebases and remaps the indices held in mapping values, rescales values whose
    encoding changed and repairs factory presets of a few instruments. PresetData::CopySlotFrom
    builds the record that stands for one slot. This header holds the shared helpers.
    @code
    if (CompareVersionNumbers(id.mInstrumentVersion, "2.1.1.B") <= 0)
        record.RebaseMappedIndices(369, 386);
    @endcode
*/

#include <cstdint>
#include <string_view>

namespace Corvell::JuceCorvellLib
{

/** Bit that marks a mapping index as relative to the instrument's range. */
inline constexpr std::uint32_t kRelativeMappingBit = 0x80000000u;

/** Orders two version texts such as "2.10.1.B" and "2.9": dot-separated fields from the left,
    fields made of digits by their number ("10" after "9"), a number before a word, words byte
    for byte; a version that is a prefix of the other comes first. Returns <0, 0 or >0. */
int CompareVersionNumbers(std::string_view first, std::string_view second) noexcept;

} // namespace Corvell::JuceCorvellLib
