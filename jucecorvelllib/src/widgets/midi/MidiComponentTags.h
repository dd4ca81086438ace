#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The tags of the MIDI learn views. */
std::span<const DeclarativeUI::ComponentTag> MidiComponentTags();

} // namespace Corvell::JuceCorvellLib
