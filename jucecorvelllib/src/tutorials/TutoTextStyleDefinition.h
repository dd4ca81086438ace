#pragma once

#include "jucecorvelllib/src/Utils/BasicShared.h"
#include "jucecorvelllib/src/tutorials/TutorialRecords.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <string>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
}

/** How the tutorial panels draw the texts of one style. Sizes and offsets are unscaled. */
struct TutoTextStyleDefinition
{
    juce::Font font;
    float fontSize = 26.0f;
    juce::Colour textColour { 0xFFFFFFFF };
    float textY = 8.0f;
    /** Read by the tutorial list only. */
    float textX = 0.0f;
    bool uppercase = false;
};

/** One definition per TutoTextStyle, indexed by the style number. */
using TutoTextStyles = std::array<TutoTextStyleDefinition, 10>;

/** The styles of a tutorial panel element: a child named after a style ("title", "header",
    ..., "maintitle", see TutorialTextStyles.h) sets that style from its attributes, else those
    of its predefined style, with constants put in:
    @code
    <tuto-list title="Tuto_List" x="0" y="0" w="300" h="10">
      <body font="Inter-Regular.ttf" fontsize="16" text-color="#FFCCCCCC" text-y="4" text-x="10" uppercase="0"/>
    </tuto-list>
    @endcode
    "font", "fontsize", "text-color", "text-y" and, with `withTextX`, "text-x" are required;
    "uppercase" is false when absent. Absent children keep the defaults. Throws CException for
    a missing attribute or a bad value; a font that cannot be loaded draws in the default font. */
TutoTextStyles ReadTutoTextStyles(const XmlNode& node, const DeclarativeUI::SShared& shared, bool withTextX);

/** The height of `text` laid out in lines of at most `width` with `font`; 0 for a text that
    draws nothing. */
float LaidOutTextHeight(const std::string& text, const juce::Font& font, float width,
                        juce::Justification justification);

} // namespace Corvell::JuceCorvellLib
