#include "basictools/midi/MidiNoteNames.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using Corvell::GetMidiNoteName;
using Corvell::MidiNoteNames;

static_assert(MidiNoteNames[60] == "C3", "the table is usable in constant expressions");

TEST(MidiNoteNames, NamesPitchClassWithSharpsThenOctave)
{
    struct Case
    {
        int note;
        const char* name;
    };
    const std::vector<Case> cases {
        { 0, "C-2" }, { 1, "C#-2" }, { 11, "B-2" }, { 12, "C-1" }, { 23, "B-1" }, { 24, "C0" },
        { 59, "B2" }, { 60, "C3" },  { 61, "C#3" }, { 69, "A3" },  { 70, "A#3" }, { 119, "B7" },
        { 120, "C8" }, { 126, "F#8" }, { 127, "G8" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.name, GetMidiNoteName(static_cast<std::uint8_t>(c.note))) << c.note;
}

TEST(MidiNoteNames, NumbersAboveTheTableHaveNoName)
{
    for (const int note : { 128, 200, 255 })
        EXPECT_EQ("", GetMidiNoteName(static_cast<std::uint8_t>(note))) << note;
}

TEST(MidiNoteNames, OnlyTheTwoLowestOctavesCarryAMinusSign)
{
    for (int note = 0; note < 128; ++note)
    {
        const std::string name = GetMidiNoteName(static_cast<std::uint8_t>(note));
        EXPECT_GE(name.size(), 2u) << note;
        EXPECT_LE(name.size(), 4u) << note;
        EXPECT_EQ(note < 24, name.find('-') != std::string::npos) << name;
        EXPECT_EQ(std::string::npos, name.find('b')) << "no flat spellings: " << name;
    }
}

TEST(MidiNoteNames, NamesAreUniqueSoTheReverseMapIsExact)
{
    std::map<std::string, int> numberByName;
    for (int note = 0; note < 128; ++note)
        numberByName.emplace(MidiNoteNames[static_cast<std::size_t>(note)], note);
    ASSERT_EQ(128u, numberByName.size());
    EXPECT_EQ(69, numberByName.at("A3"));
    EXPECT_EQ(0u, numberByName.count("c3")) << "matching is case-sensitive";
    EXPECT_EQ(0u, numberByName.count("Db3"));
}
