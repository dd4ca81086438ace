#pragma once

#include "jucecorvelllib/src/DeclarativeUI/MidiAssignable.h"

#include <juce_graphics/juce_graphics.h>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** The colour a widget lays over itself to show the MIDI learn or mapping state of one bound
    parameter: transparent white when there is nothing to show (no record, no owner, the owner
    or an ancestor disabled, no learn or mapping mode on); else red (0x80FF0000) where the
    parameter has its controller, mapping or target and violet (0x808A2BE2) where it can get
    one. The first mapping mode decides, then learn, then the second mapping mode. */
juce::Colour GetMidiLearnOverlayColour(const MidiAssignable* record);

/** False without manager, without owner, when the owner or an ancestor is disabled or when no
    mode is on. Otherwise outlines the owner (inset by a pixel) in black for the learn or
    mapping target, leaves the overlay colour set on `g` and answers true: the caller fills its
    own overlay shape with it.
    @code
    if (PaintMidiLearnOverlay(record, g))
        g.fillRect(getLocalBounds());
    @endcode */
bool PaintMidiLearnOverlay(const MidiAssignable* record, juce::Graphics& g);

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
