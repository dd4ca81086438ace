#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

using namespace Corvell::JuceCorvellLib;

// The editor is as wide as the first `fitting` characters, so that many survive the width test
// and the ellipsis then takes the place of the last three of them.
TEST(TextBoxEllipsisTest, TheEllipsisReplacesTheLastThreeCharactersThatFit)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const std::string text = "abcdefghijkl";
    struct Row
    {
        std::size_t fitting;
        const char* shown;
    };
    const Row rows[] = {
        {2, "ab..."},
        {3, "..."},
        {4, "a..."},
        {6, "abc..."},
    };
    for (const Row& row : rows)
    {
        TextBoxAttributes attributes;
        attributes.mEditable = true;
        TextBox box("Box", attributes);
        const juce::Font font(14.0f);
        box.GetEditor().applyFontToAllText(font);
        const auto width = std::ceil(font.getStringWidthFloat(juce::String(text.substr(0, row.fitting))));
        box.GetEditor().setBounds(0, 0, static_cast<int>(width), 20);
        std::string shown = text;
        box.TruncateToFit(shown);
        EXPECT_EQ(shown, row.shown) << row.fitting;
        EXPECT_TRUE(box.IsTextTruncated()) << row.fitting;
    }
}

} // namespace
