#pragma once

/** The preset list of a pack as a table for a spreadsheet ("<pack>.csv"): one row per preset
    with its metadata and styles.
    @code
    std::string text = FormatCsvRecord(GetPresetListCsvHeader(), kPresetListCsvLineEnd);
    text += FormatCsvRecord(BuildPresetListCsvRow(id, preset.mId.mCharacteristics), kPresetListCsvLineEnd);
    @endcode
*/

#include "basictools/stlutils/CsvText.h"
#include "jucecorvelllib/src/Preset/PresetData.h"

#include <string>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib
{

inline constexpr std::string_view kPresetListCsvColumns[] = {"Preset", "Designer", "Bank", "Instrument", "Type",
                                                             "Subtype", "Artist", "Comment", "Styles"};

/** The table is a text file: its rows end as the platform's text lines do. */
inline constexpr std::string_view kPresetListCsvLineEnd = kCsvTextFileLineEnd;

/** The column names, in order. */
std::vector<std::string> GetPresetListCsvHeader();

/** The cells of one preset: its record's name, designer, bank, instrument name, type, subtype,
    artist and comment (without commas), then one cell per style, category by category, the
    first of each category behind a blank (a category without styles: one blank cell). */
std::vector<std::string> BuildPresetListCsvRow(const PresetDataId& id, const CharacteristicsMap& styles);

} // namespace Corvell::JuceCorvellLib
