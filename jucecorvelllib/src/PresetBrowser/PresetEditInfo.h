#pragma once

/** The descriptive fields of one or several presets as the info viewer shows and edits them.
    Filled from the database for a set of keys: a field on which the presets differ is left
    empty and its mixed bit is set.
    @code
    PresetEditInfo info;
    info.Fill({ 12, 15 }, database);
    if (info.IsMixed(PresetEditInfo::kMixedComment)) ...
    @endcode
*/

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class Database;

struct PresetEditInfo
{
    enum MixedBit : std::uint32_t
    {
        kMixedName = 0,
        kMixedTypeKey = 1,
        kMixedTypeName = 2,
        kMixedSubtypeKey = 3,
        kMixedSubtypeName = 4,
        kMixedBankKey = 5,
        kMixedBankName = 6,
        kMixedSoundDesigner = 7,
        kMixedArtist = 8,
        kMixedInstrumentKey = 9,
        kMixedFavourite = 10,
        kMixedFilePath = 11,
        kMixedComment = 12,
    };

    PresetEditInfo() = default;
    /** The summary of one preset. */
    PresetEditInfo(std::int64_t presetKey, Database& database);

    /** Clears the record, then merges the row of every key. */
    void Fill(const std::vector<std::int64_t>& presetKeys, Database& database);
    /** Empties every field but the variation key, the clear-artist flag and the panel text. */
    void Clear();
    bool IsMixed(MixedBit bit) const noexcept { return (mixedBits & (1u << bit)) != 0; }

    std::string name;
    std::vector<std::string> keys;
    std::map<std::string, std::vector<std::string>> characteristics;
    std::string comment;
    std::string bankName;
    std::string bankKey;
    std::string variationKey;
    std::string instrumentKey;
    std::string soundDesigner;
    std::string artist;
    std::string typeKey;
    std::string typeName;
    std::string subtypeKey;
    std::string subtypeName;
    std::string favourite;
    std::string filePath;
    bool hasFactoryPreset = false;
    bool hiddenInBrowser = false;
    bool clearArtist = false;
    std::uint32_t mixedBits = 0;
    std::string panelText;
};

} // namespace Corvell::JuceCorvellLib
