#pragma once

/** The text and float properties of the processor slots as one text of the plug-in state.

    The state is one preset record; the properties ride in its string map under
    kSlotPropertiesStateKey as one compact JSON document, so a state without them (older
    versions) still reads and a damaged block costs only the properties.
    @code
    record.SetStringParameter(std::string(kSlotPropertiesStateKey), WriteSlotPropertiesBlock(slots));
    std::vector<SlotPropertyMaps> restored;
    if (!ReadSlotPropertiesBlock(text, restored))
        CLog::LogWarning("state", "...");     // slots keep what they had
    @endcode
*/

#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::WrapperLib
{

/** The string-map key of the block in the state record. */
inline constexpr std::string_view kSlotPropertiesStateKey = "__STATE__RESERVED__SLOT_PROPERTIES";

/** Largest block a state may carry, and most slots it may describe. */
inline constexpr std::size_t kMaxSlotPropertiesBlockSize = std::size_t{1} << 20;
inline constexpr std::size_t kMaxSlotPropertiesSlots = 16;

/** The two property maps of one processor slot. */
struct SlotPropertyMaps
{
    std::map<std::string, std::string> mText;
    std::map<std::string, float> mFloats;

    bool IsEmpty() const noexcept { return mText.empty() && mFloats.empty(); }
    bool operator==(const SlotPropertyMaps&) const = default;
};

/** The block of `slots`, slot 0 first. Floats that are not finite are left out (the text
    form has none); bytes that are not UTF-8 are replaced. The block never holds the state's
    archive signature. */
std::string WriteSlotPropertiesBlock(std::span<const SlotPropertyMaps> slots);

/** Reads a whole block into `slots`; false, with `slots` untouched, when it is too large,
    does not parse or does not have the block's shape. Never throws. */
bool ReadSlotPropertiesBlock(std::string_view block, std::vector<SlotPropertyMaps>& slots) noexcept;

} // namespace Corvell::WrapperLib
