#pragma once

/** The look of the sound-design pages: white scroll bars on a black slot, rounded flat buttons
    and a triangle for the collapse toggles. Each page keeps its own instance. */

#include "jucecorvelllib/src/graphics/ALookAndFeel.h"

namespace Corvell::JuceCorvellLib::SoundDesignManager
{

/** The shared colours of the sound-design pages (ARGB). */
inline constexpr juce::uint32 kPageBackground = 0xFF27272D;
inline constexpr juce::uint32 kActionButton = 0xFF008000;
inline constexpr juce::uint32 kNeutralButton = 0xFF47464D;

class SDLookAndFeel : public ALookAndFeel
{
public:
    void drawScrollbar(juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height,
                       bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool isMouseOver,
                       bool isMouseDown) override;
    void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                              bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool shouldDrawButtonAsHighlighted,
                          bool shouldDrawButtonAsDown) override;
};

} // namespace Corvell::JuceCorvellLib::SoundDesignManager
