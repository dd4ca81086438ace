/*
 * Paints button backgrounds for the tutorial editor: the button's state shifts the base colour,
 * and its connected sides decide between a partly rounded path and a plain rectangle.
 */
#include "jucecorvelllib/src/tutorials/editor/TELookAndFeel.h"

namespace Corvell::JuceCorvellLib::TutoEditor
{

TELookAndFeel::TELookAndFeel() : BaseLookAndFeel("TELookAndFeel") {}

void TELookAndFeel::drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    // Focus, here or in a child component, raises the saturation and its lack lowers it a little;
    // a disabled button is drawn at half opacity.
    juce::Colour base = backgroundColour.withMultipliedSaturation(button.hasKeyboardFocus(true) ? 1.3f : 0.9f)
                            .withMultipliedAlpha(button.isEnabled() ? 1.0f : 0.5f);
    if (shouldDrawButtonAsDown)
        base = base.contrasting(0.2f);
    else if (shouldDrawButtonAsHighlighted)
        base = base.contrasting(0.05f);

    const auto bounds = button.getLocalBounds().toFloat().reduced(0.5f);
    const juce::Colour outline = button.findColour(juce::ComboBox::outlineColourId);
    const bool left = button.isConnectedOnLeft();
    const bool right = button.isConnectedOnRight();
    if (left || right)
    {
        juce::Path path;
        // The four flags are top-left, top-right, bottom-left and bottom-right: a button connected
        // only on its left keeps 6-pixel curves on the right.
        path.addRoundedRectangle(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(), 6.0f, 6.0f, !left,
                                 !right, !left, !right);
        g.setColour(base);
        g.fillPath(path);
        g.setColour(outline);
        g.strokePath(path, juce::PathStrokeType(1.0f));
    }
    else
    {
        g.setColour(base);
        g.fillRect(bounds);
        g.setColour(outline);
        g.drawRect(bounds, 1.0f);
    }
}

} // namespace Corvell::JuceCorvellLib::TutoEditor
