/*
 * Resolves an optional image once, at creation, and afterwards paints from the image manager's
 * cache. The value becomes an opacity at paint time, applied to the image when a name is stored
 * and otherwise to an inner rectangle over the background. The setters store state and request a
 * repaint; PaintComponent does the drawing later.
 */
#include "jucecorvelllib/src/graphics/Led.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/graphics/CorvellImageManager.h"

namespace Corvell::JuceCorvellLib
{

Led::Led(const std::string& name) : SmartComponent(name) {}

std::unique_ptr<Led> Led::Create(const XmlNode* element, const std::string& title, DeclarativeUI::SShared& shared)
{
    auto led = std::make_unique<Led>(title);
    const std::string image = shared.GetOptionalStringAttribute("image", element, nullptr, "");
    if (!image.empty())
    {
        auto* images = CorvellImageManager::GetInstance();
        std::string name;
        // The name GetImage puts in `name`, not the attribute's text, is the cache key kept for
        // painting.
        if (!images->GetImage(image, name, true, false))
            CORVELL_THROW("Can't find image " + image + " for Led " + title);
        if (!images->FindCachedImage(name).isValid())
            images->ReloadImage(name);
        led->mImageName = name;
    }
    return led;
}

void Led::SetValue(float value)
{
    // Clamping precedes the comparison, so 1.5 on a led already at 1 causes no repaint.
    const float clamped = juce::jlimit(0.0f, 1.0f, value);
    if (clamped == mValue)
        return;
    mValue = clamped;
    repaint();
}

void Led::SetLedColour(juce::Colour colour)
{
    mLedColour = colour;
    repaint();
}

void Led::PaintComponent(juce::Graphics& g)
{
    const juce::Rectangle<float> bounds = getLocalBounds().toFloat();
    if (!mImageName.empty())
    {
        // Paint reads the cache only; Create loaded the image.
        const juce::Image image = CorvellImageManager::GetInstance()->FindCachedImage(mImageName);
        if (image.isValid())
        {
            g.setOpacity(mValue);
            g.drawImage(image, bounds);
        }
        // Returns even without a valid cached image: a named image never falls back to the
        // rectangles.
        return;
    }
    g.setColour(GetBackground().GetColour());
    g.fillRect(bounds);
    const float inset = bounds.getWidth() * 0.15f;
    g.setColour(mLedColour.withMultipliedAlpha(mValue));
    g.fillRect(bounds.reduced(inset));
}

} // namespace Corvell::JuceCorvellLib
