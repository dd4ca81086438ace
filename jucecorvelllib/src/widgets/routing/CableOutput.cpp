/*
 * Builds an output jack from its XML element: Create has ReadSettings collect the target text and
 * cable colour, then passes both to the constructor, which stores them for the getters.
 */
#include "jucecorvelllib/src/widgets/routing/CableOutput.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/widgets/routing/CableJackNames.h"

namespace Corvell::JuceCorvellLib
{

CableOutput::Settings CableOutput::ReadSettings(const XmlNode& element, DeclarativeUI::SShared& shared)
{
    const XmlNode* style = shared.GetPredefinedStyle(&element);
    Settings settings;
    // No style is passed here, so the target comes from the element itself, while the colour below
    // may also come from the predefined style.
    settings.mOutTarget = shared.GetOptionalStringAttribute(CableJackNames::kOutTarget, &element, nullptr, "");
    // Without the attribute, mCableColour keeps the default juce::Colour, which is transparent
    // black.
    if (const XmlAttribute* colour = FindAttributeNode(CableJackNames::kCableColor, &element, style))
        settings.mCableColour = juce::Colour(AColour::ColourFromAttribute(colour, shared));
    return settings;
}

std::unique_ptr<CableOutput> CableOutput::Create(const XmlNode& element, const std::string& title,
                                                 DeclarativeUI::SShared& shared)
{
    Settings settings = ReadSettings(element, shared);
    return std::make_unique<CableOutput>(title, std::move(settings.mOutTarget), settings.mCableColour);
}

CableOutput::CableOutput(const std::string& name, std::string outTarget, juce::Colour cableColour)
    : SmartComponent(name), mOutTarget(std::move(outTarget)), mCableColour(cableColour)
{
}

} // namespace Corvell::JuceCorvellLib
