/*
 * Connects the C function pointers of the AEffect record to a C++ object. A host call enters
 * through a static entry, which finds the object in the record's object field and runs the
 * matching virtual method inside guard, so an exception ends there and a neutral answer goes back.
 * Calls the other way go through callHost, which passes the same record to the host's callback.
 * The record is a member of the object, so both live and die together, and effClose is the call
 * that ends them.
 */
#include "platform/vst2/AudioEffect.h"

#include <cstdio>
#include <cstring>
#include <exception>

namespace Corvell::Platform::Vst2
{

namespace
{

template <typename Sample>
void ClearOutputs(Sample** outputs, VstInt32 channels, VstInt32 frames) noexcept
{
    // The frame count is tested before the cast to size_t, where a negative count would become a
    // huge byte length.
    if (outputs == nullptr || frames <= 0)
        return;
    for (VstInt32 c = 0; c < channels; ++c)
        if (outputs[c] != nullptr)
            std::memset(outputs[c], 0, sizeof(Sample) * static_cast<size_t>(frames));
}

} // namespace

// Leaves a record the host can call at once; fields not set here stay zero from the member's
// initialiser. One input and two outputs are starting values that a subclass changes through the
// setters.
AudioEffect::AudioEffect(audioMasterCallback host, VstInt32 programs, VstInt32 params)
    : audioMaster(host), numPrograms(programs), numParams(params)
{
    cEffect.magic = kEffectMagic;
    cEffect.dispatcher = &AudioEffect::dispatchEntry;
    cEffect.process = &AudioEffect::processEntry;
    cEffect.setParameter = &AudioEffect::setParameterEntry;
    cEffect.getParameter = &AudioEffect::getParameterEntry;
    cEffect.numPrograms = programs;
    cEffect.numParams = params;
    cEffect.numInputs = 1;
    cEffect.numOutputs = 2;
    cEffect.ioRatio = 1.0f;
    cEffect.object = this;
    cEffect.version = 1;
    cEffect.processReplacing = &AudioEffect::processReplacingEntry;
    cEffect.processDoubleReplacing = &AudioEffect::processDoubleReplacingEntry;
}

// The editor is destroyed as a member, after the subclass's own destructor has run, so its
// destructor must not rely on the subclass part of the effect.
AudioEffect::~AudioEffect() = default;

void AudioEffect::setFlag(VstInt32 flag, bool state) noexcept
{
    if (state)
        cEffect.flags |= flag;
    else
        cEffect.flags &= ~flag;
}

// Replacing an editor destroys the previous one, and passing null removes it. The flag is derived
// from the stored pointer, so the two cannot disagree after this call.
void AudioEffect::setEditor(std::unique_ptr<AEffEditor> newEditor) noexcept
{
    editor = std::move(newEditor);
    setFlag(effFlagsHasEditor, editor != nullptr);
}

VstIntPtr AudioEffect::callHost(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) noexcept
{
    return audioMaster != nullptr ? audioMaster(&cEffect, opcode, index, value, ptr, opt) : 0;
}

VstInt32 AudioEffect::getMasterVersion() noexcept
{
    if (audioMaster == nullptr)
        return 0;
    // A host that answers 0 is reported as 1, which keeps 0 free to mean that there is no
    // callback.
    const auto version = static_cast<VstInt32>(callHost(audioMasterVersion));
    return version == 0 ? 1 : version;
}

// Only notifies the host: the effect's own setParameter is not called from here.
void AudioEffect::setParameterAutomated(VstInt32 index, float value) noexcept
{
    callHost(audioMasterAutomate, index, 0, nullptr, value);
}

void AudioEffect::processReplacing(float** /*inputs*/, float** outputs, VstInt32 frames)
{
    // The base effect is silent. The channel count comes from the record, so it follows
    // setNumOutputs.
    ClearOutputs(outputs, cEffect.numOutputs, frames);
}

void AudioEffect::processDoubleReplacing(double** /*inputs*/, double** outputs, VstInt32 frames)
{
    ClearOutputs(outputs, cEffect.numOutputs, frames);
}

VstIntPtr AudioEffect::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    switch (opcode)
    {
        case effOpen: open(); return 0;
        case effClose: close(); return 0;
        case effSetProgram:
            if (value < numPrograms)
                setProgram(static_cast<VstInt32>(value));
            return 0;
        case effGetProgram: return getProgram();
        case effSetProgramName: if (ptr) setProgramName(static_cast<char*>(ptr)); return 0;
        case effGetProgramName: if (ptr) getProgramName(static_cast<char*>(ptr)); return 0;
        case effGetParamLabel: if (ptr) getParameterLabel(index, static_cast<char*>(ptr)); return 0;
        case effGetParamDisplay: if (ptr) getParameterDisplay(index, static_cast<char*>(ptr)); return 0;
        case effGetParamName: if (ptr) getParameterName(index, static_cast<char*>(ptr)); return 0;
        // The sample rate is the one setting here that arrives in the float argument; the block
        // size below comes in value.
        case effSetSampleRate: setSampleRate(opt); return 0;
        case effSetBlockSize: setBlockSize(static_cast<VstInt32>(value)); return 0;
        case effMainsChanged:
            if (value == 0)
                suspend();
            else
                resume();
            return 0;
        case effEditGetRect:
            if (editor && ptr)
                return editor->getRect(static_cast<ERect**>(ptr)) ? 1 : 0;
            return 0;
        case effEditOpen: return editor ? (editor->open(ptr) ? 1 : 0) : 0;
        case effEditClose: if (editor) editor->close(); return 0;
        case effEditIdle: if (editor) editor->idle(); return 0;
        case effIdentify: return FourCharCode("NvEf");
        case effGetChunk:
            // A non-zero index selects the single preset and zero the whole bank. The answer is
            // the block's size in bytes, so 0 tells the host there is no data.
            return ptr ? getChunk(static_cast<void**>(ptr), index != 0) : 0;
        case effSetChunk:
            return ptr ? setChunk(ptr, static_cast<VstInt32>(value), index != 0) : 0;
        default: return 0;
    }
}

