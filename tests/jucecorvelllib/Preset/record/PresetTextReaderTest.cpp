/*
 * Compares PresetTextReader with the archive library on written text, on edited text and on stored
 * files. Text it accepts must give the same record as the library, which Reread makes comparable
 * by turning both into text. Text in another form must be refused with the caller's record left as
 * it was, so that the library can take over.
 */
#include "TextFormRecords.h"

#include "jucecorvelllib/src/Preset/PresetTextReader.h"
#include "jucecorvelllib/src/Preset/PresetTextWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace Corvell::JuceCorvellLib;
using namespace PresetRecordTest;

namespace
{

/** What the archive library reads from `text`, as the library writes it again, with the members
    the archive does not show. */
std::string Reread(const PresetData& preset)
{
    // Archiving changes the record, so it works on a copy; the members added below come from the
    // unchanged original.
    PresetData copy = preset;
    std::string shown = ToArchiveText(copy);
    const PresetDataId& id = preset.mId;
    shown += "|" + id.mFallbackType + "|" + std::to_string(id.mHideInBrowser) + "|" + id.mArtist + "|" + id.mSubtype
             + "|" + std::to_string(id.mVariationIndexPart1) + "|" + std::to_string(id.mInstrumentKeyPart2);
    // Shows the metadata as read, before archiving could add entries to it.
    for (const auto& [key, value] : id.mMetadata)
        shown += "|" + key + "=" + value;
    return shown;
}

PresetData Full()
{
    PresetData preset = MakeFullPreset();
    // Equals -(1 + 2^-10), which a float holds exactly, so any difference after reading is the
    // reader's doing.
    preset.mParameters["Edge"] = -1.0009765625f;
    // Negative zero compares equal to zero, so a lost sign shows in the text but not in a numeric
    // comparison.
    preset.mParameters["Zero"] = -0.0f;
    return preset;
}

// Takes the record by value because the writer may change the one it is given.
std::string Written(PresetData preset)
{
    std::string text;
    EXPECT_TRUE(PresetTextWriter::Write(preset, text));
    return text;
}

} // namespace

TEST(PresetTextReader, ReadsWhatTheWriterWritesAsTheLibraryDoes)
{
    for (const TextFormRecord& item : TextFormRecords())
    {
        const std::string text = Written(item.make());
        PresetData direct;
        // Checks both directions: a record marked as not directly readable fails the test if it is
        // taken after all.
        ASSERT_EQ(PresetTextReader::Read(text, direct), item.readDirectly) << item.name;
        if (item.readDirectly)
        {
            EXPECT_EQ(Reread(direct), Reread(FromArchiveText(text))) << item.name;
        }
    }
}

TEST(PresetTextReader, LeavesOtherFormsToTheLibrary)
{
    const std::string written = Written(Full());
    auto replaced = [&written](std::string_view from, std::string_view to)
    {
        std::string text = written;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        // If the pattern is missing, the text comes back unchanged; the expectation above has then
        // already recorded the failure.
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    struct Case
    {
        const char* name;
        std::string text;
    };
    // Several edits keep the meaning and change just the form: 0.75 is the same number as
    // 7.500000000e-01, and 060 the same key as 60. The reader still has to decline them, since it
    // handles the writer's exact form. 1e-40 lies below the smallest normal float, about 1.18e-38.
    const Case cases[] = {
        { "empty", "" },
        { "older library version", replaced("archive 10 ", "archive 9 ") },
        { "newer library version", replaced("archive 10 ", "archive 19 ") },
        { "older class version", replaced("archive 10 0 7 0 7", "archive 10 0 6 0 7") },
        { "tracked class", replaced("archive 10 0 7", "archive 10 1 7") },
        { "leading blank", " " + written },
        { "two blanks between numbers", replaced("0 7 0 7", "0 7  0 7") },
        { "a line end between numbers", replaced("0 7 0 7", "0 7\n0 7") },
        { "a leading zero", replaced(" 60 ", " 060 ") },
        { "a plus sign", replaced(" 60 ", " +60 ") },
        { "a float in another form", replaced("7.500000000e-01", "0.75") },
        { "a float below the normal ones", replaced("7.500000000e-01", "1.000000000e-40") },
        { "a flag of 2", replaced(" 0 1 9 two words", " 0 2 9 two words") },
        { "cut short", written.substr(0, written.size() / 2) },
        { "text longer than the input", replaced("9 two words", "99 two words") },
    };
    for (const Case& item : cases)
    {
        PresetData untouched;
        // A marker that would be lost if the reader filled the record before it had accepted the
        // whole text.
        untouched.mId.mName = "untouched";
        EXPECT_FALSE(PresetTextReader::Read(item.text, untouched)) << item.name;
        EXPECT_EQ(untouched.mId.mName, "untouched") << item.name;
    }
    // The unchanged text is taken, and a trailing rest is ignored as the library ignores it.
    PresetData preset;
    // Without this check, a reader that refuses everything would pass the cases above.
    EXPECT_TRUE(PresetTextReader::Read(written + "rest", preset));
    EXPECT_EQ(Reread(preset), Reread(FromArchiveText(written + "rest")));
}

TEST(PresetTextReader, ReadsTheStoredCurrentVersionAsTheLibraryDoes)
{
    // A file of the current version is in the written form; older and newer ones are declined.
    const std::string current = Fixture("preset_v7_lib10");
    PresetData read;
    ASSERT_TRUE(PresetTextReader::Read(current, read));
    EXPECT_EQ(Reread(read), Reread(FromArchiveText(current)));
    for (const char* fixture : { "preset_v0_lib10", "preset_v5_children_lib10", "preset_v8_lib10", "preset_v9_lib10" })
    {
        PresetData direct;
        EXPECT_FALSE(PresetTextReader::Read(Fixture(fixture), direct)) << fixture;
    }
}
