#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <optional>

namespace Corvell::JuceCorvellLib
{
namespace DeclarativeUI
{
class SmartComponent;
}

/** What a sample list's own drawables say about the look of its rows. Both browsers' lists
    read it the same way and keep only the fields their rows have. Colours are ARGB. */
struct ListDrawnStyle
{
    juce::Font font;
    /** Empty when the text drawable has no visible colour of its own or inherited. */
    std::optional<std::uint32_t> textColour;
    int justification = 36;
    int textOffset = 0;
    /** The component's own background colour, when it has one. */
    std::optional<std::uint32_t> backgroundColour;
    /** The background drawable's own fill colour, when it has one. */
    std::optional<std::uint32_t> fillColour;
    std::uint32_t borderColour = 0;
    float borderThickness = 0.0f;
    float cornerSize = 0.0f;
};

ListDrawnStyle ReadListDrawnStyle(const DeclarativeUI::SmartComponent& list);

} // namespace Corvell::JuceCorvellLib
