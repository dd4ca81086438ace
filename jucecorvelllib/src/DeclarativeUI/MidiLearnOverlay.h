#pragma once

#include "jucecorvelllib/src/DeclarativeUI/MidiAssignable.h"

#include <juce_graphics/juce_graphics.h>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** The colour a widget lays over itself to show the MIDI learn or assignment state of one
    bound parameter: transparent when there is nothing to show (no record, no owner, the owner
    or an ancestor disabled, no learn or assignment mode on), else one of two colours at half
    alpha, the stronger one for the parameter selected as the target. */
juce::Colour GetMidiLearnOverlayColour(const MidiAssignable* record);

/** False when GetMidiLearnOverlayColour is transparent. Otherwise outlines the owner's bounds
    (inset by a pixel) in black for the selected target, leaves the overlay colour set on `g`
    and answers true: the caller fills its own overlay shape with it.
    @code
    if (PaintMidiLearnOverlay(record, g))
        g.fillRect(getLocalBounds());
    @endcode */
bool PaintMidiLearnOverlay(const MidiAssignable* record, juce::Graphics& g);

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
