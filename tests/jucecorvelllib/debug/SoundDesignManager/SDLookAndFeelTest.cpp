#include "jucecorvelllib/src/debug/SoundDesignManager/SDLookAndFeel.h"

#include "tests/jucecorvelllib/debug/SoundDesignManager/SoundDesignViewsSupport.h"

#include <gtest/gtest.h>

namespace KeystrandTest
{
using namespace Corvell::JuceCorvellLib::SoundDesignManager;

TEST(SDLookAndFeelTest, TheToggleIsAWhiteTriangleThatTurnsWhenOn)
{
    SDLookAndFeel lookAndFeel;
    juce::ToggleButton toggle;
    toggle.setLookAndFeel(&lookAndFeel);
    toggle.setSize(12, 12);
    // Off: the top edge is the triangle's base, the lower corners are clear.
    EXPECT_EQ(PixelOf(toggle, 6, 1), juce::Colours::white);
    EXPECT_EQ(PixelOf(toggle, 1, 10).getAlpha(), 0);
    EXPECT_EQ(PixelOf(toggle, 10, 10).getAlpha(), 0);
    // On: turned about the top left corner, the top right corner swings down and out.
    toggle.setToggleState(true, juce::dontSendNotification);
    EXPECT_EQ(PixelOf(toggle, 11, 0).getAlpha(), 0);
    EXPECT_EQ(PixelOf(toggle, 6, 5), juce::Colours::white);
    toggle.setLookAndFeel(nullptr);
}

TEST(SDLookAndFeelTest, ButtonsAreRoundedAndFadeWhenDisabled)
{
    SDLookAndFeel lookAndFeel;
    juce::TextButton button;
    button.setLookAndFeel(&lookAndFeel);
    button.setColour(juce::TextButton::buttonColourId, juce::Colour(kActionButton));
    button.setSize(60, 20);
    EXPECT_EQ(PixelOf(button, 0, 0).getAlpha(), 0) << "corner size 6";
    const juce::Colour enabled = PixelOf(button, 30, 3);
    EXPECT_EQ(enabled.getAlpha(), 255);
    EXPECT_GT(enabled.getGreen(), 100);
    button.setEnabled(false);
    EXPECT_LT(PixelOf(button, 30, 3).getAlpha(), 140);
    // Connected on the left: square corners there.
    button.setEnabled(true);
    button.setConnectedEdges(juce::Button::ConnectedOnLeft);
    EXPECT_GT(PixelOf(button, 1, 1).getAlpha(), 0);
    EXPECT_EQ(PixelOf(button, 59, 0).getAlpha(), 0);
    button.setLookAndFeel(nullptr);
}

} // namespace KeystrandTest
