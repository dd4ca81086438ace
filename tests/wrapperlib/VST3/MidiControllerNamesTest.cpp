/*
 * Checks how a MIDI device name is matched to a list of controller entries: both sides are
 * compared in normalised form, and a name without a match, or an empty one, gives no index.
 */
#include "wrapperlib/src/VST3/MidiControllerNames.h"

#include <gtest/gtest.h>

namespace
{
using namespace Corvell::WrapperLib;

TEST(MidiControllerNames, DropsThePortNumberBetweenBlanksAndIgnoresCase)
{
    const std::vector<std::string> entries = { "None", "Marvox KeysMIDI", "Marvox Keys MIDI", "Other 10 Pad" };
    struct Case
    {
        const char* device;
        std::optional<size_t> entry;
    };
    const Case cases[] = {
        { "Marvox Keys 61 MIDI", 1 },     // " 61 " goes, the two words meet
        { "marvox keys 61 midi", 1 },
        { "Marvox Keys MIDI", 2 },
        { "Other 10 Pad", 3 },            // 0 is outside 1 to 9: the blank digits stay
        { "Marvox Keys 6 MIDI", std::nullopt },
        { "", std::nullopt },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.device);
        EXPECT_EQ(FindMidiControllerEntry(entries, c.device), c.entry);
    }
    // Each two-digit number goes together with its blanks, " 11 " and then " 22 ", and the letters
    // left are raised to upper case.
    EXPECT_EQ(NormaliseMidiDeviceName("a 11 b 22 c"), "ABC");
}

} // namespace
