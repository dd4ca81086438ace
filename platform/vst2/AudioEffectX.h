#pragma once

/** The VST 2.x extensions on top of AudioEffect: events, pins, speaker arrangements, parameter
    properties, MIDI program names, capability queries and the host calls that go with them.

    A subclass overrides only what it supports; every operation's default is the answer a host
    takes as "not supported".
*/

#include "platform/vst2/AudioEffect.h"

#include <cstddef>

namespace Corvell::Platform::Vst2
{

class AudioEffectX : public AudioEffect
{
public:
    /** Bytes of a buffer the host fills with a text: more than any host header allows. */
    static constexpr size_t kHostStringBufferSize = 256;

    AudioEffectX(audioMasterCallback host, VstInt32 numPrograms, VstInt32 numParams);

    VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) override;

    // ---- operations the host reaches through the dispatcher ----
    virtual VstInt32 processEvents(VstEvents*) { return 0; }
    virtual bool canParameterBeAutomated(VstInt32) { return true; }
    virtual bool string2parameter(VstInt32, char*) { return false; }
    virtual bool getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text);
    virtual bool getInputProperties(VstInt32, VstPinProperties*) { return false; }
    virtual bool getOutputProperties(VstInt32, VstPinProperties*) { return false; }
    virtual VstPlugCategory getPlugCategory();
    virtual bool setSpeakerArrangement(VstSpeakerArrangement*, VstSpeakerArrangement*) { return false; }
    virtual bool getSpeakerArrangement(VstSpeakerArrangement** in, VstSpeakerArrangement** out);
    virtual bool setBypass(bool) { return false; }
    virtual bool getEffectName(char*) { return false; }
    virtual bool getVendorString(char*) { return false; }
    virtual bool getProductString(char*) { return false; }
    virtual VstInt32 getVendorVersion() { return 0; }
    virtual VstIntPtr vendorSpecific(VstInt32, VstIntPtr, void*, float) { return 0; }
    /** 1 yes, -1 no, 0 unknown. */
    virtual VstInt32 canDo(char*) { return 0; }
    virtual VstInt32 getTailSize() { return 0; }
    virtual bool getParameterProperties(VstInt32, VstParameterProperties*) { return false; }
    virtual VstInt32 getVstVersion() { return kVstVersion; }
    virtual VstInt32 getMidiProgramName(VstInt32, MidiProgramName*) { return 0; }
    virtual VstInt32 getCurrentMidiProgram(VstInt32, MidiProgramName*) { return -1; }
    virtual VstInt32 getMidiProgramCategory(VstInt32, MidiProgramCategory*) { return 0; }
    virtual bool hasMidiProgramsChanged(VstInt32) { return false; }
    virtual bool getMidiKeyName(VstInt32, MidiKeyName*) { return false; }
    virtual bool beginSetProgram() { return false; }
    virtual bool endSetProgram() { return false; }
    virtual VstInt32 getNextShellPlugin(char*) { return 0; }
    virtual VstInt32 startProcess() { return 0; }
    virtual VstInt32 stopProcess() { return 0; }
    virtual VstInt32 setTotalSampleToProcess(VstInt32 value) { return value; }
    virtual bool setPanLaw(VstInt32, float) { return false; }
    virtual VstInt32 beginLoadBank(void*) { return 0; }
    virtual VstInt32 beginLoadProgram(void*) { return 0; }
    virtual bool setProcessPrecision(VstInt32) { return false; }
    virtual bool setEditKnobMode(VstInt32 mode) { return editor ? editor->setKnobMode(mode) : false; }
    virtual VstInt32 getNumMidiInputChannels() { return 0; }
    virtual VstInt32 getNumMidiOutputChannels() { return 0; }
    /** effIdle: the host's main-thread idle call. */
    virtual void idle() {}

    // ---- host callbacks ----
    /** The host's time information for the fields in `filter`, or none. */
    VstTimeInfo* getTimeInfo(VstInt32 filter) noexcept;
    bool sendVstEventsToHost(VstEvents* events) noexcept;
    bool ioChanged() noexcept;
    bool sizeWindow(VstInt32 width, VstInt32 height) noexcept;
    bool updateDisplay() noexcept;
    bool beginEdit(VstInt32 index) noexcept;
    bool endEdit(VstInt32 index) noexcept;
    /** 1 yes, -1 no, 0 the host does not know. */
    VstInt32 canHostDo(const char* text) noexcept;
    /** The host's product string, always ended within the buffer; false when the host gives none. */
    bool getHostProductString(char (&text)[kHostStringBufferSize]) noexcept;
    VstInt32 getCurrentProcessLevel() noexcept;
    /** Asks the host for MIDI events (the 2.3 way, still expected by some hosts). */
    void wantEvents() noexcept;

    void isSynth(bool state = true) noexcept { setFlag(effFlagsIsSynth, state); }
};

} // namespace Corvell::Platform::Vst2
