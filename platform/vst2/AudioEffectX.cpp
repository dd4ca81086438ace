/*
 * Extends the dispatcher with the VST 2.x opcodes and wraps the host calls that belong to them.
 * Each opcode's loose arguments (index, value, ptr, opt) are cast to the types its virtual method
 * takes, and a bool result becomes 1 or 0. Opcodes not listed here go on to the base dispatcher.
 * In the other direction the wrappers pack their arguments into callHost, whose 0 for a missing
 * callback turns into false, null or 0, so they can be called without a host.
 */
#include "platform/vst2/AudioEffectX.h"

#include <algorithm>
#include <iterator>

namespace Corvell::Platform::Vst2
{

AudioEffectX::AudioEffectX(audioMasterCallback host, VstInt32 programs, VstInt32 params)
    : AudioEffect(host, programs, params)
{
}

// Ends the text even though it answers false, so a host that ignores the answer reads an empty
// string.
bool AudioEffectX::getProgramNameIndexed(VstInt32, VstInt32, char* text)
{
    *text = 0;
    return false;
}

// Derived from the synth flag, so isSynth() has to be called before the host asks; an effect
// without the flag reports unknown until a subclass overrides this.
VstPlugCategory AudioEffectX::getPlugCategory()
{
    return (cEffect.flags & effFlagsIsSynth) != 0 ? kPlugCategSynth : kPlugCategUnknown;
}

// Clears both pointers so that the host never reads leftovers from its own variables. Both
// arguments must be non-null, which the dispatcher checks.
bool AudioEffectX::getSpeakerArrangement(VstSpeakerArrangement** in, VstSpeakerArrangement** out)
{
    *in = nullptr;
    *out = nullptr;
    return false;
}

// Pointers are checked here, before the virtual call, so most overrides may write through theirs
// without a test of their own. The vendor-specific and begin-load calls are exceptions: they
// receive ptr as it came, null included.
VstIntPtr AudioEffectX::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    switch (opcode)
    {
        case effProcessEvents: return ptr ? processEvents(static_cast<VstEvents*>(ptr)) : 0;
        case effCanBeAutomated: return canParameterBeAutomated(index) ? 1 : 0;
        case effString2Parameter: return ptr ? (string2parameter(index, static_cast<char*>(ptr)) ? 1 : 0) : 0;
        case effGetProgramNameIndexed:
            // The category travels in value and the program in index, the reverse of the method's
            // natural reading: value 0 with index 3 asks for program 3 of category 0.
            return ptr ? (getProgramNameIndexed(static_cast<VstInt32>(value), index, static_cast<char*>(ptr)) ? 1 : 0)
                       : 0;
        case effGetInputProperties:
            return ptr ? (getInputProperties(index, static_cast<VstPinProperties*>(ptr)) ? 1 : 0) : 0;
        case effGetOutputProperties:
            return ptr ? (getOutputProperties(index, static_cast<VstPinProperties*>(ptr)) ? 1 : 0) : 0;
        case effGetPlugCategory: return getPlugCategory();
        case effSetSpeakerArrangement:
            // Two pointers are needed but the call has only one pointer argument, so the input
            // arrangement travels as an integer in value and the output arrangement in ptr. Unless
            // both are present the answer is 0.
            return (ptr && value != 0) ? (setSpeakerArrangement(reinterpret_cast<VstSpeakerArrangement*>(value),
                                                                static_cast<VstSpeakerArrangement*>(ptr))
                                              ? 1
                                              : 0)
                                       : 0;
        case effSetBypass: return setBypass(value != 0) ? 1 : 0;
        case effGetEffectName: return ptr ? (getEffectName(static_cast<char*>(ptr)) ? 1 : 0) : 0;
        case effGetVendorString: return ptr ? (getVendorString(static_cast<char*>(ptr)) ? 1 : 0) : 0;
        case effGetProductString: return ptr ? (getProductString(static_cast<char*>(ptr)) ? 1 : 0) : 0;
        case effGetVendorVersion: return getVendorVersion();
        case effVendorSpecific: return vendorSpecific(index, value, ptr, opt);
        case effCanDo: return ptr ? canDo(static_cast<char*>(ptr)) : 0;
        case effGetTailSize: return getTailSize();
        case effGetParameterProperties:
            return ptr ? (getParameterProperties(index, static_cast<VstParameterProperties*>(ptr)) ? 1 : 0) : 0;
        case effGetVstVersion: return getVstVersion();
        case effEditKeyDown:
        case effEditKeyUp:
            if (editor)
            {
                // The modifiers arrive as a float and are cut back to a bit set: 9.0 becomes 9,
                // which is shift (1) plus control (8).
                VstKeyCode key{index, static_cast<unsigned char>(value), static_cast<unsigned char>(opt)};
                return (opcode == effEditKeyDown ? editor->onKeyDown(key) : editor->onKeyUp(key)) ? 1 : 0;
            }
            return 0;
        case effSetEditKnobMode: return setEditKnobMode(static_cast<VstInt32>(value)) ? 1 : 0;
        case effIdle: idle(); return 0;
        case effGetMidiProgramName:
            return ptr ? getMidiProgramName(index, static_cast<MidiProgramName*>(ptr)) : 0;
        case effGetCurrentMidiProgram:
            // A missing record answers -1 and not 0, since 0 is a valid program index.
            return ptr ? getCurrentMidiProgram(index, static_cast<MidiProgramName*>(ptr)) : -1;
        case effGetMidiProgramCategory:
            return ptr ? getMidiProgramCategory(index, static_cast<MidiProgramCategory*>(ptr)) : 0;
        case effHasMidiProgramsChanged: return hasMidiProgramsChanged(index) ? 1 : 0;
        case effGetMidiKeyName: return ptr ? (getMidiKeyName(index, static_cast<MidiKeyName*>(ptr)) ? 1 : 0) : 0;
        case effBeginSetProgram: return beginSetProgram() ? 1 : 0;
        case effEndSetProgram: return endSetProgram() ? 1 : 0;
        case effGetSpeakerArrangement:
            return (ptr && value != 0) ? (getSpeakerArrangement(reinterpret_cast<VstSpeakerArrangement**>(value),
                                                                static_cast<VstSpeakerArrangement**>(ptr))
                                              ? 1
                                              : 0)
                                       : 0;
        case effShellGetNextPlugin: return ptr ? getNextShellPlugin(static_cast<char*>(ptr)) : 0;
        case effStartProcess: return startProcess();
        case effStopProcess: return stopProcess();
        case effSetTotalSampleToProcess: return setTotalSampleToProcess(static_cast<VstInt32>(value));
        case effSetPanLaw: return setPanLaw(static_cast<VstInt32>(value), opt) ? 1 : 0;
        case effBeginLoadBank: return beginLoadBank(ptr);
        case effBeginLoadProgram: return beginLoadProgram(ptr);
        case effSetProcessPrecision: return setProcessPrecision(static_cast<VstInt32>(value)) ? 1 : 0;
        case effGetNumMidiInputChannels: return getNumMidiInputChannels();
        case effGetNumMidiOutputChannels: return getNumMidiOutputChannels();
        default: return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
    }
}

