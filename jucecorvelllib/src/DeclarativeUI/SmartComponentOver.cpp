/*
 * Moves the normal painting from below the children to the overlay pass above them, followed by
 * the usual overlay.
 */
#include "jucecorvelllib/src/DeclarativeUI/SmartComponentOver.h"

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

void SmartComponentOver::PaintComponent(juce::Graphics&) {}

void SmartComponentOver::PaintOverlay(juce::Graphics& g)
{
    SmartComponent::PaintComponent(g);
    SmartComponent::PaintOverlay(g);
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
