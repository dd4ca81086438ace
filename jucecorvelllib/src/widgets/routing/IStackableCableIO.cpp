/*
 * Shares between the stackable input and output jacks the parts that do not depend on their
 * direction: reading the highlight colour, changing it through a slot and painting the ring. The
 * colour stays a member of the jack, which passes it in by value to paint and by reference to
 * register the slot.
 */
#include "jucecorvelllib/src/widgets/routing/IStackableCableIO.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/widgets/routing/CableJackNames.h"

#include <algorithm>
#include <functional>

namespace Corvell::JuceCorvellLib
{

juce::Colour ReadStackableHighlightColour(const XmlNode& element, DeclarativeUI::SShared& shared, juce::Colour fallback)
{
    const XmlNode* style = shared.GetPredefinedStyle(&element);
    if (const XmlAttribute* colour = FindAttributeNode(CableJackNames::kHighlightColor, &element, style))
        return juce::Colour(AColour::ColourFromAttribute(colour, shared));
    return fallback;
}

void RegisterStackableHighlightSlot(DeclarativeUI::SmartComponent& jack, juce::Colour& target)
{
    // The slot keeps references to the jack and its colour, so both must stay alive and in place
    // for as long as it can be called.
    jack.RegisterSlot<void(const std::string&)>(
        CableJackNames::kSetHighlightColorSlot,
        std::function<void(const std::string&)>([&jack, &target](const std::string& text) {
            // A text that gives no colour leaves the current one as it was.
            if (const auto colour = DeclarativeUI::ColourFromSlotText(
                    text, std::string(CableJackNames::kSetHighlightColorSlot), jack.getName().toStdString()))
                target = *colour;
        }));
}

void PaintStackableRing(juce::Graphics& g, const juce::Component& jack, const IStackableCableIO& io, juce::Colour colour)
{
    if (!io.IsShown())
        return;
    const int w = jack.getWidth();
    const int h = jack.getHeight();
    const float s = static_cast<float>(std::min(w, h));
    float thickness = 0.08f * s;
    if (io.IsHighlighted())
    {
        // Changes the by-value parameter only, so the jack gets its plain colour back once the
        // highlight ends.
        colour = colour.interpolatedWith(juce::Colours::white, 0.4f);
        thickness *= 1.5f;
    }
    const float radius = s / 3.0f;
    const float cx = static_cast<float>(w / 2);
    const float cy = static_cast<float>(h / 2);
    g.setColour(colour);
    g.drawEllipse(cx - radius, cy - radius, 2.0f * radius, 2.0f * radius, thickness);
}

} // namespace Corvell::JuceCorvellLib
