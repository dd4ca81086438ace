/*
 * Draws the span between the slider's current value and its ghost value. Paint asks the slider for
 * both each time, so the colour is the only state kept here.
 */
#include "jucecorvelllib/src/widgets/sliders/features/WithGhost.h"

#include "jucecorvelllib/src/DeclarativeUI/MidiLearnOverlay.h"
#include "jucecorvelllib/src/widgets/sliders/views/SliderViewAttributes.h"

#include <cmath>

namespace Corvell::JuceCorvellLib
{

void WithGhost::DescribeAttributes(DeclarativeUI::AttributesTable& table)
{
    table.AddMember<&WithGhost::mGhostColour>("ghost-color", juce::Colour(0x3FFFFFFF));
}

void WithGhost::InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                            const DeclarativeUI::ParametersAttributes&)
{
    SliderViewAttributes(node, shared, title).Colour("ghost-color", mGhostColour);
}

void WithGhost::Paint(juce::Graphics& g)
{
    ISlider& owner = GetSlider();
    const float ghost = owner.GetGhostValue();
    // Written as a negation so that NaN also returns here.
    if (!(ghost >= 0.0f))
        return;
    const float current = owner.GetShownValueOf(owner.GetCurrentParamId());
    const juce::Colour overlay =
        DeclarativeUI::GetMidiLearnOverlayColour(&owner.GetMidiAssignable(owner.GetCurrentParamId()));
    // The length is signed: current 0.6 and ghost 0.4 give -0.2, a span running back from the
    // current value.
    owner.PaintValueSpan(g, current, ghost - current, mGhostColour, overlay, false);
}

} // namespace Corvell::JuceCorvellLib
