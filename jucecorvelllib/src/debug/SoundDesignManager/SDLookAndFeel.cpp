/*
 * Paints the scroll bars, button backgrounds and toggles of the sound-design pages as filled and
 * stroked JUCE paths. The methods work from their arguments and the component's current state and
 * store nothing, so one instance can serve several components and painting order between them
 * doesn't matter. Within a method the order does matter, because later fills lie over earlier
 * ones.
 */
#include "jucecorvelllib/src/debug/SoundDesignManager/SDLookAndFeel.h"

namespace Corvell::JuceCorvellLib::SoundDesignManager
{

void SDLookAndFeel::drawScrollbar(juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height,
                                  bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool isMouseOver,
                                  bool isMouseDown)
{
    (void) bar;
    (void) isMouseOver;
    (void) isMouseDown;
    g.fillAll(juce::Colours::white);

    juce::Path slotPath, thumbPath;
    // Bars thicker than 15 pixels get a one-pixel margin round the slot, and the thumb sits one
    // pixel further in. A 16-pixel bar has a 14-pixel slot with radius 7 and a 12-pixel thumb with
    // radius 6; a 12-pixel bar has a full 12-pixel slot and a 10-pixel thumb.
    const float slotIndent = juce::jmin(width, height) > 15 ? 1.0f : 0.0f;
    const float slotIndentx2 = slotIndent * 2.0f;
    const float thumbIndent = slotIndent + 1.0f;
    const float thumbIndentx2 = thumbIndent * 2.0f;
    float gx1 = 0.0f, gy1 = 0.0f, gx2 = 0.0f, gy2 = 0.0f;

    if (isScrollbarVertical)
    {
        slotPath.addRoundedRectangle(x + slotIndent, y + slotIndent, width - slotIndentx2, height - slotIndentx2,
                                     (width - slotIndentx2) * 0.5f);
        // With thumbSize 0 the path stays empty, so the thumb's fill, shade and outline further
        // down draw nothing.
        if (thumbSize > 0)
            thumbPath.addRoundedRectangle(x + thumbIndent, thumbStartPosition + thumbIndent, width - thumbIndentx2,
                                          thumbSize - thumbIndentx2, (width - thumbIndentx2) * 0.5f);
        // The gradient runs across the bar: both y values stay 0 here, so the colour doesn't vary
        // along the length.
        gx1 = static_cast<float>(x);
        gx2 = x + width * 0.7f;
    }
    else
    {
        slotPath.addRoundedRectangle(x + slotIndent, y + slotIndent, width - slotIndentx2, height - slotIndentx2,
                                     (height - slotIndentx2) * 0.5f);
        if (thumbSize > 0)
            thumbPath.addRoundedRectangle(thumbStartPosition + thumbIndent, y + thumbIndent, thumbSize - thumbIndentx2,
                                          height - thumbIndentx2, (height - thumbIndentx2) * 0.5f);
        gy1 = static_cast<float>(y);
        gy2 = y + height * 0.7f;
    }

    const juce::Colour slot = juce::Colours::black;
    g.setGradientFill(juce::ColourGradient(slot.darker(0.2f), gx1, gy1, slot.darker(0.1f), gx2, gy2, false));
    g.fillPath(slotPath);

    // The second shade covers the far 40 percent: on a 16-pixel bar at x 0 it runs from 9.6 to 16,
    // from clear to black at about 10 percent opacity.
    if (isScrollbarVertical)
    {
        gx1 = x + width * 0.6f;
        gx2 = static_cast<float>(x + width);
    }
    else
    {
        gy1 = y + height * 0.6f;
        gy2 = static_cast<float>(y + height);
    }
    const juce::Colour thumb = juce::Colours::white;
    g.setGradientFill(juce::ColourGradient(juce::Colours::transparentBlack, gx1, gy1,
                                           juce::Colour(0x19000000), gx2, gy2, false));
    g.fillPath(slotPath);
    g.setColour(thumb);
    g.fillPath(thumbPath);
    g.setGradientFill(juce::ColourGradient(juce::Colours::transparentBlack, gx1, gy1,
                                           juce::Colour(0x19000000), gx2, gy2, false));
    // The clip keeps the shade inside the rounded thumb. It must be undone before the outline,
    // whose outer half lies beyond the thumb's edge and would be cut off.
    g.saveState();
    g.reduceClipRegion(thumbPath);
    g.fillRect(thumbPath.getBounds());
    g.restoreState();
    g.setColour(juce::Colour(0x4C000000));
    g.strokePath(thumbPath, juce::PathStrokeType(0.4f));
}

void SDLookAndFeel::drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    // Half a pixel of inset keeps the one-pixel outline, which is centred on the path, inside the
    // button.
    const auto bounds = button.getLocalBounds().toFloat().reduced(0.5f);
    constexpr float corner = 6.0f;
    juce::Colour colour = backgroundColour.withMultipliedSaturation(button.hasKeyboardFocus(true) ? 1.3f : 0.9f)
                              .withMultipliedAlpha(button.isEnabled() ? 1.0f : 0.5f);
    // Pressed wins over hovered, so a button that is both gets the stronger contrast.
    if (shouldDrawButtonAsDown)
        colour = colour.contrasting(0.2f);
    else if (shouldDrawButtonAsHighlighted)
        colour = colour.contrasting(0.05f);

    // A side joined to a neighbour keeps square corners, so connected buttons read as one strip; a
    // button joined on both sides is a plain rectangle.
    const bool flatLeft = button.isConnectedOnLeft();
    const bool flatRight = button.isConnectedOnRight();
    juce::Path path;
    path.addRoundedRectangle(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(), corner, corner,
                             !flatLeft, !flatRight, !flatLeft, !flatRight);
    g.setColour(colour);
    g.fillPath(path);
    g.setColour(button.findColour(juce::ComboBox::outlineColourId));
    g.strokePath(path, juce::PathStrokeType(1.0f));
}

void SDLookAndFeel::drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool shouldDrawButtonAsHighlighted,
                                     bool shouldDrawButtonAsDown)
{
    (void) shouldDrawButtonAsHighlighted;
    (void) shouldDrawButtonAsDown;
    const auto w = static_cast<float>(button.getWidth());
    juce::Path triangle;
    // An equilateral triangle pointing down, sized by the width alone: at width 20 its tip is at
    // (10, 17.3).
    triangle.addTriangle(0.0f, 0.0f, w, 0.0f, w / 2.0f, 0.8660254f * w);
    // Turning by 0.5 radians about the top left corner makes it point right. At width 20 the
    // corners become (0, 0), (17.6, 9.6) and (0.5, 20), so it needs about as much height as width.
    if (button.getToggleState())
        triangle.applyTransform(juce::AffineTransform::rotation(0.5f));
    g.setColour(juce::Colours::white);
    g.fillPath(triangle);
}

} // namespace Corvell::JuceCorvellLib::SoundDesignManager
