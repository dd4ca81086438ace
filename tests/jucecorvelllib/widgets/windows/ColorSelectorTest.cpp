// The colour selector window without a display: stepping through its entries with Backspace and
// Space, the title, the stored colour, and the colour file that only the designer mode writes.

#include "tests/support/ScopedVariable.h"
#include "tests/support/TestEnvironment.h"

#include "jucecorvelllib/src/widgets/windows/ColorSelector.h"

#include <boost/any.hpp>
#include <boost/signals2.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using Corvell::JuceCorvellLib::ColorSelector;
using namespace KeystrandTest;
using Corvell::JuceCorvellLib::DeclarativeUI::RegistryEntry;

// Reads the file as raw bytes. A file that cannot be opened gives an empty string, the same as an
// empty file.
std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class ColorSelectorTest : public testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI mJuce;
    std::filesystem::path mDesktop = MakeTempFolder("colordesktop");
    // Points the desktop folder at a temporary one for the whole test, so the colour file ends up
    // there. mDesktop is declared earlier because its path is needed here.
    ScopedVariable mDesktopVariable { "XDG_DESKTOP_DIR", mDesktop.c_str() };
};

TEST_F(ColorSelectorTest, BackspaceAndSpaceStepThroughTheEntriesAndWrap)
{
    ColorSelector selector;
    selector.AddEntry("A", juce::Colour(0xFF102030));
    selector.AddEntry("B", juce::Colour(0xFF405060));
    selector.AddEntry("C", juce::Colour(0xFF708090));
    selector.SelectEntry(0);
    struct Step
    {
        int mKey;
        int mIndex;
    };
    // Starting from 0: Backspace wraps to 2, Space wraps back to 0, Space goes on to 1, 'x'
    // changes nothing, Backspace returns to 0. Each step continues from the one before.
    const Step steps[] { { juce::KeyPress::backspaceKey, 2 }, { juce::KeyPress::spaceKey, 0 },
                         { juce::KeyPress::spaceKey, 1 }, { 'x', 1 }, { juce::KeyPress::backspaceKey, 0 } };
    const char* names[] { "A", "B", "C" };
    for (const Step& step : steps)
    {
        // Also 'x' is reported as used although it moves nothing.
        EXPECT_TRUE(selector.keyPressed(juce::KeyPress(step.mKey))) << "every key is used";
        ASSERT_EQ(selector.GetCurrentIndex(), step.mIndex);
        EXPECT_EQ(selector.getName(), juce::String("Color Selector : ") + names[step.mIndex]);
        EXPECT_EQ(selector.GetColourSelector().getCurrentColour(),
                  juce::Colour(selector.GetEntries()[static_cast<std::size_t>(step.mIndex)].mArgb));
    }
}

TEST_F(ColorSelectorTest, ASingleEntryStaysSelected)
{
    ColorSelector selector;
    selector.AddEntry("MyColor", juce::Colour(0xFFFF0000));
    selector.SelectEntry(0);
    // With one entry both directions wrap onto the same index, 0.
    for (const int key : { int(juce::KeyPress::backspaceKey), int(juce::KeyPress::spaceKey) })
    {
        selector.keyPressed(juce::KeyPress(key));
        EXPECT_EQ(selector.GetCurrentIndex(), 0);
    }
}

TEST_F(ColorSelectorTest, AChangeIsStoredInTheCurrentEntryAndSignalled)
{
    ColorSelector selector;
    selector.AddEntry("A", juce::Colour(0xFF000000));
    selector.AddEntry("B", juce::Colour(0xFFFFFFFF));
    selector.SelectEntry(1);
    int changes = 0;
    RegistryEntry entry;
    ASSERT_TRUE(selector.GetSignal("ColorChanged", entry));
    // Connected after SelectEntry, so only the colour change below is counted.
    boost::any_cast<boost::signals2::signal<void()>*>(entry.value)->connect([&] { ++changes; });
    // The synchronous notification reaches the listeners before the call returns, so the counter
    // can be checked at once without a message loop.
    selector.GetColourSelector().setCurrentColour(juce::Colour(0xFF00FF00), juce::sendNotificationSync);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(selector.GetEntries()[0].mArgb, 0xFF000000u);
    // Compared with what the selector reports, not with the colour passed in, so both sides show
    // any adjustment the selector makes.
    EXPECT_EQ(selector.GetEntries()[1].mArgb, selector.GetColourSelector().getCurrentColour().getARGB());
}

TEST_F(ColorSelectorTest, TheColourFileHoldsOneLowercaseLinePerEntry)
{
    // The numbers are hexadecimal without leading zeros: 0x00000abc becomes "abc".
    EXPECT_EQ(ColorSelector::FormatColourFile({ { 0xFFFF0000u, "MyColor" }, { 0x00000abcu, "Faint" } }),
              "MyColor : ffff0000\nFaint : abc\n");
}

TEST_F(ColorSelectorTest, OnlyTheDesignerModeWritesTheColourFile)
{
    struct Case
    {
        const char* mMode;
        bool mWrites;
    };
    // The null row stands for an unset variable, which has to behave like an empty one or "0".
    const Case cases[] { { nullptr, false }, { "", false }, { "0", false }, { "1", true } };
    const auto file = mDesktop / "color.txt";
    for (const Case& c : cases)
    {
        KeystrandTest::RemoveTestPath(file);
        {
            // The temporary stream closes at the end of the statement, so the known text is on
            // disk before a selector exists. If it is still there afterwards, nothing was written.
            std::ofstream(file) << "mine\n";
        }
        // Set before the selector is created and restored at the end of the pass, so rows do not
        // affect each other.
        ScopedVariable mode("KEYSTRAND_GUI_DESIGNER", c.mMode);
        ColorSelector selector;
        selector.AddEntry("MyColor", juce::Colour(0xFFFF0000));
        selector.SelectEntry(0);
        selector.GetColourSelector().setCurrentColour(juce::Colour(0xFF0000FF), juce::sendNotificationSync);
        // Taken from the entries after the change, so the file has to hold the new blue, not the
        // red the entry began with.
        const std::string expected =
            c.mWrites ? ColorSelector::FormatColourFile(selector.GetEntries()) : std::string("mine\n");
        EXPECT_EQ(ReadText(file), expected) << (c.mMode == nullptr ? "unset" : c.mMode);
        // The folder must hold color.txt and nothing more, in the writing mode too.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mDesktop), {}), 1) << "nothing else is written";
    }
}

} // namespace
