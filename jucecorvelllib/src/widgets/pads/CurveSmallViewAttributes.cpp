/*
 * Turns one XML attribute into two forms, the text as written and the resolved colour; when it is
 * found nowhere, both members keep their defaults.
 */
#include "jucecorvelllib/src/widgets/pads/CurveSmallViewAttributes.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"

namespace Corvell::JuceCorvellLib
{

CurveSmallViewAttributes CurveSmallViewAttributes::Read(const XmlNode& element, DeclarativeUI::SShared& shared)
{
    CurveSmallViewAttributes attributes;
    const XmlNode* style = shared.GetPredefinedStyle(&element);
    if (const XmlAttribute* colour = FindAttributeNode("color", &element, style))
    {
        // The length is passed explicitly, so the copy does not rely on a terminator after the
        // value.
        attributes.mColourText.assign(colour->value(), colour->value_size());
        attributes.mColour = AColour::ColourFromAttribute(colour, shared);
    }
    return attributes;
}

} // namespace Corvell::JuceCorvellLib
