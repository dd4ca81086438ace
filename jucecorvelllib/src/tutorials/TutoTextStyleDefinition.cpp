/*
 * Reads the text styles of a tutorial panel from its XML element and measures how high a text gets
 * when wrapped at a width. ReadTutoTextStyles looks for one child per style name and lets
 * ReadStyle fill that definition; LaidOutTextHeight is independent of both and keeps no state.
 */
#include "jucecorvelllib/src/tutorials/TutoTextStyleDefinition.h"

#include "basictools/constants/TutorialTextStyles.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/ToJuceString.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/AFont.h"
#include "jucecorvelllib/src/tutorials/TutorialPanelNames.h"

#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace Names = TutorialPanelNames;

namespace
{

TutoTextStyleDefinition ReadStyle(const XmlNode& element, std::string_view styleName,
                                  const DeclarativeUI::SShared& shared, bool withTextX)
{
    const XmlNode* predefined = shared.GetPredefinedStyle(&element);
    constexpr float kMax = std::numeric_limits<float>::max();
    const auto number = [&](std::string_view name) {
        return GetRequiredAttribute<float>(name, &element, predefined, shared.mNumericConstants, styleName, kMax);
    };
    TutoTextStyleDefinition style;
    // The font is kept apart from its size: the panels apply fontSize, scaled or not, when they
    // draw or measure.
    style.font = AFont::GetInstance()->GetFont(shared.GetRequiredStringAttribute(Names::kFont, &element, predefined, styleName));
    style.fontSize = number(Names::kFontSize);
    style.textColour = juce::Colour(AColour::ParseColour(
        shared, shared.GetRequiredStringAttribute(Names::kTextColour, &element, predefined, styleName)));
    style.textY = number(Names::kTextY);
    // A required attribute throws when absent, so text-x is not looked up for a panel that does
    // without it.
    if (withTextX)
        style.textX = number(Names::kTextX);
    style.uppercase = GetBoolAttributeOrDefault(Names::kUppercase, &element, predefined, false, shared.mNumericConstants);
    return style;
}

} // namespace

TutoTextStyles ReadTutoTextStyles(const XmlNode& node, const DeclarativeUI::SShared& shared, bool withTextX)
{
    TutoTextStyles styles;
    for (std::size_t i = 0; i < TutorialTextStyleNames.size(); ++i)
    {
        // The position of a name is its style number. styles holds 10 entries, so the list of
        // names must not grow beyond that without it.
        const std::string_view name = TutorialTextStyleNames[i];
        if (const XmlNode* child = node.first_node(name.data(), name.size()))
            styles[i] = ReadStyle(*child, name, shared, withTextX);
    }
    return styles;
}

float LaidOutTextHeight(const std::string& text, const juce::Font& font, float width, juce::Justification justification)
{
    // The negated comparison also answers 0 for a width that is NaN.
    if (text.empty() || !(width > 0.0f))
        return 0.0f;
    juce::GlyphArrangement glyphs;
    glyphs.addJustifiedText(font, Utils::ToJuceString(text), 0.0f, 0.0f, width, justification);
    // -1 takes all the glyphs and true counts white space, so the box spans all the lines.
    return glyphs.getNumGlyphs() > 0 ? glyphs.getBoundingBox(0, -1, true).getHeight() : 0.0f;
}

} // namespace Corvell::JuceCorvellLib
