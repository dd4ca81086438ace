#pragma once

/** Turns the AAX MIDI packets of one block into what the VST3 module takes: notes and poly
    pressure become events; controllers, pitch bend, channel pressure and program changes become
    parameter changes through the module's MIDI assignments, and are queued for its edit
    controller too. Render thread; allocates nothing. */

#include "pluginterfaces/vst/ivstevents.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"

class AAX_IMIDINode;
class CFakeHostVST3;

class CHandleMidi
{
public:
    static void PushInputMidiEvents(CFakeHostVST3& fakeHost, AAX_IMIDINode* node, Steinberg::Vst::IEventList* events,
                                    Steinberg::Vst::IParameterChanges* changes);
};
