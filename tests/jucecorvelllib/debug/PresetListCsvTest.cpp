#include "jucecorvelllib/src/debug/PresetListCsv.h"

#include "basictools/stlutils/CsvText.h"

#include <gtest/gtest.h>

namespace KeystrandTest
{
using namespace Corvell;
using namespace Corvell::JuceCorvellLib;

TEST(PresetListCsv, HeaderAndCellsInColumnOrder)
{
    EXPECT_EQ(FormatCsvRecord(GetPresetListCsvHeader(), kPresetListCsvLineEnd),
              "Preset,Designer,Bank,Instrument,Type,Subtype,Artist,Comment,Styles\n");

    PresetDataId id("Night Keys", "Soft Keys", "Keys", "Mono");
    id.mInstrumentKey = 82;
    id.mSubtype = "Bells";
    id.mArtist = "Someone";
    id.mComment = "Warm, soft, and, round.";
    // Each style is a field of its own; the categories run on after ", ".
    const CharacteristicsMap styles{{"Genres", {"Ambient", "Pop"}}, {"Moods", {"Calm"}}, {"Tags", {}}};
    EXPECT_EQ(FormatCsvRecord(BuildPresetListCsvRow(id, styles), kPresetListCsvLineEnd),
              "Soft Keys,Mono,Night Keys,Keystrand,Keys,Bells,Someone,Warm soft and round., Ambient,Pop, Calm, \n");
}

TEST(PresetListCsv, RowsKeepTheirColumnsWhateverTheTexts)
{
    PresetDataId id("Pack, Two", "=Cmd", "Keys", "Smith, Jo");
    id.mInstrumentKey = 102;
    id.mComment = "Line one\nline \"two\"";
    // Without styles a row has the eight fields and no more.
    EXPECT_EQ(FormatCsvRecord(BuildPresetListCsvRow(id, {}), kPresetListCsvLineEnd),
              "'=Cmd,\"Smith, Jo\",\"Pack, Two\",,Keys,,,\"Line one\nline \"\"two\"\"\"\n");
}

} // namespace KeystrandTest
