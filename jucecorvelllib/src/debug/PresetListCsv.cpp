/*
 * Supplies the header and the cells of one preset's row in the preset table; joining them into
 * lines is left to the caller.
 */
#include "jucecorvelllib/src/debug/PresetListCsv.h"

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
    // Only the comment loses its commas: "warm, wide" becomes "warm wide". The other cells keep
    // theirs.
    comment.erase(std::remove(comment.begin(), comment.end(), ','), comment.end());
    std::vector<std::string> cells{id.mName,
                                   id.mSoundDesigner,
                                   id.mPackName,
                                   GetInstrumentTableName(id.mInstrumentKey),
                                   id.mType,
                                   id.mSubtype,
                                   id.mArtist,
                                   comment};
    // Each category follows after ", ": its first style behind the blank, the others after ",".
    for (const auto& [category, values] : styles)
    {
        if (values.empty())
            cells.emplace_back(" ");
        // Styles "Dark" and "Wide" of one category give the cells " Dark" and "Wide". The blank
        // alone marks where a category begins, and a row may run past the header's columns.
        for (std::size_t i = 0; i < values.size(); ++i)
            cells.push_back(i == 0 ? " " + values[i] : values[i]);
    }
    return cells;
}

} // namespace Corvell::JuceCorvellLib
