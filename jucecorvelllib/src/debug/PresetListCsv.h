#pragma once

/** The preset list of a pack as a table for a spreadsheet ("<pack>.csv"): one row per preset
    with its metadata and styles.
    @code
    std::string text = FormatCsvRecord(GetPresetListCsvHeader());
    text += FormatCsvRecord(BuildPresetListCsvRow(id, preset.mId.mCharacteristics));
    @endcode
*/

#include "jucecorvelllib/src/Preset/PresetData.h"

#include <string>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib
{

inline constexpr std::string_view kPresetListCsvColumns[] = {"Preset", "Designer", "Bank", "Instrument", "Type",
                                                             "Subtype", "Artist", "Comment", "Styles"};

/** The column names, in order. */
std::vector<std::string> GetPresetListCsvHeader();

/** The cells of one preset: its record's name, designer, bank, instrument name, type, subtype,
    artist and comment (without commas), then the styles: each category's values joined by ",",
    the categories joined by ", " (empty without styles). */
std::vector<std::string> BuildPresetListCsvRow(const PresetDataId& id, const CharacteristicsMap& styles);

} // namespace Corvell::JuceCorvellLib
