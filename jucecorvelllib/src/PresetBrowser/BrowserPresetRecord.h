#pragma once

/** One row of the browser's result list: a preset's identifier with its database key, file
    path and two list flags. A plain value, copied and moved whole.
    @code
    BrowserPresetRecord record;
    record.Assign(bank, name, type, designer, mode, key, 0, 0, -1, -1, version, "", "", false, true,
                  false, 0, presetKey, path, subtype, false, artist);
    @endcode
*/

#include "jucecorvelllib/src/Preset/PresetData.h"

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

struct BrowserPresetRecord : public PresetDataId
{
    std::int64_t presetKey = 0;  ///< the row's key_id
    std::string filePath;        ///< the row's file_path
    bool featured = false;       ///< featured for the product's instrument
    bool patcheryFactory = false; ///< filed under the sibling product's factory bank

    /** Sets every field the result list shows, in the order of the list query. */
    void Assign(const std::string& bankName, const std::string& presetName, const std::string& typeName,
                const std::string& soundDesignerName, std::int32_t mode, std::uint32_t instrumentKey,
                std::uint32_t part1Key, std::uint32_t part2Key, std::int32_t part1Variation,
                std::int32_t part2Variation, const std::string& instrumentVersion, const std::string& part1Version,
                const std::string& part2Version, bool favorite, bool factory, bool siblingFactory,
                std::int32_t variation, std::int64_t key, const std::string& path, const std::string& subtypeName,
                bool isFeatured, const std::string& artistName)
    {
        mPackName = bankName;
        mName = presetName;
        mType = typeName;
        mSoundDesigner = soundDesignerName;
        mMode = mode;
        mInstrumentKey = instrumentKey;
        mInstrumentKeyPart1 = part1Key;
        mInstrumentKeyPart2 = part2Key;
        mVariationIndexPart1 = part1Variation;
        mVariationIndexPart2 = part2Variation;
        mInstrumentVersion = instrumentVersion;
        mInstrumentVersionPart1 = part1Version;
        mInstrumentVersionPart2 = part2Version;
        mIsFavorite = favorite;
        mIsFactory = factory;
        patcheryFactory = siblingFactory;
        mVariationIndex = variation;
        presetKey = key;
        filePath = path;
        mSubtype = subtypeName;
        featured = isFeatured;
        mArtist = artistName;
    }
};

} // namespace Corvell::JuceCorvellLib