// The host returns the address as an integer. The result is null when the host has nothing to
// give, so callers must test it, and then check the record's flags before using a field.
VstTimeInfo* AudioEffectX::getTimeInfo(VstInt32 filter) noexcept
{
    return reinterpret_cast<VstTimeInfo*>(callHost(audioMasterGetTime, 0, filter));
}

bool AudioEffectX::sendVstEventsToHost(VstEvents* events) noexcept
{
    // Only an answer of exactly 1 counts as accepted, unlike the wrappers below, which take any
    // non-zero value.
    return callHost(audioMasterProcessEvents, 0, 0, events) == 1;
}

bool AudioEffectX::ioChanged() noexcept
{
    return callHost(audioMasterIOChanged) != 0;
}

bool AudioEffectX::sizeWindow(VstInt32 width, VstInt32 height) noexcept
{
    // The width goes in index and the height in value.
    return callHost(audioMasterSizeWindow, width, height) != 0;
}

bool AudioEffectX::updateDisplay() noexcept
{
    return callHost(audioMasterUpdateDisplay) != 0;
}

bool AudioEffectX::beginEdit(VstInt32 index) noexcept
{
    return callHost(audioMasterBeginEdit, index) != 0;
}

bool AudioEffectX::endEdit(VstInt32 index) noexcept
{
    return callHost(audioMasterEndEdit, index) != 0;
}

VstInt32 AudioEffectX::canHostDo(const char* text) noexcept
{
    // The callback's pointer parameter is not const, so the cast is needed to pass a text that is
    // only meant to be read.
    return static_cast<VstInt32>(callHost(audioMasterCanDo, 0, 0, const_cast<char*>(text)));
}

bool AudioEffectX::getHostProductString(char (&text)[kHostStringBufferSize]) noexcept
{
    // Hosts disagree on the size of this buffer (64 bytes documented, 128 in headers Linux hosts
    // use): the caller's holds the largest, and it is ended here for a host that fills it whole.
    std::fill(std::begin(text), std::end(text), '\0');
    const bool given = callHost(audioMasterGetProductString, 0, 0, text) != 0;
    // The last byte is ended after the call, because the host may have overwritten the zeros
    // filled in before it.
    text[kHostStringBufferSize - 1] = 0;
    // A host may write something and still answer 0; emptying the text keeps it in step with the
    // false result.
    if (!given)
        text[0] = 0;
    return given;
}

VstInt32 AudioEffectX::getCurrentProcessLevel() noexcept
{
    // Without a host this gives 0, the same number as kVstProcessLevelUnknown.
    return static_cast<VstInt32>(callHost(audioMasterGetCurrentProcessLevel));
}

void AudioEffectX::wantEvents() noexcept
{
    callHost(audioMasterWantMidi, 0, 1);
}

} // namespace Corvell::Platform::Vst2
