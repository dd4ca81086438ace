/*
 * Passes the roll's mouse events unchanged to SmartComponent and draws nothing in PaintComponent.
 */
#include "jucecorvelllib/src/widgets/PianoRoll/PianoRoll.h"

namespace Corvell::JuceCorvellLib
{

bool PianoRoll::SetParam1OfNote(std::int32_t, std::int32_t, float) { return false; }
void PianoRoll::mouseMove(const juce::MouseEvent& event) { SmartComponent::mouseMove(event); }
void PianoRoll::mouseDown(const juce::MouseEvent& event) { SmartComponent::mouseDown(event); }
void PianoRoll::mouseDrag(const juce::MouseEvent& event) { SmartComponent::mouseDrag(event); }
void PianoRoll::mouseUp(const juce::MouseEvent& event) { SmartComponent::mouseUp(event); }
// False tells JUCE the key was not used, so it goes on to the parent component.
bool PianoRoll::keyPressed(const juce::KeyPress&) { return false; }
void PianoRoll::PaintComponent(juce::Graphics&) {}

} // namespace Corvell::JuceCorvellLib
