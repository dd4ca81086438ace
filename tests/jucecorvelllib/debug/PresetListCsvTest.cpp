#include "jucecorvelllib/src/debug/PresetListCsv.h"

#include "basictools/stlutils/CsvText.h"

#include <gtest/gtest.h>

namespace KeystrandTest
{
using namespace Corvell;
using namespace Corvell::JuceCorvellLib;

TEST(PresetListCsv, HeaderAndCellsInColumnOrder)
{
    EXPECT_EQ(FormatCsvRecord(GetPresetListCsvHeader()),
              "Preset,Designer,Bank,Instrument,Type,Subtype,Artist,Comment,Styles\r\n");

    PresetDataId id("Night Keys", "Soft Keys", "Keys", "Mono");
    id.mInstrumentKey = 82;
    id.mSubtype = "Bells";
    id.mArtist = "Someone";
    id.mComment = "Warm, soft, and, round.";
    const CharacteristicsMap styles{{"Genres", {"Ambient", "Pop"}}, {"Moods", {"Calm"}}};
    EXPECT_EQ(BuildPresetListCsvRow(id, styles),
              (std::vector<std::string>{"Soft Keys", "Mono", "Night Keys", "Keystrand", "Keys", "Bells", "Someone",
                                        "Warm soft and round.", "Ambient,Pop, Calm"}));
}

TEST(PresetListCsv, RowsKeepTheirColumnsWhateverTheTexts)
{
    PresetDataId id("Pack, Two", "=Cmd", "Keys", "Smith, Jo");
    id.mInstrumentKey = 102;
    id.mComment = "Line one\nline \"two\"";
    EXPECT_EQ(FormatCsvRecord(BuildPresetListCsvRow(id, {})),
              "'=Cmd,\"Smith, Jo\",\"Pack, Two\",,Keys,,,\"Line one\nline \"\"two\"\"\",\r\n");
}

} // namespace KeystrandTest
