#pragma once

#include <juce_graphics/juce_graphics.h>

namespace KeystrandTest
{

/** How many pixels of `area` in `image` satisfy `matches`. */
template <typename Matches>
int CountPixels(const juce::Image& image, juce::Rectangle<int> area, Matches matches)
{
    int found = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            found += matches(image.getPixelAt(x, y)) ? 1 : 0;
    return found;
}

} // namespace KeystrandTest
