#pragma once

#include "basictools/resources/CSingleton.h"
#include "jucecorvelllib/src/Midi/MidiConfigManager.h"

namespace Corvell::JuceCorvellLib
{

/** The MIDI assignments of views built without a plug-in controller: the configuration
    manager with its defaults, one per process. */
class BasicMidiAssignmentManager : public MidiConfigManager, public CSingleton<BasicMidiAssignmentManager>
{
};

} // namespace Corvell::JuceCorvellLib
