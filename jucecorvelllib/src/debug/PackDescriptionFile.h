#pragma once

/** The description of a finished sound pack for the store ("<pack>_info.yml"): a head of
    placeholders the author completes by hand, what the presets say (designers, count, names,
    distribution by type and by instrument) and the host products that can play the pack.
    @code
    const PackDescription description = BuildPackDescription(pack, presets);
    xml_tools::WriteFileReplacing(path, FormatPackDescription(description));
    std::optional<PackDescription> back = ReadPackDescriptionFile(path);
    @endcode
    Texts from presets (pack, designers, preset names, types) are written as double-quoted YAML
    scalars, so names holding ": ", "#", quotes or line breaks cannot change the document's
    structure; the fixed placeholders and the instruments' slugs are written plain. The reader
    accepts the layout the writer produces (plain scalars too, as a hand edit may leave them)
    with bounded sizes and counts; anything else is refused with a logged reason.
*/

#include "jucecorvelllib/src/Preset/PresetData.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib
{

struct PackDescription
{
    struct TypeCount
    {
        std::string mType; ///< lower-cased
        std::uint32_t mCount = 0;
        bool operator==(const TypeCount&) const = default;
    };
    struct InstrumentCount
    {
        std::string mSlug;
        std::int32_t mVersion = 0;
        std::uint32_t mCount = 0;
        bool operator==(const InstrumentCount&) const = default;
    };
    struct Host
    {
        std::string mSlug;
        std::int32_t mVersion = 0;
        bool operator==(const Host&) const = default;
    };

    std::string mName;
    std::string mSoundDesigners; ///< each distinct designer followed by " , "
    std::vector<std::string> mPresetNames;
    std::vector<TypeCount> mSoundsDistribution;
    std::vector<InstrumentCount> mPluginsDistribution;
    std::vector<Host> mHosts;

    bool operator==(const PackDescription&) const = default;
};

/** The instrument keys whose presets the hardware keyboard host cannot play. */
inline constexpr std::uint32_t kHardwareKeyboardExcludedKeys[] = {4,  6,  7,  16, 17, 18, 28, 35, 66,
                                                                  84, 86, 87, 88, 91, 92, 94, 96};

/** Bounds of what the reader accepts. */
inline constexpr std::size_t kMaxPackDescriptionSize = std::size_t{1} << 22;
inline constexpr std::size_t kMaxPackDescriptionEntries = 100000;

/** The description of the presets, in their order. `progress` is called with 0.25 / N after each
    preset of each of the four passes. */
PackDescription BuildPackDescription(const std::string& packName, const std::vector<PresetDataId>& presets,
                                     const std::function<void(double)>& progress = {});

/** The whole YAML text, lines ended by "\n". */
std::string FormatPackDescription(const PackDescription& description);

/** A double-quoted YAML scalar: quotes, backslashes and control characters escaped. */
std::string QuoteYamlScalar(std::string_view text);

/** Parses a description; on refusal returns nothing and sets `error` to the reason. */
std::optional<PackDescription> ParsePackDescription(std::string_view text, std::string& error);

/** Reads and parses the file; a missing, oversized or malformed file is logged (category
    "sounddesign", level error) and gives nothing. */
std::optional<PackDescription> ReadPackDescriptionFile(const std::string& path);

} // namespace Corvell::JuceCorvellLib