void AudioEffect::onEntryFailure(const char* entry, const char* what) noexcept
{
    std::fprintf(stderr, "[VST2] %s failed: %s\n", entry, what);
}

AudioEffect* AudioEffect::objectOf(AEffect* e) noexcept
{
    return e != nullptr ? static_cast<AudioEffect*>(e->object) : nullptr;
}

VstIntPtr AudioEffect::dispatchEntry(AEffect* e, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                     float opt)
{
    AudioEffect* self = objectOf(e);
    if (self == nullptr)
        return 0;
    if (opcode == effClose)
    {
        // Guarded separately so that an exception from close() still lets the deletion below go
        // ahead.
        guard(self, "effClose", [&] { self->dispatcher(opcode, index, value, ptr, opt); });
        // The record lies inside the object, so this write has to come before the delete;
        // afterwards e points to freed memory.
        e->object = nullptr;
        delete self;
        return 1;
    }
    // Stays 0 when the dispatcher throws, because the assignment inside the lambda is then never
    // reached.
    VstIntPtr answer = 0;
    guard(self, "dispatcher", [&] { answer = self->dispatcher(opcode, index, value, ptr, opt); });
    return answer;
}

void AudioEffect::setParameterEntry(AEffect* e, VstInt32 index, float value)
{
    if (AudioEffect* self = objectOf(e))
        guard(self, "setParameter", [&] { self->setParameter(index, value); });
}

float AudioEffect::getParameterEntry(AEffect* e, VstInt32 index)
{
    float answer = 0.0f;
    if (AudioEffect* self = objectOf(e))
        guard(self, "getParameter", [&] { answer = self->getParameter(index); });
    return answer;
}

void AudioEffect::processEntry(AEffect*, float**, float**, VstInt32)
{
    // The accumulating call is obsolete since 2.4: adding nothing is the right answer.
}

void AudioEffect::processReplacingEntry(AEffect* e, float** inputs, float** outputs, VstInt32 frames)
{
    // The method may have thrown after filling part of the block, so all outputs are cleared again
    // rather than leaving a fragment to be heard.
    if (AudioEffect* self = objectOf(e))
        if (!guard(self, "processReplacing", [&] { self->processReplacing(inputs, outputs, frames); }))
            ClearOutputs(outputs, e->numOutputs, frames);
}

void AudioEffect::processDoubleReplacingEntry(AEffect* e, double** inputs, double** outputs, VstInt32 frames)
{
    if (AudioEffect* self = objectOf(e))
        if (!guard(self, "processDoubleReplacing", [&] { self->processDoubleReplacing(inputs, outputs, frames); }))
            ClearOutputs(outputs, e->numOutputs, frames);
}

} // namespace Corvell::Platform::Vst2
