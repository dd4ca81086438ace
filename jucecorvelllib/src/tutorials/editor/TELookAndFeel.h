#pragma once

#include "jucecorvelllib/src/graphics/BaseLookAndFeel.h"

namespace Corvell::JuceCorvellLib::TutoEditor
{

/** The tutorial editor's widgets: flat text buttons with square corners on connected sides.
    It sits on the look-and-feel base rather than on the editor's shared look-and-feel, whose
    destruction takes the shared colour table and fonts with it: every row of the editor owns
    one of these. */
class TELookAndFeel : public BaseLookAndFeel
{
public:
    TELookAndFeel();

    void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                              bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
};

} // namespace Corvell::JuceCorvellLib::TutoEditor
