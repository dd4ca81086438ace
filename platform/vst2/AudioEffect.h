#pragma once

/** The core of a VST 2.4 effect: owns the AEffect record the host holds, routes the record's
    C entries (dispatcher, parameters, process) to virtual operations, and wraps the host
    callbacks every effect needs.

    Nothing thrown by a virtual operation reaches the host: each C entry catches, reports the
    failure through onEntryFailure and answers the neutral value (0, silence). effClose deletes
    the object after close().

    @code
    class Gain : public AudioEffect { ... };
    AEffect* VSTPluginMain(audioMasterCallback host) { return (new Gain(host))->getAeffect(); }
    @endcode
*/

#include "platform/vst2/AEffEditor.h"
#include "platform/vst2/Vst2Abi.h"

#include <exception>
#include <memory>

namespace Corvell::Platform::Vst2
{

class AudioEffect
{
public:
    AudioEffect(audioMasterCallback host, VstInt32 numPrograms, VstInt32 numParams);
    virtual ~AudioEffect();

    AudioEffect(const AudioEffect&) = delete;
    AudioEffect& operator=(const AudioEffect&) = delete;

    /** The record handed to the host. */
    AEffect* getAeffect() noexcept { return &cEffect; }
    audioMasterCallback getAudioMaster() const noexcept { return audioMaster; }

    /** Maps an opcode to the virtual operations below; unknown opcodes answer 0. */
    virtual VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);

    // ---- operations the host reaches through the dispatcher ----
    virtual void open() {}
    virtual void close() {}
    virtual void setProgram(VstInt32 program) { curProgram = program; }
    virtual VstInt32 getProgram() { return curProgram; }
    virtual void setProgramName(char*) {}
    virtual void getProgramName(char* name) { *name = 0; }
    virtual void getParameterLabel(VstInt32, char* label) { *label = 0; }
    virtual void getParameterDisplay(VstInt32, char* text) { *text = 0; }
    virtual void getParameterName(VstInt32, char* text) { *text = 0; }
    virtual void setSampleRate(float rate) { sampleRate = rate; }
    virtual void setBlockSize(VstInt32 size) { blockSize = size; }
    virtual void suspend() {}
    virtual void resume() {}
    /** Points `data` at a block the effect keeps until the next call; answers its size. */
    virtual VstInt32 getChunk(void** data, bool isPreset) { (void)isPreset; *data = nullptr; return 0; }
    virtual VstInt32 setChunk(void*, VstInt32, bool) { return 0; }

    // ---- the C entries' targets ----
    virtual void setParameter(VstInt32, float) {}
    virtual float getParameter(VstInt32) { return 0.0f; }
    virtual void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames);
    virtual void processDoubleReplacing(double** inputs, double** outputs, VstInt32 sampleFrames);

    // ---- set-up of the record ----
    void setUniqueID(VstInt32 id) noexcept { cEffect.uniqueID = id; }
    void setNumInputs(VstInt32 count) noexcept { cEffect.numInputs = count; }
    void setNumOutputs(VstInt32 count) noexcept { cEffect.numOutputs = count; }
    void setNumPrograms(VstInt32 count) noexcept { cEffect.numPrograms = numPrograms = count; }
    void setNumParams(VstInt32 count) noexcept { cEffect.numParams = numParams = count; }
    void setVersion(VstInt32 version) noexcept { cEffect.version = version; }
    void setInitialDelay(VstInt32 delay) noexcept { cEffect.initialDelay = delay; }
    void canProcessReplacing(bool state = true) noexcept { setFlag(effFlagsCanReplacing, state); }
    void canDoubleReplacing(bool state = true) noexcept { setFlag(effFlagsCanDoubleReplacing, state); }
    void programsAreChunks(bool state = true) noexcept { setFlag(effFlagsProgramChunks, state); }
    void noTail(bool state = true) noexcept { setFlag(effFlagsNoSoundInStop, state); }
    /** Takes the editor; sets or clears the has-editor flag with it. */
    void setEditor(std::unique_ptr<AEffEditor> newEditor) noexcept;
    AEffEditor* getEditor() const noexcept { return editor.get(); }

    float getSampleRate() const noexcept { return sampleRate; }
    VstInt32 getBlockSize() const noexcept { return blockSize; }

    // ---- host callbacks ----
    /** Calls the host; 0 when there is no host callback. Never throws. */
    VstIntPtr callHost(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                       float opt = 0.0f) noexcept;
    /** The host's VST version; 1 for hosts older than 2.0, 0 when there is no host. */
    VstInt32 getMasterVersion() noexcept;
    /** Tells the host a parameter changed (audioMasterAutomate). */
    void setParameterAutomated(VstInt32 index, float value) noexcept;

protected:
    void setFlag(VstInt32 flag, bool state) noexcept;

    /** Called when a C entry caught a failure; the base writes it to stderr. */
    virtual void onEntryFailure(const char* entry, const char* what) noexcept;

    AEffect cEffect{};
    audioMasterCallback audioMaster = nullptr;
    std::unique_ptr<AEffEditor> editor;
    float sampleRate = 44100.0f;
    VstInt32 blockSize = 1024;
    VstInt32 numPrograms = 0;
    VstInt32 numParams = 0;
    VstInt32 curProgram = 0;

private:
    static VstIntPtr dispatchEntry(AEffect* e, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                   float opt);
    static void setParameterEntry(AEffect* e, VstInt32 index, float value);
    static float getParameterEntry(AEffect* e, VstInt32 index);
    static void processEntry(AEffect* e, float** inputs, float** outputs, VstInt32 frames);
    static void processReplacingEntry(AEffect* e, float** inputs, float** outputs, VstInt32 frames);
    static void processDoubleReplacingEntry(AEffect* e, double** inputs, double** outputs, VstInt32 frames);
    static AudioEffect* objectOf(AEffect* e) noexcept;

    /** Runs `body`; a failure is reported and gives false. The one boundary with the host. */
    template <typename Body>
    static bool guard(AudioEffect* self, const char* entry, Body&& body) noexcept
    {
        try
        {
            body();
            return true;
        }
        catch (const std::exception& failure)
        {
            self->onEntryFailure(entry, failure.what());
        }
        catch (...)
        {
            self->onEntryFailure(entry, "unknown exception");
        }
        return false;
    }
};

} // namespace Corvell::Platform::Vst2
