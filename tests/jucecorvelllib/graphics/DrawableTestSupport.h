#pragma once

#include "jucecorvelllib/src/graphics/IDrawable.h"

#include <juce_graphics/juce_graphics.h>

#include <string>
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

/** Empty when both pictures are the same pixel for pixel; else the first pixel that differs. */
inline std::string FirstPixelDifference(const juce::Image& actual, const juce::Image& expected)
{
    if (actual.getBounds() != expected.getBounds())
        return "the sizes differ";
    const juce::Image::BitmapData a(actual, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData b(expected, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.getPixelColour(x, y) != b.getPixelColour(x, y))
                return "(" + std::to_string(x) + "," + std::to_string(y) + "): "
                       + a.getPixelColour(x, y).toDisplayString(true).toStdString() + " instead of "
                       + b.getPixelColour(x, y).toDisplayString(true).toStdString();
    return {};
}

} // namespace KeystrandTest
