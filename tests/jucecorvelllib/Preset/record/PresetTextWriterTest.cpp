/*
 * Requires PresetTextWriter to produce the archive library's text byte for byte, for sample
 * records and for stored presets of several versions. It must also leave the record in the state
 * the library leaves it in. Under a global locale that groups digits it has to decline and not
 * touch the output.
 */
#include "TextFormRecords.h"

#include "jucecorvelllib/src/Preset/PresetTextWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <locale>

using namespace Corvell::JuceCorvellLib;
using namespace PresetRecordTest;

namespace
{

/** The direct writer's text and the archive library's for copies of one record. */
void ExpectSameText(const PresetData& record, const std::string& name)
{
    // Each way of writing gets its own copy, because both may change the record they write.
    PresetData direct = record;
    PresetData library = record;
    // The existing text must survive in front, which shows that the writer appends and does not
    // replace.
    std::string text = "kept ";
    ASSERT_TRUE(PresetTextWriter::Write(direct, text)) << name;
    EXPECT_EQ(text, "kept " + ToArchiveText(library)) << name;
    // Both prepare the record alike.
    EXPECT_EQ(direct.mId.mMetadata, library.mId.mMetadata) << name;
    // Comparing the counts reveals a parameter that one side dropped and the other kept; the
    // values are already covered by the text.
    EXPECT_EQ(direct.mParameters.size(), library.mParameters.size()) << name;
}

} // namespace

TEST(PresetTextWriter, WritesWhatTheArchiveLibraryWrites)
{
    for (const TextFormRecord& item : TextFormRecords())
        ExpectSameText(item.make(), item.name);
}

TEST(PresetTextWriter, RewritesEveryStoredVersionAsTheLibraryDoes)
{
    for (const char* fixture : { "preset_v0_lib10", "preset_v1_lib10", "preset_v2_children_lib10",
                                 "preset_v3_children_lib10", "preset_v4_children_lib10", "preset_v5_children_lib10",
                                 "preset_v6_lib10", "preset_v7_lib10", "preset_v8_lib10", "preset_v9_lib10" })
        ExpectSameText(FromArchiveText(Fixture(fixture)), fixture);
}

TEST(PresetTextWriter, DeclinesUnderAnotherGlobalLocale)
{
    // Groups digits by three with a dot, so a stream using this locale would print 1700000000 as
    // 1.700.000.000.
    struct Grouping : std::numpunct<char>
    {
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    // The locale takes ownership of the facet, so it is not deleted here.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new Grouping));
    PresetData preset = MakeFullPreset();
    std::string text = "kept";
    const bool written = PresetTextWriter::Write(preset, text);
    // Restored before the expectations, so that neither they nor later tests run under the changed
    // locale.
    std::locale::global(previous);
    EXPECT_FALSE(written);
    EXPECT_EQ(text, "kept");
}
