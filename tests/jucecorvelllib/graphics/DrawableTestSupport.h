#pragma once

#include "jucecorvelllib/src/graphics/IDrawable.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace KeystrandTest
{

/** Counts the repaint requests it receives. */
struct RecordingRepaintHandler : Corvell::JuceCorvellLib::IDrawable::RepaintHandler
{
    void RepaintDrawable(Corvell::JuceCorvellLib::IDrawable& drawable) override { requests.push_back(&drawable); }
    std::vector<Corvell::JuceCorvellLib::IDrawable*> requests;
};

/** A software-rendered image cleared to opaque black, to draw into and probe. */
inline juce::Image BlackImage(int width, int height)
{
    juce::Image image(juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    image.clear(image.getBounds(), juce::Colours::black);
    return image;
}

/** True when the two colours differ by at most `tolerance` in every channel. */
inline bool Near(juce::Colour a, juce::Colour b, int tolerance = 3)
{
    const auto close = [tolerance](int x, int y) { return std::abs(x - y) <= tolerance; };
    return close(a.getAlpha(), b.getAlpha()) && close(a.getRed(), b.getRed()) && close(a.getGreen(), b.getGreen())
           && close(a.getBlue(), b.getBlue());
}

} // namespace KeystrandTest
