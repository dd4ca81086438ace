#pragma once

/** One effect opened through a module's VST2 entry, with a plain VST 2.4 host behind it: the
    dispatcher, a stereo output of up to kMaxBlock samples, MIDI notes for the next block and
    the chunk calls. Closed (effClose) by the destructor.
    @code
    Vst2Effect effect(main);        // effOpen done; effect.IsOpen() says whether it worked
    effect.Resume();
    effect.NoteOn(60, 100);
    effect.ProcessBlock(256);
    @endcode
*/

#include "platform/vst2/Vst2Abi.h"

#include <string>
#include <vector>

namespace KeystrandTest
{

/** What a plain VST 2.4 host answers to `opcode` while an effect opens and plays (rate
    Vst2Effect::kSampleRate, blocks of 256, MIDI wanted, product and vendor texts written to
    `ptr`); `hostVersion` for audioMasterVersion. */
Corvell::Platform::Vst2::VstIntPtr PlainHostAnswer(Corvell::Platform::Vst2::VstInt32 opcode, void* ptr,
                                                   Corvell::Platform::Vst2::VstIntPtr hostVersion);

class Vst2Effect
{
public:
    static constexpr int kMaxBlock = 1024;
    static constexpr float kSampleRate = 44100.0f;

    explicit Vst2Effect(Corvell::Platform::Vst2::VstPluginMainProc main);
    ~Vst2Effect();

    Vst2Effect(const Vst2Effect&) = delete;
    Vst2Effect& operator=(const Vst2Effect&) = delete;

    bool IsOpen() const { return mEffect != nullptr; }
    Corvell::Platform::Vst2::AEffect& Effect() { return *mEffect; }

    Corvell::Platform::Vst2::VstIntPtr Dispatch(Corvell::Platform::Vst2::VstInt32 opcode,
                                                Corvell::Platform::Vst2::VstInt32 index = 0,
                                                Corvell::Platform::Vst2::VstIntPtr value = 0, void* ptr = nullptr,
                                                float opt = 0.0f);

    /** Rate and block size set, mains on, processing started. */
    void Resume(int blockSize = 256);
    void Suspend();

    /** A note (velocity 0-127) sent with effProcessEvents before the next block. */
    void NoteOn(int pitch, int velocity, int deltaFrames = 0);
    void NoteOff(int pitch, int deltaFrames = 0);
    /** A control change (controller and value 0-127) sent the same way. */
    void ControlChange(int channel, int controller, int value, int deltaFrames = 0);

    /** processReplacing over `frames` samples; the energy of both channels. */
    double ProcessBlock(int frames);
    bool LastBlockFinite() const { return mLastFinite; }

    float GetParameter(int index) { return mEffect->getParameter(mEffect, index); }
    void SetParameter(int index, float value) { mEffect->setParameter(mEffect, index, value); }
    /** Every parameter's value, by VST2 index. */
    std::vector<float> ParameterValues();
    /** The text an opcode writes for `index` into a buffer of `capacity` bytes; `overrun` is set
        when it wrote past them. */
    std::string Text(Corvell::Platform::Vst2::VstInt32 opcode, Corvell::Platform::Vst2::VstInt32 index,
                     size_t capacity, bool& overrun);
    /** The indexes whose parameter has no steps (the can-ramp flag). */
    std::vector<int> ContinuousParameters();

    /** effGetChunk: the bank (program false) or the program; empty when the effect gives none. */
    std::string GetChunk(bool program);
    /** effSetChunk: true when the effect took it. */
    bool SetChunk(const std::string& bytes, bool program);

private:
    Corvell::Platform::Vst2::AEffect* mEffect = nullptr;
    bool mResumed = false;
    bool mLastFinite = true;
    std::vector<Corvell::Platform::Vst2::VstMidiEvent> mNotes;
    std::vector<float> mLeft, mRight, mInLeft, mInRight;
};

} // namespace KeystrandTest
