#include "jucecorvelllib/src/DeclarativeUI/MidiLearnOverlay.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

namespace
{
constexpr std::uint32_t kTargetOverlay = 0x80FF8C00;
constexpr std::uint32_t kLearnableOverlay = 0x8000A2FF;

bool IsTarget(const MidiAssignable& record) noexcept
{
    return record.mLearnTarget || record.mMappingTarget || record.mThirdTarget;
}
} // namespace

juce::Colour GetMidiLearnOverlayColour(const MidiAssignable* record)
{
    // juce::Component::isEnabled already answers false under a disabled ancestor.
    if (record == nullptr || record->component == nullptr || !record->component->isEnabled()
        || !record->IsInAssignmentState())
        return juce::Colour(0x00000000);
    return juce::Colour(IsTarget(*record) ? kTargetOverlay : kLearnableOverlay);
}

bool PaintMidiLearnOverlay(const MidiAssignable* record, juce::Graphics& g)
{
    const juce::Colour colour = GetMidiLearnOverlayColour(record);
    if (colour.getAlpha() == 0)
        return false;
    if (IsTarget(*record))
    {
        g.setColour(juce::Colours::black);
        g.drawRoundedRectangle(record->component->getLocalBounds().toFloat().reduced(1.0f), 1.0f, 2.0f);
    }
    g.setColour(colour);
    return true;
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
