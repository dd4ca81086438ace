/*
 * Picks the tint that shows a widget's MIDI learn or mapping state and prepares a graphics context
 * with it. Both functions pass the same gate, Shows, and PaintMidiLearnOverlay takes its colour
 * from GetMidiLearnOverlayColour, so the painted tint matches the queried one. Nothing is stored;
 * each call reads the record afresh.
 */
#include "jucecorvelllib/src/DeclarativeUI/MidiLearnOverlay.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

namespace
{
constexpr std::uint32_t kNoOverlay = 0x00FFFFFF;
constexpr std::uint32_t kAssignedOverlay = 0x80FF0000;
constexpr std::uint32_t kAssignableOverlay = 0x808A2BE2;

bool AnyModeOn(const MidiAssignable& record) noexcept
{
    return record.mLearnActive || record.mMappingModeA || record.mMappingModeB || record.mThirdModeActive;
}

// juce::Component::isEnabled already answers false under a disabled ancestor.
bool Shows(const MidiAssignable* record) noexcept
{
    return record != nullptr && record->component != nullptr && record->component->isEnabled() && AnyModeOn(*record);
}
} // namespace

juce::Colour GetMidiLearnOverlayColour(const MidiAssignable* record)
{
    if (!Shows(record))
        return juce::Colour(kNoOverlay);
    // Later rules win: a mode switched on later in this list decides the colour.
    std::uint32_t colour = kNoOverlay;
    // With mapping on and mMapped set the colour becomes red here, but an active learn mode on an
    // assignable record whose mCc is -1 then replaces it with violet.
    if (record->mMappable && (record->mMappingModeA || record->mMappingModeB))
        colour = record->mMapped || record->mMappingTarget ? kAssignedOverlay : kAssignableOverlay;
    if (record->mAssignable && record->mLearnActive)
        colour = record->mCc != -1 ? kAssignedOverlay : kAssignableOverlay;
    if (record->mThirdAssignable && record->mThirdModeActive)
        colour = record->mThirdTarget ? kAssignedOverlay : kAssignableOverlay;
    return juce::Colour(colour);
}

bool PaintMidiLearnOverlay(const MidiAssignable* record, juce::Graphics& g)
{
    if (!Shows(record) || record->manager == nullptr)
        return false;
    if (record->mLearnTarget || record->mMappingTarget)
    {
        g.setColour(juce::Colours::black);
        const auto bounds = record->component->getLocalBounds().toFloat();
        g.drawRoundedRectangle(1.0f, 1.0f, bounds.getWidth() - 2.0f, bounds.getHeight() - 2.0f, 1.0f, 2.0f);
    }
    // Must follow the outline, which leaves black set on g. When the active mode matches no
    // capability the colour is transparent and the answer is still true.
    g.setColour(GetMidiLearnOverlayColour(record));
    return true;
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
