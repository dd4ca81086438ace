/*
 * Calls named slots of a Button directly, with arguments at the edge of what they take, and reads
 * the result back from the button's attributes or state. The colour and middle tests build a new
 * button for each row, so no row sees the result of the one before.
 */
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"

#include "jucecorvelllib/src/widgets/buttons/Button.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;

TEST(ButtonSlotArgumentsTest, ColourTextReadsItsLeadingHexadecimalNumber)
{
    // Reading stops at the first character that is no hexadecimal digit: "deadline" yields dead,
    // then stops at the l. A 0x prefix is skipped, and "0xg" still counts as the number 0. A
    // leading blank, or a number too large for 32 bits, gives the unset colour instead.
    const std::vector<std::pair<std::string, std::uint32_t>> cases = {
        {"ff00zz", 0x0000FF00u},
        {"80ff0000 trailing", 0x80FF0000u},
        {"deadline", 0x0000DEADu},
        {"0x1ffg", 0x000001FFu},
        {"0xg", 0x00000000u},
        {" ff", Button::kUnsetColour},
        {"1ffffffffz", Button::kUnsetColour},
    };
    for (const auto& [text, argb] : cases)
    {
        Button button("b", true);
        GetSlotOf<void(const std::string&)>(button, "SetSwitchColor")(text);
        EXPECT_EQ(button.GetSwitchAttributes().mColour.getARGB(), argb) << text;
    }
}

TEST(ButtonSlotArgumentsTest, MiddleSlotSwitchesOnForANaN)
{
    struct Row
    {
        double value;
        bool after;
    };
    // The middle itself is off. NaN fails every ordered comparison, so the slot must act like "not
    // (value <= 0.5)"; a plain "value > 0.5" would leave the first row off.
    const Row rows[] = {
        {std::numeric_limits<double>::quiet_NaN(), true},
        {0.5, false},
        {0.5000001, true},
        {-std::numeric_limits<double>::infinity(), false},
    };
    for (const Row& row : rows)
    {
        Button button("b", true);
        // Starting from the opposite state makes a slot that does nothing fail in each row.
        button.SetToggleState(!row.after);
        GetSlotOf<void(double)>(button, "ChangeToggleStateBasedOnMiddle")(row.value);
        EXPECT_EQ(button.GetToggleState(), row.after) << row.value;
    }
}

TEST(ButtonSlotArgumentsTest, IconTextSlotSetsTheIconFlagFromTheText)
{
    // No icon font: the slot still decides the flag from its text alone.
    Button button("b", true);
    const auto slot = GetSlotOf<void(const std::string&)>(button, "SetIconText");
    slot("A");
    EXPECT_EQ(button.GetIconAttributes().mIconText, "A");
    EXPECT_TRUE(button.GetIconAttributes().mIsIcon);
    slot("");
    EXPECT_FALSE(button.GetIconAttributes().mIsIcon);

    Button withFont("i", true);
    withFont.GetIconAttributes().mFontName = "Icons.ttf";
    // Set by hand, so that the false below can only come from the slot clearing it although a font
    // is named.
    withFont.GetIconAttributes().mIsIcon = true;
    GetSlotOf<void(const std::string&)>(withFont, "SetIconText")("");
    EXPECT_FALSE(withFont.GetIconAttributes().mIsIcon);
}

} // namespace
