/*
 * Pins how cells and records are written as CSV: a cell is quoted only if it holds a comma, quote
 * or line break, and gets a leading apostrophe if a spreadsheet could read it as a formula.
 * Records join such cells and end the line.
 */
#include "basictools/stlutils/CsvText.h"

#include <gtest/gtest.h>

namespace KeystrandTest
{
using namespace Corvell;

TEST(CsvText, CellsAreQuotedAndFormulasNeutralised)
{
    struct Case
    {
        std::string text;
        std::string cell;
    };
    // The apostrophe goes inside the quotes, as in "=a,b". The literals with the minus sign U+2212
    // are split because a hex escape would otherwise take in the "1".
    const std::vector<Case> cases{
        {"", ""},
        {"Plain words", "Plain words"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\rhere", "\"cr\rhere\""},
        {"Caf\xC3\xA9 \xE2\x80\x93 na\xC3\xAFve", "Caf\xC3\xA9 \xE2\x80\x93 na\xC3\xAFve"},
        {"=SUM(A1)", "'=SUM(A1)"},
        {"+1", "'+1"},
        {"-5 dB", "'-5 dB"},
        {"@cmd", "'@cmd"},
        {"\tTab", "'\tTab"},
        {"\xE2\x88\x92" "1", "'\xE2\x88\x92" "1"},
        {"=HYPERLINK(\"x\",\"y\")", "\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\""},
        {"=a,b", "\"'=a,b\""},
        {"a=b", "a=b"},
        // Blanks belong to the cell and need no quotes.
        {" leading blank", " leading blank"},
        {"trailing blank ", "trailing blank "},
    };
    for (const auto& test : cases)
        EXPECT_EQ(EscapeCsvCell(test.text), test.cell) << test.text;
}

TEST(CsvText, RecordsEndWithCrLfUnlessToldOtherwise)
{
    EXPECT_EQ(FormatCsvRecord({"a", "b,c", ""}), "a,\"b,c\",\r\n");
    EXPECT_EQ(FormatCsvRecord({}), "\r\n");
    EXPECT_EQ(FormatCsvRecord({"a", "b"}, "\n"), "a,b\n");
}

} // namespace KeystrandTest
