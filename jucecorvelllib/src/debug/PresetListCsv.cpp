#include "jucecorvelllib/src/debug/PresetListCsv.h"

#include "basictools/stlutils/utils.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

std::vector<std::string> GetPresetListCsvHeader()
{
    return {std::begin(kPresetListCsvColumns), std::end(kPresetListCsvColumns)};
}

std::vector<std::string> BuildPresetListCsvRow(const PresetDataId& id, const CharacteristicsMap& styles)
{
    std::string comment = id.mComment;
    comment.erase(std::remove(comment.begin(), comment.end(), ','), comment.end());
    std::vector<std::string> groups;
    for (const auto& [category, values] : styles)
        groups.push_back(stlutils::join(",", values.begin(), values.end()));
    return {id.mName,
            id.mSoundDesigner,
            id.mPackName,
            GetInstrumentTableName(id.mInstrumentKey),
            id.mType,
            id.mSubtype,
            id.mArtist,
            comment,
            stlutils::join(", ", groups.begin(), groups.end())};
}

} // namespace Corvell::JuceCorvellLib
